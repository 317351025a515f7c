#pragma once
// The accessibility sweep: walks a window through QAccessible, as a screen reader sees it, and
// lists the visible interactive controls that a screen-reader or keyboard user could not use:
// no accessible name, a name with blanks around it (read out as "  Dosyalar"), or no keyboard
// focus. Every screen's test runs it on its window and expects an empty list:
//
//     ERISIM_EKSIKSIZ(&pencere);
//
// Interactive: buttons (push, tool, check, radio, menu), line edits and text editors, combo,
// spin and date boxes, sliders and dials, tab bars and their tabs, list/tree/table views, the
// entries of a menu bar, and any widget whose own accessible interface gives one of those roles.
// Labels, frames, scroll bars and the cells of views are not. Hidden widgets (and all inside
// them) are skipped; disabled ones are checked, since they are read out too.

#include <QStringList>
#include <QTest>

class QWidget;

namespace erisim {

// One line per fault: what is wrong, the control (class, object name, text or tooltip) and its
// parent chain from the window down.
QStringList eksikler(QWidget* pencere);

// The window's visible, enabled Tab stops in the order Tab visits them.
QList<QWidget*> sekme_sirasi(QWidget* pencere);
// Where Tab goes against the reading order of a form or dialog: from a stop to one that lies
// wholly above it, or wholly to its left on the same row. One line per backward step.
QStringList sira_bozukluklari(QWidget* pencere);

} // namespace erisim

#define ERISIM_EKSIKSIZ(pencere)                                                                    \
    do {                                                                                           \
        const QStringList erisim_eksikleri_ = erisim::eksikler(pencere);                           \
        QVERIFY2(erisim_eksikleri_.isEmpty(),                                                      \
                 qPrintable(QStringLiteral("\n") + erisim_eksikleri_.join(QLatin1Char('\n'))));    \
    } while (false)

#define SEKME_SIRASI_GORSEL(pencere)                                                               \
    do {                                                                                           \
        const QStringList erisim_bozukluklari_ = erisim::sira_bozukluklari(pencere);               \
        QVERIFY2(erisim_bozukluklari_.isEmpty(),                                                   \
                 qPrintable(QStringLiteral("\n") + erisim_bozukluklari_.join(QLatin1Char('\n')))); \
    } while (false)
