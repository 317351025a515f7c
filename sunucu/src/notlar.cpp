// Notes: the text and its type, the reminder time with its offset, the pin, private and done
// marks. Who may see a private note is decided with every other record in erisim_var.
#include "sunucu.h"

namespace sunucu {

namespace {

constexpr int NOT_AZAMI_TUR = 80;   // characters of a note type: a name, not a text
const char* const NOT_BAYRAKLARI[] = {"sabit", "ozel", "yapildi"};

// A text field that is present must be text; absent and null read as empty.
std::string not_metni(const Json& veri, const char* alan)
{
    auto it = veri.find(alan);
    if (it == veri.end() || it->is_null())
        return {};
    if (!it->is_string())
        hata(400, "gecersiz_bilgi", {{"alan", alan}});
    return kirp(it->get<std::string>());
}

}  // namespace

void Sunucu::not_denetle(Json& veri)
{
    const std::string icerik = not_metni(veri, "icerik");
    if (icerik.empty())
        hata(400, "metin_bos", {{"alan", "icerik"}});
    veri["icerik"] = icerik;

    const std::string tur = not_metni(veri, "tur");
    if (qs(tur).size() > NOT_AZAMI_TUR)
        hata(400, "gecersiz_bilgi", {{"alan", "tur"}});
    veri["tur"] = tur.empty() ? std::string("Genel") : tur;

    // A reminder is a moment: a date alone or a time without its offset would be read in some
    // machine's zone and ring at another hour. Kept as sent, with the writer's offset.
    auto it = veri.find("hatirlatma");
    if (it != veri.end() && !it->is_null() && !it->is_string())
        hata(400, "tarih_gecersiz", {{"alan", "hatirlatma"}});
    const std::string hatirlatma = not_metni(veri, "hatirlatma");
    if (hatirlatma.empty()) {
        veri["hatirlatma"] = nullptr;
    } else {
        if (hatirlatma.size() <= 10 || !yerel_an(hatirlatma).isValid())
            hata(400, "tarih_gecersiz", {{"alan", "hatirlatma"}});
        veri["hatirlatma"] = hatirlatma;
    }
}

// Marks left out of a body keep their stored value (a new note's are false), so that an edit
// from an older client never unpins a note or reopens a done reminder.
void Sunucu::not_hazirla(Json& veri, const Satir* onceki)
{
    for (const char* a : NOT_BAYRAKLARI) {
        auto it = veri.find(a);
        if (it == veri.end() || it->is_null())
            veri[a] = onceki ? dogru_mu(onceki->veri, a) : false;
    }
    for (const char* a : {"dosya_id", "kisi_id"})
        if (kimlik_al(veri, a).empty())
            veri[a] = nullptr;
}

// Every key of the note is in the answer, a missing link as null.
void Sunucu::not_disa_ver(Json& j)
{
    for (const char* a : {"dosya_id", "kisi_id", "dosya", "kisi", "hatirlatma"})
        if (!j.contains(a))
            j[a] = nullptr;
    for (const char* a : NOT_BAYRAKLARI)
        j[a] = dogru_mu(j, a);
}

// The value of a pin or done mark: required, and only true or false.
bool Sunucu::not_isareti(const Json& govde)
{
    auto it = govde.find("deger");
    if (it == govde.end() || !it->is_boolean())
        hata(400, "gecersiz_bilgi", {{"alan", "deger"}});
    return it->get<bool>();
}

}  // namespace sunucu
