// Reading a notice of service by fixed rules: the text (from the PDF's text layer or from OCR) is
// normalised (Turkish letters folded, so "TEBLİĞ", "Tebliğ" and an OCR'd "TEBLIG" read alike) and
// read with regular expressions for the case number, the unit, the dates, the addressee, what was
// served, a hearing and the deadline it starts. Pure: no storage, no clock.
#pragma once

#include "ortak.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace sunucu::tebligat {

struct Durusma {
    QDate tarih;
    QString saat;   // "HH:MM" or empty
    QString yer;
};

struct Okuma {
    bool tebligat = false;    // the text is a notice of service
    QString dosya_no;         // "2025/123"
    QString numara_turu;      // "Esas", "Soruşturma", "Talimat", "Değişik İş"; empty without a number
    QString karar_no;
    QString birim;            // "İstanbul 5. Asliye Hukuk Mahkemesi"
    int birim_no = 0;         // 5
    QString il;               // a province name of the reference data
    std::string yargi_kolu;   // hukuk, ceza, idari, icra, sorusturma; empty when unknown
    std::string makam;        // authority of the number: ilk_derece, istinaf, temyiz, icra, savcilik
    bool mahkeme = false;     // the unit is a court (not an office)
    QDate duzenlenme, ulasma, teblig;
    bool e_tebligat = false;
    QString muhatap, zarf, ihtar, barkod;
    std::optional<Durusma> durusma;
};

Okuma oku(const QString& metin);

// The case number in one form for comparisons: "2025 / 0123" -> "2025/123".
QString numara_bicimi(const QString& numara);

// Lower case by Turkish rules with the Turkish letters folded to their base letters, one
// character for one character (positions stay valid in the original text).
QString katla(const QString& metin);

// What a paper starts, as a deadline template code ("hmk_istinaf", ...), from what was served,
// the branch of the case file and the authority; empty when no template fits. Anything the user
// must know about the choice goes to uyarilar.
std::string sablon_kodu(const QString& zarf, const std::string& kol, const std::string& makam, const QString& birim,
                        std::vector<std::string>& uyarilar);

}  // namespace sunucu::tebligat
