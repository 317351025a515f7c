/*
 * Checks the hooks through which the program asks questions, shows boxes, picks files, opens
 * things outside, notifies and stores settings. Several tests put a SahteKancalar on the stack:
 * while it lives, calls to the kancalar functions are answered from its scripted lists and
 * recorded in it, so a test scripts first, calls next and reads the records last. Other tests look
 * at the real message box, settings store and notifier. The active hooks, the application style
 * and the style sheet are shared by the whole process, so what one test leaves behind can reach
 * the next.
 */
#include "test_kaydi.h"
#include "ortak/kancalar.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "test_ortami.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QSystemTrayIcon>
#include <QtTest>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_kancalar {

namespace {
// A style that puts its standard pictures on dialog buttons, as desktop themes do.
class ResimliStil : public QProxyStyle
{
public:
    // The proxy takes ownership of the Fusion style created here; naming it keeps the result
    // independent of the desktop's own theme.
    ResimliStil() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint ipucu, const QStyleOption* secenek, const QWidget* w, QStyleHintReturn* donus) const override
    {
        // Only this hint is forced on; other hints fall through to Fusion. QDialogButtonBox reads
        // it when it creates a standard button.
        if (ipucu == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(ipucu, secenek, w, donus);
    }
};

// QImage comparison also compares the pixel format, so the pixmap's image is brought to a fixed
// one. The expected image has to be in that format too.
QImage goruntu(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
} // namespace

class TstKancalar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    // QtTest calls this after each test function and each data row, even a failed one, so a
    // replaced hook does not reach the next run.
    void cleanup() { kancalar::sifirla(); }

    void sorular_senaryodan_cevaplanir()
    {
        SahteKancalar s;
        QWidget pencere;
        // Answers are used in the order given: the first question gets yes, the second no, and the
        // third finds the list empty.
        s.soru_cevaplari << true << false;
        QVERIFY(kancalar::soru(&pencere, "Sil", "Silinsin mi?"));
        QVERIFY(!kancalar::soru(&pencere, "Sil", "Yine?"));
        // Script used up: the default answer, and the test can see the unplanned question.
        s.varsayilan_cevap = true;
        QVERIFY(kancalar::soru(nullptr, "Çık", "Emin misin?"));
        QCOMPARE(s.cevapsiz_sorular, 1);

        kancalar::bilgi(&pencere, "Dosyalar", "Kaydedildi.");
        kancalar::uyari(nullptr, "Dosyalar", "Sunucuya ulaşılamıyor.");
        // Five boxes in call order: questions at 0 to 2, the information box at 3, the warning at
        // 4. The unscripted question is recorded as well.
        QCOMPARE(s.kutular.size(), 5);
        QCOMPARE(s.kutular_turu("soru").size(), 3);
        QCOMPARE(s.kutular.at(0).ust.data(), &pencere);
        QCOMPARE(s.kutular.at(1).metin, "Yine?");
        QCOMPARE(s.kutular.at(3).tur, "bilgi");
        QCOMPARE(s.kutular.at(4).tur, "uyari");
        QCOMPARE(s.kutular.at(4).baslik, "Dosyalar");
    }

    // The program's own boxes: the picture is the icon font's glyph in the kind's colour, never
    // the style's, and no button has a picture even under a style that would add one.
    void mesaj_kutusu_gorunumu_data()
    {
        // The enum values travel as int and are cast back in the test. NoButton in the last column
        // means that the row makes no claim about a default button.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("simge");
        QTest::addColumn<QString>("renk");
        QTest::addColumn<QList<int>>("dugmeler");
        QTest::addColumn<int>("varsayilan");
        QTest::newRow("bilgi") << int(kancalar::KutuTuru::bilgi) << "info-fill" << "brand"
                               << QList<int>{QMessageBox::Ok} << int(QMessageBox::NoButton);
        QTest::newRow("uyarı") << int(kancalar::KutuTuru::uyari) << "warning-fill" << "sure-ink"
                               << QList<int>{QMessageBox::Ok} << int(QMessageBox::NoButton);
        QTest::newRow("soru") << int(kancalar::KutuTuru::soru) << "question-fill" << "brand"
                              << QList<int>{QMessageBox::Yes, QMessageBox::No} << int(QMessageBox::No);
    }
    void mesaj_kutusu_gorunumu()
    {
        QFETCH(int, tur);
        QFETCH(QString, simge);
        QFETCH(QString, renk);
        QFETCH(QList<int>, dugmeler);
        QFETCH(int, varsayilan);
        yazi_tiplerini_yukle();
        // QApplication owns the style from here on. It must be set before the box is built,
        // because the buttons get their pictures when they are created.
        QApplication::setStyle(new ResimliStil);
        {
            // The style really would put pictures on the buttons.
            QDialogButtonBox duz;
            // Without this control, the checks for missing button pictures further down would also
            // pass under a style that adds none.
            QVERIFY(!duz.addButton(QDialogButtonBox::Ok)->icon().isNull());
        }
        auto kutu = kancalar::mesaj_kutusu(nullptr, kancalar::KutuTuru(tur), QStringLiteral("Sil"), QStringLiteral("Emin misin?"));
        QCOMPARE(kutu->windowTitle(), QStringLiteral("Sil"));
        QCOMPARE(kutu->text(), QStringLiteral("Emin misin?"));
        // QMessageBox reports NoIcon when its picture was given as a pixmap; any other value would
        // mean a standard picture from the style.
        QCOMPARE(kutu->icon(), QMessageBox::NoIcon);
        const QImage beklenen = simge_goruntusu(simge, renk_q(renk), 40);
        // Two null images compare equal, so a glyph that could not be drawn must fail here and not
        // pass the comparison below.
        QVERIFY(!beklenen.isNull());
        QCOMPARE(goruntu(kutu->iconPixmap()), beklenen);
        QList<int> olan;
        for (QAbstractButton* b : kutu->buttons()) {
            olan << int(kutu->standardButton(b));
            QVERIFY2(b->icon().isNull(), qPrintable(b->text()));
        }
        // The box lists its buttons in its own order, so both sides are sorted and only the set of
        // buttons is compared.
        std::sort(olan.begin(), olan.end());
        std::sort(dugmeler.begin(), dugmeler.end());
        QCOMPARE(olan, dugmeler);
        if (varsayilan != QMessageBox::NoButton)
            QCOMPARE(kutu->defaultButton(), kutu->button(QMessageBox::StandardButton(varsayilan)));
    }

    // Every button box (file dialogs too) loses the pictures through the program's style sheet.
    void stil_sayfasi_dugme_resimlerini_kapatir()
    {
        QApplication::setStyle(new ResimliStil);
        // The sheet is laid over the style set above and must be in place before the box is
        // created, since the buttons get their pictures at that moment.
        qApp->setStyleSheet(uygulama_qss());
        QDialogButtonBox kutu(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QList<QString> resimliler;
        for (QAbstractButton* b : kutu.buttons())
            if (!b->icon().isNull())
                resimliler << b->text();
        // The count is taken and the sheet removed before the first comparison: a failing QCOMPARE
        // returns at once and would leave the sheet on the application for later tests.
        const qsizetype sayi = kutu.buttons().size();
        qApp->setStyleSheet(QString());
        // Shows that the loop had two buttons to look at; an empty box would give an empty list
        // too.
        QCOMPARE(sayi, 2);
        QCOMPARE(resimliler, QList<QString>());
    }

    void dosya_diyaloglari_ve_disarida_acma()
    {
        SahteKancalar s;
        s.secilecek_dosyalar << "/tmp/a.pdf";
        s.secilecek_listeler << QStringList{"/tmp/a.pdf", "/tmp/b.png"};
        s.kayit_yerleri << "/tmp/rapor.xlsx";

        QCOMPARE(kancalar::dosya_sec(nullptr, "Belge seç", "/ev", "PDF (*.pdf)"), "/tmp/a.pdf");
        QCOMPARE(kancalar::dosya_sec(nullptr, "Belge seç"), QString()); // nothing scripted: cancel
        QCOMPARE(kancalar::dosyalar_sec(nullptr, "Belgeler"), (QStringList{"/tmp/a.pdf", "/tmp/b.png"}));
        QCOMPARE(kancalar::kayit_yeri_sec(nullptr, "Kaydet", "Dosyalar.xlsx", "Excel (*.xlsx)"),
                 "/tmp/rapor.xlsx");
        // The cancelled dialog is recorded like the others, so the save dialog is the fourth
        // entry, at index 3.
        QCOMPARE(s.diyaloglar.size(), 4);
        QCOMPARE(s.diyaloglar.at(0).yol, "/ev");
        QCOMPARE(s.diyaloglar.at(0).suzgec, "PDF (*.pdf)");
        QCOMPARE(s.diyaloglar.at(3).tur, "kayit_yeri_sec");
        QCOMPARE(s.diyaloglar.at(3).yol, "Dosyalar.xlsx");

        QVERIFY(kancalar::dosyayi_ac("/tmp/klasör adı/dilekçe.pdf"));
        s.acma_sonucu = false;
        QVERIFY(!kancalar::disarida_ac(QUrl("https://example.org/yardim")));
        // An attempt that returns false is recorded too. dosyayi_ac lands in the same list as
        // disarida_ac, as a local file URL whose spaces and Turkish letters must come back
        // unchanged.
        QCOMPARE(s.acilanlar.size(), 2);
        QVERIFY(s.acilanlar.at(0).isLocalFile());
        QCOMPARE(s.acilanlar.at(0).toLocalFile(), "/tmp/klasör adı/dilekçe.pdf");

        kancalar::bildirim("Süre", "Cevap süresi bugün doluyor.");
        QCOMPARE(s.bildirimler.size(), 1);
        QCOMPARE(s.bildirimler.at(0).metin, "Cevap süresi bugün doluyor.");
    }

    void ayarlar_ozel_dosyaya_gider()
    {
        {
            // The inner scope ends this fake before the settings are asked for again, so the next
            // check no longer goes through it.
            SahteKancalar s;
            kancalar::ayarlar()->setValue("calisma_alani", "a7");
            QCOMPARE(kancalar::ayarlar()->value("calisma_alani").toString(), "a7");
            QCOMPARE(kancalar::ayarlar()->fileName(), s.ayar_dosyasi());
            QVERIFY(QFileInfo::exists(s.ayar_dosyasi()));
        }
        // The real store never saw it, and a new fake starts empty.
        QVERIFY(!kancalar::ayarlar()->contains("calisma_alani"));
        SahteKancalar yeni;
        QVERIFY(!kancalar::ayarlar()->contains("calisma_alani"));
    }

    void gercek_ayar_deposu()
    {
        const auto a = kancalar::ayarlar();
        // QSettings derives its storage place from these two names, so changing either would leave
        // the settings already saved behind.
        QCOMPARE(a->organizationName(), "ZELT");
        QCOMPARE(a->applicationName(), "Avelora");
    }

    void ic_ice_degistirme_geri_alinir()
    {
        SahteKancalar dis;
        {
            // Fakes nest like a stack: the inner one takes the calls while it lives, and its end
            // puts the outer one back. Each therefore records exactly one box.
            SahteKancalar ic;
            kancalar::bilgi(nullptr, "iç", "1");
            QCOMPARE(ic.kutular.size(), 1);
        }
        kancalar::bilgi(nullptr, "dış", "2");
        QCOMPARE(dis.kutular.size(), 1);
        QCOMPARE(dis.kutular.at(0).baslik, "dış");
    }

    void bos_kanca_hicbir_sey_yapmaz()
    {
        SahteKancalar s;
        // The hooks are emptied in the active set while the fake is installed. The calls must then
        // give no, an empty path and false, and record nothing.
        kancalar::etkin().soru = nullptr;
        kancalar::etkin().dosya_sec = nullptr;
        kancalar::etkin().disarida_ac = nullptr;
        QVERIFY(!kancalar::soru(nullptr, "a", "b"));
        QCOMPARE(kancalar::dosya_sec(nullptr, "a"), QString());
        QVERIFY(!kancalar::disarida_ac(QUrl("https://example.org")));
        QVERIFY(s.kutular.isEmpty() && s.acilanlar.isEmpty());
    }

    void tepsi_simgesi_silinince_unutulur()
    {
        auto* simge = new QSystemTrayIcon;
        kancalar::tepsi_simgesi_ayarla(simge);
        QCOMPARE(kancalar::tepsi_simgesi(), simge);
        // The setter does not take ownership: the test deletes the icon itself, and the remembered
        // pointer must turn null and not dangle.
        delete simge;
        QCOMPARE(kancalar::tepsi_simgesi(), nullptr);
        // The real notifier then has nowhere to show the message and must simply do nothing.
        kancalar::gercekler().bildirim("Başlık", "Metin");
    }
};

AVELORA_TEST(TstKancalar)
} // namespace tst_kancalar

#include "tst_kancalar.moc"
