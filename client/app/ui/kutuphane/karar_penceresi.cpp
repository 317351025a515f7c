/*
 * Shows one decision in a modal window, where it can be edited, deleted and linked to case files.
 * The constructor builds the fixed frame and calls yukle(), which fetches the record in the
 * background; goster() then builds the whole body anew from it. Changes go to the server first and
 * emit degisti() on success. Adding or removing a link and editing the decision reload the record
 * afterwards, so the body shows what the server holds. Widgets made by goster() last only until
 * the next reload, which is why pointers to them need care across a request.
 */
#include "kutuphane/karar_penceresi.h"

#include "belge/belge_alani.h"
#include "kutuphane/karar_formu.h"
#include "kutuphane/karar_ortak.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "stil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString KARAR_BASLIGI = QStringLiteral("Karar");
} // namespace

KararPenceresi::KararPenceresi(const QString& karar_id, QWidget* ust, const std::optional<QString>& dosya_id)
    : QDialog(ust), id_(karar_id), oneri_(dosya_id)
{
    setWindowTitle(KARAR_BASLIGI);
    setModal(true);
    setMinimumSize(680, 560);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("saydam"));
    govde_ = new QVBoxLayout(icerik);
    govde_->setContentsMargins(24, 24, 24, 16);
    govde_->setSpacing(12);
    // Stands in for the body until the first goster() empties the layout.
    govde_->addWidget(etiket(QStringLiteral("Yükleniyor…"), QStringLiteral("body"), true));
    govde_->addStretch(1);
    d->addWidget(_kaydirilabilir(icerik), 1);

    auto* alt = new QFrame;
    alt->setObjectName(QStringLiteral("form_alt"));
    auto* ad = new QHBoxLayout(alt);
    ad->setContentsMargins(24, 12, 24, 16);
    ad->setSpacing(8);
    sil_dugmesi = new QPushButton(QStringLiteral(" Sil"));
    sil_dugmesi->setIcon(ikon(QStringLiteral("trash"), QStringLiteral("sure-ink")));
    sil_dugmesi->setAutoDefault(false);
    dugme_adi_ver(sil_dugmesi);
    ad->addWidget(sil_dugmesi);
    ad->addStretch(1);
    duzenle_dugmesi = new QPushButton(QStringLiteral(" Düzenle"));
    duzenle_dugmesi->setIcon(ikon(QStringLiteral("pencil-simple")));
    duzenle_dugmesi->setAutoDefault(false);
    dugme_adi_ver(duzenle_dugmesi);
    ad->addWidget(duzenle_dugmesi);
    kapat = new QPushButton(QStringLiteral("Kapat"));
    kapat->setObjectName(QStringLiteral("birincil"));
    // Enter closes the window. The other buttons of the frame give up autoDefault, since QDialog
    // would otherwise let a focused one take the key.
    kapat->setDefault(true);
    dugme_adi_ver(kapat);
    ad->addWidget(kapat);
    d->addWidget(alt);
    // Until the record is there, nothing can be edited or deleted.
    sil_dugmesi->setEnabled(false);
    duzenle_dugmesi->setEnabled(false);

    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(duzenle_dugmesi, &QPushButton::clicked, this, [this] { duzenle(); });
    connect(sil_dugmesi, &QPushButton::clicked, this, &KararPenceresi::sil);
    yukle();
}

// Asks for the record again. Requests are numbered through sira_, and both the answer and the
// error of an outdated one are dropped, so a slow old answer cannot replace a newer body. Without
// a connection or an id nothing is requested, and the window stays as it is.
void KararPenceresi::yukle()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || id_.isEmpty())
        return;
    // The background call works on copies of the id and the client pointer and does not reach into
    // the window.
    const QString id = id_;
    const quint64 sira = ++sira_;
    calistir(
        this, [api, id]() { return api->karar(id); },
        [this, sira](Kayit k) {
            if (sira == sira_)
                goster(k);
        },
        [this, sira](const Hata& h) {
            if (sira == sira_)
                _hata(this, KARAR_BASLIGI)(h);
        });
}

// Rebuilds the body from the record and keeps the record for duzenle() and sil(). It runs again
// after each reload, so input that was not sent, such as a file chosen for a new link, is lost
// with the old widgets.
void KararPenceresi::goster(const Kayit& k)
{
    karar_ = k;
    duzeni_bosalt(govde_);
    // These refer to the body just emptied. The four pointers belong to parts that not every
    // record has, so null afterwards means that the part is not shown.
    bag_satirlari.clear();
    atif = nullptr;
    pdf_dugmesi = nullptr;
    ozet = nullptr;
    bag_yok = nullptr;
    sil_dugmesi->setEnabled(true);
    duzenle_dugmesi->setEnabled(true);

    const QString atif_metni = kayit::metin(k, "atif");
    const bool ayri = kutuphane::baslik_ayri(k);
    baslik = etiket(ayri ? kayit::metin(k, "baslik") : atif_metni, QStringLiteral("page-title"), false, true);
    baslik->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    // With a title of its own the decision gets a heading and the citation moves to the row below,
    // beside the buttons. Without one the citation is the heading and takes that place itself.
    if (ayri) {
        govde_->addWidget(baslik);
        atif = etiket(atif_metni, QStringLiteral("body"), true, true);
        atif->setTextInteractionFlags(Qt::TextSelectableByMouse);
        satir->addWidget(atif, 1);
    } else {
        satir->addWidget(baslik, 1);
    }
    kopyala = kutuphane::_kopyala_dugmesi(atif_metni, true);
    satir->addWidget(kopyala, 0, Qt::AlignTop);
    if (const QString belge_id = kayit::metin(k, "belge_id"); !belge_id.isEmpty()) {
        pdf_dugmesi = new QPushButton(QStringLiteral(" PDF'i görüntüle"));
        pdf_dugmesi->setIcon(ikon(QStringLiteral("file-pdf"), QStringLiteral("brand")));
        pdf_dugmesi->setToolTip(QStringLiteral("Kararın PDF'ini aç"));
        pdf_dugmesi->setAutoDefault(false);
        pdf_dugmesi->setCursor(Qt::PointingHandCursor);
        dugme_adi_ver(pdf_dugmesi);
        const QString ad = kayit::metin(k, "baslik") + QStringLiteral(".pdf");
        connect(pdf_dugmesi, &QPushButton::clicked, this, [this, belge_id, ad] { belge_goster(this, belge_id, ad); });
        satir->addWidget(pdf_dugmesi, 0, Qt::AlignTop);
    }
    govde_->addLayout(satir);

    if (const QList<QLabel*> c = kutuphane::etiket_cipleri(kayit::metinler(k, "etiketler")); !c.isEmpty())
        govde_->addWidget(cip_hucresi(c));

    if (const QString o = kayit::metin(k, "ozet"); !o.trimmed().isEmpty()) {
        auto* kart = new Kart(QStringLiteral("Özet"));
        ozet = etiket(o, QStringLiteral("body"), false, true);
        ozet->setTextInteractionFlags(Qt::TextSelectableByMouse);
        kart->icerik->addWidget(ozet);
        govde_->addWidget(kart);
    }

    if (const QString m = kayit::metin(k, "metin"); !m.trimmed().isEmpty()) {
        auto* katlanir = new Katlanir(QStringLiteral("Tam metin"));
        auto* kutu = new QPlainTextEdit(m);
        kutu->setReadOnly(true);
        kutu->setMinimumHeight(220);
        kutu->setTabChangesFocus(true);
        kutu->setAccessibleName(QStringLiteral("Tam metin"));
        katlanir->alanlar->addWidget(kutu);
        govde_->addWidget(katlanir);
    }

    auto* baglar = new Kart(QStringLiteral("Bağlı dosyalar"));
    const Kayit dosyalar = kayit::liste(k, "dosyalar");
    // bag_satiri_yap() also appends to bag_satirlari, so the check below sees whether a row was
    // made.
    for (const Kayit& b : dosyalar)
        baglar->icerik->addWidget(bag_satiri_yap(b));
    if (bag_satirlari.isEmpty()) {
        bag_yok = etiket(QStringLiteral("Bu karar henüz bir dosyaya bağlanmadı."), QStringLiteral("body"), true, true);
        baglar->icerik->addWidget(bag_yok);
    }
    baglar->icerik->addSpacing(8);
    baglar->icerik->addWidget(etiket(QStringLiteral("Başka bir dosyaya bağla"), QStringLiteral("caption-strong")));
    auto* yeni = new QHBoxLayout;
    yeni->setSpacing(8);
    // The case file the window was opened with is suggested until bagla() uses it up.
    dosya_secici = new DosyaSecici(oneri_, QStringLiteral("Dosya seç"));
    alan_adi_ver(dosya_secici, QStringLiteral("Bağlanacak dosya"));
    yeni->addWidget(dosya_secici, 1);
    yeni_iliski = kutuphane::iliski_segmentleri();
    yeni->addWidget(yeni_iliski);
    bagla_dugmesi = new QPushButton(QStringLiteral(" Dosyaya bağla"));
    bagla_dugmesi->setIcon(ikon(QStringLiteral("link")));
    bagla_dugmesi->setAutoDefault(false);
    dugme_adi_ver(bagla_dugmesi);
    connect(bagla_dugmesi, &QPushButton::clicked, this, &KararPenceresi::bagla);
    yeni->addWidget(bagla_dugmesi);
    baglar->icerik->addLayout(yeni);
    govde_->addWidget(baglar);
    govde_->addStretch(1);
    emit yuklendi();
}

// Builds the row of one linked case file and wires its controls. The caller places the returned
// widget in a layout, which gives it its parent; the pointers kept in bag_satirlari are valid
// until the next goster().
QWidget* KararPenceresi::bag_satiri_yap(const Kayit& b)
{
    BagSatiri s;
    s.dosya_id = kayit::metin(b, "dosya_id");
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    const auto [no, kalan] = kutuphane::dosya_parcalari(kayit::metin(b, "dosya"));
    auto* yazi_kabi = new QVBoxLayout;
    yazi_kabi->setSpacing(0);
    s.numara = etiket(no, QStringLiteral("body-strong"));
    yazi_kabi->addWidget(s.numara);
    s.ayrinti = etiket(kalan, QStringLiteral("caption"), true, true);
    s.ayrinti->setVisible(!kalan.isEmpty());
    yazi_kabi->addWidget(s.ayrinti);
    h->addLayout(yazi_kabi, 1);

    const QString iliski = kayit::metin(b, "iliski");
    s.iliski = new QComboBox;
    s.iliski->setFixedWidth(130);
    for (const QString& i : kutuphane::ILISKILER())
        s.iliski->addItem(kutuphane::iliski_adi(i), i);
    // A relation the program does not know stays as it is until the user picks another.
    if (s.iliski->findData(iliski) < 0 && !iliski.isEmpty())
        s.iliski->addItem(kutuphane::iliski_adi(iliski), iliski);
    // findData() gives -1 when the record carries no relation; max() turns that into 0, the first
    // entry of the list.
    s.iliski->setCurrentIndex(std::max(0, s.iliski->findData(iliski)));
    s.iliski->setAccessibleName(QStringLiteral("%1 ilişkisi").arg(no));
    h->addWidget(s.iliski);
    s.dilekce = new QCheckBox(QStringLiteral("Dilekçede kullanıldı"));
    s.dilekce->setChecked(kayit::mantik(b, "dilekcede_kullanildi"));
    h->addWidget(s.dilekce);
    s.kaldir = new QToolButton;
    s.kaldir->setObjectName(QStringLiteral("ikon_dugme"));
    s.kaldir->setIcon(ikon(QStringLiteral("x"), QStringLiteral("ink-muted")));
    s.kaldir->setToolTip(QStringLiteral("Bağı kaldır"));
    s.kaldir->setCursor(Qt::PointingHandCursor);
    s.kaldir->setFocusPolicy(Qt::StrongFocus);
    s.kaldir->setAccessibleName(QStringLiteral("Bağı kaldır: %1").arg(no));
    h->addWidget(s.kaldir);

    // s is a local that ends with this method, so the handlers capture copies of the id and the
    // two pointers, not s itself.
    const QString dosya_id = s.dosya_id;
    QComboBox* kutu = s.iliski;
    QCheckBox* isaret = s.dilekce;
    // activated, like clicked below, comes from the user alone; selecting an entry in code does
    // not send anything. Either control sends both values, because the server call takes relation
    // and mark together.
    connect(kutu, &QComboBox::activated, this, [this, dosya_id, kutu, isaret] {
        bagi_guncelle(dosya_id, kutu->currentData().toString(), isaret->isChecked());
    });
    connect(isaret, &QCheckBox::clicked, this, [this, dosya_id, kutu, isaret] {
        bagi_guncelle(dosya_id, kutu->currentData().toString(), isaret->isChecked());
    });
    connect(s.kaldir, &QToolButton::clicked, this, [this, dosya_id] { bagi_kaldir(dosya_id); });
    bag_satirlari.append(s);
    return w;
}

// Stores the relation and the mark of an existing link through the same call that bagla() uses for
// a new one. On success nothing is reloaded, as the controls already show the values just sent.
void KararPenceresi::bagi_guncelle(const QString& dosya_id, const QString& iliski, bool dilekcede)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const QString id = id_;
    calistir(
        this, [api, id, dosya_id, iliski, dilekcede]() { return api->karar_bagla(id, dosya_id, iliski, dilekcede); },
        [this](Kayit) { emit degisti(); },
        [this](const Hata& h) {
            _hata(this, KARAR_BASLIGI)(h);
            // The boxes go back to what the server keeps.
            yukle();
        });
}

// Reloads only after success, which is when the row has to go. After a failure the row still
// matches the link, so the message is enough.
void KararPenceresi::bagi_kaldir(const QString& dosya_id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const QString id = id_;
    calistir(
        this, [api, id, dosya_id]() { return api->karar_bagi_kaldir(id, dosya_id); },
        [this](Kayit) {
            emit degisti();
            yukle();
        },
        _hata(this, KARAR_BASLIGI));
}

void KararPenceresi::bagla()
{
    const std::optional<QString> dosya = dosya_secici ? dosya_secici->secili() : std::nullopt;
    // An empty id and the selector's YENI entry name no existing case file, so they are treated
    // like no choice at all.
    if (!dosya || dosya->isEmpty() || *dosya == DosyaSecici::YENI) {
        kancalar::bilgi(this, KARAR_BASLIGI, QStringLiteral("Önce dosyayı seç."));
        return;
    }
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // The suggestion has served its purpose; kept, it would select the same case file again in the
    // selector built by the reload.
    oneri_.reset();
    const QString iliski = yeni_iliski->secili().isEmpty() ? QStringLiteral("bilgi") : yeni_iliski->secili();
    const QString id = id_;
    const QString dosya_id = *dosya;
    // Blocks a second click while the request runs. On success the reload brings a new, enabled
    // button; on failure the old one is enabled again.
    bagla_dugmesi->setEnabled(false);
    // Another reload can delete the button before the answer is there. The guarded pointer is null
    // in that case, and the error handler skips it.
    QPointer<QPushButton> dugme = bagla_dugmesi;
    calistir(
        this, [api, id, dosya_id, iliski]() { return api->karar_bagla(id, dosya_id, iliski, false); },
        [this](Kayit) {
            emit degisti();
            yukle();
        },
        [this, dugme](const Hata& h) {
            if (dugme)
                dugme->setEnabled(true);
            _hata(this, KARAR_BASLIGI)(h);
        });
}

// Opens the form on the record last shown, so it does nothing until one has been loaded. The
// result is true only if the form ended with a result; cancelling changes nothing and triggers no
// reload.
bool KararPenceresi::duzenle()
{
    if (!karar_)
        return false;
    KararFormu form(*karar_, this);
    form.exec();
    if (!form.sonuc)
        return false;
    emit degisti();
    yukle();
    return true;
}

// Asks for confirmation before anything is sent and closes the window once the server has deleted
// the decision. After a failure the window stays open with the record still in it.
void KararPenceresi::sil()
{
    if (!karar_)
        return;
    if (!kancalar::soru(this, QStringLiteral("Kararı sil"),
                        QStringLiteral("Bu karar Kütüphane'den ve bağlı olduğu dosyalardan kaldırılsın mı? 30 gün boyunca "
                                       "Ayarlar > İşlem geçmişi'nden geri alınabilir.")))
        return;
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const QString id = id_;
    calistir(
        this, [api, id]() { return api->karar_sil(id); },
        [this](Kayit) {
            // Emitted before accept(), so a caller waiting in exec(), such as
            // DosyaKararlari::ac(), knows of the change when exec() returns. There is no reload,
            // as the record is no longer there to show.
            emit degisti();
            accept();
        },
        _hata(this, KARAR_BASLIGI));
}
