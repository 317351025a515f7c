// Citation recognition on the folded text (mevzuat_katla): Turkish letters become ASCII one for
// one, so a match's offsets cut the citation out of the original text as it was written.
#include "atiflar.h"

#include "mevzuat.h"
#include "sunucu.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace sunucu {

namespace atif_ic {

using RE = QRegularExpression;
constexpr auto SECENEK = RE::CaseInsensitiveOption | RE::UseUnicodePropertiesOption;

// A written form as a pattern: spaces stand for any run of spaces, and after a full stop the space
// may be missing ("Av.K." and "Av. K.").
QString bicim_deseni(const QString& bicim)
{
    const QStringList parcalar = mevzuat_katla(bicim).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString desen;
    for (int i = 0; i < parcalar.size(); ++i) {
        if (i > 0)
            desen += parcalar[i - 1].endsWith(QLatin1Char('.')) ? QStringLiteral(R"(\s*)") : QStringLiteral(R"(\s+)");
        desen += RE::escape(parcalar[i]);
    }
    return desen;
}

// The written forms of one law: abbreviations with their capitals and an apostrophe suffix
// ("HMK'nın"), names in any case with suffixes ("Kanunu'nun", "Anayasası").
QString kanun_deseni(const Kanun& k)
{
    QStringList secenekler;
    for (const QString& a : k.adlar)
        secenekler << bicim_deseni(a) + QStringLiteral(R"(\p{L}*)");
    // Two-letter forms ("AY", "İK") are also words, so only their capitals count.
    for (const QString& a : k.kisaltmalar)
        secenekler << (a.size() > 2 ? bicim_deseni(a) : QStringLiteral("(?-i:%1)").arg(bicim_deseni(a)));
    // Longer forms first, so that "Tebligat Kanunu" is not cut to a shorter form of it.
    std::sort(secenekler.begin(), secenekler.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString once;
    for (const QString& s : k.once_olmaz)
        once += QStringLiteral("(?<!%1 )").arg(RE::escape(mevzuat_katla(s)));
    return once + QStringLiteral("(?:%1)").arg(secenekler.join(QLatin1Char('|')));
}

const QString SONEK = QStringLiteral(R"((?:'\p{L}+)?(?![\p{L}\d]))");
// "m. 89", "md.89", "madde 89"
const QString ISARET = QStringLiteral(R"((?:madde|mad|md|m)\s*\.?\s*)");
// Paragraph and sub-paragraph, not part of the article number: "/1", "/2-a"
const QString FIKRA = QStringLiteral(R"((?:\s*/\s*\d{1,3}(?!\d))*(?:\s*-\s*\p{L}(?!\p{L}))?)");
// Ordinal: "89.", "89'uncu", "266 ncı"
const QString SIRA = QStringLiteral(R"((?:\.(?!\d)|'?\s?[iu]?nc[iu](?!\p{L}))?)");
const QString BAGLAC = QStringLiteral(R"(\s*(?:,|ve|ile|veya)\s+|\s*,\s*)");
// A number after "ve" that is not an article: a date, an amount, a span of time.
const QString SAYI_DEGIL = QStringLiteral(
    R"((?!\s*(?:\.\s*\d|/\s*\d{4}|sayili|s\.|yil|gun|ay(?!\p{L})|hafta|saat|tl(?!\p{L})|lira|%|kisi|adet|kez|defa|tarih)))");

struct Desenler {
    RE bilinen;        // a reference to a known law: by number, or by one of its forms
    RE madde_a;        // "m. 89 ve 90" after the reference
    RE madde_b;        // " 89 ve 90. maddeleri" after the reference
    RE liste_a, liste_b;
    RE bilinmeyen;     // a reference to some law: by number, a name ending in "Kanunu", an abbreviation
    std::vector<const Kanun*> sira;   // named group kN -> law
};

const Desenler& desenler()
{
    static const Desenler d = [] {
        Desenler d;
        QStringList adli, hepsi;
        int n = 0;
        for (const Kanun& k : kanunlar()) {
            const QString desen = kanun_deseni(k);
            adli << QStringLiteral("(?<k%1>%2)").arg(n++).arg(desen);
            hepsi << desen;
            d.sira.push_back(&k);
        }
        const QString numara = QStringLiteral(R"((?<no>\d{3,4})\s*(?:sayili|s\.)\s*(?:(?:%1)|(?:[\p{L}.]+\s+){0,7}?(?:kanun|anayasa)\p{L}*))")
                                   .arg(hepsi.join(QLatin1Char('|')));
        d.bilinen = RE(QStringLiteral(R"((?<![\p{L}\d])(?:%1|%2)%3)").arg(numara, adli.join(QLatin1Char('|')), SONEK), SECENEK);
        d.madde_a = RE(QStringLiteral(R"(\s*,?\s*%1(?<n>\d{1,4})(?!\d)%2(?<liste>(?:(?:%3)(?:%1)?\d{1,4}(?!\d)%2%4)*))")
                           .arg(ISARET, FIKRA, BAGLAC, SAYI_DEGIL),
                       SECENEK);
        d.madde_b = RE(QStringLiteral(R"(\s+(?<n>\d{1,4})(?!\d)%1%2(?<liste>(?:(?:%3)\d{1,4}(?!\d)%1%2)*)\s*madde(?!li)\p{L}*)")
                           .arg(FIKRA, SIRA, BAGLAC),
                       SECENEK);
        d.liste_a = RE(QStringLiteral(R"((?:%1)(?:%2)?(?<n>\d{1,4})(?!\d)%3)").arg(BAGLAC, ISARET, FIKRA), SECENEK);
        d.liste_b = RE(QStringLiteral(R"((?:%1)(?<n>\d{1,4})(?!\d)%2%3)").arg(BAGLAC, FIKRA, SIRA), SECENEK);
        d.bilinmeyen = RE(QStringLiteral(R"((?<![\p{L}\d])(?:(?<no>\d{3,4})\s*(?:sayili|s\.)\s*(?:[\p{L}.]+\s+){0,7}?(?:kanun|anayasa|(?-i:[A-Z]{2,6}))\p{L}*)"
                                         R"(|(?<ad>(?-i:(?:[A-Z]\p{L}*\s+){1,6})kanun\p{L}*)|(?-i:[A-Z]{2,6}))%1)")
                              .arg(SONEK),
                          SECENEK);
        return d;
    }();
    return d;
}

struct Atif {
    const Kanun* kanun = nullptr;   // null: a law outside the table
    std::vector<int> maddeler;
    qsizetype bas = 0, son = 0;
};

// The articles written after a law reference that ends at `konum`; empty when none follows.
bool maddeleri_oku(const QString& katli, qsizetype konum, const Kanun* kanun, Atif& a)
{
    const Desenler& d = desenler();
    auto oku = [&](const RE& desen, const RE& liste, bool liste_kirpilir) {
        const QRegularExpressionMatch m = desen.match(katli, konum, RE::NormalMatch, RE::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return false;
        a.maddeler = {m.captured(QStringLiteral("n")).toInt()};
        a.son = m.capturedEnd();
        // Every article of a list; in "m. 89 ve 400" a number past the law's last article is not
        // an article, and the citation ends before it.
        const qsizetype liste_basi = m.capturedStart(QStringLiteral("liste"));
        const qsizetype liste_sonu = m.capturedEnd(QStringLiteral("liste"));
        if (liste_sonu > liste_basi) {
            qsizetype son = m.capturedStart(QStringLiteral("liste"));
            for (qsizetype i = liste_basi; i < liste_sonu;) {
                const QRegularExpressionMatch o = liste.match(katli, i, RE::NormalMatch, RE::AnchorAtOffsetMatchOption);
                if (!o.hasMatch() || o.capturedEnd() > liste_sonu)
                    break;
                const int no = o.captured(QStringLiteral("n")).toInt();
                if (liste_kirpilir && kanun && kanun->madde_sayisi_kesin && no > kanun->madde_sayisi)
                    break;
                a.maddeler.push_back(no);
                son = i = o.capturedEnd();
            }
            if (liste_kirpilir)
                a.son = son;
        }
        return true;
    };
    return oku(d.madde_a, d.liste_a, true) || oku(d.madde_b, d.liste_b, false);
}

std::vector<Atif> atiflari_bul(const QString& katli)
{
    const Desenler& d = desenler();
    std::vector<Atif> sonuc;
    qsizetype konum = 0;
    while (konum < katli.size()) {
        const QRegularExpressionMatch m = d.bilinen.match(katli, konum);
        if (!m.hasMatch())
            break;
        Atif a;
        a.bas = m.capturedStart();
        if (m.capturedLength(QStringLiteral("no")) > 0) {
            a.kanun = kanun_numarasi(m.captured(QStringLiteral("no")).toInt());
        } else {
            for (std::size_t i = 0; i < d.sira.size() && !a.kanun; ++i)
                if (m.capturedLength(QStringLiteral("k%1").arg(i)) > 0)
                    a.kanun = d.sira[i];
        }
        if (a.kanun && maddeleri_oku(katli, m.capturedEnd(), a.kanun, a)) {
            sonuc.push_back(a);
            konum = a.son;
        } else {
            // Not rescanned inside: "6762 sayılı Türk Ticaret Kanunu" is the old code, not TTK.
            konum = m.capturedEnd();
        }
    }
    return sonuc;
}

}  // namespace atif_ic

std::vector<KanunAtfi> kanun_atiflari(const std::string& metin)
{
    const QString asil = QString::fromStdString(metin);
    std::vector<KanunAtfi> sonuc;
    for (const atif_ic::Atif& a : atif_ic::atiflari_bul(mevzuat_katla(asil))) {
        const std::string yazilan = asil.mid(a.bas, a.son - a.bas).trimmed().toStdString();
        for (int madde : a.maddeler)
            if (madde > 0)
                sonuc.push_back(KanunAtfi{a.kanun->kod, std::to_string(madde), yazilan});
    }
    return sonuc;
}

std::optional<KanunAtfi> ilk_kanun_atfi(const std::string& metin)
{
    std::vector<KanunAtfi> hepsi = kanun_atiflari(metin);
    if (hepsi.empty())
        return std::nullopt;
    return hepsi.front();
}

bool bilinmeyen_kanun_atfi(const std::string& metin)
{
    namespace ai = atif_ic;
    const ai::Desenler& d = ai::desenler();
    const QString katli = mevzuat_katla(QString::fromStdString(metin));
    for (auto it = d.bilinmeyen.globalMatch(katli); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString no = m.captured(QStringLiteral("no"));
        if (!no.isEmpty() && kanun_numarasi(no.toInt()))
            continue;
        // A name that is one of the table's ("Bu Türk Ceza Kanunu") is not an unknown law.
        if (no.isEmpty() && d.bilinen.match(m.captured()).hasMatch())
            continue;
        ai::Atif a;
        if (ai::maddeleri_oku(katli, m.capturedEnd(), nullptr, a))
            return true;
    }
    return false;
}

// ---- Decisions ---------------------------------------------------------------------------------

namespace atif_ic {

struct Kunye {
    std::optional<std::pair<int, long long>> esas, karar;   // year, number
    QString mahkeme;   // court key, "" when not named
    QString daire;     // chamber key ("4:h", "10:d", "hgk"), "" when not named
    QString yer;       // the place of a regional or first-instance court ("ankara")
    QDate tarih;
};

const QString NUMARA = QStringLiteral(R"((?<![\d/])(\d{4})\s*/\s*(\d{1,7})(?![\d/]))");

std::optional<std::pair<int, long long>> numara_oku(const QString& metin)
{
    static const RE desen(NUMARA);
    const QRegularExpressionMatch m = desen.match(metin);
    if (!m.hasMatch())
        return std::nullopt;
    return std::make_pair(m.captured(1).toInt(), m.captured(2).toLongLong());
}

// The court a citation names first.
QString mahkeme_oku(const QString& k)
{
    static const RE desen(
        QStringLiteral(R"x((?<![\p{L}])(?:(?<aym>anayasa\s+mahkemesi|aym(?!\p{L}))|(?<uyusmazlik>uyusmazlik\s+mahkemesi))x"
                       R"x(|(?<aihm>avrupa\s+insan\s+haklari\s+mahkemesi|aihm(?!\p{L}))|(?<bam>bolge\s+adliye|bam(?!\p{L})))x"
                       R"x(|(?<bim>bolge\s+idare|bim(?!\p{L}))|(?<yargitay>yargitay|y(?:hgk|cgk)(?!\p{L})|y\.\s*\d))x"
                       R"x(|(?<danistay>danistay|iddk(?!\p{L})|vddk(?!\p{L}))|(?<ilk_derece>mahkemesi\p{L}*)))x"),
        SECENEK);
    const QRegularExpressionMatch m = desen.match(k);
    if (!m.hasMatch())
        return {};
    for (const char* ad : {"aym", "uyusmazlik", "aihm", "bam", "bim", "yargitay", "danistay", "ilk_derece"})
        if (m.capturedLength(QString::fromLatin1(ad)) > 0)
            return QString::fromLatin1(ad);
    return {};
}

QString daire_oku(const QString& k)
{
    static const std::pair<const char*, const char*> KURULLAR[] = {
        {R"(ictihadi\s+birlestirme\s+buyuk\s+genel\s+kurulu|ibbgk)", "ibbgk"},
        {R"(ictihadi\s+birlestirme\s+genel\s+kurulu|ibgk)", "ibgk"},
        {R"(hukuk\s+genel\s+kurulu|y?hgk)", "hgk"},
        {R"(ceza\s+genel\s+kurulu|y?cgk)", "cgk"},
        {R"(buyuk\s+genel\s+kurul\p{L}*|bgk)", "bgk"},
        {R"(idari\s+dava\s+daireleri\s+kurulu|iddk)", "iddk"},
        {R"(vergi\s+dava\s+daireleri\s+kurulu|vddk)", "vddk"},
        {R"(genel\s+kurul\p{L}*)", "gk"},
        {R"(birinci\s+bolum\p{L}*)", "b1"},
        {R"(ikinci\s+bolum\p{L}*)", "b2"},
    };
    static const std::vector<std::pair<RE, QString>> kurullar = [] {
        std::vector<std::pair<RE, QString>> v;
        for (const auto& [desen, anahtar] : KURULLAR)
            v.emplace_back(RE(QStringLiteral(R"((?<![\p{L}])(?:%1)(?![\p{L}]))").arg(QLatin1String(desen)), SECENEK),
                           QString::fromLatin1(anahtar));
        return v;
    }();
    for (const auto& [re, anahtar] : kurullar)
        if (re.match(k).hasMatch())
            return anahtar;
    // "4. Hukuk Dairesi", "4. HD", "10. Daire", "3. İş Mahkemesi", "15. H.D."
    static const RE numarali(
        QStringLiteral(R"((?<![\d/.])(\d{1,2})\s*\.?\s*(?:((?:\p{L}+\s+){0,3}?)(?:daire|mahkeme)\p{L}*|([hc])\s*\.?\s*d(?!\p{L})|(d)\.))"),
        SECENEK);
    const QRegularExpressionMatch m = numarali.match(k);
    if (!m.hasMatch())
        return {};
    QString tur = !m.captured(3).isEmpty() ? m.captured(3).toLower() : m.captured(2).simplified().toLower();
    if (tur == QLatin1String("hukuk"))
        tur = QStringLiteral("h");
    else if (tur == QLatin1String("ceza"))
        tur = QStringLiteral("c");
    else if (tur.isEmpty())
        tur = QStringLiteral("d");
    return m.captured(1).toInt() == 0 ? QString() : QString::number(m.captured(1).toInt()) + QLatin1Char(':') + tur;
}

QDate tarih_oku(const QString& k)
{
    static const RE desen(QStringLiteral(R"((?<![\d/.])(\d{1,2})[./](\d{1,2})[./](\d{4})(?![\d]))"));
    const QRegularExpressionMatch m = desen.match(k);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// E. and K. numbers of a citation. Writers put the marker either after each number
// ("2018/1234 E., 2019/567 K.") or before it ("E. 2018/1234, K. 2019/567"); the ends of the
// citation tell which, so that "2018/1234 E. 2019/567 K." is not read the other way round.
void numaralari_oku(const QString& k, Kunye& c)
{
    static const RE numara(NUMARA);
    static const RE sonra(QStringLiteral(R"(^\s*(e|esas|k|karar)(?!\p{L}))"), SECENEK);
    static const RE once(QStringLiteral(R"((?<!\p{L})(e|esas|k|karar)(?:\s+(?:no|numarasi|sayisi))?\s*[.:]?\s*$)"), SECENEK);
    struct Bulunan {
        std::pair<int, long long> deger;
        QChar sonraki, onceki;   // 'e' / 'k' / none
    };
    std::vector<Bulunan> bulunanlar;
    for (auto it = numara.globalMatch(k); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Bulunan b{{m.captured(1).toInt(), m.captured(2).toLongLong()}, {}, {}};
        const QRegularExpressionMatch s = sonra.match(k.mid(m.capturedEnd(), 12));
        if (s.hasMatch())
            b.sonraki = s.captured(1).at(0).toLower();
        const qsizetype bas = std::max<qsizetype>(0, m.capturedStart() - 24);
        const QRegularExpressionMatch o = once.match(k.mid(bas, m.capturedStart() - bas));
        if (o.hasMatch())
            b.onceki = o.captured(1).at(0).toLower();
        bulunanlar.push_back(b);
    }
    if (bulunanlar.empty())
        return;
    const bool sonradan = !bulunanlar.back().sonraki.isNull() && bulunanlar.front().onceki.isNull();
    const bool onceden = !bulunanlar.front().onceki.isNull() && bulunanlar.back().sonraki.isNull();
    bool isaret_var = false;
    for (const Bulunan& b : bulunanlar) {
        QChar tur;
        if (sonradan)
            tur = b.sonraki;
        else if (onceden)
            tur = b.onceki;
        else
            tur = !b.sonraki.isNull() ? b.sonraki : b.onceki;
        isaret_var = isaret_var || !tur.isNull();
        if (tur == QLatin1Char('e') && !c.esas)
            c.esas = b.deger;
        else if (tur == QLatin1Char('k') && !c.karar)
            c.karar = b.deger;
    }
    // "2018/1234-2019/567": docket number, then decision number.
    if (!isaret_var && bulunanlar.size() == 2) {
        c.esas = bulunanlar[0].deger;
        c.karar = bulunanlar[1].deger;
    }
}

// The first word of a chamber written as free text, when it names a place ("Ankara 3. İş
// Mahkemesi", "İstanbul BAM 15. Hukuk Dairesi").
QString yer_oku(const QString& daire)
{
    static const RE desen(QStringLiteral(R"(^\s*(\p{L}+))"), SECENEK);
    const QRegularExpressionMatch m = desen.match(daire);
    if (!m.hasMatch())
        return {};
    const QString s = m.captured(1).toLower();
    static const QStringList DEGIL = {"bam", "bim", "bolge", "yargitay", "danistay", "hukuk", "ceza", "idari", "vergi", "daire",
                                      "dairesi", "genel", "buyuk", "ictihadi", "birinci", "ikinci", "is", "asliye", "sulh",
                                      "agir", "aile", "icra", "tuketici", "ticaret", "idare", "kurul", "t", "tc"};
    return DEGIL.contains(s) ? QString() : s;
}

Kunye atif_kunyesi(const QString& metin)
{
    const QString k = mevzuat_katla(metin).toLower();
    Kunye c;
    numaralari_oku(k, c);
    c.mahkeme = mahkeme_oku(k);
    c.daire = daire_oku(k);
    c.tarih = tarih_oku(k);
    return c;
}

// The court key of a library decision as the citations are read: a decision of another court
// (`diger`) is of the court its free-text chamber names, if it names one ("Uyuşmazlık Mahkemesi
// Hukuk Bölümü"); decisions stored before the key `aym` carry `anayasa`.
QString mahkeme_anahtari(const std::string& m, const QString& daire_katli)
{
    const QString s = QString::fromStdString(m).trimmed().toLower();
    if (s == QLatin1String("anayasa"))
        return QStringLiteral("aym");
    if (s == QLatin1String("diger"))
        return mahkeme_oku(daire_katli);
    return s;
}

bool eslesir(const Kunye& atif, const QString& atif_katli, const KutuphaneKarari& karar)
{
    const auto esas = numara_oku(QString::fromStdString(karar.esas_no));
    const auto kno = numara_oku(QString::fromStdString(karar.karar_no));
    if (atif.esas && esas && *atif.esas != *esas)
        return false;
    if (atif.karar && kno && *atif.karar != *kno)
        return false;
    const bool ortak = (atif.esas && esas) || (atif.karar && kno);
    if (!ortak)
        return false;
    const QString daire_katli = mevzuat_katla(QString::fromStdString(karar.daire)).toLower();
    if (!atif.mahkeme.isEmpty() && atif.mahkeme != mahkeme_anahtari(karar.mahkeme, daire_katli))
        return false;
    if (!atif.daire.isEmpty()) {
        // A chamber the library does not record cannot be confirmed.
        if (daire_oku(daire_katli) != atif.daire)
            return false;
    }
    // A court of a place ("Ankara 3. İş Mahkemesi") is not the same court of another place.
    const QString yer = yer_oku(daire_katli);
    if (!yer.isEmpty() && (!atif.daire.isEmpty() || !atif.mahkeme.isEmpty()) &&
        !RE(QStringLiteral(R"((?<!\p{L})%1(?!\p{L}))").arg(RE::escape(yer)), SECENEK).match(atif_katli).hasMatch())
        return false;
    if (atif.tarih.isValid()) {
        const QDate t = QDate::fromString(QString::fromStdString(karar.karar_tarihi).left(10), Qt::ISODate);
        if (t.isValid() && t != atif.tarih)
            return false;
    }
    return true;
}

}  // namespace atif_ic

bool karar_kutuphanede(const std::vector<KutuphaneKarari>& kutuphane, const std::string& atif_metni)
{
    const QString metin = QString::fromStdString(atif_metni);
    const atif_ic::Kunye atif = atif_ic::atif_kunyesi(metin);
    if (!atif.esas && !atif.karar)
        return false;
    const QString katli = mevzuat_katla(metin).toLower();
    return std::any_of(kutuphane.begin(), kutuphane.end(), [&](const KutuphaneKarari& k) { return atif_ic::eslesir(atif, katli, k); });
}

std::vector<KutuphaneKarari> Sunucu::okunur_kararlar(const Baglam& b)
{
    std::vector<KutuphaneKarari> sonuc;
    for (const Satir& s : satirlar("kararlar", gorunen_sahipler(b))) {
        if (!erisim_var(b, s))
            continue;
        sonuc.push_back(KutuphaneKarari{metin_ya_da_bos(s.veri, "mahkeme"), metin_ya_da_bos(s.veri, "daire"),
                                        metin_ya_da_bos(s.veri, "esas_no"), metin_ya_da_bos(s.veri, "karar_no"),
                                        metin_ya_da_bos(s.veri, "karar_tarihi")});
    }
    return sonuc;
}

bool Sunucu::karar_kutuphanede(const Baglam& b, const std::string& atif_metni)
{
    return sunucu::karar_kutuphanede(okunur_kararlar(b), atif_metni);
}

}  // namespace sunucu
