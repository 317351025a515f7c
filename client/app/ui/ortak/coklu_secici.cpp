/*
 * Keeps a list of chosen id and name pairs and shows it as a row of removable chips above a
 * single-choice selector. The list secilenler_ is the only source of truth: ayarla, ekle and
 * kaldir change it, have cipleri_ciz rebuild the chips from it, and then emit degisti. Because the
 * chips are thrown away on every change, pointers obtained from cip or cipler are good only until
 * the next one.
 */
#include "ortak/coklu_secici.h"

#include "ortak/akis_duzeni.h"
#include "ortak/bilesenler.h"
#include "ortak/secici.h"
#include "stil.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// 1 px transparent border so that the focus colour does not shift the text.
QString cip_qss(int yaricap)
{
    return QStringLiteral("QPushButton#coklu_cip { background-color: %1; color: %2; border: 1px solid transparent; "
                          "border-radius: %3px; padding: 3px 10px; min-height: 0; }"
                          " QPushButton#coklu_cip:hover { background-color: %4; }"
                          " QPushButton#coklu_cip:focus { border-color: %5; outline: none; }")
        .arg(renk(QStringLiteral("takvim-bg")), renk(QStringLiteral("takvim-ink")))
        .arg(yaricap)
        .arg(saydam(renk(QStringLiteral("brand")), 18), renk(QStringLiteral("brand")));
}

} // namespace

CokluSecici::CokluSecici(Secici* secici_, QWidget* ust) : QWidget(ust), secici(secici_)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);

    cip_alani = new QWidget;
    cip_alani->setObjectName(QStringLiteral("saydam"));
    akis_ = new AkisDuzeni(6, cip_alani);
    cip_alani->hide();
    d->addWidget(cip_alani);

    // Never shown: a fixed place in the Tab order just before the selector, after which the
    // chips are put (see cipleri_ciz).
    capa_ = new QWidget(this);
    capa_->setFocusPolicy(Qt::TabFocus);
    capa_->hide();

    auto* satir = new QWidget;
    satir->setObjectName(QStringLiteral("saydam"));
    auto* sd = new QHBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(8);
    // The selector takes the spare width of the row. Adding it to this layout also makes it a
    // child of the widget tree here, which then owns it.
    secici->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sd->addWidget(secici, 1);
    ekle_dugmesi = new QPushButton(QStringLiteral("Ekle"));
    // Inside a dialog an auto-default button could be pressed by Enter; this keeps Enter from
    // adding an item by accident.
    ekle_dugmesi->setAutoDefault(false);
    sd->addWidget(ekle_dugmesi);
    d->addWidget(satir);

    connect(ekle_dugmesi, &QPushButton::clicked, this, [this] { ekle(); });
}

void CokluSecici::ayarla(const QStringList& idler, const QStringList& adlar_)
{
    secilenler_.clear();
    for (qsizetype i = 0; i < idler.size(); ++i) {
        const QString& id = idler.at(i);
        if (id.isEmpty())
            continue;
        // Names are matched by position, and skipped empty ids still use up theirs, so later names
        // stay aligned. A name that is missing or blank is replaced by the id.
        const QString ad = i < adlar_.size() && !adlar_.at(i).trimmed().isEmpty() ? adlar_.at(i) : id;
        bool var = false;
        // A repeated id keeps its first place and takes the last name: ids a, b, a with names A,
        // B, C give a as C, then b as B.
        for (auto& s : secilenler_)
            if (s.first == id) {
                s.second = ad;
                var = true;
            }
        if (!var)
            secilenler_.append({id, ad});
    }
    cipleri_ciz();
    // Sent even when the new choice equals the old one, so a slot that calls ayarla again without
    // a check would loop.
    emit degisti();
}

QStringList CokluSecici::degerler() const
{
    QStringList l;
    for (const auto& s : secilenler_)
        l << s.first;
    return l;
}

QStringList CokluSecici::adlar() const
{
    QStringList l;
    for (const auto& s : secilenler_)
        l << s.second;
    return l;
}

bool CokluSecici::ekle()
{
    // The id is read from the item's data and the name from the visible text; an item without an
    // id counts as nothing selected.
    const QString id = secici->currentData().toString();
    if (id.isEmpty())
        return false;
    ekle(id, secici->currentText());
    return true;
}

void CokluSecici::ekle(const QString& id, const QString& ad)
{
    if (id.isEmpty())
        return;
    bool var = false;
    for (auto& s : secilenler_)
        if (s.first == id) {
            s.second = ad;
            var = true;
        }
    if (!var)
        secilenler_.append({id, ad});
    cipleri_ciz();
    emit degisti();
}

void CokluSecici::kaldir(const QString& id)
{
    for (qsizetype i = 0; i < secilenler_.size(); ++i)
        if (secilenler_.at(i).first == id) {
            // Has to be asked before the redraw, which hides the old chips and so takes the focus
            // away from them.
            const bool odak_cipte = cip_alani->isAncestorOf(QApplication::focusWidget());
            secilenler_.removeAt(i);
            cipleri_ciz();
            // The chip that had the focus is gone: the keyboard user goes on from a neighbour.
            if (odak_cipte) {
                const QList<QPushButton*> kalan = cipler();
                if (!kalan.isEmpty())
                    kalan.at(std::min<qsizetype>(i, kalan.size() - 1))->setFocus(Qt::TabFocusReason);
                else
                    secici->setFocus(Qt::TabFocusReason);
            }
            emit degisti();
            return;
        }
}

QPushButton* CokluSecici::cip(const QString& id) const
{
    for (QPushButton* b : cipler())
        if (b->property("cip_id").toString() == id)
            return b;
    return nullptr;
}

QList<QPushButton*> CokluSecici::cipler() const
{
    // Reads the layout and not the child widgets, because chips that were just removed remain
    // children until their deferred deletion.
    QList<QPushButton*> l;
    for (int i = 0; i < akis_->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(akis_->itemAt(i)->widget()))
            l << b;
    return l;
}

void CokluSecici::cipleri_ciz()
{
    duzeni_bosalt(akis_);
    const QFont f = yazi(QStringLiteral("caption"));
    // The 3 is the vertical padding written in cip_qss; change both together, or the radius may
    // exceed what Qt can round.
    const QString qss = cip_qss(kose_yaricapi(12, f, 3));
    QWidget* onceki = capa_;
    for (const auto& [id, ad] : secilenler_) {
        auto* b = new QPushButton(ad + QStringLiteral("  \u00D7"));
        b->setObjectName(QStringLiteral("coklu_cip"));
        b->setProperty("cip_id", id);
        b->setFont(f);
        b->setStyleSheet(qss);
        b->setToolTip(QStringLiteral("Çıkar"));
        b->setAccessibleName(QStringLiteral("Çıkar: ") + ad);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        // `id` refers into secilenler_, which kaldir changes while the slot runs, so the slot
        // holds its own copy.
        const QString kimlik = id;
        connect(b, &QPushButton::clicked, this, [this, kimlik] { kaldir(kimlik); });
        akis_->addWidget(b);
        // New widgets join the end of the window's Tab order; the chips stand above the
        // selector, so they follow the anchor that was made just before it.
        QWidget::setTabOrder(onceki, b);
        onceki = b;
    }
    // Hiding the empty area also removes its spacing above the selector. The calls after it make
    // the layouts measure again, since the number of chip rows may have changed.
    cip_alani->setVisible(!secilenler_.isEmpty());
    akis_->invalidate();
    cip_alani->updateGeometry();
    updateGeometry();
}

#include "moc_coklu_secici.cpp"
