// Connections between accounts, shares of case files and sections, and the workspaces an
// office employee may enter. These decide every access to another account's data.
#include "sunucu.h"

#include <httplib.h>

#include <algorithm>

namespace sunucu {

namespace {

// Section keys in the order the sharing dialog shows them.
const char* const BOLUMLER[][2] = {
    {"dosyalar", "Dosyalar (tümü)"}, {"takvim", "Takvim"}, {"sureler", "Süreler"}, {"evrak", "Evrak"},
    {"rehber", "Rehber"},            {"finans", "Finans"}, {"notlar", "Notlar"},   {"kutuphane", "Kütüphane"},
};

// Matches the key exactly, case included: "takvim" gives "Takvim", while "Takvim" gives null.
// Callers use null as the test for an unknown section, so check the result before making a
// std::string of it.
const char* bolum_adi(const std::string& anahtar)
{
    for (const auto& b : BOLUMLER)
        if (anahtar == b[0])
            return b[1];
    return nullptr;
}

}  // namespace

const char* Sunucu::bolum_adi_bul(const std::string& anahtar) { return bolum_adi(anahtar); }

// Follows the order of the table, so moving a row in BOLUMLER also moves it here and in the
// section lists of /calisma-alanlari.
std::vector<std::string> Sunucu::bolum_sirasi()
{
    std::vector<std::string> s;
    for (const auto& b : BOLUMLER)
        s.push_back(b[0]);
    return s;
}

// Remembers what a write touched, for the activity log of the doer and of the owner.
void Sunucu::dokunuldu(Baglam& b, const Satir& s)
{
    // Replaces b.sahip with the owner of the row. Inside a workspace dosyayi_silebilir compares
    // against b.sahip, so its answer only means something before this has run for the same row.
    b.sahip = s.sahip;
    b.islem_tablo = s.tablo;
    b.islem_kayit = std::to_string(s.id);
    if (s.tablo == "dosyalar") {
        b.islem_dosya = std::to_string(s.id);
    } else if (s.tablo == "sozlesmeler") {   // a fee contract: the first case file it covers
        const Json liste = s.veri.value("dosyalar", Json::array());
        // kimlik_al reads a named field, so the first element is wrapped in a small object for it.
        // With dosyalar [12, 15] only 12 is looked at; a missing, empty or non-array list leaves
        // the case file blank.
        b.islem_dosya = liste.is_array() && !liste.empty() ? kimlik_al(Json{{"id", liste[0]}}, "id") : std::string();
    } else {
        // Every branch assigns islem_dosya, so a second call within one request leaves nothing
        // behind from the first.
        b.islem_dosya = metin_ya_da_bos(s.veri, "dosya_id");
    }
}

// The owner deletes a case file, and an employee who holds the whole case-file section acts
// for the office; a colleague or an employee it was shared with one by one does not.
bool Sunucu::dosyayi_silebilir(const Baglam& b, const Satir& dosya)
{
    if (!b.alanda)
        return dosya.sahip == b.hesap_id;
    // Both conditions are needed: without the owner check, a section granted by one office would
    // also cover a case file that belongs to another.
    return dosya.sahip == b.sahip && b.bolumler.count("dosyalar") > 0;
}

// Copies the facts of the share into the log row instead of pointing at the share, so the entry
// stays readable once the share is deleted. An empty dosya_id or kategori is stored as NULL.
void Sunucu::paylasim_olayi(const std::string& olay, const std::string& sahip, const std::string& alici,
                            const std::string& dosya_id, const std::string& kategori, bool finans, const std::string& yapan_id)
{
    // The label as it was then: a withdrawn share must not show what the file is called later.
    QVariant dosya_adi;
    // std::stoll throws on empty or non-numeric text and on overflow. At most 15 digits get
    // through, far below the limit of long long; for anything else the label stays NULL. The
    // lookup does not filter on silinme, so a case file marked deleted still gives its label.
    if (yalniz_rakam(dosya_id) && !dosya_id.empty() && dosya_id.size() < 16)
        if (auto ad = depo_->tek(QStringLiteral("SELECT ad FROM kayitlar WHERE id = ? AND tablo = 'dosyalar'"), {std::stoll(dosya_id)}))
            dosya_adi = *ad;
    // The clock is read once, so the text time and the epoch seconds in the row describe the same
    // moment.
    const QDateTime simdi = Saat::simdi();
    depo_->calistir(QStringLiteral("INSERT INTO paylasim_olaylari (zaman, an, olay, sahip, alici, dosya_id, dosya_adi, kategori, "
                                   "finans, yapan_id) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                    {qs(Saat::iso(simdi)), simdi.toSecsSinceEpoch(), qs(olay), qs(sahip), qs(alici),
                     dosya_id.empty() ? QVariant() : QVariant(qs(dosya_id)), dosya_adi,
                     kategori.empty() ? QVariant() : QVariant(qs(kategori)), finans ? 1 : 0, qs(yapan_id)});
}

// gonderen and alici keep their roles from the original request, whoever acts now; yapan_id names
// the one who acted. If account 4 asks and 9 refuses, the row reads "ret", 4, 9, 9.
void Sunucu::baglanti_olayi(const std::string& olay, const std::string& gonderen, const std::string& alici,
                            const std::string& yapan_id)
{
    const QDateTime simdi = Saat::simdi();
    depo_->calistir(QStringLiteral("INSERT INTO baglanti_olaylari (zaman, an, olay, gonderen, alici, yapan_id) VALUES (?,?,?,?,?,?)"),
                    {qs(Saat::iso(simdi)), simdi.toSecsSinceEpoch(), qs(olay), qs(gonderen), qs(alici), qs(yapan_id)});
}

// Ends one share and keeps the fact in the event log.
void Sunucu::paylasimi_bitir(const QVariant& paylasim_id, const std::string& yapan_id)
{
    QSqlQuery q = depo_->calistir(QStringLiteral("SELECT sahip, alici, dosya_id, kategori, finans FROM paylasimlar WHERE id = ?"),
                                  {paylasim_id});
    // An id that no longer exists ends quietly without an event, so ending the same share twice
    // logs it once.
    if (!q.next())
        return;
    // The event is written from the values just read, before the row goes. NULL columns arrive
    // here as empty strings, and paylasim_olayi turns them back into NULL.
    paylasim_olayi("kaldirildi", ss(q.value(0).toString()), ss(q.value(1).toString()), ss(q.value(2).toString()),
                   ss(q.value(3).toString()), q.value(4).toBool(), yapan_id);
    depo_->calistir(QStringLiteral("DELETE FROM paylasimlar WHERE id = ?"), {paylasim_id});
}

// Symmetric: it does not matter who sent the request. A pending request does not count as a
// connection.
bool Sunucu::bagli_mi(const std::string& a, const std::string& b)
{
    return depo_->tek(QStringLiteral("SELECT 1 FROM baglantilar WHERE durum = 'kabul' AND "
                                     "((gonderen = ? AND alici = ?) OR (gonderen = ? AND alici = ?))"),
                      {qs(a), qs(b), qs(b), qs(a)})
        .has_value();
}

// Shares of single case files have no kategori and are left out. The connection itself is not
// checked here, so /calisma-alanlari calls bagli_mi first. The set is sorted by key, not in the
// order of the dialog.
std::set<std::string> Sunucu::paylasilan_bolumler(const std::string& sahip, const std::string& alici)
{
    std::set<std::string> s;
    QSqlQuery q = depo_->calistir(
        QStringLiteral("SELECT kategori FROM paylasimlar WHERE sahip = ? AND alici = ? AND kategori IS NOT NULL"),
        {qs(sahip), qs(alici)});
    while (q.next())
        s.insert(ss(q.value(0).toString()));
    return s;
}

// The join drops shares whose case file is marked deleted, is missing or has another owner. Shares
// of files 7 and 9 with 9 deleted give 1. COUNT returns a row even when nothing matches, so the
// result can be dereferenced unchecked.
int Sunucu::paylasilan_dosya_sayisi(const std::string& sahip, const std::string& alici)
{
    return depo_->tek(QStringLiteral("SELECT COUNT(DISTINCT p.dosya_id) FROM paylasimlar p JOIN kayitlar k "
                                     "ON k.id = CAST(p.dosya_id AS INTEGER) AND k.tablo = 'dosyalar' AND k.sahip = p.sahip "
                                     "AND k.silinme IS NULL WHERE p.sahip = ? AND p.alici = ? AND p.dosya_id IS NOT NULL"),
                      {qs(sahip), qs(alici)})
        ->toInt();
}

// The handlers rely on hata not returning: the lines after a failed check use the very value it
// guarded. The acting account is taken from b.hesap_id, never from the request body.
void Sunucu::erisim_yollari()
{
    // Reads columns by position, so a SELECT passed to it must keep this order, and q must already
    // stand on a row. The handlers capture a copy because this local is gone by the time requests
    // arrive.
    auto baglanti_kaydi = [this](const std::string& ben, QSqlQuery& q) {
        // id, gonderen, alici, durum, istek_zamani, yanit_zamani
        const std::string gonderen = ss(q.value(1).toString()), alici = ss(q.value(2).toString());
        Json j = Json::object();
        j["id"] = ss(q.value(0).toString());
        j["durum"] = ss(q.value(3).toString());
        // The card is that of the other side: for a row from 4 to 9, account 4 sees 9 and account
        // 9 sees 4.
        j["kisi"] = kisi_karti(gonderen == ben ? alici : gonderen);
        j["istek_zamani"] = ss(q.value(4).toString());
        // Only acceptance sets this time, since a refusal deletes the row; a pending request
        // therefore shows null.
        j["yanit_zamani"] = q.value(5).isNull() ? Json(nullptr) : Json(ss(q.value(5).toString()));
        return j;
    };

    yol("POST", "/baglantilar/bul", Erisim::Hesap, [this, baglanti_kaydi](Baglam& b) {
        b.gecmise_yazma = true;
        // A few dozen a minute serve any real search; more would walk through the registry.
        bakma_sinirini_denetle(b.hesap_id);
        const std::string baro = kirp(metin_al(b.govde, "baro_kodu"));
        const std::string sicil = kirp(metin_al(b.govde, "sicil_no"));
        std::string kod = kirp(metin_al(b.govde, "calisan_kodu"));
        // An employee code wins when both kinds of search are sent; bar and registry number are
        // then ignored. Each query is tied to its own account type, so a code cannot find a
        // lawyer.
        std::optional<QVariant> bulunan;
        if (!kod.empty()) {
            // "id.482913" / "ID. 482913" as shown in the program are accepted as well as the bare
            // digits. The prefix is Latin, so it is compared without Turkish case rules (I≠ı here).
            if (qs(kod).startsWith(QLatin1String("id."), Qt::CaseInsensitive))
                kod = kirp(kod.substr(3));
            // By now "ID. 482913" has lost its prefix and the space after it and is compared as
            // "482913".
            if (!yalniz_rakam(kod))
                hata(400, "calisan_kodu_gecersiz");
            bulunan = depo_->tek(QStringLiteral("SELECT id FROM hesaplar WHERE tur = 'calisan' AND calisan_id = ?"), {qs(kod)});
        } else {
            if (baro.empty() || sicil.empty())
                hata(400, "gecersiz_bilgi");
            if (!yalniz_rakam(sicil))
                hata(400, "sicil_no_gecersiz");
            bulunan = depo_->tek(QStringLiteral("SELECT id FROM hesaplar WHERE tur = 'avukat' AND baro_kodu = ? AND sicil = ?"),
                                 {qs(baro), qs(sicil)});
        }
        // Finding nobody is an ordinary answer with the same three keys as a hit, not an error.
        if (!bulunan)
            return Json{{"bulundu", false}, {"kisi", nullptr}, {"baglanti", nullptr}};
        const std::string diger = ss(bulunan->toString());
        if (diger == b.hesap_id)
            hata(400, "kendin");
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT id, gonderen, alici, durum, istek_zamani, yanit_zamani FROM baglantilar WHERE "
                           "(gonderen = ? AND alici = ?) OR (gonderen = ? AND alici = ?)"),
            {qs(b.hesap_id), qs(diger), qs(diger), qs(b.hesap_id)});
        // Stays null when the two have no connection row. A pending request is returned as well,
        // with its state in durum.
        Json baglanti = nullptr;
        if (q.next())
            baglanti = baglanti_kaydi(b.hesap_id, q);
        return Json{{"bulundu", true}, {"kisi", kisi_karti(diger)}, {"baglanti", baglanti}};
    });

    yol("GET", "/baglantilar", Erisim::Hesap, [this, baglanti_kaydi](Baglam& b) {
        Json gelen = Json::array(), giden = Json::array(), bagli = Json::array();
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT id, gonderen, alici, durum, istek_zamani, yanit_zamani FROM baglantilar WHERE "
                           "gonderen = ? OR alici = ? ORDER BY id DESC"),
            {qs(b.hesap_id), qs(b.hesap_id)});
        while (q.next()) {
            Json j = baglanti_kaydi(b.hesap_id, q);
            // Acceptance is tested first, so a connection lands in the same list for both sides.
            // What remains is pending and is split by whether the caller is the recipient.
            if (j["durum"] == "kabul")
                bagli.push_back(j);
            else if (ss(q.value(2).toString()) == b.hesap_id)
                gelen.push_back(j);
            else
                giden.push_back(j);
        }
        return Json{{"gelen", gelen}, {"giden", giden}, {"baglantilar", bagli}};
    });

    yol("POST", "/baglantilar", Erisim::Hesap, [this](Baglam& b) {
        const std::string alici = kimlik_al(b.govde, "alici_id");
        if (alici == b.hesap_id)
            hata(400, "kendin");
        // An empty type is treated as an account that does not exist and answered with 404.
        const std::string alici_turu = hesap_turu(alici);
        if (alici.empty() || alici_turu.empty())
            hata(404, "kayit_bulunamadi");
        // Offices connect lawyers with lawyers and lawyers with their employees.
        if (alici_turu == "calisan" && b.hesap_tur == "calisan")
            hata(400, "islem_gecersiz");
        // A pair has one row whichever side asked. If 4 has already asked 9, a request from 9 to 4
        // gets "istek_zaten_var"; 9 has to answer the first one through /yanit instead.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT durum FROM baglantilar WHERE (gonderen = ? AND alici = ?) OR (gonderen = ? AND alici = ?)"),
            {qs(b.hesap_id), qs(alici), qs(alici), qs(b.hesap_id)});
        if (q.next())
            hata(409, q.value(0).toString() == QLatin1String("kabul") ? "baglanti_zaten_var" : "istek_zaten_var");
        QSqlQuery e = depo_->calistir(
            QStringLiteral("INSERT INTO baglantilar (gonderen, alici, durum, istek_zamani) VALUES (?,?,'bekliyor',?)"),
            {qs(b.hesap_id), qs(alici), qs(Saat::iso_simdi())});
        const std::string id = ss(e.lastInsertId().toString());   // before the log row takes the last id
        baglanti_olayi("istek", b.hesap_id, alici, b.hesap_id);
        return Json{{"id", id}, {"durum", "bekliyor"}};
    });

    yol("POST", "/baglantilar/{baglanti_id}/yanit", Erisim::Hesap, [this](Baglam& b) {
        const bool kabul = mantik_al(b.govde, "kabul");
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT gonderen, alici, durum FROM baglantilar WHERE id = ?"),
                                      {qs(b.p("baglanti_id"))});
        // A stranger gets the same 404 as for a missing id, so the answer does not reveal that the
        // connection exists.
        if (!q.next() || (ss(q.value(0).toString()) != b.hesap_id && ss(q.value(1).toString()) != b.hesap_id))
            hata(404, "kayit_bulunamadi");
        // The sender can see the request but not answer it, and an accepted connection cannot be
        // answered again.
        if (ss(q.value(1).toString()) != b.hesap_id || q.value(2).toString() != QLatin1String("bekliyor"))
            hata(400, "islem_gecersiz");
        // A refusal deletes the row instead of marking it, because any remaining row would make a
        // later request between the two fail with 409.
        if (kabul)
            depo_->calistir(QStringLiteral("UPDATE baglantilar SET durum = 'kabul', yanit_zamani = ? WHERE id = ?"),
                            {qs(Saat::iso_simdi()), qs(b.p("baglanti_id"))});
        else
            depo_->calistir(QStringLiteral("DELETE FROM baglantilar WHERE id = ?"), {qs(b.p("baglanti_id"))});
        baglanti_olayi(kabul ? "kabul" : "ret", ss(q.value(0).toString()), b.hesap_id, b.hesap_id);
        return Json::object();
    });

    yol("DELETE", "/baglantilar/{baglanti_id}", Erisim::Hesap, [this](Baglam& b) {
        QSqlQuery q = depo_->calistir(QStringLiteral("SELECT gonderen, alici, durum FROM baglantilar WHERE id = ?"),
                                      {qs(b.p("baglanti_id"))});
        if (!q.next())
            hata(404, "kayit_bulunamadi");
        // Copied out before the row is deleted: the event and the search for shares below still
        // need both accounts.
        const std::string a = ss(q.value(0).toString()), c = ss(q.value(1).toString());
        if (a != b.hesap_id && c != b.hesap_id)
            hata(404, "kayit_bulunamadi");
        const bool kabul = q.value(2).toString() == QLatin1String("kabul");
        depo_->calistir(QStringLiteral("DELETE FROM baglantilar WHERE id = ?"), {qs(b.p("baglanti_id"))});
        // A pending request taken back by its sender is withdrawn, dropped by its recipient refused.
        baglanti_olayi(kabul ? "kaldirildi" : (a == b.hesap_id ? "geri_cekildi" : "ret"), a, c, b.hesap_id);
        // Shares live only as long as the connection; each one's end is kept in the log.
        QSqlQuery p = depo_->calistir(
            QStringLiteral("SELECT id FROM paylasimlar WHERE (sahip = ? AND alici = ?) OR (sahip = ? AND alici = ?) ORDER BY id"),
            {qs(a), qs(c), qs(c), qs(a)});
        // The ids are collected first because paylasimi_bitir deletes from the table this query is
        // reading. Shares in both directions are included.
        std::vector<QVariant> biten;
        while (p.next())
            biten.push_back(p.value(0));
        for (const QVariant& id : biten)
            paylasimi_bitir(id, b.hesap_id);
        return Json::object();
    });

    yol("GET", "/calisma-alanlari", Erisim::Hesap, [this](Baglam& b) {
        Json alanlar = Json::array();
        if (b.hesap_tur != "calisan")
            return Json{{"alanlar", alanlar}};
        // An owner has one row per share, so DISTINCT keeps someone who shared three case files
        // from appearing three times.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT DISTINCT p.sahip FROM paylasimlar p WHERE p.alici = ? ORDER BY p.sahip"), {qs(b.hesap_id)});
        std::vector<std::string> sahipler;
        while (q.next())
            sahipler.push_back(ss(q.value(0).toString()));
        for (const std::string& sahip : sahipler) {
            // A share without an accepted connection opens no workspace.
            if (!bagli_mi(sahip, b.hesap_id))
                continue;
            const std::set<std::string> bolumler = paylasilan_bolumler(sahip, b.hesap_id);
            const int dosya_sayisi = paylasilan_dosya_sayisi(sahip, b.hesap_id);
            // Reached when all that was shared is single case files that have since been deleted:
            // no sections and a count of 0 leave nothing to enter.
            if (bolumler.empty() && dosya_sayisi == 0)
                continue;
            Json liste = Json::array();
            // Walking the table instead of the set gives the dialog's order and leaves out stored
            // keys the table does not know.
            for (const auto& bl : BOLUMLER)
                if (bolumler.count(bl[0]))
                    liste.push_back(bl[0]);
            QString ad = qs(hesap_adi(sahip));
            // The 4 is the length of the prefix with its space; change the two together.
            if (ad.startsWith(QStringLiteral("Av. ")))
                ad = ad.mid(4);
            // dosya_sayisi counts case files shared one by one, so an employee holding the whole
            // "dosyalar" section can still see 0 here.
            alanlar.push_back({{"id", sahip}, {"ad", ss(ad)}, {"bolumler", liste}, {"dosya_sayisi", dosya_sayisi}});
        }
        return Json{{"alanlar", alanlar}};
    });

    yol("GET", "/paylasimlar", Erisim::Hesap, [this](Baglam& b) {
        const std::string dosya_id = b.sorgu("dosya_id");
        // The id is bound twice: an empty one switches the filter off, otherwise it is compared.
        // With a filter, section shares drop out because their dosya_id is NULL.
        QSqlQuery q = depo_->calistir(
            QStringLiteral("SELECT id, alici, dosya_id, kategori, finans FROM paylasimlar WHERE sahip = ? "
                           "AND (? = '' OR dosya_id = ?) ORDER BY id"),
            {qs(b.hesap_id), qs(dosya_id), qs(dosya_id)});
        Json verdiklerim = Json::array();
        while (q.next()) {
            Json j = Json::object();
            j["id"] = ss(q.value(0).toString());
            j["kisi"] = kisi_karti(ss(q.value(1).toString()));
            const std::string d = ss(q.value(2).toString());
            j["dosya_id"] = d.empty() ? Json(nullptr) : Json(d);
            // A share whose case file cannot be found is still listed, with a null label, so its
            // owner can see it and withdraw it.
            auto dosya = d.empty() ? std::nullopt : satir_bul(d);
            j["dosya"] = dosya ? Json(dosya_etiketi(*dosya)) : Json(nullptr);
            const std::string kat = ss(q.value(3).toString());
            j["kategori"] = kat.empty() ? Json(nullptr) : Json(kat);
            // A key missing from the table is shown as it is; the null from bolum_adi must not
            // reach a string.
            j["bolum"] = kat.empty() ? Json(nullptr) : Json(bolum_adi(kat) ? bolum_adi(kat) : kat);
            j["finans"] = q.value(4).toBool();
            verdiklerim.push_back(j);
        }
        return Json{{"verdiklerim", verdiklerim}};
    });

    yol("POST", "/paylasimlar", Erisim::Hesap, [this](Baglam& b) {
        if (b.hesap_tur != "avukat")
            hata(403, "islem_gecersiz");
        const std::string alici = kimlik_al(b.govde, "alici_id");
        const std::string dosya_id = kimlik_al(b.govde, "dosya_id");
        const std::string kategori = kirp(metin_al(b.govde, "kategori"));
        const bool finans = mantik_al(b.govde, "finans");
        // Exactly one of the two must be given. With both or neither, the two empty() results are
        // equal and the request is refused; with only kategori they are true and false, and it
        // passes.
        if (alici.empty() || (dosya_id.empty() == kategori.empty()))
            hata(400, "gecersiz_bilgi");
        if (alici == b.hesap_id)
            hata(400, "kendin");
        if (!bagli_mi(b.hesap_id, alici))
            hata(403, "baglanti_yok");
        if (!kategori.empty()) {
            // Whole sections go to employees only; a fellow lawyer can be given single case files.
            if (hesap_turu(alici) != "calisan")
                hata(400, "avukata_bolum_paylasilmaz");
            if (!bolum_adi(kategori))
                hata(400, "gecersiz_bilgi", {{"alan", "kategori"}});
            auto var = depo_->tek(QStringLiteral("SELECT id FROM paylasimlar WHERE sahip = ? AND alici = ? AND kategori = ?"),
                                  {qs(b.hesap_id), qs(alici), qs(kategori)});
            // Sharing the same section again returns the existing id, with no second row and no
            // event.
            if (var)
                return Json{{"id", ss(var->toString())}};
            // The finans flag of the request is not used for sections; the column is stored as 0.
            QSqlQuery e = depo_->calistir(
                QStringLiteral("INSERT INTO paylasimlar (sahip, alici, kategori, finans, olusturma) VALUES (?,?,?,0,?)"),
                {qs(b.hesap_id), qs(alici), qs(kategori), qs(Saat::iso_simdi())});
            const std::string id = ss(e.lastInsertId().toString());
            paylasim_olayi("paylasildi", b.hesap_id, alici, "", kategori, false, b.hesap_id);
            return Json{{"id", id}};
        }
        auto dosya = satir_bul(dosya_id);
        // satir_bul is given only an id, so the table must be checked: the id of a deadline or a
        // paper is answered as not found.
        if (!dosya || dosya->tablo != "dosyalar")
            hata(404, "kayit_bulunamadi");
        // Someone who can already open the case file is told it belongs to another; everyone else
        // gets the 404 of a missing record, so its existence is not given away.
        if (dosya->sahip != b.hesap_id) {
            if (dosyaya_erisim(b, dosya->sahip, dosya_id, nullptr))
                hata(403, "baskasinin_dosyasi");
            hata(404, "kayit_bulunamadi");
        }
        if (dosya->sahip == alici)
            hata(400, "zaten_senin_dosyan");
        auto var = depo_->tek(QStringLiteral("SELECT id FROM paylasimlar WHERE sahip = ? AND alici = ? AND dosya_id = ?"),
                              {qs(b.hesap_id), qs(alici), qs(dosya_id)});
        if (var) {
            const bool onceki = depo_->tek(QStringLiteral("SELECT finans FROM paylasimlar WHERE id = ?"), {*var})->toBool();
            // Repeating a share can only change its finans flag. Going from 0 to 1 updates the row
            // and logs "finans_degisti"; sending 1 again writes nothing, so the log holds real
            // changes only.
            if (onceki != finans) {
                depo_->calistir(QStringLiteral("UPDATE paylasimlar SET finans = ? WHERE id = ?"), {finans ? 1 : 0, *var});
                paylasim_olayi("finans_degisti", b.hesap_id, alici, dosya_id, "", finans, b.hesap_id);
            }
            return Json{{"id", ss(var->toString())}};
        }
        QSqlQuery e = depo_->calistir(
            QStringLiteral("INSERT INTO paylasimlar (sahip, alici, dosya_id, finans, olusturma) VALUES (?,?,?,?,?)"),
            {qs(b.hesap_id), qs(alici), qs(dosya_id), finans ? 1 : 0, qs(Saat::iso_simdi())});
        // Read before paylasim_olayi inserts its own row, which would otherwise supply the last
        // id.
        const std::string id = ss(e.lastInsertId().toString());
        paylasim_olayi("paylasildi", b.hesap_id, alici, dosya_id, "", finans, b.hesap_id);
        return Json{{"id", id}};
    });

    yol("DELETE", "/paylasimlar/{paylasim_id}", Erisim::Hesap, [this](Baglam& b) {
        // Only the giver can end a single share; for the recipient it looks missing. A recipient
        // can still end it by deleting the whole connection.
        auto id = depo_->tek(QStringLiteral("SELECT id FROM paylasimlar WHERE id = ? AND sahip = ?"),
                             {qs(b.p("paylasim_id")), qs(b.hesap_id)});
        if (!id)
            hata(404, "kayit_bulunamadi");
        paylasimi_bitir(*id, b.hesap_id);
        return Json::object();
    });
}

}  // namespace sunucu
