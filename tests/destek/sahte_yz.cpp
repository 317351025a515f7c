/*
 * Runs a small HTTP server on its own thread and answers each chat-completion request with a reply
 * chosen by the operation named in a request header. Test code stores replies and delays per
 * operation; the handler records the request, copies the matching reply and sends it. Both sides
 * meet in the maps of one shared struct, guarded by its mutex. Correction requests can instead be
 * answered from their own paragraphs, run through a table of typos. The server must be started
 * before its address means anything.
 */
#include "sahte_yz.h"

#include <httplib.h>

#include <QMap>
#include <QRegularExpression>

#include <chrono>
#include <mutex>
#include <thread>

using ojson = nlohmann::ordered_json;

// Lives on the heap behind ic_, so the request handler can keep a plain pointer to it. The
// server's threads use these members, so the destructor has to end them before this struct goes.
struct SahteYz::Ic
{
    httplib::Server sunucu;
    std::thread is;
    int port = 0;
    // Guards the three maps and yansit, which test code and the server's threads both touch.
    // Mutable so that const readers can lock it; not recursive, so a method holding it must not
    // call another one that locks.
    mutable std::mutex kilit;
    struct Betik
    {
        QByteArray govde;
        int durum = 200;
        int gecikme = 0;
    };
    QMap<QString, Betik> betikler;
    QMap<QString, QList<ojson>> istekler;
    // Overwritten by each request of the operation, while istekler keeps growing until temizle().
    QMap<QString, httplib::Headers> basliklar;
    bool yansit = false;
};

namespace {

// The content travels as a string holding serialised JSON, not as a nested object: {"cevap":"x"}
// is sent as "{\"cevap\":\"x\"}", and the receiver has to parse it a second time.
QByteArray sahte_yz_tamamlama(const ojson& icerik)
{
    const ojson cevap = {
        {"id", "sahte-1"},
        {"object", "chat.completion"},
        {"model", "sahte-model"},
        {"choices", ojson::array({{{"index", 0},
                                   {"message", {{"role", "assistant"}, {"content", icerik.dump()}}},
                                   {"finish_reason", "stop"}}})}};
    return QByteArray::fromStdString(cevap.dump());
}

} // namespace

SahteYz::SahteYz() : ic_(std::make_unique<Ic>()) {}

SahteYz::~SahteYz()
{
    // stop() makes listen_after_bind() return, so the join can finish. Destroying a thread that is
    // still joinable would end the program; after a failed or absent baslat() there is no thread
    // and the join is skipped.
    ic_->sunucu.stop();
    if (ic_->is.joinable())
        ic_->is.join();
}

// Registers the handler, binds the port and only then starts the thread, so the port number is
// settled before anything else can read it. Returns true once the server reports that it is
// running.
bool SahteYz::baslat(int port)
{
    Ic* ic = ic_.get();
    ic->sunucu.Post(R"(/v1/chat/completions)", [ic](const httplib::Request& istek, httplib::Response& yanit) {
        const QString islem = QString::fromStdString(istek.get_header_value("X-Avelora-Islem"));
        Ic::Betik betik;
        bool var = false;
        {
            std::lock_guard<std::mutex> k(ic->kilit);
            // With exceptions turned off, a body that is not JSON is recorded as a discarded
            // value, so the request still counts. The entry is made before a script is looked up,
            // so unscripted operations are recorded too.
            ic->istekler[islem].append(ojson::parse(istek.body, nullptr, false));
            ic->basliklar[islem] = istek.headers;
            var = ic->betikler.contains(islem);
            // A copy, so the answer can be sent after the lock is released and a script replaced
            // meanwhile does not change it.
            if (var)
                betik = ic->betikler.value(islem);
            // Replaces body and status but keeps a delay set with gecikme(), and answers even when
            // the operation has no script.
            if (islem == QLatin1String("yz_duzelt") && ic->yansit) {
                // The paragraphs of the last user message, corrected one by one.
                ojson paragraflar = ojson::array();
                const ojson govde = ojson::parse(istek.body, nullptr, false);
                if (govde.is_object() && govde.contains("messages") && govde["messages"].is_array())
                    for (const ojson& m : govde["messages"])
                        if (m.is_object() && m.value("role", "") == "user" && m.contains("content") && m["content"].is_string()) {
                            const ojson icerik = ojson::parse(m["content"].get<std::string>(), nullptr, false);
                            if (icerik.is_object() && icerik.contains("paragraflar") && icerik["paragraflar"].is_array()) {
                                // Starts afresh for each user message that carries a paragraph
                                // array, so the last such message wins instead of all of them
                                // being joined.
                                paragraflar = ojson::array();
                                // One entry out for each entry in, in the same order; an item that
                                // is not a string becomes an empty text, so the count still
                                // matches the request.
                                for (const ojson& p : icerik["paragraflar"])
                                    paragraflar.push_back(
                                        ornek_duzeltme(QString::fromStdString(p.is_string() ? p.get<std::string>() : ""))
                                            .toStdString());
                            }
                        }
                // A brace list of name and value pairs becomes a JSON object, here {"paragraflar":
                // [...]}. Without any usable user message the array is empty.
                betik.govde = sahte_yz_tamamlama({{"paragraflar", paragraflar}});
                betik.durum = 200;
                var = true;
            }
        }
        // Sleeps outside the lock, so a slow operation holds up neither other requests nor test
        // code reading the records.
        if (betik.gecikme > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(betik.gecikme));
        if (!var) {
            yanit.status = 500;
            yanit.set_content(R"({"error":{"message":"no script for this operation"}})", "application/json");
            return;
        }
        yanit.status = betik.durum;
        yanit.set_content(betik.govde.toStdString(), "application/json");
    });
    // A given port is taken or the start fails; there is no fallback to a free one. Failure leaves
    // a negative number, which port() then returns too.
    if (port > 0)
        ic->port = ic->sunucu.bind_to_port("127.0.0.1", port) ? port : -1;
    else
        ic->port = ic->sunucu.bind_to_any_port("127.0.0.1");
    if (ic->port <= 0)
        return false;
    // listen_after_bind() blocks for as long as the server runs, hence the separate thread.
    ic->is = std::thread([ic] { ic->sunucu.listen_after_bind(); });
    // Up to 2000 rounds of 1 ms, so about two seconds at the least before giving up.
    for (int i = 0; i < 2000 && !ic->sunucu.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ic->sunucu.is_running();
}

QString SahteYz::adres() const { return QStringLiteral("http://127.0.0.1:%1/v1").arg(ic_->port); }

int SahteYz::port() const { return ic_->port; }

void SahteYz::cevap(const QString& islem, const ojson& icerik)
{
    std::lock_guard<std::mutex> k(ic_->kilit);
    // Creates the entry on first use. On an existing one only body and status change, so a delay
    // set earlier stays in force.
    auto& b = ic_->betikler[islem];
    b.govde = sahte_yz_tamamlama(icerik);
    b.durum = 200;
}

void SahteYz::ham_cevap(const QString& islem, const QByteArray& govde, int durum)
{
    std::lock_guard<std::mutex> k(ic_->kilit);
    auto& b = ic_->betikler[islem];
    b.govde = govde;
    b.durum = durum;
}

void SahteYz::gecikme(const QString& islem, int ms)
{
    std::lock_guard<std::mutex> k(ic_->kilit);
    // Creates an entry when there is none, and that entry counts as a script: with a delay alone
    // the operation answers 200 with an empty body, not 500.
    ic_->betikler[islem].gecikme = ms;
}

QList<ojson> SahteYz::istekler(const QString& islem) const
{
    std::lock_guard<std::mutex> k(ic_->kilit);
    // Returns a copy that the caller can read without the lock; an unknown operation gives an
    // empty list.
    return ic_->istekler.value(islem);
}

QString SahteYz::son_baslik(const QString& islem, const QString& ad) const
{
    std::lock_guard<std::mutex> k(ic_->kilit);
    const auto it = ic_->basliklar.find(islem);
    if (it == ic_->basliklar.end())
        return {};
    // httplib compares header names without regard to case. A missing header and an operation not
    // yet asked for both give an empty string.
    const auto b = it->find(ad.toStdString());
    return b == it->end() ? QString() : QString::fromStdString(b->second);
}

// Forgets what was received but keeps scripts, delays and the yansit switch, so one setup can
// serve several checks.
void SahteYz::temizle()
{
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->istekler.clear();
    ic_->basliklar.clear();
}

void SahteYz::ornekleri_yukle()
{
    // cevap() and duzeltmeyi_yansit() each take the lock themselves, so it must not be held here.
    // The canned yz_duzelt script is stored as well and answers once yansit is turned off.
    for (const char* islem : {"yz_duzelt", "yz_revize", "yz_taslak", "yz_yardim", "yz_belge_tani"})
        cevap(QString::fromLatin1(islem), ornek_icerik(QString::fromLatin1(islem)));
    duzeltmeyi_yansit(true);
}

void SahteYz::duzeltmeyi_yansit(bool acik)
{
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->yansit = acik;
}

// Makes one pass over the text per table entry, each working on the result of the one before, then
// tidies the blanks. It touches no shared state, so the handler can call it while holding the
// lock.
QString SahteYz::ornek_duzeltme(const QString& paragraf)
{
    // Whole words only, keeping the case of the first letter.
    static const std::pair<const char*, const char*> YANLISLAR[] = {
        {"müvekil", "müvekkil"},     {"müvekile", "müvekkile"},     {"müvekilin", "müvekkilin"},
        {"dilekce", "dilekçe"},      {"dilekcesi", "dilekçesi"},    {"dilekcemiz", "dilekçemiz"},
        {"birşey", "bir şey"},       {"hiçbirşey", "hiçbir şey"},   {"yada", "ya da"},
        {"herkez", "herkes"},        {"yanlız", "yalnız"},          {"yalnış", "yanlış"},
        {"malesef", "maalesef"},     {"orjinal", "orijinal"},       {"tebliğat", "tebligat"},
        {"vekaletname", "vekâletname"}, {"vekalet", "vekâlet"},     {"şuan", "şu an"},
        {"paragarf", "paragraf"},    {"ihtarnme", "ihtarname"},     {"sözleşmsi", "sözleşmesi"},
        {"tahliyye", "tahliye"},     {"davli", "davalı"},           {"itirz", "itiraz"},
        {"arzederiz", "arz ederiz"},   {"talepederiz", "talep ederiz"},
    };
    QString s = paragraf;
    for (const auto& [yanlis, dogru] : YANLISLAR) {
        const QString y = QString::fromUtf8(yanlis), d = QString::fromUtf8(dogru);
        // The lookarounds refuse a letter on either side, so "müvekil" does not match inside
        // "müvekilin"; inflected forms therefore need their own table entries. Unicode properties
        // make letters such as "ş" count as letters.
        const QRegularExpression desen(QStringLiteral("(?<!\\p{L})(") + QRegularExpression::escape(y) +
                                           QStringLiteral(")(?!\\p{L})"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        QString yeni;
        qsizetype son = 0;
        auto it = desen.globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            QString yerine = d;
            // toUpper() turns "i" into a dotless "I", so the Turkish capital is set by hand:
            // "Itirz" becomes "İtiraz".
            if (m.captured(1).at(0).isUpper())
                yerine[0] = yerine[0] == QChar(u'i') ? QChar(0x0130) : yerine[0].toUpper();
            // Copies the text since the last match, then the replacement. In "Dilekçe yada" the
            // match spans 8 to 12, so "Dilekçe " and "ya da" are added and son becomes 12.
            yeni += s.mid(son, m.capturedStart(1) - son) + yerine;
            son = m.capturedEnd(1);
        }
        // Adds the tail after the last match; with no match son is 0 and the text stays as it was.
        s = yeni + s.mid(son);
    }
    // Not before ":": a petition's heading lines are written "DAVACI : …" on purpose.
    static const QRegularExpression bosluk_noktalama(QStringLiteral("\\s+([,.;!?])"));
    // Needs a non-blank on both sides, so "a   b" becomes "a b" while blanks at the start or end
    // of a paragraph stay.
    static const QRegularExpression cift_bosluk(QStringLiteral("(?<=\\S)  +(?=\\S)"));
    s.replace(bosluk_noktalama, QStringLiteral("\\1"));
    s.replace(cift_bosluk, QStringLiteral(" "));
    return s;
}

// Each sample has to agree with itself: a citation's metin must appear word for word in the text,
// and each entry of eksikler must have its bracketed place there, as "aylık kira bedeli" has in
// "[aylık kira bedeli]".
ojson SahteYz::ornek_icerik(const QString& islem)
{
    if (islem == QStringLiteral("yz_duzelt"))
        return {{"paragraflar",
                 ojson::array({"Davacı vekili olarak, müvekkilimin alacağının tahsili amacıyla işbu dilekçeyi sunuyoruz.",
                               "Davalı, kira bedelini süresinde ödememiş ve ihtarnameye rağmen borcunu ifa etmemiştir."})}};
    if (islem == QStringLiteral("yz_revize"))
        return {{"paragraflar",
                 ojson::array({"Davalı, 2025 yılı Ocak ayından bu yana kira bedelini ödememiş; noter aracılığıyla "
                               "gönderilen ihtarnameye rağmen borcunu ifa etmemiştir.",
                               "Bu nedenle TBK m. 315 uyarınca kira sözleşmesinin feshi ve taşınmazın tahliyesi "
                               "gerekmektedir."})},
                {"atiflar", ojson::array({{{"tur", "kanun"}, {"metin", "TBK m. 315"}}})}};
    if (islem == QStringLiteral("yz_taslak"))
        return {
            {"hitap", "İSTANBUL NÖBETÇİ SULH HUKUK MAHKEMESİ HÂKİMLİĞİNE"},
            {"konu", "Kira bedelinin ödenmemesi nedeniyle tahliye talebimizden ibarettir."},
            {"bloklar",
             ojson::array({
                 {{"tur", "baslik"}, {"metin", "AÇIKLAMALAR"}},
                 {{"tur", "madde"},
                  {"metin", "Müvekkil ile davalı arasında [kira sözleşmesinin tarihi] tarihli kira sözleşmesi "
                            "kurulmuştur; aylık kira bedeli [aylık kira bedeli] TL'dir."}},
                 {{"tur", "madde"},
                  {"metin", "Davalı, iki haklı ihtara rağmen kira bedelini ödememiştir. TBK m. 352 uyarınca "
                            "kiraya veren, sözleşmeyi sona erdirebilir."}},
                 {{"tur", "madde"},
                  {"metin", "Yargıtay 3. HD, E. 2019/4521 K. 2020/1187 sayılı kararında da iki haklı ihtarın "
                            "tahliye sebebi olduğu kabul edilmiştir. Kira bedelinin belirlenmesinde emsal "
                            "kiraların gözetileceği Yargıtay 3. HD, E. 2021/1234 K. 2022/5678 sayılı kararında "
                            "da vurgulanmıştır."}},
                 {{"tur", "baslik"}, {"metin", "HUKUKİ SEBEPLER"}},
                 {{"tur", "paragraf"}, {"metin", "TBK, HMK ve ilgili mevzuat."}},
                 {{"tur", "baslik"}, {"metin", "SONUÇ VE İSTEM"}},
                 {{"tur", "paragraf"},
                  {"metin", "Açıklanan nedenlerle taşınmazın tahliyesine, yargılama giderleri ile vekâlet "
                            "ücretinin davalıya yükletilmesine karar verilmesini saygıyla arz ve talep ederiz."}},
                 {{"tur", "sag"}, {"metin", "Davacı Vekili"}},
             })},
            {"atiflar", ojson::array({{{"tur", "kanun"}, {"metin", "TBK m. 352"}},
                                      {{"tur", "karar"}, {"metin", "Yargıtay 3. HD, E. 2019/4521 K. 2020/1187"}},
                                      {{"tur", "karar"}, {"metin", "Yargıtay 3. HD, E. 2021/1234 K. 2022/5678"}}})},
            {"eksikler", ojson::array({"kira sözleşmesinin tarihi", "aylık kira bedeli"})},
            {"notlar", "İhtarnamelerin tebliğ tarihlerini ve kira sözleşmesinin bir örneğini eklemeyi unutma."}};
    if (islem == QStringLiteral("yz_yardim"))
        return {{"cevap", "Bu hafta gündeminde şunlar var:\n\n"
                          "- **Duruşma**: 2024/412 Esas, Bakırköy 3. Asliye Hukuk, Perşembe 10:30\n"
                          "- **Süre**: bilirkişi raporuna itiraz, Cuma günü doluyor\n\n"
                          "Dilekçe taslağı için yazı masasında **Yapay zekâyla yaz** düğmesini kullanabilirsin."}};
    if (islem == QStringLiteral("yz_belge_tani"))
        return {{"yon", "gelen"},
                {"evrak_turu", "Ara karar"},
                {"baslik", "Tensip zaptı"},
                {"evrak_tarihi", "2026-03-12"},
                {"mahkeme", "Bakırköy 3. Asliye Hukuk Mahkemesi"},
                {"esas_no", "2024/412"},
                {"karar_no", nullptr},
                {"taraflar", ojson::array({"Ayşe Kaya", "Mehmet Demir"})},
                {"ozet", "Dava dilekçesi davalıya tebliğ edilmiş; ön inceleme duruşması günü verilmiştir."},
                {"beklenen", "Delil listesinin iki hafta içinde sunulması"},
                {"ara_kararlar", ojson::array({"Tarafların delil listelerini iki hafta içinde sunmalarına"})},
                {"sonraki_durusma", {{"tarih", "2026-04-16"}, {"saat", "10:30"}}},
                {"gerekceli_karar", false},
                {"bekleyen_oneri", false},
                {"vekaletname", nullptr}};
    // An unknown operation gets an empty object, not an error.
    return ojson::object();
}
