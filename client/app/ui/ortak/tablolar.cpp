/*
 * Shows records as a table with sortable columns, painted chips and, on request, real widgets in a
 * column. The model holds either finished rows or raw records with a function that makes a row
 * when it is asked for. Sorting moves no data: it computes an order that translates a shown row
 * into a data row, and view, signals and helpers speak in shown rows. A row's identity text, read
 * through a model role, tells which record a row stands for when menus are offered and cell
 * widgets are reused.
 */
#include "ortak/tablolar.h"

#include "ortak/bilesenler.h"

#include "stil.h"

#include <QApplication>
#include <QCollator>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// Painting and measuring both use these distances and must keep doing so, or columns sized to
// their contents would cut chips off.
constexpr int CIP_ARASI = 4;
constexpr int CIP_KENARI = 4;
constexpr int CIP_YATAY_DOLGU = 8;
constexpr int CIP_DIKEY_DOLGU = 2;
constexpr qreal CIP_YARICAPI = 10;

// Fonts of a type style, made once per font scale: a long list asks for them per cell.
QFont yazi_onbellekli(const QString& stil)
{
    static QHash<QString, QFont> onbellek;
    static double olcek = 0;
    // The stored scale starts at 0, so the first call normally passes here too. After a scale
    // change all cached fonts are dropped, since each was made for the old one.
    if (olcek != yazi_olcegi()) {
        onbellek.clear();
        olcek = yazi_olcegi();
    }
    auto it = onbellek.constFind(stil);
    if (it == onbellek.cend())
        it = onbellek.insert(stil, yazi(stil));
    // Returned by value, so a later clearing of the cache does not touch a font still in use.
    return *it;
}

// The chips of a cell: straight from a ListeModeli, else from CIP_ROLU.
QList<CipBilgisi> cip_verisi(const QModelIndex& i)
{
    if (const auto* m = qobject_cast<const ListeModeli*>(i.model()))
        return m->hucre(i).cipler;
    QList<CipBilgisi> l;
    const QVariantList ham = i.data(CIP_ROLU).toList();
    for (const QVariant& v : ham) {
        const QStringList cift = v.toStringList();
        // An entry that is not exactly a text and a category is left out.
        if (cift.size() == 2)
            l.append({cift.at(0), cift.at(1)});
    }
    return l;
}

// Has to agree with cip_verisi. For other models a valid CIP_ROLU is enough, which is why
// ListeModeli::data returns an invalid value for a cell without chips.
bool cipli(const QModelIndex& i)
{
    if (const auto* m = qobject_cast<const ListeModeli*>(i.model()))
        return !m->hucre(i).cipler.isEmpty();
    return i.data(CIP_ROLU).isValid();
}

// Draws chip cells as chips with the look of `cip`; every other cell as usual.
class CipTemsilcisi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override
    {
        if (!cipli(i)) {
            QStyledItemDelegate::paint(p, secenek, i);
            return;
        }
        QStyleOptionViewItem o(secenek);
        initStyleOption(&o, i);
        // The cell's text is the joined chip texts and would show through behind the chips. With
        // it removed, the style still draws background, selection and focus.
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

        const QFont f = yazi_onbellekli(QStringLiteral("caption"));
        const QFontMetrics fm(f);
        const int yukseklik = fm.height() + 2 * CIP_DIKEY_DOLGU;
        int x = o.rect.left() + CIP_KENARI;
        // Centres the chips in the row: a chip 20 high in a row of 40 starts 10 below its top.
        const int y = o.rect.top() + (o.rect.height() - yukseklik) / 2;
        // The view uses one painter for all its cells, so font, pen and clipping must be put back
        // afterwards.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setFont(f);
        // Chips that do not fit are cut at the cell's edge and do not run into the next column.
        p->setClipRect(o.rect);
        for (const CipBilgisi& c : cip_verisi(i)) {
            const KategoriRenkleri k = kategori_renkleri(c.kategori);
            const int genislik = fm.horizontalAdvance(c.metin) + 2 * CIP_YATAY_DOLGU;
            const QRectF kutu(x, y, genislik, yukseklik);
            QPainterPath yol;
            yol.addRoundedRect(kutu, CIP_YARICAPI, CIP_YARICAPI);
            p->fillPath(yol, renk_q(k.dolgu));
            p->setPen(renk_q(k.yazi));
            p->drawText(kutu, Qt::AlignCenter, c.metin);
            x += genislik + CIP_ARASI;
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override
    {
        if (!cipli(i))
            return QStyledItemDelegate::sizeHint(secenek, i);
        const QFontMetrics fm(yazi_onbellekli(QStringLiteral("caption")));
        // Adds up what paint draws: texts 30 and 50 wide give 8 for the edges, 46 and 66 for the
        // chips and 4 between them, 124 in all.
        int genislik = 2 * CIP_KENARI;
        const QList<CipBilgisi> cipler = cip_verisi(i);
        for (const CipBilgisi& c : cipler)
            genislik += fm.horizontalAdvance(c.metin) + 2 * CIP_YATAY_DOLGU;
        // The lower limit of 0 keeps an empty list from subtracting a gap.
        genislik += CIP_ARASI * std::max<int>(0, int(cipler.size()) - 1);
        return {genislik, fm.height() + 2 * CIP_DIKEY_DOLGU};
    }
};

// A sort key: numbers before texts, texts in Turkish collation with digits read as numbers.
struct SiraAnahtari
{
    // Decides which field below counts: deger when true, otherwise metin, which must then be set.
    // The optional is needed because a QCollatorSortKey cannot be made empty.
    bool sayi = false;
    double deger = 0;
    std::optional<QCollatorSortKey> metin;
};

// Dereferences metin without a test, relying on sirala to fill it for every key that is not a
// number.
bool once_mi(const SiraAnahtari& a, const SiraAnahtari& b)
{
    if (a.sayi != b.sayi)
        return a.sayi;
    if (a.sayi)
        return a.deger < b.deger;
    return a.metin->compare(*b.metin) < 0;
}

} // namespace

// ---- Cells -------------------------------------------------------------------------------------

Hucre cipli_hucre(const QList<CipBilgisi>& cipler, const QString& ipucu)
{
    QStringList metinler;
    for (const CipBilgisi& c : cipler)
        metinler << c.metin;
    // The joined text, such as "Acil · Yeni", is what accessibility tools read, and the sort key
    // when the cell has none of its own.
    Hucre h(metinler.join(QStringLiteral(" · ")));
    h.cipler = cipler;
    h.ipucu = ipucu;
    return h;
}

// ---- Model -------------------------------------------------------------------------------------

ListeModeli::ListeModeli(QList<Sutun> sutunlar, QObject* ust)
    : QAbstractTableModel(ust), sutunlar_(std::move(sutunlar))
{
}

// Replaces the content and keeps the chosen sorting, which is applied to the new rows at once. The
// order is computed last because sirala reads the new data and checks yapici_ to know which kind
// it is.
void ListeModeli::doldur(QList<Satir> satirlar)
{
    beginResetModel();
    satirlar_ = std::move(satirlar);
    kayitlar_ = Kayit::array();
    yapici_ = nullptr;
    yapilanlar_.clear();
    sira_ = sutun_ < 0 ? QList<int>() : sirala(sutun_, yon_);
    endResetModel();
}

// Takes raw records and makes rows from them on demand. Anything but an array counts as an empty
// list. With an empty maker the table is empty, because sayi then counts the cleared satirlar_.
void ListeModeli::doldur(Kayit kayitlar, SatirYapici yapici)
{
    beginResetModel();
    satirlar_.clear();
    kayitlar_ = kayitlar.is_array() ? std::move(kayitlar) : Kayit::array();
    yapici_ = std::move(yapici);
    yapilanlar_.clear();
    sira_ = sutun_ < 0 ? QList<int>() : sirala(sutun_, yon_);
    endResetModel();
}

// The presence of a maker decides which of the two stores is in use.
int ListeModeli::sayi() const
{
    return yapici_ ? int(kayitlar_.size()) : int(satirlar_.size());
}

// Expects a data row, not a shown one. The cache is keyed the same way, so it stays valid when the
// sorting changes. The row is returned as a copy, so emptying the cache cannot harm a caller.
Satir ListeModeli::yap(int veri) const
{
    if (!yapici_)
        return satirlar_.at(veri);
    auto it = yapilanlar_.constFind(veri);
    if (it != yapilanlar_.cend())
        return *it;
    // A paint asks each cell for several roles: keep the rows on screen, not every row ever seen.
    if (yapilanlar_.size() > 2000)
        yapilanlar_.clear();
    return *yapilanlar_.insert(veri, yapici_(kayitlar_.at(size_t(veri))));
}

// Translates a shown row into its data row. Outside the range it gives an empty row, so a caller
// may pass -1.
Satir ListeModeli::satir(int satir) const
{
    if (satir < 0 || satir >= sayi())
        return Satir();
    return yap(veri_satiri(satir));
}

Hucre ListeModeli::hucre(const QModelIndex& i) const
{
    if (!i.isValid())
        return Hucre();
    const Satir s = satir(i.row());
    // A row may have fewer cells than there are columns; the missing ones are empty.
    return i.column() < s.hucreler.size() ? s.hucreler.at(i.column()) : Hucre();
}

int ListeModeli::rowCount(const QModelIndex& ust) const
{
    // A flat table: no cell has children, so a valid parent has no rows.
    return ust.isValid() ? 0 : sayi();
}

int ListeModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(sutunlar_.size());
}

QVariant ListeModeli::data(const QModelIndex& i, int rol) const
{
    if (!i.isValid() || i.column() >= sutunlar_.size())
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return hucre(i).metin;
    case Qt::ToolTipRole: {
        const QString ipucu = hucre(i).ipucu;
        return ipucu.isEmpty() ? QVariant() : QVariant(ipucu);
    }
    case Qt::FontRole:
        return yazi_onbellekli(sutunlar_.at(i.column()).kalin ? QStringLiteral("body-strong")
                                                              : QStringLiteral("body"));
    case Qt::TextAlignmentRole:
        return sutunlar_.at(i.column()).sag ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    // The same for every column, so any cell of a row leads to the record's identity.
    case SATIR_KIMLIGI_ROLU: {
        const QString kimlik = satir(i.row()).kimlik;
        return kimlik.isEmpty() ? QVariant() : QVariant(kimlik);
    }
    case CIP_ROLU: {
        const Hucre h = hucre(i);
        if (h.cipler.isEmpty())
            return QVariant();
        QVariantList l;
        // Text first, then category: the order in which cip_verisi reads the pair back.
        for (const CipBilgisi& c : h.cipler)
            l << QVariant(QStringList{c.metin, c.kategori});
        return l;
    }
    default:
        return QVariant();
    }
}

QVariant ListeModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < sutunlar_.size())
        return sutunlar_.at(bolum).baslik;
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

// Returns the data rows in the order they are to be shown. Each row's key is made once beforehand,
// because the comparisons need it many times.
QList<int> ListeModeli::sirala(int sutun, Qt::SortOrder sira) const
{
    QCollator harmanlayici{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Puts "Oda 2" before "Oda 10", which plain text order would reverse.
    harmanlayici.setNumericMode(true);
    harmanlayici.setCaseSensitivity(Qt::CaseInsensitive);
    const int n = sayi();
    QList<SiraAnahtari> anahtarlar;
    anahtarlar.reserve(n);
    for (int r = 0; r < n; ++r) {
        // Straight from the maker: sorting reads every row once and need not keep them.
        const Satir s = yapici_ ? yapici_(kayitlar_.at(size_t(r))) : satirlar_.at(r);
        const Hucre h = sutun < s.hucreler.size() ? s.hucreler.at(sutun) : Hucre();
        SiraAnahtari a;
        const QVariant& k = h.siralama;
        // A sort value given as text stays text, even if it looks like a number. Other types are
        // tried as numbers: an int 1500 sorts as 1500, while a type without a number form falls
        // back to its text.
        if (k.isValid() && k.typeId() != QMetaType::QString) {
            bool tamam = false;
            a.deger = k.toDouble(&tamam);
            a.sayi = tamam;
        }
        // Without a sort value the visible text of the cell is used.
        if (!a.sayi)
            a.metin = harmanlayici.sortKey(k.isValid() ? k.toString() : h.metin);
        anahtarlar.append(std::move(a));
    }
    // The position is the shown row, the content the data row: keys 30, 10, 20 give 1, 2, 0 in
    // ascending order.
    QList<int> l(n);
    std::iota(l.begin(), l.end(), 0);
    // Stable: equal keys keep the given order, in both directions.
    std::stable_sort(l.begin(), l.end(), [&](int a, int b) {
        // Descending swaps the two sides and does not reverse the result; reversing would also
        // turn equal rows around. The swap puts texts before numbers.
        return sira == Qt::AscendingOrder ? once_mi(anahtarlar.at(a), anahtarlar.at(b))
                                          : once_mi(anahtarlar.at(b), anahtarlar.at(a));
    });
    return l;
}

// A column of -1 restores the order in which the rows came; a column beyond the last is ignored.
void ListeModeli::sort(int sutun, Qt::SortOrder sira)
{
    if (sutun >= sutunlar_.size())
        return;
    // Must come before the persistent indexes are read, since views and selection models may save
    // their own as a reaction to it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList eskiler = persistentIndexList();
    QList<int> veri_satirlari;
    // The old order is needed for this translation, so it happens before sira_ is replaced.
    for (const QModelIndex& i : eskiler)
        veri_satirlari << veri_satiri(i.row());
    sutun_ = sutun;
    yon_ = sira;
    sira_ = sutun < 0 ? QList<int>() : sirala(sutun, sira);
    // The inverse of the order, from data row to shown row: the order 1, 2, 0 becomes 2, 0, 1.
    QList<int> gosterilen(sayi());
    for (int r = 0; r < sayi(); ++r)
        gosterilen[veri_satiri(r)] = r;
    QModelIndexList yeniler;
    for (qsizetype k = 0; k < eskiler.size(); ++k)
        yeniler << index(gosterilen.at(veri_satirlari.at(k)), eskiler.at(k).column());
    // Keeps selection and current cell on the same record. In the example above, a selected data
    // row 0 moves from shown row 0 to 2.
    changePersistentIndexList(eskiler, yeniler);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- View --------------------------------------------------------------------------------------

ListeTablosu::ListeTablosu(const QString& ad, const QList<Sutun>& sutunlar, QWidget* ust)
    : QTableView(ust), model_(new ListeModeli(sutunlar, this))
{
    // The model is a child of the table and is deleted with it.
    setModel(model_);
    setAccessibleName(ad);
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);   // Tab leaves the table, arrows move in it
    viewport()->setCursor(Qt::PointingHandCursor);
    setWordWrap(false);
    setItemDelegate(new CipTemsilcisi(this));

    // Fixed row height: no per-row measuring.
    QHeaderView* dikey = verticalHeader();
    dikey->setSectionResizeMode(QHeaderView::Fixed);
    // Without this, the style's own minimum could make the rows higher than SATIR_YUKSEKLIGI.
    dikey->setMinimumSectionSize(1);
    dikey->setDefaultSectionSize(SATIR_YUKSEKLIGI);

    QHeaderView* baslik = horizontalHeader();
    baslik->setFont(yazi(QStringLiteral("caption")));
    baslik->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    baslik->setHighlightSections(false);
    baslik->setStretchLastSection(false);
    // Columns sized to their contents measure the first 100 rows, not Qt's default 1,000: the
    // widths come out the same for real lists and a long list paints at once.
    baslik->setResizeContentsPrecision(100);
    for (int i = 0; i < sutunlar.size(); ++i) {
        const Sutun& s = sutunlar.at(i);
        // Fixed columns keep their pixels, content columns take what they need, and stretched ones
        // share what is left.
        switch (s.genislik) {
        case Genislik::Sabit:
            baslik->setSectionResizeMode(i, QHeaderView::Fixed);
            baslik->resizeSection(i, s.piksel);
            break;
        case Genislik::Esnek:
            baslik->setSectionResizeMode(i, QHeaderView::Stretch);
            break;
        case Genislik::Icerik:
            baslik->setSectionResizeMode(i, QHeaderView::ResizeToContents);
            break;
        }
    }
    // Until a heading is clicked the rows keep the order they came in; a third click returns to it.
    baslik->setSortIndicator(-1, Qt::AscendingOrder);
    baslik->setSortIndicatorClearable(true);
    // Enabling sorts at once by the current indicator. It comes after the indicator was set to -1,
    // so the given order survives.
    setSortingEnabled(true);

    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) { emit satir_acildi(i.row()); });
}

QString ListeTablosu::kimlik(int satir) const { return satir_kimligi(this, satir); }

QString ListeTablosu::metin(int satir, int sutun) const
{
    // An index outside the table is invalid and yields an empty text.
    return model_->index(satir, sutun).data().toString();
}

void ListeTablosu::keyPressEvent(QKeyEvent* e)
{
    const bool menu_tusu = e->key() == Qt::Key_Menu ||
                           (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
    if (menu_tusu) {
        klavyeden_menu();
        e->accept();
        return;
    }
    // Enter opens the current row just as a click does. It is handled before the base class, which
    // would treat the key as an activation.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit satir_acildi(currentIndex().row());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void ListeTablosu::contextMenuEvent(QContextMenuEvent* e)
{
    // Accepted even when no menu follows, so the request does not travel on to a parent widget.
    e->accept();
    if (e->reason() == QContextMenuEvent::Keyboard) {
        klavyeden_menu();
        return;
    }
    // From the table or from a widget inside a cell: the row at the click's height.
    const QPoint yer = viewport()->mapFromGlobal(e->globalPos());
    // Leaves out clicks on the heading, which lies outside the viewport.
    if (!viewport()->rect().contains(yer))
        return;
    const int satir = rowAt(yer.y());
    // A row without an identity stands for no record, so it gets no menu.
    if (satir < 0 || kimlik(satir).isEmpty())
        return;
    // Selected before the signal, so the user sees which row the menu belongs to.
    selectRow(satir);
    emit satir_menusu_istendi(satir, e->globalPos());
}

void ListeTablosu::klavyeden_menu()
{
    // Some platforms send the Menu key both as a key and as a context menu request.
    if (menu_acik_)
        return;
    const int satir = currentIndex().row();
    if (satir < 0 || kimlik(satir).isEmpty())
        return;
    // Scrolling first makes sure the rectangle below lies in the visible part, as the menu is
    // placed from it.
    scrollTo(currentIndex());
    const QRect kutu = visualRect(model_->index(satir, 0));
    // Holds only while the connected slots run. A slot that shows its menu with exec() stays
    // inside the emit until the menu closes, and a second request arriving meanwhile is dropped.
    menu_acik_ = true;
    emit satir_menusu_istendi(satir, viewport()->mapToGlobal(QPoint(kutu.left() + 16, kutu.bottom())));
    menu_acik_ = false;
}

// ---- Shared helpers ----------------------------------------------------------------------------

QWidget* cip_hucresi(const QList<QLabel*>& cipler)
{
    // The widget has no parent yet and belongs to the caller. Null labels are skipped, and the
    // stretch at the end keeps the chips on the left.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* d = new QHBoxLayout(w);
    d->setContentsMargins(4, 0, 4, 0);
    d->setSpacing(4);
    for (QLabel* c : cipler)
        if (c)
            d->addWidget(c);
    d->addStretch(1);
    return w;
}

// Works for any item view whose model answers SATIR_KIMLIGI_ROLU in column 0. A missing table or
// model and a row out of range all give an empty text, which callers read as no record.
QString satir_kimligi(const QAbstractItemView* tablo, int satir)
{
    if (!tablo || !tablo->model() || satir < 0 || satir >= tablo->model()->rowCount())
        return QString();
    return tablo->model()->index(satir, 0).data(SATIR_KIMLIGI_ROLU).toString();
}

namespace {

// Keeps the widgets of one column in the rows in view (bilesen_sutunu).
class SutunBilesenleri : public QObject
{
public:
    SutunBilesenleri(ListeTablosu* tablo, int sutun, std::function<QWidget*(int)> yap)
        : QObject(tablo), tablo_(tablo), gorunum_(tablo->viewport()), sutun_(sutun), yap_(std::move(yap))
    {
        // Scrolling and sorting bring other rows into view without a reset, so the widgets are
        // placed directly.
        connect(tablo->verticalScrollBar(), &QScrollBar::valueChanged, this, &SutunBilesenleri::yerlestir);
        connect(tablo->modeli(), &QAbstractItemModel::layoutChanged, this, &SutunBilesenleri::yerlestir);
        // After a reset the view lays its rows out first.
        connect(tablo->modeli(), &QAbstractItemModel::modelReset, this, &SutunBilesenleri::sonra);
        tablo->viewport()->installEventFilter(this);
    }

protected:
    // Compares with the viewport kept at construction: while the table is being destroyed its
    // viewport still sends events, and the table is no longer a scroll area to ask.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // A larger viewport shows more rows, and placing does nothing while the table is hidden,
        // so it has to be made up for on Show.
        if (nesne == gorunum_ && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show))
            sonra();
        return QObject::eventFilter(nesne, olay);
    }

private:
    // Merges several requests into one placement after control returns to the event loop. The
    // timer is bound to this object, so nothing runs once it is gone.
    void sonra()
    {
        if (!bekliyor_) {
            bekliyor_ = true;
            QTimer::singleShot(0, this, [this] {
                // Reset before placing, so an event caused by the placement can ask for another
                // round.
                bekliyor_ = false;
                yerlestir();
            });
        }
    }

    void yerlestir()
    {
        if (!tablo_->isVisible() || tablo_->satir_sayisi() == 0)
            return;
        // Only rows in view get widgets, which keeps a long list cheap. With rows 40 high and a
        // viewport of 600, these are rows 0 to 14 when scrolled to the top.
        const int ilk = std::max(0, tablo_->rowAt(0));
        int son = tablo_->rowAt(tablo_->viewport()->height() - 1);
        // Below the last row rowAt gives -1: the list is shorter than the viewport, so it is
        // filled to its end.
        if (son < 0)
            son = tablo_->satir_sayisi() - 1;
        for (int r = ilk; r <= son; ++r) {
            const QModelIndex i = tablo_->modeli()->index(r, sutun_);
            const QString kimlik = tablo_->kimlik(r);
            QWidget* var = tablo_->indexWidget(i);
            // The identity stored on the widget shows whether it still belongs to this row's
            // record. If so it is kept, along with any state it holds.
            if (var && var->property("satir_kimligi").toString() == kimlik)
                continue;
            QWidget* w = yap_(r);
            // The maker may decline a row; a widget left there from another record is then
            // removed.
            if (!w) {
                if (var)
                    tablo_->setIndexWidget(i, nullptr);
                continue;
            }
            w->setProperty("satir_kimligi", kimlik);
            // The table takes ownership of the widget and disposes of the one it replaces. Widgets
            // of rows scrolled out of view stay and are found again on the way back.
            tablo_->setIndexWidget(i, w);
        }
    }

    ListeTablosu* tablo_;
    const QObject* gorunum_;   // the table's viewport
    int sutun_;
    std::function<QWidget*(int)> yap_;
    bool bekliyor_ = false;
};

} // namespace

void bilesen_sutunu(ListeTablosu* tablo, int sutun, std::function<QWidget*(int satir)> yap)
{
    // Not kept anywhere because the table is its parent and deletes it. `yap` receives the shown
    // row, so it should look the record up at each call.
    new SutunBilesenleri(tablo, sutun, std::move(yap));
}
