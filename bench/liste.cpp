// A list page of 10,000 records, built the way the list pages build theirs.

#include "ortak/bilesenler.h"
#include "bicim.h"
#include "kayit.h"
#include "olcumler.h"
#include "ortak/tablolar.h"
#include "tarih.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Records as a deadlines answer carries them.
Kayit kayitlar(int satir_sayisi)
{
    static const char* DURUM[] = {"acik", "tamamlandi", "ertelendi"};
    Kayit liste = Kayit::array();
    for (int i = 0; i < satir_sayisi; ++i) {
        Kayit k = Kayit::object();
        k["id"] = "s" + std::to_string(i);
        k["baslik"] = "Cevap dilekçesi süresi " + std::to_string(i);
        k["dosya"] = "2026/" + std::to_string(1000 + i) + " · İstanbul 3. Asliye Hukuk";
        // Days cover the whole of 2026 and start again at 1 January with row 365.
        k["son_gun"] = QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toStdString();
        k["durum"] = DURUM[i % 3];
        k["tutar"] = 1250.5 * (i % 17);
        liste.push_back(std::move(k));
    }
    return liste;
}

// Makes one table row: the record's id, then its cells in the order of the columns listed in
// doldur. Change both together.
Satir satir_yap(const Kayit& k)
{
    // Only the part before the first " · " is shown, so "2026/1000 · İstanbul 3. Asliye Hukuk"
    // becomes "2026/1000".
    return {kayit::metin(k, "id"),
            {kayit::metin(k, "baslik"), kayit::metin(k, "dosya").section(QStringLiteral(" · "), 0, 0),
             Hucre(tarih::kisa(k["son_gun"]), kayit::metin(k, "son_gun")),
             Hucre(bicim::para(k["tutar"]), k["tutar"].get<double>()),
             cipli_hucre({{kayit::metin(k, "durum"), QStringLiteral("evrak")}})}};
}

// The table of a deadlines page, given the answer's records.
ListeTablosu* doldur(Kayit liste)
{
    auto* t = new ListeTablosu(QStringLiteral("Süreler"), {{QStringLiteral("Başlık"), Genislik::Esnek, 0, true},
                                                           {QStringLiteral("Dosya"), Genislik::Esnek},
                                                           {QStringLiteral("Son gün")},
                                                           {QStringLiteral("Tutar"), Genislik::Icerik, 0, false, true},
                                                           {QStringLiteral("Durum"), Genislik::Sabit, 130}});
    t->doldur(std::move(liste), satir_yap);
    return t;
}


} // namespace

qint64 liste_10000_doldurma_ms()
{
    Kayit liste = kayitlar(10000);
    QElapsedTimer sure;
    sure.start();
    ListeTablosu* t = doldur(std::move(liste));
    // Read before the delete, so taking the table down is not part of the figure.
    const qint64 ms = sure.elapsed();
    delete t;
    return ms;
}

IlkBoyama::IlkBoyama(QWidget* yuzey) { yuzey->installEventFilter(this); }

// Call it after the step that causes the paint. The loop's exit code tells the two endings apart:
// 0 from quit after a paint, 1 from the 30 s timer. The loop is also that timer's context object,
// so the timer does nothing once this object is gone.
bool IlkBoyama::bekle()
{
    QTimer::singleShot(30000, &dongu_, [this] { dongu_.exit(1); });
    return dongu_.exec() == 0;
}

bool IlkBoyama::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees the event before the widget does, so quitting is put off with a zero timer
    // until control is back in the event loop and the painting is done. It also means that a paint
    // arriving just before exec still ends the wait.
    if (e->type() == QEvent::Paint)
        QTimer::singleShot(0, &dongu_, &QEventLoop::quit);
    return QObject::eventFilter(o, e);
}

// From the records in memory to the first paint of the filled table in a shown window.
static qint64 ilk_boyama_ms(int satir)
{
    Kayit liste = kayitlar(satir);
    QWidget pencere;
    pencere.resize(1200, 800);
    auto* duzen = new QVBoxLayout(&pencere);
    QElapsedTimer sure;
    sure.start();
    ListeTablosu* t = doldur(std::move(liste));
    duzen->addWidget(t);
    // The filter is in place before the window is shown, so the very first paint is caught.
    // Building the table and showing the window are both inside the timed part.
    IlkBoyama boyama(t->viewport());
    pencere.show();
    if (!boyama.bekle())
        return -1;
    return sure.elapsed();
}

qint64 liste_10000_ilk_boyama_ms() { return ilk_boyama_ms(10000); }

qint64 liste_100_ilk_boyama_ms() { return ilk_boyama_ms(100); }
