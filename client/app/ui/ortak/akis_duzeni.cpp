/*
 * Places widgets in rows that wrap at the right edge. One routine, yerlestir, does all the
 * arithmetic: heightForWidth runs it as a trial that moves nothing, and setGeometry runs it again
 * to place the items, so the height promised and the height used agree.
 */
#include "ortak/akis_duzeni.h"

#include <QWidget>

AkisDuzeni::AkisDuzeni(int bosluk, QWidget* ust) : QLayout(ust), bosluk_(bosluk)
{
    setContentsMargins(0, 0, 0, 0);
}

AkisDuzeni::~AkisDuzeni()
{
    // The items belong to the layout, so it has to delete them; takeAt returns null once the list
    // is empty and ends the loop.
    while (QLayoutItem* o = takeAt(0))
        delete o;
}

void AkisDuzeni::addItem(QLayoutItem* oge) { ogeler_.append(oge); }
int AkisDuzeni::count() const { return int(ogeler_.size()); }
QLayoutItem* AkisDuzeni::itemAt(int i) const { return i >= 0 && i < ogeler_.size() ? ogeler_.at(i) : nullptr; }
QLayoutItem* AkisDuzeni::takeAt(int i) { return i >= 0 && i < ogeler_.size() ? ogeler_.takeAt(i) : nullptr; }
Qt::Orientations AkisDuzeni::expandingDirections() const { return {}; }
bool AkisDuzeni::hasHeightForWidth() const { return true; }
int AkisDuzeni::heightForWidth(int genislik) const { return yerlestir(QRect(0, 0, genislik, 0), false); }
QSize AkisDuzeni::sizeHint() const { return minimumSize(); }

QSize AkisDuzeni::minimumSize() const
{
    QSize s;
    // The widest and the highest single item set the minimum, not their sum, because a narrow
    // layout can put each on its own row.
    for (const QLayoutItem* o : ogeler_)
        s = s.expandedTo(o->minimumSize());
    return s;
}

void AkisDuzeni::setGeometry(const QRect& alan)
{
    QLayout::setGeometry(alan);
    yerlestir(alan, true);
}

int AkisDuzeni::yerlestir(const QRect& alan, bool uygula) const
{
    int x = alan.x(), y = alan.y(), satir_yuksekligi = 0;
    for (QLayoutItem* o : ogeler_) {
        if (o->isEmpty())
            continue;
        const QSize boy = o->sizeHint();
        // The first item of a row never wraps, even if it is too wide. QRect::right() is one less
        // than the real edge, hence the + 1: at width 100 and spacing 4, a 60 px item puts the
        // next at 64, where 36 px still fits and 37 px wraps.
        if (x > alan.x() && x + boy.width() > alan.right() + 1) {
            x = alan.x();
            y += satir_yuksekligi + bosluk_;
            satir_yuksekligi = 0;
        }
        if (uygula)
            o->setGeometry(QRect(QPoint(x, y), boy));
        x += boy.width() + bosluk_;
        satir_yuksekligi = qMax(satir_yuksekligi, boy.height());
    }
    return y + satir_yuksekligi - alan.y();
}
