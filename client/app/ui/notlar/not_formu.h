#pragma once
// The note form: the text, its type, a case file and a person, a reminder time, the pin and the
// private mark that keeps the note its author's even in a shared case file.

#include "ortak/form.h"

#include <optional>

class QCheckBox;
class QPlainTextEdit;

class NotFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    // `dosya_id` and `kisi_id` pre-set a new note's links.
    explicit NotFormu(const std::optional<Kayit>& mevcut = std::nullopt, const std::optional<QString>& dosya_id = std::nullopt,
                      const std::optional<QString>& kisi_id = std::nullopt, QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

    QPlainTextEdit* metin = nullptr;
    QWidget* tur = nullptr;   // Secici over the note types; the user may add one
    DosyaSecici* dosya = nullptr;
    KisiKutusu* kisi = nullptr;
    QCheckBox* hatirlat = nullptr;
    TarihKutusu* tarih = nullptr;
    SaatKutusu* saat = nullptr;
    QCheckBox* sabit = nullptr;
    QCheckBox* ozel = nullptr;

private:
    void doldur(const Kayit& n);
};
