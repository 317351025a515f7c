#pragma once
// The API client: one method per server operation, each exactly one request. Methods block while
// the network works, so they run only inside background work (calistir), never on the interface
// thread. One client is shared by up to six workers; the token and workspace are guarded.
//
// Argument conventions: std::optional arguments are left out of the request when absent (and, for
// query parameters sent "if set", also when empty); ids are texts; dates travel as ISO dates.
// Methods return the decoded JSON object of the answer, or the bytes for the raw operations.
// Failures: ApiHatasi for every failed call; std::runtime_error for an undecodable success answer.

#include "fotograf_pdf.h"
#include "hata.h"
#include "kayit.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The configured server address: AVELORA_SUNUCU, else the packaged build's default address; every
// trailing "/" removed. Empty means serverless.
QString sunucu_adresi();

class ApiIstemcisi
{
public:
    // Default time limit of one call (connecting, and at most this long without any progress).
    static constexpr std::chrono::milliseconds ZAMAN_ASIMI{15000};

    // A chunk of the installer stream; return false to stop reading.
    using ParcaIslevi = std::function<bool(QByteArrayView parca)>;
    // Called once before the first chunk with the announced length, when the server gave one.
    using BoyutIslevi = std::function<void(std::optional<qint64> boyut)>;

    // Base address; empty takes sunucu_adresi().
    explicit ApiIstemcisi(const QString& adres = QString());
    ~ApiIstemcisi();
    ApiIstemcisi(const ApiIstemcisi&) = delete;
    ApiIstemcisi& operator=(const ApiIstemcisi&) = delete;

    const QString& adres() const { return adres_; }

    // Token of the login (memory only). Written by giris on a worker, forgotten by cikis.
    bool jeton_var() const;
    void cikis();

    // Workspace id sent as "X-Calisma-Alani"; written on the interface thread only.
    void calisma_alani_ayarla(const std::optional<QString>& id);
    std::optional<QString> calisma_alani() const;

    // Called (on the worker thread that made the request) when the server answers
    // calisma_alani_yok, before the error is raised.
    void alan_kayboldu_ayarla(std::function<void()> geri_cagri);

    // Replaces the default limit of 15 s (tests use a short one). Per-call limits stay.
    void zaman_asimi_ayarla(std::chrono::milliseconds sure);

    // Largest answer and longest whole call by kind: JSON answers, documents (and other raw
    // answers and uploads), the installer stream. Beyond them the call fails instead of
    // filling memory or hanging on a server that trickles.
    struct YanitSinirlari
    {
        qint64 json = 64LL * 1024 * 1024;
        qint64 belge = 64LL * 1024 * 1024;
        qint64 kurulum = 1024LL * 1024 * 1024;
        std::chrono::milliseconds json_suresi{std::chrono::minutes(2)};
        std::chrono::milliseconds belge_suresi{std::chrono::minutes(15)};
        std::chrono::milliseconds kurulum_suresi{std::chrono::minutes(60)};
    };
    void yanit_sinirlari_ayarla(const YanitSinirlari& sinirlar);

    // ---- Account and session ----
    Kayit kayit_kodu_iste(const QString& eposta);
    Kayit kayit(const Kayit& kayit_bilgisi);
    Kayit sifirlama_iste(const QString& eposta);
    QByteArray sifirlama_tamamla(const QString& eposta, const QString& kod, const QString& parola);
    // Stores the answer's "jeton" as the token.
    Kayit giris(const QString& eposta, const QString& parola);
    Kayit ben();
    Kayit profil_guncelle(const Kayit& degisiklikler);
    Kayit foto_yukle(const QByteArray& png);
    Kayit foto_sil();
    QByteArray foto();
    Kayit parola_degistir(const QString& eski, const QString& yeni);
    Kayit parola_dogrula(const QString& parola);
    Kayit tercihler();
    // degisiklik: one member, the section name, holding that section's keys.
    Kayit tercih_kaydet(const Kayit& degisiklik);

    // ---- Versions and updates ----
    Kayit surum();
    // Streams the installer at `yol` (must begin with "/surum/indir/", else gecersiz_bilgi before
    // any connection). No read limit, no token or workspace header. A failed status is an ApiHatasi
    // and delivers no chunk.
    void surum_indir(const QString& yol, const ParcaIslevi& parca, const BoyutIslevi& boyut = {});

    // ---- Reference data and user lists ----
    Kayit referans();
    Kayit listeler();
    Kayit liste_ekle(const QString& kategori, const QString& deger);
    Kayit liste_sil(const QString& kategori, const QString& deger);

    // ---- Contacts ----
    Kayit kisiler(const QString& ara = {}, const std::optional<QString>& filtre = {});
    Kayit kisi(const QString& id);
    Kayit kisi_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit kisi_sil(const QString& id);
    Kayit kisi_catisma(const QString& id, bool muvekkil, const std::optional<QString>& haric_dosya = {});
    Kayit kisi_finansi(const QString& id);

    // ---- Case files ----
    Kayit dosyalar(const QString& ara = {}, const std::optional<QString>& durum = {},
                   const std::optional<QString>& kol = {});
    Kayit dosya(const QString& id);
    Kayit dosya_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    // alanlar: any of bekleyen, asama, durum (bekleyen null removes the waiting mark).
    Kayit dosya_surec(const QString& id, const Kayit& alanlar);
    Kayit dosya_sil(const QString& id);
    Kayit dosya_akisi(const QString& id);
    Kayit dosyanin_kararlari(const QString& id);

    // ---- Calendar ----
    Kayit takvim(const std::optional<QDate>& baslangic = {}, const std::optional<QDate>& bitis = {},
                 const std::optional<QString>& dosya_id = {});
    // The same window as local moments, sent as ISO text with the UTC offset (the server compares
    // instants, so the caller's midnight is meant whatever the server's zone).
    Kayit takvim(const QDateTime& baslangic, const QDateTime& bitis);
    Kayit takvim_getir(const QString& id);
    Kayit takvim_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit takvim_tamamla(const QString& id, bool tamamlandi);
    Kayit takvim_sil(const QString& id);

    // ---- Deadlines ----
    Kayit sureler(const QString& durum = QStringLiteral("bekliyor"),
                  const std::optional<QString>& dosya_id = {});
    Kayit sure(const QString& id);
    Kayit sure_sablonlari(const std::optional<QString>& kol = {});
    Kayit sure_hesapla(const QDate& baslangic, qint64 miktar, const QString& birim,
                       const std::optional<QString>& dosya_id = {});
    Kayit sure_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit sure_durum(const QString& id, const QString& durum);
    Kayit sure_sil(const QString& id);

    // ---- Papers ----
    Kayit evraklar(const std::optional<QString>& yon = {}, const std::optional<QString>& dosya_id = {},
                   const QString& ara = {});
    Kayit evrak(const QString& id);
    Kayit evrak_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit evrak_sil(const QString& id);

    // ---- Finance ----
    Kayit finans_ozeti();
    Kayit hareketler(const std::optional<QString>& hesap = {}, const std::optional<QString>& kisi_id = {},
                     const std::optional<QString>& dosya_id = {});
    Kayit hareket_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit hareket_sil(const QString& id);
    Kayit beklenen_odemeler(const std::optional<QString>& kisi_id = {});
    Kayit sozlesmeler(const std::optional<QString>& kisi_id = {});
    Kayit sozlesme(const QString& id);
    Kayit sozlesme_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit sozlesme_sil(const QString& id);

    // ---- Notes ----
    Kayit notlar(const QString& ara = {}, const std::optional<QString>& tur = {}, bool hatirlatmali = false,
                 const std::optional<QString>& dosya_id = {}, const std::optional<QString>& kisi_id = {});
    Kayit not_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    // alan: "sabit" (pinned) or "yapildi" (done).
    Kayit not_isaretle(const QString& id, const QString& alan, bool deger);
    Kayit not_sil(const QString& id);

    // ---- Powers of attorney ----
    Kayit vekaletnameler(const std::optional<QString>& kisi_id = {}, const std::optional<QString>& dosya_id = {},
                         const std::optional<QString>& durum = {}, const QString& ara = {});
    Kayit vekalet_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit vekalet_sil(const QString& id);

    // ---- Decision library ----
    Kayit kararlar(const QString& ara = {}, const std::optional<QString>& etiket = {},
                   const std::optional<QString>& mahkeme = {}, const std::optional<QString>& dosya_id = {});
    Kayit karar(const QString& id);
    Kayit karar_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit karar_sil(const QString& id);
    Kayit karar_bagla(const QString& id, const QString& dosya_id, const QString& iliski,
                      bool dilekcede_kullanildi = false);
    Kayit karar_bagi_kaldir(const QString& id, const QString& dosya_id);

    // ---- History and undo ----
    Kayit islem_gecmisi(const std::optional<qint64>& once = {}, qint64 sinir = 100);
    Kayit silinenler();
    Kayit geri_al(const QString& tablo, const QString& id);

    // ---- Documents ----
    // A photo (.jpg/.jpeg/.png, any case) is sent as a one-page PDF named "<stem>.pdf"; when that
    // conversion fails the file goes unchanged. A file that cannot be read is a non-API failure.
    Kayit belge_yukle(const QString& dosya_yolu, const std::optional<QString>& dosya_id = {});
    Kayit belgeler();
    Kayit belge_ara(const QString& ara);
    Kayit belge(const QString& id);
    QByteArray belge_icerik(const QString& id);
    Kayit belge_sil(const QString& id);
    Kayit tebligat_oku(const QString& id);

    // ---- Writings ----
    Kayit yazilar(const std::optional<QString>& dosya_id = {}, const std::optional<bool>& sablon = {},
                  const QString& ara = {});
    Kayit yazi(const QString& id);
    Kayit yazi_kaydet(const Kayit& kayit, const std::optional<QString>& id = {});
    Kayit yazi_surumu(const QString& id, qint64 no);
    // Sends at most the first 50000 characters of the text.
    Kayit yazi_eslesen_dosya(const QString& metin);
    Kayit yazi_sil(const QString& id);
    Kayit belgeden_yazi(const QString& belge_id);

    // ---- Legal calculations ----
    Kayit hesap_faiz(const Kayit& girdi);
    Kayit hesap_dava(const Kayit& girdi);
    Kayit hesap_vekalet(const Kayit& girdi);
    Kayit hesap_icra(const Kayit& girdi);

    // ---- Support ----
    // Adds the program's version as "surum".
    Kayit geri_bildirim_gonder(const QString& tur, const QString& metin,
                               const std::optional<QString>& ekran = {});
    Kayit geri_bildirimler();

    // ---- AI assistance ----
    Kayit yz_durum();
    Kayit yz_yardim(const Kayit& mesajlar);
    Kayit yz_duzelt(const QStringList& paragraflar, bool uslup = false);
    Kayit yz_belge_tani(const QString& belge_id);
    Kayit yz_taslak(const QString& anlatim, const QString& tur, const std::optional<QString>& dosya_id = {});
    Kayit yz_revize(const QStringList& paragraflar, const QString& istek,
                    const std::optional<QString>& dosya_id = {});

    // ---- Legislation ----
    Kayit mevzuat_madde(const QString& kanun, const QString& madde);
    Kayit mevzuat_atif(const QString& metin);

    // ---- Connections, workspaces and sharing ----
    Kayit baglanti_bul(const std::optional<QString>& baro_kodu, const std::optional<QString>& sicil_no,
                       const std::optional<QString>& calisan_kodu);
    Kayit baglantilar();
    Kayit baglanti_istegi(const QString& alici_id);
    Kayit baglanti_yanitla(const QString& id, bool kabul);
    Kayit baglanti_kaldir(const QString& id);
    Kayit calisma_alanlari();
    Kayit paylasimlar(const std::optional<QString>& dosya_id = {});
    Kayit paylas(const QString& alici_id, const std::optional<QString>& dosya_id = {}, bool finans = false,
                 const std::optional<QString>& kategori = {});
    Kayit paylasim_kaldir(const QString& id);
    Kayit gelismeler(const std::optional<QDate>& baslangic = {}, const std::optional<QDate>& bitis = {},
                     const std::optional<QString>& kisi_id = {}, qint64 sinir = 40, qint64 gun = 7);
    Kayit baglanti_raporu(const std::optional<QDate>& baslangic = {}, const std::optional<QDate>& bitis = {},
                          const std::optional<QString>& kisi_id = {});

    // ---- Community and substitution postings ----
    Kayit topluluk_profil();
    Kayit topluluk_profil_kaydet(const Kayit& kayit);
    Kayit topluluk_ayril();
    Kayit topluluk_uyeleri(const QString& ara = {}, const std::optional<QString>& il = {},
                           const std::optional<QString>& alan = {});
    Kayit tevkil_ilanlari(const std::optional<QString>& il = {});
    Kayit tevkil_ilan_ver(const Kayit& kayit);
    Kayit tevkil_benim();
    Kayit tevkil_ozet();
    Kayit tevkil_ilan_kapat(const QString& id);
    Kayit tevkil_basvur(const QString& id, const std::optional<QString>& mesaj = {});
    Kayit tevkil_sec(const QString& id, const QString& basvuru_id);
    Kayit tevkil_basvuru_geri_cek(const QString& basvuru_id);

    // ---- Reports and error reports ----
    Kayit donem_raporu(const QDate& baslangic, const QDate& bitis);
    Kayit hata_bildir(const Kayit& kayit);

    // One multipart part: a file when dosya_adi is set, else a plain form field.
    struct Parca
    {
        QString ad;
        QByteArray veri;
        std::optional<QString> dosya_adi;
        QString tur; // content type of a file part
    };
    using Sorgu = std::vector<std::pair<QString, QString>>;

    // What one request carries besides method and path.
    struct Secenekler
    {
        Sorgu sorgu;                                      // already decided which keys go
        std::optional<Kayit> govde;                       // JSON body
        std::vector<Parca> parcalar;                      // multipart body
        std::optional<std::chrono::milliseconds> sure;   // replaces the default limit
    };

private:
    struct Ic;
    struct Yanit;

    // One request: the decoded JSON object of the answer.
    Kayit _istek(const char* yontem, const QString& yol, const Secenekler& secenekler = {});
    // One request in raw mode: the answer's bytes.
    QByteArray _ham_istek(const char* yontem, const QString& yol, const Secenekler& secenekler = {});
    Yanit _gonder(const char* yontem, const QString& yol, const Secenekler& secenekler,
                  const ParcaIslevi* akis, const BoyutIslevi* boyut, bool ham = false);

    QString adres_;
    mutable std::mutex kilit_;
    std::optional<QString> jeton_;
    std::optional<QString> calisma_alani_;
    std::function<void()> alan_kayboldu_;
    std::chrono::milliseconds varsayilan_sure_{ZAMAN_ASIMI};
    YanitSinirlari sinirlar_;
    std::unique_ptr<Ic> ic_;
};

using ApiIstemcisiPtr = std::shared_ptr<ApiIstemcisi>;

namespace api_yardim {
// Percent-encoding of UTF-8 with only A-Z a-z 0-9 - . _ ~ left as they are.
QByteArray yuzde_kodla(const QString& deger);
// A path segment: the characters a URL path carries as they are stay, everything else is encoded,
// so an id stays one segment.
QByteArray yol_parcasi(const QString& deger);
// "k=v&k=v" with every key and value fully encoded.
QByteArray sorgu_metni(const ApiIstemcisi::Sorgu& sorgu);
// The first n characters (code points) of a text, never cutting a surrogate pair.
QString ilk_karakterler(const QString& metin, qsizetype n);
// True when http:// may be used for this host (loopback only).
bool duz_http_izinli(const QString& host);
// True for an installer path this client downloads from: under "/surum/indir/", no ".." segment.
bool indirme_yolu_gecerli(const QString& yol);
} // namespace api_yardim
