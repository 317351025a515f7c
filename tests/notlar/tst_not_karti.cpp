// One note card: its chips (type in lower case with its colour, "yalnız ben", the reminder in
// local time), the pin button of a pinned and an unpinned note, the struck-through text of a
// done note, the bottom line, the "Yapıldı" box only with a reminder, what opens the form (a
// left click on the card or Enter, not a click on its buttons) and the accessibility sweep.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "notlar/not_karti.h"
#include "ortak/bilesenler.h"
#include "oturum.h"
#include "test_ortami.h"
#include "test_turleri.h"

#include <QtTest>
#include <QtWidgets>
#include <ctime>

namespace tst_not_karti {

namespace {

QString cip_stili(const QString& kategori)
{
    std::unique_ptr<QLabel> c(cip(QStringLiteral("x"), kategori));
    return c->styleSheet();
}

} // namespace

class TstNotKarti : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void cleanup() { test_ortami::pencereleri_kapat(); }

    void parcalar_data()
    {
        QTest::addColumn<Kayit>("not_");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("tur_rengi");
        QTest::addColumn<bool>("ozel");
        QTest::addColumn<QString>("hatirlatma");   // "" = no chip
        QTest::addColumn<QString>("hatirlatma_rengi");
        QTest::addColumn<bool>("ustu_cizili");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<bool>("vurgulu");
        QTest::newRow("tutanak, sabit, bağlı") << Kayit{{"id", "1"}, {"icerik", "Görüşme yapıldı"}, {"tur", "Görüşme tutanağı"},
                                                       {"sabit", true}, {"dosya", "2024/412 · Bakırköy"}, {"kisi", "Ayşe Kaya"},
                                                       {"olusturma", "2026-03-02T10:00:00+03:00"}}
                                               << "görüşme tutanağı" << "takvim" << false << "" << "" << false
                                               << "2024/412 · Ayşe Kaya · 02.03.2026" << true;
        QTest::newRow("İ ile başlayan tür") << Kayit{{"id", "2"}, {"icerik", "x"}, {"tur", "İcra TAKİBİ"}, {"olusturma", "2026-03-02"}}
                                             << "icra takibi" << "notr" << false << "" << "" << false << "02.03.2026" << false;
        QTest::newRow("özel, hatırlatmalı") << Kayit{{"id", "3"}, {"icerik", "Ara"}, {"tur", "Toplantı"}, {"ozel", true},
                                                     {"hatirlatma", "2026-03-04T06:00:00Z"}, {"yapildi", false}}
                                             << "toplantı" << "evrak" << true << "04.03.2026 09:00" << "finans" << false << ""
                                             << false;
        QTest::newRow("yapıldı") << Kayit{{"id", "4"}, {"icerik", "Ara"}, {"tur", "Genel"},
                                          {"hatirlatma", "2026-03-04T09:00:00+03:00"}, {"yapildi", true}}
                                  << "genel" << "notr" << false << "04.03.2026 09:00" << "notr" << true << "" << false;
        QTest::newRow("türsüz") << Kayit{{"id", "5"}, {"icerik", "Ara"}} << "genel" << "notr" << false << "" << "" << false << ""
                                << false;
    }
    void parcalar()
    {
        QFETCH(Kayit, not_);
        QFETCH(QString, tur);
        QFETCH(QString, tur_rengi);
        QFETCH(bool, ozel);
        QFETCH(QString, hatirlatma);
        QFETCH(QString, hatirlatma_rengi);
        QFETCH(bool, ustu_cizili);
        QFETCH(QString, alt);
        QFETCH(bool, vurgulu);
        NotKarti k(not_);
        QCOMPARE(k.objectName(), vurgulu ? QStringLiteral("kart_vurgulu") : QStringLiteral("kart"));
        QCOMPARE(k.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(k.tur_cipi->text(), tur);
        QCOMPARE(k.tur_cipi->styleSheet(), cip_stili(tur_rengi));
        QCOMPARE(bool(k.ozel_cipi), ozel);
        if (ozel)
            QCOMPARE(k.ozel_cipi->text(), QStringLiteral("yalnız ben"));
        QCOMPARE(bool(k.hatirlatma_cipi), !hatirlatma.isEmpty());
        QCOMPARE(bool(k.yapildi), !hatirlatma.isEmpty());
        if (k.hatirlatma_cipi) {
            QCOMPARE(k.hatirlatma_cipi->text(), hatirlatma);
            QCOMPARE(k.hatirlatma_cipi->styleSheet(), cip_stili(hatirlatma_rengi));
            QCOMPARE(k.yapildi->text(), QStringLiteral("Yapıldı"));
            QCOMPARE(k.yapildi->isChecked(), ustu_cizili);
        }
        QCOMPARE(k.metin->font().strikeOut(), ustu_cizili);
        QCOMPARE(k.alt->text(), alt);
        QCOMPARE(k.sabitle->objectName(), QStringLiteral("ikon_dugme"));
        QCOMPARE(k.sabitle->toolTip(), vurgulu ? QStringLiteral("Sabitlemeyi kaldır") : QStringLiteral("Başa sabitle"));
        QCOMPARE(k.sabitle->iconSize(), QSize(15, 15));
    }

    // A note's text is shown as text: markup in it is not rendered.
    void metin_duz()
    {
        NotKarti k(Kayit{{"id", "1"}, {"icerik", "<b>kalın</b> <a href='x'>bağ</a>"}});
        QCOMPARE(k.metin->textFormat(), Qt::PlainText);
        QCOMPARE(k.metin->text(), QStringLiteral("<b>kalın</b> <a href='x'>bağ</a>"));
    }

    // A left click on the card or on its text opens the form; Enter too; the pin button and the
    // done box do not (they have their own work), nor the right button.
    void acma()
    {
        NotKarti k(Kayit{{"id", "1"}, {"icerik", "Bilirkişiyi ara"}, {"hatirlatma", "2026-03-04T09:00:00+03:00"}});
        k.resize(320, 160);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QSignalSpy acildi(&k, &NotKarti::ac_istendi);
        QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(4, k.height() / 2));
        QCOMPARE(acildi.size(), 1);
        QTest::mouseClick(k.metin, Qt::LeftButton, {}, k.metin->rect().center());
        QCOMPARE(acildi.size(), 2);
        QTest::mouseClick(&k, Qt::RightButton, {}, QPoint(4, k.height() / 2));
        QCOMPARE(acildi.size(), 2);
        // Without a session the buttons send nothing; what matters is that they open nothing.
        QTest::mouseClick(k.sabitle, Qt::LeftButton);
        QTest::mouseClick(k.yapildi, Qt::LeftButton, {}, QPoint(4, k.yapildi->height() / 2));
        QCOMPARE(acildi.size(), 2);
        k.setFocus();
        QTest::keyClick(&k, Qt::Key_Return);
        QCOMPARE(acildi.size(), 3);
    }

    void erisilebilirlik()
    {
        NotKarti k(Kayit{{"id", "1"}, {"icerik", "Bilirkişiyi ara"}, {"tur", "Toplantı"}, {"ozel", true},
                         {"hatirlatma", "2026-03-04T09:00:00+03:00"}, {"sabit", true}});
        k.resize(320, 160);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QCOMPARE(k.sabitle->accessibleName(), QStringLiteral("Sabitlemeyi kaldır"));
        QVERIFY(k.accessibleName().startsWith(QStringLiteral("Not: Bilirkişiyi ara")));
        QCOMPARE(k.focusPolicy(), Qt::StrongFocus);
        ERISIM_EKSIKSIZ(&k);
    }
};

AVELORA_TEST(TstNotKarti)
} // namespace tst_not_karti

#include "tst_not_karti.moc"
