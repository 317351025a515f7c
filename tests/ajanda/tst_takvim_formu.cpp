// The calendar entry form and its clash box against a scripted server: the start sent for timed
// and all-day entries (local time with its offset), the refusal without a type, an edited entry
// filled back (an old type kept), the clash box after a save with the data that was sent, its
// lines and which petition buttons it offers, and what a petition button hands on.
#include "test_kaydi.h"
#include "ajanda/takvim_formu.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include <ctime>
#include "test_turleri.h"

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_takvim_formu {

namespace {

// Session reference data for these tests. "Duruşma" comes first in takvim_turu, and baslangic()
// expects it in the sent entry without ever touching the type box.
Kayit takvim_referansi()
{
    return Kayit::parse(R"({"katilim_sekilleri": {"bizzat": "Bizzat", "segbis": "SEGBİS"},
                            "kullanici_listeleri_cekirdek": {"takvim_turu": ["Duruşma", "Keşif", "Toplantı"]}})");
}

// Collects the writing requests (anything but GET) to one decoded path, in the order they are
// listed. The path must match exactly, so "/takvim" picks up new entries and "/takvim/8" the
// change to entry 8, never each other's.
QList<KayitliIstek> yazilanlar(const SahteSunucu& s, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem != QLatin1String("GET") && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// Builds one clash as the server would name it. A null pointer for the case file becomes JSON
// null, the form the scripted answer in kayittan_sonra_cakisma() uses for an entry without one.
Kayit cakisma(const char* baslangic, bool saat_var, const char* dosya_id, const char* dosya, const char* yer)
{
    Kayit k = {{"baslangic", baslangic}, {"saat_var", saat_var}, {"tur", "Duruşma"}, {"yer", yer}};
    k["dosya_id"] = dosya_id ? Kayit(dosya_id) : Kayit(nullptr);
    k["dosya"] = dosya ? Kayit(dosya) : Kayit(nullptr);
    return k;
}

// Button captions sorted, so that a comparison depends on which buttons exist and not on their
// order. The expected list has to be sorted the same way before comparing.
QStringList dugme_adlari(QMessageBox& k)
{
    QStringList l;
    for (QAbstractButton* b : k.buttons())
        l << b->text();
    l.sort();
    return l;
}

} // namespace


// Each test gets its own server, session and fixed clock. The function that shows the clash box is
// swapped for one that only records its arguments, so a save with clashes never stops in a modal
// box; kutu() and diger_mahkemeye_mazeret() call the real box functions directly.
class TstTakvimFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        // A POSIX zone string counts west of Greenwich as positive, so "-3" means three hours
        // ahead of UTC, without daylight saving. The +03:00 offsets expected below then hold on
        // any machine. tzset() must follow for the C library to take the new value.
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void init()
    {
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/dosyalar*", 200,
                       R"({"dosyalar":[{"id":"4","esas_no":"2025/41","birim":"İstanbul 3. Asliye Hukuk"}]})");
        sunucu_->yanit("POST", "/takvim", 200, R"({"id":"20"})");
        sunucu_->yanit("PUT", "/takvim/8", 200, R"({"id":"8"})");
        // The client needs the server's address, so the session opens only after the server and
        // its answers are in place.
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, takvim_referansi());
        gosterilen_.clear();
        // cakisma_gosterici() gives access to one shared function, so the previous one is kept for
        // cleanup() to put back. The replacement captures this and must not outlive the test
        // object.
        onceki_gosterici_ = cakisma_gosterici();
        cakisma_gosterici() = [this](QWidget* ust, const Kayit& k, const Kayit& c) { gosterilen_.append(std::make_tuple(ust, k, c)); };
    }
    void cleanup()
    {
        cakisma_gosterici() = onceki_gosterici_;
        // Some tests set this hook, one of them with a lambda that refers to its own local list,
        // so it may not survive the test. The row of kutu_data() without a writing desk also
        // relies on finding it empty.
        mazeret_yazisi_ac() = nullptr;
        // Windows go first, while the session and server they work with still exist; the server
        // goes after the session that holds a client for it.
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        tarih::saat_ayarla({});
    }

    void baslangic_data()
    {
        QTest::addColumn<bool>("saatsiz");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("baslangic");
        // Both rows set 14:30. In the second the all-day flag wins: the time is dropped and the
        // start goes out as midnight, 00:00:00+03:00.
        QTest::newRow("saatli") << false << QTime(14, 30) << "2026-03-12T14:30:00+03:00";
        QTest::newRow("gün boyu, saat yok sayılır") << true << QTime(14, 30) << "2026-03-12T00:00:00+03:00";
    }
    void baslangic()
    {
        QFETCH(bool, saatsiz);
        QFETCH(QTime, saat);
        QFETCH(QString, baslangic);
        // A new entry (no record) for case file 4 on 12 March; the time is not given and starts at
        // 10:00.
        TakvimFormu f(std::nullopt, QStringLiteral("4"), QDate(2026, 3, 12));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Takvime ekle"));
        QCOMPARE(f.tarih->date(), QDate(2026, 3, 12));
        QCOMPARE(f.saat->time(), QTime(10, 0));
        // The case files arrive from the server after the form is shown, and the body checked
        // below names case file 4, so the test waits for them before saving.
        QTRY_VERIFY(f.dosya->yuklendi_mi());
        f.saat->setTime(saat);
        f.tum_gun->setChecked(saatsiz);
        QCOMPARE(f.saat->isEnabled(), !saatsiz);
        // The surrounding spaces must be gone from the sent value, "Salon 3". Likewise the
        // reminder is chosen by the text "1440" but sent as the number 1440.
        f.yer->setText(" Salon 3 ");
        kutuyu_sec(f.hatirlat, QStringLiteral("1440"));
        f.kaydet->click();
        QTRY_COMPARE(yazilanlar(*sunucu_, "/takvim").size(), 1);
        // The request reaches the server before the form has its answer, so closing is waited for
        // separately.
        QTRY_VERIFY(!f.isVisible());
        // The whole body is compared as text, so an extra field, a missing null or a string in
        // place of a number all fail. An attendance not chosen goes out as null, an empty note as
        // "".
        const Kayit beklenen = {{"tur", "Duruşma"}, {"dosya_id", "4"}, {"baslangic", ss(baslangic)}, {"saat_var", !saatsiz},
                                {"yer", "Salon 3"}, {"katilim", nullptr}, {"hatirlatma_dakika", 1440}, {"aciklama", ""},
                                {"tamamlandi", false}};
        QCOMPARE(qs(yazilanlar(*sunucu_, "/takvim").at(0).json().dump()), qs(beklenen.dump()));
        QVERIFY(gosterilen_.isEmpty());   // no clashes in the answer, no box
    }

    void tursuz_kaydedilmez()
    {
        // Both session sources are emptied, so the type box has nothing to select and the save
        // must stop at the form's own message.
        oturum().referans = Kayit::object();   // no types at all
        oturum().listeler = Kayit::object();
        TakvimFormu f;
        f.show();
        f.kaydet->click();
        QCOMPARE(f.hata->text(), QStringLiteral("Ne olduğunu seç (ör. Duruşma)."));
        // Requests travel through the event loop; without this pause the list would be empty even
        // if one had been sent.
        QTest::qWait(50);
        QVERIFY(yazilanlar(*sunucu_, "/takvim").isEmpty());
    }

    // Editing fills every field in local time; a type no longer listed is kept; the details open.
    void duzenleme()
    {
        // The start is given in UTC: 07:15Z is 10:15 in the test's zone. The type is missing from
        // takvim_referansi(), so the form has to add it to keep it.
        const Kayit k = {{"id", "8"}, {"tur", "Bilirkişi incelemesi"}, {"dosya_id", "4"}, {"dosya", "2025/41 · İstanbul 3. Asliye Hukuk"},
                         {"baslangic", "2026-03-05T07:15:00Z"}, {"saat_var", true}, {"yer", "Adliye"}, {"katilim", "segbis"},
                         {"hatirlatma_dakika", 60}, {"aciklama", ""}, {"tamamlandi", false}};
        TakvimFormu f(k);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Takvim kaydını düzenle"));
        QCOMPARE(kutu_degeri(f.tur).toString(), QStringLiteral("Bilirkişi incelemesi"));
        QCOMPARE(f.tarih->date(), QDate(2026, 3, 5));
        QCOMPARE(f.saat->time(), QTime(10, 15));
        QVERIFY(!f.tum_gun->isChecked());
        QCOMPARE(kutu_degeri(f.katilim).toString(), QStringLiteral("segbis"));
        QCOMPARE(kutu_degeri(f.hatirlat).toString(), QStringLiteral("60"));
        // Attendance and reminder are filled in here; ayrinti_kapali_kalir() has both null and
        // finds the section shut.
        QVERIFY(f.ayrinti->acik());
        QVERIFY(f.sil_dugmesi->isVisible());
        f.kaydet->click();
        QTRY_COMPARE(yazilanlar(*sunucu_, "/takvim/8").size(), 1);
        // Saving without a change must lose nothing: the old type, attendance, reminder and case
        // file come back, and the start names the same instant with the local offset, 10:15+03:00
        // for 07:15Z.
        const Kayit v = yazilanlar(*sunucu_, "/takvim/8").at(0).json();
        QCOMPARE(kayit::metin(v, "tur"), QStringLiteral("Bilirkişi incelemesi"));
        QCOMPARE(kayit::metin(v, "baslangic"), QStringLiteral("2026-03-05T10:15:00+03:00"));
        QCOMPARE(kayit::metin(v, "katilim"), QStringLiteral("segbis"));
        QCOMPARE(kayit::tam(v, "hatirlatma_dakika"), 60);
        QCOMPARE(kayit::metin(v, "dosya_id"), QStringLiteral("4"));
    }

    // An all-day entry with neither attendance nor reminder. The state is checked without showing
    // the form, so the constructor alone has to set it.
    void ayrinti_kapali_kalir()
    {
        const Kayit k = {{"id", "8"}, {"tur", "Duruşma"}, {"baslangic", "2026-03-05T00:00:00+03:00"}, {"saat_var", false},
                         {"katilim", nullptr}, {"hatirlatma_dakika", nullptr}, {"aciklama", ""}, {"tamamlandi", false}};
        TakvimFormu f(k);
        QVERIFY(!f.ayrinti->acik());
        QVERIFY(f.tum_gun->isChecked());
        QVERIFY(!f.saat->isEnabled());
    }

    // A save whose answer names clashes opens the box after the form closed, over its parent,
    // with the data that was sent.
    void kayittan_sonra_cakisma()
    {
        // Takes the place of the answer init() set for the same request, this time with one timed
        // and one all-day clash.
        sunucu_->yanit("POST", "/takvim", 200,
                       R"({"id":"20","cakismalar":[{"baslangic":"2026-03-12T11:00:00+03:00","saat_var":true,"tur":"Duruşma",
                           "dosya":"2024/9 · Ankara 1. İş","dosya_id":"5","yer":""},
                          {"baslangic":"2026-03-12T00:00:00+03:00","saat_var":false,"tur":"Keşif","dosya":null,"dosya_id":null,"yer":"Kadıköy"}]})");
        // Declared before the form because locals are destroyed in reverse order: the form must go
        // before its parent, which would otherwise delete a child living on the stack.
        QWidget ust;
        TakvimFormu f(std::nullopt, std::nullopt, QDate(2026, 3, 12), &ust);
        f.show();
        f.kaydet->click();
        QTRY_COMPARE(gosterilen_.size(), 1);
        QVERIFY(!f.isVisible());
        QCOMPARE(std::get<0>(gosterilen_[0]), &ust);
        QCOMPARE(qs(std::get<1>(gosterilen_[0]).dump()), qs(yazilanlar(*sunucu_, "/takvim").at(0).json().dump()));
        QCOMPARE(std::get<2>(gosterilen_[0]).size(), size_t(2));
    }

    // The box's text and its buttons: petitions only while the writing desk can open one, the
    // first for the saved entry's court (with a case file), the second for the first clash's.
    void kutu_data()
    {
        QTest::addColumn<bool>("masa");
        QTest::addColumn<QString>("dosya_id");       // of the saved entry
        QTest::addColumn<bool>("ilkin_dosyasi");     // the first clash has a case file
        QTest::addColumn<QStringList>("dugmeler");
        const QString bu = "Bu kaydın mahkemesine mazeret", diger = "Diğer duruşmanın mahkemesine mazeret";
        QTest::newRow("yazı masası yok") << false << "4" << true << QStringList{"Tamam"};
        QTest::newRow("ikisi de") << true << "4" << true << QStringList{bu, diger, "Tamam"};
        QTest::newRow("kayıt dosyasız") << true << "" << true << QStringList{diger, "Tamam"};
        QTest::newRow("ilk çakışma dosyasız") << true << "4" << false << QStringList{bu, "Tamam"};
    }
    void kutu()
    {
        QFETCH(bool, masa);
        QFETCH(QString, dosya_id);
        QFETCH(bool, ilkin_dosyasi);
        QFETCH(QStringList, dugmeler);
        // The hook only has to be set for the petition buttons to appear; no button is pressed
        // here, so it does nothing.
        if (masa)
            mazeret_yazisi_ac() = [](QWidget*, const Kayit&, const Kayit&) {};
        Kayit kayit = {{"tur", "Duruşma"}, {"baslangic", "2026-03-12T10:30:00+03:00"}, {"saat_var", true}, {"yer", ""}};
        kayit["dosya_id"] = dosya_id.isEmpty() ? Kayit(nullptr) : Kayit(ss(dosya_id));
        // The second clash has a case file in every row. The last row therefore shows that the
        // second petition button looks at the first clash alone, even when a later one has a
        // court.
        const Kayit cakismalar = Kayit::array(
            {ilkin_dosyasi ? cakisma("2026-03-12T11:00:00+03:00", true, "5", "2024/9 · Ankara 1. İş", "Salon 2")
                           : cakisma("2026-03-12T11:00:00+03:00", true, nullptr, nullptr, "Salon 2"),
             cakisma("2026-03-12T00:00:00+03:00", false, "6", "2023/7 · İzmir 2. Asliye Hukuk", "")});
        auto k = cakisma_kutusu(nullptr, kayit, cakismalar);
        QCOMPARE(k->windowTitle(), QStringLiteral("Çakışma"));
        // A clash line joins time, type, case file and place. A missing case file is written
        // "dosyasız", while an empty place disappears with its separator, as the second line below
        // shows; an entry without a time reads "gün boyu".
        const QString ilk_satir = ilkin_dosyasi ? QStringLiteral("• 11:00 Duruşma · 2024/9 · Ankara 1. İş · Salon 2")
                                                : QStringLiteral("• 11:00 Duruşma · dosyasız · Salon 2");
        QCOMPARE(k->text(), QStringLiteral("10:30 Duruşma ile aynı gün, yakın saatte başka kayıt var:\n\n") + ilk_satir +
                                QStringLiteral("\n• gün boyu Duruşma · 2023/7 · İzmir 2. Asliye Hukuk"));
        QStringList beklenen = dugmeler;
        beklenen.sort();
        QCOMPARE(dugme_adlari(*k), beklenen);
        // The extra text belongs to the petition buttons: with "Tamam" as the only button it must
        // be empty.
        QCOMPARE(k->informativeText().isEmpty(), dugmeler.size() == 1);
        QCOMPARE(k->defaultButton()->text(), QStringLiteral("Tamam"));
    }

    // "Diğer duruşmanın mahkemesine mazeret": the first clash cannot be attended; the saved entry
    // is the other hearing, without a label and with its time flag.
    void diger_mahkemeye_mazeret()
    {
        QList<std::pair<Kayit, Kayit>> acilan;
        mazeret_yazisi_ac() = [&](QWidget*, const Kayit& a, const Kayit& b) { acilan.append(std::make_pair(a, b)); };
        // There is no saat_var here on purpose. The hearing handed on below carries saat_var true,
        // so a missing flag counts as timed.
        const Kayit kayit = {{"tur", "Duruşma"}, {"dosya_id", "4"}, {"baslangic", "2026-03-12T10:30:00+03:00"}, {"yer", "Salon 1"}};
        const Kayit cakismalar = Kayit::array({cakisma("2026-03-12T11:00:00+03:00", true, "5", "2024/9 · Ankara 1. İş", ""),
                                               cakisma("2026-03-12T11:30:00+03:00", true, "6", "2023/7 · İzmir", "")});
        // cakisma_uyarisi() blocks until its box closes, so the click is queued beforehand and
        // runs inside the box's own event loop. The button is found by object name, not by
        // caption.
        QTimer::singleShot(0, [] {
            auto* k = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(k);
            k->findChild<QPushButton*>(QStringLiteral("mazeret_diger"))->click();
        });
        cakisma_uyarisi(nullptr, kayit, cakismalar);
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(kayit::metin(acilan[0].first, "dosya_id"), QStringLiteral("5"));
        const Kayit diger = Kayit::parse(R"({"baslangic":"2026-03-12T10:30:00+03:00","saat_var":true,"tur":"Duruşma",
                                             "dosya_id":"4","yer":"Salon 1"})");
        QCOMPARE(qs(acilan[0].second.dump()), qs(diger.dump()));

        // The other button swaps the roles: the saved entry goes first, exactly as given, and the
        // first clash (case file 5, not 6) becomes the other hearing.
        QTimer::singleShot(0, [] {
            auto* k = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(k);
            k->findChild<QPushButton*>(QStringLiteral("mazeret_bu"))->click();
        });
        cakisma_uyarisi(nullptr, kayit, cakismalar);
        QCOMPARE(acilan.size(), 2);
        QCOMPARE(qs(acilan[1].first.dump()), qs(kayit.dump()));
        QCOMPARE(kayit::metin(acilan[1].second, "dosya_id"), QStringLiteral("5"));
    }

    void erisim()
    {
        TakvimFormu f;
        f.resize(600, 800);
        f.show();
        // The details are opened first so that the fields inside them are visible to both checks.
        f.ayrinti->ac(true);
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
    // Parent, sent data and clashes of each call to the recorder, emptied by init() for every
    // test.
    QList<std::tuple<QWidget*, Kayit, Kayit>> gosterilen_;
    std::function<void(QWidget*, const Kayit&, const Kayit&)> onceki_gosterici_;
};

AVELORA_TEST(TstTakvimFormu)
} // namespace tst_takvim_formu

#include "tst_takvim_formu.moc"
