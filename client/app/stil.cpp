/*
 * Turns the tables of colours, spacings, radii and text styles into Qt fonts, icon pictures and
 * the application's style sheet. uygulama_qss takes one theme's colours, has _simge_yolu draw the
 * two icons it needs into a cache folder, and fills the rule templates with the values and the
 * icon paths. Icon drawing goes from a name to a code point and weight, then to a font family,
 * then to a picture. The asset folder and the text scale are shared state that the font functions
 * read, so the folder has to be set before fonts are loaded and the scale before fonts are built.
 */
#include "stil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>

namespace {

// Read by yazi each time it builds a font, so a change reaches only fonts built afterwards; a font
// already handed out keeps its old size until the caller asks again.
double YAZI_OLCEGI = 1.0;
// While this is empty varliklar_klasoru searches for the folder itself; a value set here wins over
// both other places.
QString varlik_klasoru_elle;

// Where this file lies in the source tree: the fallback asset folder for tests and tools that
// run from a build folder without their own copy.
QString kaynak_varliklari()
{
    // __FILE__ is the path the compiler was given, so this folder exists only where the source
    // tree is still at that place. A relative path is resolved against the current working
    // directory. The ".." stays in the result and is folded away by cleanPath in
    // varliklar_klasoru.
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath(
        QStringLiteral("../varliklar"));
}

} // namespace

double yazi_olcegi() { return YAZI_OLCEGI; }

double tercih_olcegi(const Kayit& yazi_boyutu)
{
    if (!yazi_boyutu.is_number())
        return 1.0;
    // Read as a double so that a stored 100.5 is not cut to 100 and then accepted. Only an exact
    // match with a listed size counts: if 125 is in the list it gives 1.25, while a number outside
    // the list gives 1.0, the same as a value that is no number.
    const double yuzde = yazi_boyutu.get<double>();
    for (int secenek : YAZI_BOYUTLARI)
        if (yuzde == secenek)
            return secenek / 100.0;
    return 1.0;
}
void yazi_olcegi_ayarla(double olcek)
{
    // Zero, negative and NaN factors all fail the comparison and become 1.0, so yazi never
    // multiplies by them. The factor must be stored before the application font is set below,
    // because yazi reads it. Without a QGuiApplication only the number is stored.
    YAZI_OLCEGI = olcek > 0 ? olcek : 1.0;
    // Widgets without a font of their own use the application font: it follows the scale too.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setFont(yazi(QStringLiteral("body")));
}

// The folder set by hand comes first, then one beside the executable, then the source tree. The
// last is returned without a look at the disk, so callers must cope with a folder that does not
// exist; the two font loaders here then simply find no files.
QString varliklar_klasoru()
{
    if (!varlik_klasoru_elle.isEmpty())
        return varlik_klasoru_elle;
    // applicationDirPath needs an application object; without one Qt warns and returns an empty
    // text, and the path tested would be "/varliklar" at the root of the disk.
    if (QCoreApplication::instance()) {
        const QString yanda = QCoreApplication::applicationDirPath() + QStringLiteral("/varliklar");
        if (QFileInfo(yanda).isDir())
            return yanda;
    }
    return QDir::cleanPath(kaynak_varliklari());
}

// Call this before any font is loaded: yazi_tiplerini_yukle reads the folder on its first call
// only, and simge_ailesi keeps a family once it has found one. An empty text brings back the
// automatic search.
void varliklar_klasoru_ayarla(const QString& klasor) { varlik_klasoru_elle = klasor; }

void yazi_tiplerini_yukle()
{
    // The flag guards only the registration of the files; the application font is set again on
    // every call. It is raised before the loop, so a first call that finds no files is not
    // repeated later, unlike in simge_ailesi.
    static bool yuklendi = false;
    if (!yuklendi) {
        yuklendi = true;
        const QDir fonts(varliklar_klasoru() + QStringLiteral("/fonts"));
        // entryList does not go into subfolders, which is what keeps fonts/phosphor out of this
        // loop. Sorting by name makes the order of registration the same on each run.
        const QStringList dosyalar =
            fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QString& d : dosyalar)
            QFontDatabase::addApplicationFont(fonts.absoluteFilePath(d));
    }
    QGuiApplication::setFont(yazi(QStringLiteral("body")));
}

QString renk(const QString& ad, const QString& tema_id)
{
    const auto tema = RENK().constFind(tema_id);
    if (tema != RENK().cend()) {
        const auto r = tema->constFind(ad);
        if (r != tema->cend())
            return *r;
    }
    // Reached for an unknown theme as well as for an unknown colour name; there is no fall back to
    // the default theme here, as there is in uygulama_qss. The loud magenta and the log line make
    // a misspelt name show up on screen without stopping the program.
    qWarning("renk: unknown colour token %s / %s", qPrintable(tema_id), qPrintable(ad));
    return QStringLiteral("#FF00FF");
}

QColor renk_q(const QString& ad, const QString& tema_id) { return QColor(renk(ad, tema_id)); }

QString saydam(const QString& renk_kodu, int yuzde)
{
    // Example: "#102030" with 6 gives "rgba(16, 32, 48, 0.06)". Two decimals hold any whole
    // percentage exactly, and QString::number writes a decimal point in every locale, as the style
    // sheet needs. An alpha part in the colour code itself is dropped.
    const QColor c(renk_kodu);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(yuzde / 100.0, 'f', 2));
}

QFont yazi(const QString& stil)
{
    // An unknown style name gets the "body" style, so a caller always receives a usable font
    // description as long as "body" is in the table.
    const YaziStili s = YAZI().value(stil, YAZI().value(QStringLiteral("body")));
    // The family entry is a comma-separated list in the style of CSS, while QFont is given a
    // single name here: "A B", sans-serif with its quotes becomes A B. The later entries of the
    // list are not used.
    QString aile = AILE().value(s.aile).section(QLatin1Char(','), 0, 0).trimmed();
    aile.remove(QLatin1Char('"'));
    QFont f(aile);
    // Pixel sizes are whole numbers. nearbyint sends halves to the even neighbour in the default
    // rounding mode: at scale 1.25 a 14 px style becomes 17.5 and then 18, a 10 px style 12.5 and
    // then 12.
    f.setPixelSize(int(std::nearbyint(s.piksel * YAZI_OLCEGI)));
    f.setWeight(QFont::Weight(s.agirlik));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ---------------------------------------------------------------------------------------------
// Icon font

namespace {

const QHash<QString, char32_t>& simge_tablosu()
{
    // The included file supplies the rows, each ending in a comma. The closing row with a null
    // name keeps the array valid even if the include is empty, and the test on s.ad below leaves
    // it out of the table.
    struct Satir { const char* ad; char32_t kod; };
    static const Satir satirlar[] = {
#include "simge_kodlari.inc"
        {nullptr, 0}};
    // Built once, on the first call; C++ guarantees that a static local is initialised by one
    // thread while others wait. If a name stands in the rows twice the later row wins, because
    // insert replaces the value.
    static const QHash<QString, char32_t> t = [] {
        QHash<QString, char32_t> h;
        for (const Satir& s : satirlar)
            if (s.ad)
                h.insert(QString::fromLatin1(s.ad), s.kod);
        return h;
    }();
    return t;
}

QString simge_dosyasi(const QString& agirlik)
{
    // The regular weight has no suffix in its file name. For the others the first letter is
    // raised: "bold" gives Phosphor-Bold.ttf.
    if (agirlik == QLatin1String("regular"))
        return QStringLiteral("Phosphor.ttf");
    return QStringLiteral("Phosphor-%1%2.ttf").arg(agirlik.left(1).toUpper(), agirlik.mid(1));
}

} // namespace

SimgeKarakteri simge_karakteri(const QString& ad)
{
    const auto& t = simge_tablosu();
    // The whole name is tried before any suffix is cut, so an icon whose own name ends in a weight
    // word is still found under that name, in the regular weight.
    if (const auto it = t.constFind(ad); it != t.cend())
        return {QStringLiteral("regular"), *it};
    static const QStringList agirliklar = {QStringLiteral("bold"), QStringLiteral("fill"),
                                           QStringLiteral("light"), QStringLiteral("thin")};
    // The weights share one table of code points; only the font file differs. "check-bold" is not
    // found whole, so "-bold" is cut, "check" is looked up, and the result is its code with weight
    // "bold". An unknown base name lets the loop go on.
    for (const QString& a : agirliklar) {
        const QString ek = QLatin1Char('-') + a;
        if (ad.endsWith(ek)) {
            const auto it = t.constFind(ad.chopped(ek.size()));
            if (it != t.cend())
                return {a, *it};
        }
    }
    // Code 0 marks an unknown name, and simge_goruntusu answers it with a null picture.
    return {QStringLiteral("regular"), 0};
}

QString simge_ailesi(const QString& agirlik)
{
    // Loaded once per weight; the icon fonts live apart from the text fonts so that
    // yazi_tiplerini_yukle never registers them as text families.
    static QHash<QString, QString> aileler;
    static QMutex kilit;
    // The lock is held through the loading too, not just the lookup; otherwise two threads asking
    // for the same weight could both register the file.
    QMutexLocker k(&kilit);
    if (const auto it = aileler.constFind(agirlik); it != aileler.cend())
        return *it;
    QString aile;
    const QString yol = varliklar_klasoru() + QStringLiteral("/fonts/phosphor/") + simge_dosyasi(agirlik);
    if (QFileInfo::exists(yol)) {
        // A negative number means that Qt could not use the file. The family is then left empty
        // and not stored, so the next call tries again.
        const int no = QFontDatabase::addApplicationFont(yol);
        if (no >= 0) {
            const QStringList ad = QFontDatabase::applicationFontFamilies(no);
            if (!ad.isEmpty())
                aile = ad.first();
        }
    }
    // A missing file is not remembered, so that fonts fetched later are picked up.
    if (!aile.isEmpty())
        aileler.insert(agirlik, aile);
    return aile;
}

QImage simge_goruntusu(const QString& ad, const QColor& renk_, int piksel)
{
    // Each failure in this function, whether a size of zero or less, an unknown name, a missing
    // font or a missing glyph, ends in a null picture. resim_yaz relies on that to keep blank
    // files out of the cache.
    if (piksel <= 0)
        return {};
    const SimgeKarakteri k = simge_karakteri(ad);
    if (k.kod == 0)
        return {};
    const QString aile = simge_ailesi(k.agirlik);
    if (aile.isEmpty())
        return {};

    QFont f(aile);
    f.setPixelSize(piksel);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without NoFontMerging Qt may fill a missing glyph from some other installed font, and a
    // foreign sign or an empty box would be drawn in place of the icon. The inFontUcs4 test below
    // turns a missing glyph into a null picture.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    const QString metin = QString::fromUcs4(&k.kod, 1);
    const QFontMetricsF fm(f);
    if (!fm.inFontUcs4(k.kod))
        return {};

    // A new QImage holds whatever was in memory, so it has to be filled before painting;
    // transparent pixels let the icon lie on any background.
    QImage resim(piksel, piksel, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(renk_);
    // Phosphor glyphs fill the em square; centre the ascent + descent box in the picture and
    // the advance horizontally.
    const double taban = (piksel - (fm.ascent() + fm.descent())) / 2.0 + fm.ascent();
    const double sol = (piksel - fm.horizontalAdvance(metin)) / 2.0;
    // The point given to drawText is the left end of the baseline, not a corner of the box. For 24
    // px with ascent 18, descent 2 and advance 20 the baseline is (24 - 20) / 2 + 18 = 20 and the
    // left edge (24 - 20) / 2 = 2.
    p.drawText(QPointF(sol, taban), metin);
    // Painting is ended by hand because the return may move the picture before p is destroyed, and
    // a paint device must not go away under an active painter.
    p.end();
    return resim;
}

// ---------------------------------------------------------------------------------------------
// Icon pictures for the style sheet

namespace {

// A cached picture counts only when it loads at its size and shows something; a file cut short
// or drawn blank by an earlier run (icon font missing then) is drawn again.
bool resim_saglam(const QString& yol, int piksel)
{
    QImage r(yol);
    // A file that does not exist or cannot be decoded loads as a null picture, so this also covers
    // the very first run.
    if (r.isNull() || r.width() != piksel || r.height() != piksel)
        return false;
    // A PNG may load in another pixel layout; after the conversion each pixel is one QRgb and the
    // scan lines can be read as such.
    r = r.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < r.height(); ++y) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(r.constScanLine(y));
        for (int x = 0; x < r.width(); ++x)
            if (qAlpha(satir[x]) > 0)
                return true;
    }
    return false;
}

void resim_yaz(const QString& yol, const QString& ad, const QString& renk_kodu, int piksel)
{
    // A good picture ends the work here, so building the style sheet again normally costs a read
    // of each file and no drawing.
    if (resim_saglam(yol, piksel))
        return;
    const QImage r = simge_goruntusu(ad, QColor(renk_kodu), piksel);
    if (r.isNull())
        return;   // no font or unknown name: nothing is written, a later run tries again
    // QSaveFile writes to a temporary file and puts it in place on commit, so nobody reading the
    // cache meets a half-written picture and an older file survives a failed write.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return;
    if (!r.save(&f, "PNG")) {
        f.cancelWriting();
        return;
    }
    f.commit();
}

} // namespace

QString simge_onbellek_klasoru()
{
    // Qt forms this path from the organisation and application names, so these have to be set
    // before the first call; otherwise the pictures land in a different folder.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/qss-simgeleri");
}

QString _simge_yolu(const QString& ad, const QString& renk_kodu, int piksel)
{
    const QString klasor = simge_onbellek_klasoru();
    QDir().mkpath(klasor);
    QString hex = renk_kodu;
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    // Name, colour and size are all in the file name, so themes and sizes do not overwrite each
    // other: "check-bold", "#FFFFFF" and 12 give check-bold-FFFFFF-12.png. Nothing in the name
    // stands for the drawing itself, so after a change to simge_goruntusu the pictures already
    // cached stay in use until they are removed.
    const QString taban = QStringLiteral("%1/%2-%3-%4").arg(klasor, ad, hex).arg(piksel);
    resim_yaz(taban + QStringLiteral(".png"), ad, renk_kodu, piksel);
    // Qt looks for a file with "@2x" before the extension by itself on dense screens; for size 12
    // it is drawn at 24 px. Only the plain path goes into the style sheet.
    resim_yaz(taban + QStringLiteral("@2x.png"), ad, renk_kodu, piksel * 2);
    // A backslash is an escape character in a style sheet, so the path must have forward slashes.
    // It is returned whether or not a picture could be written.
    return QDir::fromNativeSeparators(taban + QStringLiteral(".png"));
}

// ---------------------------------------------------------------------------------------------
// The style sheet

namespace {

// Containers whose descendants are transparent; the contracted rules are repeated under each
// so that a field, button or chip inside keeps its own look.
const QStringList& BAGLAMLAR()
{
    // Each of these has a rule such as "QFrame#kart *", which weighs one id and one type and so
    // beats a bare "QLineEdit" (one type). The copy "QFrame#kart QLineEdit" weighs one id and two
    // types and wins again. A new container with such a "*" rule has to be added here, or plain
    // fields and buttons inside it lose their fill.
    static const QStringList b = {QStringLiteral("QFrame#kart"), QStringLiteral("QFrame#kart_vurgulu"),
                                  QStringLiteral("QFrame#form_alt"), QStringLiteral("QFrame#giris_karti")};
    return b;
}

// Pop-ups (combo lists, menus, a calendar) are children of the widget that opens them, so the
// transparent-children rules of every container would reach them too; their rules are repeated
// under all such containers.
const QStringList& ACILIR_BAGLAMLARI()
{
    // The two extra frames count for pop-ups only. A plain QLineEdit or QPushButton placed in them
    // gets no copy of its rules there, so the frame's "*" rule still decides its background.
    static const QStringList b = BAGLAMLAR() + QStringList{QStringLiteral("QFrame#hero"),
                                                            QStringLiteral("QFrame#yan_menu")};
    return b;
}

// Prefixes every selector of every rule in `kurallar` with `onek` (as a descendant selector).
QString onekle(const QString& kurallar, const QString& onek)
{
    QString cikti;
    int i = 0;
    while (true) {
        // This is a plain search for braces, without nesting, comments or commas inside a
        // selector. It must therefore get text that doldur has already filled: the braces of a
        // "%{ink}" placeholder would be taken for the ends of a rule. Text after the last complete
        // rule is dropped.
        const int ac = kurallar.indexOf(QLatin1Char('{'), i);
        if (ac < 0)
            break;
        const int kapa = kurallar.indexOf(QLatin1Char('}'), ac);
        if (kapa < 0)
            break;
        QStringList secicler = kurallar.mid(i, ac - i).split(QLatin1Char(','));
        // Every selector of a group needs its own prefix: "A, B:hover" with prefix P becomes "P A,
        // P B:hover". A prefix on the whole group would leave B:hover bare. Trimming removes the
        // line break left over from the rule before.
        for (QString& s : secicler)
            s = onek + QLatin1Char(' ') + s.trimmed();
        cikti += secicler.join(QStringLiteral(", ")) + QLatin1Char(' ') +
                 kurallar.mid(ac, kapa - ac + 1) + QLatin1Char('\n');
        i = kapa + 1;
    }
    return cikti;
}

// Bare rules followed by their prefixed copies.
QString baglamli(const QString& kurallar, const QStringList& baglamlar = BAGLAMLAR())
{
    // The bare rules stay for widgets outside the containers. The whole text is repeated per
    // container, so one block appears five times with the default list and seven times with the
    // pop-up list.
    QString c = kurallar;
    for (const QString& b : baglamlar)
        c += onekle(kurallar, b);
    return c;
}

// Holds the colour table by reference, so the table must outlive it; uygulama_qss keeps a local
// copy for that. The helpers turn table names into style sheet text, and "ek" is added before the
// unit: a spacing of 8 with ek -2 gives "6px".
struct Olcu
{
    const RenkTablosu& renkler;
    QString r(const char* ad) const
    {
        const auto it = renkler.constFind(QLatin1String(ad));
        // The same magenta as in renk marks an unknown colour name, but here no line is written to
        // the log.
        return it != renkler.cend() ? *it : QStringLiteral("#FF00FF");
    }
    QString s(const char* ad, int ek = 0) const { return QString::number(BOSLUK().value(QLatin1String(ad)) + ek) + "px"; }
    QString y(const char* ad, int ek = 0) const { return QString::number(YARICAP().value(QLatin1String(ad)) + ek) + "px"; }
    QString sy(const char* ad, int yuzde) const { return saydam(r(ad), yuzde); }
};

// Fills %{name} placeholders: colours as %{ink}, translucent colours as %{ink@6}.
QString doldur(QString sablon, const Olcu& o, const QHash<QString, QString>& ekler = {})
{
    // Output is collected apart from the template and inserted values are not scanned again, so an
    // icon path with odd characters stays as it is. Only "%{" opens a placeholder; the braces of
    // the rules pass through. Each placeholder must have its closing brace, since the loop moves
    // on from there.
    QString cikti;
    int i = 0;
    while (true) {
        const int bas = sablon.indexOf(QStringLiteral("%{"), i);
        if (bas < 0) {
            cikti += sablon.mid(i);
            break;
        }
        const int son = sablon.indexOf(QLatin1Char('}'), bas);
        cikti += sablon.mid(i, bas - i);
        const QString ad = sablon.mid(bas + 2, son - bas - 2);
        // The extra values are asked first, so a key in "ekler" hides a colour of the same name.
        // Next, "ink@6" is split at the "@" into the colour ink and 6 percent; whatever is left is
        // taken as a colour name.
        if (ekler.contains(ad)) {
            cikti += ekler.value(ad);
        } else if (ad.contains(QLatin1Char('@'))) {
            cikti += saydam(o.r(ad.section('@', 0, 0).toLatin1().constData()), ad.section('@', 1).toInt());
        } else {
            cikti += o.r(ad.toLatin1().constData());
        }
        i = son + 1;
    }
    return cikti;
}

} // namespace

QString uygulama_qss(const QString& tema_id)
{
    // An unknown theme id falls back to the default theme, so the sheet is always built from a
    // whole table. This is a local value because the Olcu below only refers to it.
    const RenkTablosu renkler = RENK().value(tema_id, RENK().value(VARSAYILAN_TEMA));
    const Olcu o{renkler};
    // Filling this table also draws the two icons, so the function touches the disk and needs a
    // running GUI application for the fonts. The icons take their colours from the theme: the tick
    // uses "on-brand" because it lies on the brand fill of a checked box. A change of theme
    // therefore leads to other files.
    const QHash<QString, QString> e = {
        {"s1", o.s("space-1")},
        {"s2", o.s("space-2")},
        {"s3", o.s("space-3")},
        {"s4", o.s("space-4")},
        {"s6", o.s("space-6")},
        {"s2-2", o.s("space-2", -2)},
        {"s1+2", o.s("space-1", 2)},
        {"rsm", o.y("radius-sm")},
        {"rmd", o.y("radius-md")},
        {"rmd-2", o.y("radius-md", -2)},
        {"tik", _simge_yolu(QStringLiteral("check-bold"), o.r("on-brand"), 12)},
        {"ok", _simge_yolu(QStringLiteral("caret-down"), o.r("ink-muted"), 12)},
    };
    auto d = [&](const char* sablon) { return doldur(QString::fromUtf8(sablon), o, e); };

    // Between rules of equal weight the later one wins, so the order of the blocks below matters:
    // a rule that has to override another of the same weight must be added after it.
    QString q;

    // Base widgets and labels.
    q += d("QWidget { background-color: %{surface}; color: %{ink}; }\n"
           "QLabel { background: transparent; }\n"
           "QLabel#ikincil { color: %{ink-muted}; }\n");
    // These labels have a fill of their own, but "QLabel#hata" weighs the same as "QFrame#kart *",
    // which comes later and would clear it. The copies with the container in front weigh more and
    // keep the fill inside cards.
    q += baglamli(d(
        "QLabel#hata { color: %{sure-ink}; background-color: %{sure-bg}; border-radius: %{rsm}; padding: %{s2} %{s3}; }\n"
        "QLabel#bilgi { color: %{finans-ink}; background-color: %{finans-bg}; border-radius: %{rsm}; padding: %{s2} %{s3}; }\n"));

    // Login card.
    q += d("QFrame#giris_karti { background-color: %{surface-raised}; border: 1px solid %{line}; border-radius: %{rmd}; }\n"
           "QFrame#giris_karti:hover { border-color: %{ink-muted}; }\n"
           "QFrame#giris_karti[secili=\"true\"] { border: 2px solid %{brand}; }\n"
           "QFrame#giris_karti:focus { border: 2px solid %{brand}; background-color: %{takvim-bg}; }\n"
           "QFrame#giris_karti * { background: transparent; }\n");

    // Notice band (also repeated inside containers so that a band in a card keeps its fill).
    q += baglamli(d("QFrame#bant { background-color: %{finans-bg}; border: none; border-radius: %{rsm}; }\n"
                    "QFrame#bant QLabel { color: %{finans-ink}; background: transparent; }\n"));

    // Check boxes.
    q += d("QCheckBox { background: transparent; spacing: %{s2}; }\n"
           "QCheckBox::indicator { width: 16px; height: 16px; border: 1.5px solid %{ink-muted}; border-radius: 5px; background-color: %{surface-raised}; }\n"
           "QCheckBox::indicator:checked { background-color: %{brand}; border-color: %{brand}; image: url(%{tik}); }\n");

    // The first rule paints every QWidget with the surface colour. A widget with this name opts
    // out and lets its parent show through, for instance a plain grouping widget on a coloured
    // frame.
    q += d("QWidget#saydam { background: transparent; }\n");

    // Side menu.
    q += d("QFrame#yan_menu { background-color: %{surface-side}; border: none; }\n"
           "QFrame#yan_menu * { background: transparent; }\n"
           "QToolButton#menu_ogesi { background: transparent; color: %{ink}; border: none; border-radius: %{rmd-2}; padding: %{s2} %{s3}; text-align: left; }\n"
           "QToolButton#menu_ogesi:hover { background-color: %{ink@6}; }\n"
           "QToolButton#menu_ogesi:checked { background-color: %{brand}; color: %{on-brand}; }\n"
           "QToolButton#menu_ogesi:focus { border: 1px solid %{brand}; }\n"
           "QToolButton#menu_ogesi:checked:focus { border: 1px solid %{takvim-bg}; }\n"
           "QLabel#menu_kunye { color: %{ink-muted}; }\n");

    // Cards.
    q += d("QFrame#kart { background-color: %{surface-raised}; border: 1px solid %{line}; border-radius: %{rmd}; }\n"
           "QFrame#kart * { background: transparent; }\n"
           "QFrame#kart_vurgulu { background-color: %{surface-raised}; border: 1.5px solid %{takvim-bg}; border-radius: %{rmd}; }\n"
           "QFrame#kart_vurgulu * { background: transparent; }\n"
           "QFrame#hero { background-color: %{hero}; border: none; border-radius: %{rmd}; }\n"
           "QFrame#hero * { background: transparent; color: %{on-hero}; }\n"
           "QFrame#ayrac { background-color: %{line-soft}; border: none; min-height: 1px; max-height: 1px; }\n");

    // Text inputs and the search field.
    q += baglamli(d(
        "QLineEdit { background-color: %{surface-raised}; color: %{ink}; border: 1px solid %{line}; border-radius: %{rsm}; padding: %{s2} %{s3}; "
        "selection-background-color: %{takvim-bg}; selection-color: %{ink}; lineedit-password-character: 8226; }\n"
        "QLineEdit:hover { border-color: %{ink-muted}; }\n"
        "QLineEdit:focus { border-color: %{brand}; }\n"
        "QLineEdit#arama { border-radius: 15px; padding: %{s2} %{s4}; }\n"));

    // Buttons.
    q += baglamli(d(
        "QPushButton, QToolButton#dugme { background-color: %{ink@6}; color: %{ink}; border: 1px solid transparent; border-radius: 15px; padding: %{s2} %{s4}; }\n"
        "QPushButton:hover, QToolButton#dugme:hover { background-color: %{ink@11}; }\n"
        "QPushButton:pressed, QToolButton#dugme:pressed { background-color: %{ink@17}; }\n"
        "QPushButton#birincil, QToolButton#birincil { background-color: %{brand}; border: 1px solid %{brand}; color: %{on-brand}; border-radius: 15px; padding: %{s2} %{s4}; }\n"
        "QPushButton#birincil:hover, QToolButton#birincil:hover { background-color: %{brand-hover}; border-color: %{brand-hover}; }\n"
        "QPushButton#baglanti { background: transparent; border: none; color: %{brand}; padding: 0px; }\n"
        "QPushButton#baglanti:hover { text-decoration: underline; }\n"
        // Where the keyboard is: a ring in the brand colour (light on the brand's own fill).
        "QPushButton:focus, QToolButton#dugme:focus { border-color: %{brand}; outline: none; }\n"
        "QPushButton#birincil:focus, QToolButton#birincil:focus { border-color: %{takvim-bg}; outline: none; }\n"
        "QPushButton#baglanti:focus { text-decoration: underline; }\n"
        // A button that cannot be used must look so (a closed assistant, a request in flight).
        "QPushButton:disabled, QToolButton#dugme:disabled { color: %{ink-muted}; background-color: %{ink@4}; }\n"
        "QPushButton#birincil:disabled, QToolButton#birincil:disabled { background-color: %{brand@40}; border-color: transparent; color: %{on-brand}; }\n"
        "QPushButton#baglanti:disabled { background: transparent; color: %{ink-muted}; text-decoration: none; }\n"));
    // No copies for containers are needed: at rest these buttons are transparent anyway, and a
    // rule with an id and :hover or :focus outweighs "QFrame#kart *". The last rule hides the
    // small arrow Qt draws on a tool button that has a menu.
    q += d("QToolButton#ikon_dugme { background: transparent; border: none; border-radius: 15px; padding: %{s2}; }\n"
           "QToolButton#ikon_dugme:hover { background-color: %{ink@7}; }\n"
           "QToolButton#ust_simge { background: transparent; border: 2px solid transparent; border-radius: 12px; padding: 0px; }\n"
           "QToolButton#ust_simge:hover { border-color: %{takvim-bg}; }\n"
           "QToolButton#ust_simge:focus { border-color: %{brand}; }\n"
           "QToolButton#profil { background: transparent; border: 1px solid transparent; border-radius: 22px; padding: 2px 12px 2px 2px; text-align: left; }\n"
           "QToolButton#profil:hover { background-color: %{surface-raised}; border-color: %{line}; }\n"
           "QToolButton#profil:focus { border-color: %{brand}; }\n"
           "QToolButton#birincil::menu-indicator, QToolButton#dugme::menu-indicator, QToolButton#ikon_dugme::menu-indicator, "
           "QToolButton#ust_simge::menu-indicator, QToolButton#profil::menu-indicator { image: none; width: 0px; }\n");

    // Sub-page switches.
    q += baglamli(d(
        "QToolButton#alt_sekme { background: transparent; color: %{ink}; border: none; border-radius: %{rsm}; padding: %{s2} %{s3}; text-align: left; }\n"
        "QToolButton#alt_sekme:hover { background-color: %{ink@6}; }\n"
        "QToolButton#alt_sekme:checked { background-color: %{brand}; color: %{on-brand}; }\n"));

    // Menus: square outer corners (a rounded menu becomes a translucent window on macOS).
    q += baglamli(d(
        "QMenu { background-color: %{surface-raised}; color: %{ink}; border: 1px solid %{line}; padding: %{s1}; }\n"
        "QMenu::item { background: transparent; padding: %{s2} %{s6} %{s2} %{s3}; border-radius: 6px; }\n"
        "QMenu::item:selected { background-color: %{takvim-bg}; color: %{takvim-ink}; }\n"
        "QMenu::separator { height: 1px; background: %{line-soft}; margin: %{s1} %{s2}; }\n"
        "QMenu::icon { padding-left: %{s2}; }\n"), ACILIR_BAGLAMLARI());

    // Other inputs and their drop-down arrows.
    q += baglamli(d(
        "QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QPlainTextEdit, QTextEdit { background-color: %{surface-raised}; color: %{ink}; "
        "border: 1px solid %{line}; border-radius: %{rsm}; padding: %{s2-2} %{s3}; selection-background-color: %{takvim-bg}; selection-color: %{ink}; }\n"
        "QComboBox:hover, QSpinBox:hover, QDoubleSpinBox:hover, QDateEdit:hover, QPlainTextEdit:hover { border-color: %{ink-muted}; }\n"
        "QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus, QPlainTextEdit:focus { border-color: %{brand}; }\n"
        "QComboBox::drop-down, QDateEdit::drop-down { border: none; width: 26px; }\n"
        "QComboBox::down-arrow, QDateEdit::down-arrow { image: url(%{ok}); width: 12px; height: 12px; }\n"));

    // The selector's face and pop-up.
    q += baglamli(d(
        "QPushButton#secici { background-color: %{surface-raised}; color: %{ink}; border: 1px solid %{line}; border-radius: %{rsm}; "
        "padding: %{s2-2} 30px %{s2-2} %{s3}; text-align: left; }\n"
        "QPushButton#secici:hover { border-color: %{ink-muted}; }\n"
        "QPushButton#secici:focus { border-color: %{brand}; }\n"
        "QPushButton#secici[bos=\"true\"] { color: %{ink-muted}; }\n"));
    // The list inside is transparent and has no border, so that the frame alone draws the rounded
    // edge and the fill; "outline: none" removes the focus rectangle around the current row.
    q += d("QFrame#secici_listesi { background-color: %{surface-raised}; border: 1px solid %{line}; border-radius: %{rsm}; }\n"
           "QFrame#secici_listesi QListWidget { background: transparent; border: none; outline: none; }\n"
           "QFrame#secici_listesi QListWidget::item { padding: 6px %{s2}; border-radius: 6px; }\n"
           "QFrame#secici_listesi QListWidget::item:selected, QFrame#secici_listesi QListWidget::item:hover { background-color: %{takvim-bg}; color: %{takvim-ink}; }\n");

    // Combo drop lists (and the frame around them, which is a child of the combo box).
    q += baglamli(d(
        "QComboBox QFrame { background-color: %{surface-raised}; border: none; }\n"
        "QComboBox QAbstractItemView { background-color: %{surface-raised}; color: %{ink}; border: 1px solid %{line}; border-radius: %{rsm}; padding: %{s1}; "
        "selection-background-color: %{takvim-bg}; selection-color: %{takvim-ink}; outline: none; }\n"), ACILIR_BAGLAMLARI());

    // Spin buttons are hidden: values are typed or changed with the keyboard and wheel.
    q += d("QSpinBox::up-button, QSpinBox::down-button, QDoubleSpinBox::up-button, QDoubleSpinBox::down-button, "
           "QTimeEdit::up-button, QTimeEdit::down-button { width: 0px; border: none; }\n"
           "QSpinBox::up-arrow, QSpinBox::down-arrow, QDoubleSpinBox::up-arrow, QDoubleSpinBox::down-arrow, "
           "QTimeEdit::up-arrow, QTimeEdit::down-arrow { image: none; width: 0px; height: 0px; }\n");

    // Calendar.
    q += baglamli(d(
        "QCalendarWidget, QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: %{surface-raised}; color: %{ink}; }\n"
        "QCalendarWidget QToolButton { background: transparent; color: %{ink}; border: none; border-radius: 6px; padding: %{s1} %{s2}; }\n"
        "QCalendarWidget QToolButton:hover { background-color: %{takvim-bg}; }\n"
        "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0px; }\n"
        "QCalendarWidget QAbstractItemView { background-color: %{surface-raised}; color: %{ink}; selection-background-color: %{brand}; "
        "selection-color: %{on-brand}; outline: none; }\n"
        "QCalendarWidget QAbstractItemView:disabled { color: %{ink-muted}; }\n"), ACILIR_BAGLAMLARI());

    // Segmented choice, timeline rows, collapsible headers, filter chips.
    q += baglamli(d(
        "QToolButton#segment { background-color: %{ink@5}; color: %{ink}; border: 1px solid transparent; border-radius: 14px; padding: %{s1+2} %{s3}; }\n"
        "QToolButton#segment:hover { background-color: %{ink@10}; }\n"
        "QToolButton#segment:checked { background-color: %{brand}; color: %{on-brand}; }\n"
        "QToolButton#segment:focus { border-color: %{brand}; }\n"
        "QToolButton#segment:checked:focus { border-color: %{takvim-bg}; }\n"));
    // These rows are push buttons, so the radius, padding and border of the general QPushButton
    // rule have to be reset one by one. "border: none" must stand before "border-bottom", as the
    // shorthand would otherwise wipe out the line below the row.
    q += baglamli(d(
        "QPushButton#akis_satiri { background: transparent; border: none; border-bottom: 1px solid %{line-soft}; border-radius: 0px; padding: 0px; text-align: left; }\n"
        "QPushButton#akis_satiri:hover { background-color: %{surface-sunken}; }\n"));
    q += baglamli(d("QToolButton#katlanir { background: transparent; border: none; color: %{brand}; padding: 2px 0px; }\n"));
    // ":hover" and ":checked" weigh the same, so the later ":checked" wins on a checked chip under
    // the pointer. The rule with both states is what gives such a chip a hover colour at all.
    q += baglamli(d(
        "QToolButton#cip_dugme { background-color: %{notr-bg}; color: %{notr-ink}; border: none; border-radius: 12px; padding: 3px %{s3}; }\n"
        "QToolButton#cip_dugme:hover { background-color: %{brand@18}; }\n"
        "QToolButton#cip_dugme:checked { background-color: %{brand}; color: %{on-brand}; }\n"
        "QToolButton#cip_dugme:checked:hover { background-color: %{brand-hover}; }\n"));

    // Dialogs and the form's button bar.
    // Button boxes (message boxes, file dialogs) without the style's pictures on their buttons.
    q += d("QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }\n");
    // "QFrame#form_alt *" comes after the button rules and weighs as much as
    // "QPushButton#birincil", so on its own it would clear the main button's fill. The copies made
    // for form_alt in the button block weigh more and prevent that.
    q += d("QDialog { background-color: %{surface}; }\n"
           "QFrame#form_alt { background-color: %{surface}; border: none; border-top: 1px solid %{line}; }\n"
           "QFrame#form_alt * { background: transparent; }\n");

    // Lists and tables with their headers. Hover comes before selection so that a selected row
    // stays marked under the pointer.
    q += baglamli(d(
        "QListWidget, QTableWidget, ListeTablosu { background: transparent; border: none; outline: none; selection-background-color: %{surface-sunken}; selection-color: %{ink}; }\n"
        "QListWidget::item { border: none; border-bottom: 1px solid %{line-soft}; padding: 0px; }\n"
        "QListWidget::item:selected, QListWidget::item:hover { background-color: %{surface-sunken}; color: %{ink}; }\n"
        "QTableWidget::item, ListeTablosu::item { border: none; border-bottom: 1px solid %{line-soft}; padding: %{s2}; }\n"
        "QTableWidget::item:hover, ListeTablosu::item:hover { background-color: %{ink@3}; }\n"
        "QTableWidget::item:selected, ListeTablosu::item:selected { background-color: %{surface-sunken}; color: %{ink}; }\n"));
    // Without these rules the header and the corner button would take the surface colour of the
    // general QWidget rule or the platform's look and stand out as a strip on a raised card. Being
    // transparent, they need no copies for the containers.
    q += d("QHeaderView { background: transparent; border: none; }\n"
           "QHeaderView::section { background: transparent; color: %{ink-muted}; border: none; border-bottom: 1px solid %{line}; padding: %{s2}; }\n"
           "QTableCornerButton::section { background: transparent; border: none; }\n");

    // Tabs.
    q += d("QTabBar { background: transparent; }\n"
           "QTabWidget::pane { background: transparent; border: none; border-top: 1px solid %{line}; top: -1px; }\n"
           "QTabBar::tab { background: transparent; color: %{ink-muted}; border: none; border-bottom: 2px solid transparent; padding: %{s2} %{s1}; margin-right: %{s4}; }\n"
           "QTabBar::tab:hover { color: %{ink}; }\n"
           "QTabBar::tab:selected { color: %{ink}; border-bottom: 2px solid %{brand}; }\n");

    // Warning band.
    q += baglamli(d("QFrame#uyari { background-color: %{sure-bg}; border: none; border-radius: %{rsm}; }\n"
                    "QFrame#uyari QLabel { color: %{sure-ink}; background: transparent; }\n"));

    // Scroll areas and bars.
    q += d("QScrollArea { background: transparent; border: none; }\n"
           "QScrollArea > QWidget > QWidget { background: transparent; }\n"
           "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }\n"
           "QScrollBar::handle:vertical { background-color: %{ink@18}; border-radius: 4px; min-height: 30px; }\n"
           "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: none; background: none; }\n"
           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }\n");

    // Tooltips.
    q += d("QToolTip { background-color: %{hero}; color: %{on-hero}; border: none; border-radius: 6px; padding: %{s1} %{s2}; }\n");
    return q;
}
