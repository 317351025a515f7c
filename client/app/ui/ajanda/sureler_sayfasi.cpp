/*
 * Shows the deadline list and keeps it in step with the server. A load starts when the page is
 * shown, the filter changes, a form has saved or the pause after a sent tick has run out; its
 * answer ends in listeyi_doldur(), which keeps the records and fills the table, or in
 * bos_goster(). A tick shows at once from isaretler_ and gives way to the server's state at a
 * later reload, while gonderilen_ holds the changes still unanswered. Answers can arrive out of
 * order, so sira_ numbers the loads and degisim_sirasi_ the ticks, and each answer is compared
 * with the newest number before it may change what is shown.
 */
#include "ajanda/sureler_sayfasi.h"

#include "ajanda.h"
#include "ajanda/sure_formu.h"
#include "bicim.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sag_tik.h"
#include "ortak/tablolar.h"
#include "oturum.h"
#include "referans.h"
#include "stil.h"
#include "tarih.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

const FiltreSecenekleri& SURE_FILTRELERI()
{
    // The keys go to the server as they stand and are compared with durum_, so they must stay the
    // server's status codes; the null key asks for the deadlines of every status.
    static const FiltreSecenekleri f = {
        {"bekliyor", "Bekleyenler"}, {"yerine_getirildi", "Yerine getirilenler"}, {QString(), "Tümü"}};
    return f;
}

namespace {

const QString YAPILDI_METNI = QStringLiteral("Yapıldı");
const QString YAPILDI_ISARETLI_METNI = QStringLiteral("✓ Yapıldı");

// The basis as the list shows it: before the server's explanation, at most 40 characters.
QString liste_dayanagi(const QString& dayanak)
{
    // Counting code points instead of QChars keeps the cut from splitting a surrogate pair. A
    // basis without the separator is taken whole: 60 characters are cut to the first 40, 25 stay
    // as they are.
    const QList<uint> harfler = dayanak.section(QStringLiteral(" — "), 0, 0).toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(harfler.constData()), qMin<qsizetype>(harfler.size(), 40));
}

// Draws the "Yapıldı" box of a row like the program's check boxes (through a hidden model box,
// so the style sheet's indicator applies); its state comes from the page.
class YapildiTemsilcisi : public QStyledItemDelegate
{
public:
    // The model box is a child of the given widget and is destroyed with it; it exists only to
    // lend its font, style and polish to paint().
    YapildiTemsilcisi(const SurelerSayfasi* sayfa, QWidget* ust)
        : QStyledItemDelegate(ust), sayfa_(sayfa), ornek_(new QCheckBox(YAPILDI_METNI, ust))
    {
        ornek_->hide();
        ornek_->setFont(yazi(QStringLiteral("body")));
    }

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override
    {
        QStyleOptionViewItem o(secenek);
        initStyleOption(&o, i);
        // With the text removed, the base drawing leaves only the background and selection;
        // otherwise the cell's own caption would show under the one drawn with the box.
        o.text.clear();
        const QWidget* w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

        // A widget is normally polished when it is first shown. This one stays hidden, so the
        // style sheet has to be applied by hand before its look is copied.
        ornek_->ensurePolished();
        QStyleOptionButton b;
        b.initFrom(ornek_);
        // Replaces the whole state that initFrom() took from the model box, so that the hidden
        // widget's own state does not leak into the row.
        b.state = QStyle::State_Enabled | (sayfa_->yapildi(i.row()) ? QStyle::State_On : QStyle::State_Off);
        // Insets of 8 on the left and 4 on the right: a cell 104 wide leaves 92 for the indicator
        // and its caption.
        b.rect = o.rect.adjusted(8, 0, -4, 0);
        b.text = YAPILDI_METNI;
        p->save();
        p->setFont(ornek_->font());
        ornek_->style()->drawControl(QStyle::CE_CheckBox, &b, p, ornek_);
        p->restore();
    }

private:
    const SurelerSayfasi* sayfa_;
    QCheckBox* ornek_;
};

} // namespace

SurelerSayfasi::SurelerSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    // The stack's pages must be added in the order of the Gorunum values, because gorunum() and
    // setCurrentIndex() use those values as page indexes.
    yigin = new QStackedWidget;
    d->addWidget(yigin);

    // 0: the empty state.
    yigin->addWidget(bos_kart(QStringLiteral("sureler"), [this] { yeni(); }));

    // 1: filters and the table.
    auto* liste_karti = new Kart;
    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    // The leading :: is needed: inside the class the member filtre_dugmeleri hides the function of
    // the same name.
    const FiltreSatiri filtreler = ::filtre_dugmeleri(SURE_FILTRELERI(), [this](const QString& a) { filtre_sec(a); });
    filtre_dugmeleri = filtreler.dugmeler;
    ust_satir->addWidget(filtreler.satir);
    ust_satir->addStretch(1);
    ust_satir->addWidget(disari_aktar::dugme(this, [this] { return rapor(); }));
    ekle = new QPushButton(QStringLiteral(" Süre ekle"));
    ekle->setObjectName(QStringLiteral("birincil"));
    ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
    ekle->setFont(yazi(QStringLiteral("body-strong")));
    ekle->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(ekle);
    connect(ekle, &QPushButton::clicked, this, [this] { yeni(); });
    ust_satir->addWidget(ekle);
    liste_karti->icerik->addLayout(ust_satir);

    // The columns stand in the order of the Sutunlar enum; the delegate, the click test and
    // yapildi() find the box through YAPILDI, so a column moved here must move there too.
    tablo = new ListeTablosu(QStringLiteral("Süreler"), {{QStringLiteral("Son gün"), Genislik::Icerik, 0, true},
                                                          {QStringLiteral("Kalan"), Genislik::Sabit, 120},
                                                          {QStringLiteral("Ne için"), Genislik::Esnek},
                                                          {QStringLiteral("Dosya"), Genislik::Esnek},
                                                          {QStringLiteral("Dayanak")},
                                                          {QString(), Genislik::Sabit, 104}});
    // A view does not take ownership of its delegates; the table given as parent is what deletes
    // this one.
    tablo->setItemDelegateForColumn(YAPILDI, new YapildiTemsilcisi(this, tablo));
    // Two filters are needed: mouse events reach the table's viewport, key presses the table
    // itself.
    tablo->viewport()->installEventFilter(this);
    tablo->installEventFilter(this);
    liste_karti->icerik->addWidget(tablo, 1);
    bos_filtre = etiket(QStringLiteral("Bu filtrede süre yok."), QStringLiteral("body"), true);
    bos_filtre->setAlignment(Qt::AlignCenter);
    bos_filtre->hide();
    liste_karti->icerik->addWidget(bos_filtre, 1);
    yigin->addWidget(liste_karti);

    // 2: until the first answer.
    ilk_yukleme = new IlkYukleme;
    yigin->addWidget(ilk_yukleme);
    yigin->setCurrentIndex(YUKLENIYOR);
    connect(ilk_yukleme, &IlkYukleme::tekrar_dene, this, &SurelerSayfasi::yenile);

    // Starting a running timer begins its interval again, so several ticks share one reload:
    // answers at 0, 100 and 200 ms lead to a single load at 450 ms.
    yeniden_yukleme = new QTimer(this);
    yeniden_yukleme->setSingleShot(true);
    yeniden_yukleme->setInterval(YENILEME_MS);
    connect(yeniden_yukleme, &QTimer::timeout, this, &SurelerSayfasi::yenile);

    connect(tablo, &ListeTablosu::satir_acildi, this, &SurelerSayfasi::satir_ac);
    sag_tik::tabloya_bagla(tablo, this, [this](int r) { satir_ac(r); }, QStringLiteral("sure_sil"),
                           QStringLiteral("Süre"), [this] { yenile(); });
}

SurelerSayfasi::Gorunum SurelerSayfasi::gorunum() const { return Gorunum(yigin->currentIndex()); }

void SurelerSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

void SurelerSayfasi::filtre_sec(const QString& durum)
{
    durum_ = durum;
    // The chips are set from the key instead of relying on the click, so a filter chosen by a call
    // from code marks the right one too.
    for (auto it = filtre_dugmeleri.cbegin(); it != filtre_dugmeleri.cend(); ++it)
        it.value()->setChecked(it.key() == durum);
    yenile();
}

void SurelerSayfasi::yenile()
{
    // The load starting now already brings what the delayed reload was meant to fetch.
    yeniden_yukleme->stop();
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        // Nothing to load (the serverless view): the page is as empty as it will get.
        if (gorunum() == YUKLENIYOR)
            yigin->setCurrentIndex(BOS);
        return;
    }
    const quint64 sira = ++sira_;
    // The answer has to be judged by the filter it was asked with, so the status is copied here
    // and not read from durum_ later.
    const QString durum = durum_;
    calistir(
        this, [api, durum] { return api->sureler(durum); },
        [this, sira, durum](Kayit c) {
            // A slower earlier load must not replace a newer one.
            if (sira != sira_)
                return;
            if (kayit::liste(c, "sureler").empty() && durum == QLatin1String("bekliyor"))
                tumunu_sor(sira);
            else
                listeyi_doldur(std::move(c));
        },
        [this, sira, hata = liste_hatasi(yigin, ilk_yukleme, QStringLiteral("Süreler"))](const Hata& h) {
            // The failure of an outdated load is dropped like its answer, so it cannot cover a
            // newer list with an error.
            if (sira == sira_)
                hata(h);
        });
}

// Continues the load that found the pending list empty and keeps its number instead of taking a
// new one. A yenile() started in the meantime therefore makes this second answer outdated too.
void SurelerSayfasi::tumunu_sor(quint64 sira)
{
    // Nothing pending: with no deadline at all the page shows its empty state instead.
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // When deadlines exist under other statuses, this empty answer is drawn in place of the one
    // received, whose rows do not belong under the pending filter.
    const Kayit bos = Kayit{{"sureler", Kayit::array()}};
    calistir(
        this, [api] { return api->sureler(QString()); },
        [this, sira, bos](Kayit c) {
            if (sira != sira_)
                return;
            if (kayit::liste(c, "sureler").empty())
                bos_goster();
            else
                listeyi_doldur(bos);
        },
        // Not knowing whether there are others, the pending list is still known to be empty:
        // rows just ticked must not stay under "Bekleyenler".
        [this, sira, bos](const Hata&) {
            if (sira == sira_)
                listeyi_doldur(bos);
        });
}

void SurelerSayfasi::bos_goster()
{
    // The records and the rows are emptied together, so that no row is left whose record can no
    // longer be found.
    ilk_yukleme->basarili();
    sureler_ = Kayit::array();
    tablo->doldur(QList<Satir>());
    yigin->setCurrentIndex(BOS);
}

void SurelerSayfasi::listeyi_doldur(Kayit cevap)
{
    ilk_yukleme->basarili();
    // An answer that is no object, or has no array under "sureler", counts as an empty list. The
    // parameter is the function's own copy, so the array can be moved out of it.
    Kayit liste = cevap.is_object() && cevap.contains("sureler") && cevap["sureler"].is_array()
                      ? std::move(cevap["sureler"])
                      : Kayit::array();
    // The reload shows the server's state; a change still on its way keeps its box.
    for (auto it = isaretler_.begin(); it != isaretler_.end();)
        it = gonderilen_.contains(it.key()) ? std::next(it) : isaretler_.erase(it);
    // The model gets only the row numbers: the records stay here once, for the forms.
    Kayit sira = Kayit::array();
    sira.get_ref<Kayit::array_t&>().reserve(liste.size());
    for (size_t i = 0; i < liste.size(); ++i)
        sira.push_back(i);
    // The new records must be in place before the table is filled, because the callback looks each
    // number up in sureler_: number 2 becomes the row of the third record.
    sureler_ = std::move(liste);
    tablo->doldur(std::move(sira), [this](const Kayit& i) { return satir_yap(sureler_.at(i.get<size_t>())); });
    yigin->setCurrentIndex(LISTE);
    // The table and the notice share the same place in the card, so exactly one of them is
    // visible.
    tablo->setVisible(tablo->satir_sayisi() > 0);
    bos_filtre->setVisible(tablo->satir_sayisi() == 0);
}

Satir SurelerSayfasi::satir_yap(const Kayit& s) const
{
    // The cell shows the formatted date but sorts by the server's own text; the pencil marks a
    // last day that was changed by hand.
    const QString son_gun = kayit::metin(s, "son_gun");
    Hucre son(tarih::goster(son_gun) + (kayit::mantik(s, "elle_degisti", false) ? QStringLiteral("  ✎") : QString()),
              son_gun);
    son.ipucu = ajanda::hesap_ipucu(s);

    const QString durum = kayit::metin(s, "durum");
    const bool bekliyor = durum == QLatin1String("bekliyor");
    // The days left also give the sort value: -2 comes before 3, an unknown number counts as
    // 1,000,000, and a deadline that is no longer pending gets 2,000,000 and follows them all.
    const std::optional<qint64> kalan = kayit::tam_belki(s, "kalan_gun");
    Hucre kalan_h = bekliyor ? cipli_hucre({{tarih::kalan_metni(kalan), tarih::kalan_kategorisi(kalan)}})
                             : cipli_hucre({{bicim::tr_kucuk(_ad("sure_durumlari", QString(), durum)), QStringLiteral("notr")}});
    // Pending by days left (unknown last), then the rest.
    kalan_h.siralama = bekliyor ? QVariant(double(kalan.value_or(1'000'000))) : QVariant(2'000'000.0);

    const QString dosya = kayit::metin(s, "dosya");
    // The id identifies the row for tablo->kimlik(). The number behind the last cell is the
    // server's state of the box, which yapildi() reads; any status other than "bekliyor" counts as
    // ticked.
    return {kayit::metin(s, "id"),
            {son, kalan_h, kayit::metin(s, "baslik"), dosya.isEmpty() ? QStringLiteral("—") : dosya,
             liste_dayanagi(kayit::metin(s, "dayanak")),
             Hucre(bekliyor ? YAPILDI_METNI : YAPILDI_ISARETLI_METNI, QVariant(bekliyor ? 0.0 : 1.0))}};
}

bool SurelerSayfasi::yapildi(int satir) const
{
    const QString id = tablo->kimlik(satir);
    // A change made here wins over the loaded row until a reload removes it from isaretler_;
    // otherwise the box would jump back while the change is being sent.
    if (const auto it = isaretler_.constFind(id); it != isaretler_.cend())
        return *it;
    return tablo->modeli()->satir(satir).hucreler.value(YAPILDI).siralama.toDouble() > 0;
}

// Flips the box first and sends the change afterwards, so the click is answered without waiting
// for the server.
void SurelerSayfasi::yapildi_degistir(int satir)
{
    const QString id = tablo->kimlik(satir);
    if (id.isEmpty())
        return;
    const bool yeni_durum = !yapildi(satir);
    isaretler_[id] = yeni_durum;
    // The number tells apart quick changes of the same row. If ticking is number 1 and unticking
    // number 2, a failure of 1 finds 2 in gonderilen_ and leaves the box alone.
    const quint64 no = ++degisim_sirasi_;
    gonderilen_[id] = no;
    tablo->viewport()->update();
    ApiIstemcisiPtr api = oturum().api;
    const QString durum = yeni_durum ? QStringLiteral("yerine_getirildi") : QStringLiteral("bekliyor");
    calistir(
        this,
        [api, id, durum] {
            // Thrown inside the task, so that a missing server connection takes the same way as a
            // failed call and the box is turned back.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->sure_durum(id, durum);
        },
        [this, id, no](Kayit) {
            // Only the row's newest change ends the waiting. Its entry in isaretler_ stays until
            // the reload, since the loaded row still holds the old status.
            if (gonderilen_.value(id) == no)
                gonderilen_.remove(id);
            yeniden_yukleme->start();
        },
        [this, id, no, hata = _hata(this, QStringLiteral("Süreler"))](const Hata& h) {
            // The box goes back to what the server holds.
            if (gonderilen_.value(id) == no) {
                gonderilen_.remove(id);
                isaretler_.remove(id);
                tablo->viewport()->update();
            }
            // The message is shown for an outdated change as well, even though the box then keeps
            // its newer state.
            hata(h);
        });
}

bool SurelerSayfasi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == tablo->viewport()) {
        const QEvent::Type t = olay->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
            auto* f = static_cast<QMouseEvent*>(olay);
            // The event's position is relative to the viewport, which is what rowAt() and
            // columnAt() expect.
            const QPoint yer = f->position().toPoint();
            const int satir = tablo->rowAt(yer.y());
            // The box's column ticks and unticks; it never opens the form.
            if (f->button() == Qt::LeftButton && satir >= 0 && tablo->columnAt(yer.x()) == YAPILDI) {
                // Only the release changes the box, while press and double click are swallowed
                // too, so the table does not react to them. A double click brings two releases and
                // so leaves the box as it was.
                if (t == QEvent::MouseButtonRelease)
                    yapildi_degistir(satir);
                return true;
            }
        }
    } else if (nesne == tablo && olay->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(olay);
        // The space bar works from whichever column is current, as only the row is used.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier && tablo->currentIndex().isValid()) {
            yapildi_degistir(tablo->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// Searches by id because the table's row numbers need not follow the order of sureler_. It returns
// a copy: the form runs its own event loop, and a reload during it may replace sureler_.
std::optional<Kayit> SurelerSayfasi::kayit_bul(const QString& id) const
{
    for (const Kayit& s : sureler_)
        if (kayit::metin(s, "id") == id)
            return s;
    return std::nullopt;
}

void SurelerSayfasi::satir_ac(int satir)
{
    if (const std::optional<Kayit> s = kayit_bul(tablo->kimlik(satir)))
        duzenle(*s);
}

bool SurelerSayfasi::yeni(const std::optional<QString>& dosya_id)
{
    SureFormu form(std::nullopt, dosya_id, window());
    // A closed form counts as saved only when it also carries a result; the list is left alone
    // otherwise.
    if (form.exec() != QDialog::Accepted || !form.sonuc)
        return false;
    yenile();
    return true;
}

void SurelerSayfasi::duzenle(const Kayit& sure)
{
    SureFormu form(sure, std::nullopt, window());
    if (form.exec() == QDialog::Accepted && form.sonuc)
        yenile();
}

disari_aktar::RaporVerisi SurelerSayfasi::rapor() const
{
    // The subtitle is the caption of the active filter, "Bekleyenler" for the initial one.
    QString alt_baslik;
    for (const auto& [anahtar, baslik] : SURE_FILTRELERI())
        if (anahtar == durum_)
            alt_baslik = baslik;
    return {QStringLiteral("Süreler"), alt_baslik, {disari_aktar::tablo_bolumu(tablo)}};
}

#include "moc_sureler_sayfasi.cpp"
