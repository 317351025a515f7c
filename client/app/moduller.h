#pragma once
// The navigation vocabulary: which modules exist, how the side menu groups them, the "+ Yeni"
// menu, how shared sections map to modules and new-record items, and the settings sections.
// Constant tables; nothing edits them at run time.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct Modul
{
    QString anahtar;      // module key, also the page key of the main window
    QString ad;           // side menu name and page title
    QString ikon;         // Phosphor icon name
    QString kategori;     // colour category of the empty-state picture
    QString bos_baslik;   // empty-state title; empty when the module has no empty state
    QString bos_aciklama; // empty-state sentence
    std::optional<QString> bos_dugme; // first-step button label, none without a button
};

struct MenuGrubu
{
    QString baslik;
    QStringList uyeler; // module keys in order
};

// An item of the "+ Yeni" menu; an item with an empty key is a separator line.
struct YeniOgesi
{
    QString anahtar;
    QString etiket;
    QString ikon;
    bool ayirici_mi() const { return anahtar.isEmpty(); }
};

struct AyarBolumu
{
    QString anahtar;
    QString baslik;
    QString ikon;
};

// Key to value, kept in order.
using Eslemeler = QList<std::pair<QString, QString>>;

// Modules in page-creation order (settings not included).
const QList<Modul>& MODULLER();
// The settings module, always last in the side menu.
const Modul& AYARLAR();
// Titled groups at the top of the side menu.
const QList<MenuGrubu>& MENU_GRUPLARI();
// The untitled group at the bottom of the side menu, followed by AYARLAR.
const QStringList& ALT_MENU();
// "+ Yeni" menu items with separators.
const QList<YeniOgesi>& YENI_MENUSU();
// Shared section → module; these keys are every section an owner can share.
const Eslemeler& BOLUM_MODULU();
// The writing desk belongs to this section.
const QString& YAZI_BOLUMU();
// New-record item → the section it needs ("hesap" needs none and is absent).
const Eslemeler& YENI_BOLUMU();
// Sections of the settings page in order.
const QList<AyarBolumu>& AYAR_BOLUMLERI();

// The module with this key (AYARLAR included), or nullptr.
const Modul* modul_bul(const QString& anahtar);
// Value of a key in a mapping, or none.
std::optional<QString> eslesen(const Eslemeler& eslemeler, const QString& anahtar);
