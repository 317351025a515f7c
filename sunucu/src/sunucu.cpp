#include "sunucu.h"
#include "destek.h"

#include <httplib.h>
#include <sodium.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

#include <sys/stat.h>

namespace sunucu {

namespace {

constexpr std::size_t ACIK_GOVDE = 64 * 1024;          // bodies of requests without a login
constexpr std::size_t JSON_GOVDE = 4 * 1024 * 1024;    // JSON bodies of logged-in requests
constexpr std::size_t AZAMI_YUKLEME = 40 * 1024 * 1024;
constexpr int AZAMI_DERINLIK = 32;                     // nesting of arrays and objects in a body
constexpr std::size_t AZAMI_HATA_BILDIRIMI = 1024 * 1024;
constexpr qint64 DOKUNMA_ARALIGI = 60;                 // a login's last use is written at most this often

// A pool that grows while every worker is busy. Each kept-alive connection holds a worker, so
// a fixed pool lets a few idle or slow connections stall every other request.
class BuyuyenHavuz : public httplib::TaskQueue {
public:
    explicit BuyuyenHavuz(std::size_t azami) : azami_(azami) {}
    void enqueue(std::function<void()> is) override
    {
        std::lock_guard k(kilit_);
        isler_.push_back(std::move(is));
        if (isler_.size() > bos_ && isciler_.size() < azami_)
            isciler_.emplace_back([this] { calis(); });
        else
            uyandir_.notify_one();
    }
    void shutdown() override
    {
        {
            std::lock_guard k(kilit_);
            bitti_ = true;
        }
        uyandir_.notify_all();
        for (std::thread& t : isciler_)
            t.join();
    }

private:
    void calis()
    {
        for (;;) {
            std::function<void()> is;
            {
                std::unique_lock k(kilit_);
                ++bos_;
                uyandir_.wait(k, [this] { return bitti_ || !isler_.empty(); });
                --bos_;
                if (isler_.empty())
                    return;
                is = std::move(isler_.front());
                isler_.pop_front();
            }
            is();
        }
    }

    std::size_t azami_;
    std::size_t bos_ = 0;
    bool bitti_ = false;
    std::deque<std::function<void()>> isler_;
    std::vector<std::thread> isciler_;
    std::mutex kilit_;
    std::condition_variable uyandir_;
};

// Only the owner reads the data folder: documents, codes and the database are confidential.
void ozel_yap(const QString& yol, bool klasor)
{
    QFile::setPermissions(yol, klasor ? (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
                                      : (QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

std::vector<std::string> parcala(const std::string& yol)
{
    std::vector<std::string> parcalar;
    std::string parca;
    for (std::size_t i = 1; i <= yol.size(); ++i) {
        if (i == yol.size() || yol[i] == '/') {
            parcalar.push_back(parca);
            parca.clear();
        } else {
            parca += yol[i];
        }
    }
    if (!parcalar.empty() && parcalar.back().empty() && parcalar.size() > 1)
        parcalar.pop_back();   // one trailing slash is tolerated
    return parcalar;
}

std::string coz(const std::string& parca)
{
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(parca)).toStdString();
}

void hata_yaz(httplib::Response& yanit, int durum, const std::string& kod, const Json& ek)
{
    Json detay = Json::object();
    detay["kod"] = kod;
    for (auto it = ek.begin(); it != ek.end(); ++it)
        if (it.key() != "kod")
            detay[it.key()] = it.value();
    yanit.status = durum;
    yanit.set_content(Json{{"detail", detay}}.dump(), "application/json; charset=utf-8");
}

// The key of the stored code hashes, made once per data folder. It lives beside the database,
// not in it, so a copy of the database alone does not give the codes away.
QByteArray anahtar_dosyasi(const QString& yol)
{
    QFile f(yol);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray anahtar = f.readAll();
        if (anahtar.size() == crypto_generichash_KEYBYTES)
            return anahtar;
        f.close();
    }
    QByteArray anahtar(crypto_generichash_KEYBYTES, '\0');
    randombytes_buf(anahtar.data(), static_cast<std::size_t>(anahtar.size()));
    QSaveFile yeni(yol);
    if (!yeni.open(QIODevice::WriteOnly) || yeni.write(anahtar) != anahtar.size() || !yeni.commit())
        throw std::runtime_error("kod anahtarı yazılamadı");
    ozel_yap(yol, false);
    return anahtar;
}

// After an answer decided before the body: a small body is read and dropped (never kept), so
// that the client, still sending, reads the answer; a larger one closes the connection (a
// client that sends "Expect: 100-continue" hears the answer before sending anything).
void govdeyi_at(const httplib::Request& istek, const httplib::ContentReader& okuyucu, httplib::Response& yanit,
                bool oturumlu)
{
    const std::size_t ATILABILIR = oturumlu ? 1024 * 1024 : ACIK_GOVDE;
    const std::string uzunluk = istek.get_header_value("Content-Length");
    if (uzunluk.empty() || std::strtoull(uzunluk.c_str(), nullptr, 10) > ATILABILIR) {
        yanit.set_header("Connection", "close");
        return;
    }
    std::size_t okunan = 0;
    auto at = [&](const char*, std::size_t n) {
        okunan += n;
        return okunan <= ATILABILIR;
    };
    if (istek.is_multipart_form_data())
        okuyucu([](const httplib::MultipartFormData&) { return true; }, at);
    else
        okuyucu(at);
}

}  // namespace

std::string Baglam::sorgu(const char* ad) const { return istek.get_param_value(ad); }
bool Baglam::sorguda(const char* ad) const { return istek.has_param(ad); }

Sunucu::Sunucu(Ayarlar ayarlar)
    : ayarlar_(std::move(ayarlar))
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium başlatılamadı");
    // Everything this server writes (database, log, outbox, documents) is the owner's alone.
    ::umask(077);
    const QDir kok(ayarlar_.klasor);
    QDir().mkpath(ayarlar_.klasor);
    ozel_yap(ayarlar_.klasor, true);
    // Pages of a scan reading cut short by a stop; no reading runs before the server is up.
    QDir(kok.filePath(QStringLiteral("gecici"))).removeRecursively();
    for (const char* alt : {"giden", "belgeler", "surumler"}) {
        kok.mkpath(QLatin1String(alt));
        ozel_yap(kok.filePath(QLatin1String(alt)), true);
    }
    if (ayarlar_.test_saati)
        Saat::kaydirma_dosyasi(kok.filePath(QStringLiteral("saat_kaymasi")));

    depo_ = std::make_unique<Depo>(kok.filePath(QStringLiteral("veri.sqlite")));
    const bool tureyenler_eksik = depo_->kur();
    for (const QString& ad : kok.entryList(QDir::Files))
        ozel_yap(kok.filePath(ad), false);
    kod_anahtari_ = anahtar_dosyasi(kok.filePath(QStringLiteral("kod_anahtari"))).toStdString();
    referans_yukle();
    if (tureyenler_eksik)
        tureyenleri_kur();

    http_ = std::make_unique<httplib::Server>();
    http_->new_task_queue = [] { return new BuyuyenHavuz(512); };
    http_->set_payload_max_length(AZAMI_YUKLEME + 64 * 1024);
    // Short waits: an idle or stalled connection gives its worker back soon.
    http_->set_keep_alive_timeout(5);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    auto herkes = [this](const httplib::Request& q, httplib::Response& r) { isle(q, r, nullptr); };
    auto okuyarak = [this](const httplib::Request& q, httplib::Response& r, const httplib::ContentReader& o) {
        isle(q, r, &o);
    };
    http_->set_expect_100_continue_handler(
        [this](const httplib::Request& q, httplib::Response& r) { return devam_edilsin_mi(q, r); });
    http_->Get(".*", herkes);
    http_->Post(".*", okuyarak);
    http_->Put(".*", okuyarak);
    http_->Patch(".*", okuyarak);
    http_->Delete(".*", okuyarak);
    http_->Post(".*", herkes);
    http_->Put(".*", herkes);
    http_->Patch(".*", herkes);
    http_->Delete(".*", herkes);
    http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& r) {
        if (!r.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        if (r.status == 413)
            hata_yaz(r, 413, "belge_cok_buyuk", Json::object());
        else if (r.status == 404 || r.status == 405)
            hata_yaz(r, 404, "islem_gecersiz", Json::object());
        else if (r.status < 500)
            hata_yaz(r, r.status, "gecersiz_bilgi", Json::object());
        else
            hata_yaz(r, r.status, "sunucu_hatasi", Json::object());
        return httplib::Server::HandlerResponse::Handled;
    }));

    genel_yollar();
    hesap_yollari();
    referans_yollari();
    erisim_yollari();
    gelisme_yollari();   // developments and the connection report, from the logs
    belge_yollari();
    tebligat_yollari();   // notices of service and document recognition
    sure_yollari();   // before the records: /sureler/hesapla is not a record id
    finans_yollari();   // before the records: /kisiler/{kisi_id}/finans and the summaries
    rapor_yollari();   // ready-made reports (raporlar.cpp)
    yz_yollari();
    yazi_yollari();   // before the records: /yazilar/eslesen-dosya is not a writing's id
    kutuphane_yollari();   // before the records: the library's list and reading through a link
    kayit_yollari();
    dosya_kisi_yollari();
    topluluk_yollari();   // community profiles and substitution postings

    std::unique_lock k(kilit_);
    depo_->basla();
    eskileri_temizle();
    depo_->onayla();
}

Sunucu::~Sunucu() = default;

int Sunucu::baglan()
{
    if (ayarlar_.port == 0)
        return http_->bind_to_any_port(ayarlar_.adres);
    return http_->bind_to_port(ayarlar_.adres, ayarlar_.port) ? ayarlar_.port : -1;
}

void Sunucu::dinle() { http_->listen_after_bind(); }
void Sunucu::durdur() { http_->stop(); }

void Sunucu::gunluk(const std::string& satir)
{
    std::lock_guard k(gunluk_kilidi_);
    QFile f(QDir(ayarlar_.klasor).filePath(QStringLiteral("sunucu.log")));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(QByteArray::fromStdString(Saat::iso_simdi() + " " + satir + "\n"));
}

void Sunucu::yol(const std::string& yontem, const std::string& sablon, Erisim erisim, Isleyici isleyici,
                 std::size_t govde_siniri)
{
    yollar_.push_back(Yol{yontem, sablon, parcalar_sablon(sablon), erisim, std::move(isleyici), govde_siniri});
}

void IstekKilidi::al()
{
    if (tutuluyor_)
        return;
    if (paylasimli_)
        m_.lock_shared();
    else
        m_.lock();
    tutuluyor_ = true;
}

void IstekKilidi::birak()
{
    if (!tutuluyor_)
        return;
    if (paylasimli_)
        m_.unlock_shared();
    else
        m_.unlock();
    tutuluyor_ = false;
}

// Runs slow work without the server's lock: what the handler did so far is committed first,
// and a new transaction begins when the lock is back. Whatever the work decides must be
// checked again against the data afterwards.
void Sunucu::kilitsiz(Baglam& b, const std::function<void()>& is)
{
    if (!b.kilit) {
        is();
        return;
    }
    depo_->onayla();
    b.kilit->birak();
    try {
        is();
    } catch (...) {
        b.kilit->al();
        depo_->basla();
        throw;
    }
    b.kilit->al();
    depo_->basla();
}

void Sunucu::bakma_sinirini_denetle(const std::string& hesap_id)
{
    const qint64 simdi = Saat::saniye();
    std::lock_guard k(bakma_kilidi_);
    std::vector<qint64>& zamanlar = bakmalar_[hesap_id];
    std::erase_if(zamanlar, [&](qint64 z) { return z <= simdi - 60 || z > simdi; });
    if (static_cast<int>(zamanlar.size()) >= ayarlar_.bakma_siniri)
        hata(429, "islem_gecersiz");
    zamanlar.push_back(simdi);
}

std::vector<std::string> Sunucu::parcalar_sablon(const std::string& sablon) { return parcala(sablon); }

const Sunucu::Yol* Sunucu::yol_bul(const std::string& yontem, const std::string& hedef,
                                   std::map<std::string, std::string>& parametre) const
{
    const std::vector<std::string> parcalar = parcala(hedef);
    for (const Yol& y : yollar_) {
        if (y.yontem != yontem || y.parcalar.size() != parcalar.size())
            continue;
        std::map<std::string, std::string> p;
        bool uydu = true;
        for (std::size_t i = 0; i < parcalar.size() && uydu; ++i) {
            const std::string& s = y.parcalar[i];
            if (s.size() > 2 && s.front() == '{' && s.back() == '}') {
                std::string deger = coz(parcalar[i]);
                if (deger.empty())
                    uydu = false;
                p[s.substr(1, s.size() - 2)] = deger;
            } else if (s != parcalar[i]) {
                uydu = false;
            }
        }
        if (uydu) {
            parametre = std::move(p);
            return &y;
        }
    }
    return nullptr;
}

// Reads the body within the route's limit: small for JSON, large only where files are
// uploaded. Nesting is bounded before the JSON is parsed.
void Sunucu::govdeyi_oku(Baglam& b, const Yol& y, const httplib::ContentReader* okuyucu)
{
    const bool form = b.istek.is_multipart_form_data();
    const std::size_t sinir = govde_siniri(y);
    auto cok_buyuk = [&] { hata(413, form ? "belge_cok_buyuk" : "gecersiz_bilgi"); };

    std::string govde;
    if (okuyucu) {
        std::size_t toplam = 0;
        bool asti = false;
        auto say = [&](std::size_t n) {
            toplam += n;
            asti = asti || toplam > sinir;
            return !asti;
        };
        bool tamam;
        if (form) {
            YuklenenParca* su_an = nullptr;
            tamam = (*okuyucu)(
                [&](const httplib::MultipartFormData& baslik) {
                    su_an = &(b.parcalar[baslik.name] = YuklenenParca{baslik.filename, baslik.content_type, {}});
                    return true;
                },
                [&](const char* veri, std::size_t n) {
                    if (!say(n))
                        return false;
                    if (su_an)
                        su_an->icerik.append(veri, n);
                    return true;
                });
        } else {
            tamam = (*okuyucu)([&](const char* veri, std::size_t n) {
                if (!say(n))
                    return false;
                govde.append(veri, n);
                return true;
            });
        }
        if (asti)
            cok_buyuk();
        if (!tamam)
            hata(400, "gecersiz_bilgi");
    } else {
        govde = b.istek.body;
        for (const auto& [ad, p] : b.istek.files)
            b.parcalar[ad] = YuklenenParca{p.filename, p.content_type, p.content};
    }
    if (form || govde.empty())
        return;
    if (govde.size() > sinir)
        cok_buyuk();
    if (cok_derin(govde, AZAMI_DERINLIK))
        hata(400, "gecersiz_bilgi");
    try {
        b.govde = Json::parse(govde);
    } catch (const Json::parse_error&) {
        hata(400, "gecersiz_bilgi");
    }
    if (!b.govde.is_object())
        hata(400, "gecersiz_bilgi");
}

std::size_t Sunucu::govde_siniri(const Yol& y)
{
    return y.govde_siniri ? y.govde_siniri : (y.erisim == Erisim::Acik ? ACIK_GOVDE : JSON_GOVDE);
}

// What is known before the body: the route, the login and the declared size. A refusal here
// never reads the body.
void Sunucu::kapida_denetle(Baglam& b, const Yol* y)
{
    if (!y)
        hata(404, "islem_gecersiz");
    if (y->erisim != Erisim::Acik) {
        IstekKilidi kapi(kilit_, true);
        oturumu_coz(b, y->erisim, true);
    }
    const bool form = b.istek.is_multipart_form_data();
    if (form && y->govde_siniri == 0)
        hata(400, "gecersiz_bilgi");
    const std::string uzunluk = b.istek.get_header_value("Content-Length");
    if (!uzunluk.empty() && std::strtoull(uzunluk.c_str(), nullptr, 10) > govde_siniri(*y))
        hata(413, form ? "belge_cok_buyuk" : "gecersiz_bilgi");
}

// A client that asks before sending its body ("Expect: 100-continue") hears a refusal before
// it sends a byte of it.
int Sunucu::devam_edilsin_mi(const httplib::Request& istek, httplib::Response& yanit)
{
    std::map<std::string, std::string> parametre;
    const Yol* y = yol_bul(istek.method, istek.target.substr(0, istek.target.find('?')), parametre);
    Baglam b{istek, yanit, std::move(parametre)};
    try {
        kapida_denetle(b, y);
        return 100;
    } catch (const HttpHatasi& h) {
        hata_yaz(yanit, h.durum, h.kod, h.ek);
        yanit.set_header("Connection", "close");
        return h.durum;
    }
}

void Sunucu::isle(const httplib::Request& istek, httplib::Response& yanit, const httplib::ContentReader* okuyucu)
{
    const std::string hedef = istek.target.substr(0, istek.target.find('?'));
    std::map<std::string, std::string> parametre;
    const Yol* bulunan = yol_bul(istek.method, hedef, parametre);
    Baglam b{istek, yanit, std::move(parametre)};
    bool govde_okundu = false;
    try {
        // The login and the declared size are checked before a byte of the body is read.
        kapida_denetle(b, bulunan);
        govdeyi_oku(b, *bulunan, okuyucu);
        govde_okundu = true;
        // Reads share the lock (SQLite serves them side by side); writes take it alone.
        IstekKilidi kilit(kilit_, istek.method == "GET");
        b.kilit = &kilit;
        depo_->basla();
        try {
            oturumu_coz(b, bulunan->erisim);
            Json sonuc = bulunan->isleyici(b);
            if (!b.ham) {
                if (!sonuc.is_object())
                    sonuc = Json::object();
                yanit.status = 200;
                std::string metin = sonuc.dump();
                yanit.body = std::move(metin);
                yanit.set_header("Content-Type", "application/json; charset=utf-8");
            }
            gecmise_yaz(b, *bulunan);
            depo_->onayla();
        } catch (...) {
            depo_->geri_al();
            throw;
        }
        b.kilit = nullptr;
        kilit.birak();
        for (const auto& is : b.onaydan_sonra)
            is();
    } catch (const HttpHatasi& h) {
        hata_yaz(yanit, h.durum, h.kod, h.ek);
        if (!govde_okundu && okuyucu)
            govdeyi_at(istek, *okuyucu, yanit, !b.hesap_id.empty());
    } catch (const Json::exception& e) {
        // A body of the wrong shape; logged, since it may also be a fault of this server.
        gunluk(std::string("JSON ") + e.what());
        hata_yaz(yanit, 400, "gecersiz_bilgi", Json::object());
    } catch (const std::exception& e) {
        gunluk(std::string("HATA ") + e.what());
        hata_yaz(yanit, 500, "sunucu_hatasi", Json::object());
    }
    gunluk(istek.method + " " + hedef + " " + std::to_string(yanit.status));
}

void Sunucu::oturumu_coz(Baglam& b, Erisim erisim, bool kapida)
{
    b.alanda = false;
    b.bolumler.clear();
    if (erisim == Erisim::Acik)
        return;
    const std::string baslik = b.istek.get_header_value("Authorization");
    if (baslik.empty())
        hata(401, "oturum_gerekli");
    const std::string onek = "Bearer ";
    if (baslik.rfind(onek, 0) != 0 || baslik.size() == onek.size())
        hata(401, "oturum_gecersiz");
    const std::string ozet = sha256_hex(baslik.substr(onek.size()));
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT o.hesap_id, o.durum, h.tur, o.olusturma, COALESCE(o.son_kullanim, o.olusturma) "
                       "FROM oturumlar o JOIN hesaplar h ON h.id = o.hesap_id WHERE o.jeton_ozeti = ?"),
        {qs(ozet)});
    if (!q.next())
        hata(401, "oturum_gecersiz");
    if (q.value(1).toString() != QLatin1String("gecerli"))
        hata(401, "oturum_baska_yerde");
    const qint64 simdi = Saat::saniye();
    const qint64 son = q.value(4).toLongLong();
    if (simdi - q.value(3).toLongLong() > ayarlar_.oturum_omru_sn || simdi - son > ayarlar_.oturum_bosta_sn)
        hata(401, "oturum_gecersiz");
    if (kapida && simdi - son >= DOKUNMA_ARALIGI)
        oturuma_dokun(ozet, simdi);
    b.hesap_id = ss(q.value(0).toString());
    b.hesap_tur = ss(q.value(2).toString());
    b.hesap_adi = hesap_adi(b.hesap_id);
    b.sahip = b.hesap_id;
    if (erisim == Erisim::Veri)
        alani_coz(b);
}

// Writes when a login was last used, outside any transaction; readers share the lock, so two of
// them may touch at once and SQLite's busy wait orders them. A failure only delays the touch.
void Sunucu::oturuma_dokun(const std::string& ozet, qint64 son_kullanim)
{
    try {
        depo_->calistir(QStringLiteral("UPDATE oturumlar SET son_kullanim = ? WHERE jeton_ozeti = ?"),
                        {son_kullanim, qs(ozet)});
    } catch (const HttpHatasi&) {
    }
}

// An office employee enters an owner's data only while the two are connected and the owner
// shares something with the employee; otherwise the workspace is gone.
void Sunucu::alani_coz(Baglam& b)
{
    const std::string alan = kirp(b.istek.get_header_value("X-Calisma-Alani"));
    if (alan.empty() || alan == b.hesap_id)
        return;
    if (b.hesap_tur != "calisan" || !bagli_mi(b.hesap_id, alan))
        hata(403, "calisma_alani_yok");
    std::set<std::string> bolumler = paylasilan_bolumler(alan, b.hesap_id);
    if (bolumler.empty() && paylasilan_dosya_sayisi(alan, b.hesap_id) == 0)
        hata(403, "calisma_alani_yok");
    b.sahip = alan;
    b.alanda = true;
    b.bolumler = std::move(bolumler);
}

void Sunucu::gecmise_yaz(const Baglam& b, const Yol& y)
{
    if (y.yontem == "GET" || b.hesap_id.empty() || b.gecmise_yazma)
        return;
    const QDateTime simdi = Saat::simdi();
    const QString zaman = qs(Saat::iso(simdi));
    auto bos_null = [](const std::string& m) { return m.empty() ? QVariant() : QVariant(qs(m)); };
    auto yaz = [&](const std::string& kimin, const QVariant& yapan) {
        depo_->calistir(QStringLiteral("INSERT INTO islemler (hesap_id, yol, yontem, zaman, yapan, yapan_id, tablo, kayit_id, "
                                       "dosya_id, an) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                        {qs(kimin), qs(y.sablon), qs(y.yontem), zaman, yapan, qs(b.hesap_id), bos_null(b.islem_tablo),
                         bos_null(b.islem_kayit), bos_null(b.islem_dosya), simdi.toSecsSinceEpoch()});
    };
    yaz(b.hesap_id, QVariant());
    // Work done in someone else's data is also written in the owner's history, under the
    // name of who did it.
    if (b.sahip != b.hesap_id)
        yaz(b.sahip, qs(b.hesap_adi));
}

// ---- Versions, outside services, support -------------------------------------------------------

namespace {

struct Kurulum {
    QFileInfo dosya;
    Json bilgi = Json::object();
};

// The newest installer of the release folder; surum.json there may name it and its version.
std::optional<Kurulum> son_kurulum(const QString& klasor)
{
    QDir d(QDir(klasor).filePath(QStringLiteral("surumler")));
    Kurulum k;
    QFile bilgi(d.filePath(QStringLiteral("surum.json")));
    if (bilgi.open(QIODevice::ReadOnly)) {
        try {
            Json j = Json::parse(bilgi.readAll().toStdString());
            if (j.is_object())
                k.bilgi = j;
        } catch (const Json::exception&) {
        }
    }
    if (k.bilgi.contains("dosya_adi") && k.bilgi["dosya_adi"].is_string()) {
        QFileInfo fi(d.filePath(qs(k.bilgi["dosya_adi"].get<std::string>()).section('/', -1)));
        if (fi.isFile()) {
            k.dosya = fi;
            return k;
        }
    }
    QFileInfoList dosyalar = d.entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo& fi : dosyalar) {
        if (fi.fileName() == QLatin1String("surum.json") || fi.fileName().startsWith('.'))
            continue;
        k.dosya = fi;
        return k;
    }
    return std::nullopt;
}

std::string dosya_ozeti(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return "";
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex().toStdString();
}

}  // namespace

void Sunucu::genel_yollar()
{
    yol("GET", "/surum", Erisim::Acik, [this](Baglam&) {
        Json j = Json::object();
        j["sunucu"] = AVELORA_SUNUCU_SURUMU;
        auto k = son_kurulum(ayarlar_.klasor);
        if (!k) {
            j["surum"] = "";
            j["asgari_surum"] = "";
            return j;
        }
        const std::string ad = ss(k->dosya.fileName());
        j["surum"] = metin_ya_da_bos(k->bilgi, "surum");
        j["asgari_surum"] = metin_ya_da_bos(k->bilgi, "asgari_surum");
        j["sha256"] = dosya_ozeti(k->dosya.filePath());
        j["indirme_yolu"] = "/surum/indir/" + ss(QString::fromUtf8(QUrl::toPercentEncoding(qs(ad))));
        j["dosya_adi"] = ad;
        j["boyut"] = static_cast<long long>(k->dosya.size());
        if (k->bilgi.contains("notlar"))
            j["notlar"] = k->bilgi["notlar"];
        return j;
    });

    auto indir = [this](Baglam& b, const QFileInfo& dosya) {
        QFile f(dosya.filePath());
        if (!f.open(QIODevice::ReadOnly))
            hata(404, "surum_yok");
        b.yanit.set_content(f.readAll().toStdString(), "application/octet-stream");
        b.yanit.set_header("Content-Disposition", "attachment; filename=\"" + ss(dosya.fileName()) + "\"");
        b.ham = true;
        return Json::object();
    };
    yol("GET", "/surum/indir", Erisim::Acik, [this, indir](Baglam& b) {
        auto k = son_kurulum(ayarlar_.klasor);
        if (!k)
            hata(404, "surum_yok");
        return indir(b, k->dosya);
    });
    yol("GET", "/surum/indir/{ad}", Erisim::Acik, [this, indir](Baglam& b) {
        // Only a plain file name of the release folder, never a path.
        const QString ad = qs(b.p("ad"));
        if (ad.contains('/') || ad.contains('\\') || ad.startsWith('.') || ad == QLatin1String("surum.json"))
            hata(404, "surum_yok");
        QFileInfo fi(QDir(QDir(ayarlar_.klasor).filePath(QStringLiteral("surumler"))).filePath(ad));
        if (!fi.isFile())
            hata(404, "surum_yok");
        return indir(b, fi);
    });

    mevzuat_yollari();   // statute articles and citations (mevzuat.cpp)

    yol("POST", "/destek/geri-bildirim", Erisim::Hesap, [this](Baglam& b) {
        geri_bildirim_ekle(*depo_, b.hesap_id, geri_bildirim_oku(b.govde));
        return Json::object();
    });
    yol("GET", "/destek/geri-bildirim", Erisim::Hesap, [this](Baglam& b) {
        return Json{{"geri_bildirimler", geri_bildirim_listesi(*depo_, b.hesap_id)}};
    });
    yol("POST", "/hata-bildirimleri", Erisim::Hesap, [this](Baglam& b) {
        const std::string veri = b.govde.dump();
        if (veri.size() > AZAMI_HATA_BILDIRIMI)
            hata(413, "gecersiz_bilgi");
        depo_->calistir(QStringLiteral("INSERT INTO hata_bildirimleri (hesap_id, veri, zaman) VALUES (?,?,?)"),
                        {qs(b.hesap_id), qs(veri), qs(Saat::iso_simdi())});
        return Json::object();
    });
}

}  // namespace sunucu
