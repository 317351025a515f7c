#include "bicim.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace bicim {

namespace {

const QChar KUCUK_I(u'i');
const QChar NOKTALI_BUYUK_I(u'\u0130'); // İ
const QChar NOKTASIZ_KUCUK_I(u'\u0131'); // ı
const QChar ORTA_NOKTA(u'\u00B7');      // ·

// The first character of a word, whole even when it is a surrogate pair.
QString ilk_harf(const QString& kelime)
{
    if (kelime.isEmpty())
        return {};
    if (kelime.at(0).isHighSurrogate() && kelime.size() > 1 && kelime.at(1).isLowSurrogate())
        return kelime.left(2);
    return kelime.left(1);
}

QStringList kelimeler(const QString& metin)
{
    return metin.simplified().split(u' ', Qt::SkipEmptyParts);
}

bool ascii_rakam(QChar c) { return c >= u'0' && c <= u'9'; }

// Strict decimal number: optional leading "-", ASCII digits, at most one ".", at least one digit.
// std::from_chars is used because strtod and QLocale follow the process locale.
std::optional<double> ondalik_oku(const QString& s)
{
    int rakam = 0;
    int nokta = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (ascii_rakam(c))
            ++rakam;
        else if (c == u'.')
            ++nokta;
        else if (!(c == u'-' && i == 0))
            return std::nullopt;
    }
    if (rakam == 0 || nokta > 1)
        return std::nullopt;
    const QByteArray b = s.toLatin1();
    double v = 0;
    const auto [son, hata] = std::from_chars(b.constData(), b.constData() + b.size(), v,
                                             std::chars_format::fixed);
    if (hata != std::errc() || son != b.constData() + b.size() || !std::isfinite(v))
        return std::nullopt;
    return v + 0.0; // turns -0 into 0
}

// "1234567" → "1.234.567"
QString binlik_grupla(const QString& tam_kisim)
{
    QString sonuc;
    const qsizetype n = tam_kisim.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            sonuc += u'.';
        sonuc += tam_kisim.at(i);
    }
    return sonuc;
}

// Fixed-point text of a non-negative value with the given number of decimals, rounded the way
// printf does (the stored binary value, exact halves to even) and never locale-dependent.
QString sabit_noktali(double deger, int ondalik)
{
    char tampon[400];
    const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, deger,
                                           std::chars_format::fixed, ondalik);
    if (hata != std::errc())
        return QString::number(deger, 'f', ondalik);
    return QString::fromLatin1(tampon, son - tampon);
}

} // namespace

QString tr_buyuk(const QString& metin)
{
    QString s = metin;
    for (QChar& c : s) {
        if (c == KUCUK_I)
            c = NOKTALI_BUYUK_I;
        else if (c == NOKTASIZ_KUCUK_I)
            c = u'I';
    }
    return s.toUpper();
}

QString tr_kucuk(const QString& metin)
{
    QString s = metin;
    for (QChar& c : s) {
        if (c == u'I')
            c = NOKTASIZ_KUCUK_I;
        else if (c == NOKTALI_BUYUK_I)
            c = KUCUK_I;
    }
    return s.toLower();
}

bool yalniz_rakam(const QString& metin)
{
    if (metin.isEmpty())
        return false;
    for (QChar c : metin)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool eposta_bicimi_uygun(const QString& eposta)
{
    const qsizetype at = eposta.lastIndexOf(u'@');
    return at >= 0 && eposta.mid(at + 1).contains(u'.');
}

QString tam_ad(const Kayit& kisi)
{
    return (kayit::metin(kisi, "ad") + u' ' + kayit::metin(kisi, "soyad")).trimmed();
}

QString kisa_dosya(const QString& dosya_etiketi) { return dosya_etiketi.section(QStringLiteral(" · "), 0, 0); }

QString noktali(const QStringList& parcalar)
{
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.isEmpty())
            dolu.append(p);
    return dolu.join(QStringLiteral(" · "));
}

QString bas_harfler(const QString& ad, const QString& soyad)
{
    const QStringList a = kelimeler(ad);
    const QStringList s = kelimeler(soyad);
    QString h;
    if (!a.isEmpty())
        h += ilk_harf(a.at(0));
    if (!s.isEmpty())
        h += ilk_harf(s.at(0));
    else if (a.size() > 1)
        h += ilk_harf(a.at(1));
    h = tr_buyuk(h);
    return h.isEmpty() ? QStringLiteral("?") : h;
}

QString kimlik_satiri(const Kayit& profil)
{
    if (kayit::metin(profil, "tur") != QLatin1String("avukat"))
        return QStringLiteral("ID. ") + kayit::metin(profil, "calisan_id");
    QString s = QStringLiteral("Baro sicil no. ") + kayit::metin(profil, "sicil") + QStringLiteral(" \u00B7 ")
                + kayit::metin(profil, "baro");
    auto kirpilir = [](QChar c) { return c.isSpace() || c == ORTA_NOKTA; };
    qsizetype bas = 0;
    qsizetype son = s.size();
    while (bas < son && kirpilir(s.at(bas)))
        ++bas;
    while (son > bas && kirpilir(s.at(son - 1)))
        --son;
    return s.mid(bas, son - bas);
}

QString gorunen_ad(const Kayit& profil)
{
    const QString on = kayit::metin(profil, "tur") == QLatin1String("avukat") ? QStringLiteral("Av. ")
                                                                               : QString();
    return (on + kayit::metin(profil, "ad") + u' ' + kayit::metin(profil, "soyad")).trimmed();
}

QString para(std::optional<double> tutar)
{
    if (!tutar || !std::isfinite(*tutar))
        return QStringLiteral("\u2014");
    const double mutlak = std::fabs(*tutar);
    const bool tam = mutlak == std::trunc(mutlak);
    const QString sayi = sabit_noktali(mutlak, tam ? 0 : 2);

    const qsizetype nokta = sayi.indexOf(u'.');
    QString metin = binlik_grupla(nokta < 0 ? sayi : sayi.left(nokta));
    if (nokta >= 0)
        metin += u',' + sayi.mid(nokta + 1);

    // A tiny negative amount that rounds to zero is shown without a sign ("0,00 ₺", not "−0,00 ₺").
    const bool sifir = sayi.count(u'0') + (nokta >= 0 ? 1 : 0) == sayi.size();
    if (*tutar < 0 && !sifir)
        metin.prepend(u'\u2212');
    return metin + QStringLiteral(" \u20BA");
}

QString para(const Kayit& deger)
{
    if (deger.is_number())
        return para(std::optional<double>(deger.get<double>()));
    if (deger.is_string())
        return para(ondalik_oku(qs(deger.get_ref<const std::string&>())));
    return para(std::optional<double>());
}

std::optional<double> tutar_coz(const QString& metin)
{
    QString s;
    s.reserve(metin.size());
    for (QChar c : metin)
        if (c != u'\u20BA' && !c.isSpace())
            s += c;
    if (s.isEmpty())
        return std::nullopt;

    const qsizetype virgul = s.indexOf(u',');
    if (virgul >= 0) {
        // Turkish notation: dots group thousands before the comma. A dot after the comma means
        // the text mixes notations ("1,234.56"); reading it either way would guess.
        if (s.indexOf(u'.', virgul) >= 0)
            throw TutarHatasi(metin);
        s.remove(u'.');
        s.replace(u',', u'.');
    } else if (s.contains(u'.')) {
        // Dots are thousands separators only when every group after the first is three long
        // and something stands before the first dot (".500" is a half, not five hundred).
        const QStringList gruplar = s.split(u'.');
        const QString& ilk = gruplar.first();
        bool binlik = !ilk.isEmpty() && ilk != QLatin1String("-");
        for (qsizetype i = 1; binlik && i < gruplar.size(); ++i)
            binlik = gruplar.at(i).size() == 3;
        if (binlik)
            s.remove(u'.');
    }

    const auto deger = ondalik_oku(s);
    if (!deger)
        throw TutarHatasi(metin);
    return deger;
}

} // namespace bicim
