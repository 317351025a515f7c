// The community's maintainer command, which works on the data folder without the HTTP server.
#pragma once

#include "depo.h"

#include <QStringList>

#include <optional>
#include <string>

namespace sunucu {

enum class DogrulamaSonucu { Dogrulandi, ZatenDogrulanmis, HesapYok, AvukatDegil };

// Marks the lawyer account with this e-mail address (trimmed, case-insensitive) as verified.
// Only lawyers are verified: verification vouches for a bar and registry number.
DogrulamaSonucu hesap_dogrula(Depo& depo, const std::string& eposta, std::string* ad = nullptr);

// `--veri KLASOR --hesap-dogrula EPOSTA`: prints one line; 0 when the account is (now) verified,
// 1 when there is no such lawyer account, 2 for wrong arguments. Nothing when the arguments name
// another command.
std::optional<int> hesap_dogrulama_komutu(const QStringList& argumanlar);

}  // namespace sunucu
