#pragma once
// The substitution posting form: what the task is, when, where, an optional fee and a short
// description. Sends a new posting; the page shows it among the user's own postings afterwards.

#include "ortak/form.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class IlanFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    // The province starts at the user's own; a lawyer's account has none, so `yedek_il` (the
    // community profile's province) stands in.
    explicit IlanFormu(QWidget* ust = nullptr, const QString& yedek_il = {});

    // Rebuilds the district list for the chosen province; nothing is chosen afterwards.
    void il_degisti();

    QWidget* is_turu = nullptr;
    TarihKutusu* gun = nullptr;
    SaatKutusu* saat = nullptr;
    QCheckBox* saat_belli_degil = nullptr;
    QWidget* il = nullptr;
    Secici* ilce = nullptr;
    QLineEdit* yer = nullptr;
    QSpinBox* ucret = nullptr;
    QPlainTextEdit* aciklama = nullptr;

    // The record the form would send now; throws DogrulamaHatasi like saving does.
    Kayit gonderilecek() { return veri(); }

protected:
    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;
};
