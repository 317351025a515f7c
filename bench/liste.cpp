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
#include <QTableWidget>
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
        k["son_gun"] = QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toStdString();
        k["durum"] = DURUM[i % 3];
        k["tutar"] = 1250.5 * (i % 17);
        liste.push_back(std::move(k));
    }
    return liste;
}

QTableWidget* doldur(const Kayit& liste)
{
    QTableWidget* t = liste_tablosu({"Başlık", "Dosya", "Son gün", "Tutar", "Durum"}, {0, 1},
                                    {{4, 130}});
    t->setUpdatesEnabled(false);
    t->setRowCount(int(liste.size()));
    int r = 0;
    for (const Kayit& k : liste) {
        const QString id = kayit::metin(k, "id");
        t->setItem(r, 0, hucre(kayit::metin(k, "baslik"), id, true));
        t->setItem(r, 1, hucre(kayit::metin(k, "dosya").section(QStringLiteral(" · "), 0, 0)));
        t->setItem(r, 2, hucre(tarih::kisa(k["son_gun"])));
        t->setItem(r, 3, hucre(bicim::para(k["tutar"])));
        t->setItem(r, 4, cip_ogesi({{kayit::metin(k, "durum"), QStringLiteral("evrak")}}));
        ++r;
    }
    t->setUpdatesEnabled(true);
    return t;
}

class BoyamaBekcisi : public QObject
{
public:
    QEventLoop dongu;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, &dongu, &QEventLoop::quit);
        return QObject::eventFilter(o, e);
    }
};

} // namespace

qint64 liste_10000_doldurma_ms()
{
    const Kayit liste = kayitlar(10000);
    QElapsedTimer sure;
    sure.start();
    QTableWidget* t = doldur(liste);
    const qint64 ms = sure.elapsed();
    delete t;
    return ms;
}

// From the records in memory to the first paint of the filled table in a shown window.
static qint64 ilk_boyama_ms(int satir)
{
    const Kayit liste = kayitlar(satir);
    QWidget pencere;
    pencere.resize(1200, 800);
    auto* duzen = new QVBoxLayout(&pencere);
    QElapsedTimer sure;
    sure.start();
    QTableWidget* t = doldur(liste);
    duzen->addWidget(t);
    BoyamaBekcisi bekci;
    t->viewport()->installEventFilter(&bekci);
    pencere.show();
    QTimer::singleShot(30000, &bekci.dongu, [&] { bekci.dongu.exit(1); });
    if (bekci.dongu.exec() != 0)
        return -1;
    return sure.elapsed();
}

qint64 liste_10000_ilk_boyama_ms() { return ilk_boyama_ms(10000); }

qint64 liste_100_ilk_boyama_ms() { return ilk_boyama_ms(100); }
