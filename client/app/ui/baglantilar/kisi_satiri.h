#pragma once
// The person row of the connections screens: avatar (photo or initials), the name with the
// verified badge, the identity line, an optional extra line and the widgets on the right. The
// display rules for another user's person card are small functions of their own.

#include "kayit.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QHBoxLayout;

// "Av. Deniz Yılmaz" for a lawyer, "Ece Kara" for anyone else; trimmed.
QString kisi_adi(const Kayit& kisi);
// A lawyer: the bar and "sicil no. {sicil}"; an employee: "Büro çalışanı", the province and
// "id.{calisan_id}"; the present parts joined by " · ".
QString kisi_kimligi(const Kayit& kisi);
// The local day of a moment as dd.mm.yyyy; "" when absent, "—" when unreadable.
QString kisi_tarihi(const Kayit& an);
// When a connection began: its answer time, else its request time.
QString baglanti_tarihi(const Kayit& baglanti);

class KisiSatiri : public QFrame
{
    Q_OBJECT
public:
    static constexpr int AVATAR = 44;

    // `sag`: the widgets on the right, in order. `tiklama`: run by a left click on the row's free
    // area (not on its buttons); none leaves the row inert.
    KisiSatiri(const Kayit& kisi, const QList<QWidget*>& sag = {}, const QString& ek_satir = QString(),
               std::function<void()> tiklama = {}, QWidget* ust = nullptr);

    const Kayit& kisi() const { return kisi_; }
    bool tiklanir() const { return bool(tiklama_); }

    QLabel* resim = nullptr;
    QLabel* ad = nullptr;
    QLabel* rozet = nullptr;   // none for an unverified account
    QLabel* kimlik = nullptr;
    QLabel* ek = nullptr;      // none without an extra line
    QHBoxLayout* sag_alan = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Kayit kisi_;
    std::function<void()> tiklama_;
    bool basili_ = false;
};
