// Citations in free Turkish text, recognised offline: statute articles ("TCK m. 89", "HMK'nın
// 266. maddesi", "6100 sayılı Kanun'un 266/1 maddesi") against the law table (veri/kanunlar.json),
// and court decisions matched against the decisions of a library.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sunucu {

// One statute citation: the law's code ("TCK", "HMK", "AVK", ...), the article number as digits
// ("89"; a paragraph such as "266/1" is not part of it) and the citation exactly as written in
// the text (a stretch of the text, so that it can be found there again).
struct KanunAtfi {
    std::string kanun;
    std::string madde;
    std::string metin;
};

// Every statute citation of a known law in a text, in the order of the text. A list such as
// "TCK m. 89 ve 90" gives one citation per article, each with the whole list as written.
std::vector<KanunAtfi> kanun_atiflari(const std::string& metin);
std::optional<KanunAtfi> ilk_kanun_atfi(const std::string& metin);

// True when the text cites an article of a law that is not in the table ("213 sayılı Kanun'un
// 5. maddesi", "Vergi Usul Kanunu m. 5", "VUK m. 5").
bool bilinmeyen_kanun_atfi(const std::string& metin);

// One decision of a library as far as its citation is concerned (the fields of a "kararlar"
// record: court key, chamber, numbers, ISO date).
struct KutuphaneKarari {
    std::string mahkeme, daire, esas_no, karar_no, karar_tarihi;
};

// True when a court-decision citation as written ("Yargıtay 4. Hukuk Dairesi'nin 12.03.2019
// tarihli, 2018/1234 E., 2019/567 K. sayılı kararı") names one of these decisions: it must carry
// an E. or K. number that the decision has, and no number, court, chamber or date that
// contradicts the decision (a chamber the decision does not record is a contradiction too).
//
// The server gathers the caller's readable decisions with Sunucu::okunur_kararlar(b) (read once
// for many citations); Sunucu::karar_kutuphanede(b, atif_metni) does both for one citation.
bool karar_kutuphanede(const std::vector<KutuphaneKarari>& kutuphane, const std::string& atif_metni);

}  // namespace sunucu
