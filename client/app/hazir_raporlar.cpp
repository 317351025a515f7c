/*
 * Builds the ready-made reports: a client's account, a case summary, a period summary, upcoming
 * work, a comprehensive report and a connections report. Each builder fetches its records through
 * ApiIstemcisi, filters and words them with the small helpers here, and returns a Rapor whose
 * sections hold either name and value pairs (`ozet`) or a table (`sutunlar`, `satirlar`). Nothing
 * is caught here, so an exception from a server call ends the report and reaches the caller.
 * Today's date and the reference names come in through Ortam, not from the clock or a global.
 */
#include "hazir_raporlar.h"

#include "bicim.h"
#include "dosya_numarasi.h"
#include "finans.h"
#include "islem_metni.h"
#include "tarih.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

namespace hazir_raporlar {

namespace {

// Stands in cells and summary values where an empty text would look like a printing fault.
const QString CIZGI = QStringLiteral("—");

// Goes through value() with a default, so a record without the field hands tarih::goster an empty
// Kayit instead of failing on the missing key.
QString rapor_gunu(const Kayit& k, const char* anahtar)
{
    return tarih::goster(k.value(anahtar, Kayit()));
}

// A code's name in the reference data handed over (in the branch's sub-table when `kol` is set);
// the key itself when the table has no name for it.
QString ref_adi(const Kayit& referans, const char* tablo, const QString& kol, const QString& anahtar)
{
    // An empty key stays empty instead of being looked up, so callers can test the result and put
    // CIZGI in its place, as dosya_ozeti does for the stage.
    if (anahtar.isEmpty())
        return QString();
    // Tables such as "asamalar" and "taraf_rolleri" are nested one level deeper, by branch, so
    // `kol` picks the sub-table first. Callers pass an empty `kol` for flat tables such as
    // "durumlar".
    Kayit t = kayit::alt(referans, tablo);
    if (!kol.isEmpty())
        t = kayit::alt(t, ss(kol));
    const QString ad = kayit::metin(t, ss(anahtar));
    // A code newer than the reference data still shows up as the raw code, so the reader sees that
    // a value exists.
    return ad.isEmpty() ? anahtar : ad;
}

// A party role's name: the common roles rename the branch's roles of the same key.
QString rol_adi_bul(const Kayit& referans, const QString& kol, const QString& rol)
{
    // The common table is asked first, so its name wins when both tables know the role. If neither
    // does, ref_adi returns the role's own key.
    const QString ortak = kayit::metin(kayit::alt(referans, "ortak_roller"), ss(rol));
    if (!ortak.isEmpty())
        return ortak;
    return ref_adi(referans, "taraf_rolleri", kol, rol);
}

// The short form of the record's "dosya" text for a table cell, or CIZGI when the record belongs
// to no case.
QString dosya_no(const Kayit& k)
{
    const QString d = bicim::kisa_dosya(kayit::metin(k, "dosya"));
    return d.isEmpty() ? CIZGI : d;
}

// Returns the object entries of a list in their order and drops anything else, so callers can read
// fields without checking each entry. The result holds its own copies. That matters in loops such
// as `for (... : liste_ogeleri(api.takvim(...), "kayitlar"))`, where the answer is a temporary
// that is gone before the loop body runs.
QList<Kayit> liste_ogeleri(const Kayit& cevap, std::string_view anahtar)
{
    QList<Kayit> sonuc;
    for (const Kayit& o : kayit::liste(cevap, anahtar))
        if (o.is_object())
            sonuc.append(o);
    return sonuc;
}

// Starts a table section whose rows the caller adds. `sag` holds zero-based column indexes: in the
// contracts table {1, 2, 3} points at the three money columns after the date. Inserting a column
// therefore means shifting these indexes as well.
raporlar::Bolum tablo(const QString& baslik, const QStringList& sutunlar, const QList<int>& sag = {})
{
    raporlar::Bolum b;
    b.baslik = baslik;
    b.sutunlar = sutunlar;
    b.sag = sag;
    return b;
}

// The contracts of a `kisi_finansi` answer: the amount, or the percentage when there is none.
raporlar::Bolum sozlesme_bolumu(const Kayit& fin)
{
    raporlar::Bolum soz = tablo(QStringLiteral("Avukatlık sözleşmeleri"),
                                {QStringLiteral("Tarih"), QStringLiteral("Ücret"), QStringLiteral("Ödenen"),
                                 QStringLiteral("Kalan")},
                                {1, 2, 3});
    // Each contract gives one row with as many cells as there are headings above. Only the fee
    // cell has two forms; paid and remaining are money in both cases.
    for (const Kayit& s : liste_ogeleri(fin, "sozlesmeler")) {
        const QString ucret = kayit::bosluk(s, "tutar")
                                  ? u'%' + finans::yuzde_metni(kayit::gercek(s, "yuzde", 0.0))
                                  : bicim::para(s.at("tutar"));
        soz.satirlar.append({rapor_gunu(s, "tarih"), ucret, bicim::para(s.value("odenen", Kayit())),
                             bicim::para(s.value("kalan", Kayit()))});
    }
    return soz;
}

// "14:30" as it stands in an ISO date-time; "" when it holds no time.
QString saat_kismi(const QString& iso)
{
    // "2025-03-14T14:30" has 16 characters: index 10 is the T, and 11 to 15 are "14:30". The size
    // test comes first because at(10) must not be called on a shorter text. Seconds and offset
    // after that are ignored, and no time zone conversion takes place.
    if (iso.size() < 16 || iso.at(10) != u'T')
        return QString();
    return iso.mid(11, 5);
}

} // namespace

// Short day names, indexed by _gunlu with dayOfWeek() - 1. Qt counts Monday as 1 and Sunday as 7,
// so the list has to begin with Monday and hold seven names.
const QStringList& GUN_ADI()
{
    return tarih::KISA_GUNLER();
}

// Display name of a money movement's type. An unknown type comes back unchanged, so a new kind of
// movement still gets a readable row.
QString HAREKET_ADI(const QString& tur)
{
    static const QHash<QString, QString> adlar = {
        {QStringLiteral("ucret_alacagi"), QStringLiteral("ücret alacağı")},
        {QStringLiteral("ucret_alindi"), QStringLiteral("ücret alındı")},
        {QStringLiteral("avans_alindi"), QStringLiteral("masraf avansı alındı")},
        {QStringLiteral("masraf_yapildi"), QStringLiteral("masraf yapıldı")},
        {QStringLiteral("avans_iade"), QStringLiteral("avans iade edildi")},
        {QStringLiteral("karsi_vekalet_ucreti"), QStringLiteral("karşı vekâlet ücreti")},
    };
    return adlar.value(tur, tur);
}

// The sign put before a movement's amount: plus for money coming in, minus for money going out.
// "ucret_alacagi" has no entry, so value() gives an empty text and a claim, which moves no cash,
// is shown without a sign. The minus is the typographic character U+2212, not a hyphen.
QString KASA(const QString& tur)
{
    static const QHash<QString, QString> isaretler = {
        {QStringLiteral("ucret_alindi"), QStringLiteral("+ ")},
        {QStringLiteral("avans_alindi"), QStringLiteral("+ ")},
        {QStringLiteral("masraf_yapildi"), QStringLiteral("\u2212 ")},
        {QStringLiteral("avans_iade"), QStringLiteral("\u2212 ")},
        {QStringLiteral("karsi_vekalet_ucreti"), QStringLiteral("+ ")},
    };
    return isaretler.value(tur);
}

// Headings shared by the movement tables. Their order is tied to the cells built in
// _hareket_satiri and to the index {4} in hareket_bolumu, so the three have to change together.
const QStringList& HAREKET_SUTUNLARI()
{
    static const QStringList s = {QStringLiteral("Tarih"), QStringLiteral("Ne oldu?"), QStringLiteral("Dosya"),
                                  QStringLiteral("Açıklama"), QStringLiteral("Tutar")};
    return s;
}

// One movement as five cells in the order of HAREKET_SUTUNLARI. An expense type, when present, is
// added to the name: "masraf yapıldı" with the type "harç" becomes "masraf yapıldı · harç".
QVariantList _hareket_satiri(const Kayit& h)
{
    const QString tur = kayit::metin(h, "tur");
    QString ne = HAREKET_ADI(tur);
    const QString masraf = kayit::metin(h, "masraf_turu").trimmed();
    if (!masraf.isEmpty())
        ne += QStringLiteral(" · ") + masraf;
    return {rapor_gunu(h, "tarih"), ne, dosya_no(h), kayit::metin(h, "aciklama"),
            KASA(tur) + bicim::para(h.contains("tutar") ? h.at("tutar") : Kayit())};
}

// A movement table with the amount in column 4. Rows keep the order of the list they are given,
// and an empty list still yields a section with its headings.
raporlar::Bolum hareket_bolumu(const QString& baslik, const QList<Kayit>& hareketler)
{
    raporlar::Bolum b = tablo(baslik, HAREKET_SUTUNLARI(), {4});
    for (const Kayit& h : hareketler)
        b.satirlar.append(_hareket_satiri(h));
    return b;
}

// Date followed by the short day name, or an empty text when there is no date.
QString _gunlu(const std::optional<QDate>& gun)
{
    // The validity test guards the index below: dayOfWeek() is 0 for an invalid QDate, which would
    // ask the list for index -1. A Wednesday gives 3 and so index 2.
    if (!gun || !gun->isValid())
        return QString();
    return tarih::kisa(*gun) + u' ' + GUN_ADI().at(gun->dayOfWeek() - 1);
}

// The same text for a raw record value: it is parsed first, and whatever does not parse to a day
// ends up as an empty text through the other overload.
QString _gunlu(const Kayit& deger)
{
    return _gunlu(tarih::gun_ya_da_yok(deger));
}

// The docket number of the case's main number, trimmed. It is empty both when the case has no main
// number and when that entry has no "esas_no", so callers need a single test before they fall back
// to the case's own "no".
QString ana_numara_metni(const Kayit& dosya)
{
    const std::optional<Kayit> n = ana_numara(dosya);
    return n ? kayit::metin(*n, "esas_no").trimmed() : QString();
}

// Distance from today in words. With today at 10 March, 15 March gives "5 gün", 10 March gives
// "bugün", and 7 March gives a difference of -3 and so "3 gün geçti"; the sign is turned because
// the wording already says it is past.
QString kalan_metni(const QDate& bugun, const QDate& gun)
{
    const qint64 fark = bugun.daysTo(gun);
    if (fark == 0)
        return QStringLiteral("bugün");
    if (fark < 0)
        return QStringLiteral("%1 gün geçti").arg(-fark);
    return QStringLiteral("%1 gün").arg(fark);
}

// First and last day of the month that contains `bugun`, both meant to be included. For 14
// February 2024 this is 1 to 29 February; daysInMonth takes care of leap years.
std::pair<QDate, QDate> donem_varsayilani(const QDate& bugun)
{
    const QDate ilk(bugun.year(), bugun.month(), 1);
    return {ilk, QDate(bugun.year(), bugun.month(), bugun.daysInMonth())};
}

// ---------------------------------------------------------------------------------------------

Rapor muvekkil_dokumu(ApiIstemcisi& api, const QString& kisi_id, const Ortam& ortam)
{
    // All three answers are fetched before the report is begun. In hareketler the person is the
    // second argument; dosya_ozeti leaves that one empty and passes the case as the third.
    const Kayit kisi = api.kisi(kisi_id);
    const Kayit fin = api.kisi_finansi(kisi_id);
    const Kayit hareketler = api.hareketler(std::nullopt, kisi_id);

    Rapor r;
    r.baslik = QStringLiteral("Hesap dökümü · ") + bicim::tam_ad(kisi);
    r.alt_baslik = tarih::kisa(ortam.bugun) + QStringLiteral(" itibarıyla");

    // A section without title or columns, carrying just name and value pairs. Both balances are
    // taken as the server gives them and are not added up from the movements listed further down.
    raporlar::Bolum ozet;
    ozet.ozet = {{QStringLiteral("Ücret bakiyesi (alacak)"), bicim::para(fin.value("ucret_bakiyesi", Kayit()))},
                 {QStringLiteral("Masraf emaneti"), bicim::para(fin.value("emanet_bakiyesi", Kayit()))}};
    r.bolumler.append(ozet);

    r.bolumler.append(sozlesme_bolumu(fin));

    // Movements are split by their "hesap" field so that fees and expense money are not mixed in
    // one table. One with any other value appears in neither table. Each list keeps the order of
    // the answer.
    QList<Kayit> ucret, emanet;
    for (const Kayit& h : liste_ogeleri(hareketler, "hareketler")) {
        const QString hesap = kayit::metin(h, "hesap");
        if (hesap == QLatin1String("ucret"))
            ucret.append(h);
        else if (hesap == QLatin1String("emanet"))
            emanet.append(h);
    }
    r.bolumler.append(hareket_bolumu(QStringLiteral("Ücret hesabı"), ucret));
    r.bolumler.append(hareket_bolumu(QStringLiteral("Masraf emaneti"), emanet));

    // "Taksit" is the full instalment and "Kalan" what is still open of it, so a partly paid
    // instalment shows two different amounts.
    raporlar::Bolum bek = tablo(QStringLiteral("Beklenen ödemeler"),
                                {QStringLiteral("Vade"), QStringLiteral("Taksit"), QStringLiteral("Kalan")}, {1, 2});
    for (const Kayit& t : liste_ogeleri(fin, "beklenen"))
        bek.satirlar.append({rapor_gunu(t, "vade"), bicim::para(t.value("tutar", Kayit())),
                             bicim::para(t.value("kalan_tutar", Kayit()))});
    r.bolumler.append(bek);
    return r;
}

Rapor dosya_ozeti(ApiIstemcisi& api, const QString& dosya_id, const Ortam& ortam)
{
    // Four calls gather the case, its flow, its powers of attorney and its money movements. The
    // case record alone supplies the title, the summary, the people and the numbers.
    const Kayit dosya = api.dosya(dosya_id);
    const Kayit akis = api.dosya_akisi(dosya_id);
    const Kayit vekaletler = api.vekaletnameler(std::nullopt, dosya_id);
    const Kayit hareketler = api.hareketler(std::nullopt, std::nullopt, dosya_id);
    const Kayit& ref = ortam.referans;
    // The branch code is kept because stage and role names are looked up within it; the same key
    // can have another name in another branch.
    const QString kol = kayit::metin(dosya, "yargi_kolu");

    Rapor r;
    // The title prefers the main docket number. Without one it becomes "Dosya " and the record's
    // "no", so the heading still identifies the case.
    const QString numara = ana_numara_metni(dosya);
    r.baslik = QStringLiteral("Dosya özeti · ") +
               (numara.isEmpty() ? QStringLiteral("Dosya ") + kayit::metin(dosya, "no") : numara);
    r.alt_baslik = bicim::noktali({kayit::metin(dosya, "birim").trimmed(), kayit::metin(dosya, "konu").trimmed()});

    const QString birim = kayit::metin(dosya, "birim").trimmed();
    // Stage and court can be missing from a case, and they are replaced by CIZGI below; type and
    // status are shown as ref_adi returns them.
    const QString asama = ref_adi(ref, "asamalar", kol, kayit::metin(dosya, "asama"));
    raporlar::Bolum ozet;
    ozet.ozet = {{QStringLiteral("Birim"), birim.isEmpty() ? CIZGI : birim},
                 {QStringLiteral("Tür"), ref_adi(ref, "yargi_kollari", QString(), kol)},
                 {QStringLiteral("Aşama"), asama.isEmpty() ? CIZGI : asama},
                 {QStringLiteral("Durum"), ref_adi(ref, "durumlar", QString(), kayit::metin(dosya, "durum"))}};
    r.bolumler.append(ozet);

    // The third column has no heading on purpose of layout: it just carries the word "müvekkil"
    // beside the parties who are clients.
    raporlar::Bolum kisiler = tablo(QStringLiteral("İlgili kişiler"),
                                    {QStringLiteral("Ad"), QStringLiteral("Rol"), QString()});
    for (const Kayit& t : liste_ogeleri(dosya, "taraflar"))
        kisiler.satirlar.append({bicim::tam_ad(t), rol_adi_bul(ref, kol, kayit::metin(t, "rol")),
                                 kayit::mantik(t, "muvekkil_mi") ? QStringLiteral("müvekkil") : QString()});
    r.bolumler.append(kisiler);

    raporlar::Bolum numaralar = tablo(QStringLiteral("Numaralar"),
                                      {QStringLiteral("Makam"), QStringLiteral("Esas no"), QStringLiteral("Karar no"),
                                       QStringLiteral("Karar tarihi")});
    for (const Kayit& n : liste_ogeleri(dosya, "numaralar"))
        numaralar.satirlar.append({ref_adi(ref, "makamlar", QString(), kayit::metin(n, "makam")),
                                   kayit::metin(n, "esas_no"), kayit::metin(n, "karar_no"),
                                   rapor_gunu(n, "karar_tarihi")});
    r.bolumler.append(numaralar);

    raporlar::Bolum akis_b = tablo(QStringLiteral("Dosya akışı"),
                                   {QStringLiteral("Tarih"), QStringLiteral("Tür"), QStringLiteral("Ne?"),
                                    QStringLiteral("Durum")});
    // Entries of different kinds share this table. The type is printed as it arrives, except
    // "sure", which is written with its Turkish letter as "süre".
    for (const Kayit& a : liste_ogeleri(akis, "akis")) {
        const QString tur = kayit::metin(a, "tur");
        const QString tur_adi = tur == QLatin1String("sure") ? QStringLiteral("süre") : tur;
        // The status cell takes the first thing that applies: the deadline status by its name in
        // lower case, then the direction in "yon", then "tamamlandı" for a finished entry. An
        // entry that has a direction and is also finished therefore shows the direction. With none
        // of them the cell stays empty.
        QString durum;
        if (const QString d = kayit::metin(a, "durum"); !d.isEmpty())
            durum = bicim::tr_kucuk(ref_adi(ref, "sure_durumlari", QString(), d));
        else if (const QString yon = kayit::metin(a, "yon"); !yon.isEmpty())
            durum = yon;
        else if (kayit::mantik(a, "bitti"))
            durum = QStringLiteral("tamamlandı");
        akis_b.satirlar.append({rapor_gunu(a, "tarih"), tur_adi, kayit::metin(a, "baslik"), durum});
    }
    r.bolumler.append(akis_b);

    raporlar::Bolum vek = tablo(QStringLiteral("Vekâletnameler"),
                                {QStringLiteral("Tarih"), QStringLiteral("Müvekkil"), QStringLiteral("Noter"),
                                 QStringLiteral("Durum")});
    for (const Kayit& v : liste_ogeleri(vekaletler, "vekaletnameler"))
        vek.satirlar.append({rapor_gunu(v, "tarih"), kayit::metin(v, "muvekkil"), kayit::metin(v, "noter"),
                             ref_adi(ref, "vekalet_durumlari", QString(), kayit::metin(v, "durum"))});
    r.bolumler.append(vek);

    // The movements are not split by account here, unlike in muvekkil_dokumu; they go into one
    // table in the order of the answer.
    r.bolumler.append(hareket_bolumu(QStringLiteral("Para hareketleri"), liste_ogeleri(hareketler, "hareketler")));
    return r;
}

Rapor donem_ozeti(ApiIstemcisi& api, const QDate& baslangic, const QDate& bitis)
{
    // A single call supplies the whole report; the totals are the server's, and nothing is added
    // up here.
    const Kayit cevap = api.donem_raporu(baslangic, bitis);
    const Kayit turler = kayit::alt(cevap, "hareketler");
    // Fetches the total of one movement type. A type with no movements in the period may be absent
    // from the answer, and value() then hands an empty Kayit to bicim::para.
    const auto toplam = [&](const char* tur) {
        return bicim::para(kayit::alt(turler, tur).value("toplam", Kayit()));
    };

    Rapor r;
    r.baslik = QStringLiteral("Dönem özeti · ") + tarih::kisa(baslangic) + QStringLiteral(" – ") + tarih::kisa(bitis);

    raporlar::Bolum para;
    para.ozet = {{QStringLiteral("Alınan ücret"), toplam("ucret_alindi")},
                 {QStringLiteral("Alınan masraf avansı"), toplam("avans_alindi")},
                 {QStringLiteral("Yapılan masraf"), toplam("masraf_yapildi")}};
    r.bolumler.append(para);

    const Kayit yeni = kayit::alt(cevap, "yeni_sozlesme");
    raporlar::Bolum sayilar;
    // Count and sum share one value, for example "3 · " followed by the amount, while the two case
    // counts below stay numbers.
    sayilar.ozet = {{QStringLiteral("Yeni sözleşme"),
                     QString::number(kayit::tam(yeni, "adet")) + QStringLiteral(" · ") +
                         bicim::para(yeni.value("toplam", Kayit()))},
                    {QStringLiteral("Açılan dosya"), kayit::tam(cevap, "acilan_dosya")},
                    {QStringLiteral("Derdest dosya (bugün)"), kayit::tam(cevap, "derdest_dosya")}};
    r.bolumler.append(sayilar);

    raporlar::Bolum tur_b = tablo(QStringLiteral("Para hareketleri türe göre"),
                                  {QStringLiteral("Tür"), QStringLiteral("Adet"), QStringLiteral("Toplam")}, {1, 2});
    // Goes through whatever types the answer holds, so types beyond the three in the summary above
    // are listed too. The name sent with the entry is preferred; without it the key is worded by
    // HAREKET_ADI. Entries that are not objects are skipped because their fields could not be
    // read.
    for (auto it = turler.begin(); it != turler.end(); ++it) {
        if (!it->is_object())
            continue;
        const QString ad = kayit::metin(*it, "ad");
        tur_b.satirlar.append({ad.isEmpty() ? HAREKET_ADI(qs(it.key())) : ad, kayit::tam(*it, "adet"),
                               bicim::para(it->value("toplam", Kayit()))});
    }
    r.bolumler.append(tur_b);
    return r;
}

Rapor yaklasan_isler(ApiIstemcisi& api, int gun, const Ortam& ortam)
{
    // T and L are the first and last day of the window, and both belong to it. With today at 10
    // March and `gun` 7, L is 17 March, and the calendar call runs to midnight at the start of 18
    // March so that the hours of the 17th are covered.
    const QDate T = ortam.bugun;
    const QDate L = T.addDays(gun);
    // Local midnights with their offset: the server compares instants, so the caller's days are
    // meant whatever the server's zone.
    const Kayit takvim = api.takvim(QDateTime(T, QTime(0, 0)), QDateTime(L.addDays(1), QTime(0, 0)));
    const Kayit sureler = api.sureler(QStringLiteral("bekliyor"));
    const Kayit odemeler = api.beklenen_odemeler();
    const Kayit notlar = api.notlar(QString(), std::nullopt, true);

    // The answers are sorted into these lists first, because the summary at the top needs their
    // sizes before any table is written.
    QList<Kayit> takvim_s, geciken, gelen, odeme_s, hatirlatma;
    for (const Kayit& k : liste_ogeleri(takvim, "kayitlar"))
        if (!kayit::mantik(k, "tamamlandi"))
            takvim_s.append(k);
    // With T at 10 March and L at 17 March, a deadline on the 9th is overdue, those on the 10th
    // and the 17th are upcoming, and one on the 18th is left out. A deadline without a readable
    // day is left out as well, since it fits neither list.
    for (const Kayit& s : liste_ogeleri(sureler, "sureler")) {
        const std::optional<QDate> g = tarih::gun_ya_da_yok(s.value("son_gun", Kayit()));
        if (!g)
            continue;
        if (*g < T)
            geciken.append(s);
        else if (*g <= L)
            gelen.append(s);
    }
    // The expected sum is kept in whole kuruş and turned back into lira once, at the end. Adding
    // fractional lira as doubles would let small rounding errors build up: 0.1 + 0.2 is not
    // exactly 0.3, while 10 + 20 is exactly 30.
    qint64 beklenen_kurus = 0;
    for (const Kayit& o : liste_ogeleri(odemeler, "taksitler")) {
        const std::optional<QDate> g = tarih::gun_ya_da_yok(o.value("vade", Kayit()));
        // There is no lower limit, so instalments already overdue stay in the list and in the
        // expected sum.
        if (g && *g <= L) {
            odeme_s.append(o);
            beklenen_kurus += finans::kurus(kayit::gercek(o, "kalan_tutar"));
        }
    }
    // Notes that are done or private are left out. A reminder whose day has passed is kept,
    // because just the end of the window is tested.
    for (const Kayit& n : liste_ogeleri(notlar, "notlar")) {
        if (kayit::mantik(n, "yapildi") || kayit::mantik(n, "ozel"))
            continue;
        const std::optional<QDate> g = tarih::gun_ya_da_yok(n.value("hatirlatma", Kayit()));
        if (g && *g <= L)
            hatirlatma.append(n);
    }
    // Words the distance from T for a record's date field, or gives an empty text when the field
    // holds no day. It captures by reference and is used within this function only.
    const auto kalan = [&](const Kayit& k, const char* anahtar) {
        const std::optional<QDate> g = tarih::gun_ya_da_yok(k.value(anahtar, Kayit()));
        return g ? kalan_metni(T, *g) : QString();
    };

    Rapor r;
    r.baslik = QStringLiteral("Yaklaşan işler · %1 gün").arg(gun);
    r.alt_baslik = _gunlu(T) + QStringLiteral(" – ") + _gunlu(L);

    raporlar::Bolum ozet;
    // The sizes are cast to qlonglong so that the value stored has the same type on 32-bit and
    // 64-bit builds.
    ozet.ozet = {{QStringLiteral("Takvimde"), qlonglong(takvim_s.size())},
                 {QStringLiteral("Son günü gelen süre"), qlonglong(gelen.size())},
                 {QStringLiteral("Geciken süre"), qlonglong(geciken.size())},
                 {QStringLiteral("Beklenen tahsilat"), bicim::para(finans::lira(beklenen_kurus))}};
    r.bolumler.append(ozet);

    raporlar::Bolum gec = tablo(QStringLiteral("Geciken süreler"),
                                {QStringLiteral("Son gün"), QStringLiteral("Ne?"), QStringLiteral("Dosya"),
                                 QStringLiteral("Ne kadar?")});
    for (const Kayit& s : geciken)
        gec.satirlar.append({_gunlu(s.value("son_gun", Kayit())), kayit::metin(s, "baslik"), dosya_no(s),
                             kalan(s, "son_gun")});
    r.bolumler.append(gec);

    raporlar::Bolum tak = tablo(QStringLiteral("Takvim"),
                                {QStringLiteral("Gün"), QStringLiteral("Saat"), QStringLiteral("Ne?"),
                                 QStringLiteral("Dosya"), QStringLiteral("Yer")});
    // The time is shown just when "saat_var" is set. An entry without a set hour can still carry a
    // time part in "baslangic", and printing it would suggest an appointment at that hour.
    for (const Kayit& k : takvim_s)
        tak.satirlar.append({_gunlu(k.value("baslangic", Kayit())),
                             kayit::mantik(k, "saat_var") ? saat_kismi(kayit::metin(k, "baslangic")) : QString(),
                             kayit::metin(k, "tur"), dosya_no(k), kayit::metin(k, "yer")});
    r.bolumler.append(tak);

    raporlar::Bolum sur = tablo(QStringLiteral("Süreler"),
                                {QStringLiteral("Son gün"), QStringLiteral("Ne?"), QStringLiteral("Dosya"),
                                 QStringLiteral("Dayanak"), QStringLiteral("Kalan")});
    // The remaining days are measured from the same T that sorted the list, so this column holds
    // "bugün" or a positive count, while the overdue table above shows days passed.
    for (const Kayit& s : gelen)
        sur.satirlar.append({_gunlu(s.value("son_gun", Kayit())), kayit::metin(s, "baslik"), dosya_no(s),
                             kayit::metin(s, "dayanak"), kalan(s, "son_gun")});
    r.bolumler.append(sur);

    raporlar::Bolum ode = tablo(QStringLiteral("Beklenen ödemeler"),
                                {QStringLiteral("Vade"), QStringLiteral("Müvekkil"), QStringLiteral("Kalan tutar"),
                                 QStringLiteral("Durum")},
                                {2});
    for (const Kayit& o : odeme_s) {
        // Empty names are removed before joining, otherwise the cell would contain stray commas.
        // Qt treats a null and an empty QString as equal, so both kinds go.
        QStringList adlar = kayit::metinler(o, "muvekkil_adlari");
        adlar.removeAll(QString());
        // Both facts can stand in one cell: an instalment due in five days and partly paid reads
        // "5 gün · kısmi ödendi".
        QString durum = kalan(o, "vade");
        if (kayit::mantik(o, "kismi"))
            durum += QStringLiteral(" · kısmi ödendi");
        ode.satirlar.append({_gunlu(o.value("vade", Kayit())), adlar.join(QStringLiteral(", ")),
                             bicim::para(o.value("kalan_tutar", Kayit())), durum});
    }
    r.bolumler.append(ode);

    raporlar::Bolum hat = tablo(QStringLiteral("Hatırlatmalar"),
                                {QStringLiteral("Gün"), QStringLiteral("Not"), QStringLiteral("Dosya / kişi")});
    for (const Kayit& n : hatirlatma) {
        // The case is named when the note has one, otherwise the person; with neither, the cell
        // stays empty.
        QString yer = bicim::kisa_dosya(kayit::metin(n, "dosya"));
        if (yer.isEmpty())
            yer = bicim::kisa_dosya(kayit::metin(n, "kisi"));
        hat.satirlar.append({_gunlu(n.value("hatirlatma", Kayit())), kayit::metin(n, "icerik"), yer});
    }
    r.bolumler.append(hat);
    return r;
}

// ---------------------------------------------------------------------------------------------
// The comprehensive report

const QList<std::pair<QString, QString>>& KAPSAMLI_BOLUMLER()
{
    // Section keys with their display names. The keys are compared as text by `secili` in
    // kapsamli_rapor, so a key changed here without its counterpart there makes that section
    // disappear from the report. The order here matches the order in which the report writes its
    // sections.
    static const QList<std::pair<QString, QString>> b = {
        {QStringLiteral("genel"), QStringLiteral("Genel bilgi")},
        {QStringLiteral("dosyalar"), QStringLiteral("Dosyalar ve taraflar")},
        {QStringLiteral("takvim"), QStringLiteral("Takvim (duruşma, keşif…)")},
        {QStringLiteral("sureler"), QStringLiteral("Süreler")},
        {QStringLiteral("evrak"), QStringLiteral("Evrak")},
        {QStringLiteral("finans"), QStringLiteral("Sözleşmeler ve para hareketleri")},
        {QStringLiteral("vekalet"), QStringLiteral("Vekâletnameler")},
        {QStringLiteral("notlar"), QStringLiteral("Notlar")},
    };
    return b;
}

// Court and main number joined by a space. The filter keeps parts that have at least one visible
// character, so a missing court leaves no leading space. If both are missing the name is "Dosya "
// and the record's "no".
QString _dosya_adi(const Kayit& dosya)
{
    const QString ad = QStringList{kayit::metin(dosya, "birim").trimmed(), ana_numara_metni(dosya)}
                           .filter(QRegularExpression(QStringLiteral("\\S")))
                           .join(u' ');
    return ad.isEmpty() ? QStringLiteral("Dosya ") + kayit::metin(dosya, "no") : ad;
}

QString _ad(const Kayit& kisi)
{
    return bicim::tam_ad(kisi);
}

// Decides whether a record's date text falls within an optional range. Both limits are inclusive,
// and a missing limit leaves that side open.
bool _aralikta(const QString& deger, const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis)
{
    // A record without a date is kept for the same reason as an unreadable one below.
    if (deger.trimmed().isEmpty())
        return true;
    // Only the first ten characters are parsed, so a time of day cannot push a record out: with
    // the end at 31 March, "2025-03-31T18:00" is still inside and "2025-04-01" is not.
    const QDate g = QDate::fromString(deger.trimmed().left(10), Qt::ISODate);
    // An unreadable date is kept: leaving a record out of a report is worse than showing it.
    if (!g.isValid())
        return true;
    return (!baslangic || g >= *baslangic) && (!bitis || g <= *bitis);
}

// The range in words for the subtitle. An open side gets a word instead of a date: with just an
// end given, the text starts with "başından".
QString aralik_metni(const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis)
{
    if (!baslangic && !bitis)
        return QStringLiteral("tüm kayıtlar");
    return (baslangic ? tarih::kisa(*baslangic) : QStringLiteral("başından")) + QStringLiteral(" – ") +
           (bitis ? tarih::kisa(*bitis) : QStringLiteral("bugüne"));
}

namespace {

// Records sorted by a date field as text (ISO sorts as text); undated ones last.
QList<Kayit> tarihe_gore(QList<Kayit> kayitlar, const char* alan, bool artan)
{
    // When exactly one of the two dates is empty, the dated record goes first, whatever the
    // direction; without this, empty texts would lead an ascending list. Two empty or equal dates
    // compare as equal, and the stable sort then keeps the order in which they were collected.
    std::stable_sort(kayitlar.begin(), kayitlar.end(), [&](const Kayit& a, const Kayit& b) {
        const QString x = kayit::metin(a, alan), y = kayit::metin(b, alan);
        if (x.isEmpty() != y.isEmpty())
            return y.isEmpty();
        return artan ? x < y : x > y;
    });
    return kayitlar;
}

// A two-column table that leaves out blank values. It can end up with no rows at all, so callers
// look at `satirlar` before they add it to the report.
raporlar::Bolum alan_deger(const QList<std::pair<QString, QString>>& satirlar)
{
    raporlar::Bolum b;
    b.sutunlar = {QStringLiteral("Alan"), QStringLiteral("Değer")};
    for (const auto& [ad, deger] : satirlar)
        if (!deger.trimmed().isEmpty())
            b.satirlar.append({ad, deger});
    return b;
}

// What a note is attached to: the case if it names one, otherwise the person.
QString yer_metni(const Kayit& n)
{
    const QString d = bicim::kisa_dosya(kayit::metin(n, "dosya"));
    return d.isEmpty() ? bicim::kisa_dosya(kayit::metin(n, "kisi")) : d;
}

} // namespace

// Builds one report from the sections chosen in `bolumler`, for a person with all their cases or
// for a single case. Both start by filling `dosyalar`, and the later sections loop over that list
// without caring which kind it is. The order of keys in `bolumler` has no effect, since each
// section just asks whether its key is there.
Rapor kapsamli_rapor(ApiIstemcisi& api, const QString& tur, const QString& kayit_id, const QStringList& bolumler,
                     const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis, const Ortam& ortam)
{
    const Kayit& ref = ortam.referans;
    // Any value other than "kisi" is handled as a case, with `kayit_id` then being the case's id.
    const bool kisi_mi = tur == QLatin1String("kisi");
    const auto secili = [&](const char* anahtar) { return bolumler.contains(QLatin1String(anahtar)); };
    const auto aralikta = [&](const Kayit& k, const char* alan) {
        return _aralikta(kayit::metin(k, alan), baslangic, bitis);
    };

    Kayit kisi = Kayit::object();
    QList<Kayit> dosyalar;
    Rapor r;
    r.yatay = true;
    if (kisi_mi) {
        kisi = api.kisi(kayit_id);
        // The person's record supplies the case ids, and each case is then fetched in full, one
        // call per case, because the sections below need its parties and numbers. An entry without
        // an id cannot be fetched and is skipped.
        for (const Kayit& d : liste_ogeleri(kisi, "dosyalar"))
            if (const QString id = kayit::metin(d, "id"); !id.isEmpty())
                dosyalar.append(api.dosya(id));
        r.baslik = QStringLiteral("Kapsamlı rapor · ") + _ad(kisi);
    } else {
        // Here the list has exactly one element, which is what allows dosyalar.first() in this
        // branch. For a person the list may be empty, so first() must not be used there.
        dosyalar.append(api.dosya(kayit_id));
        r.baslik = QStringLiteral("Kapsamlı rapor · ") + _dosya_adi(dosyalar.first());
    }
    r.alt_baslik = tarih::kisa(ortam.bugun) + QStringLiteral(" itibarıyla · ") + aralik_metni(baslangic, bitis);

    if (secili("genel")) {
        raporlar::Bolum ozet;
        ozet.baslik = QStringLiteral("Genel bilgi");
        if (kisi_mi) {
            const QString ktur = ref_adi(ref, "kisi_turleri", QString(), kayit::metin(kisi, "tur"));
            const QString tel = kayit::metin(kisi, "telefon").trimmed(), ep = kayit::metin(kisi, "eposta").trimmed();
            ozet.ozet = {{QStringLiteral("Tür"), ktur.isEmpty() ? CIZGI : ktur},
                         {QStringLiteral("Telefon"), tel.isEmpty() ? CIZGI : tel},
                         {QStringLiteral("E-posta"), ep.isEmpty() ? CIZGI : ep},
                         {QStringLiteral("Dosya sayısı"), qlonglong(dosyalar.size())}};
            r.bolumler.append(ozet);
            // Details that are often blank go into a separate table, which is added only if
            // something is left in it; the summary above keeps its fixed entries and fills gaps
            // with CIZGI.
            const raporlar::Bolum t = alan_deger({{QStringLiteral("Kimlik / vergi no"), kayit::metin(kisi, "kimlik_no")},
                                                  {QStringLiteral("Meslek"), kayit::metin(kisi, "meslek")},
                                                  {QStringLiteral("Yetkili"), kayit::metin(kisi, "yetkili")},
                                                  {QStringLiteral("Adres"), kayit::metin(kisi, "adres")},
                                                  {QStringLiteral("Açıklama"), kayit::metin(kisi, "aciklama")}});
            if (!t.satirlar.isEmpty())
                r.bolumler.append(t);
        } else {
            const Kayit& d = dosyalar.first();
            const QString kol = kayit::metin(d, "yargi_kolu");
            const QString birim = kayit::metin(d, "birim").trimmed();
            const QString asama = ref_adi(ref, "asamalar", kol, kayit::metin(d, "asama"));
            ozet.ozet = {{QStringLiteral("Birim"), birim.isEmpty() ? CIZGI : birim},
                         {QStringLiteral("Tür"), ref_adi(ref, "yargi_kollari", QString(), kol)},
                         {QStringLiteral("Aşama"), asama.isEmpty() ? CIZGI : asama},
                         {QStringLiteral("Durum"), ref_adi(ref, "durumlar", QString(), kayit::metin(d, "durum"))}};
            r.bolumler.append(ozet);
            // A missing value and a value of zero are treated alike: both become an empty text
            // here, and alan_deger then drops the row.
            const double deger = kayit::gercek(d, "deger", 0.0);
            const raporlar::Bolum t = alan_deger(
                {{QStringLiteral("Konu"), kayit::metin(d, "konu")},
                 {QStringLiteral("Açılış"), rapor_gunu(d, "acilis_tarihi")},
                 {QStringLiteral("Değer"), deger != 0.0 ? bicim::para(deger) : QString()},
                 {QStringLiteral("Açıklama"), kayit::metin(d, "aciklama")}});
            if (!t.satirlar.isEmpty())
                r.bolumler.append(t);
        }
    }

    if (secili("dosyalar")) {
        raporlar::Bolum b = tablo(QStringLiteral("Dosyalar ve taraflar"),
                                  {QStringLiteral("Dosya"), QStringLiteral("Tür"), QStringLiteral("Durum"),
                                   QStringLiteral("Taraflar")});
        for (const Kayit& d : dosyalar) {
            const QString kol = kayit::metin(d, "yargi_kolu");
            // The parties of a case share one cell, separated by semicolons because each entry may
            // already contain a comma, as in "Ad Soyad (davacı, müvekkil)".
            QStringList taraflar;
            for (const Kayit& t : liste_ogeleri(d, "taraflar"))
                taraflar << bicim::tam_ad(t) + QStringLiteral(" (") + rol_adi_bul(ref, kol, kayit::metin(t, "rol")) +
                                (kayit::mantik(t, "muvekkil_mi") ? QStringLiteral(", müvekkil") : QString()) +
                                QStringLiteral(")");
            b.satirlar.append({_dosya_adi(d), ref_adi(ref, "yargi_kollari", QString(), kol),
                               ref_adi(ref, "durumlar", QString(), kayit::metin(d, "durum")),
                               taraflar.join(QStringLiteral("; "))});
        }
        r.bolumler.append(b);
    }

    if (secili("takvim")) {
        // The calendar is asked for each case without a range, and the range is applied here
        // through `aralikta`. That way undated and unreadable entries follow the rule of _aralikta
        // in this section as in the others.
        QList<Kayit> kayitlar;
        for (const Kayit& d : dosyalar)
            for (const Kayit& k : liste_ogeleri(api.takvim(std::nullopt, std::nullopt, kayit::metin(d, "id")), "kayitlar"))
                if (aralikta(k, "baslangic"))
                    kayitlar.append(k);
        raporlar::Bolum b = tablo(QStringLiteral("Takvim"),
                                  {QStringLiteral("Tarih"), QStringLiteral("Ne?"), QStringLiteral("Dosya"),
                                   QStringLiteral("Yer"), QStringLiteral("Durum")});
        // Appointments run from the oldest to the newest; documents and notes further down run the
        // other way.
        for (const Kayit& k : tarihe_gore(kayitlar, "baslangic", true)) {
            QString gun = rapor_gunu(k, "baslangic");
            // The time is added to the day only if the entry has a set hour and its text really
            // contains one, so no trailing space is left behind.
            if (kayit::mantik(k, "saat_var"))
                if (const QString saat = saat_kismi(kayit::metin(k, "baslangic")); !saat.isEmpty())
                    gun += u' ' + saat;
            b.satirlar.append({gun, kayit::metin(k, "tur"), dosya_no(k), kayit::metin(k, "yer"),
                               kayit::mantik(k, "tamamlandi") ? QStringLiteral("yapıldı") : QString()});
        }
        r.bolumler.append(b);
    }

    if (secili("sureler")) {
        QList<Kayit> kayitlar;
        for (const Kayit& d : dosyalar)
            for (const Kayit& k : liste_ogeleri(api.sureler(QString(), kayit::metin(d, "id")), "sureler"))
                if (aralikta(k, "son_gun"))
                    kayitlar.append(k);
        raporlar::Bolum b = tablo(QStringLiteral("Süreler"),
                                  {QStringLiteral("Son gün"), QStringLiteral("Ne?"), QStringLiteral("Dosya"),
                                   QStringLiteral("Dayanak"), QStringLiteral("Durum")});
        // Unlike yaklasan_isler, which asks for waiting deadlines, this table has a status column,
        // so each row says how its deadline stands.
        for (const Kayit& k : tarihe_gore(kayitlar, "son_gun", true))
            b.satirlar.append({rapor_gunu(k, "son_gun"), kayit::metin(k, "baslik"), dosya_no(k),
                               kayit::metin(k, "dayanak"),
                               ref_adi(ref, "sure_durumlari", QString(), kayit::metin(k, "durum"))});
        r.bolumler.append(b);
    }

    if (secili("evrak")) {
        QList<Kayit> kayitlar;
        for (const Kayit& d : dosyalar)
            for (const Kayit& k : liste_ogeleri(api.evraklar(std::nullopt, kayit::metin(d, "id")), "evraklar"))
                if (aralikta(k, "tarih"))
                    kayitlar.append(k);
        raporlar::Bolum b = tablo(QStringLiteral("Evrak"),
                                  {QStringLiteral("Tarih"), QStringLiteral("Gelen / giden"), QStringLiteral("Tür"),
                                   QStringLiteral("Başlık"), QStringLiteral("Dosya")});
        // `false` sorts the newest document first.
        for (const Kayit& k : tarihe_gore(kayitlar, "tarih", false))
            b.satirlar.append({rapor_gunu(k, "tarih"), kayit::metin(k, "yon"), kayit::metin(k, "tur"),
                               kayit::metin(k, "baslik"), dosya_no(k)});
        r.bolumler.append(b);
    }

    if (secili("finans")) {
        // Collects the movements within the range for either kind of report; they are written by
        // the shared code after the branches.
        QList<Kayit> hareketler;
        if (kisi_mi) {
            const Kayit fin = api.kisi_finansi(kayit_id);
            for (const Kayit& h : liste_ogeleri(api.hareketler(std::nullopt, kayit_id), "hareketler"))
                if (aralikta(h, "tarih"))
                    hareketler.append(h);
            // Balances and contracts are shown as the server gives them, whatever the chosen
            // range; the range limits just the movement rows below.
            raporlar::Bolum ozet;
            ozet.baslik = QStringLiteral("Sözleşmeler ve para hareketleri");
            ozet.ozet = {{QStringLiteral("Ücret bakiyesi (alacak)"), bicim::para(fin.value("ucret_bakiyesi", Kayit()))},
                         {QStringLiteral("Masraf emaneti"), bicim::para(fin.value("emanet_bakiyesi", Kayit()))}};
            r.bolumler.append(ozet);
            r.bolumler.append(sozlesme_bolumu(fin));
        } else {
            for (const Kayit& h :
                 liste_ogeleri(api.hareketler(std::nullopt, std::nullopt, kayit_id), "hareketler"))
                if (aralikta(h, "tarih"))
                    hareketler.append(h);
            // A section holding nothing but a title. It gives a case's finance part its heading,
            // as the summary does for a person.
            raporlar::Bolum baslik;
            baslik.baslik = QStringLiteral("Para hareketleri");
            r.bolumler.append(baslik);
        }
        // The heading is already written in both branches. Resetting `baslik` leaves the table
        // with no title at all, which is a different state from holding an empty one.
        raporlar::Bolum b = hareket_bolumu(QString(), hareketler);
        b.baslik.reset();
        r.bolumler.append(b);
    }

    if (secili("vekalet")) {
        // The person is the first filter and the case the second, so the case call has to pass an
        // empty first argument. The date range is not applied to this section.
        const Kayit v = kisi_mi ? api.vekaletnameler(kayit_id) : api.vekaletnameler(std::nullopt, kayit_id);
        raporlar::Bolum b = tablo(QStringLiteral("Vekâletnameler"),
                                  {QStringLiteral("Tarih"), QStringLiteral("Müvekkil"), QStringLiteral("Noter"),
                                   QStringLiteral("Yevmiye no"), QStringLiteral("Durum")});
        for (const Kayit& k : liste_ogeleri(v, "vekaletnameler"))
            b.satirlar.append({rapor_gunu(k, "tarih"), kayit::metin(k, "muvekkil"), kayit::metin(k, "noter"),
                               kayit::metin(k, "yevmiye_no"),
                               ref_adi(ref, "vekalet_durumlari", QString(), kayit::metin(k, "durum"))});
        r.bolumler.append(b);
    }

    if (secili("notlar")) {
        QList<Kayit> notlar;
        // Ids of the notes already taken. For a person, notes are asked for the person and then
        // for each case, and a note tied to both could come back twice.
        QSet<QString> gorulen;
        const auto ekle = [&](const Kayit& cevap) {
            for (const Kayit& n : liste_ogeleri(cevap, "notlar")) {
                const QString id = kayit::metin(n, "id");
                // Private notes stay out of the report. A note without an id cannot be recognised
                // again, so it is kept each time; the isEmpty test stops the first such note from
                // hiding all the others.
                if (kayit::mantik(n, "ozel") || !aralikta(n, "olusturma") || (!id.isEmpty() && gorulen.contains(id)))
                    continue;
                gorulen.insert(id);
                notlar.append(n);
            }
        };
        // The person's own notes are collected first, so when two notes have the same creation
        // text the stable sort keeps this one ahead.
        if (kisi_mi)
            ekle(api.notlar(QString(), std::nullopt, false, std::nullopt, kayit_id));
        for (const Kayit& d : dosyalar)
            ekle(api.notlar(QString(), std::nullopt, false, kayit::metin(d, "id")));
        raporlar::Bolum b = tablo(QStringLiteral("Notlar"),
                                  {QStringLiteral("Tarih"), QStringLiteral("Tür"), QStringLiteral("Dosya / kişi"),
                                   QStringLiteral("Not")});
        for (const Kayit& n : tarihe_gore(notlar, "olusturma", false))
            b.satirlar.append({rapor_gunu(n, "olusturma"), kayit::metin(n, "tur"), yer_metni(n),
                               kayit::metin(n, "icerik")});
        r.bolumler.append(b);
    }
    return r;
}

// Sums up what is shared in one cell: two cases and the section "Takvim" give "2 dosya, Takvim". A
// count of zero is left out, and if nothing remains the cell shows CIZGI.
QString paylasim_metni(const Kayit& paylasim)
{
    QStringList parcalar;
    if (const qint64 n = kayit::tam(paylasim, "dosya"); n != 0)
        parcalar << QString::number(n) + QStringLiteral(" dosya");
    for (const QString& ad : kayit::metinler(paylasim, "bolumler"))
        if (!ad.trimmed().isEmpty())
            parcalar << ad.trimmed();
    return parcalar.isEmpty() ? CIZGI : parcalar.join(QStringLiteral(", "));
}

Rapor baglanti_raporu(ApiIstemcisi& api, const QDate& baslangic, const QDate& bitis,
                      const std::optional<QString>& kisi_id, const QString& kisi_adi)
{
    // Two answers are combined: one with a line per connection, the other with individual actions
    // and shares. The second call is capped by BAGLANTI_ISLEM_SINIRI.
    const Kayit rapor = api.baglanti_raporu(baslangic, bitis, kisi_id);
    const Kayit gel = api.gelismeler(baslangic, bitis, kisi_id, BAGLANTI_ISLEM_SINIRI);
    // Days and hours as the server wrote them, so a row's day and time never disagree.
    const auto gunu = [](const QString& zaman) { return _gunlu(tarih::gun_ya_da_yok(zaman.left(10))); };

    Rapor r;
    r.yatay = true;
    // The name is added only when the report is limited to one person and the name is not blank.
    r.baslik = kisi_id && !kisi_adi.trimmed().isEmpty() ? QStringLiteral("Bağlantı raporu · ") + kisi_adi.trimmed()
                                                        : QStringLiteral("Bağlantı raporu");
    // The period is taken from the answer rather than from the arguments, so the subtitle states
    // the range the server actually reported on.
    r.alt_baslik = gunu(kayit::metin(rapor, "baslangic")) + QStringLiteral(" – ") + gunu(kayit::metin(rapor, "bitis"));

    const QList<Kayit> baglantilar = liste_ogeleri(rapor, "baglantilar");
    // Totals gathered while the table rows are built. They add the counts of each connection as
    // they are, without matching cases between connections.
    qint64 verilen = 0, alinan = 0, onlarin = 0;
    raporlar::Bolum tablo_b = tablo(QStringLiteral("Bağlantılar"),
                                    {QStringLiteral("Kişi"), QStringLiteral("Tür"), QStringLiteral("Bağlantı"),
                                     QStringLiteral("Paylaştığın"), QStringLiteral("Sana paylaşılan"),
                                     QStringLiteral("Onun işlemi"), QStringLiteral("Senin işlemin"),
                                     QStringLiteral("Son işlemi")},
                                    {5, 6});
    for (const Kayit& b : baglantilar) {
        const Kayit kisi = kayit::alt(b, "kisi");
        const Kayit verdigim = kayit::alt(b, "verdigim"), aldigim = kayit::alt(b, "aldigim");
        verilen += kayit::tam(verdigim, "dosya");
        alinan += kayit::tam(aldigim, "dosya");
        onlarin += kayit::tam(b, "onun_islemi");
        const QString ad = bicim::gorunen_ad(kisi);
        const QString son = gunu(kayit::metin(b, "son_islem"));
        tablo_b.satirlar.append({ad.isEmpty() ? CIZGI : ad,
                                 kayit::metin(kisi, "tur") == QLatin1String("avukat") ? QStringLiteral("Meslektaş")
                                                                                       : QStringLiteral("Büro çalışanı"),
                                 gunu(kayit::metin(b, "baslangic")), paylasim_metni(verdigim), paylasim_metni(aldigim),
                                 kayit::tam(b, "onun_islemi"), kayit::tam(b, "benim_islemim"),
                                 son.isEmpty() ? CIZGI : son});
    }
    // Built after the loop because it needs the totals, yet added to the report before the table.
    raporlar::Bolum ozet;
    ozet.ozet = {{QStringLiteral("Bağlantı"), qlonglong(baglantilar.size())},
                 {QStringLiteral("Paylaştığın dosya"), qlonglong(verilen)},
                 {QStringLiteral("Sana paylaşılan dosya"), qlonglong(alinan)},
                 {QStringLiteral("Bağlantılarının işlemi"), qlonglong(onlarin)}};
    r.bolumler.append(ozet);
    r.bolumler.append(tablo_b);

    const QList<Kayit> islemler = liste_ogeleri(gel, "islemler");
    QString islem_basligi = QStringLiteral("Aralıktaki işlemler");
    // Reaching the limit is taken as a sign that there may be more, so the title then says that
    // these are the first ones. The test uses the number of records received; rows without wording
    // are dropped below, so the table can be shorter than the number in the title.
    if (islemler.size() >= BAGLANTI_ISLEM_SINIRI)
        islem_basligi += QStringLiteral(" (ilk %1)").arg(BAGLANTI_ISLEM_SINIRI);
    raporlar::Bolum islem_b = tablo(islem_basligi, {QStringLiteral("Gün"), QStringLiteral("Saat"), QStringLiteral("Kim?"),
                                                    QStringLiteral("Ne?"), QStringLiteral("Dosya")});
    for (const Kayit& i : islemler) {
        // An action that islem_metni has no words for gives an empty text and gets no row.
        const QString ne = islem_metni(i);
        if (ne.isEmpty())
            continue;
        const QString zaman = kayit::metin(i, "zaman");
        const QString yapan = kayit::metin(i, "yapan").trimmed();
        QString dosya = dosya_no(i);
        // The default is true, so a record without this field counts as the user's own and is not
        // marked as shared.
        if (!kayit::mantik(i, "benim_verim", true))
            dosya += QStringLiteral(" (paylaşılan)");
        islem_b.satirlar.append({gunu(zaman), saat_kismi(zaman), yapan.isEmpty() ? CIZGI : yapan, ne, dosya});
    }
    r.bolumler.append(islem_b);

    raporlar::Bolum pay_b = tablo(QStringLiteral("Açılan ve kapanan paylaşımlar (sana)"),
                                  {QStringLiteral("Gün"), QStringLiteral("Kimden?"), QStringLiteral("Ne?"),
                                   QStringLiteral("Durum")});
    for (const Kayit& p : liste_ogeleri(gel, "paylasimlar")) {
        const QString sahip = kayit::metin(p, "sahip").trimmed();
        // A share covers either a case or a section; the case is tried first, then the section,
        // and CIZGI remains when neither is named.
        QString ne = kayit::metin(p, "dosya").trimmed();
        if (ne.isEmpty())
            ne = kayit::metin(p, "bolum").trimmed();
        pay_b.satirlar.append({gunu(kayit::metin(p, "zaman")), sahip.isEmpty() ? CIZGI : sahip,
                               ne.isEmpty() ? CIZGI : ne,
                               kayit::mantik(p, "kaldirildi") ? QStringLiteral("kaldırıldı")
                                                              : QStringLiteral("paylaşıldı")});
    }
    r.bolumler.append(pay_b);
    return r;
}

} // namespace hazir_raporlar
