// The last day of a statutory period on the Turkish calendar: the start day is not counted, days
// add days, weeks end on the same weekday, months and years on the same day number (or the month's
// last day); a last day inside the judicial recess moves past it by the branch's rule; a last day on
// a weekend or an official holiday moves to the next working day. Every rule that acts adds a step
// sentence; what the data cannot settle becomes a warning, never a guess. Pure: no storage, no clock.
#pragma once

#include "ortak.h"

#include <QDate>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sunucu::sure {

struct TatilGunu {
    std::string ad;
    bool yarim = false;   // only the afternoon is off (eves)
};

// The official holidays of the years the data covers.
class TatilTakvimi {
public:
    // Reads {"ilk_yil", "son_yil", "gunler": [{"tarih", "ad", "yarim"}]}.
    static TatilTakvimi oku(const Json& veri);
    // The data file built into the server.
    static const TatilTakvimi& resmi();

    bool yil_var(int yil) const { return yil >= ilk_yil_ && yil <= son_yil_; }
    const TatilGunu* gun(const QDate& tarih) const;

private:
    int ilk_yil_ = 0, son_yil_ = -1;
    std::map<QDate, TatilGunu> gunler_;
};

struct Girdi {
    QDate baslangic;
    int miktar = 0;
    std::string birim;              // gun, hafta, ay, yil
    bool dosya_var = false;         // a case file is linked
    std::string yargi_kolu;         // its branch
    bool adli_tatile_tabi = true;
    bool tutuklu = false;
    QDate bugun;
};

struct Sonuc {
    QDate son_gun;
    std::vector<std::string> adimlar;
    std::vector<std::string> uyarilar;
};

// Units the calculation knows.
bool birim_gecerli(const std::string& birim);

Sonuc hesapla(const Girdi& girdi, const TatilTakvimi& takvim = TatilTakvimi::resmi());

// The templates for a branch (all when empty), each {kod, ad, miktar, birim, dayanak}.
Json sablonlar(const std::string& kol);

}  // namespace sunucu::sure
