// avelora-bench [ad …]: measures every figure (or only the named ones) once and prints
// "name: N" per line, N in whole milliseconds (megabytes for "_mb"). No thresholds: the numbers are for people.

#include "olcumler.h"
#include "stil.h"

#include <QApplication>
#include <QList>
#include <QTextStream>

namespace {

// The names here are what the command line is matched against, and the list's order is the order
// of measuring, whatever order the arguments have.
const QList<Olcum>& OLCUMLER()
{
    static const QList<Olcum> l{
        {QStringLiteral("liste_10000_doldurma_ms"), liste_10000_doldurma_ms},
        {QStringLiteral("liste_10000_ilk_boyama_ms"), liste_10000_ilk_boyama_ms},
        {QStringLiteral("liste_100_ilk_boyama_ms"), liste_100_ilk_boyama_ms},
        {QStringLiteral("dosyalar_10000_doldurma_ms"), dosyalar_10000_doldurma_ms},
        {QStringLiteral("sureler_10000_ilk_boyama_ms"), sureler_10000_ilk_boyama_ms},
        {QStringLiteral("evrak_10000_ilk_boyama_ms"), evrak_10000_ilk_boyama_ms},
        {QStringLiteral("bugun_verisi_yogun_buro_ms"), bugun_verisi_yogun_buro_ms},
        {QStringLiteral("bugun_ilk_boyama_yogun_buro_ms"), bugun_ilk_boyama_yogun_buro_ms},
        {QStringLiteral("finans_hareketler_10000_ilk_boyama_ms"), finans_hareketler_10000_ilk_boyama_ms},
        {QStringLiteral("dosyalar_10000_excel_ms"), dosyalar_10000_excel_ms},
        {QStringLiteral("dosyalar_10000_pdf_ms"), dosyalar_10000_pdf_ms},
        {QStringLiteral("dosyalar_10000_bellek_mb"), dosyalar_10000_bellek_mb},
        {QStringLiteral("acilis_giris_penceresi_ms"), acilis_giris_penceresi_ms},
        {QStringLiteral("giris_ana_pencere_ms"), giris_ana_pencere_ms},
        {QStringLiteral("ana_pencere_kurulum_ms"), ana_pencere_kurulum_ms},
    };
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before fonts and the style sheet are loaded, and the
    // figures build widgets that rely on it.
    QApplication uygulama(argc, argv);
    yazi_tiplerini_yukle();
    uygulama.setStyleSheet(uygulama_qss());
    // Drops the program's own name. The child processes of the memory and login figures come
    // through here too, with one figure's name as argument; that function then sees its
    // environment variable and takes the child's path.
    const QStringList istenen = uygulama.arguments().mid(1);
    QTextStream cikti(stdout);
    int hata = 0;
    for (const Olcum& o : OLCUMLER()) {
        if (!istenen.isEmpty() && !istenen.contains(o.ad))
            continue;
        const qint64 ms = o.olc();
        // A failed figure is still printed and the rest still run; only the exit code becomes 1.
        if (ms < 0)
            hata = 1;
        // The memory figure's parent process reads its child's result from this line, so the
        // "name: N" form must stay in step with the pattern in bellek.cpp.
        cikti << o.ad << ": " << ms << Qt::endl;
    }
    return hata;
}
