// The development server: routing, the answer contract, sessions and workspaces, and the
// operations of every area (each area's routes live in its own source file).
#pragma once

#include "atiflar.h"
#include "depo.h"
#include "ortak.h"
#include "yapay_zeka.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <string>
#include <vector>

namespace httplib {
class ContentReader;
class Server;
struct Request;
struct Response;
}

namespace sunucu {

namespace tebligat {
struct Okuma;
}

namespace topluluk_ic {
struct Ilan;
}

struct Defter;

struct Ayarlar {
    QString klasor;
    std::string adres = "127.0.0.1";
    int port = 0;
    bool tohum = false;
    bool test_saati = false;                       // hidden: clock offset file for tests
    long long belge_kotasi = 500LL * 1024 * 1024;  // bytes of documents per account
    int genel_kod_siniri = 200;                    // codes per hour for all addresses together
    qint64 oturum_bosta_sn = 12 * 3600;            // a login unused this long ends
    qint64 oturum_omru_sn = 7 * 86400;             // and every login ends after this long
    int bakma_siniri = 30;                         // connection look-ups per account and minute
    QString okuyucu_programi;                      // this program, re-run to read PDFs in a child
    int pdf_sure_sn = 20;                          // CPU seconds for one PDF
    int pdf_bellek_mb = 768;                       // address space for one PDF reading
    QString test_pdf_okuyucu;                      // hidden: makes the reading child misbehave
    int ocr_sure_sn = 60;                          // wall clock for the OCR of one paper
    std::string yz_adresi;                         // AI provider (OpenAI-compatible); none: AI closed
    std::string yz_model;
    std::string yz_anahtari;                       // from the environment; never logged
    int yz_kisa_sure_ms = 110 * 1000;              // provider time limits, below the client's
    int yz_uzun_sure_ms = 290 * 1000;
    QString mevzuat_adresi;                        // legislation source (mevzuat.h); empty: none
    int mevzuat_sure_sn = 45;                      // wall clock for one article from the source
};

// PDF reading mode of the program: the text of the PDF file on standard output.
int pdf_okuyucu_calistir(const QString& yol, const QString& test_davranisi);

// How a route treats login and the workspace header.
enum class Erisim {
    Acik,     // no login
    Hesap,    // login; acts as the account itself, the workspace header is not used
    Veri,     // login; acts in the workspace named by the header when one is sent
};

// The server's lock as one request holds it: shared for reads, exclusive for writes. Slow
// work (password hashing, PDF reading) lets it go for a while.
class IstekKilidi {
public:
    IstekKilidi(std::shared_mutex& m, bool paylasimli) : m_(m), paylasimli_(paylasimli) { al(); }
    ~IstekKilidi() { birak(); }
    IstekKilidi(const IstekKilidi&) = delete;
    IstekKilidi& operator=(const IstekKilidi&) = delete;
    void al();
    void birak();

private:
    std::shared_mutex& m_;
    bool paylasimli_;
    bool tutuluyor_ = false;
};

// One part of an uploaded form.
struct YuklenenParca {
    std::string dosya_adi, tur, icerik;
};

struct Baglam {
    Baglam(const httplib::Request& i, httplib::Response& y, std::map<std::string, std::string> p)
        : istek(i), yanit(y), parametre(std::move(p))
    {
    }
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
    // What a write touched, for the activity log: table, record id and its case file.
    std::string islem_tablo, islem_kayit, islem_dosya;
    std::map<std::string, YuklenenParca> parcalar;   // parts of a form upload
    IstekKilidi* kilit = nullptr;
    std::vector<std::function<void()>> onaydan_sonra;   // run once the transaction is committed
    // The finance books of each owner, worked out once per request when first needed.
    mutable std::map<std::string, std::shared_ptr<const Defter>> defterler;
    // Labels of linked case files, kept while one list is written (its rows name the same few
    // case files over and over); absent outside lists.
    mutable std::optional<std::unordered_map<std::string, Json>> dosya_etiketleri;

    bool parca_var(const char* ad) const { return parcalar.count(ad) > 0; }
    const YuklenenParca& parca(const char* ad) const { return parcalar.at(ad); }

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
    std::string yazan;   // the account that wrote it (an employee may write in an owner's data)
};

// What a request may read of one owner's case files: all of them, or the ones named.
struct DosyaGorusu {
    bool hepsi = false;
    std::map<long long, bool> dosyalar;   // case file id -> its money is shared too
    bool okur(long long id) const { return hepsi || dosyalar.count(id); }
};

// Names of persons read once for a whole list.
struct KisiAdi {
    std::string ad, soyad, tam;
};
using KisiAdlari = std::unordered_map<long long, KisiAdi>;

// Where a person stands in the case files a request may read.
struct KisiRolleri {
    std::set<std::string> yonler;   // "muvekkil", "karsi_taraf"
    std::set<long long> dosyalar;
};
using RolTablosu = std::unordered_map<long long, KisiRolleri>;

// The books of one owner, in kuruş, worked out at read time from the stored fee contracts and
// money movements (finans.cpp says how payments are attributed).
struct DefterTaksidi {
    std::string id;   // empty for the single share of a contract without instalments
    QDate vade;
    long long tutar = 0, odenen = 0;
    long long kalan() const { return tutar - odenen; }
};
struct DefterSozlesmesi {
    long long id = 0, no = 0;
    std::string tarih;
    std::vector<std::string> muvekkiller, dosyalar;
    std::vector<DefterTaksidi> taksitler;
    long long kalan() const;
};
struct DefterHareketi {
    long long id = 0;
    std::string tur, muvekkil, dosya_id, tarih;
    long long tutar = 0;
    long long serbest = 0;   // of a fee payment: the part no contract took (the client's credit)
};
struct Defter {
    std::vector<DefterSozlesmesi> sozlesmeler;   // oldest first
    std::vector<DefterHareketi> hareketler;
    std::map<long long, std::size_t> sira;       // contract id -> index
    const DefterSozlesmesi* sozlesme(long long id) const;
};

// Which money records of one owner a request may read: all of them (the owner, an employee with
// the finance section), or those of the case files shared with their money.
struct FinansGorusu {
    bool hepsi = false;
    std::set<std::string> dosyalar;
    bool bos() const { return !hepsi && dosyalar.empty(); }
    bool okur(const std::string& dosya_id) const { return hepsi || dosyalar.count(dosya_id); }
    bool okur(const std::vector<std::string>& dosya_idleri) const;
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

    // The decisions of the caller's library that the request may read, and whether a decision
    // citation as written names one of them (atiflar.h says how strictly).
    std::vector<KutuphaneKarari> okunur_kararlar(const Baglam& b);
    bool karar_kutuphanede(const Baglam& b, const std::string& atif_metni);

private:
    struct Yol {
        std::string yontem;
        std::string sablon;
        std::vector<std::string> parcalar;
        Erisim erisim;
        Isleyici isleyici;
        std::size_t govde_siniri;
    };

    void yol(const std::string& yontem, const std::string& sablon, Erisim erisim, Isleyici isleyici,
             std::size_t govde_siniri = 0);
    void kilitsiz(Baglam& b, const std::function<void()>& is);
    const Yol* yol_bul(const std::string& yontem, const std::string& hedef, std::map<std::string, std::string>& p) const;
    void govdeyi_oku(Baglam& b, const Yol& y, const httplib::ContentReader* okuyucu);
    static std::size_t govde_siniri(const Yol& y);
    void kapida_denetle(Baglam& b, const Yol* y);
    int devam_edilsin_mi(const httplib::Request& istek, httplib::Response& yanit);
    void bakma_sinirini_denetle(const std::string& hesap_id);
    void oturuma_dokun(const std::string& ozet, qint64 son_kullanim);
    static std::vector<std::string> parcalar_sablon(const std::string& sablon);
    void isle(const httplib::Request& istek, httplib::Response& yanit, const httplib::ContentReader* okuyucu);
    void oturumu_coz(Baglam& b, Erisim erisim, bool kapida = false);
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
    void tebligat_yollari();
    void yazi_yollari();
    void yz_yollari();
    void mevzuat_yollari();

    // Accounts.
    Json profil(const std::string& hesap_id);
    Json kisi_karti(const std::string& hesap_id);
    std::string hesap_adi(const std::string& hesap_id);
    std::string hesap_turu(const std::string& hesap_id);
    std::string parola_ozeti(const std::string& parola);
    bool parola_dogru_mu(const std::string& ozet, const std::string& parola);
    bool parola_denemesi(Baglam& b, const std::string& hesap_id, const std::string& parola);
    std::string kod_ozeti(const std::string& eposta, const std::string& amac, const std::string& kod);
    void parola_kurali(const std::string& parola);
    void kod_uret(const std::string& eposta, const std::string& amac, bool gonder);
    void kod_denetle(const std::string& eposta, const std::string& amac, const std::string& kod);
    std::string hesap_ac(const Json& kayit, bool kod_denetlensin, const std::string& hazir_ozet = "");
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
    std::vector<Satir> dosyanin_satirlari(const std::string& tablo, const std::string& sahip, const std::string& dosya_id);
    bool erisim_var(const Baglam& b, const Satir& s);
    DosyaGorusu dosya_gorusu(const Baglam& b, const std::string& sahip);
    bool kisi_okunur(const Baglam& b, const Satir& kisi, const std::string& dosya_id);
    std::optional<Satir> okunur_kisi(const Baglam& b, const std::string& sahip, const std::string& kisi_id,
                                     const std::string& dosya_id);
    KisiAdlari kisi_adlari(const std::string& sahip);
    void tureyenleri_yaz(const Satir& s);
    void tureyenleri_kur();
    bool dosyaya_erisim(const Baglam& b, const std::string& sahip, const std::string& dosya_id, bool* finans);
    std::string kayit_sahibi(Baglam& b, const Koleksiyon& k, const Json& govde);
    void baglari_denetle(Baglam& b, const std::string& sahip, const Json& govde, const std::string& baglam_dosyasi);
    Json temizle(const Koleksiyon& k, const Json& govde);
    Json disa_ver(const Baglam& b, const Satir& s, bool tam, const KisiAdlari* adlar = nullptr,
                  const RolTablosu* roller = nullptr);
    RolTablosu kisi_rolleri(const Baglam& b, const std::string& sahip, long long tek_kisi = 0);
    Json bagli_dosya_etiketi(const Baglam& b, const std::string& sahip, const std::string& dosya_id);
    std::string dosya_etiketi(const Satir& dosya);
    std::string kayit_adi(const Satir& s);
    Satir kayit_ekle(const std::string& tablo, const std::string& sahip, const Json& veri, const std::string& yazan = "");
    // Saving through the record routes: checks, owner, links, the record's own rules, storage.
    // The paper save uses them for the case file and the deadline it makes in the same request.
    void alanlari_denetle(const Koleksiyon& k, Json& veri);
    Satir kayit_olustur(Baglam& b, const Koleksiyon& k, Json veri);
    Satir kayit_guncelle(Baglam& b, const Koleksiyon& k, Satir s, Json veri);
    void kayit_hazirla(Baglam& b, const Koleksiyon& k, const std::string& sahip, Json& veri, const Satir* onceki);
    Json kayit_cevabi(Baglam& b, const Satir& s);
    void kayit_yaz(const Satir& s);
    Json liste_getir(Baglam& b, const Koleksiyon& k);
    bool suzgecten_gecer(const Baglam& b, const Koleksiyon& k, const Json& kayit);
    std::vector<std::string> gorunen_sahipler(const Baglam& b);
    void eski_silinenleri_temizle();
    void eskileri_temizle();

    // Persons and case files.
    void kisi_dogrula(Json& veri);
    void dosya_dogrula(Json& veri);
    std::vector<std::pair<long long, long long>> karsi_dosyalar(const std::string& sahip, const std::string& kisi_id,
                                                               bool muvekkil, const std::string& haric);
    Json dosya_uyarilari(const Baglam& b, const Satir& dosya);
    std::string taraf_yonu(const Json& taraf) const;

    // Agenda: deadlines fixed by the deadline calculation, calendar clashes, papers.
    void sure_hazirla(Baglam& b, const std::string& sahip, Json& veri, const Satir* onceki);
    void sure_son_gunu(Json& veri);
    void takvim_denetle(Json& veri);
    Json takvim_cakismalari(const Baglam& b, const Satir& s);
    void evrak_denetle(Json& veri);
    Json evrak_kaydet(Baglam& b, const Koleksiyon& k, std::optional<Satir> mevcut);
    long long sure_sayisi(long long evrak_id);
    std::map<long long, long long> sure_sayilari(const std::string& sahip);

    // Finance: movements booked to their account, fee contracts and their instalments, the books.
    void finans_yollari();
    void hareket_denetle(Json& veri);
    void hareket_hazirla(Baglam& b, const std::string& sahip, Json& veri, const Satir* onceki);
    void sozlesme_denetle(Json& veri);
    void taksit_kimlikleri(Json& veri, const Satir* onceki);
    static Json sozlesme_uyarilari(const Json& veri);
    static const char* hareket_hesabi(const std::string& tur);   // "ucret", "emanet" or "ucret_disi"
    std::string yeni_taksit_kimligi();
    FinansGorusu finans_gorusu(const Baglam& b, const std::string& sahip);
    bool finans_okur(const Baglam& b, const Satir& s);
    std::shared_ptr<const Defter> defter(const Baglam& b, const std::string& sahip);
    void finans_disa_ver(const Baglam& b, const Satir& s, Json& j, const KisiAdlari* adlar);
    std::string kisi_adi_bul(const Baglam& b, const std::string& sahip, const std::string& kisi_id,
                             const std::vector<std::string>& dosyalar, const KisiAdlari* adlar);
    Json finans_ozeti(const Baglam& b);
    Json beklenen_odemeler(const Baglam& b, const std::string& kisi_id);
    Json kisi_finansi(const Baglam& b, const Satir& kisi);

    // Notes: text, type and reminder checks, kept marks, the pin and done marks (notlar.cpp).
    void not_denetle(Json& veri);
    void not_hazirla(Json& veri, const Satir* onceki);
    static void not_disa_ver(Json& j);
    static bool not_isareti(const Json& govde);

    // Writings: kinds, body and template checks, list rows, search on the text without markup.
    void yazi_denetle(Json& veri);
    void yazi_disa_ver(const Satir& s, Json& j, bool tam);
    static QString yazi_aranan_metin(const Json& kayit);
    Json yazi_adaylari(const Baglam& b, const QString& metin);
    Json belgeden_yazi(Baglam& b);

    // Access.
    bool bagli_mi(const std::string& a, const std::string& b);
    std::set<std::string> paylasilan_bolumler(const std::string& sahip, const std::string& alici);
    int paylasilan_dosya_sayisi(const std::string& sahip, const std::string& alici);

    // Documents.
    Json belge_kaydi(const Baglam& b, const QSqlQuery& q);
    bool belgeye_erisim(const Baglam& b, const std::string& belge_id, const std::string& sahip,
                        const std::string& yukleyen, const std::string& dosya_id);
    std::string pdf_metni(const std::string& veri);
    std::vector<QString> eski_belgeleri_temizle();
    Json belgeyi_geri_al(Baglam& b);
    QString belge_klasoru() const;

    // AI (yapay_zeka_yollari.cpp).
    yz::Saglayici yz_saglayici() const;
    void yz_kapisi(const Baglam& b);
    void yz_gunluge(const Baglam& b, const std::string& islem, const std::string& sonuc);
    Json yz_sor(Baglam& b, const std::string& islem, const std::string& talimat,
                const std::vector<std::pair<std::string, std::string>>& mesajlar, bool uzun);
    Json yz_dosya_baglami(const Baglam& b, const std::string& dosya_id);
    Json yz_ajanda(const Baglam& b);
    std::vector<Satir> yz_numarali_dosyalar(const Baglam& b, const QString& numara, std::size_t azami);
    Json yz_atiflari(const Baglam& b, const Json& cevap, const std::string& metin);

    // Notices of service.
    struct OkunacakBelge {
        std::string mime, dosya_yolu, metin;
    };
    OkunacakBelge okunacak_belge(const Baglam& b);
    std::vector<Satir> tebligat_adaylari(const Baglam& b, const tebligat::Okuma& o);

    // Community (topluluk.cpp): profiles, substitution postings and their applications.
    void topluluk_yollari();
    bool topluluk_uyesi_mi(const std::string& hesap_id);
    void topluluk_uyeligi_gerekli(const Baglam& b);
    Json topluluk_durumu(const std::string& hesap_id);
    Json topluluk_kisisi(const std::string& hesap_id, bool il_ile);
    Json tevkil_ilani_json(const topluluk_ic::Ilan& ilan, bool basvurdum);
    std::optional<topluluk_ic::Ilan> tevkil_ilani_bul(long long id);
    topluluk_ic::Ilan sahibin_acik_ilani(const Baglam& b);
    void topluluktan_ayril(const std::string& hesap_id);
    void topluluk_tohumu(const std::string& demo_avukat, const std::string& parola);

    // Ready-made reports (raporlar.cpp): the period figures over what the caller may read.
    void rapor_yollari();
    Json donem_raporu(const Baglam& b, const QDate& baslangic, const QDate& bitis);

    Ayarlar ayarlar_;
    std::unique_ptr<Depo> depo_;
    std::unique_ptr<httplib::Server> http_;
    std::vector<Yol> yollar_;
    std::vector<Koleksiyon> koleksiyonlar_;
    Json referans_;
    std::shared_mutex kilit_;
    std::mutex gunluk_kilidi_;
    std::mutex bakma_kilidi_;
    std::map<std::string, std::vector<qint64>> bakmalar_;   // account -> times of its recent look-ups
    std::string kod_anahtari_;                               // key of the stored code hashes

    // Working together (erisim.cpp, gelismeler.cpp): what a write touched, the event log of
    // shares and connections, the developments and the connection report.
    void dokunuldu(Baglam& b, const Satir& s);
    void paylasim_olayi(const std::string& olay, const std::string& sahip, const std::string& alici,
                        const std::string& dosya_id, const std::string& kategori, bool finans, const std::string& yapan_id);
    void baglanti_olayi(const std::string& olay, const std::string& gonderen, const std::string& alici,
                        const std::string& yapan_id);
    void paylasimi_bitir(const QVariant& paylasim_id, const std::string& yapan_id);
    bool dosyayi_silebilir(const Baglam& b, const Satir& dosya);
    static const char* bolum_adi_bul(const std::string& anahtar);   // section key -> its name
    static std::vector<std::string> bolum_sirasi();                 // section keys in dialog order
    void gelisme_yollari();

    // Decision library (kutuphane.cpp): a decision's checks and its citation text, its links to
    // case files (their own table, so that an edit of the decision never drops them), the
    // library's list and search, and reading a decision through a linked case file.
    void kutuphane_yollari();
    void karar_denetle(Json& veri);
    void karar_hazirla(Json& veri, const Satir* onceki);
    static void karar_govdesini_temizle(Json& veri);
    void karar_disa_ver(const Baglam& b, const Satir& s, Json& j, bool tam);
    bool karar_okunur(const Baglam& b, const Satir& karar);
    bool karar_belgesi_okunur(const Baglam& b, const std::string& belge_id, const std::string& sahip);
    void karar_bagini_yaz(const std::string& sahip, long long karar_id, long long dosya_id, const std::string& iliski,
                          bool dilekcede);
    void karar_baglarini_temizle(qint64 sinir);
    std::string karar_atfi(const Json& veri) const;
    Json karar_listesi(Baglam& b);

    // Legal calculations (hesaplamalar.cpp): interest, lawsuit costs, attorney fee and the
    // enforcement cover calculation from the versioned tariff files.
    void hesaplama_yollari();

    // Powers of attorney (vekaletler.cpp): the save's checks, the names shown with a power, the
    // list's filters, and the deadline a resignation starts (returned once, with that save).
    void vekalet_denetle(Json& veri);
    void vekalet_hazirla(Baglam& b, const std::string& sahip, Json& veri, const Satir* onceki);
    void vekalet_disa_ver(const Baglam& b, const Satir& s, Json& j, const KisiAdlari* adlar);
    bool vekalet_suzgeci(const Baglam& b, const Json& kayit);
    void vekalet_cevabi(Json& j);
    Json vekalet_yeni_suresi_;   // made by the save running now (writes hold the lock alone)
};

// The stretch of a text around the first place a search word (already in Turkish lower case)
// occurs; "" when it does not (belgeler.cpp, shared by the document and decision searches).
std::string eslesen(const QString& metin, const QString& kelime);

}  // namespace sunucu
