// What the Today page selects from the today data, on a fixed day (Wednesday 11 March 2026): the
// greeting at its hour boundaries, the ISO week key across a year end, the deadline windows at
// 0, 3, 4, 14 and 15 days, reminders and instalments within a week, the summary sentence, the next
// entry, the week strip with its weekend, the week summary, developments and getting started;
// and bugun_verisi against a scripted server: the nine calls in order and the failure rules.
#include "test_kaydi.h"
#include "api_client.h"
#include "bugun.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QUrlQuery>
#include "test_turleri.h"

namespace tst_bugun_secimleri {

namespace {

// A Wednesday in ISO week 11: its Monday is 9 March and its Sunday 15 March. Offsets from it cross
// into the weekend at +3 and into the next week at +5, so moving this date would invalidate the
// expected texts and week keys below.
const QDate CARSAMBA(2026, 3, 11);

// Qt::ISODate writes no offset for a local QDateTime, so the moment is first converted to the same
// instant with a fixed offset. In a UTC+3 zone 10:00 becomes "2026-03-11T10:00:00+03:00".
QString iso(const QDateTime& an) { return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate); }

// Gives data with only the two dates set. The selection tests fill in just the lists they need and
// skip bugun_verisi, so both dates have to be set here.
BugunVerisi veri(const QDate& bugun = CARSAMBA)
{
    BugunVerisi v;
    v.bugun = bugun;
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday). Wednesday the 11th gives 1 - 3 = -2, so the
    // 9th; Sunday the 15th gives 1 - 7 = -6, the same Monday.
    v.pazartesi = bugun.addDays(1 - bugun.dayOfWeek());
    return v;
}

Kayit sure(const QString& id, const QDate& son_gun, const QString& baslik = QStringLiteral("Cevap dilekçesi"))
{
    return {{"id", ss(id)}, {"baslik", ss(baslik)}, {"son_gun", ss(son_gun.toString(Qt::ISODate))},
            {"dosya", "2026/12 E. · İstanbul 3. Asliye Hukuk"}, {"dosya_id", "41"}};
}

// Sets "_an" next to "baslangic" because these records do not pass through bugun_verisi, whose
// result carries that extra field (see bugun_verisi_cagrilari). With saatli false the entry is an
// all-day one, and its midnight time must not show up in texts.
Kayit kayit_(const QString& id, const QDateTime& an, bool saatli = true, bool tamam = false,
             const QString& tur = QStringLiteral("Duruşma"))
{
    return {{"id", ss(id)}, {"baslangic", ss(iso(an))}, {"_an", ss(iso(an))}, {"saat_var", saatli},
            {"tamamlandi", tamam}, {"tur", ss(tur)}, {"dosya", "2026/7 E. · Ankara 2. İş"}, {"yer", "Salon 4"}};
}

// As with kayit_, "_an" repeats the moment of the reminder, because the record is handed straight
// to the selectors.
Kayit not_(const QString& id, const QDateTime& an)
{
    return {{"id", ss(id)}, {"icerik", "Ara"}, {"hatirlatma", ss(iso(an))}, {"_an", ss(iso(an))}};
}

Kayit taksit(const QString& id, const QDate& vade, double kalan)
{
    return {{"id", ss(id)}, {"vade", ss(vade.toString(Qt::ISODate))}, {"kalan_tutar", kalan},
            {"muvekkil_adlari", {"Ayşe Kaya"}}, {"kismi", false}};
}

// Keeps the order of the list, so one comparison checks both which records were selected and how
// they were sorted.
QStringList idler(const QList<Kayit>& l)
{
    QStringList a;
    for (const Kayit& k : l)
        a << kayit::metin(k, "id");
    return a;
}

} // namespace

class TstBugunSecimleri : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }

    // The rows sit in pairs one minute apart around each boundary, which pins the full hour to the
    // later greeting: 10:59 is still "Günaydın", 11:00 is "İyi günler". The night greeting wraps
    // around midnight, so 22:00 and 04:59 expect the same text.
    void selamlama_data()
    {
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("selam");
        QTest::newRow("04:59") << QTime(4, 59) << "İyi geceler";
        QTest::newRow("05:00") << QTime(5, 0) << "Günaydın";
        QTest::newRow("10:59") << QTime(10, 59) << "Günaydın";
        QTest::newRow("11:00") << QTime(11, 0) << "İyi günler";
        QTest::newRow("16:59") << QTime(16, 59) << "İyi günler";
        QTest::newRow("17:00") << QTime(17, 0) << "İyi akşamlar";
        QTest::newRow("21:59") << QTime(21, 59) << "İyi akşamlar";
        QTest::newRow("22:00") << QTime(22, 0) << "İyi geceler";
    }
    void selamlama()
    {
        QFETCH(QTime, saat);
        QTEST(bugun::selamlama(saat), "selam");
        QFETCH(QString, selam);
        // The title "Av." depends on "tur": the "avukat" record gets it, the "calisan" record
        // below is greeted with the bare name.
        const Kayit avukat = {{"tur", "avukat"}, {"ad", "Deniz"}, {"soyad", "Yılmaz"}};
        QCOMPARE(bugun::baslik(saat, avukat), selam + QStringLiteral(", Av. Deniz Yılmaz"));
        const Kayit calisan = {{"tur", "calisan"}, {"ad", "Elif"}, {"soyad", "Er"}};
        QCOMPARE(bugun::baslik(saat, calisan), selam + QStringLiteral(", Elif Er"));
    }

    // The year in the key is the ISO year, the one that holds the Thursday of the week. Monday 29
    // December 2025 has its Thursday on 1 January 2026, hence "2026-01"; Friday 1 January 2027 has
    // its Thursday on 31 December 2026, hence "2026-53". Taking the calendar year instead would
    // give one week two different keys.
    void hafta_anahtari_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("2025 Pazartesisi 2026'nın ilk haftası") << QDate(2025, 12, 29) << "2026-01";
        QTest::newRow("ikinci hafta") << QDate(2026, 1, 5) << "2026-02";
        QTest::newRow("53. hafta") << QDate(2026, 12, 31) << "2026-53";
        QTest::newRow("yeni yılın Cuması eski haftada") << QDate(2027, 1, 1) << "2026-53";
        QTest::newRow("yeni yılın Pazarı") << QDate(2027, 1, 3) << "2026-53";
        QTest::newRow("yeni yılın ilk Pazartesisi") << QDate(2027, 1, 4) << "2027-01";
    }
    void hafta_anahtari()
    {
        QFETCH(QDate, gun);
        QTEST(bugun::hafta_anahtari(gun), "anahtar");
    }

    // A deadline due today is not yet overdue. The windows overlap on purpose: days 0 and 1 are in
    // three of them, day 3 in two, day 4 only in the 14-day one, and day 15 in none.
    void sure_pencereleri_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("uc_gunde");
        QTest::addColumn<bool>("yaklasan");
        QTest::addColumn<bool>("geciken");
        QTest::addColumn<bool>("bugun_yarin");
        QTest::newRow("dün") << -1 << false << false << true << false;
        QTest::newRow("0") << 0 << true << true << false << true;
        QTest::newRow("1") << 1 << true << true << false << true;
        QTest::newRow("3") << 3 << true << true << false << false;
        QTest::newRow("4") << 4 << false << true << false << false;
        QTest::newRow("14") << 14 << false << true << false << false;
        QTest::newRow("15") << 15 << false << false << false << false;
    }
    void sure_pencereleri()
    {
        QFETCH(int, gun);
        BugunVerisi v = veri();
        // With a single deadline each selector can only return zero or one, so comparing its count
        // with 1 gives the bool of the column.
        v.sureler = {sure(QStringLiteral("1"), CARSAMBA.addDays(gun))};
        QTEST(bugun::yakin_sure_sayisi(v) == 1, "uc_gunde");
        QTEST(bugun::yaklasan_sureler(v).toplam == 1, "yaklasan");
        QTEST(bugun::gecikenler(v).sureler.size() == 1, "geciken");
        QTEST(bugun::bugun_ve_yarin(v).sureler.size() == 1, "bugun_yarin");
    }

    void yaklasanlar_sekizle_sinirli()
    {
        BugunVerisi v = veri();
        // Added latest first, so the expected order 1 to 8 can only come from sorting by due date.
        // The total still counts all nine, while the shown list drops the farthest.
        for (int i = 9; i >= 1; --i)
            v.sureler.append(sure(QString::number(i), CARSAMBA.addDays(i)));
        const bugun::Yaklasanlar y = bugun::yaklasan_sureler(v);
        QCOMPARE(y.toplam, 9);
        QCOMPARE(idler(y.gosterilen), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    }

    // Reminders and instalments treat the past differently. A late reminder moves from the near
    // list to the overdue one, but a late instalment stays in the near list, even 20 days after it
    // was due. Both windows end after day 7.
    void hatirlatma_ve_taksit_pencereleri_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("yakin_not");
        QTest::addColumn<bool>("geciken_not");
        QTest::addColumn<bool>("yakin_taksit");
        QTest::newRow("-20") << -20 << false << true << true;
        QTest::newRow("dün") << -1 << false << true << true;
        QTest::newRow("bugün") << 0 << true << false << true;
        QTest::newRow("yarın") << 1 << true << false << true;
        QTest::newRow("7") << 7 << true << false << true;
        QTest::newRow("8") << 8 << false << false << false;
    }
    void hatirlatma_ve_taksit_pencereleri()
    {
        QFETCH(int, gun);
        BugunVerisi v = veri();
        v.notlar = {not_(QStringLiteral("n"), QDateTime(CARSAMBA.addDays(gun), QTime(9, 30)))};
        v.taksitler = {taksit(QStringLiteral("t"), CARSAMBA.addDays(gun), 100)};
        QTEST(bugun::yakin_hatirlatmalar(v).size() == 1, "yakin_not");
        QTEST(bugun::gecikenler(v).hatirlatmalar.size() == 1, "geciken_not");
        QTEST(bugun::yakin_taksitler(v).size() == 1, "yakin_taksit");
        // A late instalment is no overdue work of the overdue card.
        QCOMPARE(bugun::gecikenler(v).sureler.size(), 0);
    }

    // A part with a count of zero is left out of the sentence, and "ve" joins the two only when
    // both are there. A finished entry does not count, so a day holding nothing else reads like an
    // empty one.
    void ozet_cumlesi_data()
    {
        QTest::addColumn<int>("acik");
        QTest::addColumn<int>("biten");
        QTest::addColumn<int>("sure_sayisi");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("hiçbiri") << 0 << 0 << 0 << "Bugün için kayıtlı bir iş yok.";
        QTest::newRow("yalnız biten kayıt") << 0 << 1 << 0 << "Bugün için kayıtlı bir iş yok.";
        QTest::newRow("ikisi de") << 1 << 1 << 1 << "1 takvim kaydı ve 1 sürenin son günü bugün seni bekliyor.";
        QTest::newRow("yalnız kayıtlar") << 2 << 0 << 0 << "2 takvim kaydı bugün seni bekliyor.";
        QTest::newRow("yalnız süreler") << 0 << 0 << 3 << "3 sürenin son günü bugün seni bekliyor.";
    }
    void ozet_cumlesi()
    {
        QFETCH(int, acik);
        QFETCH(int, biten);
        QFETCH(int, sure_sayisi);
        BugunVerisi v = veri();
        for (int i = 0; i < acik; ++i)
            v.takvim.append(kayit_(QStringLiteral("a%1").arg(i), QDateTime(CARSAMBA, QTime(9 + i, 0))));
        // Finished entries of today, which must change neither the sentence nor the open count.
        for (int i = 0; i < biten; ++i)
            v.takvim.append(kayit_(QStringLiteral("b%1").arg(i), QDateTime(CARSAMBA, QTime(14, 0)), true, true));
        // Tomorrow's entry and deadline are not today's.
        v.takvim.append(kayit_(QStringLiteral("y"), QDateTime(CARSAMBA.addDays(1), QTime(9, 0))));
        v.sureler.append(sure(QStringLiteral("y"), CARSAMBA.addDays(1)));
        for (int i = 0; i < sure_sayisi; ++i)
            v.sureler.append(sure(QStringLiteral("s%1").arg(i), CARSAMBA));
        QTEST(bugun::ozet_cumlesi(v), "cumle");
        // The number is checked apart from the sentence. In the row "ikisi de" the calendar holds
        // one open entry, one finished and one for tomorrow, and the result must be 1.
        QCOMPARE(bugun::acik_kayit_sayisi(v), acik);
    }

    // At 10:00 an open all-day entry wins. Once that is done, the 09:00 entry is past and the
    // 13:00 one finished, so 15:00 is next. An entry starting exactly now still counts as next; an
    // hour later nothing is left.
    void siradaki_data()
    {
        QTest::addColumn<QTime>("simdi");
        QTest::addColumn<bool>("gun_boyu_bitti");
        QTest::addColumn<QString>("id");   // empty: none
        QTest::newRow("gün boyu kayıt önce gelir") << QTime(10, 0) << false << "gun";
        QTest::newRow("geçmiş ve biten atlanır") << QTime(10, 0) << true << "15";
        QTest::newRow("tam başlangıç anında") << QTime(15, 0) << true << "15";
        QTest::newRow("gün bitti") << QTime(16, 0) << true << "";
    }
    void siradaki()
    {
        QFETCH(QTime, simdi);
        QFETCH(bool, gun_boyu_bitti);
        QFETCH(QString, id);
        BugunVerisi v = veri();
        // Deliberately out of time order, so neither the next entry nor the day's list can come
        // out right by keeping the input order.
        v.takvim = {kayit_(QStringLiteral("15"), QDateTime(CARSAMBA, QTime(15, 0))),
                    kayit_(QStringLiteral("9"), QDateTime(CARSAMBA, QTime(9, 0))),
                    kayit_(QStringLiteral("13"), QDateTime(CARSAMBA, QTime(13, 0)), true, true),
                    kayit_(QStringLiteral("gun"), QDateTime(CARSAMBA, QTime(0, 0)), false, gun_boyu_bitti, QStringLiteral("Keşif"))};
        const auto s = bugun::siradaki(v, QDateTime(CARSAMBA, simdi));
        // An empty id in the row stands for no result. The remaining checks need a value, so that
        // row ends at the return below.
        QCOMPARE(s.has_value(), !id.isEmpty());
        if (!s)
            return;
        QCOMPARE(kayit::metin(*s, "id"), id);
        // The all-day entry is named without a time, because its stored midnight is only a
        // placeholder.
        QCOMPARE(bugun::siradaki_metni(*s), id == QLatin1String("gun") ? QStringLiteral("Sıradaki: Keşif")
                                                                       : QStringLiteral("Sıradaki: 15:00 · Duruşma"));
        QCOMPARE(bugun::kayit_alt_satiri(*s), QStringLiteral("2026/7 E. · Ankara 2. İş · Salon 4"));
        // Today's entries in time order, the all-day one first.
        QCOMPARE(idler(bugun::gunun_kayitlari(v, CARSAMBA)), (QStringList{"gun", "9", "13", "15"}));
    }

    // Monday to Friday are shown even when empty. A weekend day appears only if it holds something
    // or is today, each judged by itself: on Sunday the 15th the empty Saturday is left out, and
    // the strip jumps from "Cum 13" to "Paz 15".
    void hafta_seridi_data()
    {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<bool>("cumartesi_dolu");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("boş hafta sonu yok") << CARSAMBA << false << QStringList{"Pzt 9", "Sal 10", "Çar 11", "Per 12", "Cum 13"};
        QTest::newRow("dolu Cumartesi var") << CARSAMBA << true
                                            << QStringList{"Pzt 9", "Sal 10", "Çar 11", "Per 12", "Cum 13", "Cmt 14"};
        QTest::newRow("bugün boş Cumartesi") << QDate(2026, 3, 14) << false
                                             << QStringList{"Pzt 9", "Sal 10", "Çar 11", "Per 12", "Cum 13", "Cmt 14"};
        QTest::newRow("bugün boş Pazar") << QDate(2026, 3, 15) << false
                                         << QStringList{"Pzt 9", "Sal 10", "Çar 11", "Per 12", "Cum 13", "Paz 15"};
    }
    void hafta_seridi()
    {
        QFETCH(QDate, bugun);
        QFETCH(bool, cumartesi_dolu);
        BugunVerisi v = veri(bugun);
        // One deadline is enough to make Saturday count as filled; no calendar entry is needed.
        if (cumartesi_dolu)
            v.sureler.append(sure(QStringLiteral("c"), QDate(2026, 3, 14)));
        QStringList basliklar;
        for (const bugun::SeritGunu& g : bugun::hafta_seridi(v)) {
            basliklar << g.baslik;
            // Checked for each day of the strip, so the mark must be on today and on no other day.
            QCOMPARE(g.bugun, g.gun == bugun);
        }
        QTEST(basliklar, "basliklar");
    }

    void hafta_seridi_cipleri()
    {
        BugunVerisi v = veri();
        const QDate sali = CARSAMBA.addDays(-1);
        // Tuesday gets three entries, a deadline and an instalment, five items in all. Four fit,
        // so the instalment, last in rank, is the one counted in fazla.
        v.takvim = {kayit_(QStringLiteral("1"), QDateTime(sali, QTime(14, 30))),
                    kayit_(QStringLiteral("2"), QDateTime(sali, QTime(0, 0)), false, false, QStringLiteral("Keşif")),
                    kayit_(QStringLiteral("3"), QDateTime(sali, QTime(9, 0)), true, true)};
        v.sureler = {sure(QStringLiteral("s"), sali, QStringLiteral("İstinaf"))};
        // The second instalment falls on Wednesday, which has nothing else, so its chip is visible
        // and its text can be checked there.
        v.taksitler = {taksit(QStringLiteral("t"), sali, 1500.5), taksit(QStringLiteral("u"), CARSAMBA, 10)};
        const QList<bugun::SeritGunu> gunler = bugun::hafta_seridi(v);
        // The strip starts on Monday, so index 1 is Tuesday the 10th and index 2 Wednesday the
        // 11th.
        const bugun::SeritGunu& g = gunler.at(1);
        QCOMPARE(g.gun, sali);
        QStringList metinler, kategoriler;
        for (const auto& c : g.cipler) {
            metinler << c.metin;
            kategoriler << c.kategori;
        }
        // Entries by start time (done ones too), then deadlines, then instalments; four at most.
        QCOMPARE(metinler, (QStringList{"Keşif", "09:00 Duruşma", "14:30 Duruşma", "İstinaf"}));
        QCOMPARE(kategoriler, (QStringList{"takvim", "takvim", "takvim", "sure"}));
        QCOMPARE(g.fazla, 1);
        // value(0) gives a default chip for an empty list, so a missing chip fails the comparison
        // instead of reading out of range.
        QCOMPARE(gunler.at(2).cipler.value(0).metin, QStringLiteral("Taksit 10 ₺"));
        QCOMPARE(gunler.at(2).cipler.value(0).kategori, QStringLiteral("finans"));
        QCOMPARE(gunler.at(2).fazla, 0);
    }

    void hafta_ozeti()
    {
        BugunVerisi v = veri();
        // Sunday the 15th still belongs to the week, Monday the 16th does not, so one deadline is
        // counted. With no instalments their part is left out of the sentence, while a calendar
        // count of zero is written out.
        v.sureler = {sure(QStringLiteral("1"), QDate(2026, 3, 15)), sure(QStringLiteral("2"), QDate(2026, 3, 16))};
        QCOMPARE(bugun::hafta_ozeti_metni(v),
                 QStringLiteral("Bu hafta (09.03.2026 – 15.03.2026): 0 takvim kaydı, 1 sürenin son günü."));
        // Only the first entry counts: the second is finished and the third lies in the next week.
        v.takvim = {kayit_(QStringLiteral("a"), QDateTime(QDate(2026, 3, 9), QTime(9, 0))),
                    kayit_(QStringLiteral("b"), QDateTime(QDate(2026, 3, 10), QTime(9, 0)), true, true),
                    kayit_(QStringLiteral("c"), QDateTime(QDate(2026, 3, 16), QTime(9, 0)))};
        // The instalments on the week's Monday and Sunday are added up, 1500.5 + 0.25 = 1500.75,
        // and written the Turkish way as "1.500,75 ₺". The one on Sunday the 8th belongs to the
        // week before.
        v.taksitler = {taksit(QStringLiteral("x"), QDate(2026, 3, 9), 1500.5), taksit(QStringLiteral("y"), QDate(2026, 3, 15), 0.25),
                       taksit(QStringLiteral("z"), QDate(2026, 3, 8), 99)};
        QCOMPARE(bugun::hafta_ozeti_metni(v),
                 QStringLiteral("Bu hafta (09.03.2026 – 15.03.2026): 1 takvim kaydı, 1 sürenin son günü, 2 taksit (1.500,75 ₺)."));
    }

    // kapatilan holds the week key under which the summary was closed. While today has the same
    // key it stays hidden; on Monday 16 March the key becomes "2026-12" and the summary returns
    // without anything being reset. A preference that is off hides it even when nothing was
    // closed.
    void hafta_ozeti_gosterimi_data()
    {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<bool>("tercih");
        QTest::addColumn<QString>("kapatilan");
        QTest::addColumn<bool>("gosterilir");
        QTest::newRow("hiç kapatılmadı") << CARSAMBA << true << "" << true;
        QTest::newRow("bu hafta kapatıldı") << CARSAMBA << true << "2026-11" << false;
        QTest::newRow("aynı haftanın Pazarı") << QDate(2026, 3, 15) << true << "2026-11" << false;
        QTest::newRow("sonraki Pazartesi geri gelir") << QDate(2026, 3, 16) << true << "2026-11" << true;
        QTest::newRow("tercih kapalı") << CARSAMBA << false << "" << false;
    }
    void hafta_ozeti_gosterimi()
    {
        QFETCH(QDate, bugun);
        QFETCH(bool, tercih);
        QFETCH(QString, kapatilan);
        QTEST(bugun::hafta_ozeti_gosterilsin(veri(bugun), tercih, kapatilan), "gosterilir");
    }

    void gelismeler()
    {
        BugunVerisi v = veri();
        Kayit paylasimlar = Kayit::array(), islemler = Kayit::array();
        paylasimlar.push_back({{"zaman", "2026-03-11T09:00:00+03:00"}, {"sahip", "Av. Mert Şahin"}, {"dosya", "2026/3 E."},
                               {"dosya_id", "77"}, {"finans", true}});
        // No "sahip" here, so the text falls back to "Bir bağlantın". "kaldirildi" turns it into
        // sharing that has stopped, and the result must then carry no file id although the record
        // has one.
        paylasimlar.push_back({{"zaman", "2026-03-10T09:00:00+03:00"}, {"bolum", "Takvim"}, {"kaldirildi", true}, {"dosya_id", "78"}});
        paylasimlar.push_back({{"zaman", "2026-03-09T09:00:00+03:00"}, {"sahip", "Av. Ece Er"}});
        // Dated 1 to 7 March, oldest first, so the newest, index 6, must come right after the
        // three shares. Even indexes are the user's own data, which makes index 6 "senin dosyan"
        // and index 5 a file of the named owner.
        for (int i = 0; i < 7; ++i)
            islemler.push_back({{"zaman", ss(QStringLiteral("2026-03-0%1T10:00:00+03:00").arg(i + 1))}, {"yapan", "Elif"},
                                {"yontem", "POST"}, {"yol", "/takvim"}, {"dosya", "2026/5 E. · Bursa"}, {"dosya_id", "5"},
                                {"benim_verim", i % 2 == 0}, {"sahip", "Av. Ece Er"}});
        // A look-up is no development.
        islemler.push_back({{"zaman", "2026-03-11T11:00:00+03:00"}, {"yontem", "POST"}, {"yol", "/baglantilar/bul"}});
        v.gelismeler = {{"paylasimlar", paylasimlar}, {"islemler", islemler}};
        const bugun::Gelismeler g = bugun::gelismeler(v);
        // Three shares and seven operations make 10, with the look-up left out. Eight are shown,
        // and the footnote announces the other two.
        QCOMPARE(g.toplam, 10);
        QCOMPARE(g.gosterilen.size(), 8);
        // The data has no "gun" yet, so 7 is the default; the end of the test sets 30 and expects
        // it in the heading.
        QCOMPARE(g.gun, 7);
        QCOMPARE(g.baslik, QStringLiteral("Bağlantılardan gelişmeler (son 7 gün)"));
        QCOMPARE(g.dipnot, QStringLiteral("+2 gelişme daha · bağlantı başına özet Raporlar > Bağlantı raporu'nda"));
        QCOMPARE(g.gosterilen[0].metin, QStringLiteral("Av. Mert Şahin, 2026/3 E. dosyasını seninle paylaştı"));
        QCOMPARE(g.gosterilen[0].alt, QStringLiteral("para hareketleri dahil"));
        QCOMPARE(g.gosterilen[0].dosya_id, QStringLiteral("77"));
        QCOMPARE(g.gosterilen[1].metin, QStringLiteral("Bir bağlantın, Takvim bölümünü paylaşmayı bıraktı"));
        QVERIFY(g.gosterilen[1].dosya_id.isEmpty());
        QCOMPARE(g.gosterilen[2].metin, QStringLiteral("Av. Ece Er, bir dosyayı seninle paylaştı"));
        QCOMPARE(g.gosterilen[3].metin, QStringLiteral("Elif: Takvim kaydı eklendi"));
        // The file label is cut at its first separator: "2026/5 E. · Bursa" appears as "2026/5
        // E.".
        QCOMPARE(g.gosterilen[3].alt, QStringLiteral("2026/5 E. · senin dosyan"));   // the 7th (index 6): own data
        QCOMPARE(g.gosterilen[4].alt, QStringLiteral("2026/5 E. · Av. Ece Er dosyası"));
        // The time is shown in the local zone, so the expected text is converted too and the test
        // does not depend on the zone of the machine.
        const QDateTime z = QDateTime::fromString(QStringLiteral("2026-03-11T09:00:00+03:00"), Qt::ISODate).toLocalTime();
        QCOMPARE(g.gosterilen[0].zaman_metni, z.date().toString(QStringLiteral("dd.MM.yyyy")) + u' ' + z.time().toString(QStringLiteral("HH:mm")));
        v.gelismeler["gun"] = 30;
        QCOMPARE(bugun::gelismeler(v).baslik, QStringLiteral("Bağlantılardan gelişmeler (son 30 gün)"));
    }

    // A new account already has one of the five steps done. A client and a file bring it to three,
    // a dated entry to four, and four count as finished although the connection step is still
    // open.
    void baslarken_data()
    {
        QTest::addColumn<int>("muvekkil");
        QTest::addColumn<int>("dosya");
        QTest::addColumn<bool>("sure_var");
        QTest::addColumn<int>("tamam");
        QTest::addColumn<bool>("bitti");
        QTest::newRow("yeni hesap") << 0 << 0 << false << 1 << false;
        QTest::newRow("süre yok") << 2 << 1 << false << 3 << false;
        QTest::newRow("davetsiz dört adım") << 2 << 1 << true << 4 << true;
    }
    void baslarken()
    {
        QFETCH(int, muvekkil);
        QFETCH(int, dosya);
        QFETCH(bool, sure_var);
        BugunVerisi v = veri();
        v.muvekkil_sayisi = muvekkil;
        v.dosya_sayisi = dosya;
        // The step is met here by a calendar entry, with the list of deadlines left empty.
        if (sure_var)
            v.takvim = {kayit_(QStringLiteral("1"), QDateTime(CARSAMBA.addDays(5), QTime(9, 0)))};
        const auto a = bugun::baslangic_adimlari(v);
        // A failed QCOMPARE leaves the test function, so the index 4 below is reached only when
        // there are five steps.
        QCOMPARE(a.size(), 5);
        QCOMPARE(a[4].hedef, QStringLiteral("baglantilar"));
        QVERIFY(!a[4].tamam);
        QTEST(bugun::tamam_sayisi(a), "tamam");
        QTEST(bugun::baslangic_bitti(a), "bitti");
    }

    // The nine calls in their order, the window of the calendar, and what each failure does.
    void bugun_verisi_cagrilari_data()
    {
        QTest::addColumn<QString>("yontem_yol");   // empty: nothing fails
        QTest::addColumn<bool>("yukleme_duser");
        QTest::newRow("hepsi yanıt verir") << "" << false;
        QTest::newRow("takvim") << "/takvim" << true;
        QTest::newRow("süreler") << "/sureler" << true;
        QTest::newRow("beklenen ödemeler") << "/finans/beklenen" << true;
        QTest::newRow("notlar") << "/notlar" << true;
        QTest::newRow("kişiler") << "/kisiler" << true;
        QTest::newRow("dosyalar") << "/dosyalar" << true;
        QTest::newRow("bağlantılar") << "/baglantilar" << false;
        QTest::newRow("tevkil özeti") << "/tevkil/ozet" << false;
        QTest::newRow("gelişmeler") << "/gelismeler" << false;
    }
    // The server first gets a good answer for each path, then the row's path is set to 404. A
    // failure among the first six calls must come out of bugun_verisi as an exception with the
    // server's code; a failure among the last three must leave the rest of the data usable.
    void bugun_verisi_cagrilari()
    {
        QFETCH(QString, yontem_yol);
        QFETCH(bool, yukleme_duser);
        // bugun_verisi takes no date, so the day has to come from the fixed clock.
        tarih::sabit_saat(QDateTime(CARSAMBA, QTime(12, 0)));
        SahteSunucu s;
        const QString an = iso(QDateTime(CARSAMBA, QTime(10, 0)));
        auto y = [&s](const char* yol, const Kayit& govde) { s.yanit("GET", QString::fromLatin1(yol), 200, kayit::yaz(govde)); };
        // The second entry has an unreadable start, to show that it neither breaks the load nor
        // gets dropped.
        y("/takvim", {{"kayitlar", Kayit::array({Kayit{{"id", "1"}, {"baslangic", ss(an)}, {"tur", "Duruşma"}},
                                                 Kayit{{"id", "2"}, {"baslangic", "bozuk"}}})}});
        y("/sureler", {{"sureler", Kayit::array({Kayit{{"id", "3"}, {"son_gun", "2026-03-12"}}})}});
        y("/finans/beklenen", {{"taksitler", Kayit::array({Kayit{{"id", "4"}, {"vade", "2026-03-11"}, {"kalan_tutar", 10}}})}});
        // Only note 5 may remain: 6 is already done and 7 has no reminder time.
        y("/notlar", {{"notlar", Kayit::array({Kayit{{"id", "5"}, {"hatirlatma", "2026-03-10T09:00:00Z"}, {"yapildi", false}},
                                               Kayit{{"id", "6"}, {"hatirlatma", "2026-03-10T09:00:00Z"}, {"yapildi", true}},
                                               Kayit{{"id", "7"}, {"hatirlatma", ""}}})}});
        // The list is empty while the counts are 12 and 5, so the expected numbers can only come
        // from "sayilar". The number of files, in contrast, matches the two records of the next
        // answer.
        y("/kisiler", {{"kisiler", Kayit::array()}, {"sayilar", {{"tumu", 12}, {"muvekkil", 5}}}});
        y("/dosyalar", {{"dosyalar", Kayit::array({Kayit{{"id", "a"}}, Kayit{{"id", "b"}}})}});
        y("/baglantilar", {{"gelen", Kayit::array({Kayit{{"id", "9"}}})}, {"giden", Kayit::array()}});
        y("/tevkil/ozet", {{"basvurular", Kayit::array({Kayit{{"id", "b"}}})}, {"secildiklerim", Kayit::array()}});
        y("/gelismeler", {{"islemler", Kayit::array({Kayit{{"id", "i"}}})}, {"paylasimlar", Kayit::array()}, {"gun", 7}});
        if (!yontem_yol.isEmpty())
            s.yanit("GET", yontem_yol, 404, kayit::yaz(Kayit{{"detail", {{"kod", "kayit_bulunamadi"}}}}));
        ApiIstemcisi api(s.adres());
        // Stays empty when bugun_verisi throws, which is how the checks below tell a failed load
        // from a finished one.
        std::optional<BugunVerisi> v;
        QString kod;
        try {
            v = bugun_verisi(api);
        } catch (const ApiHatasi& h) {
            kod = h.kod;
        }
        // Put back before the first check, because a failing check leaves the function at once and
        // would keep the clock fixed for the tests that follow.
        tarih::saat_ayarla({});
        QCOMPARE(!v.has_value(), yukleme_duser);
        if (yukleme_duser) {
            QCOMPARE(kod, QStringLiteral("kayit_bulunamadi"));
            return;
        }
        QStringList yollar;
        for (const KayitliIstek& i : s.istekler())
            yollar << i.cozulmus_yol;
        // This also runs for the rows where one of the last three calls fails, so such a failure
        // must not stop the calls after it.
        QCOMPARE(yollar, (QStringList{"/takvim", "/sureler", "/finans/beklenen", "/notlar", "/kisiler", "/dosyalar",
                                      "/baglantilar", "/tevkil/ozet", "/gelismeler"}));
        // Monday 00:00 to the 14th day ahead, as local moments with their offset.
        const QUrlQuery takvim(s.istekler().at(0).sorgu);
        // The offset contains "+" and ":", which may be percent-encoded in the query; full
        // decoding makes the value comparable with iso().
        QCOMPARE(takvim.queryItemValue(QStringLiteral("baslangic"), QUrl::FullyDecoded), iso(QDateTime(QDate(2026, 3, 9), QTime(0, 0))));
        // Wednesday the 11th plus 14 days is the 25th, so the window spans 16 days counted from
        // Monday.
        QCOMPARE(takvim.queryItemValue(QStringLiteral("bitis"), QUrl::FullyDecoded), iso(QDateTime(QDate(2026, 3, 25), QTime(0, 0))));
        QVERIFY(s.istekler().at(1).sorgu.contains(QStringLiteral("durum=bekliyor")));
        QVERIFY(s.istekler().at(3).sorgu.contains(QStringLiteral("hatirlatmali=true")));
        QCOMPARE(v->bugun, CARSAMBA);
        QCOMPARE(v->pazartesi, QDate(2026, 3, 9));
        QCOMPARE(v->takvim.size(), 2);
        QCOMPARE(kayit::metin(v->takvim[0], "_an"), an);
        QVERIFY(!kayit::var(v->takvim[1], "_an"));   // unreadable: kept, but placed nowhere
        QCOMPARE(idler(v->notlar), QStringList{"5"});
        // The server sent this reminder in UTC; the moment read from it must be the same instant
        // in local time.
        QCOMPARE(*bugun::an(v->notlar[0]), QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC).toLocalTime());
        QCOMPARE(v->muvekkil_sayisi, qint64(5));
        QCOMPARE(v->kisi_sayisi, qint64(12));
        QCOMPARE(v->dosya_sayisi, qint64(2));
        const bool baglanti_var = yontem_yol != QLatin1String("/baglantilar");
        // After a failed call the requests are simply empty, just as if there were none.
        QCOMPARE(v->gelen_istekler.size(), baglanti_var ? 1 : 0);
        QCOMPARE(int(kayit::liste(v->tevkil, "basvurular").size()), yontem_yol == QLatin1String("/tevkil/ozet") ? 0 : 1);
        QCOMPARE(int(kayit::liste(v->tevkil, "secildiklerim").size()), 0);
        QCOMPARE(int(kayit::liste(v->gelismeler, "islemler").size()), yontem_yol == QLatin1String("/gelismeler") ? 0 : 1);
        // Holds for the row where /gelismeler fails as well: the fallback has to bring the
        // "paylasimlar" key with it, not be an object without keys.
        QVERIFY(kayit::var(v->gelismeler, "paylasimlar"));
    }
};

AVELORA_TEST(TstBugunSecimleri)
} // namespace tst_bugun_secimleri

#include "tst_bugun_secimleri.moc"
