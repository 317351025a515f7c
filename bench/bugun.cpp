// The Today page of a busy office: the data gathering (bugun_verisi: nine list calls against the
// local server holding hundreds of deadlines, calendar entries, reminders and instalments), and
// the page's first paint from today data of that size in memory.

#include "api_client.h"
#include "bugun.h"
#include "bugun/bugun_sayfasi.h"
#include "hesap/giris_penceresi.h"
#include "olcumler.h"
#include "oturum.h"
#include "tarih.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace bugun_olcumu {

// These counts size both the records doldur saves on the server and the set yogun_veri builds in
// memory, so the two figures describe an office of the same size. SURE is also the number of
// deadlines the timed answer must hold.
constexpr int SURE = 400;
constexpr int KAYIT = 400;
constexpr int NOT = 150;
constexpr int SOZLESME = 60;   // four instalments each
const QString EPOSTA = QStringLiteral("bugun@buro.com");
const QString PAROLA = QStringLiteral("Bench-Parola-123");

// Qt::ISODate prints no offset for a local time, so the time is first turned into one with a fixed
// offset. Nine o'clock at three hours ahead of UTC then ends in 09:00:00+03:00.
QString iso(const QDateTime& an) { return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate); }

// The local development server with a lawyer account, as a child process.
struct Sunucu
{
    // The server's data folder, deleted with this object. The destructor body runs before the
    // members are destroyed, so the process is stopped before its folder goes.
    QTemporaryDir klasor;
    QProcess surec;
    QString adres;

    ~Sunucu()
    {
        // Asks for an orderly exit first and forces it only after 5 s without one. The second wait
        // gives the killed process time to end before surec itself is destroyed.
        surec.terminate();
        if (!surec.waitForFinished(5000)) {
            surec.kill();
            surec.waitForFinished(5000);
        }
    }
    bool baslat()
    {
        QString program = qEnvironmentVariable("AVELORA_SUNUCU_PROGRAMI");
        if (program.isEmpty())
            program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../sunucu/avelora-sunucu"));
        surec.setProgram(program);
        // Port 0 leaves the choice of a free port to the system, so the real address is known only
        // from what the server prints.
        surec.setArguments({"--port", "0", "--veri", klasor.path()});
        surec.start();
        QByteArray cikti;
        const QRegularExpression desen(QStringLiteral("(http://127\\.0\\.0\\.1:\\d+)"));
        // At most 150 waits of 100 ms, about 15 s in all. The loop ends as soon as an address is
        // found; if none is, adres stays empty and the caller gets false.
        for (int i = 0; i < 150 && adres.isEmpty(); ++i) {
            surec.waitForReadyRead(100);
            cikti += surec.readAllStandardOutput();
            const auto m = desen.match(QString::fromUtf8(cikti));
            if (m.hasMatch())
                adres = m.captured(1);
        }
        return !adres.isEmpty();
    }
    // Registers the account and returns a logged-in client.
    ApiIstemcisiPtr giris()
    {
        auto api = std::make_shared<ApiIstemcisi>(adres);
        api->kayit_kodu_iste(EPOSTA);
        // The code is read from the file named after the account in the data folder's "giden"
        // folder, so it has to be requested first. Without that file there is no client, and the
        // figure becomes -1.
        QFile f(QDir(klasor.filePath(QStringLiteral("giden"))).filePath(EPOSTA + QStringLiteral(".txt")));
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        const QString kod = QRegularExpression(QStringLiteral("Kod: (\\d{6})")).match(QString::fromUtf8(f.readAll())).captured(1);
        api->kayit(Kayit{{"tur", "avukat"}, {"ad", "Deneme"}, {"soyad", "Ölçüm"}, {"eposta", ss(EPOSTA)},
                         {"parola", ss(PAROLA)}, {"adres", ""}, {"telefon", nullptr}, {"buro_adi", nullptr},
                         {"kosul_onay", true}, {"eposta_kodu", ss(kod)}, {"baro_kodu", "istanbul"}, {"sicil_no", "99002"}});
        // The login goes through the same client object that registered; the caller then uses it
        // both to fill the server and for the timed call.
        giris_sonucu(*api, EPOSTA, PAROLA);
        return api;
    }
};

// Hundreds of records spread around today, through the ordinary save operations.
void doldur(ApiIstemcisi& api)
{
    const QDate bugun = tarih::bugun();
    const Kayit muvekkil = api.kisi_kaydet(Kayit{{"ad", "Ayşe"}, {"soyad", "Kaya"}, {"tur", "sahis"}});
    const QString kisi_id = kayit::metin(muvekkil, "id");
    // The last days run from 10 days ago (i = 0) to 29 days ahead (i = 39) and then repeat, so 400
    // deadlines put ten on each of 40 days.
    for (int i = 0; i < SURE; ++i)
        api.sure_kaydet(Kayit{{"baslik", ss(QStringLiteral("Cevap dilekçesi %1").arg(i))},
                              {"son_gun", ss(bugun.addDays(i % 40 - 10).toString(Qt::ISODate))},
                              {"baslangic_tarihi", ss(bugun.addDays(-20).toString(Qt::ISODate))}, {"durum", "bekliyor"}});
    // Days run from 2 days ago to 18 days ahead, hours from 9 to 16. Every third entry is a
    // "Toplantı" and every fifth has no time of its own (saat_var false).
    for (int i = 0; i < KAYIT; ++i)
        api.takvim_kaydet(Kayit{{"tur", i % 3 ? "Duruşma" : "Toplantı"},
                                {"baslangic", ss(iso(QDateTime(bugun.addDays(i % 21 - 2), QTime(9 + i % 8, 0))))},
                                {"saat_var", i % 5 != 0}, {"yer", "Salon 3"}});
    for (int i = 0; i < NOT; ++i)
        api.not_kaydet(Kayit{{"icerik", ss(QStringLiteral("Hatırlatma %1").arg(i))}, {"tur", "not"},
                             {"hatirlatma", ss(iso(QDateTime(bugun.addDays(i % 12 - 3), QTime(10, 0))))}});
    for (int i = 0; i < SOZLESME; ++i) {
        Kayit taksitler = Kayit::array();
        // Four instalments of 2500 add up to the contract's 10000. They fall 30 days apart: for i
        // = 0 at -10, 20, 50 and 80 days from today.
        for (int t = 0; t < 4; ++t)
            taksitler.push_back({{"id", nullptr}, {"vade", ss(bugun.addDays(i % 30 - 10 + t * 30).toString(Qt::ISODate))}, {"tutar", 2500}});
        // Only the contracts may fail without spoiling the measurement. An exception from the
        // saves above leaves this function and ends as -1 in bugun_verisi_yogun_buro_ms.
        try {
            api.sozlesme_kaydet(Kayit{{"tarih", ss(bugun.addDays(-30).toString(Qt::ISODate))},
                                      {"muvekkiller", Kayit::array({ss(kisi_id)})}, {"ucret_yontemi", "belirli"},
                                      {"tutar", 10000}, {"odeme_plani", "taksitli"}, {"taksitler", taksitler}});
        } catch (...) {
            return;   // a server without contracts: the office has no instalments
        }
    }
}

// Today data of the same size in memory, for the paint alone.
BugunVerisi yogun_veri()
{
    BugunVerisi v;
    v.bugun = tarih::bugun();
    // dayOfWeek is 1 on Monday and 7 on Sunday, so a Wednesday (3) moves back 2 days and a Monday
    // stays where it is.
    v.pazartesi = v.bugun.addDays(1 - v.bugun.dayOfWeek());
    for (int i = 0; i < KAYIT; ++i) {
        const QDateTime an(v.bugun.addDays(i % 21 - 2), QTime(9 + i % 8, 0));
        // These records skip bugun_verisi, so fields such as "_an" are filled in here, with the
        // same instant as "baslangic".
        v.takvim.append(Kayit{{"id", std::to_string(i)}, {"baslangic", ss(iso(an))}, {"_an", ss(iso(an))},
                              {"saat_var", i % 5 != 0}, {"tamamlandi", i % 7 == 0}, {"tur", i % 3 ? "Duruşma" : "Toplantı"},
                              {"dosya", ss(QStringLiteral("2026/%1 E. · İstanbul 3. Asliye Hukuk").arg(i))},
                              {"dosya_id", std::to_string(i)}, {"yer", "Salon 3"}});
    }
    for (int i = 0; i < SURE; ++i)
        v.sureler.append(Kayit{{"id", std::to_string(i)}, {"baslik", ss(QStringLiteral("Cevap dilekçesi %1").arg(i))},
                               {"son_gun", ss(v.bugun.addDays(i % 40 - 10).toString(Qt::ISODate))},
                               {"dosya", ss(QStringLiteral("2026/%1 E. · Ankara 2. İş").arg(i))}, {"dosya_id", std::to_string(i)}});
    // 240 rows from 10 days ago to 109 days ahead, two on each day. That is the same spread doldur
    // gets from 60 contracts with four instalments 30 days apart.
    for (int i = 0; i < SOZLESME * 4; ++i)
        v.taksitler.append(Kayit{{"id", std::to_string(i)}, {"vade", ss(v.bugun.addDays(i % 120 - 10).toString(Qt::ISODate))},
                                 {"kalan_tutar", 2500}, {"muvekkil_adlari", {"Ayşe Kaya"}}, {"kismi", i % 9 == 0}});
    for (int i = 0; i < NOT; ++i) {
        const QDateTime an(v.bugun.addDays(i % 12 - 3), QTime(10, 0));
        v.notlar.append(Kayit{{"id", std::to_string(i)}, {"icerik", ss(QStringLiteral("Hatırlatma %1").arg(i))},
                              {"hatirlatma", ss(iso(an))}, {"_an", ss(iso(an))}, {"kisi", "Can Demir"}});
    }
    v.muvekkil_sayisi = 40;
    v.kisi_sayisi = 120;
    v.dosya_sayisi = 300;
    return v;
}

} // namespace bugun_olcumu

qint64 bugun_verisi_yogun_buro_ms()
{
    using namespace bugun_olcumu;
    // Declared outside the try block, so its destructor stops the server on each way out, the
    // early returns and the exceptions included.
    Sunucu s;
    if (!s.baslat())
        return -1;
    try {
        ApiIstemcisiPtr api = s.giris();
        if (!api)
            return -1;
        doldur(*api);
        bugun_verisi(*api);   // the server's first reads warm up
        QElapsedTimer sure;
        sure.start();
        const BugunVerisi v = bugun_verisi(*api);
        const qint64 ms = sure.elapsed();
        // The time counts only if the answer carries all 400 deadlines and at least one calendar
        // entry; a quick but incomplete answer gives -1.
        if (v.sureler.size() != SURE || v.takvim.isEmpty())
            return -1;
        return ms;
    } catch (...) {
        return -1;
    }
}

qint64 bugun_ilk_boyama_yogun_buro_ms()
{
    using namespace bugun_olcumu;
    const BugunVerisi v = yogun_veri();
    // The session gets the profile but a null client: the day's data come from yogun_veri, not
    // from a server.
    oturum().ac(nullptr, Kayit{{"tur", "avukat"}, {"ad", "Deneme"}, {"soyad", "Ölçüm"}});
    QWidget pencere;
    pencere.resize(1320, 840);
    auto* duzen = new QVBoxLayout(&pencere);
    auto* sayfa = new BugunSayfasi(oturum().profil);
    duzen->addWidget(sayfa);
    pencere.show();
    QApplication::processEvents();   // the page is up (greeting only) before the data come
    // Made after the empty page has been through the event loop, so that its earlier paints do not
    // count. The filter sits on the viewport because a scroll area's content is shown there; the
    // page must therefore contain a QScrollArea.
    IlkBoyama boyama(sayfa->findChild<QScrollArea*>()->viewport());
    QElapsedTimer sure;
    sure.start();
    sayfa->ciz(v);
    const bool boyandi = boyama.bekle();
    const qint64 ms = sure.elapsed();
    oturum().sifirla();
    return boyandi ? ms : -1;
}
