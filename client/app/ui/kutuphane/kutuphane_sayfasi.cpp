/*
 * Shows the library's decisions and keeps them in step with the search text, court and tag.
 * Showing the page, typing, changing a filter, retrying and saving in a dialog all lead to
 * yenile(), which asks the server in the background. Its answer goes to listeyi_doldur(), which
 * narrows it by court, rebuilds the cards and picks the page of the stack. The narrowed list is
 * kept in `gosterilen_`, so the export matches the cards, and `sira_` lets just the newest request
 * change the page.
 */
#include "kutuphane/kutuphane_sayfasi.h"

#include "kutuphane.h"
#include "kutuphane/karar_formu.h"
#include "kutuphane/karar_penceresi.h"
#include "kutuphane/karar_satiri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString KUTUPHANE_BASLIGI = QStringLiteral("Kütüphane");
} // namespace

KutuphaneSayfasi::KutuphaneSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    // The pages must be added in the order of the Gorunum values, because gorunum() casts the
    // stack's index straight to that enum and setCurrentIndex() is given its values.
    yigin = new QStackedWidget;
    d->addWidget(yigin);

    // 0: the empty state.
    yigin->addWidget(bos_kart(QStringLiteral("kutuphane"), [this] { yeni(); }));

    // 1: the list.
    auto* kart = new Kart;
    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    arama = arama_alani(QStringLiteral("Kararlarda ve tam metinlerde ara"), QStringLiteral("Kararlarda ara"));
    arama->setClearButtonEnabled(true);
    ust_satir->addWidget(arama, 1);
    // The report is passed as a function, so it reads the list when called; at this point the list
    // is still empty.
    disari = disari_aktar::dugme(this, [this] { return rapor(); });
    ust_satir->addWidget(disari);
    ekle = new QPushButton(QStringLiteral(" Karar ekle"));
    ekle->setObjectName(QStringLiteral("birincil"));
    ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
    ekle->setFont(yazi(QStringLiteral("body-strong")));
    ekle->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(ekle);
    connect(ekle, &QPushButton::clicked, this, [this] { yeni(); });
    ust_satir->addWidget(ekle);
    kart->icerik->addLayout(ust_satir);

    FiltreSecenekleri secenekler = {{QStringLiteral("tumu"), QStringLiteral("Tümü")}};
    for (const QString& m : kutuphane::ANA_MAHKEMELER())
        secenekler.append({m, kutuphane::mahkeme_adi(m)});
    secenekler.append({QStringLiteral("diger"), QStringLiteral("Diğer")});
    const FiltreSatiri filtreler = ::filtre_dugmeleri(secenekler, [this](const QString& a) { filtre_sec(a); });
    // Kept by filter key: filtre_sec() uses this map both to recognise a key and to set the
    // checked button.
    filtre_dugmeleri = filtreler.dugmeler;
    auto* filtre_satiri = new QHBoxLayout;
    filtre_satiri->setSpacing(8);
    filtre_satiri->addWidget(filtreler.satir);
    filtre_satiri->addStretch(1);
    Secenekler etiketler;
    // The tags are read once, when the page is built, so a tag added to the session's list later
    // does not show up in this box.
    for (const QString& e : oturum().liste(QStringLiteral("karar_etiketi")))
        etiketler.append({e, e});
    etiket_kutusu = secim_kutusu(etiketler, QStringLiteral("Tüm etiketler"));
    etiket_kutusu->setFixedWidth(220);
    alan_adi_ver(etiket_kutusu, QStringLiteral("Etiket"));
    // The box can be either of two unrelated classes, each with its own currentIndexChanged
    // signal, so the matching one is found by cast. A third kind of box would compile but never
    // refresh the list.
    if (auto* k = qobject_cast<QComboBox*>(etiket_kutusu))
        connect(k, &QComboBox::currentIndexChanged, this, &KutuphaneSayfasi::yenile);
    else if (auto* s = qobject_cast<Secici*>(etiket_kutusu))
        connect(s, &Secici::currentIndexChanged, this, &KutuphaneSayfasi::yenile);
    filtre_satiri->addWidget(etiket_kutusu);
    kart->icerik->addLayout(filtre_satiri);

    auto* sutun = new QWidget;
    sutun->setObjectName(QStringLiteral("saydam"));
    liste_ = new QVBoxLayout(sutun);
    liste_->setContentsMargins(0, 0, 8, 0);
    liste_->setSpacing(8);
    eslesme_yok = ::etiket(QStringLiteral("Bu aramaya uyan karar yok."), QStringLiteral("body"), true);
    eslesme_yok->setAlignment(Qt::AlignCenter);
    eslesme_yok->hide();
    // The message comes first and the stretch last; listeyi_doldur() inserts the cards between
    // them, which keeps a short list at the top.
    liste_->addWidget(eslesme_yok);
    liste_->addStretch(1);
    kart->icerik->addWidget(_kaydirilabilir(sutun), 1);
    yigin->addWidget(kart);

    // 2: until the first answer.
    ilk_yukleme = new IlkYukleme;
    yigin->addWidget(ilk_yukleme);
    yigin->setCurrentIndex(YUKLENIYOR);
    connect(ilk_yukleme, &IlkYukleme::tekrar_dene, this, &KutuphaneSayfasi::yenile);

    // yenile() stops this timer, so with an API client present nothing may trigger a refresh
    // before the pointer is set here.
    arama_zamanlayici = arama_gecikmesi(arama, [this] { yenile(); });
}

KutuphaneSayfasi::Gorunum KutuphaneSayfasi::gorunum() const { return Gorunum(yigin->currentIndex()); }

void KutuphaneSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

std::optional<QString> KutuphaneSayfasi::etiket() const
{
    // The entry for all tags has an empty value, which becomes "no tag" in the query.
    const QString e = kutu_degeri(etiket_kutusu).toString();
    return e.isEmpty() ? std::nullopt : std::optional<QString>(e);
}

void KutuphaneSayfasi::filtre_sec(const QString& filtre)
{
    // An unknown key falls back to "tumu", so `filtre_` stays a key that has a button, and the
    // loop below leaves just that button checked.
    filtre_ = filtre_dugmeleri.contains(filtre) ? filtre : QStringLiteral("tumu");
    for (auto it = filtre_dugmeleri.begin(); it != filtre_dugmeleri.end(); ++it)
        it.value()->setChecked(it.key() == filtre_);
    yenile();
}

void KutuphaneSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;   // serverless: the page keeps its initial state
    // A refresh from another source already sends the current text. Without the stop, typing and
    // then quickly choosing a tag would send the same search twice.
    arama_zamanlayici->stop();
    // The controls are read here, before the background call, so the worker gets plain copies and
    // touches no widget.
    const QString ara = arama->text().trimmed();
    const std::optional<QString> etiket_ = etiket();
    const std::optional<QString> mahkeme = kutuphane::mahkeme_sorgusu(filtre_);
    // If a search goes out as request 4 and a tag change as request 5, answer 4 arriving last
    // fails the comparison with 5 and is ignored. Errors are held to the same test.
    const quint64 sira = ++sira_;
    calistir(
        this, [api, ara, etiket_, mahkeme]() { return api->kararlar(ara, etiket_, mahkeme); },
        [this, sira](Kayit c) {
            // A slower earlier search must not replace a newer one.
            if (sira == sira_)
                listeyi_doldur(c);
        },
        [this, sira, hata = liste_hatasi(yigin, ilk_yukleme, KUTUPHANE_BASLIGI)](const Hata& h) {
            if (sira == sira_)
                hata(h);
        });
}

void KutuphaneSayfasi::listeyi_doldur(const Kayit& cevap)
{
    ilk_yukleme->basarili();
    for (KararSatiri* s : std::as_const(satirlar)) {
        // deleteLater() leaves the card in the layout until the event loop runs, so it is hidden
        // first to take up no space beside the new cards. Deleting it directly could destroy a
        // card whose `ac` signal is still being handled.
        s->hide();
        s->deleteLater();
    }
    satirlar.clear();
    gosterilen_ = kutuphane::filtreye_daralt(kayit::liste(cevap, "kararlar"), filtre_);
    // An empty result means an empty library just when nothing narrows it. A search without hits
    // stays on the list page, where the "no match" message is shown and the filters can still be
    // changed.
    const bool suzgecsiz = arama->text().trimmed().isEmpty() && filtre_ == QLatin1String("tumu") && !etiket();
    if (gosterilen_.empty() && suzgecsiz) {
        yigin->setCurrentIndex(BOS);
        return;
    }
    yigin->setCurrentIndex(LISTE);
    // The message sits at index 0, so three decisions go in at 1, 2 and 3 in the order of the
    // answer. Old cards awaiting deletion and the stretch move down behind them.
    int yer = liste_->indexOf(eslesme_yok) + 1;
    for (const Kayit& k : gosterilen_) {
        auto* s = new KararSatiri(k);
        const QString id = s->kimlik();
        connect(s, &KararSatiri::ac, this, &KutuphaneSayfasi::ac);
        // The id is captured by value because the menu action outlives this loop pass. The last
        // callback holds a QPointer, which turns null if the page is destroyed before it is
        // called.
        sag_tik::bilesene_bagla(s, this, [this, id] { ac(id); }, QStringLiteral("karar_sil"), QStringLiteral("Karar"), id,
                                [p = QPointer(this)] {
                                    if (p)
                                        p->yenile();
                                });
        liste_->insertWidget(yer++, s);
        satirlar.append(s);
    }
    eslesme_yok->setVisible(satirlar.isEmpty());
}

void KutuphaneSayfasi::ac(const QString& karar_id)
{
    if (karar_id.isEmpty() || !oturum().api)
        return;
    KararPenceresi p(karar_id, window());
    // Changes are just noted while the window is open, so several edits cost one refresh after it
    // closes.
    bool degisti = false;
    connect(&p, &KararPenceresi::degisti, this, [&degisti] { degisti = true; });
    p.exec();
    if (degisti)
        yenile();
}

bool KutuphaneSayfasi::yeni()
{
    KararFormu form(std::nullopt, window());
    form.exec();
    if (!form.sonuc)
        return false;
    // The refresh keeps the current search and filters, so a new decision that does not match them
    // is saved but not listed.
    yenile();
    return true;
}

disari_aktar::RaporVerisi KutuphaneSayfasi::rapor() const
{
    // Uses the records of the last drawn answer without a new request; before the first answer the
    // section is made from an empty array.
    return {KUTUPHANE_BASLIGI, QStringLiteral("Emsal kararlar"), {kutuphane::rapor_bolumu(gosterilen_)}};
}
