// The case-file form against the real reference data: refusals with their sentences and no
// request, the exact body of a valid save, lists that follow the branch in the server's order,
// number records kept on edit, and the Turkish order of provinces.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "dosya/dosya_formu.h"
#include "dosya/kisi_secici.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_dosya_formu {

namespace {

// Gives an empty object when the file cannot be opened. The check in initTestCase() turns that
// into a failure before a form is built on empty lists.
Kayit gercek_referans()
{
    QFile f(QStringLiteral(AVELORA_KAYNAK_KOKU "/sunucu/veri/referans.json"));
    if (!f.open(QIODevice::ReadOnly))
        return Kayit::object();
    return kayit::coz(f.readAll());
}

// Leaves out GET requests, because the form may read the directory on its own. What remains, in
// the order it was recorded, is what a save sent.
std::vector<KayitliIstek> yazmalar(const SahteSunucu& s)
{
    std::vector<KayitliIstek> v;
    for (const auto& i : s.istekler())
        if (i.yontem != QLatin1String("GET"))
            v.push_back(i);
    return v;
}

// Collects the keys stored behind the items, not the shown words. The "Seç" entry therefore
// appears as an empty string in the expected lists.
QStringList ogeler(QComboBox* k)
{
    QStringList s;
    for (int i = 0; i < k->count(); ++i)
        s.append(k->itemData(i).toString());
    return s;
}

// Selecting by key sets off the same change signal as a user's choice, so the dependent lists are
// refilled. Use a key that exists: findData() gives -1 for an unknown one, which clears the
// selection.
void kol_sec(DosyaFormu& f, const QString& kol) { f.yargi_kolu->setCurrentIndex(f.yargi_kolu->findData(kol)); }

// The roles are chosen for the branch "icra": davaci and davali do not fit there while tanik does,
// so the refusal must name the first two people and leave out Selim Arslan. The second entry has
// no client flag.
const char* TARAFLAR = R"([{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true},
                           {"kisi_id":"5","ad":"Mehmet","soyad":"Demir","rol":"davali"},
                           {"kisi_id":"9","ad":"Selim","soyad":"Arslan","rol":"tanik","muvekkil_mi":false}])";

} // namespace

class TstDosyaFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        referans_ = gercek_referans();
        // A failure in initTestCase() makes QtTest skip the remaining tests, so missing reference
        // data shows up as one clear failure.
        QVERIFY(!referans_.empty());
    }
    // Runs before each test function and each data row. A fresh server means the request record
    // starts empty, which the checks on written requests rely on.
    void init()
    {
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/kisiler*", 200, R"({"kisiler":[]})");
        sunucu_->yanit("POST", "/dosyalar", 200, R"({"id":"12","uyarilar":[]})");
        sunucu_->yanit("PUT", "/dosyalar/4", 200, R"({"id":"4"})");
        // Must come before a form is built: the form receives no reference data from the test and
        // takes its lists from this session.
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, referans_);
    }
    void cleanup()
    {
        // The session goes first, because its client still points at the address of the server
        // destroyed on the next line.
        oturum().sifirla();
        sunucu_.reset();
    }

    void gecersiz_girdi_data()
    {
        QTest::addColumn<QString>("kol");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("cumle");
        const QString deger_hatasi = "Dava değerini sayı olarak yaz (ör. 150000,00).";
        QTest::newRow("tür seçilmedi") << "" << "" << "Dosya türünü seç.";
        QTest::newRow("değer harf") << "hukuk" << "abc" << deger_hatasi;
        QTest::newRow("değer nan") << "hukuk" << "nan" << deger_hatasi;
        QTest::newRow("değer inf") << "hukuk" << "inf" << deger_hatasi;
        QTest::newRow("değer üs") << "hukuk" << "1e5" << deger_hatasi;
        QTest::newRow("değer içinde boşluk") << "hukuk" << "12 34" << deger_hatasi;
        QTest::newRow("değer eksi") << "hukuk" << "-5" << deger_hatasi;
        // The value is left empty, which is allowed, so the check gets as far as the roles.
        QTest::newRow("rol uymuyor") << "icra" << "" << "Şu kişilerin rolü bu dosya türüne uymuyor: Ayşe Kaya, Mehmet Demir. Çıkarıp yeniden ekle.";
    }
    void gecersiz_girdi()
    {
        QFETCH(QString, kol);
        QFETCH(QString, deger);
        QFETCH(QString, cumle);
        DosyaFormu f;
        // The parties are set before the branch is chosen, so switching to "icra" leaves people
        // whose roles no longer fit. That is the state the last row needs.
        f.taraflar->ayarla(Kayit::parse(TARAFLAR));
        // A new form starts on "hukuk", so having no branch must be selected explicitly through
        // the first entry.
        if (kol.isEmpty())
            f.yargi_kolu->setCurrentIndex(0);
        else
            kol_sec(f, kol);
        f.deger->setText(deger);
        f.show();
        f.kaydet->click();
        QCOMPARE(f.hata->text(), cumle);
        // Gives the event loop time to deliver a request that was wrongly started. Without the
        // wait the next check could pass before the request had arrived.
        QTest::qWait(50);
        QVERIFY(yazmalar(*sunucu_).empty());
    }

    void deger_okuma_data()
    {
        QTest::addColumn<QString>("metin");
        // The column holds QByteArray, so the rows wrap their values explicitly. QtTest stores a
        // bare string literal as QString, which would not match the column type.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("binlik ve kuruş") << "72.000,75" << QByteArray("72000.75");
        // A dot is dropped wherever it stands and only a comma starts the decimals, so "1500.50"
        // is read as 150050, not as fifteen hundred and a half.
        QTest::newRow("nokta hep binlik") << "1500.50" << QByteArray("150050.0");
        QTest::newRow("virgül") << "1.500,50" << QByteArray("1500.5");
        QTest::newRow("boş") << "  " << QByteArray("null");
    }
    void deger_okuma()
    {
        QFETCH(QString, metin);
        QFETCH(QByteArray, json);
        DosyaFormu f;
        f.deger->setText(metin);
        // Comparing the dumped JSON checks the type along with the value: a number keeps its
        // decimal part, as in 150050.0, and blank input becomes null instead of zero or an empty
        // string.
        QCOMPARE(QByteArray::fromStdString(f.veri()["deger"].dump()), json);
    }

    // A new case file with parties, unit and the criminal block: the exact body on the wire.
    void gecerli_govde()
    {
        DosyaFormu f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Dosya aç"));
        QCOMPARE(f.kol(), QStringLiteral("hukuk"));
        // The branch comes first because it refills the dependent lists. "seri", chosen further
        // down, exists for "ceza" but not for the initial "hukuk".
        kol_sec(f, "ceza");
        // The province must precede the district, whose list stays disabled until a province is
        // chosen.
        kutuyu_sec(f.il, "Ankara");
        kutuyu_sec(f.ilce, "Çankaya");
        f.birim_no->setValue(4);
        // The surrounding spaces are deliberate: the body below expects "2025/412" without them.
        f.esas_no->setText(" 2025/412 ");
        f.taraflar->ayarla(Kayit::parse(R"([{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"katilan","muvekkil_mi":true},
                                             {"kisi_id":"5","ad":"Mehmet","soyad":"Demir","rol":"sanik"}])"));
        f.usul->setCurrentIndex(f.usul->findData("seri"));
        f.konu->setText("Tehdit");
        f.deger->setText("150.000,00");
        f.tutuklu->setChecked(true);
        f.ceza_yil->setValue(2);
        f.ceza_gun->setValue(10);
        f.temyiz_no->setText("2026/5678");
        f.show();
        f.kaydet->click();
        // The save finishes when the server's answer comes through the event loop, so the result
        // is polled rather than read right after the click.
        QTRY_COMPARE(f.result(), int(QDialog::Accepted));
        const auto y = yazmalar(*sunucu_);
        QCOMPARE(y.size(), size_t(1));
        QCOMPARE(y[0].yol, QStringLiteral("/dosyalar"));
        // Compared as text, so the field order counts too. Untouched choices, and the month left
        // unset between 2 years and 10 days, are sent as null, while the empty description stays
        // "". Names are left out of the parties, and the missing client flag of the second one
        // becomes false.
        QCOMPARE(QString::fromUtf8(kayit::yaz(y[0].json())),
                 QStringLiteral(R"({"yargi_kolu":"ceza","birim_il":"Ankara","birim_ilce":"Çankaya","birim_no":4,"birim_turu":null,)"
                                R"("usul":"seri","asama":null,"durum":"derdest","gelis_turu":null,"konu":"Tehdit","deger":150000.0,)"
                                R"("adli_tatile_tabi":true,"tutuklu":true,"ceza_yil":2,"ceza_ay":null,"ceza_gun":10,"acilis_tarihi":null,)"
                                R"("aciklama":"","numaralar":[{"makam":"ilk_derece","esas_no":"2025/412"},{"makam":"istinaf","esas_no":null},)"
                                R"({"makam":"temyiz","esas_no":"2026/5678"}],"taraflar":[{"kisi_id":"3","rol":"katilan","muvekkil_mi":true},)"
                                R"({"kisi_id":"5","rol":"sanik","muvekkil_mi":false}]})"));
        QCOMPARE(kayit::metin(*f.sonuc, "id"), QStringLiteral("12"));
    }

    // Leaving the criminal branches hides the block and sends its fields as nothing.
    void ceza_blogu_kolu_izler()
    {
        DosyaFormu f;
        f.show();
        // isVisible() is false for a widget inside a hidden parent. With the details open, the
        // checks below depend on the branch alone.
        f.ayrinti->ac(true);
        QVERIFY(!f.ceza_blogu->isVisible());
        kol_sec(f, "sorusturma");
        QVERIFY(f.ceza_blogu->isVisible());
        // Real values are entered before the branch changes, so the nulls at the end prove that
        // veri() drops them and not merely that they were never set.
        f.tutuklu->setChecked(true);
        f.ceza_ay->setValue(3);
        kol_sec(f, "hukuk");
        QVERIFY(!f.ceza_blogu->isVisible());
        const Kayit v = f.veri();
        for (const char* a : {"tutuklu", "ceza_yil", "ceza_ay", "ceza_gun"})
            QVERIFY2(v[a].is_null(), a);
    }

    // Procedures, stages and roles are refilled in the server's order; a key both branches have
    // is kept, another falls back to "Seç".
    void kol_degisince_listeler_yenilenir()
    {
        DosyaFormu f;
        QCOMPARE(ogeler(f.usul), (QStringList{"", "yazili", "basit", "cekismesiz"}));
        // Sets up each outcome: "basit" and "tanik" exist in both branches and must survive the
        // change to "ceza", while the stage "tahkikat" is missing there and must fall back to the
        // first entry.
        f.usul->setCurrentIndex(f.usul->findData("basit"));
        f.asama->setCurrentIndex(f.asama->findData("tahkikat"));
        f.taraflar->rol_kutusu->setCurrentIndex(f.taraflar->rol_kutusu->findData("tanik"));
        kol_sec(f, "ceza");
        QCOMPARE(ogeler(f.usul), (QStringList{"", "genel", "seri", "basit"}));
        QCOMPARE(ogeler(f.asama), (QStringList{"", "iddianame", "kovusturma", "karar", "istinaf", "temyiz", "infaz"}));
        QCOMPARE(f.usul->currentData().toString(), QStringLiteral("basit"));
        QCOMPARE(f.asama->currentIndex(), 0);
        QCOMPARE(f.usul->itemText(0), QStringLiteral("Seç"));
        QStringList roller;
        for (int i = 0; i < f.taraflar->rol_kutusu->count(); ++i)
            roller.append(f.taraflar->rol_kutusu->itemData(i).toString());
        // Unlike procedures and stages, the role list has no empty entry, so its first item is
        // already a real role.
        QCOMPARE(roller, (QStringList{"musteki", "katilan", "sanik", "magdur", "suca_suruklenen_cocuk", "vekil", "tanik",
                                      "bilirkisi", "tercuman", "arabulucu"}));
        QCOMPARE(f.taraflar->rol_kutusu->currentData().toString(), QStringLiteral("tanik"));
        kol_sec(f, "icra");
        QCOMPARE(f.usul->currentIndex(), 0);
        QCOMPARE(f.taraflar->kol(), QStringLiteral("icra"));
    }

    // Editing keeps every stored number record (two of one authority included) with all their
    // fields, and writes "Esas no" into the branch's own authority.
    void duzenlemede_numaralar_korunur()
    {
        // The authorities are stored out of order on purpose, with ilk_derece twice and fields
        // missing from some records. This makes regrouping, merging and invented fields visible in
        // the result.
        const Kayit d = Kayit::parse(R"({"id":"4","no":4,"yargi_kolu":"icra","birim_il":"İstanbul","birim_ilce":"Kartal","birim_no":12,
            "birim_turu":"İcra Dairesi","usul":"ilamsiz","asama":"haciz","durum":"derdest","konu":"Alacak","deger":96450.75,
            "acilis_tarihi":"2025-01-10","numaralar":[
              {"makam":"icra","esas_no":"2025/1187","karar_no":null,"birim":"Kartal 12. İcra Dairesi"},
              {"makam":"ilk_derece","esas_no":"2024/5","karar_no":"2024/9","birim":"Kartal 2. Asliye Hukuk"},
              {"makam":"diger","esas_no":"X-1"},
              {"makam":"ilk_derece","esas_no":"2023/77"}],
            "taraflar":[{"kisi_id":"3","ad":"Ayşe","soyad":"Kaya","rol":"alacakli","muvekkil_mi":true}]})");
        DosyaFormu f(d);
        QCOMPARE(f.windowTitle(), QStringLiteral("Dosyayı düzenle"));
        // The field shows the number of the branch's own authority, icra, although the record also
        // holds ilk_derece numbers.
        QCOMPARE(f.esas_no->text(), QStringLiteral("2025/1187"));
        // A stored value is shown with a decimal comma. With a dot, reading it back would give
        // 9645075, because dots are dropped as thousands marks.
        QCOMPARE(f.deger->text(), QStringLiteral("96450,75"));
        QCOMPARE(kutu_degeri(f.ilce).toString(), QStringLiteral("Kartal"));
        QCOMPARE(kutu_degeri(f.birim_turu).toString(), QStringLiteral("İcra Dairesi"));
        QVERIFY(f.ayrinti->acik());
        f.esas_no->setText("2025/1190");
        const Kayit v = f.veri();
        // Records come out grouped by authority, not in their stored order. The edit replaces
        // esas_no in the icra record and leaves its other fields, istinaf and temyiz are added as
        // null, and the second ilk_derece record gains no fields it did not have.
        QCOMPARE(QString::fromUtf8(kayit::yaz(v["numaralar"])),
                 QStringLiteral(R"([{"makam":"ilk_derece","esas_no":"2024/5","karar_no":"2024/9","birim":"Kartal 2. Asliye Hukuk"},)"
                                R"({"makam":"ilk_derece","esas_no":"2023/77"},)"
                                R"({"makam":"icra","esas_no":"2025/1190","karar_no":null,"birim":"Kartal 12. İcra Dairesi"},)"
                                R"({"makam":"istinaf","esas_no":null},{"makam":"temyiz","esas_no":null},{"makam":"diger","esas_no":"X-1"}])"));
        QCOMPARE(QString::fromStdString(v["acilis_tarihi"].dump()), QStringLiteral("\"2025-01-10\""));
        QCOMPARE(v["deger"].get<double>(), 96450.75);
    }

    // New and edited, civil and criminal, with parties: every field and chip is named and
    // reachable, and Tab follows the reading order down to the bottom bar.
    void erisilebilirlik_taramasi_data()
    {
        QTest::addColumn<QByteArray>("dosya");
        QTest::newRow("yeni") << QByteArray();
        QTest::newRow("taraflı ceza dosyası")
            << (QByteArray(R"({"id":"4","no":4,"yargi_kolu":"ceza","taraflar":)") + TARAFLAR + "}");
    }
    void erisilebilirlik_taramasi()
    {
        QFETCH(QByteArray, dosya);
        // An empty row leaves this without a value, which opens the form for a new case file;
        // otherwise the parsed record opens it for editing.
        std::optional<Kayit> mevcut;
        if (!dosya.isEmpty())
            mevcut = kayit::coz(dosya);
        DosyaFormu f(mevcut);
        f.ayrinti->ac(true);
        // The height gives the opened details room, so that positions are compared on a laid-out
        // form.
        f.resize(f.width(), 2400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Pending layout requests are handled now, since the visual tab order is judged by widget
        // positions that must be final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
        QCOMPARE(erisim::sekme_sirasi(&f).last(), f.kaydet);
    }

    void yeni_dosyada_uc_numara()
    {
        DosyaFormu f;
        // Even an untouched civil form sends a record for each of these three authorities, with
        // null as the number instead of leaving the record out.
        QCOMPARE(QString::fromUtf8(kayit::yaz(f.veri()["numaralar"])),
                 QStringLiteral(R"([{"makam":"ilk_derece","esas_no":null},{"makam":"istinaf","esas_no":null},{"makam":"temyiz","esas_no":null}])"));
        QCOMPARE(QString::fromStdString(f.veri()["deger"].dump()), QStringLiteral("null"));
    }

    void il_ilce()
    {
        DosyaFormu f;
        QVERIFY(!f.ilce->isEnabled());
        kutuyu_sec(f.il, "Adıyaman");
        QVERIFY(f.ilce->isEnabled());
        QCOMPARE(f.ilce->itemText(0), QStringLiteral("İlçe (seçilmedi)"));
        // "Merkez" leads the list although "Besni" comes earlier in the alphabet, so the districts
        // are not in plain alphabetical order.
        QCOMPARE(f.ilce->itemText(1), QStringLiteral("Merkez"));
        kutuyu_sec(f.ilce, "Besni");
        // A new province must drop the old district: Besni does not belong to Ankara, so the
        // selection returns to the first entry and the body carries null.
        kutuyu_sec(f.il, "Ankara");
        QCOMPARE(f.ilce->currentIndex(), 0);
        QVERIFY(f.veri()["birim_ilce"].is_null());
    }

    void il_sirasi()
    {
        DosyaFormu f;
        auto* s = qobject_cast<Secici*>(f.il);
        QVERIFY(s);
        QStringList adlar;
        // Starts at 1 to leave out the first entry, which is the placeholder and not a province.
        for (int i = 1; i < s->count(); ++i)
            adlar.append(s->itemText(i));
        // Ağrı must stand before Aksaray because ğ follows g and precedes k. Ordering by character
        // code would put ğ after k and swap the two.
        QCOMPARE(adlar.mid(0, 5), (QStringList{"Adana", "Adıyaman", "Afyonkarahisar", "Ağrı", "Aksaray"}));
        for (const QString& ad : adlar)
            if (ad.startsWith(u'C'))
                QVERIFY2(adlar.indexOf(ad) < adlar.indexOf("Çanakkale"), qPrintable(ad));
        QVERIFY(adlar.indexOf("Çanakkale") < adlar.indexOf("Çorum"));
        QVERIFY(adlar.indexOf("Iğdır") < adlar.indexOf("İstanbul"));
        QVERIFY(adlar.indexOf("Şanlıurfa") > adlar.indexOf("Sinop"));
    }

    void tr_sira_data()
    {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        // Spelled with a plain C on purpose. If C and Ç counted as equal, the second letters would
        // decide and Çanakkale would come first, since a precedes o.
        QTest::newRow("C sonra Ç") << "Corum" << "Çanakkale";
        QTest::newRow("I önce İ") << "Iğdır" << "İstanbul";
        QTest::newRow("S sonra Ş") << "Sinop" << "Şanlıurfa";
        QTest::newRow("önek önce") << "Ada" << "Adana";
        // Letters rank before other signs, so the name with a space at the second place comes
        // later. By character code the space would come first.
        QTest::newRow("harf önce işaret") << "Ağrı" << "A ğrı";
    }
    void tr_sira()
    {
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        QVERIFY(tr_once(once, sonra));
        // The reverse must be false as well. Sorting needs a strict order, and a comparison that
        // answers true both ways would pass the first check alone.
        QVERIFY(!tr_once(sonra, once));
    }

private:
    // Loaded once and shared by all tests, while the server below is replaced for each one.
    Kayit referans_;
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstDosyaFormu)
} // namespace tst_dosya_formu

#include "tst_dosya_formu.moc"
