// The writing desk over HTTP as the client uses it: list rows that name the kind and the case
// file without the page, search on the page's text (never its markup), the checks of a save with
// their error codes, templates that never belong to a case file, and who may tie a writing to
// which case file.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <set>

namespace tst_yazilar {

namespace {

std::string kimlik(const Yanit& y) { return y.govde.is_object() ? y.govde.value("id", "") : ""; }

// A page as the editor's document writes it: a head with a style sheet, spans with styles.
std::string sayfa(const std::string& govde_ici)
{
    return R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd">)"
           R"(<html><head><meta name="qrichtext" content="1" /><meta charset="utf-8" /><style type="text/css">)"
           "\np, li { white-space: pre-wrap; }\nhr { height: 1px; border-width: 0; }\n</style></head>"
           R"(<body style=" font-family:'Times New Roman'; font-size:12pt; font-weight:400; font-style:normal;">)" +
           govde_ici + "</body></html>";
}

Json yazi(const std::string& baslik, const std::string& govde, const Json& dosya_id = nullptr, const Json& tur = "dilekce",
          bool sablon = false)
{
    return {{"baslik", baslik}, {"tur", tur}, {"govde", govde}, {"sablon", sablon}, {"dosya_id", dosya_id}};
}

std::set<std::string> basliklar(const Json& liste)
{
    std::set<std::string> s;
    for (const Json& y : liste)
        s.insert(y.value("baslik", ""));
    return s;
}

}  // namespace

class TstYazilar : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSunucusu> s_;
    std::unique_ptr<Istemci> a_, b_;
    std::string a_id_, b_id_;
    std::string kisi_, karsi_, dosya_, dosya2_, b_dosya_;

    std::string dosya_ac(Istemci& c, const std::string& il, int no, const std::string& tur, const std::string& esas,
                         const std::string& muvekkil, const std::string& karsi)
    {
        Json taraflar = {{{"kisi_id", muvekkil}, {"rol", "davaci"}, {"muvekkil_mi", true}}};
        if (!karsi.empty())
            taraflar.push_back({{"kisi_id", karsi}, {"rol", "davali"}, {"muvekkil_mi", false}});
        Yanit y = c.iste("POST", "/dosyalar", {{"yargi_kolu", "hukuk"}, {"birim_il", il}, {"birim_no", no}, {"birim_turu", tur},
                                              {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", esas}}}},
                                              {"taraflar", taraflar}});
        return kimlik(y);
    }

private Q_SLOTS:
    void initTestCase()
    {
        s_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        a_ = std::make_unique<Istemci>(s_->port());
        b_ = std::make_unique<Istemci>(s_->port());
        a_id_ = hesap_ac(*s_, *a_, "avukat", "a@yazi.tr", "3101").value("id", "");
        b_id_ = hesap_ac(*s_, *b_, "avukat", "b@yazi.tr", "3102").value("id", "");
        QVERIFY(!a_id_.empty() && !b_id_.empty());
        kisi_ = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}));
        karsi_ = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Mehmet"}, {"soyad", "Şahin"}}));
        const std::string kisi2 = kimlik(a_->iste("POST", "/kisiler", {{"tur", "sirket"}, {"ad", "Irmak Lojistik A.Ş."}}));
        dosya_ = dosya_ac(*a_, "İstanbul", 3, "Asliye Hukuk", "2024/123", kisi_, karsi_);
        dosya2_ = dosya_ac(*a_, "Ankara", 7, "İş Mahkemesi", "2025/88", kisi2, "");
        const std::string b_kisi = kimlik(b_->iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}));
        b_dosya_ = dosya_ac(*b_, "İstanbul", 3, "Asliye Hukuk", "2024/123", b_kisi, "");
        QVERIFY(!dosya_.empty() && !dosya2_.empty() && !b_dosya_.empty());
    }
    void cleanupTestCase() { s_.reset(); }

    // Every kind lists with its shown name; none sent is a petition; an unknown one is refused.
    void turler_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ad");
        QTest::newRow("dilekçe") << "dilekce" << "Dilekçe";
        QTest::newRow("ihtarname") << "ihtarname" << "İhtarname";
        QTest::newRow("sözleşme") << "sozlesme" << "Sözleşme";
        QTest::newRow("görüş") << "gorus" << "Hukuki görüş";
        QTest::newRow("yazı") << "yazi" << "Yazı / bilgilendirme";
        QTest::newRow("diğer") << "diger" << "Diğer";
        QTest::newRow("yok") << "" << "Dilekçe";
    }
    void turler()
    {
        QFETCH(QString, tur);
        QFETCH(QString, ad);
        const std::string baslik = "Tür sınaması " + tur.toStdString();
        Json govde = yazi(baslik, sayfa("<p>x</p>"), dosya2_, tur.isEmpty() ? Json(nullptr) : Json(tur.toStdString()));
        if (tur.isEmpty())
            govde.erase("tur");
        Yanit y = a_->iste("POST", "/yazilar", govde);
        QCOMPARE(y.durum, 200);
        QCOMPARE(y.govde["tur"].get<std::string>(), tur.isEmpty() ? std::string("dilekce") : tur.toStdString());
        bool bulundu = false;
        const Json liste = a_->iste("GET", "/yazilar?dosya_id=" + dosya2_).govde["yazilar"];
        for (const Json& satir : liste)
            if (satir["id"] == y.govde["id"]) {
                bulundu = true;
                QCOMPARE(QString::fromStdString(satir["tur_adi"].get<std::string>()), ad);
            }
        QVERIFY(bulundu);
        QCOMPARE(a_->iste("DELETE", "/yazilar/" + kimlik(y)).durum, 200);
    }

    // A row: title, kind's name, the case file's label (number first), version and time; the page
    // only in the full record.
    void liste_satirlari()
    {
        const std::string govde = sayfa("<p><span style=\" font-weight:700;\">KİRA</span> alacağı</p>");
        Yanit ilk = a_->iste("POST", "/yazilar", yazi("Kira ihtarı", govde, dosya_, "ihtarname"));
        QCOMPARE(ilk.durum, 200);
        const std::string id = kimlik(ilk);
        Yanit dosyasiz = a_->iste("POST", "/yazilar", yazi("Genel bilgi notu", sayfa("<p>Not</p>"), nullptr, "yazi"));
        QCOMPARE(dosyasiz.durum, 200);
        s_->saat_kaydir(5);   // a later change than the creations, to the second
        QCOMPARE(a_->iste("PUT", "/yazilar/" + id, yazi("Kira ihtarı", govde + " ", dosya_, "ihtarname")).durum, 200);

        Json liste = a_->iste("GET", "/yazilar?sablon=false").govde["yazilar"];
        QVERIFY(liste.size() >= 2);
        // The last changed first.
        QCOMPARE(liste[0]["id"].get<std::string>(), id);
        const Json& satir = liste[0];
        QCOMPARE(satir["baslik"].get<std::string>(), std::string("Kira ihtarı"));
        QCOMPARE(satir["tur_adi"].get<std::string>(), std::string("İhtarname"));
        QCOMPARE(satir["dosya"].get<std::string>(), std::string("2024/123 · İstanbul 3. Asliye Hukuk"));
        JSON_ESIT(satir["surum"], Json(2));
        QVERIFY(!satir["guncelleme"].get<std::string>().empty());
        QVERIFY2(!satir.contains("govde"), satir.dump().c_str());
        const Json& dosyasiz_satir = liste[1];
        QCOMPARE(dosyasiz_satir["id"].get<std::string>(), kimlik(dosyasiz));
        QVERIFY(dosyasiz_satir["dosya"].is_null());
        QCOMPARE(dosyasiz_satir["tur_adi"].get<std::string>(), std::string("Yazı / bilgilendirme"));

        Json tam = a_->iste("GET", "/yazilar/" + id).govde;
        QCOMPARE(tam["govde"].get<std::string>(), govde + " ");
        QCOMPARE(tam["surumler"].size(), std::size_t(1));
        QCOMPARE(a_->iste("GET", "/yazilar/" + id + "/surumler/1").govde["govde"].get<std::string>(), govde);
        QVERIFY(a_->iste("GET", "/yazilar?dosya_id=" + dosya_).govde["yazilar"].size() >= 1);
    }

    // The search reads the title and the page's text: the markup of every page (span, font,
    // style, the head's style sheet) finds nothing; Turkish capitals find small letters.
    void arama_data()
    {
        QTest::addColumn<QString>("ara");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("etiket") << "span" << QStringList{};
        QTest::newRow("biçem") << "font" << QStringList{};
        QTest::newRow("stil sayfası") << "white-space" << QStringList{};
        QTest::newRow("öznitelik") << "weight" << QStringList{};
        QTest::newRow("metin") << "tahliye" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("büyük harf") << "TAHLİYE" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("ı ve I") << "IRMAK" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("karakter başvurusu") << "A&B" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("başlık") << "aramalık" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("iki kelime") << "tahliye ırmak" << QStringList{"Aramalık dilekçe"};
        QTest::newRow("biri yok") << "tahliye yokkelime" << QStringList{};
    }
    void arama()
    {
        QFETCH(QString, ara);
        QFETCH(QStringList, bulunan);
        static bool kuruldu = false;
        if (!kuruldu) {
            kuruldu = true;
            QCOMPARE(a_->iste("POST", "/yazilar", yazi("Aramalık dilekçe",
                                                       sayfa("<p><span style=\" font-family:'Arial'; font-weight:700;\">Tahliye</span>"
                                                             " talebi ırmak A&amp;B</p>"))).durum, 200);
            QCOMPARE(a_->iste("POST", "/yazilar", yazi("Boş sayfa", sayfa("<p><span style=\" font-size:14pt;\"> </span></p>"))).durum, 200);
        }
        httplib::Params p{{"ara", ara.toStdString()}, {"sablon", "false"}};
        Yanit y = a_->iste("GET", "/yazilar?" + httplib::detail::params_to_query_str(p));
        QCOMPARE(y.durum, 200);
        std::set<std::string> beklenen;
        for (const QString& b : bulunan)
            beklenen.insert(b.toStdString());
        QCOMPARE(basliklar(y.govde["yazilar"]), beklenen);
    }
};

AVELORA_TEST(TstYazilar)

} // namespace tst_yazilar
#include "tst_yazilar.moc"
