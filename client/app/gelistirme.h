#pragma once
// The serverless development view: the fixed profile the session is opened with when no server
// address is configured.

#include "kayit.h"

namespace gelistirme {
// A lawyer profile: Deneme Avukat of the İstanbul bar, not verified.
const Kayit& PROFIL();
} // namespace gelistirme
