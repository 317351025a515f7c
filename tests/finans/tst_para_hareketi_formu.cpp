// The money movement form against a scripted server: the client is required for every kind but
// costs awarded against the other side, the amount messages (empty, zero, unreadable, below
// zero), the instalment list rebuilt from the chosen client's open instalments (a late answer
// for an earlier client never wins), an instalment fills only an empty amount, and the exact
// body sent for a new and an edited movement.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "finans/para_hareketi_formu.h"
#include "oturum.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_para_hareketi_formu {

namespace {

// k1 and k2 have open instalments scripted for them in init(), k3 has an empty list; k3 is
// therefore the client that shrinks the instalment box back to its fixed first entry.
const QByteArray KISILER = R"({"kisiler":[{"id":"k1","ad":"Ayşe","soyad":"Yılmaz"},
  {"id":"k2","ad":"Mehmet","soyad":"Kaya"},{"id":"k3","ad":"Zeynep","soyad":"Demir"}]})";

// t11 is the partly paid case: 10.000 less 4.000 paid leaves 6.000, so its label carries "(kalan
// 6.000 ₺)" and it offers 6.000 as the amount. t12 is untouched and offers its full 10.000. The
// tests pick them by position, t11 at index 1 and t12 at index 2, so their order here matters.
const QByteArray K1_TAKSITLERI = R"({"taksitler":[
  {"id":"t11","vade":"2026-04-10","tutar":10000,"kalan_tutar":6000,"odenen":4000,"kismi":true,"kalan_gun":9,
   "muvekkil_adlari":["Ayşe Yılmaz"],"ilk_muvekkil":"k1","sozlesme_no":3},
  {"id":"t12","vade":"2026-05-10","tutar":10000,"kalan_tutar":10000,"odenen":0,"kismi":false,"kalan_gun":39,
   "muvekkil_adlari":["Ayşe Yılmaz"],"ilk_muvekkil":"k1","sozlesme_no":3}]})";

const QByteArray K2_TAKSITLERI = R"({"taksitler":[
  {"id":"t21","vade":"2026-04-20","tutar":2500.5,"kismi":false,"sozlesme_no":"8"}]})";

// Picks the recorded requests with this method and decoded path. The path must match in full, so a
// PUT to "/finans/hareketler/h5" is not counted under "/finans/hareketler".
QList<KayitliIstek> istekler(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// Each entry as "label|id", so one comparison covers the text, the id behind it and the order. The
// fixed first entry has no id and therefore ends in a bare "|".
QStringList ogeler(const QComboBox* k)
{
    QStringList l;
    for (int i = 0; i < k->count(); ++i)
        l << k->itemText(i) + u'|' + k->itemData(i).toString();
    return l;
}

// Chooses a client as a user would, once the client list has come from the server. The index must
// be above 0: findData gives -1 while the id is missing, and entry 0 stands for no client.
void kisi_sec(ParaHareketiFormu& f, const QString& id)
{
    QTRY_VERIFY(f.muvekkil->findData(id) > 0);
    f.muvekkil->setCurrentIndex(f.muvekkil->findData(id));
}

} // namespace

// init() and cleanup() run around each test and each data row, so a test starts with a new server,
// an empty request log and the default answers. A test that needs another answer scripts the same
// path again before the form asks for it.
class TstParaHareketiFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
    }
    void init()
    {
        // The form takes today's date for a new movement, so the clock is fixed for tur_alanlari()
        // to expect 1 April 2026. The day counts in the answers fit it: 10 April is 9 days away,
        // 10 May is 39.
        tarih::sabit_saat(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        sunucu_ = std::make_unique<SahteSunucu>();
        sunucu_->yanit("GET", "/kisiler*", 200, KISILER);
        sunucu_->yanit("GET", "/dosyalar*", 200,
                       R"({"dosyalar":[{"id":"d4","esas_no":"2026/12","birim":"İstanbul 3. Asliye Hukuk"}]})");
        // These paths name the client, unlike the two above, so each client gets a different list
        // and a test can tell whose answer the form is showing.
        sunucu_->yanit("GET", "/finans/beklenen?kisi_id=k1", 200, K1_TAKSITLERI);
        sunucu_->yanit("GET", "/finans/beklenen?kisi_id=k2", 200, K2_TAKSITLERI);
        sunucu_->yanit("GET", "/finans/beklenen?kisi_id=k3", 200, R"({"taksitler":[]})");
        sunucu_->yanit("POST", "/finans/hareketler", 200, R"({"id":"h9"})");
        sunucu_->yanit("PUT", "/finans/hareketler/h5", 200, R"({"id":"h5"})");
        // The session needs the server's address, so it is opened after the server exists and
        // before a form is built. The three expense types are the reference data;
        // duzenleme_govdesi() uses a fourth that is not among them.
        oturum().ac(std::make_shared<ApiIstemcisi>(sunucu_->adres()), Kayit{{"ad", "Test"}}, Kayit::object(),
                    Kayit::parse(R"({"masraf_turu":["Harç","Bilirkişi ücreti","Posta"]})"));
    }
    // Windows go first, then the session they work through, then the server the session points to.
    // The clock lives outside this object, so the fixed time is taken back here or it would reach
    // the next test.
    void cleanup()
    {
        test_ortami::pencereleri_kapat();
        oturum().sifirla();
        sunucu_.reset();
        tarih::saat_ayarla({});
    }

    // The flag chooses which half of the test runs: false ends at the refusal, true goes on to the
    // body that was sent.
    void muvekkil_zorunlu_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("muvekkilsiz_kaydedilir");
        QTest::newRow("ucret_alindi") << "ucret_alindi" << false;
        QTest::newRow("avans_alindi") << "avans_alindi" << false;
        QTest::newRow("masraf_yapildi") << "masraf_yapildi" << false;
        QTest::newRow("avans_iade") << "avans_iade" << false;
        QTest::newRow("ucret_alacagi") << "ucret_alacagi" << false;
        QTest::newRow("karsi_vekalet_ucreti") << "karsi_vekalet_ucreti" << true;
    }
    // Without a client only costs awarded against the other side are saved (with a null client).
    void muvekkil_zorunlu()
    {
        QFETCH(QString, tur);
        QFETCH(bool, muvekkilsiz_kaydedilir);
        ParaHareketiFormu f(tur);
        f.show();
        // More than one entry means the client list has arrived, so the client is missing because
        // none was chosen and not because there was nothing to choose from.
        QTRY_VERIFY(f.muvekkil->count() > 1);
        // A valid amount leaves the client as the one thing the form can object to.
        f.tutar->setText(QStringLiteral("1.000"));
        f.kaydet->click();
        if (!muvekkilsiz_kaydedilir) {
            QCOMPARE(f.hata->text(), QStringLiteral("Müvekkili seç."));
            QVERIFY(f.isVisible());
            // A request that should not happen cannot be waited for, so a wrongly sent one gets 50
            // ms to reach the server before the log is read.
            QTest::qWait(50);
            QVERIFY(istekler(*sunucu_, "POST", "/finans/hareketler").isEmpty());
            return;
        }
        QTRY_VERIFY(!f.isVisible());
        // A cancelled form is hidden too, so the result is checked as well.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const auto post = istekler(*sunucu_, "POST", "/finans/hareketler");
        QCOMPARE(post.size(), 1);
        QVERIFY(post[0].json()["muvekkil_kisi_id"].is_null());
        QCOMPARE(post[0].json()["tur"].get<std::string>(), std::string("karsi_vekalet_ucreti"));
        // The form hands its caller the server's answer: "h9" is the id scripted for the POST in
        // init().
        QCOMPARE(f.sonuc->value("id", ""), std::string("h9"));
    }

    // "0,00 ₺" is refused like an empty amount, so zero is judged by value and the currency sign
    // does not make it unreadable. "-2.500" is readable and gets a message of its own, apart from
    // the one for letters.
    void tutar_mesajlari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("hata");
        QTest::newRow("boş") << "" << "Tutarı yaz.";
        QTest::newRow("sıfır") << "0" << "Tutarı yaz.";
        QTest::newRow("sıfır kuruşlu") << "0,00 ₺" << "Tutarı yaz.";
        QTest::newRow("harf") << "bin lira" << "Tutarı sayı olarak yaz (ör. 12.500,00).";
        QTest::newRow("eksi") << "-2.500" << "Tutarı eksi işareti olmadan yaz.";
    }
    // Each refusal keeps the form open with everything typed, and sends nothing.
    void tutar_mesajlari()
    {
        QFETCH(QString, metin);
        QFETCH(QString, hata);
        // The client is given, so the missing-client message cannot stand in for the amount
        // message under test.
        ParaHareketiFormu f(QStringLiteral("avans_alindi"), std::nullopt, QStringLiteral("k1"));
        f.show();
        f.tutar->setText(metin);
        f.kaydet->click();
        QCOMPARE(f.hata->text(), hata);
        QCOMPARE(f.tutar->text(), metin);
        QVERIFY(f.isVisible());
        QTest::qWait(50);
        QVERIFY(istekler(*sunucu_, "POST", "/finans/hareketler").isEmpty());
    }

    // Title, explanation and the kind's own fields; a kind missing from the table is "Para
    // hareketi" without an explanation.
    void tur_alanlari()
    {
        {
            ParaHareketiFormu f(QStringLiteral("masraf_yapildi"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Masraf yapıldı"));
            QVERIFY(f.aciklama_satiri->text().startsWith(QStringLiteral("Dosya için yapılan harcama")));
            QVERIFY(f.masraf_turu);
            // Fields that a kind does not have are null pointers, not hidden widgets, so code that
            // uses them must check first.
            QVERIFY(!f.taksit);
        }
        {
            ParaHareketiFormu f(QStringLiteral("ucret_alindi"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Ücret alındı"));
            QVERIFY(!f.masraf_turu);
            QVERIFY(f.taksit);
            QCOMPARE(f.taksit->itemText(0), QStringLiteral("Taksite bağlama"));
            QCOMPARE(f.tutar->placeholderText(), QStringLiteral("0,00"));
            QVERIFY(f.tutar->alignment() & Qt::AlignRight);
            QCOMPARE(f.tarih->date(), QDate(2026, 4, 1));
        }
        {
            ParaHareketiFormu f(QStringLiteral("eski_tur"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Para hareketi"));
            // This form is never shown, and isVisible() would be false for each of its children;
            // isHidden() tells whether the line itself was hidden.
            QVERIFY(f.aciklama_satiri->isHidden());
            QVERIFY(!f.masraf_turu && !f.taksit);
        }
        // The edited record's kind wins over the one given.
        ParaHareketiFormu f(QStringLiteral("ucret_alindi"),
                            Kayit::parse(R"({"id":"h5","tur":"avans_iade","tutar":300})"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Avans iade edildi"));
        QCOMPARE(f.tur, QStringLiteral("avans_iade"));
        // The kind passed in would have created the instalment box. Its absence shows that the
        // record's kind decides which fields are built, not just the title.
        QVERIFY(!f.taksit);
    }

    // Every client change asks for that client's instalments and the list is rebuilt from the
    // answer; an answer for an earlier client that arrives late is dropped.
    void taksit_listesi_muvekkile_gore()
    {
        SahteYanit gec = SahteYanit::json(200, K1_TAKSITLERI);
        // The gate holds this answer back until birak() is called with the same name, so the late
        // arrival happens at a chosen moment and not by chance.
        gec.kapi = QStringLiteral("k1");
        sunucu_->yanit("GET", "/finans/beklenen?kisi_id=k1", gec);
        ParaHareketiFormu f;
        f.show();
        kisi_sec(f, QStringLiteral("k1"));
        // The switch to k2 waits until k1's request is held at the server; otherwise there might
        // be no earlier answer left to arrive late.
        QVERIFY(sunucu_->bekleyenleri_bekle(QStringLiteral("k1"), 1));
        kisi_sec(f, QStringLiteral("k2"));
        QTRY_COMPARE(f.taksit->count(), 2);
        const QStringList k2 = {QStringLiteral("Taksite bağlama|"),
                                QStringLiteral("20.04.2026 · 2.500,50 ₺ · sözleşme 8|t21")};
        QCOMPARE(ogeler(f.taksit), k2);
        sunucu_->birak(QStringLiteral("k1"));
        // Time for the released answer to reach the form. Had it been accepted, the box would now
        // hold k1's three entries in place of k2's two.
        QTest::qWait(300);
        QCOMPARE(ogeler(f.taksit), k2);

        // Back to the first client: its own list, partly paid instalment with what remains.
        sunucu_->yanit("GET", "/finans/beklenen?kisi_id=k1", 200, K1_TAKSITLERI);
        kisi_sec(f, QStringLiteral("k1"));
        // The count goes from 2 to 3 here and from 3 to 1 for k3 below, so neither wait can be
        // satisfied by the previous client's list.
        QTRY_COMPARE(f.taksit->count(), 3);
        QCOMPARE(ogeler(f.taksit),
                 QStringList({"Taksite bağlama|", "10.04.2026 · 10.000 ₺ (kalan 6.000 ₺) · sözleşme 3|t11",
                              "10.05.2026 · 10.000 ₺ · sözleşme 3|t12"}));
        // A client without open instalments empties the list; no client asks nothing.
        kisi_sec(f, QStringLiteral("k3"));
        QTRY_COMPARE(f.taksit->count(), 1);
        // Taken after k3's answer is in, as the figure to compare with once the client has been
        // cleared.
        const int sorulan = int(istekler(*sunucu_, "GET", "/finans/beklenen").size());
        f.muvekkil->setCurrentIndex(0);
        QCOMPARE(f.taksit->count(), 1);
        QTest::qWait(100);
        QCOMPARE(int(istekler(*sunucu_, "GET", "/finans/beklenen").size()), sorulan);
    }

    // An instalment fills the amount with what remains only while the amount is empty.
    void taksit_tutari_yalniz_bossa()
    {
        ParaHareketiFormu f(QStringLiteral("ucret_alindi"), std::nullopt, QStringLiteral("k1"));
        f.show();
        QTRY_COMPARE(f.taksit->count(), 3);
        // t11 would offer 6.000, so the 1.500 still standing after the choice shows that typed
        // text is respected.
        f.tutar->setText(QStringLiteral("1.500"));
        f.taksit->setCurrentIndex(1);
        QCOMPARE(f.tutar->text(), QStringLiteral("1.500"));
        f.tutar->clear();
        f.taksit->setCurrentIndex(2);
        QCOMPARE(f.tutar->text(), QStringLiteral("10.000"));
        // Going back to "Taksite bağlama" does not take back the amount that an instalment filled
        // in.
        f.taksit->setCurrentIndex(0);
        QCOMPARE(f.tutar->text(), QStringLiteral("10.000"));
        f.tutar->clear();
        f.taksit->setCurrentIndex(1);
        // What remains of t11 is filled in, 6.000, not its full 10.000.
        QCOMPARE(f.tutar->text(), QStringLiteral("6.000"));
    }

    // The opener's way ("Ödeme al"): the amount set before the list arrives and the instalment
    // chosen as soon as it is inserted, whatever the order.
    void acanin_secimi()
    {
        ParaHareketiFormu f(QStringLiteral("ucret_alindi"), std::nullopt, QStringLiteral("k1"));
        f.tutar->setText(QStringLiteral("6.000"));
        // Connected before the event loop has run, so the rows from the server's answer are not
        // missed. The signal can fire for rows inserted ahead of t11, when findData still gives
        // -1, hence the check. With the form as context the connection ends with it.
        connect(f.taksit->model(), &QAbstractItemModel::rowsInserted, &f, [&f] {
            const int i = f.taksit->findData(QStringLiteral("t11"));
            if (i >= 0)
                f.taksit->setCurrentIndex(i);
        });
        f.show();
        QTRY_COMPARE(f.taksit->currentData().toString(), QStringLiteral("t11"));
        // The client list may arrive after the instalments. The choice is checked again once it is
        // there, because filling the client box must not rebuild the instalment list and lose t11.
        QTRY_VERIFY(f.muvekkil->count() > 1);
        QCOMPARE(f.taksit->currentData().toString(), QStringLiteral("t11"));
        QCOMPARE(f.tutar->text(), QStringLiteral("6.000"));
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        const auto post = istekler(*sunucu_, "POST", "/finans/hareketler");
        QCOMPARE(post.size(), 1);
        QCOMPARE(post[0].json()["taksit_id"].get<std::string>(), std::string("t11"));
        QCOMPARE(post[0].json()["tutar"].get<double>(), 6000.0);
    }

    // The whole body of a new fee payment tied to an instalment.
    void yeni_hareket_govdesi()
    {
        ParaHareketiFormu f(QStringLiteral("ucret_alindi"), std::nullopt, QStringLiteral("k1"), QStringLiteral("d4"));
        f.show();
        QTRY_COMPARE(f.taksit->count(), 3);
        f.taksit->setCurrentIndex(2);
        // Choosing t12 has already filled in 10.000; this replaces it. The Turkish notation
        // 72.000,75 must go out as the number 72000.75.
        f.tutar->setText(QStringLiteral("72.000,75"));
        f.tarih->ayarla(QDate(2026, 3, 30));
        f.ayrinti->ac(true);
        // The spaces around the number are deliberate: the expected body has it trimmed.
        f.makbuz_no->setText(QStringLiteral("  SM2026000000123 "));
        f.aciklama->setPlainText(QStringLiteral("Havale"));
        QTRY_VERIFY(f.dosya->yuklendi_mi());
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        const auto post = istekler(*sunucu_, "POST", "/finans/hareketler");
        QCOMPARE(post.size(), 1);
        const Kayit beklenen = Kayit::parse(R"({"tur":"ucret_alindi","tutar":72000.75,"tarih":"2026-03-30",
            "muvekkil_kisi_id":"k1","dosya_id":"d4","taksit_id":"t12","sozlesme_id":null,"masraf_turu":null,
            "makbuz_no":"SM2026000000123","aciklama":"Havale"})");
        // The whole body is compared as text, so a missing or additional key fails as well as a
        // wrong value. Fields without a value are expected as explicit nulls, such as
        // "sozlesme_id".
        QCOMPARE(qs(post[0].json().dump()), qs(beklenen.dump()));
    }

    // Editing an expense: the fields come from the record, the contract goes back unchanged, the
    // expense type is sent, and a new expense type typed by the user is kept.
    void duzenleme_govdesi()
    {
        // The record also carries "dosya" and "hesap", which the expected body leaves out: the
        // form sends its own set of fields, not the record it was given. "sozlesme_id" is the one
        // to watch, since it must return as "s3".
        const Kayit k = Kayit::parse(R"({"id":"h5","tur":"masraf_yapildi","tutar":1234.5,"tarih":"2026-02-03",
            "muvekkil_kisi_id":"k2","dosya_id":"d4","dosya":"2026/12 · İstanbul 3. Asliye Hukuk","taksit_id":null,
            "sozlesme_id":"s3","masraf_turu":"Bilirkişi ücreti","makbuz_no":"","aciklama":"Rapor","hesap":"emanet"})");
        ParaHareketiFormu f(QStringLiteral("ucret_alindi"), k);
        f.show();
        QCOMPARE(f.tutar->text(), QStringLiteral("1.234,50"));
        QCOMPARE(f.tarih->date(), QDate(2026, 2, 3));
        QCOMPARE(kutu_degeri(f.masraf_turu).toString(), QStringLiteral("Bilirkişi ücreti"));
        // The detail section is already open for this record, without the ac(true) call the new
        // form needs in yeni_hareket_govdesi().
        QVERIFY(f.ayrinti->acik());
        // Saving waits until the client and file lists have loaded, so the body shows that k2 and
        // d4 survive the filling of their boxes.
        QTRY_COMPARE(f.muvekkil->currentData().toString(), QStringLiteral("k2"));
        QTRY_VERIFY(f.dosya->yuklendi_mi());
        // "Keşif gideri" is not among the session's three expense types, so the box must accept
        // text from outside its list.
        kutuyu_sec(f.masraf_turu, QStringLiteral("Keşif gideri"));
        f.kaydet->click();
        QTRY_VERIFY(!f.isVisible());
        // An edited movement goes out as a PUT to the path with the record's own id, not as a new
        // POST.
        const auto put = istekler(*sunucu_, "PUT", "/finans/hareketler/h5");
        QCOMPARE(put.size(), 1);
        const Kayit beklenen = Kayit::parse(R"({"tur":"masraf_yapildi","tutar":1234.5,"tarih":"2026-02-03",
            "muvekkil_kisi_id":"k2","dosya_id":"d4","taksit_id":null,"sozlesme_id":"s3","masraf_turu":"Keşif gideri",
            "makbuz_no":"","aciklama":"Rapor"})");
        QCOMPARE(qs(put[0].json().dump()), qs(beklenen.dump()));
    }

    // A server refusal shows its text in the error line and the form stays open.
    void sunucu_reddi()
    {
        // Replaces the success answer from init(). Client and amount are both valid, so the form's
        // own checks pass and the refusal comes from the server.
        sunucu_->yanit("POST", "/finans/hareketler", 422, R"({"hata":"tutar_gecersiz"})");
        ParaHareketiFormu f(QStringLiteral("avans_alindi"), std::nullopt, QStringLiteral("k1"));
        f.show();
        f.tutar->setText(QStringLiteral("100"));
        f.kaydet->click();
        QTRY_VERIFY(f.hata->isVisible());
        QVERIFY(!f.hata->text().isEmpty());
        QVERIFY(f.isVisible());
        // The button must be usable again after a refusal, or the user could not correct the entry
        // and retry.
        QVERIFY(f.kaydet->isEnabled());
    }

    // Checks two shapes of the form: a new fee payment with its instalment box, and an expense
    // being edited, which adds the expense type and the delete button. Details are opened and
    // instalments loaded first so that the checks meet the filled form.
    void erisim()
    {
        ParaHareketiFormu f(QStringLiteral("ucret_alindi"), std::nullopt, QStringLiteral("k1"));
        f.resize(600, 800);
        f.show();
        f.ayrinti->ac(true);
        QTRY_COMPARE(f.taksit->count(), 3);
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
        ParaHareketiFormu m(QStringLiteral("masraf_yapildi"),
                            Kayit::parse(R"({"id":"h5","tur":"masraf_yapildi","tutar":5,"aciklama":"x"})"));
        m.resize(600, 800);
        m.show();
        QVERIFY(m.sil_dugmesi->isVisible());
        ERISIM_EKSIKSIZ(&m);
        SEKME_SIRASI_GORSEL(&m);
    }

private:
    // Held by pointer because init() builds a new one for each test; the exact request counts,
    // such as one POST, depend on that fresh log.
    std::unique_ptr<SahteSunucu> sunucu_;
};

AVELORA_TEST(TstParaHareketiFormu)
} // namespace tst_para_hareketi_formu

#include "tst_para_hareketi_formu.moc"
