// The AI provider: an OpenAI-compatible chat-completions service (address, model and key from
// the server's options), asked for a JSON object and nothing else. Also the server's prompts:
// the rules the model follows live here, not in the client.
#pragma once

#include "ortak.h"

#include <string>
#include <utility>
#include <vector>

namespace sunucu::yz {

// The operations, as the provider's header "X-Avelora-Islem" names them.
constexpr const char* DUZELT = "yz_duzelt";
constexpr const char* REVIZE = "yz_revize";
constexpr const char* TASLAK = "yz_taslak";
constexpr const char* YARDIM = "yz_yardim";
constexpr const char* BELGE_TANI = "yz_belge_tani";

struct Saglayici {
    std::string adres;     // base of the API, e.g. "https://api.example.com/v1"
    std::string model;
    std::string anahtar;   // never logged, never answered
    int kisa_sure_ms = 110 * 1000;   // correction, help, document recognition (the client waits 120 s)
    int uzun_sure_ms = 290 * 1000;   // drafting and revision (the client waits 300 s)
    bool var() const { return !adres.empty(); }
};

// True for an address the client can reach: http or https with a host.
bool adres_gecerli(const std::string& adres);

// One message of the conversation sent to the model ("system", "user", "assistant").
struct Mesaj {
    std::string rol, metin;
};

// Personal identifiers masked before a text leaves for the provider and put back in its answer:
// T.C. identity numbers (checksum verified), IBANs, telephone numbers and e-mail addresses become
// "[TCKN_1]", "[IBAN_1]", "[TELEFON_1]", "[EPOSTA_1]" (the same value, the same mark). Names of
// persons and institutions are not masked.
class Maske {
public:
    std::string gizle(const std::string& metin);
    std::string ac(const std::string& metin) const;
    Json ac(const Json& deger) const;   // every text inside, keys too
    std::size_t sayi() const { return isaretler_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> isaretler_;   // mark, value
};

// A T.C. identity number's check digits hold.
bool tckn_gecerli(const std::string& rakamlar);

// Asks the provider; the answer's content parsed as a JSON object. Every failure (no connection,
// time-out, a status other than 2xx, an answer or content that is not a JSON object) throws
// `yz_hatasi` (502), with the reason for the server's log in `neden` (never the key nor the text).
// Holds no lock: call it with the server's lock let go.
Json sor(const Saglayici& s, const std::string& islem, const std::vector<Mesaj>& mesajlar, int sure_ms,
         std::string* neden = nullptr);

// The instructions (system prompts) of each operation.
std::string duzelt_talimati(bool uslup);
std::string revize_talimati();
std::string taslak_talimati(const std::string& tur_adi);
std::string yardim_talimati();
std::string belge_tani_talimati(const std::vector<std::string>& evrak_turleri, const std::vector<std::string>& yetkiler);

}  // namespace sunucu::yz
