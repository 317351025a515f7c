// Statute articles: the law table, the citation a lawyer selected, and the article's text
// copied from the legislation source (mevzuat.h describes it) and kept for repeat requests.
#include "mevzuat.h"

#include "atiflar.h"
#include "sunucu.h"

#include <httplib.h>

#include <QFile>
#include <QUrl>

#include <chrono>
#include <mutex>

namespace sunucu {

// ---- The law table -----------------------------------------------------------------------------

QString mevzuat_katla(const QString& metin)
{
    // Each character is replaced by exactly one other, so length and positions stay the same and
    // an offset found in the folded text also fits the original. Case is kept: "İş" becomes "Is",
    // and callers that ignore case must lower it afterwards.
    QString s = metin;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x0130: c = QLatin1Char('I'); break;   // İ
        case 0x0131: c = QLatin1Char('i'); break;   // ı
        case 0x015E: c = QLatin1Char('S'); break;   // Ş
        case 0x015F: c = QLatin1Char('s'); break;
        case 0x011E: c = QLatin1Char('G'); break;   // Ğ
        case 0x011F: c = QLatin1Char('g'); break;
        case 0x00DC: c = QLatin1Char('U'); break;   // Ü
        case 0x00FC: c = QLatin1Char('u'); break;
        case 0x00D6: c = QLatin1Char('O'); break;   // Ö
        case 0x00F6: c = QLatin1Char('o'); break;
        case 0x00C7: c = QLatin1Char('C'); break;   // Ç
        case 0x00E7: c = QLatin1Char('c'); break;
        case 0x00C2: c = QLatin1Char('A'); break;   // Â
        case 0x00E2: c = QLatin1Char('a'); break;
        case 0x00CE: c = QLatin1Char('I'); break;   // Î
        case 0x00EE: c = QLatin1Char('i'); break;
        case 0x00DB: c = QLatin1Char('U'); break;   // Û
        case 0x00FB: c = QLatin1Char('u'); break;
        // Typographic apostrophes and accents used as such become the plain one, so a suffix after
        // a law's name is written one way whatever the word processor inserted.
        case 0x2019: case 0x2018: case 0x02BC: case 0x00B4: case 0x0060:
            c = QLatin1Char('\'');
            break;
        case 0x00A0: case 0x202F: case 0x2009:   // spaces that word processors put in "m. 89"
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return s;
}

namespace mevzuat_ic {

// A missing key gives an empty list, and entries that are not strings are skipped without an
// error.
std::vector<QString> metinler(const Json& j, const char* anahtar)
{
    std::vector<QString> sonuc;
    for (const Json& d : j.value(anahtar, Json::array()))
        if (d.is_string())
            sonuc.push_back(qs(d.get<std::string>()));
    return sonuc;
}

// The form in which law names are compared: "  İş   KANUNU " becomes "is kanunu". Folding comes
// before lowering because the lower case of İ is otherwise an i followed by a combining dot, which
// would match nothing typed plainly.
QString kanun_anahtari(const QString& s) { return mevzuat_katla(s.simplified()).toLower(); }

}  // namespace mevzuat_ic

using mevzuat_ic::kanun_anahtari;

// Built once, on the first call, and not changed afterwards, so pointers into it stay valid until
// the program ends. Initialising a local static is thread-safe; if it throws, the next call tries
// again.
const std::vector<Kanun>& kanunlar()
{
    static const std::vector<Kanun> tablo = [] {
        // A path starting with ":/" is a Qt resource inside the program, not a file in the data
        // folder.
        QFile f(QStringLiteral(":/veri/kanunlar.json"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("kanun tablosu bulunamadı");
        const Json j = Json::parse(f.readAll().toStdString());
        std::vector<Kanun> t;
        for (const Json& k : j.at("kanunlar")) {
            Kanun kanun;
            kanun.kod = k.at("kod").get<std::string>();
            kanun.ad = k.at("ad").get<std::string>();
            kanun.no = k.at("no").get<int>();
            kanun.madde_sayisi = k.at("madde_sayisi").get<int>();
            // Optional, and false when absent: the article count is then not used to refuse high
            // numbers.
            kanun.madde_sayisi_kesin = k.value("madde_sayisi_kesin", false);
            kanun.kaynak = k.at("kaynak").get<std::string>();
            kanun.kisaltmalar = mevzuat_ic::metinler(k, "kisaltmalar");
            kanun.adlar = mevzuat_ic::metinler(k, "adlar");
            kanun.once_olmaz = mevzuat_ic::metinler(k, "once_olmaz");
            t.push_back(std::move(kanun));
        }
        return t;
    }();
    return tablo;
}

const Kanun* kanun_bul(const std::string& ad)
{
    // Accepts a law's number, code, full name, abbreviation or other listed name, and returns null
    // for empty or unknown input. If two laws share a name, the one earlier in the table wins.
    const QString aranan = kanun_anahtari(qs(ad));
    if (aranan.isEmpty())
        return nullptr;
    bool sayi = false;
    const int no = aranan.toInt(&sayi);
    // A purely numeric input is settled by number alone and is not compared with names: "5237"
    // looks up law number 5237 or gives null.
    if (sayi)
        return kanun_numarasi(no);
    for (const Kanun& k : kanunlar()) {
        if (kanun_anahtari(qs(k.kod)) == aranan || kanun_anahtari(qs(k.ad)) == aranan)
            return &k;
        for (const auto* liste : {&k.kisaltmalar, &k.adlar})
            for (const QString& a : *liste)
                if (kanun_anahtari(a) == aranan)
                    return &k;
    }
    return nullptr;
}

const Kanun* kanun_numarasi(int no)
{
    for (const Kanun& k : kanunlar())
        if (k.no == no)
            return &k;
    return nullptr;
}

// ---- The legislation source --------------------------------------------------------------------

namespace mevzuat_kaynagi {

// 524288 bytes, applied both to the length the source declares and to the bytes really received.
constexpr std::size_t AZAMI_CEVAP = 512 * 1024;
constexpr qint64 TAZE_SN = 7 * 86400;   // a copy younger than this is answered without the source

// The difference between the last two decides what happens to a kept copy: "yok" is the source's
// own 404 and deletes it, while "ulasilamiyor" covers every other failure and leaves it in place.
enum class Durum { tamam, yok, ulasilamiyor };

struct Cevap {
    // Failure is the default, so an early return in getir only has to fill in neden.
    Durum durum = Durum::ulasilamiyor;
    std::optional<std::string> baslik;
    std::string metin;
    std::string neden;   // for the log: never the address (it may carry a password)
};

// Asks the source for one article and blocks for up to several seconds, so it must be called
// without the server's lock. Every failure comes back as a Durum with a reason for the log.
// Nothing is stored here; that is the route's work.
Cevap getir(const QString& adres, int kanun_no, int madde, int sure_sn)
{
    Cevap c;
    const QUrl url(adres);
    const QString sema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (sema != QLatin1String("http") && sema != QLatin1String("https"))) {
        c.neden = "adres geçersiz";
        return c;
    }
    const int port = url.port(sema == QLatin1String("https") ? 443 : 80);
    // The client takes scheme, host and port only. The path goes into the request, and the user
    // name and password are passed separately as basic authentication.
    httplib::Client istemci(ss(sema + QStringLiteral("://") + url.host(QUrl::FullyEncoded)) + ":" + std::to_string(port));
    if (!url.userName().isEmpty())
        istemci.set_basic_auth(ss(url.userName()), ss(url.password()));
    // The total time also caps each single wait: 3 seconds gives 3, 3 and 3, while 30 gives 5 to
    // connect, 15 to read and 5 to write.
    istemci.set_connection_timeout(std::min(sure_sn, 5), 0);
    istemci.set_read_timeout(std::min(sure_sn, 15), 0);
    istemci.set_write_timeout(std::min(sure_sn, 5), 0);
    // A redirect therefore ends below as an unexpected status, and only the configured host is
    // ever asked.
    istemci.set_follow_location(false);

    QString yol = url.path(QUrl::FullyEncoded);
    // Avoids a double slash: "/api/" leads to "/api/madde", and a bare "/" to "/madde".
    while (yol.endsWith(QLatin1Char('/')))
        yol.chop(1);
    const std::string hedef = ss(yol) + "/madde?kanun_no=" + std::to_string(kanun_no) + "&madde=" + std::to_string(madde);

    // The read time-out bounds each wait; this bounds a source that answers a byte at a time.
    const auto son_an = std::chrono::steady_clock::now() + std::chrono::seconds(sure_sn);
    std::string govde;
    bool sinir_asildi = false;
    const httplib::Result r = istemci.Get(
        hedef, httplib::Headers{{"Accept", "application/json"}},
        [&](const httplib::Response& y) {
            // Refuses an oversized reply before its body is read. The header may be missing or
            // wrong, so the bytes are counted below as well.
            const std::string uzunluk = y.get_header_value("Content-Length");
            if (!uzunluk.empty() && std::strtoull(uzunluk.c_str(), nullptr, 10) > AZAMI_CEVAP) {
                sinir_asildi = true;
                return false;
            }
            return true;
        },
        [&](const char* veri, std::size_t n) {
            // Tested before appending, so govde never grows past the limit. The clock is looked at
            // only when bytes arrive; a source that falls silent is ended by the read time-out
            // instead.
            if (govde.size() + n > AZAMI_CEVAP || std::chrono::steady_clock::now() > son_an) {
                sinir_asildi = true;
                return false;
            }
            govde.append(veri, n);
            return true;
        });
    // Returning false from a callback also ends up here as a cancelled request; sinir_asildi tells
    // our own limits apart from a network error.
    if (!r) {
        c.neden = sinir_asildi ? "cevap çok büyük ya da çok yavaş" : "bağlantı: " + httplib::to_string(r.error());
        return c;
    }
    if (r->status == 404) {
        c.durum = Durum::yok;
        return c;
    }
    if (r->status != 200) {
        c.neden = "durum " + std::to_string(r->status);
        return c;
    }
    // Runs on the raw text, before the parser builds anything from it.
    if (cok_derin(govde, 8)) {
        c.neden = "cevap geçersiz";
        return c;
    }
    Json j;
    try {
        j = Json::parse(govde);
    } catch (const Json::exception&) {
        c.neden = "cevap JSON değil";
        return c;
    }
    const auto metin = j.is_object() ? j.find("metin") : j.end();
    // A blank text counts as a failure, not as an article; otherwise it would replace a good kept
    // copy with nothing.
    if (!j.is_object() || metin == j.end() || !metin->is_string() || kirp(metin->get<std::string>()).empty()) {
        c.neden = "cevapta madde metni yok";
        return c;
    }
    const auto baslik = j.find("baslik");
    // The title may be missing or null, but any other type makes the whole reply invalid. A blank
    // title is treated as none.
    if (baslik != j.end() && !baslik->is_null() && !baslik->is_string()) {
        c.neden = "cevapta başlık geçersiz";
        return c;
    }
    // Set only after every check has passed, so "tamam" guarantees a non-empty text.
    c.durum = Durum::tamam;
    c.metin = kirp(metin->get<std::string>());
    if (baslik != j.end() && baslik->is_string() && !kirp(baslik->get<std::string>()).empty())
        c.baslik = kirp(baslik->get<std::string>());
    return c;
}

// An article as the routes hand it out, either read from the database or made from a fresh reply.
// The time in alindi is in seconds since the epoch.
struct Kopya {
    std::optional<std::string> baslik;
    std::string metin;
    qint64 alindi = 0;
};

}  // namespace mevzuat_kaynagi

// ---- Routes ------------------------------------------------------------------------------------

namespace mevzuat_ic {

// An article number of the law: digits only; past the last article only when that count is sure.
int madde_numarasi(const Kanun& k, const std::string& madde)
{
    // Four digits at most keeps std::stoi within range. "0089" gives 89, while "0", "12345" and
    // "89/1" get the 404. The callers rely on hata not returning.
    const std::string m = kirp(madde);
    if (m.empty() || m.size() > 4 || !yalniz_rakam(m))
        hata(404, "mevzuat_madde_yok");
    const int no = std::stoi(m);
    if (no < 1 || (k.madde_sayisi_kesin && no > k.madde_sayisi))
        hata(404, "mevzuat_madde_yok");
    return no;
}

// One shape for fresh, kept and outdated copies alike. A missing title is sent as an explicit
// null, and the date is the day in the server's local zone, which lets the reader see how old the
// text is.
Json madde_cevabi(const Kanun& k, int madde, const mevzuat_kaynagi::Kopya& kopya)
{
    Json j = Json::object();
    j["kanun"] = k.kod;
    j["kanun_adi"] = k.ad;
    j["madde"] = std::to_string(madde);
    j["baslik"] = kopya.baslik ? Json(*kopya.baslik) : Json(nullptr);
    j["metin"] = kopya.metin;
    j["kaynak"] = k.kaynak;
    j["alindi"] = ss(QDateTime::fromSecsSinceEpoch(kopya.alindi, yerel_bolge()).date().toString(QStringLiteral("dd.MM.yyyy")));
    return j;
}

}  // namespace mevzuat_ic

// The two routes follow each other: "/mevzuat/atif" turns selected text into a law code and
// article number, and "/mevzuat" accepts that pair and returns the text. Only the second one
// contacts the source or touches the database.
void Sunucu::mevzuat_yollari()
{
    kanunlar();   // a missing or broken table stops the server at start, not at the first request

    yol("GET", "/mevzuat", Erisim::Hesap, [this](Baglam& b) {
        using namespace mevzuat_kaynagi;
        using namespace mevzuat_ic;
        const Kanun* k = kanun_bul(b.sorgu("kanun"));
        if (!k)
            hata(404, "mevzuat_kanun_yok");
        const int madde = madde_numarasi(*k, b.sorgu("madde"));

        std::optional<Kopya> kopya;
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT baslik, metin, alindi FROM mevzuat_maddeleri WHERE kanun_no = ? AND madde = ?"),
            {k->no, madde});
        if (q.next())
            kopya = Kopya{q.value(0).isNull() ? std::nullopt : std::optional<std::string>(ss(q.value(0).toString())),
                          ss(q.value(1).toString()), q.value(2).toLongLong()};
        const QString adres = ayarlar_.mevzuat_adresi;
        // Without a configured source a copy of any age is served. Otherwise it must be younger
        // than seven days: at exactly 604800 seconds the source is asked again.
        if (kopya && (adres.isEmpty() || Saat::saniye() - kopya->alindi < TAZE_SN))
            return madde_cevabi(*k, madde, *kopya);
        if (adres.isEmpty())
            hata(503, "mevzuat_ulasilamiyor");

        // The source may take seconds: the server's lock is not held meanwhile. The copy is
        // written under the lock alone, as every write is.
        Cevap c;
        // Taken once, so the stored row and the reply to this request carry the same date.
        const qint64 simdi = Saat::saniye();
        kilitsiz(b, [&] {
            c = getir(adres, k->no, madde, ayarlar_.mevzuat_sure_sn);
            // Leaves the table untouched, so the older copy remains for the fallback below and for
            // later requests.
            if (c.durum == Durum::ulasilamiyor)
                return;
            // Two requests for the same article may both have fetched it while the lock was free.
            // Each deletes before inserting, so the later one replaces the earlier and no second
            // row appears.
            std::unique_lock yaz(kilit_);
            depo_->basla();
            try {
                // Deleting and inserting form one transaction: if the insert fails, the rollback
                // brings the old copy back. After a 404 from the source only the deletion is
                // committed.
                depo_->calistir(QStringLiteral("DELETE FROM mevzuat_maddeleri WHERE kanun_no = ? AND madde = ?"),
                                {k->no, madde});
                if (c.durum == Durum::tamam)
                    depo_->calistir(QStringLiteral("INSERT INTO mevzuat_maddeleri (kanun_no, madde, baslik, metin, alindi) "
                                                   "VALUES (?,?,?,?,?)"),
                                    {k->no, madde, c.baslik ? QVariant(qs(*c.baslik)) : QVariant(), qs(c.metin), simdi});
                depo_->onayla();
            } catch (...) {
                depo_->geri_al();
                throw;
            }
        });
        // Answered after kilitsiz has returned, when the deletion is already committed.
        if (c.durum == Durum::yok)
            hata(404, "mevzuat_madde_yok");
        if (c.durum == Durum::tamam)
            return madde_cevabi(*k, madde, Kopya{c.baslik, c.metin, simdi});
        gunluk("mevzuat kaynağı: " + k->kod + " m. " + std::to_string(madde) + ": " + c.neden);
        if (kopya)   // an older copy is better than none; its date says how old it is
            return madde_cevabi(*k, madde, *kopya);
        hata(503, "mevzuat_ulasilamiyor");
    });

    yol("GET", "/mevzuat/atif", Erisim::Hesap, [](Baglam& b) {
        const std::string metin = b.sorgu("metin");
        // Counts code points, not bytes, since Turkish letters take two bytes in UTF-8. Exactly
        // 20000 is still accepted.
        if (kod_noktasi_sayisi(metin) > 20000)
            hata(400, "gecersiz_bilgi", {{"alan", "metin"}});
        const std::optional<KanunAtfi> a = ilk_kanun_atfi(metin);
        if (!a) {
            // Two different 404 codes: the text cites a law the table does not have, or it holds
            // no citation at all.
            if (bilinmeyen_kanun_atfi(metin))
                hata(404, "mevzuat_kanun_yok");
            hata(404, "mevzuat_atif_yok");
        }
        // The result is used without a null check, so every law name ilk_kanun_atfi returns must
        // be one that kanun_bul finds.
        const Kanun* k = kanun_bul(a->kanun);
        // Called only for its 404 on an impossible article number; the reply carries the number as
        // the citation gave it.
        mevzuat_ic::madde_numarasi(*k, a->madde);
        return Json{{"kanun", k->kod}, {"madde", a->madde}, {"kanun_adi", k->ad}, {"metin", a->metin}};
    });
}

}  // namespace sunucu
