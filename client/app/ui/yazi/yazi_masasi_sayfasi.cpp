/*
 * Shows the user's writings or templates as a searchable list and opens the editor for them. The
 * outer stack yigin switches between the empty card, the list card and the first loading view,
 * while the inner stack icerik switches between the table and its two empty messages. The filter,
 * the search field, showing the page and the editor's callbacks lead to yenile(), which fetches in
 * the background and lets listeyi_doldur() choose both views. Requests are numbered, so a late
 * answer cannot replace a newer one. Without a server connection the page stays on the empty card.
 */
#include "yazi/yazi_masasi_sayfasi.h"

#include "bicim.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString BASLIK = QStringLiteral("Yazı masası");

// The keys are used again in liste_karti_yap(), to find the two buttons and to tell which filter
// was clicked, so they must be changed together.
const FiltreSecenekleri& YAZI_FILTRELERI()
{
    static const FiltreSecenekleri f = {{QStringLiteral("yazilar"), QStringLiteral("Yazılar")},
                                        {QStringLiteral("sablonlar"), QStringLiteral("Şablonlar")}};
    return f;
}

// The button is created without a parent; the layout it is added to gives it one, and with it an
// owner.
QPushButton* baslik_dugmesi(const QString& metin, const QString& simge, const QString& simge_rengi, bool birincil)
{
    auto* b = new QPushButton(metin);
    if (birincil)
        b->setObjectName(QStringLiteral("birincil"));
    b->setIcon(ikon(simge, simge_rengi));
    b->setFont(yazi(QStringLiteral("body-strong")));
    b->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(b);
    return b;
}

} // namespace

YaziMasasiSayfasi::YaziMasasiSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    yigin = new QStackedWidget;
    d->addWidget(yigin);
    // The pages must be added in the order of the Gorunum values, because gorunum() casts the
    // stack's index and setCurrentIndex() is called with those names.
    yigin->addWidget(bos_kart_yap());
    yigin->addWidget(liste_karti_yap());
    ilk_yukleme = new IlkYukleme;
    yigin->addWidget(ilk_yukleme);
    connect(ilk_yukleme, &IlkYukleme::tekrar_dene, this, &YaziMasasiSayfasi::yenile);
    // Serverless there is nothing to wait for: the empty state stays.
    yigin->setCurrentIndex(oturum().api ? YUKLENIYOR : BOS);
}

QWidget* YaziMasasiSayfasi::bos_kart_yap()
{
    Kart* kart = bos_kart(QStringLiteral("yazilar"), [this] { yeni_yazi(); });
    // A user who keeps templates but has not written yet reaches them from here; without this
    // link the unfiltered empty answer would hide the filter row that leads to them.
    sablonlara_git = new QPushButton;
    sablonlara_git->setObjectName(QStringLiteral("baglanti"));
    sablonlara_git->setIcon(ikon(QStringLiteral("file-text"), QStringLiteral("brand")));
    sablonlara_git->setCursor(Qt::PointingHandCursor);
    sablonlara_git->hide();
    connect(sablonlara_git, &QPushButton::clicked, this, [this] {
        // The filtered view is the list card's; it shows at once, the rows follow.
        yigin->setCurrentIndex(LISTE);
        sablonlari_sec(true);
    });
    // With a BosDurum in the card, the link goes just before the last item of its layout; the cast
    // relies on that layout being vertical. Otherwise it goes at the end of the card.
    if (auto* durum = kart->findChild<BosDurum*>()) {
        auto* duzen = static_cast<QVBoxLayout*>(durum->layout());
        duzen->insertWidget(duzen->count() - 1, sablonlara_git, 0, Qt::AlignHCenter);
    } else {
        kart->icerik->addWidget(sablonlara_git, 0, Qt::AlignHCenter);
    }
    return kart;
}

QWidget* YaziMasasiSayfasi::liste_karti_yap()
{
    auto* kart = new Kart;
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    arama = arama_alani(QStringLiteral("Yazı adında ara"), QStringLiteral("Yazılarda ara"), 220, 300);
    satir->addWidget(arama, 1);
    const FiltreSatiri filtreler = filtre_dugmeleri(YAZI_FILTRELERI(), [this](const QString& anahtar) {
        sablonlari_sec(anahtar == QLatin1String("sablonlar"));
    });
    yazilar_dugmesi = filtreler.dugmeler.value(QStringLiteral("yazilar"));
    sablonlar_dugmesi = filtreler.dugmeler.value(QStringLiteral("sablonlar"));
    satir->addWidget(filtreler.satir);
    satir->addStretch(1);
    yapay_zeka = baslik_dugmesi(QStringLiteral(" Yapay zekâyla yaz"), QStringLiteral("sparkle"), QStringLiteral("brand"), false);
    yapay_zeka->setToolTip(
        QStringLiteral("Olayı anlat, dilekçe taslağı Yazı masasında açılsın (kaydetmeden önce sen kontrol edersin)"));
    connect(yapay_zeka, &QPushButton::clicked, this, [this] { yapay_zekayla_yaz(); });
    satir->addWidget(yapay_zeka);
    yeni = baslik_dugmesi(QStringLiteral(" Yeni yazı"), QStringLiteral("plus"), QStringLiteral("on-brand"), true);
    connect(yeni, &QPushButton::clicked, this, [this] { yeni_yazi(); });
    satir->addWidget(yeni);
    kart->icerik->addLayout(satir);

    icerik = new QStackedWidget;
    // The columns must stay in the same order and number as the cells that satir_yap() returns.
    tablo = new ListeTablosu(BASLIK, {{QStringLiteral("Ad"), Genislik::Esnek, 0, true},
                                      {QStringLiteral("Tür"), Genislik::Sabit, 150},
                                      {QStringLiteral("Dosya"), Genislik::Esnek},
                                      {QStringLiteral("Sürüm"), Genislik::Sabit, 80},
                                      {QStringLiteral("Son değişiklik"), Genislik::Sabit, 150}});
    // As with the outer stack, the order of adding must match the Icerik values: TABLO,
    // SABLON_YOK, SONUC_YOK.
    icerik->addWidget(tablo);
    sablon_yok = new BosDurum(
        QStringLiteral("file-text"), QStringLiteral("Henüz şablonun yok"),
        QStringLiteral("Sık kullandığın dilekçeleri şablon olarak kaydet. Yeni yazıda {mahkeme}, {esas_no}, "
                       "{muvekkil}, {karsi_taraf}, {vekil} ve {bugun} alanları dosyanın bilgisiyle dolar."),
        QStringLiteral("Yeni şablon"), QStringLiteral("evrak"));
    connect(sablon_yok, &BosDurum::tiklandi, this, [this] { yeni_sablon(); });
    icerik->addWidget(sablon_yok);
    sonuc_yok = new BosDurum(QStringLiteral("magnifying-glass"), QStringLiteral("Sonuç yok"),
                             QStringLiteral("Aramana uyan yazı yok; başka bir kelime dene."), std::nullopt,
                             QStringLiteral("notr"));
    icerik->addWidget(sonuc_yok);
    kart->icerik->addWidget(icerik, 1);

    ipucu = etiket(QStringLiteral("İpucu: Word, UDF ya da PDF dosyasını programın herhangi bir yerine sürükle; önce "
                                  "arşive girer, sonra burada düzenlenebilir açabilirsin. Sağ tıkla: sil."),
                   QStringLiteral("caption"), true, true);
    kart->icerik->addWidget(ipucu);

    arama_zamanlayici = arama_gecikmesi(arama, [this] { yenile(); });
    connect(tablo, &ListeTablosu::satir_acildi, this, [this](int r) { ac(tablo->kimlik(r)); });
    connect(tablo, &ListeTablosu::satir_menusu_istendi, this, [this](int r, const QPoint& konum) {
        if (QMenu* m = satir_menusu(r)) {
            // exec() runs its own event loop, during which the menu may be destroyed. The QPointer
            // is null in that case, and deleting null does nothing.
            QPointer<QMenu> korunan(m);
            m->exec(konum);
            delete korunan.data();
        }
    });
    return kart;
}

YaziMasasiSayfasi::Gorunum YaziMasasiSayfasi::gorunum() const { return Gorunum(yigin->currentIndex()); }

YaziMasasiSayfasi::Icerik YaziMasasiSayfasi::icerik_gorunumu() const { return Icerik(icerik->currentIndex()); }

// The list is fetched again whenever the page is shown, so changes made elsewhere in the meantime
// appear.
void YaziMasasiSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

// Sets both buttons itself because it is also called from the link on the empty card, where no
// filter button was clicked.
void YaziMasasiSayfasi::sablonlari_sec(bool sablonlar)
{
    sablonlar_ = sablonlar;
    yazilar_dugmesi->setChecked(!sablonlar);
    sablonlar_dugmesi->setChecked(sablonlar);
    yenile();
}

void YaziMasasiSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;   // serverless: the page keeps its empty state
    // This fetch already uses the current search text, so a search still waiting on the timer
    // would only repeat it.
    arama_zamanlayici->stop();
    const QString ara = arama->text();
    const bool sablon = sablonlar_;
    const quint64 sira = ++liste_sirasi_;
    calistir(
        this, [api, sablon, ara]() { return api->yazilar(std::nullopt, sablon, ara); },
        [this, sira](Kayit c) {
            // A slower earlier search must not replace a newer one.
            if (sira == liste_sirasi_)
                listeyi_doldur(std::move(c));
        },
        [this, sira, hata = liste_hatasi(yigin, ilk_yukleme, BASLIK)](const Hata& h) {
            // An outdated failure is dropped just like an outdated answer: if request 4 fails
            // after request 5 was sent, no error is shown for it.
            if (sira == liste_sirasi_)
                hata(h);
        });
}

void YaziMasasiSayfasi::listeyi_doldur(Kayit cevap)
{
    ilk_yukleme->basarili();
    // An answer without a "yazilar" array counts as an empty list. The array is moved out because
    // the rest of the answer is not needed.
    Kayit yazilar = cevap.is_object() && cevap.contains("yazilar") && cevap["yazilar"].is_array()
                        ? std::move(cevap["yazilar"])
                        : Kayit::array();
    const bool suzgecsiz = arama->text().trimmed().isEmpty() && !sablonlar_;
    // Only an answer without search or filter can tell whether the user has any writings. A search
    // with no hits leaves this flag alone and shows "Sonuç yok" inside the list card.
    if (suzgecsiz)
        yazi_yok_ = yazilar.empty();
    const bool bos_goster = yazi_yok_ && suzgecsiz;
    yigin->setCurrentIndex(bos_goster ? BOS : LISTE);
    if (bos_goster)
        sablonlari_yokla();
    else
        sablonlara_git->hide();
    tablo->doldur(std::move(yazilar), &YaziMasasiSayfasi::satir_yap);
    if (tablo->satir_sayisi() > 0)
        icerik->setCurrentIndex(TABLO);
    else if (sablonlar_ && arama->text().trimmed().isEmpty())
        icerik->setCurrentIndex(SABLON_YOK);
    else
        icerik->setCurrentIndex(SONUC_YOK);
}

void YaziMasasiSayfasi::sablonlari_yokla()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // Has its own counter, so this side request and the list requests do not cancel each other.
    const quint64 sira = ++yoklama_sirasi_;
    calistir(
        this, [api]() { return api->yazilar(std::nullopt, true, QString()); },
        [this, sira](Kayit c) {
            if (sira != yoklama_sirasi_)
                return;
            const qsizetype n = kayit::liste(c, "yazilar").size();
            sablonlara_git->setText(QStringLiteral(" Şablonlarım (%1)").arg(n));
            dugme_adi_ver(sablonlara_git);
            // With three templates the link reads "Şablonlarım (3)"; with none it stays hidden.
            sablonlara_git->setVisible(n > 0);
        },
        // Only an offer: without an answer the empty state stays as it is.
        [](const Hata&) {});
}

// The id comes first and is what ac() and satir_menusu() later read back through kimlik(). The
// version and time cells carry the raw value beside the shown text, and a version of 0 or a
// missing one is shown blank.
Satir YaziMasasiSayfasi::satir_yap(const Kayit& y)
{
    const QString dosya = kayit::metin(y, "dosya");
    const QString guncelleme = kayit::metin(y, "guncelleme");
    const qint64 surum = kayit::tam(y, "surum", 0);
    return {kayit::metin(y, "id"),
            {kayit::metin(y, "baslik"),
             kayit::metin(y, "tur_adi"),
             dosya.trimmed().isEmpty() ? QStringLiteral("—") : bicim::kisa_dosya(dosya),
             Hucre(surum > 0 ? QString::number(surum) : QString(), surum),
             Hucre(tarih::kisa_zaman(guncelleme), guncelleme)}};
}

YaziDuzenleyici* YaziMasasiSayfasi::yeni_yazi()
{
    // The editor may outlive this page, so the callback holds a QPointer and refreshes only if the
    // page still exists.
    return yazi_ac(this, {}, {}, [p = QPointer(this)] { if (p) p->yenile(); });
}

YaziDuzenleyici* YaziMasasiSayfasi::yapay_zekayla_yaz()
{
    YaziDuzenleyici* d = yeni_yazi();
    // yazi_ac() may return no editor, so the draft step is skipped then and the caller receives
    // null.
    if (d)
        d->taslak_ac();
    return d;
}

YaziDuzenleyici* YaziMasasiSayfasi::yeni_sablon()
{
    return yazi_ac(this, {}, {}, [p = QPointer(this)] { if (p) p->yenile(); }, {}, true);
}

YaziDuzenleyici* YaziMasasiSayfasi::ac(const QString& yazi_id)
{
    if (yazi_id.isEmpty())
        return nullptr;
    return yazi_ac(this, yazi_id, {}, [p = QPointer(this)] { if (p) p->yenile(); });
}

// Returns null for a row without an id; otherwise the caller has to delete the menu, as the
// handler in liste_karti_yap() does. The noun used for the entry follows the active filter.
QMenu* YaziMasasiSayfasi::satir_menusu(int satir)
{
    const QString id = tablo->kimlik(satir);
    if (id.isEmpty())
        return nullptr;
    return sag_tik::menu_olustur(
        this, [this, id] { ac(id); }, QStringLiteral("yazi_sil"),
        sablonlar_ ? QStringLiteral("Şablon") : QStringLiteral("Yazı"), id, [p = QPointer(this)] {
            if (p)
                p->yenile();
        });
}
