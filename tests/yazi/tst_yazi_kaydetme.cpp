// The editor's save flows against a scripted server: the first save with the case-file question
// (first candidate, "Diğeri", "Dosyasız kaydet", the box closed; asked once per window), Ctrl+S
// twice while the first save runs (one writing, then an update only when text changed
// meanwhile), a failed save, a version reopened and saved, a template turned into a writing for a
// case file with the refill question, the close question's three answers, deleting, logout and
// program end asking the open editors, and the accessibility sweep of a loaded writing.
#include "test_kaydi.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"

#include <QtTest>
#include <QtWidgets>
#include "test_turleri.h"

namespace tst_yazi_kaydetme {

namespace {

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

const QByteArray ADAYLAR = R"({"adaylar":[
  {"dosya_id":"4","etiket":"2026/12 · Bursa 2. Sulh Hukuk","nedenler":["esas no","taraf adı"]},
  {"dosya_id":"5","etiket":"2025/99 · Konya 4. İcra Dairesi","nedenler":["birim"]}]})";

QList<KayitliIstek> istekler(const SahteSunucu& s, const QString& yontem, const QString& yol)
{
    QList<KayitliIstek> l;
    for (const KayitliIstek& i : s.istekler())
        if (i.yontem == yontem && i.cozulmus_yol == yol)
            l.append(i);
    return l;
}

// Types into the page as the user would (so the writing becomes changed).
void yaz(YaziDuzenleyici* e, const QString& metin)
{
    QTextCursor c = e->sayfa->textCursor();
    c.movePosition(QTextCursor::End);
    e->sayfa->setTextCursor(c);
    QTest::keyClicks(e->sayfa, metin);
}

} // namespace

class TstYaziKaydetme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        tarih::sabit_saat(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        s_ = std::make_unique<SahteSunucu>();
        s_->yanit("GET", "/dosyalar*", 200, DOSYALAR);
        s_->yanit("GET", "/dosyalar/4", 200, DOSYA_4);
        s_->yanit("GET", "/dosyalar/5", 200, DOSYA_5);
        s_->yanit("POST", "/yazilar/eslesen-dosya", 200, ADAYLAR);
        s_->yanit("POST", "/yazilar", 200, R"({"id":"y1","surum":1})");
        s_->yanit("PUT", "/yazilar/y1", 200, R"({"id":"y1","surum":2})");
        s_->yanit("GET", "/yazilar/y1", 200,
                  R"({"id":"y1","surum":2,"baslik":"Cevap","tur":"dilekce","sablon":false,"dosya_id":"4",
                      "govde":"<p>şimdiki metin</p>",
                      "surumler":[{"surum":1,"olusturma":"2025-03-14T09:30:12+03:00"}]})");
        s_->yanit("GET", "/yazilar/y1/surumler/1", 200, R"({"baslik":"Cevap (eski)","govde":"<p>eski metin</p>"})");
        s_->yanit("DELETE", "/yazilar/y1", 200, "{}");
        oturum().ac(std::make_shared<ApiIstemcisi>(s_->adres()), Kayit{{"ad", "Deniz"}, {"soyad", "Ak"}});
        k_ = std::make_unique<SahteKancalar>();
    }
    void cleanup()
    {
        yazi_sorulari::kapanis() = {};
        yazi_sorulari::secim() = {};
        test_ortami::pencereleri_kapat();
        k_.reset();
        oturum().sifirla();
        s_.reset();
        tarih::saat_ayarla({});
    }

    // The first save of a writing without a case file asks which case file it belongs to; the
    // answer decides the sent dosya_id; a second save does not ask again.
    void ilk_kayit_dosya_sorusu_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<QString>("dosya_id");
        QTest::addColumn<QString>("durum");
        QTest::newRow("Evet, bu dosyaya bağla") << 0 << "4" << "Kaydedildi · sürüm 1 · 2026/12 dosyasında";
        QTest::newRow("Diğeri") << 1 << "5" << "Kaydedildi · sürüm 1 · 2025/99 dosyasında";
        QTest::newRow("Dosyasız kaydet") << 2 << "" << "Kaydedildi · sürüm 1";
        QTest::newRow("kutu kapatıldı") << -1 << "" << "Kaydedildi · sürüm 1";
    }
    void ilk_kayit_dosya_sorusu()
    {
        QFETCH(int, secim);
        QFETCH(QString, dosya_id);
        QFETCH(QString, durum);
        QStringList sorulan;
        QString soru_metni, soru_basligi;
        yazi_sorulari::secim() = [&](QWidget*, const QString& b, const QString& m, const QStringList& d) {
            soru_basligi = b;
            soru_metni = m;
            sorulan = d;
            return secim;
        };
        YaziDuzenleyici* e = yazi_ac(nullptr);
        QVERIFY(QTest::qWaitForWindowActive(e));
        QTRY_VERIFY(e->dosya_secici->yuklendi_mi());
        QSignalSpy kaydedildi(e, &YaziDuzenleyici::kaydedildi);
        yaz(e, QStringLiteral("Bursa 2. Sulh Hukuk 2026/12 esas sayılı dosyada cevabımızdır."));
        QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(kaydedildi.size(), 1);
        QCOMPARE(soru_basligi, QStringLiteral("Dosyaya bağlansın mı?"));
        QCOMPARE(sorulan, (QStringList{"Evet, bu dosyaya bağla", "Diğeri: 2025/99", "Dosyasız kaydet"}));
        QCOMPARE(soru_metni, QStringLiteral("Bu yazı şu dosyayla ilgili görünüyor:\n\n2026/12 · Bursa 2. Sulh Hukuk\n"
                                            "(esas no, taraf adı)\n\nYazı bu dosyaya dahil edilsin mi? Dosya kartındaki "
                                            "\"Yazılar\"da görünür, başlık bilgisi dosyadan dolabilir."));
        const QList<KayitliIstek> eslesme = istekler(*s_, "POST", "/yazilar/eslesen-dosya");
        QCOMPARE(eslesme.size(), 1);
        QVERIFY(kayit::metin(eslesme[0].json(), "metin").contains(QStringLiteral("2026/12 esas")));
        const QList<KayitliIstek> ekle = istekler(*s_, "POST", "/yazilar");
        QCOMPARE(ekle.size(), 1);
        const Kayit g = ekle[0].json();
        QCOMPARE(kayit::metin(g, "dosya_id"), dosya_id);
        QCOMPARE(g.at("dosya_id").is_null(), dosya_id.isEmpty());
        QCOMPARE(kayit::metin(g, "baslik"), QStringLiteral("Yeni dilekçe"));
        QCOMPARE(kayit::metin(g, "tur"), QStringLiteral("dilekce"));
        QCOMPARE(kayit::mantik(g, "sablon", true), false);
        QVERIFY(kayit::metin(g, "govde").contains(QStringLiteral("cevabımızdır")));
        QCOMPARE(e->yazi_id(), std::optional<QString>(QStringLiteral("y1")));
        QVERIFY(!e->degisti());
        QVERIFY(e->isVisible());
        QTRY_COMPARE(e->durum->text(), durum);
        QVERIFY(e->sil_dugmesi->isVisible());
        // Picked case files are shown in the selector; the user is told where the writing went.
        QCOMPARE(e->dosya_secici->secili().value_or(QString()), dosya_id);
        const auto bilgiler = k_->kutular_turu(QStringLiteral("bilgi"));
        if (dosya_id.isEmpty()) {
            QVERIFY(bilgiler.isEmpty());
        } else {
            QCOMPARE(bilgiler.size(), 1);
            QCOMPARE(bilgiler[0].metin, QStringLiteral("Yazı %1 dosyasına eklendi; dosya kartında Yazılar bölümünde "
                                                       "görünür.")
                                            .arg(dosya_id == "4" ? "2026/12" : "2025/99"));
        }
        // The second save is an update and does not ask again.
        sorulan.clear();
        yaz(e, QStringLiteral(" Ek."));
        e->kaydet(false);
        QTRY_COMPARE(kaydedildi.size(), 2);
        QVERIFY(sorulan.isEmpty());
        QCOMPARE(istekler(*s_, "POST", "/yazilar/eslesen-dosya").size(), 1);
        QCOMPARE(istekler(*s_, "POST", "/yazilar").size(), 1);
        const QList<KayitliIstek> guncelle = istekler(*s_, "PUT", "/yazilar/y1");
        QCOMPARE(guncelle.size(), 1);
        QCOMPARE(kayit::metin(guncelle[0].json(), "dosya_id"), dosya_id);
        QTRY_COMPARE(e->durum->text(), QString(durum).replace("sürüm 1", "sürüm 2"));
        // The version menu is rebuilt from a fresh fetch after the intermediate save.
        QTRY_COMPARE(e->surum_menusu->actions().size(), 1);
        QCOMPARE(e->surum_menusu->actions()[0]->text(), QStringLiteral("Sürüm 1 · 2025-03-14 09:30"));
    }

    // No candidates, or the matching call failing: saved without a case file and without a box.
    void eslesme_yoksa_dosyasiz()
    {
        int sorulan = 0;
        yazi_sorulari::secim() = [&](QWidget*, const QString&, const QString&, const QStringList&) {
            ++sorulan;
            return 0;
        };
        s_->yanit("POST", "/yazilar/eslesen-dosya", 500, R"({"hata":"sunucu_hatasi"})");
        YaziDuzenleyici* e = yazi_ac(nullptr);
        yaz(e, QStringLiteral("metin"));
        QSignalSpy kaydedildi(e, &YaziDuzenleyici::kaydedildi);
        e->kaydet(false);
        QTRY_COMPARE(kaydedildi.size(), 1);
        QCOMPARE(sorulan, 0);
        QVERIFY(k_->kutular.isEmpty());
        QVERIFY(istekler(*s_, "POST", "/yazilar")[0].json().at("dosya_id").is_null());
    }

    // Ctrl+S twice while the first save is on its way: one writing is created; the second save
    // goes out afterwards as an update only when the text changed meanwhile.
    void iki_kez_hizli_kayit_data()
    {
        QTest::addColumn<bool>("arada_yazildi");
        QTest::newRow("arada değişmedi") << false;
        QTest::newRow("arada yazıldı") << true;
    }
    void iki_kez_hizli_kayit()
    {
        QFETCH(bool, arada_yazildi);
        SahteYanit tutulan = SahteYanit::json(200, R"({"id":"y1","surum":1})");
        tutulan.kapi = QStringLiteral("ekle");
        s_->yanit("POST", "/yazilar", tutulan);
        s_->yanit("POST", "/yazilar/eslesen-dosya", 200, R"({"adaylar":[]})");
        YaziDuzenleyici* e = yazi_ac(nullptr);
        QVERIFY(QTest::qWaitForWindowActive(e));
        yaz(e, QStringLiteral("İlk hâl"));
        QSignalSpy kaydedildi(e, &YaziDuzenleyici::kaydedildi);
        QTest::keyClick(e->sayfa, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(s_->bekleyenleri_bekle(QStringLiteral("ekle"), 1));
        QVERIFY(e->kaydediliyor());
        QTest::keyClick(e->sayfa, Qt::Key_S, Qt::ControlModifier);
        if (arada_yazildi)
            yaz(e, QStringLiteral(" ve ek"));
        QTest::qWait(100);
        QCOMPARE(istekler(*s_, "POST", "/yazilar").size(), 1);
        s_->birak(QStringLiteral("ekle"));
        QTRY_COMPARE(kaydedildi.size(), arada_yazildi ? 2 : 1);
        QTRY_VERIFY(!e->kaydediliyor());
        QTest::qWait(100);
        QCOMPARE(istekler(*s_, "POST", "/yazilar").size(), 1);
        const QList<KayitliIstek> guncelle = istekler(*s_, "PUT", "/yazilar/y1");
        QCOMPARE(guncelle.size(), arada_yazildi ? 1 : 0);
        if (arada_yazildi)
            QVERIFY(kayit::metin(guncelle[0].json(), "govde").contains(QStringLiteral("İlk hâl ve ek")));
        QVERIFY(!e->degisti());
        QCOMPARE(istekler(*s_, "POST", "/yazilar/eslesen-dosya").size(), 1);
    }

    // A failed save keeps the window open and the writing changed, with the server's text.
    void kayit_basarisiz()
    {
        s_->yanit("POST", "/yazilar", 422, R"({"hata":"gecersiz_tur"})");
        s_->yanit("POST", "/yazilar/eslesen-dosya", 200, R"({"adaylar":[]})");
        YaziDuzenleyici* e = yazi_ac(nullptr);
        yaz(e, QStringLiteral("metin"));
        QSignalSpy basarisiz(e, &YaziDuzenleyici::kayit_basarisiz);
        e->kaydet(true);
        QTRY_COMPARE(k_->kutular_turu(QStringLiteral("uyari")).size(), 1);
        QCOMPARE(k_->kutular_turu(QStringLiteral("uyari"))[0].baslik, QStringLiteral("Yazı masası"));
        QCOMPARE(basarisiz.size(), 1);
        QVERIFY(e->isVisible());
        QVERIFY(e->degisti());
        QVERIFY(!e->kaydediliyor());
        QCOMPARE(e->durum->text(), QStringLiteral("Kaydedilmedi"));
    }

    // An existing writing loads unchanged; version 1 reopened counts as a change and saving it
    // sends version 1's text as an update.
    void surum_acilip_kaydedilir_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("açılır") << true;
        QTest::newRow("vazgeçilir") << false;
    }
    void surum_acilip_kaydedilir()
    {
        QFETCH(bool, evet);
        YaziDuzenleyici* e = yazi_ac(nullptr, QStringLiteral("y1"));
        QTRY_COMPARE(e->yazi_id(), std::optional<QString>(QStringLiteral("y1")));
        QCOMPARE(e->sayfa->toPlainText(), QStringLiteral("şimdiki metin"));
        QCOMPARE(e->baslik->text(), QStringLiteral("Cevap"));
        QVERIFY(!e->degisti());
        QTRY_COMPARE(e->durum->text(), QStringLiteral("Kaydedildi · sürüm 2 · 2026/12 dosyasında"));
        QCOMPARE(e->durum->toolTip(), QStringLiteral("Bu yazı 2026/12 dosyasına bağlı; dosya kartında Yazılar'da görünür."));
        QVERIFY(e->sil_dugmesi->isVisible());
        QCOMPARE(e->surum_menusu->actions().size(), 1);
        k_->soru_cevaplari.enqueue(evet);
        e->surum_menusu->actions()[0]->trigger();
        QTRY_COMPARE(k_->kutular_turu(QStringLiteral("soru")).size(), 1);
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru"))[0].baslik, QStringLiteral("Sürümler"));
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru"))[0].metin,
                 QStringLiteral("Sürüm 1 açılsın mı? Kaydedersen bu hâl yeni sürüm olur; şimdiki hâl de sürümlerde kalır."));
        if (!evet) {
            QCOMPARE(e->sayfa->toPlainText(), QStringLiteral("şimdiki metin"));
            QVERIFY(!e->degisti());
            QVERIFY(e->close());   // unchanged: no question
            return;
        }
        QCOMPARE(e->sayfa->toPlainText(), QStringLiteral("eski metin"));
        QCOMPARE(e->baslik->text(), QStringLiteral("Cevap (eski)"));
        QVERIFY(e->degisti());
        QSignalSpy kaydedildi(e, &YaziDuzenleyici::kaydedildi);
        e->kaydet(false);
        QTRY_COMPARE(kaydedildi.size(), 1);
        QVERIFY(istekler(*s_, "POST", "/yazilar").isEmpty());
        QVERIFY(istekler(*s_, "POST", "/yazilar/eslesen-dosya").isEmpty());
        const Kayit g = istekler(*s_, "PUT", "/yazilar/y1").at(0).json();
        QVERIFY(kayit::metin(g, "govde").contains(QStringLiteral("eski metin")));
        QCOMPARE(kayit::metin(g, "baslik"), QStringLiteral("Cevap (eski)"));
        QCOMPARE(kayit::metin(g, "dosya_id"), QStringLiteral("4"));
        QTRY_COMPARE(e->durum->text(), QStringLiteral("Kaydedildi · sürüm 2 · 2026/12 dosyasında"));
    }

    // A template: choosing a case file asks to make a writing of it; the page is filled from the
    // case file, a second case file refills silently, an edited page asks first, and the first save
    // creates a new record bound to the case file while the template stays as it was.
    void sablondan_yazi()
    {
        s_->yanit("GET", "/yazilar/s9", 200,
                  R"({"id":"s9","surum":3,"baslik":"İtiraz şablonu","tur":"ihtarname","sablon":true,"dosya_id":null,
                      "govde":"<p>Sayın {mahkeme}</p><p>Esas: {esas_no}</p>","surumler":[]})");
        YaziDuzenleyici* e = yazi_ac(nullptr, QStringLiteral("s9"));
        QTRY_COMPARE(e->yazi_id(), std::optional<QString>(QStringLiteral("s9")));
        QTRY_VERIFY(e->dosya_secici->yuklendi_mi());
        QVERIFY(e->sablon_kutusu->isChecked());
        QCOMPARE(e->surum_menusu->actions()[0]->text(), QStringLiteral("Henüz eski sürüm yok"));
        QVERIFY(!e->surum_menusu->actions()[0]->isEnabled());

        // "No": back to "Dosyasız", the template is kept.
        k_->soru_cevaplari.enqueue(false);
        e->dosya_secici->setCurrentIndex(e->dosya_secici->findData(QStringLiteral("4")));
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru")).size(), 1);
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru"))[0].metin,
                 QStringLiteral("Bu şablondan 2026/12 dosyası için yeni yazı oluşturulsun mu? Şablonun kendisi değişmez."));
        QCOMPARE(e->dosya_secici->currentIndex(), 0);
        QVERIFY(e->sablon_kutusu->isChecked());
        QCOMPARE(e->yazi_id(), std::optional<QString>(QStringLiteral("s9")));
        QVERIFY(!e->degisti());

        // "Yes": a new writing for case file 4, filled.
        k_->soru_cevaplari.enqueue(true);
        e->dosya_secici->setCurrentIndex(e->dosya_secici->findData(QStringLiteral("4")));
        QVERIFY(!e->sablon_kutusu->isChecked());
        QVERIFY(!e->yazi_id());
        QVERIFY(e->surum_menusu->actions().isEmpty());
        QTRY_VERIFY(e->sayfa->toPlainText().contains(QStringLiteral("2026/12")));
        QCOMPARE(e->baslik->text(), QStringLiteral("İtiraz şablonu — 2026/12"));
        QVERIFY(e->sayfa->toPlainText().contains(QStringLiteral("BURSA 2. SULH HUKUK MAHKEMESİ'NE")));
        QVERIFY(e->degisti());
        const qsizetype sorular = k_->kutular_turu(QStringLiteral("soru")).size();

        // Another case file, page untouched since the fill: refilled without a question.
        e->dosya_secici->setCurrentIndex(e->dosya_secici->findData(QStringLiteral("5")));
        QTRY_VERIFY(e->sayfa->toPlainText().contains(QStringLiteral("2025/99")));
        QCOMPARE(e->baslik->text(), QStringLiteral("İtiraz şablonu — 2025/99"));
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru")).size(), sorular);

        // Edited, then another case file: asked; "no" keeps the edit.
        yaz(e, QStringLiteral(" elle"));
        k_->soru_cevaplari.enqueue(false);
        e->dosya_secici->setCurrentIndex(e->dosya_secici->findData(QStringLiteral("4")));
        QTRY_COMPARE(k_->kutular_turu(QStringLiteral("soru")).size(), sorular + 1);
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru")).last().metin,
                 QStringLiteral("Yazıda değişiklik yaptın. Alanlar yeni dosyaya göre yeniden doldurulsun mu? "
                                "(Yaptığın değişiklikler gider)"));
        QVERIFY(e->sayfa->toPlainText().contains(QStringLiteral("2025/99 elle")));

        // Saved: a new record for case file 4 with the template's kind; the template untouched.
        QSignalSpy kaydedildi(e, &YaziDuzenleyici::kaydedildi);
        e->kaydet(false);
        QTRY_COMPARE(kaydedildi.size(), 1);
        QVERIFY(istekler(*s_, "PUT", "/yazilar/s9").isEmpty());
        const Kayit g = istekler(*s_, "POST", "/yazilar").at(0).json();
        QCOMPARE(kayit::metin(g, "dosya_id"), QStringLiteral("4"));
        QCOMPARE(kayit::mantik(g, "sablon", true), false);
        QCOMPARE(kayit::metin(g, "tur"), QStringLiteral("ihtarname"));
        QVERIFY(istekler(*s_, "POST", "/yazilar/eslesen-dosya").isEmpty());
    }

    // A new writing for a case file gets the letterhead once; a start body wins over it.
    void yeni_yazi_antet_data()
    {
        QTest::addColumn<QString>("govde");
        QTest::newRow("boş sayfa") << QString();
        QTest::newRow("başlangıç gövdesi") << "<p>Mazeret metni</p>";
    }
    void yeni_yazi_antet()
    {
        QFETCH(QString, govde);
        YaziDuzenleyici* e = yazi_ac(nullptr, {}, QStringLiteral("4"), {}, govde);
        QTRY_VERIFY(e->dosya().has_value());
        QVERIFY(e->degisti());
        const QString metin = e->sayfa->toPlainText();
        if (govde.isEmpty()) {
            QCOMPARE(metin.count(QStringLiteral("BURSA 2. SULH HUKUK MAHKEMESİ'NE")), 1);
            QVERIFY(metin.contains(QStringLiteral("2026/12")));
        } else {
            QCOMPARE(metin, QStringLiteral("Mazeret metni"));
        }
        QTRY_VERIFY(e->dosya_secici->yuklendi_mi());
        QCOMPARE(e->dosya_secici->secili().value_or(QString()), QStringLiteral("4"));
        // The selector's own preselection is no change of case file (no second fetch).
        QTest::qWait(50);
        QCOMPARE(istekler(*s_, "GET", "/dosyalar/4").size(), 1);
    }

    // The close question's three answers on a changed writing.
    void kapanis_sorusu_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::newRow("Vazgeç") << int(yazi_sorulari::KapanisCevabi::vazgec);
        QTest::newRow("Kaydetme") << int(yazi_sorulari::KapanisCevabi::kaydetme);
        QTest::newRow("Kaydet") << int(yazi_sorulari::KapanisCevabi::kaydet);
    }
    void kapanis_sorusu()
    {
        QFETCH(int, cevap);
        int soru = 0;
        yazi_sorulari::kapanis() = [&](QWidget*) {
            ++soru;
            return yazi_sorulari::KapanisCevabi(cevap);
        };
        yazi_sorulari::secim() = [](QWidget*, const QString&, const QString&, const QStringList&) { return 0; };
        QPointer<YaziDuzenleyici> e = yazi_ac(nullptr);
        yaz(e, QStringLiteral("Kaybolmasın"));
        const bool kapandi = e->close();
        QCOMPARE(soru, 1);
        switch (yazi_sorulari::KapanisCevabi(cevap)) {
        case yazi_sorulari::KapanisCevabi::vazgec:
            QVERIFY(!kapandi);
            QVERIFY(e->isVisible());
            QVERIFY(e->degisti());
            QCOMPARE(e->sayfa->toPlainText(), QStringLiteral("Kaybolmasın"));
            QTest::qWait(50);
            QVERIFY(s_->istekler().size() <= 1);   // the selector's list at most
            break;
        case yazi_sorulari::KapanisCevabi::kaydetme:
            QVERIFY(kapandi);
            QTRY_VERIFY(!e);
            QVERIFY(istekler(*s_, "POST", "/yazilar").isEmpty());
            break;
        case yazi_sorulari::KapanisCevabi::kaydet:
            // Stays open until the save succeeded, then closes by itself.
            QVERIFY(!kapandi);
            QVERIFY(e);
            QTRY_VERIFY(!e);
            QCOMPARE(istekler(*s_, "POST", "/yazilar").size(), 1);
            QCOMPARE(kayit::metin(istekler(*s_, "POST", "/yazilar")[0].json(), "dosya_id"), QStringLiteral("4"));
            break;
        }
    }

    // " Kaydet" saves and closes; a loaded, unchanged writing closes without a question.
    void kaydet_dugmesi_kapatir()
    {
        int soru = 0;
        yazi_sorulari::kapanis() = [&](QWidget*) {
            ++soru;
            return yazi_sorulari::KapanisCevabi::vazgec;
        };
        QPointer<YaziDuzenleyici> e = yazi_ac(nullptr, QStringLiteral("y1"));
        QTRY_COMPARE(e->yazi_id(), std::optional<QString>(QStringLiteral("y1")));
        yaz(e, QStringLiteral(" ek"));
        QSignalSpy kaydedildi(e.data(), &YaziDuzenleyici::kaydedildi);
        e->kaydet_dugmesi->click();
        QTRY_VERIFY(!e);
        QCOMPARE(kaydedildi.size(), 1);
        QCOMPARE(istekler(*s_, "PUT", "/yazilar/y1").size(), 1);
        QCOMPARE(soru, 0);

        QPointer<YaziDuzenleyici> f = yazi_ac(nullptr, QStringLiteral("y1"));
        QTRY_COMPARE(f->yazi_id(), std::optional<QString>(QStringLiteral("y1")));
        QTRY_VERIFY(f->dosya().has_value());
        QVERIFY(f->close());
        QCOMPARE(soru, 0);
    }

    void silme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("silinir") << true;
        QTest::newRow("vazgeçilir") << false;
    }
    void silme()
    {
        QFETCH(bool, evet);
        QPointer<YaziDuzenleyici> e = yazi_ac(nullptr, QStringLiteral("y1"));
        QTRY_VERIFY(e->sil_dugmesi->isVisible());
        yaz(e, QStringLiteral(" değişti"));   // a deleted writing closes without the close question
        int soru = 0;
        yazi_sorulari::kapanis() = [&](QWidget*) {
            ++soru;
            return yazi_sorulari::KapanisCevabi::vazgec;
        };
        QSignalSpy kaydedildi(e.data(), &YaziDuzenleyici::kaydedildi);
        k_->soru_cevaplari.enqueue(evet);
        e->sil_dugmesi->click();
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru")).size(), 1);
        QCOMPARE(k_->kutular_turu(QStringLiteral("soru"))[0].metin,
                 QStringLiteral("Yazı silinsin mi? 30 gün boyunca Ayarlar > İşlem geçmişi > Son silinenler'den geri "
                                "alınabilir."));
        if (!evet) {
            QTest::qWait(50);
            QVERIFY(istekler(*s_, "DELETE", "/yazilar/y1").isEmpty());
            QVERIFY(e && e->isVisible());
            return;
        }
        QTRY_VERIFY(!e);
        QCOMPARE(istekler(*s_, "DELETE", "/yazilar/y1").size(), 1);
        QCOMPARE(kaydedildi.size(), 1);
        QCOMPARE(soru, 0);
    }

    // Logout and the end of the program close every editor, asking each changed one: a cancel
    // stops it all, a save is waited for before going on.
    void hepsini_kapat_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::newRow("Vazgeç") << int(yazi_sorulari::KapanisCevabi::vazgec);
        QTest::newRow("Kaydetme") << int(yazi_sorulari::KapanisCevabi::kaydetme);
        QTest::newRow("Kaydet") << int(yazi_sorulari::KapanisCevabi::kaydet);
    }
    void hepsini_kapat()
    {
        QFETCH(int, cevap);
        QStringList sorulanlar;
        yazi_sorulari::kapanis() = [&](QWidget* ust) {
            sorulanlar << static_cast<YaziDuzenleyici*>(ust)->baslik->text();
            return yazi_sorulari::KapanisCevabi(cevap);
        };
        s_->yanit("POST", "/yazilar/eslesen-dosya", 200, R"({"adaylar":[]})");
        QPointer<YaziDuzenleyici> temiz = yazi_ac(nullptr);
        QPointer<YaziDuzenleyici> degisik = yazi_ac(nullptr);
        degisik->baslik->setText(QStringLiteral("Değişik"));
        yaz(degisik, QStringLiteral("yarım kalan"));
        QPointer<YaziDuzenleyici> ikinci = yazi_ac(nullptr);
        ikinci->baslik->setText(QStringLiteral("İkinci"));
        yaz(ikinci, QStringLiteral("o da yarım"));
        int devam = 0;
        const bool hemen = acik_yazilar::hepsini_kapat([&] { ++devam; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        switch (yazi_sorulari::KapanisCevabi(cevap)) {
        case yazi_sorulari::KapanisCevabi::vazgec:
            QVERIFY(!hemen);
            QCOMPARE(sorulanlar, QStringList{"Değişik"});
            // Nothing closed: not even the untouched editor.
            QVERIFY(temiz && degisik && ikinci);
            QCOMPARE(acik_yazilar::hepsi().size(), 3);
            QTest::qWait(50);
            QCOMPARE(devam, 0);
            break;
        case yazi_sorulari::KapanisCevabi::kaydetme:
            QVERIFY(hemen);
            QCOMPARE(sorulanlar, (QStringList{"Değişik", "İkinci"}));
            QVERIFY(!temiz && !degisik && !ikinci);
            QCOMPARE(devam, 0);   // nothing to wait for: the caller goes on itself
            QVERIFY(acik_yazilar::hepsi().isEmpty());
            break;
        case yazi_sorulari::KapanisCevabi::kaydet:
            QVERIFY(!hemen);
            QTRY_COMPARE(devam, 1);
            QCOMPARE(sorulanlar, (QStringList{"Değişik", "İkinci"}));
            QTRY_VERIFY(!temiz && !degisik && !ikinci);
            QCOMPARE(istekler(*s_, "POST", "/yazilar").size(), 2);
            QVERIFY(acik_yazilar::hepsi().isEmpty());
            break;
        }
    }

    // A save the user asked for at logout fails: the logout does not go on.
    void kapatirken_kayit_basarisiz()
    {
        s_->yanit("POST", "/yazilar/eslesen-dosya", 200, R"({"adaylar":[]})");
        s_->yanit("POST", "/yazilar", 500, R"({"hata":"sunucu_hatasi"})");
        yazi_sorulari::kapanis() = [](QWidget*) { return yazi_sorulari::KapanisCevabi::kaydet; };
        QPointer<YaziDuzenleyici> e = yazi_ac(nullptr);
        yaz(e, QStringLiteral("kaybolmasın"));
        int devam = 0;
        QVERIFY(!acik_yazilar::hepsini_kapat([&] { ++devam; }));
        QTRY_COMPARE(k_->kutular_turu(QStringLiteral("uyari")).size(), 1);
        QTest::qWait(50);
        QCOMPARE(devam, 0);
        QVERIFY(e && e->isVisible() && e->degisti());
    }

    void erisim()
    {
        YaziDuzenleyici* e = yazi_ac(nullptr, QStringLiteral("y1"));
        e->resize(1180, 900);
        QTRY_VERIFY(e->sil_dugmesi->isVisible());
        QTRY_VERIFY(e->dosya_secici->yuklendi_mi());
        ERISIM_EKSIKSIZ(e);
        SEKME_SIRASI_GORSEL(e);
    }

private:
    std::unique_ptr<SahteSunucu> s_;
    std::unique_ptr<SahteKancalar> k_;
};

AVELORA_TEST(TstYaziKaydetme)
} // namespace tst_yazi_kaydetme

#include "tst_yazi_kaydetme.moc"
