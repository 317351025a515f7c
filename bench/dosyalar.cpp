// The case files page filled with 10,000 case files, as the server's answer gives them.

#include "dosya/dosyalar_sayfasi.h"
#include "kayit.h"
#include "olcumler.h"

#include <QElapsedTimer>
#include "ortak/tablolar.h"

Kayit dosyalar_10000_cevabi()
{
    static const char* DURUM[] = {"derdest", "kesinlesti", "kapandi"};
    Kayit liste = Kayit::array();
    // Every field depends only on the index, so each call gives the same answer to the filling,
    // export and memory figures that share it.
    for (int i = 0; i < 10000; ++i) {
        Kayit d = Kayit::object();
        d["id"] = "d" + std::to_string(i);
        d["no"] = i + 1;
        d["esas_no"] = "2026/" + std::to_string(1000 + i);
        d["birim"] = "İstanbul Bakırköy " + std::to_string(1 + i % 40) + ". Asliye Hukuk";
        d["yargi_kolu"] = "hukuk";
        d["muvekkiller"] = Kayit::array({"Ayşe Kaya"});
        d["karsi_taraflar"] = Kayit::array({"Deniz Lojistik A.Ş.", "Mehmet Demir"});
        d["asama"] = "tahkikat";
        d["durum"] = DURUM[i % 3];
        d["paylasilan"] = i % 7 == 0;
        // Files without a pending item carry an explicit null here, not a missing key; only every
        // eleventh has a value.
        d["bekleyen"] = i % 11 == 0 ? Kayit("gerekceli_karar") : Kayit();
        liste.push_back(std::move(d));
    }
    return Kayit{{"dosyalar", std::move(liste)}};
}

qint64 dosyalar_10000_doldurma_ms()
{
    // Built before the clock starts and moved in below, so that neither making nor copying the
    // answer is timed.
    Kayit c = dosyalar_10000_cevabi();
    DosyalarSayfasi sayfa;
    QElapsedTimer sure;
    sure.start();
    sayfa.listeyi_doldur(std::move(c));
    const qint64 ms = sure.elapsed();
    // A table without exactly 10,000 rows gives -1 instead of a time.
    return sayfa.tablo->satir_sayisi() == 10000 ? ms : -1;
}
