#pragma once
// The look in code: fonts from type-style tokens, colours, the application style sheet and the
// icon font. Widgets take their look through object names (the contract in uygulama_qss); no
// style sheet sets a font, so the font-size preference reaches every widget.

#include "kayit.h"
#include "tema.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// Font scale (1.0, 1.15 or 1.3). Start-up sets it after login from the preference
// gorunum/yazi_boyutu and back to 1.0 at logout; it affects fonts made after the change.
double yazi_olcegi();
void yazi_olcegi_ayarla(double olcek);
// The text sizes the preferences offer, in per cent.
inline constexpr int YAZI_BOYUTLARI[] = {100, 115, 130};
// The scale of the stored text-size preference: one of YAZI_BOYUTLARI / 100; anything else (a
// value another program stored, a text, 4294967396) falls back to 1.0.
double tercih_olcegi(const Kayit& yazi_boyutu);

// The asset folder "varliklar" beside the program; while running from a build tree without it
// (tests), the source tree's copy.
QString varliklar_klasoru();
// Points the asset folder elsewhere (tests); an empty path returns to the default.
void varliklar_klasoru_ayarla(const QString& klasor);

// Registers every .ttf of varliklar/fonts (file-name order) once per process, then makes the
// body style the application font. Needs the application object.
void yazi_tiplerini_yukle();

// Hex text of a colour token. An unknown name is a programming error: it is logged and shows as
// magenta so that it cannot pass unnoticed.
QString renk(const QString& ad, const QString& tema_id = VARSAYILAN_TEMA);
QColor renk_q(const QString& ad, const QString& tema_id = VARSAYILAN_TEMA);
// Pixels of a spacing token ("md", "lg"…); 0 for an unknown name.
inline int bosluk(const char* ad) { return BOSLUK().value(QString::fromLatin1(ad)); }

// "rgba(R, G, B, A)" with A = yuzde / 100 written with two decimals.
QString saydam(const QString& renk_kodu, int yuzde);

// Font of a type style at the current scale; the pixel size rounds halves to the even neighbour.
QFont yazi(const QString& stil);

// The complete application style sheet.
QString uygulama_qss(const QString& tema_id = VARSAYILAN_TEMA);

// Path (forward slashes) of a PNG of the icon in the given colour and size for url(...) in a
// style sheet. The picture and its "@2x" twin are drawn once into the per-user cache.
QString _simge_yolu(const QString& ad, const QString& renk_kodu, int piksel);
// The cache folder of those pictures.
QString simge_onbellek_klasoru();

// The icon font (Phosphor). The suffix of a name picks the weight: "bell-fill", "check-bold",
// "-light", "-thin"; a name without one is regular.
struct SimgeKarakteri
{
    QString agirlik;      // regular, bold, fill, light, thin
    char32_t kod = 0;     // 0 when the name is unknown
};
SimgeKarakteri simge_karakteri(const QString& ad);
// Family of the weight's icon font, loaded on first use; empty when the font file is missing.
QString simge_ailesi(const QString& agirlik);
// The glyph drawn in a transparent square of `piksel` device pixels; a null image when the
// name is unknown or the icon font is missing.
QImage simge_goruntusu(const QString& ad, const QColor& renk, int piksel);
