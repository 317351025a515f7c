// Feedback to the makers: the checks of a new item (as the client checks it), the user's own
// list, and the maintainer's commands that list unanswered items and answer one without the
// HTTP server running.
#pragma once

#include "depo.h"
#include "ortak.h"

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace sunucu {

// Kinds in display order.
const std::vector<std::string>& GERI_BILDIRIM_TURLERI();
// Trimmed text, counted in characters (code points).
constexpr std::size_t GERI_BILDIRIM_ASGARI = 5;
constexpr std::size_t GERI_BILDIRIM_AZAMI = 10000;

struct GeriBildirim {
    std::string tur, metin;
    std::optional<std::string> ekran;
    std::string surum;
};

// Reads a request body; answers tur_gecersiz (kind not one of the four), metin_bos (fewer than
// GERI_BILDIRIM_ASGARI characters once trimmed) or gecersiz_bilgi (too long, wrong types).
GeriBildirim geri_bildirim_oku(const Json& govde);
void geri_bildirim_ekle(Depo& depo, const std::string& hesap_id, const GeriBildirim& g);
// The account's own items, newest first, each with `cevap` (null until answered).
Json geri_bildirim_listesi(Depo& depo, const std::string& hesap_id);
// Sets the makers' answer; false when there is no such item.
bool geri_bildirim_cevapla(Depo& depo, long long id, const std::string& cevap);

// The maintainer's commands, run in place of the server:
//   --veri KLASOR --geri-bildirimler                 unanswered items, oldest first
//   --veri KLASOR --geri-bildirim-cevapla ID METIN   answers an item
// Returns the exit code, or nothing when the arguments name no such command.
std::optional<int> bakim_komutu(const QStringList& argumanlar);

}  // namespace sunucu
