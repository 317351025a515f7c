#include "sunucu.h"

#include <httplib.h>
#include <sodium.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace sunucu {

namespace {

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

}  // namespace

std::string Baglam::sorgu(const char* ad) const { return istek.get_param_value(ad); }
bool Baglam::sorguda(const char* ad) const { return istek.has_param(ad); }

Sunucu::Sunucu(Ayarlar ayarlar)
    : ayarlar_(std::move(ayarlar))
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium başlatılamadı");
    QDir().mkpath(ayarlar_.klasor);
    QDir(ayarlar_.klasor).mkpath(QStringLiteral("giden"));
    QDir(ayarlar_.klasor).mkpath(QStringLiteral("belgeler"));
    QDir(ayarlar_.klasor).mkpath(QStringLiteral("surumler"));
    if (ayarlar_.test_saati)
        Saat::kaydirma_dosyasi(QDir(ayarlar_.klasor).filePath(QStringLiteral("saat_kaymasi")));

    depo_ = std::make_unique<Depo>(QDir(ayarlar_.klasor).filePath(QStringLiteral("veri.sqlite")));
    depo_->kur();
    referans_yukle();

    http_ = std::make_unique<httplib::Server>();
    // Every connection holds a pool thread while it is kept alive; the client keeps up to six.
    http_->new_task_queue = [] { return new httplib::ThreadPool(16); };
    http_->set_payload_max_length(40 * 1024 * 1024);
    http_->set_keep_alive_timeout(30);
    auto herkes = [this](const httplib::Request& q, httplib::Response& r) { isle(q, r); };
    http_->Get(".*", herkes);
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
    belge_yollari();
    sure_yollari();   // before the records: /sureler/hesapla is not a record id
    kayit_yollari();
    dosya_kisi_yollari();

    std::lock_guard k(kilit_);
    eski_silinenleri_temizle();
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

void Sunucu::yol(const std::string& yontem, const std::string& sablon, Erisim erisim, Isleyici isleyici)
{
    yollar_.push_back(Yol{yontem, sablon, parcalar_sablon(sablon), erisim, std::move(isleyici)});
}

std::vector<std::string> Sunucu::parcalar_sablon(const std::string& sablon) { return parcala(sablon); }

void Sunucu::isle(const httplib::Request& istek, httplib::Response& yanit)
{
    const std::string hedef = istek.target.substr(0, istek.target.find('?'));
    const std::vector<std::string> parcalar = parcala(hedef);

    const Yol* bulunan = nullptr;
    std::map<std::string, std::string> parametre;
    for (const Yol& y : yollar_) {
        if (y.yontem != istek.method || y.parcalar.size() != parcalar.size())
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
            bulunan = &y;
            parametre = std::move(p);
            break;
        }
    }

    Baglam b{istek, yanit, std::move(parametre)};
    std::lock_guard kilit(kilit_);
    try {
        if (!bulunan)
            hata(404, "islem_gecersiz");
        if (!istek.body.empty() && !istek.is_multipart_form_data()) {
            try {
                b.govde = Json::parse(istek.body);
            } catch (const Json::parse_error&) {
                hata(400, "gecersiz_bilgi");
            }
            if (!b.govde.is_object())
                hata(400, "gecersiz_bilgi");
        }
        depo_->basla();
        try {
            oturumu_coz(b, bulunan->erisim);
            Json sonuc = bulunan->isleyici(b);
            if (!b.ham) {
                if (!sonuc.is_object())
                    sonuc = Json::object();
                yanit.status = 200;
                yanit.set_content(sonuc.dump(), "application/json; charset=utf-8");
            }
            gecmise_yaz(b, *bulunan);
            depo_->onayla();
        } catch (...) {
            depo_->geri_al();
            throw;
        }
    } catch (const HttpHatasi& h) {
        hata_yaz(yanit, h.durum, h.kod, h.ek);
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

void Sunucu::oturumu_coz(Baglam& b, Erisim erisim)
{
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
        QStringLiteral("SELECT o.hesap_id, o.durum, h.tur FROM oturumlar o JOIN hesaplar h ON h.id = o.hesap_id "
                       "WHERE o.jeton_ozeti = ?"),
        {qs(ozet)});
    if (!q.next())
        hata(401, "oturum_gecersiz");
    if (q.value(1).toString() != QLatin1String("gecerli"))
        hata(401, "oturum_baska_yerde");
    b.hesap_id = ss(q.value(0).toString());
    b.hesap_tur = ss(q.value(2).toString());
    b.hesap_adi = hesap_adi(b.hesap_id);
    b.sahip = b.hesap_id;
    if (erisim == Erisim::Veri)
        alani_coz(b);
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
    const std::string zaman = Saat::iso_simdi();
    depo_->calistir(QStringLiteral("INSERT INTO islemler (hesap_id, yol, yontem, zaman, yapan) VALUES (?,?,?,?,NULL)"),
                    {qs(b.hesap_id), qs(y.sablon), qs(y.yontem), qs(zaman)});
    // Work done in someone else's data is also written in the owner's history, under the
    // name of who did it.
    if (b.sahip != b.hesap_id)
        depo_->calistir(QStringLiteral("INSERT INTO islemler (hesap_id, yol, yontem, zaman, yapan) VALUES (?,?,?,?,?)"),
                        {qs(b.sahip), qs(y.sablon), qs(y.yontem), qs(zaman), qs(b.hesap_adi)});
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
        j["surum"] = k->bilgi.value("surum", "");
        j["asgari_surum"] = k->bilgi.value("asgari_surum", "");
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

    // No AI key is configured on this server: say so honestly.
    yol("GET", "/yz/durum", Erisim::Hesap, [](Baglam& b) {
        return Json{{"acik", false},
                    {"anahtar_var", false},
                    {"yalniz_avukat", b.hesap_tur == "calisan"},
                    {"dilekce_turleri", Json::object()},
                    {"son", Json::array()}};
    });
    auto yz_kapali = [](Baglam& b) -> Json {
        if (b.hesap_tur == "calisan")
            hata(403, "yz_yalniz_avukat");
        hata(503, "yz_kapali");
    };
    for (const char* y : {"/yz/yardim", "/yz/duzelt", "/yz/taslak", "/yz/revize"})
        yol("POST", y, Erisim::Hesap, yz_kapali);
    yol("POST", "/yz/belge-tani/{belge_id}", Erisim::Veri, yz_kapali);

    auto mevzuat = [](Baglam&) -> Json { hata(503, "mevzuat_ulasilamiyor"); };
    yol("GET", "/mevzuat", Erisim::Hesap, mevzuat);
    yol("GET", "/mevzuat/atif", Erisim::Hesap, mevzuat);

    yol("POST", "/destek/geri-bildirim", Erisim::Hesap, [this](Baglam& b) {
        const std::string tur = kirp(metin_al(b.govde, "tur"));
        const std::string metin = kirp(metin_al(b.govde, "metin"));
        if (tur.empty())
            hata(400, "tur_gecersiz");
        if (metin.empty())
            hata(400, "metin_bos");
        if (kod_noktasi_sayisi(metin) > 10000)
            hata(400, "gecersiz_bilgi");
        depo_->calistir(QStringLiteral("INSERT INTO geri_bildirimler (hesap_id, tur, metin, ekran, surum, zaman) "
                                       "VALUES (?,?,?,?,?,?)"),
                        {qs(b.hesap_id), qs(tur), qs(metin),
                         dolu_mu(b.govde, "ekran") ? QVariant(qs(metin_al(b.govde, "ekran"))) : QVariant(),
                         qs(metin_al(b.govde, "surum")), qs(Saat::iso_simdi())});
        return Json::object();
    });
    yol("GET", "/destek/geri-bildirim", Erisim::Hesap, [this](Baglam& b) {
        Json liste = Json::array();
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT id, tur, metin, ekran, zaman, cevap FROM geri_bildirimler WHERE hesap_id = ? "
                           "ORDER BY id DESC"),
            {qs(b.hesap_id)});
        while (q.next()) {
            Json k = Json::object();
            k["id"] = ss(q.value(0).toString());
            k["tur"] = ss(q.value(1).toString());
            k["metin"] = ss(q.value(2).toString());
            k["ekran"] = q.value(3).isNull() ? Json(nullptr) : Json(ss(q.value(3).toString()));
            k["zaman"] = ss(q.value(4).toString());
            k["cevap"] = q.value(5).isNull() ? Json(nullptr) : Json(ss(q.value(5).toString()));
            liste.push_back(k);
        }
        return Json{{"geri_bildirimler", liste}};
    });
    yol("POST", "/hata-bildirimleri", Erisim::Hesap, [this](Baglam& b) {
        const std::string veri = b.govde.dump();
        if (veri.size() > 5 * 1024 * 1024)
            hata(413, "gecersiz_bilgi");
        depo_->calistir(QStringLiteral("INSERT INTO hata_bildirimleri (hesap_id, veri, zaman) VALUES (?,?,?)"),
                        {qs(b.hesap_id), qs(veri), qs(Saat::iso_simdi())});
        return Json::object();
    });
}

}  // namespace sunucu
