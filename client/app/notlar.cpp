/*
 * Turns a note record into what the screen and the export show, and a chosen reminder time into
 * text. The functions keep no state and get the record as an argument. The reminder chip builds on
 * the parsed reminder time, while the card's bottom line and the export rows share the same short
 * file label and creation day.
 */
#include "notlar.h"

#include "tarih.h"

namespace notlar {

const QHash<QString, QString>& TUR_RENGI()
{
    static const QHash<QString, QString> r = {{QStringLiteral("Görüşme tutanağı"), QStringLiteral("takvim")},
                                              {QStringLiteral("Toplantı"), QStringLiteral("evrak")}};
    return r;
}

QString tur_rengi(const QString& tur) { return TUR_RENGI().value(tur, QStringLiteral("notr")); }

QStringList not_turleri(const QStringList& kullanici_listesi)
{
    // Entries are compared after trimming, with letter case kept and the user's order preserved: "
    // Dava", "Dava" and "" give "Dava" alone.
    QStringList l;
    for (const QString& t : kullanici_listesi)
        if (!t.trimmed().isEmpty() && !l.contains(t.trimmed()))
            l.append(t.trimmed());
    return l.isEmpty() ? QStringList{QStringLiteral("Genel")} : l;
}

QString hatirlatma_iso(const QDate& gun, const QTime& saat)
{
    // Seconds are dropped. Qt writes no offset for a local time, so the moment is first converted
    // to the fixed offset valid on that day.
    const QDateTime an(gun, QTime(saat.hour(), saat.minute()), Qt::LocalTime);
    return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate);
}

std::optional<QDateTime> yerel_hatirlatma(const Kayit& not_)
{
    const QString metin = kayit::metin(not_, "hatirlatma").trimmed();
    if (metin.isEmpty())
        return std::nullopt;
    const QDateTime an = QDateTime::fromString(metin, Qt::ISODateWithMs);
    // Without its offset the time would be read in this machine's zone: not a reminder time.
    if (!an.isValid() || an.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return an.toLocalTime();
}

std::optional<HatirlatmaCipi> hatirlatma_cipi(const Kayit& not_)
{
    // Tested before parsing, so a blank field gives no chip while an unreadable one still gets the
    // dash.
    if (kayit::metin(not_, "hatirlatma").trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> an = yerel_hatirlatma(not_);
    const QString metin = an ? an->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QStringLiteral("—");
    return HatirlatmaCipi{metin, kayit::mantik(not_, "yapildi") ? QStringLiteral("notr") : QStringLiteral("finans")};
}

// A label without the separator comes back whole, only trimmed.
QString dosya_kisa(const QString& dosya) { return dosya.section(QStringLiteral(" · "), 0, 0).trimmed(); }

namespace {

// The creation day: the short form of the stamp's first ten characters.
QString olusturma_gunu(const Kayit& n) { return tarih::goster(kayit::metin(n, "olusturma").left(10)); }

} // namespace

QString alt_satir(const Kayit& not_)
{
    QStringList parcalar;
    for (const QString& p : {dosya_kisa(kayit::metin(not_, "dosya")), kayit::metin(not_, "kisi").trimmed(), olusturma_gunu(not_)})
        if (!p.isEmpty())
            parcalar.append(p);
    return parcalar.join(QStringLiteral(" · "));
}

raporlar::Bolum disa_aktarma_bolumu(const Kayit& liste)
{
    raporlar::Bolum b;
    b.sutunlar = {QStringLiteral("Tarih"), QStringLiteral("Tür"), QStringLiteral("Not"), QStringLiteral("Dosya"),
                  QStringLiteral("Kişi")};
    // Anything but an array gives the headings with no rows.
    if (!liste.is_array())
        return b;
    for (const Kayit& n : liste) {
        // A private note stays out of every file, whoever it is handed to.
        if (!n.is_object() || kayit::mantik(n, "ozel"))
            continue;
        // The cells follow the order of the headings set above.
        b.satirlar.append({olusturma_gunu(n), kayit::metin(n, "tur"), kayit::metin(n, "icerik"),
                           dosya_kisa(kayit::metin(n, "dosya")), kayit::metin(n, "kisi")});
    }
    return b;
}

// A width of exactly 900 still gives two columns.
int sutun_sayisi(int genislik) { return genislik > GENIS_SAYFA ? 3 : 2; }

} // namespace notlar
