// Screenshots of the real screens with the data of a running server, for checking the look.
//   vitrin-ekranlar --sunucu http://127.0.0.1:PORT --eposta E --parola P --resim klasor [--olcek 1.15] [--moduller] [--yz] [--hesaplama]
// Logs in, then walks through the case files (list, card, form, party conflict) and the
// directory, writing one PNG per step; with --yz also the AI in the editor (the server needs an AI
// provider, e.g. avelora-sahte-yz). Not part of the product.

#include "pencere/ana_pencere.h"
#include "ajanda/sure_formu.h"
#include "ajanda/evrak_formu.h"
#include "ajanda/evrak_sayfasi.h"
#include "ajanda/sureler_sayfasi.h"
#include "ajanda/takvim_formu.h"
#include "ajanda/takvim_sayfasi.h"
#include "baglantilar/baglantilar_sayfasi.h"
#include "baglantilar/ilan_formu.h"
#include "baglantilar/paylasim.h"
#include "baglantilar/topluluk_sayfasi.h"
#include "bugun/bugun_sayfasi.h"
#include "destek/destek_sayfasi.h"
#include "destek/yardim_asistani.h"
#include "api_client.h"
#include "dosya/dosya_formu.h"
#include "dosya/dosyalar_sayfasi.h"
#include "ortak/form.h"
#include "hesap/giris_penceresi.h"
#include "dosya/kisi_secici.h"
#include "moduller.h"
#include "oturum.h"
#include "pencere/pencereler.h"
#include "raporlar.h"
#include "raporlar/raporlar_sayfasi.h"
#include "rehber/rehber_sayfasi.h"
#include "rehber/vekalet_ekrani.h"
#include "finans/finans_sayfasi.h"
#include "finans/kisi_finansi.h"
#include "kutuphane/karar_penceresi.h"
#include "kutuphane/kutuphane_sayfasi.h"
#include "stil.h"
#include "dosya/dosya_karti.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"
#include "yazi/yazi_masasi_sayfasi.h"
#include "yapay_zeka/atiflar.h"
#include "yapay_zeka/duzeltme.h"
#include "yapay_zeka/taslak.h"
#include "yapay_zeka/yz_bandi.h"
#include "ortak/kancalar.h"
#include "hesaplama/hesaplama_penceresi.h"
#include "hesaplama/sonuc_tablosu.h"
#include "notlar/not_formu.h"
#include "notlar/notlar_sayfasi.h"
#include "notlar/not_karti.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QLineEdit>
#include <QDir>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QListWidget>
#include <QMessageBox>
#include <QLocale>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTabWidget>
#include <QDoubleSpinBox>
#include <QPushButton>
#include "ortak/tablolar.h"
#include <QTest>
#include <QTimer>
#include <iostream>

namespace {

QString arguman(const QStringList& a, const QString& ad)
{
    const int i = a.indexOf(ad);
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
}

// Lets queued answers arrive and the screen settle.
void bekle(int ms) { QTest::qWait(ms); }

class Cekici
{
public:
    explicit Cekici(QString klasor) : klasor_(std::move(klasor)) { QDir().mkpath(klasor_); }
    void cek(QWidget* w, const QString& ad)
    {
        const QString yol = QDir(klasor_).filePath(QStringLiteral("%1-%2.png").arg(++sira_).arg(ad));
        w->window()->grab().save(yol);
        std::cout << yol.toStdString() << "\n";
    }

    // The page's export as both files, as "Dışa aktar" would write them.
    void aktar(const disari_aktar::RaporVerisi& r, const QString& ad, bool yatay)
    {
        const QString yol = QDir(klasor_).filePath(ad);
        raporlar::pdf_yaz(yol + QStringLiteral(".pdf"), r.baslik, r.alt_baslik, r.bolumler, yatay);
        raporlar::excel_yaz(yol + QStringLiteral(".xlsx"), r.baslik, r.alt_baslik, r.bolumler);
        std::cout << yol.toStdString() << ".pdf / .xlsx\n";
    }

private:
    QString klasor_;
    int sira_ = 0;
};

// The AI in the editor, when the server has a provider: a correction's preview, the drafting
// dialog, the placed draft with its band, and the statute texts of its citations. Boxes that would
// wait for a click answer at once (the draft replaces the page).
void yz_ekranlari(Cekici& cekici, YaziDuzenleyici* d)
{
    kancalar::Kancalar k = kancalar::etkin();
    k.bilgi = [](QWidget*, const QString& b, const QString& m) { std::cout << "bilgi: " << b.toStdString() << ": " << m.toStdString() << "\n"; };
    k.uyari = k.bilgi;
    k.soru = [](QWidget*, const QString&, const QString&) { return false; };
    kancalar::Degistirici kancalar_(k);

    QTextCursor son(d->sayfa->document());
    son.movePosition(QTextCursor::End);
    son.insertBlock();
    son.insertText(QStringLiteral("Müvekil adına bu dilekce ile itiraz ederiz ."));
    bool goruldu = false;
    yz::duzeltme_sorulari::onizleme() = [&](yz::DuzeltOnizleme& o) {
        o.show();
        bekle(600);
        cekici.cek(&o, QStringLiteral("yz-duzeltme-onizleme"));
        goruldu = true;
        return false;
    };
    yz::yaziyi_duzelt(d, d->sayfa);
    for (int i = 0; i < 60 && !goruldu; ++i)
        bekle(500);
    yz::duzeltme_sorulari::onizleme() = {};

    Secenekler turler;
    try {
        const Kayit durum = oturum().api->yz_durum();
        const Kayit dilekce_turleri = durum.value("dilekce_turleri", Kayit::object());
        for (const auto& [anahtar, ad] : dilekce_turleri.items())
            turler.push_back({qs(anahtar), qs(ad.get<std::string>())});
    } catch (...) {
    }
    yz::TaslakDiyalogu dlg(d, d->dosya() ? std::optional<QString>(kayit::metin(*d->dosya(), "id")) : std::nullopt, turler);
    dlg.anlatim->setPlainText(QStringLiteral(
        "Kiracı müvekkilim, bilirkişi raporunda kira bedelinin emsal kiralara göre yüksek belirlendiğini ve "
        "binanın eksikliklerinin hesaba katılmadığını söylüyor. Rapora itiraz etmek istiyoruz."));
    dlg.show();
    bekle(800);
    cekici.cek(&dlg, QStringLiteral("yz-taslak-diyalogu"));
    dlg.yaz();
    for (int i = 0; i < 60 && !dlg.sonuc; ++i)
        bekle(500);
    if (!dlg.sonuc)
        return;
    d->taslagi_al(*dlg.sonuc);
    bekle(2500);
    cekici.cek(d, QStringLiteral("yz-taslak-bant"));
    d->yapay_zeka_bandi->ayrintilari_ac(true);
    bekle(400);
    cekici.cek(d, QStringLiteral("yz-taslak-ayrintilar"));
    if (yz::MaddeDiyalogu* m = yz::madde_diyalogu_ac(d, yz::taslak_madde_istekleri(d->son_atiflar()))) {
        bekle(2500);
        cekici.cek(m, QStringLiteral("yz-kanun-maddeleri"));
        m->close();
    }
}

} // namespace

// The powers of attorney: the directory's "Vekâletnameler" view, the form of the first power with
// its details open, and the "Vekâletnameler" card of the first case file.
static void vekalet_ekranlari(Cekici& cekici, AnaPencere* ana)
{
    ana->git(QStringLiteral("rehber"));
    bekle(1200);
    auto* rehber = qobject_cast<RehberSayfasi*>(ana->sayfa(QStringLiteral("rehber")));
    if (!rehber)
        return;
    rehber->gorunum_secici->sec(QStringLiteral("vekaletler"));
    emit rehber->gorunum_secici->degisti(QStringLiteral("vekaletler"));
    bekle(1500);
    cekici.cek(ana, QStringLiteral("vekaletnameler"));
    if (rehber->vekaletler->tablo->satir_sayisi() > 0) {
        // The power with its scan, or the first one.
        const Kayit liste = kayit::liste(oturum().api->vekaletnameler(), "vekaletnameler");
        QString id = rehber->vekaletler->tablo->kimlik(0);
        for (const Kayit& v : liste)
            if (!kayit::metin(v, "belge_id").isEmpty())
                id = kayit::metin(v, "id");
        for (const Kayit& v : liste)
            if (kayit::metin(v, "id") == id) {
                VekaletFormu form(v, QString(), QString(), ana);
                form.show();
                form.ayrinti->ac(true);
                bekle(1500);
                cekici.cek(&form, QStringLiteral("vekalet-formu"));
                if (auto* alan = form.findChild<QScrollArea*>()) {
                    alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
                    bekle(300);
                    cekici.cek(&form, QStringLiteral("vekalet-formu-alt"));
                }
                form.reject();
            }
    }
    ana->git(QStringLiteral("dosyalar"));
    bekle(1200);
    auto* dosyalar = qobject_cast<DosyalarSayfasi*>(ana->sayfa(QStringLiteral("dosyalar")));
    if (dosyalar && dosyalar->tablo->satir_sayisi() > 0) {
        emit dosyalar->tablo->satir_acildi(dosyalar->tablo->satir_sayisi() - 1);
        bekle(1500);
        if (auto* kart = dosyalar->findChild<DosyaKarti*>())
            if (auto* alan = kart->findChild<QScrollArea*>(); alan && kart->findChild<VekaletListesi*>()) {
                alan->ensureWidgetVisible(kart->findChild<VekaletListesi*>(), 0, 120);
                bekle(500);
                cekici.cek(ana, QStringLiteral("vekalet-dosya-karti"));
            }
    }
}

static void topluluk_ekranlari(Cekici& cekici, AnaPencere* ana)
{
    ana->git(QStringLiteral("topluluk"));
    bekle(1500);
    auto* s = qobject_cast<ToplulukSayfasi*>(ana->sayfa(QStringLiteral("topluluk")));
    if (!s)
        return;
    cekici.cek(ana, QStringLiteral("topluluk-ilanlar"));
    if (!s->sekmeler)
        return;
    for (const char* sekme : {"uyeler", "benim", "profil"}) {
        s->sekme_sec(QString::fromLatin1(sekme));
        bekle(1200);
        cekici.cek(ana, QStringLiteral("topluluk-%1").arg(QString::fromLatin1(sekme)));
    }
    s->sekme_sec(QStringLiteral("ilanlar"));
    bekle(800);
    if (QDialog* f = s->ilan_formu_ac()) {
        bekle(600);
        cekici.cek(f, QStringLiteral("topluluk-ilan-formu"));
        f->close();
    }
    QDialog* d = topluluk::not_diyalogu_kur(ana, QStringLiteral("Av. Mert Kaya ilanına kısa bir not (isteğe bağlı):"));
    d->show();
    bekle(400);
    cekici.cek(d, QStringLiteral("topluluk-basvuru-notu"));
    delete d;
}

// The calculation window over the first case file: the lawsuit costs (yellow rows hold tariff
// values not yet checked against the official text), then one amount changed by hand (lilac),
// and the enforcement cover calculation.
static void hesaplama_ekranlari(Cekici& cekici, AnaPencere* ana, ApiIstemcisi& api)
{
    std::optional<Kayit> dosya;
    try {
        const Kayit l = kayit::liste(api.dosyalar(), "dosyalar");
        if (!l.empty())
            dosya = api.dosya(kayit::metin(l.at(0), "id"));
    } catch (const std::exception& e) {
        std::cerr << "dosya okunamadı: " << e.what() << "\n";
    }
    HesaplamaPenceresi p(dosya, QStringLiteral("dava"), ana);
    p.show();
    p.hesapla_dugmesi->click();
    bekle(2000);
    cekici.cek(&p, QStringLiteral("hesaplama-dava"));
    if (QTableWidgetItem* h = p.sonuc->tablo->item(0, 1)) {
        h->setText(QStringLiteral("1250.50"));   // as the cell editor commits it
        bekle(300);
        cekici.cek(&p, QStringLiteral("hesaplama-elle"));
    }
    p.sekmeler->setCurrentIndex(3);
    p.icra_asil->setValue(85000);
    p.icra_masraf->setValue(1250);
    p.icra_faiz_baslangic->ayarla(QDate::currentDate().addYears(-1));
    p.hesapla_dugmesi->click();
    bekle(2000);
    cekici.cek(&p, QStringLiteral("hesaplama-icra"));
}

// The decision library: the page with its cards, one decision's window with its links, and the
// "Emsal kararlar" card of the case file it is linked to. A library without decisions first gets
// three, the first linked to the first case file (a demo server only).
void kutuphane_ekranlari(Cekici& cekici, AnaPencere* ana, ApiIstemcisi& api)
{
    try {
        if (kayit::liste(api.kararlar(), "kararlar").empty()) {
            const Kayit dosyalar = kayit::liste(api.dosyalar(), "dosyalar");
            const Kayit k1 = api.karar_kaydet(Kayit{{"mahkeme", "yargitay"}, {"daire", "9. Hukuk Dairesi"},
                {"esas_no", "2024/1234"}, {"karar_no", "2025/567"}, {"karar_tarihi", "2025-03-04"},
                {"baslik", "Fazla mesainin tanıkla ispatı"}, {"etiketler", Kayit::array({"işçi", "ispat"})},
                {"ozet", "Bordroda görünmeyen fazla mesai tanıkla ispatlanabilir; imzalı bordrolar tek başına yetmez. "
                         "İhtirazi kayıt olmaksızın imzalanan bordrolarda gösterilen fazla mesainin ödendiği kabul edilir, "
                         "ancak bordroda görünenden fazlası tanıkla kanıtlanabilir."}});
            api.karar_kaydet(Kayit{{"mahkeme", "danistay"}, {"daire", "10. Daire"}, {"esas_no", "2023/5"},
                {"karar_tarihi", "2024-11-20"}, {"ozet", "İdari işlemin gerekçesi açıkça gösterilmelidir."}});
            api.karar_kaydet(Kayit{{"mahkeme", "bam"}, {"daire", "İstanbul BAM 15. Hukuk Dairesi"}, {"esas_no", "2024/88"},
                {"baslik", "Kira tespitinde hakkaniyet indirimi"}, {"etiketler", Kayit::array({"kira"})},
                {"ozet", "Beş yıllık uzama süresinden sonra kira bedeli emsallere göre belirlenir."}});
            if (!dosyalar.empty())
                api.karar_bagla(kayit::metin(k1, "id"), kayit::metin(dosyalar.at(0), "id"), QStringLiteral("lehe"), true);
        }
    } catch (const std::exception& e) {
        std::cerr << "kararlar hazırlanamadı: " << e.what() << "\n";
    }
    ana->git(QStringLiteral("kutuphane"));
    bekle(1500);
    cekici.cek(ana, QStringLiteral("kutuphane"));
    auto* sayfa = qobject_cast<KutuphaneSayfasi*>(ana->sayfa(QStringLiteral("kutuphane")));
    if (!sayfa || sayfa->gosterilen().empty())
        return;
    QString karar_id, dosya_id;
    for (const Kayit& k : sayfa->gosterilen())
        if (kayit::tam(k, "dosya_sayisi") > 0) {
            karar_id = kayit::metin(k, "id");
            break;
        }
    if (karar_id.isEmpty())
        karar_id = kayit::metin(sayfa->gosterilen().at(0), "id");
    {
        KararPenceresi p(karar_id, ana);
        p.show();
        bekle(1500);
        cekici.cek(&p, QStringLiteral("karar-penceresi"));
        if (p.karar())
            for (const Kayit& b : kayit::liste(*p.karar(), "dosyalar")) {
                dosya_id = kayit::metin(b, "dosya_id");
                break;
            }
    }
    if (dosya_id.isEmpty())
        return;
    ana->git(QStringLiteral("dosyalar"));
    auto* dosyalar = qobject_cast<DosyalarSayfasi*>(ana->sayfa(QStringLiteral("dosyalar")));
    if (!dosyalar)
        return;
    dosyalar->dosya_ac(dosya_id);
    bekle(2000);
    if (auto* kart = dosyalar->findChild<DosyaKarti*>())
        if (auto* alan = kart->findChild<QScrollArea*>()) {
            alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
            bekle(400);
            cekici.cek(ana, QStringLiteral("dosya-karti-emsal-kararlar"));
        }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList a = app.arguments();
    const QString sunucu = arguman(a, QStringLiteral("--sunucu"));
    const QString klasor = arguman(a, QStringLiteral("--resim"));
    if (sunucu.isEmpty() || klasor.isEmpty()) {
        std::cerr << "kullanım: vitrin-ekranlar --sunucu ADRES --eposta E --parola P --resim KLASÖR [--olcek 1.15]\n";
        return 2;
    }
    gorunumu_uygula();

    auto api = std::make_shared<ApiIstemcisi>(sunucu);
    Kayit sonuc;
    try {
        sonuc = giris_sonucu(*api, arguman(a, QStringLiteral("--eposta")), arguman(a, QStringLiteral("--parola")));
    } catch (const std::exception& e) {
        std::cerr << "giriş olmadı: " << e.what() << "\n";
        return 1;
    }
    // The text size is the account's preference, applied when the session opens.
    if (const QString o = arguman(a, QStringLiteral("--olcek")); !o.isEmpty())
        sonuc["tercihler"]["gorunum"]["yazi_boyutu"] = int(o.toDouble() * 100 + 0.5);
    girisi_devral(api, sonuc);
    AnaPencere* ana = pencereler().ana;
    if (!ana)
        return 1;
    ana->resize(1440, 900);
    Cekici cekici(klasor);

    // With --topluluk only the community: its four tabs, the posting form and the note dialog;
    // --topluluk-katil first takes the account out of the community to show the join card.
    if (a.contains(QStringLiteral("--topluluk-katil"))) {
        try {
            api->topluluk_ayril();
        } catch (const std::exception& e) {
            std::cerr << "topluluktan çıkılamadı: " << e.what() << "\n";
        }
        ana->git(QStringLiteral("topluluk"));
        bekle(1500);
        cekici.cek(ana, QStringLiteral("topluluk-katil"));
        return 0;
    }
    if (a.contains(QStringLiteral("--topluluk"))) {
        topluluk_ekranlari(cekici, ana);
        return 0;
    }
    // With --hesaplama only the calculation window.
    if (a.contains(QStringLiteral("--hesaplama"))) {
        hesaplama_ekranlari(cekici, ana, *api);
        return 0;
    }
    // With --notlar only the notes: the page in a wide and a narrow window, the form for a new
    // note and for a note with a reminder.
    if (a.contains(QStringLiteral("--notlar"))) {
        ana->git(QStringLiteral("notlar"));
        bekle(1500);
        cekici.cek(ana, QStringLiteral("notlar-genis"));
        ana->resize(1100, 800);
        bekle(800);
        cekici.cek(ana, QStringLiteral("notlar-dar"));
        ana->resize(1440, 900);
        bekle(400);
        if (auto* s = qobject_cast<NotlarSayfasi*>(ana->sayfa(QStringLiteral("notlar")))) {
            s->filtre_sec(NotlarSayfasi::HATIRLATMALI);
            bekle(1000);
            cekici.cek(ana, QStringLiteral("notlar-hatirlatmali"));
            s->filtre_sec(QString());
            bekle(1000);
            {
                NotFormu f(std::nullopt, std::nullopt, std::nullopt, ana);
                f.show();
                bekle(800);
                cekici.cek(&f, QStringLiteral("not-formu"));
            }
            for (const QPointer<NotKarti>& k : s->kartlar)
                if (k && !kayit::metin(k->kayit(), "hatirlatma").isEmpty()) {
                    NotFormu f(k->kayit(), std::nullopt, std::nullopt, ana);
                    f.show();
                    bekle(800);
                    cekici.cek(&f, QStringLiteral("not-formu-duzenle"));
                    break;
                }
            cekici.aktar(s->rapor(), QStringLiteral("notlar"), false);
        }
        return 0;
    }
    // With --kutuphane only the decision library.
    if (a.contains(QStringLiteral("--kutuphane"))) {
        kutuphane_ekranlari(cekici, ana, *api);
        return 0;
    }
    if (a.contains(QStringLiteral("--vekalet"))) {
        vekalet_ekranlari(cekici, ana);
        return 0;
    }

    // The opening page, as the window shows it and as a whole (below the fold too).
    ana->git(QStringLiteral("bugun"));
    bekle(2000);
    cekici.cek(ana, QStringLiteral("bugun"));
    if (auto* bugun = qobject_cast<BugunSayfasi*>(ana->sayfa(QStringLiteral("bugun"))))
        if (auto* alan = bugun->findChild<QScrollArea*>())
            alan->widget()->grab().save(QDir(klasor).filePath(QStringLiteral("bugun-tamami.png")));

    ana->git(QStringLiteral("dosyalar"));
    bekle(1200);
    cekici.cek(ana, QStringLiteral("dosyalar"));

    auto* dosyalar = qobject_cast<DosyalarSayfasi*>(ana->sayfa(QStringLiteral("dosyalar")));
    if (dosyalar && dosyalar->tablo->satir_sayisi() > 0) {
        emit dosyalar->tablo->satir_acildi(0);
        bekle(1200);
        cekici.cek(ana, QStringLiteral("dosya-karti"));
        // The whole card, below the fold too (the writings section sits under the flow).
        if (auto* kart = dosyalar->findChild<DosyaKarti*>())
            if (auto* alan = kart->findChild<QScrollArea*>())
                alan->widget()->grab().save(QDir(klasor).filePath(QStringLiteral("dosya-karti-tamami.png")));
        cekici.aktar(dosyalar->rapor(), QStringLiteral("dosyalar"), true);
    }

    {
        DosyaFormu form(std::nullopt, ana);
        form.show();
        bekle(800);
        cekici.cek(&form, QStringLiteral("dosya-formu"));
        form.ayrinti->ac(true);
        bekle(300);
        cekici.cek(&form, QStringLiteral("dosya-formu-ayrinti"));
        // A person who is the opposing party elsewhere, added as the client: the conflict warning.
        form.taraflar->muvekkil_kutusu->setChecked(true);
        form.taraflar->arama->setText(QStringLiteral("Mehmet Demir"));
        form.taraflar->ekle();
        bekle(1200);
        cekici.cek(&form, QStringLiteral("taraf-catismasi"));
    }

    ana->git(QStringLiteral("rehber"));
    bekle(1200);
    if (auto* rehber = qobject_cast<RehberSayfasi*>(ana->sayfa(QStringLiteral("rehber")));
        rehber && rehber->liste->count() > 0) {
        rehber->liste->setCurrentRow(0);
        bekle(1000);
        cekici.aktar(rehber->rapor(), QStringLiteral("rehber"), false);
    }
    cekici.cek(ana, QStringLiteral("rehber"));

    // The agenda: the week, the deadlines and their forms, the clash box.
    ana->git(QStringLiteral("takvim"));
    bekle(1200);
    cekici.cek(ana, QStringLiteral("takvim"));
    if (auto* takvim = qobject_cast<TakvimSayfasi*>(ana->sayfa(QStringLiteral("takvim"))))
        cekici.aktar(takvim->rapor(), QStringLiteral("takvim"), false);
    ana->git(QStringLiteral("sureler"));
    bekle(1200);
    cekici.cek(ana, QStringLiteral("sureler"));
    {
        TakvimFormu form(std::nullopt, std::nullopt, std::nullopt, ana);
        form.show();
        form.ayrinti->ac(true);
        bekle(800);
        cekici.cek(&form, QStringLiteral("takvim-formu"));
    }
    {
        SureFormu form(std::nullopt, std::nullopt, ana);
        form.show();
        bekle(1000);
        if (form.alanlar->sablon->count() > 1)
            form.alanlar->sablon->setCurrentIndex(1);
        bekle(1200);
        cekici.cek(&form, QStringLiteral("sure-formu"));
    }
    {
        const Kayit kayit = {{"tur", "Duruşma"}, {"baslangic", "2026-03-12T10:30:00+03:00"}, {"saat_var", true}, {"dosya_id", "1"}};
        const Kayit cakismalar = Kayit::parse(R"([{"baslangic":"2026-03-12T11:00:00+03:00","saat_var":true,"tur":"Duruşma",
            "dosya":"2024/9 · Ankara 1. İş Mahkemesi","dosya_id":"2","yer":"Salon 4"}])");
        auto kutu = cakisma_kutusu(ana, kayit, cakismalar);
        kutu->show();
        bekle(500);
        cekici.cek(kutu.get(), QStringLiteral("cakisma"));
    }

    // Papers: the list, and the form as a notice reading fills it.
    ana->git(QStringLiteral("evrak"));
    bekle(1200);
    cekici.cek(ana, QStringLiteral("evrak"));
    {
        const Kayit okuma = Kayit::parse(R"({"taninmadi":false,"evrak_turu":"Tebligat","baslik":"Gerekçeli karar tebliği",
            "dosya_adaylari":[],"dosya_no":"2026/77","numara_turu":"Esas","karar_no":"2026/140",
            "birim":"İstanbul 3. Asliye Hukuk Mahkemesi","il":"İstanbul","yargi_kolu":"hukuk","duzenlenme_tarihi":"2026-03-06",
            "e_tebligat":true,"muhatap":{"metin":"Av. Deniz Yılmaz"},"zarf_icerigi":"GEREKÇELİ KARAR","ihtar":null,
            "barkod":"20260306123456","sure_onerisi":{"baslik":"İstinaf başvurusu","miktar":2,"birim":"hafta",
            "dayanak":"HMK md. 345","sablon_kodu":"hmk_istinaf","baslangic_tarihi":"2026-03-06","son_gun":null},
            "ocr":false,"durusma":null,"uyarilar":[]})");
        EvrakFormu form(ana, std::nullopt, std::nullopt, okuma);
        form.show();
        bekle(1500);
        cekici.cek(&form, QStringLiteral("evrak-formu-tebligat"));
    }

    // The money desk: its three tabs, and the finance box of a client's card.
    ana->git(QStringLiteral("finans"));
    bekle(1500);
    cekici.cek(ana, QStringLiteral("finans"));
    if (auto* finans = qobject_cast<FinansSayfasi*>(ana->sayfa(QStringLiteral("finans")))) {
        cekici.aktar(finans->rapor(), QStringLiteral("finans"), false);
        finans->sekmeler->setCurrentIndex(FinansSayfasi::SOZLESMELER);
        bekle(500);
        cekici.cek(ana, QStringLiteral("finans-sozlesmeler"));
        finans->sekmeler->setCurrentIndex(FinansSayfasi::BEKLENEN);
        bekle(500);
        cekici.cek(ana, QStringLiteral("finans-beklenen"));
        finans->sekmeler->setCurrentIndex(FinansSayfasi::HAREKETLER);
    }
    ana->git(QStringLiteral("rehber"));
    bekle(1000);
    if (auto* rehber = qobject_cast<RehberSayfasi*>(ana->sayfa(QStringLiteral("rehber")))) {
        // The first person in the list who has money movements.
        for (int r = 0; r < std::min(12, rehber->liste->count()); ++r) {
            rehber->liste->setCurrentRow(r);
            bekle(900);
            if (!rehber->kart->finans->satir_metinleri().isEmpty())
                break;
        }
        rehber->kart->sekmeler->setCurrentWidget(rehber->kart->finans_sekmesi);
        bekle(300);
        cekici.cek(ana, QStringLiteral("rehber-finans"));
    }

    // The writing desk: writings, templates, and an editor on the first writing.
    ana->git(QStringLiteral("yazilar"));
    bekle(1500);
    cekici.cek(ana, QStringLiteral("yazilar"));
    if (auto* yazilar = qobject_cast<YaziMasasiSayfasi*>(ana->sayfa(QStringLiteral("yazilar")))) {
        yazilar->sablonlari_sec(true);
        bekle(1000);
        cekici.cek(ana, QStringLiteral("yazilar-sablonlar"));
        yazilar->sablonlari_sec(false);
        bekle(1000);
        if (yazilar->tablo->satir_sayisi() > 0)
            if (YaziDuzenleyici* d = yazilar->ac(yazilar->tablo->kimlik(0))) {
                d->resize(1180, 900);
                bekle(2500);
                cekici.cek(d, QStringLiteral("yazi-duzenleyici"));
                if (a.contains(QStringLiteral("--yz")))
                    yz_ekranlari(cekici, d);
                yazi_sorulari::kapanis() = [](QWidget*) { return yazi_sorulari::KapanisCevabi::kaydetme; };
                d->close();
                yazi_sorulari::kapanis() = {};
                bekle(300);
            }
    }

    // The support page: the feedback list (the demo has an answered item) and, when the server
    // has an AI provider, one question to the assistant.
    ana->git(QStringLiteral("destek"));
    bekle(1500);
    cekici.cek(ana, QStringLiteral("destek"));
    if (auto* destek = qobject_cast<DestekSayfasi*>(ana->sayfa(QStringLiteral("destek"))))
        if (!destek->asistan->kapali_mi()) {
            destek->asistan->gonder(YardimAsistani::ORNEK_SORULAR().at(0));
            for (int i = 0; i < 120 && destek->asistan->bekliyor(); ++i)
                bekle(500);
            bekle(300);
            cekici.cek(ana, QStringLiteral("destek-asistan"));
        }

    // Connections, and the sharing dialog of each connection (sections for an employee).
    ana->git(QStringLiteral("baglantilar"));
    bekle(1500);
    cekici.cek(ana, QStringLiteral("baglantilar"));
    if (auto* bag = qobject_cast<BaglantilarSayfasi*>(ana->sayfa(QStringLiteral("baglantilar"))); bag && bag->son_cevap())
        for (const Kayit& b : kayit::liste(*bag->son_cevap(), "baglantilar")) {
            const Kayit kisi = kayit::alt(b, "kisi");
            KisiyePaylas d(kisi, ana);
            d.show();
            bekle(1500);
            cekici.cek(&d, QStringLiteral("paylasim-") + kayit::metin(kisi, "tur"));
        }
    if (dosyalar && dosyalar->kart->dosya() && !kayit::mantik(*dosyalar->kart->dosya(), "paylasilan")) {
        DosyayiPaylas d(*dosyalar->kart->dosya(), ana);
        d.show();
        bekle(1500);
        cekici.cek(&d, QStringLiteral("dosyayi-paylas"));
    }

    // Every other module page as it stands, for a look at the empty states and stand-ins.
    if (a.contains(QStringLiteral("--moduller")))
        for (const Modul& m : MODULLER()) {
            if (m.anahtar == QLatin1String("bugun") || m.anahtar == QLatin1String("dosyalar") || m.anahtar == QLatin1String("rehber") ||
                m.anahtar == QLatin1String("takvim") || m.anahtar == QLatin1String("sureler") ||
                m.anahtar == QLatin1String("evrak") || m.anahtar == QLatin1String("finans") ||
                m.anahtar == QLatin1String("yazilar") || m.anahtar == QLatin1String("baglantilar"))
                continue;
            ana->git(m.anahtar);
            bekle(400);
            cekici.cek(ana, QStringLiteral("modul-") + m.anahtar);
            // The reports page is longer than the window: its last cards too.
            if (auto* sayfa = ana->findChild<RaporlarSayfasi*>(); sayfa && m.anahtar == QLatin1String("raporlar"))
                if (auto* kaydirma = sayfa->findChild<QScrollArea*>()) {
                    kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum());
                    bekle(200);
                    cekici.cek(ana, QStringLiteral("modul-raporlar-alt"));
                }
        }
    return 0;
}
