/*
 * Builds the user's notification list from one day's records. uret resolves the preferences and
 * the local moment once, then passes through the record sources in a fixed order, appending an
 * entry for each record that meets its source's conditions. Each entry carries a key that
 * identifies it, an urgency flag, display texts, a sort tuple and a target to open. The tuple
 * starts with a rank from 0 to 5, which the final sort uses after urgency. No state is kept
 * between calls, so the same records, preferences and moment give the same list.
 */
#include "bildirimler.h"

#include "bicim.h"
#include "oturum.h"
#include "tarih.h"

#include <algorithm>

namespace bildirimler {

namespace {

const QString NOKTA = QStringLiteral(" · ");

// ("dosya", id) for a record with a case file, else the module.
QPair<QString, QString> dosya_ya_da_modul(const Kayit& k, const QString& modul)
{
    const QString dosya_id = kayit::metin(k, "dosya_id");
    if (!dosya_id.isEmpty())
        return {QStringLiteral("dosya"), dosya_id};
    return {QStringLiteral("modul"), modul};
}

QPair<QString, QString> modul(const QString& anahtar) { return {QStringLiteral("modul"), anahtar}; }

// The first n characters, counted in code points so that no surrogate pair is cut.
QString ilk_harfler(const QString& metin, qsizetype n)
{
    // In UTF-16 an emoji takes two units, so cutting by QChar could leave half a character; here
    // it counts as one.
    const QList<uint> harfler = metin.toUcs4();
    if (harfler.size() <= n)
        return metin;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(harfler.constData()), n);
}

// Goes through tr_buyuk so that a leading "i" becomes "İ" rather than "I"; the rest of the text is
// left as it is.
QString bas_harfi_buyuk(const QString& metin)
{
    if (metin.isEmpty())
        return metin;
    return bicim::tr_buyuk(metin.left(1)) + metin.mid(1);
}

struct Tercihler
{
    qint64 durusma_gun = 1;
    QList<qint64> sure_gunleri;
    bool taksit = true;
    bool hatirlatma = true;
};

// Each setting falls back on its own: first the user's value, then the "bildirim" part of the
// default preferences, then the literal. A partly filled preference record is therefore fine.
Tercihler tercihleri_oku(const Kayit& t)
{
    const Kayit v = kayit::alt(VARSAYILAN_TERCIHLER(), "bildirim");
    Tercihler o;
    o.durusma_gun = kayit::tam(t, "durusma_gun", kayit::tam(v, "durusma_gun", 1));
    // An empty array from the user is kept and means no advance deadline notices; only a missing
    // or non-array value brings in the defaults.
    const Kayit gunler = t.is_object() && t.contains("sure_gunleri") && t["sure_gunleri"].is_array()
                             ? t["sure_gunleri"]
                             : kayit::liste(v, "sure_gunleri");
    for (const Kayit& g : gunler)
        if (g.is_number())
            o.sure_gunleri.append(g.get<qint64>());
    o.taksit = kayit::mantik(t, "taksit", kayit::mantik(v, "taksit", true));
    o.hatirlatma = kayit::mantik(t, "hatirlatma", kayit::mantik(v, "hatirlatma", true));
    return o;
}

} // namespace

QList<Bildirim> uret(const BugunVerisi& veri, const Kayit& tercihler_, const QDateTime& simdi)
{
    const Tercihler t = tercihleri_oku(tercihler_);
    // "Today" follows the computer's time zone, and the day counts and dated keys below depend on
    // it.
    const QDateTime an_ = simdi.toLocalTime();
    const QDate bugun = an_.date();
    const QString gun_metni = bugun.toString(Qt::ISODate);
    QList<Bildirim> l;

    // 1. Deadlines: overdue, on the last day, and on the chosen days before it.
    for (const Kayit& s : veri.sureler) {
        // Days left are negative once the date has passed. With chosen days 3 and 7, a deadline 3
        // days off is listed, one 2 days off is not, and one 5 days late always is.
        const auto d = bugun::kalan_gun(s, "son_gun", bugun);
        if (!d || !(*d <= 0 || t.sure_gunleri.contains(*d)))
            continue;
        const QString baslik = kayit::metin(s, "baslik");
        // The key contains today's date, so the same deadline gets a new key tomorrow. The tuple
        // puts overdue entries (0, -5) before coming ones (1, 3), the longest overdue first.
        // Urgency already starts one day ahead.
        l.append({QStringLiteral("sure:%1:%2").arg(kayit::metin(s, "id"), gun_metni), QStringLiteral("sure"), *d <= 1,
                  (*d < 0 ? QStringLiteral("Süre geçti: ") : QStringLiteral("Son gün: ")) + baslik,
                  bicim::noktali({bugun::kisa_dosya(s), tarih::kalan_metni(*d)}),
                  {qint64(*d < 0 ? 0 : 1), qint64(*d)}, dosya_ya_da_modul(s, QStringLiteral("sureler")),
                  kayit::metin(s, "son_gun")});
    }

    // 2. Calendar entries: on their day and the chosen number of days before.
    for (const Kayit& k : veri.takvim) {
        const auto baslangic = bugun::an(k);
        if (!baslangic || kayit::mantik(k, "tamamlandi"))
            continue;
        // Counts calendar days, not hours: at 23:00, an entry for 09:00 tomorrow is one day away.
        // Today's entry stays listed after its hour has passed.
        const qint64 d = bugun.daysTo(baslangic->date());
        if (d < 0 || (d != 0 && d != t.durusma_gun))
            continue;
        const QString ne = d == 0 ? QStringLiteral("Bugün") : bas_harfi_buyuk(tarih::kalan_metni(d));
        const QString saat = bugun::saatli(k) ? u' ' + baslangic->time().toString(QStringLiteral("HH:mm")) : QString();
        QString tur = kayit::metin(k, "tur");
        if (tur.isEmpty())
            tur = QStringLiteral("Takvim kaydı");
        // This text is the last tuple field, so it orders entries that fall on the same day.
        const QString iso = kayit::metin(k, "_an");
        l.append({QStringLiteral("takvim:%1:%2").arg(kayit::metin(k, "id"), gun_metni), QStringLiteral("takvim"), d == 0,
                  ne + saat + QStringLiteral(": ") + tur,
                  bicim::noktali({bugun::kisa_dosya(k), kayit::metin(k, "yer")}), {qint64(2), d, iso},
                  dosya_ya_da_modul(k, QStringLiteral("takvim")), iso});
    }

    // 3. Instalments due today or late.
    if (t.taksit) {
        for (const Kayit& ts : veri.taksitler) {
            const auto d = bugun::kalan_gun(ts, "vade", bugun);
            // Instalments get no advance notice. A late one returns under a new key each day until
            // it is no longer among the records.
            if (!d || *d > 0)
                continue;
            l.append({QStringLiteral("taksit:%1:%2").arg(kayit::metin(ts, "id"), gun_metni), QStringLiteral("finans"),
                      *d < 0, QStringLiteral("Taksit ") + (*d == 0 ? QStringLiteral("bugün") : QStringLiteral("gecikti")),
                      kayit::metinler(ts, "muvekkil_adlari").join(QStringLiteral(", ")) + NOKTA + tarih::kalan_metni(*d),
                      {qint64(3), *d}, modul(QStringLiteral("finans")), kayit::metin(ts, "vade")});
        }
    }

    // 4. Note reminders whose time has come. The key carries the reminder time as the server
    // keeps it (not today's date): closed, it stays closed; moved to a new time, it is news again.
    if (t.hatirlatma) {
        for (const Kayit& n : veri.notlar) {
            const auto zaman = bugun::an(n);
            // Compares the full moment, unlike the day counts above: a reminder set for 14:00
            // appears from 14:00 on. It becomes urgent only once its date lies before today.
            if (!zaman || *zaman > an_)
                continue;
            const QString dosya = bugun::kisa_dosya(n);
            const QString iso = kayit::metin(n, "_an");
            l.append({QStringLiteral("not:%1:%2").arg(kayit::metin(n, "id"), kayit::metin(n, "hatirlatma")),
                      QStringLiteral("notr"), zaman->date() < bugun,
                      QStringLiteral("Hatırlatma: ") + ilk_harfler(kayit::metin(n, "icerik"), 80),
                      dosya.isEmpty() ? kayit::metin(n, "kisi") : dosya, {qint64(4), iso},
                      modul(QStringLiteral("notlar")), iso});
        }
    }

    // 5. Incoming connection requests.
    for (const Kayit& b : veri.gelen_istekler) {
        const Kayit kisi = kayit::alt(b, "kisi");
        // Trimming removes the blank left over when the name or surname is empty.
        const QString ad = ((kayit::metin(kisi, "tur") == QLatin1String("avukat") ? QStringLiteral("Av. ") : QString()) +
                            kayit::metin(kisi, "ad") + u' ' + kayit::metin(kisi, "soyad"))
                               .trimmed();
        QString yer = kayit::metin(kisi, "baro");
        if (yer.isEmpty())
            yer = kayit::metin(kisi, "il");
        const QString zaman = kayit::metin(b, "istek_zamani");
        // There is no date in this key, so the request keeps the same identity from day to day.
        // Rank 5 is shared with the two sections below, so the three kinds mix by their time text
        // rather than forming blocks.
        l.append({QStringLiteral("baglanti:") + kayit::metin(b, "id"), QStringLiteral("takvim"), false,
                  QStringLiteral("Bağlantı isteği: ") + ad, yer, {qint64(5), zaman},
                  modul(QStringLiteral("baglantilar")), zaman});
    }

    // 6. Applications to the user's substitution postings.
    for (const Kayit& b : kayit::liste(veri.tevkil, "basvurular")) {
        const QString olusturma = kayit::metin(b, "olusturma");
        // The second line shows the first ten characters of the posting's own time, while sorting
        // uses the creation time of the application.
        l.append({QStringLiteral("tevkil_basvuru:") + kayit::metin(b, "id"), QStringLiteral("takvim"), false,
                  QStringLiteral("Tevkil ilanına başvuru: ") + kayit::metin(b, "is"),
                  kayit::metin(b, "il") + NOKTA + kayit::metin(b, "zaman").left(10), {qint64(5), olusturma},
                  modul(QStringLiteral("topluluk")), olusturma});
    }

    // 7. Postings for which the user was chosen.
    for (const Kayit& s : kayit::liste(veri.tevkil, "secildiklerim")) {
        const QString zaman = kayit::metin(s, "zaman");
        // noktali drops empty parts, so a missing place or district leaves no stray separator.
        l.append({QStringLiteral("tevkil_secildin:") + kayit::metin(s, "id"), QStringLiteral("evrak"), false,
                  QStringLiteral("Tevkil için seçildin: ") + kayit::metin(s, "is"),
                  bicim::noktali({kayit::metin(s, "yer"), kayit::metin(s, "ilce"), kayit::metin(s, "il"), zaman.left(10)}),
                  {qint64(5), zaman}, modul(QStringLiteral("topluluk")), zaman});
    }

    // 8. Urgent first, then the order tuple field by field; ties keep the order of generation.
    std::stable_sort(l.begin(), l.end(), [](const Bildirim& a, const Bildirim& b) {
        // A late instalment (3, -4) is urgent and so precedes a deadline three days off (1, 3),
        // despite its higher rank.
        if (a.acil != b.acil)
            return a.acil;
        // Entries of equal rank have tuples of the same shape, so numbers meet numbers and texts
        // meet texts. A new section that reuses a rank must keep that shape.
        return a.sira < b.sira;
    });
    return l;
}

// Supplies the current moment; the three-argument form takes any moment, which makes its result
// reproducible.
QList<Bildirim> uret(const BugunVerisi& veri, const Kayit& tercihler)
{
    return uret(veri, tercihler, tarih::simdi());
}

} // namespace bildirimler
