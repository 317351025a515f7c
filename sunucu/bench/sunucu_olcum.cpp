// avelora-sunucu-olcum: builds a busy office through the server's own HTTP operations (persons,
// then case files with two parties each) and prints, in whole milliseconds, what a user waits
// for: the directory list, one case-file save and the case-file list; then money movements and
// fee contracts in instalments, and the finance lists and summaries over them.
//
//   avelora-sunucu-olcum [--sunucu PROGRAM] [--dosya N] [--kisi N] [--hareket N]
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;
using Saat = std::chrono::steady_clock;

namespace {

long long ms_gecti(Saat::time_point bas)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count();
}

// One connection to the local server plus the headers sent with each request. The headers stay
// empty until main has logged in, so registration and login go out without a token.
struct Istemci {
    httplib::Client c;
    httplib::Headers basliklar;
    // A list over thousands of records can take longer than the HTTP library's default wait; a
    // timeout would leave the result empty, which iste treats as a failure.
    explicit Istemci(int port) : c("127.0.0.1", port) { c.set_read_timeout(120, 0); }
    // The answer's bytes only: what the server takes, without the reader's parsing.
    std::size_t ham_oku(const std::string& yol)
    {
        auto r = c.Get(yol.c_str(), basliklar);
        // A failed read gives 0 instead of ending the program, so a size of 0 bytes in the printed
        // figures means that the last run of that read got no usable answer.
        return r && r->status == 200 ? r->body.size() : 0;
    }
    // Sends JSON and returns the parsed answer. Any status but 200, or no answer at all, ends the
    // program, so callers use the result without checking it. The body is ignored for GET.
    Json iste(const char* yontem, const std::string& yol, const Json& govde = nullptr)
    {
        auto r = std::string(yontem) == "GET" ? c.Get(yol.c_str(), basliklar)
                                              : c.Post(yol.c_str(), basliklar, govde.dump(), "application/json");
        if (!r || r->status != 200) {
            std::fprintf(stderr, "%s %s başarısız: %d %s\n", yontem, yol.c_str(), r ? r->status : 0,
                         r ? r->body.substr(0, 200).c_str() : "");
            std::exit(1);
        }
        return Json::parse(r->body);
    }
};

// Median of a few runs, so that one hiccup of a loaded machine does not decide the figure.
template <typename F>
long long ortanca(int kez, F&& is)
{
    std::vector<long long> sureler;
    for (int i = 0; i < kez; ++i) {
        const auto bas = Saat::now();
        is();
        sureler.push_back(ms_gecti(bas));
    }
    std::sort(sureler.begin(), sureler.end());
    // The middle of the sorted times: index 1 of 3 runs, 2 of 5, 10 of 21. Callers pass an odd
    // count of at least 1; zero runs would leave nothing to index.
    return sureler[sureler.size() / 2];
}

// Processor time the server has used so far (user + system), from /proc: unlike the wall clock it
// does not grow when other programs keep the machine busy.
long long islemci_ms(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray satir = f.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> alanlar = satir.mid(satir.lastIndexOf(')') + 2).split(' ');
    // Index 0 here is the process state, the third field of the line, so indexes 11 and 12 are
    // fields 14 and 15: user and system time. Fewer than 13 parts means they are not there, and -1
    // is returned as for an unreadable file.
    if (alanlar.size() < 13)
        return -1;
    const long long tik = alanlar[11].toLongLong() + alanlar[12].toLongLong();
    // Ticks become milliseconds: at 100 ticks a second, 250 ticks are 2500 ms, and the finest step
    // this can show is 10 ms.
    return tik * 1000 / sysconf(_SC_CLK_TCK);
}

}  // namespace

// Starts the server on an empty data folder, registers and logs in one office, then fills it in
// two stages and measures after each: persons and case files first, contracts and money movements
// second. The order matters, because later records refer to the ids returned for earlier ones.
int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QString program = QStringLiteral(AVELORA_SUNUCU_YOLU);
    int dosya_sayisi = 10000, kisi_sayisi = 200, hareket_sayisi = 10000;
    const QStringList arg = uygulama.arguments();
    // Arguments are taken in pairs of name and value. An unknown name is skipped with its value,
    // and a last name without a value is ignored: "--dosya 500 --kisi" gives 500 case files and
    // keeps 200 persons.
    for (int i = 1; i + 1 < arg.size(); i += 2) {
        if (arg[i] == QLatin1String("--sunucu"))
            program = arg[i + 1];
        else if (arg[i] == QLatin1String("--dosya"))
            dosya_sayisi = arg[i + 1].toInt();
        else if (arg[i] == QLatin1String("--kisi"))
            kisi_sayisi = arg[i + 1].toInt();
        else if (arg[i] == QLatin1String("--hareket"))
            hareket_sayisi = arg[i + 1].toInt();
    }

    // Declared before the process and so destroyed after it: the data folder is removed only once
    // the QProcess is gone.
    QTemporaryDir klasor;
    QProcess sunucu;
    sunucu.setProgram(program);
    sunucu.setArguments({"--port", "0", "--veri", klasor.path()});
    sunucu.start();
    int port = 0;
    QByteArray cikti;
    // Port 0 leaves the choice of port open, so the real one is read from the server's output. The
    // output is collected across reads, as one read may bring only part of it; the wait is at most
    // about 100 times 100 ms, ten seconds.
    for (int i = 0; i < 100 && port == 0; ++i) {
        sunucu.waitForReadyRead(100);
        cikti += sunucu.readAllStandardOutput();
        auto m = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromUtf8(cikti));
        if (m.hasMatch())
            port = m.captured(1).toInt();
    }
    if (port == 0) {
        std::fprintf(stderr, "Sunucu başlamadı.\n");
        return 1;
    }

    Istemci c(port);
    const std::string eposta = "olcum@buro.test", parola = "olcum-parolasi-1";
    c.iste("POST", "/kayit/eposta-kodu", {{"eposta", eposta}});
    // The registration code is picked up from a text file named after the address, in the folder
    // "giden" under the server's data folder. It must be requested first, as the registration
    // below sends it back.
    QFile giden(QDir(klasor.filePath("giden")).filePath(QString::fromStdString(eposta) + ".txt"));
    giden.open(QIODevice::ReadOnly);
    const std::string kod =
        QRegularExpression(QStringLiteral("Kod: (\\d{6})")).match(QString::fromUtf8(giden.readAll())).captured(1).toStdString();
    c.iste("POST", "/kayit", {{"tur", "avukat"}, {"ad", "Ölçüm"}, {"soyad", "Bürosu"}, {"eposta", eposta}, {"parola", parola},
                              {"kosul_onay", true}, {"baro_kodu", "ankara"}, {"sicil_no", "90001"}, {"eposta_kodu", kod}});
    // From here on each request carries the login token.
    c.basliklar = {{"Authorization", "Bearer " + c.iste("POST", "/giris", {{"eposta", eposta}, {"parola", parola}})["jeton"].get<std::string>()}};

    std::vector<std::string> kisiler;
    for (int i = 0; i < kisi_sayisi; ++i)
        kisiler.push_back(c.iste("POST", "/kisiler", {{"tur", "sahis"}, {"ad", "Kişi" + std::to_string(i)}, {"soyad", "Soyad"}})["id"]);

    // The client goes round the persons in order, and the opponent is picked by a different step.
    // With 200 persons, case 0 pairs persons 0 and 3, and case 33 pairs 33 and 34. The two never
    // coincide then, because their indexes differ by 6i + 3, which is odd and so no multiple of
    // 200.
    auto dosya_govdesi = [&](int i) {
        const std::string& muvekkil = kisiler[static_cast<std::size_t>(i) % kisiler.size()];
        const std::string& karsi = kisiler[static_cast<std::size_t>(i * 7 + 3) % kisiler.size()];
        return Json{{"yargi_kolu", "hukuk"}, {"birim_il", "Ankara"}, {"birim_ilce", "Çankaya"}, {"birim_no", 1 + i % 40},
                    {"birim_turu", "Asliye Hukuk"}, {"konu", "Alacak davası " + std::to_string(i)},
                    {"numaralar", {{{"makam", "ilk_derece"}, {"esas_no", "2025/" + std::to_string(i + 1)}}}},
                    {"taraflar", {{{"kisi_id", muvekkil}, {"rol", "davaci"}, {"muvekkil_mi", true}},
                                  {{"kisi_id", karsi}, {"rol", "davali"}, {"muvekkil_mi", false}}}}};
    };
    std::vector<std::string> dosyalar;
    const auto kurulum = Saat::now();
    auto son_bin = Saat::now();
    long long son_bin_ms = 0;
    for (int i = 0; i < dosya_sayisi; ++i) {
        // Restarts the second clock for the last 1000 saves: at case 9000 of 10000. With 1000
        // cases or fewer it restarts at case 0 and covers them all.
        if (i == std::max(0, dosya_sayisi - 1000))
            son_bin = Saat::now();
        const Json d = c.iste("POST", "/dosyalar", dosya_govdesi(i));
        // Only the first round of ids is kept, one per person at most. In that round case i has
        // person i as its client, so dosyalar[i] and kisiler[i] belong together, which the
        // contracts and movements below rely on.
        if (dosyalar.size() < kisiler.size())
            dosyalar.push_back(d["id"]);
    }
    son_bin_ms = ms_gecti(son_bin);
    const long long kurulum_ms = ms_gecti(kurulum);

    std::size_t rehber_boyu = 0, liste_boyu = 0;
    const long long rehber = ortanca(3, [&] { rehber_boyu = c.ham_oku("/kisiler?ara="); });
    // Timed after the bulk load, so each of the 21 saves meets the full office. The body is the
    // same each time.
    const long long kayit = ortanca(21, [&] { c.iste("POST", "/dosyalar", dosya_govdesi(dosya_sayisi)); });
    const long long islemci_once = islemci_ms(sunucu.processId());
    const long long liste = ortanca(3, [&] { liste_boyu = c.ham_oku("/dosyalar?ara="); });
    // The processor time spent across all three runs, divided by 3 to give one read.
    const long long liste_islemci = (islemci_ms(sunucu.processId()) - islemci_once) / 3;
    // Goes through iste, so parsing the answer is part of this figure, unlike the list reads. With
    // the default counts, person 0 is the client in cases 0, 200, 400 and so on, and the opponent
    // in 171, 371 and so on.
    const long long kart = ortanca(5, [&] { c.iste("GET", "/kisiler/" + kisiler[0]); });

    std::printf("kişi: %d, dosya: %d\n", kisi_sayisi, dosya_sayisi);
    std::printf("dosyaların kurulumu: %lld ms (son 1000 dosya: %lld ms)\n", kurulum_ms, son_bin_ms);
    std::printf("rehber listesi: %lld ms (%zu bayt)\n", rehber, rehber_boyu);
    std::printf("bir dosyanın kaydı: %lld ms\n", kayit);
    std::printf("dosya listesi: %lld ms (%zu bayt; sunucunun işlemci süresi %lld ms)\n", liste, liste_boyu,
                liste_islemci);
    std::printf("kişi kartı: %lld ms\n", kart);

    // Money: a contract in twelve monthly instalments for each client that has a case file, and
    // movements of every kind spread over them, a third of the fee payments tied to an instalment.
    const char* const turler[] = {"ucret_alindi", "avans_alindi", "masraf_yapildi", "ucret_alindi", "karsi_vekalet_ucreti",
                                  "ucret_alacagi", "avans_iade"};
    // Runs parallel to dosyalar: taksitler[k] holds the instalments of the contract for person k
    // and case k.
    std::vector<Json> taksitler;
    // Starting six months back puts about half of the twelve due dates in the past and the rest
    // ahead.
    const QDate ilk = QDate::currentDate().addMonths(-6);
    for (std::size_t i = 0; i < dosyalar.size(); ++i) {
        Json satirlar = Json::array();
        for (int ay = 0; ay < 12; ++ay)
            satirlar.push_back({{"id", nullptr}, {"vade", ilk.addMonths(ay).toString(Qt::ISODate).toStdString()}, {"tutar", 2500}});
        // The instalments are sent with null ids, and the answer's list is kept because the
        // payments below need the ids in it. Twelve times 2500 makes the contract's 30000.
        taksitler.push_back(c.iste("POST", "/sozlesmeler", {{"muvekkiller", {kisiler[i]}}, {"dosyalar", {dosyalar[i]}},
                                                            {"ucret_yontemi", "belirli"}, {"tutar", 30000},
                                                            {"odeme_plani", "taksitli"}, {"taksitler", satirlar}})["taksitler"]);
    }
    const auto para_kurulumu = Saat::now();
    // The check for an empty list keeps the remainder below from dividing by zero when there are
    // no case files.
    for (int i = 0; i < hareket_sayisi && !dosyalar.empty(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i) % dosyalar.size();
        const std::string tur = turler[i % 7];
        // Amounts run from 100 to 712.5 in steps of 12.5. Dates cover 180 days from the start,
        // less than six months, so no movement lies in the future.
        Json h = {{"tur", tur}, {"tutar", 100 + (i % 50) * 12.5}, {"tarih", ilk.addDays(i % 180).toString(Qt::ISODate).toStdString()},
                  {"muvekkil_kisi_id", kisiler[k]}, {"dosya_id", dosyalar[k]}, {"makbuz_no", ""}, {"aciklama", "Ölçüm"}};
        // Fee payments fall on remainders 0 and 3 of 7. For i = 24 the remainder is 3 and 24
        // divides by 3, so the payment goes to instalment index 24 / 7 = 3, the fourth one of
        // contract 24.
        if (tur == "ucret_alindi" && i % 3 == 0)
            h["taksit_id"] = taksitler[k][(i / 7) % 12]["id"];
        if (tur == "masraf_yapildi")
            h["masraf_turu"] = "Harç";
        c.iste("POST", "/finans/hareketler", h);
    }
    const long long para_kurulum_ms = ms_gecti(para_kurulumu);
    std::size_t hareket_boyu = 0, beklenen_boyu = 0;
    const long long islemci_hareket = islemci_ms(sunucu.processId());
    const long long hareketler = ortanca(3, [&] { hareket_boyu = c.ham_oku("/finans/hareketler"); });
    const long long hareket_islemci = (islemci_ms(sunucu.processId()) - islemci_hareket) / 3;
    const long long emanet = ortanca(3, [&] { c.ham_oku("/finans/hareketler?hesap=emanet"); });
    const long long ozet = ortanca(5, [&] { c.ham_oku("/finans/ozet"); });
    const long long beklenen = ortanca(5, [&] { beklenen_boyu = c.ham_oku("/finans/beklenen"); });
    const long long sozlesmeler = ortanca(3, [&] { c.ham_oku("/sozlesmeler"); });
    const long long kisi_finansi = ortanca(5, [&] { c.ham_oku("/kisiler/" + kisiler[0] + "/finans"); });
    std::printf("sözleşme: %zu, para hareketi: %d (kurulum %lld ms)\n", dosyalar.size(), hareket_sayisi, para_kurulum_ms);
    std::printf("para hareketleri listesi: %lld ms (%zu bayt; sunucunun işlemci süresi %lld ms)\n", hareketler, hareket_boyu,
                hareket_islemci);
    std::printf("masraf emaneti süzgeci: %lld ms\n", emanet);
    std::printf("finans özeti: %lld ms\n", ozet);
    std::printf("beklenen ödemeler: %lld ms (%zu bayt)\n", beklenen, beklenen_boyu);
    std::printf("sözleşme listesi: %lld ms\n", sozlesmeler);
    std::printf("kişinin finansı: %lld ms\n", kisi_finansi);
    // Asks the server to end and gives it up to ten seconds before the process object and the data
    // folder are destroyed.
    sunucu.terminate();
    sunucu.waitForFinished(10000);
    return 0;
}
