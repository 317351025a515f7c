#pragma once
// The "Takvim" module page: one week of calendar entries in seven equal day columns, with the
// week's range, the way to the previous and next weeks, and clashes marked on the entries.

#include "ortak/disari_aktar.h"
#include "kayit.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QWidget>
#include <optional>

class Kart;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// One calendar entry in its day column: lilac while open, grey and struck out when done, a rose
// left edge when it clashes. A click (or Enter / Space) opens it; the arrow keys move to the
// entries around it.
class TakvimKaydiKarti : public QFrame
{
    Q_OBJECT
public:
    TakvimKaydiKarti(const Kayit& kayit, const QStringList& cakismalar, QWidget* ust = nullptr);

    const Kayit& kayit() const { return kayit_; }
    bool cakisiyor() const { return cakisiyor_; }
    QLabel* ilk_satir = nullptr;
    QLabel* dosya_satiri = nullptr;   // none without a case file

signals:
    void acildi();
    // An arrow key: Qt::Key_Up, Key_Down, Key_Left or Key_Right.
    void gezinme(int tus);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Kayit kayit_;
    bool cakisiyor_ = false;
};

class TakvimSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit TakvimSayfasi(QWidget* ust = nullptr);

    // Reloads the shown week.
    void yenile();
    // An empty entry form with the day and case file suggested; true when something was saved.
    bool yeni(const std::optional<QDate>& gun = std::nullopt, const std::optional<QString>& dosya_id = std::nullopt);
    void duzenle(const Kayit& kayit);
    // Shows the week of `gun` and reloads.
    void haftaya_git(const QDate& gun);
    // Places a `takvim` answer's entries in the day columns.
    void kayitlari_yerlestir(const Kayit& cevap);
    // What "Dışa aktar" saves: every entry of the last answer, in its order.
    disari_aktar::RaporVerisi rapor() const;

    QDate hafta_basi;   // the Monday of the shown week

    struct GunSutunu
    {
        Kart* cerceve = nullptr;
        QLabel* baslik = nullptr;
        QToolButton* ekle = nullptr;
        QVBoxLayout* kayitlar = nullptr;
        QList<TakvimKaydiKarti*> kartlar;
    };
    QList<GunSutunu> sutunlar;

    QToolButton* onceki = nullptr;
    QToolButton* sonraki = nullptr;
    QPushButton* bugun = nullptr;
    QLabel* aralik = nullptr;
    QPushButton* ekle = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void basliklari_yaz();
    void sutunlari_bosalt();
    void gez(TakvimKaydiKarti* kart, int tus);
    void odak_ver(TakvimKaydiKarti* kart, bool odakla);

    Kayit kayitlar_ = Kayit::array();   // the last answer's entries, for the export
    quint64 sira_ = 0;
};
