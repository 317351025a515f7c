// Statute texts: the table of the laws the program knows (veri/kanunlar.json) and the
// legislation source the server copies articles from.
//
// The legislation source (option --mevzuat-adresi URL, http or https, e.g. a mirror of the
// official legislation information system) answers one request per article:
//
//   GET {URL}/madde?kanun_no=5237&madde=89        (Accept: application/json)
//
//   200 {"baslik": "Kasten yaralama" | null, "metin": "(1) Kasten başkasının vücuduna ..."}
//       "metin" is the article's text (not empty); "baslik" its heading, absent or null when the
//       article has none. Other keys are ignored.
//   404 the law has no article of that number (repealed, or never existed).
//   Anything else (another status, a body that is not such an object, more than 512 KiB, no answer
//   within the time limit) counts as the source being unreachable.
//
// User and password in the URL are sent as basic authentication and never logged. Articles are
// kept in the table mevzuat_maddeleri: a copy younger than a week is answered without asking the
// source; an older one is refreshed when the source answers and still answered when it does not.
#pragma once

#include <string>
#include <vector>

#include <QString>

namespace sunucu {

struct Kanun {
    std::string kod;                  // code on the wire: "TCK", "HMK", "İİK", "AVK", ...
    std::string ad;                   // official name: "Türk Ceza Kanunu"
    int no = 0;                       // law number: 5237
    int madde_sayisi = 0;             // the last numbered article (added and provisional ones aside)
    bool madde_sayisi_kesin = false;  // false: the count is not verified, so never refused on
    std::string kaynak;               // the law's page on mevzuat.gov.tr
    std::vector<QString> kisaltmalar; // written forms matched with their capitals ("TCK", "Av. K.")
    std::vector<QString> adlar;       // names matched in any case and with suffixes ("İş Kanunu")
    std::vector<QString> once_olmaz;  // words that before a name make it another law ("Basın")
};

// The table, read once from the program's data.
const std::vector<Kanun>& kanunlar();
// A law by its code, any of its written forms or names (any case), or its number; null if none.
const Kanun* kanun_bul(const std::string& ad);
const Kanun* kanun_numarasi(int no);

// Folds Turkish letters and typographic apostrophes to ASCII one character for one (İ→I, ş→s,
// ’→'), so positions in the folded text are positions in the original.
QString mevzuat_katla(const QString& metin);

}  // namespace sunucu
