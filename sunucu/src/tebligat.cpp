/*
 * Reads the text of a Turkish service notice and fills an Okuma with its sender, numbers, dates,
 * hearing, addressee, envelope contents and barcode. oku() caps the length and hands the text to
 * an Okuyucu, which cleans it, folds it to plain lower-case letters and collects labelled values
 * and words before it reads a field. Patterns run on the folded copy while shown values are cut
 * from the cleaned one at the same offsets, so folding must keep the length. The fields build on
 * one another: the unit decides which number counts, and the drafting date limits the hearing
 * date. Separately, sablon_kodu() turns the envelope's contents and the court's branch and level
 * into a deadline template code.
 */
#include "tebligat.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace sunucu::tebligat {

namespace {

using RE = QRegularExpression;

// A date as printed: 05.03.2025, 5/3/2025, 05-03-2025 or "5 Mart 2025" (folded text).
const char* const TARIH_DESENI =
    R"((?<![0-9])(\d{1,2})\s?[./-]\s?(\d{1,2})\s?[./-]\s?((?:19|20)\d{2})(?![0-9])|)"
    R"((?<![0-9])(\d{1,2})\s+(ocak|subat|mart|nisan|mayis|haziran|temmuz|agustos|eylul|ekim|kasim|aralik)\s+((?:19|20)\d{2}))";
// In calendar order, because tarih_yap() takes index + 1 as the month; the spellings must equal
// the month names in TARIH_DESENI.
const char* const AYLAR[] = {"ocak", "subat", "mart",   "nisan", "mayis", "haziran",
                             "temmuz", "agustos", "eylul", "ekim", "kasim", "aralik"};

// A case or decision number: 2025/123 (OCR may space the slash).
const char* const NUMARA = R"((?<![0-9])(?<y>(?:19|20)\d{2})\s?/\s?(?<s>\d{1,7})(?![0-9]))";

// Labels of the fields a notice prints as "Label: value" (folded text). The order matters where
// one label begins another: the longer comes first.
enum class Alan { birim, dosya_no, esas_no, sorusturma_no, talimat_no, karar_no, teblig, ulasma, duzenlenme,
                  gonderim, muhatap, zarf, ihtar, barkod, adres, tarih };
struct Etiket {
    Alan alan;
    // Groups in here must be non-capturing: a capturing one would shift the group numbers of the
    // rows after it.
    const char* desen;
};
// Row k becomes capture group k + 1 in the pattern etiketleri_oku() joins from this table, which
// is how a match is traced back to its Alan.
const Etiket ETIKETLER[] = {
    {Alan::birim, "gonderen birimi?|gonderici birim|tebligati (?:cikaran|gonderen) (?:birim|merci|makam)|"
                  "cikaran (?:birim|merci)|birim adi|birimi?|mahkeme adi|mahkemesi|mahkeme|gonderen|gonderici|"
                  "kurum adi|kurum"},
    {Alan::sorusturma_no, "sorusturma (?:no|numarasi|sayisi)"},
    {Alan::talimat_no, "talimat (?:no|numarasi)"},
    {Alan::karar_no, "karar (?:no|numarasi|sayisi)"},
    {Alan::esas_no, "esas (?:no|numarasi|sayisi)"},
    {Alan::dosya_no, "dosya (?:no|numarasi|sayisi)|takip (?:no|numarasi)"},
    {Alan::teblig, "teblig (?:edilmis sayildigi|sayildigi|sayilan|edildigi) tarihi?|teblig tarihi|tebellug tarihi"},
    {Alan::ulasma, "(?:elektronik )?(?:adres(?:in)?e )?ulas(?:tigi|ma) tarihi?|teslim (?:edildigi )?tarihi?"},
    {Alan::duzenlenme, "duzenlen?me tarihi|duzenlendigi tarih|olusturma tarihi|olusturuldugu tarih|tanzim tarihi|"
                       "evrak tarihi"},
    {Alan::gonderim, "gonder(?:im|ilme|ildigi|i) tarihi?"},
    {Alan::muhatap, "muhata(?:p|bin)(?: adi)?(?: soyadi)?(?: unvani)?|alici(?: adi)?(?: soyadi)?|"
                    "teblig edilen kisi|tebligat yapilan(?: kisi)?"},
    {Alan::zarf, "teblig (?:edilen|olunan) evrak(?:in)?(?: (?:turu|mahiyeti|cinsi|adi|nevi))?|"
                 "evrak(?:in)? (?:turu|adi|cinsi|mahiyeti|nevi)|zarf (?:icerigi|ici)|gonderilen evrak|"
                 "teblig edilen|icerik"},
    {Alan::ihtar, "ihtarat|ihtar"},
    {Alan::barkod, "barkod(?: no| numarasi)?"},
    {Alan::adres, "(?:elektronik |kep |uets )?adresi?"},
    {Alan::tarih, "tarihi?"},
};

// What a notice can carry, from the most particular: folded pattern, the text shown, the key
// the deadline rule uses.
struct EvrakTuru {
    const char* desen;
    const char* ad;
    // zarf() and sablon_kodu() compare this key as text, so a key renamed here must be renamed
    // there.
    const char* anahtar;
};
// The first row that matches wins, so a phrase that contains another comes before it: "cevaba
// cevap dilekce" and "ikinci cevap dilekce" both contain "cevap dilekce", and the bare "karar"
// stands last.
const EvrakTuru EVRAK_TURLERI[] = {
    {"gerekceli (?:karar|hukum)", "Gerekçeli karar", "gerekceli_karar"},
    {"kisa karar", "Kısa karar", "kisa_karar"},
    {"kovusturmaya yer olmadigina", "Kovuşturmaya yer olmadığına dair karar", "kyok"},
    {"(?:ek )?bilirkisi (?:kurulu )?(?:ek )?rapor", "Bilirkişi raporu", "bilirkisi"},
    {"cevaba cevap dilekce", "Cevaba cevap dilekçesi", "cevaba_cevap"},
    {"ikinci cevap dilekce", "İkinci cevap dilekçesi", "ikinci_cevap"},
    {"istinaf (?:basvuru(?:su)? )?(?:dilekce|layiha)", "İstinaf dilekçesi", "istinaf_dilekce"},
    {"temyiz (?:basvuru(?:su)? )?(?:dilekce|layiha)", "Temyiz dilekçesi", "temyiz_dilekce"},
    {"cevap dilekce", "Cevap dilekçesi", "cevap"},
    {"dava dilekce", "Dava dilekçesi", "dava"},
    {"odeme emri", "Ödeme emri", "odeme_emri"},
    {"icra emri", "İcra emri", "icra_emri"},
    {"tensip (?:zapti|tutanagi|zabti)|tensip", "Tensip zaptı", "tensip"},
    {"durusma (?:zapti|zabti|tutanagi)", "Duruşma zaptı", "durusma_zapti"},
    {"ara karar", "Ara karar", "ara_karar"},
    {"iddianame", "İddianame", "iddianame"},
    {"davetiye", "Davetiye", "davetiye"},
    {"muhtira", "Muhtıra", "muhtira"},
    {"(?<![a-z])(?:karar|hukum)(?![a-z])", "Karar", "karar"},
};

// Words a unit's name is made of besides its place and number, folded, with their spelling:
// OCR's dotless capitals ("ASLIYE") come out as the name is written.
const std::map<QString, QString>& birim_kelimeleri()
{
    // Built on first use and kept for the life of the process. Keys are folded so that words of
    // the folded text can be looked up directly: "agir" gives "Ağır".
    static const std::map<QString, QString> k = [] {
        std::map<QString, QString> m;
        for (const char* ad : {"Asliye", "Sulh", "Ağır", "Hukuk", "Ceza", "Ticaret", "İş", "Aile", "Tüketici", "İcra",
                               "İdare", "İdari", "Vergi", "Çocuk", "Kadastro", "Fikri", "ve", "Sınai", "Haklar", "Deniz",
                               "Bölge", "Adliye", "Dava", "Cumhuriyet", "İnfaz", "İhtisas", "Ticari", "Yargıtay",
                               "Danıştay", "Genel", "Kurulu", "Koruma", "Hâkimliği", "Özel", "Mahkemesi", "Dairesi",
                               "Başsavcılığı", "Savcılığı", "Müdürlüğü"})
            m[katla(QString::fromUtf8(ad))] = QString::fromUtf8(ad);
        return m;
    }();
    return k;
}

// The words that end a unit's name, with the cases a sentence puts them in.
const char* const BIRIM_SONLARI[] = {"mahkemesi", "hakimligi", "dairesi", "bassavciligi", "savciligi", "mudurlugu"};

// Folds one character to exactly one character. A mapping to two letters, or to none, would break
// the offsets shared by the folded and the unfolded text.
QChar katli_harf(QChar c)
{
    switch (c.unicode()) {
    // Dotted and dotless, capital and small, all become a plain i, so a scan that confuses them
    // still matches.
    case 0x0130: case u'I': case 0x0131: case 0x00CE: case 0x00EE: return QLatin1Char('i');
    case 0x00C7: case 0x00E7: return QLatin1Char('c');
    case 0x011E: case 0x011F: return QLatin1Char('g');
    case 0x00D6: case 0x00F6: return QLatin1Char('o');
    case 0x015E: case 0x015F: case 0x0218: case 0x0219: return QLatin1Char('s');
    case 0x00DC: case 0x00FC: case 0x00DB: case 0x00FB: return QLatin1Char('u');
    case 0x00C2: case 0x00E2: return QLatin1Char('a');
    case 0x2019: case 0x2018: case 0x00B4: return QLatin1Char('\'');
    default: return c.toLower();
    }
}

// The text in one shape: compatibility forms composed (ligatures, wide digits), line ends
// unified, invisible characters dropped, blanks of every kind made one space, empty lines gone.
QString duzle(const QString& ham)
{
    // Normalizing can change the length, so it comes before folding; offsets used later refer to
    // the cleaned text and not to ham.
    const QString t = ham.normalized(QString::NormalizationForm_KC);
    QString s;
    s.reserve(t.size());
    for (QChar c : t) {
        const char16_t u = c.unicode();
        // Soft hyphens, zero-width characters and byte order marks are dropped, not replaced by a
        // space, so that a word holding one stays whole.
        if (u == 0x00AD || u == 0x200B || u == 0x200C || u == 0x200D || u == 0xFEFF)
            continue;
        // A "\r\n" pair yields two line ends here; the empty line between them disappears in the
        // loop below.
        if (u == '\r' || u == '\f' || u == 0x2028 || u == 0x2029)
            s += QLatin1Char('\n');
        else if (u != '\n' && (c.isSpace() || u < 0x20))
            s += QLatin1Char(' ');
        else
            s += c;
    }
    QStringList satirlar;
    for (const QString& satir : s.split(QLatin1Char('\n'))) {
        const QString sade = satir.simplified();
        if (!sade.isEmpty())
            satirlar << sade;
    }
    return satirlar.join(QLatin1Char('\n'));
}

// True for a word of at least two letters with no lower-case one. Other characters are ignored, so
// "T.C." counts as capitals while "A" and "3." do not.
bool tamami_buyuk(const QString& kelime)
{
    int harf = 0;
    for (QChar c : kelime) {
        if (!c.isLetter())
            continue;
        ++harf;
        if (c.isLower())
            return false;
    }
    return harf >= 2;
}

// "ASLİYE" -> "Asliye", "VE" -> "ve"; a word in mixed case is kept as written.
QString tr_bas_harf(const QString& kelime)
{
    if (!tamami_buyuk(kelime))
        return kelime;
    const QString kucuk = tr_kucuk(kelime);
    if (kucuk == QLatin1String("ve"))
        return kucuk;
    // Leading characters that are not letters are stepped over, so a word after an opening bracket
    // still gets its capital.
    for (qsizetype i = 0; i < kucuk.size(); ++i) {
        if (!kucuk[i].isLetter())
            continue;
        // QChar::toUpper() knows no Turkish rule and would make "i" a dotless "I", so the two
        // letters are paired by hand: i with İ, ı with I.
        const QChar ilk = kucuk[i] == QChar(u'i') ? QChar(0x0130) : kucuk[i] == QChar(0x0131) ? QChar(u'I') : kucuk[i].toUpper();
        return kucuk.left(i) + ilk + kucuk.mid(i + 1);
    }
    return kucuk;
}

// Strips separators and blanks from both ends and leaves the inside alone: ": 2025/14 -" becomes
// "2025/14". Text made of separators alone comes out empty, which etiketleri_oku() takes as a
// label without a value on its line.
QString kirp_noktalama(const QString& s)
{
    qsizetype bas = 0, son = s.size();
    auto atilir = [](QChar c) { return c.isSpace() || QStringLiteral(":;,-–—•*|_=").contains(c); };
    while (bas < son && atilir(s[bas]))
        ++bas;
    while (son > bas && atilir(s[son - 1]))
        --son;
    return s.mid(bas, son - bas);
}

// The result, ellipsis included, is at most sinir characters long: with 400, a longer text keeps
// its first 399, trimmed, plus the mark. Text of exactly sinir characters is unchanged.
QString kisalt(const QString& s, qsizetype sinir)
{
    return s.size() <= sinir ? s : s.left(sinir - 1).trimmed() + QStringLiteral("…");
}

// Expects the groups of TARIH_DESENI to be numbers 1 to 6 of the match, so a larger pattern must
// place the date before its own groups. Groups 1-3 hold a numeric date and 4-6 one with a month
// name. An impossible date such as 31.02.2025 gives an invalid QDate, which callers have to test.
QDate tarih_yap(const QRegularExpressionMatch& m)
{
    if (m.capturedLength(3) > 0)
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    int ay = 0;
    for (int i = 0; i < 12; ++i)
        if (m.captured(5) == QLatin1String(AYLAR[i]))
            ay = i + 1;
    return QDate(m.captured(6).toInt(), ay, m.captured(4).toInt());
}

struct Yer {
    QString ad;   // as written in the reference data
    QString il;   // its province; empty when the word names districts of several provinces
};

// Places a unit's name starts with: the provinces, their single-word districts and the names of
// the courthouses that are neither.
const std::map<QString, Yer>& yerler()
{
    // Loaded once per process. When the resource can't be opened or isn't a JSON object, the map
    // stays empty and unit names are read without their places.
    static const std::map<QString, Yer> y = [] {
        std::map<QString, Yer> sonuc;
        QFile f(QStringLiteral(":/veri/referans.json"));
        if (!f.open(QIODevice::ReadOnly))
            return sonuc;
        // With exceptions switched off, a parse error gives a discarded value, which fails the
        // is_object() test below.
        const Json r = Json::parse(f.readAll().toStdString(), nullptr, false);
        if (!r.is_object())
            return sonuc;
        const Json iller = r.value("iller", Json::object());
        const Json ilceler = r.value("ilceler", Json::object());
        // Gathers the provinces of each district name first, since whether a name is ambiguous is
        // known only after the last province has been read.
        std::map<QString, std::set<QString>> ilce_illeri;
        for (auto it = iller.begin(); it != iller.end(); ++it) {
            const QString il = qs(it.value().get<std::string>());
            sonuc[katla(il)] = Yer{il, il};
            // ilceler is looked up by the key of the province in iller. Names with a space are
            // left out because birim_araligi() looks up one word at a time.
            for (const Json& ilce : ilceler.value(it.key(), Json::array()))
                if (ilce.is_string() && !qs(ilce.get<std::string>()).contains(QLatin1Char(' ')))
                    ilce_illeri[qs(ilce.get<std::string>())].insert(il);
        }
        // A province keeps its entry over a district of the same name. "merkez" and the words of
        // unit names are not taken as places, or they would end the run of kind words in
        // birim_araligi() too early.
        for (const auto& [ilce, il] : ilce_illeri) {
            const QString k = katla(ilce);
            if (!sonuc.count(k) && k != QLatin1String("merkez") && !birim_kelimeleri().count(k))
                sonuc[k] = Yer{ilce, il.size() == 1 ? *il.begin() : QString()};
        }
        // Set last, so these two replace a district entry that has the same key.
        sonuc[QStringLiteral("anadolu")] = Yer{QStringLiteral("Anadolu"), QStringLiteral("İstanbul")};
        sonuc[QStringLiteral("bati")] = Yer{QStringLiteral("Batı"), QStringLiteral("Ankara")};
        return sonuc;
    }();
    return y;
}

struct Birim {
    QString ad;
    // The ordinal in the name, 3 in "3. Asliye Hukuk Mahkemesi"; 0 when there is none.
    int no = 0;
    QString il;
    qsizetype yer = -1;   // where it starts in the text
};

struct Kelime {
    // Offsets into tek_, end exclusive, with surrounding punctuation already left out; they fit
    // duz_tek_ as well.
    qsizetype bas, son;
    QString katli;   // without the punctuation around it
    bool ayrac;      // ends with ":" ";" or "," (a label or a list before it)
};

// Holds one notice in four forms of equal length: cleaned or folded, each with line ends or with
// spaces in their place. The line forms serve the labels, and the single-line forms let a phrase
// or a name run across a line break.
class Okuyucu {
public:
    explicit Okuyucu(const QString& metin)
        : duz_(duzle(metin)), katli_(katla(duz_)), tek_(katli_)
    {
        // One character for one, so an offset found in tek_ also points to the same place in
        // duz_tek_.
        tek_.replace(QLatin1Char('\n'), QLatin1Char(' '));
        duz_tek_ = duz_;
        duz_tek_.replace(QLatin1Char('\n'), QLatin1Char(' '));
        etiketleri_oku();
        kelimeleri_ayir();
    }

    Okuma oku();

private:
    void etiketleri_oku();
    void kelimeleri_ayir();
    // Empty means the label was not found with a value, since empty values are not stored.
    QString etiket(Alan a) const
    {
        auto it = etiketler_.find(a);
        return it == etiketler_.end() ? QString() : it->second;
    }
    bool tebligat_mi() const;
    void numaralar(Okuma& o) const;
    struct Aralik {
        // Both ends are inclusive indexes into kelimeler_.
        std::size_t ilk, son;   // words of the name
        // Points into BIRIM_SONLARI, so it stays valid after the range is copied.
        const char* taban;      // its last word, without case endings
        // The place words are the first yer_sayisi words of the range; birim_oku() relies on that.
        // no is 0 without an ordinal.
        int yer_sayisi, no;
    };
    std::optional<Aralik> birim_araligi(std::size_t i, qsizetype bas, qsizetype son) const;
    std::optional<Birim> birim_oku(qsizetype bas, qsizetype son) const;
    void birim(Okuma& o) const;
    void tarihler(Okuma& o) const;
    QDate etiketli_tarih(Alan a, const char* serbest) const;
    std::optional<Durusma> durusma(const Okuma& o) const;
    QString zarf() const;
    QString barkod() const;

    // Declaration order matters: the constructor initializes katli_ from duz_ and tek_ from
    // katli_.
    QString duz_, katli_, tek_, duz_tek_;
    std::map<Alan, QString> etiketler_;   // first non-empty value of each label, as written
    std::vector<Kelime> kelimeler_;
};

// Every "Label: value" of every line. A value runs to the next label of the same line; a label
// that ends its line takes the next line, unless that line starts with a label of its own.
void Okuyucu::etiketleri_oku()
{
    // Wraps each row of ETIKETLER in a capture group and asks for a colon or semicolon after it,
    // so a label word in running text isn't taken for a label. The lookbehind keeps a label from
    // starting in the middle of a word.
    static const RE desen = [] {
        QStringList parcalar;
        for (const Etiket& e : ETIKETLER)
            parcalar << QStringLiteral("(%1)").arg(QLatin1String(e.desen));
        return RE(QStringLiteral("(?<![a-z0-9])(?:%1)\\s?[:;]").arg(parcalar.join(QLatin1Char('|'))));
    }();
    const QStringList duz_satirlar = duz_.split(QLatin1Char('\n'));
    const QStringList katli_satirlar = katli_.split(QLatin1Char('\n'));
    struct Bulunan {
        Alan alan;
        qsizetype bas, son;
    };
    // The labels of all lines are collected before a value is read, because a label at the end of
    // its line has to know whether the next line begins with one.
    std::vector<std::vector<Bulunan>> satir_etiketleri(katli_satirlar.size());
    for (qsizetype i = 0; i < katli_satirlar.size(); ++i) {
        auto it = desen.globalMatch(katli_satirlar[i]);
        while (it.hasNext()) {
            const auto m = it.next();
            // The row whose group took part in the match names the field.
            for (std::size_t k = 0; k < std::size(ETIKETLER); ++k)
                if (m.capturedLength(static_cast<int>(k) + 1) > 0) {
                    satir_etiketleri[i].push_back({ETIKETLER[k].alan, m.capturedStart(), m.capturedEnd()});
                    break;
                }
        }
    }
    for (qsizetype i = 0; i < katli_satirlar.size(); ++i) {
        const auto& liste = satir_etiketleri[i];
        for (std::size_t k = 0; k < liste.size(); ++k) {
            // Offsets come from the folded line and cut the unfolded one. In "Dosya No: 2025/14
            // Karar No: 2025/88" the first value ends where "Karar" starts, giving "2025/14", and
            // the second runs to the end of the line.
            const qsizetype son = k + 1 < liste.size() ? liste[k + 1].bas : duz_satirlar[i].size();
            QString deger = kirp_noktalama(duz_satirlar[i].mid(liste[k].son, son - liste[k].son));
            const bool satir_sonu = k + 1 == liste.size();
            // Only the last label of a line may borrow the next line, and only when nothing but
            // separators follows it. A label at column 0 below means that line belongs to another
            // field.
            if (deger.isEmpty() && satir_sonu && i + 1 < duz_satirlar.size() &&
                (satir_etiketleri[i + 1].empty() || satir_etiketleri[i + 1].front().bas > 0))
                deger = kirp_noktalama(duz_satirlar[i + 1]);
            // The first value found is kept; a repeated label further down doesn't replace it.
            if (!deger.isEmpty() && !etiketler_.count(liste[k].alan))
                etiketler_[liste[k].alan] = kisalt(deger, 400);
        }
    }
}

// Cuts tek_ at blanks into the words that unit names are matched on.
void Okuyucu::kelimeleri_ayir()
{
    static const RE bosluksuz(QStringLiteral("\\S+"));
    auto it = bosluksuz.globalMatch(tek_);
    while (it.hasNext()) {
        const auto m = it.next();
        QString k = m.captured();
        // Tested on the raw word, since the separator is stripped just below. A lone ":" leaves an
        // empty word with ayrac set, which still stops a unit name.
        const bool ayrac = k.endsWith(QLatin1Char(':')) || k.endsWith(QLatin1Char(';')) || k.endsWith(QLatin1Char(','));
        qsizetype bas = m.capturedStart(), son = m.capturedEnd();
        while (bas < son && QStringLiteral("(\"'[").contains(tek_[bas]))
            ++bas;
        // The full stop is not in this set, so an ordinal such as "3." keeps its dot.
        while (son > bas && QStringLiteral(")\"'],;:").contains(tek_[son - 1]))
            --son;
        kelimeler_.push_back({bas, son, tek_.mid(bas, son - bas), ayrac});
    }
}

// Decides whether the text is a service notice at all. One phrase that names such a document is
// enough; otherwise two of the five weaker signs must occur.
bool Okuyucu::tebligat_mi() const
{
    static const RE guclu(QStringLiteral(
        "teblig mazbatasi|tebligat mazbatasi|elektronik tebligat|(?<![a-z])e-? ?tebligat|tebligat zarfi|"
        "teblig evraki|tebligat belgesi|(?<![a-z])uets(?![a-z])|ulusal elektronik tebligat"));
    if (guclu.match(tek_).hasMatch())
        return true;
    static const RE alanlar[] = {RE(QStringLiteral("teblig tarihi|tebellug tarihi|teblig edilmis sayil")),
                                 RE(QStringLiteral("ulas(?:tigi|ma) tarihi?")),
                                 RE(QStringLiteral("(?<![a-z])muhata(?:p|bin)(?![a-z])")),
                                 RE(QStringLiteral("teblig (?:edilen|olunan) evrak")),
                                 RE(QStringLiteral("(?<![a-z])barkod"))};
    // Counts kinds of sign and not occurrences: "barkod" printed five times adds 1, while "barkod"
    // and "muhatap" together reach 2.
    int sayi = 0;
    for (const RE& r : alanlar)
        sayi += r.match(tek_).hasMatch() ? 1 : 0;
    return sayi >= 2;
}

// Finds the numbers of the case and picks the one that names the file. It reads o.makam, so
// birim() has to run first.
void Okuyucu::numaralar(Okuma& o) const
{
    // Tries several patterns and returns the number of the match that starts earliest in the text;
    // on a tie the pattern listed first stays. The number is read through the named groups y and
    // s, so NUMARA may appear just once in a pattern. Empty when nothing matches.
    auto ilk = [&](std::initializer_list<QString> desenler) -> QString {
        qsizetype en_once = -1;
        QString bulunan;
        for (const QString& d : desenler) {
            const auto m = RE(d).match(tek_);
            if (m.hasMatch() && (en_once < 0 || m.capturedStart() < en_once)) {
                en_once = m.capturedStart();
                bulunan = m.captured(QStringLiteral("y")) + QLatin1Char('/') + m.captured(QStringLiteral("s"));
            }
        }
        return bulunan.isEmpty() ? QString() : numara_bicimi(bulunan);
    };
    const QString N = QLatin1String(NUMARA);
    // "2025/123 Esas" but not the number before the next label ("2024/88213 Karar No: ...").
    const QString etiket_degil = QStringLiteral(R"((?![a-z])(?!\s?(?:no|numarasi|sayisi)(?![a-z])))");
    // Takes the number before the word ("2025/123 Esas", "2025/123 E.") or after it ("Esas No:
    // 2025/123").
    const QString esas = ilk({N + QStringLiteral(R"(\s?(?:esas%1|e\.))").arg(etiket_degil),
                              QStringLiteral(R"(esas\s?(?:no|numarasi|sayisi)?\s?[:.;]?\s?)") + N});
    const QString sorusturma = ilk({QStringLiteral(R"(sorusturma\s?(?:no|numarasi|sayisi)?\s?[:.;]?\s?)") + N,
                                    N + QStringLiteral(R"(\s?sorusturma)") + etiket_degil});
    const QString talimat = ilk({QStringLiteral(R"(talimat\s?(?:no|numarasi)?\s?[:.;]?\s?)") + N,
                                 N + QStringLiteral(R"(\s?talimat)") + etiket_degil});
    const QString degisik = ilk({N + QStringLiteral(R"(\s?(?:d\.\s?is(?![a-z])|degisik is))"),
                                 QStringLiteral(R"((?:degisik is|d\.\s?is)\s?(?:no|numarasi)?\s?[:.;]?\s?)") + N});
    // Unlike the other kinds, this one needs "no", "numarasi" or "sayisi" after the word, as
    // "dosya" alone is common in running text.
    const QString dosya = ilk({QStringLiteral(R"((?:dosya|takip)\s?(?:no|numarasi|sayisi)\s?[:.;]?\s?)") + N});
    o.karar_no = ilk({QStringLiteral(R"(karar\s?(?:no|numarasi|sayisi)?\s?[:.;]?\s?)") + N,
                      N + QStringLiteral(R"(\s?(?:karar%1|k\.))").arg(etiket_degil)});

    // A prosecution office's notice is known by its investigation number; elsewhere the docket
    // number of the court (or the office) names the case file.
    if (o.makam == "savcilik" && !sorusturma.isEmpty()) {
        o.dosya_no = sorusturma;
        o.numara_turu = QStringLiteral("Soruşturma");
    } else if (!esas.isEmpty()) {
        o.dosya_no = esas;
        o.numara_turu = QStringLiteral("Esas");
    } else if (!dosya.isEmpty() && dosya != o.karar_no) {
        // A file number equal to the decision number is passed over, so the decision isn't
        // reported as the case file.
        o.dosya_no = dosya;
        o.numara_turu = QStringLiteral("Esas");
    } else if (!talimat.isEmpty()) {
        o.dosya_no = talimat;
        o.numara_turu = QStringLiteral("Talimat");
    } else if (!degisik.isEmpty()) {
        o.dosya_no = degisik;
        o.numara_turu = QStringLiteral("Değişik İş");
    } else if (!sorusturma.isEmpty()) {
        // Last resort for an investigation number when the sender was not recognized as a
        // prosecution office; oku() may then derive the branch from it.
        o.dosya_no = sorusturma;
        o.numara_turu = QStringLiteral("Soruşturma");
    }
}

// A unit's name ends in "Mahkemesi", "Hâkimliği", "Dairesi", "Başsavcılığı" or "Müdürlüğü";
// before it stand its kind words, an ordinal and at most two place names, in that order read
// backwards. Anything else (T.C., a label, a sentence) ends the name.
std::optional<Okuyucu::Aralik> Okuyucu::birim_araligi(std::size_t i, qsizetype bas, qsizetype son) const
{
    const Kelime& sonk = kelimeler_[i];
    if (sonk.bas < bas || sonk.son > son)
        return std::nullopt;
    Aralik r{i, i, nullptr, 0, 0};
    // Up to four characters may follow the base word, which admits case endings: "mahkemesi'nin"
    // is 9 + 4 characters and passes.
    for (const char* s : BIRIM_SONLARI)
        if (sonk.katli.startsWith(QLatin1String(s)) && sonk.katli.size() <= qsizetype(std::strlen(s)) + 4)
            r.taban = s;
    if (!r.taban)
        return std::nullopt;
    // A name ending in "Dairesi" may hold "Mahkemesi" inside it, as regional courts of appeal do.
    // For the other endings that word stops the walk, so two courts in a row aren't joined into
    // one.
    const bool daire = std::strcmp(r.taban, "dairesi") == 0;
    int sira_sayisi = 0, tur_sayisi = 0;
    static const RE sira(QStringLiteral("^(\\d{1,3})\\.?$"));
    // Goes back at most ten words. The test j-- > 0 also ends the loop at the first word, where
    // the unsigned index could not go lower.
    for (std::size_t j = i; j-- > 0 && i - j <= 10;) {
        const Kelime& k = kelimeler_[j];
        // A separator after the earlier word means that it belongs to a label or to another item
        // of a list.
        if (k.ayrac || k.bas < bas)
            break;
        const auto sm = sira.match(k.katli);
        const bool tur = birim_kelimeleri().count(k.katli) && (daire || k.katli != QLatin1String("mahkemesi"));
        // Kind words and ordinals are accepted only until the first place is met; after that just
        // a second place may follow. This is what keeps the places together at the front of the
        // range.
        if (r.yer_sayisi == 0 && tur) {
            ++tur_sayisi;
            r.ilk = j;
        } else if (r.yer_sayisi == 0 && sm.hasMatch() && sira_sayisi < 2) {
            ++sira_sayisi;
            // Walking backwards, the ordinal nearest the end of the name is met first and kept,
            // which is the chamber's own number in a long name.
            r.no = r.no ? r.no : sm.captured(1).toInt();
            r.ilk = j;
        } else if (yerler().count(k.katli) && r.yer_sayisi < 2) {
            ++r.yer_sayisi;
            r.ilk = j;
        } else {
            break;
        }
    }
    // An ending with no kind word before it is not a unit: "Ankara Mahkemesi" is refused, "İcra
    // Dairesi" accepted.
    if (tur_sayisi == 0)
        return std::nullopt;
    return r;
}

// Returns the first unit that lies wholly between bas and son, rebuilt in its reference spelling
// so that capitals, scan errors in dotted letters and case endings don't show.
std::optional<Birim> Okuyucu::birim_oku(qsizetype bas, qsizetype son) const
{
    for (std::size_t i = 0; i < kelimeler_.size(); ++i) {
        std::optional<Aralik> r = birim_araligi(i, bas, son);
        if (!r)
            continue;
        // "Bölge Adliye Mahkemesi 3. Hukuk Dairesi": a longer name that holds this one wins.
        for (std::size_t k = r->son + 1; k < kelimeler_.size() && k <= r->son + 6; ++k)
            if (auto uzun = birim_araligi(k, bas, son); uzun && uzun->ilk <= r->ilk)
                r = uzun;
        // The province: the first place word's, or the second's ("İstanbul Anadolu"; "Gölbaşı"
        // alone names districts of two provinces).
        Birim b;
        // Looks at the leading place words until one gives a province. at() can't miss here,
        // because birim_araligi() counted just the words found in yerler().
        for (std::size_t j = r->ilk; j < r->ilk + static_cast<std::size_t>(r->yer_sayisi) && b.il.isEmpty(); ++j)
            b.il = yerler().at(kelimeler_[j].katli).il;
        QStringList parcalar;
        // What is neither a kind word nor a place in the range must be an ordinal; it is written
        // as a plain number with a dot, so "3" and "03." both become "3.".
        for (std::size_t j = r->ilk; j <= r->son; ++j) {
            // "Mahkemesinin" -> "Mahkemesi"
            const QString k = j == r->son ? QString::fromLatin1(r->taban) : kelimeler_[j].katli;
            if (auto t = birim_kelimeleri().find(k); t != birim_kelimeleri().end())
                parcalar << t->second;
            else if (auto y = yerler().find(k); y != yerler().end())
                parcalar << y->second.ad;
            else
                parcalar << QString::number(QStringView(k).left(k.indexOf(QLatin1Char('.'))).toInt()) + QLatin1Char('.');
        }
        b.ad = parcalar.join(QLatin1Char(' '));
        b.no = r->no;
        b.yer = kelimeler_[r->ilk].bas;
        return b;
    }
    return std::nullopt;
}

// Sets the unit, its number and province, then derives the level (makam), the branch (yargi_kolu)
// and the court flag from the unit's folded name.
void Okuyucu::birim(Okuma& o) const
{
    std::optional<Birim> b;
    // A labelled unit wins; its value is read with the same rule (and kept as written when the
    // rule finds no unit in it).
    const QString etiketli = etiket(Alan::birim);
    if (!etiketli.isEmpty()) {
        // The label's value is located in the single-line text, as birim_oku() works on offsets. A
        // value that etiketleri_oku() shortened isn't found because of its ellipsis, and the
        // search below over the whole text takes over.
        const qsizetype yer = duz_tek_.indexOf(etiketli);
        if (yer >= 0)
            b = birim_oku(yer, yer + etiketli.size());
    }
    if (!b)
        b = birim_oku(0, tek_.size());
    if (b) {
        o.birim = b->ad;
        o.birim_no = b->no;
        o.il = b->il;
    } else if (!etiketli.isEmpty()) {
        // Reached when neither the label nor the rest of the text gave a unit; words written in
        // capitals get normal case.
        QStringList kelimeler;
        for (const QString& k : etiketli.split(QLatin1Char(' ')))
            kelimeler << tr_bas_harf(k);
        o.birim = kisalt(kelimeler.join(QLatin1Char(' ')), 160);
    }
    const QString k = katla(o.birim);
    auto var = [&](const char* d) { return RE(QLatin1String(d)).match(k).hasMatch(); };
    // The order decides the level. An icra court doesn't match "icra (?:dairesi|mudurlugu)" and so
    // ends as "ilk_derece", while its branch below is still "icra".
    if (var("savciligi"))
        o.makam = "savcilik";
    else if (var("icra (?:dairesi|mudurlugu)"))
        o.makam = "icra";
    else if (var("bolge (?:adliye|idare)"))
        o.makam = "istinaf";
    else if (var("yargitay|danistay"))
        o.makam = "temyiz";
    else if (!k.isEmpty())
        o.makam = "ilk_derece";
    o.mahkeme = var("mahkemesi|hakimligi|yargitay|danistay");

    // The order decides the branch too: "İcra Ceza Mahkemesi" is "icra" and not "ceza", and "Fikri
    // ve Sınai Haklar Ceza Mahkemesi" is "ceza" because that test precedes "fikri". A name that
    // fits no test leaves the branch unset.
    if (var("savciligi"))
        o.yargi_kolu = "sorusturma";
    else if (var("(?<![a-z])icra(?![a-z])"))
        o.yargi_kolu = "icra";
    else if (var("idare|idari|vergi|danistay"))
        o.yargi_kolu = "idari";
    else if (var("ceza|cocuk mahkemesi|infaz"))
        o.yargi_kolu = "ceza";
    else if (var("hukuk|(?<![a-z])is mahkemesi|aile|tuketici|ticaret|kadastro|fikri"))
        o.yargi_kolu = "hukuk";
    // Mostly for a unit kept as written, which has no province yet; the name's first word is tried
    // as a place. The result may still be empty if that place name is ambiguous.
    if (o.il.isEmpty() && !o.birim.isEmpty()) {
        const QString ilk_kelime = k.section(QLatin1Char(' '), 0, 0);
        auto y = yerler().find(ilk_kelime);
        if (y != yerler().end())
            o.il = y->second.il;
    }
}

// A date after one of the labels (with or without a colon), from the labelled value first.
QDate Okuyucu::etiketli_tarih(Alan a, const char* serbest) const
{
    static const RE tarih{QString::fromLatin1(TARIH_DESENI)};
    const QString deger = etiket(a);
    if (!deger.isEmpty()) {
        // Stored values are unfolded, whereas the month names in the pattern are folded, hence
        // katla().
        const auto m = tarih.match(katla(deger));
        if (m.hasMatch() && tarih_yap(m).isValid())
            return tarih_yap(m);
    }
    // With a null serbest just the labelled value is considered.
    if (!serbest)
        return {};
    // Allows up to 30 characters that aren't digits between the phrase and the date. The date must
    // then start exactly where they end, so in a phrase followed by some other number the match
    // fails and the next occurrence is tried.
    const RE etiket_deseni(QStringLiteral("(?:%1)[^0-9]{0,30}").arg(QLatin1String(serbest)));
    auto it = etiket_deseni.globalMatch(tek_);
    while (it.hasNext()) {
        const auto e = it.next();
        const auto m = tarih.match(tek_, e.capturedEnd(), RE::NormalMatch, RE::AnchorAtOffsetMatchOption);
        if (m.hasMatch() && tarih_yap(m).isValid())
            return tarih_yap(m);
    }
    return {};
}

// Fills the three dates from the surest source down: label, sentence, then a weaker label. Needs
// o.e_tebligat, which selects the rule at the end.
void Okuyucu::tarihler(Okuma& o) const
{
    o.teblig = etiketli_tarih(Alan::teblig, "teblig (?:edilmis sayildigi|sayildigi|sayilan|edildigi) tarih|"
                                            "teblig tarihi|tebellug tarihi");
    o.ulasma = etiketli_tarih(Alan::ulasma, "ulas(?:tigi|ma) tarihi?|teslim (?:edildigi )?tarihi?");
    o.duzenlenme = etiketli_tarih(Alan::duzenlenme, "duzenlen?me tarihi|duzenlendigi tarih|olusturma tarihi|"
                                                    "tanzim tarihi|evrak tarihi");
    static const RE tarih{QString::fromLatin1(TARIH_DESENI)};
    // Sentences: "15.03.2025 tarihinde tebliğ edilmiş sayılır", "... tarihinde elektronik adresine ulaşmıştır".
    auto cumleden = [&](const char* sonra) -> QDate {
        // The date must be followed at once by "tarihinde" or "tarihi itibariyle" and the given
        // verb, so other dates in the same sentence are not picked up.
        const RE r(QStringLiteral("(?:%1)\\s?(?:tarihinde|tarihi itibariyle)\\s(?:%2)")
                       .arg(QLatin1String(TARIH_DESENI), QLatin1String(sonra)));
        const auto m = r.match(tek_);
        if (!m.hasMatch())
            return {};
        const auto t = tarih.match(m.captured());
        return t.hasMatch() ? tarih_yap(t) : QDate();
    };
    if (!o.teblig.isValid())
        o.teblig = cumleden("teblig edil");
    if (!o.ulasma.isValid())
        o.ulasma = cumleden("(?:muhatabin )?(?:elektronik )?(?:adres(?:in)?e )ulas");
    // The sending date, and after it a bare "Tarih:" label, stand in for a missing drafting date.
    if (!o.duzenlenme.isValid())
        o.duzenlenme = etiketli_tarih(Alan::gonderim, "gonder(?:im|ilme|ildigi|i) tarihi?");
    if (!o.duzenlenme.isValid())
        o.duzenlenme = etiketli_tarih(Alan::tarih, nullptr);

    // Electronic service counts as made at the end of the fifth day after the message reached
    // the address (Tebligat K. md. 7/a): either date gives the other. On paper the two are one.
    if (o.e_tebligat) {
        // A message that arrived on 10.03.2025 counts as served on 15.03.2025, and the reverse.
        // When both dates are printed neither is changed; when both are missing they stay invalid.
        if (!o.teblig.isValid() && o.ulasma.isValid())
            o.teblig = o.ulasma.addDays(5);
        else if (o.teblig.isValid() && !o.ulasma.isValid())
            o.ulasma = o.teblig.addDays(-5);
    } else {
        // The arrival date fills a missing service date, then the service date fills a missing
        // arrival date, so one known date is enough for both.
        if (!o.teblig.isValid())
            o.teblig = o.ulasma;
        if (!o.ulasma.isValid())
            o.ulasma = o.teblig;
    }
}

// "Duruşma 12.05.2025 tarihinde saat 10:30'da", "Duruşma günü: 12.05.2025 10:30", or the date
// and the time first and the hearing after ("12.05.2025 günü saat 10:30'da yapılacak duruşma").
std::optional<Durusma> Okuyucu::durusma(const Okuma& o) const
{
    static const RE tarih{QString::fromLatin1(TARIH_DESENI)};
    // Group 1 is the hour from 0 to 23 and group 2 the minute; ":" and "." both separate them. A
    // bare pair can also be part of something else, so its position is checked where it is used.
    static const RE saat(QStringLiteral(R"((?<![0-9])([01]?\d|2[0-3])\s?[:.]\s?([0-5]\d)(?![0-9]))"));
    static const RE saat_kelimesi(QStringLiteral(R"(saat\s?:?\s?(?:[a-z]{0,3}\s)?([01]?\d|2[0-3])\s?[:.]\s?([0-5]\d)(?![0-9]))"));
    // Leaves out the word where it names the hearing's minutes or its room, since a date after
    // those needn't be the day of a hearing.
    static const RE durusma_kelimesi(QStringLiteral("durusma(?!\\s?(?:zapt|zabt|tutana|salonu))"));
    // Pads the hour to two digits: "9.05" becomes "09:05".
    auto saat_metni = [](const QRegularExpressionMatch& m) {
        return QStringLiteral("%1:%2").arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0')).arg(m.captured(2));
    };
    // A hearing can't be earlier than the notice that announces it. The same day is accepted, and
    // with no known drafting date a valid date is enough. For this reason tarihler() runs before
    // durusma().
    auto uygun = [&](const QDate& d) { return d.isValid() && (!o.duzenlenme.isValid() || d >= o.duzenlenme); };
    // Looks for the courtroom in the 200 characters from bas and copies it from the unfolded text;
    // empty when none is named.
    auto yer_bul = [&](qsizetype bas) {
        static const RE salon(QStringLiteral(R"((?:(\d{1,3})\s?(?:nolu|no'?lu|numarali|no\.?)?\s)?durusma salonu)"));
        const auto m = salon.match(tek_.mid(bas, 200));
        return m.hasMatch() ? tr_bas_harf(duz_tek_.mid(bas + m.capturedStart(), m.capturedLength())) : QString();
    };

    auto it = durusma_kelimesi.globalMatch(tek_);
    while (it.hasNext()) {
        const auto d = it.next();
        const qsizetype bas = d.capturedEnd();
        // The date has to begin and end within 120 characters of the word; otherwise the next
        // mention of a hearing is tried.
        const auto t = tarih.match(tek_.mid(bas, 120));
        if (!t.hasMatch())
            continue;
        const QDate gun = tarih_yap(t);
        if (!uygun(gun))
            continue;
        const qsizetype tarih_sonu = bas + t.capturedEnd();
        const QString sonrasi = tek_.mid(tarih_sonu, 40);
        auto s = saat_kelimesi.match(sonrasi);
        if (!s.hasMatch()) {
            const auto yalin = saat.match(sonrasi);
            // A time without "saat" counts only right behind the date, as in "12.05.2025 10:30",
            // where it starts at offset 1.
            if (yalin.hasMatch() && yalin.capturedStart() <= 3)
                s = yalin;
        }
        const QString arasi = tek_.mid(bas, t.capturedStart());
        // True when nothing but a label such as "günü" and punctuation stands between the word and
        // the date.
        const bool gun_etiketi = RE(QStringLiteral("^\\W*(?:nin|in|un|gunu|tarihi|gun ve saati|gunu ve saati|"
                                                   "tarih ve saati)?\\W*$"))
                                     .match(arasi)
                                     .hasMatch();
        // Without a time the date must be tied directly to the word, and "gun" or "tarih" must
        // also appear between them or just after the date. "Duruşma günü: 12.05.2025" passes with
        // an empty time, whereas "Duruşma: 12.05.2025" with neither word nearby is skipped.
        if (!s.hasMatch() && !gun_etiketi)
            continue;
        if (!s.hasMatch() && !RE(QStringLiteral("gun|tarih")).match(arasi + sonrasi).hasMatch())
            continue;
        return Durusma{gun, s.hasMatch() ? saat_metni(s) : QString(), yer_bul(d.capturedStart())};
    }
    // The date and the time before the word.
    static const RE once(QStringLiteral("(?:%1)\\s?(?:tarihinde|gunu|tarihli)?,?\\s?saat\\s?:?\\s?([01]?\\d|2[0-3])\\s?[:.]\\s?"
                                        "([0-5]\\d)(?![0-9])[^:]{0,80}?durusma")
                             .arg(QLatin1String(TARIH_DESENI)));
    // The date pattern comes first in this expression and uses groups 1 to 6, so tarih_yap() can
    // read the match directly and the hour and minute are groups 7 and 8. A group added to
    // TARIH_DESENI would shift both.
    const auto m = once.match(tek_);
    if (m.hasMatch()) {
        const QDate gun = tarih_yap(m);
        if (uygun(gun))
            return Durusma{gun, QStringLiteral("%1:%2").arg(m.captured(7).toInt(), 2, 10, QLatin1Char('0')).arg(m.captured(8)),
                           yer_bul(m.capturedStart())};
    }
    return std::nullopt;
}

// What the envelope held: the labelled value as written, else the first kind of paper the text
// names (a bare "karar" only counts in the label, where it is not a "Karar No").
QString Okuyucu::zarf() const
{
    const QString etiketli = etiket(Alan::zarf);
    if (!etiketli.isEmpty())
        return kisalt(etiketli, 200);
    // Table order decides, not position in the text: when both "ara karar" and "gerekceli karar"
    // occur, the result is "Gerekçeli karar".
    for (const EvrakTuru& t : EVRAK_TURLERI) {
        if (std::strcmp(t.anahtar, "karar") == 0)
            continue;
        if (RE(QLatin1String(t.desen)).match(tek_).hasMatch())
            return QString::fromUtf8(t.ad);
    }
    return {};
}

// Reads the code from the label's value, where letters are allowed and their case is kept, and
// falls back to the running text.
QString Okuyucu::barkod() const
{
    static const RE kod(QStringLiteral("[0-9A-Za-z]{6,40}"));
    const auto m = kod.match(etiket(Alan::barkod));
    if (m.hasMatch())
        return m.captured();
    // Digits only here: without the label's colon, an ordinary word after "barkod" would otherwise
    // pass for a code.
    static const RE serbest(QStringLiteral(R"(barkod\w*\s?(?:no|numarasi)?\s?[:.]?\s?([0-9]{6,40}))"));
    const auto s = serbest.match(tek_);
    return s.hasMatch() ? s.captured(1) : QString();
}

// Fills the result in a fixed order: birim() sets the makam that numaralar() reads, e_tebligat
// must be known to tarihler(), and durusma() compares with the drafting date.
Okuma Okuyucu::oku()
{
    Okuma o;
    o.tebligat = tebligat_mi();
    // For other texts the result carries just the negative answer, and the remaining fields keep
    // their defaults.
    if (!o.tebligat)
        return o;
    static const RE elektronik(QStringLiteral("elektronik tebligat|(?<![a-z])e-? ?tebligat|(?<![a-z])uets(?![a-z])|"
                                              "elektronik adres|(?<![a-z])kep adres"));
    o.e_tebligat = elektronik.match(tek_).hasMatch();
    birim(o);
    numaralar(o);
    // An investigation number settles the branch when the unit's name didn't.
    if (o.numara_turu == QStringLiteral("Soruşturma") && o.yargi_kolu.empty())
        o.yargi_kolu = "sorusturma";
    tarihler(o);
    o.durusma = durusma(o);
    o.muhatap = kisalt(etiket(Alan::muhatap), 200);
    o.zarf = zarf();
    o.ihtar = kisalt(etiket(Alan::ihtar), 400);
    o.barkod = barkod();
    return o;
}

}  // namespace

// The output has as many UTF-16 units as the input. Okuyucu depends on this when it cuts unfolded
// text at folded offsets.
QString katla(const QString& metin)
{
    QString s(metin.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < metin.size(); ++i)
        s[i] = katli_harf(metin[i]);
    return s;
}

// Drops blanks around the slash and leading zeros, so that equal numbers compare equal: "2025 /
// 00123" gives "2025/123", and "2025/000" keeps one zero. Input of another shape is returned with
// its blanks simplified.
QString numara_bicimi(const QString& numara)
{
    static const RE r(QStringLiteral(R"(^\s*(\d{4})\s*/\s*0*(\d+)\s*$)"));
    const auto m = r.match(numara);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : numara.simplified();
}

Okuma oku(const QString& metin)
{
    // A notice is a page or two; a book-length text is read only as far as a notice could go.
    constexpr qsizetype AZAMI = 200000;
    // The limit counts UTF-16 units of the raw text, before cleaning.
    return Okuyucu(metin.size() > AZAMI ? metin.left(AZAMI) : metin).oku();
}

// Returns the template code for the reply or appeal that the served paper opens, or an empty
// string when none is proposed. Warnings are appended to uyarilar, and those already in it are
// kept.
std::string sablon_kodu(const QString& zarf, const std::string& kol, const std::string& makam, const QString& birim,
                        std::vector<std::string>& uyarilar)
{
    const QString z = katla(zarf);
    std::string tur;
    // Unlike zarf(), this also accepts a bare "karar", because the text here is the envelope's
    // contents and not the whole notice.
    for (const EvrakTuru& t : EVRAK_TURLERI)
        if (RE(QLatin1String(t.desen)).match(z).hasMatch()) {
            tur = t.anahtar;
            break;
        }
    const QString b = katla(birim);
    if (tur == "gerekceli_karar" || tur == "karar") {
        // No template is proposed for a decision that already comes from the highest level.
        if (makam == "temyiz")
            return "";
        // Comes before the branch tests: such a judgeship has "ceza" in its name and would
        // otherwise get cmk_istinaf.
        if (b.contains(QLatin1String("sulh ceza hakimligi")))
            return "cmk_itiraz";
        if (kol == "icra") {
            uyarilar.push_back("İcra mahkemesi kararlarına karşı istinaf süresi 10 gündür (İİK md. 363); şablon "
                               "önerilmedi, süreyi elle gir.");
            return "";
        }
        if (tur == "karar")
            uyarilar.push_back("Zarfta yalnız \"karar\" yazıyor: gerekçeli karar olduğunu belgeden doğrula.");
        // A decision of a regional court goes on to temyiz, one from below to istinaf. A reasoned
        // decision of "Ankara Bölge Adliye Mahkemesi 3. Hukuk Dairesi" has makam "istinaf" and
        // branch "hukuk", hence hmk_temyiz.
        const bool istinaf = makam == "istinaf";
        if (kol == "hukuk")
            return istinaf ? "hmk_temyiz" : "hmk_istinaf";
        if (kol == "ceza")
            return istinaf ? "cmk_temyiz" : "cmk_istinaf";
        if (kol == "idari")
            return istinaf ? "iyuk_temyiz" : "iyuk_istinaf";
        return "";
    }
    if (tur == "bilirkisi")
        return kol == "hukuk" ? "hmk_bilirkisi_itiraz" : "";
    // In the exchange of pleadings the code names the answer to the paper received: a claim leads
    // to cevap, that to cevaba cevap, and that to ikinci cevap.
    if (tur == "dava")
        return kol == "hukuk" ? "hmk_cevap" : kol == "idari" ? "iyuk_cevap" : "";
    if (tur == "cevap")
        return kol == "hukuk" ? "hmk_cevaba_cevap" : "";
    if (tur == "cevaba_cevap")
        return kol == "hukuk" ? "hmk_ikinci_cevap" : "";
    if (tur == "istinaf_dilekce")
        return kol == "hukuk" ? "hmk_istinaf_cevap" : "";
    if (tur == "temyiz_dilekce")
        return kol == "hukuk" ? "hmk_temyiz_cevap" : "";
    // Either value is enough, since a caller may know the office without the branch.
    if (tur == "odeme_emri")
        return kol == "icra" || makam == "icra" ? "iik_odeme_emri_itiraz" : "";
    if (tur == "kyok")
        return "cmk_kyok_itiraz";
    // Kinds with no rule above, such as a summons, a tensip or a short decision, and text that
    // matched no kind end here.
    return "";
}

}  // namespace sunucu::tebligat
