// The editor and the AI: the " Yapay zekâ" menu's entries at work, a draft placed on the page
// (letterhead without subject lines for a case file, the model's salutation without one, the
// append-or-replace question with one undo, the title rule, the case file the draft names taken
// without side effects, a case file that cannot be fetched), the band and its statute articles,
// the citation marks kept on the page but absent from an exported PDF, the selected citation
// action, a rewrite's citations marked, and the accessibility sweep with the band open.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "hata_metinleri.h"
#include "ortak/form.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "stil.h"
#include "test_ortami.h"
#include "yapay_zeka/atiflar.h"
#include "yapay_zeka/duzeltme.h"
#include "yapay_zeka/taslak.h"
#include "yapay_zeka/yz_bandi.h"
#include "yazi/yazi_duzenleyici.h"
#include "yazi_dosyalari.h"
#include "yazi_ornekleri.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_yazi_taslagi {

const QByteArray DOSYALAR = R"({"dosyalar":[
  {"id":"4","esas_no":"2026/12","birim":"Bursa 2. Sulh Hukuk"},
  {"id":"5","esas_no":"2025/99","birim":"Konya 4. İcra Dairesi"}]})";

const QByteArray DOSYA_4 = R"({"id":"4","no":3,"birim":"Bursa 2. Sulh Hukuk","yargi_kolu":"hukuk",
  "numaralar":[{"makam":"ilk_derece","esas_no":"2026/12"}],
  "taraflar":[{"ad":"Ayşe","soyad":"Kaya","rol":"davaci","muvekkil_mi":true},
              {"ad":"Mehmet","soyad":"Demir","rol":"davali","muvekkil_mi":false}]})";

const QByteArray DOSYA_5 = R"({"id":"5","no":7,"birim":"Konya 4. İcra Dairesi","yargi_kolu":"icra",
  "numaralar":[{"makam":"icra","esas_no":"2025/99"}],
  "taraflar":[{"ad":"Ali","soyad":"Veli","rol":"alacakli","muvekkil_mi":true}]})";

// A drafting result as the dialog hands it over.
Kayit sonuc(const QString& dosya_id, const Kayit& ek = Kayit::object())
{
    Kayit taslak = Kayit::parse(R"({"hitap":"ASLİYE CEZA MAHKEMESİ\u0027NE","konu":"Yazılı savunma",
      "bloklar":[{"tur":"baslik","metin":"AÇIKLAMALAR"},
                 {"tur":"paragraf","metin":"Müvekkil yolcudur; TCK m. 89 uyarınca kusuru yoktur (Yargıtay 12. CD)."},
                 {"tur":"sag","metin":"Av. Deniz Ak"}],
      "atiflar":[{"tur":"kanun","metin":"TCK m. 89","kanun":"TCK","madde":"89"},
                 {"tur":"karar","metin":"Yargıtay 12. CD","dogrulandi":false}],
      "eksikler":["kaza tarihi","plaka","tanık adı"],"notlar":"Tanığı dinletmeyi düşün."})");
    for (auto it = ek.begin(); it != ek.end(); ++it)
        taslak[it.key()] = it.value();
    Kayit s = Kayit::object();
    s["taslak"] = taslak;
    s["dosya_id"] = dosya_id.isEmpty() ? Kayit(nullptr) : Kayit(ss(dosya_id));
    return s;
}

QStringList bloklar(const YaziDuzenleyici& e)
{
    QStringList l;
    for (QTextBlock b = e.sayfa->document()->begin(); b.isValid(); b = b.next())
        l << b.text().replace(QChar(0x00A0), QString()).trimmed();
    return l;
}

int istek_sayisi(const SahteSunucu& s, const QString& yol)
{
    int n = 0;
    for (const KayitliIstek& i : s.istekler())
        if (i.cozulmus_yol == yol)
            ++n;
    return n;
}

// Characters of the page whose background is a highlight colour.
int isaretli_karakter(const QTextDocument* belge)
{
    int n = 0;
    for (QTextBlock b = belge->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.hasProperty(QTextFormat::BackgroundBrush))
                continue;
            const QRgb r = f.background().color().rgb() & 0xFFFFFF;
            for (const yz::VurguRengi& v : yz::VURGU())
                if ((renk_q(v.renk).rgb() & 0xFFFFFF) == r)
                    n += it.fragment().length();
        }
    return n;
}

// Pixels of the first page of a PDF (rendered by poppler) in one of the highlight colours.
int isaretli_piksel(const QString& pdf, const QString& klasor)
{
    const QString kok = klasor + QStringLiteral("/sayfa");
    yazi_ornekleri::calistir(yazi_ornekleri::arac(QStringLiteral("pdftoppm")),
                             {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                              QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                              pdf, kok});
    const QImage resim(kok + QStringLiteral(".png"));
    if (resim.isNull())
        return -1;
    QList<QRgb> renkler;
    for (const yz::VurguRengi& v : yz::VURGU())
        renkler << (renk_q(v.renk).rgb() & 0xFFFFFF);
    int n = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (renkler.contains(resim.pixel(x, y) & 0xFFFFFF))
                ++n;
    return n;
}

class TstYaziTaslagi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        s_ = std::make_unique<SahteSunucu>();
        s_->yanit("GET", "/dosyalar*", 200, DOSYALAR);
        s_->yanit("GET", "/dosyalar/4", 200, DOSYA_4);
        s_->yanit("GET", "/dosyalar/5", 200, DOSYA_5);
        s_->yanit("GET", "/dosyalar/9", 404, R"({"detail":{"kod":"kayit_bulunamadi"}})");
        s_->yanit("GET", "/yz/durum", 200, R"({"acik":true,"yalniz_avukat":false,"dilekce_turleri":{"savunma":"Savunma"}})");
        s_->yanit("GET", "/mevzuat", 200, R"({"kanun_adi":"Kanun","madde":"1","metin":"Madde metni"})");
        oturum().ac(std::make_shared<ApiIstemcisi>(s_->adres()), Kayit{{"ad", "Deniz"}, {"soyad", "Ak"}});
        k_ = std::make_unique<SahteKancalar>();
    }
    void cleanup()
    {
        yz::duzeltme_sorulari::onizleme() = {};
        yz::duzeltme_sorulari::talimat() = {};
        yazi_sorulari::kapanis() = [](QWidget*) { return yazi_sorulari::KapanisCevabi::kaydetme; };
        test_ortami::pencereleri_kapat();
        yazi_sorulari::kapanis() = {};
        k_.reset();
        oturum().sifirla();
        s_.reset();
    }

    // Every entry works now; the drafting entry opens the dialog for the editor's case file.
    void menu_girdileri()
    {
        YaziDuzenleyici e(QString(), QStringLiteral("4"));
        e.show();
        QTRY_VERIFY(e.dosya().has_value());
        QStringList adlar;
        for (QAction* a : e.yapay_zeka_menusu->actions()) {
            if (a->isSeparator())
                continue;
            adlar << a->text();
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
            QVERIFY(!a->toolTip().contains(QStringLiteral("henüz")));
        }
        QCOMPARE(adlar, (QStringList{"Dilekçe taslağı yaz…", "Seçili kısmı yeniden yaz…",
                                     "Seçili atfın kanun metni (mevzuat.gov.tr)", "Yazımı düzelt",
                                     "Yazım ve üslubu düzelt"}));
        QVERIFY(!e.yapay_zeka_bandi->isVisible());
        e.taslak_eylemi->trigger();
        QTRY_VERIFY(e.findChild<yz::TaslakDiyalogu*>());
        auto* d = e.findChild<yz::TaslakDiyalogu*>();
        QCOMPARE(d->dosya_secici->secili().value_or(QString()), QStringLiteral("4"));
        QCOMPARE(d->tur_kutusu->currentText(), QStringLiteral("Savunma"));
    }

    // A draft for a case file on an empty page: the case file becomes the editor's (chosen
    // without the effects of the lawyer's choice), its letterhead comes without the subject and
    // explanation lines, then the draft's own subject; the band shows, folded; nothing is asked.
    void dosyali_taslak_bos_sayfa()
    {
        YaziDuzenleyici e;
        e.show();
        QTRY_VERIFY(e.dosya_secici->yuklendi_mi());
        e.taslagi_al(sonuc(QStringLiteral("4")));
        QTRY_VERIFY(e.yapay_zeka_bandi->isVisible());
        const QStringList b = bloklar(e);
        QCOMPARE(b.value(0), QStringLiteral("BURSA 2. SULH HUKUK MAHKEMESİ'NE"));
        QVERIFY(b.contains(QStringLiteral("DOSYA NO : 2026/12 E.")));
        QCOMPARE(b.filter(QRegularExpression(QStringLiteral("^KONU"))), QStringList{"KONU : Yazılı savunma"});
        QVERIFY(!b.contains(QStringLiteral("AÇIKLAMALAR :")));
        QVERIFY(b.contains(QStringLiteral("AÇIKLAMALAR")));
        QVERIFY(!b.contains(QStringLiteral("ASLİYE CEZA MAHKEMESİ'NE")));
        QVERIFY(b.indexOf(QStringLiteral("KONU : Yazılı savunma")) > b.indexOf(QStringLiteral("DOSYA NO : 2026/12 E.")));
        QCOMPARE(kayit::metin(*e.dosya(), "id"), QStringLiteral("4"));
        QCOMPARE(e.dosya_secici->secili().value_or(QString()), QStringLiteral("4"));
        QCOMPARE(istek_sayisi(*s_, QStringLiteral("/dosyalar/4")), 1);
        QVERIFY(k_->kutular.isEmpty());
        QVERIFY(e.degisti());
        QCOMPARE(e.durum->text(), QStringLiteral("Kaydedilmedi"));
        QCOMPARE(e.baslik->text(), QStringLiteral("Yazılı savunma"));
        QVERIFY(!e.yapay_zeka_bandi->ayrintilar_acik());
        QVERIFY(e.yapay_zeka_bandi->ozet->text().contains(QStringLiteral("3 eksik bilgi · 1 not")));
        QCOMPARE(e.son_atiflar().size(), 2u);
        QVERIFY(isaretli_karakter(e.sayfa->document()) > 0);
        // Nothing went to the server's writings.
        QCOMPARE(istek_sayisi(*s_, QStringLiteral("/yazilar")), 0);
    }

    // Without a case file the model's salutation leads, centred and bold.
    void dosyasiz_taslak()
    {
        YaziDuzenleyici e;
        e.show();
        e.taslagi_al(sonuc(QString()));
        QVERIFY(e.yapay_zeka_bandi->isVisible());
        const QTextBlock ilk = e.sayfa->document()->begin();
        QCOMPARE(ilk.text(), QStringLiteral("ASLİYE CEZA MAHKEMESİ'NE"));
        QCOMPARE(ilk.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QTextCursor c(ilk);
        c.movePosition(QTextCursor::NextCharacter);
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
        QVERIFY(!e.dosya().has_value());
        QCOMPARE(istek_sayisi(*s_, QStringLiteral("/dosyalar/4")), 0);
        QCOMPARE(e.sayfa->document()->documentMargin(), qreal(SAYFA_KENARI));
    }

    // A page with text: the question decides; appending keeps the text before the draft,
    // replacing takes it away in a way one undo brings back.
    void ekle_ya_da_degistir_data()
    {
        QTest::addColumn<bool>("ekle");
        QTest::newRow("sonuna ekle") << true;
        QTest::newRow("yerine geçsin") << false;
    }
    void ekle_ya_da_degistir()
    {
        QFETCH(bool, ekle);
        YaziDuzenleyici e;
        e.show();
        e.sayfa->insertPlainText(QStringLiteral("Önceki metin burada."));
        k_->soru_cevaplari.enqueue(ekle);
        e.taslagi_al(sonuc(QString()));
        QCOMPARE(k_->kutular.size(), 1);
        QCOMPARE(k_->kutular[0].tur, QStringLiteral("soru"));
        QCOMPARE(k_->kutular[0].baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(k_->kutular[0].metin, QStringLiteral("Taslak yazının sonuna eklensin mi? (Hayır: yazının yerine geçer)"));
        const QStringList b = bloklar(e);
        QVERIFY(b.contains(QStringLiteral("KONU : Yazılı savunma")));
        if (ekle) {
            QCOMPARE(b.front(), QStringLiteral("Önceki metin burada."));
            QCOMPARE(b.value(1), QStringLiteral("ASLİYE CEZA MAHKEMESİ'NE"));
            QCOMPARE(b.back(), QStringLiteral("Av. Deniz Ak"));
            return;
        }
        QVERIFY(!e.sayfa->toPlainText().contains(QStringLiteral("Önceki metin")));
        QCOMPARE(b.front(), QStringLiteral("ASLİYE CEZA MAHKEMESİ'NE"));
        // The marks are their own step; the next undo brings the lawyer's text back.
        e.sayfa->undo();
        e.sayfa->undo();
        QCOMPARE(e.sayfa->toPlainText(), QStringLiteral("Önceki metin burada."));
    }

    // The title: a blank one or "Yeni dilekçe" becomes the subject cut to 80 characters; a title
    // the lawyer typed stays; no subject, no change.
    void baslik_kurali_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("elle");
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("beklenen");
        const QString uzun = QStringLiteral("Trafik kazasına ilişkin soruşturmada şüpheli sıfatıyla ifadesi alınan "
                                            "müvekkilin yazılı savunmasının sunulması hakkında");
        QTest::newRow("Yeni dilekçe") << "Yeni dilekçe" << false << uzun << uzun.left(80);
        QTest::newRow("boş") << "" << true << "Kısa konu" << "Kısa konu";
        QTest::newRow("avukatın başlığı") << "Kira itirazı" << true << uzun << "Kira itirazı";
        QTest::newRow("konusuz") << "Yeni dilekçe" << false << "" << "Yeni dilekçe";
    }
    void baslik_kurali()
    {
        QFETCH(QString, baslik);
        QFETCH(bool, elle);
        QFETCH(QString, konu);
        QFETCH(QString, beklenen);
        YaziDuzenleyici e;
        e.show();
        if (elle) {
            e.baslik->selectAll();
            e.baslik->del();
            e.baslik->insert(baslik);
        }
        QCOMPARE(e.baslik->text(), baslik);
        e.taslagi_al(sonuc(QString(), Kayit{{"konu", ss(konu)}}));
        QCOMPARE(e.baslik->text(), beklenen);
    }

    // The case file the draft names cannot be fetched: the warning "Yazı masası" with the error,
    // then the draft is placed without a letterhead and the editor keeps its case file.
    void dosya_getirilemedi_data()
    {
        QTest::addColumn<QString>("onceki");
        QTest::newRow("dosyasız editör") << "";
        QTest::newRow("başka dosyalı editör") << "5";
    }
    void dosya_getirilemedi()
    {
        QFETCH(QString, onceki);
        YaziDuzenleyici e(QString(), onceki);
        e.show();
        QTRY_VERIFY(e.dosya_secici->yuklendi_mi());
        if (!onceki.isEmpty()) {
            QTRY_VERIFY(e.dosya().has_value());
            k_->soru_cevaplari.enqueue(false);
        }
        e.taslagi_al(sonuc(QStringLiteral("9")));
        QTRY_VERIFY(e.yapay_zeka_bandi->isVisible());
        const QList<SahteKancalar::Kutu> uyarilar = k_->kutular_turu(QStringLiteral("uyari"));
        QCOMPARE(uyarilar.size(), 1);
        QCOMPARE(uyarilar[0].baslik, QStringLiteral("Yazı masası"));
        QCOMPARE(uyarilar[0].metin, metin(QStringLiteral("kayit_bulunamadi")));
        const QStringList b = bloklar(e);
        QCOMPARE(b.front(), QStringLiteral("ASLİYE CEZA MAHKEMESİ'NE"));
        QVERIFY(b.contains(QStringLiteral("Müvekkil yolcudur; TCK m. 89 uyarınca kusuru yoktur (Yargıtay 12. CD).")));
        QCOMPARE(e.dosya_secici->secili().value_or(QString()), onceki);
        QCOMPARE(e.dosya().has_value() ? kayit::metin(*e.dosya(), "id") : QString(), onceki);
        QVERIFY(e.degisti());
    }

    // The draft names another case file than the editor's: that one is fetched and becomes the
    // editor's, and its letterhead heads the draft.
    void baska_dosya()
    {
        YaziDuzenleyici e(QString(), QStringLiteral("5"));
        e.show();
        QTRY_VERIFY(e.dosya().has_value());
        QTRY_VERIFY(e.dosya_secici->yuklendi_mi());
        k_->soru_cevaplari.enqueue(false);
        e.taslagi_al(sonuc(QStringLiteral("4")));
        QTRY_COMPARE(kayit::metin(*e.dosya(), "id"), QStringLiteral("4"));
        QTRY_VERIFY(e.yapay_zeka_bandi->isVisible());
        QCOMPARE(e.dosya_secici->secili().value_or(QString()), QStringLiteral("4"));
        QCOMPARE(bloklar(e).front(), QStringLiteral("BURSA 2. SULH HUKUK MAHKEMESİ'NE"));
        QVERIFY(!e.sayfa->toPlainText().contains(QStringLiteral("KONYA")));
    }

    // " Kanun maddeleri" lists the draft's statute articles, then the two of the warning; a
    // draft without statute citations still lists those two.
    void bant_kanun_maddeleri_data()
    {
        QTest::addColumn<Kayit>("atiflar");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("kanun atfı yok")
            << Kayit::parse(R"([{"tur":"karar","metin":"Yargıtay 12. CD","dogrulandi":true}])")
            << QStringList{"Avukatlık Kanunu m. 34 · yükleniyor…", "KVKK m. 9 · yükleniyor…"};
        QTest::newRow("TCK m. 89")
            << Kayit::parse(R"([{"tur":"kanun","metin":"TCK m. 89","kanun":"TCK","madde":"89"}])")
            << QStringList{"TCK m. 89 · yükleniyor…", "Avukatlık Kanunu m. 34 · yükleniyor…", "KVKK m. 9 · yükleniyor…"};
    }
    void bant_kanun_maddeleri()
    {
        QFETCH(Kayit, atiflar);
        QFETCH(QStringList, basliklar);
        SahteYanit bekle = SahteYanit::json(200, R"({"kanun_adi":"Kanun","madde":"1","metin":"m"})");
        bekle.kapi = QStringLiteral("mevzuat");
        s_->yanit("GET", "/mevzuat", bekle);
        YaziDuzenleyici e;
        e.show();
        e.taslagi_al(sonuc(QString(), Kayit{{"atiflar", atiflar}}));
        e.yapay_zeka_bandi->maddeler_dugmesi->click();
        auto* d = e.findChild<yz::MaddeDiyalogu*>();
        QVERIFY(d);
        QStringList l;
        for (const auto& k : d->kartlar())
            l << k.baslik->text();
        QCOMPARE(l, basliklar);
        QVERIFY(s_->bekleyenleri_bekle(QStringLiteral("mevzuat"), int(basliklar.size())));
        QStringList istenen;
        for (const KayitliIstek& i : s_->istekler())
            if (i.cozulmus_yol == QLatin1String("/mevzuat"))
                istenen << QUrlQuery(i.sorgu).queryItemValue(QStringLiteral("kanun"));
        istenen.sort();
        QStringList beklenen{"AVK", "KVKK"};
        if (basliklar.size() == 3)
            beklenen << "TCK";
        QCOMPARE(istenen, beklenen);
        s_->birak(QStringLiteral("mevzuat"));
        QTRY_VERIFY(!d->kartlar()[0].baslik->text().contains(QStringLiteral("yükleniyor")));
    }

    // The page keeps its marks through an export, the exported PDF shows none, and the band's
    // "Vurguları kaldır" clears them from the page.
    void vurgular_ve_disa_aktarma()
    {
        if (yazi_ornekleri::arac(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler-utils (pdftoppm) is not installed");
        QTemporaryDir klasor;
        YaziDuzenleyici e;
        e.show();
        e.taslagi_al(sonuc(QString()));
        QTextDocument* belge = e.sayfa->document();
        const int isaretli = isaretli_karakter(belge);
        QCOMPARE(isaretli, int(QStringLiteral("TCK m. 89").size() + QStringLiteral("Yargıtay 12. CD").size()));
        // The page itself, written as it is, shows the marks: the check below can see them.
        QCOMPARE(pdf_yaz(*belge, klasor.filePath(QStringLiteral("sayfa.pdf"))), std::nullopt);
        QVERIFY(isaretli_piksel(klasor.filePath(QStringLiteral("sayfa.pdf")), klasor.path()) > 0);

        const QString yol = klasor.filePath(QStringLiteral("disari.pdf"));
        k_->kayit_yerleri.enqueue(yol);
        const QString html = e.sayfa->toHtml();
        e.disa_aktar(QStringLiteral("pdf"));
        QVERIFY(QFileInfo::exists(yol));
        QCOMPARE(isaretli_piksel(yol, klasor.path()), 0);
        QCOMPARE(e.sayfa->toHtml(), html);
        QCOMPARE(isaretli_karakter(belge), isaretli);

        e.yapay_zeka_bandi->vurgu_dugmesi->click();
        QCOMPARE(isaretli_karakter(belge), 0);
        QVERIFY(e.sayfa->toPlainText().contains(QStringLiteral("TCK m. 89")));
        e.yapay_zeka_bandi->kapat_dugmesi->click();
        QVERIFY(!e.yapay_zeka_bandi->isVisible());
    }

    // The menu's selected-citation entry: one card for "TCK m. 89"; without a selection the hint.
    void secili_atif()
    {
        s_->yanit("GET", "/mevzuat/atif", 200, R"({"kanun":"TCK","madde":"89"})");
        YaziDuzenleyici e;
        e.show();
        e.sayfa->setPlainText(QStringLiteral("Sanık TCK m. 89 uyarınca yargılanıyor."));
        e.madde_eylemi->trigger();
        QCOMPARE(k_->kutular.size(), 1);
        QCOMPARE(k_->kutular[0].metin, QStringLiteral("Önce yazıdaki atfı seç (ör. \"TCK m. 89\")."));
        QCOMPARE(istek_sayisi(*s_, QStringLiteral("/mevzuat/atif")), 0);

        QTextCursor c = e.sayfa->textCursor();
        c.setPosition(6);
        c.setPosition(15, QTextCursor::KeepAnchor);
        e.sayfa->setTextCursor(c);
        e.madde_eylemi->trigger();
        QTRY_VERIFY(e.findChild<yz::MaddeDiyalogu*>());
        auto* d = e.findChild<yz::MaddeDiyalogu*>();
        QCOMPARE(d->kartlar().size(), 1);
        QTRY_COMPARE(d->kartlar()[0].baslik->text(), QStringLiteral("Kanun m. 1   (yazıda: «TCK m. 89»)"));
        QCOMPARE(QUrlQuery(s_->istekler().back().sorgu).queryItemValue(QStringLiteral("kanun")), QStringLiteral("TCK"));
    }

    // A rewrite's citations are marked on the page.
    void yeniden_yazma_atiflari()
    {
        s_->yanit("POST", "/yz/revize", 200,
                  R"({"paragraflar":["Müvekkil HMK m. 266 uyarınca bilirkişi raporuna itiraz eder."],
                      "atiflar":[{"tur":"kanun","metin":"HMK m. 266","kanun":"HMK","madde":"266"}]})");
        yz::duzeltme_sorulari::talimat() = [](QWidget*) { return std::optional<QString>(QStringLiteral("atıf ekle")); };
        yz::duzeltme_sorulari::onizleme() = [](yz::DuzeltOnizleme&) { return true; };
        YaziDuzenleyici e;
        e.show();
        e.sayfa->setPlainText(QStringLiteral("Müvekkil rapora itiraz eder."));
        e.sayfa->selectAll();
        e.yeniden_yaz_eylemi->trigger();
        QTRY_VERIFY(e.sayfa->toPlainText().contains(QStringLiteral("HMK m. 266")));
        QTRY_COMPARE(isaretli_karakter(e.sayfa->document()), int(QStringLiteral("HMK m. 266").size()));
        bool gonderildi = false;
        for (const KayitliIstek& i : s_->istekler())
            if (i.cozulmus_yol == QLatin1String("/yz/revize")) {
                QVERIFY(i.json()["dosya_id"].is_null());
                gonderildi = true;
            }
        QVERIFY(gonderildi);
    }

    void erisim()
    {
        YaziDuzenleyici e;
        e.resize(1180, 900);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.taslagi_al(sonuc(QString()));
        e.yapay_zeka_bandi->ayrintilari_ac(true);
        ERISIM_EKSIKSIZ(&e);
    }

private:
    std::unique_ptr<SahteSunucu> s_;
    std::unique_ptr<SahteKancalar> k_;
};

AVELORA_TEST(TstYaziTaslagi)
} // namespace tst_yazi_taslagi

#include "tst_yazi_taslagi.moc"
