#pragma once
// The ready-made reports of the reports page: each builder asks the server for what it needs,
// one call after another, and returns the report (title, subtitle, sections) for the report
// writer. No widgets: the builders run inside one background task, and any failure ends the
// whole report (ApiHatasi and the rest propagate to the caller).

#include "api_client.h"
#include "kayit.h"
#include "raporlar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <utility>

namespace hazir_raporlar {

struct Rapor
{
    QString baslik;
    QString alt_baslik;
    QList<raporlar::Bolum> bolumler;
    bool yatay = false;   // landscape pages in the PDF
};

// What a builder must not read from the session or the clock on its worker thread: "today" and
// the reference data (code → name), both taken on the interface thread.
struct Ortam
{
    QDate bugun;
    Kayit referans = Kayit::object();
};

// Short weekday names, Monday first.
const QStringList& GUN_ADI();
// The name of a kind of money movement in reports; an unknown kind is shown as its key.
QString HAREKET_ADI(const QString& tur);
// The sign before the amount of a kind: "+ ", "− " (U+2212) or nothing.
QString KASA(const QString& tur);

// Columns of a movement table ("Tutar" right-aligned).
const QStringList& HAREKET_SUTUNLARI();
// One movement as five cells: date, what happened (with the expense kind), case number,
// description, signed money text.
QVariantList _hareket_satiri(const Kayit& hareket);
// A section of movements under a heading.
raporlar::Bolum hareket_bolumu(const QString& baslik, const QList<Kayit>& hareketler);

// "05.01.2026 Pzt"; "" for no date.
QString _gunlu(const std::optional<QDate>& gun);
QString _gunlu(const Kayit& deger);

// The case file's main number (esas no of the first instance, else enforcement, else the
// prosecutor's office); "" without one.
QString ana_numara_metni(const Kayit& dosya);

// How far a day is from today: "bugün", "3 gün geçti", "5 gün".
QString kalan_metni(const QDate& bugun, const QDate& gun);

// The period card's proposal: the first and the last day of today's month.
std::pair<QDate, QDate> donem_varsayilani(const QDate& bugun);

// Client account statement: balances, contracts, both accounts' movements, expected payments.
Rapor muvekkil_dokumu(ApiIstemcisi& api, const QString& kisi_id, const Ortam& ortam);
// Case file summary: the file, its parties and numbers, its flow, powers of attorney, money.
Rapor dosya_ozeti(ApiIstemcisi& api, const QString& dosya_id, const Ortam& ortam);
// Period summary over the inclusive range of days.
Rapor donem_ozeti(ApiIstemcisi& api, const QDate& baslangic, const QDate& bitis);
// Upcoming work for the next `gun` days; overdue deadlines first.
Rapor yaklasan_isler(ApiIstemcisi& api, int gun, const Ortam& ortam);

// ---- The comprehensive report ----

// Its sections in order: (key, name shown beside the check box).
const QList<std::pair<QString, QString>>& KAPSAMLI_BOLUMLER();
// A case file's name: its court and main number joined by a blank, or "Dosya {no}".
QString _dosya_adi(const Kayit& dosya);
// A person's name: name and surname joined by a blank, trimmed.
QString _ad(const Kayit& kisi);
// Whether a record's date (its first ten characters) lies in the range; a record without a date
// always does, a missing edge does not limit.
bool _aralikta(const QString& deger, const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis);
// "{start} – {end}" with "başından" / "bugüne" for a missing edge; "tüm kayıtlar" without both.
QString aralik_metni(const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis);

// Everything about one person (over all of their case files) or one case file, the chosen
// sections (keys of KAPSAMLI_BOLUMLER) in their fixed order, optionally within a range of days.
// `tur` is "kisi" or "dosya". Landscape pages.
Rapor kapsamli_rapor(ApiIstemcisi& api, const QString& tur, const QString& kayit_id, const QStringList& bolumler,
                     const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis, const Ortam& ortam);

// ---- The connection report ----

// Activities read for the report at most; when the server returns this many the table says so.
inline constexpr int BAGLANTI_ISLEM_SINIRI = 500;

// One shared side of a connection ("2 dosya, Takvim"): the number of case files when not zero,
// then the section names, joined by ", "; "—" when nothing is shared.
QString paylasim_metni(const Kayit& paylasim);

// What the user's connections (all, or the one whose person id is given) share with the user and
// the other way round, how much each side did, and the activities and shares within the range.
// `kisi_adi` names the chosen connection in the title. Landscape pages.
Rapor baglanti_raporu(ApiIstemcisi& api, const QDate& baslangic, const QDate& bitis,
                      const std::optional<QString>& kisi_id, const QString& kisi_adi);

} // namespace hazir_raporlar
