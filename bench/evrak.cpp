// The papers page of an office with 10,000 papers: from the server's answer to the first paint of
// the filled table, chips and the paperclips of the rows in view included.

#include "ajanda/evrak_sayfasi.h"
#include "kayit.h"
#include "olcumler.h"
#include "ortak/tablolar.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace {

Kayit evrak_10000_cevabi()
{
    Kayit liste = Kayit::array();
    for (int i = 0; i < 10000; ++i) {
        const bool gelen = i % 3 != 0;
        Kayit e = Kayit::object();
        e["id"] = "e" + std::to_string(i);
        e["tarih"] = QDate(2026, 1, 1).addDays(i / 30).toString(Qt::ISODate).toStdString();
        e["yon"] = gelen ? "gelen" : "giden";
        e["tur"] = gelen ? "Tebligat" : "Dilekçe";
        e["baslik"] = "Gerekçeli karar tebliği " + std::to_string(i);
        e["dosya"] = i % 5 ? Kayit("2026/" + std::to_string(1000 + i) + " E. · İstanbul 3. Asliye Hukuk") : Kayit(nullptr);
        e["teblig_tarihi"] = gelen ? Kayit(QDate(2026, 1, 6).addDays(i / 30).toString(Qt::ISODate).toStdString()) : Kayit(nullptr);
        e["teblig_sekli"] = gelen ? Kayit("e_tebligat") : Kayit(nullptr);
        e["sure_sayisi"] = i % 4 == 0 ? 1 : 0;
        e["belge_id"] = i % 2 ? Kayit("b" + std::to_string(i)) : Kayit(nullptr);
        liste.push_back(std::move(e));
    }
    return Kayit{{"evraklar", std::move(liste)}};
}


} // namespace

qint64 evrak_10000_ilk_boyama_ms()
{
    Kayit cevap = evrak_10000_cevabi();
    QWidget pencere;
    pencere.resize(1200, 800);
    auto* duzen = new QVBoxLayout(&pencere);
    auto* sayfa = new EvrakSayfasi;
    duzen->addWidget(sayfa);
    pencere.show();
    QApplication::processEvents();   // the page is up before the answer comes
    IlkBoyama boyama(sayfa->tablo->viewport());
    QElapsedTimer sure;
    sure.start();
    sayfa->listeyi_doldur(std::move(cevap));
    if (!boyama.bekle() || sayfa->tablo->satir_sayisi() != 10000)
        return -1;
    return sure.elapsed();
}
