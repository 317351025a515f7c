#pragma once
// One Turkish way of writing names and amounts, whatever the language of the operating system.
// Pure functions: no state, no QLocale (amounts and names never follow the system's locale).

#include "kayit.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace bicim {

// Turkish upper case: i → İ and ı → I first, then the general Unicode rule. Null gives "".
QString tr_buyuk(const QString& metin);
// Turkish lower case: I → ı and İ → i first, then the general Unicode rule.
QString tr_kucuk(const QString& metin);

// Initials of the first word of `ad` and of `soyad` (or of the second word of `ad` when `soyad`
// has no word), upper-cased the Turkish way; "?" when nothing is left.
QString bas_harfler(const QString& ad, const QString& soyad);

// The line under the user's name: "Baro sicil no. {sicil} · {baro}" for a lawyer, with blanks and
// "·" trimmed from both ends; "ID. {calisan_id}" for office staff.
QString kimlik_satiri(const Kayit& profil);

// "Only digits": ASCII 0–9, at least one (other scripts' digits are no registration number or code).
bool yalniz_rakam(const QString& metin);
// Has "@" and a "." after the last "@".
bool eposta_bicimi_uygun(const QString& eposta);

// A person's name and surname joined by a blank, trimmed.
QString tam_ad(const Kayit& kisi);

// The short label of a case file: the part of its label before the first " · " (the esas number).
QString kisa_dosya(const QString& dosya_etiketi);

// The non-empty parts joined by " · " (second lines such as "2026/12 E. · Salon 3").
QString noktali(const QStringList& parcalar);

// "Av. Ad Soyad" for a lawyer, "Ad Soyad" otherwise, trimmed.
QString gorunen_ad(const Kayit& profil);

// Money text: "98.500 ₺", "98.500,25 ₺", "−1.234,50 ₺" (U+2212); "—" alone for no amount.
// A value that is not a finite number is shown as no amount.
QString para(std::optional<double> tutar);
inline QString para(double tutar) { return para(std::optional<double>(tutar)); }
// The same for a record value: a number, decimal text ("1234.5"), or null/absent. Any other value
// (a word, a boolean, a list) has no amount to show and gives "—".
QString para(const Kayit& deger);

// Text that is not an amount. The caller turns it into its own message.
class TutarHatasi : public std::invalid_argument
{
public:
    explicit TutarHatasi(const QString& girdi)
        : std::invalid_argument("gecersiz tutar"), girdi(girdi) {}
    QString girdi;
};

// Reads an amount typed by the user: "72.000,75", "72.000", "72000.75", "12,5 ₺". Blank text gives
// std::nullopt (no amount). Only ASCII digits, one decimal separator and a leading "-" are
// accepted; anything else throws TutarHatasi.
std::optional<double> tutar_coz(const QString& metin);

} // namespace bicim
