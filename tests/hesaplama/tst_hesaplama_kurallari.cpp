// The calculation window's rules without widgets, as tables: the money text, reading an amount
// typed into a result cell, the total (with the principal, the server's non-additive total before
// and after an edit), the result text and the court guessed from a case file.
#include "test_kaydi.h"
#include "hesaplama.h"
#include "test_turleri.h"

#include <QtTest>

// Only this file puts rows in its tables.
Q_DECLARE_METATYPE(QList<hesaplama::Satir>)

namespace tst_hesaplama_kurallari {

namespace {

// Builds one result row. Leaving out the third argument gives an untouched row whose current
// amount equals the original; passing it gives an edited row that still remembers the original,
// which lets a rule work out the difference. For example satir("Faiz 2", 250, 400) has ozgun 250,
// tutar 400 and elle true.
hesaplama::Satir satir(const QString& ad, double ozgun, std::optional<double> elle = std::nullopt)
{
    hesaplama::Satir s;
    s.ad = ad;
    s.ozgun = ozgun;
    s.tutar = elle.value_or(ozgun);
    // The flag follows whether an edit was given, not whether the amount changed, so satir("Faiz
    // 1", 1500, 1500) counts as edited with a difference of zero. The "aynı değer yazılmış" row
    // below depends on this.
    s.elle = elle.has_value();
    return s;
}

} // namespace

// Each slot ending in _data fills the table for the slot with the same name, and QtTest runs that
// slot once per row. A column's name and type must match the QFETCH that reads it, so change both
// together.
class TstHesaplamaKurallari : public QObject
{
    Q_OBJECT
private slots:
    void tl_metni_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sıfır") << 0.0 << "0,00 TL";
        QTest::newRow("kuruşlu") << 1234.56 << "1.234,56 TL";
        QTest::newRow("tek ondalık") << 1250.5 << "1.250,50 TL";
        QTest::newRow("milyon") << 1234567.0 << "1.234.567,00 TL";
        QTest::newRow("yüz") << 999.99 << "999,99 TL";
        QTest::newRow("eksi") << -1234.5 << "-1.234,50 TL";
        // The whole part is zero here, so the minus sign has to come from the amount itself and
        // not from its integer part.
        QTest::newRow("eksi kuruş") << -0.07 << "-0,07 TL";
        // 0.125 is stored exactly in binary, so this is a true tie. It pins rounding up to 0,13,
        // where rounding half to even would give 0,12.
        QTest::newRow("yarım kuruş yukarı") << 0.125 << "0,13 TL";
        // This is also the largest principal the window's field accepts, so the whole range a user
        // can enter has to format with its grouping dots.
        QTest::newRow("trilyon") << 1000000000000.0 << "1.000.000.000.000,00 TL";
    }
    void tl_metni()
    {
        QFETCH(double, tutar);
        QFETCH(QString, beklenen);
        QCOMPARE(hesaplama::tl(tutar), beklenen);
    }

    // A lone dot before one or two final digits is a decimal point; dots before groups of three
    // group thousands; a comma is the decimal separator.
    void tutar_okuma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<std::optional<double>>("beklenen");
        // A row's value must have exactly the column's type, so the rejected cases stream a typed
        // empty optional and not a bare std::nullopt.
        const std::optional<double> yok;
        QTest::newRow("noktalı ondalık") << "1250.50" << std::optional<double>(1250.5);
        QTest::newRow("noktalı tek ondalık") << "12.5" << std::optional<double>(12.5);
        QTest::newRow("Türkçe tam biçim") << "1.250,50" << std::optional<double>(1250.5);
        QTest::newRow("virgüllü") << "1250,50" << std::optional<double>(1250.5);
        // Three digits after a lone dot make it a thousands mark, so this reads as 1250, while
        // "12.5" above reads as 12.5.
        QTest::newRow("binlik nokta") << "1.250" << std::optional<double>(1250.0);
        QTest::newRow("iki binlik nokta") << "1.250.000" << std::optional<double>(1250000.0);
        QTest::newRow("TL ekli") << "1.250,50 TL" << std::optional<double>(1250.5);
        QTest::newRow("küçük tl ve boşluk") << "  300 tl " << std::optional<double>(300.0);
        QTest::newRow("tam sayı") << "750" << std::optional<double>(750.0);
        QTest::newRow("eksi") << "-45,10" << std::optional<double>(-45.1);
        QTest::newRow("harfler") << "abc" << yok;
        QTest::newRow("rakam ve harf") << "12a" << yok;
        QTest::newRow("boş") << "" << yok;
        QTest::newRow("yalnız TL") << "TL" << yok;
        // A comma for thousands with a dot for decimals is refused instead of being reinterpreted,
        // so a pasted amount in that notation never turns into a different number.
        QTest::newRow("karışık gösterim") << "1,250.50" << yok;
        QTest::newRow("iki virgül") << "1,2,3" << yok;
    }
    void tutar_okuma()
    {
        QFETCH(QString, metin);
        QFETCH(std::optional<double>, beklenen);
        const auto okunan = hesaplama::tutar_oku(metin);
        // A failed QCOMPARE returns from the slot, so the dereference below is reached only when
        // both optionals hold a value. Keep this check first.
        QCOMPARE(okunan.has_value(), beklenen.has_value());
        if (beklenen)
            QCOMPARE(*okunan, *beklenen);
    }

    void toplam_kurali_data()
    {
        QTest::addColumn<Kayit>("sonuc");
        QTest::addColumn<QList<hesaplama::Satir>>("satirlar");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<QString>("etiket");
        // The two items add up to 1750. With the principal of 10000 that makes the 11750 of the
        // first row, and without a principal it is the whole total.
        const QList<hesaplama::Satir> iki{satir("Faiz 1", 1500), satir("Faiz 2", 250)};
        QTest::newRow("anapara + faiz") << Kayit::parse(R"({"anapara":10000,"toplam":11750})") << iki << 11750.0
                                        << "Toplam (anapara + faiz): 11.750,00 TL";
        // The edited amount replaces the original in the sum: 10000 + 1600.5 + 250 = 11850.5. The
        // 11750 still in the record must not show through after an edit.
        QTest::newRow("anapara, düzenlenmiş")
            << Kayit::parse(R"({"anapara":10000,"toplam":11750})")
            << QList<hesaplama::Satir>{satir("Faiz 1", 1500, 1600.5), satir("Faiz 2", 250)} << 11850.5
            << "Toplam (anapara + faiz): 11.850,50 TL";
        // With no principal in the record, the label also drops its "(anapara + faiz)" part.
        QTest::newRow("kalemlerin toplamı") << Kayit::parse(R"({"toplam":1750})") << iki << 1750.0
                                            << "Toplam: 1.750,00 TL";
        // Added as doubles, 0.1 and 0.2 give slightly more than 0.3. QCOMPARE's relative tolerance
        // for doubles accepts that, and the label must still read 0,30.
        QTest::newRow("kuruşlar kaymaz")
            << Kayit::parse(R"({"toplam":0.3})")
            << QList<hesaplama::Satir>{satir("a", 0.1), satir("b", 0.2)} << 0.3 << "Toplam: 0,30 TL";
        // The server's total is not the sum of its items (a deducted advance, say): it stands
        // until an edit, and an edit moves it by exactly the edit's difference.
        const Kayit toplanmaz = Kayit::parse(R"({"toplam":5000,"toplam_kalem_toplami_degil":true})");
        // The items sum to 1750, yet the total stays at the server's 5000 because the record marks
        // it as non-additive.
        QTest::newRow("toplanmaz, düzenlenmemiş") << toplanmaz << iki << 5000.0 << "Toplam: 5.000,00 TL";
        // Raising the second item from 250 to 400 adds 150, so 5000 becomes 5150.
        QTest::newRow("toplanmaz, bir kalem düzenlenmiş")
            << toplanmaz << QList<hesaplama::Satir>{satir("Faiz 1", 1500), satir("Faiz 2", 250, 400)} << 5150.0
            << "Toplam: 5.150,00 TL";
        // The differences of several edits add up: 1000 - 1500 = -500 and 400 - 250 = 150,
        // together -350, so 5000 becomes 4650.
        QTest::newRow("toplanmaz, iki kalem düzenlenmiş")
            << toplanmaz << QList<hesaplama::Satir>{satir("Faiz 1", 1500, 1000), satir("Faiz 2", 250, 400)}
            << 4650.0 << "Toplam: 4.650,00 TL";
        // An edit that repeats the original value has a difference of zero. Falling back to the
        // sum of the items as soon as a row is marked edited would give 1750 here.
        QTest::newRow("toplanmaz, aynı değer yazılmış")
            << toplanmaz << QList<hesaplama::Satir>{satir("Faiz 1", 1500, 1500), satir("Faiz 2", 250)} << 5000.0
            << "Toplam: 5.000,00 TL";
        QTest::newRow("kalem yok") << Kayit::parse(R"({"toplam":0,"kalemler":[]})") << QList<hesaplama::Satir>{}
                                   << 0.0 << "Toplam: 0,00 TL";
    }
    void toplam_kurali()
    {
        QFETCH(Kayit, sonuc);
        QFETCH(QList<hesaplama::Satir>, satirlar);
        QFETCH(double, toplam);
        QFETCH(QString, etiket);
        // The number and its label come from the same inputs through two functions, so checking
        // both in each row keeps the shown text in step with the computed total.
        QCOMPARE(hesaplama::toplam(sonuc, satirlar), toplam);
        QCOMPARE(hesaplama::toplam_metni(sonuc, satirlar), etiket);
    }

    // Without a result the rows are ignored: a row worth 5 still gives a total of zero, and the
    // text is empty, without even a title or a closing line.
    void sonucsuz_toplam_sifir()
    {
        QCOMPARE(hesaplama::toplam(std::nullopt, {satir("a", 5)}), 0.0);
        QCOMPARE(hesaplama::sonuc_metni(std::nullopt, {satir("a", 5)}, QDate(2026, 3, 4)), QString());
    }

    void sonuc_metni()
    {
        // The first item is edited from 1500 to 1600, so the text must show 10000 + 1600 + 250 =
        // 11850 and not the record's 11750. Two warnings are given to show that each gets its own
        // line.
        const Kayit s = Kayit::parse(R"({"baslik":"Yasal faiz","anapara":10000,"toplam":11750,
            "uyarilar":["2026 oranı henüz yayımlanmadı.","Bitiş tarihi ileride."]})");
        const QString metin = hesaplama::sonuc_metni(
            s, {satir("Faiz (01.01.2025–30.06.2025)", 1500, 1600), satir("Faiz (01.07.2025–31.12.2025)", 250)},
            QDate(2026, 3, 4));
        // Splitting on the newline checks the order as well as the wording: title, items, total,
        // warnings, closing line. A trailing newline would add an empty last element and fail the
        // comparison. The date is the one passed in, so this does not depend on the clock.
        QCOMPARE(metin.split(u'\n'),
                 QStringList({"Yasal faiz", "- Faiz (01.01.2025–30.06.2025): 1.600,00 TL",
                              "- Faiz (01.07.2025–31.12.2025): 250,00 TL", "Toplam (anapara + faiz): 11.850,00 TL",
                              "Not: 2026 oranı henüz yayımlanmadı.", "Not: Bitiş tarihi ileride.",
                              "(Avelora hesaplama merkezi, 04.03.2026; tahmini — kontrol edilmeli)"}));
    }

    void mahkeme_tahmini_data()
    {
        QTest::addColumn<Kayit>("dosya");
        QTest::addColumn<QString>("mahkeme");
        QTest::newRow("tüketici") << Kayit::parse(R"({"birim_turu":"Tüketici Mahkemesi"})") << "tuketici";
        // The dotted capital İ is the hard case: the default Unicode lowercase turns it into an i
        // followed by a combining dot, which does not match a plain "tüketici".
        QTest::newRow("büyük harfle tüketici") << Kayit::parse(R"({"birim_turu":"TÜKETİCİ MAHKEMESİ"})") << "tuketici";
        QTest::newRow("sulh hukuk") << Kayit::parse(R"({"birim_turu":"Sulh Hukuk"})") << "sulh";
        QTest::newRow("asliye ticaret") << Kayit::parse(R"({"birim_turu":"Asliye Ticaret"})") << "asliye";
        QTest::newRow("iş mahkemesi") << Kayit::parse(R"({"birim_turu":"İş Mahkemesi"})") << "asliye";
        // "asliye" is the fallback for whatever is neither consumer nor sulh in this table, and a
        // null unit type takes it too instead of failing.
        QTest::newRow("birim türü yok") << Kayit::parse(R"({"birim_turu":null})") << "asliye";
    }
    void mahkeme_tahmini()
    {
        QFETCH(Kayit, dosya);
        QFETCH(QString, mahkeme);
        QCOMPARE(hesaplama::mahkeme_tahmini(dosya), mahkeme);
    }

    // With no case file, each guess falls back to a usable default: the general court, two parties
    // and a value of zero.
    void dosyasiz_tahminler()
    {
        QCOMPARE(hesaplama::mahkeme_tahmini(std::nullopt), QStringLiteral("asliye"));
        QCOMPARE(hesaplama::taraf_sayisi_tahmini(std::nullopt), 2);
        QCOMPARE(hesaplama::dosya_degeri(std::nullopt), 0.0);
    }

    // The guess is the number of parties held between 2 and 50: 1 is raised to 2, 4 is kept and 60
    // is cut to 50.
    void taraf_sayisi_data()
    {
        QTest::addColumn<int>("taraf");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("taraf yok") << 0 << 2;
        QTest::newRow("bir taraf") << 1 << 2;
        QTest::newRow("dört taraf") << 4 << 4;
        QTest::newRow("altmış taraf") << 60 << 50;
    }
    void taraf_sayisi()
    {
        QFETCH(int, taraf);
        QFETCH(int, beklenen);
        Kayit d = {{"taraflar", Kayit::array()}};
        // All parties get the same role, so the guess has to count entries, not distinct sides.
        for (int i = 0; i < taraf; ++i)
            d["taraflar"].push_back({{"kisi_id", std::to_string(i)}, {"rol", "davaci"}});
        QCOMPARE(hesaplama::taraf_sayisi_tahmini(d), beklenen);
    }

    void dosya_degeri_data()
    {
        QTest::addColumn<Kayit>("dosya");
        QTest::addColumn<double>("deger");
        QTest::newRow("sayı") << Kayit::parse(R"({"deger":150000.5})") << 150000.5;
        // The value may also arrive as text and is then read as a number. A null or an absent key
        // gives zero, as the next two rows check.
        QTest::newRow("metin") << Kayit::parse(R"({"deger":"2500"})") << 2500.0;
        QTest::newRow("boş") << Kayit::parse(R"({"deger":null})") << 0.0;
        QTest::newRow("yok") << Kayit::object() << 0.0;
    }
    void dosya_degeri()
    {
        QFETCH(Kayit, dosya);
        QFETCH(double, deger);
        QCOMPARE(hesaplama::dosya_degeri(dosya), deger);
    }
};

AVELORA_TEST(TstHesaplamaKurallari)
} // namespace tst_hesaplama_kurallari

#include "tst_hesaplama_kurallari.moc"
