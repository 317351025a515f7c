// Optical character recognition of a scanned paper: pdftoppm draws the first pages of a PDF as
// grey images and tesseract reads them with its Turkish model. Both run as child processes (an
// argument list, never a shell line) with limits of CPU time, memory and file size, under one
// wall-clock limit for the whole reading, in a private temporary folder that is always removed.
// A hostile file can at worst end a child, which answers as a failed reading.
#pragma once

#include <QString>

#include <string>

namespace sunucu::ocr {

struct Sinirlar {
    int sure_sn = 60;          // wall clock for the whole reading (drawing and reading together)
    int sayfa = 3;             // pages read from a PDF
    int uzun_kenar = 3508;     // pixels of a page's longer side: an A4 page at 300 dpi
    int bellek_mb = 1024;      // address space of each child
    int ayni_anda = 2;         // readings at once in this process
    QString gecici;            // folder of the private working folders (the system's when empty)
};

enum class Durum {
    tamam,
    belge_bozuk,   // the PDF cannot be opened (broken, or locked with a password)
    basarisiz,     // a child failed, was ended by a limit, or produced nothing readable
    sure_doldu,    // the wall-clock limit ran out
    program_yok,   // pdftoppm or tesseract is not installed
};

struct Sonuc {
    Durum durum = Durum::basarisiz;
    std::string metin;   // UTF-8, pages one after another
    int sayfa = 0;
};

// Reads a stored document: a PDF (pdf true) or a picture tesseract opens itself (PNG, JPEG).
Sonuc oku(const QString& yol, bool pdf, const Sinirlar& sinirlar = {});

}  // namespace sunucu::ocr
