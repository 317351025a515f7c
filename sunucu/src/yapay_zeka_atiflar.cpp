// The AI answers' citations against the server's own knowledge: statute citations as the
// recogniser reads them, decisions against the caller's library.
#include "sunucu.h"

#include <QRegularExpression>

namespace sunucu {

namespace {

// "E. 2019/4521", "2019/4521 E.", "Esas No: 2019/4521" and the same for K.
QString yz_numara(const QString& metin, const QString& harf, const QString& kelime)
{
    // The `0*` sits outside the capture, so leading zeros are dropped: "E. 2019/004521" gives
    // "2019/4521". yz_sade_numara writes library numbers the same way, which lets the two be
    // compared as plain strings.
    const QRegularExpression once(QStringLiteral("(?:\\b%1\\.|\\b%2(?:\\s+no)?\\s*[:.]?)\\s*((?:19|20)\\d{2})\\s*/\\s*0*(\\d{1,7})")
                                      .arg(harf, kelime),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression sonra(QStringLiteral("((?:19|20)\\d{2})\\s*/\\s*0*(\\d{1,7})\\s*(?:%1\\.|%2\\b)").arg(harf, kelime),
                                   QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (const QRegularExpression* d : {&once, &sonra}) {
        const auto m = d->match(metin);
        if (m.hasMatch())
            return m.captured(1) + QLatin1Char('/') + m.captured(2);
    }
    return {};
}

// Needs no E. or K. label, since the field itself tells which number it is; text around the pair
// is ignored, and a field without a year and number gives an empty string.
QString yz_sade_numara(const std::string& numara)
{
    static const QRegularExpression desen(QStringLiteral("((?:19|20)\\d{2})\\s*/\\s*0*(\\d{1,7})"));
    const auto m = desen.match(qs(numara));
    return m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QString();
}

}  // namespace

Json Sunucu::yz_kanun_atiflari(const std::string& metin)
{
    // Codes as written and as sent on the wire.
    static const std::vector<std::pair<QString, std::string>> KANUNLAR = {
        {QStringLiteral("TCK"), "TCK"},   {QStringLiteral("CMK"), "CMK"},   {QStringLiteral("HMK"), "HMK"},
        {QStringLiteral("TBK"), "TBK"},   {QStringLiteral("TMK"), "TMK"},   {QStringLiteral("İİK"), "İİK"},
        {QStringLiteral("İYUK"), "İYUK"}, {QStringLiteral("TTK"), "TTK"},   {QStringLiteral("KTK"), "KTK"},
        {QStringLiteral("KVKK"), "KVKK"}, {QStringLiteral("TKHK"), "TKHK"},
    };
    // Case matters here: "tck m. 5" is not matched. The lookbehind keeps a code from being found
    // inside a longer word, and an apostrophe suffix such as "TCK'nın" is allowed.
    static const QRegularExpression desen(
        QStringLiteral("(?<![\\p{L}])(TCK|CMK|HMK|TBK|TMK|İİK|İYUK|TTK|KTK|KVKK|TKHK)(?:'(?:n[ıi]n|[ıiuü]n))?\\s+"
                       "(?:m(?:d)?\\.|madde)\\s*(\\d{1,4}(?:/\\d{1,3})?)"),
        QRegularExpression::UseUnicodePropertiesOption);
    Json sonuc = Json::array();
    auto it = desen.globalMatch(qs(metin));
    while (it.hasNext()) {
        const auto m = it.next();
        std::string kod;
        // The table must hold each code the pattern accepts; one added to the pattern alone would
        // go out with an empty "kanun".
        for (const auto& [yazilis, k] : KANUNLAR)
            if (yazilis == m.captured(1))
                kod = k;
        // Only the article is kept in "madde": "TCK m. 89/1" gives "89", while "metin" keeps the
        // whole citation.
        sonuc.push_back({{"kanun", kod}, {"madde", ss(m.captured(2).section(QLatin1Char('/'), 0, 0))},
                         {"metin", ss(m.captured(0))}});
    }
    return sonuc;
}

bool Sunucu::yz_karar_kutuphanede(const Baglam& b, const std::string& atif)
{
    const QString metin = qs(atif);
    const QString esas = yz_numara(metin, QStringLiteral("E"), QStringLiteral("esas"));
    const QString karar = yz_numara(metin, QStringLiteral("K"), QStringLiteral("karar"));
    // Without this return, two empty numbers would pass the test below for the first readable
    // decision.
    if (esas.isEmpty() && karar.isEmpty())
        return false;
    for (const Satir& s : satirlar("kararlar", gorunen_sahipler(b))) {
        if (!erisim_var(b, s))
            continue;
        const QString e = yz_sade_numara(metin_ya_da_bos(s.veri, "esas_no"));
        const QString k = yz_sade_numara(metin_ya_da_bos(s.veri, "karar_no"));
        // A number the citation lacks is not compared, but those it has must agree within one
        // record: "E. 2019/4521, K. 2020/77" needs both, "E. 2019/4521" only the first.
        if ((esas.isEmpty() || esas == e) && (karar.isEmpty() || karar == k))
            return true;
    }
    return false;
}

}  // namespace sunucu
