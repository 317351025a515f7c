/*
 * Works out agenda facts from records passed in, with no shared state. The clash search and the
 * day column both read an entry's start through yerel_baslangic, so they agree on its local day;
 * an unreadable start drops the entry from the search and gives column -1. The week functions
 * expect a Monday, which hafta_basi supplies.
 */
#include "ajanda.h"

#include "tarih.h"

#include <QDateTime>
#include <optional>

namespace ajanda {

namespace {

// 7,200 seconds. The test below uses >=, so starts 1:59:59 apart clash and starts exactly two
// hours apart do not.
constexpr qint64 CAKISMA_SANIYE = 2 * 60 * 60;

// The local start of an entry; all-day entries are stored at local midnight.
std::optional<QDateTime> yerel_baslangic(const Kayit& kayit)
{
    const QDateTime an = QDateTime::fromString(kayit::metin(kayit, "baslangic"), Qt::ISODate);
    if (!an.isValid())
        return std::nullopt;
    return an.toLocalTime();
}

bool saatli(const Kayit& kayit) { return kayit::mantik(kayit, "saat_var", true); }

// The short file label: the part of "esas no · birim" before the first " · ".
QString kisa_etiket(const QString& dosya) { return dosya.section(QStringLiteral(" · "), 0, 0); }

} // namespace

// dayOfWeek runs from 1 (Monday) to 7 (Sunday): a Thursday moves back 3 days, a Sunday 6, a Monday
// none.
QDate hafta_basi(const QDate& gun) { return gun.addDays(1 - gun.dayOfWeek()); }

QString aralik_etiketi(const QDate& pazartesi)
{
    const QDate pazar = pazartesi.addDays(6);
    const QString yil = QString::number(pazar.year());
    // The two days are six days apart, so equal month numbers also mean the same year.
    if (pazartesi.month() == pazar.month())
        return QStringLiteral("%1–%2 %3 %4").arg(pazartesi.day()).arg(pazar.day()).arg(tarih::AYLAR().at(pazar.month() - 1), yil);
    return QStringLiteral("%1 %2 – %3 %4 %5")
        .arg(pazartesi.day())
        .arg(tarih::AYLAR().at(pazartesi.month() - 1))
        .arg(pazar.day())
        .arg(tarih::AYLAR().at(pazar.month() - 1), yil);
}

int gun_sutunu(const Kayit& kayit, const QDate& hafta_basi)
{
    const auto an = yerel_baslangic(kayit);
    if (!an)
        return -1;
    const qint64 sutun = hafta_basi.daysTo(an->date());
    return sutun >= 0 && sutun <= 6 ? int(sutun) : -1;
}

QHash<QString, QStringList> _cakisanlar(const QList<Kayit>& kayitlar)
{
    struct Acik {
        QString id;
        QDateTime an;
        bool saatli;
        QString tanim;
    };
    QList<Acik> aciklar;
    for (const Kayit& k : kayitlar) {
        if (kayit::mantik(k, "tamamlandi", false))
            continue;
        const auto an = yerel_baslangic(k);
        if (!an)
            continue;
        aciklar.append({kayit::metin(k, "id"), *an, saatli(k),
                        an->toString(QStringLiteral("HH:mm")) + u' ' + kayit::metin(k, "tur") + QStringLiteral(" · ") +
                            kisa_etiket(kayit::metin(k, "dosya"))});
    }
    QHash<QString, QStringList> sonuc;
    // Each pair is visited in both directions, so both entries list each other. An entry without a
    // clash gets no key in the result.
    for (const Acik& a : aciklar)
        for (const Acik& b : aciklar) {
            if (&a == &b || a.an.date() != b.an.date())
                continue;
            // The two-hour test applies only when both entries have a time; an all-day entry
            // clashes with everything open on its day.
            if (a.saatli && b.saatli && std::abs(a.an.secsTo(b.an)) >= CAKISMA_SANIYE)
                continue;
            sonuc[a.id].append(b.tanim);
        }
    return sonuc;
}

QString hesap_ipucu(const Kayit& sure)
{
    const QStringList adimlar = kayit::metinler(sure, "hesap_adimlari");
    if (adimlar.isEmpty())
        return QStringLiteral("Son gün elle girildi.");
    QStringList satirlar{QStringLiteral("Nasıl hesaplandı:")};
    // The step text is filled in last, so a percent sign inside it is not taken for a placeholder.
    for (int i = 0; i < adimlar.size(); ++i)
        satirlar << QStringLiteral("%1. %2").arg(i + 1).arg(adimlar.at(i));
    if (kayit::mantik(sure, "elle_degisti", false))
        satirlar << QStringLiteral("✎ Program %1 önerdi; son gün elle %2 yapıldı.")
                        .arg(tarih::goster(kayit::metin(sure, "hesap_son_gun")), tarih::goster(kayit::metin(sure, "son_gun")));
    return satirlar.join(u'\n');
}

} // namespace ajanda
