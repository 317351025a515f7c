// The community's display rules (names, task times in local time, the place line), the profile
// form's five-area limit and introduction bound, and the posting form: defaults, the district
// list following the province, validation in the error line and the record it sends (the time
// with its offset, no fee as null).
#include "test_kaydi.h"
#include "baglantilar/ilan_formu.h"
#include "baglantilar/topluluk_sayfasi.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "saat_dilimi.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_topluluk_bicim {

namespace {

// Loads the reference data from the source tree; the macro is a string literal, so it joins with
// the path at compile time. A file that cannot be opened gives an empty object instead of an error
// here, and the size check in initTestCase is what turns that into a failure.
Kayit referans()
{
    QFile f(QStringLiteral(AVELORA_KAYNAK_KOKU "/sunucu/veri/referans.json"));
    if (!f.open(QIODevice::ReadOnly))
        return Kayit::object();
    return kayit::coz(f.readAll());
}

// Finds an area's check box by the code in its "kod" property, so the tests do not depend on
// captions. An unknown code gives nullptr, and the callers use the result at once: a code named in
// a test has to be in the reference data.
QCheckBox* kutu(ToplulukProfilFormu& f, const QString& kod)
{
    for (QCheckBox* k : f.alan_kutulari)
        if (k->property("kod").toString() == kod)
            return k;
    return nullptr;
}

// Codes of the boxes that still take a click, in the form's box order and not in the order of
// ticking. With fewer than five ticked this is every box; with five it is exactly the ticked ones,
// which is how the limit tests read the lock.
QStringList acik_kutular(ToplulukProfilFormu& f)
{
    QStringList l;
    for (QCheckBox* k : f.alan_kutulari)
        if (k->isEnabled())
            l << k->property("kod").toString();
    return l;
}

// Chooses an entry by its data (the code), not by its caption. QVERIFY returns from this helper
// only: a missing entry is recorded as a failure, but the calling test goes on with its next line.
void secici_sec(QWidget* kutu, const QString& anahtar)
{
    auto* s = qobject_cast<Secici*>(kutu);
    QVERIFY(s);
    // findData gives -1 for an unknown code; stopping there names the code in the failure instead
    // of quietly clearing the choice.
    const int i = s->findData(anahtar);
    QVERIFY2(i >= 0, qPrintable(anahtar));
    s->setCurrentIndex(i);
}

} // namespace

// The tests share the global session and one set of fake hooks, both renewed around every data
// row. The session has no server, so what is checked here is what the forms and text functions
// work out by themselves.
class TstToplulukBicim : public QObject
{
    Q_OBJECT

    std::unique_ptr<SahteKancalar> kancalar_;

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        // The limit tests need boxes beyond the five allowed ones: they name six codes, and with
        // five or fewer areas there would be nothing to lock.
        QVERIFY(kayit::alt(referans(), "topluluk_alanlari").size() > 6);
    }
    // Runs before every data row, so a test may change the session's profile freely: profil_ili
    // overwrites the province, and the next row starts from "34" again.
    void init()
    {
        kancalar_ = std::make_unique<SahteKancalar>();
        oturum().ac(nullptr, Kayit{{"ad", "Elif"}, {"soyad", "Kaya"}, {"tur", "avukat"}, {"il_kodu", "34"}}, referans());
    }
    void cleanup()
    {
        // Lifts the fixed clock that ilan_formu_varsayilanlari sets; left in place, it would carry
        // over into the tests that run after it.
        tarih::saat_ayarla({});
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
        kancalar_.reset();
    }

    // The people are given as JSON text so that a null surname and a missing first name can be
    // told apart. Each part is trimmed, and an absent part takes its space with it: "Can" with a
    // null surname gives "Av. Can" with nothing after it.
    void ad_data()
    {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("ad soyad") << QByteArray(R"({"ad":"Elif","soyad":"Kaya"})") << "Av. Elif Kaya";
        QTest::newRow("boşluklu") << QByteArray(R"({"ad":"  Can ","soyad":" Demir  "})") << "Av. Can Demir";
        QTest::newRow("soyadsız") << QByteArray(R"({"ad":"Can","soyad":null})") << "Av. Can";
        QTest::newRow("adsız") << QByteArray(R"({"soyad":"Demir"})") << "Av. Demir";
        QTest::newRow("iki adlı") << QByteArray(R"({"ad":"Ayşe Nur","soyad":"Şen"})") << "Av. Ayşe Nur Şen";
    }
    void ad()
    {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, beklenen);
        QCOMPARE(topluluk::ad(kayit::coz(kisi)), beklenen);
    }

    // The day is the local one: a time stamp in another zone can fall on the next day here.
    void is_zamani_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<bool>("saat_var");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("saatli") << QByteArray("Europe/Istanbul") << "2026-12-21T14:30:00+03:00" << true
                                << "21.12.2026 Pazartesi 14:30";
        QTest::newRow("saatsiz") << QByteArray("Europe/Istanbul") << "2026-12-21T14:30:00+03:00" << false
                                 << "21.12.2026 Pazartesi";
        QTest::newRow("gece yarısı, saatsiz") << QByteArray("Europe/Istanbul") << "2026-12-20T00:00:00+03:00" << false
                                              << "20.12.2026 Pazar";
        // 22:30 UTC plus three hours is 01:30 on the 21st, so both the date and the weekday move
        // on.
        QTest::newRow("UTC, ertesi gün") << QByteArray("Europe/Istanbul") << "2026-12-20T22:30:00Z" << true
                                         << "21.12.2026 Pazartesi 01:30";
        // 00:30 at +03:00 is 21:30 UTC on the 19th, which is 22:30 in Berlin in winter: the day
        // moves back.
        QTest::newRow("başka dilimde") << QByteArray("Europe/Berlin") << "2026-12-20T00:30:00+03:00" << true
                                       << "19.12.2026 Cumartesi 22:30";
        // Midnight at +03:00 is 22:00 on the 19th in Berlin, so a plain conversion would show the
        // wrong day. Without a time the stamp stands for a calendar day, and the date is taken as
        // written.
        QTest::newRow("saatsiz gün batıda kaymaz") << QByteArray("Europe/Berlin") << "2026-12-20T00:00:00+03:00" << false
                                                   << "20.12.2026 Pazar";
        QTest::newRow("saatsiz gün UTC'de kaymaz") << QByteArray("UTC") << "2026-12-20T00:00:00+03:00" << false
                                                  << "20.12.2026 Pazar";
        // A stamp without an offset is read as local time, so 09:05 stays 09:05 in Berlin.
        QTest::newRow("dilimsiz yerel") << QByteArray("Europe/Berlin") << "2026-12-19T09:05:00" << true
                                        << "19.12.2026 Cumartesi 09:05";
    }
    void is_zamani()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QString, iso);
        QFETCH(bool, saat_var);
        QFETCH(QString, beklenen);
        // The zone has to be in place before is_zamani runs, because the expected text depends on
        // the local zone of the row.
        SaatDilimi dilim(tz);
        QCOMPARE(topluluk::is_zamani(iso, saat_var), beklenen);
    }

    // The parts are joined from the narrowest place to the widest. The rows leave a part out in
    // three ways: null, an empty string and a missing key. Each has to drop the part together with
    // its separator, so that no " · " is left at an edge or doubled; with no part at all the line
    // is empty.
    void yer_satiri_data()
    {
        QTest::addColumn<QByteArray>("ilan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("üçü") << QByteArray(R"({"yer":"Bakırköy Adliyesi","ilce":"Bakırköy","il":"İstanbul"})")
                             << "Bakırköy Adliyesi · Bakırköy · İstanbul";
        QTest::newRow("yersiz") << QByteArray(R"({"yer":null,"ilce":"Çankaya","il":"Ankara"})") << "Çankaya · Ankara";
        QTest::newRow("ilçesiz") << QByteArray(R"({"yer":"İzmir Adliyesi","ilce":"","il":"İzmir"})")
                                 << "İzmir Adliyesi · İzmir";
        QTest::newRow("yalnız il") << QByteArray(R"({"il":"Bursa"})") << "Bursa";
        QTest::newRow("hiçbiri") << QByteArray(R"({"yer":null,"ilce":null,"il":null})") << "";
    }
    void yer_satiri()
    {
        QFETCH(QByteArray, ilan);
        QFETCH(QString, beklenen);
        QCOMPARE(topluluk::yer_satiri(kayit::coz(ilan)), beklenen);
    }

    // Five ticked: every other box is disabled; unticking one opens them all again.
    void bes_alan_siniri()
    {
        // Starts with four areas, one below the limit, so no box may be locked yet. The count then
        // goes 4, 5 (vergi), 4 (is unticked), 5 (bilisim), and the lock has to follow each step.
        ToplulukProfilFormu f(Kayit{{"alanlar", {"ceza", "is", "aile", "miras"}}, {"il_kodu", nullptr}});
        QCOMPARE(acik_kutular(f).size(), f.alan_kutulari.size());
        kutu(f, "vergi")->click();
        QCOMPARE(acik_kutular(f), (QStringList{"ceza", "is", "aile", "miras", "vergi"}));
        // A disabled box does not take a click.
        QTest::mouseClick(kutu(f, "bilisim"), Qt::LeftButton);
        QVERIFY(!kutu(f, "bilisim")->isChecked());
        // The refused click must not reach the record either; the codes come in the form's box
        // order.
        QCOMPARE(kayit::metinler(f.veri(), "alanlar"), (QStringList{"ceza", "is", "aile", "miras", "vergi"}));
        kutu(f, "is")->click();
        QCOMPARE(acik_kutular(f).size(), f.alan_kutulari.size());
        kutu(f, "bilisim")->click();
        QCOMPARE(kayit::metinler(f.veri(), "alanlar"), (QStringList{"ceza", "aile", "miras", "vergi", "bilisim"}));
        // "is" was ticked at the start, but unticking it gave its place away: with bilisim as the
        // fifth area it is now locked like any other unticked box.
        QVERIFY(!kutu(f, "is")->isEnabled());
    }
    void bes_alanli_profil_acilirken_kilitli()
    {
        // No box is clicked here, so the lock has to be worked out while the form is built and not
        // only in answer to a click.
        ToplulukProfilFormu f(Kayit{{"alanlar", {"ceza", "is", "aile", "miras", "vergi"}}});
        QCOMPARE(acik_kutular(f), (QStringList{"ceza", "is", "aile", "miras", "vergi"}));
    }

    // The community profile's province wins over the user's own, and the user's fills in when the
    // profile has none or there is no profile. The JSON text "null" stands for a lawyer who has no
    // community profile yet.
    void profil_ili_data()
    {
        QTest::addColumn<QByteArray>("profil");
        QTest::addColumn<QString>("kullanici_ili");
        QTest::addColumn<QString>("beklenen"); // "" for none
        QTest::newRow("profilin ili") << QByteArray(R"({"il_kodu":"06"})") << "34" << "06";
        QTest::newRow("kullanıcının ili") << QByteArray(R"({"il_kodu":null})") << "35" << "35";
        QTest::newRow("profil yok") << QByteArray("null") << "34" << "34";
        QTest::newRow("hiçbiri") << QByteArray("null") << "" << "";
    }
    void profil_ili()
    {
        QFETCH(QByteArray, profil);
        QFETCH(QString, kullanici_ili);
        QFETCH(QString, beklenen);
        // Set before the form is built, replacing the "34" from init, so that the form starts out
        // with this row's province.
        oturum().profil["il_kodu"] = ss(kullanici_ili);
        ToplulukProfilFormu f(kayit::coz(profil));
        const Kayit v = f.veri();
        // No province has to read as empty in the record, so it is checked with bos_mu and not
        // against a text.
        if (beklenen.isEmpty())
            QVERIFY(kayit::bos_mu(v, "il_kodu"));
        else
            QCOMPARE(kayit::metin(v, "il_kodu"), beklenen);
    }

    // The introduction is bounded at 400 characters as a reader counts them (ş, ğ and an emoji
    // each count one), trimmed; the form names the problem instead of cutting the text.
    void tanitim_siniri_data()
    {
        // The rows sit on both sides of the bound, once with letters alone, once with white space
        // around them and once with characters that take two UTF-16 units.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("400 harf") << QString(400, QChar(u'ş')) << true;
        QTest::newRow("401 harf") << QString(401, QChar(u'a')) << false;
        // 403 characters as typed, 400 after trimming: the bound applies to what would be sent,
        // not to what is in the box.
        QTest::newRow("400 harf ve boşluklar") << QStringLiteral("  ") + QString(400, QChar(u'ğ')) + QStringLiteral("\n")
                                               << true;
        // Each of these emoji takes two UTF-16 units, so the QString's size is 800 while a reader
        // counts 400. A bound taken from QString::size() would refuse this text.
        QTest::newRow("400 emoji") << QString::fromUcs4(std::u32string(400, U'\U0001F600').data(), 400) << true;
        QTest::newRow("boş") << QString() << true;
    }
    void tanitim_siniri()
    {
        QFETCH(QString, metin);
        QFETCH(bool, kabul);
        ToplulukProfilFormu f(Kayit(nullptr));
        f.hakkinda->setPlainText(metin);
        // sorun() holds a message when the text is refused and nothing when it is accepted, hence
        // the negation.
        QCOMPARE(!f.sorun().has_value(), kabul);
        QCOMPARE(f.hakkinda->toPlainText(), metin); // nothing typed is lost
        QVERIFY(f.sayac->text().endsWith(QStringLiteral("/400")));
        if (!kabul)
            QVERIFY(f.sorun()->contains(QStringLiteral("400")));
    }

    void ilan_formu_varsayilanlari()
    {
        SaatDilimi dilim("Europe/Istanbul");
        // The clock is fixed at 23:30 on 18 December, so the proposed day can be checked: it is
        // the next one, 19 December, at 10:00.
        tarih::sabit_saat(QDateTime(QDate(2026, 12, 18), QTime(23, 30)));
        IlanFormu f;
        QVERIFY(f.minimumWidth() >= 600);
        QCOMPARE(f.windowTitle(), QStringLiteral("Tevkil ilanı ver"));
        QCOMPARE(f.gun->deger(), std::optional<QDate>(QDate(2026, 12, 19)));
        QCOMPARE(f.saat->deger(), QTime(10, 0));
        QVERIFY(f.saat->isEnabled());
        f.saat_belli_degil->click();
        QVERIFY(!f.saat->isEnabled());
        QCOMPARE(kutu_degeri(f.il).toString(), QStringLiteral("34")); // the user's province
        QCOMPARE(f.ilce->currentText(), QStringLiteral("İlçe (seçilmedi)"));
        // The place has to be above 0 because entry 0 is the "İlçe (seçilmedi)" line; findText
        // would give -1 for a district missing from the list.
        QVERIFY(f.ilce->findText(QStringLiteral("Kadıköy")) > 0);
        QCOMPARE(f.ucret->value(), 0);
        // Zero shows as a word, since it means that no fee is named; one step up goes straight to
        // 500.
        QCOMPARE(f.ucret->text(), QStringLiteral("Belirtilmedi"));
        f.ucret->stepBy(1);
        QCOMPARE(f.ucret->value(), 500);
        QCOMPARE(f.ucret->maximum(), 1000000);
        f.show();
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
    }

    // The user's own province first; a lawyer's account has none and the community profile's
    // stands in.
    void ilan_formu_ili_data()
    {
        // The order is the reverse of the profile form's in profil_ili: here the user's own
        // province comes first and the community profile's is the fallback.
        QTest::addColumn<QString>("kullanici_ili");
        QTest::addColumn<QString>("yedek");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("kullanıcının ili") << "35" << "06" << "35";
        QTest::newRow("topluluk profilinin ili") << "" << "06" << "06";
        QTest::newRow("hiçbiri") << "" << "" << "";
    }
    void ilan_formu_ili()
    {
        QFETCH(QString, kullanici_ili);
        QFETCH(QString, yedek);
        QFETCH(QString, beklenen);
        oturum().profil["il_kodu"] = ss(kullanici_ili);
        IlanFormu f(nullptr, yedek);
        QCOMPARE(kutu_degeri(f.il).toString(), beklenen);
        // The district box depends on the province: without one there is nothing to offer, so it
        // stays disabled.
        QCOMPARE(f.ilce->isEnabled(), !beklenen.isEmpty());
    }

    // A new province empties the district and offers that province's districts only.
    void il_degisince_ilce_bosalir()
    {
        IlanFormu f;
        kutuyu_sec(f.is_turu, QStringLiteral("kesif"));
        secici_sec(f.il, QStringLiteral("34"));
        f.ilce->setCurrentIndex(f.ilce->findText(QStringLiteral("Kadıköy")));
        QCOMPARE(kayit::metin(f.gonderilecek(), "ilce"), QStringLiteral("Kadıköy"));
        secici_sec(f.il, QStringLiteral("06"));
        // Back on the first line, whose data is invalid; that is how the form tells "no district"
        // from a chosen one.
        QCOMPARE(f.ilce->currentIndex(), 0);
        QVERIFY(!f.ilce->currentData().isValid());
        // -1 shows that the old province's districts were taken out and not just added to.
        QCOMPARE(f.ilce->findText(QStringLiteral("Kadıköy")), -1);
        QVERIFY(f.ilce->findText(QStringLiteral("Çankaya")) > 0);
        QVERIFY(kayit::bos_mu(f.gonderilecek(), "ilce"));
        // No province: no district can be chosen.
        auto* s = qobject_cast<Secici*>(f.il);
        // Entry 0 of the province list stands for no province. The district list then shrinks to
        // its first line and is locked.
        s->setCurrentIndex(0);
        QCOMPARE(f.ilce->count(), 1);
        QVERIFY(!f.ilce->isEnabled());
    }

    // Work type is checked before province, so with both missing the message names the work type
    // alone.
    void dogrulama_data()
    {
        QTest::addColumn<QString>("is_turu");
        QTest::addColumn<QString>("il");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("iş türü yok") << "" << "34" << "İş türünü seç.";
        QTest::newRow("ikisi de yok") << "" << "" << "İş türünü seç.";
        QTest::newRow("il yok") << "durusma" << "" << "İli seç.";
    }
    void dogrulama()
    {
        QFETCH(QString, is_turu);
        QFETCH(QString, il);
        QFETCH(QString, mesaj);
        // Without this the form would take "34" from the session, and the rows without a province
        // could not occur.
        oturum().profil["il_kodu"] = nullptr;
        IlanFormu f;
        if (!is_turu.isEmpty())
            kutuyu_sec(f.is_turu, is_turu);
        if (!il.isEmpty())
            secici_sec(f.il, il);
        f.show();
        f.kaydet->click();
        QVERIFY(f.hata->isVisible());
        QCOMPARE(f.hata->text(), mesaj);
        // A refusal keeps the form open and not busy, so the user can correct the entry and press
        // the button again.
        QVERIFY(f.isVisible());
        QVERIFY(!f.calisiyor());
    }

    // The day and time as local wall time with that day's offset; "Saat belli değil" sends
    // midnight and saat_var false; no fee goes as null.
    void gonderilen_kayit_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<bool>("saatsiz");
        QTest::addColumn<int>("ucret");
        QTest::addColumn<QString>("zaman");
        QTest::newRow("İstanbul, saatli, ücretsiz")
            << QByteArray("Europe/Istanbul") << QDate(2026, 12, 21) << QTime(14, 30) << false << 0
            << "2026-12-21T14:30:00+03:00";
        // 14:30 is set in the time box all the same; ticking "Saat belli değil" has to win over it
        // and send 00:00 of that day.
        QTest::newRow("İstanbul, saatsiz")
            << QByteArray("Europe/Istanbul") << QDate(2026, 12, 21) << QTime(14, 30) << true << 1500
            << "2026-12-21T00:00:00+03:00";
        // Together with the next row: the same 09:00 in Berlin goes out with +01:00 in January and
        // +02:00 in July. The offset belongs to the chosen day, not to the day of posting.
        QTest::newRow("Berlin kışın") << QByteArray("Europe/Berlin") << QDate(2027, 1, 11) << QTime(9, 0) << false
                                      << 500 << "2027-01-11T09:00:00+01:00";
        QTest::newRow("Berlin yazın") << QByteArray("Europe/Berlin") << QDate(2027, 7, 1) << QTime(9, 0) << false
                                      << 1000000 << "2027-07-01T09:00:00+02:00";
        QTest::newRow("UTC") << QByteArray("UTC") << QDate(2027, 7, 1) << QTime(18, 45) << false << 0
                             << "2027-07-01T18:45:00Z";
    }
    void gonderilen_kayit()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QDate, gun);
        QFETCH(QTime, saat);
        QFETCH(bool, saatsiz);
        QFETCH(int, ucret);
        QFETCH(QString, zaman);
        SaatDilimi dilim(tz);
        IlanFormu f;
        kutuyu_sec(f.is_turu, QStringLiteral("durusma"));
        secici_sec(f.il, QStringLiteral("34"));
        f.gun->ayarla(gun);
        f.saat->ayarla(saat);
        if (saatsiz)
            f.saat_belli_degil->click();
        f.ucret->setValue(ucret);
        f.yer->setText(QStringLiteral("  Bakırköy Adliyesi "));
        const Kayit v = f.gonderilecek();
        const QDateTime okunan = QDateTime::fromString(kayit::metin(v, "zaman"), Qt::ISODate);
        // The same instant whatever way the offset is written.
        QCOMPARE(okunan, QDateTime::fromString(zaman, Qt::ISODate));
        // QDateTime compares instants, and 09:00+01:00 equals 08:00Z, so the comparison above
        // would let a wrong offset through. The offset is therefore checked separately.
        QCOMPARE(okunan.offsetFromUtc(), QDateTime::fromString(zaman, Qt::ISODate).offsetFromUtc());
        QVERIFY(v.at("saat_var").is_boolean());
        QCOMPARE(v.at("saat_var").get<bool>(), !saatsiz);
        QCOMPARE(kayit::metin(v, "il_kodu"), QStringLiteral("34"));
        QCOMPARE(kayit::metin(v, "is_turu"), QStringLiteral("durusma"));
        QCOMPARE(kayit::metin(v, "yer"), QStringLiteral("Bakırköy Adliyesi"));
        QVERIFY(kayit::bos_mu(v, "aciklama"));
        // Zero in the box means no fee and must arrive as empty; a 0 would read as an offer to
        // work for nothing.
        if (ucret == 0)
            QVERIFY(kayit::bos_mu(v, "ucret"));
        else
            QCOMPARE(kayit::tam(v, "ucret"), qint64(ucret));
    }
};

AVELORA_TEST(TstToplulukBicim)
} // namespace tst_topluluk_bicim
#include "tst_topluluk_bicim.moc"
