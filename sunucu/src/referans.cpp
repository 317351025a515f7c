// Reference data (kept as a data file compiled into the program) and the users' own lists.
#include "sunucu.h"

#include <QFile>

namespace sunucu {

// Runs in the constructor before any request is served, so missing or unparsable data stops the
// start instead of failing later.
void Sunucu::referans_yukle()
{
    QFile f(QStringLiteral(":/veri/referans.json"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("referans verisi bulunamadı");
    // ordered_json keeps the file's key order, which is the order of every drop-down.
    referans_ = Json::parse(f.readAll().toStdString());
}

bool Sunucu::kod_listesinde(const char* liste, const std::string& kod) const
{
    // The list must be an object keyed by code. Its presence is tested first because reading an
    // absent key of a const Json is undefined.
    return !kod.empty() && referans_.contains(liste) && referans_[liste].contains(kod);
}

// Builds each category as the built-in values followed by the owner's own in the order they were
// added.
Json Sunucu::listeler(const std::string& sahip)
{
    Json sonuc = Json::object();
    const Json& cekirdek = referans_["kullanici_listeleri_cekirdek"];
    for (auto it = cekirdek.begin(); it != cekirdek.end(); ++it)
        sonuc[it.key()] = it.value();
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT kategori, deger FROM liste_degerleri WHERE sahip = ? ORDER BY sira"), {qs(sahip)});
    while (q.next()) {
        const std::string kategori = ss(q.value(0).toString());
        // Rows of a category that the built-in lists do not have are skipped; indexing would
        // otherwise add a new key to the answer.
        if (sonuc.contains(kategori))
            sonuc[kategori].push_back(ss(q.value(1).toString()));
    }
    return sonuc;
}

void Sunucu::referans_yollari()
{
    // Registration needs the bar and province lists before anyone is logged in.
    yol("GET", "/referans", Erisim::Acik, [this](Baglam&) { return referans_; });

    // b.sahip is the owner of the open workspace, so an employee working in an office's data sees
    // and changes that office's lists.
    yol("GET", "/listeler", Erisim::Veri, [this](Baglam& b) { return Json{{"listeler", listeler(b.sahip)}}; });

    yol("POST", "/listeler/{kategori}", Erisim::Veri, [this](Baglam& b) {
        const std::string kategori = b.p("kategori");
        const Json& cekirdek = referans_["kullanici_listeleri_cekirdek"];
        if (!cekirdek.contains(kategori))
            hata(404, "kayit_bulunamadi");
        const std::string deger = kirp(metin_al(b.govde, "deger"));
        // The limit counts characters, not bytes, so 100 Turkish letters fit although they take
        // more than 100 bytes.
        if (deger.empty() || kod_noktasi_sayisi(deger) > 100)
            hata(400, "gecersiz_bilgi");
        Json mevcut = listeler(b.sahip)[kategori];
        // Compared in Turkish lower case against built-in and own values alike, so "İcra" is not
        // added beside "icra".
        const QString yeni = tr_kucuk(qs(deger));
        for (const Json& d : mevcut)
            if (tr_kucuk(qs(d.get<std::string>())) == yeni)
                return Json{{"listeler", listeler(b.sahip)}};   // already there: nothing to add
        // Built-in values count towards the 200. The check comes after the duplicate search, so
        // repeating an existing value still succeeds on a full list.
        if (mevcut.size() >= 200)
            hata(400, "islem_gecersiz");
        // The number runs across all of the owner's categories: after 7 comes 8, whichever list it
        // goes to, and the first is 1. Writes hold the server's lock alone, so two additions
        // cannot take the same number.
        const qint64 sira = depo_->tek(QStringLiteral("SELECT COALESCE(MAX(sira), 0) + 1 FROM liste_degerleri WHERE sahip = ?"),
                                       {qs(b.sahip)})->toLongLong();
        depo_->calistir(QStringLiteral("INSERT INTO liste_degerleri (sahip, kategori, deger, sira) VALUES (?,?,?,?)"),
                        {qs(b.sahip), qs(kategori), qs(deger), sira});
        return Json{{"listeler", listeler(b.sahip)}};
    });

    yol("DELETE", "/listeler/{kategori}/{deger}", Erisim::Veri, [this](Baglam& b) {
        const std::string kategori = b.p("kategori"), deger = b.p("deger");
        const Json& cekirdek = referans_["kullanici_listeleri_cekirdek"];
        if (!cekirdek.contains(kategori))
            hata(404, "kayit_bulunamadi");
        // Built-in values have no row in the table; without this check, deleting one would be
        // answered as not found instead of refused.
        for (const Json& d : cekirdek[kategori])
            if (d == deger)
                hata(400, "islem_gecersiz");   // system values are locked
        // The match is exact, unlike the check on adding, so the value must be sent as it was
        // stored.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("DELETE FROM liste_degerleri WHERE sahip = ? AND kategori = ? AND deger = ?"),
            {qs(b.sahip), qs(kategori), qs(deger)});
        if (q.numRowsAffected() == 0)
            hata(404, "kayit_bulunamadi");
        return Json{{"listeler", listeler(b.sahip)}};
    });
}

}  // namespace sunucu
