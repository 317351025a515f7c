/*
 * Loads the records of the Today page in one blocking pass and derives from them the counts, lists
 * and sentences the page shows. The loader fixes today and Monday first, then stamps calendar
 * entries and reminders with "_an", the local time that an() later reads back; deadlines and
 * instalments stay unstamped and are compared by whole days. The selections only read the loaded
 * struct and return copies, so they can run in any order once it is filled. Day lists come from
 * one shared filter and sort, on which the summary sentence, the next entry and the week strip
 * build. Because today is stored in the struct, it moves on only with a new load.
 */
#include "bugun.h"

#include "ajanda.h"
#include "api_client.h"
#include "bicim.h"
#include "islem_metni.h"
#include "tarih.h"

#include <algorithm>
#include <cmath>

namespace {

// The local ISO text of a record's timestamp key, stored as "_an"; absent when unreadable.
void an_ekle(Kayit& k, std::string_view anahtar)
{
    const QString iso = bugun::yerel_iso(kayit::metin(k, anahtar));
    // Erasing matters as much as writing: an unreadable timestamp must leave no "_an" behind, even
    // one that arrived with the record, because an() takes a present key at its word.
    if (iso.isEmpty())
        k.erase("_an");
    else
        k["_an"] = ss(iso);
}

QList<Kayit> listeye(const Kayit& liste)
{
    QList<Kayit> l;
    l.reserve(qsizetype(liste.size()));
    for (const Kayit& k : liste)
        l.append(k);
    return l;
}

// The calls whose data come later (or from another office's side) never fail the page.
template <class F>
Kayit bos_olabilir(F cagri)
{
    // Catches everything, not just API errors. The empty object then goes through the same list
    // reads as a real answer, so the caller needs no separate failure path.
    try {
        return cagri();
    } catch (...) {
        return Kayit::object();
    }
}

} // namespace

BugunVerisi bugun_verisi(ApiIstemcisi& api)
{
    BugunVerisi v;
    // The clock is read once, so Monday, the calendar window and the later selections agree even
    // if midnight passes during the calls.
    v.bugun = tarih::simdi().toLocalTime().date();
    v.pazartesi = ajanda::hafta_basi(v.bugun);
    // With a window of 14 days the first date is always the later one; the second keeps the whole
    // week loaded if YAKLASAN_GUN is ever lowered. On Wednesday 7 January the two are 21 January
    // and 12 January, so the request runs from 5 January 00:00 to 21 January 00:00.
    const QDate son = std::max(v.bugun.addDays(bugun::YAKLASAN_GUN), v.pazartesi.addDays(7));

    const Kayit takvim = api.takvim(QDateTime(v.pazartesi, QTime(0, 0)), QDateTime(son, QTime(0, 0)));
    for (Kayit k : kayit::liste(takvim, "kayitlar")) {
        an_ekle(k, "baslangic");
        v.takvim.append(std::move(k));
    }
    // No "_an" for deadlines and instalments: their "son_gun" and "vade" are read as plain days,
    // with no clock time or zone.
    v.sureler = listeye(kayit::liste(api.sureler(QStringLiteral("bekliyor")), "sureler"));
    v.taksitler = listeye(kayit::liste(api.beklenen_odemeler(), "taksitler"));
    for (Kayit n : kayit::liste(api.notlar(QString(), std::nullopt, true), "notlar")) {
        // The reminder text is tested for being blank, not for being readable. A note with an
        // unreadable reminder stays in the list without "_an", and the date selections pass over
        // it.
        if (kayit::mantik(n, "yapildi") || kayit::metin(n, "hatirlatma").trimmed().isEmpty())
            continue;
        an_ekle(n, "hatirlatma");
        v.notlar.append(std::move(n));
    }
    const Kayit sayilar = kayit::alt(api.kisiler(), "sayilar");
    v.muvekkil_sayisi = kayit::tam(sayilar, "muvekkil");
    v.kisi_sayisi = kayit::tam(sayilar, "tumu");
    v.dosya_sayisi = qint64(kayit::liste(api.dosyalar(), "dosyalar").size());

    v.gelen_istekler = listeye(kayit::liste(bos_olabilir([&] { return api.baglantilar(); }), "gelen"));
    const Kayit tevkil = bos_olabilir([&] { return api.tevkil_ozet(); });
    v.tevkil = Kayit{{"basvurular", kayit::liste(tevkil, "basvurular")},
                     {"secildiklerim", kayit::liste(tevkil, "secildiklerim")}};
    const Kayit gelisme = bos_olabilir([&] { return api.gelismeler(); });
    v.gelismeler = Kayit{{"paylasimlar", kayit::liste(gelisme, "paylasimlar")},
                         {"islemler", kayit::liste(gelisme, "islemler")}};
    // Copied only when the answer has it; otherwise the key stays absent and bugun::gelismeler()
    // falls back to 7 days.
    if (const auto gun = kayit::tam_belki(gelisme, "gun"))
        v.gelismeler["gun"] = *gun;
    return v;
}

namespace bugun {

namespace {

const QString AYRAC = QStringLiteral(" · ");

// Both entries must have a readable "_an", since the optionals are dereferenced unchecked;
// gunun_kayitlari filters for that before it sorts.
bool kayit_once_gelir(const Kayit& a, const Kayit& b)
{
    const auto an_a = an(a), an_b = an(b);
    if (an_a->date() != an_b->date())
        return an_a->date() < an_b->date();
    // All-day entries first: they belong to the whole day.
    if (saatli(a) != saatli(b))
        return !saatli(a);
    return *an_a < *an_b;
}

std::optional<QDate> gun_degeri(const Kayit& k, std::string_view anahtar)
{
    return tarih::gun_ya_da_yok(kayit::metin(k, anahtar));
}

// The fallback depends on whether a remaining amount is present, not on its size, so a remaining
// amount read as 0 is not replaced by the full one.
double kalan_tutar(const Kayit& taksit)
{
    if (const auto t = kayit::gercek_belki(taksit, "kalan_tutar"))
        return *t;
    return kayit::gercek(taksit, "tutar");
}

QString gelisme_zamani(const QDateTime& z)
{
    return z.isValid() ? tarih::kisa(z.date()) + u' ' + z.time().toString(QStringLiteral("HH:mm")) : QStringLiteral("—");
}

} // namespace

QString selamlama(const QTime& saat)
{
    // An invalid time has hour -1 and so gets the night greeting, like the hours from 22 to 4.
    const int h = saat.hour();
    if (h >= 5 && h < 11)
        return QStringLiteral("Günaydın");
    if (h >= 11 && h < 17)
        return QStringLiteral("İyi günler");
    if (h >= 17 && h < 22)
        return QStringLiteral("İyi akşamlar");
    return QStringLiteral("İyi geceler");
}

QString baslik(const QTime& saat, const Kayit& profil)
{
    return selamlama(saat) + QStringLiteral(", ") + bicim::gorunen_ad(profil);
}

QString hafta_anahtari(const QDate& gun)
{
    int yil = 0;
    // The year must come from weekNumber, not from the date, or a week across New Year would have
    // two keys. Monday 28 December 2026 and Sunday 3 January 2027 both give "2026-53".
    const int hafta = gun.weekNumber(&yil);
    return QStringLiteral("%1-%2").arg(yil).arg(hafta, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> an(const Kayit& kayit)
{
    const QString m = kayit::metin(kayit, "_an");
    if (m.isEmpty())
        return std::nullopt;
    const QDateTime a = QDateTime::fromString(m, Qt::ISODateWithMs);
    if (!a.isValid())
        return std::nullopt;
    // The stored text has an offset, so the parsed value is not yet in local time; after the
    // conversion callers can use its date() and time() directly.
    return a.toLocalTime();
}

QString yerel_iso(const QString& sunucu_zamani)
{
    const QString m = sunucu_zamani.trimmed();
    QDateTime a;
    // Ten characters is the length of a bare date such as "2026-01-05", which becomes midnight on
    // the local clock. Longer or shorter texts must parse as a full timestamp.
    if (m.size() == 10) {
        const QDate d = QDate::fromString(m, Qt::ISODate);
        if (d.isValid())
            a = QDateTime(d, QTime(0, 0));
    } else {
        a = QDateTime::fromString(m, Qt::ISODateWithMs);
    }
    if (!a.isValid())
        return {};
    a = a.toLocalTime();
    // Qt writes no offset for a plain local time, so the value is first pinned to its own offset.
    // At +03:00, "2026-01-05T07:00:00Z" becomes "2026-01-05T10:00:00+03:00". Milliseconds are
    // dropped here.
    return a.toOffsetFromUtc(a.offsetFromUtc()).toString(Qt::ISODate);
}

QString kisa_dosya(const Kayit& kayit)
{
    return bicim::kisa_dosya(kayit::metin(kayit, "dosya"));
}

// An entry without "saat_var" counts as timed; only an explicit false makes it an all-day one.
bool saatli(const Kayit& kayit) { return kayit::mantik(kayit, "saat_var", true); }

std::optional<qint64> kalan_gun(const Kayit& kayit, std::string_view anahtar, const QDate& bugun)
{
    const auto g = gun_degeri(kayit, anahtar);
    if (!g)
        return std::nullopt;
    // Negative once the day has passed: seen from 5 January, 3 January gives -2. Callers rely on
    // the sign to tell overdue records from coming ones.
    return bugun.daysTo(*g);
}

QList<Kayit> gunun_kayitlari(const BugunVerisi& v, const QDate& gun)
{
    QList<Kayit> l;
    for (const Kayit& k : v.takvim) {
        // Entries without a readable moment drop out here, which is what lets the sort and the
        // callers dereference an() without a check.
        const auto a = an(k);
        if (a && a->date() == gun)
            l.append(k);
    }
    std::stable_sort(l.begin(), l.end(), kayit_once_gelir);
    return l;
}

QList<Kayit> gunun_sureleri(const BugunVerisi& v, const QDate& gun)
{
    QList<Kayit> l;
    for (const Kayit& s : v.sureler)
        if (gun_degeri(s, "son_gun") == gun)
            l.append(s);
    return l;
}

int acik_kayit_sayisi(const BugunVerisi& v)
{
    int n = 0;
    for (const Kayit& k : gunun_kayitlari(v, v.bugun))
        n += kayit::mantik(k, "tamamlandi") ? 0 : 1;
    return n;
}

QString ozet_cumlesi(const BugunVerisi& v)
{
    // A count of zero leaves its part out instead of printing 0. Two open entries and no deadline
    // give "2 takvim kaydı bugün seni bekliyor."
    QStringList parcalar;
    if (const int n = acik_kayit_sayisi(v))
        parcalar << QStringLiteral("%1 takvim kaydı").arg(n);
    if (const qsizetype m = gunun_sureleri(v, v.bugun).size())
        parcalar << QStringLiteral("%1 sürenin son günü").arg(m);
    if (parcalar.isEmpty())
        return QStringLiteral("Bugün için kayıtlı bir iş yok.");
    return parcalar.join(QStringLiteral(" ve ")) + QStringLiteral(" bugün seni bekliyor.");
}

std::optional<Kayit> siradaki(const BugunVerisi& v, const QDateTime& simdi)
{
    for (const Kayit& k : gunun_kayitlari(v, v.bugun)) {
        if (kayit::mantik(k, "tamamlandi"))
            continue;
        // All-day entries sort first, so an open one is returned all day long until it is done.
        // Otherwise, at 11:00 with entries at 10:00 and 14:00, the one at 14:00 is chosen.
        if (!saatli(k) || *an(k) >= simdi)
            return k;
    }
    return std::nullopt;
}

QString siradaki_metni(const Kayit& kayit)
{
    QString tur = kayit::metin(kayit, "tur");
    if (tur.isEmpty())
        tur = QStringLiteral("Takvim kaydı");
    const auto a = an(kayit);
    const QString saat = saatli(kayit) && a ? a->time().toString(QStringLiteral("HH:mm")) + AYRAC : QString();
    return QStringLiteral("Sıradaki: ") + saat + tur;
}

QString kayit_alt_satiri(const Kayit& kayit)
{
    return bicim::noktali({kayit::metin(kayit, "dosya"), kayit::metin(kayit, "yer")});
}

int yakin_sure_sayisi(const BugunVerisi& v)
{
    int n = 0;
    for (const Kayit& s : v.sureler) {
        const auto d = kalan_gun(s, "son_gun", v.bugun);
        // Overdue deadlines have a negative count and are left to gecikenler. On 5 January this
        // counts last days from 5 to 8 January.
        n += d && *d >= 0 && *d <= YAKIN_GUN ? 1 : 0;
    }
    return n;
}

Gecikenler gecikenler(const BugunVerisi& v)
{
    Gecikenler g;
    for (const Kayit& s : v.sureler) {
        const auto d = kalan_gun(s, "son_gun", v.bugun);
        if (d && *d < 0)
            g.sureler.append(s);
    }
    for (const Kayit& n : v.notlar) {
        const auto a = an(n);
        // Compared by date, not by moment: a reminder set for earlier today is not overdue yet and
        // still appears in yakin_hatirlatmalar.
        if (a && a->date() < v.bugun)
            g.hatirlatmalar.append(n);
    }
    return g;
}

BugunYarin bugun_ve_yarin(const BugunVerisi& v)
{
    const QDate yarin = v.bugun.addDays(1);
    // Each day's list is already sorted, so putting today's before tomorrow's keeps the entries in
    // time order without another sort.
    return {gunun_kayitlari(v, v.bugun) + gunun_kayitlari(v, yarin),
            gunun_sureleri(v, v.bugun) + gunun_sureleri(v, yarin)};
}

Yaklasanlar yaklasan_sureler(const BugunVerisi& v)
{
    QList<QPair<qint64, Kayit>> l;
    for (const Kayit& s : v.sureler) {
        const auto d = kalan_gun(s, "son_gun", v.bugun);
        if (d && *d >= 0 && *d <= YAKLASAN_GUN)
            l.append(qMakePair(*d, s));
    }
    // The day count travels with its record so that dates are parsed once, not at every
    // comparison. Deadlines on the same day keep their list order.
    std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Yaklasanlar y;
    // Taken before the cut, so the caller can tell how many are hidden: 11 deadlines give a total
    // of 11 and 8 shown.
    y.toplam = int(l.size());
    for (qsizetype i = 0; i < std::min<qsizetype>(l.size(), YAKLASAN_SINIRI); ++i)
        y.gosterilen.append(l[i].second);
    return y;
}

QList<Kayit> yakin_hatirlatmalar(const BugunVerisi& v)
{
    QList<Kayit> l;
    for (const Kayit& n : v.notlar) {
        const auto a = an(n);
        if (a && a->date() >= v.bugun && a->date() <= v.bugun.addDays(HAFTA_GUN))
            l.append(n);
    }
    // The dereference relies on the filter above, which admits only reminders with a readable
    // time.
    std::stable_sort(l.begin(), l.end(), [](const Kayit& a, const Kayit& b) { return *an(a) < *an(b); });
    return l;
}

QList<Kayit> yakin_taksitler(const BugunVerisi& v)
{
    QList<QPair<qint64, Kayit>> l;
    for (const Kayit& t : v.taksitler) {
        const auto d = kalan_gun(t, "vade", v.bugun);
        // There is no lower bound, so overdue instalments stay in. Their negative counts put them
        // first: -3, then 0, then 7.
        if (d && *d <= HAFTA_GUN)
            l.append(qMakePair(*d, t));
    }
    std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Kayit> sonuc;
    for (const auto& p : l)
        sonuc.append(p.second);
    return sonuc;
}

QString hafta_ozeti_metni(const BugunVerisi& v)
{
    const QDate pazar = v.pazartesi.addDays(6);
    // Days already past still count if they fall in this week, so on Wednesday a pending deadline
    // from Monday is included. A missing date never matches.
    auto haftada = [&](const std::optional<QDate>& g) { return g && *g >= v.pazartesi && *g <= pazar; };
    int kayit_ = 0, sure = 0, taksit = 0;
    // Rounding is needed on the way in: 0.29 times 100 is slightly below 29 as a double, and plain
    // truncation would lose one kuruş.
    qint64 kurus = 0;
    for (const Kayit& k : v.takvim) {
        const auto a = an(k);
        if (a && haftada(a->date()) && !kayit::mantik(k, "tamamlandi"))
            ++kayit_;
    }
    for (const Kayit& s : v.sureler)
        sure += haftada(gun_degeri(s, "son_gun")) ? 1 : 0;
    for (const Kayit& t : v.taksitler) {
        if (!haftada(gun_degeri(t, "vade")))
            continue;
        ++taksit;
        // Summed in kuruş, so that many instalments add up to the kuruş.
        kurus += std::llround(kalan_tutar(t) * 100.0);
    }
    QString m = QStringLiteral("Bu hafta (%1 – %2): %3 takvim kaydı, %4 sürenin son günü")
                    .arg(tarih::kisa(v.pazartesi), tarih::kisa(pazar))
                    .arg(kayit_)
                    .arg(sure);
    if (taksit > 0)
        m += QStringLiteral(", %1 taksit (%2)").arg(taksit).arg(bicim::para(double(kurus) / 100.0));
    return m + u'.';
}

bool hafta_ozeti_gosterilsin(const BugunVerisi& v, bool tercih, const QString& kapatilan_hafta)
{
    // The dismissal is stored as a week key, so it lapses by itself when the next Monday changes
    // the key.
    return tercih && kapatilan_hafta != hafta_anahtari(v.bugun);
}

QList<SeritGunu> hafta_seridi(const BugunVerisi& v)
{
    QList<SeritGunu> gunler;
    for (int i = 0; i < 7; ++i) {
        SeritGunu g;
        g.gun = v.pazartesi.addDays(i);
        g.bugun = g.gun == v.bugun;
        g.baslik = tarih::KISA_GUNLER().at(i) + u' ' + QString::number(g.gun.day());
        // The order of filling decides what the chip limit hides. With 3 entries, 1 deadline and 2
        // instalments, both instalments fall outside the 4 chips and fazla becomes 2. Done entries
        // are kept here, unlike in the week summary's count.
        QList<SeritCipi> hepsi;
        for (const Kayit& k : gunun_kayitlari(v, g.gun)) {
            QString tur = kayit::metin(k, "tur");
            if (tur.isEmpty())
                tur = QStringLiteral("Takvim kaydı");
            hepsi.append(SeritCipi{saatli(k) ? an(k)->time().toString(QStringLiteral("HH:mm")) + u' ' + tur : tur,
                          QStringLiteral("takvim")});
        }
        for (const Kayit& s : gunun_sureleri(v, g.gun))
            hepsi.append(SeritCipi{kayit::metin(s, "baslik"), QStringLiteral("sure")});
        for (const Kayit& t : v.taksitler)
            if (gun_degeri(t, "vade") == g.gun)
                hepsi.append(SeritCipi{QStringLiteral("Taksit ") + bicim::para(kalan_tutar(t)), QStringLiteral("finans")});
        // Index 5 is Saturday and 6 is Sunday, so the strip has five to seven days; an empty
        // weekday still gets its column.
        if (i >= 5 && hepsi.isEmpty() && !g.bugun)
            continue;
        g.cipler = hepsi.mid(0, SERIT_CIP_SINIRI);
        g.fazla = int(std::max<qsizetype>(0, hepsi.size() - SERIT_CIP_SINIRI));
        gunler.append(g);
    }
    return gunler;
}

Gelismeler gelismeler(const BugunVerisi& v)
{
    QList<Gelisme> ogeler;
    auto zaman = [](const Kayit& k) {
        const QString iso = yerel_iso(kayit::metin(k, "zaman"));
        // An unreadable time becomes an invalid QDateTime instead of dropping the item; the sort
        // and the time text both handle that case.
        return iso.isEmpty() ? QDateTime() : QDateTime::fromString(iso, Qt::ISODate).toLocalTime();
    };
    for (const Kayit& p : kayit::liste(v.gelismeler, "paylasimlar")) {
        Gelisme g;
        g.zaman = zaman(p);
        const QString sahip = kayit::metin(p, "sahip");
        const QString kim = sahip.isEmpty() ? QStringLiteral("Bir bağlantın") : sahip;
        const QString dosya = kayit::metin(p, "dosya"), bolum = kayit::metin(p, "bolum");
        // The case-file name wins over the section name, and the general wording is used only when
        // both are empty.
        const QString ne = !dosya.isEmpty()   ? dosya + QStringLiteral(" dosyasını")
                           : !bolum.isEmpty() ? bolum + QStringLiteral(" bölümünü")
                                              : QStringLiteral("bir dosyayı");
        const bool kaldirildi = kayit::mantik(p, "kaldirildi");
        g.metin = kim + QStringLiteral(", ") + ne + (kaldirildi ? QStringLiteral(" paylaşmayı bıraktı") : QStringLiteral(" seninle paylaştı"));
        g.alt = !kaldirildi && kayit::mantik(p, "finans") ? QStringLiteral("para hareketleri dahil") : QString();
        g.ikon = QStringLiteral("share-network");
        g.renk = QStringLiteral("finans-ink");
        // A share that was withdrawn gets no case-file id, so the item does not lead to a file
        // that is no longer shared.
        if (!kaldirildi)
            g.dosya_id = kayit::metin(p, "dosya_id");
        ogeler.append(g);
    }
    for (const Kayit& o : kayit::liste(v.gelismeler, "islemler")) {
        const QString metin = islem_metni(o);
        // Skipped before anything is counted, so operations without a text affect neither the
        // total nor the footnote.
        if (metin.isEmpty())
            continue;
        Gelisme g;
        g.zaman = zaman(o);
        const QString yapan = kayit::metin(o, "yapan");
        g.metin = (yapan.isEmpty() ? QStringLiteral("Bağlantın olmayan biri") : yapan) + QStringLiteral(": ") + metin;
        const QString sahip = kayit::metin(o, "sahip");
        const QString yer = kayit::mantik(o, "benim_verim") ? QStringLiteral("senin dosyan")
                            : !sahip.isEmpty()               ? sahip + QStringLiteral(" dosyası")
                                                             : QString();
        g.alt = bicim::noktali({kisa_dosya(o), yer});
        g.ikon = QStringLiteral("users");
        g.renk = QStringLiteral("brand");
        if (!kayit::metin(o, "dosya").isEmpty())
            g.dosya_id = kayit::metin(o, "dosya_id");
        ogeler.append(g);
    }
    // Newest first; a time that cannot be read goes last.
    std::stable_sort(ogeler.begin(), ogeler.end(), [](const Gelisme& a, const Gelisme& b) {
        if (a.zaman.isValid() != b.zaman.isValid())
            return a.zaman.isValid();
        return a.zaman > b.zaman;
    });
    Gelismeler g;
    // Counted before the cut to 8, because the footnote is the difference: 11 items give 8 shown
    // and "+3 gelişme daha".
    g.toplam = int(ogeler.size());
    g.gun = int(kayit::tam(v.gelismeler, "gun", 7));
    g.baslik = QStringLiteral("Bağlantılardan gelişmeler (son %1 gün)").arg(g.gun);
    g.gosterilen = ogeler.mid(0, GELISME_SINIRI);
    // By reference, since the text is written into the items returned; only the shown ones need
    // it.
    for (Gelisme& o : g.gosterilen)
        o.zaman_metni = gelisme_zamani(o.zaman);
    if (g.toplam > GELISME_SINIRI)
        g.dipnot = QStringLiteral("+%1 gelişme daha · bağlantı başına özet Raporlar > Bağlantı raporu'nda")
                       .arg(g.toplam - GELISME_SINIRI);
    return g;
}

QList<BaslangicAdimi> baslangic_adimlari(const BugunVerisi& v)
{
    // The order is part of the contract, because baslangic_bitti judges by position. The first
    // step is fixed as done and the last as open, so tamam_sayisi is between 1 and 4 for this
    // list.
    return {
        {QStringLiteral("Profilini tamamla"), QStringLiteral("ayarlar"), true},
        {QStringLiteral("İlk müvekkilini ekle"), QStringLiteral("rehber"), v.muvekkil_sayisi > 0},
        {QStringLiteral("İlk dosyanı aç"), QStringLiteral("dosyalar"), v.dosya_sayisi > 0},
        {QStringLiteral("İlk süreni ya da duruşmanı gir"), QStringLiteral("sureler"),
         !v.sureler.isEmpty() || !v.takvim.isEmpty()},
        {QStringLiteral("Bir meslektaşını bağlantı olarak davet et"), QStringLiteral("baglantilar"), false},
    };
}

bool baslangic_bitti(const QList<BaslangicAdimi>& adimlar)
{
    // The bound protects against a list shorter than four; an empty list counts as finished.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, adimlar.size()); ++i)
        if (!adimlar[i].tamam)
            return false;
    return true;
}

int tamam_sayisi(const QList<BaslangicAdimi>& adimlar)
{
    return int(std::count_if(adimlar.begin(), adimlar.end(), [](const BaslangicAdimi& a) { return a.tamam; }));
}

} // namespace bugun
