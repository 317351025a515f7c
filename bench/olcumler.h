#pragma once
// The figures of avelora-bench. Each one sets up what it needs, measures once and returns whole
// milliseconds (negative when it could not measure). A new figure is one function here, its own
// source file and one line in OLCUMLER (main.cpp).

#include "kayit.h"

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

struct Olcum
{
    QString ad;              // printed name, e.g. "liste_10000_ilk_boyama_ms"
    std::function<qint64()> olc;
};

// Waits for the first paint of a widget (a table's viewport); made before what is measured starts.
class IlkBoyama : public QObject
{
public:
    explicit IlkBoyama(QWidget* yuzey);
    // True once the widget has painted, false after 30 s without a paint.
    bool bekle();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QEventLoop dongu_;
};

// A list page of 10,000 records: from the records in memory (as the server's answer gives them)
// to the first paint of the filled table, chips included.
qint64 liste_10000_ilk_boyama_ms();
// The same, only filling the table (no window, no paint).
qint64 liste_10000_doldurma_ms();
// The case files page filling its table from a 10,000-record answer (no paint).
qint64 dosyalar_10000_doldurma_ms();
// Start-up to the first shown login window, as a whole process against the local server.
qint64 acilis_giris_penceresi_ms();
// Login (the whole login task) to the main window shown, against the local server.
qint64 giris_ana_pencere_ms();
// The same list with 100 records: how the first figure grows with the row count.
qint64 liste_100_ilk_boyama_ms();
// The main window of a lawyer's login, from construction to its first paint (the client's own
// part of login → main window; the server's answers are not in it).
qint64 ana_pencere_kurulum_ms();
// "Dışa aktar" on the case files page with 10,000 case files: the page's report written as a
// workbook, and as a PDF.
qint64 dosyalar_10000_excel_ms();
qint64 dosyalar_10000_pdf_ms();
// Resident memory in whole MB of a fresh process with the case files page showing 10,000 case
// files.
qint64 dosyalar_10000_bellek_mb();

// The deadlines page with 10,000 deadlines: from the `sureler` answer to the first paint.
qint64 sureler_10000_ilk_boyama_ms();
// The papers page with 10,000 papers: from the `evraklar` answer to the first paint.
qint64 evrak_10000_ilk_boyama_ms();

// The Today page of a busy office (hundreds of deadlines, calendar entries, reminders and
// instalments): bugun_verisi's nine calls against the local server, and the page's first paint
// from that much today data in memory.
qint64 bugun_verisi_yogun_buro_ms();
qint64 bugun_ilk_boyama_yogun_buro_ms();
// The finance page with 10,000 money movements: from the `hareketler` answer to the first paint
// of the movements tab.
qint64 finans_hareketler_10000_ilk_boyama_ms();

// The `dosyalar` answer of an office with 10,000 case files.
Kayit dosyalar_10000_cevabi();
