/*
 * Sends chat messages to a configured model service and returns the JSON object found in its
 * answer, hides personal identifiers behind markers, and builds the Turkish instructions for each
 * kind of request. sor sends the messages exactly as it gets them, so masking is left to its
 * caller. The pairs of marker and value live in the Maske object, so an answer can be opened only
 * with the object that hid the text. Each instruction text starts with the same common rules and
 * ends with the JSON shape the model is to return.
 */
#include "yapay_zeka.h"

#include <httplib.h>

#include <QRegularExpression>
#include <QUrl>

namespace sunucu::yz {

namespace {

constexpr std::size_t YZ_AZAMI_CEVAP = 4 * 1024 * 1024;

// Some models wrap the object in a Markdown code fence even when asked for JSON.
std::string yz_citten_ayir(std::string s)
{
    // Trimming comes first because the fence is only recognised at position 0.
    s = kirp(s);
    if (s.rfind("```", 0) == 0) {
        // The whole first line goes, with any language tag after the fence. If the opening fence
        // is the only one, rfind returns 0, which is not beyond the line break, and the text stays
        // as it was.
        const std::size_t satir = s.find('\n');
        const std::size_t son = s.rfind("```");
        if (satir != std::string::npos && son != std::string::npos && son > satir)
            s = kirp(s.substr(satir + 1, son - satir - 1));
    }
    return s;
}

}  // namespace

// A query or fragment is refused because sor uses only the scheme, host, port and path and would
// silently lose the rest. User info is refused too; the key has its own field.
bool adres_gecerli(const std::string& adres)
{
    const QUrl u(qs(adres), QUrl::StrictMode);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
           !u.host().isEmpty() && u.userInfo().isEmpty() && !u.hasQuery() && !u.hasFragment();
}

// Returns a JSON object or leaves through hata. The code after each check relies on hata not
// returning: r is dereferenced right after the test for a missing response. neden may be null;
// otherwise it receives the detail, while the error raised for most failures carries just the
// general code.
Json sor(const Saglayici& s, const std::string& islem, const std::vector<Mesaj>& mesajlar, int sure_ms, std::string* neden)
{
    auto yz_hatasi = [&](const std::string& n) {
        if (neden)
            *neden = n;
        hata(502, "yz_hatasi");
    };
    const QUrl u(qs(s.adres));
    const bool guvenli = u.scheme() == QLatin1String("https");
    // An explicit port in the address wins; 443 or 80 fills in when there is none.
    const int port = u.port(guvenli ? 443 : 80);
    std::string yol = ss(u.path(QUrl::FullyEncoded));
    // Trailing slashes go so that the join has exactly one: "/v1/" becomes "/v1/chat/completions",
    // and an empty path gives "/chat/completions".
    while (!yol.empty() && yol.back() == '/')
        yol.pop_back();
    yol += "/chat/completions";

    Json govde = Json::object();
    govde["model"] = s.model;
    Json liste = Json::array();
    for (const Mesaj& m : mesajlar)
        liste.push_back({{"role", m.rol}, {"content", m.metin}});
    govde["messages"] = std::move(liste);
    govde["response_format"] = {{"type", "json_object"}};
    govde["temperature"] = 0.2;

    httplib::Headers basliklar{{"X-Avelora-Islem", islem}, {"Accept", "application/json"}};
    // With an empty key the header is left out altogether, which suits a service that needs no
    // key.
    if (!s.anahtar.empty())
        basliklar.emplace("Authorization", "Bearer " + s.anahtar);

    httplib::Client istemci(ss(u.scheme() + QStringLiteral("://") + u.host(QUrl::FullyEncoded)) + ":" +
                            std::to_string(port));
    // httplib takes seconds and microseconds: a sure_ms of 2500 becomes 2 s and 500000 µs.
    // Connecting is capped at 15 s however long the caller will wait for the answer.
    istemci.set_connection_timeout(std::min(sure_ms, 15000) / 1000, (std::min(sure_ms, 15000) % 1000) * 1000);
    istemci.set_read_timeout(sure_ms / 1000, (sure_ms % 1000) * 1000);
    istemci.set_write_timeout(30, 0);
    // A redirect is not followed, so the key and the text go to the configured host alone; the 3xx
    // status then fails the check below.
    istemci.set_follow_location(false);
    httplib::Result r = istemci.Post(yol.c_str(), basliklar, govde.dump(), "application/json");
    if (!r)
        yz_hatasi("bağlantı: " + httplib::to_string(r.error()));
    if (r->status < 200 || r->status >= 300)
        yz_hatasi("HTTP " + std::to_string(r->status));
    if (r->body.size() > YZ_AZAMI_CEVAP)
        yz_hatasi("cevap çok büyük");
    Json j;
    // at() throws for a missing key or an empty choices list, so an answer of the wrong shape ends
    // in the same catch as text that is not JSON.
    try {
        const Json cevap = Json::parse(r->body);
        const Json& secenek = cevap.at("choices").at(0);
        // finish_reason can be null, and value() with a string default would throw on that; the
        // type is tested first and a null counts as empty.
        const std::string bitis = secenek.value("finish_reason", Json("")).is_string()
                                      ? secenek.value("finish_reason", std::string())
                                      : std::string();
        const Json& mesaj = secenek.at("message");
        // A null or blank refusal is no refusal. A real one gets 422 instead of 502, so the caller
        // can tell it from a failed service.
        if (bitis == "content_filter" || (mesaj.contains("refusal") && mesaj["refusal"].is_string() &&
                                          !kirp(mesaj["refusal"].get<std::string>()).empty())) {
            if (neden)
                *neden = "model reddetti";
            hata(422, "yz_cevap_yok", {{"neden", "reddedildi"}});
        }
        // Tested before the content is parsed, since a cut answer is usually broken JSON and would
        // otherwise be reported as such.
        if (bitis == "length") {
            if (neden)
                *neden = "cevap uzunluk sınırında kesildi";
            hata(502, "yz_hatasi", {{"neden", "kesildi"}});
        }
        const Json& icerik = mesaj.at("content");
        if (!icerik.is_string())
            yz_hatasi("içerik metin değil");
        // Second parse: the content is itself a text that holds the JSON object.
        j = Json::parse(yz_citten_ayir(icerik.get<std::string>()));
    } catch (const Json::exception&) {
        yz_hatasi("cevap JSON değil");
    }
    // A bare array, number or string parses well but is refused here, so callers can look up keys
    // directly.
    if (!j.is_object())
        yz_hatasi("içerik JSON nesnesi değil");
    return j;
}

// ---- Masking ----------------------------------------------------------------------------------

bool tckn_gecerli(const std::string& r)
{
    if (r.size() != 11 || r[0] == '0')
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        if (r[i] < '0' || r[i] > '9')
            return false;
        d[i] = r[i] - '0';
    }
    // The array counts from 0, so tek sums the 1st, 3rd, 5th, 7th and 9th digits and cift the 2nd,
    // 4th, 6th and 8th.
    const int tek = d[0] + d[2] + d[4] + d[6] + d[8], cift = d[1] + d[3] + d[5] + d[7];
    // The extra +10 keeps the remainder from being negative: tek 2 and cift 20 give 14 - 20 = -6,
    // which becomes 4.
    const int onuncu = ((tek * 7 - cift) % 10 + 10) % 10;
    int toplam = 0;
    for (int i = 0; i < 10; ++i)
        toplam += d[i];
    // toplam includes the tenth digit, so both check digits must fit.
    return onuncu == d[9] && toplam % 10 == d[10];
}

std::string Maske::gizle(const std::string& metin)
{
    struct Tur {
        const char* ad;
        QRegularExpression desen;
    };
    // Built once, on the first call. The order matters: each pass reads the output of the one
    // before, and with e-mail addresses first, a phone number used as the name part of an address
    // is hidden with it instead of being cut out of it.
    static const Tur TURLER[] = {
        {"EPOSTA", QRegularExpression(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}"))},
        {"IBAN", QRegularExpression(QStringLiteral("\\bTR\\d{2}(?:[ ]?\\d){22}\\b"), QRegularExpression::CaseInsensitiveOption)},
        {"TCKN", QRegularExpression(QStringLiteral("(?<![\\d/.,])[1-9]\\d{10}(?![\\d/])"))},
        {"TELEFON", QRegularExpression(QStringLiteral("(?<![\\d/])(?:(?:\\+90|0)[ -]?\\(?[2-5]\\d{2}\\)?|\\(?5\\d{2}\\)?)"
                                                      "[ .-]?\\d{3}[ .-]?\\d{2}[ .-]?\\d{2}(?![\\d/])"))},
    };
    QString sonuc = qs(metin);
    for (const Tur& t : TURLER) {
        QString yeni;
        qsizetype son = 0;
        // Match positions refer to sonuc, so the new text grows in yeni and replaces sonuc only
        // after the last match.
        auto it = t.desen.globalMatch(sonuc);
        while (it.hasNext()) {
            const auto m = it.next();
            const std::string deger = ss(m.captured(0));
            // son does not move here, so an eleven-digit number that fails the check is copied
            // unchanged with the next piece.
            if (std::string(t.ad) == "TCKN" && !tckn_gecerli(deger))
                continue;
            // The same value under the same type gets its earlier marker again, also across calls
            // on this object. Values are compared as written: one phone number with and without
            // spaces gets two markers, and each opens to its own spelling.
            std::string isaret;
            for (const auto& [i, d] : isaretler_)
                if (d == deger && i.rfind(std::string("[") + t.ad + "_", 0) == 0)
                    isaret = i;
            if (isaret.empty()) {
                // Numbering runs per type: with [TCKN_1] and [TELEFON_1] held, the next TCKN
                // becomes [TCKN_2].
                int n = 1;
                for (const auto& [i, d] : isaretler_)
                    n += i.rfind(std::string("[") + t.ad + "_", 0) == 0 ? 1 : 0;
                isaret = std::string("[") + t.ad + "_" + std::to_string(n) + "]";
                isaretler_.emplace_back(isaret, deger);
            }
            yeni += sonuc.mid(son, m.capturedStart(0) - son) + qs(isaret);
            son = m.capturedEnd(0);
        }
        yeni += sonuc.mid(son);
        sonuc = yeni;
    }
    return ss(sonuc);
}

// A marker this object never gave out stays in the text. The closing bracket keeps [TCKN_1] from
// matching inside [TCKN_10], so the order of replacement does not matter.
std::string Maske::ac(const std::string& metin) const
{
    std::string s = metin;
    for (const auto& [isaret, deger] : isaretler_) {
        std::size_t i = 0;
        while ((i = s.find(isaret, i)) != std::string::npos) {
            s.replace(i, isaret.size(), deger);
            // Continues after the inserted value, so that value is not searched again for the same
            // marker.
            i += deger.size();
        }
    }
    return s;
}

Json Maske::ac(const Json& deger) const
{
    if (isaretler_.empty())
        return deger;
    if (deger.is_string())
        return ac(deger.get<std::string>());
    if (deger.is_array()) {
        Json j = Json::array();
        for (const Json& d : deger)
            j.push_back(ac(d));
        return j;
    }
    if (deger.is_object()) {
        Json j = Json::object();
        // Keys are opened as well as values, because a model may use a marker as a key.
        for (auto it = deger.begin(); it != deger.end(); ++it)
            j[ac(it.key())] = ac(it.value());
        return j;
    }
    return deger;
}

// ---- Prompts ----------------------------------------------------------------------------------

namespace {

// Ends with a space because the task text is appended directly.
const char* const YZ_ORTAK_KURALLAR =
    "Türkiye'de çalışan bir avukata yardım ediyorsun. Yazdığın her şey öneridir; avukat kontrol edip "
    "kabul eder. Yalnızca istenen JSON nesnesini döndür; açıklama, Markdown ya da kod bloğu ekleme. "
    "Bilmediğin bir bilgiyi uydurma. ";

}  // namespace

std::string duzelt_talimati(bool uslup)
{
    std::string t = YZ_ORTAK_KURALLAR;
    t += "Görevin: sana JSON olarak verilen paragrafların Türkçe yazım, noktalama ve dilbilgisi hatalarını "
         "düzeltmek (Türk Dil Kurumu yazım kuralları). ";
    if (uslup)
        t += "Ayrıca üslubu hukuk yazısına yakışır, açık ve resmî hâle getir; anlamı, olguları, tarihleri, "
             "sayıları, adları ve kanun atıflarını değiştirme. ";
    else
        t += "Yalnızca yazım hatalarını düzelt; cümle yapısını, kelime seçimini ve üslubu değiştirme. ";
    // Same count and same order let the corrected paragraphs be matched to the sent ones by
    // position.
    t += "Her paragrafı ayrı düzelt: paragrafları birleştirme, bölme, silme ya da yeni paragraf ekleme. "
         "Hatasız bir paragrafı aynen geri ver. Cevabın şu biçimde olsun: "
         "{\"paragraflar\": [\"...\"]} — gönderilen paragraf sayısı kadar metin, aynı sırayla.";
    return t;
}

std::string revize_talimati()
{
    std::string t = YZ_ORTAK_KURALLAR;
    t += "Görevin: avukatın seçtiği paragrafları onun isteğine göre yeniden yazmak. Hukuk dilinde, açık ve "
         "resmî yaz. Dosya bilgisi verildiyse onunla çelişme; verilmeyen olguları uydurma, eksik bilgi için "
         "köşeli parantez içinde yer bırak (ör. \"[tebliğ tarihi]\"). Kanun maddelerine \"TBK m. 315\" "
         "biçiminde atıf yap; yalnızca var olduğundan emin olduğun yargı kararlarını an. Cevabın şu biçimde "
         "olsun: {\"paragraflar\": [\"...\"], \"atiflar\": [{\"tur\": \"kanun\" ya da \"karar\", "
         "\"metin\": \"atfın metinde yazıldığı hâli\"}]}.";
    return t;
}

std::string taslak_talimati(const std::string& tur_adi)
{
    std::string t = YZ_ORTAK_KURALLAR;
    // tur_adi goes into the sentence as it is, between quotation marks. The model is told to
    // repeat each bracketed gap word for word under eksikler, so an entry there can be found in
    // the text.
    t += "Görevin: avukatın anlattığı olaydan bir \"" + tur_adi +
         "\" taslağı yazmak. Türk usul hukukunun biçimine uy: başlıklar (AÇIKLAMALAR, HUKUKİ SEBEPLER, DELİLLER, "
         "SONUÇ VE İSTEM gibi), numaralı maddeler, sağa yaslı tarih ve imza satırı. Dosya bilgisi verildiyse "
         "mahkemeyi, numaraları ve tarafları ondan al. Bilmediğin her bilgi için metinde köşeli parantez "
         "içinde yer bırak (ör. \"[davalının adresi]\") ve aynı ifadeyi eksikler listesine yaz. Kanun "
         "maddelerine \"HMK m. 119\" biçiminde atıf yap; yalnızca var olduğundan emin olduğun yargı "
         "kararlarını mahkemesi, esas ve karar numarasıyla an. Cevabın şu biçimde olsun: "
         "{\"hitap\": \"mahkeme ya da makam hitabı\", \"konu\": \"...\", \"bloklar\": [{\"tur\": \"baslik\" | "
         "\"madde\" | \"sag\" | \"paragraf\", \"metin\": \"...\"}], \"atiflar\": [{\"tur\": \"kanun\" ya da "
         "\"karar\", \"metin\": \"atfın metinde yazıldığı hâli\"}], \"eksikler\": [\"...\"], \"notlar\": "
         "\"avukata kısa not\"}.";
    return t;
}

std::string yardim_talimati()
{
    std::string t = YZ_ORTAK_KURALLAR;
    // The program's sections are named here as plain text, so a renamed section must be changed
    // here too.
    t += "Sen Avelora büro programının yardım asistanısın. Programın kullanımıyla ilgili soruları ve avukatın "
         "kendi işiyle ilgili soruları (bu haftaki duruşmalar, açık süreler, bir dosyanın durumu) yanıtla; "
         "yalnızca sana verilen gündem ve dosya bilgisini kullan, kayıtları değiştiremezsin. Hukuki görüş "
         "verme; böyle bir soruda avukatın kendi değerlendirmesini yapması gerektiğini söyle. Kısa ve "
         "Türkçe yanıt ver; Markdown kullanabilirsin (kalın, liste). Programın bölümleri: Bugün, Ajanda "
         "(takvim ve süreler), Dosyalar, Rehber, Evrak, Yazı masası (\"Yapay zekâyla yaz\" ile dilekçe "
         "taslağı), Finans, Kütüphane, Destek. Tebligat Evrak bölümünden belge yüklenerek eklenir; program "
         "tebligatı okuyup süreyi önerir. Cevabın şu biçimde olsun: {\"cevap\": \"Markdown metni\"}.";
    return t;
}

std::string belge_tani_talimati(const std::vector<std::string>& evrak_turleri, const std::vector<std::string>& yetkiler)
{
    // Both lists are joined with ", " and no leading separator; an empty list leaves its place in
    // the sentence empty. "Diğer" is offered even when evrak_turleri does not contain it.
    std::string turler, yetki;
    for (const std::string& s : evrak_turleri)
        turler += (turler.empty() ? "" : ", ") + s;
    for (const std::string& s : yetkiler)
        yetki += (yetki.empty() ? "" : ", ") + s;
    std::string t = YZ_ORTAK_KURALLAR;
    t += "Görevin: bir hukuk bürosuna gelen ya da bürodan giden bir belgenin metnini okuyup evrak kaydı için "
         "öneri çıkarmak. Evrak türü şu listeden biri olsun, hiçbiri uymuyorsa \"Diğer\": " + turler +
         ". Tarihleri YYYY-AA-GG biçiminde ver; metinde olmayanı null bırak. Belge bir vekâletnameyse "
         "\"vekaletname\" nesnesini doldur; özel yetkiler şu anahtarlardan seçilsin: " + yetki +
         ". Cevabın şu biçimde olsun: {\"yon\": \"gelen\" ya da \"giden\", \"evrak_turu\": \"...\", "
         "\"baslik\": \"...\", \"evrak_tarihi\": \"YYYY-AA-GG\" ya da null, \"mahkeme\": ..., \"esas_no\": "
         "\"2026/328\" biçiminde ya da null, \"karar_no\": ..., \"taraflar\": [\"...\"], \"ozet\": \"kısa "
         "özet\", \"beklenen\": \"bundan sonra beklenen iş\" ya da null, \"ara_kararlar\": [\"...\"], "
         "\"sonraki_durusma\": {\"tarih\": \"YYYY-AA-GG\", \"saat\": \"SS:DD\"} ya da null, "
         "\"gerekceli_karar\": true/false, \"bekleyen_oneri\": true/false (kısa karar olup gerekçesi "
         "bekleniyorsa), \"vekaletname\": {\"noter\", \"yevmiye_no\", \"tarih\", \"muvekkil\", "
         "\"ozel_yetkiler\": [...]} ya da null}.";
    return t;
}

}  // namespace sunucu::yz
