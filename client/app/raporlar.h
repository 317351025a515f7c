#pragma once
// Reports as files: every list export, the ready-made reports and the data export hand over one
// report (a title, a subtitle and sections) and get a PDF page set or an XLSX workbook back.
// No widgets; pdf_yaz draws with Qt's painting classes and so runs on the interface thread.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace raporlar {

// One section of a report. Every part is optional: a section without column headings has no
// table. Values are texts or numbers; amounts arrive already written as money text.
struct Bolum
{
    std::optional<QString> baslik;
    QList<QPair<QString, QVariant>> ozet;   // summary tiles: (name, value)
    QStringList sutunlar;                   // column headings; empty: no table
    QList<QVariantList> satirlar;           // one value per column
    QList<int> sag;                         // 0-based indices of right-aligned columns
};

// One sheet of a workbook written by excel_coklu_yaz.
struct Sayfa
{
    QString baslik;
    QString alt_baslik;
    QList<Bolum> bolumler;
};

// The file system refused the file. `aciklama` is the system's own error text.
class YazmaHatasi : public std::runtime_error
{
public:
    explicit YazmaHatasi(const QString& aciklama)
        : std::runtime_error(aciklama.toStdString()), aciklama(aciklama) {}
    QString aciklama;
};

// The report as an A4 PDF (landscape when `yatay`). Interface thread only. Throws YazmaHatasi.
void pdf_yaz(const QString& yol, const QString& baslik, const QString& alt_baslik,
             const QList<Bolum>& bolumler, bool yatay = false);
// A workbook with one sheet for the report. Throws YazmaHatasi.
void excel_yaz(const QString& yol, const QString& baslik, const QString& alt_baslik,
               const QList<Bolum>& bolumler);
// A workbook with one sheet per entry, in order. Throws YazmaHatasi.
void excel_coklu_yaz(const QString& yol, const QList<Sayfa>& sayfalar);

// ---- Parts the writers are made of; public so that their rules can be tested. ----

// The rich text of the PDF page (every report text escaped). `logo` is the name of the image
// resource holding the emblem.
QString _pdf_html(const QString& baslik, const QString& alt_baslik, const QList<Bolum>& bolumler);

// The sheet name for a title, given the names already used in the workbook: forbidden
// characters \ / ? * [ ] : (and control characters) become "-", at most 31 characters, trimmed,
// no apostrophe at either end, "Rapor" when nothing is left; a name already used (in any letter
// case, Turkish or not) or the reserved "History" gets " 2", " 3", … after its first 28
// characters.
QString sayfa_adi(const QString& baslik, const QStringList& kullanilanlar);

// A table cell's value for the workbook: money text ("−1.234,50 ₺") becomes a number, money text
// that is empty after its signs are removed becomes an empty cell (an invalid QVariant), any
// other value is returned unchanged.
QVariant _excel_degeri(const QVariant& deger);

// The text form of a value as a report shows it (numbers without a trailing ".0").
QString deger_metni(const QVariant& deger);

} // namespace raporlar
