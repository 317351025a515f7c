#pragma once
// The legal calculation window's rules without widgets: the window's money text, reading an amount
// the user typed into a result cell, the result's total and its plain text, the court guessed from
// a case file, and the fixed choice lists. The calculations themselves are the server's.

#include "kayit.h"
#include "referans.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace hesaplama {

// Interest types; the interest tab adds SABIT_ORAN (sent as "yasal" with the rate).
const Secenekler& FAIZ_TURLERI();
inline const QString SABIT_ORAN = QStringLiteral("sabit");
const Secenekler& FAIZ_SEKMESI_TURLERI();
const Secenekler& MAHKEME_TURLERI();
const Secenekler& ICRA_ASAMALARI();
inline const QString VARSAYILAN_ASAMA = QStringLiteral("haciz_sonrasi");

// The unverified mark after an item's name: two blanks, a middle dot, the word.
inline const QString DOGRULANMADI_EKI = QStringLiteral("  · DOĞRULANMADI");

// "1.234,56 TL": exactly two decimals, "." between thousands, "," before the decimals; a negative
// amount starts with "-". Rounded to the kuruş, half away from zero.
QString tl(double tutar);

// An amount typed into a result cell: "1.250,50", "1250,50", "1.250", "1250.50" (a lone dot with
// one or two digits after it is a decimal point), with or without "TL". Nothing when the text
// does not read as an amount (blank, letters, mixed notations).
std::optional<double> tutar_oku(const QString& metin);

// One row of a shown result: its name without the mark, the server's amount and the current one.
struct Satir
{
    QString ad;
    double ozgun = 0;
    double tutar = 0;
    bool elle = false;   // the user changed this row's amount
};

// The total of a result (nothing shown: 0):
// - a total that is not the sum of its items: the server's total, plus the sum of (current −
//   server amount) over the rows the user changed, so that an edit moves it by its difference;
// - a result with `anapara`: the principal plus the sum of the current amounts;
// - otherwise the sum of the current amounts.
// Sums are taken in kuruş.
double toplam(const std::optional<Kayit>& sonuc, const QList<Satir>& satirlar);
// "Toplam (anapara + faiz)" for a result with `anapara`, else "Toplam".
QString toplam_etiketi(const std::optional<Kayit>& sonuc);
// The total label's text: the label, ": " and the total as tl.
QString toplam_metni(const std::optional<Kayit>& sonuc, const QList<Satir>& satirlar);

// The result as plain text, one line each: the title; "- name: amount" per row; the total line;
// "Not: …" per warning; the closing line with `bugun` as DD.MM.YYYY. Empty without a result.
QString sonuc_metni(const std::optional<Kayit>& sonuc, const QList<Satir>& satirlar, const QDate& bugun);

// The court type guessed from a case file's unit type: "sulh", "tuketici" or "asliye" (also
// without a case file). The unit type is lower-cased the Turkish way ("TÜKETİCİ" counts).
QString mahkeme_tahmini(const std::optional<Kayit>& dosya);
// The party count to start with: the case file's number of parties, at least 2, at most 50.
int taraf_sayisi_tahmini(const std::optional<Kayit>& dosya);
// The case file's value in dispute, 0 when it has none or no case file is given.
double dosya_degeri(const std::optional<Kayit>& dosya);

} // namespace hesaplama
