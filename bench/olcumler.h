#pragma once
// The figures of avelora-bench. Each one sets up what it needs, measures once and returns whole
// milliseconds (negative when it could not measure). A new figure is one function here, its own
// source file and one line in OLCUMLER (main.cpp).

#include <QString>
#include <functional>

struct Olcum
{
    QString ad;              // printed name, e.g. "liste_10000_ilk_boyama_ms"
    std::function<qint64()> olc;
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
