// End to end against the local development server, through the program's own screens: a lawyer's
// account is opened and logged in; Ayşe Kaya is added through the contact form; the case files
// page opens a first case file with her as the opposing party and a second one with her as the
// client, where the party selector and the save warn about the conflict of interest; the search
// finds the second case file's row, a click shows its card with both parties, and deleting it from
// the card removes it from the list and from the server.
//
// The steps share the server, the session and the page and run in order; each step checks that
// the one before it left what it needs.

#include "test_kaydi.h"
#include "ortak/bilesenler.h"
#include "dosya/dosya_formu.h"
#include "dosya/dosya_karti.h"
#include "dosya/dosyalar_sayfasi.h"
#include "hesap/giris_penceresi.h"
#include "rehber/kisi_formu.h"
#include "dosya/kisi_secici.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include "ortak/tablolar.h"
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_dosya_uctan_uca {

namespace {

// Generous: the tests also run under sanitizers on a slow shared machine.
constexpr int BEKLEME = 20000;

const QString EPOSTA = QStringLiteral("deniz.yilmaz@buro.com");
const QString PAROLA = QStringLiteral("Gizli-Parola-123");

// The two case files: branch "hukuk", a unit in Istanbul for the first (it names the case file in
// the conflict warning) and main numbers that no search for one of them can confuse.
const QString ILK_ESAS = QStringLiteral("2025/1187");
const QString IKINCI_ESAS = QStringLiteral("2026/305");
const QString ILK_ETIKET = QStringLiteral("2025/1187 · İstanbul Kadıköy 3. Asliye Hukuk");

// Widgets put into a layout that is already shown are shown on the next turn of the event loop:
// let that turn happen before looking at what is visible.
void gosterimleri_isle() { QCoreApplication::processEvents(); }

// Visible texts of the labels and buttons under a widget; widgets of an earlier redraw are
// hidden at once and deleted later, so only the shown ones count.
QStringList gorunen_etiketler(const QWidget* kok)
{
    gosterimleri_isle();
    QStringList l;
    for (const QLabel* e : kok->findChildren<QLabel*>())
        if (e->isVisible())
            l.append(e->text());
    return l;
}

QStringList gorunen_taraflar(const QWidget* kok)
{
    gosterimleri_isle();
    QStringList l;
    for (const QPushButton* b : kok->findChildren<QPushButton*>(QStringLiteral("taraf_dugmesi")))
        if (b->isVisible())
            l.append(b->text());
    l.sort();
    return l;
}

QPushButton* gorunen_dugme(const QWidget* kok, const QString& yazi)
{
    gosterimleri_isle();
    for (QPushButton* b : kok->findChildren<QPushButton*>())
        if (b->isVisible() && b->text().trimmed() == yazi)
            return b;
    return nullptr;
}

// The "No" column of every row of the case files table.
QStringList satir_numaralari(const ListeTablosu* t)
{
    QStringList l;
    for (int r = 0; r < t->satir_sayisi(); ++r)
        l.append(t->metin(r, 0));
    return l;
}

QStringList dosya_kimlikleri(const Kayit& cevap)
{
    QStringList l;
    for (const Kayit& d : kayit::liste(cevap, "dosyalar"))
        l.append(kayit::metin(d, "id"));
    return l;
}

// While it lives, a modal dialog still open after `ms` is closed and the test failed: a missed
// step must end in a reported failure, not in a modal loop that waits until the runner kills it.
class ModalBekcisi
{
public:
    explicit ModalBekcisi(int ms)
    {
        zamanlayici_.setSingleShot(true);
        QObject::connect(&zamanlayici_, &QTimer::timeout, [] {
            bool kapatildi = false;
            for (int i = 0; i < 5; ++i) {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d)
                    break;
                d->done(QDialog::Rejected);
                kapatildi = true;
            }
            if (kapatildi)
                QFAIL("a modal dialog was still open; closed it");
        });
        zamanlayici_.start(ms);
    }

private:
    QTimer zamanlayici_;
};

void rol_sec(KisiSecici* s, const QString& rol)
{
    const int i = s->rol_kutusu->findData(rol);
    QVERIFY2(i >= 0, qPrintable(rol));
    s->rol_kutusu->setCurrentIndex(i);
}

} // namespace

class TstDosyaUctanUca : public QObject
{
    Q_OBJECT
    YerelSunucu sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    std::unique_ptr<DosyalarSayfasi> sayfa_;

    // What the steps leave for the next ones.
    QString ayse_id_;
    std::optional<Kayit> ilk_dosya_;
    std::optional<Kayit> ikinci_dosya_;

    // The form opened modally by the page, filled and saved from inside its modal loop.
    std::function<void(DosyaFormu*)> doldurucu_;
    std::optional<Kayit> modal_sonuc_;
    bool modal_calisti_ = false;

    void sunucuyu_baslat() { QVERIFY2(sunucu_.baslat(), qPrintable(sunucu_.hata())); }

    // Signs up with the code from the server's outbox, then logs in and takes over the session
    // with what the login window loads (profile, reference data, lists, preferences).
    void hesap_ac_ve_gir()
    {
        auto api = std::make_shared<ApiIstemcisi>(sunucu_.adres());
        api->kayit_kodu_iste(EPOSTA);
        const QString kod = sunucu_.son_kod(EPOSTA);
        QCOMPARE(kod.size(), 6);
        api->kayit(Kayit{{"tur", "avukat"}, {"ad", "Deniz"}, {"soyad", "Yılmaz"}, {"eposta", ss(EPOSTA)},
                         {"parola", ss(PAROLA)}, {"adres", ""}, {"telefon", nullptr}, {"buro_adi", nullptr},
                         {"kosul_onay", true}, {"eposta_kodu", ss(kod)}, {"baro_kodu", "istanbul"},
                         {"sicil_no", "48213"}});
        const Kayit s = giris_sonucu(*api, EPOSTA, PAROLA);
        oturum().ac(api, kayit::alt(s, "profil"), kayit::alt(s, "referans"), kayit::alt(s, "listeler"),
                    kayit::var(s, "tercihler") ? s.at("tercihler") : Kayit());
        QVERIFY(oturum().api->jeton_var());
        QCOMPARE(kayit::metin(oturum().profil, "eposta"), EPOSTA);
        QVERIFY(!kayit::alt(oturum().referans, "taraf_rolleri").empty());
    }

    // Saves an open form and waits until the server has answered and the form is accepted. On
    // failure the form is closed (a modal one would hold the test) and its error line reported.
    void kaydet(FormDiyalogu* f, std::optional<Kayit>& sonuc)
    {
        f->kaydet->click();
        if (QTest::qWaitFor([f] { return f->result() == QDialog::Accepted; }, BEKLEME)) {
            sonuc = f->sonuc;
            return;
        }
        const QString neden = f->hata->isHidden() ? QStringLiteral("no answer from the server") : f->hata->text();
        // done() and not reject(): a form whose save still runs refuses to be cancelled.
        f->done(QDialog::Rejected);
        QFAIL(qPrintable(QStringLiteral("the form was not saved: ") + neden));
    }

    // Clicks a button of the page that opens the case-file form modally. `doldurucu_` fills the
    // form from inside the modal loop, then the form is saved there; any failure cancels the form
    // so that the loop ends. The save result lands in modal_sonuc_.
    void sayfadan_dosya_formu(QPushButton* dugme, std::function<void(DosyaFormu*)> doldur)
    {
        QVERIFY(dugme);
        doldurucu_ = std::move(doldur);
        modal_sonuc_.reset();
        modal_calisti_ = false;
        modalda_calistir([this](QWidget* w) {
            modal_calisti_ = true;
            auto* f = qobject_cast<DosyaFormu*>(w);
            QVERIFY2(f, "the page opened no case-file form");
            QCOMPARE(f->windowTitle(), QStringLiteral("Dosya aç"));
            doldurucu_(f);
            if (!QTest::currentTestFailed())
                kaydet(f, modal_sonuc_);
        });
        ModalBekcisi bekci(3 * BEKLEME);
        dugme->click();
        QTRY_VERIFY_WITH_TIMEOUT(modal_calisti_, BEKLEME);
    }

    // Runs `is` on the modal dialog that opens next, from inside its modal loop. Whatever `is`
    // leaves open (a failed check returns early) is closed, so that the modal loop always ends.
    void modalda_calistir(std::function<void(QWidget*)> is)
    {
        QTimer::singleShot(0, this, [is] {
            QPointer<QWidget> w = QApplication::activeModalWidget();
            is(w);
            if (auto* d = qobject_cast<QDialog*>(w.data()); d && d->isVisible())
                d->done(QDialog::Rejected);
        });
    }

    // The contact form the party selector opened for a name it does not know: the typed name is
    // in the first name field; split into first and last name, the person is saved.
    void yeni_kisiyi_kaydet(QWidget* w, const QString& ad, const QString& soyad)
    {
        auto* k = qobject_cast<KisiFormu*>(w);
        QVERIFY2(k, "the selector opened no contact form");
        QCOMPARE(k->windowTitle(), QStringLiteral("Kişi ekle"));
        QCOMPARE(k->ad->text(), ad + QLatin1Char(' ') + soyad);
        QCOMPARE(k->tur->secili(), QStringLiteral("sahis"));
        k->ad->setText(ad);
        k->soyad->setText(soyad);
        std::optional<Kayit> kisi;
        kaydet(k, kisi);
    }

    // Adds a directory person through the party selector's search field and its "Ekle" button,
    // once the directory has arrived (an unknown name would open the contact form instead).
    static void rehberden_ekle(KisiSecici* s, const QString& ad, const QString& rol, bool muvekkil)
    {
        QVERIFY2(QTest::qWaitFor([&] { return s->rehber().contains(ad); }, BEKLEME), qPrintable(ad));
        rol_sec(s, rol);
        s->muvekkil_kutusu->setChecked(muvekkil);
        s->arama->setText(ad);
        s->ekle_dugmesi->click();
    }

    // The common fields of both case files: civil branch, a unit and the main number.
    static void birim_ve_numara(DosyaFormu* f, const QString& esas)
    {
        f->yargi_kolu->setCurrentIndex(f->yargi_kolu->findData(QStringLiteral("hukuk")));
        QCOMPARE(f->kol(), QStringLiteral("hukuk"));
        kutuyu_sec(f->il, QStringLiteral("İstanbul"));
        kutuyu_sec(f->ilce, QStringLiteral("Kadıköy"));
        QCOMPARE(kutu_degeri(f->ilce).toString(), QStringLiteral("Kadıköy"));   // the districts followed the province
        f->birim_no->setValue(3);
        kutuyu_sec(f->birim_turu, QStringLiteral("Asliye Hukuk"));
        f->esas_no->setText(esas);
    }

    // Error boxes of the screens (a failed load or delete) would otherwise go unseen.
    void hata_kutusu_yok()
    {
        const auto uyarilar = kancalar_->kutular_turu(QStringLiteral("uyari"));
        QVERIFY2(uyarilar.isEmpty(), uyarilar.isEmpty() ? "" : qPrintable(uyarilar.first().baslik + ": " + uyarilar.first().metin));
        QCOMPARE(kancalar_->cevapsiz_sorular, 0);
    }

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        if (YerelSunucu::program().isEmpty())
            QSKIP("the local development server is not built");
        kancalar_ = std::make_unique<SahteKancalar>();
        sunucuyu_baslat();
        hesap_ac_ve_gir();
    }

    void cleanupTestCase()
    {
        sayfa_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        oturum().sifirla();
        kancalar_.reset();
        sunucu_.durdur();
    }

    // The contact form adds an individual to the directory; the server keeps what was typed.
    void kisi_formuyla_kisi_eklenir()
    {
        KisiFormu f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Kişi ekle"));
        f.tur_sec(QStringLiteral("sahis"));
        f.ad->setText(QStringLiteral("Ayşe"));
        f.soyad->setText(QStringLiteral("Kaya"));
        f.telefon->setText(QStringLiteral("0532 111 22 33"));
        f.show();
        std::optional<Kayit> sonuc;
        kaydet(&f, sonuc);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(sonuc);
        ayse_id_ = kayit::metin(*sonuc, "id");
        QVERIFY(!ayse_id_.isEmpty());

        const Kayit kayitli = oturum().api->kisi(ayse_id_);
        QCOMPARE(kayit::metin(kayitli, "ad"), QStringLiteral("Ayşe"));
        QCOMPARE(kayit::metin(kayitli, "soyad"), QStringLiteral("Kaya"));
        QCOMPARE(kayit::metin(kayitli, "tur"), QStringLiteral("sahis"));
        QCOMPARE(kayit::metin(kayitli, "telefon"), QStringLiteral("0532 111 22 33"));
        const Kayit rehber = oturum().api->kisiler(QStringLiteral("kaya"));
        QCOMPARE(int(kayit::liste(rehber, "kisiler").size()), 1);
        hata_kutusu_yok();
    }

    // From the empty page: the first case file, with Ayşe as the opposing party. Nobody is on
    // the other side anywhere yet, so the save carries no warning; the page then shows its card.
    void ilk_dosya_karsi_tarafla_acilir()
    {
        QVERIFY2(!ayse_id_.isEmpty(), "the person of the previous step is missing");
        sayfa_ = std::make_unique<DosyalarSayfasi>();
        sayfa_->resize(1200, 800);
        sayfa_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sayfa_.get()));
        // "Yükleniyor…" until the server's answer, then the empty state.
        QTRY_COMPARE_WITH_TIMEOUT(int(sayfa_->gorunum()), int(DosyalarSayfasi::BOS), BEKLEME);
        auto* bos = sayfa_->findChild<BosDurum*>();
        QVERIFY(bos && bos->dugme());

        sayfadan_dosya_formu(bos->dugme(), [](DosyaFormu* f) {
            birim_ve_numara(f, ILK_ESAS);
            // The first party of a case file is offered as the client; Ayşe is the other side.
            QVERIFY(f->taraflar->muvekkil_kutusu->isChecked());
            rehberden_ekle(f->taraflar, QStringLiteral("Ayşe Kaya"), QStringLiteral("davali"), false);
            QCOMPARE(f->taraflar->taraflar().size(), 1);
            QCOMPARE(f->taraflar->taraflar().at(0).muvekkil_mi, false);
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(modal_sonuc_);
        ilk_dosya_ = modal_sonuc_;
        QVERIFY(kayit::liste(*ilk_dosya_, "uyarilar").empty());
        QCOMPARE(kayit::metin(*ilk_dosya_, "esas_no"), ILK_ESAS);
        QVERIFY(kancalar_->kutular_turu(QStringLiteral("bilgi")).isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(int(sayfa_->gorunum()), int(DosyalarSayfasi::KART), BEKLEME);
        QCOMPARE(kayit::metin(*sayfa_->kart->dosya(), "id"), kayit::metin(*ilk_dosya_, "id"));
        QCOMPARE(gorunen_taraflar(sayfa_->kart), QStringList{QStringLiteral("Ayşe Kaya · davalı")});
        hata_kutusu_yok();
    }

    // From the list: the second case file with Ayşe as the client and a new person typed into the
    // party selector (the contact form opens for him) as the opposing party. The selector warns
    // at once, the save result carries the warning and the page shows it after the save.
    void ikinci_dosyada_muvekkil_catisma_uyarisi()
    {
        QVERIFY2(ilk_dosya_, "the case file of the previous step is missing");
        sayfa_->kart->geri_dugmesi->click();
        QCOMPARE(int(sayfa_->gorunum()), int(DosyalarSayfasi::LISTE));
        QTRY_COMPARE_WITH_TIMEOUT(satir_numaralari(sayfa_->tablo), QStringList{kayit::metin(*ilk_dosya_, "no")}, BEKLEME);

        const QString beklenen_uyari =
            QStringLiteral("⚠ Kontrol et: Ayşe Kaya başka dosyanda karşı taraf (") + ILK_ETIKET +
            QStringLiteral("). Avukatlık K. m. 38/b aynı işte menfaati zıt tarafa avukatlık etmeyi yasaklar; "
                           "işlerin bağlantılı olup olmadığına bak.");
        sayfadan_dosya_formu(gorunen_dugme(sayfa_.get(), QStringLiteral("Dosya aç")), [this, beklenen_uyari](DosyaFormu* f) {
            birim_ve_numara(f, IKINCI_ESAS);
            KisiSecici* s = f->taraflar;
            rehberden_ekle(s, QStringLiteral("Ayşe Kaya"), QStringLiteral("davaci"), true);
            QTRY_COMPARE_WITH_TIMEOUT(s->hata->text(), beklenen_uyari, BEKLEME);
            QVERIFY(!s->hata->isHidden());
            QCOMPARE(s->taraflar().at(0).catisma, QStringList{ILK_ETIKET});
            const auto cipler = [s] {
                gosterimleri_isle();
                QStringList l;
                for (const QFrame* c : s->findChildren<QFrame*>(QStringLiteral("kisi_cipi")))
                    if (!c->isHidden())
                        l.append(c->findChild<QLabel*>()->text());
                return l;
            };
            QTRY_COMPARE_WITH_TIMEOUT(cipler(), QStringList{QStringLiteral("⚠ Ayşe Kaya · davacı · müvekkil")}, BEKLEME);

            // A name the directory does not know opens the contact form with it; split into
            // first and last name there and saved, the person joins as the opposing party.
            modalda_calistir([this](QWidget* w) { yeni_kisiyi_kaydet(w, QStringLiteral("Mehmet"), QStringLiteral("Demir")); });
            rol_sec(s, QStringLiteral("davali"));
            QVERIFY(!s->muvekkil_kutusu->isChecked());   // the client is already there
            s->arama->setText(QStringLiteral("Mehmet Demir"));
            QTest::keyClick(s->arama, Qt::Key_Return);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(s->taraflar().size(), 2);
            QCOMPARE(s->taraflar().at(1).ad, QStringLiteral("Mehmet Demir"));
            QCOMPARE(s->taraflar().at(1).rol, QStringLiteral("davali"));
            // His own check finds nothing: the warning stays Ayşe's alone.
            QTest::qWait(300);
            QCOMPARE(s->hata->text(), beklenen_uyari);
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(modal_sonuc_);
        ikinci_dosya_ = modal_sonuc_;

        const Kayit uyarilar = kayit::liste(*ikinci_dosya_, "uyarilar");
        QCOMPARE(int(uyarilar.size()), 1);
        QCOMPARE(kayit::metin(uyarilar.at(0), "kisi"), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(kayit::metin(uyarilar.at(0), "kisi_id"), ayse_id_);
        QCOMPARE(kayit::metin(uyarilar.at(0), "bu_dosyada"), QStringLiteral("muvekkil"));
        QCOMPARE(kayit::metinler(uyarilar.at(0), "diger_dosya_nolari"), QStringList{kayit::metin(*ilk_dosya_, "no")});

        // The page tells it once more after the save, then opens the card.
        const auto bilgiler = kancalar_->kutular_turu(QStringLiteral("bilgi"));
        QCOMPARE(bilgiler.size(), 1);
        QCOMPARE(bilgiler.at(0).baslik, QStringLiteral("Çıkar çatışması olabilir"));
        QCOMPARE(bilgiler.at(0).metin, QStringLiteral("Dosya kaydedildi.\n\n") + uyari_metni(uyarilar.at(0)));
        QTRY_COMPARE_WITH_TIMEOUT(kayit::metin(*sayfa_->kart->dosya(), "id"), kayit::metin(*ikinci_dosya_, "id"), BEKLEME);
        hata_kutusu_yok();
    }

    // The search reloads the list 250 ms after typing and leaves exactly the second case file;
    // a click on its row shows its card with both parties and the conflict band.
    void arama_satiri_bulur_ve_kart_acilir()
    {
        QVERIFY2(ikinci_dosya_, "the case file of the previous step is missing");
        const QString no = kayit::metin(*ikinci_dosya_, "no");
        sayfa_->kart->geri_dugmesi->click();
        QCOMPARE(int(sayfa_->gorunum()), int(DosyalarSayfasi::LISTE));
        QTRY_COMPARE_WITH_TIMEOUT(sayfa_->tablo->satir_sayisi(), 2, BEKLEME);

        QTest::keyClicks(sayfa_->arama, IKINCI_ESAS);
        QVERIFY(sayfa_->arama_zamanlayici->isActive());   // typing alone does not reload yet
        QCOMPARE(sayfa_->tablo->satir_sayisi(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(satir_numaralari(sayfa_->tablo), QStringList{no}, BEKLEME);
        QCOMPARE(sayfa_->tablo->metin(0, 1), IKINCI_ESAS);
        QCOMPARE(sayfa_->tablo->metin(0, 3), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(sayfa_->tablo->metin(0, 4), QStringLiteral("Mehmet Demir"));
        QVERIFY(sayfa_->eslesme_yok->isHidden());

        const QRect yer = sayfa_->tablo->visualRect(sayfa_->tablo->model()->index(0, 0));
        QVERIFY(!yer.isEmpty());
        QTest::mouseClick(sayfa_->tablo->viewport(), Qt::LeftButton, {}, yer.center());
        QTRY_COMPARE_WITH_TIMEOUT(int(sayfa_->gorunum()), int(DosyalarSayfasi::KART), BEKLEME);
        QCOMPARE(kayit::metin(*sayfa_->kart->dosya(), "id"), kayit::metin(*ikinci_dosya_, "id"));

        const QStringList etiketler = gorunen_etiketler(sayfa_->kart);
        QVERIFY2(etiketler.contains(IKINCI_ESAS + QStringLiteral(" E.")), qPrintable(etiketler.join(" | ")));
        QVERIFY2(etiketler.contains(QStringLiteral("İstanbul Kadıköy 3. Asliye Hukuk · Hukuk")), qPrintable(etiketler.join(" | ")));
        QVERIFY(etiketler.contains(uyari_metni(kayit::liste(*ikinci_dosya_, "uyarilar").at(0))));
        QCOMPARE(gorunen_taraflar(sayfa_->kart),
                 (QStringList{QStringLiteral("Ayşe Kaya · davacı · müvekkil"), QStringLiteral("Mehmet Demir · davalı")}));
        hata_kutusu_yok();
    }

    // "Sil" under the card's "Diğer" asks, deletes and returns to the list, which no longer has
    // the case file; the server neither lists it nor counts it in Ayşe's conflicts.
    void karttan_silinir_listeden_ve_sunucudan_kalkar()
    {
        QVERIFY2(ikinci_dosya_ && ilk_dosya_, "the case files of the previous steps are missing");
        QCOMPARE(int(sayfa_->gorunum()), int(DosyalarSayfasi::KART));
        const QString id = kayit::metin(*ikinci_dosya_, "id");
        ApiIstemcisi& api = *oturum().api;
        // Before: as the opposing party somewhere, Ayşe meets this case file, where she is the client.
        QCOMPARE(int(kayit::liste(api.kisi_catisma(ayse_id_, false), "dosyalar").size()), 1);

        QAction* sil = nullptr;
        for (QAction* a : sayfa_->kart->diger_dugmesi->menu()->actions())
            if (a->text() == QLatin1String("Sil"))
                sil = a;
        QVERIFY(sil);
        kancalar_->soru_cevaplari.enqueue(true);
        sil->trigger();
        const auto sorular = kancalar_->kutular_turu(QStringLiteral("soru"));
        QCOMPARE(sorular.size(), 1);
        QCOMPARE(sorular.at(0).baslik, QStringLiteral("Dosyayı sil"));
        QVERIFY(sorular.at(0).metin.startsWith(QStringLiteral("Bu dosya silinsin mi?")));

        // Back on the list under the same search: nothing matches any more.
        QTRY_COMPARE_WITH_TIMEOUT(int(sayfa_->gorunum()), int(DosyalarSayfasi::LISTE), BEKLEME);
        QTRY_VERIFY_WITH_TIMEOUT(!sayfa_->eslesme_yok->isHidden(), BEKLEME);
        QCOMPARE(sayfa_->tablo->satir_sayisi(), 0);
        QCOMPARE(sayfa_->arama->text(), IKINCI_ESAS);

        // Without the search only the first case file is left.
        sayfa_->arama->clear();
        QTRY_COMPARE_WITH_TIMEOUT(satir_numaralari(sayfa_->tablo), QStringList{kayit::metin(*ilk_dosya_, "no")}, BEKLEME);
        QVERIFY(sayfa_->eslesme_yok->isHidden());

        QCOMPARE(dosya_kimlikleri(api.dosyalar()), QStringList{kayit::metin(*ilk_dosya_, "id")});
        QCOMPARE(dosya_kimlikleri(api.dosyalar(IKINCI_ESAS)), QStringList());
        try {
            api.dosya(id);
            QFAIL("the deleted case file is still served");
        } catch (const ApiHatasi& h) {
            QCOMPARE(h.durum, 404);
            QCOMPARE(h.kod, QStringLiteral("kayit_bulunamadi"));
        }
        QCOMPARE(int(kayit::liste(api.kisi_catisma(ayse_id_, false), "dosyalar").size()), 0);
        hata_kutusu_yok();
    }
};

AVELORA_TEST(TstDosyaUctanUca)
} // namespace tst_dosya_uctan_uca

#include "tst_dosya_uctan_uca.moc"
