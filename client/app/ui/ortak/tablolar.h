#pragma once
// The one way list screens show records: a read-only table over a model whose rows are made when
// they are drawn. A page describes its columns once (`Sutun`) and hands over its records as rows
// (`Satir`, one `Hucre` per column); chips are painted, the record id rides in every cell.
//
//     auto* tablo = new ListeTablosu(QStringLiteral("Süreler"),
//                                    {{"Başlık", Genislik::Esnek, 0, true}, {"Son gün"}, {"Durum", Genislik::Sabit, 130}});
//     connect(tablo, &ListeTablosu::satir_acildi, this, [this](int r) { ac(tablo->kimlik(r)); });
//     tablo->doldur(satirlar);

#include "kayit.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <initializer_list>

class QLabel;
class QWidget;

// Item data roles of list tables (Qt::UserRole and on).
inline constexpr int SATIR_KIMLIGI_ROLU = 0x0100;      // the row's record id, in every cell
inline constexpr int CIP_ROLU = 0x0100 + 1;            // chips: a list of {text, category} pairs

// A chip drawn in a cell: its text and colour category (`cip`'s categories).
struct CipBilgisi
{
    QString metin;
    QString kategori = QStringLiteral("notr");
};

enum class Genislik {
    Icerik,   // fits the widest of the first thousand rows
    Esnek,    // shares the width left over with the other flexible columns
    Sabit,    // keeps `piksel`
};

struct Sutun
{
    QString baslik;
    Genislik genislik = Genislik::Icerik;
    int piksel = 0;        // width of a fixed column
    bool kalin = false;    // cells in `body-strong` instead of `body`
    bool sag = false;      // right-aligned (amounts, counts)
};

struct Hucre
{
    QString metin;              // shown, read out and exported
    QList<CipBilgisi> cipler;   // when there are chips they are drawn instead of the text
    QString ipucu;              // tooltip
    QVariant siralama;          // sort key when the text does not sort right (numbers, ISO dates)

    Hucre() = default;
    Hucre(const QString& metin_) : metin(metin_) {}
    Hucre(const char* metin_) : metin(QString::fromUtf8(metin_)) {}
    Hucre(const QString& metin_, const QVariant& siralama_) : metin(metin_), siralama(siralama_) {}
};

// A chip cell: the chips, and as its text their texts joined by " · " (what an export reads).
Hucre cipli_hucre(const QList<CipBilgisi>& cipler, const QString& ipucu = QString());

struct Satir
{
    QString kimlik;             // the record id; empty: the row has no menu
    QList<Hucre> hucreler;      // one per column; missing cells are empty
};

// Makes the row of one record; called only for the rows that are drawn, read or sorted.
using SatirYapici = std::function<Satir(const Kayit&)>;

// The rows behind a list table. Rows keep the order they were given until a column is sorted;
// sorting by column -1 brings that order back.
class ListeModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ListeModeli(QList<Sutun> sutunlar, QObject* ust = nullptr);

    // The records of an answer (a list), each made into its row only when it is needed: filling
    // costs nothing per record, so ten thousand records show as fast as a hundred.
    void doldur(Kayit kayitlar, SatirYapici yapici);
    // Rows made beforehand (short lists).
    void doldur(QList<Satir> satirlar);
    const QList<Sutun>& sutunlar() const { return sutunlar_; }
    // The row shown at `satir` (after sorting); an empty row outside the rows.
    Satir satir(int satir) const;
    Hucre hucre(const QModelIndex& i) const;

    int rowCount(const QModelIndex& ust = QModelIndex()) const override;
    int columnCount(const QModelIndex& ust = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    void sort(int sutun, Qt::SortOrder sira = Qt::AscendingOrder) override;

private:
    QList<int> sirala(int sutun, Qt::SortOrder sira) const;
    int veri_satiri(int satir) const { return sira_.isEmpty() ? satir : sira_.at(satir); }
    int sayi() const;
    // The row of the record given at `veri`, made (and kept for the next paints) if need be.
    Satir yap(int veri) const;

    QList<Sutun> sutunlar_;
    QList<Satir> satirlar_;   // rows given ready, in the order given
    Kayit kayitlar_ = Kayit::array();   // or records given, in the order given
    SatirYapici yapici_;
    mutable QHash<int, Satir> yapilanlar_;
    QList<int> sira_;         // shown row → given row; empty while unsorted
    int sutun_ = -1;
    Qt::SortOrder yon_ = Qt::AscendingOrder;
};

// A read-only list table: rows 44 px high, whole-row single selection, no grid, sortable by a
// click on a heading (a third click brings the given order back). It takes focus: arrows move
// the current row, Enter opens it as a click does, the Menu key and Shift+F10 ask for the current
// row's menu. `ad` is its accessible name (the page or list title).
class ListeTablosu : public QTableView
{
    Q_OBJECT
public:
    static constexpr int SATIR_YUKSEKLIGI = 44;

    ListeTablosu(const QString& ad, const QList<Sutun>& sutunlar, QWidget* ust = nullptr);

    ListeModeli* modeli() const { return model_; }
    void doldur(QList<Satir> satirlar) { model_->doldur(std::move(satirlar)); }
    void doldur(Kayit kayitlar, SatirYapici yapici) { model_->doldur(std::move(kayitlar), std::move(yapici)); }
    int satir_sayisi() const { return model_->rowCount(); }
    // The record id of the row shown at `satir`; empty when there is none.
    QString kimlik(int satir) const;
    // The text of a cell as shown (chip cells: the chip texts joined by " · ").
    QString metin(int satir, int sutun) const;

signals:
    // A click on a row or Enter on the current row.
    void satir_acildi(int satir);
    // A right click on a row, or the Menu key / Shift+F10 on the current row; `konum` is where the
    // menu goes, in screen coordinates. Rows without an id ask for nothing.
    void satir_menusu_istendi(int satir, const QPoint& konum);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void klavyeden_menu();

    ListeModeli* model_;
    bool menu_acik_ = false;
};

// A transparent container (object name "saydam") with the chips left to right, 4 px apart,
// 4 px margins left and right, then a stretch; a widget for cards and short tables
// (setIndexWidget). Long lists paint their chips instead (`cipli_hucre`).
QWidget* cip_hucresi(const QList<QLabel*>& cipler);
inline QWidget* cip_hucresi(std::initializer_list<QLabel*> cipler)
{
    return cip_hucresi(QList<QLabel*>(cipler));
}

// The record id of a table row (SATIR_KIMLIGI_ROLU of its first cell); empty when there is none.
QString satir_kimligi(const QAbstractItemView* tablo, int satir);

// Widgets in one column of a list table (a paperclip, a button), made only for the rows in view,
// so that a long list never holds thousands of them. `yap` makes the widget of the row shown at
// `satir` (nullptr: none). The widgets follow scrolling, resizing, sorting and refilling: a row
// that shows another record than before gets its widget made again.
void bilesen_sutunu(ListeTablosu* tablo, int sutun, std::function<QWidget*(int satir)> yap);
