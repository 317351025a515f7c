/*
 * Matches a writing's title to deadline titles by shared word beginnings and formats a deadline as
 * one line of text. en_benzer scores each record through sure_benzerligi, which reduces both
 * titles to lower-cased longer words.
 */
#include "sure_kapatma.h"

#include "tarih.h"

#include <QRegularExpression>
#include <algorithm>
#include <QStringList>

namespace sure_kapatma {

namespace {

// The words that count: longer than 3 characters, lower-cased.
QStringList anlamli_kelimeler(const QString& metin)
{
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    QStringList l;
    for (const QString& k : metin.split(bosluk, Qt::SkipEmptyParts))
        if (k.size() > 3)
            l << k.toLower();
    return l;
}

} // namespace

int sure_benzerligi(const QString& yazi_metni, const QString& sure_basligi)
{
    const QStringList yazi = anlamli_kelimeler(yazi_metni);
    int puan = 0;
    for (const QString& k : anlamli_kelimeler(sure_basligi)) {
        // Five characters act as a rough stem so that different suffixes still meet: "dilekçesi"
        // gives "dilek", which is found inside "dilekçe". A four-letter word is used whole.
        const QString kok = k.left(5);
        if (std::any_of(yazi.begin(), yazi.end(), [&](const QString& y) { return y.contains(kok); }))
            ++puan;
    }
    return puan;
}

int en_benzer(const QList<Kayit>& sureler, const QString& yazi_metni)
{
    int en = -1, en_puan = 0;
    for (int i = 0; i < sureler.size(); ++i) {
        const int p = sure_benzerligi(yazi_metni, kayit::metin(sureler[i], "baslik"));
        // The strict comparison keeps the earlier of two equals: scores 0, 2, 2 give index 1.
        if (p > en_puan) {
            en = i;
            en_puan = p;
        }
    }
    return en;
}

QString satir(const Kayit& sure)
{
    const std::optional<qint64> kalan = kayit::tam_belki(sure, "kalan_gun");
    QString s = kayit::metin(sure, "baslik") + QStringLiteral(" · son gün ") + tarih::goster(kayit::metin(sure, "son_gun"));
    // Zero days left still counts as open and shows "(0 gün kaldı)".
    if (kalan)
        s += *kalan >= 0 ? QStringLiteral(" (%1 gün kaldı)").arg(*kalan) : QStringLiteral(" (geçti)");
    return s;
}

} // namespace sure_kapatma
