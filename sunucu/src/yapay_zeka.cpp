#include "yapay_zeka.h"

#include <httplib.h>

#include <QUrl>

namespace sunucu::yz {

namespace {

constexpr std::size_t AZAMI_CEVAP = 4 * 1024 * 1024;

// Some models wrap the object in a Markdown code fence even when asked for JSON.
std::string citten_ayir(std::string s)
{
    s = kirp(s);
    if (s.rfind("```", 0) == 0) {
        const std::size_t satir = s.find('\n');
        const std::size_t son = s.rfind("```");
        if (satir != std::string::npos && son != std::string::npos && son > satir)
            s = kirp(s.substr(satir + 1, son - satir - 1));
    }
    return s;
}

}  // namespace

bool adres_gecerli(const std::string& adres)
{
    const QUrl u(qs(adres), QUrl::StrictMode);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
           !u.host().isEmpty() && u.userInfo().isEmpty() && !u.hasQuery() && !u.hasFragment();
}

Json sor(const Saglayici& s, const std::string& islem, const std::vector<Mesaj>& mesajlar, int sure_ms, std::string* neden)
{
    auto yz_hatasi = [&](const std::string& n) {
        if (neden)
            *neden = n;
        hata(502, "yz_hatasi");
    };
    const QUrl u(qs(s.adres));
    const bool guvenli = u.scheme() == QLatin1String("https");
    const int port = u.port(guvenli ? 443 : 80);
    std::string yol = ss(u.path(QUrl::FullyEncoded));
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
    if (!s.anahtar.empty())
        basliklar.emplace("Authorization", "Bearer " + s.anahtar);

    httplib::Client istemci(ss(u.scheme() + QStringLiteral("://") + u.host(QUrl::FullyEncoded)) + ":" +
                            std::to_string(port));
    istemci.set_connection_timeout(std::min(sure_ms, 15000) / 1000, (std::min(sure_ms, 15000) % 1000) * 1000);
    istemci.set_read_timeout(sure_ms / 1000, (sure_ms % 1000) * 1000);
    istemci.set_write_timeout(30, 0);
    istemci.set_follow_location(false);
    httplib::Result r = istemci.Post(yol.c_str(), basliklar, govde.dump(), "application/json");
    if (!r)
        yz_hatasi("bağlantı: " + httplib::to_string(r.error()));
    if (r->status < 200 || r->status >= 300)
        yz_hatasi("HTTP " + std::to_string(r->status));
    if (r->body.size() > AZAMI_CEVAP)
        yz_hatasi("cevap çok büyük");
    Json j;
    try {
        const Json cevap = Json::parse(r->body);
        const Json& icerik = cevap.at("choices").at(0).at("message").at("content");
        if (!icerik.is_string())
            yz_hatasi("içerik metin değil");
        j = Json::parse(citten_ayir(icerik.get<std::string>()));
    } catch (const Json::exception&) {
        yz_hatasi("cevap JSON değil");
    }
    if (!j.is_object())
        yz_hatasi("içerik JSON nesnesi değil");
    return j;
}

// ---- Prompts ----------------------------------------------------------------------------------

namespace {

const char* const ORTAK_KURALLAR =
    "Türkiye'de çalışan bir avukata yardım ediyorsun. Yazdığın her şey öneridir; avukat kontrol edip "
    "kabul eder. Yalnızca istenen JSON nesnesini döndür; açıklama, Markdown ya da kod bloğu ekleme. "
    "Bilmediğin bir bilgiyi uydurma. ";

}  // namespace

std::string duzelt_talimati(bool uslup)
{
    std::string t = ORTAK_KURALLAR;
    t += "Görevin: sana JSON olarak verilen paragrafların Türkçe yazım, noktalama ve dilbilgisi hatalarını "
         "düzeltmek (Türk Dil Kurumu yazım kuralları). ";
    if (uslup)
        t += "Ayrıca üslubu hukuk yazısına yakışır, açık ve resmî hâle getir; anlamı, olguları, tarihleri, "
             "sayıları, adları ve kanun atıflarını değiştirme. ";
    else
        t += "Yalnızca yazım hatalarını düzelt; cümle yapısını, kelime seçimini ve üslubu değiştirme. ";
    t += "Her paragrafı ayrı düzelt: paragrafları birleştirme, bölme, silme ya da yeni paragraf ekleme. "
         "Hatasız bir paragrafı aynen geri ver. Cevabın şu biçimde olsun: "
         "{\"paragraflar\": [\"...\"]} — gönderilen paragraf sayısı kadar metin, aynı sırayla.";
    return t;
}

std::string revize_talimati()
{
    std::string t = ORTAK_KURALLAR;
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
    std::string t = ORTAK_KURALLAR;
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
    std::string t = ORTAK_KURALLAR;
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
    std::string turler, yetki;
    for (const std::string& s : evrak_turleri)
        turler += (turler.empty() ? "" : ", ") + s;
    for (const std::string& s : yetkiler)
        yetki += (yetki.empty() ? "" : ", ") + s;
    std::string t = ORTAK_KURALLAR;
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
