#pragma once
// The login window: choosing how the program will be used (lawyer or office staff), then e-mail
// and password. The whole start of a session runs in one background task; success hands the
// login result over with `girildi`. Registration and password reset open from here.

#include "api_client.h"
#include "kayit.h"

#include <QFrame>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// An account type: key, icon, title, description.
struct HesapTuru
{
    QString anahtar;
    QString ikon;
    QString baslik;
    QString aciklama;
};
const QList<HesapTuru>& TURLER();
// The form title of a type; the lawyer's for an unknown one.
QString giris_basligi(const QString& tur);

// The login in one go (runs on a worker): giris, ben, referans, listeler, tercihler, foto when the
// profile has one, calisma_alanlari for an office employee. The result has the keys profil,
// referans, listeler, tercihler, foto (bytes as a binary value, or null) and alanlar.
Kayit giris_sonucu(ApiIstemcisi& api, const QString& eposta, const QString& parola);

// One account-type card of the first step. It is chosen like a radio button: by a click, by
// Space or Enter while it has focus, or by the accessible press action; screen readers read it
// as a radio button named by its title.
class TurKarti : public QFrame
{
    Q_OBJECT
public:
    TurKarti(const HesapTuru& tur, QWidget* ust = nullptr);

    const QString& anahtar() const { return anahtar_; }
    // Draws the card as chosen; only a chosen card's buttons can be seen and pressed.
    void secili_yap(bool secili);
    bool secili() const;
    // What a click does: asks the window to choose this card.
    void sec();

    QPushButton* giris = nullptr;
    QPushButton* yeni_hesap = nullptr;

signals:
    void tiklandi(const QString& anahtar);
    void giris_istendi(const QString& anahtar);
    void kayit_istendi(const QString& anahtar);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString anahtar_;
};

class GirisPenceresi : public QWidget
{
    Q_OBJECT
public:
    explicit GirisPenceresi(ApiIstemcisiPtr api, QWidget* ust = nullptr);

    const ApiIstemcisiPtr& api() const { return api_; }
    const std::optional<QString>& tur() const { return tur_; }
    bool form_gorunur() const;
    TurKarti* kart(const QString& anahtar) const;

    QLineEdit* eposta = nullptr;
    QLineEdit* parola = nullptr;
    QCheckBox* hatirla = nullptr;
    QLabel* durum = nullptr;
    QLabel* form_basligi = nullptr;
    QPushButton* giris_dugmesi = nullptr;
    QPushButton* hesap_ac = nullptr;
    QPushButton* unuttum = nullptr;
    QPushButton* tur_degistir = nullptr;

public slots:
    // Logs in with the boxes' texts, or with the given address and password.
    void giris_yap(const QString& eposta_ = QString(), const QString& parola_ = QString());
    void secim_sayfasini_goster();
    void form_sayfasini_goster();
    void kayit_baslat();
    void parola_sifirla();

signals:
    void girildi(const Kayit& sonuc);

private:
    void tur_sec(const QString& anahtar);
    void kart_sec(const std::optional<QString>& anahtar);
    void durum_yaz(const QString& metin, bool hata);

    ApiIstemcisiPtr api_;
    std::optional<QString> tur_;
    QWidget* secim_sayfasi_ = nullptr;
    QWidget* form_sayfasi_ = nullptr;
    QList<TurKarti*> kartlar_;
    bool calisiyor_ = false;
};
