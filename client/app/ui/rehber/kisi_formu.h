#pragma once
// The contact form: adds a person or organisation to the directory or edits one. The fields shown
// follow the type (individual, company, institution) and the profession (lawyer, expert).

#include "ortak/form.h"

class QLineEdit;
class QPlainTextEdit;

// Person types and professions, key → name, in the order the form offers them.
const Secenekler& KISI_TURLERI();
const Secenekler& MESLEKLER();

class KisiFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    explicit KisiFormu(const std::optional<Kayit>& mevcut = std::nullopt, const QString& ad_onerisi = QString(),
                       QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

    // Applies a type or profession as a click would.
    void tur_sec(const QString& tur);
    void meslek_sec(const QString& meslek);

    SegmentSecici* tur = nullptr;
    QLineEdit* ad = nullptr;
    QLineEdit* soyad = nullptr;
    QLineEdit* telefon = nullptr;
    QLineEdit* eposta = nullptr;
    Katlanir* ayrinti = nullptr;
    QLineEdit* kimlik_no = nullptr;
    QLineEdit* yetkili = nullptr;
    QPlainTextEdit* adres = nullptr;
    SegmentSecici* meslek = nullptr;
    QWidget* baro = nullptr;
    QLineEdit* sicil_no = nullptr;
    QLineEdit* uzmanlik = nullptr;
    QPlainTextEdit* aciklama = nullptr;

    // Field containers whose visibility follows type and profession.
    QWidget* soyad_alani = nullptr;
    QWidget* yetkili_alani = nullptr;
    QWidget* meslek_alani = nullptr;
    QWidget* baro_satiri = nullptr;
    QWidget* uzmanlik_alani = nullptr;
    QLabel* kimlik_etiketi = nullptr;

private:
    void doldur(const Kayit& k);
};
