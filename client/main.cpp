// Start-up in its fixed order; everything else lives in the libraries.

#include "baslangic.h"
#include "belge/belge_alani.h"
#include "cokme.h"
#include "ortak/menu_duzeltme.h"
#include "pencere/pencereler.h"
#include "ortak/teker_korumasi.h"

#include <QApplication>
#include <QStyleFactory>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> argumanlar(argv + 1, argv + argc);
    // Decided from the plain arguments before anything is set up, so this exit leaves no
    // application object or window behind.
    if (baslangic::guncelleme_korumasi(argumanlar))                      // 1
        return 0;
    cokme::kur(baslangic::gunluk_klasoru());                             // 2
    // Must stay ahead of the QApplication below: Qt takes its high-DPI scaling choices into
    // account when that object is built.
    baslangic::olcekleme_ve_adlar();                                     // 3, 4
    baslangic::ayarlari_tasi();                                          // 5

    QApplication uygulama(argc, argv);                                   // 6
    QApplication::setWindowIcon(uygulama_simgesi());                     // 7
    baslangic::turkce_yap(uygulama);                                     // 8
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); // 9
    gorunumu_uygula();                                                   // 10
    teker_korumasi::kur();                                               // 11
    menu_duzeltme::kur();

    // Checked after language, style and look are in place, so this mode runs with them, but
    // returns before the clean-up of old copies, modu_ac and the event loop.
    if (baslangic::arguman_var(argumanlar, baslangic::DUMAN_ARGUMANI))   // 12
        return duman_modu();

    belge_alani::eski_gecici_kopyalari_temizle(); // copies an earlier run could not remove
    modu_ac();                                                           // 13
    return uygulama.exec();                                              // 14
}
