#pragma once
// A new password for a forgotten one, in two steps in one window: the e-mail address receives a
// 6-digit code, then the code and the new password twice. The server answers alike whether or
// not the address has an account, and so does this window.

#include "api_client.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class ParolaSifirlamaPenceresi : public QDialog
{
    Q_OBJECT
public:
    ParolaSifirlamaPenceresi(ApiIstemcisiPtr api, const QString& eposta, QWidget* ust = nullptr);

    int adim() const { return adim_; }

    QLineEdit* eposta = nullptr;
    QLabel* bilgi = nullptr;
    QLineEdit* kod = nullptr;
    QLineEdit* parola = nullptr;
    QLineEdit* parola_tekrar = nullptr;
    QLabel* hata = nullptr;
    QPushButton* yeniden = nullptr;
    QPushButton* vazgec = nullptr;
    QPushButton* dugme = nullptr;

public slots:
    // The default button: sends the code in step 1, changes the password in step 2.
    void ilerle();
    void adima_gec(int adim);

private:
    void hata_yaz(const QString& metin);
    void bekliyor(bool evet);

    ApiIstemcisiPtr api_;
    int adim_ = 1;
    QWidget* adim1_ = nullptr;
    QWidget* adim2_ = nullptr;
};
