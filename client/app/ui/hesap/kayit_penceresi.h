#pragma once
// Opening a new account (lawyer or office staff) before anyone is logged in: the e-mail address
// is proven with a 6-digit code, the client checks what it can before sending, and the server's
// answer becomes `sonuc`. Nothing is stored locally.

#include "api_client.h"
#include "ortak/form.h"
#include "kayit.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The shortest password registration and reset accept.
inline constexpr int ASGARI_PAROLA = 8;

// Length in characters (code points), not in UTF-16 units.
int karakter_sayisi(const QString& metin);

// The terms summary shown from the consent row.
QString kosullar_ozeti();

class KayitPenceresi : public FormDiyalogu
{
    Q_OBJECT
public:
    KayitPenceresi(ApiIstemcisiPtr api, const QString& tur, const Kayit& referans, QWidget* ust = nullptr);

    // The password typed here, so that the login window can log the new user in at once.
    QString parola_metni;

    QLineEdit* ad = nullptr;
    QLineEdit* soyad = nullptr;
    QWidget* baro = nullptr;   // lawyers
    QLineEdit* sicil = nullptr; // lawyers
    QWidget* il = nullptr;     // office staff
    QLineEdit* eposta = nullptr;
    QPushButton* kod_dugmesi = nullptr;
    QWidget* kod_alani = nullptr;
    QLineEdit* kod = nullptr;
    QLabel* kod_bilgisi = nullptr;
    QLineEdit* parola = nullptr;
    QLineEdit* parola_tekrar = nullptr;
    QLineEdit* adres = nullptr;
    QLineEdit* telefon = nullptr;
    QLineEdit* buro_adi = nullptr;
    QCheckBox* onay = nullptr;
    QPushButton* kosullar = nullptr;

    bool avukat_mi() const { return tur_ == QLatin1String("avukat"); }

    void reject() override;

public slots:
    void kod_gonder();
    void hesap_ac();

protected:
    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

private:
    void kod_alanini_kapat();
    void calisiyor_yap(bool calisiyor);

    ApiIstemcisiPtr api_;
    QString tur_;
    QString kodun_adresi_; // the address the shown code field belongs to
    bool calisiyor_ = false;
};
