#pragma once
// Small building blocks every screen uses: icons from the icon font in token colours, the drawn
// pictures (lock, bell, emblem, photo circle, initials avatar), labels in a type style, chips,
// the card frame, the empty state and the safe way to empty a layout. No state of their own.

#include "kayit.h"

#include <QByteArray>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <optional>

class QAbstractButton;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// Colour categories as pairs of colour tokens.
struct KategoriRenkleri
{
    QString dolgu;
    QString yazi;
};
const QHash<QString, KategoriRenkleri>& KATEGORI();
// The category's pair; an unknown name falls back to "notr".
KategoriRenkleri kategori_renkleri(const QString& kategori);

// Icon of a Phosphor glyph ("plus", "folders", "bell-fill") in a colour token, drawn sharp at
// whatever size and pixel ratio it is asked for.
QIcon ikon(const QString& ad, const QString& renk_adi = QStringLiteral("ink"));

// The program emblem (varliklar/logo/avelora-amblem.svg) filling the square.
QPixmap logo_pixmap(int piksel, qreal oran = 2.0);
// The emblem at plain pixel size (ratio 1), for the window icon.
QPixmap amblem(int px);
// All sizes of the program icon: avelora.ico when present, else the emblem drawn at 16…256.
QIcon program_simgesi();

QPixmap kilit_pixmap(int piksel = 36, qreal oran = 2.0);
QPixmap zil_pixmap(int piksel = 34, qreal oran = 2.0);
// The photo cut to a circle; a null pixmap when the bytes are not a readable image.
QPixmap foto_pixmap(const QByteArray& veri, int piksel = 36, qreal oran = 2.0);
QPixmap avatar_pixmap(const QString& ad, const QString& soyad, int piksel = 36,
                      const QString& kategori = QStringLiteral("takvim"), qreal oran = 2.0);
// The photo circle when the photo is readable, else the initials avatar in "takvim".
QPixmap profil_pixmap(const Kayit& profil, const std::optional<QByteArray>& foto, int piksel = 36);

// Names a field by the title shown beside it, as a screen reader reads it; a name already set
// wins. Buttons read their own text, so a choice box that is a button needs this too.
void alan_adi_ver(QWidget* alan, const QString& baslik);
// Names a button for screen readers by its text without the blanks that space it from its icon,
// or, when it shows only an icon, by its tooltip. Call after the text or tooltip is set.
void dugme_adi_ver(QAbstractButton* dugme);

// A label in a type style; "ikincil" gives the quieter text colour.
QLabel* etiket(const QString& metin, const QString& stil_adi = QStringLiteral("body"),
               bool ikincil = false, bool sar = false);
// A corner radius for a style sheet: `istenen`, but at most half the height of one line of
// `yazi` with `dikey_dolgu` above and below (Qt draws square corners for a larger radius).
int kose_yaricapi(int istenen, const QFont& yazi, int dikey_dolgu);
// A page's search field: object name "arama" (the style sheet's search look), the magnifying
// glass at its start, the hint, and a name of its own for screen readers (the hint, which says
// what it searches, becomes the description). Widths are set when given.
QLineEdit* arama_alani(const QString& ipucu, const QString& erisim_adi, int en_az = 0, int en_cok = 0);
// A chip in a colour category, never wider than its text.
QLabel* cip(const QString& metin, const QString& kategori = QStringLiteral("notr"));

// The standard raised panel; callers put the content into `icerik`.
class Kart : public QFrame
{
    Q_OBJECT
public:
    explicit Kart(const QString& baslik = QString(), bool vurgulu = false, QWidget* ust = nullptr);
    QVBoxLayout* icerik;
};

// Shown instead of a list that has no records: what the screen is for and the first step.
class BosDurum : public QWidget
{
    Q_OBJECT
public:
    BosDurum(const QString& ikon_adi, const QString& baslik, const QString& aciklama,
             const std::optional<QString>& dugme = std::nullopt,
             const QString& kategori = QStringLiteral("takvim"), QWidget* ust = nullptr);
    QPushButton* dugme() const { return dugme_; }

signals:
    void tiklandi();

private:
    QPushButton* dugme_ = nullptr;
};

// Empties a layout: widgets are hidden at once and deleted later (a deferred deletion alone
// would leave them visible while a modal dialog runs); nested layouts are emptied the same way.
void duzeni_bosalt(QLayout* duzen);
