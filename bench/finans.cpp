// The finance page of a busy office: 10,000 money movements from the server's answer to the
// first paint of the movements tab, kind chips and signed amounts included.

#include "finans/finans_sayfasi.h"
#include "kayit.h"
#include "olcumler.h"
#include "ortak/tablolar.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QVBoxLayout>

namespace {

Kayit hareketler_10000_cevabi()
{
    // TURLER and HESAPLAR are read with the same index t, so their order must stay in step: t = 2
    // gives "masraf_yapildi" on the account "emanet".
    static const char* TURLER[] = {"ucret_alindi", "avans_alindi", "masraf_yapildi", "avans_iade", "karsi_vekalet_ucreti"};
    static const char* HESAPLAR[] = {"ucret", "emanet", "emanet", "emanet", "ucret_disi"};
    Kayit liste = Kayit::array();
    for (int i = 0; i < 10000; ++i) {
        const int t = i % 5;
        Kayit h = Kayit::object();
        h["id"] = "h" + std::to_string(i);
        h["tur"] = TURLER[t];
        // Amounts run from 250 to 11122 (250 + 96 × 113.25) and repeat after 97 rows.
        h["tutar"] = 250.0 + (i % 97) * 113.25;
        // The division drops the fraction, so eight movements share a day: rows 0 to 7 fall on 1
        // March 2026, and row 9999 lies 1249 days earlier.
        h["tarih"] = QDate(2026, 3, 1).addDays(-i / 8).toString(Qt::ISODate).toStdString();
        h["muvekkil_kisi_id"] = "k" + std::to_string(i % 400);
        h["muvekkil"] = t == 4 ? Kayit(nullptr) : Kayit("Müvekkil " + std::to_string(i % 400));
        h["dosya"] = i % 3 ? Kayit("2025/" + std::to_string(100 + i % 900) + " E. · İstanbul 3. Asliye Hukuk") : Kayit(nullptr);
        h["masraf_turu"] = t == 2 ? Kayit("Bilirkişi ücreti") : Kayit(nullptr);
        h["hesap"] = HESAPLAR[t];
        h["makbuz_no"] = "";
        h["aciklama"] = "";
        liste.push_back(std::move(h));
    }
    return Kayit{{"hareketler", std::move(liste)}};
}

} // namespace

qint64 finans_hareketler_10000_ilk_boyama_ms()
{
    Kayit cevap = hareketler_10000_cevabi();
    QWidget pencere;
    pencere.resize(1200, 900);
    auto* duzen = new QVBoxLayout(&pencere);
    auto* sayfa = new FinansSayfasi;
    duzen->addWidget(sayfa);
    pencere.show();
    QApplication::processEvents();   // the page is up (empty) before the answer comes
    // Watching starts once the empty page has been through the event loop, and before the clock,
    // so the paint waited for is the one that follows the filling.
    IlkBoyama boyama(sayfa->hareket_tablosu->viewport());
    QElapsedTimer sure;
    sure.start();
    sayfa->hareketleri_doldur(std::move(cevap));
    // The wait has to come first: it runs the event loop in which the paint happens. The row count
    // then rules out the paint of a table that was not fully filled.
    if (!boyama.bekle() || sayfa->hareket_tablosu->satir_sayisi() != 10000)
        return -1;
    return sure.elapsed();
}
