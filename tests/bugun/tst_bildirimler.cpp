// The notification rules over a fixed moment (Wednesday 11 March 2026, 12:00 local): deadline days
// against the preferences, calendar entries on their day and the chosen days before, instalments
// due and late, reminders before, at and after their time and on the next day, connection and
// substitution news, and the order (urgent first, then the order tuple field by field, ties kept).
#include "test_kaydi.h"
#include "bildirimler.h"
#include "bugun.h"

#include <QtTest>
#include "test_turleri.h"

namespace tst_bildirimler {

namespace {

const QDate BUGUN(2026, 3, 11);
const QDateTime SIMDI(BUGUN, QTime(12, 0));

// Text form of a moment with its UTC offset written out. A plain local time would be printed
// without an offset, so the moment is first converted to one with a fixed offset.
QString iso(const QDateTime& an) { return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate); }

// Base data with just the two dates filled in; Monday is two days before the Wednesday, 9 March.
// Its lists are empty, so a test sees notifications from nothing but the lists it fills itself.
BugunVerisi veri()
{
    BugunVerisi v;
    v.bugun = BUGUN;
    v.pazartesi = BUGUN.addDays(-2);
    return v;
}

// A deadline "gun" days from the fixed today, negative when it has passed. Without a case text the
// case id is empty too, which is the situation where the notification has to point at the module
// instead.
Kayit sure(const QString& id, int gun, const QString& dosya = QStringLiteral("2026/12 E. · İstanbul 3. Asliye Hukuk"))
{
    Kayit s = {{"id", ss(id)}, {"baslik", "Cevap dilekçesi"}, {"son_gun", ss(BUGUN.addDays(gun).toString(Qt::ISODate))},
               {"dosya", ss(dosya)}, {"dosya_id", dosya.isEmpty() ? "" : "41"}, {"durum", "bekliyor"}};
    return s;
}

// A calendar entry whose start appears under both "baslangic" and "_an", with the same text. When
// "saatli" is false the caller passes midnight, and the flag tells the rules that this hour means
// nothing.
Kayit takvim(const QString& id, const QDateTime& an, bool saatli = true, bool tamam = false)
{
    return {{"id", ss(id)}, {"baslangic", ss(iso(an))}, {"_an", ss(iso(an))}, {"saat_var", saatli}, {"tamamlandi", tamam},
            {"tur", "Duruşma"}, {"dosya", "2026/7 E. · Ankara 2. İş"}, {"dosya_id", "9"}, {"yer", "Salon 4"}};
}

Kayit taksit(const QString& id, int gun, const QStringList& adlar)
{
    Kayit t = {{"id", ss(id)}, {"vade", ss(BUGUN.addDays(gun).toString(Qt::ISODate))}, {"kalan_tutar", 2500}, {"kismi", false}};
    // Set to an array explicitly, so an instalment without clients carries an empty list instead
    // of a missing value.
    t["muvekkil_adlari"] = Kayit::array();
    for (const QString& a : adlar)
        t["muvekkil_adlari"].push_back(ss(a));
    return t;
}

// A reminder linked to a person and to no case, so the second line of its notification is the
// person's name.
Kayit hatirlatma(const QString& id, const QDateTime& an, const QString& icerik = QStringLiteral("Bilirkişi raporunu oku"))
{
    return {{"id", ss(id)}, {"icerik", ss(icerik)}, {"hatirlatma", ss(iso(an))}, {"_an", ss(iso(an))},
            {"dosya", ""}, {"kisi", "Ayşe Kaya"}, {"yapildi", false}};
}

// Reduces a result to its keys, which is enough to compare both content and order in one step.
QStringList anahtarlar(const QList<bildirimler::Bildirim>& l)
{
    QStringList a;
    for (const auto& b : l)
        a << b.anahtar;
    return a;
}

} // namespace

// Each test fills a BugunVerisi, passes it to bildirimler::uret with preferences and a moment, and
// checks the returned list. The moment is an argument, so the results do not depend on the day the
// tests run.
class TstBildirimler : public QObject
{
    Q_OBJECT
private slots:
    // A deadline is announced on the chosen numbers of days before it, and on its last day and
    // once overdue whatever was chosen. It is urgent from one day before. With {3, 1}, 3 days
    // gives a normal notice, 2 days gives none and 1 day gives an urgent one.
    void sureler_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<Kayit>("tercih");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<bool>("bildirilir");
        QTest::addColumn<bool>("acil");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("alt");
        const Kayit uc_bir = {{"sure_gunleri", {3, 1}}};
        const QString d = QStringLiteral("2026/12 E. · İstanbul 3. Asliye Hukuk");
        // The second line takes the case number and leaves out the court: "2026/12 E. · İstanbul
        // 3. Asliye Hukuk" is shortened to "2026/12 E.".
        QTest::newRow("3 gün kala") << 3 << uc_bir << d << true << false << "Son gün: Cevap dilekçesi" << "2026/12 E. · 3 gün";
        QTest::newRow("2 gün kala: sessiz") << 2 << uc_bir << d << false << false << "" << "";
        QTest::newRow("1 gün kala") << 1 << uc_bir << d << true << true << "Son gün: Cevap dilekçesi" << "2026/12 E. · yarın";
        QTest::newRow("son gün") << 0 << uc_bir << d << true << true << "Son gün: Cevap dilekçesi" << "2026/12 E. · bugün";
        QTest::newRow("4 gün geçti") << -4 << uc_bir << d << true << true << "Süre geçti: Cevap dilekçesi"
                                     << "2026/12 E. · 4 gün geçti";
        QTest::newRow("dosyasız") << 3 << uc_bir << "" << true << false << "Son gün: Cevap dilekçesi" << "3 gün";
        // An empty list is a choice and differs from a missing key. It silences the notices
        // beforehand but not the one on the last day, while a missing key falls back to defaults
        // that include 3 days.
        QTest::newRow("boş tercih, 3 gün") << 3 << Kayit{{"sure_gunleri", Kayit::array()}} << d << false << false << "" << "";
        QTest::newRow("boş tercih, 1 gün") << 1 << Kayit{{"sure_gunleri", Kayit::array()}} << d << false << false << "" << "";
        QTest::newRow("boş tercih, son gün") << 0 << Kayit{{"sure_gunleri", Kayit::array()}} << d << true << true
                                             << "Son gün: Cevap dilekçesi" << "2026/12 E. · bugün";
        QTest::newRow("varsayılan: 3 gün") << 3 << Kayit::object() << d << true << false << "Son gün: Cevap dilekçesi"
                                           << "2026/12 E. · 3 gün";
        QTest::newRow("14 ve 7: 14 gün") << 14 << Kayit{{"sure_gunleri", {14, 7}}} << d << true << false
                                         << "Son gün: Cevap dilekçesi" << "2026/12 E. · 14 gün";
        QTest::newRow("14 ve 7: 3 gün") << 3 << Kayit{{"sure_gunleri", {14, 7}}} << d << false << false << "" << "";
    }
    void sureler()
    {
        QFETCH(int, gun);
        QFETCH(Kayit, tercih);
        QFETCH(QString, dosya);
        BugunVerisi v = veri();
        v.sureler = {sure(QStringLiteral("5"), gun, dosya)};
        const auto l = bildirimler::uret(v, tercih, SIMDI);
        QFETCH(bool, bildirilir);
        QCOMPARE(l.size(), bildirilir ? 1 : 0);
        // The silent rows end here, because there is no first element to look at.
        if (!bildirilir)
            return;
        const auto& b = l.first();
        // The date in the key is today's and not the deadline's, so the same deadline has a new
        // key on the next day.
        QCOMPARE(b.anahtar, QStringLiteral("sure:5:2026-03-11"));
        QCOMPARE(b.tur, QStringLiteral("sure"));
        QTEST(b.acil, "acil");
        QTEST(b.baslik, "baslik");
        QTEST(b.alt, "alt");
        QCOMPARE(b.hedef, dosya.isEmpty() ? qMakePair(QStringLiteral("modul"), QStringLiteral("sureler"))
                                          : qMakePair(QStringLiteral("dosya"), QStringLiteral("41")));
        QCOMPARE(b.zaman, BUGUN.addDays(gun).toString(Qt::ISODate));
        // The order tuple starts with 0 for overdue and 1 otherwise, followed by the signed number
        // of days. Four days late gives {0, -4} and sorts before two days late with {0, -2}.
        const std::vector<bildirimler::SiraDegeri> sira{qint64(gun < 0 ? 0 : 1), qint64(gun)};
        QVERIFY(b.sira == sira);
    }

    // The preference names one single day before the entry and is no range: with 7, the entry is
    // announced 7 days ahead and on its day, but not 6 days or 1 day ahead. With 0 just the day
    // itself remains. Completed and past entries stay silent. Unlike a deadline, an entry is not
    // urgent the day before.
    void takvim_kayitlari_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("saatli");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<int>("durusma_gun");
        QTest::addColumn<QString>("baslik");   // empty: not announced
        QTest::addColumn<bool>("acil");
        QTest::newRow("7 gün önce, tercih 7") << 7 << true << false << 7 << "7 gün 10:00: Duruşma" << false;
        QTest::newRow("saatsiz, 7 gün önce") << 7 << false << false << 7 << "7 gün: Duruşma" << false;
        QTest::newRow("6 gün önce, tercih 7") << 6 << true << false << 7 << "" << false;
        QTest::newRow("1 gün önce, tercih 7") << 1 << true << false << 7 << "" << false;
        // The entry is at 10:00 and the fixed moment is 12:00, so an entry whose hour has gone by
        // is still announced for the rest of its day.
        QTest::newRow("gününde, tercih 7") << 0 << true << false << 7 << "Bugün 10:00: Duruşma" << true;
        QTest::newRow("tercih 0, yarın") << 1 << true << false << 0 << "" << false;
        QTest::newRow("tercih 0, gününde") << 0 << true << false << 0 << "Bugün 10:00: Duruşma" << true;
        QTest::newRow("tercih 1, yarın") << 1 << true << false << 1 << "Yarın 10:00: Duruşma" << false;
        QTest::newRow("tercih 2, 2 gün") << 2 << true << false << 2 << "2 gün 10:00: Duruşma" << false;
        QTest::newRow("saatsiz gününde") << 0 << false << false << 1 << "Bugün: Duruşma" << true;
        QTest::newRow("tamamlanmış") << 0 << true << true << 1 << "" << false;
        QTest::newRow("geçmiş") << -1 << true << false << 1 << "" << false;
    }
    void takvim_kayitlari()
    {
        QFETCH(int, gun);
        QFETCH(bool, saatli);
        QFETCH(bool, tamam);
        QFETCH(int, durusma_gun);
        QFETCH(QString, baslik);
        // An entry without an hour sits at midnight. The expected titles then show no time, which
        // proves that the flag decides and not the clock value.
        const QDateTime an(BUGUN.addDays(gun), saatli ? QTime(10, 0) : QTime(0, 0));
        BugunVerisi v = veri();
        v.takvim = {takvim(QStringLiteral("3"), an, saatli, tamam)};
        const auto l = bildirimler::uret(v, Kayit{{"durusma_gun", durusma_gun}}, SIMDI);
        QCOMPARE(l.size(), baslik.isEmpty() ? 0 : 1);
        if (baslik.isEmpty())
            return;
        QCOMPARE(l[0].baslik, baslik);
        QTEST(l[0].acil, "acil");
        QCOMPARE(l[0].anahtar, QStringLiteral("takvim:3:2026-03-11"));
        QCOMPARE(l[0].tur, QStringLiteral("takvim"));
        // Joins the shortened case number and the place; the court from the case text is left out
        // here as well.
        QCOMPARE(l[0].alt, QStringLiteral("2026/7 E. · Salon 4"));
        QCOMPARE(l[0].hedef, qMakePair(QStringLiteral("dosya"), QStringLiteral("9")));
        QCOMPARE(l[0].zaman, iso(an));
    }

    // Instalments have no advance notice: they appear on the due day as normal and from the day
    // after as urgent. Switching the preference off silences even the late ones.
    void taksitler_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("tercih");
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QString>("baslik");   // empty: not announced
        QTest::addColumn<bool>("acil");
        QTest::addColumn<QString>("alt");
        const QStringList iki{QStringLiteral("Ayşe Kaya"), QStringLiteral("Can Demir")};
        QTest::newRow("yarın: sessiz") << 1 << true << iki << "" << false << "";
        QTest::newRow("bugün") << 0 << true << iki << "Taksit bugün" << false << "Ayşe Kaya, Can Demir · bugün";
        QTest::newRow("gecikti") << -3 << true << iki << "Taksit gecikti" << true << "Ayşe Kaya, Can Demir · 3 gün geçti";
        // Without client names the joined name part is empty and the separator stays, so the
        // expected text begins with a space and the dot.
        QTest::newRow("adsız") << -1 << true << QStringList{} << "Taksit gecikti" << true << " · 1 gün geçti";
        QTest::newRow("tercih kapalı") << -3 << false << iki << "" << false << "";
    }
    void taksitler()
    {
        QFETCH(int, gun);
        QFETCH(bool, tercih);
        QFETCH(QStringList, adlar);
        QFETCH(QString, baslik);
        BugunVerisi v = veri();
        v.taksitler = {taksit(QStringLiteral("12-2"), gun, adlar)};
        const auto l = bildirimler::uret(v, Kayit{{"taksit", tercih}}, SIMDI);
        QCOMPARE(l.size(), baslik.isEmpty() ? 0 : 1);
        if (baslik.isEmpty())
            return;
        QCOMPARE(l[0].baslik, baslik);
        QTEST(l[0].acil, "acil");
        QTEST(l[0].alt, "alt");
        // The instalment's own id contains a hyphen, "12-2", and passes into the key unchanged
        // between the kind and today's date.
        QCOMPARE(l[0].anahtar, QStringLiteral("taksit:12-2:2026-03-11"));
        QCOMPARE(l[0].tur, QStringLiteral("finans"));
        QCOMPARE(l[0].hedef, qMakePair(QStringLiteral("modul"), QStringLiteral("finans")));
    }

    // The reminder is set for 15:00. The comparison includes that exact minute, 14:59 is too
    // early, and later the same day it is still shown as normal. It becomes urgent once the day
    // has changed.
    void hatirlatmalar_data()
    {
        QTest::addColumn<QDateTime>("simdi");
        QTest::addColumn<bool>("tercih");
        QTest::addColumn<bool>("bildirilir");
        QTest::addColumn<bool>("acil");
        QTest::newRow("14:59: daha değil") << QDateTime(BUGUN, QTime(14, 59)) << true << false << false;
        QTest::newRow("15:00: tam vaktinde") << QDateTime(BUGUN, QTime(15, 0)) << true << true << false;
        QTest::newRow("18:00: sonra") << QDateTime(BUGUN, QTime(18, 0)) << true << true << false;
        QTest::newRow("ertesi gün: acil") << QDateTime(BUGUN.addDays(1), QTime(9, 0)) << true << true << true;
        QTest::newRow("tercih kapalı") << QDateTime(BUGUN, QTime(18, 0)) << false << false << false;
    }
    void hatirlatmalar()
    {
        QFETCH(QDateTime, simdi);
        QFETCH(bool, tercih);
        // The data keeps 11 March as its today in every row, also in the one that asks on 12
        // March. Urgency must therefore come from the moment passed in and not from the data.
        BugunVerisi v = veri();
        const QDateTime an(BUGUN, QTime(15, 0));
        v.notlar = {hatirlatma(QStringLiteral("8"), an)};
        const auto l = bildirimler::uret(v, Kayit{{"hatirlatma", tercih}}, simdi);
        QFETCH(bool, bildirilir);
        QCOMPARE(l.size(), bildirilir ? 1 : 0);
        if (!bildirilir)
            return;
        QTEST(l[0].acil, "acil");
        // The same key on every day: the moment it was set for, not today.
        QCOMPARE(l[0].anahtar, QStringLiteral("not:8:") + iso(an));
        QCOMPARE(l[0].tur, QStringLiteral("notr"));
        QCOMPARE(l[0].baslik, QStringLiteral("Hatırlatma: Bilirkişi raporunu oku"));
        QCOMPARE(l[0].alt, QStringLiteral("Ayşe Kaya"));
        QCOMPARE(l[0].hedef, qMakePair(QStringLiteral("modul"), QStringLiteral("notlar")));
    }

    // Moving a reminder to another hour must give it a new key, otherwise it would count as the
    // one already announced. Both hours lie before the fixed 12:00, so each call returns a
    // notification.
    void hatirlatma_yeni_vakitte_yeniden_duyurulur()
    {
        BugunVerisi v = veri();
        v.notlar = {hatirlatma(QStringLiteral("8"), QDateTime(BUGUN, QTime(9, 0)))};
        // With an empty list value(0) returns a default notification with an empty key, so a
        // missing reminder fails the prefix check below instead of reading past the end.
        const QString once = bildirimler::uret(v, Kayit::object(), SIMDI).value(0).anahtar;
        v.notlar = {hatirlatma(QStringLiteral("8"), QDateTime(BUGUN, QTime(11, 0)))};
        const QString sonra = bildirimler::uret(v, Kayit::object(), SIMDI).value(0).anahtar;
        QVERIFY(once.startsWith(QStringLiteral("not:8:")));
        QVERIFY(sonra.startsWith(QStringLiteral("not:8:")));
        QVERIFY(once != sonra);
    }

    void hatirlatma_metni_80_harfte_kesilir_data()
    {
        QTest::addColumn<QString>("icerik");
        QTest::addColumn<QString>("beklenen");
        // Exactly 80 letters, all outside ASCII, so a limit counted in UTF-8 bytes would cut this
        // text too early. The last letter differs from the rest, which shows whether it survives.
        const QString seksen = QString(79, u'ş') + u'İ';
        QTest::newRow("80 harf: tamamı") << seksen << seksen;
        QTest::newRow("81 harf: 80'i") << seksen + u'x' << seksen;
        // A character outside the basic plane counts once and is never cut in half.
        const QString yuz = QString::fromUtf8("\xF0\x9F\x93\x85");
        // The text has 79 letters, one character stored as two UTF-16 units, and a "b". Counted in
        // characters the limit falls right after the wide one, at 80. Counted in QString units it
        // would fall in the middle of it and leave half a pair.
        QTest::newRow("çift kodlu harf") << QString(79, u'a') + yuz + u'b' << QString(79, u'a') + yuz;
    }
    void hatirlatma_metni_80_harfte_kesilir()
    {
        QFETCH(QString, icerik);
        BugunVerisi v = veri();
        v.notlar = {hatirlatma(QStringLiteral("1"), QDateTime(BUGUN, QTime(8, 0)), icerik)};
        const auto l = bildirimler::uret(v, Kayit::object(), SIMDI);
        QCOMPARE(l.size(), 1);
        QFETCH(QString, beklenen);
        QCOMPARE(l[0].baslik, QStringLiteral("Hatırlatma: ") + beklenen);
    }

    void baglanti_ve_tevkil()
    {
        BugunVerisi v = veri();
        // The lawyer gets the title "Av." and the bar association as second line; the employee has
        // neither and falls back to the province. The space before "Elif" and the empty surname
        // must not leave stray spaces in the title.
        v.gelen_istekler = {
            Kayit{{"id", "4"}, {"istek_zamani", "2026-03-10T09:00:00+03:00"},
                  {"kisi", {{"tur", "avukat"}, {"ad", "Mert"}, {"soyad", "Şahin"}, {"baro", "Ankara Barosu"}, {"il", "Ankara"}}}},
            Kayit{{"id", "5"}, {"istek_zamani", "2026-03-08T09:00:00+03:00"},
                  {"kisi", {{"tur", "calisan"}, {"ad", " Elif"}, {"soyad", ""}, {"il", "İzmir"}}}}};
        // An application is sorted by when it was made, 9 March, and not by the job's date of 20
        // March; that puts b1 between the requests of 8 and 10 March. The selection s1 has just
        // the job's date, 12 March, and comes last.
        v.tevkil = {{"basvurular", {Kayit{{"id", "b1"}, {"is", "Duruşmaya katılım"}, {"il", "Bursa"},
                                          {"zaman", "2026-03-20T10:00:00+03:00"}, {"olusturma", "2026-03-09T12:00:00+03:00"}}}},
                    {"secildiklerim", {Kayit{{"id", "s1"}, {"is", "Dosya inceleme"}, {"yer", "Adliye"}, {"ilce", ""},
                                             {"il", "Kocaeli"}, {"zaman", "2026-03-12T14:00:00+03:00"}}}}};
        const auto l = bildirimler::uret(v, Kayit::object(), SIMDI);
        // All in group 5, ordered by their own time text.
        QCOMPARE(anahtarlar(l), (QStringList{"baglanti:5", "tevkil_basvuru:b1", "baglanti:4", "tevkil_secildin:s1"}));
        QCOMPARE(l[2].baslik, QStringLiteral("Bağlantı isteği: Av. Mert Şahin"));
        QCOMPARE(l[2].alt, QStringLiteral("Ankara Barosu"));
        QCOMPARE(l[0].baslik, QStringLiteral("Bağlantı isteği: Elif"));
        QCOMPARE(l[0].alt, QStringLiteral("İzmir"));
        QCOMPARE(l[0].tur, QStringLiteral("takvim"));
        QCOMPARE(l[1].baslik, QStringLiteral("Tevkil ilanına başvuru: Duruşmaya katılım"));
        // The job's time is shortened to its date in the second line.
        QCOMPARE(l[1].alt, QStringLiteral("Bursa · 2026-03-20"));
        QCOMPARE(l[1].hedef, qMakePair(QStringLiteral("modul"), QStringLiteral("topluluk")));
        QCOMPARE(l[3].baslik, QStringLiteral("Tevkil için seçildin: Dosya inceleme"));
        // The empty district is skipped together with its separator, so place and province stand
        // next to each other.
        QCOMPARE(l[3].alt, QStringLiteral("Adliye · Kocaeli · 2026-03-12"));
        QCOMPARE(l[3].tur, QStringLiteral("evrak"));
        // News of this kind is never urgent, whatever its date.
        for (const auto& b : l)
            QVERIFY(!b.acil);
    }

    void siralama()
    {
        BugunVerisi v = veri();
        // The input is deliberately out of order. "gecmis_a" and "gecmis_b" are both two days late
        // and have equal tuples, so their order in the result shows whether the sort keeps ties as
        // they came.
        v.sureler = {sure(QStringLiteral("uc"), 3), sure(QStringLiteral("gecmis_a"), -2), sure(QStringLiteral("bugun"), 0),
                     sure(QStringLiteral("gecmis_b"), -2), sure(QStringLiteral("gecmis_c"), -5)};
        // Tomorrow's 14:00 entry is listed before the one at 9:00, so the result must come from
        // sorting by time. Both are expected with empty preferences, which means that the default
        // covers the day before.
        v.takvim = {takvim(QStringLiteral("yarin_14"), QDateTime(BUGUN.addDays(1), QTime(14, 0))),
                    takvim(QStringLiteral("yarin_9"), QDateTime(BUGUN.addDays(1), QTime(9, 0))),
                    takvim(QStringLiteral("bugun_16"), QDateTime(BUGUN, QTime(16, 0)))};
        v.taksitler = {taksit(QStringLiteral("t_bugun"), 0, {}), taksit(QStringLiteral("t_gec"), -9, {})};
        v.notlar = {hatirlatma(QStringLiteral("n_dun"), QDateTime(BUGUN.addDays(-1), QTime(9, 0))),
                    hatirlatma(QStringLiteral("n_sabah"), QDateTime(BUGUN, QTime(8, 0)))};
        const QStringList l = anahtarlar(bildirimler::uret(v, Kayit::object(), SIMDI));
        auto k = [](const char* on, const char* id, bool gunlu = true) {
            return QString::fromUtf8(on) + u':' + QString::fromUtf8(id) + (gunlu ? QStringLiteral(":2026-03-11") : QString());
        };
        // Reminder keys carry the moment the reminder was set for instead of today's date, so they
        // are built here and not with the helper above.
        const QString dun = QStringLiteral("not:n_dun:") + iso(QDateTime(BUGUN.addDays(-1), QTime(9, 0)));
        const QString sabah = QStringLiteral("not:n_sabah:") + iso(QDateTime(BUGUN, QTime(8, 0)));
        // Urgency outranks the kind: yesterday's reminder stands before a deadline three days
        // away. Inside each half the kinds follow the same sequence, deadlines, calendar,
        // instalments, reminders.
        const QStringList beklenen{
            // urgent: overdue deadlines by days (ties in input order), the last day, today's entry,
            // the late instalment, yesterday's reminder
            k("sure", "gecmis_c"), k("sure", "gecmis_a"), k("sure", "gecmis_b"), k("sure", "bugun"),
            k("takvim", "bugun_16"), k("taksit", "t_gec"), dun,
            // then the rest
            k("sure", "uc"), k("takvim", "yarin_9"), k("takvim", "yarin_14"), k("taksit", "t_bugun"), sabah};
        QCOMPARE(l, beklenen);
    }

    // Two calls with equal arguments must agree, so the rules may not keep state between calls or
    // read the real clock.
    void ayni_girdi_ayni_liste()
    {
        BugunVerisi v = veri();
        v.sureler = {sure(QStringLiteral("1"), 1), sure(QStringLiteral("2"), -1)};
        v.taksitler = {taksit(QStringLiteral("3"), 0, {QStringLiteral("Ayşe")})};
        QCOMPARE(anahtarlar(bildirimler::uret(v, Kayit::object(), SIMDI)),
                 anahtarlar(bildirimler::uret(v, Kayit::object(), SIMDI)));
        // Keys of dated rules change with the day.
        const auto yarin = bildirimler::uret(v, Kayit::object(), SIMDI.addDays(1));
        // The data still says 11 March, yet the key carries 12 March, because the date in it is
        // taken from the moment passed in.
        QVERIFY(anahtarlar(yarin).contains(QStringLiteral("sure:2:2026-03-12")));
    }
};

AVELORA_TEST(TstBildirimler)
} // namespace tst_bildirimler

#include "tst_bildirimler.moc"
