// The Today page against a scripted server on a fixed clock (Wednesday 11 March 2026, 12:00):
// the sections in their fixed order, the dark card's numbers and next entry, the row targets,
// the weekly summary dismissed for the ISO week in the settings, the employee's waiting card and
// drop area, the getting-started card instead of everything for a user without case files, a
// failing load that keeps what was shown and says so in the "Bugün" box, and a failed tick that
// goes back.
#include "test_kaydi.h"
#include "bugun/bugun_sayfasi.h"
#include "bugun/bugun_satiri.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_bugun_sayfasi {

namespace {

// Hidden on purpose (a redraw hides the old widgets at once); a widget just added to a shown page
// is shown a moment later and counts already.
bool gizli(const QWidget* w) { return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide); }

// Upper bound in milliseconds for a page load. The QTRY macros return as soon as the condition
// holds, so only a failing test waits the full ten seconds.
constexpr int BEKLEME = 10000;
// The week of this date runs from Monday 9 to Sunday 15 March and is ISO week 11. Row texts,
// counts and the stored week key below all depend on it, so moving the date means recomputing
// them.
const QDate CARSAMBA(2026, 3, 11);

// Qt writes a local time in ISO form without any offset. Converting to a fixed offset first keeps
// the same instant and makes the text carry the offset, so it can't be read as another zone's
// time.
QString iso(const QDateTime& an) { return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate); }

// The sections drawn now, in the page's order (the grid row by row).
QStringList bolumler(const BugunSayfasi& s)
{
    QStringList l;
    // A std::function because the lambda calls itself for nested layouts. It stops at the first
    // widget it meets and never looks inside one, so a section counts once. A widget without the
    // "bolum" property is listed by its object name, so an unexpected extra widget still shows up
    // in the comparison.
    std::function<void(QLayout*)> gez = [&](QLayout* d) {
        for (int i = 0; i < d->count(); ++i) {
            QLayoutItem* o = d->itemAt(i);
            if (o->widget() && !gizli(o->widget()))
                l << (o->widget()->property("bolum").toString().isEmpty() ? o->widget()->objectName()
                                                                           : o->widget()->property("bolum").toString());
            else if (o->layout())
                gez(o->layout());
        }
    };
    gez(s.govde);
    return l;
}

// Skipping hidden widgets matters after a redraw, when an old section of the same name may still
// be a child of the page. Returns null when the section isn't drawn, which the tests also use to
// prove absence.
QWidget* bolum(const BugunSayfasi& s, const QString& ad)
{
    for (QWidget* w : s.findChildren<QWidget*>())
        if (w->property("bolum").toString() == ad && !gizli(w))
            return w;
    return nullptr;
}

// A null section gives an empty list, so a missing section fails on the size check instead of
// crashing. The rows come in child order, not by screen position, and the tests index into that
// order.
QList<BugunSatiri*> satirlar(QWidget* w)
{
    QList<BugunSatiri*> l;
    if (w)
        for (BugunSatiri* r : w->findChildren<BugunSatiri*>())
            if (!gizli(r))
                l << r;
    return l;
}

QByteArray j(const Kayit& k) { return kayit::yaz(k); }

} // namespace

class TstBugunSayfasi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }

    // Runs before each test function and again before each data row, so a reply replaced in one
    // test doesn't reach the next. The clock is fixed first because the fixtures and the pages are
    // meant to share the same day.
    void init()
    {
        tarih::sabit_saat(QDateTime(CARSAMBA, QTime(12, 0)));
        kancalar_ = std::make_unique<SahteKancalar>();
        sunucu_ = std::make_unique<SahteSunucu>();
        const QDate dun = CARSAMBA.addDays(-1);
        // One finished entry this morning, one open entry this afternoon with a case file, and one
        // open entry tomorrow without one. Only the open ones are counted: one for today in the
        // subtitle, two for the week in the summary.
        takvim_ = Kayit::array({
            Kayit{{"id", "t1"}, {"baslangic", ss(iso(QDateTime(CARSAMBA, QTime(9, 0))))}, {"saat_var", true},
                  {"tamamlandi", true}, {"tur", "Toplantı"}, {"dosya", ""}},
            Kayit{{"id", "t2"}, {"baslangic", ss(iso(QDateTime(CARSAMBA, QTime(14, 30))))}, {"saat_var", true},
                  {"tamamlandi", false}, {"tur", "Duruşma"}, {"dosya", "2026/7 E. · Ankara 2. İş"}, {"dosya_id", "9"},
                  {"yer", "Salon 4"}},
            Kayit{{"id", "t3"}, {"baslangic", ss(iso(QDateTime(CARSAMBA.addDays(1), QTime(10, 0))))}, {"saat_var", true},
                  {"tamamlandi", false}, {"tur", "Keşif"}}});
        sunucu_->yanit("GET", "/takvim", 200, j({{"kayitlar", takvim_}}));
        Kayit sureler = Kayit::array();
        // Yesterday minus two days is Sunday 8 March: three days overdue, and just outside the
        // current week, so the weekly summary doesn't count it.
        sureler.push_back({{"id", "s0"}, {"baslik", "Cevaba cevap"}, {"son_gun", ss(dun.addDays(-2).toString(Qt::ISODate))},
                           {"dosya", ""}, {"durum", "bekliyor"}});
        // Due today and tied to case file 9, so it is the first upcoming row and the one whose
        // click must lead to a case file.
        sureler.push_back({{"id", "s1"}, {"baslik", "İstinaf"}, {"son_gun", ss(CARSAMBA.toString(Qt::ISODate))},
                           {"dosya", "2026/7 E. · Ankara 2. İş"}, {"dosya_id", "9"}, {"durum", "bekliyor"}});
        // Nine more deadlines, on 13 to 21 March. With the one due today this makes 10 within 14
        // days, 3 within 3 days (11, 13 and 14 March) and 4 up to Sunday (11, 13, 14 and 15
        // March).
        for (int i = 2; i <= 10; ++i)
            sureler.push_back({{"id", ss(QStringLiteral("s%1").arg(i))}, {"baslik", ss(QStringLiteral("Süre %1").arg(i))},
                               {"son_gun", ss(CARSAMBA.addDays(i).toString(Qt::ISODate))}, {"durum", "bekliyor"}});
        sunucu_->yanit("GET", "/sureler", 200, j({{"sureler", sureler}}));
        // Due on 19 February, 20 days before the fixed date, and partly paid. The remaining 2500
        // is what the row must show, formatted as 2.500.
        sunucu_->yanit("GET", "/finans/beklenen", 200,
                       R"({"taksitler":[{"id":"k1","vade":"2026-02-19","kalan_tutar":2500,"muvekkil_adlari":["Ayşe Kaya"],"kismi":true}]})");
        // One reminder from yesterday and one for tomorrow, so that the overdue section and the
        // reminders section each get exactly one of them.
        sunucu_->yanit("GET", "/notlar", 200,
                       j({{"notlar", Kayit::array({Kayit{{"id", "n1"}, {"icerik", "Tanığı ara"},
                                                         {"hatirlatma", ss(iso(QDateTime(dun, QTime(9, 0))))}, {"kisi", "Can Demir"}},
                                                   Kayit{{"id", "n2"}, {"icerik", "Harç öde"},
                                                         {"hatirlatma", ss(iso(QDateTime(CARSAMBA.addDays(1), QTime(9, 0))))}}})}}));
        // The list is empty but the counts are not. The getting-started test still expects the
        // client step to be done with this reply.
        sunucu_->yanit("GET", "/kisiler", 200, R"({"kisiler":[],"sayilar":{"tumu":3,"muvekkil":2}})");
        // A single case file is enough to get the normal page; the getting-started test swaps this
        // for an empty list.
        sunucu_->yanit("GET", "/dosyalar", 200, R"({"dosyalar":[{"id":"9"}]})");
        // These three operations answer 404 in every test. A load must still finish without a
        // message box, unlike the 500 used further down.
        sunucu_->yanit("GET", "/baglantilar", 404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
        sunucu_->yanit("GET", "/tevkil/ozet", 404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
        sunucu_->yanit("GET", "/gelismeler", 404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
        api_ = std::make_shared<ApiIstemcisi>(sunucu_->adres());
        oturum().ac(api_, Kayit{{"tur", "avukat"}, {"ad", "Deniz"}, {"soyad", "Yılmaz"}});
    }
    // Undoes the global state in reverse: windows go first, while the session and server still
    // exist, then the session, then the server and the hooks. Pages are locals of the tests and
    // are already destroyed by now.
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        kancalar_.reset();
        tarih::saat_ayarla({});
    }

    void bolumler_sirasiyla_ve_satirlar()
    {
        BugunSayfasi s(oturum().profil);
        // Checked before the page is shown: the greeting comes from the profile and the clock
        // alone, and the subtitle holds just the date until a load adds the counts.
        QCOMPARE(s.baslik_etiketi->text(), QStringLiteral("İyi günler, Av. Deniz Yılmaz"));
        QCOMPARE(s.alt_satir->text(), QStringLiteral("11 Mart 2026, Çarşamba"));
        s.resize(1200, 900);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(s.biten_yukleme(), 1, BEKLEME);
        QVERIFY2(kancalar_->kutular.isEmpty(), "the missing connection operations must not fail the page");
        QCOMPARE(bolumler(s), (QStringList{"birakma", "hafta_ozeti", "geciken", "bugun", "bugun_yarin", "yaklasan",
                                           "hatirlatma_taksit", "bu_hafta"}));
        // One calendar entry, because the 09:00 one is already done, and one deadline, the one due
        // today.
        QCOMPARE(s.alt_satir->text(),
                 QStringLiteral("11 Mart 2026, Çarşamba · 1 takvim kaydı ve 1 sürenin son günü bugün seni bekliyor."));
        QVERIFY(s.zamanlayici->isActive());
        // 900000 ms is 15 minutes, far longer than a test runs, so a timed reload can't disturb
        // the load counts.
        QCOMPARE(s.zamanlayici->interval(), 900000);

        // The dark card: one open entry, the 14:30 hearing next, deadlines 0..3 days: today, 2, 3.
        QWidget* b = bolum(s, QStringLiteral("bugun"));
        QCOMPARE(b->findChild<QLabel*>(QStringLiteral("bugun_sayisi"))->text(), QStringLiteral("1"));
        QCOMPARE(b->findChild<QLabel*>(QStringLiteral("siradaki"))->text(), QStringLiteral("Sıradaki: 14:30 · Duruşma"));
        QCOMPARE(b->findChild<QLabel*>(QStringLiteral("yakin_sureler"))->text(), QStringLiteral("3 sürenin son günü 3 gün içinde"));
        QVERIFY(b->minimumHeight() >= 220);

        // Overdue: the deadline three days past, then yesterday's reminder; not the late instalment.
        const auto geciken = satirlar(bolum(s, QStringLiteral("geciken")));
        QCOMPARE(geciken.size(), 2);
        QCOMPARE(geciken[0]->metin_etiketi->text(), QStringLiteral("Cevaba cevap"));
        QCOMPARE(geciken[0]->alt_etiketi->text(), QStringLiteral("Dosyasız · 3 gün geçti"));
        QCOMPARE(geciken[1]->metin_etiketi->text(), QStringLiteral("Tanığı ara"));
        QCOMPARE(geciken[1]->alt_etiketi->text(), QStringLiteral("Can Demir"));

        // Today and tomorrow: the done entry still shows, ticked.
        const auto by = satirlar(bolum(s, QStringLiteral("bugun_yarin")));
        QStringList zamanlar;
        for (BugunSatiri* r : by)
            zamanlar << r->zaman_etiketi->text() + u'|' + r->metin_etiketi->text();
        // Not sorted purely by day: calendar entries come first by time, then deadlines, so
        // today's deadline stands below tomorrow's entry.
        QCOMPARE(zamanlar, (QStringList{"Bugün 09:00|Toplantı", "Bugün 14:30|Duruşma", "Yarın 10:00|Keşif", "Bugün|Son gün: İstinaf"}));
        QVERIFY(by[0]->findChild<QCheckBox*>()->isChecked());
        QVERIFY(!by[1]->findChild<QCheckBox*>()->isChecked());

        // Upcoming: 10 within 0..14 days, 8 rows and the link.
        const auto yak = satirlar(bolum(s, QStringLiteral("yaklasan")));
        QCOMPARE(yak.size(), 8);
        QCOMPARE(yak[0]->metin_etiketi->text(), QStringLiteral("İstinaf"));
        QPushButton* tumu = nullptr;
        for (QPushButton* p : bolum(s, QStringLiteral("yaklasan"))->findChildren<QPushButton*>())
            if (p->text().startsWith(QStringLiteral("Tümünü gör")))
                tumu = p;
        QVERIFY(tumu);
        QCOMPARE(tumu->text(), QStringLiteral("Tümünü gör (10)"));
        // Both spies are made before the first click. Each check takes its signal out with
        // takeFirst, so a later check sees only what its own click caused; the size check after
        // the Return key relies on this.
        QSignalSpy git(&s, &BugunSayfasi::git);
        QSignalSpy dosyaya(&s, &BugunSayfasi::dosyaya_git);
        tumu->click();
        QCOMPARE(git.takeFirst().at(0).toString(), QStringLiteral("sureler"));
        yak[0]->click();
        QCOMPARE(dosyaya.takeFirst().at(0).toString(), QStringLiteral("9"));

        // Reminders and instalments: tomorrow's reminder, the instalment 20 days late in rose.
        const auto ht = satirlar(bolum(s, QStringLiteral("hatirlatma_taksit")));
        QCOMPARE(ht.size(), 2);
        QCOMPARE(ht[0]->metin_etiketi->text(), QStringLiteral("Harç öde"));
        QCOMPARE(ht[1]->metin_etiketi->text(), QStringLiteral("Taksit · 2.500 ₺"));
        QCOMPARE(ht[1]->alt_etiketi->text(), QStringLiteral("Ayşe Kaya · kısmi ödendi"));
        QVERIFY(ht[1]->accessibleName().contains(QStringLiteral("20 gün geçti")));
        QTest::keyClick(ht[1], Qt::Key_Return);
        QTRY_COMPARE(git.size(), 1);
        QCOMPARE(git.takeFirst().at(0).toString(), QStringLiteral("finans"));

        // The strip: a column leads to the calendar.
        const auto sutunlar = bolum(s, QStringLiteral("bu_hafta"))->findChildren<SeritSutunu*>();
        // Saturday 14 and Sunday 15 March each have a deadline from the fixtures, which is why all
        // seven days are expected.
        QCOMPARE(sutunlar.size(), 7);   // the weekend holds deadlines
        sutunlar[0]->click();
        QCOMPARE(git.takeFirst().at(0).toString(), QStringLiteral("takvim"));

        ERISIM_EKSIKSIZ(&s);
        SEKME_SIRASI_GORSEL(&s);
    }

    void hafta_ozeti_hafta_boyunca_kapanir()
    {
        // Held by pointer so that the page can be destroyed and replaced halfway through, standing
        // in for a restart.
        auto s = std::make_unique<BugunSayfasi>(oturum().profil);
        s->resize(1200, 900);
        s->show();
        QTRY_COMPARE_WITH_TIMEOUT(s->biten_yukleme(), 1, BEKLEME);
        QWidget* ozet = bolum(*s, QStringLiteral("hafta_ozeti"));
        QVERIFY(ozet);
        bool metin_var = false;
        for (QLabel* l : ozet->findChildren<QLabel*>())
            metin_var = metin_var || l->text() == QStringLiteral("Bu hafta (09.03.2026 – 15.03.2026): 2 takvim kaydı, 4 sürenin son günü.");
        QVERIFY(metin_var);
        QToolButton* x = ozet->findChild<QToolButton*>();
        QCOMPARE(x->toolTip(), QStringLiteral("Bu hafta bir daha gösterme"));
        x->click();
        QVERIFY(!bolum(*s, QStringLiteral("hafta_ozeti")));
        // The stored value is the ISO year and week, not a date, so the dismissal ends by itself
        // when the week number changes.
        QCOMPARE(kancalar::ayarlar()->value(QStringLiteral("bugun/hafta_ozeti_kapatildi")).toString(), QStringLiteral("2026-11"));
        // A new page (a restart) in the same week: still gone; on the next Monday back.
        s = std::make_unique<BugunSayfasi>(oturum().profil);
        // Drawn directly from freshly fetched data instead of waiting for a load. This page is
        // never shown, so its sections count only because the hidden check asks for an explicit
        // hide.
        s->ciz(bugun_verisi(*api_));
        QVERIFY(!bolumler(*s).contains(QStringLiteral("hafta_ozeti")));
        // Five days on is Monday 16 March, ISO week 12, which no longer matches the stored
        // 2026-11.
        tarih::sabit_saat(QDateTime(CARSAMBA.addDays(5), QTime(8, 0)));
        s->ciz(bugun_verisi(*api_));
        QVERIFY(bolumler(*s).contains(QStringLiteral("hafta_ozeti")));
        // And never when the preference is off.
        oturum().tercihler["bildirim"]["haftalik_ozet"] = false;
        // Clock and stored week are the same as in the draw just before, so the preference alone
        // makes the difference.
        s->ciz(bugun_verisi(*api_));
        QVERIFY(!bolumler(*s).contains(QStringLiteral("hafta_ozeti")));
    }

    void kim_ne_gorur_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QStringList>("alan_bolumleri");   // empty: no office chosen
        QTest::addColumn<bool>("dosya_var");
        QTest::addColumn<QStringList>("bolumler");
        // The sections shared by both office rows. What differs is the drop area, expected only
        // when the office includes "evrak".
        const QStringList izgara{"bugun", "bugun_yarin", "yaklasan", "hatirlatma_taksit", "bu_hafta"};
        QTest::newRow("bürosuz çalışan") << "calisan" << QStringList{} << true << QStringList{"bekleme"};
        QTest::newRow("evraksız büro") << "calisan" << QStringList{"takvim"} << true
                                       << QStringList{"hafta_ozeti", "geciken"} + izgara;
        QTest::newRow("evraklı büro") << "calisan" << QStringList{"takvim", "evrak"} << true
                                      << QStringList{"birakma", "hafta_ozeti", "geciken"} + izgara;
        QTest::newRow("dosyasız avukat") << "avukat" << QStringList{} << false << QStringList{"baslangic"};
    }
    void kim_ne_gorur()
    {
        QFETCH(QString, tur);
        QFETCH(QStringList, alan_bolumleri);
        QFETCH(bool, dosya_var);
        // Must replace the reply from init before the page is created, or the load could still see
        // the one case file.
        if (!dosya_var)
            sunucu_->yanit("GET", "/dosyalar", 200, R"({"dosyalar":[]})");
        oturum().profil = Kayit{{"tur", ss(tur)}, {"ad", "Elif"}, {"soyad", "Er"}, {"calisan_id", "4711"}};
        // With an empty list the work area stays unset, which is the "no office chosen" case and
        // must lead to the waiting card.
        if (!alan_bolumleri.isEmpty()) {
            Kayit b = Kayit::array();
            for (const QString& x : alan_bolumleri)
                b.push_back(ss(x));
            oturum().calisma_alani = Kayit{{"id", "1"}, {"ad", "Yılmaz"}, {"bolumler", b}};
        }
        BugunSayfasi s(oturum().profil);
        s.resize(1200, 900);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(s.biten_yukleme(), 1, BEKLEME);
        QTEST(bolumler(s), "bolumler");
        if (tur == QLatin1String("calisan") && alan_bolumleri.isEmpty()) {
            QWidget* k = bolum(s, QStringLiteral("bekleme"));
            bool id_var = false;
            for (QLabel* l : k->findChildren<QLabel*>())
                id_var = id_var || l->text().contains(QStringLiteral("id.4711"));
            QVERIFY(id_var);
            QSignalSpy git(&s, &BugunSayfasi::git);
            k->findChild<QPushButton*>()->click();
            QCOMPARE(git.takeFirst().at(0).toString(), QStringLiteral("baglantilar"));
        }
        if (!dosya_var) {
            QWidget* k = bolum(s, QStringLiteral("baslangic"));
            QCOMPARE(k->findChild<IlerlemeCubugu*>()->tamam(), 3);   // profile, client, a deadline in the window
            const auto acik = satirlar(k);
            QCOMPARE(acik.size(), 2);
            QSignalSpy git(&s, &BugunSayfasi::git);
            acik[0]->click();
            QCOMPARE(git.takeFirst().at(0).toString(), QStringLiteral("dosyalar"));
        }
        ERISIM_EKSIKSIZ(&s);
    }

    void yukleme_hatasi_eskisini_korur()
    {
        BugunSayfasi s(oturum().profil);
        s.resize(1200, 900);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(s.biten_yukleme(), 1, BEKLEME);
        // Remember both the section names and one widget's address: equal names alone would also
        // pass after a full redraw.
        const QStringList once = bolumler(s);
        QWidget* hero = bolum(s, QStringLiteral("bugun"));
        // Only the notes request fails while the others still succeed, so this also shows that a
        // partial result isn't drawn.
        sunucu_->yanit("GET", "/notlar", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        s.yenile();
        // The counter rises for a failed load as well, which is why it can be used to wait here.
        QTRY_COMPARE_WITH_TIMEOUT(s.biten_yukleme(), 2, BEKLEME);
        QCOMPARE(kancalar_->kutular.size(), 1);
        QCOMPARE(kancalar_->kutular[0].tur, QStringLiteral("uyari"));
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Bugün"));
        QVERIFY(!kancalar_->kutular[0].metin.isEmpty());
        QCOMPARE(bolumler(s), once);
        QCOMPARE(bolum(s, QStringLiteral("bugun")), hero);   // the very same widgets, not redrawn
    }

    void isaret_hatasi_geri_alinir()
    {
        BugunSayfasi s(oturum().profil);
        s.resize(1200, 900);
        s.show();
        QTRY_COMPARE_WITH_TIMEOUT(s.biten_yukleme(), 1, BEKLEME);
        sunucu_->yanit("POST", "/takvim/t2/tamamla", 500, R"({"detail":{"kod":"sunucu_hatasi"}})");
        // Index 1 is the 14:30 entry, t2, matching the address scripted above; index 0 is the
        // finished one.
        QCheckBox* kutu = satirlar(bolum(s, QStringLiteral("bugun_yarin")))[1]->findChild<QCheckBox*>();
        kutu->click();
        QTRY_COMPARE_WITH_TIMEOUT(kancalar_->kutular.size(), 1, BEKLEME);
        QCOMPARE(kancalar_->kutular[0].baslik, QStringLiteral("Bugün"));
        QVERIFY(!kutu->isChecked());
        // Ticking sends the flag and does not reload the page.
        sunucu_->yanit("POST", "/takvim/t2/tamamla", 200, R"({})");
        // Empties the request log, which still holds the page load and the failed tick, so that
        // the counts below cover the second click alone.
        sunucu_->temizle();
        kutu->click();
        QVERIFY(sunucu_->istek_bekle(1));
        QVERIFY(sunucu_->son_istek().json() == (Kayit{{"tamamlandi", true}}));
        // A reload that must not happen can't be waited for, so give one time to show up before
        // counting the requests.
        QTest::qWait(200);
        QCOMPARE(int(sunucu_->istekler().size()), 1);
        QCOMPARE(s.biten_yukleme(), 1);
    }

    void sunucusuz_yalniz_selam()
    {
        // Drops the session that init opened. The profile is therefore passed in by hand, and the
        // page has no client to load with.
        oturum().sifirla();
        BugunSayfasi s(Kayit{{"tur", "avukat"}, {"ad", "Deniz"}, {"soyad", "Yılmaz"}});
        s.show();
        QTest::qWait(50);
        QCOMPARE(s.alt_satir->text(), QStringLiteral("11 Mart 2026, Çarşamba"));
        QCOMPARE(s.govde->count(), 0);
        // The scripted server is still running, so a request sent by mistake would be recorded
        // here.
        QCOMPARE(int(sunucu_->istekler().size()), 0);
    }

private:
    std::unique_ptr<SahteKancalar> kancalar_;
    std::unique_ptr<SahteSunucu> sunucu_;
    // Shared with the session, and also used directly by the weekly summary test to fetch data
    // without a page load.
    ApiIstemcisiPtr api_;
    Kayit takvim_;
};

AVELORA_TEST(TstBugunSayfasi)
} // namespace tst_bugun_sayfasi

#include "tst_bugun_sayfasi.moc"
