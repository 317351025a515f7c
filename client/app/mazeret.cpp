/*
 * Builds the HTML body of a petition to postpone a hearing that clashes with another one on the
 * same day, together with the texts placed in it. The caller asks etiketten_mi first, fetches the
 * other case file if the answer is no, and passes the result of diger_etiketi to govde. Dates and
 * hours rest on yerel_baslangic and saatli, so tarih_metni and saat agree on what an entry's time
 * is. Where a date or a case label cannot be found, a bracketed placeholder is left in the text.
 */
#include "mazeret.h"

#include "bicim.h"
#include "yazi_basligi.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace mazeret {

namespace {

// A start with an offset is moved to the computer's zone: "2026-03-04T07:00:00Z" becomes 10:00 at
// UTC+3. One without an offset is taken as local already. Unreadable text gives an invalid value,
// which callers test for.
QDateTime yerel_baslangic(const Kayit& giris)
{
    const QDateTime an = QDateTime::fromString(kayit::metin(giris, "baslangic"), Qt::ISODate);
    return an.isValid() ? an.toLocalTime() : QDateTime();
}

// An entry that lacks the field counts as having a time.
bool saatli(const Kayit& giris) { return kayit::mantik(giris, "saat_var", true); }

// The office's running number in a label ("Dosya 7"): the case has no docket number yet.
bool buro_numarasi_mi(const QString& parca)
{
    // Anchored at both ends, so "Dosya 7" matches but a longer text that merely contains it does
    // not.
    static const QRegularExpression re(QStringLiteral("^Dosya \\d+$"));
    return re.match(parca).hasMatch();
}

// Puts the court before the number, the reverse of the label's order, and adds "Esas" only when
// there is a number.
QString birlestir(const QString& mahkeme, const QString& numara)
{
    QStringList parcalar;
    if (!mahkeme.isEmpty())
        parcalar << mahkeme;
    if (!numara.isEmpty())
        parcalar << numara + QStringLiteral(" Esas");
    return parcalar.isEmpty() ? QStringLiteral("[mahkeme ve esas no]") : parcalar.join(u' ');
}

} // namespace

QString tarih_metni(const Kayit& giris)
{
    const QDateTime an = yerel_baslangic(giris);
    if (!an.isValid()) {
        // A start given as a bare date still names its day.
        const QDate gun = QDate::fromString(kayit::metin(giris, "baslangic").left(10), Qt::ISODate);
        // left(10) keeps just the yyyy-MM-dd part, so a readable day survives an unreadable time;
        // no hour is given in that case.
        return gun.isValid() ? gun.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" günü")
                             : QStringLiteral("[tarih]");
    }
    QString s = an.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" günü");
    if (saatli(giris))
        s += QStringLiteral(", saat ") + an.toString(QStringLiteral("HH:mm"));
    return s;
}

std::optional<QString> saat(const Kayit& giris)
{
    const QDateTime an = yerel_baslangic(giris);
    if (!saatli(giris) || !an.isValid())
        return std::nullopt;
    return an.toString(QStringLiteral("HH:mm"));
}

// Also true when the entry has neither label nor case file id: there is nothing to fetch, and
// diger_etiketi then ends in the placeholder.
bool etiketten_mi(const Kayit& diger)
{
    return !kayit::metin(diger, "dosya").trimmed().isEmpty() || kayit::metin(diger, "dosya_id").isEmpty();
}

QString diger_etiketi(const Kayit& diger, const std::optional<Kayit>& diger_dosya)
{
    if (etiketten_mi(diger)) {
        const QStringList parcalar = kayit::metin(diger, "dosya").split(QStringLiteral(" · "));
        // value() gives an empty text for a missing part, so a short label is no error. "2025/41 ·
        // İstanbul 3. Asliye Hukuk" becomes "İstanbul 3. Asliye Hukuk 2025/41 Esas", and "Dosya 7
        // · Ankara 2. İş" becomes "Ankara 2. İş".
        QString numara = parcalar.value(0).trimmed();
        if (buro_numarasi_mi(numara))
            numara.clear();
        return birlestir(parcalar.value(1).trimmed(), numara);
    }
    if (!diger_dosya)
        return QStringLiteral("[mahkeme ve esas no]");
    const Kayit numaralar = kayit::liste(*diger_dosya, "numaralar");
    // The emptiness test must come first, as front() on an empty list is undefined.
    const QString numara = numaralar.empty() ? QString() : kayit::metin(numaralar.front(), "esas_no").trimmed();
    return birlestir(kayit::metin(*diger_dosya, "birim").trimmed(), numara);
}

QString govde(const Kayit& dosya, const Kayit& durusma, const Kayit& diger, const QString& diger_etiket)
{
    using yazi_basligi::bos_paragraf;
    using yazi_basligi::paragraf;
    const QString yasla = QStringLiteral("justify"), sag = QStringLiteral("right");
    QString tur = bicim::tr_kucuk(kayit::metin(diger, "tur").trimmed());
    // The kind stands in the middle of the second point's sentence, which would have a gap without
    // this default.
    if (tur.isEmpty())
        tur = QStringLiteral("duruşma");
    const std::optional<QString> diger_saat = saat(diger);
    // Put together as plain text and escaped once as a whole further down, so diger_etiket must
    // not arrive escaped. The label is joined with + and not through arg, so a "%1" inside it
    // stays as it is. The bracketed hour is left out when saat gives nothing.
    const QString ikinci = QStringLiteral("2. Ancak aynı gün") +
                           (diger_saat ? QStringLiteral(" (saat %1)").arg(*diger_saat) : QString()) + u' ' +
                           diger_etiket + QStringLiteral(" sayılı dosyada da ") + tur +
                           QStringLiteral(" bulunduğundan anılan duruşmaya katılmam mümkün olamayacaktır.");
    QStringList p;
    // The fixed paragraphs carry their own bold tags and are passed unescaped; only the values put
    // into them are escaped.
    p << baslik_html(dosya, true)
      << paragraf(QStringLiteral("<b>KONU</b> : Duruşmaya katılamama mazeretinin bildirilmesi ve duruşmanın "
                                 "ertelenmesi talebidir."))
      << bos_paragraf() << paragraf(QStringLiteral("<b>AÇIKLAMALAR</b> :"))
      << paragraf(QStringLiteral("1. Mahkemenizin yukarıda numarası yazılı dosyasında %1 için belirlenen duruşmaya "
                                 "vekil olarak katılmam gerekmektedir.")
                      .arg(tarih_metni(durusma).toHtmlEscaped()),
                  yasla)
      << paragraf(ikinci.toHtmlEscaped(), yasla)
      << paragraf(QStringLiteral("3. Mazeretimin kabulü ile duruşmanın katılabileceğim ileri bir tarihe ertelenmesini, "
                                 "aksi hâlde yokluğumda aleyhe bir işlem yapılmamasını talep ederim."),
                  yasla)
      << bos_paragraf()
      << paragraf(QStringLiteral("<b>SONUÇ VE İSTEM</b> : Yukarıda açıklanan nedenlerle mazeretimin kabulüne ve "
                                 "duruşmanın ertelenmesine karar verilmesini saygılarımla arz ve talep ederim."))
      << bos_paragraf() << paragraf(QStringLiteral("[Tarih]"), sag)
      << paragraf(QStringLiteral("[Vekil adı soyadı, imza]"), sag);
    return p.join(u'\n');
}

} // namespace mazeret
