// Exporting the case files page with 10,000 case files: from "Dışa aktar" (the page's report)
// to the written workbook or PDF.

#include "dosya/dosyalar_sayfasi.h"
#include "olcumler.h"
#include "raporlar.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

qint64 aktar_ms(bool pdf)
{
    DosyalarSayfasi sayfa;
    sayfa.listeyi_doldur(dosyalar_10000_cevabi());
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(pdf ? QStringLiteral("dosyalar.pdf") : QStringLiteral("dosyalar.xlsx"));
    QElapsedTimer sure;
    sure.start();
    const disari_aktar::RaporVerisi v = sayfa.rapor();
    if (v.bolumler.value(0).satirlar.size() != 10000)
        return -1;
    try {
        if (pdf)
            raporlar::pdf_yaz(yol, v.baslik, v.alt_baslik, v.bolumler, true);
        else
            raporlar::excel_yaz(yol, v.baslik, v.alt_baslik, v.bolumler);
    } catch (const raporlar::YazmaHatasi&) {
        return -1;
    }
    return sure.elapsed();
}

} // namespace

qint64 dosyalar_10000_excel_ms() { return aktar_ms(false); }

qint64 dosyalar_10000_pdf_ms() { return aktar_ms(true); }
