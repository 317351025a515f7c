// Writings and templates of the writing desk: what the generic record storage does not know
// about them. Their kind and page are checked on every save, a template is never tied to a case
// file, list rows name the kind and the case file without carrying the page, and the search reads
// the page's text, not its markup.
#include "sunucu.h"
#include "yazi_donusumu.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace sunucu {

namespace {

constexpr std::size_t AZAMI_YAZI_GOVDESI = 2 * 1024 * 1024;   // bytes of one page's HTML
constexpr qsizetype AZAMI_YAZI_BASLIGI = 300;                  // characters of a title
const char* const ADSIZ_YAZI = "Adsız yazı";
constexpr qsizetype AZAMI_ESLESME_METNI = 50000;   // characters of a page read for its case file
constexpr std::size_t AZAMI_ADAY = 3;

// Text as the matching compares it: composed, Turkish small letters, single spaces.
QString eslesme_bicimi(const QString& metin)
{
    static const QRegularExpression bosluk(QStringLiteral("[\\s\\x{00A0}\\x{2028}\\x{2029}]+"));
    return tr_kucuk(metin.normalized(QString::NormalizationForm_C)).replace(bosluk, QStringLiteral(" "));
}

// The needle as a whole word or phrase: no letter or digit right before or after it.
bool sinirli_geciyor(const QString& samanlik, const QString& igne)
{
    if (igne.isEmpty())
        return false;
    for (qsizetype yer = samanlik.indexOf(igne); yer >= 0; yer = samanlik.indexOf(igne, yer + 1)) {
        const qsizetype son = yer + igne.size();
        const bool once = yer == 0 || !samanlik[yer - 1].isLetterOrNumber();
        const bool sonra = son >= samanlik.size() || !samanlik[son].isLetterOrNumber();
        if (once && sonra)
            return true;
    }
    return false;
}

// A docket number ("2024/123") in the text, with or without " E." after it, but not as a
// decision number ("2024/123 K.").
bool numara_geciyor(const QString& metin, const QString& esas)
{
    static const QRegularExpression bicim(QStringLiteral("^\\s*(\\d{4})\\s*/\\s*(\\d{1,7})"));
    const auto m = bicim.match(esas);
    if (!m.hasMatch())
        return sinirli_geciyor(metin, eslesme_bicimi(esas.trimmed()));
    const QRegularExpression desen(QStringLiteral("(?<![\\d/])%1\\s*/\\s*0*%2(?![\\d/])(?!\\s*(?:k\\b|k\\.|karar))")
                                       .arg(m.captured(1), QString::number(m.captured(2).toLongLong())));
    return desen.match(metin).hasMatch();
}

// The court or office of a case file as a pattern: province, district or both, the number and
// the kind ("istanbul 3. asliye hukuk", "ankara çankaya 4. asliye hukuk", "bakırköy 3. asliye hukuk").
std::optional<QRegularExpression> birim_deseni(const Json& dosya)
{
    const QString il = eslesme_bicimi(qs(metin_ya_da_bos(dosya, "birim_il"))).trimmed();
    const QString ilce = eslesme_bicimi(qs(metin_ya_da_bos(dosya, "birim_ilce"))).trimmed();
    const QString tur = eslesme_bicimi(qs(metin_ya_da_bos(dosya, "birim_turu"))).trimmed();
    const QString no = qs(metin_ya_da_bos(dosya, "birim_no")).trimmed();
    if (il.isEmpty() || tur.isEmpty())
        return std::nullopt;
    auto kac = [](const QString& s) { return QRegularExpression::escape(s).replace(QStringLiteral("\\ "), QStringLiteral("\\s+")); };
    // A district's courthouse is often named without its province ("Bakırköy 3. Asliye Hukuk").
    QString yer = kac(il);
    if (!ilce.isEmpty() && ilce != QLatin1String("merkez"))
        yer = QStringLiteral("(?:%1(?:\\s+%2)?|%2)").arg(kac(il), kac(ilce));
    QString desen = QStringLiteral("(?<![\\p{L}\\d])") + yer + QStringLiteral("\\s+");
    if (!no.isEmpty())
        desen += no + QStringLiteral("\\s*\\.?\\s*");
    desen += kac(tur);
    return QRegularExpression(desen, QRegularExpression::UseUnicodePropertiesOption);
}

}  // namespace

void Sunucu::yazi_denetle(Json& veri)
{
    // The flag first, as the other records check their flags before their fields.
    auto sablon = veri.find("sablon");
    if (sablon != veri.end() && !sablon->is_null() && !sablon->is_boolean())
        hata(400, "gecersiz_bilgi", {{"alan", "sablon"}});
    veri["sablon"] = dogru_mu(veri, "sablon");

    auto tur = veri.find("tur");
    if (tur == veri.end() || tur->is_null())
        veri["tur"] = "dilekce";
    else if (!tur->is_string() || yazi::tur_adi(tur->get<std::string>()).empty())
        hata(400, "tur_gecersiz", {{"alan", "tur"}});

    auto govde = veri.find("govde");
    if (govde == veri.end() || govde->is_null())
        veri["govde"] = "";
    else if (!govde->is_string())
        hata(400, "gecersiz_bilgi", {{"alan", "govde"}});
    else if (govde->get_ref<const std::string&>().size() > AZAMI_YAZI_GOVDESI)
        hata(413, "yazi_cok_buyuk", {{"sinir_mb", AZAMI_YAZI_GOVDESI / (1024 * 1024)}});

    const QString baslik = qs(metin_al(veri, "baslik")).trimmed();
    if (baslik.size() > AZAMI_YAZI_BASLIGI || kontrol_karakteri_var(ss(baslik)))
        hata(400, "gecersiz_bilgi", {{"alan", "baslik"}});
    veri["baslik"] = baslik.isEmpty() ? std::string(ADSIZ_YAZI) : ss(baslik);

    // A template serves every case file: choosing one for it makes a new writing on the client,
    // so a case file sent with a template is not kept.
    if (veri["sablon"].get<bool>())
        veri["dosya_id"] = nullptr;
}

void Sunucu::yazi_disa_ver(const Satir& s, Json& j, bool tam)
{
    // Read tolerantly: a record stored before the checks still lists.
    std::string tur = metin_ya_da_bos(s.veri, "tur");
    if (yazi::tur_adi(tur).empty())
        tur = "dilekce";
    j["tur"] = tur;
    j["tur_adi"] = yazi::tur_adi(tur);
    j["sablon"] = dogru_mu(s.veri, "sablon");
    if (!j.contains("baslik") || !j["baslik"].is_string())
        j["baslik"] = ADSIZ_YAZI;
    if (!j.contains("govde") || !j["govde"].is_string())
        j["govde"] = "";
    if (!j.contains("dosya_id") || metin_ya_da_bos(s.veri, "dosya_id").empty())
        j["dosya_id"] = nullptr;
    if (!j.contains("dosya"))
        j["dosya"] = nullptr;
    j["surum"] = depo_->tek(QStringLiteral("SELECT COALESCE(MAX(surum), 0) + 1 FROM surumler WHERE kayit_id = ?"), {s.id})->toLongLong();
    if (tam) {
        Json surumler = Json::array();
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT surum, olusturma FROM surumler WHERE kayit_id = ? ORDER BY surum DESC"), {s.id});
        while (q.next())
            surumler.push_back({{"surum", q.value(0).toLongLong()}, {"olusturma", ss(q.value(1).toString())}});
        j["surumler"] = surumler;
    }
}

QString Sunucu::yazi_aranan_metin(const Json& kayit)
{
    return qs(metin_ya_da_bos(kayit, "baslik")) + u'\n' + yazi::html_duz_metin(qs(metin_ya_da_bos(kayit, "govde")));
}

// Case files the page seems to be about, best first: a docket number weighs most, then the
// client's and the other side's names; the court alone names a case file only when no other of
// the caller's case files sits in that court. Only case files the caller may write into.
Json Sunucu::yazi_adaylari(const Baglam& b, const QString& ham_metin)
{
    const QString metin = eslesme_bicimi(ham_metin);
    struct Aday {
        int puan = 0;
        long long id = 0;
        std::string etiket;
        Json nedenler = Json::array();
        bool yalniz_birim = false;
    };
    std::vector<Aday> adaylar;
    int birimde = 0;
    for (const std::string& sahip : gorunen_sahipler(b)) {
        const KisiAdlari adlar = kisi_adlari(sahip);
        for (const Satir& d : satirlar("dosyalar", {sahip})) {
            if (!erisim_var(b, d))
                continue;
            Aday a;
            a.id = d.id;
            std::set<QString> gorulen;
            for (const Json& n : d.veri.value("numaralar", Json::array())) {
                const QString esas = n.is_object() ? qs(metin_ya_da_bos(n, "esas_no")).trimmed() : QString();
                if (!esas.isEmpty() && !gorulen.count(esas) && numara_geciyor(metin, esas)) {
                    gorulen.insert(esas);
                    a.puan += 100;
                    a.nedenler.push_back("esas no " + ss(esas));
                }
            }
            for (const Json& t : d.veri.value("taraflar", Json::array())) {
                const std::string kisi = t.is_object() ? metin_ya_da_bos(t, "kisi_id") : "";
                const auto ad = yalniz_rakam(kisi) && kisi.size() < 16 ? adlar.find(std::stoll(kisi)) : adlar.end();
                const std::string yon = ad == adlar.end() ? "" : taraf_yonu(t);
                if (yon != "muvekkil" && yon != "karsi_taraf")
                    continue;
                const QString tam = qs(ad->second.tam).simplified();
                if (tam.size() < 5 || gorulen.count(tam) || !sinirli_geciyor(metin, eslesme_bicimi(tam)))
                    continue;   // a short name alone ("Ali") is no evidence
                gorulen.insert(tam);
                a.puan += yon == "muvekkil" ? 40 : 30;
                a.nedenler.push_back((yon == "muvekkil" ? "müvekkil " : "karşı taraf ") + ss(tam));
            }
            if (auto desen = birim_deseni(d.veri); desen && desen->match(metin).hasMatch()) {
                ++birimde;
                a.yalniz_birim = a.puan == 0;
                a.puan += 15;
                const std::string etiket = dosya_etiketi(d);
                const auto ayrac = etiket.find(" · ");
                a.nedenler.push_back("birim " + (ayrac == std::string::npos ? etiket : etiket.substr(ayrac + 4)));
            }
            if (a.puan == 0)
                continue;
            a.etiket = dosya_etiketi(d);
            adaylar.push_back(std::move(a));
        }
    }
    std::erase_if(adaylar, [&](const Aday& a) { return a.yalniz_birim && birimde > 1; });
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& x, const Aday& y) {
        return x.puan != y.puan ? x.puan > y.puan : x.id > y.id;
    });
    Json sonuc = Json::array();
    for (std::size_t i = 0; i < adaylar.size() && i < AZAMI_ADAY; ++i)
        sonuc.push_back({{"dosya_id", std::to_string(adaylar[i].id)}, {"etiket", adaylar[i].etiket}, {"nedenler", adaylar[i].nedenler}});
    return sonuc;
}

// An archived PDF, Word or UDF document as a new writing; the document stays as it is.
Json Sunucu::belgeden_yazi(Baglam& b)
{
    const std::string id = b.p("belge_id");
    auto belge = [&] {
        if (!yalniz_rakam(id) || id.size() > 15)
            hata(404, "belge_bulunamadi");
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT sahip, yukleyen, dosya_id, mime, depo_adi, metin, ad FROM belgeler WHERE id = ? AND silinme IS NULL"),
            {std::stoll(id)});
        if (!q.next() || !belgeye_erisim(b, id, ss(q.value(0).toString()), ss(q.value(1).toString()), ss(q.value(2).toString())))
            hata(404, "belge_bulunamadi");
        return q;
    };
    QSqlQuery q = belge();
    const std::string mime = ss(q.value(3).toString());
    const std::string dosya_id = ss(q.value(2).toString());
    const QString ad = q.value(6).toString();
    yazi::Donusum d;
    if (mime == "application/pdf") {
        const QString metin = q.value(5).toString();
        // A scanned page has no text layer (at most a page number): nothing to edit yet.
        if (std::none_of(metin.begin(), metin.end(), [](QChar c) { return c.isLetter(); }))
            hata(422, "belge_metni_yok");
        d.html = yazi::metinden_html(metin);
        d.uyarilar << QStringLiteral("PDF'ten yalnız metin alındı: kalın, hizalama, tablo ve resimler aktarılmadı. "
                                     "Kaydetmeden önce yazıyı gözden geçir.");
    } else if (mime == yazi::WORD_TURU || mime == yazi::UDF_TURU) {
        QFile f(QDir(belge_klasoru()).filePath(q.value(4).toString()));
        if (!f.open(QIODevice::ReadOnly))
            hata(404, "belge_dosyasi_yok");
        const std::string veri = f.readAll().toStdString();
        // Unpacking and reading a large file takes a moment: the lock is let go meanwhile.
        kilitsiz(b, [&] { d = mime == yazi::WORD_TURU ? yazi::word_donustur(veri) : yazi::udf_donustur(veri); });
        belge();   // deleted, or its share withdrawn, meanwhile?
    } else {
        hata(422, "yaziya_cevrilemedi");
    }

    // Tied to the document's case file when the caller may write into it.
    Json bagli = nullptr;
    if (auto dosya = dosya_id.empty() ? std::nullopt : satir_bul(dosya_id); dosya && dosya->tablo == "dosyalar" && erisim_var(b, *dosya))
        bagli = dosya_id;
    const QString baslik = QFileInfo(ad).completeBaseName().trimmed();
    Json veri = {{"baslik", baslik.isEmpty() ? std::string(ADSIZ_YAZI) : ss(baslik.left(AZAMI_YAZI_BASLIGI))},
                 {"tur", "dilekce"},
                 {"govde", ss(d.html)},
                 {"sablon", false},
                 {"dosya_id", bagli}};
    const Satir s = kayit_olustur(b, *koleksiyon_tablodan("yazilar"), veri);
    Json sonuc = {{"id", std::to_string(s.id)}};
    if (!d.uyarilar.isEmpty())
        sonuc["uyari"] = ss(d.uyarilar.join(u' '));
    return sonuc;
}

void Sunucu::yazi_yollari()
{
    yol("POST", "/yazilar/eslesen-dosya", Erisim::Veri, [this](Baglam& b) {
        b.gecmise_yazma = true;   // a question, not a change
        const auto it = b.govde.find("metin");
        if (it == b.govde.end() || !it->is_string())
            hata(400, "gecersiz_bilgi", {{"alan", "metin"}});
        QString metin = qs(it->get<std::string>());
        if (metin.size() > AZAMI_ESLESME_METNI) {
            metin.truncate(AZAMI_ESLESME_METNI);
            if (metin.back().isHighSurrogate())
                metin.chop(1);
        }
        return Json{{"adaylar", yazi_adaylari(b, metin)}};
    });

    yol("POST", "/belgeler/{belge_id}/yazi", Erisim::Veri, [this](Baglam& b) { return belgeden_yazi(b); });
}

}  // namespace sunucu
