/*
 * Answers HTTP requests on httplib's pool threads while the test thread scripts and inspects them
 * through SahteSunucu. Ic::isle takes each request through copying, logging, route lookup and any
 * delay or gate, then fills in the response. Routes, log and gates are shared between these
 * threads under one mutex, and one condition variable wakes both held requests and waiting tests.
 * KapaliPort stands apart: it only reserves a port number.
 */
#include "sahte_sunucu.h"

#include <QUrl>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

struct Rota
{
    QString yontem;
    QString yol;
    SahteSunucu::Islev islev;
    // A route at 0 is spent and skipped, so an older matching route answers again.
    int kalan = -1;  // -1 unlimited

    bool eslesir(const KayitliIstek& i) const
    {
        if (yontem.compare(i.yontem, Qt::CaseInsensitive) != 0)
            return false;
        // Tested before the star, so in a path with "?" a trailing "*" is an ordinary character.
        // Routes without "?" ignore the query: "/ben" also matches "/ben?x=1".
        if (yol.contains(u'?'))
            return yol == i.yol + u'?' + i.sorgu;
        if (yol.endsWith(u'*'))
            return i.yol.startsWith(yol.chopped(1)) || i.cozulmus_yol.startsWith(yol.chopped(1));
        return yol == i.yol || yol == i.cozulmus_yol;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------

bool KayitliIstek::baslik_var(const QString& ad) const
{
    for (const auto& [a, d] : basliklar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first header of that name wins. An absent header and an empty one both give an empty string;
// baslik_var tells them apart.
QString KayitliIstek::baslik(const QString& ad) const
{
    for (const auto& [a, d] : basliklar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0)
            return d;
    return {};
}

Kayit KayitliIstek::json() const { return kayit::coz(govde); }

// The pointer leads into parcalar, so keep the request in a variable while using it; istekler()
// and son_istek() return copies.
const IstekParcasi* KayitliIstek::parca(const QString& ad) const
{
    for (const IstekParcasi& p : parcalar)
        if (p.ad == ad)
            return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

struct SahteSunucu::Ic
{
    httplib::Server sunucu;
    std::thread is;
    int port = 0;

    mutable std::mutex kilit;
    mutable std::condition_variable degisti;
    std::vector<Rota> rotalar;
    SahteYanit varsayilan;
    std::vector<KayitliIstek> gunluk;
    std::set<QString> acik_kapilar;
    std::map<QString, int> bekleyenler;
    bool duruyor = false;

    static KayitliIstek kaydet(const httplib::Request& istek)
    {
        KayitliIstek k;
        k.yontem = q(istek.method);
        const std::string& hedef = istek.target;
        // "/a%20b?x=1" gives yol "/a%20b", sorgu "x=1" and cozulmus_yol "/a b". Without "?", find
        // returns npos and substr takes the whole target.
        const auto soru = hedef.find('?');
        k.yol = q(hedef.substr(0, soru));
        if (soru != std::string::npos)
            k.sorgu = q(hedef.substr(soru + 1));
        k.cozulmus_yol = QUrl::fromPercentEncoding(k.yol.toUtf8());
        for (const auto& [ad, deger] : istek.headers)
            k.basliklar.emplace_back(q(ad), q(deger));
        k.govde = QByteArray::fromStdString(istek.body);
        for (const auto& [ad, dosya] : istek.files)
            k.parcalar.push_back({q(dosya.name), q(dosya.filename), q(dosya.content_type),
                                  QByteArray::fromStdString(dosya.content)});
        return k;
    }

    SahteYanit yanit_bul(const KayitliIstek& k)
    {
        Islev islev;
        {
            std::lock_guard l(kilit);
            for (auto it = rotalar.rbegin(); it != rotalar.rend(); ++it) {
                if (it->kalan == 0 || !it->eslesir(k))
                    continue;
                // Counted down under the lock, so two parallel requests cannot both take a route's
                // last answer.
                if (it->kalan > 0)
                    --it->kalan;
                islev = it->islev;
                break;
            }
            if (!islev)
                return varsayilan;
        }
        // Called on a copy after the lock is released: the function may itself use the server's
        // methods, which take the same non-recursive mutex, and a slow one does not stall other
        // requests.
        return islev(k);
    }

    // Waits out the delay and the gate; false when the server is stopping.
    bool bekle(const SahteYanit& y)
    {
        // Both waits release the mutex while sleeping, so other requests and the test carry on.
        std::unique_lock l(kilit);
        if (y.gecikme.count() > 0
            && degisti.wait_for(l, y.gecikme, [&] { return duruyor; }))
            return false;
        if (!y.kapi.isEmpty()) {
            // Counted before sleeping and announced, so bekleyenleri_bekle sees the request while
            // it is held; the count drops again once it passes.
            ++bekleyenler[y.kapi];
            degisti.notify_all();
            degisti.wait(l, [&] { return duruyor || acik_kapilar.count(y.kapi) > 0; });
            --bekleyenler[y.kapi];
        }
        return !duruyor;
    }

    void isle(const httplib::Request& istek, httplib::Response& cevap)
    {
        KayitliIstek k = kaydet(istek);
        {
            std::lock_guard l(kilit);
            // Logged before the answer is looked up, so istek_bekle can return while the answer is
            // still delayed or held.
            gunluk.push_back(k);
        }
        degisti.notify_all();
        const SahteYanit y = yanit_bul(k);
        if (!bekle(y)) {
            cevap.status = 503;
            return;
        }
        cevap.status = y.durum;
        for (const auto& [ad, deger] : y.basliklar)
            cevap.set_header(ad.toStdString(), deger.toStdString());
        cevap.set_content(y.govde.toStdString(), y.tur.toStdString());
    }
};

SahteSunucu::SahteSunucu() : ic_(std::make_unique<Ic>())
{
    Ic* ic = ic_.get();
    // A held request occupies its pool thread, so with 16 held, a further one is neither logged
    // nor answered until a thread frees up.
    ic->sunucu.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // An idle kept-alive connection also occupies a pool thread; one second keeps that short.
    ic->sunucu.set_keep_alive_timeout(1);
    auto isleyici = [ic](const httplib::Request& istek, httplib::Response& cevap) { ic->isle(istek, cevap); };
    ic->sunucu.Get(".*", isleyici);
    ic->sunucu.Post(".*", isleyici);
    ic->sunucu.Put(".*", isleyici);
    ic->sunucu.Patch(".*", isleyici);
    ic->sunucu.Delete(".*", isleyici);
    ic->sunucu.Options(".*", isleyici);
    // Binding here, before the thread starts, makes the port known to adres() as soon as the
    // constructor returns.
    ic->port = ic->sunucu.bind_to_any_port("127.0.0.1");
    if (ic->port <= 0)
        throw std::runtime_error("sahte sunucu bir port alamadi");
    ic->is = std::thread([ic] { ic->sunucu.listen_after_bind(); });
    // Waits for the listener, so a short-lived object does not call stop() before it runs.
    for (int i = 0; i < 5000 && !ic->sunucu.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SahteSunucu::~SahteSunucu()
{
    {
        std::lock_guard l(ic_->kilit);
        // Set and announced before stopping: join waits for the running handlers, and one held at
        // a closed gate would otherwise never finish.
        ic_->duruyor = true;
    }
    ic_->degisti.notify_all();
    ic_->sunucu.stop();
    if (ic_->is.joinable())
        ic_->is.join();
}

QString SahteSunucu::adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(ic_->port); }
int SahteSunucu::port() const { return ic_->port; }

void SahteSunucu::yanit(const QString& yontem, const QString& yol, int durum, const QByteArray& govde,
                        const QByteArray& tur)
{
    SahteYanit y;
    y.durum = durum;
    y.govde = govde;
    y.tur = tur;
    yanit(yontem, yol, y);
}

void SahteSunucu::yanit(const QString& yontem, const QString& yol, const SahteYanit& yanit)
{
    std::lock_guard l(ic_->kilit);
    // kez becomes the route's countdown. After a permanent 200, adding a 500 with kez 1 for the
    // same path answers one request with 500 and later ones with 200.
    ic_->rotalar.push_back({yontem, yol, [yanit](const KayitliIstek&) { return yanit; }, yanit.kez});
}

// The function runs on pool threads, possibly several at once, so state it shares with the test
// needs its own locking.
void SahteSunucu::yanit_islevi(const QString& yontem, const QString& yol, Islev islev)
{
    std::lock_guard l(ic_->kilit);
    ic_->rotalar.push_back({yontem, yol, std::move(islev), -1});
}

void SahteSunucu::varsayilan(const SahteYanit& yanit)
{
    std::lock_guard l(ic_->kilit);
    ic_->varsayilan = yanit;
}

void SahteSunucu::birak(const QString& kapi)
{
    {
        std::lock_guard l(ic_->kilit);
        // The gate stays open for later requests too, until kapat.
        ic_->acik_kapilar.insert(kapi);
    }
    ic_->degisti.notify_all();
}

void SahteSunucu::kapat(const QString& kapi)
{
    std::lock_guard l(ic_->kilit);
    ic_->acik_kapilar.erase(kapi);
}

bool SahteSunucu::bekleyenleri_bekle(const QString& kapi, int n, std::chrono::milliseconds en_cok)
{
    std::unique_lock l(ic_->kilit);
    // Looking up an unknown gate adds it with count 0, so a test may wait before the first request
    // arrives.
    return ic_->degisti.wait_for(l, en_cok, [&] { return ic_->bekleyenler[kapi] >= n; });
}

std::vector<KayitliIstek> SahteSunucu::istekler() const
{
    std::lock_guard l(ic_->kilit);
    return ic_->gunluk;
}

KayitliIstek SahteSunucu::son_istek() const
{
    std::lock_guard l(ic_->kilit);
    // An empty log gives a default request with empty fields.
    return ic_->gunluk.empty() ? KayitliIstek{} : ic_->gunluk.back();
}

bool SahteSunucu::istek_bekle(int n, std::chrono::milliseconds en_cok) const
{
    std::unique_lock l(ic_->kilit);
    // n is the total since the last temizle, not the number of new requests: with one logged, wait
    // for 2 to catch the next.
    return ic_->degisti.wait_for(l, en_cok, [&] { return int(ic_->gunluk.size()) >= n; });
}

void SahteSunucu::temizle()
{
    std::lock_guard l(ic_->kilit);
    // Only the log is emptied; routes, their countdowns and the gates stay as they are.
    ic_->gunluk.clear();
}

// ---------------------------------------------------------------------------------------------

KapaliPort::KapaliPort()
{
    soket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    a.sin_port = 0;
    if (soket_ < 0 || ::bind(soket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("kapali port ayrilamadi");
    socklen_t boy = sizeof a;
    ::getsockname(soket_, reinterpret_cast<sockaddr*>(&a), &boy);
    port_ = ntohs(a.sin_port);
}

KapaliPort::~KapaliPort()
{
    // Closing the socket gives the port back to the system.
    if (soket_ >= 0)
        ::close(soket_);
}

QString KapaliPort::adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
