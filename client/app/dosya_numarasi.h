#pragma once
// The number that names a case file in headings and titles.

#include "kayit.h"

#include <optional>

// The number record of "ilk_derece", else "icra", else "savcilik"; none without one. Of two
// records of the same authority, the one with a number.
std::optional<Kayit> ana_numara(const Kayit& dosya);
