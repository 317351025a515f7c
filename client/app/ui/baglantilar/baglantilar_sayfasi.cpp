/*
 * Finds a lawyer or an office employee, sends a connection request, and shows incoming requests,
 * connections and sent requests as rows with their actions. Sending, answering and removing share
 * one path, _eylem, which runs the request in the background and then reloads the lists, so rows
 * are built from the server's answer and not patched by hand. Searches and loads each have a
 * running number, and an answer whose number is no longer the latest is dropped. The last loaded
 * answer is kept to tell a changed list from an unchanged one.
 */
#include "baglantilar/baglantilar_sayfasi.h"

#include "baglantilar/kisi_satiri.h"
#include "baglantilar/paylasim.h"
#include "api_client.h"
#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString BASLIK_BAGLANTI = QStringLiteral("Bağlantı");

// The button is made without a parent; the layout or row it is added to takes it over.
// Auto-default is off so that Enter inside a dialog does not press it.
QPushButton* bag_dugme(const QString& metin_, bool birincil = false, const QString& ikon_adi = QString())
{
    auto* b = new QPushButton(metin_);
    if (birincil) {
        b->setObjectName(QStringLiteral("birincil"));
        b->setFont(yazi(QStringLiteral("body-strong")));
    }
    if (!ikon_adi.isEmpty())
        b->setIcon(ikon(ikon_adi, birincil ? QStringLiteral("on-brand") : QStringLiteral("ink")));
    b->setAutoDefault(false);
    dugme_adi_ver(b);
    return b;
}

// An error reported by the API has its own text, looked up by its code; every other failure gets
// the general server error text.
QString bag_hata_metni(const Hata& h)
{
    return h.api_mi() ? metin(h.kod) : metin(QStringLiteral("sunucu_hatasi"));
}

// Turns the reference data's key-to-name object into options, with the key as the value that is
// later searched for. It is read once, while the page is built, so the reference data has to be in
// the session before that.
Secenekler bag_barolar()
{
    Secenekler s;
    const Kayit b = kayit::alt(oturum().referans, "barolar");
    for (auto it = b.begin(); it != b.end(); ++it)
        s.append({qs(it.key()), kayit::deger_metni(it.value())});
    return s;
}

} // namespace

BaglantilarSayfasi::BaglantilarSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    // A replaceable opener: the default runs the sharing dialog modally and returns when it
    // closes. The caller checks it for being empty before use.
    paylasim_ac = [this](const Kayit& kisi) {
        KisiyePaylas d(kisi, this);
        d.exec();
    };

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* govde = new QWidget;
    govde->setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(govde);
    d->setContentsMargins(0, 0, 8, 0);
    d->setSpacing(16);
    dis->addWidget(_kaydirilabilir(govde));

    // "Bağlantı ekle"
    auto* kart = new Kart(QStringLiteral("Bağlantı ekle"));
    kart->icerik->addWidget(etiket(
        QStringLiteral("Meslektaşını baro ve sicil numarasıyla, büro çalışanını çalışan kimliğiyle bul. İstek karşı "
                       "tarafa gider; kabul ederse bağlanırsınız. Bağlandıktan sonra istediğin dosyaları "
                       "paylaşabileceksin."),
        QStringLiteral("body"), true, true));
    tur_secici = new SegmentSecici({{QStringLiteral("avukat"), QStringLiteral("Avukat")},
                                    {QStringLiteral("calisan"), QStringLiteral("Büro çalışanı")}});
    tur_secici->sec(QStringLiteral("avukat"));
    auto* secici_satiri = new QHBoxLayout;
    secici_satiri->addWidget(tur_secici);
    secici_satiri->addStretch(1);
    kart->icerik->addLayout(secici_satiri);

    baro_kutusu = secim_kutusu(bag_barolar(), QStringLiteral("Baro seç"));
    sicil = new QLineEdit;
    sicil->setPlaceholderText(QStringLiteral("ör. 12345"));
    avukat_alanlari_ = yan_yana({alan(QStringLiteral("Baro"), baro_kutusu), alan(QStringLiteral("Baro sicil no"), sicil)},
                                {2, 1});
    kart->icerik->addWidget(avukat_alanlari_);

    calisan_kodu = new QLineEdit;
    calisan_kodu->setPlaceholderText(QStringLiteral("id.482913"));
    calisan_alanlari_ = alan(QStringLiteral("Çalışan kimliği"), calisan_kodu,
                             QStringLiteral("Çalışan kendi kimliğini Ayarlar > Hesabım'da görür."));
    kart->icerik->addWidget(calisan_alanlari_);

    ara_dugmesi = bag_dugme(QStringLiteral(" Ara"), true, QStringLiteral("magnifying-glass"));
    auto* ara_satiri = new QHBoxLayout;
    ara_satiri->addWidget(ara_dugmesi);
    ara_satiri->addStretch(1);
    kart->icerik->addLayout(ara_satiri);

    auto* sonuc = new QWidget;
    sonuc->setObjectName(QStringLiteral("saydam"));
    sonuc_alani = new QVBoxLayout(sonuc);
    sonuc_alani->setContentsMargins(0, 0, 0, 0);
    sonuc_alani->setSpacing(8);
    kart->icerik->addWidget(sonuc);
    d->addWidget(kart);

    auto* liste_kabi = new QWidget;
    liste_kabi->setObjectName(QStringLiteral("saydam"));
    listeler = new QVBoxLayout(liste_kabi);
    listeler->setContentsMargins(0, 0, 0, 0);
    listeler->setSpacing(8);
    d->addWidget(liste_kabi);
    d->addStretch(1);

    // The selector got its first choice before the signal was connected, so the matching fields
    // are shown by a direct call here.
    _turu_uygula(QStringLiteral("avukat"));
    connect(tur_secici, &SegmentSecici::degisti, this, &BaglantilarSayfasi::_turu_uygula);
    connect(ara_dugmesi, &QPushButton::clicked, this, &BaglantilarSayfasi::ara);
    // Enter starts a search too, and unlike a click it is not held back by the disabled search
    // button. Two searches can therefore overlap, which is why ara() numbers them.
    connect(sicil, &QLineEdit::returnPressed, this, &BaglantilarSayfasi::ara);
    connect(calisan_kodu, &QLineEdit::returnPressed, this, &BaglantilarSayfasi::ara);
}

// Reloads whenever the page is shown, so changes made by the other side appear on returning to it.
// The constructor loads nothing itself.
void BaglantilarSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

void BaglantilarSayfasi::_turu_uygula(const QString& tur)
{
    const bool calisan = tur == QLatin1String("calisan");
    avukat_alanlari_->setVisible(!calisan);
    calisan_alanlari_->setVisible(calisan);
}

// Replaces whatever the result area holds, a found person included. Input hints, errors and the
// notice after a sent request all come through here, so only one of them is visible at a time.
void BaglantilarSayfasi::_sonuc_yazisi(const QString& metin_)
{
    duzeni_bosalt(sonuc_alani);
    auto* e = etiket(metin_, QStringLiteral("body"), true, true);
    e->setObjectName(QStringLiteral("sonuc_yazisi"));
    sonuc_alani->addWidget(e);
}

// Searches either by bar and registration number or by employee code, depending on the selector.
// Missing input is answered with a hint in the result area and no request is sent.
void BaglantilarSayfasi::ara()
{
    duzeni_bosalt(sonuc_alani);
    // Taken before the input is checked, so even an attempt that ends in a hint outdates the
    // search before it. If search 4 answers after search 5 has started, 4 no longer equals the
    // counter and its result is not shown.
    const quint64 sira = ++arama_sirasi_;
    // Either the first two are filled or only the last; the ones left unset tell the request which
    // kind of search it is.
    std::optional<QString> baro, sicil_no, kod;
    if (tur_secici->secili() == QLatin1String("calisan")) {
        const QString k = calisan_kodu->text().trimmed();
        if (k.isEmpty()) {
            _sonuc_yazisi(QStringLiteral("Çalışan kimliğini yaz."));
            return;
        }
        kod = k;
    } else {
        const QString b = kutu_degeri(baro_kutusu).toString().trimmed();
        const QString s = sicil->text().trimmed();
        if (b.isEmpty() || s.isEmpty()) {
            _sonuc_yazisi(QStringLiteral("Baroyu seç ve sicil numarasını yaz."));
            return;
        }
        baro = b;
        sicil_no = s;
    }
    // Getting the client can throw. That is caught before the button is disabled and before any
    // work starts, so there is nothing to undo.
    ApiIstemcisiPtr api;
    try {
        api = oturum().istemci();
    } catch (...) {
        _sonuc_yazisi(gosterilecek_metin(Hata::yakala()));
        return;
    }
    ara_dugmesi->setEnabled(false);
    // The request works on copies of the input, so text edited while it runs does not change what
    // is searched for.
    calistir(
        this, [api, baro, sicil_no, kod] { return api->baglanti_bul(baro, sicil_no, kod); },
        [this, sira](Kayit cevap) {
            if (sira != arama_sirasi_)
                return;
            ara_dugmesi->setEnabled(true);
            _sonucu_goster(cevap);
        },
        [this, sira](const Hata& h) {
            if (sira != arama_sirasi_)
                return;
            ara_dugmesi->setEnabled(true);
            _sonuc_yazisi(bag_hata_metni(h));
        });
}

// Shows one of four outcomes: nobody found, already connected, a request pending, or a person who
// can be sent a request.
void BaglantilarSayfasi::_sonucu_goster(const Kayit& cevap)
{
    duzeni_bosalt(sonuc_alani);
    if (!kayit::mantik(cevap, "bulundu")) {
        _sonuc_yazisi(QStringLiteral("Bu bilgilerle Avelora kullanan biri bulunamadı. Bilgileri kontrol et; karşı "
                                     "taraf henüz hesap açmamış olabilir."));
        return;
    }
    const Kayit kisi = kayit::alt(cevap, "kisi");
    const Kayit baglanti = kayit::alt(cevap, "baglanti");
    QWidget* sag = nullptr;
    // Only the state "kabul" counts as connected. Any other existing connection record shows as
    // pending, whichever side sent the request, and only a person without a record gets the send
    // button.
    if (!baglanti.empty() && kayit::metin(baglanti, "durum") == QLatin1String("kabul"))
        sag = cip(QStringLiteral("bağlısınız"), QStringLiteral("evrak"));
    else if (!baglanti.empty())
        sag = cip(QStringLiteral("istek bekliyor"), QStringLiteral("finans"));
    else {
        auto* gonder = bag_dugme(QStringLiteral(" Bağlantı isteği gönder"), true, QStringLiteral("user-plus"));
        // The person is captured by value because the answer it came from is gone by the time of
        // the click.
        connect(gonder, &QPushButton::clicked, this, [this, kisi, gonder] { _istek_gonder(kisi, gonder); });
        sag = gonder;
    }
    sonuc_alani->addWidget(new KisiSatiri(kisi, {sag}));
    // Made after the lists, the button would come last in the Tab order; it belongs after " Ara".
    if (auto* dugme = qobject_cast<QPushButton*>(sag))
        QWidget::setTabOrder(ara_dugmesi, dugme);
}

// On success the notice takes the place of the found person together with the send button, so the
// same result cannot be used for a second request. Both input fields are emptied for the next
// search.
void BaglantilarSayfasi::_istek_gonder(const Kayit& kisi, QWidget* dugme)
{
    const QString id = kayit::metin(kisi, "id");
    _eylem([id](ApiIstemcisi& api) { return api.baglanti_istegi(id); }, dugme,
           [this] {
               ++arama_sirasi_;   // a search still on its way must not overwrite the notice
               _sonuc_yazisi(QStringLiteral("İstek gönderildi. Karşı taraf kabul edince Bağlantılarım'da görünecek."));
               sicil->clear();
               calisan_kodu->clear();
           });
}

// Common path of sending, answering and removing: run `is` in the background, then `sonra` if
// given, then reload. The content of the answer is ignored, since the reload brings the new state.
// Failures are shown as a warning box and skip both `sonra` and the reload.
void BaglantilarSayfasi::_eylem(std::function<Kayit(ApiIstemcisi&)> is, QWidget* dugme, std::function<void()> sonra)
{
    ApiIstemcisiPtr api;
    try {
        api = oturum().istemci();
    } catch (...) {
        kancalar::uyari(this, BASLIK_BAGLANTI, gosterilecek_metin(Hata::yakala()));
        return;
    }
    // The pressed button waits for the answer, so a second press cannot send the action twice.
    QPointer<QWidget> kilit(dugme);
    if (kilit)
        kilit->setEnabled(false);
    // A reload can delete the row and its button while the action is still running. The guarded
    // pointer is then null and the failure handler leaves the button alone. Only failure enables
    // the button again; success relies on the rebuilt content.
    calistir(
        this, [api, is] { return is(*api); },
        [this, sonra](Kayit) {
            if (sonra)
                sonra();
            yenile();
        },
        [this, kilit](const Hata& h) {
            if (kilit)
                kilit->setEnabled(true);
            kancalar::uyari(this, BASLIK_BAGLANTI, bag_hata_metni(h));
        });
}

// Reads the client directly and returns quietly when there is none, so merely showing the page
// without a client raises no warning, unlike pressing a button.
void BaglantilarSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const quint64 sira = ++yukleme_sirasi_;
    calistir(
        this, [api] { return api->baglantilar(); },
        [this, sira](Kayit cevap) {
            if (sira != yukleme_sirasi_)
                return;   // a newer load is on its way
            // Both flags have to be worked out before son_ is overwritten. The first load emits
            // only yuklendi, a second load with the same answer again only yuklendi, and one with
            // a different answer also degisti, after the new rows are in place.
            const bool ilk = !son_.has_value();
            const bool farkli = !ilk && *son_ != cevap;
            son_ = cevap;
            _listeleri_kur(cevap);
            emit yuklendi();
            if (farkli)
                emit degisti();
        },
        [this, sira](const Hata& h) {
            // The failure of an outdated load stays silent, because a newer one will report its
            // own result.
            if (sira != yukleme_sirasi_)
                return;
            kancalar::uyari(this, QStringLiteral("Bağlantılar"), bag_hata_metni(h));
        });
}

// Rebuilds all rows from scratch in the order incoming, connected, sent. The incoming and sent
// sections disappear when empty, while the connections heading stays with a count of 0 and a hint
// on how to start.
void BaglantilarSayfasi::_listeleri_kur(const Kayit& cevap)
{
    duzeni_bosalt(listeler);
    const bool calisan = oturum().calisan_mi();
    auto baslik = [this](const QString& metin_, qsizetype adet) {
        auto* e = etiket(metin_ + QStringLiteral(" (") + QString::number(adet) + u')', QStringLiteral("section"));
        e->setContentsMargins(0, 8, 0, 0);
        listeler->addWidget(e);
    };

    const Kayit gelen = kayit::liste(cevap, "gelen");
    if (!gelen.empty()) {
        baslik(QStringLiteral("Gelen istekler"), qsizetype(gelen.size()));
        for (const Kayit& b : gelen) {
            const QString id = kayit::metin(b, "id");
            const QString ad = kisi_adi(kayit::alt(b, "kisi"));
            auto* reddet = bag_dugme(QStringLiteral("Reddet"));
            auto* kabul = bag_dugme(QStringLiteral("Kabul et"), true);
            // These buttons read the same in every row, so the person's name is added for screen
            // readers to tell them apart.
            reddet->setAccessibleDescription(ad);
            kabul->setAccessibleDescription(ad);
            connect(reddet, &QPushButton::clicked, this, [this, id, reddet] { _yanitla(id, false, reddet); });
            connect(kabul, &QPushButton::clicked, this, [this, id, kabul] { _yanitla(id, true, kabul); });
            // The request time may be missing from the record, and at() would throw on a missing
            // key, so an empty value is passed on instead.
            listeler->addWidget(new KisiSatiri(kayit::alt(b, "kisi"), {reddet, kabul},
                                               QStringLiteral("İstek: ") + kisi_tarihi(kayit::var(b, "istek_zamani")
                                                                                             ? b.at("istek_zamani")
                                                                                             : Kayit())));
        }
    }

    const Kayit bagli = kayit::liste(cevap, "baglantilar");
    baslik(QStringLiteral("Bağlantılarım"), qsizetype(bagli.size()));
    if (bagli.empty())
        listeler->addWidget(etiket(QStringLiteral("Henüz bağlantın yok. Yukarıdan meslektaşını ya da büro çalışanını bul."),
                                   QStringLiteral("body"), true, true));
    for (const Kayit& b : bagli) {
        const Kayit kisi = kayit::alt(b, "kisi");
        const QString ad = kisi_adi(kisi);
        QList<QWidget*> sag;
        // Stays empty when the user is an employee: such rows get neither a share button nor a
        // click action, only removal. For others, clicking the row does the same as the share
        // button.
        std::function<void()> tiklama;
        if (!calisan) {
            auto* paylas = bag_dugme(QStringLiteral(" Paylaş"), false, QStringLiteral("share-network"));
            paylas->setAccessibleDescription(ad);
            // Queued: the dialog must not run inside the click of a button a reload may replace.
            auto ac = [this, kisi] {
                // The page is the timer's context, so the call is dropped if the page is destroyed
                // first. The person is copied because the row may be rebuilt before the timer
                // fires.
                QTimer::singleShot(0, this, [this, kisi] {
                    if (paylasim_ac)
                        paylasim_ac(kisi);
                });
            };
            connect(paylas, &QPushButton::clicked, this, ac);
            sag << paylas;
            tiklama = ac;
        }
        auto* kaldir = bag_dugme(QStringLiteral("Kaldır"));
        kaldir->setAccessibleDescription(ad);
        connect(kaldir, &QPushButton::clicked, this, [this, b, kaldir] { _kaldir(b, false, kaldir); });
        sag << kaldir;
        auto* satir = new KisiSatiri(kisi, sag, QStringLiteral("Bağlantı: ") + baglanti_tarihi(b), tiklama);
        // The tooltip depends on the other person's kind: an employee can be given files and
        // sections, anyone else files only.
        if (!calisan)
            satir->setToolTip(QStringLiteral("Paylaşım ve yetkiler: ") +
                              (kayit::metin(kisi, "tur") == QLatin1String("calisan") ? QStringLiteral("dosya ve bölümler")
                                                                                      : QStringLiteral("dosyalar")));
        listeler->addWidget(satir);
    }

    const Kayit giden = kayit::liste(cevap, "giden");
    if (!giden.empty()) {
        baslik(QStringLiteral("Gönderdiğim istekler"), qsizetype(giden.size()));
        for (const Kayit& b : giden) {
            auto* geri = bag_dugme(QStringLiteral("Geri çek"));
            geri->setAccessibleDescription(kisi_adi(kayit::alt(b, "kisi")));
            // Taking back a request goes through the same method as removing a connection; the
            // `true` only changes the question that is asked.
            connect(geri, &QPushButton::clicked, this, [this, b, geri] { _kaldir(b, true, geri); });
            listeler->addWidget(new KisiSatiri(
                kayit::alt(b, "kisi"), {cip(QStringLiteral("bekliyor"), QStringLiteral("finans")), geri},
                QStringLiteral("Gönderildi: ") + kisi_tarihi(kayit::var(b, "istek_zamani") ? b.at("istek_zamani") : Kayit())));
        }
    }
}

// Accepting and refusing differ only in the flag sent. No follow-up step is passed, because the
// reload in _eylem moves or drops the row.
void BaglantilarSayfasi::_yanitla(const QString& id, bool kabul, QWidget* dugme)
{
    _eylem([id, kabul](ApiIstemcisi& api) { return api.baglanti_yanitla(id, kabul); }, dugme);
}

// Asks first, and a "no" leaves everything as it was. `istek` chooses only the wording; a sent
// request and an accepted connection are both removed by the record's id with the same call.
void BaglantilarSayfasi::_kaldir(const Kayit& baglanti, bool istek, QWidget* dugme)
{
    const QString ad = kisi_adi(kayit::alt(baglanti, "kisi"));
    const QString soru = istek ? ad + QStringLiteral(" kişisine gönderdiğin istek geri çekilsin mi?")
                               : ad + QStringLiteral(" ile bağlantın kaldırılsın mı?");
    if (!kancalar::soru(this, BASLIK_BAGLANTI, soru))
        return;
    const QString id = kayit::metin(baglanti, "id");
    _eylem([id](ApiIstemcisi& api) { return api.baglanti_kaldir(id); }, dugme);
}
