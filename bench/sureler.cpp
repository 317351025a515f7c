// The deadlines page of an office with 10,000 deadlines: from the server's answer to the first
// paint of the filled table, chips, tooltips and "Yapıldı" boxes included.

#include "ajanda/sureler_sayfasi.h"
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

// Builds the server's answer in memory, the same 10,000 records on each run, so timings can be
// compared between runs.
Kayit sureler_10000_cevabi()
{
    Kayit liste = Kayit::array();
    for (int i = 0; i < 10000; ++i) {
        // Indexes 0, 4, 8 and so on are done: 2,500 finished deadlines and 7,500 waiting ones.
        const bool bekliyor = i % 4 != 0;
        Kayit s = Kayit::object();
        s["id"] = "s" + std::to_string(i);
        s["son_gun"] = QDate(2026, 1, 1).addDays(i / 30).toString(Qt::ISODate).toStdString();
        // Thirty deadlines share a day, so this runs from -60 to 273; the first 1,800 are overdue.
        // It comes from the index, not today's date, so the mix does not change with the day of
        // the run.
        s["kalan_gun"] = i / 30 - 60;
        s["durum"] = bekliyor ? "bekliyor" : "yerine_getirildi";
        s["baslik"] = "Cevap dilekçesi " + std::to_string(i);
        s["dosya"] = i % 5 ? Kayit("2026/" + std::to_string(1000 + i) + " · İstanbul 3. Asliye Hukuk") : Kayit(nullptr);
        s["dayanak"] = "HMK md. 127 — cevap süresi, dava dilekçesinin tebliğinden itibaren iki hafta";
        s["elle_degisti"] = i % 13 == 0;
        s["hesap_son_gun"] = s["son_gun"];
        s["hesap_adimlari"] = Kayit::array({"Tebliğ günü sayılmaz", "2 hafta eklendi", "Son gün iş günü"});
        liste.push_back(std::move(s));
    }
    return Kayit{{"sureler", std::move(liste)}};
}


} // namespace

qint64 sureler_10000_ilk_boyama_ms()
{
    Kayit cevap = sureler_10000_cevabi();
    QWidget pencere;
    pencere.resize(1200, 800);
    auto* duzen = new QVBoxLayout(&pencere);
    auto* sayfa = new SurelerSayfasi;
    duzen->addWidget(sayfa);
    pencere.show();
    QApplication::processEvents();   // the page is up (empty) before the answer comes
    // Set up before the table is filled, so that the paint caused by the fill cannot be missed.
    IlkBoyama boyama(sayfa->tablo->viewport());
    QElapsedTimer sure;
    // Started after the records are built; their cost stays out of the result.
    sure.start();
    sayfa->listeyi_doldur(std::move(cevap));
    if (!boyama.bekle() || sayfa->tablo->satir_sayisi() != 10000)
        return -1;
    return sure.elapsed();
}
