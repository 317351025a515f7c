#pragma once
// The excuse petition for a hearing the lawyer cannot attend because of another one on the same
// day: the date texts, the label of the other case, and the fixed-text body under the case
// file's letterhead. Pure: the records are fetched by the caller.

#include "kayit.h"

#include <QString>
#include <optional>

namespace mazeret {

// "04.03.2026 günü, saat 10:00" from a calendar entry's local start; without ", saat …" for an
// entry without a time. "[tarih]" when the start cannot be read.
QString tarih_metni(const Kayit& giris);

// "HH:MM" of an entry's local start, or nothing for an entry without a time (or an unreadable
// start).
std::optional<QString> saat(const Kayit& giris);

// Whether the other entry's own case label is used (it has one, or it names no case file);
// otherwise the caller fetches the other case file for `diger_etiketi`.
bool etiketten_mi(const Kayit& diger);

// "{court} {number} Esas", "{court}" or "{number} Esas" with the parts present, or
// "[mahkeme ve esas no]". The parts come from the entry's label ("2025/41 · İstanbul 3. Asliye
// Hukuk") when `etiketten_mi`, else from `diger_dosya` (first number record's esas_no and the
// unit); none means the fetch failed. An office running number ("Dosya 7") is no docket number
// and never reads "Dosya 7 Esas".
QString diger_etiketi(const Kayit& diger, const std::optional<Kayit>& diger_dosya = std::nullopt);

// The body: the letterhead without subject lines, subject, the three numbered points, result
// and request, and the date and signature lines to fill in. `diger_etiket` is plain text.
QString govde(const Kayit& dosya, const Kayit& durusma, const Kayit& diger, const QString& diger_etiket);

} // namespace mazeret
