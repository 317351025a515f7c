/*
 * Turns each client call into one blocking HTTP request through libcurl. The endpoint methods
 * choose verb, path, query or body and pass them to _istek, which wants a JSON object back, or
 * _ham_istek, which returns bytes; both end in _gonder, as does the streamed update download.
 * giris stores the token, and _gonder copies token, workspace and limits under kilit_ before the
 * transfer, so a later change affects only later requests. Refusals and connection failures are
 * thrown as ApiHatasi with a code.
 */
#include "api_client.h"

#include "kapanis.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>

#include <array>
#include <atomic>
#include <exception>
#include <stdexcept>

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------------------------
// Address

QString sunucu_adresi()
{
    // The environment variable wins over the built-in address. Without either the result is empty,
    // which _gonder reports as sunucu_ayarli_degil on the first request.
    QString a = qEnvironmentVariable("AVELORA_SUNUCU").trimmed();
#if AVELORA_PAKETLI
    if (a.isEmpty())
        a = QStringLiteral(AVELORA_VARSAYILAN_SUNUCU);
#endif
    // Request paths begin with "/", so a slash kept here would double it.
    while (a.endsWith(u'/'))
        a.chop(1);
    return a;
}

// ---------------------------------------------------------------------------------------------
// Encoding helpers

namespace api_yardim {

namespace {
// The characters that may stand unescaped anywhere in a URL. The ranges are plain ASCII, so the
// answer does not depend on the locale and no byte of a multi-byte UTF-8 character passes.
bool ayrilmamis(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

// Writes the high four bits first, then the low four: a blank (0x20) becomes %20. The unsigned
// type matters, since a negative char would index outside the table.
void yuzde_ekle(QByteArray& hedef, unsigned char c)
{
    static const char onaltilik[] = "0123456789ABCDEF";
    hedef += '%';
    hedef += onaltilik[c >> 4];
    hedef += onaltilik[c & 0xF];
}
} // namespace

// Works on UTF-8 bytes, so one letter can give several escapes: "a/ş" becomes "a%2F%C5%9F". Suited
// to query names and values, where "&", "=" and "+" must not keep their special meaning.
QByteArray yuzde_kodla(const QString& deger)
{
    QByteArray sonuc;
    for (unsigned char c : deger.toUtf8()) {
        if (ayrilmamis(c))
            sonuc += char(c);
        else
            yuzde_ekle(sonuc, c);
    }
    return sonuc;
}

// Keeps text inside one path segment: "/", "?", "#" and "%" are escaped, so an id "a/b" becomes
// "a%2Fb" and cannot address another resource. The characters in serbest may stand in a segment as
// they are.
QByteArray yol_parcasi(const QString& deger)
{
    static const QByteArray serbest = "!$&'()*+,;=:@";
    QByteArray sonuc;
    for (unsigned char c : deger.toUtf8()) {
        if (ayrilmamis(c) || serbest.contains(char(c)))
            sonuc += char(c);
        else
            yuzde_ekle(sonuc, c);
    }
    // "." and ".." would be read as steps between folders.
    if (sonuc == "." || sonuc == "..")
        sonuc.replace(".", "%2E");
    return sonuc;
}

// Pairs keep the order in which they were added, and an empty value still gives its name: ara=""
// and durum="a b" become "ara=&durum=a%20b".
QByteArray sorgu_metni(const ApiIstemcisi::Sorgu& sorgu)
{
    QByteArray sonuc;
    for (const auto& [anahtar, deger] : sorgu) {
        if (!sonuc.isEmpty())
            sonuc += '&';
        sonuc += yuzde_kodla(anahtar);
        sonuc += '=';
        sonuc += yuzde_kodla(deger);
    }
    return sonuc;
}

// Counts whole characters, not UTF-16 units, so a surrogate pair is never cut in half. With n = 2,
// a letter followed by a pair returns three units. A lone surrogate counts as one, and n of zero
// or less gives an empty text.
QString ilk_karakterler(const QString& metin, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype sayilan = 0; i < metin.size() && sayilan < n; ++sayilan) {
        if (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate())
            i += 2;
        else
            i += 1;
    }
    return metin.left(i);
}

bool duz_http_izinli(const QString& host)
{
    // Host names ignore case and may end in a dot, so "LOCALHOST." must match as well.
    QString h = host.toLower();
    if (h.endsWith(u'.'))
        h.chop(1);
    if (h == u"localhost")
        return true;
    // setAddress reads only literal addresses and asks no name server. Any name other than
    // localhost is therefore refused, even if it would resolve to this computer.
    QHostAddress adres;
    return adres.setAddress(h) && adres.isLoopback();
}

bool indirme_yolu_gecerli(const QString& yol)
{
    if (!yol.startsWith(QStringLiteral("/surum/indir/")))
        return false;
    // Only the path is checked; dots and backslashes in a query or fragment do not count against
    // it.
    const QString yol_kismi = yol.section(u'?', 0, 0).section(u'#', 0, 0);
    // Decoded before it is split, so that escaped forms are seen too: "a%2F..%2Fb" falls into "a",
    // ".." and "b" and is refused.
    const QString cozulmus = QUrl::fromPercentEncoding(yol_kismi.toUtf8());
    for (const QString& parca : cozulmus.split(u'/')) {
        if (parca == u".." || parca == u".")
            return false;
    }
    return !cozulmus.contains(u'\\');
}

} // namespace api_yardim

namespace {

// Bytes a URL may not carry as they are (blanks, controls, non-ASCII, a few delimiters) are
// encoded; everything else of an already built path stays.
QByteArray url_icin(const QString& yol)
{
    // "%" is not in this set. Segments from yol_parcasi are already escaped, and escaping again
    // would turn "%2F" into "%252F". "?" and "#" pass unchanged for the same reason: the path is
    // taken as already built.
    static const QByteArray yasak = "\"<>\\^`{|}";
    QByteArray sonuc;
    for (unsigned char c : yol.toUtf8()) {
        if (c <= 0x20 || c >= 0x7F || yasak.contains(char(c))) {
            static const char onaltilik[] = "0123456789ABCDEF";
            sonuc += '%';
            sonuc += onaltilik[c >> 4];
            sonuc += onaltilik[c & 0xF];
        } else {
            sonuc += char(c);
        }
    }
    return sonuc;
}

void curl_hazirla()
{
    // curl_global_init has to finish before other libcurl calls. call_once makes a second client
    // created at the same moment wait for the first.
    static std::once_flag bayrak;
    std::call_once(bayrak, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// ---- Query and body building ----

class SorguYapici
{
public:
    // Sent even when empty.
    SorguYapici& her_zaman(const char* anahtar, const QString& deger)
    {
        // The pairs keep call order, which is the order they take in the URL. Names are read as
        // Latin-1, so they should be plain ASCII literals.
        s_.emplace_back(QString::fromLatin1(anahtar), deger);
        return *this;
    }
    // A bare string literal given as the value would land here, because a pointer converts to bool
    // before it converts to QString. Pass a QString for text.
    SorguYapici& her_zaman(const char* anahtar, bool deger)
    {
        return her_zaman(anahtar, deger ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // The value has to be a qint64: a plain int is equally close to bool and does not compile.
    SorguYapici& her_zaman(const char* anahtar, qint64 deger)
    {
        return her_zaman(anahtar, QString::number(deger));
    }
    SorguYapici& her_zaman(const char* anahtar, const QDate& deger)
    {
        // Gives yyyy-MM-dd. An invalid date becomes an empty text and is still sent.
        return her_zaman(anahtar, deger.toString(Qt::ISODate));
    }
    // Left out when absent or empty.
    SorguYapici& ayarliysa(const char* anahtar, const std::optional<QString>& deger)
    {
        if (deger && !deger->isEmpty())
            her_zaman(anahtar, *deger);
        return *this;
    }
    // An invalid date counts as empty here, so a default-constructed QDate adds nothing.
    SorguYapici& ayarliysa(const char* anahtar, const std::optional<QDate>& deger)
    {
        if (deger && deger->isValid())
            her_zaman(anahtar, *deger);
        return *this;
    }
    // A number has no empty state: zero is sent, and only an absent value is left out.
    SorguYapici& ayarliysa(const char* anahtar, const std::optional<qint64>& deger)
    {
        if (deger)
            her_zaman(anahtar, *deger);
        return *this;
    }
    // Left out only when absent.
    template <typename T>
    SorguYapici& verildiyse(const char* anahtar, const std::optional<T>& deger)
    {
        // An empty text goes out as "kisi_id=" and a false as "sablon=false"; that is the
        // difference from ayarliysa.
        if (deger)
            her_zaman(anahtar, *deger);
        return *this;
    }
    ApiIstemcisi::Secenekler secenekler() const
    {
        // Returns fresh options holding only the query; a caller can still set a time limit on
        // them, as the legislation calls do.
        ApiIstemcisi::Secenekler s;
        s.sorgu = s_;
        return s;
    }

private:
    ApiIstemcisi::Sorgu s_;
};

// Without sure the client's default limit applies, because _gonder only replaces it when the
// option is set.
ApiIstemcisi::Secenekler govdeli(Kayit govde, std::optional<std::chrono::milliseconds> sure = {})
{
    ApiIstemcisi::Secenekler s;
    s.govde = std::move(govde);
    s.sure = sure;
    return s;
}

// For calls that have nothing to send but need their own limit. A POST made with it takes the
// empty-body branch in _gonder.
ApiIstemcisi::Secenekler sureli(std::chrono::milliseconds sure)
{
    ApiIstemcisi::Secenekler s;
    s.sure = sure;
    return s;
}

Kayit j(const QString& s) { return ss(s); }
// An absent value is sent as an explicit null, so the key is present in the body; an empty text
// stays an empty text.
Kayit j_ya_da_null(const std::optional<QString>& s) { return s ? Kayit(ss(*s)) : Kayit(nullptr); }
Kayit metin_listesi(const QStringList& liste)
{
    // Starts as an array so that an empty list is written as [] and not as null.
    Kayit k = Kayit::array();
    for (const QString& s : liste)
        k.push_back(ss(s));
    return k;
}

// Joins a fixed root and one escaped id: "/kisiler" and "a/b" give "/kisiler/a%2Fb". The root
// begins with "/" and has none at the end.
QString yol(const char* kok, const QString& id)
{
    return QString::fromLatin1(kok) + u'/' + QString::fromLatin1(api_yardim::yol_parcasi(id));
}
// The last word is not escaped, so it should be a literal such as "catisma"; values known only at
// run time go through parca.
QString yol(const char* kok, const QString& id, const char* son)
{
    return yol(kok, id) + u'/' + QString::fromLatin1(son);
}
QString parca(const QString& deger) { return QString::fromLatin1(api_yardim::yol_parcasi(deger)); }

// Error answer to ApiHatasi: detail.kod is the code, the rest of detail the extras.
ApiHatasi hata_coz(int durum, const QByteArray& govde)
{
    // Stays an empty object when the body is not JSON, or when detail is a text or a list. The
    // caller then still gets an error with the HTTP status and the general code below.
    Kayit detay = Kayit::object();
    if (auto k = kayit::coz_guvenli(govde); k && k->is_object()) {
        auto it = k->find("detail");
        if (it != k->end() && it->is_object())
            detay = *it;
    }
    QString kod = QStringLiteral("sunucu_hatasi");
    if (auto it = detay.find("kod"); it != detay.end()) {
        // A code that is missing, empty or not a text leaves the general one in place.
        if (it->is_string() && !it->get_ref<const std::string&>().empty())
            kod = qs(it->get<std::string>());
        // Erased only after it was read, so the extras do not repeat it: {"kod":"x","alan":"y"}
        // gives the code x and the extras {"alan":"y"}.
        detay.erase(it);
    }
    return ApiHatasi(kod, durum, std::move(detay));
}

// These limits bound the time to connect and the time without any byte moving, not the length of
// the whole request; that one comes from YanitSinirlari.
constexpr auto SURE_120 = std::chrono::milliseconds(120s);
constexpr auto SURE_180 = std::chrono::milliseconds(180s);
constexpr auto SURE_300 = std::chrono::milliseconds(300s);
constexpr auto SURE_90 = std::chrono::milliseconds(90s);

} // namespace

// ---------------------------------------------------------------------------------------------
// Connection

// One share handle per client: connections, name lookups and TLS sessions are reused by all
// workers; libcurl asks for the locks below around every access.
struct ApiIstemcisi::Ic
{
    // Null when libcurl could not create it. The constructor does not throw for that; _gonder
    // checks and reports the server as unreachable.
    CURLSH* paylasim = nullptr;
    // One mutex for each kind of shared data, indexed directly by libcurl's lock number, so
    // connection reuse does not wait for a name lookup.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> kilitler;

    // libcurl also says whether it wants to read or write; that is ignored and each access is
    // exclusive. kendi is the Ic registered as user data below.
    static void kilitle(CURL*, curl_lock_data veri, curl_lock_access, void* kendi)
    {
        static_cast<Ic*>(kendi)->kilitler[veri].lock();
    }
    static void birak(CURL*, curl_lock_data veri, void* kendi)
    {
        static_cast<Ic*>(kendi)->kilitler[veri].unlock();
    }

    Ic()
    {
        // Has to run before curl_share_init, the first libcurl call of a client.
        curl_hazirla();
        paylasim = curl_share_init();
        if (!paylasim)
            return;
        // The lock functions and their user data are set before the first kind of data is shared,
        // so no shared access can happen without them.
        curl_share_setopt(paylasim, CURLSHOPT_LOCKFUNC, &Ic::kilitle);
        curl_share_setopt(paylasim, CURLSHOPT_UNLOCKFUNC, &Ic::birak);
        // libcurl keeps this pointer, so the object must stay at its address; the client holds it
        // through a unique_ptr.
        curl_share_setopt(paylasim, CURLSHOPT_USERDATA, this);
        curl_share_setopt(paylasim, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(paylasim, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(paylasim, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Ic()
    {
        // The share may only go once no transfer uses it, so a client has to outlive its running
        // calls.
        if (paylasim)
            curl_share_cleanup(paylasim);
    }
};

struct ApiIstemcisi::Yanit
{
    // Zero means that no HTTP answer arrived.
    long durum = 0;
    QByteArray govde;
};

namespace {

// State of one transfer shared with libcurl's callbacks.
struct Aktarim
{
    // Borrowed, so the callbacks can ask for the status and length; KoluBirak owns it.
    CURL* kolu = nullptr;
    QByteArray govde;
    // Streaming: chunks of a success answer go to the caller instead of govde.
    const ApiIstemcisi::ParcaIslevi* akis = nullptr;
    // Told the expected length at most once per transfer, or nullopt if the server did not give
    // one.
    const ApiIstemcisi::BoyutIslevi* boyut = nullptr;
    bool boyut_bildirildi = false;
    // Separates a stop wished by the caller from a real write failure; libcurl reports both as
    // CURLE_WRITE_ERROR.
    bool arayan_durdurdu = false;
    // An exception must not travel through libcurl's C code. It is parked here and thrown again
    // after the transfer.
    std::exception_ptr istisna;

    // No-progress limit; zero means none.
    std::chrono::milliseconds okuma_siniri{0};
    std::chrono::steady_clock::time_point son_ilerleme = std::chrono::steady_clock::now();
    // Starts at -1 so that the first progress call, with zero bytes, counts as a change and sets
    // the clock.
    curl_off_t son_toplam = -1;
    bool ilerleme_yok = false;

    // Bytes of the answer so far and the most it may have.
    qint64 alinan = 0;
    // Zero means no limit.
    qint64 azami = 0;
    bool cok_buyuk = false;

    void boyutu_bildir()
    {
        if (boyut_bildirildi || !boyut || !*boyut)
            return;
        // Set before the call, so a callback that throws is not called a second time.
        boyut_bildirildi = true;
        // libcurl gives -1 when the answer has no Content-Length, for example a chunked one; the
        // caller then receives nullopt.
        curl_off_t uzunluk = -1;
        curl_easy_getinfo(kolu, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &uzunluk);
        (*boyut)(uzunluk >= 0 ? std::optional<qint64>(qint64(uzunluk)) : std::nullopt);
    }
};

bool basari_durumu(long durum) { return durum >= 200 && durum < 300; }

// Called by libcurl for each piece of the body. Returning anything other than the full length ends
// the transfer with CURLE_WRITE_ERROR; the flags in Aktarim tell _gonder why.
size_t yaz_geri(char* veri, size_t boy, size_t adet, void* kendi)
{
    auto* a = static_cast<Aktarim*>(kendi);
    const size_t uzunluk = boy * adet;
    // Counted before the piece is stored, so the kept body never exceeds the limit. With a limit
    // of 10, pieces of 8 and 4 bytes stop at the second, and 8 bytes are kept.
    a->alinan += qint64(uzunluk);
    if (a->azami > 0 && a->alinan > a->azami) {
        a->cok_buyuk = true;
        return 0;
    }
    if (a->akis) {
        // The status line comes before the body, so the code is already known with the first
        // piece.
        long durum = 0;
        curl_easy_getinfo(a->kolu, CURLINFO_RESPONSE_CODE, &durum);
        if (basari_durumu(durum)) {
            try {
                a->boyutu_bildir();
                // The view points into libcurl's own buffer and is valid only during this call;
                // the receiver has to write or copy the bytes at once.
                if (!(*a->akis)(QByteArrayView(veri, qsizetype(uzunluk)))) {
                    a->arayan_durdurdu = true;
                    return 0;
                }
            } catch (...) {
                a->istisna = std::current_exception();
                return 0;
            }
            return uzunluk;
        }
        // A failure or a redirect: keep (a bounded part of) the body for decoding, never stream it.
        if (a->govde.size() < (1 << 20))
            a->govde.append(veri, qsizetype(uzunluk));
        // Reports the piece as taken even when it was dropped, so an error answer above the bound
        // runs to its end instead of looking like a write failure.
        return uzunluk;
    }
    a->govde.append(veri, qsizetype(uzunluk));
    return uzunluk;
}

// libcurl calls this during the transfer and also while nothing moves, so it can notice silence. A
// non-zero return aborts.
int ilerleme_geri(void* kendi, curl_off_t indirilecek, curl_off_t indirilen, curl_off_t gonderilecek,
                  curl_off_t gonderilen)
{
    Q_UNUSED(indirilecek);
    Q_UNUSED(gonderilecek);
    auto* a = static_cast<Aktarim*>(kendi);
    // The program is ending: stop at once instead of holding the exit up.
    if (kapanis::basladi())
        return 1;
    const auto simdi = std::chrono::steady_clock::now();
    // Both directions count, so a slow upload is not taken for a stalled one.
    const curl_off_t toplam = indirilen + gonderilen;
    if (toplam != a->son_toplam) {
        // The clock restarts with each change. With a limit of 30 s, a byte after 20 s allows
        // another 30 s; more than 30 s without one aborts.
        a->son_toplam = toplam;
        a->son_ilerleme = simdi;
    } else if (a->okuma_siniri.count() > 0 && simdi - a->son_ilerleme > a->okuma_siniri) {
        // The flag lets _gonder report zaman_asimi; libcurl itself would only say that a callback
        // aborted.
        a->ilerleme_yok = true;
        return 1;
    }
    return 0;
}

struct BaslikListesi
{
    curl_slist* liste = nullptr;
    // libcurl copies the line, so a temporary is fine. The first append creates the head of the
    // list, which is why the list is handed over only when complete.
    void ekle(const QByteArray& satir) { liste = curl_slist_append(liste, satir.constData()); }
    ~BaslikListesi() { curl_slist_free_all(liste); }
};

// Frees the handle on every way out of _gonder, thrown errors included. mime stays null for calls
// without form parts.
struct KoluBirak
{
    CURL* kolu;
    curl_mime* mime = nullptr;
    ~KoluBirak()
    {
        if (mime)
            curl_mime_free(mime);
        curl_easy_cleanup(kolu);
    }
};

} // namespace

// An empty address falls back to sunucu_adresi(). If that is empty too, construction still
// succeeds and the first request fails.
ApiIstemcisi::ApiIstemcisi(const QString& adres)
    : adres_(adres.isEmpty() ? sunucu_adresi() : adres), ic_(std::make_unique<Ic>())
{
    // An address passed in gets the same trimming as one from the environment, so _gonder can
    // append paths directly.
    adres_ = adres_.trimmed();
    while (adres_.endsWith(u'/'))
        adres_.chop(1);
}

// Defined here because Ic is an incomplete type in the header, and unique_ptr needs the full type
// to destroy it.
ApiIstemcisi::~ApiIstemcisi() = default;

bool ApiIstemcisi::jeton_var() const
{
    std::lock_guard l(kilit_);
    return jeton_.has_value();
}

// Forgets the token on this side only; the server is not told. A request already under way keeps
// the copy it took. The chosen workspace stays set.
void ApiIstemcisi::cikis()
{
    std::lock_guard l(kilit_);
    jeton_.reset();
}

// nullopt removes the workspace header from later requests.
void ApiIstemcisi::calisma_alani_ayarla(const std::optional<QString>& id)
{
    std::lock_guard l(kilit_);
    calisma_alani_ = id;
}

std::optional<QString> ApiIstemcisi::calisma_alani() const
{
    std::lock_guard l(kilit_);
    return calisma_alani_;
}

// The callback runs on the thread whose request failed, without kilit_ held, so it may call this
// object's setters. Work on widgets has to be passed to the GUI thread.
void ApiIstemcisi::alan_kayboldu_ayarla(std::function<void()> geri_cagri)
{
    std::lock_guard l(kilit_);
    alan_kayboldu_ = std::move(geri_cagri);
}

// Applies to later requests that bring no limit of their own.
void ApiIstemcisi::zaman_asimi_ayarla(std::chrono::milliseconds sure)
{
    std::lock_guard l(kilit_);
    varsayilan_sure_ = sure;
}

void ApiIstemcisi::yanit_sinirlari_ayarla(const YanitSinirlari& sinirlar)
{
    std::lock_guard l(kilit_);
    sinirlar_ = sinirlar;
}

namespace {

// A header value with a line break (or any control character) would forge headers.
bool baslige_uygun(const QString& deger)
{
    return std::none_of(deger.begin(), deger.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

// Cheap checks come first, then the copy of the shared state, the setup and the transfer. The
// outcome is judged in a fixed order: callback exception, error status, size limit, libcurl
// result, and last any status outside 2xx. akis makes it a streamed download; ham marks an answer
// wanted as bytes.
ApiIstemcisi::Yanit ApiIstemcisi::_gonder(const char* yontem, const QString& yol, const Secenekler& secenekler,
                                          const ParcaIslevi* akis, const BoyutIslevi* boyut, bool ham)
{
    if (adres_.isEmpty())
        throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));

    // Plain http carries the password and the token in clear: only towards this computer.
    const QUrl taban(adres_);
    const QString sema = taban.scheme().toLower();
    const bool guvenli = sema == u"https";
    if (!taban.isValid() || taban.host().isEmpty()
        || !(guvenli || (sema == u"http" && api_yardim::duz_http_izinli(taban.host()))))
        throw ApiHatasi(QStringLiteral("sunucuya_ulasilamiyor"));

    // Copied in one locked step, so the request uses a matching set of values, and no lock is held
    // during the transfer, which may take minutes.
    std::optional<QString> jeton, alan;
    std::chrono::milliseconds sure;
    YanitSinirlari sinirlar;
    {
        std::lock_guard l(kilit_);
        jeton = jeton_;
        alan = calisma_alani_;
        sure = varsayilan_sure_;
        sinirlar = sinirlar_;
    }
    // A token that cannot stand in a header is reported as an invalid session before anything is
    // sent.
    if (jeton && !baslige_uygun(*jeton))
        throw ApiHatasi(QStringLiteral("oturum_gecersiz"));
    if (alan && !baslige_uygun(*alan))
        throw ApiHatasi(QStringLiteral("calisma_alani_yok"));
    // A limit given with the call wins over the client's default.
    if (secenekler.sure)
        sure = *secenekler.sure;
    // The installer stream goes without the login's headers.
    if (akis) {
        jeton.reset();
        alan.reset();
    }

    if (!ic_->paylasim)
        throw ApiHatasi(QStringLiteral("sunucuya_ulasilamiyor"));
    CURL* kolu = curl_easy_init();
    if (!kolu)
        throw ApiHatasi(QStringLiteral("sunucuya_ulasilamiyor"));
    // From here on a throw releases the handle. It is declared before the transfer state, so it is
    // destroyed after it.
    KoluBirak bekci{kolu};

    QByteArray url = adres_.toUtf8() + url_icin(yol);
    // "?" is added only when there are parameters; the path given with a query must not hold a "?"
    // of its own.
    if (!secenekler.sorgu.empty())
        url += '?' + api_yardim::sorgu_metni(secenekler.sorgu);

    Aktarim aktarim;
    aktarim.kolu = kolu;
    aktarim.akis = akis;
    aktarim.boyut = boyut;
    // A streamed download has no silence limit, only the total time below; connecting is still
    // bounded by sure.
    aktarim.okuma_siniri = akis ? std::chrono::milliseconds(0) : sure;
    // Byte answers and form uploads share the document limits; the remaining non-streamed calls
    // use the JSON ones.
    const bool belge_turu = ham || !secenekler.parcalar.empty();
    aktarim.azami = akis ? sinirlar.kurulum : belge_turu ? sinirlar.belge : sinirlar.json;
    const auto toplam_sure = akis ? sinirlar.kurulum_suresi : belge_turu ? sinirlar.belge_suresi : sinirlar.json_suresi;
    // The upper bound for the whole request, which also catches a server that sends one byte now
    // and then and so never trips the silence limit.
    curl_easy_setopt(kolu, CURLOPT_TIMEOUT_MS, long(toplam_sure.count()));

    curl_easy_setopt(kolu, CURLOPT_URL, url.constData());
    // Lets this request reuse connections, lookups and TLS sessions of earlier ones.
    curl_easy_setopt(kolu, CURLOPT_SHARE, ic_->paylasim);
    curl_easy_setopt(kolu, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(kolu, CURLOPT_FOLLOWLOCATION, 0L);
    // Stops libcurl from folding "." and ".." segments, so the path arrives as it was built.
    curl_easy_setopt(kolu, CURLOPT_PATH_AS_IS, 1L);
    // Without this libcurl may use signals for timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(kolu, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(kolu, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to carry the host name; the line above only checks who issued it.
    curl_easy_setopt(kolu, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(kolu, CURLOPT_CONNECTTIMEOUT_MS, long(sure.count()));
    curl_easy_setopt(kolu, CURLOPT_USERAGENT, "Avelora/" AVELORA_SURUM);
    curl_easy_setopt(kolu, CURLOPT_WRITEFUNCTION, &yaz_geri);
    curl_easy_setopt(kolu, CURLOPT_WRITEDATA, &aktarim);
    // The progress callback is off by default. Both the stop at program end and the silence limit
    // depend on this line.
    curl_easy_setopt(kolu, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(kolu, CURLOPT_XFERINFOFUNCTION, &ilerleme_geri);
    curl_easy_setopt(kolu, CURLOPT_XFERINFODATA, &aktarim);
    if (akis)
        curl_easy_setopt(kolu, CURLOPT_BUFFERSIZE, 262144L);

    // libcurl stores only the pointer to the list, so this object has to live until the transfer
    // is over.
    BaslikListesi basliklar;
    basliklar.ekle("Accept: application/json");
    // No "Expect: 100-continue" round trip before uploads.
    basliklar.ekle("Expect:");
    if (jeton)
        basliklar.ekle("Authorization: Bearer " + jeton->toUtf8());
    if (alan)
        basliklar.ekle("X-Calisma-Alani: " + alan->toUtf8());

    // Wrapped so that the comparisons below look at the text and not at the pointer.
    const QByteArray yontem_adi(yontem);
    // Declared outside the branches because CURLOPT_POSTFIELDS does not copy: the bytes have to
    // exist until curl_easy_perform returns.
    QByteArray govde;
    // Form parts win if a call sets both parts and a JSON body.
    if (!secenekler.parcalar.empty()) {
        bekci.mime = curl_mime_init(kolu);
        for (const Parca& p : secenekler.parcalar) {
            curl_mimepart* mp = curl_mime_addpart(bekci.mime);
            curl_mime_name(mp, p.ad.toUtf8().constData());
            // The size is given, so zero bytes inside a file are kept. libcurl copies the data and
            // the names, so the temporaries may go.
            curl_mime_data(mp, p.veri.constData(), size_t(p.veri.size()));
            // A part without a file name is sent as an ordinary form field, as belge_yukle does
            // with dosya_id.
            if (p.dosya_adi) {
                curl_mime_filename(mp, p.dosya_adi->toUtf8().constData());
                if (!p.tur.isEmpty())
                    curl_mime_type(mp, p.tur.toUtf8().constData());
            }
        }
        curl_easy_setopt(kolu, CURLOPT_MIMEPOST, bekci.mime);
    } else if (secenekler.govde) {
        govde = kayit::yaz(*secenekler.govde);
        basliklar.ekle("Content-Type: application/json");
        // With an explicit length libcurl does not measure the body up to its first zero byte.
        curl_easy_setopt(kolu, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(govde.size()));
        curl_easy_setopt(kolu, CURLOPT_POSTFIELDS, govde.constData());
    } else if (yontem_adi == "POST" || yontem_adi == "PUT" || yontem_adi == "PATCH") {
        // A call without a body still sends "Content-Length: 0" and no form type.
        basliklar.ekle("Content-Type:");
        curl_easy_setopt(kolu, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0));
        curl_easy_setopt(kolu, CURLOPT_POSTFIELDS, "");
    }
    // Replaces only the verb: a PUT or PATCH is built as a POST with a body and renamed here. POST
    // needs nothing, because a form or post fields already select it.
    if (yontem_adi != "GET" && yontem_adi != "POST")
        curl_easy_setopt(kolu, CURLOPT_CUSTOMREQUEST, yontem);
    else if (yontem_adi == "GET")
        curl_easy_setopt(kolu, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(kolu, CURLOPT_HTTPHEADER, basliklar.liste);

    const CURLcode sonuc = curl_easy_perform(kolu);
    // Looked at first: the aborted transfer would otherwise be reported as a connection problem
    // and hide the real error.
    if (aktarim.istisna)
        std::rethrow_exception(aktarim.istisna);

    Yanit yanit;
    // Stays 0 if the connection failed before an answer.
    curl_easy_getinfo(kolu, CURLINFO_RESPONSE_CODE, &yanit.durum);
    yanit.govde = std::move(aktarim.govde);

    // The status comes first: a server that refuses an upload and closes the connection still
    // said why.
    if (yanit.durum >= 400) {
        ApiHatasi hata = hata_coz(int(yanit.durum), yanit.govde);
        if (hata.kod == u"calisma_alani_yok") {
            std::function<void()> geri;
            {
                // Only the copy happens under the lock. Calling back while holding it could
                // deadlock as soon as the callback uses calisma_alani_ayarla.
                std::lock_guard l(kilit_);
                geri = alan_kayboldu_;
            }
            if (geri) {
                try {
                    geri();
                } catch (...) {
                    // The caller must still learn about the failure itself.
                }
            }
        }
        throw hata;
    }
    // Has to come before the libcurl result, which is a write error here and would read as an
    // unreachable server.
    if (aktarim.cok_buyuk)
        throw ApiHatasi(QStringLiteral("sunucu_hatasi"), int(yanit.durum));
    // A stop asked for by the caller is no failure: the method returns normally.
    if (sonuc != CURLE_OK && !(sonuc == CURLE_WRITE_ERROR && aktarim.arayan_durdurdu)) {
        // Covers libcurl's own limits for connecting and total time, and the silence limit of
        // ilerleme_geri.
        if (sonuc == CURLE_OPERATION_TIMEDOUT || aktarim.ilerleme_yok)
            throw ApiHatasi(QStringLiteral("zaman_asimi"));
        throw ApiHatasi(QStringLiteral("sunucuya_ulasilamiyor"));
    }
    // Redirects are never followed (they would carry the token elsewhere) and are no answer.
    if (!basari_durumu(yanit.durum))
        throw ApiHatasi(QStringLiteral("sunucu_hatasi"), int(yanit.durum));
    // An empty file brings no data, so yaz_geri may never have announced the size. After a normal
    // download the flag makes this do nothing.
    if (akis && !aktarim.arayan_durdurdu)
        aktarim.boyutu_bildir();
    return yanit;
}

// For endpoints that answer with a JSON object. An empty or different 2xx body is a
// std::runtime_error, not an ApiHatasi, so callers that catch only the latter let it through.
Kayit ApiIstemcisi::_istek(const char* yontem, const QString& yol, const Secenekler& secenekler)
{
    Yanit y = _gonder(yontem, yol, secenekler, nullptr, nullptr);
    auto k = kayit::coz_guvenli(y.govde);
    if (!k || !k->is_object())
        throw std::runtime_error("sunucunun yaniti bir JSON nesnesi degil: " + std::string(yontem) + ' '
                                 + yol.toStdString());
    // Moved explicitly: *k is not a local variable of its own, so a plain return would copy the
    // whole tree.
    return std::move(*k);
}

QByteArray ApiIstemcisi::_ham_istek(const char* yontem, const QString& yol, const Secenekler& secenekler)
{
    // Passing true selects the document limits. Any 2xx body is accepted, an empty one included.
    return _gonder(yontem, yol, secenekler, nullptr, nullptr, true).govde;
}

// ---------------------------------------------------------------------------------------------
// Account and session

Kayit ApiIstemcisi::kayit_kodu_iste(const QString& eposta)
{
    return _istek("POST", QStringLiteral("/kayit/eposta-kodu"), govdeli({{"eposta", j(eposta)}}));
}

Kayit ApiIstemcisi::kayit(const Kayit& kayit_bilgisi)
{
    return _istek("POST", QStringLiteral("/kayit"), govdeli(kayit_bilgisi));
}

Kayit ApiIstemcisi::sifirlama_iste(const QString& eposta)
{
    return _istek("POST", QStringLiteral("/parola-sifirlama/iste"), govdeli({{"eposta", j(eposta)}}));
}

QByteArray ApiIstemcisi::sifirlama_tamamla(const QString& eposta, const QString& kod, const QString& parola)
{
    // Asked for as bytes, so a success answer without a JSON object does not become an error.
    return _ham_istek("POST", QStringLiteral("/parola-sifirlama/tamamla"),
                      govdeli({{"eposta", j(eposta)}, {"kod", j(kod)}, {"parola", j(parola)}}));
}

Kayit ApiIstemcisi::giris(const QString& eposta, const QString& parola)
{
    // If this throws, the token from an earlier login stays as it was. The lock is taken only
    // after the answer, so other calls are not held up by the login.
    Kayit sonuc = _istek("POST", QStringLiteral("/giris"), govdeli({{"eposta", j(eposta)}, {"parola", j(parola)}}));
    const QString jeton = kayit::metin(sonuc, "jeton");
    std::lock_guard l(kilit_);
    // An answer without a token also clears the old one, so jeton_var() cannot report a session
    // the last login did not give.
    if (jeton.isEmpty())
        jeton_.reset();
    else
        jeton_ = jeton;
    return sonuc;
}

Kayit ApiIstemcisi::ben() { return _istek("GET", QStringLiteral("/ben")); }

Kayit ApiIstemcisi::profil_guncelle(const Kayit& degisiklikler)
{
    return _istek("PUT", QStringLiteral("/ben"), govdeli(degisiklikler));
}

Kayit ApiIstemcisi::foto_yukle(const QByteArray& png)
{
    Secenekler s;
    // Sent as a form under a fixed name and type; the bytes are not checked here, so the caller
    // has to supply a PNG. Having parts also puts the call under the document limits.
    s.parcalar.push_back({QStringLiteral("dosya"), png, QStringLiteral("foto.png"), QStringLiteral("image/png")});
    return _istek("PUT", QStringLiteral("/ben/foto"), s);
}

Kayit ApiIstemcisi::foto_sil() { return _istek("DELETE", QStringLiteral("/ben/foto")); }

// Returns the image bytes as received; an error status still throws ApiHatasi with the server's
// code.
QByteArray ApiIstemcisi::foto() { return _ham_istek("GET", QStringLiteral("/ben/foto")); }

Kayit ApiIstemcisi::parola_degistir(const QString& eski, const QString& yeni)
{
    // The stored token is not touched, whatever the answer holds.
    return _istek("POST", QStringLiteral("/ben/parola"), govdeli({{"eski", j(eski)}, {"yeni", j(yeni)}}));
}

Kayit ApiIstemcisi::parola_dogrula(const QString& parola)
{
    return _istek("POST", QStringLiteral("/ben/parola-dogrula"), govdeli({{"parola", j(parola)}}));
}

Kayit ApiIstemcisi::tercihler() { return _istek("GET", QStringLiteral("/tercihler")); }

Kayit ApiIstemcisi::tercih_kaydet(const Kayit& degisiklik)
{
    return _istek("PUT", QStringLiteral("/tercihler"), govdeli(degisiklik));
}

// ---------------------------------------------------------------------------------------------
// Versions and updates

Kayit ApiIstemcisi::surum() { return _istek("GET", QStringLiteral("/surum")); }

// Streams the file to parca piece by piece, without login headers. If parca returns false the
// method ends normally, so the caller has to remember that the file is incomplete.
void ApiIstemcisi::surum_indir(const QString& yol, const ParcaIslevi& parca, const BoyutIslevi& boyut)
{
    // Checked before any connection is made; a path outside the download folder gives
    // gecersiz_bilgi.
    if (!api_yardim::indirme_yolu_gecerli(yol))
        throw ApiHatasi(QStringLiteral("gecersiz_bilgi"));
    _gonder("GET", yol, {}, &parca, &boyut);
}

// ---------------------------------------------------------------------------------------------
// Reference data and user lists

Kayit ApiIstemcisi::referans() { return _istek("GET", QStringLiteral("/referans")); }
Kayit ApiIstemcisi::listeler() { return _istek("GET", QStringLiteral("/listeler")); }

Kayit ApiIstemcisi::liste_ekle(const QString& kategori, const QString& deger)
{
    return _istek("POST", yol("/listeler", kategori), govdeli({{"deger", j(deger)}}));
}

Kayit ApiIstemcisi::liste_sil(const QString& kategori, const QString& deger)
{
    // The value is one segment whatever it holds: blanks and "/" are escaped too.
    return _istek("DELETE", yol("/listeler", kategori) + u'/' + QString::fromLatin1(api_yardim::yuzde_kodla(deger)));
}

// ---------------------------------------------------------------------------------------------
// Contacts

Kayit ApiIstemcisi::kisiler(const QString& ara, const std::optional<QString>& filtre)
{
    // The search text is sent even when empty, so a full list is asked for as "/kisiler?ara=".
    return _istek("GET", QStringLiteral("/kisiler"),
                  SorguYapici().her_zaman("ara", ara).ayarliysa("filtre", filtre).secenekler());
}
Kayit ApiIstemcisi::kisi(const QString& id) { return _istek("GET", yol("/kisiler", id)); }
// The presence of id decides, not its content: with one the record is updated by PUT, without one
// POST creates it. The other save methods that take an optional id follow the same rule.
Kayit ApiIstemcisi::kisi_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/kisiler", *id), govdeli(k)) : _istek("POST", QStringLiteral("/kisiler"), govdeli(k));
}
Kayit ApiIstemcisi::kisi_sil(const QString& id) { return _istek("DELETE", yol("/kisiler", id)); }
Kayit ApiIstemcisi::kisi_catisma(const QString& id, bool muvekkil, const std::optional<QString>& haric_dosya)
{
    // muvekkil always goes along as "true" or "false"; the file to leave out is named only when it
    // is set.
    return _istek("GET", yol("/kisiler", id, "catisma"),
                  SorguYapici().her_zaman("muvekkil", muvekkil).ayarliysa("haric_dosya", haric_dosya).secenekler());
}
Kayit ApiIstemcisi::kisi_finansi(const QString& id) { return _istek("GET", yol("/kisiler", id, "finans")); }

// ---------------------------------------------------------------------------------------------
// Case files

Kayit ApiIstemcisi::dosyalar(const QString& ara, const std::optional<QString>& durum, const std::optional<QString>& kol)
{
    return _istek("GET", QStringLiteral("/dosyalar"),
                  SorguYapici().her_zaman("ara", ara).ayarliysa("durum", durum).ayarliysa("kol", kol).secenekler());
}
Kayit ApiIstemcisi::dosya(const QString& id) { return _istek("GET", yol("/dosyalar", id)); }
Kayit ApiIstemcisi::dosya_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/dosyalar", *id), govdeli(k)) : _istek("POST", QStringLiteral("/dosyalar"), govdeli(k));
}
Kayit ApiIstemcisi::dosya_surec(const QString& id, const Kayit& alanlar)
{
    // Anything that is not an object, such as a null Kayit, is replaced by {} so that the body is
    // always an object.
    return _istek("PATCH", yol("/dosyalar", id, "surec"), govdeli(alanlar.is_object() ? alanlar : Kayit::object()));
}
Kayit ApiIstemcisi::dosya_sil(const QString& id) { return _istek("DELETE", yol("/dosyalar", id)); }
Kayit ApiIstemcisi::dosya_akisi(const QString& id) { return _istek("GET", yol("/dosyalar", id, "akis")); }
Kayit ApiIstemcisi::dosyanin_kararlari(const QString& id) { return _istek("GET", yol("/dosyalar", id, "kararlar")); }

// ---------------------------------------------------------------------------------------------
// Calendar

Kayit ApiIstemcisi::takvim(const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis,
                           const std::optional<QString>& dosya_id)
{
    // An open end is simply left out, and so is an invalid date.
    return _istek("GET", QStringLiteral("/takvim"),
                  SorguYapici()
                      .ayarliysa("baslangic", baslangic)
                      .ayarliysa("bitis", bitis)
                      .ayarliysa("dosya_id", dosya_id)
                      .secenekler());
}
Kayit ApiIstemcisi::takvim(const QDateTime& baslangic, const QDateTime& bitis)
{
    // A local QDateTime prints without a zone. Converted to its own offset it becomes, for
    // example, 2026-03-03T09:00:00+03:00, and the server cannot mistake the moment. The offset is
    // taken for each end by itself, so a range across a clock change is right at both. The "+" is
    // escaped later as %2B.
    auto iso = [](const QDateTime& an) { return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate); };
    return _istek("GET", QStringLiteral("/takvim"),
                  SorguYapici().her_zaman("baslangic", iso(baslangic)).her_zaman("bitis", iso(bitis)).secenekler());
}
Kayit ApiIstemcisi::takvim_getir(const QString& id) { return _istek("GET", yol("/takvim", id)); }
Kayit ApiIstemcisi::takvim_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/takvim", *id), govdeli(k)) : _istek("POST", QStringLiteral("/takvim"), govdeli(k));
}
Kayit ApiIstemcisi::takvim_tamamla(const QString& id, bool tamamlandi)
{
    // Sends the wanted state and not a toggle, so repeating the call asks for the same result.
    return _istek("POST", yol("/takvim", id, "tamamla"), govdeli({{"tamamlandi", tamamlandi}}));
}
Kayit ApiIstemcisi::takvim_sil(const QString& id) { return _istek("DELETE", yol("/takvim", id)); }

// ---------------------------------------------------------------------------------------------
// Deadlines

Kayit ApiIstemcisi::sureler(const QString& durum, const std::optional<QString>& dosya_id)
{
    return _istek("GET", QStringLiteral("/sureler"),
                  SorguYapici().her_zaman("durum", durum).ayarliysa("dosya_id", dosya_id).secenekler());
}
Kayit ApiIstemcisi::sure(const QString& id) { return _istek("GET", yol("/sureler", id)); }
Kayit ApiIstemcisi::sure_sablonlari(const std::optional<QString>& kol)
{
    return _istek("GET", QStringLiteral("/sure-sablonlari"), SorguYapici().ayarliysa("kol", kol).secenekler());
}
Kayit ApiIstemcisi::sure_hesapla(const QDate& baslangic, qint64 miktar, const QString& birim,
                                 const std::optional<QString>& dosya_id)
{
    // The day travels as ISO text and an absent file as null, so the body has the same four keys
    // for each call.
    return _istek("POST", QStringLiteral("/sureler/hesapla"),
                  govdeli({{"baslangic", ss(baslangic.toString(Qt::ISODate))},
                           {"miktar", miktar},
                           {"birim", j(birim)},
                           {"dosya_id", j_ya_da_null(dosya_id)}}));
}
Kayit ApiIstemcisi::sure_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/sureler", *id), govdeli(k)) : _istek("POST", QStringLiteral("/sureler"), govdeli(k));
}
Kayit ApiIstemcisi::sure_durum(const QString& id, const QString& durum)
{
    return _istek("POST", yol("/sureler", id, "durum"), govdeli({{"durum", j(durum)}}));
}
Kayit ApiIstemcisi::sure_sil(const QString& id) { return _istek("DELETE", yol("/sureler", id)); }

// ---------------------------------------------------------------------------------------------
// Papers

Kayit ApiIstemcisi::evraklar(const std::optional<QString>& yon, const std::optional<QString>& dosya_id,
                             const QString& ara)
{
    // All filters share one query; only ara is present when nothing is chosen.
    return _istek("GET", QStringLiteral("/evrak"),
                  SorguYapici().her_zaman("ara", ara).ayarliysa("yon", yon).ayarliysa("dosya_id", dosya_id).secenekler());
}
Kayit ApiIstemcisi::evrak(const QString& id) { return _istek("GET", yol("/evrak", id)); }
Kayit ApiIstemcisi::evrak_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/evrak", *id), govdeli(k)) : _istek("POST", QStringLiteral("/evrak"), govdeli(k));
}
Kayit ApiIstemcisi::evrak_sil(const QString& id) { return _istek("DELETE", yol("/evrak", id)); }

// ---------------------------------------------------------------------------------------------
// Finance

Kayit ApiIstemcisi::finans_ozeti() { return _istek("GET", QStringLiteral("/finans/ozet")); }
Kayit ApiIstemcisi::hareketler(const std::optional<QString>& hesap, const std::optional<QString>& kisi_id,
                               const std::optional<QString>& dosya_id)
{
    // With no filter set the query stays empty and _gonder adds no "?".
    return _istek("GET", QStringLiteral("/finans/hareketler"),
                  SorguYapici()
                      .ayarliysa("hesap", hesap)
                      .ayarliysa("kisi_id", kisi_id)
                      .ayarliysa("dosya_id", dosya_id)
                      .secenekler());
}
Kayit ApiIstemcisi::hareket_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    // The same PUT or POST choice as for contacts; the server's answer is returned unchanged.
    return id ? _istek("PUT", yol("/finans/hareketler", *id), govdeli(k))
              : _istek("POST", QStringLiteral("/finans/hareketler"), govdeli(k));
}
Kayit ApiIstemcisi::hareket_sil(const QString& id) { return _istek("DELETE", yol("/finans/hareketler", id)); }
Kayit ApiIstemcisi::beklenen_odemeler(const std::optional<QString>& kisi_id)
{
    return _istek("GET", QStringLiteral("/finans/beklenen"), SorguYapici().ayarliysa("kisi_id", kisi_id).secenekler());
}
Kayit ApiIstemcisi::sozlesmeler(const std::optional<QString>& kisi_id)
{
    return _istek("GET", QStringLiteral("/sozlesmeler"), SorguYapici().ayarliysa("kisi_id", kisi_id).secenekler());
}
Kayit ApiIstemcisi::sozlesme(const QString& id) { return _istek("GET", yol("/sozlesmeler", id)); }
Kayit ApiIstemcisi::sozlesme_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/sozlesmeler", *id), govdeli(k))
              : _istek("POST", QStringLiteral("/sozlesmeler"), govdeli(k));
}
Kayit ApiIstemcisi::sozlesme_sil(const QString& id) { return _istek("DELETE", yol("/sozlesmeler", id)); }

// ---------------------------------------------------------------------------------------------
// Notes

Kayit ApiIstemcisi::notlar(const QString& ara, const std::optional<QString>& tur, bool hatirlatmali,
                           const std::optional<QString>& dosya_id, const std::optional<QString>& kisi_id)
{
    return _istek("GET", QStringLiteral("/notlar"),
                  SorguYapici()
                      .her_zaman("ara", ara)
                      .her_zaman("hatirlatmali", hatirlatmali)
                      .ayarliysa("tur", tur)
                      .ayarliysa("dosya_id", dosya_id)
                      .ayarliysa("kisi_id", kisi_id)
                      .secenekler());
}
Kayit ApiIstemcisi::not_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/notlar", *id), govdeli(k)) : _istek("POST", QStringLiteral("/notlar"), govdeli(k));
}
Kayit ApiIstemcisi::not_isaretle(const QString& id, const QString& alan, bool deger)
{
    // The field is part of the path and comes from the caller, so it is escaped like an id: id 7
    // and field "x" give POST /notlar/7/x with {"deger": true}.
    return _istek("POST", yol("/notlar", id) + u'/' + parca(alan), govdeli({{"deger", deger}}));
}
Kayit ApiIstemcisi::not_sil(const QString& id) { return _istek("DELETE", yol("/notlar", id)); }

// ---------------------------------------------------------------------------------------------
// Powers of attorney

Kayit ApiIstemcisi::vekaletnameler(const std::optional<QString>& kisi_id, const std::optional<QString>& dosya_id,
                                   const std::optional<QString>& durum, const QString& ara)
{
    return _istek("GET", QStringLiteral("/vekaletnameler"),
                  SorguYapici()
                      .her_zaman("ara", ara)
                      .ayarliysa("kisi_id", kisi_id)
                      .ayarliysa("dosya_id", dosya_id)
                      .ayarliysa("durum", durum)
                      .secenekler());
}
Kayit ApiIstemcisi::vekalet_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/vekaletnameler", *id), govdeli(k))
              : _istek("POST", QStringLiteral("/vekaletnameler"), govdeli(k));
}
Kayit ApiIstemcisi::vekalet_sil(const QString& id) { return _istek("DELETE", yol("/vekaletnameler", id)); }

// ---------------------------------------------------------------------------------------------
// Decision library

Kayit ApiIstemcisi::kararlar(const QString& ara, const std::optional<QString>& etiket,
                             const std::optional<QString>& mahkeme, const std::optional<QString>& dosya_id)
{
    // Filters left empty by the user and filters never set look the same to the server: both are
    // missing.
    return _istek("GET", QStringLiteral("/kararlar"),
                  SorguYapici()
                      .her_zaman("ara", ara)
                      .ayarliysa("etiket", etiket)
                      .ayarliysa("mahkeme", mahkeme)
                      .ayarliysa("dosya_id", dosya_id)
                      .secenekler());
}
Kayit ApiIstemcisi::karar(const QString& id) { return _istek("GET", yol("/kararlar", id)); }
Kayit ApiIstemcisi::karar_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/kararlar", *id), govdeli(k)) : _istek("POST", QStringLiteral("/kararlar"), govdeli(k));
}
Kayit ApiIstemcisi::karar_sil(const QString& id) { return _istek("DELETE", yol("/kararlar", id)); }
Kayit ApiIstemcisi::karar_bagla(const QString& id, const QString& dosya_id, const QString& iliski,
                                bool dilekcede_kullanildi)
{
    // The file's id is in the body here, while karar_bagi_kaldir puts it in the path, since its
    // DELETE has no body.
    return _istek("PUT", yol("/kararlar", id, "dosyalar"),
                  govdeli({{"dosya_id", j(dosya_id)},
                           {"iliski", j(iliski)},
                           {"dilekcede_kullanildi", dilekcede_kullanildi}}));
}
Kayit ApiIstemcisi::karar_bagi_kaldir(const QString& id, const QString& dosya_id)
{
    return _istek("DELETE", yol("/kararlar", id, "dosyalar") + u'/' + parca(dosya_id));
}

// ---------------------------------------------------------------------------------------------
// History and undo

Kayit ApiIstemcisi::islem_gecmisi(const std::optional<qint64>& once, qint64 sinir)
{
    // once is a number, so 0 would be sent; only nullopt asks without that bound.
    return _istek("GET", QStringLiteral("/islem-gecmisi"),
                  SorguYapici().her_zaman("sinir", sinir).ayarliysa("once", once).secenekler());
}
Kayit ApiIstemcisi::silinenler() { return _istek("GET", QStringLiteral("/silinenler")); }
Kayit ApiIstemcisi::geri_al(const QString& tablo, const QString& id)
{
    // Both names are escaped on their own, giving /silinenler/<tablo>/<id>/geri-al. The POST has
    // no body and goes out with length 0.
    return _istek("POST", yol("/silinenler", tablo) + u'/' + parca(id) + QStringLiteral("/geri-al"));
}

// ---------------------------------------------------------------------------------------------
// Documents

Kayit ApiIstemcisi::belge_yukle(const QString& dosya_yolu, const std::optional<QString>& dosya_id)
{
    const QFileInfo bilgi(dosya_yolu);
    QString ad = bilgi.fileName();
    QByteArray veri;
    std::optional<QByteArray> pdf;
    // pdf stays empty for other files and when the conversion gives nothing; the original bytes
    // are then sent under the original name.
    if (fotograf_adi_mi(ad))
        pdf = fotografi_pdf_yap(dosya_yolu);
    if (pdf) {
        veri = std::move(*pdf);
        // Only the last suffix is replaced: "a.b.jpg" becomes "a.b.pdf", so the name matches the
        // converted content.
        ad = bilgi.completeBaseName() + QStringLiteral(".pdf");
    } else {
        QFile dosya(dosya_yolu);
        // Thrown before any request, as a std::runtime_error with the path and not as an
        // ApiHatasi.
        if (!dosya.open(QIODevice::ReadOnly))
            throw std::runtime_error("belge okunamadi: " + dosya_yolu.toStdString());
        // The whole file is held in memory, and libcurl makes its own copy for the form, so a
        // large file costs about twice its size.
        veri = dosya.readAll();
    }
    Secenekler s;
    s.sure = SURE_120;
    s.parcalar.push_back({QStringLiteral("dosya"), veri, ad, QStringLiteral("application/octet-stream")});
    // An empty id counts as no file: the field is then missing instead of blank.
    if (dosya_id && !dosya_id->isEmpty())
        s.parcalar.push_back({QStringLiteral("dosya_id"), dosya_id->toUtf8(), std::nullopt, {}});
    return _istek("POST", QStringLiteral("/belgeler"), s);
}
Kayit ApiIstemcisi::belgeler() { return _istek("GET", QStringLiteral("/belgeler")); }
Kayit ApiIstemcisi::belge_ara(const QString& ara)
{
    return _istek("GET", QStringLiteral("/belgeler/ara"), SorguYapici().her_zaman("ara", ara).secenekler());
}
Kayit ApiIstemcisi::belge(const QString& id) { return _istek("GET", yol("/belgeler", id)); }
QByteArray ApiIstemcisi::belge_icerik(const QString& id)
{
    // Bytes, not JSON, so the document limits apply, with 120 s allowed for connecting and for
    // silence.
    return _ham_istek("GET", yol("/belgeler", id, "icerik"), sureli(SURE_120));
}
Kayit ApiIstemcisi::belge_sil(const QString& id) { return _istek("DELETE", yol("/belgeler", id)); }
Kayit ApiIstemcisi::tebligat_oku(const QString& id)
{
    // Nothing is sent but the id in the path. The long limit covers the time in which the server
    // works without sending a byte.
    return _istek("POST", yol("/belgeler", id, "tebligat"), sureli(SURE_180));
}

// ---------------------------------------------------------------------------------------------
// Writings

Kayit ApiIstemcisi::yazilar(const std::optional<QString>& dosya_id, const std::optional<bool>& sablon,
                            const QString& ara)
{
    return _istek("GET", QStringLiteral("/yazilar"),
                  SorguYapici()
                      .ayarliysa("dosya_id", dosya_id)
                      .verildiyse("sablon", sablon)
                      .ayarliysa("ara", std::optional<QString>(ara))
                      .secenekler());
}
Kayit ApiIstemcisi::yazi(const QString& id) { return _istek("GET", yol("/yazilar", id)); }
Kayit ApiIstemcisi::yazi_kaydet(const Kayit& k, const std::optional<QString>& id)
{
    return id ? _istek("PUT", yol("/yazilar", *id), govdeli(k)) : _istek("POST", QStringLiteral("/yazilar"), govdeli(k));
}
Kayit ApiIstemcisi::yazi_surumu(const QString& id, qint64 no)
{
    // The version number is the last path segment; digits need no escaping.
    return _istek("GET", yol("/yazilar", id, "surumler") + u'/' + QString::number(no));
}
Kayit ApiIstemcisi::yazi_eslesen_dosya(const QString& metin)
{
    // At most 50,000 characters are sent. ilk_karakterler counts whole characters, so the cut
    // cannot leave half a surrogate pair in the JSON.
    return _istek("POST", QStringLiteral("/yazilar/eslesen-dosya"),
                  govdeli({{"metin", j(api_yardim::ilk_karakterler(metin, 50000))}}));
}
Kayit ApiIstemcisi::yazi_sil(const QString& id) { return _istek("DELETE", yol("/yazilar", id)); }
Kayit ApiIstemcisi::belgeden_yazi(const QString& belge_id)
{
    return _istek("POST", yol("/belgeler", belge_id, "yazi"), sureli(SURE_120));
}

// ---------------------------------------------------------------------------------------------
// Legal calculations

Kayit ApiIstemcisi::hesap_faiz(const Kayit& girdi) { return _istek("POST", QStringLiteral("/hesap/faiz"), govdeli(girdi)); }
Kayit ApiIstemcisi::hesap_dava(const Kayit& girdi) { return _istek("POST", QStringLiteral("/hesap/dava"), govdeli(girdi)); }
Kayit ApiIstemcisi::hesap_vekalet(const Kayit& girdi)
{
    // The input goes to the server as it was built; the calculation itself is not done here.
    return _istek("POST", QStringLiteral("/hesap/vekalet"), govdeli(girdi));
}
Kayit ApiIstemcisi::hesap_icra(const Kayit& girdi) { return _istek("POST", QStringLiteral("/hesap/icra"), govdeli(girdi)); }

// ---------------------------------------------------------------------------------------------
// Support

Kayit ApiIstemcisi::geri_bildirim_gonder(const QString& tur, const QString& metin, const std::optional<QString>& ekran)
{
    return _istek("POST", QStringLiteral("/destek/geri-bildirim"),
                  govdeli({{"tur", j(tur)}, {"metin", j(metin)}, {"ekran", j_ya_da_null(ekran)}, {"surum", AVELORA_SURUM}}));
}
Kayit ApiIstemcisi::geri_bildirimler() { return _istek("GET", QStringLiteral("/destek/geri-bildirim")); }

// ---------------------------------------------------------------------------------------------
// AI assistance

Kayit ApiIstemcisi::yz_durum() { return _istek("GET", QStringLiteral("/yz/durum")); }
Kayit ApiIstemcisi::yz_yardim(const Kayit& mesajlar)
{
    // The messages are nested under one key, so the body is an object even though mesajlar may be
    // a list.
    return _istek("POST", QStringLiteral("/yz/yardim"), govdeli({{"mesajlar", mesajlar}}, SURE_120));
}
Kayit ApiIstemcisi::yz_duzelt(const QStringList& paragraflar, bool uslup)
{
    return _istek("POST", QStringLiteral("/yz/duzelt"),
                  govdeli({{"paragraflar", metin_listesi(paragraflar)}, {"uslup", uslup}}, SURE_120));
}
Kayit ApiIstemcisi::yz_belge_tani(const QString& belge_id)
{
    return _istek("POST", yol("/yz/belge-tani", belge_id), sureli(SURE_120));
}
Kayit ApiIstemcisi::yz_taslak(const QString& anlatim, const QString& tur, const std::optional<QString>& dosya_id)
{
    return _istek("POST", QStringLiteral("/yz/taslak"),
                  govdeli({{"anlatim", j(anlatim)}, {"tur", j(tur)}, {"dosya_id", j_ya_da_null(dosya_id)}}, SURE_300));
}
Kayit ApiIstemcisi::yz_revize(const QStringList& paragraflar, const QString& istek, const std::optional<QString>& dosya_id)
{
    return _istek("POST", QStringLiteral("/yz/revize"),
                  govdeli({{"paragraflar", metin_listesi(paragraflar)}, {"istek", j(istek)}, {"dosya_id", j_ya_da_null(dosya_id)}},
                          SURE_300));
}

// ---------------------------------------------------------------------------------------------
// Legislation

Kayit ApiIstemcisi::mevzuat_madde(const QString& kanun, const QString& madde)
{
    Secenekler s = SorguYapici().her_zaman("kanun", kanun).her_zaman("madde", madde).secenekler();
    // The builder sets only the query, so the limit is added to its result.
    s.sure = SURE_90;
    return _istek("GET", QStringLiteral("/mevzuat"), s);
}
Kayit ApiIstemcisi::mevzuat_atif(const QString& metin)
{
    // The text travels in the URL: one "ş" takes six characters there (%C5%9F), so the address
    // grows faster than the text.
    Secenekler s = SorguYapici().her_zaman("metin", metin).secenekler();
    s.sure = SURE_90;
    return _istek("GET", QStringLiteral("/mevzuat/atif"), s);
}

// ---------------------------------------------------------------------------------------------
// Connections, workspaces and sharing

Kayit ApiIstemcisi::baglanti_bul(const std::optional<QString>& baro_kodu, const std::optional<QString>& sicil_no,
                                 const std::optional<QString>& calisan_kodu)
{
    return _istek("POST", QStringLiteral("/baglantilar/bul"),
                  govdeli({{"baro_kodu", j_ya_da_null(baro_kodu)},
                           {"sicil_no", j_ya_da_null(sicil_no)},
                           {"calisan_kodu", j_ya_da_null(calisan_kodu)}}));
}
Kayit ApiIstemcisi::baglantilar() { return _istek("GET", QStringLiteral("/baglantilar")); }
Kayit ApiIstemcisi::baglanti_istegi(const QString& alici_id)
{
    return _istek("POST", QStringLiteral("/baglantilar"), govdeli({{"alici_id", j(alici_id)}}));
}
Kayit ApiIstemcisi::baglanti_yanitla(const QString& id, bool kabul)
{
    // Accepting and refusing use the same address; only the flag differs.
    return _istek("POST", yol("/baglantilar", id, "yanit"), govdeli({{"kabul", kabul}}));
}
Kayit ApiIstemcisi::baglanti_kaldir(const QString& id) { return _istek("DELETE", yol("/baglantilar", id)); }
Kayit ApiIstemcisi::calisma_alanlari() { return _istek("GET", QStringLiteral("/calisma-alanlari")); }
Kayit ApiIstemcisi::paylasimlar(const std::optional<QString>& dosya_id)
{
    return _istek("GET", QStringLiteral("/paylasimlar"), SorguYapici().ayarliysa("dosya_id", dosya_id).secenekler());
}
Kayit ApiIstemcisi::paylas(const QString& alici_id, const std::optional<QString>& dosya_id, bool finans,
                           const std::optional<QString>& kategori)
{
    return _istek("POST", QStringLiteral("/paylasimlar"),
                  govdeli({{"alici_id", j(alici_id)},
                           {"dosya_id", j_ya_da_null(dosya_id)},
                           {"kategori", j_ya_da_null(kategori)},
                           {"finans", finans}}));
}
Kayit ApiIstemcisi::paylasim_kaldir(const QString& id) { return _istek("DELETE", yol("/paylasimlar", id)); }
Kayit ApiIstemcisi::gelismeler(const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis,
                               const std::optional<QString>& kisi_id, qint64 sinir, qint64 gun)
{
    return _istek("GET", QStringLiteral("/gelismeler"),
                  SorguYapici()
                      .her_zaman("gun", gun)
                      .her_zaman("sinir", sinir)
                      .verildiyse("baslangic", baslangic)
                      .verildiyse("bitis", bitis)
                      .verildiyse("kisi_id", kisi_id)
                      .secenekler());
}
Kayit ApiIstemcisi::baglanti_raporu(const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis,
                                    const std::optional<QString>& kisi_id)
{
    return _istek("GET", QStringLiteral("/baglanti-raporu"),
                  SorguYapici()
                      .verildiyse("baslangic", baslangic)
                      .verildiyse("bitis", bitis)
                      .verildiyse("kisi_id", kisi_id)
                      .secenekler());
}

// ---------------------------------------------------------------------------------------------
// Community and substitution postings

Kayit ApiIstemcisi::topluluk_profil() { return _istek("GET", QStringLiteral("/topluluk/profil")); }
Kayit ApiIstemcisi::topluluk_profil_kaydet(const Kayit& k)
{
    // No id in the path, so there is no choice between creating and updating: saving is always a
    // PUT.
    return _istek("PUT", QStringLiteral("/topluluk/profil"), govdeli(k));
}
Kayit ApiIstemcisi::topluluk_ayril() { return _istek("DELETE", QStringLiteral("/topluluk/profil")); }
Kayit ApiIstemcisi::topluluk_uyeleri(const QString& ara, const std::optional<QString>& il,
                                     const std::optional<QString>& alan)
{
    return _istek("GET", QStringLiteral("/topluluk/uyeler"),
                  SorguYapici()
                      .ayarliysa("ara", std::optional<QString>(ara))
                      .ayarliysa("il", il)
                      .ayarliysa("alan", alan)
                      .secenekler());
}
Kayit ApiIstemcisi::tevkil_ilanlari(const std::optional<QString>& il)
{
    return _istek("GET", QStringLiteral("/tevkil/ilanlar"), SorguYapici().ayarliysa("il", il).secenekler());
}
Kayit ApiIstemcisi::tevkil_ilan_ver(const Kayit& k) { return _istek("POST", QStringLiteral("/tevkil/ilanlar"), govdeli(k)); }
Kayit ApiIstemcisi::tevkil_benim() { return _istek("GET", QStringLiteral("/tevkil/benim")); }
Kayit ApiIstemcisi::tevkil_ozet() { return _istek("GET", QStringLiteral("/tevkil/ozet")); }
// A POST without a body; the id in the path says all there is to say.
Kayit ApiIstemcisi::tevkil_ilan_kapat(const QString& id) { return _istek("POST", yol("/tevkil/ilanlar", id, "kapat")); }
Kayit ApiIstemcisi::tevkil_basvur(const QString& id, const std::optional<QString>& mesaj)
{
    // The message may be missing; the key is then sent with null.
    return _istek("POST", yol("/tevkil/ilanlar", id, "basvur"), govdeli({{"mesaj", j_ya_da_null(mesaj)}}));
}
Kayit ApiIstemcisi::tevkil_sec(const QString& id, const QString& basvuru_id)
{
    // The posting is named in the path and the chosen application in the body.
    return _istek("POST", yol("/tevkil/ilanlar", id, "sec"), govdeli({{"basvuru_id", j(basvuru_id)}}));
}
Kayit ApiIstemcisi::tevkil_basvuru_geri_cek(const QString& basvuru_id)
{
    // Addressed by the application's own id, so the posting need not be known.
    return _istek("DELETE", yol("/tevkil/basvurular", basvuru_id));
}

// ---------------------------------------------------------------------------------------------
// Reports and error reports

Kayit ApiIstemcisi::donem_raporu(const QDate& baslangic, const QDate& bitis)
{
    return _istek("GET", QStringLiteral("/raporlar/donem"),
                  SorguYapici().her_zaman("baslangic", baslangic).her_zaman("bitis", bitis).secenekler());
}
// Goes through the same _gonder as the rest, so it can throw too; code that reports an error from
// a handler has to catch that.
Kayit ApiIstemcisi::hata_bildir(const Kayit& k) { return _istek("POST", QStringLiteral("/hata-bildirimleri"), govdeli(k)); }
