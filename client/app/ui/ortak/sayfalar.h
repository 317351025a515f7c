#pragma once
// Page parts: the scroll wrapper of long pages, the fallback page of a module without a page of
// its own, and what every list page shares around its list: the filter chips, the empty-state
// card, the first-load card and the failure handler of background calls.

#include "hata.h"
#include "moduller.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTimer;

#include "ortak/bilesenler.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// Wraps a page's content in a scroll area that resizes it to its width and never scrolls
// sideways.
QScrollArea* _kaydirilabilir(QWidget* icerik);

// A module's empty state in a card; `eylem` carries the module key when its button is clicked.
class ModulSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit ModulSayfasi(const Modul& modul, QWidget* ust = nullptr);
    const QString& anahtar() const { return anahtar_; }

signals:
    void eylem(const QString& anahtar);

private:
    QString anahtar_;
};

// A filter row: (key, caption) pairs; the first is the default filter.
using FiltreSecenekleri = QList<QPair<QString, QString>>;

struct FiltreSatiri
{
    QWidget* satir = nullptr;                 // the row; owns its buttons and their group
    QHash<QString, QToolButton*> dugmeler;    // key → chip button
};

// Checkable, mutually exclusive chip buttons, one per pair, the first checked. A click calls
// `tiklandi` with the button's key, also when the button was already checked.
FiltreSatiri filtre_dugmeleri(const FiltreSecenekleri& secenekler,
                              std::function<void(const QString&)> tiklandi);

// The module's empty state (icon, title, description, button, colour from the module catalogue)
// in a card; its button calls `tiklandi`.
Kart* bos_kart(const QString& anahtar, std::function<void()> tiklandi);

// Failure handler for background calls: a warning box over `ust` titled `baslik` with the
// error's Turkish text.
std::function<void(const Hata&)> _hata(QWidget* ust, const QString& baslik);

// What a list page shows until its first answer: "Yükleniyor…", and if that first load fails the
// error in a line with "Tekrar dene" — never the empty-state card, which would claim there are
// no records. Put it in the page's view stack and show it before the first load.
class IlkYukleme : public Kart
{
    Q_OBJECT
public:
    explicit IlkYukleme(QWidget* ust = nullptr);

    // Whether an answer has arrived since the page was made.
    bool yuklendi() const { return yuklendi_; }
    void yukleniyor();
    void basarili() { yuklendi_ = true; }
    void basarisiz(const QString& metin_);

    QLabel* satir = nullptr;
    QPushButton* tekrar = nullptr;

signals:
    void tekrar_dene();

private:
    bool yuklendi_ = false;
};

// The search delay of a list page: `is` runs 250 ms after the last keystroke in `arama`. The
// returned timer belongs to `arama`; stop it when a load starts for another reason.
QTimer* arama_gecikmesi(QLineEdit* arama, std::function<void()> is);

// Failure handler of a list page's loads: before the first answer the stack shows `ilk` with the
// error and its "Tekrar dene"; afterwards what is shown stays and the failure goes to _hata's box.
std::function<void(const Hata&)> liste_hatasi(QStackedWidget* yigin, IlkYukleme* ilk, const QString& baslik);
