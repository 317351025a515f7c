/*
 * Builds the small widgets the decision screens share and runs the feedback of the copy button.
 * The state of the feedback lives on the button itself: properties hold its original text and icon
 * name, and a named child timer marks that the feedback is showing. No table of buttons has to be
 * kept, and the state goes away with the button.
 */
#include "kutuphane/karar_ortak.h"

#include "bicim.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "stil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace kutuphane {

namespace {
const char* const ASIL_METIN = "kutuphane_asil_metin";
} // namespace

const char* const SIMGE = "kutuphane_simge";

void atfi_kopyala(QAbstractButton* dugme, const QString& atif)
{
    QApplication::clipboard()->setText(atif);
    if (!dugme)
        return;
    // A timer found here means the feedback is still showing, so only the wait starts over. A
    // second copy after 1000 ms moves the return from 1500 ms to 2500 ms after the first.
    auto* zamanlayici = dugme->findChild<QTimer*>(GERI_ZAMANLAYICI, Qt::FindDirectChildrenOnly);
    if (!zamanlayici) {
        // The text before the first copy; a second copy while " Kopyalandı" shows keeps it.
        dugme->setProperty(ASIL_METIN, dugme->text());
        zamanlayici = new QTimer(dugme);
        zamanlayici->setObjectName(GERI_ZAMANLAYICI);
        zamanlayici->setSingleShot(true);
        zamanlayici->setInterval(KOPYALANDI_MS);
        // The button is the context of the connection as well as the timer's parent, so the
        // function cannot run on a button that is gone.
        QObject::connect(zamanlayici, &QTimer::timeout, dugme, [dugme, zamanlayici] {
            dugme->setText(dugme->property(ASIL_METIN).toString());
            dugme->setIcon(ikon(QStringLiteral("copy"), QStringLiteral("ink")));
            dugme->setProperty(SIMGE, QStringLiteral("copy"));
            dugme->setToolTip(QStringLiteral("Atıfı kopyala"));
            zamanlayici->deleteLater();
            // deleteLater() removes the timer only once control is back in the event loop. Without
            // its name it is no longer found, so a copy made before then creates a new timer and
            // saves the restored text.
            zamanlayici->setObjectName(QString());
        });
    }
    // An icon-only button has an empty original text and must not grow a label.
    if (!dugme->property(ASIL_METIN).toString().isEmpty())
        dugme->setText(QStringLiteral(" Kopyalandı"));
    dugme->setIcon(ikon(QStringLiteral("check"), QStringLiteral("finans-ink")));
    dugme->setProperty(SIMGE, QStringLiteral("check"));
    dugme->setToolTip(QStringLiteral("Kopyalandı"));
    zamanlayici->start();
}

QToolButton* _kopyala_dugmesi(const QString& atif, bool metinli, QWidget* ust)
{
    auto* b = new QToolButton(ust);
    b->setIcon(ikon(QStringLiteral("copy"), QStringLiteral("ink")));
    b->setProperty(SIMGE, QStringLiteral("copy"));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(QStringLiteral("Atıfı kopyala"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    if (metinli) {
        b->setObjectName(QStringLiteral("dugme"));
        b->setText(QStringLiteral(" Atıfı kopyala"));
        b->setFont(yazi(QStringLiteral("caption")));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        b->setObjectName(QStringLiteral("ikon_dugme"));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Named once for screen readers: the feedback changes the tooltip, not what the button does.
    b->setAccessibleName(QStringLiteral("Atıfı kopyala"));
    // The citation is copied into the handler and cannot be changed later; another citation needs
    // another button.
    QObject::connect(b, &QToolButton::clicked, b, [b, atif] { atfi_kopyala(b, atif); });
    return b;
}

QLabel* iliski_cipi(const QString& iliski)
{
    return cip(bicim::tr_kucuk(iliski_adi(iliski)), iliski_rengi(iliski));
}

// Blank tags are left out, so the result can be shorter than the input: {"mesai", " "} gives one
// chip.
QList<QLabel*> etiket_cipleri(const QStringList& etiketler)
{
    QList<QLabel*> l;
    for (const QString& e : etiketler)
        if (!e.trimmed().isEmpty())
            l << cip(e, ETIKET_RENGI);
    return l;
}

SegmentSecici* iliski_segmentleri(QWidget* ust)
{
    Secenekler s;
    for (const QString& i : ILISKILER())
        s.append({i, iliski_adi(i)});
    auto* secici = new SegmentSecici(s, ust);
    // Until the user says otherwise a link is for information, never silently favourable.
    secici->sec(QStringLiteral("bilgi"));
    return secici;
}

} // namespace kutuphane
