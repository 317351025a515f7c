// The reading flow: Turkish letter case in its comparisons, the hearing question and the day
// check, the reasoned-decision change and its retry without the stage, the principal lookup, and
// the flow itself against a scripted server: a failed reading removes the upload, a cancelled
// form removes the document, a saved notice asks the follow-up questions.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "ajanda/evrak_formu.h"
#include "ajanda/tebligat_okuyucu.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_tebligat_okuyucu {

namespace {

// Reference data for the session of each test: delivery ways and period units, as stored key and
// shown label.
Kayit referans()
{
    return Kayit::parse(R"({"teblig_sekilleri": {"e_tebligat": "Elektronik tebligat", "posta": "Posta PTT"},
                            "sure_birimleri": {"gun": "gün", "hafta": "hafta"}})");
}

// A recognised notice that sets off both follow-ups: the envelope names a reasoned decision, and
// there is a hearing on 14 April 2026 with no time given. Its only case file candidate is h1, the
// one the later requests must name.
const QByteArray OKUMA = R"({"taninmadi":false,"evrak_turu":"Tebligat","baslik":"Karar tebliği",
    "dosya_adaylari":[{"id":"h1","etiket":"2025/412 · İstanbul 3. Asliye Hukuk"}],"dosya_no":"2025/412",
    "numara_turu":"E.","birim":"İstanbul 3. Asliye Hukuk","duzenlenme_tarihi":"2026-03-06","e_tebligat":true,
    "zarf_icerigi":"GEREKÇELİ KARAR","sure_onerisi":null,"ocr":false,
    "durusma":{"tarih":"2026-04-14","saat":"","yer":"Salon 4"},"uyarilar":[]})";

// Counts requests by method and path. The path holds no query, which is kept apart in sorgu, so
// "/takvim" also counts a request that carries parameters.
int istek_sayisi(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    int n = 0;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.yol == yol)
            ++n;
    return n;
}

// Runs `is` on the paper form once it is the modal window.
void formda(std::function<void(EvrakFormu*)> is)
{
    // Looks again every 20 ms until the form is the active modal window, because the flow may load
    // data before opening it. The function is captured by value so that it outlives the call.
    // Callers arm this before starting the flow.
    QTimer::singleShot(0, [is] {
        auto* f = qobject_cast<EvrakFormu*>(QApplication::activeModalWidget());
        if (f)
            is(f);
        else
            QTimer::singleShot(20, [is] { formda(is); });
    });
}

} // namespace

// The session starts without a client. Tests that need a server keep it as a local, put a client
// for it into oturum().api and reset that before the server goes out of scope.
class TstTebligatOkuyucu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        oturum().ac(nullptr, Kayit{{"ad", "Test"}, {"tur", "avukat"}}, referans());
        // The clock stands on 6 March 2026, the date the notice in OKUMA was drawn up, so nothing
        // depends on the day the tests run.
        tarih::saat_ayarla([] { return QDateTime(QDate(2026, 3, 6), QTime(9, 0)); });
    }
    void cleanup()
    {
        // Both hooks are shared between tests and some are set to lambdas that refer to a test's
        // locals, so they are emptied before the next test.
        tebligat::karar_sorusu() = {};
        tebligat::vekaletname_acici() = {};
        tarih::saat_ayarla({});
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    void dosya_turleri_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("kabul");
        // The extension counts in any letter case. The last row ends in "pdf" but has no dot, so
        // it has no extension and is refused.
        QTest::newRow("pdf") << "/tmp/a.PDF" << true;
        QTest::newRow("jpeg") << "/tmp/a.Jpeg" << true;
        QTest::newRow("png") << "/tmp/a.png" << true;
        QTest::newRow("docx") << "/tmp/a.docx" << false;
        QTest::newRow("uzantısız") << "/tmp/pdf" << false;
    }
    void dosya_turleri()
    {
        QFETCH(QString, yol);
        QFETCH(bool, kabul);
        QCOMPARE(tebligat::kabul_edilir(yol), kabul);
    }

    // A drag is taken only with a file the reader reads; the area lights up while it hovers.
    void birakma_alani_data()
    {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<bool>("kabul");
        // One readable file among several is enough: the text file is passed over and the PDF
        // makes the drag acceptable.
        QTest::newRow("pdf") << QStringList{"/tmp/a.txt", "/tmp/mazbata.PDF"} << true;
        QTest::newRow("docx") << QStringList{"/tmp/dilekce.docx"} << false;
        QTest::newRow("dosyasız") << QStringList{} << false;
    }
    void birakma_alani()
    {
        QFETCH(QStringList, dosyalar);
        QFETCH(bool, kabul);
        tebligat::TebligatBirakmaAlani alan;
        alan.resize(700, 120);
        alan.show();
        // The drag event only points at this data and does not own it, so it has to live until the
        // event has been handled and is deleted by hand afterwards.
        auto* veri = new QMimeData;
        QList<QUrl> adresler;
        for (const QString& d : dosyalar)
            adresler << QUrl::fromLocalFile(d);
        veri->setUrls(adresler);
        QDragEnterEvent olay(QPoint(10, 10), Qt::CopyAction, veri, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers at once, so whether the drag was accepted and the area lit up can
        // be read on the next lines without waiting.
        QCoreApplication::sendEvent(&alan, &olay);
        QCOMPARE(olay.isAccepted(), kabul);
        QCOMPARE(alan.uzerinde(), kabul);
        // The static chooser must agree with what the widget did with the same addresses.
        QCOMPARE(tebligat::TebligatBirakmaAlani::aday(adresler).has_value(), kabul);
        delete veri;
        ERISIM_EKSIKSIZ(&alan);
        SEKME_SIRASI_GORSEL(&alan);
    }

    // Capital İ and I lower to i and ı before comparing.
    void gerekceli_karar_data()
    {
        QTest::addColumn<QString>("zarf");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("evet");
        QTest::newRow("büyük harf zarf") << "GEREKÇELİ KARAR" << "" << true;
        QTest::newRow("başlıkta") << "" << "Gerekçeli Karar tebliği" << true;
        QTest::newRow("kısa karar") << "KISA KARAR" << "Duruşma zaptı" << false;
        QTest::newRow("i noktasız yazılmış") << "GEREKÇELI KARAR" << "" << false;
    }
    void gerekceli_karar()
    {
        QFETCH(QString, zarf);
        QFETCH(QString, baslik);
        QFETCH(bool, evet);
        QCOMPARE(tebligat::gerekceli_karar_mi(Kayit{{"zarf_icerigi", ss(zarf)}, {"baslik", ss(baslik)}}), evet);
    }

    // A day already holding a hearing (any letter case, "Duruşma" at the start) is not offered
    // again; another kind of entry does not count.
    void durusma_var_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("var");
        QTest::newRow("Duruşma") << "Duruşma" << true;
        QTest::newRow("büyük harf") << "DURUŞMA (ara)" << true;
        QTest::newRow("keşif") << "Keşif" << false;
        QTest::newRow("ortada") << "Ön duruşma" << false;
    }
    void durusma_var()
    {
        QFETCH(QString, tur);
        QFETCH(bool, var);
        // The record has the shape of the server's answer for a day in the calendar: the entries
        // in an array under "kayitlar".
        QCOMPARE(tebligat::durusma_var(Kayit{{"kayitlar", Kayit::array({Kayit{{"tur", ss(tur)}}})}}), var);
    }

    void durusma_sorusu_data()
    {
        QTest::addColumn<QByteArray>("oneri");
        QTest::addColumn<QString>("metin");
        // The source chooses the opening sentence: "evrak" speaks of the paper, a missing source
        // of the cover letter. An empty time or a null place is left out together with its
        // separator, so neither row ends up with a stray dot or space.
        QTest::newRow("tebligat, saatsiz") << QByteArray(R"({"durusma":{"tarih":"2026-04-14","saat":"","yer":"Salon 4"}})")
                                           << "Üst yazıda duruşma var:\n14.04.2026 · Salon 4\n\nTakvime ekleyeyim mi?";
        QTest::newRow("evrak, yersiz") << QByteArray(R"({"kaynak":"evrak","durusma":{"tarih":"2026-04-14","saat":"10:30","yer":null}})")
                                       << "Evrakta sonraki duruşma günü var:\n14.04.2026 10:30\n\nTakvime ekleyeyim mi?";
    }
    void durusma_sorusu()
    {
        QFETCH(QByteArray, oneri);
        QFETCH(QString, metin);
        QCOMPARE(tebligat::durusma_sorusu(kayit::coz(oneri)), metin);
    }

    void karar_degisikligi_data()
    {
        // The enum travels through the table as an int, which spares declaring it to Qt's type
        // system; the test casts it back.
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QByteArray>("govde");
        // Every answer clears "bekleyen". The two appeals also set a stage, finality sets both
        // status and stage, and "later" changes nothing else.
        QTest::newRow("istinaf") << int(tebligat::KararCevabi::Istinaf) << QByteArray(R"({"bekleyen":null,"asama":"istinaf"})");
        QTest::newRow("temyiz") << int(tebligat::KararCevabi::Temyiz) << QByteArray(R"({"bekleyen":null,"asama":"temyiz"})");
        QTest::newRow("kesinleşti") << int(tebligat::KararCevabi::Kesinlesti)
                                    << QByteArray(R"({"bekleyen":null,"durum":"kesinlesti","asama":"kesinlesme"})");
        QTest::newRow("sonra") << int(tebligat::KararCevabi::Sonra) << QByteArray(R"({"bekleyen":null})");
    }
    void karar_degisikligi()
    {
        QFETCH(int, cevap);
        QFETCH(QByteArray, govde);
        // Compared as parsed values, so the spacing of the expected text does not matter.
        QCOMPARE(tebligat::karar_degisikligi(tebligat::KararCevabi(cevap)), kayit::coz(govde));
    }

    // A stage the branch does not know is sent once more without it; the status still changes.
    void karar_sonrasi_asamasiz_tekrar()
    {
        SahteSunucu sunucu;
        // Refuses any body that names a stage and accepts the one without it, so the change
        // succeeds only if the second request really leaves the stage out.
        sunucu.yanit_islevi("PATCH", "/dosyalar/h1/surec", [](const KayitliIstek& i) {
            return i.json().contains("asama") ? SahteYanit::json(400, R"({"detail":{"kod":"asama_gecersiz"}})")
                                              : SahteYanit::json(200, R"({"id":"h1"})");
        });
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // Of the answers, this one carries a status beside the stage, so something is left to
        // check once the stage is dropped: {"bekleyen":null,"durum":"kesinlesti"}.
        tebligat::karar_sorusu() = [](QWidget*) { return tebligat::KararCevabi::Kesinlesti; };
        QWidget ust;
        tebligat::karar_sonrasi(&ust, QStringLiteral("h1"));
        QVERIFY(sunucu.istek_bekle(2));
        // Leaves time for a third request to show up; exactly two means the change is repeated
        // once and no further.
        QTest::qWait(100);
        QCOMPARE(int(sunucu.istekler().size()), 2);
        QCOMPARE(sunucu.istekler().at(1).json(), kayit::coz(R"({"bekleyen":null,"durum":"kesinlesti"})"));
        // The first refusal is dealt with inside the flow and must not reach the user as a box.
        QVERIFY(kancalar.kutular.isEmpty());
        oturum().api.reset();
    }

    void muvekkil_eslesmesi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("not_metni");
        // The surrounding spaces go and the letters are lowered, so "  AYŞE KAYA " becomes "ayşe
        // kaya" and meets first name plus surname of k1. The next row needs Turkish lowering:
        // "Ilgaz IŞIK" gives "ılgaz ışık", where ordinary lowering would give "ilgaz işik".
        QTest::newRow("tek, büyük harfle") << "  AYŞE KAYA " << "k1" << "";
        QTest::newRow("I ve ı") << "ılgaz ışık" << "k4" << "";
        // Spaces are evened out on both sides: the double space here and the trailing one in k3's
        // first name. Two people then match, so none is chosen and the note asks the user, quoting
        // the name as the document has it.
        QTest::newRow("iki eşleşme, fazla boşluk") << "Mehmet  Demir"
                                     << ""
                                     << "Belgedeki vekâlet veren: Mehmet  Demir (rehberde birden çok eşleşme var; müvekkili seç).";
        QTest::newRow("bulunamadı") << "Zeynep Ak" << ""
                                    << "Belgedeki vekâlet veren: Zeynep Ak (rehberde bulunamadı; müvekkili seç).";
    }
    void muvekkil_eslesmesi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, kisi);
        QFETCH(QString, not_metni);
        const Kayit kisiler = kayit::coz(R"({"kisiler":[{"id":"k1","ad":"Ayşe","soyad":"Kaya"},
            {"id":"k2","ad":"Mehmet","soyad":"Demir"},{"id":"k3","ad":"Mehmet ","soyad":"Demir"},
            {"id":"k4","ad":"Ilgaz","soyad":"IŞIK"}]})");
        const tebligat::MuvekkilEslesmesi e = tebligat::muvekkil_eslesmesi(kisiler, ad);
        // No match is reported as an unset id, which the table writes as an empty text.
        QCOMPARE(e.kisi_id.value_or(QString()), kisi);
        QCOMPARE(e.not_metni, not_metni);
    }

    // A reading that fails after the upload: the warning, the upload removed, no callback.
    void okuma_hatasi()
    {
        QTemporaryDir klasor;
        // The flow takes a path and uploads what is there, so a real file is needed; it is closed
        // before the upload so that its bytes are on disk.
        const QString yol = klasor.filePath(QStringLiteral("mazbata.pdf"));
        QFile d(yol);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("%PDF-1.4\n%%EOF\n");
        d.close();
        SahteSunucu sunucu;
        // The upload succeeds and gives id b7, and only the reading after it fails, so there is a
        // document on the server to remove.
        sunucu.yanit("POST", "/belgeler", 200, R"({"id":"b7","ad":"mazbata.pdf","mime":"application/pdf"})");
        sunucu.yanit("POST", "/belgeler/b7/tebligat", 422, R"({"detail":{"kod":"belge_okunamadi"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        QWidget ust;
        bool cagrildi = false;
        tebligat::tebligat_oku(&ust, yol, [&](bool) { cagrildi = true; });
        QTRY_COMPARE(kancalar.kutular.size(), 1);
        QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Tebligat oku"));
        // Checked without waiting: by the time the warning is recorded, the removal must already
        // have reached the server.
        QCOMPARE(istek_sayisi(sunucu, "DELETE", "/belgeler/b7"), 1);
        QVERIFY(!cagrildi);
        oturum().api.reset();
    }

    // A cancelled notice form removes its document and reports "not saved"; a saved one asks what
    // follows the reasoned decision and offers the hearing (a day without one), then reports.
    void bildirim_akisi_data()
    {
        QTest::addColumn<bool>("kaydet");
        QTest::newRow("vazgeç") << false;
        QTest::newRow("kaydet") << true;
    }
    void bildirim_akisi()
    {
        QFETCH(bool, kaydet);
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 200, R"({"dosyalar":[{"id":"h1","esas_no":"2025/412","yargi_kolu":"hukuk"}]})");
        sunucu.yanit("GET", "/kisiler", 200, R"({"kisiler":[]})");
        sunucu.yanit("GET", "/sure-sablonlari*", 200, R"({"sablonlar":[]})");
        sunucu.yanit("POST", "/evrak", 200, R"({"id":"e1","dosya_id":"h1"})");
        // The day holds an inspection but no hearing, so durusma_var() says no and the hearing
        // question has to be asked.
        sunucu.yanit("GET", "/takvim", 200, R"({"kayitlar":[{"tur":"Keşif"}]})");
        sunucu.yanit("PATCH", "/dosyalar/h1/surec", 200, R"({"id":"h1"})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // Answers are taken from a queue, so this one must be in place before the flow asks. Only
        // the saving row gets as far as using it.
        kancalar.soru_cevaplari.enqueue(false);   // the hearing: not now
        int karar_sorulma = 0;
        tebligat::karar_sorusu() = [&karar_sorulma](QWidget*) {
            ++karar_sorulma;
            return tebligat::KararCevabi::Istinaf;
        };
        // The title shows that a recognised notice opens the form in its notice version;
        // taninmayan_evrak() expects another title. The row then decides between saving and
        // cancelling.
        formda([kaydet](EvrakFormu* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Tebligatı kaydet"));
            if (kaydet)
                f->kaydet->click();
            else
                f->vazgec->click();
        });
        QWidget ust;
        std::optional<bool> sonuc;
        // Enters the flow after the upload and the reading, with the document's record and the
        // finished reading, so no file is needed.
        tebligat::_okundu(&ust, Kayit{{"id", "b1"}}, kayit::coz(OKUMA), [&](bool k) { sonuc = k; });
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(*sonuc, kaydet);
        // Gives late requests time to arrive; only then does the absence of a DELETE after saving,
        // or of a question after cancelling, prove anything.
        QTest::qWait(300);
        // The document is removed exactly when the form was cancelled; a saved notice still refers
        // to it.
        QCOMPARE(istek_sayisi(sunucu, "DELETE", "/belgeler/b1") > 0, !kaydet);
        QCOMPARE(karar_sorulma, kaydet ? 1 : 0);
        if (kaydet) {
            QCOMPARE(istek_sayisi(sunucu, "PATCH", "/dosyalar/h1/surec"), 1);
            QTRY_COMPARE(kancalar.kutular_turu(QStringLiteral("soru")).size(), 1);
            QCOMPARE(kancalar.kutular_turu(QStringLiteral("soru")).at(0).baslik, QStringLiteral("Duruşma"));
            // The day check must ask about this case file and this day alone; without either
            // filter, hearings of other case files or other days could hide the offer.
            bool takvim_soruldu = false;
            for (const KayitliIstek& i : sunucu.istekler())
                if (i.yol == QLatin1String("/takvim"))
                    takvim_soruldu = i.sorgu.contains(QStringLiteral("dosya_id=h1")) &&
                                     i.sorgu.contains(QStringLiteral("baslangic=2026-04-14"));
            QVERIFY(takvim_soruldu);
        } else {
            QVERIFY(kancalar.kutular_turu(QStringLiteral("soru")).isEmpty());
        }
        oturum().api.reset();
    }

    // An unrecognised paper opens with silent AI recognition; "not available" opens no box, and
    // cancelling removes the document.
    void taninmayan_evrak()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 200, R"({"dosyalar":[]})");
        sunucu.yanit("GET", "/kisiler", 200, R"({"kisiler":[]})");
        sunucu.yanit("GET", "/sure-sablonlari*", 200, R"({"sablonlar":[]})");
        // Recognition is switched off on this server. As it was started by the flow and not by the
        // user, the refusal must pass without a box.
        sunucu.yanit("POST", "/yz/belge-tani/b2", 503, R"({"detail":{"kod":"yz_kapali"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        formda([&sunucu](EvrakFormu* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Evrak ekle"));
            // These waits run inside the form's modal loop. The button being enabled again shows
            // that the recognition has finished, so the form is cancelled after the refusal was
            // handled and not during it.
            QTRY_VERIFY(istek_sayisi(sunucu, "POST", "/yz/belge-tani/b2") == 1);
            QTRY_VERIFY(f->yz_dugmesi->isEnabled());
            f->vazgec->click();
        });
        QWidget ust;
        std::optional<bool> sonuc;
        tebligat::_okundu(&ust, Kayit{{"id", "b2"}}, Kayit{{"taninmadi", true}}, [&](bool k) { sonuc = k; });
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(!*sonuc);
        // The removal may reach the server after the callback has run, so it is waited for.
        QTRY_VERIFY(istek_sayisi(sunucu, "DELETE", "/belgeler/b2") > 0);
        QVERIFY(kancalar.kutular.isEmpty());
        oturum().api.reset();
    }

    // With a power-of-attorney form registered, "yes" closes the paper form unsaved, keeps the
    // document and hands it with the recognised power of attorney to that form, whose answer the
    // flow reports.
    void vekaletname_devri()
    {
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar", 200, R"({"dosyalar":[]})");
        sunucu.yanit("GET", "/kisiler", 200, R"({"kisiler":[]})");
        sunucu.yanit("GET", "/sure-sablonlari*", 200, R"({"sablonlar":[]})");
        // The recognition brings a "vekaletname" part, which together with the registered hook
        // leads to the question answered "yes" below.
        sunucu.yanit("POST", "/yz/belge-tani/b3", 200, R"({"oneri":{"yon":"gelen","evrak_turu":"Diğer",
            "vekaletname":{"noter":"Beşiktaş 5. Noterliği","yevmiye_no":"12345","muvekkil":"Ayşe Kaya","ozel_yetkiler":[]}}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        kancalar.soru_cevaplari.enqueue(true);
        QString verilen_belge, verilen_noter;
        // Stands in for the power-of-attorney form and keeps what it was handed. Its true becomes
        // the flow's result, although no paper is saved.
        tebligat::vekaletname_acici() = [&](QWidget*, const Kayit& belge, const Kayit& v) {
            verilen_belge = kayit::metin(belge, "id");
            verilen_noter = kayit::metin(v, "noter");
            return true;
        };
        QWidget ust;
        std::optional<bool> sonuc;
        // No click is prepared for the paper form here: it has to close by itself after the "yes",
        // or the callback would never come.
        tebligat::_okundu(&ust, Kayit{{"id", "b3"}}, Kayit{{"taninmadi", true}}, [&](bool k) { sonuc = k; });
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(*sonuc);
        QCOMPARE(verilen_belge, QStringLiteral("b3"));
        QCOMPARE(verilen_noter, QStringLiteral("Beşiktaş 5. Noterliği"));
        // After the handover the document belongs to the other form, so neither a DELETE nor a
        // saved paper may follow, not even late.
        QTest::qWait(200);
        QCOMPARE(istek_sayisi(sunucu, "DELETE", "/belgeler/b3"), 0);
        QCOMPARE(istek_sayisi(sunucu, "POST", "/evrak"), 0);
        oturum().api.reset();
    }
};

AVELORA_TEST(TstTebligatOkuyucu)
} // namespace tst_tebligat_okuyucu

#include "tst_tebligat_okuyucu.moc"
