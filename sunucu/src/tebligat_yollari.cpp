// The notice reader: a stored paper read by fixed rules (its text layer, or OCR for a scan) into
// the fields of the paper form, with the caller's case files whose number matches. A reading
// stores nothing and writes nothing to the activity history. The AI recognition of a document
// lives with the other AI operations (yapay_zeka_yollari.cpp).
#include "sunucu.h"
#include "sure_motoru.h"
#include "tebligat.h"
#include "tebligat_ocr.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>

namespace sunucu {

namespace {

// A text layer worth reading; a scan often carries a few stray characters (a scanner's stamp).
bool metin_katmani_var(const std::string& metin)
{
    int harf = 0;
    for (QChar c : qs(metin))
        if (c.isLetter() && ++harf >= 40)
            return true;
    return false;
}

Json tarih_ya_da_null(const QDate& d) { return d.isValid() ? Json(ss(d.toString(Qt::ISODate))) : Json(nullptr); }
Json bos_ise_null(const QString& s) { return s.isEmpty() ? Json(nullptr) : Json(ss(s)); }

// "GEREKÇELİ KARAR" -> "Gerekçeli karar".
QString cumle_bicimi(const QString& metin)
{
    QString s = tr_kucuk(metin.simplified());
    if (!s.isEmpty())
        s[0] = s[0] == QChar(u'i') ? QChar(0x0130) : s[0] == QChar(0x0131) ? QChar(u'I') : s[0].toUpper();
    return s;
}

// How well a case file fits the notice: its number first, then the authority, branch, province,
// unit number and kind of unit. Negative when no number matches.
int aday_puani(const Satir& d, const tebligat::Okuma& o)
{
    int puan = -1;
    const Json numaralar = d.veri.value("numaralar", Json::array());
    if (!numaralar.is_array())
        return puan;
    for (const Json& n : numaralar) {
        if (!n.is_object() || tebligat::numara_bicimi(qs(metin_ya_da_bos(n, "esas_no"))) != o.dosya_no)
            continue;
        puan = std::max(puan, 100 + (!o.makam.empty() && metin_ya_da_bos(n, "makam") == o.makam ? 20 : 0));
    }
    if (puan < 0)
        return puan;
    if (!o.yargi_kolu.empty() && metin_ya_da_bos(d.veri, "yargi_kolu") == o.yargi_kolu)
        puan += 10;
    if (!o.il.isEmpty() && qs(metin_ya_da_bos(d.veri, "birim_il")) == o.il)
        puan += 10;
    if (o.birim_no > 0 && metin_ya_da_bos(d.veri, "birim_no") == std::to_string(o.birim_no))
        puan += 10;
    const QString tur = tebligat::katla(qs(metin_ya_da_bos(d.veri, "birim_turu")));
    if (!tur.isEmpty() && tebligat::katla(o.birim).contains(tur))
        puan += 10;
    const std::string durum = metin_ya_da_bos(d.veri, "durum");
    if (durum == "kapandi" || durum == "kesinlesti")
        puan -= 5;
    return puan;
}

Json sablon_bul(const std::string& kod)
{
    for (const Json& s : sure::sablonlar(""))
        if (s.value("kod", std::string()) == kod)
            return s;
    return nullptr;
}

}  // namespace

// The document a request may read, or 404 exactly as for one that does not exist.
Sunucu::OkunacakBelge Sunucu::okunacak_belge(const Baglam& b)
{
    const std::string id = b.p("belge_id");
    if (!yalniz_rakam(id) || id.size() > 15)
        hata(404, "kayit_bulunamadi");
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT sahip, yukleyen, dosya_id, mime, depo_adi, metin FROM belgeler WHERE id = ? AND silinme IS NULL"),
        {std::stoll(id)});
    if (!q.next() || !belgeye_erisim(b, id, ss(q.value(0).toString()), ss(q.value(1).toString()), ss(q.value(2).toString())))
        hata(404, "kayit_bulunamadi");
    OkunacakBelge belge;
    belge.mime = ss(q.value(3).toString());
    belge.dosya_yolu = ss(QDir(belge_klasoru()).filePath(q.value(4).toString()));
    belge.metin = ss(q.value(5).toString());
    return belge;
}

// The caller's readable case files that carry the notice's number, best first.
std::vector<Satir> Sunucu::tebligat_adaylari(const Baglam& b, const tebligat::Okuma& o)
{
    std::vector<std::pair<int, Satir>> adaylar;
    if (o.dosya_no.isEmpty())
        return {};
    for (const std::string& sahip : gorunen_sahipler(b)) {
        const DosyaGorusu gorus = dosya_gorusu(b, sahip);
        for (Satir& d : satirlar("dosyalar", {sahip})) {
            if (!gorus.okur(d.id))
                continue;
            const int puan = aday_puani(d, o);
            if (puan >= 0)
                adaylar.emplace_back(puan, std::move(d));
        }
    }
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const auto& a, const auto& c) {
        return a.first != c.first ? a.first > c.first : a.second.id > c.second.id;
    });
    std::vector<Satir> sonuc;
    for (auto& [puan, d] : adaylar)
        if (sonuc.size() < 10)
            sonuc.push_back(std::move(d));
    return sonuc;
}

void Sunucu::tebligat_yollari()
{
    yol("POST", "/belgeler/{belge_id}/tebligat", Erisim::Veri, [this](Baglam& b) {
        b.gecmise_yazma = true;
        const OkunacakBelge belge = okunacak_belge(b);
        std::string metin = belge.metin;
        bool ocr_ile = false;
        if (!metin_katmani_var(metin)) {
            ocr::Sinirlar sinirlar;
            sinirlar.sure_sn = ayarlar_.ocr_sure_sn;
            sinirlar.gecici = QDir(ayarlar_.klasor).filePath(QStringLiteral("gecici"));
            ocr::Sonuc sonuc;
            QElapsedTimer gecen;
            gecen.start();
            // Seconds of work: the server's lock is let go meanwhile.
            kilitsiz(b, [&] { sonuc = ocr::oku(qs(belge.dosya_yolu), belge.mime == "application/pdf", sinirlar); });
            static const char* const DURUMLAR[] = {"tamam", "belge bozuk", "başarısız", "süre doldu", "program yok"};
            gunluk("OCR belge " + b.p("belge_id") + ": " + DURUMLAR[static_cast<int>(sonuc.durum)] + ", " +
                   std::to_string(sonuc.sayfa) + " sayfa, " + std::to_string(gecen.elapsed()) + " ms");
            // The document may have been deleted, or its share withdrawn, while the lock was free.
            okunacak_belge(b);
            switch (sonuc.durum) {
            case ocr::Durum::tamam:
                break;
            case ocr::Durum::belge_bozuk:
                hata(422, "belge_okunamadi");
            case ocr::Durum::sure_doldu:
                hata(422, "ocr_basarisiz", {{"neden", "sure_doldu"}});
            case ocr::Durum::program_yok:
                hata(422, "ocr_basarisiz", {{"neden", "program_yok"}});
            case ocr::Durum::basarisiz:
                hata(422, "ocr_basarisiz", {{"neden", "okunamadi"}});
            }
            metin = std::move(sonuc.metin);
            ocr_ile = true;
        }

        const tebligat::Okuma o = tebligat::oku(qs(metin));
        if (!o.tebligat)
            return Json{{"taninmadi", true}, {"ocr", ocr_ile}, {"uyarilar", Json::array()}};

        const std::vector<Satir> adaylar = tebligat_adaylari(b, o);
        Json aday_listesi = Json::array();
        for (const Satir& d : adaylar)
            aday_listesi.push_back({{"id", std::to_string(d.id)}, {"etiket", dosya_etiketi(d)}});

        // The branch that decides the deadline is the case file's when one matches.
        const Satir* dosya = adaylar.empty() ? nullptr : &adaylar.front();
        std::string kol = dosya ? metin_ya_da_bos(dosya->veri, "yargi_kolu") : "";
        if (kol.empty())
            kol = o.yargi_kolu;
        std::vector<std::string> uyarilar;
        if (o.dosya_no.isEmpty())
            uyarilar.push_back("Dosya numarası okunamadı; numarayı belgeden kendin gir.");
        if (o.birim.isEmpty())
            uyarilar.push_back("Mahkeme ya da birim okunamadı.");
        Json sure_onerisi = nullptr;
        const std::string kod = tebligat::sablon_kodu(o.zarf, kol, o.makam, o.birim, uyarilar);
        if (const Json sablon = kod.empty() ? Json(nullptr) : sablon_bul(kod); !sablon.is_null()) {
            sure_onerisi = {{"baslik", sablon["ad"]},         {"miktar", sablon["miktar"]},
                            {"birim", sablon["birim"]},       {"dayanak", sablon["dayanak"]},
                            {"sablon_kodu", kod},             {"baslangic_tarihi", tarih_ya_da_null(o.ulasma)},
                            {"son_gun", nullptr}};
            if (o.teblig.isValid()) {
                // The last day from the day of service (for electronic service the fifth day
                // after it reached the address); the form shows the same calculation.
                sure::Girdi g;
                g.baslangic = o.teblig;
                g.miktar = sablon["miktar"].get<int>();
                g.birim = sablon["birim"].get<std::string>();
                g.dosya_var = !kol.empty();
                g.yargi_kolu = kol;
                if (dosya) {
                    g.adli_tatile_tabi = dosya->veri.value("adli_tatile_tabi", Json(true)) != Json(false);
                    g.tutuklu = dosya->veri.value("tutuklu", Json(false)) == Json(true);
                }
                g.bugun = Saat::simdi().date();
                const sure::Sonuc s = sure::hesapla(g);
                sure_onerisi["son_gun"] = ss(s.son_gun.toString(Qt::ISODate));
                uyarilar.insert(uyarilar.end(), s.uyarilar.begin(), s.uyarilar.end());
            } else {
                uyarilar.push_back("Tebliğ tarihi okunamadı: süre için tebliğ gününü kendin gir.");
            }
        }

        Json durusma = nullptr;
        if (o.durusma)
            durusma = {{"tarih", ss(o.durusma->tarih.toString(Qt::ISODate))},
                       {"saat", ss(o.durusma->saat)},
                       {"yer", ss(o.durusma->yer)}};
        Json j = Json::object();
        j["taninmadi"] = false;
        j["evrak_turu"] = "Tebligat";
        j["baslik"] = o.zarf.isEmpty() ? std::string("Tebligat") : ss(cumle_bicimi(o.zarf).left(150) + QStringLiteral(" tebliği"));
        j["dosya_adaylari"] = aday_listesi;
        j["dosya_no"] = ss(o.dosya_no);
        j["numara_turu"] = bos_ise_null(o.numara_turu);
        j["karar_no"] = bos_ise_null(o.karar_no);
        j["birim"] = bos_ise_null(o.birim);
        j["il"] = bos_ise_null(o.il);
        j["yargi_kolu"] = o.yargi_kolu.empty() ? Json(nullptr) : Json(o.yargi_kolu);
        j["duzenlenme_tarihi"] = tarih_ya_da_null(o.duzenlenme);
        j["ulasma_tarihi"] = tarih_ya_da_null(o.ulasma);
        j["teblig_tarihi"] = tarih_ya_da_null(o.teblig);
        j["e_tebligat"] = o.e_tebligat;
        j["muhatap"] = o.muhatap.isEmpty() ? Json(nullptr) : Json{{"metin", ss(o.muhatap)}};
        j["zarf_icerigi"] = bos_ise_null(o.zarf);
        j["ihtar"] = bos_ise_null(o.ihtar);
        j["barkod"] = bos_ise_null(o.barkod);
        j["sure_onerisi"] = sure_onerisi;
        j["ocr"] = ocr_ile;
        j["durusma"] = durusma;
        j["uyarilar"] = uyarilar;
        return j;
    });
}

}  // namespace sunucu
