#pragma once
// "Dışa aktar": every list saves what it shows at that moment as a PDF or a workbook.

#include "raporlar.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QTableView;
class QToolButton;
class QWidget;

namespace disari_aktar {

// What a list hands over: the report as it is now.
struct RaporVerisi
{
    QString baslik;
    QString alt_baslik;
    QList<raporlar::Bolum> bolumler;
};

// The export button: " Dışa aktar" with a menu of "PDF olarak kaydet" and "Excel olarak kaydet".
// `veri_islevi` is asked when an entry is chosen.
QToolButton* dugme(QWidget* ust, std::function<RaporVerisi()> veri_islevi, bool yatay = false);

// Saves a report after a save dialog; `tur` is "pdf" or "excel". Opens the saved file.
// Returns the path written, or an empty text when nothing was written.
QString kaydet(QWidget* ust, const QString& tur, const QString& baslik, const QString& alt_baslik,
               const QList<raporlar::Bolum>& bolumler, bool yatay = false);

// The visible content of a list table as one report section: visible columns and rows in the
// order shown; a cell's text, or the texts inside its cell widget (labels, ticked check boxes with "✓ ", push
// buttons) joined by " · "; a column without heading holding nothing but "Ödeme al" is dropped.
raporlar::Bolum tablo_bolumu(const QTableView* tablo, const std::optional<QString>& baslik = std::nullopt,
                             const QList<int>& sag = {});

// The suggested file name for a title: lower case (the general rule), every run of characters
// other than letters, digits, "_" and "-" as one "-", "-" trimmed; "rapor" when empty.
QString _dosya_adi(const QString& baslik);

// The path the save dialog's answer stands for: the extension appended unless the name already
// ends in it (any letter case).
QString uzantili_yol(const QString& secilen, const QString& uzanti);

} // namespace disari_aktar
