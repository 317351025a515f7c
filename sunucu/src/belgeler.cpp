// Document archive: uploads judged by their content, stored under names the server makes,
// and a text search over the text of PDF files.
#include "sunucu.h"

#include <httplib.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <memory>

namespace sunucu {

namespace {

constexpr long long AZAMI_BELGE = 25LL * 1024 * 1024;

// The type is read from the first bytes; the file name and the declared type are not trusted.
std::string belge_turu(const std::string& veri)
{
    if (veri.size() >= 5 && veri.compare(0, 5, "%PDF-") == 0)
        return "application/pdf";
    if (veri.size() >= 8 && veri.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return "image/png";
    if (veri.size() >= 3 && veri.compare(0, 3, "\xFF\xD8\xFF") == 0)
        return "image/jpeg";
    return "";
}

std::string pdf_metni(const std::string& veri)
{
    std::vector<char> kopya(veri.begin(), veri.end());
    std::unique_ptr<poppler::document> belge(poppler::document::load_from_raw_data(kopya.data(), static_cast<int>(kopya.size())));
    if (!belge || belge->is_locked())
        return "";
    std::string metin;
    for (int i = 0; i < belge->pages() && metin.size() < 2'000'000; ++i) {
        std::unique_ptr<poppler::page> sayfa(belge->create_page(i));
        if (!sayfa)
            continue;
        const poppler::byte_array b = sayfa->text().to_utf8();
        metin.append(b.begin(), b.end());
        metin += '\n';
    }
    return metin;
}

// Shown name: the last path component of what the client sent, without control characters.
std::string gorunen_ad(const std::string& ham)
{
    QString ad = qs(ham).section('/', -1).section('\\', -1);
    QString temiz;
    for (QChar c : ad)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            temiz += c;
    temiz = temiz.trimmed().left(200);
    return temiz.isEmpty() ? "belge" : ss(temiz);
}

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

}  // namespace

QString Sunucu::belge_klasoru() const { return QDir(ayarlar_.klasor).filePath(QStringLiteral("belgeler")); }

bool Sunucu::belgeye_erisim(const Baglam& b, const std::string& sahip, const std::string& yukleyen, const std::string& dosya_id)
{
    if (!b.alanda && sahip == b.hesap_id)
        return true;
    if (b.alanda && sahip != b.sahip)
        return false;
    if (b.alanda && (b.bolumler.count("evrak") || yukleyen == b.hesap_id))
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
    if (!dosya_id.empty()) {
        auto d = satir_bul(dosya_id);
        if (d && d->sahip == ss(q.value(1).toString()))
            j["dosya"] = dosya_etiketi(*d);
    }
    // The record that holds this document, when one does.
    for (const auto& [tablo, anahtar] : {std::pair{"evrak", "evrak"}, std::pair{"vekaletnameler", "vekalet_id"},
                                          std::pair{"sozlesmeler", "sozlesme_id"}}) {
        for (const Satir& s : satirlar(tablo, {ss(q.value(1).toString())})) {
            if (s.veri.value("belge_id", Json(nullptr)) == j["id"] && erisim_var(b, s)) {
                j[anahtar] = std::string(anahtar) == "evrak" ? Json(kayit_adi(s)) : Json(std::to_string(s.id));
                break;
            }
        }
    }
    j["olusturma"] = ss(q.value(7).toString());
    return j;
}

#define BELGE_ALANLARI "id, sahip, yukleyen, ad, mime, boyut, dosya_id, olusturma, depo_adi, metin"

void Sunucu::belge_yollari()
{
    auto bul = [this](Baglam& b) {
        const std::string id = b.p("belge_id");
        if (!yalniz_rakam(id) || id.size() > 15)
            hata(404, "belge_bulunamadi");
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE id = ?"), {std::stoll(id)});
        if (!q.next() || !belgeye_erisim(b, ss(q.value(1).toString()), ss(q.value(2).toString()), ss(q.value(6).toString())))
            hata(404, "belge_bulunamadi");
        return q;
    };

    yol("POST", "/belgeler", Erisim::Veri, [this](Baglam& b) {
        if (!b.istek.is_multipart_form_data() || !b.istek.has_file("dosya"))
            hata(400, "gecersiz_bilgi");
        const auto dosya = b.istek.get_file_value("dosya");
        if (dosya.content.empty())
            hata(400, "belge_bos");
        if (static_cast<long long>(dosya.content.size()) > AZAMI_BELGE)
            hata(413, "belge_cok_buyuk");
        const std::string mime = belge_turu(dosya.content);
        if (mime.empty())
            hata(400, "belge_bicimi_gecersiz");

        std::string sahip = b.sahip;
        std::string dosya_id = b.istek.has_file("dosya_id") ? kirp(b.istek.get_file_value("dosya_id").content) : "";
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
        if (kullanilan + static_cast<long long>(dosya.content.size()) > ayarlar_.belge_kotasi)
            hata(413, "belge_kotasi_doldu");

        const std::string depo_adi = rastgele_hex(16) + ".bin";
        QSaveFile f(QDir(belge_klasoru()).filePath(qs(depo_adi)));
        if (!f.open(QIODevice::WriteOnly) || f.write(dosya.content.data(), static_cast<qint64>(dosya.content.size())) < 0 || !f.commit())
            hata(500, "sunucu_hatasi");
        const std::string metin = mime == "application/pdf" ? pdf_metni(dosya.content) : "";
        QSqlQuery e = depo_->calistir(
            QStringLiteral("INSERT INTO belgeler (sahip, yukleyen, ad, mime, boyut, dosya_id, depo_adi, metin, olusturma) "
                           "VALUES (?,?,?,?,?,?,?,?,?)"),
            {qs(sahip), qs(b.hesap_id), qs(gorunen_ad(dosya.filename)), qs(mime), static_cast<qlonglong>(dosya.content.size()),
             dosya_id.empty() ? QVariant() : QVariant(qs(dosya_id)), qs(depo_adi), qs(metin), qs(Saat::iso_simdi())});
        b.sahip = sahip;
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE id = ?"), {e.lastInsertId()});
        q.next();
        return belge_kaydi(b, q);
    });

    yol("GET", "/belgeler", Erisim::Veri, [this](Baglam& b) {
        Json liste = Json::array();
        for (const std::string& sahip : gorunen_sahipler(b)) {
            QSqlQuery q = depo_->calistir(QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE sahip = ? ORDER BY id DESC"),
                                          {qs(sahip)});
            while (q.next())
                if (belgeye_erisim(b, sahip, ss(q.value(2).toString()), ss(q.value(6).toString())))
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
            QSqlQuery q = depo_->calistir(QStringLiteral("SELECT " BELGE_ALANLARI " FROM belgeler WHERE sahip = ? ORDER BY id DESC"),
                                          {qs(sahip)});
            while (q.next()) {
                if (!belgeye_erisim(b, sahip, ss(q.value(2).toString()), ss(q.value(6).toString())))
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

    yol("DELETE", "/belgeler/{belge_id}", Erisim::Veri, [this, bul](Baglam& b) {
        QSqlQuery q = bul(b);
        const QString depo_adi = q.value(8).toString();
        b.sahip = ss(q.value(1).toString());
        depo_->calistir(QStringLiteral("DELETE FROM belgeler WHERE id = ?"), {q.value(0)});
        QFile::remove(QDir(belge_klasoru()).filePath(depo_adi));
        return Json::object();
    });
}

}  // namespace sunucu
