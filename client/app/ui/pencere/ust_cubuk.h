#pragma once
// The top bar over the pages: page title, workspace selector (office staff), search box,
// "+ Yeni", bell, lock and profile button. It only emits requests; the main window acts on them.

#include "kayit.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The profile button: picture or initials, display name with the verified badge, identity line,
// and the profile menu.
class ProfilDugmesi : public QToolButton
{
    Q_OBJECT
public:
    explicit ProfilDugmesi(const Kayit& profil, QWidget* ust = nullptr);

    // After the account settings change: picture, name and identity line again.
    void guncelle(const Kayit& profil, const std::optional<QByteArray>& foto);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QLabel* resim = nullptr;
    QLabel* ad = nullptr;
    QLabel* rozet = nullptr; // the verified badge; none for an unverified account
    QLabel* kimlik = nullptr;

signals:
    void eylem(const QString& anahtar);

private:
    QHBoxLayout* icerik_ = nullptr;
};

class UstCubuk : public QWidget
{
    Q_OBJECT
public:
    using AlanIsleyici = std::function<void(const Kayit& alan)>;

    explicit UstCubuk(const Kayit& profil, QWidget* ust = nullptr);

    void baslik_yaz(const QString& metin);
    // None shows every "+ Yeni" item; a set shows only the items whose section it holds ("hesap"
    // is then hidden too). The button goes when no item is left.
    void yeni_suz(const std::optional<QSet<QString>>& bolumler);
    // Builds the workspace selector on first use, and a new menu on every call.
    void alan_secicisi_kur(const Kayit& alanlar, const std::optional<Kayit>& secili, AlanIsleyici isleyici);

    // Called each time the workspace menu is about to open (set for office staff).
    std::function<void()> alan_menusu_acilacak;

    QLabel* baslik = nullptr;
    QLineEdit* arama = nullptr;        // the global search controller attaches here
    QPushButton* yeni_dugmesi = nullptr;
    QMenu* yeni_menusu = nullptr;
    QHash<QString, QAction*> yeni_eylemleri;
    // Holds the bell's place until the notification centre arrives; does nothing yet.
    QToolButton* zil_yer_tutucusu = nullptr;
    QToolButton* kilit = nullptr;
    ProfilDugmesi* profil = nullptr;
    QToolButton* alan_secici = nullptr; // none until alan_secicisi_kur

signals:
    void kilitle();
    void yeni(const QString& anahtar);
    void profil_eylemi(const QString& anahtar);

private:
    QHBoxLayout* dizilim_ = nullptr;
};
