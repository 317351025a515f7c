// Citation recognition as lawyers write citations: statute articles in their usual forms (with
// what was written, so that the editor finds it again) and court decisions matched against a
// library strictly enough that a different decision is never reported as found; a decision
// counts only when the caller may read it.
#include "test_kaydi.h"
#include "sunucu_test_destek.h"

#include "atiflar.h"
#include "sunucu.h"

#include <atomic>
#include <thread>

namespace tst_atiflar {

// "KOD madde «as written»" per citation, one per line.
QString yaz(const std::vector<sunucu::KanunAtfi>& atiflar)
{
    // An empty vector joins to an empty string, which is how the rows below spell "no citation".
    // The three-argument arg() fills all places in one pass, so a % inside a cited text is not
    // expanded again.
    QStringList satirlar;
    for (const sunucu::KanunAtfi& a : atiflar)
        satirlar << QStringLiteral("%1 %2 «%3»").arg(QString::fromStdString(a.kanun), QString::fromStdString(a.madde),
                                                     QString::fromStdString(a.metin));
    return satirlar.join(QLatin1Char('\n'));
}

// A server in this process, so that a request's view of the library can be asked directly.
class IcSunucu {
public:
    // The port is obtained on the constructing thread before the listening thread starts, so
    // port() is already set when the constructor returns. The thread starts in the body, after
    // every member is initialised, including bitti_, which is declared after is_.
    IcSunucu()
    {
        sunucu::Ayarlar a;
        a.klasor = klasor_.path();
        s_ = std::make_unique<sunucu::Sunucu>(a);
        port_ = s_->baglan();
        // dinle() occupies this thread until the server stops; bitti_ is set only afterwards and
        // is what ends the loop in the destructor. The lambda holds this, so the object must stay
        // in place while the thread runs.
        is_ = std::thread([this] {
            s_->dinle();
            bitti_ = true;
        });
    }
    ~IcSunucu()
    {
        // A stop asked before the listening loop has started is ignored: ask until it ends.
        while (!bitti_) {
            s_->durdur();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Destroying a std::thread that is still joinable terminates the process, and the thread
        // uses s_ and bitti_, so it has to end before the members go.
        is_.join();
    }
    int port() const { return port_; }
    sunucu::Sunucu& sunucu() { return *s_; }

    // Registers and logs in an account; returns its id.
    std::string avukat(Istemci& c, const std::string& eposta, const std::string& sicil)
    {
        // Registration takes three steps that build on each other: ask for an e-mail code, send it
        // with the registration, then log in. Any refused step returns an empty id, which the
        // caller has to check.
        const std::string parola = "Gizli-Parola-123";
        if (c.iste("POST", "/kayit/eposta-kodu", {{"eposta", eposta}}).durum != 200)
            return "";
        // The code is read from the message the server leaves under giden in its own folder, in a
        // file named after the address, so no mailbox is needed.
        QFile f(QDir(klasor_.filePath("giden")).filePath(QString::fromStdString(eposta) + ".txt"));
        if (!f.open(QIODevice::ReadOnly))
            return "";
        // If the pattern does not match, captured(1) is empty and the registration goes out with
        // an empty code; the status check after it then decides.
        const auto kod = QRegularExpression(QStringLiteral("Kod: (\\d{6})")).match(QString::fromUtf8(f.readAll()));
        Json kayit = {{"tur", "avukat"},  {"ad", "Test"},          {"soyad", "Kişi"},       {"eposta", eposta},
                      {"parola", parola}, {"adres", ""},           {"telefon", nullptr},    {"buro_adi", nullptr},
                      {"kosul_onay", true}, {"baro_kodu", "ankara"}, {"sicil_no", sicil},
                      {"eposta_kodu", kod.captured(1).toStdString()}};
        if (c.iste("POST", "/kayit", kayit).durum != 200)
            return "";
        Yanit g = c.iste("POST", "/giris", {{"eposta", eposta}, {"parola", parola}});
        if (g.durum != 200)
            return "";
        // The token stays in the caller's client, so the client goes on as this account after the
        // function returns. It has to be stored before /ben is asked, since that request names no
        // account itself.
        c.jeton = g.govde.value("jeton", "");
        return c.iste("GET", "/ben").govde.value("id", "");
    }

private:
    // Declared before s_ and so destroyed after it: the server is gone before its folder is
    // deleted.
    QTemporaryDir klasor_;
    std::unique_ptr<sunucu::Sunucu> s_;
    int port_ = 0;
    std::thread is_;
    // Written by the listening thread and read by the destroying one, hence atomic.
    std::atomic<bool> bitti_{false};
};

// The table-driven tests call the recognising and matching functions directly on text; only the
// last test starts a server, because which decisions a caller may read depends on accounts.
class TstAtiflar : public QObject {
    Q_OBJECT

    static std::vector<sunucu::KutuphaneKarari> kutuphane()
    {
        // Each entry gives court key, chamber, case number (esas), decision number (karar) and ISO
        // date, which may be empty. No two entries share a number, so a citation with one part
        // changed cannot match through another entry.
        return {
            {"yargitay", "4. Hukuk Dairesi", "2018/1234", "2019/567", "2019-03-12"},
            {"danistay", "10. Daire", "2020/55", "2021/77", "2021-01-20"},
            {"ilk_derece", "Ankara 3. İş Mahkemesi", "2022/10", "2023/15", ""},
            {"yargitay", "Hukuk Genel Kurulu", "2017/900", "2020/12", "2020-01-15"},
            {"aym", "Genel Kurul", "2016/100", "2017/200", ""},
            {"anayasa", "Birinci Bölüm", "2014/500", "2015/600", ""},   // the key before `aym`
            {"diger", "Uyuşmazlık Mahkemesi Hukuk Bölümü", "2019/30", "2019/40", ""},
        };
    }

private Q_SLOTS:
    void kanun_atiflari_data()
    {
        // beklenen is the output of yaz(), one line per citation. A paragraph such as the /1 in
        // 266/1 appears only in the quoted text; the article stays 266.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");

        QTest::newRow("m.") << "Sanık hakkında TCK m. 89 uyarınca" << "TCK 89 «TCK m. 89»";
        QTest::newRow("md.") << "TCK md. 89 gereğince" << "TCK 89 «TCK md. 89»";
        QTest::newRow("bitişik md.") << "(HMK md.266)" << "HMK 266 «HMK md.266»";
        QTest::newRow("N. madde") << "TCK 89. madde uyarınca" << "TCK 89 «TCK 89. madde»";
        QTest::newRow("kısaltma ekli") << "HMK'nın 266. maddesi gereğince" << "HMK 266 «HMK'nın 266. maddesi»";
        QTest::newRow("kesme işareti tipografik") << "HMK’nın 266. maddesi" << "HMK 266 «HMK’nın 266. maddesi»";
        QTest::newRow("sayılı tam ad") << "6100 sayılı Hukuk Muhakemeleri Kanunu'nun 266. maddesi uyarınca"
                                       << "HMK 266 «6100 sayılı Hukuk Muhakemeleri Kanunu'nun 266. maddesi»";
        // The number alone identifies the law here: 6100 gives HMK without its name being written.
        QTest::newRow("sayılı Kanun fıkra") << "6100 sayılı Kanun'un 266/1 maddesi gereği"
                                            << "HMK 266 «6100 sayılı Kanun'un 266/1 maddesi»";
        QTest::newRow("sayılı kısaltma") << "5237 sayılı TCK m. 89/2" << "TCK 89 «5237 sayılı TCK m. 89/2»";
        QTest::newRow("tam ad m.") << "Türk Borçlar Kanunu m. 49 uyarınca" << "TBK 49 «Türk Borçlar Kanunu m. 49»";
        QTest::newRow("İİK fıkra") << "İİK m. 67/2 gereği" << "İİK 67 «İİK m. 67/2»";
        QTest::newRow("sıra eki") << "Türk Ceza Kanunu'nun 89 uncu maddesi" << "TCK 89 «Türk Ceza Kanunu'nun 89 uncu maddesi»";
        QTest::newRow("Anayasa") << "Anayasa'nın 36. maddesi" << "AY 36 «Anayasa'nın 36. maddesi»";
        QTest::newRow("T.C. Anayasası") << "T.C. Anayasası m. 10" << "AY 10 «T.C. Anayasası m. 10»";
        QTest::newRow("Avukatlık Kanunu") << "Avukatlık Kanunu'nun 34. maddesi" << "AVK 34 «Avukatlık Kanunu'nun 34. maddesi»";
        QTest::newRow("KVKK") << "KVKK m. 9 uyarınca" << "KVKK 9 «KVKK m. 9»";
        QTest::newRow("İş Kanunu sayılı") << "4857 sayılı İş Kanunu'nun 18. maddesi"
                                          << "İşK 18 «4857 sayılı İş Kanunu'nun 18. maddesi»";
        // Begins with the same word as İş Kanunu in the row above but must give its own code, İMK.
        QTest::newRow("İş Mahkemeleri Kanunu") << "İş Mahkemeleri Kanunu'nun 3. maddesi"
                                               << "İMK 3 «İş Mahkemeleri Kanunu'nun 3. maddesi»";
        // The code comes out in its standard form, while the quoted text keeps the lower case that
        // was written.
        QTest::newRow("küçük harfle kısaltma") << "tck m. 89" << "TCK 89 «tck m. 89»";
        // A list gives one citation per article, and each carries the whole written list as its
        // text.
        QTest::newRow("liste") << "Eylem TCK m. 89 ve 90 kapsamındadır."
                               << "TCK 89 «TCK m. 89 ve 90»\nTCK 90 «TCK m. 89 ve 90»";
        QTest::newRow("liste sıra ekli") << "TCK'nın 89 ve 90. maddeleri"
                                         << "TCK 89 «TCK'nın 89 ve 90. maddeleri»\nTCK 90 «TCK'nın 89 ve 90. maddeleri»";
        // The 2019 after "ve" is a year, so the list ends at 89 and the quoted text stops before
        // "ve".
        QTest::newRow("liste değil: yıl") << "TCK m. 89 ve 2019 yılında" << "TCK 89 «TCK m. 89»";
        QTest::newRow("iki atıf") << "TCK m. 89 ile HMK'nın 266. maddesi birlikte"
                                  << "TCK 89 «TCK m. 89»\nHMK 266 «HMK'nın 266. maddesi»";
        // Dates, amounts and case numbers contain digits that must not be taken for articles when
        // no law is named.
        QTest::newRow("atıf yok") << "Müvekkil 12.03.2019 tarihinde 89 TL ödedi; dava 2019/567 E. sayılıdır." << "";
        QTest::newRow("madde yazmayan kanun adı") << "6100 sayılı Kanun uyarınca dava açılmıştır." << "";
        QTest::newRow("bilinmeyen kanun") << "Vergi Usul Kanunu m. 5 uyarınca" << "";
        QTest::newRow("eski kanun numarası") << "6762 sayılı Türk Ticaret Kanunu m. 5" << "";
        // "Basın İş Kanunu" ends in "İş Kanunu", which is recognised on its own as İşK; matching
        // only the end of the name would report the wrong law.
        QTest::newRow("Basın İş Kanunu") << "Basın İş Kanunu m. 6 ve 5953 sayılı Basın İş Kanunu'nun 6. maddesi" << "";
    }
    void kanun_atiflari()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(yaz(sunucu::kanun_atiflari(metin.toStdString())), beklenen);
        // The single-result function must agree with the first entry of the full list, both in
        // whether there is one and in its text. For "TCK m. 89 ve 90" that is article 89 with the
        // whole list quoted.
        const auto ilk = sunucu::ilk_kanun_atfi(metin.toStdString());
        QCOMPARE(ilk.has_value(), !beklenen.isEmpty());
        if (ilk)
            QCOMPARE(yaz({*ilk}), beklenen.section(QLatin1Char('\n'), 0, 0));
    }

    // The written form of every citation is a stretch of the text.
    void yazilan_metinde_bulunur()
    {
        // The typographic apostrophe takes several bytes in UTF-8, and find() compares bytes, so a
        // citation text with a normalised apostrophe would not be found.
        const std::string metin = "Dilekçede Türk Borçlar Kanunu’nun 49. maddesi, İİK m. 67/2 ve 6100 sayılı Kanun'un 266/1 "
                                  "maddesi anılmıştır.";
        const auto atiflar = sunucu::kanun_atiflari(metin);
        // Without the count, an empty result would pass the loop below unchecked.
        QCOMPARE(atiflar.size(), std::size_t(3));
        for (const auto& a : atiflar)
            QVERIFY2(metin.find(a.metin) != std::string::npos, a.metin.c_str());
    }

    void bilinmeyen_kanun_data()
    {
        // An unknown law and a text with no citation both give an empty list from kanun_atiflari;
        // this function tells them apart, as the first and last rows show.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("bilinmeyen");
        QTest::newRow("ad") << "Vergi Usul Kanunu m. 5" << true;
        QTest::newRow("sayılı") << "213 sayılı Kanun'un 5. maddesi" << true;
        QTest::newRow("kısaltma") << "VUK m. 5 uyarınca" << true;
        QTest::newRow("bilinen kanun") << "TCK m. 89" << false;
        // An ordinary word before a known name must not turn it into a different, unknown law.
        QTest::newRow("bilinen ad önünde sözcük") << "Bu Türk Ceza Kanunu m. 89 hükmü" << false;
        QTest::newRow("atıf yok") << "Dava 5 yıl sürdü." << false;
    }
    void bilinmeyen_kanun()
    {
        QFETCH(QString, metin);
        QFETCH(bool, bilinmeyen);
        QCOMPARE(sunucu::bilinmeyen_kanun_atfi(metin.toStdString()), bilinmeyen);
    }

    void karar_eslesmesi_data()
    {
        QTest::addColumn<QString>("atif");
        QTest::addColumn<bool>("bulunur");

        // %1 takes the case number and %2 the decision number, so rows can change one of them and
        // leave the rest of the citation correct.
        const QString yargitay = QStringLiteral("Yargıtay 4. Hukuk Dairesi'nin 12.03.2019 tarihli, %1 E., %2 K. sayılı kararı");
        QTest::newRow("tam atıf") << yargitay.arg("2018/1234", "2019/567") << true;
        QTest::newRow("işaret önde") << "Yargıtay 4. HD, E. 2018/1234, K. 2019/567, T. 12.03.2019" << true;
        QTest::newRow("kısa yazım") << "Y. 4. HD 2018/1234 E. 2019/567 K." << true;
        QTest::newRow("Esas Karar sözcükleri") << "Yargıtay 4. Hukuk Dairesinin 2018/1234 Esas, 2019/567 Karar sayılı ilamı" << true;
        // With no E. or K. marks, the order decides: the first number is the case, the second the
        // decision.
        QTest::newRow("iki numara tire ile") << "Yargıtay 4. HD'nin 2018/1234-2019/567 sayılı kararı" << true;
        // The case number alone is enough when court and chamber agree.
        QTest::newRow("yalnız esas") << "Yargıtay 4. HD 2018/1234 E." << true;
        QTest::newRow("başka karar no") << yargitay.arg("2018/1234", "2019/568") << false;
        QTest::newRow("başka esas no") << yargitay.arg("2018/1235", "2019/567") << false;
        QTest::newRow("numaralar yer değiştirmiş") << yargitay.arg("2019/567", "2018/1234") << false;
        // "14. Hukuk Dairesi" contains "4. Hukuk Dairesi", so the chamber number must be compared
        // whole, not as a substring.
        QTest::newRow("başka daire") << "Yargıtay 14. Hukuk Dairesi'nin 2018/1234 E., 2019/567 K. sayılı kararı" << false;
        QTest::newRow("ceza dairesi") << "Yargıtay 4. Ceza Dairesi'nin 2018/1234 E., 2019/567 K. sayılı kararı" << false;
        QTest::newRow("başka mahkeme") << "Danıştay 4. Daire, E. 2018/1234, K. 2019/567" << false;
        // Court, chamber and both numbers agree; one day's difference in the date is enough to
        // refuse the match.
        QTest::newRow("başka tarih") << "Yargıtay 4. Hukuk Dairesi'nin 13.03.2019 tarihli, 2018/1234 E., 2019/567 K. sayılı kararı"
                                     << false;
        QTest::newRow("numarasız") << "Yargıtay 4. Hukuk Dairesi'nin yerleşik içtihadı" << false;
        QTest::newRow("Danıştay") << "Danıştay 10. Daire, E. 2020/55, K. 2021/77" << true;
        QTest::newRow("Danıştay kurulu") << "Danıştay İDDK, E. 2020/55, K. 2021/77" << false;
        QTest::newRow("ilk derece") << "Ankara 3. İş Mahkemesi'nin 2022/10 E., 2023/15 K. sayılı kararı" << true;
        QTest::newRow("ilk derece başka il") << "İstanbul 3. İş Mahkemesi'nin 2022/10 E., 2023/15 K. sayılı kararı" << false;
        QTest::newRow("genel kurul") << "Yargıtay Hukuk Genel Kurulu'nun 15.01.2020 tarihli, 2017/900 E., 2020/12 K. sayılı kararı"
                                     << true;
        QTest::newRow("Anayasa Mahkemesi") << "Anayasa Mahkemesi Genel Kurulu'nun 2016/100 E., 2017/200 K. sayılı kararı" << true;
        // No chamber is named, and the entry kept under Genel Kurul still matches.
        QTest::newRow("AYM kısaltması") << "AYM, E. 2016/100, K. 2017/200" << true;
        QTest::newRow("AYM yerine Yargıtay") << "Yargıtay HGK 2016/100 E., 2017/200 K." << false;
        QTest::newRow("eski Anayasa Mahkemesi anahtarı") << "AYM Birinci Bölüm, 2014/500 E., 2015/600 K." << true;
        // For the key diger, the name of the court itself is stored in the chamber field, so that
        // is where the citation has to match.
        QTest::newRow("diğer mahkeme dairede adıyla") << "Uyuşmazlık Mahkemesi Hukuk Bölümü'nün 2019/30 E., 2019/40 K. sayılı kararı"
                                                       << true;
        QTest::newRow("diğer mahkeme yerine Danıştay") << "Danıştay 4. Daire, E. 2019/30, K. 2019/40" << false;
        // The chamber and the numbers both exist in the library, but in different entries; all
        // parts must agree within one decision.
        QTest::newRow("genel kurul yerine daire") << "Yargıtay 4. Hukuk Dairesi'nin 2017/900 E., 2020/12 K. sayılı kararı" << false;
    }
    void karar_eslesmesi()
    {
        QFETCH(QString, atif);
        QFETCH(bool, bulunur);
        QCOMPARE(sunucu::karar_kutuphanede(kutuphane(), atif.toStdString()), bulunur);
    }

    // Only the caller's readable decisions count: another lawyer's library, or a decision
    // the caller deleted, is not where the citation is found.
    void kutuphane_erisimi()
    {
        IcSunucu s;
        QVERIFY(s.port() > 0);
        // Each client keeps its own token, so the two accounts stay logged in side by side.
        Istemci a(s.port()), b(s.port());
        const std::string a_id = s.avukat(a, "a@atif.tr", "4101");
        const std::string b_id = s.avukat(b, "b@atif.tr", "4102");
        QVERIFY(!a_id.empty() && !b_id.empty());
        Yanit k = a.iste("POST", "/kararlar", {{"mahkeme", "yargitay"}, {"daire", "4. Hukuk Dairesi"}, {"esas_no", "2018/1234"},
                                               {"karar_no", "2019/567"}, {"karar_tarihi", "2019-03-12"}, {"baslik", nullptr},
                                               {"etiketler", Json::array()}});
        QCOMPARE(k.durum, 200);
        // This decision exists only to be deleted; its citation below has the right court, chamber
        // and numbers, so deletion is the one reason for it not to be found.
        Yanit silinecek = a.iste("POST", "/kararlar", {{"mahkeme", "yargitay"}, {"daire", "9. Hukuk Dairesi"},
                                                       {"esas_no", "2016/1"}, {"karar_no", "2017/2"}, {"etiketler", Json::array()}});
        QCOMPARE(silinecek.durum, 200);
        QCOMPARE(a.iste("DELETE", "/kararlar/" + silinecek.govde.value("id", "")).durum, 200);

        // Declared outside the lambda so that they last as long as the contexts built on them.
        httplib::Request istek;
        httplib::Response yanit;
        // Builds the context of a request directly, without HTTP or a token: the account is both
        // the caller and the owner of the library being read.
        auto baglam = [&](const std::string& hesap) {
            sunucu::Baglam g(istek, yanit, {});
            g.hesap_id = g.sahip = hesap;
            g.hesap_tur = "avukat";
            return g;
        };
        const std::string atif = "Yargıtay 4. Hukuk Dairesi'nin 12.03.2019 tarihli, 2018/1234 E., 2019/567 K. sayılı kararı";
        const std::string silinen = "Yargıtay 9. HD, E. 2016/1, K. 2017/2";
        // The same citation is asked for both accounts, so the different answers come from the
        // caller alone.
        QVERIFY(s.sunucu().karar_kutuphanede(baglam(a_id), atif));
        QVERIFY(!s.sunucu().karar_kutuphanede(baglam(b_id), atif));
        QVERIFY(!s.sunucu().karar_kutuphanede(baglam(a_id), silinen));
        // Two decisions were added and one deleted, so exactly one remains readable.
        QCOMPARE(s.sunucu().okunur_kararlar(baglam(a_id)).size(), std::size_t(1));
    }
};

// The moc include after the namespace is needed because a Q_OBJECT class defined in a .cpp file
// has no header from which its meta-object code would be built.
AVELORA_TEST(TstAtiflar)
}  // namespace tst_atiflar
#include "tst_atiflar.moc"
