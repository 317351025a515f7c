// The community page against the local development server: an unverified lawyer is told why she
// cannot join, the maintainer's verification opens the join form, joining shows the tabs; a
// colleague's posting offers " Başvur", cancelling the note sends nothing, an empty note applies
// and the card shows "başvurdun"; the colleague chooses her after the question (degisti), sees
// "seçildi", and once she has left the community sees "Topluluktan ayrılmış üye".
#include "test_kaydi.h"
#include "baglantilar/ilan_formu.h"
#include "baglantilar/topluluk_sayfasi.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "stil.h"
#include "tarih.h"
#include "test_ortami.h"
#include "yerel_sunucu.h"

#include <QtTest>
#include <QtWidgets>

namespace tst_topluluk_uctan_uca {

namespace {

// Shown, or about to be: a widget just added to a shown page is shown by a queued call, while a
// replaced one is hidden at once and deleted later.
bool gorunur(QWidget* w, const QWidget* kok)
{
    // isHidden() is also true for a fresh child whose show() has not run yet. The explicit
    // attribute is set once show() or hide() has been called, so both together mean deliberately
    // hidden. The walk covers the parents because a child of a hidden panel carries no such mark
    // itself. It stops before kok, whose own state does not count.
    for (QWidget* p = w; p && p != kok; p = p->parentWidget())
        if (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return true;
}

// A snapshot of one person's session, so a test can act for two people although oturum() holds one
// session at a time.
struct Kisi
{
    std::shared_ptr<ApiIstemcisi> api;
    Kayit profil;
    Kayit referans;
    Kayit listeler;
};

// Texts come back whole, one entry per label, so contains() on the result demands a label's
// complete text and not a fragment.
QStringList gorunen_metinler(QWidget* w)
{
    QStringList l;
    for (QLabel* e : w->findChildren<QLabel*>())
        if (gorunur(e, w))
            l << e->text();
    return l;
}

// A card is a frame carrying the dynamic property ozellik; with an empty id the first visible one
// matches, whatever the value. The result is null when there is none, which lets QTRY_VERIFY poll
// it.
QFrame* kart(QWidget* w, const char* ozellik, const QString& id = {})
{
    for (QFrame* k : w->findChildren<QFrame*>())
        if (k->property(ozellik).isValid() && (id.isEmpty() || k->property(ozellik).toString() == id) &&
            gorunur(k, w))
            return k;
    return nullptr;
}

// A disabled button counts as absent, so a negated check passes for a button that is missing,
// hidden or greyed out. Visibility is judged up to the window, so a hidden tab above w hides its
// buttons too. A null w is accepted, so the result of kart() can be passed straight in.
QPushButton* eylem(QWidget* w, const QString& ad)
{
    if (!w)
        return nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->property("eylem").toString() == ad && gorunur(b, w->window()) && b->isEnabled())
            return b;
    return nullptr;
}

} // namespace

class TstToplulukUctanUca : public QObject
{
    Q_OBJECT

    std::unique_ptr<YerelSunucu> sunucu_;
    std::unique_ptr<SahteKancalar> kancalar_;
    // Answers for the note question, in order. An empty queue means the question is cancelled,
    // while a queued empty string means it is confirmed without a note.
    QQueue<std::optional<QString>> notlar_;

    // The session parts are copied from oturum() at once, because a later login replaces them
    // there. After two calls the second person is the one in session.
    Kisi giris(const QString& eposta, const Kayit& kim)
    {
        Kisi k;
        k.api = sunucu_->avukat_oturumu(eposta, QStringLiteral("parola-1234"), kim);
        k.profil = oturum().profil;
        k.referans = oturum().referans;
        k.listeler = oturum().listeler;
        return k;
    }
    // Puts an earlier snapshot back into oturum() without logging in again; pages created
    // afterwards work as that person.
    static void oturumu_ac(const Kisi& k) { oturum().ac(k.api, k.profil, k.referans, k.listeler); }

private slots:
    void initTestCase()
    {
        test_ortami::hazirla();
        yazi_tiplerini_yukle();
        // A skip in initTestCase() skips every test function of the class.
        if (YerelSunucu::program().isEmpty())
            QSKIP("the local development server is not built");
    }
    // Each test gets its own server, which is why each one logs in and verifies its people again.
    void init()
    {
        sunucu_ = std::make_unique<YerelSunucu>();
        QVERIFY2(sunucu_->baslat(), qPrintable(sunucu_->hata()));
        kancalar_ = std::make_unique<SahteKancalar>();
        notlar_.clear();
        topluluk::not_sorusu() = [this](QWidget*, const QString&) -> std::optional<QString> {
            return notlar_.isEmpty() ? std::nullopt : notlar_.dequeue();
        };
    }
    void cleanup()
    {
        // The handler captures this and reads notlar_, so it must not stay installed after the
        // test object is gone. The windows are closed while the fake hooks and the server still
        // exist.
        topluluk::not_sorusu() = {};
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
        kancalar_.reset();
        sunucu_.reset();
    }

    void dogrulama_ve_katilma()
    {
        const Kisi elif = giris(QStringLiteral("elif@ornek.test"),
                                Kayit{{"ad", "Elif"}, {"soyad", "Kaya"}, {"sicil_no", "22222"}});
        QVERIFY(elif.api);
        ToplulukSayfasi s;
        s.resize(1000, 800);
        s.show();
        const QString dogrulanmamis =
            QStringLiteral("Topluluğa yalnız hesabı doğrulanmış avukatlar katılabilir; böylece listedeki herkesin "
                           "gerçekten avukat olduğu bilinir. Hesap doğrulaması (baro ve sicil kontrolü) yakında "
                           "Ayarlar > Hesabım'dan yapılabilecek.");
        QTRY_VERIFY(gorunen_metinler(&s).contains(dogrulanmamis));
        QVERIFY(!s.katil_dugmesi);
        ERISIM_EKSIKSIZ(&s);

        QVERIFY2(sunucu_->hesabi_dogrula(QStringLiteral("elif@ornek.test")), qPrintable(sunucu_->hata()));
        // The verification was made on the server behind the page's back, so the page has to be
        // told to load again.
        s.yenile();
        QTRY_VERIFY(s.katil_dugmesi);
        QVERIFY(!gorunen_metinler(&s).contains(dogrulanmamis));
        QVERIFY(s.profil_formu);
        // The boxes are found by code, not by position or label.
        for (QCheckBox* k : s.profil_formu->alan_kutulari)
            if (k->property("kod") == QStringLiteral("aile") || k->property("kod") == QStringLiteral("is"))
                k->click();
        kutuyu_sec(s.profil_formu->il, QStringLiteral("34"));
        s.profil_formu->hakkinda->setPlainText(QStringLiteral("Kartal'da tevkil alırım."));
        ERISIM_EKSIKSIZ(&s);
        s.katil_dugmesi->click();
        QTRY_VERIFY(s.sekmeler);
        QVERIFY(kayit::mantik(s.durum(), "uye"));
        // The comparison is order-sensitive: "is" has to come before "aile" in the stored profile.
        QCOMPARE(kayit::metinler(kayit::alt(s.durum(), "profil"), "alanlar"),
                 (QStringList{QStringLiteral("is"), QStringLiteral("aile")}));
        QTRY_VERIFY(gorunen_metinler(&s).contains(
            QStringLiteral("Şu an açık tevkil ilanı yok. Başka şehirdeki ya da adliyedeki işin için \"İlan ver\" ile ilk "
                           "ilanı sen ver.")));
        QVERIFY(kancalar_->kutular.isEmpty());
    }

    void ilan_basvuru_secim()
    {
        // A colleague, verified, a member, with an open posting.
        const Kisi can = giris(QStringLiteral("can@ornek.test"),
                               Kayit{{"ad", "Can"}, {"soyad", "Demir"}, {"sicil_no", "11111"}});
        QVERIFY(can.api);
        QVERIFY(sunucu_->hesabi_dogrula(QStringLiteral("can@ornek.test")));
        can.api->topluluk_profil_kaydet(Kayit{{"alanlar", {"ceza"}}, {"il_kodu", "35"}, {"hakkinda", "İzmir."}});
        // Tomorrow keeps the posting in the future whenever the test runs.
        const QDateTime yarin(tarih::bugun().addDays(1), QTime(10, 0));
        // Qt writes an offset in ISO text only for a time that carries one; a plain local time
        // would go out without it. Three hours ahead of UTC, this ends in T10:00:00+03:00.
        can.api->tevkil_ilan_ver(Kayit{{"zaman", ss(yarin.toOffsetFromUtc(yarin.offsetFromUtc()).toString(Qt::ISODate))},
                                       {"saat_var", true}, {"il_kodu", "35"}, {"ilce", nullptr},
                                       {"yer", "İzmir Adliyesi"}, {"is_turu", "durusma"},
                                       {"aciklama", "Tanık dinlenecek."}, {"ucret", 1500}});

        // Logging in second leaves her in session, so the page below opens as hers.
        const Kisi elif = giris(QStringLiteral("elif@ornek.test"),
                                Kayit{{"ad", "Elif"}, {"soyad", "Kaya"}, {"sicil_no", "22222"}});
        QVERIFY(elif.api);
        QVERIFY(sunucu_->hesabi_dogrula(QStringLiteral("elif@ornek.test")));
        elif.api->topluluk_profil_kaydet(Kayit{{"alanlar", {"aile"}}, {"il_kodu", "34"}, {"hakkinda", ""}});

        auto s = std::make_unique<ToplulukSayfasi>();
        s->resize(1000, 800);
        s->show();
        QTRY_VERIFY(kart(s.get(), "ilan_id"));
        QFrame* k = kart(s.get(), "ilan_id");
        const QString baro = kayit::metin(kayit::alt(oturum().referans, "barolar"), "istanbul");
        // With an empty name the expected text would shrink to its prefix and the failure would
        // point at the wrong place.
        QVERIFY(!baro.isEmpty());
        QVERIFY2(gorunen_metinler(k).contains(QStringLiteral("İlan veren: Av. Can Demir · ") + baro),
                 qPrintable(gorunen_metinler(k).join(QLatin1Char('|'))));
        QVERIFY(k->findChild<QLabel*>(QStringLiteral("ucret")));
        QPushButton* basvur = eylem(k, QStringLiteral("basvur"));
        QVERIFY(basvur);
        QCOMPARE(basvur->text(), QStringLiteral(" Başvur"));
        ERISIM_EKSIKSIZ(s.get());

        // Cancelled: nothing reaches the server.
        basvur->click();
        // notlar_ is empty, so the question returns nullopt. Something that must not happen cannot
        // be polled for, hence a fixed wait before asking the server directly.
        QTest::qWait(200);
        QVERIFY(kayit::liste(elif.api->tevkil_benim(), "basvurularim").empty());

        // Confirmed with an empty note.
        notlar_.enqueue(QString());
        // The card is looked up afresh here and below, since a reload may have replaced the one in
        // k.
        eylem(kart(s.get(), "ilan_id"), QStringLiteral("basvur"))->click();
        // The card is tested first because it may be missing for a moment while the page reloads.
        QTRY_VERIFY(kart(s.get(), "ilan_id") && kart(s.get(), "ilan_id")->findChild<QLabel*>(QStringLiteral("basvurdun")));
        QCOMPARE(kart(s.get(), "ilan_id")->findChild<QLabel*>(QStringLiteral("basvurdun"))->text(),
                 QStringLiteral("başvurdun"));
        QVERIFY(!eylem(kart(s.get(), "ilan_id"), QStringLiteral("basvur")));
        const Kayit basvurularim = kayit::liste(elif.api->tevkil_benim(), "basvurularim");
        QCOMPARE(int(basvurularim.size()), 1);
        QVERIFY(kayit::metin(basvurularim[0], "mesaj").isEmpty());
        QVERIFY(kancalar_->kutular.isEmpty());
        // Her page goes before the session changes hands, so it never runs under his.
        s.reset();

        // The colleague chooses her.
        oturumu_ac(can);
        auto c = std::make_unique<ToplulukSayfasi>();
        c->resize(1000, 800);
        c->sekme_sec(QStringLiteral("benim"));
        c->show();
        QTRY_VERIFY(eylem(c.get(), QStringLiteral("sec")));
        QTRY_VERIFY(gorunen_metinler(c.get()).contains(QStringLiteral("Av. Elif Kaya")));
        QVERIFY(gorunen_metinler(c.get()).contains(QStringLiteral("1 başvuru")));
        QSignalSpy degisti(c.get(), &ToplulukSayfasi::degisti);
        // The answer must be queued before the click: the next check reads the question straight
        // after click() returns, without waiting. Index 0 is right because no box had been
        // recorded up to here.
        kancalar_->soru_cevaplari.enqueue(true);
        eylem(c.get(), QStringLiteral("sec"))->click();
        QCOMPARE(kancalar_->kutular.at(0).metin,
                 QStringLiteral("Av. Elif Kaya seçilsin mi? İlan kapanır; aranızda bağlantı yoksa bağlantı isteği "
                                "gönderilir."));
        QTRY_COMPARE(degisti.size(), 1);
        QTRY_VERIFY(c->findChild<QLabel*>(QStringLiteral("secildi")) &&
                    gorunur(c->findChild<QLabel*>(QStringLiteral("secildi")), c.get()));
        QVERIFY(!eylem(c.get(), QStringLiteral("sec")));
        ERISIM_EKSIKSIZ(c.get());
        // The question itself is now among the recorded boxes, so only warnings are counted.
        QCOMPARE(kancalar_->kutular_turu(QStringLiteral("uyari")).size(), 0);

        // She leaves; the chosen application stays, without a person.
        elif.api->topluluk_ayril();
        // She left through her own client, which still works while his session is open; his page
        // learns of it by reloading.
        c->yenile();
        QTRY_VERIFY(gorunen_metinler(c.get()).contains(QStringLiteral("Topluluktan ayrılmış üye")));
        QVERIFY(!gorunen_metinler(c.get()).contains(QStringLiteral("Av. Elif Kaya")));
        // Reloading must not throw the user back to another tab.
        QCOMPARE(c->sekme(), QStringLiteral("benim"));
    }

    // A posting from the form reaches the server as the form shows it, and the page opens the
    // user's own postings.
    void ilan_formundan()
    {
        const Kisi elif = giris(QStringLiteral("elif@ornek.test"),
                                Kayit{{"ad", "Elif"}, {"soyad", "Kaya"}, {"sicil_no", "22222"}});
        QVERIFY(sunucu_->hesabi_dogrula(QStringLiteral("elif@ornek.test")));
        elif.api->topluluk_profil_kaydet(Kayit{{"alanlar", {"aile"}}, {"il_kodu", "34"}, {"hakkinda", ""}});
        ToplulukSayfasi s;
        s.resize(1000, 800);
        s.show();
        QTRY_VERIFY(s.ilan_ver_dugmesi);
        auto* f = qobject_cast<IlanFormu*>(s.ilan_formu_ac());
        QVERIFY(f);
        kutuyu_sec(f->is_turu, QStringLiteral("kesif"));
        kutuyu_sec(f->il, QStringLiteral("34"));
        // The district is searched among the entries present now, so the il is chosen first. A
        // missing name gives -1, which would clear the selection.
        f->ilce->setCurrentIndex(f->ilce->findText(QStringLiteral("Kartal")));
        f->saat_belli_degil->click();
        f->yer->setText(QStringLiteral("Kartal Adliyesi"));
        f->kaydet->click();
        QTRY_COMPARE(s.sekme(), QStringLiteral("benim"));
        QTRY_VERIFY(kart(&s, "ilan_id"));
        const QStringList m = gorunen_metinler(kart(&s, "ilan_id"));
        QVERIFY2(m.contains(QStringLiteral("Kartal Adliyesi · Kartal · İstanbul")), qPrintable(m.join(QLatin1Char('|'))));
        // The test never sets a date, so this pins the form's default to tomorrow. The false
        // matches the click on saat_belli_degil: the card shows a day without an hour.
        const QString gun = topluluk::is_zamani(tarih::bugun().addDays(1).toString(Qt::ISODate), false);
        QVERIFY2(m.contains(QStringLiteral("Keşfe katılım · ") + gun), qPrintable(m.join(QLatin1Char('|'))));
        QVERIFY(m.contains(QStringLiteral("0 başvuru")));
        QVERIFY(kancalar_->kutular.isEmpty());
    }
};

AVELORA_TEST(TstToplulukUctanUca)
} // namespace tst_topluluk_uctan_uca
#include "tst_topluluk_uctan_uca.moc"
