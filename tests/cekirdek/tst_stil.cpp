/*
 * Tests the style code: colour strings and tokens, font sizes under a scale factor, the
 * application style sheet, icon glyph lookup and the icon PNG files kept on disk. Sheet cases
 * search the raw text or cut it into selectors with secicileri to check presence and order, while
 * one case renders real widgets and reads their pixels. The cases share process state: the font
 * scale, which cleanup puts back, the icon folder, which some cases delete or overwrite, and the
 * application style sheet. Fonts are loaded once before the cases, since later checks read the
 * font database without loading anything themselves.
 */
#include "test_kaydi.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_stil {

namespace {

// Selectors of the sheet in order of appearance, one entry per selector of a comma list.
QStringList secicileri(const QString& qss)
{
    // The text between the end of one block and the next opening brace is a selector list. For "A,
    // B:hover { x } C { y }" the result is A, B:hover, C. simplified() folds line breaks and
    // repeated spaces, so a selector wrapped in the sheet still equals its one-line form in the
    // tests.
    QStringList sonuc;
    int i = 0;
    while (true) {
        const int ac = qss.indexOf('{', i);
        if (ac < 0)
            break;
        for (const QString& s : qss.mid(i, ac - i).split(','))
            sonuc << s.simplified();
        // Resuming just past the closing brace keeps declarations out of the result, so commas
        // inside a value such as rgba(...) are not split.
        i = qss.indexOf('}', ac) + 1;
    }
    return sonuc;
}

// QColor built from a QRgb drops the alpha and is opaque, so it can be compared with an opaque
// colour from the table.
QColor piksel(const QImage& r, int x, int y) { return QColor(r.pixel(x, y)); }

} // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row.
// QFETCH finds a column by its name and exact type, so a renamed or retyped column has to change
// in both slots.
class TstStil : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }

    // Runs after every row, also a failed one. yazi_olcekleri changes the process-wide scale and
    // does not restore it, so without this a row at 1.3 would enlarge the fonts that later cases
    // ask for.
    void cleanup() { yazi_olcegi_ayarla(1.0); }

    void saydam_renk_data()
    {
        QTest::addColumn<QString>("renk_kodu");
        QTest::addColumn<int>("yuzde");
        QTest::addColumn<QString>("beklenen");
        // The colour comes from the table, so this row also fixes ink at 30, 28, 26, while the
        // other rows test only the conversion.
        QTest::newRow("ink 6") << renk("ink") << 6 << "rgba(30, 28, 26, 0.06)";
        // Hex pairs become decimals, 4E = 78, 3A = 58, 5E = 94, and the percentage becomes a
        // fraction with two decimals, 18 to 0.18. The padding is part of the contract: 5 gives
        // 0.05 and 100 gives 1.00.
        QTest::newRow("brand 18") << "#4E3A5E" << 18 << "rgba(78, 58, 94, 0.18)";
        QTest::newRow("küçük harf hex") << "#4e3a5e" << 5 << "rgba(78, 58, 94, 0.05)";
        QTest::newRow("tam opak") << "#FFFFFF" << 100 << "rgba(255, 255, 255, 1.00)";
        QTest::newRow("sıfır") << "#000000" << 0 << "rgba(0, 0, 0, 0.00)";
    }
    void saydam_renk()
    {
        QFETCH(QString, renk_kodu);
        QFETCH(int, yuzde);
        QFETCH(QString, beklenen);
        QCOMPARE(saydam(renk_kodu, yuzde), beklenen);
    }

    void renk_tablosu()
    {
        QCOMPARE(renk("brand"), QStringLiteral("#4E3A5E"));
        QCOMPARE(renk("surface-raised", "light"), QStringLiteral("#FBFAF7"));
        QCOMPARE(renk_q("sure-ink"), QColor("#6E3346"));
        // An exact count, so adding or removing a colour token means changing this number too.
        QCOMPARE(RENK().value(VARSAYILAN_TEMA).size(), 26);
        // The spacing scale has gaps on purpose of this check: the steps 5 and 7 must stay absent.
        QVERIFY(!BOSLUK().contains("space-5"));
        QVERIFY(!BOSLUK().contains("space-7"));
    }

    void yazi_olcekleri_data()
    {
        QTest::addColumn<QString>("stil");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<int>("piksel");
        // Pixel sizes at 1.0, 1.15 and 1.3, rounded to whole pixels. For body, 14 × 1.15 = 16.1
        // gives 16 and 14 × 1.3 = 18.2 gives 18. The telling entry is hero-number: 30 × 1.15 is
        // 34.5 and must give 34, so rounding halves upwards would fail.
        const QList<std::pair<const char*, QList<int>>> tablo = {
            {"page-title", {24, 28, 31}}, {"hero-number", {30, 34, 39}}, {"section", {17, 20, 22}},
            {"wordmark", {19, 22, 25}},   {"body", {14, 16, 18}},        {"body-strong", {14, 16, 18}},
            {"caption", {12, 14, 16}},    {"caption-strong", {12, 14, 16}},
        };
        // The position here selects the size in each list above, so both must keep the same order
        // and length.
        const double olcekler[] = {1.0, 1.15, 1.3};
        for (const auto& [stil, pikseller] : tablo)
            for (int i = 0; i < 3; ++i)
                QTest::addRow("%s %.2f", stil, olcekler[i]) << QString(stil) << olcekler[i] << pikseller[i];
    }
    void yazi_olcekleri()
    {
        QFETCH(QString, stil);
        QFETCH(double, olcek);
        QFETCH(int, piksel);
        // The scale has to be set before the font is requested, because the font carries a
        // finished pixel size.
        yazi_olcegi_ayarla(olcek);
        const QFont f = yazi(stil);
        QCOMPARE(f.pixelSize(), piksel);
        // family() returns the requested name, even when no such font is installed. Whether the
        // family really resolves is checked in yazi_tipleri_yuklenir through QFontInfo.
        QCOMPARE(f.family(), YAZI().value(stil).aile == "display" ? QStringLiteral("Fraunces") : QStringLiteral("Inter"));
        QCOMPARE(int(f.weight()), YAZI().value(stil).agirlik);
        QCOMPARE(f.hintingPreference(), QFont::PreferNoHinting);
        QVERIFY(f.styleStrategy() & QFont::PreferAntialias);
    }

    // The stored preference is a percentage given as JSON. 100, 115 and 130 are accepted, also
    // when written as 130.0; other numbers, text and null fall back to 1.0 without an error.
    void tercih_olcegi_data()
    {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<double>("olcek");
        QTest::newRow("100") << QByteArray("100") << 1.0;
        QTest::newRow("115") << QByteArray("115") << 1.15;
        QTest::newRow("130") << QByteArray("130") << 1.3;
        QTest::newRow("130.0") << QByteArray("130.0") << 1.3;
        QTest::newRow("secenek disi") << QByteArray("250") << 1.0;
        // 2^32 + 100, too large for a 32-bit integer.
        QTest::newRow("32 biti asan") << QByteArray("4294967396") << 1.0;
        QTest::newRow("sifir") << QByteArray("0") << 1.0;
        QTest::newRow("eksi") << QByteArray("-115") << 1.0;
        QTest::newRow("kesirli") << QByteArray("115.5") << 1.0;
        // The quotes belong to the JSON, so this is a string and not a number, and it is refused
        // although its digits name a valid choice.
        QTest::newRow("metin") << QByteArray("\"115\"") << 1.0;
        QTest::newRow("yok") << QByteArray("null") << 1.0;
    }
    void tercih_olcegi()
    {
        QFETCH(QByteArray, deger);
        // The leading :: reaches the free function; without it the name would mean this test slot.
        QTEST(::tercih_olcegi(Kayit::parse(deger.toStdString())), "olcek");
    }

    void yazi_tipleri_yuklenir()
    {
        const QStringList aileler = QFontDatabase::families();
        QVERIFY2(aileler.contains("Fraunces"), "Fraunces yüklenmedi (scripts/assets.sh çalıştı mı?)");
        QVERIFY(aileler.contains("Inter"));
        // Icon fonts are not text families.
        QVERIFY(!aileler.contains("Phosphor"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Inter"));
        QCOMPARE(QApplication::font().pixelSize(), 14);
        // QFontInfo describes the font that was actually matched, so a silent substitute fails
        // here. The prefix test accepts a resolved family name with a suffix.
        QVERIFY(QFontInfo(yazi("page-title")).family().startsWith("Fraunces"));
    }

    void sayfada_yazi_yok()
    {
        // The checks below are plain text searches over the whole sheet, so the word counts in a
        // selector or a comment as much as in a property, in upper or lower case.
        const QString qss = uygulama_qss();
        QVERIFY(!qss.isEmpty());
        QVERIFY2(!qss.contains("font", Qt::CaseInsensitive), "the sheet must not set a font");
        QVERIFY(!qss.contains("%{"));
        QVERIFY(!qss.contains("#FF00FF"));
    }

    void sozlesme_bes_baglamda_data()
    {
        // Each row stands for five required selectors, the bare one and one under each of four
        // card-like frames. A selector added here therefore needs its rule in all five places.
        QTest::addColumn<QString>("secici");
        for (const char* s : {"QLabel#hata", "QLabel#bilgi", "QLineEdit", "QLineEdit:hover", "QLineEdit:focus",
                              "QLineEdit#arama", "QPushButton", "QToolButton#dugme", "QPushButton:hover",
                              "QToolButton#dugme:pressed", "QPushButton#birincil", "QToolButton#birincil:hover",
                              "QPushButton#baglanti", "QPushButton#baglanti:hover", "QToolButton#alt_sekme:checked",
                              "QComboBox", "QTimeEdit", "QTextEdit", "QComboBox:focus", "QDateEdit:hover",
                              "QPlainTextEdit:focus", "QPushButton#secici", "QPushButton#secici:focus",
                              "QPushButton#secici[bos=\"true\"]", "QToolButton#segment:checked",
                              "QPushButton#akis_satiri:hover", "QToolButton#katlanir", "QToolButton#cip_dugme:checked:hover",
                              "QListWidget", "QTableWidget", "QListWidget::item:selected", "QTableWidget::item:hover",
                              "QFrame#uyari", "QFrame#uyari QLabel"})
            QTest::newRow(s) << QString(s);
    }
    void sozlesme_bes_baglamda()
    {
        QFETCH(QString, secici);
        const QStringList s = secicileri(uygulama_qss());
        QVERIFY2(s.contains(secici), qPrintable(secici));
        for (const char* b : {"QFrame#kart", "QFrame#kart_vurgulu", "QFrame#form_alt", "QFrame#giris_karti"}) {
            // Joined with a single space, the form secicileri produces. For QLineEdit the first
            // one sought is "QFrame#kart QLineEdit".
            const QString onekli = QString(b) + ' ' + secici;
            QVERIFY2(s.contains(onekli), qPrintable(onekli));
        }
    }

    // Between Qt style rules of equal specificity the later one wins, so moving a block can change
    // the look without any rule being edited. The list names one selector for each block and
    // compares the first place of each.
    void kural_sirasi()
    {
        const QStringList s = secicileri(uygulama_qss());
        const QStringList sira = {"QWidget", "QLabel#hata", "QFrame#giris_karti", "QFrame#bant", "QCheckBox",
                                  "QWidget#saydam", "QFrame#yan_menu", "QFrame#kart", "QFrame#kart_vurgulu",
                                  "QFrame#hero", "QFrame#ayrac", "QLineEdit", "QPushButton", "QToolButton#ikon_dugme",
                                  "QToolButton#profil", "QToolButton#alt_sekme", "QMenu", "QComboBox",
                                  "QPushButton#secici", "QFrame#secici_listesi", "QComboBox QAbstractItemView",
                                  "QSpinBox::up-button", "QCalendarWidget", "QToolButton#segment",
                                  "QPushButton#akis_satiri", "QToolButton#katlanir", "QToolButton#cip_dugme",
                                  "QDialog", "QFrame#form_alt", "QListWidget", "QHeaderView", "QTabBar",
                                  "QFrame#uyari", "QScrollArea", "QToolTip"};
        // A selector that is not found has index -1, which is never greater than this start value
        // or a later index, so a missing block fails the same check as a misplaced one.
        int onceki = -1;
        for (const QString& x : sira) {
            const int i = s.indexOf(x);
            QVERIFY2(i > onceki, qPrintable(x));
            onceki = i;
        }
    }

    // Of the two multi-line editors only QPlainTextEdit has a focus rule of its own. QTextEdit and
    // QTimeEdit have a base rule, required by sozlesme_bes_baglamda, but must not gain these state
    // rules.
    void odak_kurallari()
    {
        const QStringList s = secicileri(uygulama_qss());
        QVERIFY(s.contains("QPlainTextEdit:focus"));
        QVERIFY(!s.contains("QTextEdit:focus"));
        QVERIFY(!s.contains("QTimeEdit:focus"));
        QVERIFY(!s.contains("QTimeEdit:hover"));
    }

    void simge_karakterleri_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("agirlik");
        QTest::addColumn<uint>("kod");
        // A known weight at the end of the name is split off: bell and bell-fill share the code
        // 0xe0ce and differ only in weight. In magnifying-glass the last part is no weight, so the
        // whole text is the name. An unknown name or ending yields code 0.
        QTest::newRow("düz") << "bell" << "regular" << 0xe0ceu;
        QTest::newRow("dolu") << "bell-fill" << "fill" << 0xe0ceu;
        QTest::newRow("kalın") << "check-bold" << "bold" << 0xe182u;
        QTest::newRow("ince") << "caret-down-thin" << "thin" << 0xe136u;
        QTest::newRow("tire içeren ad") << "magnifying-glass" << "regular" << 0xe30cu;
        QTest::newRow("bilinmeyen") << "yok-boyle-simge" << "regular" << 0u;
        QTest::newRow("bilinmeyen ağırlık") << "bell-kalin" << "regular" << 0u;
    }
    void simge_karakterleri()
    {
        QFETCH(QString, ad);
        QFETCH(QString, agirlik);
        QFETCH(uint, kod);
        const SimgeKarakteri k = simge_karakteri(ad);
        // Code 0 means not found; the weight column is ignored for those rows.
        QCOMPARE(uint(k.kod), kod);
        if (kod)
            QCOMPARE(k.agirlik, agirlik);
    }

    void simge_onbellegi_iki_boyutu_bir_kez_yazar()
    {
        // Starting without the folder forces the first call to create it and draw both files.
        QDir(simge_onbellek_klasoru()).removeRecursively();
        const QString yol = _simge_yolu("caret-down", renk("ink-muted"), 12);
        // The file name is made of icon, colour without #, and size, so another colour or size
        // gets its own file. The backslash check matters because that character starts an escape
        // in a style sheet.
        QVERIFY(yol.endsWith("/qss-simgeleri/caret-down-77716A-12.png"));
        QVERIFY(!yol.contains('\\'));
        // Dropping the four characters of ".png" and adding @2x gives Qt's naming for the
        // high-density variant, which has twice the side length.
        const QString iki = yol.chopped(4) + "@2x.png";
        QCOMPARE(QImage(yol).size(), QSize(12, 12));
        QCOMPARE(QImage(iki).size(), QSize(24, 24));

        // Present files are not drawn again: replace both with a red square and ask again.
        QImage kirmizi(12, 12, QImage::Format_ARGB32);
        // Red cannot come from the requested colour, so finding it after the second call proves
        // that the files were reused. Both keep their proper sizes and therefore still count as
        // valid.
        kirmizi.fill(Qt::red);
        QVERIFY(kirmizi.save(yol));
        QVERIFY(kirmizi.scaled(24, 24).save(iki));
        QCOMPARE(_simge_yolu("caret-down", renk("ink-muted"), 12), yol);
        QCOMPARE(QColor(QImage(yol).pixel(6, 6)), QColor(Qt::red));
        QCOMPARE(QColor(QImage(iki).pixel(12, 12)), QColor(Qt::red));
    }

    void bozuk_onbellek_yeniden_cizilir_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        // The eight-byte PNG signature and two more bytes. The explicit length is needed because
        // the text contains zero bytes.
        QTest::newRow("kesik dosya") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
        QTest::newRow("boş dosya") << QByteArray();
        // A valid PNG of the right size with nothing visible in it. Decoding and measuring the
        // file would accept it; only its pixels show that it must be drawn again.
        QImage bos(12, 12, QImage::Format_ARGB32);
        bos.fill(Qt::transparent);
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        bos.save(&tampon, "PNG");
        QTest::newRow("boş çizim") << b;
    }
    void bozuk_onbellek_yeniden_cizilir()
    {
        QFETCH(QByteArray, icerik);
        // The first call makes sure that the folder and file exist before the content is replaced.
        const QString yol = _simge_yolu("check-bold", renk("on-brand"), 12);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
        // Closing flushes the damaged content to disk before the next call examines it.
        f.close();
        _simge_yolu("check-bold", renk("on-brand"), 12);
        const QImage r(yol);
        QCOMPARE(r.size(), QSize(12, 12));
        int gorunur = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                gorunur += qAlpha(r.pixel(x, y)) > 0;
        // Counts pixels that are not fully transparent; a blank image of the right size would give
        // 0.
        QVERIFY(gorunur > 5);
    }

    void silinen_onbellek_baslangicta_yeniden_yazilir()
    {
        QDir(simge_onbellek_klasoru()).removeRecursively();
        // Called only for its side effect: building the sheet writes the icons it refers to. Two
        // icons in two densities make four files, and the exact list also fails on an extra one.
        uygulama_qss();
        const QDir d(simge_onbellek_klasoru());
        QCOMPARE(d.entryList(QDir::Files, QDir::Name),
                 (QStringList{"caret-down-77716A-12.png", "caret-down-77716A-12@2x.png",
                              "check-bold-FFFFFF-12.png", "check-bold-FFFFFF-12@2x.png"}));
    }

    // A text input inside a card keeps the raised fill and its border, and the border turns
    // brand when it has the focus; a plain container in the card shows the card's fill; the drop
    // list of a combo box in the card is not made transparent.
    void kart_icindeki_girdi()
    {
        // A fixed base style keeps the platform's native look out of the pixel checks.
        qApp->setStyle(QStyleFactory::create("Fusion"));
        qApp->setStyleSheet(uygulama_qss());
        QWidget pencere;
        auto* dis = new QVBoxLayout(&pencere);
        auto* kart = new QFrame;
        kart->setObjectName("kart");
        dis->addWidget(kart);
        auto* ic = new QVBoxLayout(kart);
        ic->setContentsMargins(16, 16, 16, 16);
        auto* kap = new QWidget;
        // The fixed size makes (20, 10) the centre used for the sample below.
        kap->setFixedSize(40, 20);
        ic->addWidget(kap);
        auto* girdi = new QLineEdit;
        girdi->setFixedWidth(200);
        ic->addWidget(girdi);
        auto* kutu = new QComboBox;
        kutu->addItems({"bir", "iki"});
        ic->addWidget(kutu);
        auto* diger = new QPushButton("odak");
        ic->addWidget(diger);
        pencere.show();
        pencere.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // Focus goes to the button first, so that the first picture of the input shows its
        // unfocused border.
        diger->setFocus();
        QCoreApplication::processEvents();

        const QImage r = girdi->grab().toImage();
        QCOMPARE(piksel(r, r.width() / 2, r.height() / 2), renk_q("surface-raised"));
        // Row 0 is the top border, and the middle column keeps clear of the corners.
        QCOMPARE(piksel(r, r.width() / 2, 0), renk_q("line"));
        // The container is sampled in a picture of the whole window, because the fill expected
        // there belongs to the card behind it.
        const QPoint orta = kap->mapTo(&pencere, QPoint(20, 10));
        QCOMPARE(piksel(pencere.grab().toImage(), orta.x(), orta.y()), renk_q("surface-raised"));
        kutu->showPopup();
        QTRY_VERIFY(kutu->view()->isVisible());
        // The second entry is used because the first is the current one and may be drawn
        // highlighted. Five pixels from the right edge the sample is clear of the short text.
        const QRect ikinci = kutu->view()->visualRect(kutu->model()->index(1, 0));
        const QImage liste = kutu->view()->viewport()->grab().toImage();
        QCOMPARE(piksel(liste, liste.width() - 5, ikinci.center().y()), renk_q("surface-raised"));
        kutu->hidePopup();

        girdi->setFocus();
        // Focus arrives through the event loop, so the check polls instead of testing once.
        QTRY_VERIFY(girdi->hasFocus());
        const QImage odakli = girdi->grab().toImage();
        QCOMPARE(piksel(odakli, odakli.width() / 2, 0), renk_q("brand"));
        // The sheet belongs to the whole application and would otherwise style the widgets of
        // later tests.
        qApp->setStyleSheet(QString());
    }
};

AVELORA_TEST(TstStil)
} // namespace tst_stil

#include "tst_stil.moc"
