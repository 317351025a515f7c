/*
 * Shows the papers as a stack of three pages: an empty state, the table, and a first-load state.
 * Reloads go through yenile, which sends the search text and direction to a background task and
 * lets listeyi_doldur choose the stack page and fill the table. While the table makes its rows,
 * their records land in satir_kayitlari_, which opening a row and placing the paperclip cells then
 * read by id. The paper form runs modally from here, and a result in it leads to a reload rather
 * than an edit of the table.
 */
#include "ajanda/evrak_sayfasi.h"

#include "ajanda/evrak_formu.h"
#include "ajanda/tebligat_okuyucu.h"
#include "belge/belge_alani.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Non-empty keys travel unchanged to the server as the direction filter, and rapor compares
// against the same spelling.
const QList<std::pair<QString, QString>>& EVRAK_FILTRELERI()
{
    static const QList<std::pair<QString, QString>> f = {{QString(), "Tümü"}, {"gelen", "Gelen"}, {"giden", "Giden"}};
    return f;
}

namespace {

QString cizgi_ya_da(const QString& s) { return s.isEmpty() ? QStringLiteral("—") : s; }

// "05.01.2026 · Elektronik tebligat" when the paper has a service day, else "—".
QString teblig_metni(const Kayit& e)
{
    const QString gun = tarih::goster(evrak::deger(e, "teblig_tarihi"));
    if (gun.isEmpty())
        return QStringLiteral("—");
    const QString sekil = kayit::metin(e, "teblig_sekli");
    // A paper stores only the code of its service method; the caption is looked up in the
    // session's reference data.
    const QString ad = sekil.isEmpty() ? QString() : kayit::metin(kayit::alt(oturum().referans, "teblig_sekilleri"), ss(sekil));
    return gun + QStringLiteral(" · ") + ad;
}

} // namespace

EvrakSayfasi::EvrakSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    // The pages must be added in the order of Gorunum (BOS 0, LISTE 1, YUKLENIYOR 2), because the
    // enum values serve directly as stack indexes, both when switching pages and in gorunum().
    yigin = new QStackedWidget;
    d->addWidget(yigin);

    // 0: the empty state.
    yigin->addWidget(bos_kart(QStringLiteral("evrak"), [this] { yeni(); }));

    // 1: the list.
    auto* kart = new Kart;
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    arama = arama_alani(QStringLiteral("Tür ya da başlık ara"), QStringLiteral("Evrakta ara"), 220, 300);
    satir->addWidget(arama, 1);
    // The leading :: is needed, since the member filtre_dugmeleri hides the free function of the
    // same name inside the class.
    const FiltreSatiri filtreler = ::filtre_dugmeleri(EVRAK_FILTRELERI(), [this](const QString& anahtar) {
        filtre_sec(anahtar.isEmpty() ? std::nullopt : std::optional<QString>(anahtar));
    });
    filtre_dugmeleri = filtreler.dugmeler;
    satir->addWidget(filtreler.satir);
    satir->addStretch(1);
    satir->addWidget(disari_aktar::dugme(this, [this] { return rapor(); }, true));
    // The reader reports whether it saved a paper; closing it without a save costs no reload.
    evrak_oku = tebligat::tebligat_dugmesi(this, [this](bool kaydedildi) {
        if (kaydedildi)
            yenile();
    });
    satir->addWidget(evrak_oku);
    ekle = new QPushButton(QStringLiteral(" Evrak ekle"));
    ekle->setObjectName(QStringLiteral("birincil"));
    ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
    ekle->setFont(yazi(QStringLiteral("body-strong")));
    ekle->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(ekle);
    connect(ekle, &QPushButton::clicked, this, [this] { yeni(); });
    satir->addWidget(ekle);
    kart->icerik->addLayout(satir);

    // The columns follow the order of Sutunlar, and satir_yap must deliver its cells in that order
    // too. The last, 44 wide, has no text and receives the paperclip widgets.
    tablo = new ListeTablosu(QStringLiteral("Evrak"), {{QStringLiteral("Tarih")},
                                                        {QString(), Genislik::Sabit, 150},
                                                        {QStringLiteral("Tür"), Genislik::Icerik, 0, true},
                                                        {QStringLiteral("Başlık"), Genislik::Esnek},
                                                        {QStringLiteral("Dosya"), Genislik::Esnek},
                                                        {QStringLiteral("Tebliğ")},
                                                        {QString(), Genislik::Sabit, 44}});
    kart->icerik->addWidget(tablo, 1);
    // Shares the card with the table; listeyi_doldur shows one of the two and hides the other.
    eslesme_yok = etiket(QStringLiteral("Aramana uyan evrak yok."), QStringLiteral("body"), true);
    eslesme_yok->setAlignment(Qt::AlignCenter);
    eslesme_yok->hide();
    kart->icerik->addWidget(eslesme_yok, 1);
    yigin->addWidget(kart);

    // 2: until the first answer.
    ilk_yukleme = new IlkYukleme;
    yigin->addWidget(ilk_yukleme);
    yigin->setCurrentIndex(YUKLENIYOR);
    connect(ilk_yukleme, &IlkYukleme::tekrar_dene, this, &EvrakSayfasi::yenile);

    // The timer is kept so that yenile can stop a search that is still waiting.
    arama_zamanlayici = arama_gecikmesi(arama, [this] { yenile(); });
    connect(tablo, &ListeTablosu::satir_acildi, this, &EvrakSayfasi::satir_ac);
    sag_tik::tabloya_bagla(tablo, this, [this](int r) { satir_ac(r); }, QStringLiteral("evrak_sil"),
                           QStringLiteral("Evrak"), [this] { yenile(); });
    // The paperclips follow the rows in view: scrolling, resizing, sorting and refilling.
    connect(tablo->verticalScrollBar(), &QScrollBar::valueChanged, this, &EvrakSayfasi::belge_hucrelerini_yerlestir);
    connect(tablo->modeli(), &QAbstractItemModel::layoutChanged, this, &EvrakSayfasi::belge_hucrelerini_yerlestir);
    // The view reacts to the same reset signal, so the placing waits for the next turn of the
    // event loop, when the new rows can be located.
    connect(tablo->modeli(), &QAbstractItemModel::modelReset, this, [this] {
        QTimer::singleShot(0, this, &EvrakSayfasi::belge_hucrelerini_yerlestir);
    });
    // Resize events of the table's inside go to its viewport and not to this page, hence the
    // filter.
    tablo->viewport()->installEventFilter(this);
}

EvrakSayfasi::Gorunum EvrakSayfasi::gorunum() const { return Gorunum(yigin->currentIndex()); }

// The first load starts here, not in the constructor, and coming back to the page loads again.
void EvrakSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
    QTimer::singleShot(0, this, &EvrakSayfasi::belge_hucrelerini_yerlestir);
}

bool EvrakSayfasi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == tablo->viewport() && olay->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &EvrakSayfasi::belge_hucrelerini_yerlestir);
    // The base filter returns false, so the viewport still handles its own resize.
    return QWidget::eventFilter(nesne, olay);
}

void EvrakSayfasi::filtre_sec(const std::optional<QString>& yon)
{
    yon_ = yon;
    // The buttons are set from the filter value, so a call from code keeps them in step with a
    // click. No direction becomes the empty key, which checks "Tümü".
    for (auto it = filtre_dugmeleri.begin(); it != filtre_dugmeleri.end(); ++it)
        it.value()->setChecked(it.key() == yon.value_or(QString()));
    yenile();
}

void EvrakSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;   // serverless: the page keeps its initial state
    // A delayed search still pending would only repeat the request sent below, which already reads
    // the current text.
    arama_zamanlayici->stop();
    const QString ara = arama->text();
    const std::optional<QString> yon = yon_;
    // With two quick searches numbered 4 and 5, the answer or error of 4 finds the counter at 5
    // and is dropped, whichever arrives first.
    const quint64 sira = ++liste_sirasi_;
    calistir(
        this, [api, yon, ara]() { return api->evraklar(yon, std::nullopt, ara); },
        [this, sira](Kayit c) {
            // A slower earlier search must not replace a newer one.
            if (sira == liste_sirasi_)
                listeyi_doldur(std::move(c));
        },
        [this, sira, hata = liste_hatasi(yigin, ilk_yukleme, QStringLiteral("Evrak"))](const Hata& h) {
            if (sira == liste_sirasi_)
                hata(h);
        });
}

void EvrakSayfasi::listeyi_doldur(Kayit cevap)
{
    ilk_yukleme->basarili();
    // An answer without an array under "evraklar" counts as an empty list. The array is moved out,
    // not copied.
    Kayit evraklar = cevap.is_object() && cevap.contains("evraklar") && cevap["evraklar"].is_array()
                         ? std::move(cevap["evraklar"])
                         : Kayit::array();
    // The records stay with the table; those of the rows it makes (the ones drawn, read or
    // sorted) are kept here for their forms and paperclips, so ten thousand records are not
    // copied before the first paint.
    satir_kayitlari_.clear();
    // The empty state is only for a list that nothing narrows. No hits under "gelen" or a search
    // text stay on the table page with the no-match line, so the search field and chips remain
    // reachable.
    if (evraklar.empty() && arama->text().isEmpty() && !yon_) {
        yigin->setCurrentIndex(BOS);
        tablo->doldur(QList<Satir>());
        return;
    }
    yigin->setCurrentIndex(LISTE);
    // Called for a row when the table makes it. The map is cleared before this point because
    // doldur may already make rows, and a later clear would lose their records.
    tablo->doldur(std::move(evraklar), [this](const Kayit& e) {
        satir_kayitlari_.insert(kayit::metin(e, "id"), e);
        return satir_yap(e);
    });
    tablo->setVisible(tablo->satir_sayisi() > 0);
    eslesme_yok->setVisible(tablo->satir_sayisi() == 0);
}

Satir EvrakSayfasi::satir_yap(const Kayit& e)
{
    const bool gelen = kayit::metin(e, "yon") == QLatin1String("gelen");
    QList<CipBilgisi> cipler = {{gelen ? QStringLiteral("gelen") : QStringLiteral("giden"),
                                 gelen ? QStringLiteral("evrak") : QStringLiteral("notr")}};
    const qint64 sure_sayisi = kayit::tam(e, "sure_sayisi", 0);
    // Any count other than zero adds the chip, while the tooltip naming the number needs a
    // positive one.
    if (sure_sayisi != 0)
        cipler.append({QStringLiteral("süre"), QStringLiteral("sure")});
    const QString iso = kayit::metin(e, "tarih");
    // Displayed dates do not order as text: 05.01.2026 would come before 31.12.2025. The stored
    // date is therefore passed beside the displayed one. The closing empty cell is the place of
    // the paperclip.
    return {kayit::metin(e, "id"),
            {Hucre(tarih::goster(evrak::deger(e, "tarih")), iso),
             cipli_hucre(cipler, sure_sayisi > 0 ? QStringLiteral("Bu evrak %1 süre başlattı").arg(sure_sayisi) : QString()),
             kayit::metin(e, "tur"),
             cizgi_ya_da(kayit::metin(e, "baslik")),
             cizgi_ya_da(kayit::metin(e, "dosya")),
             Hucre(teblig_metni(e), kayit::metin(e, "teblig_tarihi")),
             Hucre()}};
}

void EvrakSayfasi::belge_hucrelerini_yerlestir()
{
    if (!tablo->isVisible() || tablo->satir_sayisi() == 0)
        return;
    // rowAt gives -1 where no row lies, which max turns into the first row.
    const int ilk = std::max(0, tablo->rowAt(0));
    // Also -1 when the rows end above the bottom edge: three rows in a tall table give -1 here,
    // and the range then runs to row 2.
    int son = tablo->rowAt(tablo->viewport()->height() - 1);
    if (son < 0)
        son = tablo->satir_sayisi() - 1;
    // A row shown after sorting is a different record: its cell is rebuilt for the id it shows.
    for (int r = ilk; r <= son; ++r) {
        const QModelIndex i = tablo->model()->index(r, BELGE);
        const QString kimlik = tablo->kimlik(r);
        QWidget* var = tablo->indexWidget(i);
        if (var && var->property("evrak_id").toString() == kimlik)
            continue;
        // Stays without a value both for a record not in the map and for a paper without a
        // document.
        std::optional<QString> belge;
        if (const Kayit* e = kayit_bul(kimlik))
            if (const QString b = kayit::metin(*e, "belge_id"); !b.isEmpty())
                belge = b;
        QWidget* hucre = belge_hucresi(window(), belge);
        hucre->setProperty("evrak_id", kimlik);
        // The table takes ownership and deletes the widget that was in this cell before.
        tablo->setIndexWidget(i, hucre);
    }
}

// The pointer leads into the map and is good only until the map next changes.
const Kayit* EvrakSayfasi::kayit_bul(const QString& kimlik) const
{
    const auto it = satir_kayitlari_.constFind(kimlik);
    return it == satir_kayitlari_.cend() ? nullptr : &*it;
}

void EvrakSayfasi::satir_ac(int satir)
{
    // Passes a copy: the form runs its own event loop, in which a list answer can clear the map
    // and free the record behind the pointer.
    if (const Kayit* e = kayit_bul(tablo->kimlik(satir)))
        duzenle(Kayit(*e));
}

bool EvrakSayfasi::yeni(const std::optional<QString>& dosya_id)
{
    EvrakFormu form(window(), std::nullopt, dosya_id);
    const bool kaydedildi = form.exec() == QDialog::Accepted && form.sonuc.has_value();
    if (kaydedildi) {
        // A paper that started no deadline has no "sure" record; the nested lookups then end in
        // null, the text is empty and no notice appears.
        if (const QString son_gun = tarih::goster(evrak::deger(evrak::deger(*form.sonuc, "sure"), "son_gun")); !son_gun.isEmpty())
            kancalar::bilgi(this, QStringLiteral("Süre eklendi"),
                            QStringLiteral("Evrak kaydedildi ve süre eklendi. Son gün: %1. Süreler ekranından görebilirsin.").arg(son_gun));
    }
    if (form.sonuc)
        yenile();
    // Reads the form after it has closed, so this must run while the form object still exists.
    tebligat::formdan_vekaletname(this, form);
    return kaydedildi;
}

bool EvrakSayfasi::duzenle(const Kayit& evrak)
{
    EvrakFormu form(window(), evrak);
    // The code returned by exec is not used; whether the form left a result decides about the
    // reload and the return value.
    form.exec();
    if (form.sonuc)
        yenile();
    tebligat::formdan_vekaletname(this, form);
    return form.sonuc.has_value();
}

void EvrakSayfasi::ac(const QString& evrak_id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || evrak_id.isEmpty())
        return;
    // Of several papers requested in quick succession only the last opens its form. The counter is
    // separate from the list's, so a reload in between does not cancel the opening.
    const quint64 sira = ++acma_sirasi_;
    calistir(
        this, [api, evrak_id]() { return api->evrak(evrak_id); },
        [this, sira](Kayit e) {
            if (sira == acma_sirasi_)
                duzenle(e);
        },
        _hata(this, QStringLiteral("Evrak")));
}

disari_aktar::RaporVerisi EvrakSayfasi::rapor() const
{
    // The subtitle names the direction filter only; a search text narrows the table without being
    // mentioned here.
    const QString alt = !yon_                              ? QStringLiteral("Tüm evrak")
                        : *yon_ == QLatin1String("gelen") ? QStringLiteral("Gelen evrak")
                                                           : QStringLiteral("Giden evrak");
    return {QStringLiteral("Evrak"), alt, {disari_aktar::tablo_bolumu(tablo)}};
}
