/*
 * Checks the Turkish sentence that islem_metni makes from a logged operation's method and route.
 * Each row gives the two texts and the sentence expected; the test packs them into a record, the
 * function's only input, and compares the result. The rows go from general prefix-and-verb
 * sentences to endings and routes with wording of their own, and finish with operations that yield
 * an empty text.
 */
#include "test_kaydi.h"

#include "islem_metni.h"

#include <QtTest>

namespace tst_islem_metni {

// Routes are templates with placeholders such as {kayit_id} in braces, not paths holding real ids.
class TstIslemMetni : public QObject
{
    Q_OBJECT
private slots:
    void cumle_data()
    {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("beklenen");
        // Record routes: the kind by the route's prefix and the verb by the method.
        QTest::newRow("kişi silindi") << "DELETE" << "/kisiler/{kisi_id}" << "Kişi silindi";
        // The extra ending /surec has no wording of its own, so the prefix and the method still
        // decide the sentence.
        QTest::newRow("dosya süreci") << "PATCH" << "/dosyalar/{dosya_id}/surec" << "Dosya düzenlendi";
        QTest::newRow("takvim eklendi") << "POST" << "/takvim" << "Takvim kaydı eklendi";
        // The method is matched without regard to case.
        QTest::newRow("küçük harfle yöntem") << "put" << "/sureler/{kayit_id}" << "Süre düzenlendi";
        QTest::newRow("para hareketi") << "POST" << "/finans/hareketler" << "Para hareketi eklendi";
        // An unknown method still names the kind and falls back to a neutral verb; the next row
        // does the reverse, with a known method and an unknown prefix.
        QTest::newRow("bilinmeyen yöntem") << "OPTIONS" << "/evrak/{kayit_id}" << "Evrak değişti";
        QTest::newRow("tür yok") << "POST" << "/bilinmeyen" << "Kayıt eklendi";
        // Endings that say more than the method.
        QTest::newRow("tamamla") << "POST" << "/takvim/{kayit_id}/tamamla" << "Takvim kaydı tamamlandı olarak işaretlendi";
        QTest::newRow("durum") << "POST" << "/sureler/{kayit_id}/durum" << "Süre durumu değişti";
        QTest::newRow("geri al") << "POST" << "/silinenler/{tablo}/{kayit_id}/geri-al" << "Silinen kayıt geri alındı";
        // The placeholder {alan} at the end is what sets this apart from a plain edit of the note
        // in the next row.
        QTest::newRow("not işareti") << "POST" << "/notlar/{kayit_id}/{alan}" << "Not işaretlendi (sabit / yapıldı)";
        QTest::newRow("not düzenlendi") << "PUT" << "/notlar/{kayit_id}" << "Not düzenlendi";
        // The decision link is met before the decisions' own prefix.
        QTest::newRow("karar bağı eklendi") << "POST" << "/kararlar/{kayit_id}/dosyalar" << "Kararın dosya bağı";
        QTest::newRow("karar bağlandı") << "PUT" << "/kararlar/{kayit_id}/dosyalar/{dosya_id}" << "Karar dosyaya bağlandı";
        // Same prefix and method as deleting the decision itself two rows down. Matching the
        // shorter prefix first would report a removed link as a deleted decision.
        QTest::newRow("karar bağı kalktı") << "DELETE" << "/kararlar/{kayit_id}/dosyalar/{dosya_id}"
                                           << "Kararın dosya bağı kaldırıldı";
        QTest::newRow("karar") << "DELETE" << "/kararlar/{kayit_id}" << "Karar silindi";
        // Kinds with a sentence of their own, and operations named one by one.
        QTest::newRow("parola") << "PUT" << "/ben/parola" << "Parola değiştirildi";
        QTest::newRow("ayarlar") << "PUT" << "/tercihler" << "Ayarlar değiştirildi";
        QTest::newRow("paylaşım") << "POST" << "/paylasimlar" << "Dosya paylaşıldı";
        QTest::newRow("paylaşım kalktı") << "DELETE" << "/paylasimlar/{paylasim_id}" << "Paylaşım kaldırıldı";
        QTest::newRow("bağlantı yanıtı") << "POST" << "/baglantilar/{baglanti_id}/yanit" << "Bağlantı isteği yanıtlandı";
        // /ben is also the start of /ben/parola, so the longer route must not fall through to this
        // sentence.
        QTest::newRow("profil") << "PUT" << "/ben" << "Profil bilgileri değişti";
        QTest::newRow("tebligat") << "POST" << "/belgeler/{belge_id}/tebligat" << "Tebligat okundu";
        QTest::newRow("yapay zekâ") << "POST" << "/yz/duzelt" << "Yapay zekâ ile yazım düzeltildi (öneri)";
        // Entries that are not shown.
        QTest::newRow("parola denetimi") << "POST" << "/ben/parola-dogrula" << "";
        // Searching is hidden although answering a request under the same prefix is shown, so
        // hiding goes by the full route.
        QTest::newRow("bağlantı arama") << "POST" << "/baglantilar/bul" << "";
    }
    void cumle()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, yol);
        QFETCH(QString, beklenen);
        // toStdString converts to UTF-8, and the keys yontem and yol are the names islem_metni
        // looks up.
        QCOMPARE(islem_metni(Kayit{{"yontem", yontem.toStdString()}, {"yol", yol.toStdString()}}), beklenen);
    }
};
AVELORA_TEST(TstIslemMetni)
} // namespace tst_islem_metni

#include "tst_islem_metni.moc"
