/*
 * Turns an error code into the Turkish sentence a user reads. One table holds the code and
 * sentence pairs; on the first lookup a hash is built from it, and later lookups go through that
 * hash instead of scanning the table. Both are function-local statics, so neither depends on the
 * initialisation order of other source files, and the references handed out stay valid while the
 * program runs. A code the table lacks falls back to the sentence of "sunucu_hatasi", so that row
 * has to stay.
 */
#include "hata_metinleri.h"

#include <QHash>

// Hands out the table itself by reference, without a copy. Adding a message means adding one row
// here; the hash in dizin() picks it up on the next start, because it is filled from this table
// and has no list of its own.
const std::vector<HataMetni>& METINLER()
{
    // The rows hold bare pointers to string literals, which live as long as the program, so
    // nothing has to be freed. Numbers inside the sentences, such as "en az 8 karakter" or "en çok
    // 25 MB", are plain text: when a limit changes, its sentence has to be edited by hand.
    static const std::vector<HataMetni> tablo = {
        {"yz_kapali", "Yapay zekâ şu an kullanılamıyor (sunucuda yapay zekâ anahtarı tanımlı değil)."},
        {"yz_hatasi", "Yapay zekâ servisine ulaşılamadı. Biraz sonra yeniden dene."},
        {"yz_yalniz_avukat", "Yapay zekâ özellikleri avukat hesabında açık; büro çalışanı hesabında yok."},
        {"yz_metin_cok_uzun", "Metin bir seferde düzeltilemeyecek kadar uzun. Bir bölümünü seçip dene."},
        {"yz_cevap_yok", "Yapay zekâ bu metin için öneri üretemedi."},
        {"yz_cevap_bozuk", "Yapay zekânın önerisi metinle uyuşmadı; gösterilmedi. Yeniden dene."},
        {"belge_metni_yok", "Belgenin metni henüz okunamadı (taranmışsa okuma birkaç dakika sürebilir)."},
        {"belge_okunamadi", "Belge açılamadı: PDF bozuk ya da parolalı olabilir."},
        {"ocr_basarisiz", "Taranmış evrak okunamadı. Daha net bir tarama ya da fotoğrafla yeniden dene; olmazsa bilgileri elle gir."},
        {"metin_bos", "Önce bir şey yaz."},
        {"tur_gecersiz", "Türü seç."},
        {"tutar_gecersiz", "Tutarı yaz (sıfırdan büyük)."},
        {"tarih_araligi_gecersiz", "Bitiş tarihi başlangıçtan sonra olmalı."},
        {"tarih_gecersiz", "Tarih geçersiz."},
        {"faiz_turu_gecersiz", "Faiz türünü seç."},
        {"mevzuat_ulasilamiyor", "mevzuat.gov.tr'ye şu an ulaşılamıyor. Biraz sonra yeniden dene."},
        {"mevzuat_kanun_yok", "Bu kanun listemizde yok (TCK, CMK, HMK, TBK, TMK, İİK, İYUK, TTK, KTK, İş K., Anayasa, Tebligat K., Avukatlık K., KVKK, TKHK, Arabuluculuk K., İş Mahkemeleri K.)."},
        {"mevzuat_madde_yok", "Bu numarada madde bulunamadı (mülga ya da ek / geçici madde olabilir)."},
        {"mevzuat_atif_yok", "Seçili metinde kanun maddesi atfı bulunamadı (ör. \"TCK m. 89\" ya da \"HMK'nın 266. maddesi\")."},
        {"yz_anlatim_kisa", "Olayı biraz daha ayrıntılı anlat (kim, ne oldu, ne istiyorsun)."},
        {"yz_tur_gecersiz", "Dilekçe türünü listeden seç."},
        {"giris_hatali", "E-posta ya da parola hatalı."},
        {"guncelleme_bozuk", "Güncelleme eksik indi (bağlantı kesilmiş olabilir). Yeniden dene ya da \"Tarayıcıda indir\"i kullan."},
        {"guncelleme_yalniz_windows", "Otomatik güncelleme yalnız Windows'a kurulan programda çalışır."},
        {"guncelleme_takildi", "İndirme başlamadı. \"Tarayıcıda indir\" ile kurulum dosyasını alıp çift tıklayabilirsin."},
        {"guncelleme_indirilemedi", "Güncelleme indirilemedi. Yeniden dene ya da \"Tarayıcıda indir\"i kullan."},
        {"surum_yok", "Sunucuda indirilecek kurulum dosyası yok."},
        {"eposta_gecersiz", "E-posta adresi geçerli görünmüyor (ör. ad.soyad@ornek.com)."},
        {"eposta_kullanimda", "Bu e-posta adresiyle açılmış bir hesap zaten var. Giriş yap ya da \"Parolamı unuttum\"u kullan."},
        {"parola_kisa", "Parola en az 8 karakter olmalı."},
        {"hesap_turu_gecersiz", "Hesap türünü seç (avukat ya da büro çalışanı)."},
        {"kosul_onayi_gerekli", "Devam etmek için kullanım koşullarını ve KVKK aydınlatma metnini onayla."},
        {"kod_gerekli", "E-postana gelen 6 haneli kodu yaz."},
        {"kod_gecersiz", "Kod hatalı. E-postadaki son kodu yaz; gerekirse yeni kod iste."},
        {"kod_suresi_doldu", "Kodun süresi doldu (30 dakika). Yeni kod iste."},
        {"kod_cok_deneme", "Kod çok kez hatalı yazıldı ve geçersiz oldu. Yeni kod iste."},
        {"kod_siniri", "Bu adrese bir saatte en çok 3 kod gönderilebilir. Biraz sonra yeniden dene."},
        {"genel_kod_siniri", "Şu an çok fazla kod isteği var. Birkaç dakika sonra yeniden dene."},
        {"eposta_kapali", "E-posta gönderimi henüz ayarlı değil; kod gönderilemiyor."},
        {"eposta_gonderilemedi", "Kod e-postası gönderilemedi. Adresi kontrol edip yeniden dene."},
        {"giris_kilitli", "Çok fazla hatalı deneme yapıldı. Hesabın 15 dakikalığına kilitlendi."},
        {"oturum_gerekli", "Devam etmek için giriş yap."},
        {"oturum_gecersiz", "Oturumun sona erdi. Yeniden giriş yap."},
        {"oturum_baska_yerde", "Hesabına başka bir bilgisayardan giriş yapıldı. Bu oturum kapandı."},
        {"sunucuya_ulasilamiyor", "Sunucuya ulaşılamıyor. İnternet bağlantını kontrol et."},
        {"zaman_asimi", "Sunucu yanıt vermedi. Biraz sonra yeniden dene."},
        {"sunucu_ayarli_degil", "Sunucu adresi ayarlı değil (AVELORA_SUNUCU)."},
        {"gecersiz_bilgi", "Bazı alanlar eksik ya da hatalı."},
        {"sunucu_hatasi", "Beklenmeyen bir sorun oluştu. Yeniden dene."},
        {"kayit_bulunamadi", "Bu kayıt bulunamadı; silinmiş olabilir."},
        {"ad_zorunlu", "Adı yaz."},
        {"kisi_turu_gecersiz", "Kişi türünü seç."},
        {"baro_gecersiz", "Baroyu listeden seç."},
        {"meslek_gecersiz", "Mesleği listeden seç."},
        {"yargi_kolu_gecersiz", "Dosyanın türünü seç (hukuk, ceza, icra…)."},
        {"usul_gecersiz", "Yargılama usulü bu dosya türüne uymuyor."},
        {"asama_gecersiz", "Aşama bu dosya türüne uymuyor."},
        {"rol_gecersiz", "Bir kişinin rolü bu dosya türüne uymuyor."},
        {"kisi_bulunamadi", "Seçilen kişilerden biri rehberde bulunamadı."},
        {"il_gecersiz", "İli listeden seç."},
        {"durum_gecersiz", "Dosya durumunu listeden seç."},
        {"gelis_turu_gecersiz", "Geliş türünü listeden seç."},
        {"mahkeme_gecersiz", "Mahkemeyi listeden seç."},
        {"daire_gecersiz", "Daireyi listeden seç."},
        {"karar_bilgisi_zorunlu", "Esas ya da karar numarasını, ya da kararın özetini yaz."},
        {"iliski_gecersiz", "Kararın dosyayla ilişkisini seç (lehe, aleyhe, bilgi için)."},
        {"ad_soyad_zorunlu", "Adı ve soyadı yaz."},
        {"kendin", "Bu senin hesabın."},
        {"baglanti_yok", "Önce bu kişiyle bağlantı kurmalısın (Bağlantılar)."},
        {"baskasinin_dosyasi", "Bu dosya sana paylaşılmış; yalnız kendi dosyalarını paylaşabilirsin."},
        {"avukata_bolum_paylasilmaz", "Avukatlarla yalnız dosya paylaşılabilir."},
        {"kisiler_baska_hesapta", "Paylaşılan dosyaya yalnız dosya sahibinin rehberindeki kişiler eklenebilir."},
        {"kararlar_baska_hesapta", "Paylaşılan dosyaya yalnız dosya sahibinin kütüphanesindeki kararlar bağlanabilir."},
        {"belgeler_baska_hesapta", "Bu belge başka bir hesaba ait."},
        {"calisan_kodu_gecersiz", "Çalışan kimliği yalnız rakamlardan oluşur (ör. id.482913)."},
        {"istek_zaten_var", "Bu kişiyle aranızda bekleyen bir bağlantı isteği var."},
        {"baglanti_zaten_var", "Bu kişiyle zaten bağlısınız."},
        {"islem_gecersiz", "Bu işlem şu an yapılamaz."},
        {"topluluk_uyesi_degil", "Bunun için topluluğa katılmalısın."},
        {"topluluk_yalniz_avukat", "Topluluk yalnız avukatlara açık."},
        {"topluluk_dogrulama_gerekli", "Topluluğa katılmak için hesabının doğrulanmış olması gerekir."},
        {"topluluk_en_cok_bes_alan", "En çok 5 çalışma alanı seçebilirsin."},
        {"tevkil_zaman_gecersiz", "İlanın gününü ve saatini gir."},
        {"tevkil_zaman_gecmis", "İlanın günü geçmiş olamaz."},
        {"tevkil_is_turu_gecersiz", "İş türünü listeden seç."},
        {"tevkil_ucret_gecersiz", "Ücret eksi olamaz."},
        {"tevkil_ilan_kapali", "Bu ilan artık açık değil."},
        {"tevkil_zaten_basvurdun", "Bu ilana zaten başvurdun."},
        {"kendi_ilanin", "Kendi ilanına başvuramazsın."},
        {"ilce_gecersiz", "Seçilen ilçe bu ile ait değil."},
        {"zaten_senin_dosyan", "Bu dosya zaten senin hesabında."},
        {"calisma_alani_yok", "Bu büroya erişimin kalmadı (bağlantı ya da paylaşım kaldırılmış). Bürolar yenilendi."},
        {"sicil_no_gecersiz", "Sicil numarası yalnız rakamlardan oluşur."},
        {"sicil_kullanimda", "Bu baro ve sicil no ile açılmış başka bir hesap var."},
        {"foto_cok_buyuk", "Fotoğraf çok büyük."},
        {"foto_bicimi_gecersiz", "Yalnız PNG ya da JPEG fotoğraf yüklenebilir."},
        {"belge_bicimi_gecersiz", "Yalnız PDF, JPEG ya da PNG yüklenebilir."},
        {"belge_bos", "Dosya boş."},
        {"belge_cok_buyuk", "Dosya çok büyük (en çok 25 MB)."},
        {"belge_kotasi_doldu", "Belge alanın doldu. Kullanmadığın belgeleri sil ya da destekle iletişime geç."},
        {"belge_deposu_kapali", "Belge yükleme şu an kapalı (sunucu ayarı)."},
        {"belge_bulunamadi", "Ekli belge bulunamadı; silinmiş olabilir."},
        {"belge_dosyasi_yok", "Belgenin dosyası sunucuda bulunamadı."},
        {"belge_acilinca_cok_buyuk", "Dosyanın içeriği açılınca çok büyük (en çok 50 MB); yüklenmedi."},
        {"yaziya_cevrilemedi", "Bu belge düzenlenebilir yazıya çevrilemedi: yalnız PDF, Word (.docx) ve UDF belgeleri çevrilir; dosya bozuk olabilir."},
        {"yazi_cok_buyuk", "Yazı kaydedilemeyecek kadar uzun (en çok 2 MB). Bir bölümünü ayrı bir yazıya taşı."},
    };
    // The static outlives the call, so returning a reference to it is valid. A local without
    // `static` would leave callers with a dangling reference.
    return tablo;
}

namespace {
// The lookup side of the table: code to sentence, both already converted to QString. It is
// internal to this source file; metin and metin_var are the two functions that read it.
const QHash<QString, QString>& dizin()
{
    // The lambda runs once, on the first call. C++ guarantees that two threads arriving together
    // do not both fill a function-local static: one builds it and the other waits. After that the
    // hash is const and just read.
    static const QHash<QString, QString> d = [] {
        // Keys and sentences are decoded differently. Codes are plain ASCII, so Latin-1 gives the
        // same characters, while the sentences contain letters such as ş and ğ and must be read as
        // UTF-8 or they would show as garbage. If a code were listed twice, insert would replace
        // the first sentence, so the later row would win here while METINLER still held both.
        QHash<QString, QString> h;
        for (const auto& m : METINLER())
            h.insert(QString::fromLatin1(m.kod), QString::fromUtf8(m.mesaj));
        return h;
    }();
    return d;
}
} // namespace

// Lets a caller tell a known code from an unknown one, which metin cannot show, since its fallback
// sentence looks like any other answer. The comparison is exact, including upper and lower case.
bool metin_var(const QString& kod) { return dizin().contains(kod); }

// Looks the code up once and copies out the sentence. For example "parola_kisa" gives "Parola en
// az 8 karakter olmalı.", while a code missing from the table, or an empty one, gives "Beklenmeyen
// bir sorun oluştu. Yeniden dene."
QString metin(const QString& kod)
{
    // Both dizin() calls return the same static hash, which is why this iterator may be compared
    // with the constEnd() of the next line.
    auto it = dizin().constFind(kod);
    if (it != dizin().constEnd())
        return *it;
    // QHash::value gives an empty QString for a missing key, so without a "sunucu_hatasi" row an
    // unknown code would produce a blank message.
    return dizin().value(QStringLiteral("sunucu_hatasi"));
}
