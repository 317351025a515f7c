/*
 * Exercises the session object through its life: the state before opening, ac() with profile,
 * reference data, lists and preferences, the choice of a work area, and sifirla(). Preferences and
 * lists both have a fallback, to the built-in defaults and to the system lists inside the
 * reference data, and much of the table data probes when it applies. The chosen work area is held
 * twice, in the session and in its client, and the tests check that alan_sec() keeps the two in
 * step. Nearly all tests build their own Oturum; cikista_sifirlanir() uses the one that oturum()
 * returns.
 */
#include "test_kaydi.h"
#include "gelistirme.h"
#include "oturum.h"
#include "test_ortami.h"

#include <QtTest>
#include "test_turleri.h"

namespace QTest {
// Lets QCOMPARE print both records as JSON when they differ. It has to be declared before the
// first comparison of two Kayit values, or the general template would be used for them.
template <>
inline char* toString(const Kayit& k)
{
    // QTest frees the returned text with delete[], and the string made by dump() dies at the end
    // of this statement, so the text must be copied with qstrdup().
    return qstrdup(k.dump().c_str());
}
} // namespace QTest

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_oturum {


namespace {
// Gives each caller a separate client, so a work area set in one test can't show up in another.
ApiIstemcisiPtr yeni_istemci()
{
    return std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9"));
}

// The first entry, "a7", is the expected fallback. The tests that remember or pick an area mostly
// use "b2" or "c9", so that a match can't be confused with that fallback.
const char* const ALANLAR = R"([
    {"id":"a7","ad":"Kaya","bolumler":["dosyalar"],"dosya_sayisi":0},
    {"id":"b2","ad":"Demir","bolumler":[],"dosya_sayisi":3},
    {"id":"c9","ad":"Ak","bolumler":["evrak"],"dosya_sayisi":1}
])";
} // namespace

class TstOturum : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }

    void baslangic_durumu()
    {
        Oturum o;
        // A session that was never opened has an empty object as profile and an empty array as
        // area list rather than null, and its preferences already equal the defaults.
        QVERIFY(!o.api);
        QVERIFY(o.profil.is_object() && o.profil.empty());
        QCOMPARE(o.tercihler, VARSAYILAN_TERCIHLER());
        QVERIFY(!o.foto && !o.calisma_alani);
        QVERIFY(o.alanlar.is_array() && o.alanlar.empty());
        QVERIFY(!o.calisan_mi());
    }

    void tercih_eksikse_varsayilan_data()
    {
        QTest::addColumn<QByteArray>("tercihler");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QByteArray>("beklenen");
        // An empty byte array stands for preferences that never arrived; the test turns it into a
        // null Kayit instead of parsing it.
        QTest::newRow("hic gelmedi") << QByteArray() << "gorunum" << "yazi_boyutu" << QByteArray("100");
        QTest::newRow("bolum yok") << QByteArray(R"({"bildirim":{"taksit":false}})") << "gorunum"
                                   << "yazi_boyutu" << QByteArray("100");
        QTest::newRow("anahtar yok") << QByteArray(R"({"gorunum":{"acilis":"takvim"}})") << "gorunum"
                                     << "yazi_boyutu" << QByteArray("100");
        QTest::newRow("gelen kazanir") << QByteArray(R"({"gorunum":{"yazi_boyutu":130}})") << "gorunum"
                                       << "yazi_boyutu" << QByteArray("130");
        // Sending one key of a section must not wipe its neighbours: yazi_boyutu arrives as 130,
        // and acilis still reads "bugun".
        QTest::newRow("komsu korunur") << QByteArray(R"({"gorunum":{"yazi_boyutu":130}})") << "gorunum"
                                       << "acilis" << QByteArray(R"("bugun")");
        QTest::newRow("liste varsayilani") << QByteArray(R"({"bildirim":{"taksit":false}})") << "bildirim"
                                           << "sure_gunleri" << QByteArray("[3,1]");
        // A section that is null instead of an object counts as missing, so its keys read as the
        // defaults.
        QTest::newRow("bolum kayit degil") << QByteArray(R"({"gorunum":null})") << "gorunum"
                                           << "ekran_kilidi_dk" << QByteArray("0");
        // A key that has no default either reads as null and raises no error.
        QTest::newRow("bilinmeyen anahtar") << QByteArray() << "gorunum" << "yok" << QByteArray("null");
    }
    void tercih_eksikse_varsayilan()
    {
        QFETCH(QByteArray, tercihler);
        QFETCH(QString, bolum);
        QFETCH(QString, anahtar);
        QFETCH(QByteArray, beklenen);
        Oturum o;
        o.ac(nullptr, gelistirme::PROFIL(), Kayit(), Kayit(),
             tercihler.isEmpty() ? Kayit() : kayit::coz(tercihler));
        QCOMPARE(o.tercih(ss(bolum), ss(anahtar)), kayit::coz(beklenen));
        // A key missing from the stored record (a page wrote a section in place) still falls back.
        o.tercihler["gorunum"].erase("yazi_boyutu");
        // ac() has already filled in the defaults, so erasing the key afterwards reaches the
        // fallback inside tercih() itself. In the row that sent 130, the answer must now be 100.
        QCOMPARE(o.tercih("gorunum", "yazi_boyutu"), Kayit(100));
    }

    void bilinmeyen_bolum_atilir()
    {
        Oturum o;
        o.ac(nullptr, gelistirme::PROFIL(), Kayit(), Kayit(),
             kayit::coz(R"({"ozel":{"x":1},"gorunum":{"ekran_kilidi_dk":5,"yeni":true},"bildirim":{"durusma_gun":7}})"));
        // The section "ozel" has no counterpart in the defaults and is dropped. The input names
        // gorunum before bildirim, yet the keys are expected with bildirim first.
        QCOMPARE(kayit::anahtarlar(o.tercihler), (QStringList{"bildirim", "gorunum"}));
        QCOMPARE(o.tercih("gorunum", "ekran_kilidi_dk"), Kayit(5));
        QCOMPARE(o.tercih("bildirim", "durusma_gun"), Kayit(7));
        // masaustu was not sent, so it comes from the defaults even though its section was.
        QCOMPARE(o.tercih("bildirim", "masaustu"), Kayit(true));
        QCOMPARE(o.tercih("ozel", "x"), Kayit());
        // Defaults are copied, never shared.
        QCOMPARE(VARSAYILAN_TERCIHLER()["gorunum"]["ekran_kilidi_dk"], Kayit(0));
    }

    void liste_yedegi_data()
    {
        QTest::addColumn<QByteArray>("listeler");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("kullanicinin listesi") << QByteArray(R"({"not_turu":["Toplantı","Genel","Arama"]})")
                                              << "not_turu" << QStringList{"Toplantı", "Genel", "Arama"};
        // A list that is present but empty counts as not set. The fallback works per category:
        // masraf_turu has its own entry here, and not_turu still comes from the system lists.
        QTest::newRow("bos liste sistemden") << QByteArray(R"({"not_turu":[],"masraf_turu":["Harç"]})")
                                             << "not_turu" << QStringList{"Genel", "Görüşme"};
        QTest::newRow("kategori yok sistemden") << QByteArray(R"({"masraf_turu":["Harç"]})")
                                                << "not_turu" << QStringList{"Genel", "Görüşme"};
        QTest::newRow("listeler bos") << QByteArray("{}") << "masraf_turu" << QStringList{"Posta", "Harç"};
        QTest::newRow("listeler gelmedi") << QByteArray() << "masraf_turu" << QStringList{"Posta", "Harç"};
        // A category found in neither source gives an empty list, not an error.
        QTest::newRow("hicbir yerde yok") << QByteArray(R"({"not_turu":["A"]})") << "evrak_turu" << QStringList{};
    }
    void liste_yedegi()
    {
        QFETCH(QByteArray, listeler);
        QFETCH(QString, kategori);
        // The system lists sit one level down in the reference data, under the key that liste()
        // falls back to.
        const Kayit referans = kayit::coz(R"({"kullanici_listeleri_cekirdek":{
            "not_turu":["Genel","Görüşme"],"masraf_turu":["Posta","Harç"]}})");
        Oturum o;
        o.ac(nullptr, gelistirme::PROFIL(), referans, listeler.isEmpty() ? Kayit() : kayit::coz(listeler));
        QTEST(o.liste(kategori), "beklenen");
    }

    void bos_listeler_sistem_degerlerinin_kopyasi()
    {
        const Kayit referans = kayit::coz(R"({"kullanici_listeleri_cekirdek":{"not_turu":["Genel"]}})");
        Oturum o;
        // With the lists argument left out, the session starts from the system lists, so listeler
        // is filled right after ac().
        o.ac(nullptr, gelistirme::PROFIL(), referans);
        QCOMPARE(o.listeler, kayit::coz(R"({"not_turu":["Genel"]})"));
        // The selector appends to the session's lists; the reference data must stay as served.
        o.listeler["not_turu"].push_back("Yeni");
        QCOMPARE(kayit::metinler(kayit::alt(o.referans, "kullanici_listeleri_cekirdek"), "not_turu"),
                 QStringList{"Genel"});
        // Reading goes through the session's copy, so the appended value appears here and not in
        // the reference data checked above.
        QCOMPARE(o.liste("not_turu"), (QStringList{"Genel", "Yeni"}));
    }

    void sunucusuz_istemci_yok()
    {
        Oturum o;
        o.ac(nullptr, gelistirme::PROFIL());
        QVERIFY(!o.api);
        QCOMPARE(kayit::metin(o.profil, "ad"), "Deneme");
        // A try block is used because the error's code and its displayed text are both checked. If
        // nothing is thrown, QFAIL ends the test.
        try {
            o.istemci();
            QFAIL("istemci() must fail without a client");
        } catch (const ApiHatasi& h) {
            QCOMPARE(h.kod, "sunucu_ayarli_degil");
            QCOMPARE(gosterilecek_metin(Hata::api(h)), "Sunucu adresi ayarlı değil (AVELORA_SUNUCU).");
        }
        const ApiIstemcisiPtr api = yeni_istemci();
        // Opening the same session again with a client must replace the missing one. The
        // comparison is between shared pointers, so it has to be the very same object.
        o.ac(api, gelistirme::PROFIL());
        QCOMPARE(o.istemci(), api);
    }

    void cikista_sifirlanir()
    {
        // A reference to the session handed out by oturum(), not a local object, so the sifirla()
        // call below also undoes what this test puts into it.
        Oturum& o = oturum();
        const ApiIstemcisiPtr api = yeni_istemci();
        o.ac(api, kayit::coz(R"({"tur":"calisan","ad":"Can","soyad":"Demir","calisan_id":"12"})"),
             kayit::coz(R"({"iller":{"34":"İstanbul"},"kullanici_listeleri_cekirdek":{"not_turu":["Genel"]}})"),
             kayit::coz(R"({"not_turu":["Genel","Özel"]})"),
             kayit::coz(R"({"gorunum":{"yazi_boyutu":130,"acilis":"takvim"}})"));
        // The hex escape ends at the P, which is no hex digit, so this is four bytes. The test
        // only needs foto to hold something.
        o.foto = QByteArray("\x89PNG");
        o.alanlar = kayit::coz(ALANLAR);
        // Entry 1 is "b2", and the client must report that id as soon as the choice is made.
        o.alan_sec(o.alanlar[1]);
        QVERIFY(o.calisan_mi());
        QCOMPARE(o.tercih("gorunum", "yazi_boyutu"), Kayit(130));
        QCOMPARE(api->calisma_alani(), std::optional<QString>("b2"));

        o.sifirla();
        QVERIFY(!o.calisan_mi());
        QVERIFY(!o.api);
        QVERIFY(o.profil.is_object() && o.profil.empty());
        QVERIFY(o.referans.is_object() && o.referans.empty());
        QVERIFY(o.liste("not_turu").isEmpty());
        // Both values were changed before the reset, 130 and "takvim", so reading 100 and "bugun"
        // shows that the user's preferences are gone.
        QCOMPARE(o.tercih("gorunum", "yazi_boyutu"), Kayit(100));
        QCOMPARE(o.tercih("gorunum", "acilis"), Kayit("bugun"));
        QCOMPARE(o.tercihler, VARSAYILAN_TERCIHLER());
        QVERIFY(!o.foto);
        QVERIFY(o.alanlar.is_array() && o.alanlar.empty());
        QVERIFY(!o.calisma_alani);
        QVERIFY_THROWS_EXCEPTION(ApiHatasi, o.istemci());
    }

    void alan_belirle_data()
    {
        QTest::addColumn<QByteArray>("alanlar");
        QTest::addColumn<QString>("hatirlanan");
        QTest::addColumn<QString>("beklenen"); // "" = none
        QTest::newRow("hatirlanan var") << QByteArray(ALANLAR) << "c9" << "c9";
        QTest::newRow("hatirlanan yok ilk") << QByteArray(ALANLAR) << "zz" << "a7";
        QTest::newRow("hatirlanan bos ilk") << QByteArray(ALANLAR) << "" << "a7";
        QTest::newRow("bos liste") << QByteArray("[]") << "a7" << "";
        QTest::newRow("liste degil") << QByteArray("null") << "a7" << "";
        // The id is a number in the record and text in the remembered value, so the match has to
        // work across types. The remembered one is second in the list, which rules out the
        // first-entry fallback.
        QTest::newRow("sayi kimlik") << QByteArray(R"([{"id":5},{"id":6}])") << "6" << "6";
    }
    void alan_belirle()
    {
        QFETCH(QByteArray, alanlar);
        QFETCH(QString, hatirlanan);
        QFETCH(QString, beklenen);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        const auto secilen = ::alan_belirle(kayit::coz(alanlar), hatirlanan);
        // Presence is compared first, so that the record is only read when there is one.
        QCOMPARE(secilen.has_value(), !beklenen.isEmpty());
        if (secilen)
            QCOMPARE(kayit::metin(*secilen, "id"), beklenen);
    }

    void alan_sec_istemciye_yazar()
    {
        Oturum o;
        const ApiIstemcisiPtr api = yeni_istemci();
        o.ac(api, kayit::coz(R"({"tur":"calisan"})"));
        o.alanlar = kayit::coz(ALANLAR);

        o.alan_sec(::alan_belirle(o.alanlar, QStringLiteral("c9")));
        QCOMPARE(kayit::metin(*o.calisma_alani, "ad"), "Ak");
        QCOMPARE(api->calisma_alani(), std::optional<QString>("c9"));

        o.alan_sec(o.alanlar[0]);
        QCOMPARE(api->calisma_alani(), std::optional<QString>("a7"));

        // Passing no area must clear the client's copy as well, or it would go on reporting "a7".
        o.alan_sec(std::nullopt);
        QVERIFY(!o.calisma_alani);
        QCOMPARE(api->calisma_alani(), std::nullopt);

        // Without a client only the session's choice changes.
        Oturum sunucusuz;
        // ac() was never called on this session, so alan_sec() has to cope with a null client.
        sunucusuz.alan_sec(o.alanlar[2]);
        QCOMPARE(kayit::metin(*sunucusuz.calisma_alani, "id"), "c9");
    }
};

AVELORA_TEST(TstOturum)
} // namespace tst_oturum

#include "tst_oturum.moc"
