#pragma once
// The money desk's vocabulary without widgets: the kinds of money movement (what happened, never
// which account: the server books each kind), the accounts' colours, the fee text of a contract,
// reading typed amounts and splitting a fee into monthly instalments. Amounts are lira on the
// wire and whole kuruş wherever they are added up, so that the rows of a schedule add up exactly.

#include "kayit.h"
#include "referans.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace finans {

// One kind of money movement. `renk` is a colour token, `isaret` the sign shown before its
// amounts in lists ("+ ", "− " with U+2212, or nothing).
struct HareketTuru
{
    QString anahtar, etiket, ikon, renk, isaret, aciklama;
};

// The kinds in the order the page's buttons show them.
const QList<HareketTuru>& HAREKETLER();
// The kind of a key; nullptr for a key the table does not know.
const HareketTuru* hareket_turu(const QString& anahtar);
// The kind's label; an unknown key is shown as it is.
QString HAREKET_ADI(const QString& anahtar);
// The sign before the kind's amounts; "" for an unknown kind.
QString KASA_ISARETI(const QString& anahtar);

// Colour category of an account: "ucret" → "takvim", "emanet" → "evrak", anything else "notr".
QString HESAP_RENGI(const QString& hesap);

// The fee methods and payment plans of the reference data, in their order; without reference
// data the one safe choice each ("belirli" / "pesin").
Secenekler ucret_yontemleri();
Secenekler odeme_planlari();

// "12.5" for 12.5, "25" for 25: a percentage in its shortest form with a full stop.
QString yuzde_metni(double yuzde);
// The fee of a contract row: the amount when set, " + " and "%{yuzde}" when a percentage is set,
// or else the label of the fee method.
QString ucret_metni(const Kayit& sozlesme);

// Lira ↔ kuruş, rounded half away from zero.
qint64 kurus(double lira);
inline double lira(qint64 kurus) { return double(kurus) / 100.0; }

// An amount as an amount field shows it: the money format without " ₺" ("6.000", "3.333,34").
QString alan_metni(double tutar);
// Reads an amount field. `ad` names the field in the messages ("Tutarı" → "Tutarı yaz.").
// Unreadable text: "{ad} sayı olarak yaz (ör. 12.500,00)."; below zero: "{ad} eksi işareti
// olmadan yaz." (the kind of movement gives the direction, never the sign);
// empty or zero in a required field: "{ad} yaz.". An optional field gives nullopt when empty.
// Throws DogrulamaHatasi.
std::optional<double> tutar_oku(const QString& metin, const QString& ad = QStringLiteral("Tutarı"),
                                bool zorunlu = true);

struct Taksit
{
    QDate vade;
    qint64 kurus = 0;
};
// `adet` monthly instalments from `ilk_vade`: each due day is the first one moved by i months
// (a 31st falls back to the month's last day and returns to the 31st in long months). Every row
// but the last gets the share (total / adet to the kuruş); the last takes the rest, so the rows
// add up to the total. The share is rounded to the nearest kuruş unless that would leave the last
// row below zero (10 ₺ in 60); then it is rounded down. Empty for adet < 1.
QList<Taksit> taksitleri_olustur(qint64 toplam_kurus, int adet, QDate ilk_vade);

// The label of an expected payment in a movement's instalment list:
// "{vade} · {tutar}" + " (kalan {kalan})" when partly paid + " · sözleşme {no}".
QString taksit_etiketi(const Kayit& beklenen);
// What is still unpaid of an expected payment: `kalan_tutar`, else `tutar`.
double kalan_tutar(const Kayit& beklenen);

} // namespace finans
