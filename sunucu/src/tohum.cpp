// Demo data: a lawyer's office and an office employee, so a newcomer sees a living program.
// The password is random (or taken from AVELORA_DEMO_PAROLA) and written to demo.txt in the
// data folder; no password is built into the program.
#include "sunucu.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <iostream>

namespace sunucu {

namespace {

const char* const DEMO_AVUKAT = "avukat@demo.avelora.test";
const char* const DEMO_CALISAN = "calisan@demo.avelora.test";

std::string gun(int fark)
{
    return ss(Saat::simdi().date().addDays(fark).toString(Qt::ISODate));
}

std::string an(int gun_farki, int saat, int dakika)
{
    QDateTime t = Saat::simdi();
    t.setDate(t.date().addDays(gun_farki));
    t.setTime(QTime(saat, dakika));
    return Saat::iso(t);
}

}  // namespace

void Sunucu::tohumla()
{
    std::lock_guard k(kilit_);
    const QString demo_yolu = QDir(ayarlar_.klasor).filePath(QStringLiteral("demo.txt"));
    if (depo_->tek(QStringLiteral("SELECT 1 FROM hesaplar WHERE eposta = ?"), {QString::fromLatin1(DEMO_AVUKAT)})) {
        std::cout << "Demo verisi zaten var (" << ss(demo_yolu) << ")." << std::endl;
        return;
    }
    const char* ortam = std::getenv("AVELORA_DEMO_PAROLA");
    const std::string parola = ortam && std::string(ortam).size() >= 8 ? ortam : "demo-" + rastgele_hex(6);

    depo_->basla();
    try {
        const std::string avukat = hesap_ac(Json{{"tur", "avukat"}, {"ad", "Elif"}, {"soyad", "Aydın"}, {"eposta", DEMO_AVUKAT},
                                                 {"parola", parola}, {"kosul_onay", true}, {"baro_kodu", "istanbul"},
                                                 {"sicil_no", "48213"}, {"telefon", "0212 555 01 23"},
                                                 {"buro_adi", "Aydın Hukuk Bürosu"},
                                                 {"adres", "Cumhuriyet Cad. No: 12 Kat: 3, Şişli / İstanbul"}},
                                            false);
        depo_->calistir(QStringLiteral("UPDATE hesaplar SET dogrulandi = 1 WHERE id = ?"), {qs(avukat)});
        const std::string calisan = hesap_ac(Json{{"tur", "calisan"}, {"ad", "Burak"}, {"soyad", "Şahin"}, {"eposta", DEMO_CALISAN},
                                                  {"parola", parola}, {"kosul_onay", true}, {"il_kodu", "34"}},
                                             false);
        depo_->calistir(QStringLiteral("INSERT INTO baglantilar (gonderen, alici, durum, istek_zamani, yanit_zamani) "
                                       "VALUES (?,?,'kabul',?,?)"),
                        {qs(avukat), qs(calisan), qs(an(-20, 9, 15)), qs(an(-20, 9, 40))});

        auto ekle = [&](const char* tablo, Json veri) { return std::to_string(kayit_ekle(tablo, avukat, veri).id); };
        auto kisi = [&](Json v) { return ekle("kisiler", std::move(v)); };
        const std::string ayse = kisi({{"tur", "sahis"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}, {"telefon", "0532 411 22 33"},
                                       {"eposta", "ayse.kaya@example.com"}, {"kimlik_no", ""}, {"adres", "Bakırköy / İstanbul"},
                                       {"aciklama", "Kira alacağı dosyasının müvekkili."}});
        const std::string deniz = kisi({{"tur", "sirket"}, {"ad", "Deniz Lojistik A.Ş."}, {"soyad", nullptr},
                                        {"telefon", "0216 444 10 20"}, {"yetkili", "Can Özdemir"},
                                        {"adres", "Tuzla OSB, İstanbul"}, {"aciklama", "Kurumsal müvekkil, aylık sözleşme."}});
        const std::string mehmet = kisi({{"tur", "sahis"}, {"ad", "Mehmet"}, {"soyad", "Demir"}, {"telefon", ""},
                                         {"adres", "Esenyurt / İstanbul"}, {"aciklama", "Kiracı, davalı."}});
        const std::string sigorta = kisi({{"tur", "sirket"}, {"ad", "Yıldız Sigorta A.Ş."}, {"soyad", nullptr},
                                          {"adres", "Ataşehir / İstanbul"}, {"aciklama", ""}});
        const std::string bilirkisi = kisi({{"tur", "sahis"}, {"ad", "Selim"}, {"soyad", "Arslan"}, {"meslek", "bilirkisi"},
                                            {"uzmanlik_kodu", "Gayrimenkul değerleme"}, {"aciklama", ""}});

        int acilis = -120;
        auto dosya = [&](Json v) {
            v["acilis_tarihi"] = gun(acilis += 30);
            return ekle("dosyalar", std::move(v));
        };
        const std::string kira = dosya(
            {{"yargi_kolu", "hukuk"}, {"birim_il", "İstanbul"}, {"birim_ilce", "Bakırköy"}, {"birim_no", 3},
             {"birim_turu", "Asliye Hukuk"}, {"usul", "yazili"}, {"asama", "tahkikat"}, {"durum", "derdest"},
             {"gelis_turu", "muvekkil"}, {"konu", "Kira bedeli alacağı ve tahliye"}, {"deger", 185000},
             {"adli_tatile_tabi", true}, {"aciklama", "Bilirkişi raporuna itiraz süresi takip ediliyor."},
             {"numaralar", Json::array({{{"makam", "ilk_derece"}, {"esas_no", "2024/412"}, {"karar_no", nullptr},
                                         {"karar_tarihi", nullptr}, {"birim", "Bakırköy 3. Asliye Hukuk Mahkemesi"}}})},
             {"taraflar", Json::array({{{"kisi_id", ayse}, {"rol", "davaci"}, {"muvekkil_mi", true}},
                                       {{"kisi_id", mehmet}, {"rol", "davali"}, {"muvekkil_mi", false}},
                                       {{"kisi_id", bilirkisi}, {"rol", "bilirkisi"}, {"muvekkil_mi", false}}})}});
        const std::string icra = dosya(
            {{"yargi_kolu", "icra"}, {"birim_il", "İstanbul"}, {"birim_ilce", "Kartal"}, {"birim_no", 12},
             {"birim_turu", "İcra Dairesi"}, {"usul", "ilamsiz"}, {"asama", "haciz"}, {"durum", "derdest"},
             {"gelis_turu", "kurum"}, {"konu", "Taşıma bedeli alacağı"}, {"deger", 96450.75},
             {"numaralar", Json::array({{{"makam", "icra"}, {"esas_no", "2025/1187"}, {"karar_no", nullptr},
                                         {"karar_tarihi", nullptr}, {"birim", "Kartal 12. İcra Dairesi"}}})},
             {"taraflar", Json::array({{{"kisi_id", deniz}, {"rol", "alacakli"}, {"muvekkil_mi", true}},
                                       {{"kisi_id", sigorta}, {"rol", "borclu"}, {"muvekkil_mi", false}}})}});
        const std::string ceza = dosya(
            {{"yargi_kolu", "ceza"}, {"birim_il", "İstanbul"}, {"birim_ilce", "Bakırköy"}, {"birim_no", 5},
             {"birim_turu", "Asliye Ceza"}, {"usul", "genel"}, {"asama", "kovusturma"}, {"durum", "derdest"},
             {"gelis_turu", "tavsiye"}, {"konu", "Tehdit (TCK 106)"}, {"tutuklu", false},
             {"numaralar", Json::array({{{"makam", "savcilik"}, {"esas_no", "2024/88213"}},
                                        {{"makam", "ilk_derece"}, {"esas_no", "2025/233"}}})},
             {"taraflar", Json::array({{{"kisi_id", ayse}, {"rol", "katilan"}, {"muvekkil_mi", true}},
                                       {{"kisi_id", mehmet}, {"rol", "sanik"}, {"muvekkil_mi", false}}})}});

        ekle("takvim", {{"tur", "Duruşma"}, {"dosya_id", kira}, {"baslangic", an(3, 10, 30)}, {"saat_var", true},
                        {"yer", "Bakırköy Adliyesi, B Blok 4. kat"}, {"katilim", "bizzat"}, {"hatirlatma_dakika", 1440},
                        {"aciklama", "Tanık dinlenecek; bilirkişi raporuna beyan."}, {"tamamlandi", false}});
        ekle("takvim", {{"tur", "Duruşma"}, {"dosya_id", ceza}, {"baslangic", an(10, 14, 0)}, {"saat_var", true},
                        {"yer", "Bakırköy Adliyesi, Asliye Ceza 5"}, {"katilim", "segbis"}, {"hatirlatma_dakika", 2880},
                        {"aciklama", ""}, {"tamamlandi", false}});
        ekle("takvim", {{"tur", "Müvekkil görüşmesi"}, {"dosya_id", icra}, {"baslangic", an(1, 16, 0)}, {"saat_var", true},
                        {"yer", "Büro"}, {"katilim", nullptr}, {"hatirlatma_dakika", 60},
                        {"aciklama", "Haciz için araç kaydı sorgusu konuşulacak."}, {"tamamlandi", false}});
        ekle("takvim", {{"tur", "Keşif"}, {"dosya_id", kira}, {"baslangic", an(-6, 0, 0)}, {"saat_var", false},
                        {"yer", "Kiralanan taşınmaz, Esenyurt"}, {"katilim", "bizzat"}, {"hatirlatma_dakika", nullptr},
                        {"aciklama", ""}, {"tamamlandi", true}});

        ekle("sureler", {{"baslik", "Bilirkişi raporuna itiraz"}, {"sablon_kodu", nullptr}, {"dayanak", "HMK md. 281"},
                         {"miktar", 2}, {"birim", "hafta"}, {"baslangic_tarihi", gun(-12)}, {"son_gun", gun(2)},
                         {"durum", "bekliyor"}, {"dosya_id", kira}, {"aciklama", ""}});
        ekle("sureler", {{"baslik", "İstinaf başvurusu"}, {"sablon_kodu", nullptr}, {"dayanak", "CMK md. 273"},
                         {"miktar", 2}, {"birim", "hafta"}, {"baslangic_tarihi", gun(-5)}, {"son_gun", gun(9)},
                         {"durum", "bekliyor"}, {"dosya_id", ceza}, {"aciklama", ""}});
        ekle("sureler", {{"baslik", "Ödeme emrine itiraz"}, {"sablon_kodu", nullptr}, {"dayanak", "İİK md. 62"},
                         {"miktar", 7}, {"birim", "gun"}, {"baslangic_tarihi", gun(-30)}, {"son_gun", gun(-23)},
                         {"durum", "yerine_getirildi"}, {"dosya_id", icra}, {"aciklama", "Borçlu itiraz etmedi."}});

        ekle("evrak", {{"yon", "gelen"}, {"tur", "Tebligat"}, {"baslik", "Bilirkişi raporu tebliği"}, {"dosya_id", kira},
                       {"tarih", gun(-12)}, {"teblig_sekli", "e_tebligat"}, {"ulasma_tarihi", gun(-17)},
                       {"teblig_tarihi", gun(-12)}, {"aciklama", "Rapor kira bedelini 14.250 ₺ olarak belirledi."}});
        ekle("evrak", {{"yon", "giden"}, {"tur", "Dilekçe"}, {"baslik", "Tanık listesi"}, {"dosya_id", kira}, {"tarih", gun(-8)},
                       {"teblig_sekli", "uyap"}, {"aciklama", ""}});
        ekle("evrak", {{"yon", "gelen"}, {"tur", "Müzekkere cevabı"}, {"baslik", "Emniyet araç kaydı"}, {"dosya_id", icra},
                       {"tarih", gun(-2)}, {"teblig_sekli", "uyap"}, {"aciklama", "Borçlu adına 2 araç kayıtlı."}});

        const std::string sozlesme = ekle(
            "sozlesmeler",
            {{"muvekkiller", Json::array({ayse})}, {"dosyalar", Json::array({kira})}, {"tarih", gun(-60)},
             {"ucret_yontemi", "belirli"}, {"tutar", 45000}, {"yuzde", nullptr}, {"odeme_plani", "taksitli"},
             {"taksitler", Json::array({{{"id", "1"}, {"vade", gun(-30)}, {"tutar", 15000}},
                                        {{"id", "2"}, {"vade", gun(5)}, {"tutar", 15000}},
                                        {{"id", "3"}, {"vade", gun(35)}, {"tutar", 15000}}})},
             {"aciklama", "Kira alacağı davası ücret sözleşmesi."}});
        ekle("hareketler", {{"tur", "ucret_alindi"}, {"tutar", 15000}, {"tarih", gun(-29)}, {"muvekkil_kisi_id", ayse},
                            {"dosya_id", kira}, {"taksit_id", "1"}, {"sozlesme_id", sozlesme}, {"masraf_turu", nullptr},
                            {"makbuz_no", "SMM-2025-041"}, {"aciklama", "1. taksit"}, {"hesap", "buro"}});
        ekle("hareketler", {{"tur", "masraf_yapildi"}, {"tutar", 1280.5}, {"tarih", gun(-40)}, {"muvekkil_kisi_id", ayse},
                            {"dosya_id", kira}, {"masraf_turu", "Harç"}, {"makbuz_no", ""}, {"aciklama", "Peşin harç"},
                            {"hesap", "muvekkil"}});
        ekle("hareketler", {{"tur", "avans_alindi"}, {"tutar", 5000}, {"tarih", gun(-35)}, {"muvekkil_kisi_id", deniz},
                            {"dosya_id", icra}, {"masraf_turu", nullptr}, {"makbuz_no", ""}, {"aciklama", "Masraf avansı"},
                            {"hesap", "muvekkil"}});

        ekle("notlar", {{"icerik", "Tanık Hasan Bey'in adresi değişmiş; yeni adresi duruşmadan önce bildir."}, {"tur", "Genel"},
                        {"dosya_id", kira}, {"kisi_id", nullptr}, {"hatirlatma", an(2, 9, 0)}, {"sabit", true},
                        {"ozel", false}, {"yapildi", false}});
        ekle("notlar", {{"icerik", "Deniz Lojistik yetkilisi haciz tarihini teyit edecek."}, {"tur", "Telefon görüşmesi"},
                        {"dosya_id", icra}, {"kisi_id", deniz}, {"hatirlatma", nullptr}, {"sabit", false},
                        {"ozel", false}, {"yapildi", false}});
        ekle("notlar", {{"icerik", "Ücret konusunu müvekkille yüz yüze konuş."}, {"tur", "Müvekkil görüşmesi"},
                        {"dosya_id", kira}, {"kisi_id", ayse}, {"hatirlatma", nullptr}, {"sabit", false},
                        {"ozel", true}, {"yapildi", false}});

        ekle("vekaletnameler", {{"kisi_id", ayse}, {"tur", "vekaletname"}, {"durum", "gecerli"},
                                {"noter", "Bakırköy 7. Noterliği"}, {"yevmiye_no", "18342"}, {"tarih", gun(-75)},
                                {"ozel_yetkiler", Json::array({"sulh", "ahzu_kabz"})}, {"aciklama", ""}});
        ekle("kararlar", {{"mahkeme", "yargitay"}, {"daire", "3. Hukuk Dairesi"}, {"esas_no", "2021/1234"},
                          {"karar_no", "2022/5678"}, {"karar_tarihi", "2022-03-15"},
                          {"ozet", "Kira bedelinin tespitinde emsal kira bedelleri ve hakkaniyet indirimi birlikte değerlendirilir."},
                          {"etiketler", Json::array({"Emsal"})}});

        // The employee works in the office's calendar and in the rent case file.
        depo_->calistir(QStringLiteral("INSERT INTO paylasimlar (sahip, alici, kategori, finans, olusturma) VALUES (?,?,'takvim',0,?)"),
                        {qs(avukat), qs(calisan), qs(Saat::iso_simdi())});
        depo_->calistir(QStringLiteral("INSERT INTO paylasimlar (sahip, alici, dosya_id, finans, olusturma) VALUES (?,?,?,0,?)"),
                        {qs(avukat), qs(calisan), qs(kira), qs(Saat::iso_simdi())});
        depo_->onayla();
    } catch (...) {
        depo_->geri_al();
        throw;
    }

    const std::string metin = std::string("Avelora demo hesapları (yalnız bu geliştirme sunucusu için)\n") +
                              "  Avukat:        " + DEMO_AVUKAT + "\n" + "  Büro çalışanı: " + DEMO_CALISAN + "\n" +
                              "  Parola:        " + parola + "\n";
    QFile f(demo_yolu);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QByteArray::fromStdString(metin));
    }
    std::cout << metin << std::flush;
}

}  // namespace sunucu
