#include "atiflar.h"

#include "sunucu.h"

namespace sunucu {

std::vector<KanunAtfi> kanun_atiflari(const std::string&) { return {}; }

std::optional<KanunAtfi> ilk_kanun_atfi(const std::string& metin)
{
    auto hepsi = kanun_atiflari(metin);
    if (hepsi.empty())
        return std::nullopt;
    return hepsi.front();
}

bool bilinmeyen_kanun_atfi(const std::string&) { return false; }

bool karar_kutuphanede(const std::vector<KutuphaneKarari>&, const std::string&) { return false; }

std::vector<KutuphaneKarari> Sunucu::okunur_kararlar(const Baglam&) { return {}; }

bool Sunucu::karar_kutuphanede(const Baglam& b, const std::string& atif_metni)
{
    return sunucu::karar_kutuphanede(okunur_kararlar(b), atif_metni);
}

}  // namespace sunucu
