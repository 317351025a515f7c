/*
 * Checks the shared visual building blocks by drawing them and reading back pixels, sizes, fonts
 * and widget structure. The picture tests compare sampled pixels with the theme colours that
 * renk_q returns, so a token may change its value without breaking them. The widget tests build a
 * component, look into its layout or children, and click its button to see the signal come out.
 * initTestCase runs before the other slots and prepares the environment and the fonts they rely
 * on.
 */
#include "test_kaydi.h"
#include "ortak/bilesenler.h"
#include "ortak/sayfalar.h"
#include "stil.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_bilesenler {

namespace {

// Encodes in memory, so the photo test hands over real file bytes without touching the disk. PNG
// is lossless: the colours that reach the decoder are exactly the painted ones. The buffer has to
// be open for writing before save can use it.
QByteArray png(const QImage& r)
{
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    r.save(&t, "PNG");
    return b;
}

// x and y are device pixels: at ratio 2 a 36-wide picture has its centre at (36, 36), not (18,
// 18). The alpha value is dropped here, so transparency has to be checked separately with qAlpha.
QColor renk_at(const QPixmap& p, int x, int y) { return QColor(p.toImage().pixel(x, y)); }

// Compares channel by channel, not by total distance: with tolerance 3, (100, 100, 100) matches
// (103, 97, 100) but not (104, 100, 100). Alpha plays no part.
bool yakin(const QColor& a, const QColor& b, int tolerans = 3)
{
    return qAbs(a.red() - b.red()) <= tolerans && qAbs(a.green() - b.green()) <= tolerans &&
           qAbs(a.blue() - b.blue()) <= tolerans;
}

} // namespace

class TstBilesenler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
    }

    void ikon_renkli_ve_keskin()
    {
        const QIcon i = ikon("bell-fill", "sure-ink");
        QVERIFY(!i.isNull());
        // Asks for 24 logical pixels at ratio 2, which has to give 48 × 48 device pixels.
        const QPixmap p = i.pixmap(QSize(24, 24), 2.0);
        QCOMPARE(p.devicePixelRatio(), 2.0);
        QCOMPARE(p.size(), QSize(48, 48));
        // Every drawn pixel is the token colour (antialiased edges only differ in alpha).
        const QImage r = p.toImage().convertToFormat(QImage::Format_ARGB32);
        // Counts the compared pixels. On an empty picture the colour check in the loop would not
        // run once, so the test needs this count to fail; more than 200 of the 48 × 48 = 2304
        // pixels must be opaque.
        int dolu = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QRgb c = r.pixel(x, y);
                if (qAlpha(c) == 255) {
                    ++dolu;
                    QCOMPARE(QColor(c), renk_q("sure-ink"));
                }
            }
        QVERIFY(dolu > 200);
        // An unknown icon name gives a null icon, not a placeholder picture.
        QVERIFY(ikon("yok-boyle-simge").isNull());
    }

    void logo_ve_amblem()
    {
        const QPixmap l = logo_pixmap(32);
        QCOMPARE(l.size(), QSize(64, 64));
        QCOMPARE(l.devicePixelRatio(), 2.0);
        // The middle of the emblem's background is drawn in the brand family, the corner is clear.
        QCOMPARE(qAlpha(l.toImage().pixel(0, 0)), 0);
        QVERIFY(qAlpha(l.toImage().pixel(10, 32)) == 255);
        // Here the argument is the size in device pixels at ratio 1, whereas logo_pixmap(32)
        // returned 64 × 64 at ratio 2.
        const QPixmap a = amblem(48);
        QCOMPARE(a.size(), QSize(48, 48));
        QCOMPARE(a.devicePixelRatio(), 1.0);
        QVERIFY(!program_simgesi().availableSizes().isEmpty());
    }

    void kilit_ve_zil()
    {
        const QPixmap k = kilit_pixmap();
        // b is 72 device pixels here, which gives the sample points below: the keyhole is at 0.5 ×
        // 72 = 36 and 0.585 × 72 ≈ 42, the shackle at 0.36 × 72 ≈ 26 and 0.40 × 72 ≈ 29.
        QCOMPARE(k.size(), QSize(72, 72));
        QCOMPARE(k.devicePixelRatio(), 2.0);
        QCOMPARE(qAlpha(k.toImage().pixel(0, 0)), 0);   // rounded corner is transparent
        // Keyhole centre (0.5 b, 0.585 b) in takvim-ink; body beside it in the pink-peach gradient.
        QVERIFY(yakin(renk_at(k, 36, 42), renk_q("takvim-ink")));
        // The body is a gradient, so a point inside it lies somewhat off the pure token colour;
        // hence the wider tolerance.
        QVERIFY(yakin(renk_at(k, 24, 34), renk_q("sure-bg"), 12));
        // Shackle stroke on the left side at (0.36 b, 0.40 b).
        QVERIFY(yakin(renk_at(k, 26, 29), renk_q("takvim-bg"), 8));

        const QPixmap z = zil_pixmap();
        QCOMPARE(z.size(), QSize(68, 68));
        // The bell is drawn in sure-bg in the middle of the picture.
        QVERIFY(yakin(renk_at(z, 34, 34), renk_q("sure-bg"), 6));
    }

    void foto_ortasi_kesilir()
    {
        // 300 × 200: left 50 px red, middle 200 px green, right 50 px blue.
        QImage r(300, 200, QImage::Format_RGB32);
        r.fill(Qt::red);
        QPainter p(&r);
        p.fillRect(50, 0, 200, 200, Qt::green);
        p.fillRect(250, 0, 50, 200, Qt::blue);
        // Painting has to be finished before png() reads the image.
        p.end();
        // The square is cut by the shorter side: 200 × 200 from x = 50 to 250, which is exactly
        // the green part, then scaled to 36 logical pixels at ratio 2.
        const QPixmap f = foto_pixmap(png(r), 36, 2.0);
        QCOMPARE(f.size(), QSize(72, 72));
        QCOMPARE(f.devicePixelRatio(), 2.0);
        const QImage g = f.toImage();
        QCOMPARE(qAlpha(g.pixel(1, 1)), 0);                  // outside the circle
        QCOMPARE(QColor(g.pixel(36, 36)), QColor(Qt::green));
        // If the full width were squeezed in instead, x = 3 would show source column 3 × 300 / 72
        // ≈ 12, which is red, and x = 68 would show about column 283, which is blue.
        QCOMPARE(QColor(g.pixel(3, 36)), QColor(Qt::green));  // no red from the cut-off side
        QCOMPARE(QColor(g.pixel(68, 36)), QColor(Qt::green));
    }

    void bozuk_foto_bas_harfe_duser()
    {
        // Undecodable bytes and empty bytes both give a null pixmap that callers can test for.
        QVERIFY(foto_pixmap(QByteArray("bu bir resim degil")).isNull());
        QVERIFY(foto_pixmap(QByteArray()).isNull());
        const Kayit profil = {{"ad", "Elif"}, {"soyad", "Yılmaz"}};
        const QPixmap p = profil_pixmap(profil, QByteArray("bozuk"), 36);
        QCOMPARE(p.toImage(), avatar_pixmap("Elif", "Yılmaz", 36).toImage());
        // Image equality includes the size, so this also requires both functions to have the same
        // default size.
        QCOMPARE(profil_pixmap(profil, std::nullopt).toImage(), avatar_pixmap("Elif", "Yılmaz").toImage());
    }

    void avatar()
    {
        const QPixmap a = avatar_pixmap("Elif", "Yılmaz", 36, "sure");
        QCOMPARE(a.size(), QSize(72, 72));
        // Near the left edge at half height the disc shows its plain background, clear of the
        // initials in the middle.
        QCOMPARE(QColor(a.toImage().pixel(8, 36)), renk_q("sure-bg"));
        QCOMPARE(qAlpha(a.toImage().pixel(0, 0)), 0);
        // Different initials give different pictures; empty names draw "?" (not nothing).
        QVERIFY(avatar_pixmap("Elif", "Yılmaz").toImage() != avatar_pixmap("Can", "Öz").toImage());
        // A bare disc without text, to compare the nameless avatar with. Its size and colour have
        // to follow the defaults of avatar_pixmap, so that a difference means a drawn character.
        QImage bos_daire(72, 72, QImage::Format_ARGB32_Premultiplied);
        bos_daire.fill(Qt::transparent);
        QPainter p(&bos_daire);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(renk_q("takvim-bg"));
        p.drawEllipse(QRectF(0, 0, 72, 72));
        p.end();
        // Images of different formats compare as unequal, so both sides are brought to the same
        // format first.
        QVERIFY(avatar_pixmap("", "").toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != bos_daire);
    }

    void etiket_ve_cip()
    {
        // The factory returns a widget without a parent, so the test has to own it. The two flags
        // switch on the secondary object name and word wrap.
        std::unique_ptr<QLabel> e(etiket("Başlık", "page-title", true, true));
        QCOMPARE(e->objectName(), QStringLiteral("ikincil"));
        QVERIFY(e->wordWrap());
        QCOMPARE(e->font().pixelSize(), 24);
        std::unique_ptr<QLabel> d(etiket("düz"));
        QVERIFY(d->objectName().isEmpty());
        QCOMPARE(d->font().pixelSize(), 14);

        std::unique_ptr<QLabel> c(cip("Acil", "sure"));
        // Maximum lets the chip shrink but not grow past its size hint, so a layout does not
        // stretch it across the row.
        QCOMPARE(c->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        QCOMPARE(c->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(c->font().pixelSize(), 12);
        QVERIFY(c->styleSheet().contains(renk("sure-bg")));
        QVERIFY(c->styleSheet().contains(renk("sure-ink")));
    }

    void kart()
    {
        Kart k("Özet");
        QCOMPARE(k.objectName(), QStringLiteral("kart"));
        QCOMPARE(k.icerik->contentsMargins(), QMargins(16, 12, 16, 16));
        QCOMPARE(k.icerik->spacing(), 8);
        auto* baslik = qobject_cast<QLabel*>(k.icerik->itemAt(0)->widget());
        QVERIFY(baslik);
        QCOMPARE(baslik->text(), QStringLiteral("Özet"));
        QCOMPARE(baslik->font().pixelSize(), 17);
        Kart v(QString(), true);
        QCOMPARE(v.objectName(), QStringLiteral("kart_vurgulu"));
        // An empty title adds no label at all, so the caller's first widget becomes item 0.
        QCOMPARE(v.icerik->count(), 0);
    }

    void bos_durum()
    {
        BosDurum b("folders", "Dosyalar", "Dava dosyalarını burada tutarsın.", QString("Yeni dosya"), "evrak");
        QVERIFY(b.dugme());
        QCOMPARE(b.dugme()->objectName(), QStringLiteral("birincil"));
        QCOMPARE(b.dugme()->cursor().shape(), Qt::PointingHandCursor);
        // The spy has to be connected before the click, because it records only later emissions.
        // click() emits synchronously, so no waiting is needed.
        QSignalSpy spy(&b, &BosDurum::tiklandi);
        b.dugme()->click();
        QCOMPARE(spy.count(), 1);

        BosDurum d("folders", "Dosyalar", "Açıklama");
        QVERIFY(!d.dugme());
        QVERIFY(d.findChildren<QPushButton*>().isEmpty());
        // A null text counts as no button, the same as leaving the argument out.
        BosDurum bos_metin("folders", "Dosyalar", "Açıklama", QString());
        QVERIFY(!bos_metin.dugme());
    }

    void duzen_bosaltma()
    {
        QDialog pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* a = new QLabel("a");
        d->addWidget(a);
        d->addStretch();
        auto* ic = new QHBoxLayout;
        auto* b = new QPushButton("b");
        ic->addWidget(b);
        ic->addSpacing(10);
        d->addLayout(ic);
        // The window has to be on screen: in an unshown window the children are not visible
        // anyway, and the checks after the clearing would prove nothing.
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // QPointer turns null when its object is destroyed, which lets the test tell a hidden
        // widget from a deleted one.
        QPointer<QLabel> pa(a);
        QPointer<QPushButton> pb(b);
        QPointer<QHBoxLayout> pic(ic);

        duzeni_bosalt(d);
        QCOMPARE(d->count(), 0);
        // Hidden at once, before any event loop turn (a modal loop may never run deferred deletes).
        QVERIFY(pa && !pa->isVisible());
        QVERIFY(pb && !pb->isVisible());
        QVERIFY(!pic);   // nested layout emptied and disposed
        // Runs the queued deletions by hand, since no event loop is turning here that would do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pa);
        QVERIFY(!pb);
        // A null layout is accepted; the check is simply that the call returns.
        duzeni_bosalt(nullptr);
    }

    void kaydirilabilir()
    {
        // Not held by a smart pointer, because the scroll area takes ownership of its content.
        auto* icerik = new QWidget;
        std::unique_ptr<QScrollArea> a(_kaydirilabilir(icerik));
        QVERIFY(a->widgetResizable());
        QCOMPARE(a->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(a->widget(), icerik);
    }

    void modul_sayfasi()
    {
        Modul m{"notlar", "Notlar", "note", "finans", "Not yok", "Notlarını burada tutarsın.", QString("Not ekle")};
        ModulSayfasi s(m);
        QCOMPARE(s.layout()->contentsMargins(), QMargins());
        auto* k = s.findChild<Kart*>();
        QVERIFY(k);
        auto* b = k->findChild<BosDurum*>();
        QVERIFY(b && b->dugme());
        QCOMPARE(b->dugme()->text(), QStringLiteral("Not ekle"));
        // The click travels from the button through BosDurum to the page, which emits its own
        // signal with the module's key, here "notlar".
        QSignalSpy spy(&s, &ModulSayfasi::eylem);
        b->dugme()->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("notlar"));

        // Without a button text the page still shows its empty state, but with no button in it.
        m.bos_dugme.reset();
        ModulSayfasi d(m);
        QVERIFY(!d.findChild<BosDurum*>()->dugme());
    }
};

AVELORA_TEST(TstBilesenler)
} // namespace tst_bilesenler

#include "tst_bilesenler.moc"
