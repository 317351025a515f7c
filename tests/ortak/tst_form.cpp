/*
 * Drives the form dialog and its input fields as a user would, then reads their state. A click on
 * save collects the data, asks the form for a save function and runs it on another thread while
 * the buttons are locked; the outcome lands in sonuc or as a sentence in hata. That outcome
 * arrives through the event loop, so tests have to wait for it with the QTRY macros. The session
 * is shared state: init resets it before each test, and a test whose save should run must open one
 * first.
 */
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "ortak/form.h"
#include "hata_metinleri.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_form {

namespace {

// A small form whose validation and save call the test chooses.
class DenemeFormu : public FormDiyalogu
{
public:
    // Adds the given number of plain fields. boyutla comes last because the height depends on the
    // content, which the base constructor cannot know yet.
    explicit DenemeFormu(int alan_sayisi = 1) : FormDiyalogu("Deneme")
    {
        for (int i = 0; i < alan_sayisi; ++i)
            govde->addWidget(alan(QString("Alan %1").arg(i), new QLineEdit));
        boyutla();
    }
    // Stands in for reading and checking the fields. A test may replace it with one that throws
    // DogrulamaHatasi, which stops the save.
    std::function<Kayit()> dogrula = [] { return Kayit{{"ad", "Elif"}}; };
    std::function<Kayit(const Kayit&)> kaydedici = [](const Kayit& v) { return v; };
    // Counts the saves that were prepared, not those that succeeded. Zero proves that validation
    // stopped the attempt before kaydet_islevi was asked.
    int kaydetme_sayisi = 0;

protected:
    Kayit veri() override { return dogrula(); }
    KaydetIslevi kaydet_islevi(const Kayit& v) override
    {
        ++kaydetme_sayisi;
        // Copied on the dialog's thread, so the returned function carries its own saver and values
        // and does not reach back into the form from the other thread.
        auto k = kaydedici;
        // The client is ignored, so the save itself sends no request; its result depends on
        // kaydedici alone.
        return [k, v](ApiIstemcisi&) { return k(v); };
    }
};

} // namespace

class TstForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        qApp->setStyleSheet(uygulama_qss());
    }
    // Runs before each test function and each data row, so a session opened by one does not carry
    // over to the next.
    void init() { oturum().sifirla(); }

    void dogrulama_hatasi_cumlesi_gosterilir()
    {
        DenemeFormu f;
        // The return type has to be spelled out: a body that only throws would be deduced as void
        // and would not fit std::function<Kayit()>. The sentence in the exception is shown to the
        // user unchanged.
        f.dogrula = []() -> Kayit { throw DogrulamaHatasi("Adı yaz."); };
        f.show();
        f.kaydet->click();
        QVERIFY(f.hata->isVisible());
        QCOMPARE(f.hata->text(), QStringLiteral("Adı yaz."));
        QVERIFY(f.kaydet->isEnabled());
        QCOMPARE(f.kaydet->text(), QStringLiteral("Kaydet"));
        QCOMPARE(f.kaydetme_sayisi, 0);
        QVERIFY(f.isVisible());
    }

    void basarisiz_kayit_kodu_gosterir_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("api_hatasi");
        QTest::newRow("sunucu kodu") << "yz_kapali" << true;
        // The code stays empty because this row throws a plain runtime_error, which carries none.
        QTest::newRow("bilinmeyen hata") << "" << false;
    }
    void basarisiz_kayit_kodu_gosterir()
    {
        QFETCH(QString, kod);
        QFETCH(bool, api_hatasi);
        // The save needs a session with a client to get as far as kaydedici. The address is merely
        // a local one, as nothing is sent to it.
        oturum().ac(std::make_shared<ApiIstemcisi>("http://127.0.0.1:9"), Kayit{{"ad", "Elif"}});
        DenemeFormu f;
        f.kaydedici = [kod, api_hatasi](const Kayit&) -> Kayit {
            if (api_hatasi)
                throw ApiHatasi(kod, 400);
            throw std::runtime_error("disk dolu");
        };
        f.show();
        f.kaydet->click();
        // Right after the click the button is certain to be locked, because the result is
        // delivered through the event loop and that has not turned yet.
        QVERIFY(!f.kaydet->isEnabled());
        QCOMPARE(f.kaydet->text(), QStringLiteral("Kaydediliyor…"));
        QTRY_VERIFY(f.kaydet->isEnabled());
        QCOMPARE(f.kaydet->text(), QStringLiteral("Kaydet"));
        // A server code is translated into its own sentence. Any other exception shows the general
        // one, so "disk dolu" does not reach the user.
        QCOMPARE(f.hata->text(), api_hatasi ? metin(kod) : metin("sunucu_hatasi"));
        QVERIFY(f.hata->isVisible());
        // A failed save leaves no result and keeps the dialog open, so the input is not lost.
        QVERIFY(!f.sonuc);
        QVERIFY(f.isVisible());
    }

    void sunucusuz_kayit()
    {
        // init has reset the session and none is opened here, so the save ends with the message
        // that no server is set up.
        DenemeFormu f;
        f.show();
        f.kaydet->click();
        QTRY_VERIFY(f.kaydet->isEnabled());
        QCOMPARE(f.hata->text(), metin("sunucu_ayarli_degil"));
    }

    void basarili_kayit_sonucu_tutar()
    {
        oturum().ac(std::make_shared<ApiIstemcisi>("http://127.0.0.1:9"), Kayit{{"ad", "Elif"}});
        DenemeFormu f;
        // Returns a record with an id the form did not have, which shows that sonuc holds the
        // saver's answer and not the entered data.
        f.kaydedici = [](const Kayit& v) { return Kayit{{"id", "k1"}, {"ad", v["ad"]}}; };
        f.show();
        QTest::keyClick(f.findChild<QLineEdit*>(), Qt::Key_Return);   // Enter saves
        QTRY_COMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.sonuc);
        QCOMPARE(kayit::metin(*f.sonuc, "id"), QStringLiteral("k1"));
    }

    void kayit_surerken_vazgecilmez()
    {
        oturum().ac(std::make_shared<ApiIstemcisi>("http://127.0.0.1:9"), Kayit{{"ad", "Elif"}});
        DenemeFormu f;
        // Atomic because the test's thread writes it while the saving thread reads it.
        std::atomic<bool> birak = false;
        f.kaydedici = [&birak](const Kayit& v) {
            while (!birak)
                QThread::msleep(5);
            return v;
        };
        f.show();
        f.kaydet->click();
        QVERIFY(!f.vazgec->isEnabled());
        // Closing has to be ignored during a save; otherwise the dialog would be gone when the
        // result arrives.
        f.reject();
        QVERIFY(f.isVisible());
        // Lets the save finish. Until then the saver loops and the wait below could not succeed.
        birak = true;
        QTRY_COMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.sonuc);
    }

    void yeni_kayitta_sil_yok()
    {
        DenemeFormu yeni;
        // SILME and mevcut are set after construction, so the delete button's visibility has to be
        // settled later than the constructor. It takes both: a delete setting and an existing
        // record.
        yeni.SILME = silme_ayari("sure_sil");
        yeni.show();
        QVERIFY(!yeni.sil_dugmesi->isVisible());

        DenemeFormu duzenle;
        duzenle.SILME = silme_ayari("sure_sil");
        duzenle.mevcut = Kayit{{"id", "s1"}};
        duzenle.show();
        QVERIFY(duzenle.sil_dugmesi->isVisible());

        DenemeFormu silinemez;
        silinemez.mevcut = Kayit{{"id", "s1"}};
        silinemez.show();
        QVERIFY(!silinemez.sil_dugmesi->isVisible());
        // An unknown kind gives an empty setting, which means the form offers no deletion.
        QVERIFY(!silme_ayari("kisi_sil"));
        QCOMPARE(silme_ayari("vekalet_sil")->ad, QStringLiteral("Vekâletname"));
    }

    void silme_sorusu()
    {
        QString sorulan;
        bool cevap = false;
        kancalar::Kancalar k = kancalar::etkin();
        // Replaces the real question box, which would wait for a user. It captures by reference,
        // so changing cevap between two clicks changes the answer, and sorulan keeps the wording
        // that was asked.
        k.soru = [&](QWidget*, const QString& baslik, const QString& metin_) {
            sorulan = baslik + "|" + metin_;
            return cevap;
        };
        kancalar::Degistirici d(k);
        DenemeFormu f;
        f.SILME = silme_ayari("not_sil");
        f.mevcut = Kayit{{"id", "n7"}};
        f.show();
        f.sil_dugmesi->click();
        QCOMPARE(sorulan, QStringLiteral("Sil|Not silinsin mi? 30 gün Ayarlar > İşlem geçmişi > Son silinenler'den geri alınabilir."));
        QVERIFY(f.kaydet->isEnabled());   // "no": nothing runs
        QVERIFY(!f.sonuc);

        cevap = true;   // serverless: the deletion fails with the serverless message
        f.sil_dugmesi->click();
        QVERIFY(!f.kaydet->isEnabled());
        QTRY_VERIFY(f.kaydet->isEnabled());
        QCOMPARE(f.hata->text(), metin("sunucu_ayarli_degil"));
    }

    void boyutla_sinirlari()
    {
        const int kullanilabilir = QGuiApplication::primaryScreen()->availableGeometry().height();
        DenemeFormu kisa(1);
        // One field needs less than this, so the lower limit of 380 applies.
        QCOMPARE(kisa.height(), 380);
        DenemeFormu uzun(60);
        // Sixty fields would run off the screen, so the height stops 60 px below the usable
        // height: 1040 gives 980.
        QCOMPARE(uzun.height(), kullanilabilir - 60);
    }

    void tarih_kutusu()
    {
        // With true the box may be empty. The smallest date, 2000-01-01, stands for "no value" and
        // is shown as a dash, so it cannot be chosen as a real date.
        TarihKutusu bos(true);
        QVERIFY(!bos.deger());
        QVERIFY(!bos.iso());
        QCOMPARE(bos.text(), QStringLiteral("—"));
        QCOMPARE(bos.minimumDate(), QDate(2000, 1, 1));
        bos.ayarla(QDate(1999, 5, 5));   // earlier than allowed: stays at the smallest date
        QVERIFY(!bos.deger());
        bos.ayarla(QDate(2026, 3, 4));
        // iso() gives year-month-day for the data, while the box shows day.month.year.
        QCOMPARE(bos.iso(), QStringLiteral("2026-03-04"));
        QCOMPARE(bos.text(), QStringLiteral("04.03.2026"));
        bos.ayarla(std::nullopt);
        QVERIFY(!bos.deger());

        TarihKutusu dolu;
        QCOMPARE(dolu.deger(), QDate::currentDate());
        dolu.ayarla(QDate(2025, 1, 2));
        // A box that may not be empty answers a missing date with today, not with the date it held
        // before.
        dolu.ayarla(std::nullopt);
        QCOMPARE(dolu.deger(), QDate::currentDate());
    }

    void tarih_kutusu_tiklaninca_takvim()
    {
        QWidget w;
        auto* d = new QVBoxLayout(&w);
        auto* t = new TarihKutusu(true);
        d->addWidget(t);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Clicks near the left end of the text, away from the arrow, because a click anywhere on
        // the text should open the calendar too.
        QTest::mouseClick(t->metin_alani(), Qt::LeftButton, {}, QPoint(10, t->metin_alani()->height() / 2));
        QTRY_VERIFY(t->calendarWidget()->isVisible());
        // An empty box opens on the current month, not January 2000.
        QCOMPARE(t->calendarWidget()->yearShown(), QDate::currentDate().year());
        QCOMPARE(t->calendarWidget()->monthShown(), QDate::currentDate().month());
        QVERIFY(t->calendarWidget()->styleSheet().contains("QCalendarWidget"));
        QCOMPARE(t->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        // The calendar sits in a popup window of its own, which is closed here so that it does not
        // stay open over the following tests.
        t->calendarWidget()->window()->hide();
    }

    void kutuyu_sec_()
    {
        const Secenekler s = {{"z", "Zeytin"}, {"a", "Armut"}};
        // The empty choice takes index 0, so the table's first entry is at index 1 and the box
        // holds three items.
        std::unique_ptr<QWidget> duz(secim_kutusu(s, QString("Seçilmedi")));
        auto* kutu = qobject_cast<QComboBox*>(duz.get());
        QVERIFY(kutu);
        QCOMPARE(kutu->itemText(1), QStringLiteral("Zeytin"));   // table order kept
        kutuyu_sec(kutu, "a");
        QCOMPARE(kutu_degeri(kutu).toString(), QStringLiteral("a"));
        // A plain box ignores a key it does not have and keeps its selection.
        kutuyu_sec(kutu, "eski");
        QCOMPARE(kutu->count(), 3);
        QCOMPARE(kutu_degeri(kutu).toString(), QStringLiteral("a"));

        std::unique_ptr<QWidget> arama(secim_kutusu(s, std::nullopt, QString("evrak_turu")));
        auto* secici = qobject_cast<Secici*>(arama.get());
        QVERIFY(secici);
        // Unlike the plain box, this one adds an unknown key as a new entry and selects it, so an
        // old stored value survives editing. Two entries become three.
        kutuyu_sec(secici, "eski");
        QCOMPARE(secici->count(), 3);
        QCOMPARE(secici->currentText(), QStringLiteral("eski"));
        QCOMPARE(kutu_degeri(secici).toString(), QStringLiteral("eski"));
        // An empty key adds nothing, so the count stays at three.
        kutuyu_sec(secici, "");
        QCOMPARE(secici->count(), 3);

        // Eleven entries give the searchable box, and the ten left after removeLast give a plain
        // one. Above, a given third argument brought the searchable box with just two entries.
        Secenekler uzun;
        for (int i = 0; i < 11; ++i)
            uzun.append({QString::number(i), QString("Seçenek %1").arg(i)});
        std::unique_ptr<QWidget> u(secim_kutusu(uzun));
        QVERIFY(qobject_cast<Secici*>(u.get()));
        uzun.removeLast();
        std::unique_ptr<QWidget> o(secim_kutusu(uzun));
        QVERIFY(qobject_cast<QComboBox*>(o.get()));
    }

    void dosya_secici_paylasilmamis()
    {
        DosyaSecici d(QString("gizli"), "Dosyasız", QString("2024/15 E. · İstanbul 3. Asliye Hukuk"));
        QSignalSpy spy(&d, &DosyaSecici::yuklendi);
        QCOMPARE(d.secili(), QString("gizli"));   // before the list arrives the link is kept
        // Feeds the list in directly, as an answer from the server would. The second record has a
        // null esas_no, so its label falls back to its number, "Dosya 42".
        d.yukle(Kayit{{"dosyalar",
                       {{{"id", "d1"}, {"esas_no", "2023/7 E."}, {"birim", "Ankara 1. İş"}, {"muvekkiller", {"Ali Can", "Ece Su"}}},
                        {{"id", "d2"}, {"no", "42"}, {"esas_no", nullptr}}}}});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(d.itemText(1), QStringLiteral("2023/7 E. · Ankara 1. İş · Ali Can, Ece Su"));
        QCOMPARE(d.itemText(2), QStringLiteral("Dosya 42"));
        // The linked file is not in the list, so it gets an entry of its own, made from the
        // label's part before the first " · ".
        QCOMPARE(d.currentText(), QStringLiteral("2024/15 E. (dosya sana paylaşılmamış)"));
        QCOMPARE(d.secili(), QString("gizli"));
        // The link is still known by its id, but there is no record to return for it.
        QVERIFY(!d.secili_dosya());
        d.sec("d1");
        QCOMPARE(kayit::metin(*d.secili_dosya(), "birim"), QStringLiteral("Ankara 1. İş"));
        // Inserts the entry at index 1, right after the empty choice, and selects it. secili()
        // then returns the marker YENI and not the id of a file.
        d.yeni_dosya_secenegi("2025/9 E.");
        QCOMPARE(d.itemText(1), QStringLiteral("+ Yeni dosya aç: 2025/9 E."));
        QCOMPARE(d.secili(), DosyaSecici::YENI);
        d.setCurrentIndex(0);
        QVERIFY(!d.secili());
    }

    void dosya_listesi_gelmezse_bag_korunur()
    {
        DosyaSecici d(QString("d9"), "Dosyasız", QString("2024/1 E. · Bakırköy"));
        // When loading fails, the link stays and the label is shown without the "paylaşılmamış"
        // note, because a missing list says nothing about sharing.
        d.yukleme_basarisiz();
        QCOMPARE(d.secili(), QString("d9"));
        QCOMPARE(d.currentText(), QStringLiteral("2024/1 E."));
    }

    void kisi_kutusu()
    {
        KisiKutusu k("Seçilmedi", QString("p3"));
        QCOMPARE(k.secili(), QString("p3"));
        // The second person has no surname and a trailing blank in the name; the label must come
        // out trimmed, as "Can".
        k.yukle(Kayit{{"kisiler", {{{"id", "p1"}, {"ad", "Elif"}, {"soyad", "Yılmaz"}}, {{"id", "p2"}, {"ad", "Can "}}}}});
        QCOMPARE(k.itemText(1), QStringLiteral("Elif Yılmaz"));
        QCOMPARE(k.itemText(2), QStringLiteral("Can"));
        QCOMPARE(k.currentText(), QStringLiteral("p3"));   // not in the directory: shown by id
        QCOMPARE(k.secili(), QString("p3"));
    }

    void segment_ve_katlanir()
    {
        SegmentSecici s({{"gelen", "Gelen"}, {"giden", "Giden"}});
        QCOMPARE(s.secili(), QStringLiteral("gelen"));
        QSignalSpy spy(&s, &SegmentSecici::degisti);
        // Choosing from code does not emit degisti, while a click does, so filling a form is not
        // mistaken for a change by the user. An unknown key leaves the choice as it is.
        s.sec("giden");
        QCOMPARE(s.secili(), QStringLiteral("giden"));
        s.sec("yok");
        QCOMPARE(s.secili(), QStringLiteral("giden"));
        QCOMPARE(spy.count(), 0);
        s.dugme("gelen")->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("gelen"));

        Katlanir k;
        QCOMPARE(k.dugme->text(), QStringLiteral("  Daha fazla ayrıntı"));
        QVERIFY(!k.acik());
        // k itself is not shown, so isVisible would be false in either state. isVisibleTo asks
        // whether the content would appear if k did.
        QVERIFY(!k.icerik->isVisibleTo(&k));
        k.dugme->click();
        QVERIFY(k.acik());
        QVERIFY(k.icerik->isVisibleTo(&k));
    }

    // Every kind of field of the kit is read by the title above it (a choice box that is a
    // button would otherwise be read by its value), and Tab runs through the fields in reading
    // order before the bottom bar, which the base builds first.
    void form_erisilebilirligi()
    {
        DenemeFormu f(0);
        f.mevcut = Kayit{{"id", "n1"}};
        f.SILME = silme_ayari(QStringLiteral("not_sil"));
        Secenekler uzun;
        // Runs up to and including ARAMA_ESIGI, which makes one entry more than the threshold and
        // so yields the searchable box.
        for (int i = 0; i <= ARAMA_ESIGI; ++i)
            uzun.append({QString::number(i), QStringLiteral("Mahkeme %1").arg(i)});
        auto* mahkeme = secim_kutusu(uzun);
        auto* tarih = new TarihKutusu(true);
        f.govde->addWidget(yan_yana({alan("Ad", new QLineEdit), alan("Tür", secim_kutusu({{"a", "A"}, {"b", "B"}}))}));
        f.govde->addWidget(alan("Mahkeme", mahkeme));
        f.govde->addWidget(yan_yana({alan("Tarih", tarih), alan("Saat", new SaatKutusu)}));
        f.govde->addWidget(new SegmentSecici({{"gelen", "Gelen"}, {"giden", "Giden"}}));
        auto* kat = new Katlanir;
        kat->alanlar->addWidget(alan("Not", new QPlainTextEdit));
        f.govde->addWidget(kat);
        // Opened so that the sweep reaches the field inside; hidden widgets are skipped.
        kat->ac(true);
        // The fields were added after the constructor had sized the form, so it has to be sized
        // again.
        f.boyutla();
        f.resize(f.width(), 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
        const QList<QWidget*> sira = erisim::sekme_sirasi(&f);
        // Delete, cancel and save must be the last three stops of Tab, whatever fields come before
        // them.
        QCOMPARE(sira.mid(sira.size() - 3), (QList<QWidget*>{f.sil_dugmesi, f.vazgec, f.kaydet}));
        QVERIFY(qobject_cast<Secici*>(mahkeme));
        QCOMPARE(QAccessible::queryAccessibleInterface(mahkeme)->text(QAccessible::Name), QStringLiteral("Mahkeme"));
        QCOMPARE(QAccessible::queryAccessibleInterface(tarih)->text(QAccessible::Name), QStringLiteral("Tarih"));
        // The visible text starts with two blanks, which must not be part of the name that is read
        // out.
        QCOMPARE(QAccessible::queryAccessibleInterface(kat->dugme)->text(QAccessible::Name), QStringLiteral("Daha fazla ayrıntı"));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.sil_dugmesi)->text(QAccessible::Name), QStringLiteral("Sil"));
    }

    void satir_yuksekligi_()
    {
        QPlainTextEdit p;
        satir_yuksekligi(&p);
        const QFontMetricsF fm(p.font());
        // Height of the text lines, plus the document margin and the frame at top and bottom, plus
        // a fixed 16. The parts are cut to whole numbers one by one, so rounding the sum instead
        // could be off by a pixel.
        QCOMPARE(p.height(), int(fm.lineSpacing() * NOT_SATIRI) + int(2 * p.document()->documentMargin()) + 2 * p.frameWidth() + 16);
        yazi_olcegi_ayarla(1.3);
        QPlainTextEdit buyuk;
        buyuk.setFont(yazi("body"));
        satir_yuksekligi(&buyuk, 3);
        // The scale is global, so it is put back before the check: a failed QVERIFY leaves the
        // function at once and the later tests would run with enlarged fonts.
        yazi_olcegi_ayarla(1.0);
        QVERIFY(buyuk.height() > int(fm.lineSpacing() * 3));
    }

    void alan_ve_yan_yana()
    {
        auto* girdi = new QLineEdit;
        std::unique_ptr<QWidget> a(alan("TC kimlik no", girdi, "11 hane"));
        auto* baslik = qobject_cast<QLabel*>(a->layout()->itemAt(0)->widget());
        QCOMPARE(baslik->text(), QStringLiteral("TC kimlik no"));
        QCOMPARE(a->layout()->itemAt(1)->widget(), girdi);
        // Title, input and the note below it; the note is what makes the third item.
        QCOMPARE(a->layout()->count(), 3);
        std::unique_ptr<QWidget> y(yan_yana({new QLineEdit, new QLineEdit}, {2, 1}));
        auto* g = qobject_cast<QGridLayout*>(y->layout());
        // The numbers in the second argument become column stretches, so the first field gets
        // about two thirds of the width.
        QCOMPARE(g->columnStretch(0), 2);
        QCOMPARE(g->columnStretch(1), 1);
        QCOMPARE(g->horizontalSpacing(), 12);
    }
};

AVELORA_TEST(TstForm)
} // namespace tst_form

#include "tst_form.moc"
