// The note form against a scripted server: what a new note sends (the reminder at 09:00 with the
// local offset, the links, the marks), the refusal of an empty text, a note filled back (a type
// missing from the list added and chosen, the reminder in local time, the stored done mark sent
// back), the reminder boxes enabled only with "Hatırlat", and the accessibility sweeps.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "notlar/not_formu.h"
#include "ortak/secici.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include <ctime>

namespace tst_not_formu {

namespace {

Kayit not_formu_referansi()
{
    return Kayit::parse(R"({"kullanici_listeleri_cekirdek": {"not_turu": ["Genel", "Telefon görüşmesi", "Toplantı"]}})");
}

QList<KayitliIstek> not_yazilanlari(const SahteSunucu& s, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem != QLatin1String("GET") && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

QStringList secenek_metinleri(QWidget* kutu)
{
    QStringList l;
    if (auto* s = qobject_cast<Secici*>(kutu))
        for (int i = 0; i < s->count(); ++i)
            l << s->itemText(i);
    return l;
}

} // namespace

class TstNotFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void init()
    {
        tarih::sabit_saat(QDateTime(QDate(2026, 3, 4), QTime(8, 15)));
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/dosyalar*", 200,
                       R"({"dosyalar":[{"id":"4","esas_no":"2025/41","birim":"İstanbul 3. Asliye Hukuk"}]})");
        sunucu_->yanit("GET", "/kisiler*", 200, R"({"kisiler":[{"id":"7","ad":"Ayşe","soyad":"Kaya"}]})");
        sunucu_->yanit("POST", "/notlar", 200, R"({"id":"20"})");
        sunucu_->yanit("PUT", "/notlar/8", 200, R"({"id":"8"})");
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, not_formu_referansi());
    }
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        tarih::saat_ayarla({});
    }

    // A new note with the preset links, a reminder ticked at the default 09:00 of the chosen day
    // (sent with the local offset) or without one, pinned and private.
    void yeni_not_data()
    {
        QTest::addColumn<bool>("hatirlat");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("hatirlatma");
        QTest::newRow("hatırlatmalı, 09:00") << true << QDate(2026, 3, 12) << "2026-03-12T09:00:00+03:00";
        QTest::newRow("hatırlatmasız, gün yok sayılır") << false << QDate(2026, 3, 12) << "";
    }
    void yeni_not()
    {
        QFETCH(bool, hatirlat);
        QFETCH(QDate, gun);
        QFETCH(QString, hatirlatma);
        NotFormu f(std::nullopt, QStringLiteral("4"), QStringLiteral("7"));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Not yaz"));
        QVERIFY(!f.sil_dugmesi || f.sil_dugmesi->isHidden());
        QCOMPARE(f.metin->placeholderText(), QStringLiteral("Müvekkil sulh teklifini kabul etmeyeceğini söyledi…"));
        QVERIFY(f.focusWidget() == f.metin);
        QVERIFY(f.metin->height() >= f.metin->fontMetrics().lineSpacing() * 8 + 30);
        QCOMPARE(f.tarih->date(), QDate(2026, 3, 4));   // today
        QCOMPARE(f.saat->time(), QTime(9, 0));
        QVERIFY(!f.tarih->isEnabled() && !f.saat->isEnabled());
        QCOMPARE(secenek_metinleri(f.tur), (QStringList{"Genel", "Telefon görüşmesi", "Toplantı"}));
        QTRY_VERIFY(f.dosya->yuklendi_mi());
        QTRY_COMPARE(f.kisi->secili().value_or(QString()), QStringLiteral("7"));

        f.metin->setPlainText(QStringLiteral("  Bilirkişiyi ara.\n"));
        kutuyu_sec(f.tur, QStringLiteral("Telefon görüşmesi"));
        f.hatirlat->setChecked(hatirlat);
        QCOMPARE(f.tarih->isEnabled(), hatirlat);
        QCOMPARE(f.saat->isEnabled(), hatirlat);
        f.tarih->setDate(gun);
        f.sabit->setChecked(true);
        f.ozel->setChecked(true);
        QCOMPARE(f.ozel->text(), QStringLiteral("Yalnız ben görebilirim (dosya paylaşılsa bile)"));
        f.kaydet->click();
        QTRY_COMPARE(not_yazilanlari(*sunucu_, "/notlar").size(), 1);
        QTRY_VERIFY(!f.isVisible());
        Kayit beklenen = {{"icerik", "Bilirkişiyi ara."}, {"tur", "Telefon görüşmesi"}, {"dosya_id", "4"}, {"kisi_id", "7"}};
        beklenen["hatirlatma"] = hatirlatma.isEmpty() ? Kayit(nullptr) : Kayit(ss(hatirlatma));
        beklenen["sabit"] = true;
        beklenen["ozel"] = true;
        beklenen["yapildi"] = false;
        QCOMPARE(qs(not_yazilanlari(*sunucu_, "/notlar").at(0).json().dump()), qs(beklenen.dump()));
        QVERIFY(f.sonuc.has_value());
    }

    // Nothing but blanks is no note: the form says so and sends nothing.
    void bos_metin_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("boş") << "";
        QTest::newRow("boşluklar") << " \n\t ";
    }
    void bos_metin()
    {
        QFETCH(QString, metin);
        NotFormu f;
        f.show();
        f.metin->setPlainText(metin);
        f.kaydet->click();
        QCOMPARE(f.hata->text(), QStringLiteral("Notu yaz."));
        QTest::qWait(50);
        QVERIFY(not_yazilanlari(*sunucu_, "/notlar").isEmpty());
        QVERIFY(f.isVisible());
    }

    // An edited note: a type no longer in the list is added and chosen; the reminder, written in
    // another zone, is shown in local time; the marks come back; "Yapıldı" is sent as stored.
    void duzenleme()
    {
        const Kayit n = {{"id", "8"}, {"icerik", "Eski not"}, {"tur", "Bilirkişi görüşmesi"}, {"dosya_id", nullptr},
                         {"kisi_id", nullptr}, {"hatirlatma", "2026-03-05T06:30:00Z"}, {"sabit", true}, {"ozel", false},
                         {"yapildi", true}, {"olusturma", "2026-03-01T10:00:00+03:00"}};
        NotFormu f(n);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Notu düzenle"));
        QVERIFY(f.sil_dugmesi && !f.sil_dugmesi->isHidden());
        QCOMPARE(f.metin->toPlainText(), QStringLiteral("Eski not"));
        QCOMPARE(kutu_degeri(f.tur).toString(), QStringLiteral("Bilirkişi görüşmesi"));
        QVERIFY(secenek_metinleri(f.tur).contains(QStringLiteral("Bilirkişi görüşmesi")));
        QVERIFY(f.hatirlat->isChecked());
        QVERIFY(f.tarih->isEnabled() && f.saat->isEnabled());
        QCOMPARE(f.tarih->date(), QDate(2026, 3, 5));
        QCOMPARE(f.saat->time(), QTime(9, 30));
        QVERIFY(f.sabit->isChecked());
        QVERIFY(!f.ozel->isChecked());
        QTRY_VERIFY(f.dosya->yuklendi_mi());

        f.kaydet->click();
        QTRY_COMPARE(not_yazilanlari(*sunucu_, "/notlar/8").size(), 1);
        const Kayit g = not_yazilanlari(*sunucu_, "/notlar/8").at(0).json();
        QCOMPARE(kayit::metin(g, "tur"), QStringLiteral("Bilirkişi görüşmesi"));
        QCOMPARE(kayit::metin(g, "hatirlatma"), QStringLiteral("2026-03-05T09:30:00+03:00"));
        QVERIFY(kayit::mantik(g, "yapildi"));
        QVERIFY(kayit::mantik(g, "sabit"));
        QVERIFY(g.contains("dosya_id") && g["dosya_id"].is_null());
        QVERIFY(g.contains("kisi_id") && g["kisi_id"].is_null());
    }

    // Taking the reminder off sends none, whatever the boxes still show.
    void hatirlatma_kaldirilir()
    {
        NotFormu f(Kayit{{"id", "8"}, {"icerik", "Ara"}, {"tur", "Genel"}, {"hatirlatma", "2026-03-05T09:30:00+03:00"}});
        f.show();
        QVERIFY(f.hatirlat->isChecked());
        f.hatirlat->setChecked(false);
        QVERIFY(!f.tarih->isEnabled());
        f.kaydet->click();
        QTRY_COMPARE(not_yazilanlari(*sunucu_, "/notlar/8").size(), 1);
        const Kayit g = not_yazilanlari(*sunucu_, "/notlar/8").at(0).json();
        QVERIFY(g.contains("hatirlatma") && g["hatirlatma"].is_null());
        QVERIFY(!kayit::mantik(g, "yapildi", true));
    }

    // No types in the user's list: "Genel" alone.
    void turler_bos()
    {
        oturum().referans = Kayit::object();
        oturum().listeler = Kayit::object();
        NotFormu f;
        QCOMPARE(secenek_metinleri(f.tur), QStringList{"Genel"});
        QCOMPARE(kutu_degeri(f.tur).toString(), QStringLiteral("Genel"));
    }

    void erisim()
    {
        NotFormu f(Kayit{{"id", "8"}, {"icerik", "Ara"}, {"tur", "Genel"}, {"hatirlatma", "2026-03-05T09:30:00+03:00"}});
        f.resize(600, 800);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
    }

private:
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstNotFormu)
} // namespace tst_not_formu

#include "tst_not_formu.moc"
