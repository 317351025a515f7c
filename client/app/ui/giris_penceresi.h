#pragma once
// Stand-in login window: e-mail, password and one button. The whole start of a session runs in
// one background task; success hands the login result over with `girildi`. The real window with
// account types, registration and password reset replaces it.

#include "api_client.h"
#include "kayit.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The login in one go (runs on a worker): giris, ben, referans, listeler, tercihler, foto when the
// profile has one, calisma_alanlari for an office employee. The result has the keys profil,
// referans, listeler, tercihler, foto (bytes as a binary value, or null) and alanlar.
Kayit giris_sonucu(ApiIstemcisi& api, const QString& eposta, const QString& parola);

class GirisPenceresi : public QWidget
{
    Q_OBJECT
public:
    explicit GirisPenceresi(ApiIstemcisiPtr api, QWidget* ust = nullptr);

    const ApiIstemcisiPtr& api() const { return api_; }

public slots:
    void giris_yap();

signals:
    void girildi(const Kayit& sonuc);

private:
    void hata_goster(const QString& metin);

    ApiIstemcisiPtr api_;
    QLineEdit* eposta_;
    QLineEdit* parola_;
    QLabel* durum_;
    QPushButton* dugme_;
};
