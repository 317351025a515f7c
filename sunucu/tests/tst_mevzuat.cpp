// Statute articles over HTTP as the client asks for them: the law and the article checked
// before any source is asked, the article copied from a legislation source (a small fake one on
// loopback) and kept so that a repeat needs no source, an old copy refreshed, and every way the
// source can fail answered with the code the client shows. The selected-citation operation gives
// the article a citation refers to.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include <QDate>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

namespace tst_mevzuat {

// The legislation source as the server reads it: GET /kaynak/madde?kanun_no=..&madde=..
class SahteMevzuat {
public:
    // Brace-initialised by position throughout the tests, as in {500, "{}", 0}, so the order
    // status, body, delay must stay as it is.
    struct Cevap {
        int durum = 200;
        std::string govde;
        int gecikme_ms = 0;
    };

    // Binding comes first because it fixes the port that adres() hands out; a failed bind returns
    // false with no thread started. The answers are looked up at request time, so tests may set
    // them after this call. Returning only once the server runs also gives durdur() a running
    // server to stop.
    bool baslat()
    {
        s_.Get("/kaynak/madde", [this](const httplib::Request& q, httplib::Response& r) {
            // Requests and prepared answers share one key made of law number and article, for
            // example "5237/89"; ayarla() and istek_sayisi() must build it the same way.
            const std::string anahtar = q.get_param_value("kanun_no") + "/" + q.get_param_value("madde");
            Cevap c;
            {
                // The handler runs on httplib's own threads while the test thread sets answers and
                // counts requests. The request is recorded before any delay or failure, so a
                // request that times out is counted too.
                std::lock_guard k(kilit_);
                istekler_.push_back(anahtar);
                auto it = cevaplar_.find(anahtar);
                // An article nobody prepared is answered 404, which is how this source says that
                // it does not exist; kaynakta_olmayan_madde() relies on that.
                c = it != cevaplar_.end() ? it->second : Cevap{404, R"({"hata":"yok"})", 0};
            }
            // Sleeping on the copy, outside the lock, keeps a 6 s answer from blocking ayarla() or
            // another request meanwhile.
            if (c.gecikme_ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(c.gecikme_ms));
            r.status = c.durum;
            r.set_content(c.govde, "application/json; charset=utf-8");
        });
        port_ = s_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            return false;
        // listen_after_bind() blocks until stop() is called, so it needs a thread of its own.
        is_ = std::thread([this] { s_.listen_after_bind(); });
        while (!s_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    }
    // May be called twice: kaynak_durunca() stops the source and the destructor calls this again,
    // when the thread is already joined and nothing is left to do.
    void durdur()
    {
        if (is_.joinable()) {
            s_.stop();
            is_.join();
        }
    }
    // The destructor body runs before the members go, so the handler thread has ended while the
    // mutex and the maps still exist; destroying a joinable std::thread would end the program.
    ~SahteMevzuat() { durdur(); }

    // Meaningful only after baslat(), since the port is 0 until then. The path stops at /kaynak;
    // the server under test adds /madde and the query.
    QString adres() const { return QStringLiteral("http://127.0.0.1:%1/kaynak").arg(port_); }
    void madde(int kanun_no, int madde, const Json& govde) { ayarla(kanun_no, madde, {200, govde.dump(), 0}); }
    // Replaces an earlier answer for the same article from the next request on; the requests
    // counted so far stay counted.
    void ayarla(int kanun_no, int madde, Cevap c)
    {
        std::lock_guard k(kilit_);
        cevaplar_[std::to_string(kanun_no) + "/" + std::to_string(madde)] = std::move(c);
    }
    // Counts over the whole life of the source, not since the last ayarla(). A test that expects
    // an exact number therefore needs an article that no other test fetches from the source.
    int istek_sayisi(int kanun_no, int madde) const
    {
        std::lock_guard k(kilit_);
        return static_cast<int>(std::count(istekler_.begin(), istekler_.end(),
                                           std::to_string(kanun_no) + "/" + std::to_string(madde)));
    }

private:
    httplib::Server s_;
    std::thread is_;
    int port_ = 0;
    // Mutable so that the const istek_sayisi() can lock it; it guards both containers below.
    mutable std::mutex kilit_;
    std::map<std::string, Cevap> cevaplar_;
    std::vector<std::string> istekler_;
};

// Law names such as "Türk Ceza Kanunu" hold spaces and non-ASCII letters, so both values are
// percent-encoded. An empty value still sends its parameter, as "kanun=".
std::string sorgu(const std::string& kanun, const std::string& madde)
{
    return "/mevzuat?kanun=" + httplib::detail::encode_query_param(kanun) + "&madde=" + httplib::detail::encode_query_param(madde);
}

// The password must be the one the account was opened with. The new token replaces the client's
// old one, and an answer without a token leaves it empty.
bool giris(Istemci& c, const std::string& eposta)
{
    Yanit g = c.iste("POST", "/giris", {{"eposta", eposta}, {"parola", "Gizli-Parola-123"}});
    c.jeton = g.govde.value("jeton", "");
    return g.durum == 200;
}

std::string atif_sorgusu(const std::string& metin) { return "/mevzuat/atif?metin=" + httplib::detail::encode_query_param(metin); }

// The date is taken in Istanbul whatever zone the test machine runs in, in the dd.MM.yyyy form
// that the server gives in "alindi".
QString bugun() { return QDateTime::currentDateTime().toTimeZone(QTimeZone("Europe/Istanbul")).date().toString("dd.MM.yyyy"); }

const char* const KASTEN_YARALAMA = "(1) Kasten başkasının vücuduna acı veren veya sağlığının ya da algılama yeteneğinin "
                                    "bozulmasına neden olan kişi, bir yıldan üç yıla kadar hapis cezası ile cezalandırılır.";

// Qt Test runs the slots in the order they are declared, and they share one source and the copies
// the first server keeps. Article 89, fetched by madde_getirilir(), is still needed by
// kaynak_durunca() at the end, so moving a slot or reusing an article number can change another
// test's result.
class TstMevzuat : public QObject {
    Q_OBJECT

    SahteMevzuat kaynak_;
    // One server has a legislation source and the other has none, each with its own client. They
    // are pointers because they can be made only in initTestCase(), once the source's address and
    // the servers' ports are known.
    std::unique_ptr<TestSunucusu> s_, kaynaksiz_;
    std::unique_ptr<Istemci> c_, k_;

private Q_SLOTS:
    void initTestCase()
    {
        // The source starts before the server because its port, chosen at run time, goes into the
        // server's arguments.
        QVERIFY(kaynak_.baslat());
        // The 2 s limit keeps the timeout row of kaynak_bozuk() short and must stay well below
        // that row's 6 s delay.
        s_ = std::make_unique<TestSunucusu>(
            QStringList{"--mevzuat-adresi", kaynak_.adres(), "--mevzuat-suresi", "2"});
        kaynaksiz_ = std::make_unique<TestSunucusu>();
        QVERIFY2(s_->port() > 0, s_->ilk_cikti().constData());
        QVERIFY2(kaynaksiz_->port() > 0, kaynaksiz_->ilk_cikti().constData());
        c_ = std::make_unique<Istemci>(s_->port());
        k_ = std::make_unique<Istemci>(kaynaksiz_->port());
        QVERIFY(hesap_ac(*s_, *c_, "avukat", "a@mevzuat.tr", "5101").contains("id"));
        QVERIFY(hesap_ac(*kaynaksiz_, *k_, "avukat", "b@mevzuat.tr", "5102").contains("id"));
    }

    void giris_gerekir()
    {
        // A fresh client that never logged in; both operations must refuse it with the login code,
        // although the citation itself is a good one.
        Istemci yabanci(s_->port());
        QCOMPARE(yabanci.iste("GET", sorgu("TCK", "89")).kod(), std::string("oturum_gerekli"));
        QCOMPARE(yabanci.iste("GET", atif_sorgusu("TCK m. 89")).kod(), std::string("oturum_gerekli"));
    }

    void madde_getirilir()
    {
        kaynak_.madde(5237, 89, {{"baslik", "Kasten yaralama"}, {"metin", KASTEN_YARALAMA}});
        // Read before the request and again after it, so a run that crosses midnight passes:
        // "alindi" may be the day before or the day after the change.
        const QString once = bugun();
        Yanit y = c_->iste("GET", sorgu("TCK", "89"));
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["kanun_adi"], "Türk Ceza Kanunu");
        JSON_ESIT(y.govde["madde"], "89");
        JSON_ESIT(y.govde["baslik"], "Kasten yaralama");
        JSON_ESIT(y.govde["metin"], KASTEN_YARALAMA);
        JSON_ESIT(y.govde["kaynak"], "https://www.mevzuat.gov.tr/mevzuat?MevzuatNo=5237&MevzuatTur=1&MevzuatTertip=5");
        const QString alindi = QString::fromStdString(y.govde.value("alindi", ""));
        QVERIFY2(alindi == once || alindi == bugun(), qPrintable(alindi));
        // Exactly one request went out for this article, and the copy it left serves
        // kaynak_durunca() later.
        QCOMPARE(kaynak_.istek_sayisi(5237, 89), 1);
    }

    // The law may be named by its code in any case, a written form or its number; the copy of
    // the first request answers the rest without asking the source again, even when the source
    // has begun to fail.
    void kopya_kaynaga_sormadan_cevaplar()
    {
        kaynak_.madde(5237, 86, {{"baslik", "Kasten yaralama"}, {"metin", "(1) Metin."}});
        QCOMPARE(c_->iste("GET", sorgu("TCK", "86")).durum, 200);
        // From here the source can only fail for this article, so a 200 in the loop below must
        // come from the kept copy.
        kaynak_.ayarla(5237, 86, {500, "{}", 0});
        for (const char* kanun : {"TCK", "tck", "Türk Ceza Kanunu", "5237"}) {
            Yanit y = c_->iste("GET", sorgu(kanun, "86"));
            QCOMPARE(y.durum, 200);
            JSON_ESIT(y.govde["metin"], "(1) Metin.");
        }
        // Five requests reached the server and one reached the source: the four ways of naming the
        // law all lead to the same copy.
        QCOMPARE(kaynak_.istek_sayisi(5237, 86), 1);
    }

    void basliksiz_madde()
    {
        // The source sends no heading at all; the article is still accepted, and the client gets
        // null for it. A heading of the wrong type is another matter, see the "başlık sayı" row of
        // kaynak_bozuk_data().
        kaynak_.madde(6100, 266, {{"metin", "(1) Çözümü hâkimlik mesleğinin gerektirdiği hukuki bilgi dışında ..."}});
        Yanit y = c_->iste("GET", sorgu("HMK", "266"));
        QCOMPARE(y.durum, 200);
        QVERIFY(y.govde["baslik"].is_null());
        JSON_ESIT(y.govde["kanun_adi"], "Hukuk Muhakemeleri Kanunu");
    }

    void kanun_ve_madde_denetlenir_data()
    {
        QTest::addColumn<QString>("kanun");
        QTest::addColumn<QString>("madde");
        QTest::addColumn<QString>("kod");
        QTest::newRow("bilinmeyen kanun") << "VUK" << "5" << "mevzuat_kanun_yok";
        QTest::newRow("boş kanun") << "" << "5" << "mevzuat_kanun_yok";
        QTest::newRow("bilinmeyen numara") << "213" << "5" << "mevzuat_kanun_yok";
        QTest::newRow("sayı olmayan madde") << "TCK" << "seksen dokuz" << "mevzuat_madde_yok";
        QTest::newRow("sıfırıncı madde") << "TCK" << "0" << "mevzuat_madde_yok";
        QTest::newRow("boş madde") << "TCK" << "" << "mevzuat_madde_yok";
        // One past the last article of this law, so the number is well formed and only the known
        // article count can refuse it.
        QTest::newRow("son maddeden sonra") << "TCK" << "346" << "mevzuat_madde_yok";
        QTest::newRow("eksi") << "TCK" << "-1" << "mevzuat_madde_yok";
    }
    // Refused before the source is asked.
    void kanun_ve_madde_denetlenir()
    {
        QFETCH(QString, kanun);
        QFETCH(QString, madde);
        QFETCH(QString, kod);
        Yanit y = c_->iste("GET", sorgu(kanun.toStdString(), madde.toStdString()));
        QCOMPARE(y.durum, 404);
        QCOMPARE(QString::fromStdString(y.kod()), kod);
        // The fake source would answer 404 for article 346 as well, and the client would see the
        // same code. Only the count of zero shows that the server refused the article by itself.
        QCOMPARE(kaynak_.istek_sayisi(5237, 346), 0);
    }

    // A law whose article count is not sure asks the source, which says whether it exists.
    void kaynakta_olmayan_madde()
    {
        // No answer was prepared for 2004/400, so the source says 404; the count of one shows that
        // the server did ask instead of deciding alone.
        Yanit y = c_->iste("GET", sorgu("İİK", "400"));
        QCOMPARE(y.kod(), std::string("mevzuat_madde_yok"));
        QCOMPARE(kaynak_.istek_sayisi(2004, 400), 1);
        // Article 300 lies inside the known range of this law, which ends before 346, so the local
        // check lets it through and the missing article is reported by the source.
        y = c_->iste("GET", sorgu("TCK", "300"));
        QCOMPARE(y.kod(), std::string("mevzuat_madde_yok"));
    }

    // Every row uses its own article number, because a row ends with a sound copy kept for its
    // article; a second row on the same number would be answered from that copy and never meet the
    // bad source. A new row needs an unused number that exists in this law.
    void kaynak_bozuk_data()
    {
        QTest::addColumn<int>("madde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<int>("gecikme_ms");
        QTest::newRow("sunucu hatası") << 1 << 500 << "{}" << 0;
        QTest::newRow("JSON değil") << 2 << 200 << "<html>bakımda</html>" << 0;
        QTest::newRow("metin yok") << 3 << 200 << R"({"baslik": "Amaç"})" << 0;
        // Text of blanks only counts as no text.
        QTest::newRow("metin boş") << 4 << 200 << R"({"metin": "   "})" << 0;
        // The text is usable here, yet a heading that is not a string spoils the whole answer.
        QTest::newRow("başlık sayı") << 5 << 200 << R"({"metin": "x", "baslik": 5})" << 0;
        QTest::newRow("dizi") << 6 << 200 << R"(["metin"])" << 0;
        // 600 * 1024 is 614,400 letters in otherwise valid JSON, so the size alone is what gets
        // this answer refused.
        QTest::newRow("çok büyük") << 7 << 200 << QString(R"({"metin": "%1"})").arg(QString(600 * 1024, QLatin1Char('a'))) << 0;
        // The server waits 2 s (--mevzuat-suresi) for a source that answers after 6 s.
        QTest::newRow("süre aşımı") << 8 << 200 << R"({"metin": "geç"})" << 6000;
    }
    void kaynak_bozuk()
    {
        QFETCH(int, madde);
        QFETCH(int, durum);
        QFETCH(QString, govde);
        QFETCH(int, gecikme_ms);
        kaynak_.ayarla(6698, madde, {durum, govde.toStdString(), gecikme_ms});
        Yanit y = c_->iste("GET", sorgu("KVKK", std::to_string(madde)));
        // Whatever went wrong at the source, the client sees one status and one code.
        QCOMPARE(y.durum, 503);
        QCOMPARE(y.kod(), std::string("mevzuat_ulasilamiyor"));
        // Nothing was kept: once the source is sound, the article comes.
        kaynak_.madde(6698, madde, {{"metin", "Sağlam metin."}});
        // In the timeout row the first request may still be asleep in the fake source. It took its
        // old answer before sleeping, so this second request gets the sound one without waiting
        // for it.
        y = c_->iste("GET", sorgu("KVKK", std::to_string(madde)));
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["metin"], "Sağlam metin.");
    }

    // A week-old copy is fetched again; while the source fails the old copy is still answered
    // with its own date.
    void eski_kopya_yenilenir()
    {
        kaynak_.madde(6098, 49, {{"baslik", "Genel olarak"}, {"metin", "Eski metin."}});
        Yanit y = c_->iste("GET", sorgu("TBK", "49"));
        QCOMPARE(y.durum, 200);
        const Json ilk_tarih = y.govde["alindi"];
        // 8 * 86400 s is eight days, one more than the week a copy stays fresh.
        s_->saat_kaydir(8 * 86400);
        QVERIFY(giris(*c_, "a@mevzuat.tr"));   // a login lasts less than a week
        kaynak_.ayarla(6098, 49, {503, "{}", 0});
        y = c_->iste("GET", sorgu("TBK", "49"));
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["metin"], "Eski metin.");
        JSON_ESIT(y.govde["alindi"], ilk_tarih);
        // The first fetch and the failed refresh: the old text was answered only after the source
        // had been tried again.
        QCOMPARE(kaynak_.istek_sayisi(6098, 49), 2);

        kaynak_.madde(6098, 49, {{"baslik", "Genel olarak"}, {"metin", "Yeni metin."}});
        // The clock has not moved since the failed refresh, so the failure did not make the old
        // copy count as fresh; the source is asked once more and its text replaces the old one.
        y = c_->iste("GET", sorgu("TBK", "49"));
        JSON_ESIT(y.govde["metin"], "Yeni metin.");
        QVERIFY(y.govde["alindi"] != ilk_tarih);
        // The clock goes back for the slots that follow, otherwise the copies kept by earlier
        // tests would count as a week old. The login is then renewed, since the current one was
        // made under the shifted clock.
        s_->saat_kaydir(0);
        QVERIFY(giris(*c_, "a@mevzuat.tr"));
    }

    void kaynaksiz_sunucu()
    {
        // A server started without a source answers just as one whose source fails, so the client
        // needs no separate case.
        Yanit y = k_->iste("GET", sorgu("TCK", "89"));
        QCOMPARE(y.durum, 503);
        QCOMPARE(y.kod(), std::string("mevzuat_ulasilamiyor"));
        // The law and article are still checked first.
        QCOMPARE(k_->iste("GET", sorgu("VUK", "1")).kod(), std::string("mevzuat_kanun_yok"));
        QCOMPARE(k_->iste("GET", sorgu("TCK", "999")).kod(), std::string("mevzuat_madde_yok"));
    }

    void atif_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kanun");   // "" when refused
        QTest::addColumn<QString>("madde");   // the article, or the error code
        QTest::newRow("kısa") << "TCK m. 89" << "TCK" << "89";
        // Blanks around the selection, a line break inside it and the suffixes on the law and the
        // number must not hide the citation.
        QTest::newRow("cümle içinde") << "  davalı, HMK'nın 266. maddesi\nuyarınca bilirkişi  " << "HMK" << "266";
        // The law is found by its number, 6100, and answered by its code; the paragraph in "266/1"
        // is dropped.
        QTest::newRow("sayılı Kanun") << "6100 sayılı Kanun'un 266/1 maddesi" << "HMK" << "266";
        // With two citations in the selection the first one wins, here article 67, and the second
        // is ignored.
        QTest::newRow("ilk atıf") << "İİK m. 67/2 ile TCK m. 89" << "İİK" << "67";
        QTest::newRow("atıf yok") << "bilirkişi raporuna itiraz" << "" << "mevzuat_atif_yok";
        QTest::newRow("boş") << "" << "" << "mevzuat_atif_yok";
        // A citation is recognised here, but its law is not one the server knows, so the code
        // differs from that of text with no citation.
        QTest::newRow("bilinmeyen kanun") << "213 sayılı Vergi Usul Kanunu'nun 5. maddesi" << "" << "mevzuat_kanun_yok";
        QTest::newRow("olmayan madde") << "TCK m. 400" << "" << "mevzuat_madde_yok";
    }
    void atif()
    {
        QFETCH(QString, metin);
        QFETCH(QString, kanun);
        QFETCH(QString, madde);
        // The citation needs no legislation source.
        Yanit y = k_->iste("GET", atif_sorgusu(metin.toStdString()));
        if (kanun.isEmpty()) {
            QCOMPARE(y.durum, 404);
            QCOMPARE(QString::fromStdString(y.kod()), madde);
            return;
        }
        // The law and article are then sent on to the article operation of the server without a
        // source. Its "mevzuat_ulasilamiyor" is the wanted result: the pair passed both checks and
        // only the source was lacking.
        QCOMPARE(y.durum, 200);
        QCOMPARE(QString::fromStdString(y.govde.value("kanun", "")), kanun);
        QCOMPARE(QString::fromStdString(y.govde.value("madde", "")), madde);
        // What it names is what the article operation takes.
        QCOMPARE(k_->iste("GET", sorgu(y.govde.value("kanun", ""), y.govde.value("madde", ""))).kod(),
                 std::string("mevzuat_ulasilamiyor"));
    }

    // Last: the source stops listening. Kept articles still come; others cannot.
    void kaynak_durunca()
    {
        // Nothing starts the source again, so this slot has to stay last.
        kaynak_.durdur();
        // Served from the copy that madde_getirilir() left, so this slot does not pass when run by
        // itself.
        Yanit y = c_->iste("GET", sorgu("TCK", "89"));
        QCOMPARE(y.durum, 200);
        JSON_ESIT(y.govde["metin"], KASTEN_YARALAMA);
        // Article 90 is asked for nowhere else, so there is no copy to fall back on.
        y = c_->iste("GET", sorgu("TCK", "90"));
        QCOMPARE(y.durum, 503);
        QCOMPARE(y.kod(), std::string("mevzuat_ulasilamiyor"));
    }
};

AVELORA_TEST(TstMevzuat)
}  // namespace tst_mevzuat
#include "tst_mevzuat.moc"
