/*
 * Opens SQLite connections one per thread on demand, brings the database schema up to date and
 * runs parameterised statements on it. A statement first asks for the calling thread's connection,
 * which is opened and tuned on that thread's first use and found again by name afterwards.
 * Failures to open, prepare or execute end in hata, so callers of the statement methods see either
 * a result or an exception. The schema step must run before other code relies on the tables, and
 * the calls of one transaction must stay on one thread, because the transaction lives in that
 * thread's connection.
 */
#include "depo.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <cstdio>

namespace sunucu {

namespace {

// Run from top to bottom by kur. IF NOT EXISTS makes a repeat harmless, but it also means that an
// edit to a CREATE TABLE here never reaches a table that already exists: a new column needs an
// entry in EKLER as well. An index over such a column belongs in DIZINLER, because on an older
// folder the column is still missing while this list runs.
const char* const SEMA[] = {
    R"(CREATE TABLE IF NOT EXISTS hesaplar (
        id TEXT PRIMARY KEY, tur TEXT NOT NULL, eposta TEXT NOT NULL UNIQUE,
        parola_ozeti TEXT NOT NULL, ad TEXT NOT NULL, soyad TEXT NOT NULL,
        baro_kodu TEXT, sicil TEXT, calisan_id TEXT UNIQUE, il_kodu TEXT,
        telefon TEXT, buro_adi TEXT, adres TEXT NOT NULL DEFAULT '',
        dogrulandi INTEGER NOT NULL DEFAULT 0, foto BLOB, foto_tur TEXT,
        tercihler TEXT NOT NULL DEFAULT '{}',
        hatali_giris INTEGER NOT NULL DEFAULT 0, kilit_bitis INTEGER NOT NULL DEFAULT 0,
        olusturma TEXT NOT NULL))",
    "CREATE UNIQUE INDEX IF NOT EXISTS hesap_sicil ON hesaplar(baro_kodu, sicil) WHERE sicil IS NOT NULL",
    R"(CREATE TABLE IF NOT EXISTS oturumlar (
        jeton_ozeti TEXT PRIMARY KEY, hesap_id TEXT NOT NULL,
        durum TEXT NOT NULL, olusturma INTEGER NOT NULL, son_kullanim INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS kodlar (
        id INTEGER PRIMARY KEY AUTOINCREMENT, eposta TEXT NOT NULL, amac TEXT NOT NULL,
        kod_ozeti TEXT, olusturma INTEGER NOT NULL, hatali INTEGER NOT NULL DEFAULT 0,
        kullanildi INTEGER NOT NULL DEFAULT 0))",
    "CREATE INDEX IF NOT EXISTS kod_adres ON kodlar(eposta, amac, olusturma)",
    R"(CREATE TABLE IF NOT EXISTS kayitlar (
        id INTEGER PRIMARY KEY AUTOINCREMENT, tablo TEXT NOT NULL, sahip TEXT NOT NULL,
        no INTEGER NOT NULL, veri TEXT NOT NULL, olusturma TEXT NOT NULL, guncelleme TEXT NOT NULL,
        silinme INTEGER, silinme_metin TEXT, silen TEXT,
        dosya_id TEXT, kisi_id TEXT, belge_id TEXT, ad TEXT, yazan TEXT, an INTEGER, kaynak_id TEXT))",
    "CREATE INDEX IF NOT EXISTS kayit_sahip ON kayitlar(tablo, sahip)",
    // The parties of case files, kept with every save: who stands where, found by index.
    R"(CREATE TABLE IF NOT EXISTS dosya_taraflari (
        dosya_id INTEGER NOT NULL, sahip TEXT NOT NULL, kisi_id INTEGER NOT NULL,
        sira INTEGER NOT NULL, yon TEXT NOT NULL, rol TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS taraf_kisi ON dosya_taraflari(kisi_id, yon)",
    "CREATE INDEX IF NOT EXISTS taraf_dosya ON dosya_taraflari(dosya_id)",
    "CREATE INDEX IF NOT EXISTS taraf_sahip ON dosya_taraflari(sahip, kisi_id)",
    R"(CREATE TABLE IF NOT EXISTS surumler (
        kayit_id INTEGER NOT NULL, surum INTEGER NOT NULL, veri TEXT NOT NULL,
        olusturma TEXT NOT NULL, PRIMARY KEY (kayit_id, surum)))",
    R"(CREATE TABLE IF NOT EXISTS islemler (
        id INTEGER PRIMARY KEY AUTOINCREMENT, hesap_id TEXT NOT NULL, yol TEXT NOT NULL,
        yontem TEXT NOT NULL, zaman TEXT NOT NULL, yapan TEXT, yapan_id TEXT, tablo TEXT, kayit_id TEXT,
        dosya_id TEXT, an INTEGER))",
    "CREATE INDEX IF NOT EXISTS islem_hesap ON islemler(hesap_id, id)",
    R"(CREATE TABLE IF NOT EXISTS liste_degerleri (
        sahip TEXT NOT NULL, kategori TEXT NOT NULL, deger TEXT NOT NULL,
        sira INTEGER NOT NULL, PRIMARY KEY (sahip, kategori, deger)))",
    R"(CREATE TABLE IF NOT EXISTS baglantilar (
        id INTEGER PRIMARY KEY AUTOINCREMENT, gonderen TEXT NOT NULL, alici TEXT NOT NULL,
        durum TEXT NOT NULL, istek_zamani TEXT NOT NULL, yanit_zamani TEXT))",
    R"(CREATE TABLE IF NOT EXISTS paylasimlar (
        id INTEGER PRIMARY KEY AUTOINCREMENT, sahip TEXT NOT NULL, alici TEXT NOT NULL,
        dosya_id TEXT, kategori TEXT, finans INTEGER NOT NULL DEFAULT 0, olusturma TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS belgeler (
        id INTEGER PRIMARY KEY AUTOINCREMENT, sahip TEXT NOT NULL, yukleyen TEXT NOT NULL,
        ad TEXT NOT NULL, mime TEXT NOT NULL, boyut INTEGER NOT NULL, dosya_id TEXT,
        depo_adi TEXT NOT NULL, metin TEXT NOT NULL DEFAULT '', olusturma TEXT NOT NULL,
        silinme INTEGER, silinme_metin TEXT, silen TEXT))",
    // Statute articles copied from the legislation source; alindi is seconds since the epoch.
    R"(CREATE TABLE IF NOT EXISTS mevzuat_maddeleri (
        kanun_no INTEGER NOT NULL, madde INTEGER NOT NULL, baslik TEXT, metin TEXT NOT NULL,
        alindi INTEGER NOT NULL, PRIMARY KEY (kanun_no, madde)))",
    R"(CREATE TABLE IF NOT EXISTS geri_bildirimler (
        id INTEGER PRIMARY KEY AUTOINCREMENT, hesap_id TEXT NOT NULL, tur TEXT NOT NULL,
        metin TEXT NOT NULL, ekran TEXT, surum TEXT, zaman TEXT NOT NULL, cevap TEXT))",
    // Counters of ids the server hands out itself (instalments of fee contracts).
    "CREATE TABLE IF NOT EXISTS sayaclar (ad TEXT PRIMARY KEY, deger INTEGER NOT NULL)",
    // The AI operations of each account (kind, outcome, time; never the text).
    R"(CREATE TABLE IF NOT EXISTS yz_islemleri (
        id INTEGER PRIMARY KEY AUTOINCREMENT, hesap_id TEXT NOT NULL, islem TEXT NOT NULL,
        sonuc TEXT NOT NULL, zaman TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS yz_islem_hesap ON yz_islemleri(hesap_id, id)",
    R"(CREATE TABLE IF NOT EXISTS hata_bildirimleri (
        id INTEGER PRIMARY KEY AUTOINCREMENT, hesap_id TEXT NOT NULL, veri TEXT NOT NULL,
        zaman TEXT NOT NULL))",
    // Shares and connections as they were made and ended, kept for the developments and the
    // connection report (the live tables forget what was removed). an: seconds since the epoch.
    R"(CREATE TABLE IF NOT EXISTS paylasim_olaylari (
        id INTEGER PRIMARY KEY AUTOINCREMENT, zaman TEXT NOT NULL, an INTEGER NOT NULL, olay TEXT NOT NULL,
        sahip TEXT NOT NULL, alici TEXT NOT NULL, dosya_id TEXT, dosya_adi TEXT, kategori TEXT,
        finans INTEGER NOT NULL DEFAULT 0, yapan_id TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS paylasim_olay_alici ON paylasim_olaylari(alici, an)",
    "CREATE INDEX IF NOT EXISTS paylasim_olay_sahip ON paylasim_olaylari(sahip, an)",
    R"(CREATE TABLE IF NOT EXISTS baglanti_olaylari (
        id INTEGER PRIMARY KEY AUTOINCREMENT, zaman TEXT NOT NULL, an INTEGER NOT NULL, olay TEXT NOT NULL,
        gonderen TEXT NOT NULL, alici TEXT NOT NULL, yapan_id TEXT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS baglanti_olay_gonderen ON baglanti_olaylari(gonderen, an)",
    "CREATE INDEX IF NOT EXISTS baglanti_olay_alici ON baglanti_olaylari(alici, an)",
};

// Columns added after the first data folders were made: {table, column, type}.
const char* const EKLER[][3] = {
    {"oturumlar", "son_kullanim", "INTEGER"}, {"kayitlar", "dosya_id", "TEXT"}, {"kayitlar", "kisi_id", "TEXT"},
    {"kayitlar", "belge_id", "TEXT"},         {"kayitlar", "ad", "TEXT"},       {"kayitlar", "yazan", "TEXT"},
    {"belgeler", "silinme", "INTEGER"},       {"belgeler", "silinme_metin", "TEXT"}, {"belgeler", "silen", "TEXT"},
    {"kayitlar", "an", "INTEGER"},            {"kayitlar", "kaynak_id", "TEXT"},
    // The activity log: who did it, and which record of which case file it touched.
    {"islemler", "yapan_id", "TEXT"},         {"islemler", "tablo", "TEXT"},    {"islemler", "kayit_id", "TEXT"},
    {"islemler", "dosya_id", "TEXT"},         {"islemler", "an", "INTEGER"},
};

// Indexes that touch columns from EKLER, among others. They run after the ALTER TABLE step: on an
// older folder an index over kayitlar(dosya_id, tablo) would fail before dosya_id has been added.
const char* const DIZINLER[] = {
    "CREATE INDEX IF NOT EXISTS kayit_no ON kayitlar(tablo, sahip, no)",
    "CREATE INDEX IF NOT EXISTS kayit_dosya ON kayitlar(dosya_id, tablo)",
    "CREATE INDEX IF NOT EXISTS kayit_belge ON kayitlar(belge_id)",
    // Calendar entries by their start (seconds since the epoch), deadlines by the paper that started them.
    "CREATE INDEX IF NOT EXISTS kayit_an ON kayitlar(tablo, sahip, an)",
    "CREATE INDEX IF NOT EXISTS kayit_kaynak ON kayitlar(kaynak_id, tablo)",
    "CREATE INDEX IF NOT EXISTS belge_sahip ON belgeler(sahip, id)",
    "CREATE INDEX IF NOT EXISTS paylasim_alici ON paylasimlar(alici, sahip)",
    "CREATE INDEX IF NOT EXISTS islem_dosya ON islemler(hesap_id, dosya_id, an)",
    "CREATE INDEX IF NOT EXISTS islem_an ON islemler(hesap_id, an)",
};

}  // namespace

// Opens nothing yet; the first statement does. The object's address goes into the name prefix
// because Qt keeps connection names in one registry for the whole process, so two Depo objects
// alive together must not share names.
Depo::Depo(QString veritabani_yolu)
    : yol_(std::move(veritabani_yolu))
    , onek_(QStringLiteral("avelora_%1_").arg(reinterpret_cast<quintptr>(this)))
{
}

Depo::~Depo()
{
    // Connections of pool threads are dropped with the process; only this thread's is removed.
    const QString ad = baglanti();
    { QSqlDatabase::database(ad).close(); }
    // Qt wants no QSqlDatabase handle to the connection left when its name is removed. The handle
    // that closed it was a temporary and is already gone here.
    QSqlDatabase::removeDatabase(ad);
}

// Returns the connection's name rather than a handle, so that callers look it up for a short use
// and no handle is stored in the object.
QString Depo::baglanti()
{
    // The thread id completes the name: the same thread gets the same name on each call, and two
    // running threads get different ones.
    const QString ad = onek_ + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    if (!QSqlDatabase::contains(ad)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(yol_);
        // Must be set before open(), which is when the driver reads it. A statement that meets a
        // lock then waits up to 5000 ms before it fails as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            hata(500, "sunucu_hatasi");
        QSqlQuery q(db);
        // Write-ahead logging lets readers go on while one writer commits. This mode is stored in
        // the database file, while the settings below belong to the connection and so are repeated
        // for each new one.
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // With write-ahead logging, NORMAL syncs at checkpoints rather than at each commit. A
        // power cut may lose the latest commits but does not corrupt the file.
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Lists read whole tables: keep them in memory instead of reading page by page.
        q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
        // A negative cache_size counts KiB, so the line above allows 32 MiB per connection,
        // multiplied by the number of threads that have one. The mapping size here is in bytes:
        // 268435456 is 256 MiB.
        q.exec(QStringLiteral("PRAGMA mmap_size=268435456"));
    }
    return ad;
}

// The order is tables, then missing columns, then the indexes that need those columns. A new
// folder gets its columns from SEMA and returns false. On an older one only the run that adds a
// column returns true; the next run finds it present, so the caller has to act on the result at
// once.
bool Depo::kur()
{
    for (const char* komut : SEMA)
        calistir(QString::fromUtf8(komut));
    bool eklendi = false;
    QSqlDatabase db = QSqlDatabase::database(baglanti());
    for (const auto& e : EKLER) {
        // Asks the database for the table's present columns, since SQLite's ADD COLUMN has no IF
        // NOT EXISTS and fails on a duplicate.
        if (db.record(QLatin1String(e[0])).contains(QLatin1String(e[1])))
            continue;
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // they come only from the constant list above. Rows that already exist get NULL in the new
        // column, which is why the types carry no NOT NULL.
        calistir(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(QLatin1String(e[0]), QLatin1String(e[1]), QLatin1String(e[2])));
        eklendi = true;
    }
    for (const char* komut : DIZINLER)
        calistir(QString::fromUtf8(komut));
    return eklendi;
}

// Values go in through ? marks, never into the SQL text. Their number and order must match the
// marks, and a QVariant() binds as NULL.
QSqlQuery Depo::calistir(const QString& sql, const std::vector<QVariant>& degerler)
{
    QSqlQuery q(QSqlDatabase::database(baglanti()));
    // Every caller reads its rows once, in order; a scrollable query would keep a copy of each.
    q.setForwardOnly(true);
    // The details go to stderr for the operator, while the exception carries only the general
    // code. Execution errors below are treated the same way.
    if (!q.prepare(sql)) {
        std::fprintf(stderr, "SQL hazırlanamadı: %s\n", qPrintable(q.lastError().text()));
        hata(500, "sunucu_hatasi");
    }
    for (const QVariant& d : degerler)
        q.addBindValue(d);
    if (!q.exec()) {
        std::fprintf(stderr, "SQL hatası: %s\n", qPrintable(q.lastError().text()));
        hata(500, "sunucu_hatasi");
    }
    // The query stands before its first row, so the caller must call next() before reading a
    // value. Being forward-only, it cannot go back to a row.
    return q;
}

// No row and a NULL value are different answers: no row gives nullopt, while a row whose first
// column is NULL gives an optional holding a null QVariant. A test for existence can therefore
// select the constant 1 and look only at whether the optional is set.
std::optional<QVariant> Depo::tek(const QString& sql, const std::vector<QVariant>& degerler)
{
    QSqlQuery q = calistir(sql, degerler);
    if (q.next())
        return q.value(0);
    return std::nullopt;
}

// Begins a transaction on the calling thread's connection. Statements belong to it only when they
// run on the same thread before onayla or geri_al, which must be called from that thread too.
void Depo::basla() { QSqlDatabase::database(baglanti()).transaction(); }
void Depo::onayla() { QSqlDatabase::database(baglanti()).commit(); }
void Depo::geri_al() { QSqlDatabase::database(baglanti()).rollback(); }

}  // namespace sunucu
