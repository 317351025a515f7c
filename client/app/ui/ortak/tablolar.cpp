#include "ortak/tablolar.h"

#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "moduller.h"
#include "stil.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

namespace {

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
    if (olcek != yazi_olcegi()) {
        onbellek.clear();
        olcek = yazi_olcegi();
    }
    auto it = onbellek.constFind(stil);
    if (it == onbellek.cend())
        it = onbellek.insert(stil, yazi(stil));
    return *it;
}

QList<CipBilgisi> cip_verisi(const QModelIndex& i)
{
    QList<CipBilgisi> l;
    const QVariantList ham = i.data(CIP_ROLU).toList();
    for (const QVariant& v : ham) {
        const QStringList cift = v.toStringList();
        if (cift.size() == 2)
            l.append({cift.at(0), cift.at(1)});
    }
    return l;
}

// Draws the chips of cip_ogesi with the look of `cip`; every other item as usual.
class CipTemsilcisi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override
    {
        if (!i.data(CIP_ROLU).isValid()) {
            QStyledItemDelegate::paint(p, secenek, i);
            return;
        }
        QStyleOptionViewItem o(secenek);
        initStyleOption(&o, i);
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

        const QFont f = yazi_onbellekli(QStringLiteral("caption"));
        const QFontMetrics fm(f);
        const int yukseklik = fm.height() + 2 * CIP_DIKEY_DOLGU;
        int x = o.rect.left() + CIP_KENARI;
        const int y = o.rect.top() + (o.rect.height() - yukseklik) / 2;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setFont(f);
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
        if (!i.data(CIP_ROLU).isValid())
            return QStyledItemDelegate::sizeHint(secenek, i);
        const QFontMetrics fm(yazi_onbellekli(QStringLiteral("caption")));
        int genislik = 2 * CIP_KENARI;
        const QList<CipBilgisi> cipler = cip_verisi(i);
        for (const CipBilgisi& c : cipler)
            genislik += fm.horizontalAdvance(c.metin) + 2 * CIP_YATAY_DOLGU;
        genislik += CIP_ARASI * std::max<int>(0, int(cipler.size()) - 1);
        return {genislik, fm.height() + 2 * CIP_DIKEY_DOLGU};
    }
};

} // namespace

std::function<void(const Hata&)> _hata(QWidget* ust, const QString& baslik)
{
    QPointer<QWidget> p(ust);
    return [p, baslik](const Hata& h) {
        // A validation sentence is not a server failure: show the server text for anything else.
        const QString metin = h.tur == Hata::Tur::Dogrulama
                                  ? gosterilecek_metin(Hata::diger(h.mesaj))
                                  : gosterilecek_metin(h);
        kancalar::uyari(p, baslik, metin);
    };
}

FiltreSatiri filtre_dugmeleri(const FiltreSecenekleri& secenekler,
                              std::function<void(const QString&)> tiklandi)
{
    FiltreSatiri s;
    s.satir = new QWidget;
    s.satir->setObjectName(QStringLiteral("saydam"));
    auto* duzen = new QHBoxLayout(s.satir);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    auto* grup = new QButtonGroup(s.satir);
    grup->setExclusive(true);
    for (const auto& [anahtar, baslik] : secenekler) {
        auto* d = new QToolButton;
        d->setObjectName(QStringLiteral("cip_dugme"));
        d->setText(baslik);
        d->setCheckable(true);
        d->setFont(yazi(QStringLiteral("caption")));
        d->setCursor(Qt::PointingHandCursor);
        grup->addButton(d);
        duzen->addWidget(d);
        s.dugmeler.insert(anahtar, d);
        QObject::connect(d, &QToolButton::clicked, s.satir, [tiklandi, anahtar = anahtar] {
            if (tiklandi)
                tiklandi(anahtar);
        });
    }
    if (!secenekler.isEmpty())
        s.dugmeler.value(secenekler.first().first)->setChecked(true);
    duzen->addStretch(1);
    return s;
}

QTableWidget* liste_tablosu(const QStringList& sutunlar, const QList<int>& esnek,
                            const QHash<int, int>& sabit)
{
    auto* t = new QTableWidget(0, int(sutunlar.size()));
    t->setHorizontalHeaderLabels(sutunlar);
    t->verticalHeader()->hide();
    t->setShowGrid(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    t->viewport()->setCursor(Qt::PointingHandCursor);
    t->setWordWrap(false);
    t->setItemDelegate(new CipTemsilcisi(t));

    // Fixed row height: no per-row measuring, so thousands of rows fill quickly.
    QHeaderView* dikey = t->verticalHeader();
    dikey->setSectionResizeMode(QHeaderView::Fixed);
    dikey->setMinimumSectionSize(1);
    dikey->setDefaultSectionSize(46);

    QHeaderView* ust = t->horizontalHeader();
    ust->setFont(yazi(QStringLiteral("caption")));
    ust->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ust->setHighlightSections(false);
    ust->setStretchLastSection(false);
    for (int i = 0; i < sutunlar.size(); ++i) {
        if (sabit.contains(i)) {
            ust->setSectionResizeMode(i, QHeaderView::Fixed);
            ust->resizeSection(i, sabit.value(i));
        } else if (esnek.contains(i)) {
            ust->setSectionResizeMode(i, QHeaderView::Stretch);
        } else {
            ust->setSectionResizeMode(i, QHeaderView::ResizeToContents);
        }
    }
    return t;
}

QTableWidgetItem* hucre(const QString& metin_, const QString& kayit_id, bool kalin)
{
    auto* h = new QTableWidgetItem(metin_);
    if (!kayit_id.isEmpty())
        h->setData(Qt::UserRole, kayit_id);
    h->setFont(yazi_onbellekli(kalin ? QStringLiteral("body-strong") : QStringLiteral("body")));
    return h;
}

QTableWidgetItem* cip_ogesi(const QList<CipBilgisi>& cipler, const QString& kayit_id)
{
    QStringList metinler;
    QVariantList veri;
    for (const CipBilgisi& c : cipler) {
        metinler << c.metin;
        veri << QVariant(QStringList{c.metin, c.kategori});
    }
    auto* h = hucre(metinler.join(QStringLiteral(" · ")), kayit_id);
    h->setData(CIP_ROLU, veri);
    return h;
}

QWidget* cip_hucresi(const QList<QLabel*>& cipler)
{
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

Kart* bos_kart(const QString& anahtar, std::function<void()> tiklandi)
{
    auto* kart = new Kart;
    const Modul* m = modul_bul(anahtar);
    const Modul bos{anahtar, anahtar, QStringLiteral("tray"), QStringLiteral("notr"), QString(),
                    QString(), std::nullopt};
    const Modul& modul = m ? *m : bos;
    auto* durum = new BosDurum(modul.ikon, modul.bos_baslik, modul.bos_aciklama, modul.bos_dugme,
                               modul.kategori.isEmpty() ? QStringLiteral("takvim") : modul.kategori);
    kart->icerik->addWidget(durum);
    QObject::connect(durum, &BosDurum::tiklandi, kart, [tiklandi] {
        if (tiklandi)
            tiklandi();
    });
    return kart;
}

QString satir_kimligi(const QTableWidget* tablo, int satir)
{
    if (!tablo || satir < 0 || satir >= tablo->rowCount())
        return QString();
    const QTableWidgetItem* ilk = tablo->item(satir, 0);
    return ilk ? ilk->data(Qt::UserRole).toString() : QString();
}
