/*
 * Builds one constant profile record on the first call and returns that same record afterwards.
 */
#include "gelistirme.h"

namespace gelistirme {

const Kayit& PROFIL()
{
    static const Kayit p = {
        {"tur", "avukat"},
        {"ad", "Deneme"},
        {"soyad", "Avukat"},
        {"baro", "İstanbul Barosu"},
        {"sicil", "00000"},
        {"dogrulandi", false},
    };
    return p;
}

} // namespace gelistirme
