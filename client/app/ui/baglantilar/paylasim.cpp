/*
 * Runs the sharing dialogs: a common frame, one dialog for sharing with a given person and one for
 * sharing a given file. A subclass's yenile asks for the shares through paylasimlari_yukle, which
 * drops outdated answers, and satirlari_kur draws the rows with their remove buttons. The share
 * button passes through veri and kaydet_islevi into a background request. Successful shares and
 * removals end in another yenile, so the rows follow what the server reports. A subclass has to
 * create liste before its first load. The last function builds the band for a file that somebody
 * else shared.
 */
#include "baglantilar/paylasim.h"

#include "baglantilar/kisi_satiri.h"
#include "api_client.h"
#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "ortak/secici.h"
#include "oturum.h"
#include "stil.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace paylasim {

const QString ACIKLAMA = QStringLiteral(
    "Paylaştığın kişi dosyadaki her şeyi görür ve işlem yapabilir (taraflar, numaralar, takvim, süreler, evrak, "
    "belgeler, notlar). \"Yalnız ben\" notların görünmez. Yaptığı her işlem İşlem geçmişi'nde adıyla yazılır.");

// The first text is the key sent to the server as the share's category, the second its label; the
// order here is also the order of the checkboxes. The list is built on the first call, so it does
// not depend on the order in which global objects are created.
const Secenekler& BOLUMLER()
{
    static const Secenekler b = {
        {QStringLiteral("dosyalar"), QStringLiteral("Dosyalar (tümü)")},
        {QStringLiteral("takvim"), QStringLiteral("Takvim")},
        {QStringLiteral("sureler"), QStringLiteral("Süreler")},
        {QStringLiteral("evrak"), QStringLiteral("Evrak")},
        {QStringLiteral("rehber"), QStringLiteral("Rehber")},
        {QStringLiteral("finans"), QStringLiteral("Finans")},
        {QStringLiteral("notlar"), QStringLiteral("Notlar")},
        {QStringLiteral("kutuphane"), QStringLiteral("Kütüphane")},
    };
    return b;
}

} // namespace paylasim

namespace {

const QString BASLIK_PAYLASIM = QStringLiteral("Paylaşım");

// Only errors that come from the API have a text for their code here; the rest are shown as the
// general server error.
QString pay_hata_metni(const Hata& h)
{
    return h.api_mi() ? metin(h.kod) : metin(QStringLiteral("sunucu_hatasi"));
}

// An unknown key is returned as it is, so the status line still names something.
QString pay_bolum_adi(const QString& anahtar)
{
    for (const auto& [k, ad] : paylasim::BOLUMLER())
        if (k == anahtar)
            return ad;
    return anahtar;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Common frame

PaylasimPenceresi::PaylasimPenceresi(const QString& baslik, QWidget* ust) : FormDiyalogu(baslik, 580, ust)
{
    kaydet->setText(QStringLiteral(" Paylaş"));
    kaydet->setIcon(ikon(QStringLiteral("share-network"), QStringLiteral("on-brand")));
    dugme_adi_ver(kaydet);
    vazgec->setText(QStringLiteral("Kapat"));
    dugme_adi_ver(vazgec);
    // Sharing keeps the dialog open, so the form's save-and-close is replaced.
    kaydet->disconnect(this);
    // Has to follow the disconnect, which removes every connection from this button to the dialog
    // and would take this one with it.
    connect(kaydet, &QPushButton::clicked, this, &PaylasimPenceresi::_paylas);

    govde->addWidget(etiket(paylasim::ACIKLAMA, QStringLiteral("body"), true, true));
}

// Rebuilds the whole list from pairs of share record and row text. An empty list shows bos_metin
// instead of rows.
void PaylasimPenceresi::satirlari_kur(const QList<std::pair<Kayit, QString>>& paylasimlar, const QString& bos_metin)
{
    duzeni_bosalt(liste);
    if (paylasimlar.isEmpty()) {
        liste->addWidget(etiket(bos_metin, QStringLiteral("body"), true, true));
        return;
    }
    for (const auto& [p, yazi_] : paylasimlar) {
        auto* satir = new QFrame;
        satir->setObjectName(QStringLiteral("kart"));
        auto* h = new QHBoxLayout(satir);
        h->setContentsMargins(12, 8, 8, 8);
        h->setSpacing(8);
        auto* sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        sutun->addWidget(etiket(yazi_, QStringLiteral("body-strong"), false, true));
        if (kayit::mantik(p, "finans"))
            sutun->addWidget(etiket(QStringLiteral("para hareketleri dahil"), QStringLiteral("caption"), true));
        h->addLayout(sutun, 1);
        auto* x = new QToolButton;
        x->setObjectName(QStringLiteral("ikon_dugme"));
        x->setIcon(ikon(QStringLiteral("x"), QStringLiteral("ink-muted")));
        x->setIconSize(QSize(16, 16));
        x->setToolTip(QStringLiteral("Paylaşımı kaldır"));
        dugme_adi_ver(x);
        // The remove buttons share one tooltip, so the row's text is what tells a screen reader
        // which share a button belongs to.
        x->setAccessibleDescription(yazi_);
        x->setAutoRaise(true);
        // The id is copied into the click handler because the record p refers to belongs to the
        // caller's list, which need not exist any more when the button is clicked.
        const QString id = kayit::metin(p, "id");
        connect(x, &QToolButton::clicked, this, [this, id] { kaldir(id); });
        h->addWidget(x, 0, Qt::AlignVCenter);
        liste->addWidget(satir);
    }
}

// Fetches the shares in the background and gives the newest answer to uygula. Without a dosya_id
// the request is not narrowed to one file, and the caller picks out what it needs.
void PaylasimPenceresi::paylasimlari_yukle(const std::optional<QString>& dosya_id,
                                           std::function<void(const Kayit&)> uygula)
{
    // With no client the load does nothing at all: no message and no yuklendi. The actions started
    // by the user do show a message in that case.
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // Toggles and shares each reload; an older answer arriving last must not win.
    const quint64 sira = ++yukleme_sirasi_;
    calistir(
        this, [api, dosya_id] { return api->paylasimlar(dosya_id); },
        [this, sira, uygula](Kayit cevap) {
            if (sira != yukleme_sirasi_)
                return;
            uygula(cevap);
            // The list may have grown: fit the window to it, never shrinking under the user. The
            // new rows count once they are shown, on the next turn of the event loop.
            QTimer::singleShot(0, this, [this] {
                const int yukseklik = height();
                boyutla();
                // A window 620 high that boyutla would set to 500 goes back to 620, while one set
                // to 700 keeps the new height.
                if (height() < yukseklik)
                    resize(width(), yukseklik);
            });
            emit yuklendi();
        },
        [this, sira](const Hata& h) {
            // The failure of an outdated load is dropped too, so the user is not warned about a
            // list that a newer load is already replacing.
            if (sira != yukleme_sirasi_)
                return;
            kancalar::uyari(this, BASLIK_PAYLASIM, pay_hata_metni(h));
        });
}

void PaylasimPenceresi::kaldir(const QString& paylasim_id)
{
    // A share record without an id gives a row whose button does nothing, since there is nothing
    // to name in the request.
    if (paylasim_id.isEmpty())
        return;
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        kancalar::uyari(this, BASLIK_PAYLASIM, metin(QStringLiteral("sunucu_ayarli_degil")));
        return;
    }
    calistir(
        this, [api, paylasim_id] { return api->paylasim_kaldir(paylasim_id); }, [this](Kayit) { yenile(); },
        [this](const Hata& h) {
            kancalar::uyari(this, BASLIK_PAYLASIM, pay_hata_metni(h));
            // Reloads after a failure as well: the share may already be gone on the server, and
            // the row should then disappear.
            yenile();
        });
}

// In a QDialog both Escape and the window's close button end up here, so this one check holds the
// dialog open for either.
void PaylasimPenceresi::reject()
{
    // A share on its way still lands on the server; the dialog waits for its answer.
    if (paylasiyor_)
        return;
    FormDiyalogu::reject();
}

// The flag and the button change together. The flag is what _paylas and reject test; the button
// only shows it.
void PaylasimPenceresi::_paylasiyor(bool evet)
{
    paylasiyor_ = evet;
    kaydet->setEnabled(!evet);
    kaydet->setText(evet ? QStringLiteral("Paylaşılıyor…") : QStringLiteral(" Paylaş"));
}

void PaylasimPenceresi::_paylas()
{
    if (paylasiyor_)
        return;
    KaydetIslevi is;
    // Reading the form and building the request both happen here, before any background work, so
    // whatever they throw is shown in the form and nothing is sent.
    try {
        const Kayit v = veri();
        // veri can return a mark meaning there is nothing to send; the dialog then closes as
        // accepted without a request.
        if (kayit::mantik(v, "kapat")) {
            accept();
            return;
        }
        is = kaydet_islevi(v);
    } catch (const DogrulamaHatasi& h) {
        hata_goster(h.cumle);
        return;
    } catch (...) {
        hata_goster(gosterilecek_metin(Hata::yakala()));
        return;
    }
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        hata_goster(metin(QStringLiteral("sunucu_ayarli_degil")));
        return;
    }
    // Removes the message of an earlier attempt, which would otherwise stay visible while the new
    // one runs.
    hata->hide();
    _paylasiyor(true);
    calistir(
        this, [api, is] { return is(*api); },
        [this](Kayit) {
            // The busy state ends before the reload, so the dialog can be closed or used again
            // without waiting for the list.
            _paylasiyor(false);
            yenile();
        },
        [this](const Hata& h) {
            _paylasiyor(false);
            // The dialog stays open with its choices untouched, so the user can press the button
            // again.
            hata_goster(pay_hata_metni(h));
        });
}

// ---------------------------------------------------------------------------------------------
// Sharing with one person

KisiyePaylas::KisiyePaylas(const Kayit& kisi, QWidget* ust)
    : PaylasimPenceresi(kisi_adi(kisi) + QStringLiteral(" ile paylaş"), ust), kisi_(kisi),
      calisan_(kayit::metin(kisi, "tur") == QLatin1String("calisan"))
{
    // An employee gets the section checkboxes and a status line above the file list; for anyone
    // else bolum_kutulari stays empty and durum is not created. _bolum_sonucu uses durum, but it
    // is reached only through those checkboxes.
    if (calisan_) {
        govde->addWidget(etiket(QStringLiteral("Bölümler"), QStringLiteral("section")));
        govde->addWidget(etiket(QStringLiteral("İşaretlediğin bölüm hemen açılır, kaldırdığın kapanır. Büro çalışanı "
                                               "yalnız bunları görür ve kullanır. Dosya seçmen gerekmez."),
                                QStringLiteral("caption"), true, true));
        auto* izgara = new QGridLayout;
        izgara->setHorizontalSpacing(16);
        izgara->setVerticalSpacing(8);
        int i = 0;
        for (const auto& [anahtar, ad] : paylasim::BOLUMLER()) {
            auto* k = new QCheckBox(ad);
            bolum_kutulari.insert(anahtar, k);
            // Only the user's clicks share or close; a reload sets the boxes without a signal.
            connect(k, &QCheckBox::clicked, this, [this, anahtar](bool acik) { _bolum_degisti(anahtar, acik); });
            // Fills rows of four: entry 5, counted from 0, lands in row 1, column 1.
            izgara->addWidget(k, i / 4, i % 4);
            ++i;
        }
        for (int s = 0; s < 4; ++s)
            izgara->setColumnStretch(s, 1);
        govde->addLayout(izgara);
        durum = etiket(QString(), QStringLiteral("caption"), true, true);
        durum->setObjectName(QStringLiteral("durum_satiri"));
        govde->addWidget(durum);
        govde->addWidget(etiket(QStringLiteral("Tek tek dosya paylaş (isteğe bağlı)"), QStringLiteral("section")));
    } else {
        govde->addWidget(etiket(QStringLiteral("Paylaştığın dosyalar"), QStringLiteral("section")));
    }

    auto* liste_kabi = new QWidget;
    liste_kabi->setObjectName(QStringLiteral("saydam"));
    liste = new QVBoxLayout(liste_kabi);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(6);
    govde->addWidget(liste_kabi);

    dosya_secici = new DosyaSecici(std::nullopt, QStringLiteral("Paylaşılacak dosyayı seç"));
    govde->addWidget(alan(QStringLiteral("Dosya paylaş"), dosya_secici));
    finans = new QCheckBox(QStringLiteral("Para hareketleri de görünsün (bu dosyanın masraf ve tahsilatları)"));
    govde->addWidget(finans);
    govde->addStretch(1);

    boyutla();
    // The first load starts here and not in the common frame's constructor, where the call could
    // not yet reach this class's yenile and liste would not exist.
    yenile();
}

void KisiyePaylas::yenile()
{
    // The request covers the shares given to everybody; _uygula keeps those of this person.
    paylasimlari_yukle(std::nullopt, [this](const Kayit& cevap) { _uygula(cevap); });
}

// Splits this person's shares in two: those with a category set the section checkboxes, the others
// become rows in the list.
void KisiyePaylas::_uygula(const Kayit& cevap)
{
    const QString kisi_id = kayit::metin(kisi_, "id");
    QHash<QString, QString> bolumler;
    QList<std::pair<Kayit, QString>> satirlar;
    for (const Kayit& p : kayit::liste(cevap, "verdiklerim")) {
        if (kayit::metin(kayit::alt(p, "kisi"), "id") != kisi_id)
            continue;
        const QString kategori = kayit::metin(p, "kategori");
        if (!kategori.isEmpty()) {
            // Keeps the share's id under its section, because closing the section later means
            // removing exactly that share.
            bolumler.insert(kategori, kayit::metin(p, "id"));
            continue;
        }
        // The row shows "bolum" if it is filled, else "dosya", else the plain word "Dosya", so it
        // is never without text.
        QString yazi_ = kayit::metin(p, "bolum");
        if (yazi_.isEmpty())
            yazi_ = kayit::metin(p, "dosya");
        if (yazi_.isEmpty())
            yazi_ = QStringLiteral("Dosya");
        satirlar.append({p, yazi_});
    }
    // Replaced as a whole, so a section closed elsewhere does not leave its old id behind.
    bolum_paylasimlari_ = bolumler;
    for (auto it = bolum_kutulari.cbegin(); it != bolum_kutulari.cend(); ++it) {
        // A toggle still on its way keeps the user's choice; its own reload settles it.
        const bool acik = bekleyen_.contains(it.key()) ? bekleyen_.value(it.key()) : bolumler.contains(it.key());
        const QSignalBlocker b(it.value());
        it.value()->setChecked(acik);
    }
    satirlari_kur(satirlar, QStringLiteral("Henüz tek dosya paylaşmadın."));
}

// Sends one section's tick or untick. bekleyen_ holds the user's choice so that a reload does not
// flip the box back, olusturuluyor_ the sections whose share is being created, sonra_kaldirilacak_
// those unticked before the id arrived. Example: "takvim" is ticked and unticked at once. The
// untick finds no id and only marks the section; the share's answer stores the id, finds the mark
// and calls this again with false, which now sends the removal.
void KisiyePaylas::_bolum_degisti(const QString& anahtar, bool acik)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        kancalar::uyari(this, BASLIK_PAYLASIM, metin(QStringLiteral("sunucu_ayarli_degil")));
        return;
    }
    const QString kisi_id = kayit::metin(kisi_, "id");
    if (acik) {
        bekleyen_.insert(anahtar, true);
        // Ticking again takes back a removal that was waiting for the share's id.
        sonra_kaldirilacak_.remove(anahtar);
        if (olusturuluyor_.contains(anahtar))
            return;   // the share on its way opens it
        // Set before the request starts, so that ticking again meanwhile does not create a second
        // share for the same section.
        olusturuluyor_.insert(anahtar);
        // A section share names no file and leaves the money flag false; the category alone says
        // what is opened.
        calistir(
            this, [api, kisi_id, anahtar] { return api->paylas(kisi_id, std::nullopt, false, anahtar); },
            [this, anahtar](Kayit cevap) {
                // Has to be cleared before the call below. If the answer brought no id, that call
                // would still find the section here and mark it again, with no answer left to act
                // on the mark.
                olusturuluyor_.remove(anahtar);
                // Stored right away and not left to the reload, so an untick that comes before the
                // reload's answer already has an id to remove.
                const QString id = kayit::metin(cevap, "id");
                if (!id.isEmpty())
                    bolum_paylasimlari_.insert(anahtar, id);
                // remove returns true only if the mark was there, so the test also uses it up.
                if (sonra_kaldirilacak_.remove(anahtar)) {
                    // Unticked while this share was being made: now it has an id to remove.
                    _bolum_degisti(anahtar, false);
                    return;
                }
                bekleyen_.remove(anahtar);
                _bolum_sonucu(anahtar, true);
            },
            [this, anahtar](const Hata& h) {
                // All three marks go, otherwise the reload below would keep showing the choice
                // that failed.
                olusturuluyor_.remove(anahtar);
                bekleyen_.remove(anahtar);
                sonra_kaldirilacak_.remove(anahtar);
                kancalar::uyari(this, BASLIK_PAYLASIM, pay_hata_metni(h));
                yenile();   // back to what the server holds
            });
        return;
    }
    bekleyen_.insert(anahtar, false);
    const QString id = bolum_paylasimlari_.value(anahtar);
    if (id.isEmpty()) {
        // A removal is never sent without a share id: a share still on its way is removed once it
        // answers with its id; otherwise there is nothing to remove and the reload shows that.
        if (olusturuluyor_.contains(anahtar))
            sonra_kaldirilacak_.insert(anahtar);
        else {
            // The choice is dropped first, so the reload can set the box from the server's answer.
            bekleyen_.remove(anahtar);
            yenile();
        }
        return;
    }
    calistir(
        this, [api, id] { return api->paylasim_kaldir(id); },
        [this, anahtar, id](Kayit) {
            // A new share may have put another id under this section meanwhile; only the id just
            // removed may be cleared.
            if (bolum_paylasimlari_.value(anahtar) == id)
                bolum_paylasimlari_.remove(anahtar);
            bekleyen_.remove(anahtar);
            _bolum_sonucu(anahtar, false);
        },
        [this, anahtar](const Hata& h) {
            bekleyen_.remove(anahtar);
            kancalar::uyari(this, BASLIK_PAYLASIM, pay_hata_metni(h));
            yenile();
        });
}

void KisiyePaylas::_bolum_sonucu(const QString& anahtar, bool acik)
{
    // Gives for example "✓ Takvim açıldı." after opening and "✓ Takvim kapatıldı." after closing.
    durum->setText(QStringLiteral("✓ ") + pay_bolum_adi(anahtar) + u' ' +
                   (acik ? QStringLiteral("açıldı") : QStringLiteral("kapatıldı")) + u'.');
    yenile();
}

Kayit KisiyePaylas::veri()
{
    const std::optional<QString> dosya = dosya_secici->secili();
    if (!dosya) {
        // An employee's sections are shared by the clicks themselves, so without a chosen file the
        // button has nothing left to send and just closes the dialog. For a lawyer the file is the
        // only thing to share, so its absence is an error.
        if (calisan_)
            return kapat_isareti();
        throw DogrulamaHatasi(QStringLiteral("Paylaşılacak dosyayı seç."));
    }
    const std::optional<Kayit> kayit_ = dosya_secici->secili_dosya();
    // A file that was shared with the user is refused here, before any request. If the picker has
    // no record for the chosen file, this check is skipped.
    if (kayit_ && kayit::mantik(*kayit_, "paylasilan"))
        throw DogrulamaHatasi(QStringLiteral("Bu dosya sana paylaşılmış; yalnız kendi dosyalarını paylaşabilirsin."));
    return Kayit{{"alici_id", ss(kayit::metin(kisi_, "id"))}, {"dosya_id", ss(*dosya)}, {"finans", finans->isChecked()}};
}

FormDiyalogu::KaydetIslevi KisiyePaylas::kaydet_islevi(const Kayit& v)
{
    // The values are read out now and captured by copy, so the request itself does not touch the
    // form.
    const QString alici = kayit::metin(v, "alici_id");
    const QString dosya = kayit::metin(v, "dosya_id");
    const bool para = kayit::mantik(v, "finans");
    return [alici, dosya, para](ApiIstemcisi& api) { return api.paylas(alici, dosya, para); };
}

// ---------------------------------------------------------------------------------------------
// Sharing one case file

DosyayiPaylas::DosyayiPaylas(const Kayit& dosya, QWidget* ust)
    : PaylasimPenceresi(QStringLiteral("Dosyayı paylaş"), ust), dosya_id_(kayit::metin(dosya, "id"))
{
    govde->addWidget(etiket(QStringLiteral("Paylaştığın kişiler"), QStringLiteral("section")));
    auto* liste_kabi = new QWidget;
    liste_kabi->setObjectName(QStringLiteral("saydam"));
    liste = new QVBoxLayout(liste_kabi);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(6);
    govde->addWidget(liste_kabi);

    kiminle = new Secici(false, std::nullopt, QStringLiteral("Bağlantı seç"));
    // The prompt entry has no data, which is how veri recognises that nobody has been chosen.
    kiminle->addItem(QStringLiteral("Bağlantı seç"));
    govde->addWidget(alan(QStringLiteral("Kiminle?"), kiminle, QStringLiteral("Yalnız bağlantıların listelenir (Bağlantılar menüsü).")));
    finans = new QCheckBox(QStringLiteral("Para hareketleri de görünsün"));
    govde->addWidget(finans);
    govde->addStretch(1);

    boyutla();
    // The two loads are independent and may answer in either order: one fills the box, the other
    // the list.
    _baglantilari_yukle();
    yenile();
}

void DosyayiPaylas::_baglantilari_yukle()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    calistir(
        this, [api] { return api->baglantilar(); },
        [this](Kayit cevap) {
            // Remembered because clear drops the selection; the person is looked up again by id
            // once the box is refilled.
            const QVariant secili = kiminle->currentData();
            kiminle->clear();
            kiminle->addItem(QStringLiteral("Bağlantı seç"));
            for (const Kayit& b : kayit::liste(cevap, "baglantilar")) {
                // Requests that are still open or were not accepted are left out, so only accepted
                // connections can be chosen.
                if (kayit::metin(b, "durum") != QLatin1String("kabul"))
                    continue;
                const Kayit kisi = kayit::alt(b, "kisi");
                kiminle->addItem(kisi_adi(kisi), kayit::metin(kisi, "id"));
            }
            const int i = kiminle->findData(secili);
            // findData gives -1 when the person is no longer in the list, and the box then returns
            // to the prompt.
            kiminle->setCurrentIndex(i < 0 ? 0 : i);
        },
        [this](const Hata& h) { kancalar::uyari(this, BASLIK_PAYLASIM, pay_hata_metni(h)); });
}

void DosyayiPaylas::yenile()
{
    // The file's id goes into the request, so unlike the person's dialog nothing is filtered here;
    // each share becomes a row named after its receiver.
    paylasimlari_yukle(dosya_id_, [this](const Kayit& cevap) {
        QList<std::pair<Kayit, QString>> satirlar;
        for (const Kayit& p : kayit::liste(cevap, "verdiklerim"))
            satirlar.append({p, kisi_adi(kayit::alt(p, "kisi"))});
        satirlari_kur(satirlar, QStringLiteral("Bu dosyayı henüz kimseyle paylaşmadın."));
    });
}

Kayit DosyayiPaylas::veri()
{
    // Empty for the prompt entry, and also for a connection whose person record has no id.
    const QString alici = kiminle->currentData().toString();
    if (alici.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Kiminle paylaşacağını seç."));
    // The file is fixed by the constructor, so only the receiver and the money flag come from the
    // form.
    return Kayit{{"alici_id", ss(alici)}, {"dosya_id", ss(dosya_id_)}, {"finans", finans->isChecked()}};
}

FormDiyalogu::KaydetIslevi DosyayiPaylas::kaydet_islevi(const Kayit& v)
{
    const QString alici = kayit::metin(v, "alici_id");
    const QString dosya = kayit::metin(v, "dosya_id");
    const bool para = kayit::mantik(v, "finans");
    return [alici, dosya, para](ApiIstemcisi& api) { return api.paylas(alici, dosya, para); };
}

// ---------------------------------------------------------------------------------------------

QFrame* paylasilan_bandi(const Kayit& dosya)
{
    // Created without a parent, so the caller has to add it to a layout or take care of deleting
    // it.
    auto* bant = new QFrame;
    bant->setObjectName(QStringLiteral("bant"));
    auto* h = new QHBoxLayout(bant);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(10);
    auto* simge = new QLabel;
    simge->setPixmap(ikon(QStringLiteral("share-network"), QStringLiteral("finans-ink")).pixmap(18, 18));
    h->addWidget(simge, 0, Qt::AlignTop);
    // The name goes into the sentence exactly as it comes, apart from trimming; if it is blank, a
    // general phrase takes its place so the sentence still reads whole.
    QString kim = kayit::metin(dosya, "paylasan").trimmed();
    if (kim.isEmpty())
        kim = QStringLiteral("bir meslektaşının");
    auto* yazi_ = etiket(QStringLiteral("Bu dosya ") + kim +
                             QStringLiteral("; seninle paylaşıldı. Yaptığın her işlem onun İşlem geçmişi'nde adınla görünür."),
                         QStringLiteral("caption"), false, true);
    yazi_->setObjectName(QStringLiteral("paylasilan_yazisi"));
    h->addWidget(yazi_, 1);
    return bant;
}
