/*
 * Shows one calculation result as an editable table and keeps the amounts typed by the user apart
 * from those that came with the result. goster() stores the record and fills the widgets;
 * satirlar() later joins the names in the record with the numbers kept in the cells, and the total
 * and the plain text are computed from that. An edit arrives through itemChanged in
 * hucre_degisti(), which updates the cell, the row's mark and the total. Row r of the table, entry
 * r of elle_satirlar_ and item r of "kalemler" must stay the same line, so rows may not be sorted
 * or moved.
 */
#include "hesaplama/sonuc_tablosu.h"

#include "ortak/bilesenler.h"
#include "stil.h"
#include "tarih.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hesaplama_ui {

// The style sheet's rules for table items keep Qt from painting an item's own background, so the
// painter fills the cell with it first and then paints the cell as usual.
class ArkaPlanliTemsilci : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override
    {
        const QVariant arka = i.data(Qt::BackgroundRole);
        if (arka.isValid()) {
            const QBrush firca = arka.value<QBrush>();
            if (firca.style() != Qt::NoBrush)
                p->fillRect(secenek.rect, firca);
        }
        QStyledItemDelegate::paint(p, secenek, i);
    }
};

} // namespace hesaplama_ui

SonucTablosu::SonucTablosu(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);

    baslik = etiket(QString(), QStringLiteral("body-strong"), false, true);
    d->addWidget(baslik);

    tablo = new QTableWidget(0, 3);
    tablo->setHorizontalHeaderLabels(
        {QStringLiteral("Kalem"), QStringLiteral("Tutar (düzenlenebilir)"), QStringLiteral("Dayanak")});
    tablo->verticalHeader()->hide();
    tablo->setSelectionMode(QAbstractItemView::NoSelection);
    tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    tablo->setWordWrap(false);
    // The view does not take ownership of a delegate; passing the table as its parent is what gets
    // it deleted.
    tablo->setItemDelegate(new hesaplama_ui::ArkaPlanliTemsilci(tablo));
    tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tablo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tablo->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    tablo->setAccessibleName(QStringLiteral("Hesaplama sonucu"));
    tablo->setAccessibleDescription(DEGISTIRME_IPUCU);
    d->addWidget(tablo, 1);

    uyarilar = etiket(QString(), QStringLiteral("caption"), false, true);
    uyarilar->setObjectName(QStringLiteral("hata"));
    uyarilar->hide();
    d->addWidget(uyarilar);
    aciklama = etiket(QString(), QStringLiteral("caption"), true, true);
    aciklama->hide();
    d->addWidget(aciklama);
    toplam = etiket(QString(), QStringLiteral("section"));
    toplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->addWidget(toplam);

    connect(tablo, &QTableWidget::itemChanged, this, &SonucTablosu::hucre_degisti);
}

void SonucTablosu::goster(const Kayit& sonuc)
{
    // Each setItem() below raises itemChanged; without the flag hucre_degisti() would take the
    // filling of the table for edits and emit degisti().
    ciziliyor_ = true;
    sonuc_ = sonuc;
    baslik->setText(kayit::metin(sonuc, "baslik"));

    const Kayit kalemler = kayit::liste(sonuc, "kalemler");
    // Deletes the old items along with their colours, tooltips and amounts, so no trace of an
    // earlier edit stays on a row that is used again.
    tablo->clearContents();
    tablo->setRowCount(int(kalemler.size()));
    const QBrush sari(renk_q(QStringLiteral("vurgu-dogrulanmadi")));
    int r = 0;
    for (const Kayit& k : kalemler) {
        const QString ad = kayit::metin(k, "ad");
        const QString aciklama_ = kayit::metin(k, "aciklama");
        const bool dogrulandi = kayit::mantik(k, "dogrulandi", true);
        const double tutar = kayit::gercek(k, "tutar");
        const QString ipucu = dogrulandi
                                  ? (aciklama_.isEmpty() ? ad : aciklama_)
                                  : QStringLiteral("Bu değer resmî metinle henüz doğrulanmadı — kontrol et. ") + aciklama_;

        // The mark goes into the shown text only. satirlar() takes names from the record, so the
        // total and the plain text get them without it.
        auto* ad_hucresi = new QTableWidgetItem(dogrulandi ? ad : ad + hesaplama::DOGRULANMADI_EKI);
        ad_hucresi->setFlags(Qt::ItemIsEnabled);
        ad_hucresi->setToolTip(ipucu);

        auto* tutar_hucresi = new QTableWidgetItem(hesaplama::tl(tutar));
        tutar_hucresi->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
        tutar_hucresi->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Both roles start with the same number. An edit overwrites TUTAR_ROLU only, which leaves
        // the original amount available, and sums read these doubles instead of parsing the
        // formatted text.
        tutar_hucresi->setData(TUTAR_ROLU, tutar);
        tutar_hucresi->setData(OZGUN_ROLU, tutar);
        tutar_hucresi->setToolTip(DEGISTIRME_IPUCU);

        auto* dayanak_hucresi = new QTableWidgetItem(kayit::metin(k, "dayanak"));
        dayanak_hucresi->setFlags(Qt::ItemIsEnabled);
        dayanak_hucresi->setToolTip(ipucu);

        if (!dogrulandi)
            for (QTableWidgetItem* h : {ad_hucresi, tutar_hucresi, dayanak_hucresi})
                h->setBackground(sari);
        tablo->setItem(r, 0, ad_hucresi);
        tablo->setItem(r, 1, tutar_hucresi);
        tablo->setItem(r, 2, dayanak_hucresi);
        ++r;
    }
    tablo->resizeRowsToContents();

    const QStringList uyari_satirlari = kayit::metinler(sonuc, "uyarilar");
    uyarilar->setText(uyari_satirlari.join(u'\n'));
    uyarilar->setVisible(!uyari_satirlari.isEmpty());
    const QString aciklama_metni = kayit::metin(sonuc, "aciklama");
    aciklama->setText(aciklama_metni);
    aciklama->setVisible(!aciklama_metni.isEmpty());

    elle_ = false;
    // One false per row, so three items give {false, false, false}. The total has to come after
    // this, because satirlar() reads the list as well as the cells.
    elle_satirlar_ = QList<bool>(tablo->rowCount(), false);
    ciziliyor_ = false;
    toplami_goster();
}

// Walks the record's items and the table rows in step. An item of 1000 that was overwritten with
// 800 comes out with ozgun 1000, tutar 800 and elle true. Before the first goster() the list is
// empty.
QList<hesaplama::Satir> SonucTablosu::satirlar() const
{
    QList<hesaplama::Satir> l;
    if (!sonuc_)
        return l;
    int r = 0;
    for (const Kayit& k : kayit::liste(*sonuc_, "kalemler")) {
        const QTableWidgetItem* h = tablo->item(r, 1);
        hesaplama::Satir s;
        s.ad = kayit::metin(k, "ad");
        s.ozgun = h ? h->data(OZGUN_ROLU).toDouble() : 0;
        s.tutar = h ? h->data(TUTAR_ROLU).toDouble() : 0;
        // value() gives false for an index past the end of the list instead of failing.
        s.elle = elle_satirlar_.value(r);
        l.append(s);
        ++r;
    }
    return l;
}

QList<QPair<QString, double>> SonucTablosu::tutarlar() const
{
    QList<QPair<QString, double>> l;
    for (const hesaplama::Satir& s : satirlar())
        l.append({s.ad, s.tutar});
    return l;
}

// The record is handed over together with the current rows, so amounts changed by hand count here.
double SonucTablosu::toplam_degeri() const
{
    return hesaplama::toplam(sonuc_, satirlar());
}

QString SonucTablosu::metin() const
{
    return hesaplama::sonuc_metni(sonuc_, satirlar(), tarih::bugun());
}

// Turns the typed text into an amount and writes it back in the table's format. If a cell holds
// 1000 and the user types "1250,50", 1250.5 is stored; text that cannot be read puts 1000 back.
// Only column 1 is handled, as the other columns carry no amount.
void SonucTablosu::hucre_degisti(QTableWidgetItem* hucre)
{
    if (ciziliyor_ || !hucre || hucre->column() != 1)
        return;
    const QVariant onceki = hucre->data(TUTAR_ROLU);
    // Text that is no amount gives way to the amount before it.
    const double tutar = hesaplama::tutar_oku(hucre->text()).value_or(onceki.isValid() ? onceki.toDouble() : 0.0);
    // The calls below change the item and so raise itemChanged again; the flag stops this method
    // from calling itself without end.
    ciziliyor_ = true;
    hucre->setData(TUTAR_ROLU, tutar);
    hucre->setText(hesaplama::tl(tutar));
    // Replaces the yellow of an unverified row in this cell only; the name and the legal basis
    // beside it keep theirs.
    hucre->setBackground(renk_q(QStringLiteral("takvim-bg")));
    hucre->setToolTip(ELLE_IPUCU);
    ciziliyor_ = false;
    if (hucre->row() < elle_satirlar_.size())
        elle_satirlar_[hucre->row()] = true;
    elle_ = true;
    toplami_goster();
    emit degisti();
}

void SonucTablosu::toplami_goster()
{
    toplam->setText(sonuc_ ? hesaplama::toplam_metni(sonuc_, satirlar()) : QString());
}
