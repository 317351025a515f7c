/*
 * Formats money, reads typed amounts, totals a calculation result and guesses starting inputs from
 * a case file. Amounts travel as doubles but are rounded to whole kuruş by one helper before being
 * printed or added, so printed rows and their total follow the same rounding. The total feeds the
 * labelled total line, which in turn becomes part of the plain-text result. Apart from choice
 * lists built on first use and then left unchanged, the functions share no state and can be called
 * in any order.
 */
#include "hesaplama.h"

#include "bicim.h"

#include <algorithm>
#include <cmath>

namespace hesaplama {

namespace {

// NaN and infinity count as 0 here, because llround gives no meaningful integer for them.
qint64 kurus(double tutar)
{
    return std::isfinite(tutar) ? std::llround(tutar * 100.0) : 0;
}

// "1234567" → "1.234.567"
QString hesap_binlik(const QString& rakamlar)
{
    // Expects bare digits: a leading minus would be counted as a digit and could get a dot after
    // it.
    QString s;
    const qsizetype n = rakamlar.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes in wherever the digits still to come form whole groups of three; for seven
        // digits that is before indexes 1 and 4. The i > 0 test prevents a leading dot when the
        // length itself is a multiple of three.
        if (i > 0 && (n - i) % 3 == 0)
            s += u'.';
        s += rakamlar.at(i);
    }
    return s;
}

bool hesap_ascii_rakam(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

const Secenekler& FAIZ_TURLERI()
{
    static const Secenekler l = {
        {QStringLiteral("yasal"), QStringLiteral("Yasal faiz (3095 m.1)")},
        {QStringLiteral("avans"), QStringLiteral("Avans faizi — TCMB değişiklik günleri (ticari)")},
        {QStringLiteral("avans_yari_yil"), QStringLiteral("Avans faizi — yarıyıl, 31 Aralık / 30 Haziran (ticari)")},
    };
    return l;
}

const Secenekler& FAIZ_SEKMESI_TURLERI()
{
    // Works on a copy, so the fixed-rate entry never shows up in the shared list from
    // FAIZ_TURLERI.
    static const Secenekler l = [] {
        Secenekler s = FAIZ_TURLERI();
        s.append({SABIT_ORAN, QStringLiteral("Sözleşmedeki sabit oran")});
        return s;
    }();
    return l;
}

const Secenekler& MAHKEME_TURLERI()
{
    static const Secenekler l = {
        {QStringLiteral("sulh"), QStringLiteral("Sulh hukuk")},
        {QStringLiteral("asliye"), QStringLiteral("Asliye hukuk / ticaret / iş / aile")},
        {QStringLiteral("tuketici"), QStringLiteral("Tüketici mahkemesi")},
    };
    return l;
}

const Secenekler& ICRA_ASAMALARI()
{
    static const Secenekler l = {
        {QStringLiteral("haciz_oncesi"), QStringLiteral("Haciz öncesi ödeme")},
        {QStringLiteral("haciz_sonrasi"), QStringLiteral("Haciz sonrası")},
        {QStringLiteral("satis_sonrasi"), QStringLiteral("Satış sonrası")},
    };
    return l;
}

QString tl(double tutar)
{
    const qint64 k = kurus(tutar);
    // The sign is taken off before splitting, since % keeps it in C++ and it would end up in the
    // decimals too. -1234.5 becomes -123450 kuruş, then 1234 and 50, giving "-1.234,50 TL". An
    // amount that rounds to zero, such as -0.004, prints without a minus.
    const qint64 mutlak = k < 0 ? -k : k;
    QString s = hesap_binlik(QString::number(mutlak / 100)) + u',' +
                QStringLiteral("%1").arg(mutlak % 100, 2, 10, QLatin1Char('0')) + QStringLiteral(" TL");
    return k < 0 ? u'-' + s : s;
}

std::optional<double> tutar_oku(const QString& metin)
{
    QString s = metin;
    s.remove(QStringLiteral("TL"), Qt::CaseInsensitive);
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // A lone dot with one or two digits after it is a decimal point ("1250.50", "12.5"): the
    // amount cell used to drop every dot first, which made 1250.50 a hundred times larger.
    // Dots before three digits group thousands ("1.250", "1.250.000").
    if (!s.contains(u',') && s.count(u'.') == 1) {
        const qsizetype nokta = s.indexOf(u'.');
        // For "1250.50" the dot is at index 4 of 7 characters, leaving 2 after it, so the text
        // becomes "1250,50". "1.250" leaves 3 and goes on unchanged.
        const qsizetype sonra = s.size() - nokta - 1;
        bool rakamlar = sonra == 1 || sonra == 2;
        for (qsizetype i = nokta + 1; rakamlar && i < s.size(); ++i)
            rakamlar = hesap_ascii_rakam(s.at(i));
        if (rakamlar)
            s.replace(u'.', u',');
    }
    try {
        const auto deger = bicim::tutar_coz(s);
        // An empty result, a non-finite number and a TutarHatasi all end as nullopt, so callers
        // have a single failure case to handle.
        if (!deger || !std::isfinite(*deger))
            return std::nullopt;
        return *deger;
    } catch (const bicim::TutarHatasi&) {
        return std::nullopt;
    }
}

double toplam(const std::optional<Kayit>& sonuc, const QList<Satir>& satirlar)
{
    if (!sonuc)
        return 0;
    qint64 toplam_kurus = 0;
    if (kayit::mantik(*sonuc, "toplam_kalem_toplami_degil")) {
        toplam_kurus = kurus(kayit::gercek(*sonuc, "toplam"));
        // With a server total of 1000 and one row edited from 200 to 250, the result is 1050.
        // Unedited rows add nothing, even if their sum differs from the server's total.
        for (const Satir& s : satirlar)
            if (s.elle)
                toplam_kurus += kurus(s.tutar) - kurus(s.ozgun);
        return double(toplam_kurus) / 100.0;
    }
    if (const auto anapara = kayit::gercek_belki(*sonuc, "anapara"))
        toplam_kurus = kurus(*anapara);
    // Each row is rounded before adding, so the total matches the printed rows: three rows of
    // 0.004 each print 0,00 and add up to 0,00.
    for (const Satir& s : satirlar)
        toplam_kurus += kurus(s.tutar);
    return double(toplam_kurus) / 100.0;
}

QString toplam_etiketi(const std::optional<Kayit>& sonuc)
{
    return sonuc && kayit::gercek_belki(*sonuc, "anapara") ? QStringLiteral("Toplam (anapara + faiz)")
                                                           : QStringLiteral("Toplam");
}

QString toplam_metni(const std::optional<Kayit>& sonuc, const QList<Satir>& satirlar)
{
    return toplam_etiketi(sonuc) + QStringLiteral(": ") + tl(toplam(sonuc, satirlar));
}

QString sonuc_metni(const std::optional<Kayit>& sonuc, const QList<Satir>& satirlar, const QDate& bugun)
{
    if (!sonuc)
        return {};
    QStringList satir_metinleri{kayit::metin(*sonuc, "baslik")};
    // Prints the current amount, including the user's edits, so the lines agree with the total
    // below them.
    for (const Satir& s : satirlar)
        satir_metinleri.append(QStringLiteral("- ") + s.ad + QStringLiteral(": ") + tl(s.tutar));
    satir_metinleri.append(toplam_metni(sonuc, satirlar));
    for (const QString& u : kayit::metinler(*sonuc, "uyarilar"))
        satir_metinleri.append(QStringLiteral("Not: ") + u);
    satir_metinleri.append(QStringLiteral("(Avelora hesaplama merkezi, ") + bugun.toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral("; tahmini — kontrol edilmeli)"));
    return satir_metinleri.join(u'\n');
}

QString mahkeme_tahmini(const std::optional<Kayit>& dosya)
{
    // Without a case file the text is empty, matches neither test and falls through to "asliye".
    // The returned strings are keys of MAHKEME_TURLERI and must stay in step with it.
    const QString tur = dosya ? bicim::tr_kucuk(kayit::metin(*dosya, "birim_turu")) : QString();
    if (tur.contains(QStringLiteral("sulh")))
        return QStringLiteral("sulh");
    if (tur.contains(QStringLiteral("tüketici")))
        return QStringLiteral("tuketici");
    return QStringLiteral("asliye");
}

int taraf_sayisi_tahmini(const std::optional<Kayit>& dosya)
{
    const qint64 n = dosya ? qint64(kayit::liste(*dosya, "taraflar").size()) : 0;
    // Clamping comes before the narrowing to int, so the value always fits. No parties gives 2,
    // and 73 gives 50.
    return int(std::clamp<qint64>(n, 2, 50));
}

double dosya_degeri(const std::optional<Kayit>& dosya)
{
    if (!dosya)
        return 0;
    const double d = kayit::gercek(*dosya, "deger");
    // Negative and non-finite values are also treated as no value.
    return std::isfinite(d) && d > 0 ? d : 0;
}

} // namespace hesaplama
