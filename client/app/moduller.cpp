/*
 * Holds the fixed tables of the main window: modules with their names, icons and empty-page texts,
 * the side menus, the New menu, the settings sections and the maps between their keys. The tables
 * refer to each other by plain text keys and nothing here checks them, so a renamed module key has
 * to be changed in each table that uses it. Every table is a function-local static, built on first
 * call and handed out by const reference. modul_bul and eslesen search them in order and report an
 * unknown key through their return value.
 */
#include "moduller.h"

namespace {
// Builds one table entry from UTF-16 literals. The last three arguments are for the empty page;
// modules that leave them out get empty texts and no button.
Modul modul(const char16_t* anahtar, const char16_t* ad, const char16_t* ikon,
            const char16_t* kategori, const char16_t* bos_baslik = u"",
            const char16_t* bos_aciklama = u"", const char16_t* bos_dugme = nullptr)
{
    // Values are given by position, so they must follow the order of Modul's fields. The button
    // starts without a value and is set only when a text was passed, which keeps "no button" apart
    // from an empty caption.
    Modul m{QString::fromUtf16(anahtar), QString::fromUtf16(ad), QString::fromUtf16(ikon),
            QString::fromUtf16(kategori), QString::fromUtf16(bos_baslik),
            QString::fromUtf16(bos_aciklama), std::nullopt};
    if (bos_dugme)
        m.bos_dugme = QString::fromUtf16(bos_dugme);
    return m;
}
} // namespace

// "bugun", "raporlar", "topluluk" and "destek" come without empty-page texts, so code that shows
// them must cope with an empty title and a missing button.
const QList<Modul>& MODULLER()
{
    static const QList<Modul> m = {
        modul(u"bugun", u"Bugün", u"sun", u"takvim"),
        modul(u"dosyalar", u"Dosyalar", u"folders", u"takvim", u"İlk dosyanı aç",
              u"Davalarını, icra ve soruşturma dosyalarını burada tutarsın. Taraflar, süreler, "
              u"evrak ve masraflar dosyanın kartında bir arada durur.",
              u"Dosya aç"),
        modul(u"takvim", u"Takvim", u"calendar-blank", u"takvim", u"Takvimin boş",
              u"Duruşma, keşif ve toplantı gibi belli bir günde olan işler burada görünür. "
              u"Program zamanı gelince hatırlatır.",
              u"Takvime ekle"),
        modul(u"sureler", u"Süreler", u"hourglass-medium", u"sure", u"Takip edilen süre yok",
              u"Cevap, itiraz, istinaf gibi son günü olan işleri buraya ekle. Son güne göre "
              u"sıralanır, yaklaşanlar renklenir.",
              u"Süre ekle"),
        modul(u"evrak", u"Evrak", u"file-text", u"evrak", u"Henüz evrak yok",
              u"Gelen tebligat, rapor ve kurum yazıları ile verdiğin dilekçeler burada durur. "
              u"Tebligat PDF'ini bırakırsan son günü senin için önerir.",
              u"Evrak ekle"),
        modul(u"yazilar", u"Yazı masası", u"pen-nib", u"evrak", u"İlk yazını başlat",
              u"Dilekçe, ihtarname ve sözleşmelerini burada yaz. Dosyanı seçince başlık "
              u"kendiliğinden dolar, her kaydetmede eski hâli saklanır. Word, UDF ya da PDF "
              u"dosyasını programa sürüklersen önce arşive girer, istersen burada düzenlenebilir "
              u"açılır.",
              u"Yeni yazı"),
        modul(u"rehber", u"Rehber", u"address-book", u"takvim", u"Rehberin boş",
              u"Müvekkiller, karşı taraflar, avukatlar, bilirkişiler ve kurumlar tek yerde. "
              u"Kişiyi bir kez kaydet, her dosyada rolünü seç.",
              u"Kişi ekle"),
        modul(u"finans", u"Finans", u"wallet", u"finans", u"Henüz para hareketi yok",
              u"Avukatlık sözleşmeleri, alınan ücretler ve masraf avansları burada. Ücret ile "
              u"müvekkilin masraf parası ayrı hesaplarda tutulur.",
              u"Sözleşme ekle"),
        modul(u"notlar", u"Notlar", u"note", u"notr", u"İlk notunu yaz",
              u"Görüşme tutanakları, toplantı notları ve hatırlatmalar. Notu bir dosyaya ya da "
              u"kişiye bağlayabilirsin.",
              u"Not yaz"),
        modul(u"kutuphane", u"Kütüphane", u"books", u"evrak", u"Kütüphanen boş",
              u"Emsal kararlarını sakla, etiketle ve dosyalarına bağla. Atıfı tek tıkla "
              u"dilekçene kopyala.",
              u"Karar ekle"),
        modul(u"raporlar", u"Raporlar", u"chart-bar", u"takvim"),
        modul(u"baglantilar", u"Bağlantılar", u"users-three", u"takvim", u"Henüz bağlantın yok",
              u"Meslektaşlarınla ve büro çalışanlarınla bağlantı kur, istediğin dosyaları ya da "
              u"bölümleri paylaş.",
              u"Bağlantı ekle"),
        modul(u"topluluk", u"Topluluk", u"globe-hemisphere-east", u"takvim"),
        modul(u"destek", u"Geri bildirim ve destek", u"chat-circle-text", u"notr"),
    };
    return m;
}

// Kept outside MODULLER, so a loop over that list does not meet the settings; modul_bul checks
// this entry separately.
const Modul& AYARLAR()
{
    static const Modul a = modul(u"ayarlar", u"Ayarlar", u"gear-six", u"notr");
    return a;
}

// The eleven keys here and the three in ALT_MENU together name each module of MODULLER once. A
// module added there appears in neither menu until its key is put in one of them.
const QList<MenuGrubu>& MENU_GRUPLARI()
{
    static const QList<MenuGrubu> g = {
        {QStringLiteral("Günlük iş"),
         {QStringLiteral("bugun"), QStringLiteral("dosyalar"), QStringLiteral("takvim"),
          QStringLiteral("sureler"), QStringLiteral("evrak"), QStringLiteral("yazilar")}},
        {QStringLiteral("Büro"),
         {QStringLiteral("rehber"), QStringLiteral("finans"), QStringLiteral("notlar"),
          QStringLiteral("kutuphane"), QStringLiteral("raporlar")}},
    };
    return g;
}

// These keys must exist in MODULLER, or modul_bul returns null for them.
const QStringList& ALT_MENU()
{
    static const QStringList a = {QStringLiteral("baglantilar"), QStringLiteral("topluluk"),
                                  QStringLiteral("destek")};
    return a;
}

// The empty entries divide the list into groups, so code that walks it has to expect an entry
// without a key. The keys are a set of their own, "dosya" and not "dosyalar"; YENI_BOLUMU
// translates them into sections.
const QList<YeniOgesi>& YENI_MENUSU()
{
    static const QList<YeniOgesi> y = {
        {QStringLiteral("dosya"), QStringLiteral("Dosya"), QStringLiteral("folders")},
        {QStringLiteral("kisi"), QStringLiteral("Kişi"), QStringLiteral("address-book")},
        {},
        {QStringLiteral("takvim"), QStringLiteral("Takvim kaydı"), QStringLiteral("calendar-blank")},
        {QStringLiteral("sure"), QStringLiteral("Süre"), QStringLiteral("hourglass-medium")},
        {QStringLiteral("evrak"), QStringLiteral("Evrak"), QStringLiteral("file-text")},
        {QStringLiteral("yazi"), QStringLiteral("Yazı / dilekçe"), QStringLiteral("pen-nib")},
        {},
        {QStringLiteral("para"), QStringLiteral("Para hareketi"), QStringLiteral("wallet")},
        {QStringLiteral("not"), QStringLiteral("Not"), QStringLiteral("note")},
        {QStringLiteral("karar"), QStringLiteral("Emsal karar"), QStringLiteral("books")},
        {},
        {QStringLiteral("hesap"), QStringLiteral("Hesaplama (faiz, harç, vekâlet ücreti)"),
         QStringLiteral("calculator")},
    };
    return y;
}

// Each key maps to itself, but the list also tells which modules have a section: for "raporlar" or
// "yazilar" eslesen finds nothing here.
const Eslemeler& BOLUM_MODULU()
{
    // The lambda runs once and lets the map be filled in a loop while the static itself stays
    // const.
    static const Eslemeler b = [] {
        Eslemeler e;
        for (const char* k :
             {"dosyalar", "takvim", "sureler", "evrak", "rehber", "finans", "notlar", "kutuphane"})
            e.append({QString::fromLatin1(k), QString::fromLatin1(k)});
        return e;
    }();
    return b;
}

// "yazilar" is missing from BOLUM_MODULU, and this names the section used for it. YENI_BOLUMU
// gives "yazi" the same section, so the two must change together.
const QString& YAZI_BOLUMU()
{
    static const QString y = QStringLiteral("evrak");
    return y;
}

// Translates a key of YENI_MENUSU into a section: "kisi" gives "rehber" and "para" gives "finans",
// while "evrak" and "yazi" share "evrak". "hesap" has no entry, so a caller of eslesen must handle
// the missing value.
const Eslemeler& YENI_BOLUMU()
{
    static const Eslemeler y = {
        {QStringLiteral("dosya"), QStringLiteral("dosyalar")},
        {QStringLiteral("kisi"), QStringLiteral("rehber")},
        {QStringLiteral("takvim"), QStringLiteral("takvim")},
        {QStringLiteral("sure"), QStringLiteral("sureler")},
        {QStringLiteral("evrak"), QStringLiteral("evrak")},
        {QStringLiteral("yazi"), QStringLiteral("evrak")},
        {QStringLiteral("para"), QStringLiteral("finans")},
        {QStringLiteral("not"), QStringLiteral("notlar")},
        {QStringLiteral("karar"), QStringLiteral("kutuphane")},
    };
    return y;
}

// These keys are separate from the module keys; modul_bul does not know them and returns null for
// "hesabim", for example.
const QList<AyarBolumu>& AYAR_BOLUMLERI()
{
    static const QList<AyarBolumu> a = {
        {QStringLiteral("hesabim"), QStringLiteral("Hesabım"), QStringLiteral("user-circle")},
        {QStringLiteral("yapay_zeka"), QStringLiteral("Yapay zekâ"), QStringLiteral("sparkle")},
        {QStringLiteral("bildirimler"), QStringLiteral("Bildirimler"), QStringLiteral("bell")},
        {QStringLiteral("gorunum"), QStringLiteral("Görünüm"), QStringLiteral("palette")},
        {QStringLiteral("listeler"), QStringLiteral("Listeler"), QStringLiteral("list-bullets")},
        {QStringLiteral("islem_gecmisi"), QStringLiteral("İşlem geçmişi"),
         QStringLiteral("clock-counter-clockwise")},
        {QStringLiteral("verilerim"), QStringLiteral("Verilerim"), QStringLiteral("database")},
        {QStringLiteral("yardim"), QStringLiteral("Sistem ve yardım"), QStringLiteral("question")},
    };
    return a;
}

// Returns a pointer into the static tables: the caller does not own it, and it stays valid while
// the program runs. The key must match exactly, including case.
const Modul* modul_bul(const QString& anahtar)
{
    // m has to be a reference; a copy would be gone after the loop and its address useless.
    for (const Modul& m : MODULLER())
        if (m.anahtar == anahtar)
            return &m;
    if (AYARLAR().anahtar == anahtar)
        return &AYARLAR();
    return nullptr;
}

// The first pair with the key wins if there are several. A missing value means the key is not in
// the map, which differs from a key mapped to an empty text.
std::optional<QString> eslesen(const Eslemeler& eslemeler, const QString& anahtar)
{
    for (const auto& [a, d] : eslemeler)
        if (a == anahtar)
            return d;
    return std::nullopt;
}
