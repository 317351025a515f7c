/*
 * Lets a form attach one document and shows documents in a viewer dialog. In BelgeAlani a file
 * comes in by drop or file dialog, both ending in yukle, which uploads it at once, so the server
 * holds it before the form is saved. kayitli_, guncel_ and yuklenenler_ remember the stored,
 * current and uploaded ids, and bitir uses them to delete what the outcome leaves unused. Answers
 * that arrive late check the shared flag kapandi_. BelgeGoruntuleyici fetches the bytes, picks a
 * preview from their first characters, and can save them or open a temporary copy in another
 * program. Those copies are removed at exit, or by a later sweep that finds them by prefix.
 */
#include "belge/belge_alani.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "dosya_adi.h"
#include "hata_metinleri.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <set>

namespace {

// Used both to create the folders in disarida_ac and to find them in
// eski_gecici_kopyalari_temizle. If it changes, folders left under the old prefix are no longer
// found by the sweep.
const QString GECICI_ONEK = QStringLiteral("avelora-belge-");

// Empty until duzenlenebilir_ac_ayarla installs a function, so callers test it before use.
belge_alani::DuzenlenebilirAc& duzenlenebilir_islevi()
{
    // A function-local static is built on first use, so it is ready whatever the order in which
    // other globals are initialised.
    static belge_alani::DuzenlenebilirAc f;
    return f;
}

// Folders made by disarida_ac during this run. Its being empty also tells disarida_ac that the
// cleanup at exit still has to be connected.
QStringList& bu_calismanin_kopyalari()
{
    static QStringList l;
    return l;
}

// Hands out the session's client as it is, possibly null, so callers check it. yukle uses
// oturum().istemci() instead because it wants the ApiHatasi text to show.
ApiIstemcisiPtr istemci_belki()
{
    return oturum().api;
}

// Deletes documents in the background; results are of no interest (the server keeps nothing
// that matters: at worst an unused document stays in the archive).
void arkada_sil(const ApiIstemcisiPtr& api, const QStringList& kimlikler)
{
    // Without a client nothing can be deleted, and the documents simply stay on the server.
    if (!api)
        return;
    // The calls have no owner, since the form that started them is usually closing. Each lambda
    // holds its own copy of the client and the id.
    for (const QString& id : kimlikler)
        calistir(nullptr, [api, id] { api->belge_sil(id); }, {}, [](const Hata&) {});
}

// API errors have a text meant for the user; other failures, such as an unreadable file, show
// their raw message behind a prefix.
QString yukleme_hatasi(const Hata& h)
{
    return h.api_mi() ? gosterilecek_metin(h) : QStringLiteral("Yüklenemedi: ") + h.mesaj;
}

QString alan_stili()
{
    // Each arg() call fills the lowest-numbered markers still left, so the calls must stay in the
    // order %1 to %5. The second rule applies while the "uzerinde" property is true, which
    // uzerinde_ayarla switches.
    return QStringLiteral(
               "QFrame#belge_alani { border: 1.5px dashed %1; background-color: %2; border-radius: %3px; }\n"
               "QFrame#belge_alani[uzerinde=\"true\"] { border: 1.5px dashed %4; background-color: %5; }\n")
        .arg(renk(QStringLiteral("line")), renk(QStringLiteral("surface-sunken")))
        .arg(YARICAP().value(QStringLiteral("radius-sm")))
        .arg(renk(QStringLiteral("brand")), renk(QStringLiteral("takvim-bg")));
}

} // namespace

namespace belge_alani {

// Lower case with the leading dot, because kabul_edilir compares them with the end of a lowered
// path.
const QStringList& UZANTILAR()
{
    static const QStringList l{".pdf", ".jpg", ".jpeg", ".png", ".docx", ".udf"};
    return l;
}

const QString& SUZGEC()
{
    // Repeats the list in UZANTILAR by hand. A new extension has to go into both, or the dialog
    // and the drop would accept different files.
    static const QString s = QStringLiteral("Belge (*.pdf *.jpg *.jpeg *.png *.docx *.udf)");
    return s;
}

// Judges by the name alone and ignores case: "TAPU.PDF" becomes "tapu.pdf" and matches ".pdf". The
// file is not opened.
bool kabul_edilir(const QString& yol)
{
    const QString k = yol.toLower();
    return std::any_of(UZANTILAR().cbegin(), UZANTILAR().cend(), [&](const QString& u) { return k.endsWith(u); });
}

} // namespace belge_alani

// Whole KB below 1 MB, otherwise MB with one decimal and a Turkish comma. 245760 bytes give "240
// KB" and 5767168 bytes give "5,5 MB".
QString boyut_metni(qint64 bayt)
{
    // A negative size counts as 0.
    bayt = std::max<qint64>(bayt, 0);
    if (bayt < 1048576) {
        const double kb = std::nearbyint(double(bayt) / 1024.0);
        // At least 1, so an empty or tiny file reads "1 KB" and not "0 KB".
        return QString::number(std::max<qint64>(1, qint64(kb))) + QStringLiteral(" KB");
    }
    const double mb = double(bayt) / 1048576.0;
    return QString::number(mb, 'f', 1).replace(u'.', u',') + QStringLiteral(" MB");
}

// The first local file with an accepted extension wins and the rest are ignored, since the area
// holds one document. Web addresses are skipped; nullopt means there is nothing to take.
std::optional<QString> surukleme_adayi(const QList<QUrl>& adresler)
{
    for (const QUrl& u : adresler)
        if (u.isLocalFile() && belge_alani::kabul_edilir(u.toLocalFile()))
            return u.toLocalFile();
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// BelgeAlani

BelgeAlani::BelgeAlani(const QString& ipucu, QWidget* ust) : QFrame(ust)
{
    setObjectName(QStringLiteral("belge_alani"));
    setAcceptDrops(true);
    // Set before the style sheet so that its selector finds the property from the start.
    setProperty("uzerinde", false);
    setStyleSheet(alan_stili());
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(6);

    // 0: empty
    auto* bos = new QWidget;
    bos->setObjectName(QStringLiteral("saydam"));
    {
        auto* s = new QHBoxLayout(bos);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(10);
        auto* simge = new QLabel;
        simge->setPixmap(ikon(QStringLiteral("upload-simple"), QStringLiteral("brand")).pixmap(20, 20));
        s->addWidget(simge);
        // The hint wraps, and the small minimum width lets the row shrink in a narrow form.
        QLabel* ip = etiket(ipucu, QStringLiteral("body"), true, true);
        ip->setMinimumWidth(80);
        s->addWidget(ip, 1);
        auto* sec = new QPushButton(ikon(QStringLiteral("paperclip")), QStringLiteral(" Dosya seç"));
        sec->setCursor(Qt::PointingHandCursor);
        dugme_adi_ver(sec);
        connect(sec, &QPushButton::clicked, this, &BelgeAlani::dosya_sec);
        s->addWidget(sec);
    }
    // 1: loading
    auto* yukleniyor = new QWidget;
    yukleniyor->setObjectName(QStringLiteral("saydam"));
    {
        auto* s = new QHBoxLayout(yukleniyor);
        s->setContentsMargins(0, 0, 0, 0);
        s->addWidget(etiket(QStringLiteral("Yükleniyor…"), QStringLiteral("body"), true));
    }
    // 2: attached
    auto* ekli = new QWidget;
    ekli->setObjectName(QStringLiteral("saydam"));
    {
        auto* s = new QHBoxLayout(ekli);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(10);
        simge_ = new QLabel;
        s->addWidget(simge_);
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(0);
        ad_ = etiket(QString(), QStringLiteral("body-strong"));
        ad_->setMinimumWidth(60);
        // A long name is cut rather than widening the form.
        ad_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        aciklama_ = etiket(QString(), QStringLiteral("caption"), true);
        metinler->addWidget(ad_);
        metinler->addWidget(aciklama_);
        s->addLayout(metinler, 1);
        auto* gor = new QPushButton(ikon(QStringLiteral("eye"), QStringLiteral("on-brand")), QStringLiteral(" Görüntüle"));
        gor->setObjectName(QStringLiteral("birincil"));
        auto* degistir = new QPushButton(QStringLiteral("Değiştir"));
        auto* kaldir_d = new QPushButton(QStringLiteral("Kaldır"));
        for (QPushButton* b : {gor, degistir, kaldir_d}) {
            b->setCursor(Qt::PointingHandCursor);
            dugme_adi_ver(b);
            s->addWidget(b);
        }
        connect(gor, &QPushButton::clicked, this, &BelgeAlani::goruntule);
        connect(degistir, &QPushButton::clicked, this, &BelgeAlani::dosya_sec);
        connect(kaldir_d, &QPushButton::clicked, this, &BelgeAlani::kaldir);
    }
    // The index is the page number that sayfa_goster takes and sayfa_ keeps: 0 empty, 1 loading, 2
    // attached.
    sayfalar_[0] = bos;
    sayfalar_[1] = yukleniyor;
    sayfalar_[2] = ekli;
    for (QWidget* s : sayfalar_)
        d->addWidget(s);

    // Sits below the pages and not inside one, so an error can show next to an attached document
    // as well as under the empty hint.
    hata_ = etiket(QString(), QStringLiteral("caption"), false, true);
    hata_->setStyleSheet(QStringLiteral("color: %1;").arg(renk(QStringLiteral("sure-ink"))));
    hata_->hide();
    d->addWidget(hata_);
    sayfa_goster(0);
}

// Raises the flag for upload answers still on their way, which then delete their own document. It
// deletes nothing itself, so bitir has to run before the area is destroyed.
BelgeAlani::~BelgeAlani()
{
    *kapandi_ = true;
}

void BelgeAlani::sayfa_goster(int sayfa)
{
    // yukle reads this later to know which page to return to after a failure.
    sayfa_ = sayfa;
    // Hidden pages take no room: the area is as tall as the page it shows.
    for (int i = 0; i < 3; ++i)
        sayfalar_[i]->setVisible(i == sayfa);
}

// isHidden tells whether the label itself was hidden, so the answer is right even while the form
// around it is not on screen. isVisible would be false then.
QString BelgeAlani::hata_metni() const { return hata_->isHidden() ? QString() : hata_->text(); }

QString BelgeAlani::aciklama_metni() const { return aciklama_->text(); }

// An empty text clears the line and gives its room back.
void BelgeAlani::hata_goster(const QString& metin)
{
    hata_->setText(metin);
    hata_->setVisible(!metin.isEmpty());
}

void BelgeAlani::ekli_goster(const Kayit& belge)
{
    // Kept for two later uses: goruntule takes the name from it, and yukle restores this display
    // when a replacement upload fails.
    bilgi_ = belge;
    const QString mime = kayit::metin(belge, "mime");
    const QString ad = kayit::metin(belge, "ad");
    // PDF and photo as the list pages know them; Word and UDF files get their own word so that a
    // petition is not called a photo.
    QString simge = QStringLiteral("image"), tur = QStringLiteral("Fotoğraf");
    // The mime type is tried first and the extension helps for UDF and Word. Whatever matches none
    // of the branches keeps the photo icon and word.
    if (mime == QLatin1String("application/pdf")) {
        simge = QStringLiteral("file-pdf");
        tur = QStringLiteral("PDF");
    } else if (mime == QLatin1String("application/x-uyap-udf") ||
               ad.endsWith(QStringLiteral(".udf"), Qt::CaseInsensitive)) {
        simge = QStringLiteral("file-text");
        tur = QStringLiteral("UDF");
    } else if (mime.contains(QLatin1String("wordprocessingml")) ||
               ad.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive)) {
        simge = QStringLiteral("file-doc");
        tur = QStringLiteral("Word");
    }
    simge_->setPixmap(ikon(simge, QStringLiteral("brand")).pixmap(26, 26));
    ad_->setText(ad.isEmpty() ? QStringLiteral("belge") : ad);
    ad_->setToolTip(ad);
    // For example "PDF · 240 KB" for a PDF of 245760 bytes; a missing size counts as 0 and reads
    // "1 KB".
    aciklama_->setText(tur + QStringLiteral(" · ") + boyut_metni(kayit::tam(belge, "boyut", 0)));
    sayfa_goster(2);
}

// Starts the area from the form's stored record. Null and an empty id both mean that no document
// is attached.
void BelgeAlani::ayarla(const std::optional<QString>& belge_id)
{
    // kayitli_ stays as it is from here on while guncel_ follows the user. bitir compares the two
    // to see whether the stored document was replaced or removed.
    kayitli_ = belge_id && !belge_id->isEmpty() ? belge_id : std::nullopt;
    guncel_ = kayitli_;
    if (!kayitli_) {
        sayfa_goster(0);
        return;
    }
    sayfa_goster(1);
    const ApiIstemcisiPtr api = istemci_belki();
    if (!api) {
        sayfa_goster(0);
        hata_goster(QStringLiteral("Ekli belge açılamadı."));
        return;
    }
    const QString id = *kayitli_;
    calistir(
        this, [api, id] { return api->belge(id); },
        [this](Kayit belge) { ekli_goster(belge); },
        [this](const Hata&) {
            // guncel_ still holds the stored id, so a document that merely could not be shown is
            // not taken for a removed one when the form is saved.
            sayfa_goster(0);
            hata_goster(QStringLiteral("Ekli belge açılamadı."));
        });
}

// Takes in a document that is already on the server as if this area had uploaded it, so bitir will
// also clean it up. Unlike yukle it does not emit degisti, and a record without an id is ignored.
void BelgeAlani::yuklendi_say(const Kayit& belge)
{
    const QString id = kayit::metin(belge, "id");
    if (id.isEmpty())
        return;
    yuklenenler_ << id;
    guncel_ = id;
    ekli_goster(belge);
}

void BelgeAlani::yukle(const QString& yol)
{
    hata_goster(QString());
    // The page to return to on failure. If another upload is already running, page 1 is no place
    // to go back to, so the choice falls to 2 with a current document and 0 without.
    const int onceki = sayfa_ == 1 ? (guncel_ ? 2 : 0) : sayfa_;
    ApiIstemcisiPtr api;
    try {
        // Fetched before the page changes, so when this throws the area still shows what it
        // showed, with the error below.
        api = oturum().istemci();
    } catch (const ApiHatasi& h) {
        hata_goster(gosterilecek_metin(Hata::api(h)));
        return;
    }
    sayfa_goster(1);
    // Two separate signs are needed: alan turns null when the widget is destroyed, while *kapandi
    // is also true when bitir ran but the widget still exists. The shared pointer keeps the flag
    // readable after the widget is gone.
    QPointer<BelgeAlani> alan(this);
    const std::shared_ptr<bool> kapandi = kapandi_;
    // No owner: the answer must arrive even when the form is gone, so that its document can be
    // deleted instead of being left in the archive with nothing pointing to it.
    calistir(
        nullptr, [api, yol] { return api->belge_yukle(yol); },
        [alan, kapandi, api](Kayit belge) {
            const QString id = kayit::metin(belge, "id");
            if (*kapandi || !alan) {
                if (!id.isEmpty())
                    arkada_sil(api, {id});
                return;
            }
            // An answer without an id cannot be attached or deleted later, so it is treated as a
            // failure.
            if (id.isEmpty()) {
                alan->sayfa_goster(alan->guncel_ ? 2 : 0);
                alan->hata_goster(metin(QStringLiteral("sunucu_hatasi")));
                return;
            }
            // Replaced uploads stay in this list, so picking B and then C leaves both here, with C
            // current.
            alan->yuklenenler_ << id;
            alan->guncel_ = id;
            alan->ekli_goster(belge);
            emit alan->degisti();
        },
        [alan, kapandi, onceki](const Hata& h) {
            if (*kapandi || !alan)
                return;
            // Back to what was shown; an attached document stays attached.
            if (onceki == 2 && alan->guncel_ && !alan->bilgi_.empty())
                alan->ekli_goster(alan->bilgi_);
            else
                alan->sayfa_goster(onceki == 1 ? 0 : onceki);
            alan->hata_goster(yukleme_hatasi(h));
        });
}

// Changes only the local state. The document stays on the server until bitir, so cancelling the
// form still keeps the stored one.
void BelgeAlani::kaldir()
{
    guncel_.reset();
    bilgi_ = Kayit::object();
    hata_goster(QString());
    sayfa_goster(0);
    emit degisti();
}

// Settles which documents survive. With A stored and B, then C uploaded, saving deletes B and A
// and keeps C; cancelling deletes B and C and keeps A. After kaldir, guncel_ is empty and unequal
// to any id, so saving deletes them all.
void BelgeAlani::bitir(bool kaydedildi)
{
    // Runs once. A second call, say a cancel that follows a save, must not delete the document
    // just saved.
    if (*kapandi_)
        return;
    *kapandi_ = true;
    // Collected without duplicates, as an id can be both stored and uploaded.
    QStringList silinecek;
    const auto ekle = [&](const QString& id) {
        if (!id.isEmpty() && !silinecek.contains(id))
            silinecek << id;
    };
    if (kaydedildi) {
        for (const QString& id : yuklenenler_)
            if (id != guncel_)
                ekle(id);
        if (kayitli_ && kayitli_ != guncel_)
            ekle(*kayitli_);
    } else {
        for (const QString& id : yuklenenler_)
            ekle(id);
    }
    arkada_sil(istemci_belki(), silinecek);
    yuklenenler_.clear();
}

void BelgeAlani::goruntule()
{
    // Works before the form is saved too, since an upload already has its server id.
    if (guncel_)
        belge_goster(window(), *guncel_, kayit::metin(bilgi_, "ad").isEmpty()
                                              ? std::nullopt
                                              : std::optional<QString>(kayit::metin(bilgi_, "ad")));
}

void BelgeAlani::dosya_sec()
{
    const QString yol = kancalar::dosya_sec(
        this, QStringLiteral("Belge seç"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), belge_alani::SUZGEC());
    // An empty path means the user cancelled, and the area stays as it is.
    if (!yol.isEmpty())
        yukle(yol);
}

void BelgeAlani::uzerinde_ayarla(bool evet)
{
    // Skips the costly restyling when nothing changes.
    if (property("uzerinde").toBool() == evet)
        return;
    setProperty("uzerinde", evet);
    // Qt does not re-evaluate property selectors when a dynamic property changes. Without unpolish
    // and polish the highlight would not appear or go away.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void BelgeAlani::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls() && surukleme_adayi(e->mimeData()->urls())) {
        // Qt delivers the later drop only if the enter event was accepted.
        e->acceptProposedAction();
        uzerinde_ayarla(true);
    } else {
        e->ignore();
    }
}

void BelgeAlani::dragLeaveEvent(QDragLeaveEvent* e)
{
    uzerinde_ayarla(false);
    QFrame::dragLeaveEvent(e);
}

void BelgeAlani::dropEvent(QDropEvent* e)
{
    // No leave event follows a drop, so the highlight has to be taken off here.
    uzerinde_ayarla(false);
    const auto aday = e->mimeData()->hasUrls() ? surukleme_adayi(e->mimeData()->urls()) : std::nullopt;
    if (!aday) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    yukle(*aday);
}

// ---------------------------------------------------------------------------------------------
// Viewer

BelgeGoruntuleyici::BelgeGoruntuleyici(const QString& belge_id, const std::optional<QString>& ad, QWidget* ust)
    : QDialog(ust), belge_id_(belge_id), ad_(ad && !ad->isEmpty() ? *ad : QString())
{
    setWindowTitle(ad_.isEmpty() ? QStringLiteral("Belge") : ad_);
    setMinimumSize(760, 680);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    auto* bant = new QFrame;
    bant->setObjectName(QStringLiteral("form_alt"));
    auto* b = new QHBoxLayout(bant);
    b->setContentsMargins(16, 10, 16, 10);
    auto* metinler = new QVBoxLayout;
    baslik_ = etiket(ad_.isEmpty() ? QStringLiteral("Belge") : ad_, QStringLiteral("body-strong"));
    ocr_ = etiket(QStringLiteral("Metni otomatik okundu (OCR); aramada bulunur, küçük okuma hataları olabilir."),
                  QStringLiteral("caption"), true, true);
    ocr_->hide();
    metinler->addWidget(baslik_);
    metinler->addWidget(ocr_);
    b->addLayout(metinler, 1);
    auto* duzenle = new QPushButton(ikon(QStringLiteral("pen-nib")), QStringLiteral(" Düzenlenebilir aç"));
    duzenle->setToolTip(QStringLiteral("Yazı masasında düzenlenebilir kopya açar; bu belgenin aslı arşivde olduğu gibi kalır"));
    auto* kaydet_d = new QPushButton(ikon(QStringLiteral("download-simple")), QStringLiteral(" Bilgisayara kaydet"));
    auto* ac = new QPushButton(ikon(QStringLiteral("arrow-square-out")), QStringLiteral(" Uygulamada aç"));
    ac->setToolTip(QStringLiteral("Bilgisayardaki PDF ya da resim programıyla aç (yazdırmak için)"));
    for (QPushButton* x : {duzenle, kaydet_d, ac}) {
        x->setCursor(Qt::PointingHandCursor);
        dugme_adi_ver(x);
        b->addWidget(x);
    }
    // Checked once, while the dialog is built, so the function must be installed before the viewer
    // opens.
    duzenle->setEnabled(bool(duzenlenebilir_islevi()));
    connect(duzenle, &QPushButton::clicked, this, [this] {
        if (auto f = duzenlenebilir_islevi())
            f(parentWidget() ? parentWidget() : this, belge_id_);
        accept();
    });
    connect(kaydet_d, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(ac, &QPushButton::clicked, this, [this] { disarida_ac(); });
    d->addWidget(bant);

    govde_ = new QVBoxLayout;
    govde_->setContentsMargins(0, 0, 0, 0);
    d->addLayout(govde_, 1);
    mesaj_goster(QStringLiteral("Belge açılıyor…"));

    const ApiIstemcisiPtr api = istemci_belki();
    if (!api) {
        kancalar::uyari(this, QStringLiteral("Belge"), metin(QStringLiteral("sunucu_ayarli_degil")));
        return;
    }
    const QString id = belge_id_;
    // Two independent requests. This one only decides whether the OCR note shows, so its failure
    // stays silent; the content request below warns the user.
    calistir(
        this, [api, id] { return api->belge(id); },
        [this](Kayit belge) { ocr_->setVisible(kayit::mantik(belge, "metin_ocr", false)); },
        [](const Hata&) {});
    calistir(
        this, [api, id] { return api->belge_icerik(id); },
        [this](QByteArray veri) { icerik_goster(veri); },
        [this](const Hata& h) {
            kancalar::uyari(this, QStringLiteral("Belge"),
                            h.api_mi() ? gosterilecek_metin(h) : metin(QStringLiteral("sunucu_hatasi")));
        });
}

BelgeGoruntuleyici::~BelgeGoruntuleyici()
{
    // The view reads the document, which reads the buffer: take them down in that order.
    delete govde_icerigi_;
    govde_icerigi_ = nullptr;
    delete pdf_;
    delete tampon_;
}

// Swaps the widget under the header. The old one is hidden at once because deleteLater waits for
// the event loop, and both would show until then.
void BelgeGoruntuleyici::govde_koy(QWidget* w)
{
    if (govde_icerigi_) {
        govde_icerigi_->hide();
        govde_icerigi_->deleteLater();
    }
    mesaj_ = nullptr;
    govde_icerigi_ = w;
    govde_->addWidget(w, 1);
}

void BelgeGoruntuleyici::mesaj_goster(const QString& metin_)
{
    QLabel* l = etiket(metin_, QStringLiteral("body"), true, true);
    l->setAlignment(Qt::AlignCenter);
    l->setContentsMargins(32, 32, 32, 32);
    govde_koy(l);
    // Set after govde_koy, which resets mesaj_; the other way round govde_metni would find no
    // message.
    mesaj_ = l;
}

QString BelgeGoruntuleyici::govde_metni() const { return mesaj_ ? mesaj_->text() : QString(); }
QString BelgeGoruntuleyici::baslik_metni() const { return baslik_->text(); }
bool BelgeGoruntuleyici::ocr_notu_gorunur() const { return !ocr_->isHidden(); }

void BelgeGoruntuleyici::icerik_goster(const QByteArray& veri)
{
    // Stored before any preview is tried, so saving and opening outside still work when the
    // preview fails.
    icerik_ = veri;
    const QString ad = ad_.isEmpty() ? QStringLiteral("Belge") : ad_;
    if (veri.startsWith("%PDF")) {
        // The document reads from this buffer while it is shown, so the buffer is a member and not
        // a local. Neither has a parent; the destructor frees them.
        tampon_ = new QBuffer;
        tampon_->setData(veri);
        tampon_->open(QIODevice::ReadOnly);
        pdf_ = new QPdfDocument;
        pdf_->load(tampon_);
        // All bytes are in memory, so the status is already settled when load returns. An
        // encrypted or broken file ends here.
        if (pdf_->status() != QPdfDocument::Status::Ready || pdf_->pageCount() < 1) {
            mesaj_goster(QStringLiteral("Bu PDF açılamadı; dosya bozuk olabilir. \"Bilgisayara kaydet\" ile "
                                        "indirip başka bir programla deneyebilirsin."));
            return;
        }
        auto* gorunum = new QPdfView;
        gorunum->setDocument(pdf_);
        gorunum->setPageMode(QPdfView::PageMode::MultiPage);
        gorunum->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        govde_koy(gorunum);
        baslik_->setText(QStringLiteral("%1 · %2 sayfa").arg(ad).arg(pdf_->pageCount()));
        return;
    }
    // DOCX and UDF files are both ZIP containers and start alike, so the name has to tell them
    // apart.
    if (veri.startsWith("PK")) {
        const bool udf = ad_.endsWith(QStringLiteral(".udf"), Qt::CaseInsensitive);
        mesaj_goster((udf ? QStringLiteral("UDF (UYAP Doküman Editörü) belgesi.") : QStringLiteral("Word belgesi.")) +
                     QStringLiteral(" Önizleme yok: \"Düzenlenebilir aç\" ile Yazı masasında aç ya da "
                                    "\"Uygulamada aç\" ile bilgisayarındaki programda aç."));
        return;
    }
    QImage resim;
    if (!resim.loadFromData(veri) || resim.isNull()) {
        mesaj_goster(QStringLiteral("Bu belge gösterilemiyor; dosya bozuk ya da tanınmayan bir biçimde. "
                                    "\"Bilgisayara kaydet\" ile indirip başka bir programla deneyebilirsin."));
        return;
    }
    // Shrinks wide pictures but never enlarges. In a 760 wide dialog the limit is 720: a 3000
    // pixel photo becomes 720 wide, a 500 pixel one stays 500. The width is taken once, so later
    // resizing does not rescale.
    const int genislik = std::min(resim.width(), std::max(400, width() - 40));
    auto* etiket_ = new QLabel;
    etiket_->setAlignment(Qt::AlignCenter);
    etiket_->setPixmap(QPixmap::fromImage(
        resim.width() > genislik ? resim.scaledToWidth(genislik, Qt::SmoothTransformation) : resim));
    auto* kaydirma = new QScrollArea;
    kaydirma->setWidget(etiket_);
    kaydirma->setWidgetResizable(true);
    kaydirma->setAlignment(Qt::AlignCenter);
    govde_koy(kaydirma);
}

// Returns the saved path, or an empty string when the content has not arrived, the user cancels or
// writing fails.
QString BelgeGoruntuleyici::kaydet()
{
    if (!icerik_)
        return QString();
    const QString ad = dosya_adi::belge_dosya_adi(ad_, *icerik_);
    const QString yol = kancalar::kayit_yeri_sec(
        this, QStringLiteral("Belgeyi kaydet"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(ad));
    if (yol.isEmpty())
        return QString();
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an existing file as it was. The short-circuit lets commit run only after a complete
    // write.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(*icerik_) != icerik_->size() || !f.commit()) {
        kancalar::uyari(this, QStringLiteral("Belge"), QStringLiteral("Dosya kaydedilemedi: ") + f.errorString());
        return QString();
    }
    return yol;
}

QString BelgeGoruntuleyici::disarida_ac()
{
    if (!icerik_)
        return QString();
    QTemporaryDir klasor(QDir(QDir::tempPath()).filePath(GECICI_ONEK + QStringLiteral("XXXXXX")));
    if (!klasor.isValid()) {
        kancalar::uyari(this, QStringLiteral("Belge"), QStringLiteral("Dosya kaydedilemedi: ") + klasor.errorString());
        return QString();
    }
    // The other program still needs the file after this function returns, when klasor is
    // destroyed, so removal is left to the cleanup at exit.
    klasor.setAutoRemove(false);
    // Connects when the first copy is made, so a run without copies needs no cleanup.
    if (bu_calismanin_kopyalari().isEmpty() && QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         &belge_alani::gecici_kopyalari_temizle);
    // Listed before the file is written, so the folder is removed even if one of the steps below
    // fails.
    bu_calismanin_kopyalari() << klasor.path();
    const auto yol = dosya_adi::klasor_icinde(klasor.path(), dosya_adi::belge_dosya_adi(ad_, *icerik_));
    if (!yol)
        return QString();
    QSaveFile f(*yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(*icerik_) != icerik_->size() || !f.commit()) {
        kancalar::uyari(this, QStringLiteral("Belge"), QStringLiteral("Dosya kaydedilemedi: ") + f.errorString());
        return QString();
    }
    kancalar::dosyayi_ac(*yol);
    return *yol;
}

void belge_goster(QWidget* ust, const QString& belge_id, const std::optional<QString>& ad)
{
    // exec blocks until the dialog closes, so the viewer can live on the stack.
    BelgeGoruntuleyici g(belge_id, ad, ust);
    g.exec();
}

// Builds a table cell with a paperclip button. Without an id it returns the empty widget, so the
// caller still has something to place; the widget has no parent yet.
QWidget* belge_hucresi(QWidget* ust, const std::optional<QString>& belge_id)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    if (!belge_id || belge_id->isEmpty())
        return w;
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("ikon_dugme"));
    b->setIcon(ikon(QStringLiteral("paperclip"), QStringLiteral("brand")));
    b->setIconSize(QSize(17, 17));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QStringLiteral("Belgeyi görüntüle"));
    dugme_adi_ver(b);
    // The click may come long after the cell was built; if ust is gone by then, the viewer opens
    // without a parent.
    QPointer<QWidget> p(ust);
    const QString id = *belge_id;
    QObject::connect(b, &QToolButton::clicked, b, [p, id] { belge_goster(p, id); });
    d->addWidget(b, 0, Qt::AlignCenter);
    return w;
}

namespace belge_alani {

void duzenlenebilir_ac_ayarla(DuzenlenebilirAc islev) { duzenlenebilir_islevi() = std::move(islev); }

void gecici_kopyalari_temizle()
{
    // The result is ignored: a folder that cannot be removed now keeps its prefix and is found by
    // the sweep of a later run.
    for (const QString& k : std::as_const(bu_calismanin_kopyalari()))
        QDir(k).removeRecursively();
    bu_calismanin_kopyalari().clear();
}

namespace {

// The shared temporary folder holds other users' folders too: only the current user's own are
// ours to remove.
bool kullanicinin_mi(const QFileInfo& f)
{
#ifdef Q_OS_UNIX
    // Compares the folder's owner with the effective user of this process.
    return f.ownerId() == uint(::geteuid());
#else
    Q_UNUSED(f);
    return true;   // the temporary folder is the user's own there
#endif
}

} // namespace

// Removes folders left by earlier runs and returns how many went. With 24, a call on Tuesday at
// 15:00 spares folders changed after Monday 15:00, which another running copy may still be using.
int eski_gecici_kopyalari_temizle(int en_az_saat)
{
    const QDir gecici(QDir::tempPath());
    // Widened to 64 bits before multiplying, so a large hour count cannot overflow int.
    const QDateTime sinir = QDateTime::currentDateTime().addSecs(-qint64(en_az_saat) * 3600);
    int silinen = 0;
    for (const QFileInfo& f : gecici.entryInfoList({GECICI_ONEK + QStringLiteral("*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A link is never followed (removeRecursively removes links inside without following).
        if (f.isSymLink() || !f.isDir() || !kullanicinin_mi(f) || f.lastModified() > sinir)
            continue;
        // Counts only complete removals.
        if (QDir(f.absoluteFilePath()).removeRecursively())
            ++silinen;
    }
    return silinen;
}

} // namespace belge_alani
