/*
 * Shows one case file as a full page and lets the user act on it. The constructor builds the
 * lasting top bar and an empty scrolling column; goster() stores the record in dosya_, clears the
 * column and builds all sections again from the record. The flow of hearings, deadlines and papers
 * is not in that record: akisi_yukle() fetches it in the background and akisi_goster() fills the
 * place akis_karti() left for it. Forms opened from the page load the flow again after a save.
 * Handlers read dosya_ when they run, so goster() must come before anything that needs a case
 * file, and answers that arrive late are checked against the id still shown.
 */
#include "dosya/dosya_karti.h"

#include "rehber/vekalet_ekrani.h"
#include "ajanda/sure_formu.h"
#include "ajanda/takvim_formu.h"
#include "ajanda/evrak_formu.h"
#include "ajanda/tebligat_okuyucu.h"

#include "baglantilar/paylasim.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/kancalar.h"
#include "dosya/kisi_secici.h"
#include "hesaplama/hesaplama_penceresi.h"
#include "kutuphane/dosya_kararlari.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "stil.h"
#include "tarih.h"
#include "yazi/dosya_yazilari.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// {tarih} is a plain token that tebligat_bandi() replaces with the creation date. Keep it letter
// for letter when rewording; otherwise nothing is replaced and the date is missing from the band.
const QString DosyaKarti::TEBLIGAT_BANDI = QStringLiteral(
    "Bu dosya, kayıtlı dosyalarında olmayan bir esas numarasıyla gelen tebliğ mazbatasından {tarih} günü otomatik "
    "açıldı. Yalnız numara ve mahkeme biliniyor; taraflar, konu ve diğer bilgiler eksik. Tamamlamak için tıkla "
    "(kaydedince bu uyarı kalkar).");

// The main number wins: "2024/15" gives "2024/15 E.". With no main number, or one whose esas_no is
// empty, the title falls back to the file's own number, so no "7" gives "Dosya 7".
QString dosya_basligi(const Kayit& dosya)
{
    const auto n = ana_numara(dosya);
    const QString esas = n ? kayit::metin(*n, "esas_no") : QString();
    return esas.isEmpty() ? QStringLiteral("Dosya ") + kayit::metin(dosya, "no") : esas + QStringLiteral(" E.");
}

// Builds the conflict warning for one person. The two sides are mirrored: if bu_dosyada is
// "muvekkil", the person is the client here and the opposing side in the other files; any other
// value reads the opposite way.
QString uyari_metni(const Kayit& u)
{
    QStringList nolar = kayit::metinler(u, "diger_dosya_nolari");
    QString sayilar;
    // value(0) gives an empty string for an empty list, where last() would be out of bounds. From
    // two numbers on, the last one is joined with "ve": 12, 15, 20 becomes "12, 15 ve 20".
    if (nolar.size() <= 1)
        sayilar = nolar.value(0);
    else
        sayilar = QStringList(nolar.mid(0, nolar.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" ve ") + nolar.last();
    const bool muvekkil = kayit::metin(u, "bu_dosyada") == QLatin1String("muvekkil");
    const QString burada = muvekkil ? QStringLiteral("müvekkilin") : QStringLiteral("karşı tarafta");
    const QString orada = muvekkil ? QStringLiteral("karşı tarafta") : QStringLiteral("müvekkilin");
    return kayit::metin(u, "kisi") + QStringLiteral(" bu dosyada ") + burada + QStringLiteral("; ") + sayilar +
           QStringLiteral(" numaralı dosyada ") + orada +
           QStringLiteral(". Çıkar çatışmasını kontrol et (Avukatlık Kanunu md. 38).");
}

// Gives the colour category for the status chip. A status other than these two, an empty one
// included, gets the neutral colour.
QString durum_rengi(const QString& durum)
{
    if (durum == QLatin1String("derdest"))
        return QStringLiteral("takvim");
    if (durum == QLatin1String("kesinlesti"))
        return QStringLiteral("evrak");
    return QStringLiteral("notr");
}

namespace {

// 150000 → "150.000,00 ₺": always two decimals, also for 0.
QString iki_haneli_para(double tutar)
{
    // The sign is set aside and put back at the end, so the grouping below counts digits only.
    // With it left in, "-150" would have four characters and get a point right after the sign.
    const bool eksi = tutar < 0;
    // QString::number writes a point as decimal mark whatever the locale, so the split at '.'
    // holds: 1234567.5 becomes "1234567.50", then "1234567" and "50".
    QString s = QString::number(std::fabs(tutar), 'f', 2);
    QString tam = s.section(u'.', 0, 0);
    const QString kurus = s.section(u'.', 1, 1);
    // Points go in from the right, so the positions still to come don't shift. "1234567" gets one
    // at 4, then at 1, giving "1.234.567". The test i > 0 keeps a three-digit number from starting
    // with a point.
    for (qsizetype i = tam.size() - 3; i > 0; i -= 3)
        tam.insert(i, u'.');
    return (eksi ? QStringLiteral("−") : QString()) + tam + u',' + kurus + QStringLiteral(" ₺");
}

// Only the first ten characters count, so a time part is dropped: "2024-03-05T10:00" becomes
// "05.03.2024". Text that doesn't split into three parts comes back unchanged; an empty date stays
// empty, and bilgiler_karti() then leaves its row out.
QString gun_ay_yil(const QString& iso)
{
    const QStringList p = iso.left(10).split(u'-');
    if (p.size() != 3)
        return iso;
    return p[2] + u'.' + p[1] + u'.' + p[0];
}

QLabel* baslik_etiketi(const QString& metin_) { return etiket(metin_, QStringLiteral("section")); }

// Label/value rows: label 110 px wide in caption, value wrapped.
void bilgi_satiri(QGridLayout* g, const QString& baslik, const QString& deger)
{
    // The grid's row count grows as rows are added, so each call lands below the one before and
    // callers need no counter of their own.
    const int r = g->rowCount();
    auto* b = etiket(baslik, QStringLiteral("caption"), true, true);   // long authority names wrap
    b->setFixedWidth(110);
    g->addWidget(b, r, 0, Qt::AlignTop);
    g->addWidget(etiket(deger, QStringLiteral("body"), false, true), r, 1);
}

// A flow row as a flat button whose children let clicks through.
class AkisSatiri : public QPushButton
{
public:
    // Makes the row with an empty horizontal layout; akisi_goster() puts the icon, date, title and
    // chip into duzen.
    explicit AkisSatiri(QWidget* ust = nullptr) : QPushButton(ust)
    {
        setObjectName(QStringLiteral("akis_satiri"));
        setCursor(Qt::PointingHandCursor);
        duzen = new QHBoxLayout(this);
        duzen->setContentsMargins(8, 8, 8, 8);
        duzen->setSpacing(10);
    }
    // A push button measures itself by its own text and icon, and this one has neither. Both hints
    // therefore come from the layout; without them the row would not grow to fit its children.
    QSize sizeHint() const override { return duzen->sizeHint(); }
    QSize minimumSizeHint() const override { return duzen->minimumSize(); }
    QHBoxLayout* duzen;
};

} // namespace

// Builds only what outlives a change of record: the top bar and the scroll area. The signals are
// connected once here, and goster() touches no part of the bar except the visibility of the share
// button.
DosyaKarti::DosyaKarti(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    auto* ust_cubuk = new QHBoxLayout;
    geri_dugmesi = new QPushButton(QStringLiteral(" Dosyalar"));
    geri_dugmesi->setObjectName(QStringLiteral("baglanti"));
    geri_dugmesi->setIcon(ikon(QStringLiteral("arrow-left"), QStringLiteral("brand")));
    geri_dugmesi->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(geri_dugmesi);
    ust_cubuk->addWidget(geri_dugmesi);
    ust_cubuk->addStretch(1);
    hesapla_dugmesi = new QPushButton(QStringLiteral(" Hesapla"));
    hesapla_dugmesi->setIcon(ikon(QStringLiteral("calculator")));
    hesapla_dugmesi->setToolTip(
        QStringLiteral("Faiz, dava açılış masrafı, vekâlet ücreti, icra kapak hesabı (dosyanın bilgileriyle)"));
    dugme_adi_ver(hesapla_dugmesi);
    ust_cubuk->addWidget(hesapla_dugmesi);
    paylas_dugmesi = new QPushButton(QStringLiteral(" Paylaş"));
    paylas_dugmesi->setIcon(ikon(QStringLiteral("share-network")));
    dugme_adi_ver(paylas_dugmesi);
    ust_cubuk->addWidget(paylas_dugmesi);
    duzenle_dugmesi = new QPushButton(QStringLiteral(" Düzenle"));
    duzenle_dugmesi->setIcon(ikon(QStringLiteral("pencil-simple")));
    dugme_adi_ver(duzenle_dugmesi);
    ust_cubuk->addWidget(duzenle_dugmesi);
    diger_dugmesi = new QToolButton;
    diger_dugmesi->setObjectName(QStringLiteral("ikon_dugme"));
    diger_dugmesi->setIcon(ikon(QStringLiteral("dots-three"), QStringLiteral("ink-muted")));
    diger_dugmesi->setIconSize(QSize(18, 18));
    diger_dugmesi->setToolTip(QStringLiteral("Diğer"));
    dugme_adi_ver(diger_dugmesi);
    // The button has no action of its own, so a press opens the menu at once.
    diger_dugmesi->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(diger_dugmesi);
    QAction* sil_eylemi = menu->addAction(ikon(QStringLiteral("trash"), QStringLiteral("sure-ink")), QStringLiteral("Sil"));
    diger_dugmesi->setMenu(menu);
    ust_cubuk->addWidget(diger_dugmesi);
    d->addLayout(ust_cubuk);

    auto* govde = new QWidget;
    govde->setObjectName(QStringLiteral("saydam"));
    icerik = new QVBoxLayout(govde);
    icerik->setContentsMargins(0, 0, 8, 0);
    icerik->setSpacing(12);
    d->addWidget(_kaydirilabilir(govde), 1);

    connect(geri_dugmesi, &QPushButton::clicked, this, &DosyaKarti::geri);
    // dosya_ is empty until the first goster(), hence the test here and in the other handlers.
    connect(duzenle_dugmesi, &QPushButton::clicked, this, [this] {
        if (dosya_)
            emit duzenle(*dosya_);
    });
    connect(paylas_dugmesi, &QPushButton::clicked, this, &DosyaKarti::paylas);
    connect(hesapla_dugmesi, &QPushButton::clicked, this, [this] {
        if (dosya_)
            hesaplama_ac(this, dosya_, QStringLiteral("faiz"));
    });
    connect(sil_eylemi, &QAction::triggered, this, &DosyaKarti::sil);
    // The card listens to its own signal. akis_kaydini_ac() emits it for each kind it has no form
    // for, and papers are picked up here; other kinds are left to outside listeners.
    connect(this, &DosyaKarti::akis_kaydi_acildi, this, [this](const QString& tur, const QString& id) {
        if (tur == QLatin1String("evrak"))
            evrak_ac(id);
    });
}

// Rebuilds the page from top to bottom for the given record. It is also the way to refresh:
// bekleyeni_kaldir() passes the updated record back in here.
void DosyaKarti::goster(const Kayit& d)
{
    // Stored before the sections are built, because the button handlers and akisi_yukle() at the
    // end work from dosya_, not from d.
    dosya_ = d;
    duzeni_bosalt(icerik);
    // These pointed into the sections just cleared. They stay null until akis_karti() and
    // bos_bolum() set them again below, and akisi_goster() tests for that.
    akis_alani = yazilar_alani = vekalet_alani = kararlar_alani = nullptr;

    icerik->addWidget(baslik_satiri(d));
    const QString kol = kayit::metin(d, "yargi_kolu");
    // Joins court unit, branch name and subject, leaving out the empty ones so that no separator
    // stands alone: a file with a unit and a subject but no branch reads "unit · subject". If all
    // three are empty, a hint takes the line's place.
    QStringList alt;
    for (const QString& p : {kayit::metin(d, "birim"), _ad("yargi_kollari", QString(), kol), kayit::metin(d, "konu")})
        if (!p.isEmpty())
            alt.append(p);
    icerik->addWidget(etiket(alt.isEmpty() ? QStringLiteral("Birim bilgisi girilmedi") : alt.join(QStringLiteral(" · ")),
                             QStringLiteral("body"), true, true));

    // Only the owner shares: a case file shared with the user carries the band instead, and office
    // staff share nothing of their own.
    const bool paylasilan = kayit::mantik(d, "paylasilan");
    paylas_dugmesi->setVisible(!paylasilan && !oturum().calisan_mi());
    if (paylasilan)
        icerik->addWidget(paylasilan_bandi(d));

    if (kayit::metin(d, "otomatik_kaynak") == QLatin1String("tebligat"))
        icerik->addWidget(tebligat_bandi(d));
    // One band for each warning in the record; an empty list adds nothing.
    for (const Kayit& u : kayit::liste(d, "uyarilar")) {
        auto* bant = new QFrame;
        bant->setObjectName(QStringLiteral("uyari"));
        auto* bd = new QHBoxLayout(bant);
        bd->setContentsMargins(12, 8, 12, 8);
        bd->addWidget(etiket(uyari_metni(u), QStringLiteral("caption"), false, true));
        icerik->addWidget(bant);
    }

    // Two columns of equal width. The note card takes the lower right cell only when there is a
    // note; otherwise that cell stays empty and the numbers card keeps its half.
    auto* izgara = new QGridLayout;
    izgara->setSpacing(12);
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(1, 1);
    izgara->addWidget(kisiler_karti(d), 0, 0);
    izgara->addWidget(bilgiler_karti(d), 0, 1);
    izgara->addWidget(numaralar_karti(d), 1, 0);
    const QString not_ = kayit::metin(d, "aciklama");
    if (!not_.isEmpty()) {
        auto* k = new Kart;
        k->icerik->addWidget(baslik_etiketi(QStringLiteral("Not")));
        k->icerik->addWidget(etiket(not_, QStringLiteral("body"), false, true));
        k->icerik->addStretch(1);
        izgara->addWidget(k, 1, 1);
    }
    icerik->addLayout(izgara);

    icerik->addWidget(akis_karti());
    // Sections whose content comes from other modules: empty places they fill.
    icerik->addWidget(bos_bolum(QStringLiteral("Yazılar"), &yazilar_alani));
    // yazilar_alani was set by the bos_bolum() call just above, so that call has to come first.
    // The same order holds for the two sections that follow.
    yazilar_alani->addWidget(new DosyaYazilari(kayit::metin(d, "id")));
    auto* vekalet = bos_bolum(QStringLiteral("Vekâletnameler"), &vekalet_alani);
    vekalet->setMinimumHeight(150);
    icerik->addWidget(vekalet);
    auto* vekaletler = new VekaletListesi(false);   // the powers naming this case file
    vekalet_alani->addWidget(vekaletler);
    vekaletler->suz(QString(), kayit::metin(d, "id"));
    icerik->addWidget(bos_bolum(QStringLiteral("Emsal kararlar"), &kararlar_alani));
    {
        // The case file's decisions and the way to link one.
        auto* kararlar = new DosyaKararlari(kayit::metin(d, "id"));
        auto* bagla = new QPushButton(QStringLiteral(" Karar bağla"));
        bagla->setIcon(ikon(QStringLiteral("books")));
        bagla->setFont(yazi(QStringLiteral("caption")));
        bagla->setCursor(Qt::PointingHandCursor);
        dugme_adi_ver(bagla);
        connect(bagla, &QPushButton::clicked, kararlar, &DosyaKararlari::bagla);
        auto* satir = new QHBoxLayout;
        satir->setContentsMargins(0, 0, 0, 0);
        satir->addWidget(bagla);
        satir->addStretch(1);
        kararlar_alani->setSpacing(6);
        kararlar_alani->addLayout(satir);
        kararlar_alani->addWidget(kararlar);
    }
    icerik->addStretch(1);
    // Comes last because the answer is drawn into akis_alani, which akis_karti() created above.
    // The page is shown at once and the flow follows when the server replies.
    akisi_yukle();
}

void DosyaKarti::paylas()
{
    if (!dosya_)
        return;
    DosyayiPaylas d(*dosya_, this);
    d.exec();
}

// Title, status chip and, while a reasoned decision is awaited, a second chip with a link to clear
// it. An empty status gets no chip.
QWidget* DosyaKarti::baslik_satiri(const Kayit& d)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(etiket(dosya_basligi(d), QStringLiteral("page-title")));
    const QString durum = kayit::metin(d, "durum");
    if (!durum.isEmpty())
        h->addWidget(cip(bicim::tr_kucuk(_ad("durumlar", QString(), durum)), durum_rengi(durum)));
    // The link calls bekleyeni_kaldir(), which redraws the whole card from the server's answer;
    // that is how the chip and the link go away, so neither is removed by hand.
    if (kayit::metin(d, "bekleyen") == QLatin1String("gerekceli_karar")) {
        auto* c = cip(QStringLiteral("gerekçeli karar bekleniyor"), QStringLiteral("sure"));
        c->setToolTip(QStringLiteral("Kısa karar okundu. Gerekçeli kararı (ya da tebliğ mazbatasını) bırakınca program "
                                     "istinaf / temyiz mi, kesinleşti mi diye sorar."));
        h->addWidget(c);
        auto* kaldir = new QPushButton(QStringLiteral("işareti kaldır"));
        kaldir->setObjectName(QStringLiteral("baglanti"));
        kaldir->setFont(yazi(QStringLiteral("caption")));
        kaldir->setCursor(Qt::PointingHandCursor);
        connect(kaldir, &QPushButton::clicked, this, &DosyaKarti::bekleyeni_kaldir);
        h->addWidget(kaldir);
    }
    h->addStretch(1);
    return w;
}

QWidget* DosyaKarti::tebligat_bandi(const Kayit& d)
{
    auto* bant = new QFrame;
    bant->setObjectName(QStringLiteral("uyari"));
    bant->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(bant);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(10);
    auto* simge = new QLabel;
    simge->setPixmap(ikon(QStringLiteral("envelope-open"), QStringLiteral("sure-ink")).pixmap(18, 18));
    h->addWidget(simge, 0, Qt::AlignTop);
    const QString olusturma = kayit::metin(d, "olusturma");
    // A record without a creation time reads "bugün", so the sentence still works.
    const QString tarih_ = olusturma.isEmpty() ? QStringLiteral("bugün") : tarih::goster(olusturma);
    // replace() changes the string it is called on, so it works on a copy and the constant keeps
    // its token for the next band.
    h->addWidget(etiket(QString(TEBLIGAT_BANDI).replace(QStringLiteral("{tarih}"), tarih_), QStringLiteral("caption"), false, true), 1);
    h->addWidget(etiket(QStringLiteral("Bilgileri tamamla →"), QStringLiteral("caption-strong")));
    // A release inside the band asks for the form; the band is rebuilt with each record.
    class Tiklama : public QObject
    {
    public:
        // The filter is a child of the band and is deleted with it, so rebuilding the page leaves
        // no old filters behind.
        Tiklama(QFrame* bant_, DosyaKarti* kart) : QObject(bant_), bant(bant_), kart(kart) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Reacts on release, and only with the left button inside the band, so a press can be
            // called off by dragging away. Returning false lets the event go on to the band as
            // usual.
            if (e->type() == QEvent::MouseButtonRelease) {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() == Qt::LeftButton && bant->rect().contains(m->position().toPoint()) && kart->dosya())
                    emit kart->duzenle(*kart->dosya());
            }
            return false;
        }
        QFrame* bant;
        DosyaKarti* kart;
    };
    bant->installEventFilter(new Tiklama(bant, this));
    return bant;
}

// One button per party, each leading to that person's record through kisiye_git(). With no parties
// the card shows a hint instead.
QWidget* DosyaKarti::kisiler_karti(const Kayit& d)
{
    auto* k = new Kart;
    k->icerik->addWidget(baslik_etiketi(QStringLiteral("İlgili kişiler")));
    const Kayit taraflar = kayit::liste(d, "taraflar");
    if (taraflar.empty()) {
        k->icerik->addWidget(etiket(QStringLiteral("Kimse eklenmedi. Düzenle'den ekle."), QStringLiteral("body"), true, true));
    } else {
        // Role names depend on the branch, so they are fetched for this file's branch once, before
        // the loop.
        const Secenekler roller = rol_adlari(kayit::metin(d, "yargi_kolu"));
        auto* alan_ = new QWidget;
        alan_->setObjectName(QStringLiteral("saydam"));
        auto* akis = new AkisDuzeni(6, alan_);
        for (const Kayit& t : taraflar) {
            const bool muvekkil = kayit::mantik(t, "muvekkil_mi", false);
            const QString rol = kayit::metin(t, "rol");
            // trimmed() removes the joining space when one of the two names is empty, so a party
            // with only "ad" shows no gap before the dot.
            QString metin_ = (kayit::metin(t, "ad") + u' ' + kayit::metin(t, "soyad")).trimmed() + QStringLiteral(" · ") +
                             bicim::tr_kucuk(rol_adi(roller, rol));
            if (muvekkil)
                metin_ += QStringLiteral(" · müvekkil");
            // The colours follow both the client flag and the role, so they are set on each button
            // rather than taken from the shared style.
            const KategoriRenkleri r = kategori_renkleri(taraf_kategorisi(muvekkil, rol));
            auto* b = new QPushButton(metin_);
            b->setObjectName(QStringLiteral("taraf_dugmesi"));
            b->setFont(yazi(QStringLiteral("caption")));
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: %3px; "
                                            "padding: 3px 10px; }")
                                 .arg(renk(r.dolgu), renk(r.yazi))
                                 .arg(kose_yaricapi(12, b->font(), 3)));
            // Copied out because the click comes long after the loop, when t no longer exists.
            const QString kisi_id = kayit::metin(t, "kisi_id");
            connect(b, &QPushButton::clicked, this, [this, kisi_id] { emit kisiye_git(kisi_id); });
            akis->addWidget(b);
        }
        k->icerik->addWidget(alan_);
    }
    k->icerik->addStretch(1);
    return k;
}

// Rows come in two kinds: those added through varsa disappear when empty, while the recess row,
// and custody in criminal matters, are shown with a default when the record doesn't say.
QWidget* DosyaKarti::bilgiler_karti(const Kayit& d)
{
    auto* k = new Kart;
    k->icerik->addWidget(baslik_etiketi(QStringLiteral("Bilgiler")));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    const QString kol = kayit::metin(d, "yargi_kolu");
    auto varsa = [&](const QString& baslik, const QString& deger) {
        if (!deger.isEmpty())
            bilgi_satiri(g, baslik, deger);
    };
    varsa(QStringLiteral("Usul"), _ad("usuller", kol, kayit::metin(d, "usul")));
    varsa(QStringLiteral("Aşama"), _ad("asamalar", kol, kayit::metin(d, "asama")));
    varsa(QStringLiteral("Geliş türü"), _ad("gelis_turleri", QString(), kayit::metin(d, "gelis_turu")));
    // Tests whether a value is present, not whether it is above zero: a value of 0 shows as "0,00
    // ₺", and only a missing one leaves the row out.
    if (const auto t = kayit::gercek_belki(d, "deger"))
        bilgi_satiri(g, QStringLiteral("Dava değeri"), iki_haneli_para(*t));
    // The fallback is true, so a file that says nothing about the recess is shown as subject to
    // it. Changing it would alter what such files display.
    bilgi_satiri(g, QStringLiteral("Adli tatil"),
                 kayit::mantik(d, "adli_tatile_tabi", true) ? QStringLiteral("Tabi") : QStringLiteral("Tabi değil"));
    varsa(QStringLiteral("Açılış"), gun_ay_yil(kayit::metin(d, "acilis_tarihi")));
    // Custody and length of sentence are shown only for criminal cases and investigations.
    if (kol == QLatin1String("ceza") || kol == QLatin1String("sorusturma")) {
        bilgi_satiri(g, QStringLiteral("Tutukluluk"),
                     kayit::mantik(d, "tutuklu", false) ? QStringLiteral("Tutuklu") : QStringLiteral("Tutuksuz"));
        QStringList parcalar;
        // Zero parts are skipped: 2 years, 0 months, 15 days gives "2 yıl 15 gün". If all three
        // are zero the list is empty, and varsa drops the row. The units contain Turkish letters,
        // hence fromUtf8.
        for (const auto& [anahtar, birim] : {std::pair{"ceza_yil", "yıl"}, std::pair{"ceza_ay", "ay"}, std::pair{"ceza_gun", "gün"}})
            if (const qint64 n = kayit::tam(d, anahtar, 0); n != 0)
                parcalar.append(QString::number(n) + u' ' + QString::fromUtf8(birim));
        varsa(QStringLiteral("Ceza süresi"), parcalar.join(u' '));
    }
    g->setColumnStretch(1, 1);
    k->icerik->addLayout(g);
    k->icerik->addStretch(1);
    return k;
}

QWidget* DosyaKarti::numaralar_karti(const Kayit& d)
{
    auto* k = new Kart;
    k->icerik->addWidget(baslik_etiketi(QStringLiteral("Numaralar")));
    const Kayit numaralar = kayit::liste(d, "numaralar");
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    int satir = 0;
    // One row per authority, holding whichever of the numbers and the court unit are filled in,
    // for example "2024/15 E. · 2025/3 K. · unit". An entry with none of them still gets its row,
    // with the authority's name alone.
    for (const Kayit& n : numaralar) {
        QStringList p;
        if (const QString e = kayit::metin(n, "esas_no"); !e.isEmpty())
            p.append(e + QStringLiteral(" E."));
        if (const QString kn = kayit::metin(n, "karar_no"); !kn.isEmpty())
            p.append(kn + QStringLiteral(" K."));
        if (const QString b = kayit::metin(n, "birim"); !b.isEmpty())
            p.append(b);
        bilgi_satiri(g, _ad("makamlar", QString(), kayit::metin(n, "makam")), p.join(QStringLiteral(" · ")));
        ++satir;
    }
    g->setColumnStretch(1, 1);
    if (satir == 0)
        k->icerik->addWidget(etiket(QStringLiteral("Numara girilmedi."), QStringLiteral("body"), true));
    else
        k->icerik->addLayout(g);
    k->icerik->addStretch(1);
    return k;
}

// Builds the frame of the flow: heading, add buttons and an empty area. The rows come later from
// akisi_goster(), so a reload replaces only the area and leaves the buttons in place.
QWidget* DosyaKarti::akis_karti()
{
    auto* k = new Kart;
    auto* ust = new QHBoxLayout;
    ust->addWidget(baslik_etiketi(QStringLiteral("Dosya akışı")));
    ust->addStretch(1);
    auto akis_dugmesi = [ust](const QString& metin_, const QString& simge) {
        auto* b = new QPushButton(metin_);
        b->setIcon(ikon(simge));
        b->setFont(yazi(QStringLiteral("caption")));
        b->setCursor(Qt::PointingHandCursor);
        dugme_adi_ver(b);
        ust->addWidget(b);
        return b;
    };
    // Both members are set anew on each rebuild, so they refer to the buttons of the card now
    // being built.
    takvim_dugmesi = akis_dugmesi(QStringLiteral(" Takvim"), QStringLiteral("calendar-blank"));
    sure_dugmesi = akis_dugmesi(QStringLiteral(" Süre"), QStringLiteral("hourglass-medium"));
    connect(takvim_dugmesi, &QPushButton::clicked, this, &DosyaKarti::yeni_takvim);
    connect(sure_dugmesi, &QPushButton::clicked, this, &DosyaKarti::yeni_sure);
    ust->addWidget(evrak_dugmesi());
    k->icerik->addLayout(ust);
    auto* alan_ = new QWidget;
    alan_->setObjectName(QStringLiteral("saydam"));
    akis_alani = new QVBoxLayout(alan_);
    akis_alani->setContentsMargins(0, 0, 0, 0);
    akis_alani->setSpacing(0);
    k->icerik->addWidget(alan_);
    return k;
}

// Returns the card for the caller to place and hands the layout inside it back through alan_,
// which is written without a test and so must not be null.
QWidget* DosyaKarti::bos_bolum(const QString& baslik, QVBoxLayout** alan_)
{
    auto* k = new Kart;
    k->setObjectName(QStringLiteral("kart"));
    k->icerik->addWidget(baslik_etiketi(baslik));
    auto* ic = new QWidget;
    ic->setObjectName(QStringLiteral("saydam"));
    *alan_ = new QVBoxLayout(ic);
    (*alan_)->setContentsMargins(0, 0, 0, 0);
    k->icerik->addWidget(ic);
    k->icerik->addStretch(1);
    return k;
}

// Fetches the flow of the shown file in the background; without a client or a case file it does
// nothing. The client and the id are copied into the task, so the task doesn't read dosya_ while
// it runs. A failed load leaves the area as it was.
void DosyaKarti::akisi_yukle()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || !dosya_)
        return;
    const QString id = kayit::metin(*dosya_, "id");
    // Each load takes the next number. If loads 4 and 5 are both under way and 4 answers last, it
    // no longer matches the counter and is dropped, so older rows can't replace newer ones.
    const quint64 sira = ++akis_sirasi_;
    calistir(
        this, [api, id]() { return api->dosya_akisi(id); },
        [this, sira, id](Kayit c) {
            // Only the newest load of the case file still shown counts.
            if (sira == akis_sirasi_ && dosya_ && kayit::metin(*dosya_, "id") == id)
                akisi_goster(kayit::liste(c, "akis"));
        },
        [](const Hata&) {});
}

// Replaces the whole list with the given entries, or with a hint when there are none. The rows
// appear in the order received; nothing is sorted here.
void DosyaKarti::akisi_goster(const Kayit& akis)
{
    if (!akis_alani)
        return;
    duzeni_bosalt(akis_alani);
    if (akis.empty()) {
        akis_alani->addWidget(etiket(QStringLiteral("Bu dosyada henüz duruşma, süre ya da evrak yok. Yukarıdaki düğmelerle ekle."),
                                     QStringLiteral("body"), true, true));
        return;
    }
    for (const Kayit& o : akis) {
        const QString tur = kayit::metin(o, "tur");
        auto* satir = new AkisSatiri;
        // Icon and colour by kind of entry, built once and kept. A kind not listed falls back to
        // the muted file icon.
        static const QHash<QString, std::pair<QString, QString>> SIMGE = {
            {"takvim", {"calendar-blank", "takvim-ink"}}, {"sure", {"hourglass-medium", "sure-ink"}}, {"evrak", {"file-text", "evrak-ink"}}};
        const auto simge_ = SIMGE.value(tur, {"file-text", "ink-muted"});
        auto* s = new QLabel;
        s->setPixmap(ikon(simge_.first, simge_.second).pixmap(18, 18));
        s->setFixedSize(18, 18);
        satir->duzen->addWidget(s);
        // A date the server could not give as a date shows as "—" instead of ending the flow.
        const std::optional<QDate> gun = tarih::gun_ya_da_yok(kayit::metin(o, "tarih"));
        auto* t = etiket(gun ? tarih::kisa(gun) : QStringLiteral("—"), QStringLiteral("caption"), true);
        // 80 px, or what a date needs at a larger text size.
        t->setFixedWidth(std::max(80, t->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 4));
        satir->duzen->addWidget(t);
        satir->duzen->addWidget(etiket(kayit::metin(o, "baslik"), QStringLiteral("body")), 1);
        QLabel* c = nullptr;
        if (tur == QLatin1String("sure")) {
            // An open deadline shows the days left, counted from today: three days ahead gives 3,
            // yesterday gives -1. Without a readable date kalan stays empty, and both the text and
            // the colour are chosen for that case. Any status other than "bekliyor" shows as done.
            if (kayit::metin(o, "durum") == QLatin1String("bekliyor")) {
                std::optional<qint64> kalan;
                if (gun)
                    kalan = tarih::bugun().daysTo(*gun);
                c = cip(tarih::kalan_metni(kalan), tarih::kalan_kategorisi(kalan));
            } else {
                c = cip(QStringLiteral("yapıldı"), QStringLiteral("notr"));
            }
        } else if (tur == QLatin1String("evrak")) {
            // The direction is shown as it stands in the record; only "gelen" gets the paper
            // colour, and an empty direction gets no chip.
            const QString yon = kayit::metin(o, "yon");
            if (!yon.isEmpty())
                c = cip(yon, yon == QLatin1String("gelen") ? QStringLiteral("evrak") : QStringLiteral("notr"));
        } else if (kayit::mantik(o, "bitti", false)) {
            c = cip(QStringLiteral("tamamlandı"), QStringLiteral("notr"));
        }
        if (c)
            satir->duzen->addWidget(c);
        // Read out as a line of the flow: date, title, state.
        QStringList ad{t->text(), kayit::metin(o, "baslik")};
        if (c)
            ad << c->text();
        satir->setAccessibleName(ad.join(QStringLiteral(", ")));
        // Must run after the last child is added, because findChildren() sees only those present.
        // A child missed here would take the mouse events on its spot instead of the row's button.
        for (QWidget* cocuk : satir->findChildren<QWidget*>())
            cocuk->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString id = kayit::metin(o, "id");
        connect(satir, &QPushButton::clicked, this, [this, tur, id] { akis_kaydini_ac(tur, id); });
        akis_alani->addWidget(satir);
    }
}

// Shared by the calendar and deadline forms: runs the dialog and reloads the flow if something
// changed. The form stays with the caller, who keeps it on the stack.
void DosyaKarti::akis_formu(QDialog& form)
{
    // `sonuc` is set by a save and by a deletion from inside the form.
    auto* f = qobject_cast<FormDiyalogu*>(&form);
    // exec() has to stand first in the condition, since sonuc is filled in while the dialog runs.
    // Cancelling ends the test there and no reload is made.
    if (form.exec() == QDialog::Accepted && f && f->sonuc)
        akisi_yukle();
}

void DosyaKarti::yeni_takvim()
{
    if (!dosya_)
        return;
    // No existing record, so the form starts a new entry tied to this case file. akis_kaydini_ac()
    // does the reverse: it passes the record and no case file id.
    TakvimFormu form(std::nullopt, kayit::metin(*dosya_, "id"), std::nullopt, window());
    akis_formu(form);
}

void DosyaKarti::yeni_sure()
{
    if (!dosya_)
        return;
    SureFormu form(std::nullopt, kayit::metin(*dosya_, "id"), window());
    akis_formu(form);
}

// Opens an entry of the flow. Calendar entries and deadlines are fetched by id and edited here;
// any other kind is passed on by signal, which brings papers to evrak_ac().
void DosyaKarti::akis_kaydini_ac(const QString& tur, const QString& id)
{
    const bool takvim = tur == QLatin1String("takvim");
    if (!takvim && tur != QLatin1String("sure")) {
        emit akis_kaydi_acildi(tur, id);
        return;
    }
    ApiIstemcisiPtr api = oturum().api;
    if (!api || id.isEmpty())
        return;
    calistir(
        this, [api, takvim, id] { return takvim ? api->takvim_getir(id) : api->sure(id); },
        [this, takvim](Kayit k) {
            // The same flag chose the request above, so the record and the form that opens it
            // match. akis_formu() then reloads the flow, and the edited row shows its new state.
            if (takvim) {
                TakvimFormu form(k, std::nullopt, std::nullopt, window());
                akis_formu(form);
            } else {
                SureFormu form(k, std::nullopt, window());
                akis_formu(form);
            }
        },
        [this](const Hata& h) { kancalar::uyari(this, QStringLiteral("Dosya akışı"), gosterilecek_metin(h)); });
}

// ---- Papers of the case file ------------------------------------------------------------------

QPushButton* DosyaKarti::evrak_dugmesi()
{
    auto* b = new QPushButton(ikon(QStringLiteral("file-text")), QStringLiteral(" Evrak"));
    b->setFont(yazi(QStringLiteral("caption")));
    b->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(b);
    connect(b, &QPushButton::clicked, this, [this] { evrak_formu(std::nullopt); });
    return b;
}

// Adds a paper when evrak is empty and edits the given one otherwise; the button and evrak_ac()
// both end up here.
void DosyaKarti::evrak_formu(const std::optional<Kayit>& evrak)
{
    if (!dosya_)
        return;
    EvrakFormu form(window(), evrak, kayit::metin(*dosya_, "id"));
    form.exec();
    // Looks at sonuc alone, not at how the dialog was closed, unlike akis_formu(). The reload only
    // starts here; the next step doesn't wait for it.
    if (form.sonuc)
        akisi_yukle();
    // Runs after every close, with or without a result, and needs the form itself, so it has to
    // come before the form goes out of scope.
    tebligat::formdan_vekaletname(this, form);
}

// Fetches the full paper before opening the form, since the flow passes on only its id. A failure
// is reported under the flow's title and no form opens.
void DosyaKarti::evrak_ac(const QString& id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    calistir(
        this, [api, id]() { return api->evrak(id); }, [this](Kayit e) { evrak_formu(e); },
        _hata(this, QStringLiteral("Dosya akışı")));
}

// Clears the "awaiting reasoned decision" mark. The request names the field with an explicit null
// instead of leaving it out, and the answer is drawn as the new record.
void DosyaKarti::bekleyeni_kaldir()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || !dosya_)
        return;
    const QString id = kayit::metin(*dosya_, "id");
    calistir(
        this, [api, id]() { return api->dosya_surec(id, Kayit{{"bekleyen", nullptr}}); },
        [this, id](Kayit d) {
            // The user may have moved to another case file while the request ran; redrawing then
            // would pull them back to the old one.
            if (dosya_ && kayit::metin(*dosya_, "id") == id)
                goster(d);
        },
        [](const Hata&) {});
}

// Asks first, then deletes in the background. On success it only emits silindi(); dosya_ and the
// page stay as they are, so leaving the card is up to the receiver.
void DosyaKarti::sil()
{
    if (!dosya_)
        return;
    if (!kancalar::soru(this, QStringLiteral("Dosyayı sil"),
                        QStringLiteral("Bu dosya silinsin mi? 30 gün boyunca Ayarlar > İşlem geçmişi > Son silinenler'den "
                                       "geri alınabilir.")))
        return;
    const QString id = kayit::metin(*dosya_, "id");
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api, id]() {
            // Tested inside the task rather than with an early return, so that a missing client
            // ends in the "Silinemedi" message like any other failure and the click doesn't go
            // unanswered.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->dosya_sil(id);
        },
        [this](Kayit) { emit silindi(); },
        [this](const Hata& h) { kancalar::uyari(this, QStringLiteral("Silinemedi"), gosterilecek_metin(h)); });
}
