#pragma once
// What needs attention today and this week: the data of the Today page, gathered in one go from
// the ordinary list operations, and the selections the page (and the notification bell) make of
// it. No widgets; every selection takes "today" or "now" as an argument so that it can be tested
// against a fixed clock.

#include "kayit.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class ApiIstemcisi;

// The today data. Calendar entries and reminders carry "_an": their start (or reminder time) in
// local time as ISO text with its offset; it is absent when the server's value cannot be read.
struct BugunVerisi
{
    QDate bugun;                        // today, local
    QDate pazartesi;                    // Monday of this week
    QList<Kayit> takvim;                // entries from Monday 00:00 to the end of the window
    QList<Kayit> sureler;               // pending deadlines
    QList<Kayit> taksitler;             // expected instalments
    QList<Kayit> notlar;                // notes with a reminder that are not done
    qint64 muvekkil_sayisi = 0;
    qint64 kisi_sayisi = 0;
    qint64 dosya_sayisi = 0;
    QList<Kayit> gelen_istekler;        // incoming connection requests
    Kayit gelismeler = Kayit::object(); // paylasimlar, islemler, gun
    Kayit tevkil = Kayit::object();     // basvurular, secildiklerim
};

// Gathers the today data with nine calls, one after the other (call it on a worker thread). A
// failure of the calendar, deadlines, instalments, notes, contacts or case files fails the whole
// load (the ApiHatasi is thrown on); connections, the substitution summary and developments are
// treated as empty on any failure. "Today" is read from the program's clock.
BugunVerisi bugun_verisi(ApiIstemcisi& api);

namespace bugun {

inline constexpr int YAKLASAN_GUN = 14;      // window of "Yaklaşan süreler"
inline constexpr int YAKLASAN_SINIRI = 8;    // rows shown there
inline constexpr int YAKIN_GUN = 3;          // "… sürenin son günü 3 gün içinde"
inline constexpr int HAFTA_GUN = 7;          // reminders and instalments ahead
inline constexpr int SERIT_CIP_SINIRI = 4;   // chips a day in "Bu hafta"
inline constexpr int GELISME_SINIRI = 8;     // developments shown
inline constexpr int YENILEME_MS = 900000;   // reload every 15 minutes while shown

// "Günaydın" 05:00–10:59, "İyi günler" 11:00–16:59, "İyi akşamlar" 17:00–21:59, else "İyi geceler".
QString selamlama(const QTime& saat);
// "{greeting}, {display name}".
QString baslik(const QTime& saat, const Kayit& profil);
// ISO week of the day: "{ISO year}-{week in two digits}" (2027-01-01 → "2026-53").
QString hafta_anahtari(const QDate& gun);

// The local moment of an entry's or a reminder's "_an"; nullopt when it is absent.
std::optional<QDateTime> an(const Kayit& kayit);
// Local ISO text with offset of a server timestamp (a bare date is local midnight); empty when
// the text cannot be read.
QString yerel_iso(const QString& sunucu_zamani);
// The part of a record's "dosya" before the first " · " (the esas number).
QString kisa_dosya(const Kayit& kayit);
// Whether the entry has a clock time (all-day entries have none).
bool saatli(const Kayit& kayit);
// Whole days from `bugun` to the date value of the key; nullopt when absent or unreadable.
std::optional<qint64> kalan_gun(const Kayit& kayit, std::string_view anahtar, const QDate& bugun);

// Entries of a day by start time, all-day ones first; done ones included.
QList<Kayit> gunun_kayitlari(const BugunVerisi& v, const QDate& gun);
// Pending deadlines whose last day is the day.
QList<Kayit> gunun_sureleri(const BugunVerisi& v, const QDate& gun);
// Today's entries that are not done.
int acik_kayit_sayisi(const BugunVerisi& v);

// "{n} takvim kaydı ve {m} sürenin son günü bugün seni bekliyor." or "Bugün için kayıtlı bir iş yok."
QString ozet_cumlesi(const BugunVerisi& v);

// The first open entry of today, in time order, without a time or starting at `simdi` or later.
std::optional<Kayit> siradaki(const BugunVerisi& v, const QDateTime& simdi);
// "Sıradaki: 10:00 · Duruşma" (without the time part for an all-day entry).
QString siradaki_metni(const Kayit& kayit);
// The entry's case-file label and place joined by " · ".
QString kayit_alt_satiri(const Kayit& kayit);
// Pending deadlines whose last day is 0 to 3 days away.
int yakin_sure_sayisi(const BugunVerisi& v);

struct Gecikenler
{
    QList<Kayit> sureler;        // pending deadlines before today, in list order
    QList<Kayit> hatirlatmalar;  // reminders dated before today
    int toplam() const { return int(sureler.size() + hatirlatmalar.size()); }
};
Gecikenler gecikenler(const BugunVerisi& v);

// Entries of today and tomorrow (done ones included) and pending deadlines of both days.
struct BugunYarin
{
    QList<Kayit> kayitlar;
    QList<Kayit> sureler;
};
BugunYarin bugun_ve_yarin(const BugunVerisi& v);

// Pending deadlines 0..14 days away by last day; `gosterilen` holds the first 8.
struct Yaklasanlar
{
    QList<Kayit> gosterilen;
    int toplam = 0;
};
Yaklasanlar yaklasan_sureler(const BugunVerisi& v);

// Reminders dated today..today+7, by time; instalments due by today+7 (overdue included), by due day.
QList<Kayit> yakin_hatirlatmalar(const BugunVerisi& v);
QList<Kayit> yakin_taksitler(const BugunVerisi& v);

// "Bu hafta (dd.mm.yyyy – dd.mm.yyyy): n takvim kaydı, m sürenin son günü[, k taksit (sum)]."
QString hafta_ozeti_metni(const BugunVerisi& v);
// Shown when the preference is on and the week dismissed is not this week.
bool hafta_ozeti_gosterilsin(const BugunVerisi& v, bool tercih, const QString& kapatilan_hafta);

struct SeritCipi
{
    QString metin;
    QString kategori;   // "takvim", "sure" or "finans"
};
struct SeritGunu
{
    QDate gun;
    bool bugun = false;
    QString baslik;             // "Pzt 5"
    QList<SeritCipi> cipler;    // at most 4
    int fazla = 0;              // "+{fazla} daha" when above 0
};
// Monday to Sunday; Saturday and Sunday only when they hold something or are today.
QList<SeritGunu> hafta_seridi(const BugunVerisi& v);

struct Gelisme
{
    QDateTime zaman;            // local; invalid when unreadable
    QString zaman_metni;        // "dd.mm.yyyy HH:MM"
    QString metin;
    QString alt;
    QString ikon;
    QString renk;
    QString dosya_id;           // where the item leads; empty: "baglantilar"
};
struct Gelismeler
{
    QList<Gelisme> gosterilen;  // newest first, at most 8
    int toplam = 0;
    int gun = 7;
    QString baslik;             // "Bağlantılardan gelişmeler (son {gun} gün)"
    QString dipnot;             // "+{rest} gelişme daha · …" when more than 8
};
Gelismeler gelismeler(const BugunVerisi& v);

struct BaslangicAdimi
{
    QString metin;
    QString hedef;   // module key
    bool tamam = false;
};
QList<BaslangicAdimi> baslangic_adimlari(const BugunVerisi& v);
// The first four steps are done.
bool baslangic_bitti(const QList<BaslangicAdimi>& adimlar);
int tamam_sayisi(const QList<BaslangicAdimi>& adimlar);

} // namespace bugun
