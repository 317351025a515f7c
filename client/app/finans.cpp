/*
 * Holds the table of money movements and the rules for showing, reading and dividing amounts.
 * Labels and signs are looked up in that one table, while fee methods and payment plans come from
 * the session's reference data on each call. Typed text passes through tutar_oku, which either
 * yields a usable amount or throws a sentence for the user. Comparisons and instalments work in
 * whole kuruş, so floating-point noise does not decide them.
 */
#include "finans.h"

#include "bicim.h"
#include "hata.h"
#include "oturum.h"
#include "tarih.h"

#include <cmath>

namespace finans {

// Built once and never changed, so the pointers hareket_turu hands out into it stay valid. The two
// signs come first because the table's initialiser uses them.
const QList<HareketTuru>& HAREKETLER()
{
    static const QString arti = QStringLiteral("+ ");
    static const QString eksi = QStringLiteral("\u2212 ");
    static const QList<HareketTuru> turler = {
        {QStringLiteral("ucret_alindi"), QStringLiteral("Ücret alındı"), QStringLiteral("money"),
         QStringLiteral("brand"), arti,
         QStringLiteral("Müvekkilden alınan avukatlık ücreti. Ücret hesabından düşer.")},
        {QStringLiteral("avans_alindi"), QStringLiteral("Masraf avansı alındı"), QStringLiteral("wallet"),
         QStringLiteral("evrak-ink"), arti,
         QStringLiteral("Müvekkilden masraflar için alınan para. Masraf emanetine girer; senin gelirin değildir.")},
        {QStringLiteral("masraf_yapildi"), QStringLiteral("Masraf yapıldı"), QStringLiteral("receipt"),
         QStringLiteral("finans-ink"), eksi,
         QStringLiteral("Dosya için yapılan harcama (harç, bilirkişi, posta…). Masraf emanetinden düşer; "
                        "emanet yetmezse müvekkil masraf borçlu görünür.")},
        {QStringLiteral("avans_iade"), QStringLiteral("Avans iade edildi"), QStringLiteral("arrow-u-up-left"),
         QStringLiteral("evrak-ink"), eksi,
         QStringLiteral("Kullanılmayan masraf avansının müvekkile iadesi.")},
        {QStringLiteral("karsi_vekalet_ucreti"), QStringLiteral("Karşı vekâlet ücreti"), QStringLiteral("scales"),
         QStringLiteral("brand"), arti,
         QStringLiteral("Karşı tarafa yükletilen vekâlet ücreti avukatındır; müvekkilin borcundan düşülmez "
                        "(AK md. 164/5).")},
        {QStringLiteral("ucret_alacagi"), QStringLiteral("Ek ücret alacağı"), QStringLiteral("plus-circle"),
         QStringLiteral("brand"), QString(),
         QStringLiteral("Sözleşmeye ek ya da sonradan belirlenen ücret (ör. yüzde ücretin tutarı).")},
    };
    return turler;
}

const HareketTuru* hareket_turu(const QString& anahtar)
{
    for (const HareketTuru& t : HAREKETLER())
        if (t.anahtar == anahtar)
            return &t;
    return nullptr;
}

QString HAREKET_ADI(const QString& anahtar)
{
    const HareketTuru* t = hareket_turu(anahtar);
    return t ? t->etiket : anahtar;
}

QString KASA_ISARETI(const QString& anahtar)
{
    const HareketTuru* t = hareket_turu(anahtar);
    return t ? t->isaret : QString();
}

QString HESAP_RENGI(const QString& hesap)
{
    if (hesap == QLatin1String("ucret"))
        return QStringLiteral("takvim");
    if (hesap == QLatin1String("emanet"))
        return QStringLiteral("evrak");
    return QStringLiteral("notr");
}

namespace {

// Copies one reference table into key and label pairs in the table's own order. The session is
// read on each call, so nothing is cached here; an empty result gives way to yedek.
Secenekler referans_secenekleri(const char* anahtar, const Secenekler& yedek)
{
    Secenekler s;
    const Kayit tablo = kayit::alt(oturum().referans, anahtar);
    for (auto it = tablo.begin(); it != tablo.end(); ++it)
        s.append({qs(it.key()), kayit::deger_metni(it.value())});
    return s.isEmpty() ? yedek : s;
}

} // namespace

Secenekler ucret_yontemleri()
{
    return referans_secenekleri("ucret_yontemleri", {{QStringLiteral("belirli"), QStringLiteral("Belirli tutar")}});
}

Secenekler odeme_planlari()
{
    return referans_secenekleri("odeme_planlari", {{QStringLiteral("pesin"), QStringLiteral("Peşin")}});
}

QString yuzde_metni(double yuzde)
{
    // 'g' with enough digits never shows float noise for the percentages people write (12.5,
    // 33.33) and leaves out a trailing ".0".
    return QString::number(yuzde, 'g', 10);
}

// An amount of 6000 with 25 percent reads "6.000 ₺ + %25". The method's label is used only when
// neither part produced text.
QString ucret_metni(const Kayit& sozlesme)
{
    QString metin;
    const std::optional<double> tutar = kayit::gercek_belki(sozlesme, "tutar");
    if (tutar)
        metin = bicim::para(*tutar);
    const std::optional<double> yuzde = kayit::gercek_belki(sozlesme, "yuzde");
    // 0 % is "no percentage": the form never sends it.
    if (yuzde && *yuzde != 0.0) {
        if (!metin.isEmpty())
            metin += QStringLiteral(" + ");
        metin += u'%' + yuzde_metni(*yuzde);
    }
    if (!metin.isEmpty())
        return metin;
    const QString yontem = kayit::metin(sozlesme, "ucret_yontemi");
    for (const auto& [anahtar, ad] : ucret_yontemleri())
        if (anahtar == yontem)
            return ad;
    return _ad("ucret_yontemleri", QString(), yontem);
}

// Rounding matters because lira values are binary fractions: 0.29 * 100 comes out just under 29,
// and cutting it off would lose a kuruş.
qint64 kurus(double lira) { return qint64(std::llround(lira * 100.0)); }

QString alan_metni(double tutar)
{
    QString s = bicim::para(tutar);
    // Relies on bicim::para ending in exactly a space and the lira sign; a different suffix there
    // needs a different count here.
    s.chop(2);   // " ₺"
    return s;
}

std::optional<double> tutar_oku(const QString& metin, const QString& ad, bool zorunlu)
{
    std::optional<double> t;
    try {
        t = bicim::tutar_coz(metin);
    } catch (const bicim::TutarHatasi&) {
        throw DogrulamaHatasi(ad + QStringLiteral(" sayı olarak yaz (ör. 12.500,00)."));
    }
    // Tested before the zero rule, so -0.001 is refused for its sign. A positive 0.004 passes,
    // rounds to 0 kuruş and is then treated as an empty field.
    if (t && *t < 0)
        throw DogrulamaHatasi(ad + QStringLiteral(" eksi işareti olmadan yaz."));
    // Below half a kuruş is no amount: it would be sent and stored as 0.
    if (t && kurus(*t) == 0)
        t.reset();
    if (!t && zorunlu)
        throw DogrulamaHatasi(ad + QStringLiteral(" yaz."));
    return t;
}

QList<Taksit> taksitleri_olustur(qint64 toplam_kurus, int adet, QDate ilk_vade)
{
    QList<Taksit> satirlar;
    if (adet < 1)
        return satirlar;
    const qint64 n = adet;
    // Nearest kuruş (half up) as written, but rounding up adds up to half a kuruş per row, all of
    // it taken from the last row: with small totals that row would go below zero.
    qint64 pay = (2 * toplam_kurus + n) / (2 * n);
    // 1000 kuruş in 60 rows rounds to 17, but 59 * 17 = 1003 exceeds the total, so the share drops
    // to 16 and the last row takes 1000 - 944 = 56. 10000 in 3 rows keeps 3333, with 3334 last. A
    // negative total skips this test, as its rows are below zero anyway.
    if (toplam_kurus >= 0 && toplam_kurus - pay * (n - 1) < 0)
        pay = toplam_kurus / n;
    satirlar.reserve(adet);
    for (int i = 0; i < adet; ++i) {
        // Always from the first due day: a 31st shortened to the 28th returns to the 31st.
        const qint64 tutar = i < adet - 1 ? pay : toplam_kurus - pay * (n - 1);
        satirlar.append({ilk_vade.addMonths(i), tutar});
    }
    return satirlar;
}

double kalan_tutar(const Kayit& beklenen)
{
    // A remaining amount of 0 counts as present, so a fully paid row gives 0 and does not fall
    // back to its full amount.
    if (const auto k = kayit::gercek_belki(beklenen, "kalan_tutar"))
        return *k;
    return kayit::gercek(beklenen, "tutar");
}

QString taksit_etiketi(const Kayit& beklenen)
{
    // A missing due day is passed on as a null record, so the key is read only when it is there.
    QString s = tarih::goster(beklenen.is_object() && beklenen.contains("vade") ? beklenen["vade"] : Kayit(nullptr))
                + QStringLiteral(" \u00B7 ") + bicim::para(kayit::gercek(beklenen, "tutar"));
    const double kalan = kalan_tutar(beklenen);
    // Either the flag or a difference of at least one kuruş adds the rest: 6000 with 2000 unpaid
    // gains " (kalan 2.000 ₺)". Comparing kuruş keeps tiny differences between doubles from
    // showing it.
    if (kayit::mantik(beklenen, "kismi") || kurus(kalan) != kurus(kayit::gercek(beklenen, "tutar")))
        s += QStringLiteral(" (kalan %1)").arg(bicim::para(kalan));
    const QString no = kayit::metin(beklenen, "sozlesme_no");
    if (!no.isEmpty())
        s += QStringLiteral(" \u00B7 sözleşme ") + no;
    return s;
}

} // namespace finans
