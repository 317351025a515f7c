// Document archive: uploads judged by their content, stored under names the server makes,
// and a text search over the text of PDF, Word and UDF files.
#include "sunucu.h"
#include "yazi_donusumu.h"

#include <httplib.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <cstdlib>
#include <memory>

#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define AVELORA_ADRES_DENETIMI 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AVELORA_ADRES_DENETIMI 1
#endif
#endif

namespace sunucu {

namespace {

constexpr long long AZAMI_BELGE = 25LL * 1024 * 1024;
constexpr qsizetype AZAMI_PDF_METNI = 4 * 1024 * 1024;

// The type is read from the first bytes (and a ZIP's table of contents); the file name and the
// declared type are not trusted.
std::string belge_turu(const std::string& veri)
{
    if (veri.size() >= 5 && veri.compare(0, 5, "%PDF-") == 0)
        return "application/pdf";
    if (veri.size() >= 8 && veri.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return "image/png";
    if (veri.size() >= 3 && veri.compare(0, 3, "\xFF\xD8\xFF") == 0)
        return "image/jpeg";
    // A ZIP is a Word or UDF document by what it holds; any other ZIP is refused.
    switch (yazi::kap_turu(veri)) {
    case yazi::Kap::word:
        return yazi::WORD_TURU;
    case yazi::Kap::udf:
        return yazi::UDF_TURU;
    default:
        return "";
    }
}

// The text of a Word or UDF document, for the search. One that inflates past the limits is
// refused; one that cannot be read is kept as it came, without text.
std::string belge_duz_metni(const std::string& mime, const std::string& veri)
{
    try {
        const yazi::Donusum d = mime == yazi::WORD_TURU ? yazi::word_donustur(veri) : yazi::udf_donustur(veri);
        return ss(d.duz_metin.left(AZAMI_PDF_METNI));
    } catch (const HttpHatasi& h) {
        if (h.durum == 413)
            throw;
        return "";
    }
}

// Shown name: the last path component of what the client sent, without control characters.
std::string gorunen_ad(const std::string& ham)
{
    QString ad = yon_karakterlerini_at(qs(ham).section('/', -1).section('\\', -1));
    QString temiz;
    for (QChar c : ad)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            temiz += c;
    temiz = temiz.trimmed().left(200);
    return temiz.isEmpty() ? "belge" : ss(temiz);
}

}  // namespace

// The stretch of text around the first search word, for the search results.
std::string eslesen(const QString& metin, const QString& kelime)
{
    const QString kucuk = tr_kucuk(metin);
    const qsizetype yer = kucuk.indexOf(kelime);
    if (yer < 0)
        return "";
    const qsizetype bas = std::max<qsizetype>(0, yer - 60);
    return ss(metin.mid(bas, kelime.size() + 120).simplified());
}

// The reading child: poppler on one file, its text on standard output. A hostile file can at
// worst end this process, which the server sees as a document without text.
int pdf_okuyucu_calistir(const QString& yol, const QString& test_davranisi)
{
    if (test_davranisi == QLatin1String("dongu")) {
        volatile unsigned long sayac = 0;
        for (;;)
            sayac = sayac + 1;
    }
    if (test_davranisi == QLatin1String("cokme"))
        std::abort();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QByteArray veri = f.readAll();
    std::unique_ptr<poppler::document> belge(poppler::document::load_from_raw_data(veri.data(), static_cast<int>(veri.size())));
    if (!belge || belge->is_locked())
        return 0;
    std::string metin;
    for (int i = 0; i < belge->pages() && metin.size() < static_cast<std::size_t>(AZAMI_PDF_METNI); ++i) {
        std::unique_ptr<poppler::page> sayfa(belge->create_page(i));
        if (!sayfa)
            continue;
        const poppler::byte_array b = sayfa->text().to_utf8();
        metin.append(b.begin(), b.end());
        metin += '\n';
    }
    std::fwrite(metin.data(), 1, std::min(metin.size(), static_cast<std::size_t>(AZAMI_PDF_METNI)), stdout);
    return 0;
}

// Reads a stored PDF in a child process with limits of CPU time, memory (not under the address
// sanitizer, which needs a vast address space) and wall-clock time. Called without the lock.
std::string Sunucu::pdf_metni(const std::string& yol)
{
    if (ayarlar_.okuyucu_programi.isEmpty())
        return "";
    QProcess cocuk;
    QStringList arg{QStringLiteral("--pdf-oku"), qs(yol)};
    if (!ayarlar_.test_pdf_okuyucu.isEmpty())
        arg << QStringLiteral("--test-pdf-okuyucu") << ayarlar_.test_pdf_okuyucu;
    cocuk.setProgram(ayarlar_.okuyucu_programi);
    cocuk.setArguments(arg);
    cocuk.setStandardInputFile(QProcess::nullDevice());
    cocuk.setStandardErrorFile(QProcess::nullDevice());
    const rlim_t sure = static_cast<rlim_t>(ayarlar_.pdf_sure_sn);
    const rlim_t bellek = static_cast<rlim_t>(ayarlar_.pdf_bellek_mb) * 1024 * 1024;
    cocuk.setChildProcessModifier([sure, bellek] {
        const rlimit cpu{sure, sure + 1}, cekirdek{0, 0};
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &cekirdek);
#ifndef AVELORA_ADRES_DENETIMI
        const rlimit adres{bellek, bellek};
        setrlimit(RLIMIT_AS, &adres);
#else
        (void)bellek;
#endif
    });
    cocuk.start();
    if (!cocuk.waitForStarted(10000))
        return "";
    QByteArray metin;
    QElapsedTimer gecen;
    gecen.start();
    const qint64 son = (static_cast<qint64>(sure) * 2 + 10) * 1000;
    while (cocuk.state() != QProcess::NotRunning && gecen.elapsed() < son && metin.size() <= AZAMI_PDF_METNI) {
        cocuk.waitForReadyRead(200);
        metin += cocuk.readAllStandardOutput();
    }
    if (cocuk.state() != QProcess::NotRunning) {
        cocuk.kill();
        cocuk.waitForFinished(5000);
        return "";
    }
    metin += cocuk.readAllStandardOutput();
    if (cocuk.exitStatus() != QProcess::NormalExit || cocuk.exitCode() != 0)
        return "";
    return metin.left(AZAMI_PDF_METNI).toStdString();
}

QString Sunucu::belge_klasoru() const { return QDir(ayarlar_.klasor).filePath(QStringLiteral("belgeler")); }

// A document follows the records that hold it: one attached to a money movement or a fee
// contract opens only where those open. Others open with the documents section, for their
// uploader, or with their case file.
bool Sunucu::belgeye_erisim(const Baglam& b, const std::string& belge_id, const std::string& sahip,
                            const std::string& yukleyen, const std::string& dosya_id)
{
    if (!b.alanda && sahip == b.hesap_id)
        return true;
    if (b.alanda && sahip != b.sahip)
        return false;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT " "id FROM kayitlar WHERE belge_id = ? AND sahip = ? AND silinme IS NULL "
                       "AND tablo IN ('hareketler', 'sozlesmeler')"),
        {qs(belge_id), qs(sahip)});
    bool para_belgesi = false;
    while (q.next()) {
        para_belgesi = true;
        if (auto s = satir_bul(q.value(0).toLongLong()); s && erisim_var(b, *s))
            return true;
    }
    if (para_belgesi)
        return false;
    if (b.alanda && (b.bolumler.count("evrak") || yukleyen == b.hesap_id))
        return true;
    if (karar_belgesi_okunur(b, belge_id, sahip))   // the PDF of a decision the caller reads
        return true;
    return dosyaya_erisim(b, sahip, dosya_id, nullptr);
}

Json Sunucu::belge_kaydi(const Baglam& b, const QSqlQuery& q)
{
    // id, sahip, yukleyen, ad, mime, boyut, dosya_id, olusturma
    Json j = Json::object();
    j["id"] = ss(q.value(0).toString());
    j["ad"] = ss(q.value(3).toString());
    j["mime"] = ss(q.value(4).toString());
    j["boyut"] = q.value(5).toLongLong();
    j["metin_ocr"] = false;
    const std::string dosya_id = ss(q.value(6).toString());
    j["dosya_id"] = dosya_id.empty() ? Json(nullptr) : Json(dosya_id);
    const std::string sahip = ss(q.value(1).toString());
    if (!dosya_id.empty()) {
        if (Json etiket = bagli_dosya_etiketi(b, sahip, dosya_id); !etiket.is_null())
            j["dosya"] = etiket;
    }
    // The records that hold this document, found by index (newest first).
    QSqlQuery tutan = depo_->calistir(
        QStringLiteral("SELECT " "id FROM kayitlar WHERE belge_id = ? AND sahip = ? AND silinme IS NULL "
                       "AND tablo IN ('evrak', 'vekaletnameler', 'sozlesmeler') ORDER BY id DESC"),
        {qs(j["id"].get<std::string>()), qs(sahip)});
    while (tutan.next()) {
        auto s = satir_bul(tutan.value(0).toLongLong());
        if (!s || !erisim_var(b, *s))
            continue;
        const char* anahtar = s->tablo == "evrak" ? "evrak" : s->tablo == "vekaletnameler" ? "vekalet_id" : "sozlesme_id";
        if (!j.contains(anahtar))
            j[anahtar] = s->tablo == "evrak" ? Json(kayit_adi(*s)) : Json(std::to_string(s->id));
    }
    j["olusturma"] = ss(q.value(7).toString());
    return j;
}

#define BELGE_ALANLARI "id, sahip, yukleyen, ad, mime, boyut, dosya_id, olusturma, depo_adi, metin"

// Removes the records of documents deleted more than 30 days ago; their files are for the
// caller to remove once this is committed.
std::vector<QString> Sunucu::eski_belgeleri_temizle()
{
    const qint64 sinir = Saat::saniye() - SAKLAMA_GUNU * 86400LL;
    std::vector<QString> dosyalar;
    QSqlQuery q = depo_->calistir(QStringLiteral("SELECT depo_adi FROM belgeler WHERE silinme IS NOT NULL AND silinme < ?"), {sinir});
    while (q.next())
        dosyalar.push_back(QDir(belge_klasoru()).filePath(q.value(0).toString()));
    depo_->calistir(QStringLiteral("DELETE FROM belgeler WHERE silinme IS NOT NULL AND silinme < ?"), {sinir});
    return dosyalar;
}

Json Sunucu::belgeyi_geri_al(Baglam& b)
{
    const std::string id = b.p("kayit_id");
    const qint64 sinir = Saat::saniye() - SAKLAMA_GUNU * 86400LL;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE id = ? AND silinme IS NOT NULL AND silinme >= ?"),
        {yalniz_rakam(id) && id.size() < 16 ? QVariant(std::stoll(id)) : QVariant(-1), sinir});
    if (!q.next() || !belgeye_erisim(b, id, ss(q.value(1).toString()), ss(q.value(2).toString()), ss(q.value(6).toString())))
        hata(404, "kayit_bulunamadi");
    depo_->calistir(QStringLiteral("UPDATE belgeler SET silinme = NULL, silinme_metin = NULL, silen = NULL WHERE id = ?"), {q.value(0)});
    b.sahip = ss(q.value(1).toString());
    b.islem_tablo = "belgeler";
    b.islem_kayit = ss(q.value(0).toString());
    b.islem_dosya = ss(q.value(6).toString());
    QSqlQuery yeni = depo_->calistir(QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE id = ?"), {q.value(0)});
    yeni.next();
    return belge_kaydi(b, yeni);
}

void Sunucu::belge_yollari()
{
    auto bul = [this](Baglam& b) {
        const std::string id = b.p("belge_id");
        if (!yalniz_rakam(id) || id.size() > 15)
            hata(404, "belge_bulunamadi");
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE id = ? AND silinme IS NULL"),
                                      {std::stoll(id)});
        if (!q.next() || !belgeye_erisim(b, id, ss(q.value(1).toString()), ss(q.value(2).toString()), ss(q.value(6).toString())))
            hata(404, "belge_bulunamadi");
        return q;
    };

    yol("POST", "/belgeler", Erisim::Veri, [this](Baglam& b) {
        if (!b.istek.is_multipart_form_data() || !b.parca_var("dosya"))
            hata(400, "gecersiz_bilgi");
        const YuklenenParca& dosya = b.parca("dosya");
        if (dosya.icerik.empty())
            hata(400, "belge_bos");
        if (static_cast<long long>(dosya.icerik.size()) > AZAMI_BELGE)
            hata(413, "belge_cok_buyuk");
        const std::string mime = belge_turu(dosya.icerik);
        if (mime.empty())
            hata(400, "belge_bicimi_gecersiz");

        auto sahibi_bul = [&] {
            const std::string dosya_id = b.parca_var("dosya_id") ? kirp(b.parca("dosya_id").icerik) : "";
            std::string sahip = b.sahip;
            if (!dosya_id.empty()) {
                auto d = satir_bul(dosya_id);
                if (!d || d->tablo != "dosyalar" || !erisim_var(b, *d))
                    hata(404, "kayit_bulunamadi", {{"alan", "dosya_id"}});
                sahip = d->sahip;
            } else if (b.alanda && b.bolumler.empty()) {
                hata(403, "calisma_alani_yok");
            }
            const long long kullanilan = depo_->tek(QStringLiteral("SELECT COALESCE(SUM(boyut), 0) FROM belgeler WHERE sahip = ?"),
                                                    {qs(sahip)})->toLongLong();
            if (kullanilan + static_cast<long long>(dosya.icerik.size()) > ayarlar_.belge_kotasi)
                hata(413, "belge_kotasi_doldu");
            return std::pair{sahip, dosya_id};
        };
        sahibi_bul();   // refuse early, before the file is written and read

        const std::string depo_adi = rastgele_hex(16) + ".bin";
        const QString yol = QDir(belge_klasoru()).filePath(qs(depo_adi));
        QSaveFile f(yol);
        if (!f.open(QIODevice::WriteOnly) || f.write(dosya.icerik.data(), static_cast<qint64>(dosya.icerik.size())) < 0 || !f.commit())
            hata(500, "sunucu_hatasi");
        try {
            std::string metin;
            if (mime == "application/pdf")
                kilitsiz(b, [&] { metin = pdf_metni(ss(yol)); });
            if (mime == yazi::WORD_TURU || mime == yazi::UDF_TURU)
                kilitsiz(b, [&] { metin = belge_duz_metni(mime, dosya.icerik); });
            // The lock was let go while the PDF was read: the case file and the quota are checked again.
            const auto [sahip, dosya_id] = sahibi_bul();
            QSqlQuery e = depo_->calistir(
                QStringLiteral("INSERT INTO belgeler (sahip, yukleyen, ad, mime, boyut, dosya_id, depo_adi, metin, olusturma) "
                               "VALUES (?,?,?,?,?,?,?,?,?)"),
                {qs(sahip), qs(b.hesap_id), qs(gorunen_ad(dosya.dosya_adi)), qs(mime), static_cast<qlonglong>(dosya.icerik.size()),
                 dosya_id.empty() ? QVariant() : QVariant(qs(dosya_id)), qs(depo_adi), qs(metin), qs(Saat::iso_simdi())});
            b.sahip = sahip;
            b.islem_tablo = "belgeler";
            b.islem_kayit = ss(e.lastInsertId().toString());
            b.islem_dosya = dosya_id;
            QSqlQuery q = depo_->calistir(QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE id = ?"), {e.lastInsertId()});
            q.next();
            return belge_kaydi(b, q);
        } catch (...) {
            QFile::remove(yol);
            throw;
        }
    }, 40 * 1024 * 1024);

    yol("GET", "/belgeler", Erisim::Veri, [this](Baglam& b) {
        Json liste = Json::array();
        for (const std::string& sahip : gorunen_sahipler(b)) {
            QSqlQuery q = depo_->calistir(
                QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE sahip = ? AND silinme IS NULL ORDER BY id DESC"), {qs(sahip)});
            while (q.next())
                if (belgeye_erisim(b, ss(q.value(0).toString()), sahip, ss(q.value(2).toString()), ss(q.value(6).toString())))
                    liste.push_back(belge_kaydi(b, q));
        }
        return Json{{"belgeler", liste}};
    });

    yol("GET", "/belgeler/ara", Erisim::Veri, [this](Baglam& b) {
        Json liste = Json::array();
        const QStringList kelimeler = tr_kucuk(qs(kirp(b.sorgu("ara")))).split(' ', Qt::SkipEmptyParts);
        if (kelimeler.isEmpty())
            return Json{{"belgeler", liste}};
        for (const std::string& sahip : gorunen_sahipler(b)) {
            QSqlQuery q = depo_->calistir(
                QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE sahip = ? AND silinme IS NULL ORDER BY id DESC"), {qs(sahip)});
            while (q.next()) {
                if (!belgeye_erisim(b, ss(q.value(0).toString()), sahip, ss(q.value(2).toString()), ss(q.value(6).toString())))
                    continue;
                const QString metin = q.value(9).toString();
                const QString aranan = tr_kucuk(metin + '\n' + q.value(3).toString());
                if (!std::all_of(kelimeler.begin(), kelimeler.end(), [&](const QString& k) { return aranan.contains(k); }))
                    continue;
                Json j = belge_kaydi(b, q);
                j["eslesen"] = eslesen(metin, kelimeler.first());
                liste.push_back(j);
                if (liste.size() >= 50)
                    break;
            }
        }
        return Json{{"belgeler", liste}};
    });

    yol("GET", "/belgeler/{belge_id}", Erisim::Veri, [this, bul](Baglam& b) {
        QSqlQuery q = bul(b);
        return belge_kaydi(b, q);
    });

    yol("GET", "/belgeler/{belge_id}/icerik", Erisim::Veri, [this, bul](Baglam& b) {
        QSqlQuery q = bul(b);
        QFile f(QDir(belge_klasoru()).filePath(q.value(8).toString()));
        if (!f.open(QIODevice::ReadOnly))
            hata(404, "belge_dosyasi_yok");
        b.yanit.set_content(f.readAll().toStdString(), ss(q.value(4).toString()));
        b.ham = true;
        return Json::object();
    });

    // Kept 30 days like every other record; the file goes only when the record is gone for good.
    yol("DELETE", "/belgeler/{belge_id}", Erisim::Veri, [this, bul](Baglam& b) {
        eskileri_temizle();
        QSqlQuery q = bul(b);
        b.sahip = ss(q.value(1).toString());
        b.islem_tablo = "belgeler";
        b.islem_kayit = ss(q.value(0).toString());
        b.islem_dosya = ss(q.value(6).toString());
        depo_->calistir(QStringLiteral("UPDATE belgeler SET silinme = ?, silinme_metin = ?, silen = ? WHERE id = ?"),
                        {Saat::saniye(), qs(Saat::iso_simdi()), qs(b.hesap_id), q.value(0)});
        return Json::object();
    });
}

}  // namespace sunucu
