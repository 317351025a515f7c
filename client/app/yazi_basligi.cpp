/*
 * Derives the values of a petition's heading from a case-file record and uses them twice: as ready
 * letterhead paragraphs, and as a map that fills the placeholders of a template. Both uses share
 * the helpers for salutation, roles, counsel and case number, so they agree on the values. Those
 * value helpers return plain text; escaping happens once, where a value enters HTML, and must not
 * be added to the helpers.
 */
#include "yazi_basligi.h"

#include "bicim.h"
#include "dosya_numarasi.h"
#include "oturum.h"
#include "referans.h"
#include "tarih.h"

#include <algorithm>

const QStringList& YER_TUTUCULAR()
{
    static const QStringList l = {"{mahkeme}", "{esas_no}",   "{birim}", "{muvekkil}", "{karsi_taraf}",
                                  "{taraflar}", "{vekil}", "{bugun}", "{dosya_no}"};
    return l;
}

namespace yazi_basligi {

namespace {

// The parties a petition lists: common roles (attorneys, witnesses, experts) left out, the rest
// in the record's order.
QList<Kayit> listelenen_taraflar(const Kayit& dosya)
{
    QList<Kayit> l;
    for (const Kayit& t : kayit::liste(dosya, "taraflar"))
        if (t.is_object() && !ortak_rol_mu(kayit::metin(t, "rol")))
            l.append(t);
    return l;
}

QString taraf_rolu(const Kayit& dosya, const Kayit& taraf)
{
    return bicim::tr_buyuk(_rol_adi(kayit::metin(dosya, "yargi_kolu"), kayit::metin(taraf, "rol")));
}

QStringList adlar(const QList<Kayit>& taraflar, bool muvekkil)
{
    QStringList l;
    for (const Kayit& t : taraflar)
        if (kayit::mantik(t, "muvekkil_mi") == muvekkil)
            l << bicim::tam_ad(t);
    return l;
}

// Gives an empty text both when the record has no main number and when that number has no case
// number, so one test for empty covers both.
QString esas_no(const Kayit& dosya)
{
    const std::optional<Kayit> n = ana_numara(dosya);
    return n ? kayit::metin(*n, "esas_no").trimmed() : QString();
}

} // namespace

// The name is put in capitals first, because the tests that follow compare with capital stems.
// "Bursa 2. Sulh Hukuk" holds none of them and gets " MAHKEMESİ" and "'NE"; with "Mahkemesi"
// already in the name only "'NE" is added.
QString _mahkeme_hitabi(const Kayit& dosya)
{
    const QString birim = bicim::tr_buyuk(kayit::metin(dosya, "birim").trimmed());
    if (birim.isEmpty())
        return QStringLiteral("… MAHKEMESİ'NE");
    // Tested before the courts: a prosecutor's office takes "'NA", and its name holds none of the
    // stems below, so it would otherwise be called a court.
    if (birim.contains(QStringLiteral("BAŞSAVCILI")))
        return birim.endsWith(QStringLiteral("'NA")) ? birim : birim + QStringLiteral("'NA");
    static const QStringList kurumlar = {"MAHKEME", "DAİRESİ", "MÜDÜRLÜĞÜ", "KURUL", "KOMİSYON"};
    QString s = birim;
    if (std::none_of(kurumlar.begin(), kurumlar.end(), [&](const QString& k) { return s.contains(k); }))
        s += QStringLiteral(" MAHKEMESİ");
    return s + QStringLiteral("'NE");
}

QString _rol_adi(const QString& kol, const QString& rol)
{
    const Kayit& ref = oturum().referans;
    const Kayit dal = kayit::alt(kayit::alt(ref, "taraf_rolleri"), ss(kol));
    const QString dal_adi = kayit::metin(dal, ss(rol));
    if (!dal_adi.isEmpty())
        return dal_adi;
    const QString ortak = kayit::metin(kayit::alt(ref, "ortak_roller"), ss(rol));
    if (!ortak.isEmpty())
        return ortak;
    // The last resort for a key in neither table: "davaci_vekili" becomes "Davaci vekili".
    QString s = QString(rol).replace(u'_', u' ').toLower();
    if (!s.isEmpty())
        s = bicim::tr_buyuk(s.left(1)) + s.mid(1);
    return s;
}

QString vekil()
{
    const Oturum& o = oturum();
    QString ad;
    if (o.calisan_mi())
        ad = o.calisma_alani ? kayit::metin(*o.calisma_alani, "ad").trimmed() : QString();
    else
        ad = bicim::tam_ad(o.profil);
    // An employee's own name is never printed as counsel.
    if (o.calisan_mi() && ad.isEmpty())
        ad = QStringLiteral("[Vekil adı soyadı]");
    // Trimming leaves a bare "Av." without a trailing blank when the name is empty.
    return (QStringLiteral("Av. ") + ad).trimmed();
}

QString paragraf(const QString& icerik, const QString& hiza)
{
    // Both values go in through one arg call, so a "%1" inside the content stays text and is not
    // replaced.
    return QStringLiteral("<p align=\"%1\" style=\"margin-top:0px; margin-bottom:0px;\">%2</p>").arg(hiza, icerik);
}

QString bos_paragraf() { return paragraf(QStringLiteral("&nbsp;")); }

QString etiketli(const QString& etiket, const QString& deger)
{
    return QStringLiteral("<b>") + etiket.toHtmlEscaped() + QStringLiteral("</b> : ") + deger.toHtmlEscaped();
}

} // namespace yazi_basligi

QMap<QString, QString> yer_tutucu_degerleri(const std::optional<Kayit>& dosya)
{
    using namespace yazi_basligi;
    QMap<QString, QString> d;
    d.insert(QStringLiteral("{bugun}"), tarih::kisa(tarih::bugun()));
    d.insert(QStringLiteral("{vekil}"), vekil());
    // The other names are left out rather than set to empty, which is what keeps their
    // placeholders standing in the filled template.
    if (!dosya)
        return d;
    const QList<Kayit> taraflar = listelenen_taraflar(*dosya);
    QStringList satirlar;
    for (const Kayit& t : taraflar)
        satirlar << taraf_rolu(*dosya, t) + QStringLiteral(" : ") + bicim::tam_ad(t);
    d.insert(QStringLiteral("{mahkeme}"), _mahkeme_hitabi(*dosya));
    d.insert(QStringLiteral("{esas_no}"), esas_no(*dosya));
    d.insert(QStringLiteral("{birim}"), kayit::metin(*dosya, "birim"));
    d.insert(QStringLiteral("{muvekkil}"), adlar(taraflar, true).join(QStringLiteral(", ")));
    d.insert(QStringLiteral("{karsi_taraf}"), adlar(taraflar, false).join(QStringLiteral(", ")));
    d.insert(QStringLiteral("{dosya_no}"), kayit::metin(*dosya, "no"));
    d.insert(QStringLiteral("{taraflar}"), satirlar.join(u'\n'));
    return d;
}

QString yer_tutuculari_doldur(const QString& govde, const std::optional<Kayit>& dosya)
{
    const QMap<QString, QString> degerler = yer_tutucu_degerleri(dosya);
    QString sonuc;
    sonuc.reserve(govde.size());
    qsizetype i = 0;
    while (i < govde.size()) {
        const qsizetype ac = govde.indexOf(u'{', i);
        if (ac < 0)
            break;
        sonuc += QStringView(govde).mid(i, ac - i);
        const qsizetype kapa = govde.indexOf(u'}', ac);
        const auto it = kapa < 0 ? degerler.end() : degerler.find(govde.mid(ac, kapa - ac + 1));
        // Only the brace is copied and the search goes on right behind it, so a stray brace does
        // not hide a placeholder. In "{x {bugun}" the first try looks up "{x {bugun}" and fails,
        // and the second finds "{bugun}".
        if (it == degerler.end()) {
            sonuc += u'{';
            i = ac + 1;
            continue;
        }
        // Escaped before the line breaks are replaced, otherwise the "<br>" tags would be escaped
        // too.
        sonuc += it.value().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        i = kapa + 1;
    }
    sonuc += QStringView(govde).mid(i);
    return sonuc;
}

// Without a case file the salutation paragraph is still written, only empty, and the case number
// and party lines are missing.
QString baslik_html(const std::optional<Kayit>& dosya, bool konusuz)
{
    using namespace yazi_basligi;
    QStringList p;
    // Escaping comes after the capitals: an "&amp;" put in capitals would no longer be the entity.
    const QString hitap = dosya ? _mahkeme_hitabi(*dosya).toHtmlEscaped() : QString();
    p << paragraf(QStringLiteral("<b>") + hitap + QStringLiteral("</b>"), QStringLiteral("center")) << bos_paragraf();
    if (dosya) {
        const QString no = esas_no(*dosya);
        if (!no.isEmpty())
            p << paragraf(etiketli(QStringLiteral("DOSYA NO"), no + QStringLiteral(" E."))) << bos_paragraf();
        const QList<Kayit> taraflar = listelenen_taraflar(*dosya);
        auto taraf_satiri = [&](const Kayit& t) {
            return paragraf(etiketli(taraf_rolu(*dosya, t), bicim::tam_ad(t)));
        };
        // The two flags place the lines around the parties: counsel once after the last client and
        // only if there is one, and a blank paragraph once before the first other party. The two
        // loops put clients first whatever their order in the record.
        bool muvekkil_var = false, karsi_var = false;
        for (const Kayit& t : taraflar) {
            if (kayit::mantik(t, "muvekkil_mi")) {
                p << taraf_satiri(t);
                muvekkil_var = true;
            }
        }
        if (muvekkil_var)
            p << paragraf(etiketli(QStringLiteral("VEKİLİ"), vekil()));
        for (const Kayit& t : taraflar) {
            if (!kayit::mantik(t, "muvekkil_mi")) {
                if (!karsi_var)
                    p << bos_paragraf();
                p << taraf_satiri(t);
                karsi_var = true;
            }
        }
    }
    p << bos_paragraf();
    if (!konusuz)
        p << paragraf(QStringLiteral("<b>KONU</b> : ")) << bos_paragraf() << paragraf(QStringLiteral("<b>AÇIKLAMALAR</b> :"))
          << bos_paragraf();
    return p.join(u'\n');
}
