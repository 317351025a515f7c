// The development server: routing, the answer contract, sessions and workspaces, and the
// operations of every area (each area's routes live in its own source file).
#pragma once

#include "depo.h"
#include "ortak.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace sunucu {

struct Ayarlar {
    QString klasor;
    std::string adres = "127.0.0.1";
    int port = 0;
    bool tohum = false;
    bool test_saati = false;                       // hidden: clock offset file for tests
    long long belge_kotasi = 500LL * 1024 * 1024;  // bytes of documents per account
    int genel_kod_siniri = 200;                    // codes per hour for all addresses together
};

// How a route treats login and the workspace header.
enum class Erisim {
    Acik,     // no login
    Hesap,    // login; acts as the account itself, the workspace header is not used
    Veri,     // login; acts in the workspace named by the header when one is sent
};

struct Baglam {
    const httplib::Request& istek;
    httplib::Response& yanit;
    std::map<std::string, std::string> parametre;   // path parameters, percent-decoded
    Json govde = Json::object();
    std::string hesap_id, hesap_tur, hesap_adi;     // who acts
    std::string sahip;                               // whose data: the account, or the workspace owner
    bool alanda = false;                             // acting in a workspace
    std::set<std::string> bolumler;                  // sections the owner shared (workspace)
    bool ham = false;                                // the handler wrote a raw answer
    bool gecmise_yazma = false;                      // the handler asks not to log the call

    std::string sorgu(const char* ad) const;
    bool sorguda(const char* ad) const;
    const std::string& p(const char* ad) const { return parametre.at(ad); }
};

using Isleyici = std::function<Json(Baglam&)>;

// One stored record of a collection (case files, persons, calendar, ...).
struct Satir {
    long long id = 0;
    std::string tablo, sahip;
    long long no = 0;
    Json veri;
    std::string olusturma, guncelleme;
    std::string silinme_metin;
    long long silinme = 0;
};

struct Koleksiyon {
    std::string yol;        // "/kisiler"
    std::string tablo;      // stored table name, used by geri_al
    std::string liste_anahtari;
    std::string tur_adi;    // kind shown in deleted records
    std::string bolum;      // workspace section that opens it
    std::string kimlik_adi; // name of the id in route templates ("kisi_id", "kayit_id", ...)
};

class Sunucu {
public:
    explicit Sunucu(Ayarlar ayarlar);
    ~Sunucu();

    int baglan();     // binds; returns the port
    void dinle();     // serves until durdur
    void durdur();
    void tohumla();   // demo data (idempotent)

    const Ayarlar& ayarlar() const { return ayarlar_; }

private:
    struct Yol {
        std::string yontem;
        std::string sablon;
        std::vector<std::string> parcalar;
        Erisim erisim;
        Isleyici isleyici;
    };

    void yol(const std::string& yontem, const std::string& sablon, Erisim erisim, Isleyici isleyici);
    static std::vector<std::string> parcalar_sablon(const std::string& sablon);
    void isle(const httplib::Request& istek, httplib::Response& yanit);
    void oturumu_coz(Baglam& b, Erisim erisim);
    void alani_coz(Baglam& b);
    void gecmise_yaz(const Baglam& b, const Yol& y);
    void gunluk(const std::string& satir);

    // Areas.
    void genel_yollar();
    void hesap_yollari();
    void referans_yollari();
    void kayit_yollari();
    void erisim_yollari();
    void belge_yollari();
    void dosya_kisi_yollari();
    void sure_yollari();

    // Accounts.
    Json profil(const std::string& hesap_id);
    Json kisi_karti(const std::string& hesap_id);
    std::string hesap_adi(const std::string& hesap_id);
    std::string hesap_turu(const std::string& hesap_id);
    std::string parola_ozeti(const std::string& parola);
    bool parola_dogru_mu(const std::string& ozet, const std::string& parola);
    void parola_kurali(const std::string& parola);
    void kod_uret(const std::string& eposta, const std::string& amac, bool gonder);
    void kod_denetle(const std::string& eposta, const std::string& amac, const std::string& kod);
    std::string hesap_ac(const Json& kayit, bool kod_denetlensin);
    Json tercihler(const std::string& hesap_id);

    // Reference data and lists.
    void referans_yukle();
    bool kod_listesinde(const char* liste, const std::string& kod) const;
    Json listeler(const std::string& sahip);

    // Records.
    const Koleksiyon* koleksiyon_tablodan(const std::string& tablo) const;
    std::optional<Satir> satir_bul(long long id, bool silinmis = false);
    std::optional<Satir> satir_bul(const std::string& id, bool silinmis = false);
    std::vector<Satir> satirlar(const std::string& tablo, const std::vector<std::string>& sahipler);
    bool erisim_var(const Baglam& b, const Satir& s);
    bool dosyaya_erisim(const Baglam& b, const std::string& sahip, const std::string& dosya_id, bool* finans);
    std::string kayit_sahibi(Baglam& b, const Koleksiyon& k, const Json& govde);
    void baglari_denetle(Baglam& b, const std::string& sahip, const Json& govde);
    Json temizle(const Koleksiyon& k, const Json& govde);
    Json disa_ver(const Baglam& b, const Satir& s, bool tam);
    std::string dosya_etiketi(const Satir& dosya);
    std::string kayit_adi(const Satir& s);
    Satir kayit_ekle(const std::string& tablo, const std::string& sahip, const Json& veri);
    void kayit_yaz(const Satir& s);
    Json liste_getir(Baglam& b, const Koleksiyon& k);
    bool suzgecten_gecer(const Baglam& b, const Koleksiyon& k, const Json& kayit);
    std::vector<std::string> gorunen_sahipler(const Baglam& b);
    void eski_silinenleri_temizle();

    // Persons and case files.
    void kisi_dogrula(Json& veri);
    void dosya_dogrula(Json& veri);
    std::vector<Satir> karsi_dosyalar(const std::string& sahip, const std::string& kisi_id, bool muvekkil,
                                      const std::string& haric);
    Json dosya_uyarilari(const Satir& dosya);

    // Access.
    bool bagli_mi(const std::string& a, const std::string& b);
    std::set<std::string> paylasilan_bolumler(const std::string& sahip, const std::string& alici);
    int paylasilan_dosya_sayisi(const std::string& sahip, const std::string& alici);

    // Documents.
    Json belge_kaydi(const Baglam& b, const QSqlQuery& q);
    bool belgeye_erisim(const Baglam& b, const std::string& sahip, const std::string& yukleyen,
                        const std::string& dosya_id);
    QString belge_klasoru() const;

    Ayarlar ayarlar_;
    std::unique_ptr<Depo> depo_;
    std::unique_ptr<httplib::Server> http_;
    std::vector<Yol> yollar_;
    std::vector<Koleksiyon> koleksiyonlar_;
    Json referans_;
    std::mutex kilit_;
    std::mutex gunluk_kilidi_;
};

}  // namespace sunucu
