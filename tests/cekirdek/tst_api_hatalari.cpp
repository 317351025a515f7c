// How server answers and transport failures become ApiHatasi (kod, durum, ek), the workspace-lost
// callback, time limits, and the photo-to-PDF conversion used by uploads.

#include "test_kaydi.h"
#include "api_client.h"
#include "hata_metinleri.h"
#include "kapanis.h"
#include "sahte_sunucu.h"
#include "test_ortami.h"

#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_api_hatalari {

using namespace std::chrono_literals;

namespace {

// Scripts answers on a local SahteSunucu, calls ApiIstemcisi and checks what the caller gets:
// ApiHatasi with its code, status and extra members, some other std::exception, or a value. One
// table feeds one test body; a row's Senaryo decides how the client is set up, and this enum
// decides which of the three outcomes is accepted. The tests that need a server or client build
// their own, but the shutdown state is process-wide, so the test that starts it also resets it.
// The last tests need no server: they check text encoding, the plain-HTTP host rule and the
// photo-to-PDF conversion.
enum class Beklenen { Api, Diger, Basari };

// How one row reaches its answer.
enum class Senaryo { Yanit, KapaliPort, ZamanAsimi, AdresYok, UzakDuzHttp };

} // namespace

} // namespace tst_api_hatalari
// Q_DECLARE_METATYPE specialises a Qt template and has to stand at global scope, which is why the
// namespace is closed and reopened around it. Without it addColumn and QFETCH could not carry the
// enum.
Q_DECLARE_METATYPE(tst_api_hatalari::Beklenen)
namespace tst_api_hatalari {
} // namespace tst_api_hatalari
Q_DECLARE_METATYPE(tst_api_hatalari::Senaryo)
namespace tst_api_hatalari {

class TstApiHatalari : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test_ortami::hazirla(); }

    // The << chain of a row must follow the column order and types below, which Qt Test checks
    // only at run time. A plain string literal arrives as QString, so the body, content type and
    // ek need an explicit QByteArray.
    void yanit_tablosu_data()
    {
        QTest::addColumn<Senaryo>("senaryo");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QByteArray>("tur");
        // True calls foto(), which returns raw bytes; false calls ben(), which returns parsed
        // JSON.
        QTest::addColumn<bool>("ham");
        QTest::addColumn<Beklenen>("beklenen");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("beklenen_durum");
        // Has two uses: on an error row it is the JSON text of the extra members, on a success row
        // the expected result itself. Rows that expect Diger do not read it.
        QTest::addColumn<QByteArray>("ek");

        const QByteArray J = "application/json";
        const QByteArray H = "text/html";
        // The reference return type has to be written out: a lambda would otherwise deduce a
        // value, and << must fill the row that Qt Test stored.
        auto satir = [](const char* ad) -> QTestData& { return QTest::newRow(ad); };

        // A detail that is plain text carries no code, so the general code is used and the text
        // itself does not show up in ek.
        satir("metin detail") << Senaryo::Yanit << 404 << QByteArray(R"({"detail":"Not Found"})") << J << false
                              << Beklenen::Api << "sunucu_hatasi" << 404 << QByteArray("{}");
        // kod is taken out of detail and the members left over become ek, here only baglanti_id.
        satir("nesne detail ek uye") << Senaryo::Yanit << 409
                                     << QByteArray(R"({"detail":{"kod":"istek_zaten_var","baglanti_id":"g5"}})") << J
                                     << false << Beklenen::Api << "istek_zaten_var" << 409
                                     << QByteArray(R"({"baglanti_id":"g5"})");
        // Guards member order: zaman stays before alan after kod is removed from between them. A
        // JSON type that sorts its keys would give alan first and fail.
        satir("ek uyeler sirali") << Senaryo::Yanit << 422
                                  << QByteArray(R"({"detail":{"zaman":1,"kod":"gecersiz_bilgi","alan":"ad"}})") << J
                                  << false << Beklenen::Api << "gecersiz_bilgi" << 422
                                  << QByteArray(R"({"zaman":1,"alan":"ad"})");
        // A missing kod changes only the code; the other members still reach the caller.
        satir("kodsuz nesne detail") << Senaryo::Yanit << 400 << QByteArray(R"({"detail":{"alan":"ad"}})") << J
                                     << false << Beklenen::Api << "sunucu_hatasi" << 400
                                     << QByteArray(R"({"alan":"ad"})");
        satir("detail yok") << Senaryo::Yanit << 500 << QByteArray(R"({"hata":"x"})") << J << false << Beklenen::Api
                            << "sunucu_hatasi" << 500 << QByteArray("{}");
        // The error body is not JSON. The failed parse must not hide the status, so the caller
        // still gets ApiHatasi with 502.
        satir("html govde") << Senaryo::Yanit << 502 << QByteArray("<html><body>Bad Gateway</body></html>") << H
                            << false << Beklenen::Api << "sunucu_hatasi" << 502 << QByteArray("{}");
        satir("bos govde json") << Senaryo::Yanit << 500 << QByteArray() << J << false << Beklenen::Api
                                << "sunucu_hatasi" << 500 << QByteArray("{}");
        satir("bos govde ham") << Senaryo::Yanit << 500 << QByteArray() << J << true << Beklenen::Api
                               << "sunucu_hatasi" << 500 << QByteArray("{}");
        // A raw call still reads the JSON of an error answer. kod was the only member, so ek is
        // the empty object.
        satir("ham hata kodu") << Senaryo::Yanit << 404 << QByteArray(R"({"detail":{"kod":"belge_dosyasi_yok"}})")
                               << J << true << Beklenen::Api << "belge_dosyasi_yok" << 404 << QByteArray("{}");
        // The body would parse as a good result, so the status alone has to turn it into an error.
        satir("yonlendirme json") << Senaryo::Yanit << 302 << QByteArray(R"({"gizli":1})") << J << false
                                  << Beklenen::Api << "sunucu_hatasi" << 302 << QByteArray("{}");
        satir("yonlendirme ham") << Senaryo::Yanit << 307 << QByteArray("baska yerin icerigi") << H << true
                                 << Beklenen::Api << "sunucu_hatasi" << 307 << QByteArray("{}");
        satir("kapali port") << Senaryo::KapaliPort << 0 << QByteArray() << J << false << Beklenen::Api
                             << "sunucuya_ulasilamiyor" << 0 << QByteArray("{}");
        // The scripted status is 200 but the expected one is 0: the answer comes after 5 s, the
        // limit is 300 ms, and status 0 stands for a call that got no HTTP answer.
        satir("zaman asimi") << Senaryo::ZamanAsimi << 200 << QByteArray("{}") << J << false << Beklenen::Api
                             << "zaman_asimi" << 0 << QByteArray("{}");
        satir("adres yok") << Senaryo::AdresYok << 0 << QByteArray() << J << false << Beklenen::Api
                           << "sunucu_ayarli_degil" << 0 << QByteArray("{}");
        satir("uzak adrese duz http") << Senaryo::UzakDuzHttp << 0 << QByteArray() << J << false << Beklenen::Api
                                      << "sunucuya_ulasilamiyor" << 0 << QByteArray("{}");
        // A 200 whose JSON root is a list is no valid record for ben(). It must surface as an
        // exception other than ApiHatasi, since the server reported no failure.
        satir("basari liste") << Senaryo::Yanit << 200 << QByteArray("[1,2]") << J << false << Beklenen::Diger << ""
                              << 0 << QByteArray();
        satir("basari html") << Senaryo::Yanit << 200 << QByteArray("<html></html>") << H << false
                             << Beklenen::Diger << "" << 0 << QByteArray();
        satir("basari bos json") << Senaryo::Yanit << 200 << QByteArray() << J << false << Beklenen::Diger << ""
                                 << 0 << QByteArray();
        // For raw bytes an empty body is a valid result, unlike the JSON row above, where it is an
        // error.
        satir("basari bos ham") << Senaryo::Yanit << 200 << QByteArray() << J << true << Beklenen::Basari << ""
                                << 200 << QByteArray();
        satir("basari html ham") << Senaryo::Yanit << 200 << QByteArray("<html></html>") << H << true
                                 << Beklenen::Basari << "" << 200 << QByteArray("<html></html>");
        // 201 counts as success like 200, and z before a shows that the order survives both
        // parsing and writing.
        satir("basari nesne") << Senaryo::Yanit << 201 << QByteArray(R"({"z":1,"a":2})") << J << false
                              << Beklenen::Basari << "" << 201 << QByteArray(R"({"z":1,"a":2})");
    }

    void yanit_tablosu()
    {
        QFETCH(Senaryo, senaryo);
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QByteArray, tur);
        QFETCH(bool, ham);
        QFETCH(Beklenen, beklenen);
        QFETCH(QString, kod);
        QFETCH(int, beklenen_durum);
        QFETCH(QByteArray, ek);

        SahteSunucu sunucu;
        KapaliPort kapali;
        SahteYanit y;
        y.durum = durum;
        y.govde = govde;
        y.tur = tur;
        // Points at a path on the same server, so a client that followed the redirect would leave
        // a trace in the request log checked at the end.
        if (durum >= 300 && durum < 400)
            y.basliklar.push_back({"Location", sunucu.adres().toUtf8() + "/baska"});
        if (senaryo == Senaryo::ZamanAsimi)
            y.gecikme = 5s;
        // The scripted path has to match the call made below: foto() asks for /ben/foto, ben() for
        // /ben.
        sunucu.yanit("GET", ham ? "/ben/foto" : "/ben", y);
        sunucu.yanit("GET", "/baska", 200, R"({"yonlendirildi":true})");

        QString adres = sunucu.adres();
        if (senaryo == Senaryo::KapaliPort)
            adres = kapali.adres();
        else if (senaryo == Senaryo::UzakDuzHttp)
            adres = QStringLiteral("http://192.0.2.10:8000");
        // Leaves the environment without an address too, because the client below is built with an
        // empty one.
        if (senaryo == Senaryo::AdresYok)
            qputenv("AVELORA_SUNUCU", "");
        ApiIstemcisi api(senaryo == Senaryo::AdresYok ? QString() : adres);
        if (senaryo == Senaryo::ZamanAsimi)
            api.zaman_asimi_ayarla(300ms);

        const auto baslangic = std::chrono::steady_clock::now();
        try {
            // ben() is written back to text so that both kinds of call end in bytes that can be
            // compared with ek.
            QByteArray sonuc = ham ? api.foto() : kayit::yaz(api.ben());
            QVERIFY2(beklenen == Beklenen::Basari, sonuc.constData());
            QCOMPARE(sonuc, ek);
        } catch (const ApiHatasi& h) {
            // ApiHatasi is caught before std::exception, so the Diger branch below sees only
            // exceptions of other types.
            QVERIFY2(beklenen == Beklenen::Api, qPrintable(h.kod));
            QCOMPARE(h.kod, kod);
            QCOMPARE(h.durum, beklenen_durum);
            QCOMPARE(kayit::yaz(h.ek), ek);
        } catch (const std::exception& e) {
            QVERIFY2(beklenen == Beklenen::Diger, e.what());
        }
        // A redirect is never followed.
        for (const KayitliIstek& i : sunucu.istekler())
            QVERIFY(i.yol != u"/baska");
        // 4 s lies between the 300 ms limit and the 5 s delay: a client that waited for the answer
        // would fail here, while a slow machine still has room.
        if (senaryo == Senaryo::ZamanAsimi)
            QVERIFY(std::chrono::steady_clock::now() - baslangic < 4s);
        if (senaryo == Senaryo::AdresYok || senaryo == Senaryo::UzakDuzHttp)
            QVERIFY(sunucu.istekler().empty());
    }

    // The workspace-lost callback runs once per failed request, on the calling thread, before the
    // error reaches the caller.
    void calisma_alani_yok()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 403, R"({"detail":{"kod":"calisma_alani_yok"}})");
        ApiIstemcisi api(sunucu.adres());
        api.calisma_alani_ayarla(QStringLiteral("alan-1"));
        std::atomic<int> cagri{0};
        // Not atomic: it is written on the worker thread and read only after join(), or written by
        // the test's own thread in the second call.
        std::thread::id cagri_is;
        api.alan_kayboldu_ayarla([&] {
            ++cagri;
            cagri_is = std::this_thread::get_id();
        });

        std::thread::id isci;
        QString kod1, kod2;
        int durum1 = 0;
        // The call runs on a second thread so that "the calling thread" differs from the test's
        // thread. On one thread the id comparison would prove nothing.
        std::thread t([&] {
            isci = std::this_thread::get_id();
            try {
                api.dosyalar();
            } catch (const ApiHatasi& h) {
                kod1 = h.kod;
                durum1 = h.durum;
            }
        });
        t.join();
        QCOMPARE(kod1, QStringLiteral("calisma_alani_yok"));
        QCOMPARE(durum1, 403);
        QCOMPARE(cagri.load(), 1);
        QVERIFY(cagri_is == isci);

        // The callback is not a one-time signal: a second failed request raises the count from 1
        // to 2. If the call did not throw, kod2 would stay empty and the comparison below would
        // fail.
        try {
            api.dosyalar();
        } catch (const ApiHatasi& h) {
            kod2 = h.kod;
        }
        QCOMPARE(kod2, QStringLiteral("calisma_alani_yok"));
        QCOMPARE(cagri.load(), 2);

        // Other failures do not call it.
        sunucu.yanit("GET", "/dosyalar", 404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
        QVERIFY_THROWS_EXCEPTION(ApiHatasi, api.dosyalar());
        QCOMPARE(cagri.load(), 2);
    }

    // A refused upload reaches the caller with the server's code and status.
    void reddedilen_yukleme()
    {
        SahteSunucu sunucu;
        sunucu.yanit("POST", "/hesap/faiz", 413, R"({"detail":{"kod":"belge_cok_buyuk"}})");
        ApiIstemcisi api(sunucu.adres());
        try {
            // With about 200 KB of body the refusal must still arrive as status 413, not as a
            // broken connection with status 0.
            api.hesap_faiz(Kayit{{"veri", std::string(200000, 'x')}});
            QFAIL("hata bekleniyordu");
        } catch (const ApiHatasi& h) {
            QCOMPARE(h.kod, QStringLiteral("belge_cok_buyuk"));
            QCOMPARE(h.durum, 413);
        }
    }

    // At program end a held transfer stops early instead of waiting out its limit.
    void kapanista_aktarim_durur()
    {
        SahteSunucu sunucu;
        SahteYanit tutulan;
        tutulan.kapi = "kapi";
        sunucu.yanit("GET", "/ben", tutulan);
        auto api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        std::atomic<bool> bitti{false};
        QString kod;
        std::thread t([&] {
            try {
                api->ben();
            } catch (const ApiHatasi& h) {
                kod = h.kod;
            }
            bitti = true;
        });
        // Shutdown may begin only once the request is waiting at the server; started earlier, it
        // would not test a transfer in progress.
        QVERIFY(sunucu.bekleyenleri_bekle("kapi", 1));
        kapanis::baslat();
        const auto baslangic = std::chrono::steady_clock::now();
        while (!bitti && std::chrono::steady_clock::now() - baslangic < 5s)
            std::this_thread::sleep_for(10ms);
        // Must be read before the gate opens. After birak the call would end by itself, and bitti
        // would no longer show that shutdown stopped it.
        const bool zamaninda = bitti.load();
        sunucu.birak("kapi");
        t.join();
        // Comes before the checks, because a failed QVERIFY leaves the function at once and later
        // tests would then run in the shutdown state.
        kapanis::sifirla();
        QVERIFY(zamaninda);
        QCOMPARE(kod, QStringLiteral("sunucuya_ulasilamiyor"));
    }

    void bilinmeyen_kodun_metni()
    {
        QCOMPARE(metin(QStringLiteral("boyle_bir_kod_yok")), QStringLiteral("Beklenmeyen bir sorun oluştu. Yeniden dene."));
        QCOMPARE(metin(QStringLiteral("zaman_asimi")), QStringLiteral("Sunucu yanıt vermedi. Biraz sonra yeniden dene."));
    }

    // yuzde is the expected result of yuzde_kodla, parca that of yol_parcasi. They differ in two
    // rows: a path segment keeps "+", and a segment of two dots is encoded because ".." means the
    // parent folder in a URL.
    void yardimcilar_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QByteArray>("yuzde");
        QTest::addColumn<QByteArray>("parca");
        QTest::newRow("duz") << "abc-1._~" << QByteArray("abc-1._~") << QByteArray("abc-1._~");
        QTest::newRow("bosluk arti") << "a b+c" << QByteArray("a%20b%2Bc") << QByteArray("a%20b+c");
        QTest::newRow("egik cizgi soru") << "a/b?c#d" << QByteArray("a%2Fb%3Fc%23d") << QByteArray("a%2Fb%3Fc%23d");
        QTest::newRow("turkce") << "İş" << QByteArray("%C4%B0%C5%9F") << QByteArray("%C4%B0%C5%9F");
        // The input counts as plain text, not as something already encoded, so its percent sign
        // becomes %25.
        QTest::newRow("yuzde") << "%41" << QByteArray("%2541") << QByteArray("%2541");
        QTest::newRow("nokta nokta") << ".." << QByteArray("..") << QByteArray("%2E%2E");
    }
    void yardimcilar()
    {
        QFETCH(QString, girdi);
        QFETCH(QByteArray, yuzde);
        QFETCH(QByteArray, parca);
        QCOMPARE(api_yardim::yuzde_kodla(girdi), yuzde);
        QCOMPARE(api_yardim::yol_parcasi(girdi), parca);
    }

    // Cutting on characters never splits a surrogate pair.
    void ilk_karakterler()
    {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x93\x84");  // one character, two UTF-16 units
        // Five UTF-16 units but three characters; a limit of 2 has to keep four units, both whole
        // pairs.
        QCOMPARE(api_yardim::ilk_karakterler(emoji + emoji + "a", 2), emoji + emoji);
        QCOMPARE(api_yardim::ilk_karakterler("ab" + emoji, 3), "ab" + emoji);
        QCOMPARE(api_yardim::ilk_karakterler("ab" + emoji, 2), QStringLiteral("ab"));
        QCOMPARE(api_yardim::ilk_karakterler("abc", 50000), QStringLiteral("abc"));
    }

    void duz_http_yalniz_bu_bilgisayara_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("izinli");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.8.9.10") << "127.8.9.10" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("localhost") << "LocalHost" << true;
        QTest::newRow("yerel ag") << "192.168.1.5" << false;
        QTest::newRow("alan adi") << "avelora.example" << false;
        // The whole host name must match; a test for the beginning alone would accept this one.
        QTest::newRow("localhost ile baslayan") << "localhost.example" << false;
    }
    void duz_http_yalniz_bu_bilgisayara()
    {
        QFETCH(QString, host);
        QFETCH(bool, izinli);
        QCOMPARE(api_yardim::duz_http_izinli(host), izinli);
    }

    // A photo becomes one A4 page: portrait unless wider than high, the picture scaled to fit,
    // centred horizontally and flush with the top margin.
    void fotograf_pdf_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QRectF>("alan");  // expected picture area in points

        // The 8 mm margin in points: 8 / 25.4 * 72 is about 22.68. An upright page then leaves
        // about 549.6 by 796.6 points for the picture.
        const qreal kenar = 8.0 / 25.4 * 72.0;
        const qreal a4k = 595.0, a4u = 842.0;  // Qt writes A4 as whole points
        const qreal dik_gen = a4k - 2 * kenar, dik_yuk = a4u - 2 * kenar;
        // Equal sides are not "wider than high", so the page stays upright. Width is the tighter
        // limit and gives a square of about 549.6 points.
        QTest::newRow("kare dikey") << 300 << 300 << "595 x 842" << QRectF(kenar, kenar, dik_gen, dik_gen);
        QTest::newRow("genis yatay") << 600 << 300 << "842 x 595"
                                     << QRectF(kenar, kenar, dik_yuk, dik_yuk / 2);
        // Here height is the limit: 100 x 300 scaled to 796.6 high is about 265.5 wide, so the
        // left edge lies at 22.7 + (549.6 - 265.5) / 2, about 164.7.
        const qreal ince_gen = dik_yuk / 3;
        QTest::newRow("uzun ortada") << 100 << 300 << "595 x 842"
                                     << QRectF(kenar + (dik_gen - ince_gen) / 2, kenar, ince_gen, dik_yuk);
    }
    void fotograf_pdf()
    {
        QFETCH(int, genislik);
        QFETCH(int, yukseklik);
        QFETCH(QString, sayfa);
        QFETCH(QRectF, alan);

        QTemporaryDir dizin;
        QImage resim(genislik, yukseklik, QImage::Format_RGB32);
        resim.fill(QColor(200, 0, 0));
        const QString resim_yolu = dizin.filePath("foto.png");
        QVERIFY(resim.save(resim_yolu));

        const auto pdf = fotografi_pdf_yap(resim_yolu);
        QVERIFY(pdf.has_value());
        QVERIFY(pdf->startsWith("%PDF"));
        const QString pdf_yolu = dizin.filePath("foto.pdf");
        QFile f(pdf_yolu);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(*pdf);
        // Closing writes out the buffered bytes before pdfinfo and QPdfDocument open the file by
        // name.
        f.close();

        // The skip ends the row here, so without the tool the rendered position is not checked
        // either.
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo yok");
        QProcess p;
        p.start("pdfinfo", {pdf_yolu});
        QVERIFY(p.waitForFinished(10000));
        const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(cikti.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(cikti));
        QVERIFY2(cikti.contains(QRegularExpression("Page size:\\s+" + sayfa + " pts")), qPrintable(cikti));

        // Render at one pixel per point and find the red area.
        QPdfDocument belge;
        QFile okunan(pdf_yolu);
        QVERIFY(okunan.open(QIODevice::ReadOnly));
        belge.load(&okunan);
        QCOMPARE(belge.pageCount(), 1);
        const QSizeF boy = belge.pagePointSize(0);
        const QImage goruntu = belge.render(0, boy.toSize());
        // The bounds start inside out, so the first red pixel sets all four. With no red pixel sag
        // stays -1, which the check after the loop reports.
        int sol = goruntu.width(), sag = -1, ust = goruntu.height(), alt = -1;
        for (int y = 0; y < goruntu.height(); ++y)
            for (int x = 0; x < goruntu.width(); ++x) {
                const QColor c = goruntu.pixelColor(x, y);
                // The white page also has a high red value; the low green and blue limits are what
                // exclude it.
                if (c.red() > 150 && c.green() < 80 && c.blue() < 80) {
                    sol = std::min(sol, x);
                    sag = std::max(sag, x);
                    ust = std::min(ust, y);
                    alt = std::max(alt, y);
                }
            }
        QVERIFY(sag >= 0);
        const qreal pay = 2.5;
        QVERIFY2(std::abs(sol - alan.left()) < pay, qPrintable(QString::number(sol)));
        QVERIFY2(std::abs(ust - alan.top()) < pay, qPrintable(QString::number(ust)));
        // sag is the index of the last red pixel, while right() is the edge behind it, hence the +
        // 1. The 2.5 point allowance covers rounding and blended edge pixels.
        QVERIFY2(std::abs(sag + 1 - alan.right()) < pay, qPrintable(QString::number(sag)));
        QVERIFY2(std::abs(alt + 1 - alan.bottom()) < pay, qPrintable(QString::number(alt)));
    }

    void fotograf_olmayan_dosya()
    {
        QTemporaryDir dizin;
        QFile f(dizin.filePath("x.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("resim degil");
        f.close();
        // The extension says photo but the content is none; like the missing file below, this
        // gives an empty optional instead of an exception.
        QVERIFY(!fotografi_pdf_yap(f.fileName()).has_value());
        QVERIFY(!fotografi_pdf_yap(dizin.filePath("yok.png")).has_value());
        QVERIFY(fotograf_adi_mi("A.JPEG") && fotograf_adi_mi("b.Png") && fotograf_adi_mi("c.jpg"));
        // "jpg" without a dot is a bare name, not an extension.
        QVERIFY(!fotograf_adi_mi("d.pdf") && !fotograf_adi_mi("jpg"));
    }
};

AVELORA_TEST(TstApiHatalari)
} // namespace tst_api_hatalari

#include "tst_api_hatalari.moc"
