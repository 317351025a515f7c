#include "dosya_numarasi.h"

std::optional<Kayit> ana_numara(const Kayit& dosya)
{
    // The first authority present decides; of two records of it, the one with a number.
    const Kayit numaralar = kayit::liste(dosya, "numaralar");
    for (const char* makam : {"ilk_derece", "icra", "savcilik"}) {
        std::optional<Kayit> ilk;
        for (const Kayit& n : numaralar) {
            if (!n.is_object() || kayit::metin(n, "makam") != QLatin1String(makam))
                continue;
            if (!kayit::metin(n, "esas_no").isEmpty())
                return n;
            if (!ilk)
                ilk = n;
        }
        if (ilk)
            return ilk;
    }
    return std::nullopt;
}
