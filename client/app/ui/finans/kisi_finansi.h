#pragma once
// The finance box of a contact's card: the client's fee balance and expense trust side by side,
// then their latest movements.

#include "kayit.h"

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

class KisiFinansi : public QWidget
{
    Q_OBJECT
public:
    // How many of the newest movements the box lists.
    static constexpr int GOSTERILEN_HAREKET = 8;

    explicit KisiFinansi(QWidget* ust = nullptr);

    // Loads the contact's finance in the background; another contact's figures are cleared first.
    void goster(const QString& kisi_id);
    // Shows a `kisi_finansi` answer.
    void doldur(const Kayit& cevap);
    const QString& kisi_id() const { return kisi_id_; }
    // The movement lines shown: "{date}  {kind}  {signed amount}", for tests.
    QStringList satir_metinleri() const;

    QLabel* ucret_bakiyesi = nullptr;
    QLabel* emanet_bakiyesi = nullptr;
    QLabel* bos = nullptr;   // "Para hareketi yok."

private:
    void temizle();

    QVBoxLayout* liste_ = nullptr;
    QString kisi_id_;
    quint64 sira_ = 0;
};
