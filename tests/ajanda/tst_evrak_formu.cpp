// The paper form: the service-day rule and its line, direction switching, what `veri` sends
// (deadline started by the paper included), editing, the fill from a served notice (fields, band,
// new case file), the AI fill (template by the recognised case file's branch, silent and explicit
// failures, the power-of-attorney answer), the save that finds a case file opened meanwhile, the
// clean-up of a cancelled upload, and the accessibility sweep.
#include "test_kaydi.h"
#include "ajanda/evrak_formu.h"
#include "ajanda/sure_formu.h"
#include "belge/belge_alani.h"
#include "erisilebilirlik.h"
#include "oturum.h"
#include "sahte_kancalar.h"
#include "sahte_sunucu.h"
#include "tarih.h"
#include "test_ortami.h"

#include <QtTest>
#include <QtWidgets>

// File-local names stay apart from the other files compiled in the same batch.
namespace tst_evrak_formu {

namespace {

// Reference lists handed to the session in init. The forms' boxes are read and set by the keys
// (e_tebligat, gun, hukuk), while the values are the labels the user sees, so a test that picks a
// method passes the key.
Kayit referans()
{
    return Kayit::parse(R"({"teblig_sekilleri": {"e_tebligat": "Elektronik tebligat", "posta": "Posta PTT", "elden": "Elden"},
                            "sure_birimleri": {"gun": "gün", "hafta": "hafta", "ay": "ay"},
                            "yargi_kollari": {"hukuk": "Hukuk", "ceza": "Ceza", "icra": "İcra"}})");
}

// The office's list of paper types. It deliberately small: "Eski tür" and "Vekâletname" are not in
// it, yet later tests expect the type box to hold them, so the form has to accept a type from a
// record or a suggestion that the list does not know.
Kayit listeler()
{
    return Kayit::parse(R"({"evrak_turu": ["Tebligat", "Dilekçe", "Bilirkişi raporu", "Karar"]})");
}

// Case files of three branches and the templates of each branch, as the server answers them.
void dosyalar_ve_sablonlar(SahteSunucu& s)
{
    // The ids h1, c1 and i1 are what the rows of yz_sablonu refer to; yargi_kolu is the field that
    // decides which template those rows expect.
    s.yanit("GET", "/dosyalar", 200, R"({"dosyalar":[
        {"id":"h1","esas_no":"2025/412","birim":"İstanbul 3. Asliye Hukuk","yargi_kolu":"hukuk"},
        {"id":"c1","esas_no":"2024/77","birim":"Ankara 2. Ağır Ceza","yargi_kolu":"ceza"},
        {"id":"i1","esas_no":"2023/5","birim":"İzmir 4. İcra","yargi_kolu":"icra"}]})");
    // Two appeals differ only by branch (2 weeks under HMK, 7 days under CMK), the objection to an
    // expert report exists for civil cases alone, and there is nothing for enforcement. The rows
    // of yz_sablonu that expect no template depend on these gaps.
    const QByteArray sablonlar = R"({"sablonlar":[
        {"kod":"hmk_istinaf","ad":"İstinaf","miktar":2,"birim":"hafta","dayanak":"HMK md. 345"},
        {"kod":"cmk_istinaf","ad":"İstinaf ceza","miktar":7,"birim":"gun","dayanak":"CMK md. 273"},
        {"kod":"hmk_bilirkisi_itiraz","ad":"Bilirkişi raporuna itiraz","miktar":2,"birim":"hafta","dayanak":"HMK md. 281"}]})";
    // A single answer holds the templates of both branches, so the right one has to be picked by
    // its code; the answer itself does not narrow the choice.
    s.yanit("GET", "/sure-sablonlari*", 200, sablonlar);
    s.yanit("POST", "/sureler/hesapla", 200, R"({"son_gun":"2026-03-25","adimlar":["Başlangıç"],"uyarilar":[]})");
    s.yanit("GET", "/kisiler", 200, R"({"kisiler":[]})");
}

// An unset box gives an empty string here, because an invalid variant converts to one. Tests can
// therefore compare with an empty string for "nothing chosen".
QString secim(QWidget* kutu) { return kutu_degeri(kutu).toString(); }

// The empty first choice of either kind of box.
void bos_sec(QWidget* kutu)
{
    // The form mixes two kinds of box, so both casts are tried. Index 0 is taken to be the empty
    // choice, which the check at the end confirms.
    if (auto* s = qobject_cast<Secici*>(kutu))
        s->setCurrentIndex(0);
    else if (auto* k = qobject_cast<QComboBox*>(kutu))
        k->setCurrentIndex(0);
    // QVERIFY returns from this helper only: a failure is recorded, but the calling test runs on
    // with the box as it is.
    QVERIFY(!kutu_degeri(kutu).isValid() || kutu_degeri(kutu).toString().isEmpty());
}

// Builds the reading of a served notice with the given number of matching case files. With 0 the
// reading is otherwise complete, which is the case where the form prepares a new case file.
Kayit okuma(int aday_sayisi)
{
    // The values are chosen to reach separate outputs: the null ihtar must leave no line in the
    // note, ocr adds the scan warning to the band, durusma adds the hearing line, and the angle
    // brackets in the warning show whether the band escapes text it received.
    Kayit k = Kayit::parse(R"({"taninmadi":false,"evrak_turu":"Tebligat","baslik":"Gerekçeli karar tebliği",
        "dosya_no":"2025/412","numara_turu":"E.","karar_no":"2026/88","birim":"İstanbul 3. Asliye Hukuk","il":"İstanbul",
        "yargi_kolu":"hukuk","duzenlenme_tarihi":"2026-03-06","e_tebligat":true,"muhatap":{"metin":"Av. Ayşe Kaya"},
        "zarf_icerigi":"GEREKÇELİ KARAR","ihtar":null,"barkod":"RR123",
        "sure_onerisi":{"baslik":"İstinaf","miktar":2,"birim":"hafta","dayanak":"HMK md. 345","sablon_kodu":"hmk_istinaf"},
        "ocr":true,"durusma":{"tarih":"2026-04-14","saat":"10:30","yer":"Duruşma salonu 4"},"uyarilar":["Barkod okunamadı <kısmen>"]})");
    // Starting from an explicit array makes 0 candidates an empty list. For 2 candidates the loop
    // gives ids h1 and h2, labelled "2025/412 · Aday 1" and "2025/412 · Aday 2".
    Kayit adaylar = Kayit::array();
    for (int i = 0; i < aday_sayisi; ++i)
        adaylar.push_back(Kayit{{"id", "h" + std::to_string(i + 1)}, {"etiket", "2025/412 · Aday " + std::to_string(i + 1)}});
    k["dosya_adaylari"] = adaylar;
    return k;
}

} // namespace

// Drives EvrakFormu directly through its public widgets and functions. Session and clock are
// global state, so init sets them and cleanup undoes them around every test row; a test may change
// the session's profile or client without affecting the next one. Qt Test pairs each function with
// the one of the same name ending in _data, which supplies its rows.
class TstEvrakFormu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test_ortami::hazirla(); }
    void init()
    {
        // No API client by default: tests that only look at the form need no server, and those
        // that talk to one put their own client into the session. The profile is a lawyer; rows
        // for an employee overwrite it before they build the form.
        oturum().ac(nullptr, Kayit{{"ad", "Test"}, {"tur", "avukat"}}, referans(), listeler());
        // Fixes the present at Friday 6 March 2026, 09:00. The default days of a new form come
        // from this clock, so expected dates can be written out as constants.
        tarih::saat_ayarla([] { return QDateTime(QDate(2026, 3, 6), QTime(9, 0)); });
    }
    // Runs after a failed row as well, so a check that returns early does not leave the fixed
    // clock or a changed profile to the next test.
    void cleanup()
    {
        tarih::saat_ayarla({});
        oturum().sifirla();
        test_ortami::pencereleri_kapat();
    }

    // Electronic service counts from the fifth day after the paper reached the office (a Friday
    // gives the next Wednesday); any other method from that day; no method, no day.
    void teblig_gunu_data()
    {
        // One row drives both levels: the free functions in namespace evrak and the form built on
        // them. An invalid QDate in the column "gun" stands for "no day of service".
        QTest::addColumn<QString>("sekil");
        QTest::addColumn<QDate>("ulasma");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("satir");
        // 6 March plus 5 days is 11 March, a Wednesday. The day of arrival itself is not counted.
        QTest::newRow("e-tebligat cuma") << "e_tebligat" << QDate(2026, 3, 6) << QDate(2026, 3, 11)
                                         << "Tebliğ sayılan gün: 11 Mart 2026, Çarşamba\nUlaştığı günü izleyen 5. gün (TK md. 7/a)";
        // Crosses the end of a 28-day February: 27 and 28 February, then 1, 2 and 3 March make the
        // five days.
        QTest::newRow("e-tebligat ay sonu") << "e_tebligat" << QDate(2026, 2, 26) << QDate(2026, 3, 3)
                                            << "Tebliğ sayılan gün: 3 Mart 2026, Salı\nUlaştığı günü izleyen 5. gün (TK md. 7/a)";
        QTest::newRow("posta") << "posta" << QDate(2026, 3, 6) << QDate(2026, 3, 6) << "Tebliğ günü: 6 Mart 2026, Cuma";
        // The arrival day is filled in on purpose: without a method it must not count as a day of
        // service.
        QTest::newRow("şekil yok") << "" << QDate(2026, 3, 6) << QDate() << "Tebliğ bilgisi girilmedi.";
    }
    void teblig_gunu()
    {
        QFETCH(QString, sekil);
        QFETCH(QDate, ulasma);
        QFETCH(QDate, gun);
        QFETCH(QString, satir);
        // The function returns an empty optional when there is no day; value_or turns it into the
        // invalid date that the row holds, so one comparison serves both outcomes.
        QCOMPARE(evrak::teblig_gunu(sekil, ulasma).value_or(QDate()), gun);
        QCOMPARE(evrak::teblig_bilgisi(sekil, ulasma), satir);

        // The form shows the same line and hands the same day to the deadline preview.
        EvrakFormu f(nullptr);
        // A new form starts with e_tebligat selected, so the row without a method has to clear the
        // box actively.
        if (sekil.isEmpty())
            bos_sec(f.teblig_sekli);
        else
            kutuyu_sec(f.teblig_sekli, sekil);
        f.ulasma->ayarla(ulasma);
        QCOMPARE(f.teblig_bilgi->text(), satir);
        QCOMPARE(f.teblig_gunu().value_or(QDate()), gun);
        // The deadline fields must count from the day of service, not from arrival: for the first
        // row that is 11 March, not 6 March.
        QCOMPARE(f.sure_alanlari->baslangic_gunu().value_or(QDate()), gun);
    }

    // A new paper starts incoming by e-service; switching to outgoing and back restores the
    // ticked deadline; "Tebligat" and "Dilekçe" follow the direction, another type stays.
    void yon_degisimi_data()
    {
        // The type chosen at the start, the one expected after switching to outgoing, and the one
        // expected after switching back.
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("giden_tur");
        QTest::addColumn<QString>("gelen_tur");
        QTest::newRow("tebligat") << "Tebligat" << "Dilekçe" << "Tebligat";
        QTest::newRow("bilirkişi raporu kalır") << "Bilirkişi raporu" << "Bilirkişi raporu" << "Bilirkişi raporu";
    }
    void yon_degisimi()
    {
        QFETCH(QString, tur);
        QFETCH(QString, giden_tur);
        QFETCH(QString, gelen_tur);
        EvrakFormu f(nullptr);
        QCOMPARE(f.windowTitle(), QStringLiteral("Evrak ekle"));
        QCOMPARE(f.yon->secili(), QStringLiteral("gelen"));
        QCOMPARE(secim(f.teblig_sekli), QStringLiteral("e_tebligat"));
        QCOMPARE(secim(f.tur), QStringLiteral("Tebligat"));
        // Chosen after the defaults were checked and before the direction changes, so the switch
        // meets the type of the row and not the preset one.
        kutuyu_sec(f.tur, tur);
        // Ticked while incoming, so that the outgoing state has something to clear and the way
        // back something to restore.
        f.sure_baslatir->setChecked(true);
        f.yon->dugme(QStringLiteral("giden"))->click();
        QCOMPARE(secim(f.tur), giden_tur);
        // isHidden is used because the form is never shown: isVisible would be false for every
        // child of an unshown window, whereas isHidden tells whether the widget itself was hidden.
        QVERIFY(f.gelen_grubu->isHidden());
        QVERIFY(!f.kime_alani->isHidden());
        QVERIFY(!f.sure_baslatir->isChecked());
        f.yon->dugme(QStringLiteral("gelen"))->click();
        QCOMPARE(secim(f.tur), gelen_tur);
        QVERIFY(f.sure_baslatir->isChecked());
        QVERIFY(f.kime_alani->isHidden());
    }

    // What a save sends: outgoing papers carry no service, sender or deadline whatever was
    // entered before; an incoming paper with the deadline ticked needs a method and sends the
    // deadline fields without a start day.
    void veri_data()
    {
        // "durum" picks the one change made to the filled form; "hata" is the sentence the form
        // must refuse with, and an empty one means that veri has to succeed.
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("hata");
        QTest::newRow("giden") << "giden" << QString();
        QTest::newRow("süre, şekil yok") << "sekilsiz" << "Süre başlatmak için tebliğ şeklini ve gününü gir.";
        QTest::newRow("süre, amacı yok") << "amacsiz" << "Sürenin ne için olduğunu yaz (ör. Cevap dilekçesi).";
        QTest::newRow("süreli gelen") << "sureli" << QString();
        QTest::newRow("türsüz") << "tursuz" << "Evrak türünü seç (ör. Bilirkişi raporu).";
    }
    void veri()
    {
        QFETCH(QString, durum);
        QFETCH(QString, hata);
        EvrakFormu f(nullptr);
        // The surrounding spaces check trimming: the saved title is expected without them.
        f.baslik->setText(QStringLiteral("  İstinaf dilekçesi "));
        f.ulasma->ayarla(QDate(2026, 3, 6));
        // From here the form would save as an incoming paper with a deadline. Each case below
        // spoils one thing, so the refusal can be traced to that one field.
        f.sure_baslatir->setChecked(true);
        f.sure_alanlari->baslik->setText(QStringLiteral("İstinaf"));
        f.sure_alanlari->miktar->setValue(2);
        // The deadline and the service details are already entered when the direction changes, so
        // this case shows that veri drops them. "sureli" matches no branch and keeps the form as
        // filled above.
        if (durum == QLatin1String("giden"))
            f.yon_sec(QStringLiteral("giden"));
        else if (durum == QLatin1String("sekilsiz"))
            bos_sec(f.teblig_sekli);
        else if (durum == QLatin1String("amacsiz"))
            f.sure_alanlari->baslik->clear();
        else if (durum == QLatin1String("tursuz"))
            bos_sec(f.tur);
        Kayit v;
        try {
            // veri validates and collects in one call: it either returns the complete record or
            // throws with the sentence for the user.
            v = f.veri();
        } catch (const DogrulamaHatasi& h) {
            // Also guards the rows that should succeed: an unexpected refusal is compared with an
            // empty sentence and fails with its text shown.
            QCOMPARE(h.cumle, hata);
            return;
        }
        // Reached only when nothing was thrown, so a row that expected a refusal fails here and
        // names the missing sentence.
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(kayit::metin(v, "baslik"), QStringLiteral("İstinaf dilekçesi"));
        QVERIFY(v["teblig_tarihi"].is_null());
        // The key has to be present and null, not just absent, which is why contains is asked
        // first.
        QVERIFY(v.contains("ilgili_evrak_id") && v["ilgili_evrak_id"].is_null());
        if (durum == QLatin1String("giden")) {
            QCOMPARE(kayit::metin(v, "yon"), QStringLiteral("giden"));
            // The type was never touched in this case: "Tebligat" turned into "Dilekçe" through
            // the change of direction.
            QCOMPARE(kayit::metin(v, "tur"), QStringLiteral("Dilekçe"));
            for (const char* a : {"teblig_sekli", "ulasma_tarihi", "kimden_kisi_id"})
                QVERIFY2(v[a].is_null(), a);
            QVERIFY(!v.contains("sure"));
        } else {
            QCOMPARE(kayit::metin(v, "teblig_sekli"), QStringLiteral("e_tebligat"));
            QCOMPARE(kayit::metin(v, "ulasma_tarihi"), QStringLiteral("2026-03-06"));
            const Kayit sure = v["sure"];
            QCOMPARE(kayit::metin(sure, "baslik"), QStringLiteral("İstinaf"));
            QCOMPARE(kayit::tam(sure, "miktar"), 2);
            // The deadline travels without a start day, although the form knows one for its
            // preview. The arrival day and the method are sent beside it.
            QVERIFY(!sure.contains("baslangic_tarihi"));
            // No last day was entered by hand, so the field goes out as null along with the length
            // of 2.
            QVERIFY(sure["son_gun"].is_null());
        }
    }

    // An existing paper fills the fields and never offers to start a deadline.
    void duzenleme()
    {
        // A record as it comes from the archive, with a type the office list lacks and a related
        // paper for which this test sets no field. Both must survive opening and saving.
        const Kayit e = Kayit::parse(R"({"id":"e1","yon":"gelen","tur":"Eski tür","baslik":"Rapor","dosya_id":null,
            "tarih":"2026-02-02","teblig_sekli":"posta","ulasma_tarihi":"2026-02-03","aciklama":"not","ilgili_evrak_id":"e0",
            "belge_id":null,"sure_sayisi":1})");
        EvrakFormu f(nullptr, e);
        QCOMPARE(f.windowTitle(), QStringLiteral("Evrakı düzenle"));
        QCOMPARE(secim(f.tur), QStringLiteral("Eski tür"));
        QCOMPARE(secim(f.teblig_sekli), QStringLiteral("posta"));
        QCOMPARE(f.ulasma->deger(), QDate(2026, 2, 3));
        // Served by post, so the day of service is the arrival day itself, 3 February, with no
        // five days added.
        QCOMPARE(f.teblig_bilgi->text(), QStringLiteral("Tebliğ günü: 3 Şubat 2026, Salı"));
        QVERIFY(!f.sure_baslatir->isEnabled());
        QCOMPARE(f.sure_baslatir->toolTip(), QStringLiteral("Bu evrağın süresini Süreler ekranından düzenleyebilirsin."));
        // A disabled checkbox can still be ticked from code. This proves that veri leaves the
        // deadline out by its own rule for existing papers and does not lean on the widget being
        // disabled.
        f.sure_baslatir->setChecked(true);
        const Kayit v = f.veri();
        QVERIFY(!v.contains("sure"));
        // Comes back unchanged from the record; losing it would cut the link to the related paper
        // on every edit.
        QCOMPARE(kayit::metin(v, "ilgili_evrak_id"), QStringLiteral("e0"));
        QCOMPARE(kayit::metin(v, "aciklama"), QStringLiteral("not"));
    }

    // A reading fills type, title, dates, method, note, deadline and the band; the case file is
    // the first candidate, or a prepared new one for a user who may open case files.
    void okuma_doldurma_data()
    {
        // Number of candidates, whether the user is an office employee, and the start of the
        // band's case-file line. The line is compared by its beginning because the sentence for a
        // new case file runs on after the quoted part.
        QTest::addColumn<int>("aday");
        QTest::addColumn<bool>("calisan");
        QTest::addColumn<QString>("dosya_satiri");
        // Three candidates: the first is taken and the other two are only counted. With one
        // candidate the bracket disappears.
        QTest::newRow("üç aday") << 3 << false << "Dosya: 2025/412 · Aday 1 (ayrıca 2 aday daha)";
        QTest::newRow("tek aday") << 1 << false << "Dosya: 2025/412 · Aday 1";
        QTest::newRow("yeni dosya") << 0 << false << "<b>Bu numarada dosyan yok</b> (2025/412): kaydedince";
        QTest::newRow("çalışan, dosya bölümü yok") << 0 << true << "<b>Bu numarada dosya yok</b> (2025/412). Dosyayı seç.";
    }
    void okuma_doldurma()
    {
        QFETCH(int, aday);
        QFETCH(bool, calisan);
        QFETCH(QString, dosya_satiri);
        // Must precede the constructor, which receives the reading and so decides there whether a
        // new case file may be offered.
        if (calisan)
            oturum().profil = Kayit{{"ad", "Test"}, {"tur", "calisan"}};
        // No existing paper, no third argument, then the reading and the uploaded document b1 to
        // which it belongs.
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, okuma(aday), Kayit{{"id", "b1"}});
        QCOMPARE(f.windowTitle(), QStringLiteral("Tebligatı kaydet"));
        QCOMPARE(secim(f.tur), QStringLiteral("Tebligat"));
        QCOMPARE(f.baslik->text(), QStringLiteral("Gerekçeli karar tebliği"));
        QCOMPARE(f.tarih->deger(), QDate(2026, 3, 6));
        QCOMPARE(f.ulasma->deger(), QDate(2026, 3, 6));
        QCOMPARE(secim(f.teblig_sekli), QStringLiteral("e_tebligat"));
        // The note joins court, number and number type on the first line and gives the other
        // details a line each. The null ihtar adds none.
        QCOMPARE(f.aciklama->toPlainText(), QStringLiteral("UYAP tebliğ mazbatası · İstanbul 3. Asliye Hukuk · 2025/412 E.\n"
                                                           "Karar no: 2026/88\nZarfta: GEREKÇELİ KARAR\n"
                                                           "Muhatap: Av. Ayşe Kaya\nBarkod: RR123"));
        QVERIFY(f.ayrinti->acik());
        QVERIFY(f.sure_baslatir->isChecked());
        QCOMPARE(f.sure_alanlari->baslik->text(), QStringLiteral("İstinaf"));
        QVERIFY(f.okuma_bandi);
        // value() gives an empty string for an index past the end, so a missing band line shows up
        // as a failed comparison and not as an out-of-range access.
        const QStringList bant = f.okuma_bandi->text().split(QStringLiteral("<br>"));
        QCOMPARE(bant.value(0), QStringLiteral("<b>Tebligattan okundu:</b> İstanbul 3. Asliye Hukuk, 2025/412 E. · Gerekçeli karar tebliği"));
        QVERIFY2(bant.value(1).startsWith(dosya_satiri), qPrintable(bant.value(1)));
        QCOMPARE(bant.value(2), QStringLiteral("<b>Taranmış görüntüden okundu (OCR):</b> numarayı, tarihleri ve süreyi belgeyle karşılaştır."));
        QCOMPARE(bant.value(3), QStringLiteral("Süre önerisi: İstinaf · 2 hafta · HMK md. 345"));
        QCOMPARE(bant.value(4), QStringLiteral("Duruşma: 14.04.2026 10:30 · kaydedince takvime ekleme önerilir."));
        // The band is rich text, so the brackets of a received warning must arrive escaped;
        // unescaped they would be taken for a tag and vanish from the sentence.
        QCOMPARE(bant.value(5), QStringLiteral("Barkod okunamadı &lt;kısmen&gt;"));

        const Kayit v = f.veri();
        QCOMPARE(kayit::metin(v, "belge_id"), QStringLiteral("b1"));
        // h1 is the first candidate made by okuma. An existing case file and a prepared new one
        // exclude each other in the saved record.
        if (aday > 0) {
            QCOMPARE(kayit::metin(v, "dosya_id"), QStringLiteral("h1"));
            QVERIFY(!v.contains("yeni_dosya"));
        } else if (!calisan) {
            // The new case file is an entry of the case-file box, selected like any other, while
            // dosya_id stays null and the details travel under yeni_dosya.
            QCOMPARE(f.dosya->currentText(), QStringLiteral("+ Yeni dosya aç: 2025/412 · İstanbul 3. Asliye Hukuk"));
            QVERIFY(v["dosya_id"].is_null());
            QCOMPARE(kayit::metin(v["yeni_dosya"], "dosya_no"), QStringLiteral("2025/412"));
            QCOMPARE(kayit::metin(v["yeni_dosya"], "yargi_kolu"), QStringLiteral("hukuk"));
            // Comparing the whole key list means that a further field of the reading slipping into
            // the new case file fails as well.
            QCOMPARE(kayit::anahtarlar(v["yeni_dosya"]),
                     (QStringList{"dosya_no", "numara_turu", "karar_no", "birim", "il", "yargi_kolu"}));
        } else {
            QVERIFY(!v.contains("yeni_dosya"));
            QVERIFY(v["dosya_id"].is_null());
        }
    }

    // A reading without a drawing-up date leaves both days at today; without e-service the
    // method is empty and no deadline is suggested.
    void eksik_okuma()
    {
        // Most keys are absent here, not null, so the form has to cope with missing entries for
        // court, dates, deadline and hearing.
        EvrakFormu f(nullptr, std::nullopt, std::nullopt,
                     Kayit::parse(R"({"evrak_turu":"Tebligat","dosya_no":"2025/9","e_tebligat":false,"dosya_adaylari":[]})"),
                     Kayit{{"id", "b1"}});
        QCOMPARE(f.tarih->deger(), QDate(2026, 3, 6));
        // The preset e_tebligat must be cleared when the reading denies e-service; otherwise a day
        // of service would be worked out for a paper that was not served that way.
        QCOMPARE(secim(f.teblig_sekli), QString());
        QVERIFY(!f.sure_baslatir->isChecked());
        QCOMPARE(f.teblig_bilgi->text(), QStringLiteral("Tebliğ bilgisi girilmedi."));
        QVERIFY(f.okuma_bandi->text().contains(QStringLiteral("Süre önerisi yok: süre başlıyorsa")));
        // A dash takes the place of the unknown court, and the number stands without a type after
        // it.
        QVERIFY(f.okuma_bandi->text().startsWith(QStringLiteral("<b>Tebligattan okundu:</b> —, 2025/9")));
    }

    // The template follows the branch of the case file the suggestion names, once that case file
    // is selected: a criminal reasoned decision gets the criminal appeal, an enforcement one none,
    // an expert report in a civil case file the objection; with no case file, the civil rules.
    void yz_sablonu_data()
    {
        // An empty dosya_id means the suggestion names no case file; an empty sablon means no
        // template may be selected.
        QTest::addColumn<QString>("dosya_id");
        QTest::addColumn<bool>("gerekceli");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("sablon");
        QTest::newRow("ceza gerekçeli karar") << "c1" << true << "Karar" << "cmk_istinaf";
        QTest::newRow("hukuk gerekçeli karar") << "h1" << true << "Karar" << "hmk_istinaf";
        QTest::newRow("icra gerekçeli karar") << "i1" << true << "Karar" << "";
        QTest::newRow("ceza bilirkişi") << "c1" << false << "Bilirkişi raporu" << "";
        QTest::newRow("hukuk bilirkişi") << "h1" << false << "Bilirkişi raporu" << "hmk_bilirkisi_itiraz";
        QTest::newRow("dosyasız gerekçeli") << "" << true << "Karar" << "hmk_istinaf";
    }
    void yz_sablonu()
    {
        QFETCH(QString, dosya_id);
        QFETCH(bool, gerekceli);
        QFETCH(QString, tur);
        QFETCH(QString, sablon);
        SahteSunucu sunucu;
        dosyalar_ve_sablonlar(sunucu);
        // Set before the form is built, so that the form can load its lists through it.
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, std::nullopt, Kayit{{"id", "b1"}});
        // The number is that of the criminal case file c1 in every row. In the row without an id
        // the form must still select nothing and report the number as not found, so the selection
        // goes by dosya_id and not by a search for the number.
        Kayit o{{"yon", "gelen"}, {"evrak_turu", ss(tur)}, {"baslik", "Karar"}, {"gerekceli_karar", gerekceli},
                {"dosya_id", dosya_id.isEmpty() ? Kayit() : Kayit(ss(dosya_id))}, {"esas_no", "2024/77"}};
        // The answer arrives before the case-file list: the template waits for the branch.
        f.yz_cevabi(Kayit{{"oneri", o}}, false);
        // The type needs no list from the server, so it is already set while the branch is still
        // unknown.
        QCOMPARE(secim(f.tur), tur);
        QTRY_VERIFY(f.dosya->yuklendi_mi());
        // The template follows asynchronously once case files and templates have arrived, hence
        // the retrying comparison.
        QTRY_COMPARE(f.sure_alanlari->sablon->currentData().toString(), sablon);
        // A matching template only prepares the deadline; starting it is left to the user's tick.
        QVERIFY(!f.sure_baslatir->isChecked());
        QCOMPARE(f.dosya->secili().value_or(QString()), dosya_id);
        // Both sides are booleans, so this demands the sentence when a template was found and
        // forbids it when none was. The next line does the same for the case file that was not
        // found.
        QCOMPARE(f.yz_bandi->text().contains(QStringLiteral("<b>Bu evrak süre başlatır</b> (şablon hazır)")), !sablon.isEmpty());
        QCOMPARE(f.yz_bandi->text().contains(QStringLiteral("2024/77 numaralı dosyan bulunamadı")), dosya_id.isEmpty());
        if (!sablon.isEmpty())
            QVERIFY(!f.sure_alanlari->baslik->text().isEmpty());
        QVERIFY(kancalar.kutular.isEmpty());
        // Drops the session's client while the local server still exists. After an early return
        // from a failed check, cleanup resets the session.
        oturum().api.reset();
    }

    // The note gets the summary lines after what it held; a second fill appends again and
    // rewrites the one band.
    void yz_not_ve_bant()
    {
        // No server takes part: the answer is handed straight to yz_cevabi, so all effects can be
        // checked right after the call.
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, std::nullopt, Kayit{{"id", "b1"}});
        // The outer spaces and the line break must go before the summary is appended, so that it
        // starts on the very next line.
        f.aciklama->setPlainText(QStringLiteral("  Elle yazılan  \n"));
        // The nulls and "Diğer" test what must be skipped: no title, no decision number in the
        // note, and no change of type.
        const Kayit o = Kayit::parse(R"({"yon":"gelen","evrak_turu":"Diğer","baslik":null,"evrak_tarihi":"2026-02-20",
            "mahkeme":"İstanbul 3. Asliye Hukuk","esas_no":"2025/412","karar_no":null,"taraflar":["Ayşe Kaya","Deniz A.Ş."],
            "ozet":"Tanık dinlendi.","beklenen":"Bilirkişi raporu bekleniyor","ara_kararlar":["Keşif yapılmasına"],
            "sonraki_durusma":{"tarih":"2026-04-14","saat":"10:30"},"gerekceli_karar":false,"dosya_id":"h1"})");
        f.yz_cevabi(Kayit{{"oneri", o}}, false);
        QCOMPARE(secim(f.tur), QStringLiteral("Tebligat"));   // "Diğer" changes nothing
        QCOMPARE(f.tarih->deger(), QDate(2026, 2, 20));
        // What is awaited comes first, then court and number, parties, summary, interim decisions
        // as bullets and the next hearing. The hearing date 2026-04-14 is written out with its
        // weekday.
        const QString beklenen = QStringLiteral("Beklenen: Bilirkişi raporu bekleniyor\nİstanbul 3. Asliye Hukuk · Esas 2025/412\n"
                                                "Ayşe Kaya, Deniz A.Ş.\nTanık dinlendi.\nAra kararlar:\n• Keşif yapılmasına\n"
                                                "Sonraki duruşma: 14 Nisan 2026, Salı 10:30");
        QCOMPARE(f.aciklama->toPlainText(), QStringLiteral("Elle yazılan\n") + beklenen);
        // The whole suggestion is kept with the form, including parts that no field shows. The
        // optional is tested before it is dereferenced.
        QVERIFY(f.yz_oneri && *f.yz_oneri == o);
        QCOMPARE(f.yz_bandi->text(),
                 QStringLiteral("<b>Yapay zekâ önerisi · kaydetmeden önce kontrol et.</b> Tür, başlık, tarih ve dosya belgeden "
                                "önerildi; not alanına özet ve ara kararlar eklendi.<br><b>Bilirkişi raporu bekleniyor</b> "
                                "Sonraki duruşma 14 Nisan 2026, Salı 10:30: kaydedince takvime eklemen önerilecek.<br>"));
        f.yz_cevabi(Kayit{{"oneri", o}}, false);
        QCOMPARE(f.aciklama->toPlainText(), QStringLiteral("Elle yazılan\n") + beklenen + u'\n' + beklenen);
        // Counts by object name. No event loop runs between the two fills, so an old band merely
        // scheduled for deletion would still be a child and make this 2.
        QCOMPARE(f.findChildren<QLabel*>(QStringLiteral("yz_bandi")).size(), 1);
    }

    // Failures: silent mode swallows only "not available here"; the button always swallows
    // nothing; a thrown server error and an answer without a suggestion behave alike.
    void yz_hatalari_data()
    {
        // Silent or by button, error status or normal answer, the error code, and whether a
        // message box is expected.
        QTest::addColumn<bool>("sessiz");
        QTest::addColumn<bool>("sunucu_hatasi");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("kutu");
        // Five cases for each of the two ways a failure can arrive, ten rows in all; the name
        // starts with "hata" or "cevap" to tell them apart.
        for (bool hata : {false, true}) {
            const char* yol = hata ? "hata" : "cevap";
            QTest::addRow("%s sessiz yz_kapali", yol) << true << hata << "yz_kapali" << false;
            QTest::addRow("%s sessiz belge_metni_yok", yol) << true << hata << "belge_metni_yok" << false;
            QTest::addRow("%s sessiz yz_yalniz_avukat", yol) << true << hata << "yz_yalniz_avukat" << false;
            QTest::addRow("%s sessiz başka hata", yol) << true << hata << "sunucu_hatasi" << true;
            QTest::addRow("%s düğme yz_kapali", yol) << false << hata << "yz_kapali" << true;
        }
        // Neither a suggestion nor a code: there is no counterpart with an error status, so the
        // row stands outside the loop.
        QTest::newRow("cevap düğme kodsuz") << false << false << "" << true;
    }
    void yz_hatalari()
    {
        QFETCH(bool, sessiz);
        QFETCH(bool, sunucu_hatasi);
        QFETCH(QString, kod);
        QFETCH(bool, kutu);
        SahteSunucu sunucu;
        dosyalar_ve_sablonlar(sunucu);
        // The same code arrives either as detail.kod under status 503 or as "hata" beside a null
        // suggestion under status 200. The expectations below do not ask which.
        if (sunucu_hatasi)
            sunucu.yanit("POST", "/yz/belge-tani/b1", 503, QStringLiteral(R"({"detail":{"kod":"%1"}})").arg(kod).toUtf8());
        else
            sunucu.yanit("POST", "/yz/belge-tani/b1", 200,
                         kod.isEmpty() ? QByteArray(R"({"oneri":null})") : QStringLiteral(R"({"oneri":null,"hata":"%1"})").arg(kod).toUtf8());
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, std::nullopt, Kayit{{"id", "b1"}});
        QVERIFY(f.yz_sunulur());
        // Remembered to show that a failed fill leaves the fields as they were.
        const QString baslik = f.baslik->text();
        f.yz_doldur(sessiz);
        // yz_doldur returns before the answer is in; until then the button is disabled, which also
        // keeps a second request from being started with it.
        QVERIFY(!f.yz_dugmesi->isEnabled());
        QCOMPARE(f.yz_dugmesi->text(), QStringLiteral(" Okunuyor…"));
        // The enabled button marks the end of the request, so the checks after this line see the
        // final state.
        QTRY_VERIFY(f.yz_dugmesi->isEnabled());
        QCOMPARE(f.yz_dugmesi->text(), QStringLiteral(" Yapay zekâ ile doldur"));
        QCOMPARE(kancalar.kutular.size(), kutu ? 1 : 0);
        if (kutu)
            QCOMPARE(kancalar.kutular.at(0).baslik, QStringLiteral("Yapay zekâ"));
        QCOMPARE(f.baslik->text(), baslik);
        // The band belongs to a successful suggestion; a failure must not leave an empty one
        // behind.
        QVERIFY(!f.yz_bandi);
        oturum().api.reset();
    }

    // Automatic recognition starts by itself for a handed-over document, silently; never for an
    // office employee, who is not offered the button either.
    void yz_otomatik_data()
    {
        QTest::addColumn<bool>("calisan");
        QTest::newRow("avukat") << false;
        QTest::newRow("çalışan") << true;
    }
    void yz_otomatik()
    {
        QFETCH(bool, calisan);
        if (calisan)
            oturum().profil = Kayit{{"ad", "Test"}, {"tur", "calisan"}};
        SahteSunucu sunucu;
        dosyalar_ve_sablonlar(sunucu);
        // The code for a switched-off service, which silent mode swallows. An automatic start must
        // therefore end without a message box.
        sunucu.yanit("POST", "/yz/belge-tani/b1", 503, R"({"detail":{"kod":"yz_kapali"}})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // The last argument asks for automatic recognition at opening. Profile and client have to
        // be in place by now.
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, std::nullopt, Kayit{{"id", "b1"}}, true);
        QCOMPARE(f.yz_sunulur(), !calisan);
        // For the employee the point is that no request comes, and an absence cannot be polled
        // for, so the test waits a fixed time in both rows.
        QTest::qWait(300);
        bool istendi = false;
        for (const KayitliIstek& i : sunucu.istekler())
            istendi = istendi || i.yol == QLatin1String("/yz/belge-tani/b1");
        QCOMPARE(istendi, !calisan);
        QVERIFY(kancalar.kutular.isEmpty());
        oturum().api.reset();
    }

    // "Yes" to filing a recognised power of attorney while no power-of-attorney form exists:
    // the paper form stays open, says so and fills on as a paper.
    void vekaletname_formu_yokken()
    {
        SahteKancalar kancalar;
        // Queued before the answer is handed over, because the question is asked inside yz_cevabi
        // and takes its reply from this queue.
        kancalar.soru_cevaplari.enqueue(true);
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, std::nullopt, Kayit{{"id", "b1"}});
        f.show();
        const Kayit o = Kayit::parse(R"({"yon":"gelen","evrak_turu":"Vekâletname","baslik":"Genel vekâletname",
            "vekaletname":{"noter":"Beşiktaş 5. Noterliği","yevmiye_no":"12345","tarih":"2026-01-10","muvekkil":"Ayşe Kaya",
            "ozel_yetkiler":["sulh"]}})");
        f.yz_cevabi(Kayit{{"oneri", o}}, false);
        // First the question, then the notice. Both have appeared by the time the call returns.
        QCOMPARE(kancalar.kutular.size(), 2);
        QCOMPARE(kancalar.kutular.at(0).tur, QStringLiteral("soru"));
        QCOMPARE(kancalar.kutular.at(0).metin,
                 QStringLiteral("Bu belge bir vekâletname görünüyor (Beşiktaş 5. Noterliği, yevmiye 12345).\n\nVekâletnameler "
                                "bölümüne kaydedelim mi? (Noter, yevmiye, müvekkil ve özel yetkiler dolu gelir; kontrol edip "
                                "kaydedersin.) Hayır dersen evrak olarak kaydetmeye devam edersin."));
        QCOMPARE(kancalar.kutular.at(1).tur, QStringLiteral("bilgi"));
        QVERIFY(f.isVisible());
        // Nothing may stay behind for a power-of-attorney form, since the document goes on as a
        // paper.
        QVERIFY(!f.yz_vekalet);
        QCOMPARE(f.baslik->text(), QStringLiteral("Genel vekâletname"));
        QCOMPARE(secim(f.tur), QStringLiteral("Vekâletname"));
    }

    // The save of a prepared new case file asks again which case files bear the number: one
    // opened meanwhile (by another notice of the same number) takes the paper instead.
    void kayitta_dosya_yeniden_aranir_data()
    {
        // The server's answer at saving time and the case file the paper must end up in; an empty
        // id means the new case file is still sent.
        QTest::addColumn<QByteArray>("dosyalar");
        QTest::addColumn<QString>("dosya_id");
        // The number has a trailing space and the court is in capitals, unlike the reading's
        // "2025/412" and "İstanbul 3. Asliye Hukuk". Both must count as equal, including the
        // Turkish dotted İ.
        QTest::newRow("arada açılmış") << QByteArray(R"({"dosyalar":[{"id":"x9","esas_no":"2025/412 ","birim":"İSTANBUL 3. ASLİYE HUKUK"}]})")
                                       << "x9";
        // The number alone is not enough: courts number their cases separately, so a different
        // court means a different case file.
        QTest::newRow("başka mahkemede aynı numara") << QByteArray(R"({"dosyalar":[{"id":"x8","esas_no":"2025/412","birim":"Ankara 1. İş"}]})")
                                                     << "";
        QTest::newRow("hiç yok") << QByteArray(R"({"dosyalar":[]})") << "";
    }
    void kayitta_dosya_yeniden_aranir()
    {
        QFETCH(QByteArray, dosyalar);
        QFETCH(QString, dosya_id);
        SahteSunucu sunucu;
        sunucu.yanit("GET", "/dosyalar?ara=2025%2F412", 200, dosyalar);
        sunucu.yanit("POST", "/evrak", 200, R"({"id":"e1"})");
        // The client stays out of the session and is given only to the save function, so the one
        // search it makes belongs to the save and not to the form's own loading.
        auto api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, okuma(0), Kayit{{"id", "b1"}});
        // veri still carries yeni_dosya here. kaydet_islevi returns a function that takes the
        // client, and calling it directly runs search and save in the test itself, with no button
        // or waiting.
        f.kaydet_islevi(f.veri())(*api);
        const Kayit govde = sunucu.son_istek().json();
        // The last request being the save shows that the search came before it.
        QCOMPARE(sunucu.son_istek().yol, QStringLiteral("/evrak"));
        QCOMPARE(kayit::metin(govde, "dosya_id"), dosya_id);
        // Exactly one of the two goes out: x9 as dosya_id without yeni_dosya, or yeni_dosya with
        // no id.
        QCOMPARE(govde.contains("yeni_dosya"), dosya_id.isEmpty());
    }

    // A document handed over with the form leaves the archive when the form is cancelled and stays
    // when the paper is saved.
    void iptalde_belge_silinir_data()
    {
        QTest::addColumn<bool>("kaydet");
        QTest::newRow("vazgeç") << false;
        QTest::newRow("kaydet") << true;
    }
    void iptalde_belge_silinir()
    {
        QFETCH(bool, kaydet);
        SahteSunucu sunucu;
        dosyalar_ve_sablonlar(sunucu);
        sunucu.yanit("POST", "/evrak", 200, R"({"id":"e1","belge_id":"b1"})");
        oturum().api = std::make_shared<ApiIstemcisi>(sunucu.adres());
        SahteKancalar kancalar;
        // On the heap so that the test decides when it is destroyed: a clean-up triggered by the
        // destructor would then also be caught by the wait below.
        auto* f = new EvrakFormu(nullptr, std::nullopt, std::nullopt, std::nullopt, Kayit{{"id", "b1"}});
        f->show();
        if (kaydet) {
            f->kaydet->click();
            // sonuc gets its value when the save has succeeded. Deleting the form earlier would
            // test an unfinished save.
            QTRY_VERIFY(f->sonuc.has_value());
        } else {
            f->vazgec->click();
        }
        delete f;
        // Gives a late DELETE time to reach the server. The saved row needs the wait just as much,
        // since it must show that none comes.
        QTest::qWait(300);
        bool silindi = false;
        for (const KayitliIstek& i : sunucu.istekler())
            silindi = silindi || (i.yontem == QLatin1String("DELETE") && i.yol == QLatin1String("/belgeler/b1"));
        QCOMPARE(silindi, !kaydet);
        oturum().api.reset();
    }

    // Runs the checks in both directions, because switching to outgoing hides the service group
    // and shows the recipient field. The reading brings in the band and the case-file candidates,
    // so they are covered too.
    void erisilebilirlik()
    {
        EvrakFormu f(nullptr, std::nullopt, std::nullopt, okuma(2), Kayit{{"id", "b1"}});
        f.show();
        // Tall enough for every field to lie above the bottom bar, as on a large screen.
        f.resize(f.width(), 1800);
        // Lets the new size take effect before checks that depend on where the widgets lie.
        QApplication::processEvents();
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
        // Everything changed by the switch happens in the open form, so this second pass covers
        // the rearranged fields and not a freshly built window.
        f.yon_sec(QStringLiteral("giden"));
        ERISIM_EKSIKSIZ(&f);
        SEKME_SIRASI_GORSEL(&f);
    }
};

AVELORA_TEST(TstEvrakFormu)
} // namespace tst_evrak_formu

#include "tst_evrak_formu.moc"
