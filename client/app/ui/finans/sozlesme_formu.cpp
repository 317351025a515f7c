/*
 * Edits a fee contract: its clients, case files, fee method, payment plan, instalments and signed
 * document. The constructor builds the fields, connects the selectors and only then lets doldur()
 * fill in an edited contract; gorunurlukleri_yenile() shows the fields that fit the chosen method
 * and plan. Instalments live as table rows, written by taksit_satiri_ekle() and read back by
 * taksit_satirlari(). veri() validates and builds the record, throwing DogrulamaHatasi on bad
 * input, and kaydet_islevi() wraps it for sending. When the dialog closes, done() shows the
 * percentage notice if the answer carries it and settles the document field.
 */
#include "finans/sozlesme_formu.h"

#include "belge/belge_alani.h"
#include "ortak/bilesenler.h"
#include "ortak/coklu_secici.h"
#include "ortak/kancalar.h"
#include "bicim.h"
#include "finans.h"
#include "tarih.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The reference table, plus the edited record's own key when the table does not know it, so
// that opening and saving an older contract keeps its choice.
Secenekler secenekler_ile(Secenekler s, const char* ref_anahtari, const QString& kendi)
{
    // A new contract, or a record without a key, has nothing to preserve and gets the plain table.
    if (kendi.isEmpty())
        return s;
    for (const auto& [anahtar, ad] : s)
        if (anahtar == kendi)
            return s;
    // Appended last, so the known choices keep their order. The label comes from _ad, given the
    // reference table's name and the key.
    s.append({kendi, _ad(ref_anahtari, QString(), kendi)});
    return s;
}

QString sozlesme_metni_ya_da(const std::optional<Kayit>& s, const char* anahtar, const QString& varsayilan)
{
    // A missing record, a missing key and an empty text all lead to the default.
    const QString m = s ? kayit::metin(*s, anahtar) : QString();
    return m.isEmpty() ? varsayilan : m;
}

// "gg.aa.yyyy" as typed in a cell: three numbers separated by full stops forming a real day.
std::optional<QDate> hucre_tarihi(const QString& metin)
{
    // "5.3.2026" gives 5 March 2026, since day and month may have one digit and spaces around each
    // part are trimmed. "5.3" has two parts and is refused.
    const QStringList p = metin.trimmed().split(u'.');
    if (p.size() != 3)
        return std::nullopt;
    bool g = false, a = false, y = false;
    const int gun = p.at(0).trimmed().toInt(&g);
    const int ay = p.at(1).trimmed().toInt(&a);
    const int yil = p.at(2).trimmed().toInt(&y);
    // The year must be typed with four characters: "05.03.26" would otherwise be read as the year
    // 26.
    if (!g || !a || !y || p.at(2).trimmed().size() != 4)
        return std::nullopt;
    // QDate does the calendar check, so "31.02.2026" passes the number tests above and is refused
    // here.
    const QDate d(yil, ay, gun);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Compared in done() with the "kod" of each warning in the save answer.
const QString YUZDE_UYARISI = QStringLiteral("yuzde_sinir_ustu");

} // namespace

SozlesmeFormu::SozlesmeFormu(const std::optional<Kayit>& mevcut_, const QString& kisi_id, QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Sözleşmeyi düzenle") : QStringLiteral("Avukatlık sözleşmesi"), 600, ust)
{
    mevcut = mevcut_;
    SILME = silme_ayari(QStringLiteral("sozlesme_sil"));

    muvekkil_kutusu = new KisiKutusu(QStringLiteral("Müvekkil seç"),
                                     kisi_id.isEmpty() ? std::nullopt : std::optional<QString>(kisi_id));
    muvekkil_kutusu->setAccessibleName(QStringLiteral("Müvekkil(ler)"));
    muvekkiller = new CokluSecici(muvekkil_kutusu);
    muvekkiller->ekle_dugmesi->setAccessibleName(QStringLiteral("Müvekkil ekle"));
    govde->addWidget(alan(QStringLiteral("Müvekkil(ler)"), muvekkiller,
                          QStringLiteral("Birden çok müvekkil ücretten birlikte sorumludur (AK md. 165).")));

    dosya_kutusu = new DosyaSecici(std::nullopt, QStringLiteral("Dosya seç"));
    dosya_kutusu->setAccessibleName(QStringLiteral("Dosya(lar)"));
    dosyalar = new CokluSecici(dosya_kutusu);
    dosyalar->ekle_dugmesi->setAccessibleName(QStringLiteral("Dosya ekle"));
    govde->addWidget(alan(QStringLiteral("Dosya(lar)"), dosyalar));

    tarih = new TarihKutusu;
    tarih->ayarla(tarih::bugun());
    govde->addWidget(alan(QStringLiteral("Sözleşme tarihi"), tarih));

    // The record's own method is read before the selector is built, because the choice must
    // already be among the options when doldur() selects it.
    const QString yontem = sozlesme_metni_ya_da(mevcut, "ucret_yontemi", QStringLiteral("belirli"));
    ucret_yontemi =
        new SegmentSecici(secenekler_ile(finans::ucret_yontemleri(), "ucret_yontemleri", yontem), nullptr, true);
    // The starting choice of a new contract; for an edited one doldur() selects again.
    ucret_yontemi->sec(QStringLiteral("belirli"));
    govde->addWidget(alan(QStringLiteral("Ücret nasıl belirlendi?"), ucret_yontemi));

    tutar = new QLineEdit;
    tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tutar->setPlaceholderText(QStringLiteral("0,00"));
    tutar_alani = alan(QStringLiteral("Tutar (₺)"), tutar);
    yuzde = new QDoubleSpinBox;
    yuzde->setRange(0, 100);
    yuzde->setDecimals(2);
    yuzde->setSuffix(QStringLiteral(" %"));
    yuzde->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    yuzde_alani = alan(QStringLiteral("Yüzde"), yuzde,
                       QStringLiteral("Yüzde ücret dava değerinin %25'ini aşamaz (AK md. 164)."));
    govde->addWidget(yan_yana({tutar_alani, yuzde_alani}));

    const QString plan = sozlesme_metni_ya_da(mevcut, "odeme_plani", QStringLiteral("pesin"));
    odeme_plani = new SegmentSecici(secenekler_ile(finans::odeme_planlari(), "odeme_planlari", plan), nullptr, true);
    odeme_plani->sec(QStringLiteral("pesin"));
    govde->addWidget(alan(QStringLiteral("Nasıl ödenecek?"), odeme_plani));

    taksit_alani = new QWidget;
    taksit_alani->setObjectName(QStringLiteral("saydam"));
    auto* td = new QVBoxLayout(taksit_alani);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(8);
    taksit_sayisi = new QSpinBox;
    taksit_sayisi->setRange(1, 60);
    taksit_sayisi->setValue(3);
    ilk_vade = new TarihKutusu;
    ilk_vade->ayarla(tarih::bugun());
    olustur = new QPushButton(QStringLiteral("Taksitleri oluştur"));
    // Push buttons in a dialog are auto-default, so Enter in a field could press this one and
    // replace the rows; this turns that off.
    olustur->setAutoDefault(false);
    auto* dugme_kabi = new QWidget;
    dugme_kabi->setObjectName(QStringLiteral("saydam"));
    auto* dk = new QVBoxLayout(dugme_kabi);
    dk->setContentsMargins(0, 0, 0, 0);
    dk->setSpacing(4);
    // An empty title line, so that the button stands level with the boxes beside it.
    dk->addWidget(etiket(QStringLiteral("\u00A0"), QStringLiteral("caption-strong")));
    dk->addWidget(olustur);
    td->addWidget(yan_yana({alan(QStringLiteral("Taksit sayısı"), taksit_sayisi), alan(QStringLiteral("İlk vade"), ilk_vade),
                            dugme_kabi}));
    taksitler = new QTableWidget(0, 2);
    taksitler->setHorizontalHeaderLabels({QStringLiteral("Vade (gg.aa.yyyy)"), QStringLiteral("Tutar (₺)")});
    taksitler->setAccessibleName(QStringLiteral("Taksitler"));
    taksitler->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    taksitler->verticalHeader()->setVisible(true);
    taksitler->setFixedHeight(150);
    // Tab leaves the table for the next field instead of walking through the cells.
    taksitler->setTabKeyNavigation(false);
    taksitler->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    td->addWidget(taksitler);
    govde->addWidget(taksit_alani);

    belge = new BelgeAlani(QStringLiteral("İmzalı sözleşmenin taranmış PDF'ini ya da fotoğrafını buraya bırak"));
    govde->addWidget(alan(QStringLiteral("İmzalı sözleşme"), belge));

    ayrinti = new Katlanir;
    aciklama = new QPlainTextEdit;
    aciklama->setTabChangesFocus(true);
    satir_yuksekligi(aciklama, 4);
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Not"), aciklama));
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    // Both selectors share one slot, which looks at their current values and not at what changed.
    // The default selections above were made before these connections, so the explicit call
    // further down sets the first state.
    connect(ucret_yontemi, &SegmentSecici::degisti, this, &SozlesmeFormu::gorunurlukleri_yenile);
    connect(odeme_plani, &SegmentSecici::degisti, this, &SozlesmeFormu::gorunurlukleri_yenile);
    connect(olustur, &QPushButton::clicked, this, &SozlesmeFormu::taksitleri_olustur);

    // Runs after every field exists, since doldur() writes to nearly all of them, the table
    // included.
    if (mevcut)
        doldur(*mevcut);
    gorunurlukleri_yenile();
    muvekkil_kutusu->setFocus();
    boyutla();
}

// Fills the form from a saved contract. Dates and amounts that cannot be read leave their box at
// the constructor's value instead of failing, and instalment rows are appended, so the table has
// to be empty on entry.
void SozlesmeFormu::doldur(const Kayit& s)
{
    muvekkiller->ayarla(kayit::metinler(s, "muvekkiller"), kayit::metinler(s, "muvekkil_adlari"));
    QStringList dosya_adlari;
    for (const QString& ad : kayit::metinler(s, "dosya_adlari"))
        dosya_adlari << bicim::kisa_dosya(ad);
    dosyalar->ayarla(kayit::metinler(s, "dosyalar"), dosya_adlari);
    if (const auto g = tarih::gun_ya_da_yok(kayit::metin(s, "tarih")))
        tarih->ayarla(*g);
    ucret_yontemi->sec(sozlesme_metni_ya_da(s, "ucret_yontemi", QStringLiteral("belirli")));
    if (const auto t = kayit::gercek_belki(s, "tutar"))
        tutar->setText(finans::alan_metni(*t));
    // A contract without a percentage shows 0, and veri() turns 0 back into null, so opening and
    // saving does not invent a rate.
    yuzde->setValue(kayit::gercek_belki(s, "yuzde").value_or(0.0));
    odeme_plani->sec(sozlesme_metni_ya_da(s, "odeme_plani", QStringLiteral("pesin")));
    const Kayit satirlar = kayit::liste(s, "taksitler");
    for (const Kayit& t : satirlar) {
        const QString id = kayit::metin(t, "id");
        const auto m = kayit::gercek_belki(t, "tutar");
        // The id travels with its row, so that veri() can send the instalment back as the same one
        // and not as a new one. An unreadable amount leaves its cell empty.
        taksit_satiri_ekle(tarih::goster(t.is_object() && t.contains("vade") ? t["vade"] : Kayit(nullptr)),
                           m ? finans::alan_metni(*m) : QString(),
                           id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    }
    // A new schedule would start where this one does.
    if (!satirlar.empty()) {
        // The clamp matches the spin box's range: 72 saved instalments put 60 in the box, while
        // all 72 rows stay in the table.
        taksit_sayisi->setValue(std::clamp(int(satirlar.size()), 1, 60));
        if (const auto ilk = tarih::gun_ya_da_yok(kayit::metin(satirlar.front(), "vade")))
            ilk_vade->ayarla(*ilk);
    }
    aciklama->setPlainText(kayit::metin(s, "aciklama"));
    ayrinti->ac(!aciklama->toPlainText().isEmpty());
    const QString b = kayit::metin(s, "belge_id");
    belge->ayarla(b.isEmpty() ? std::nullopt : std::optional<QString>(b));
}

// "belirli" shows the amount, "yuzde" the percentage, "karma" both and "basariya_bagli" the
// amount. Hiding a field does not clear it, so a value survives switching back and forth; veri()
// repeats these conditions to leave hidden values out, and the two must be changed together.
void SozlesmeFormu::gorunurlukleri_yenile()
{
    const QString y = ucret_yontemi->secili();
    tutar_alani->setVisible(y == QLatin1String("belirli") || y == QLatin1String("karma") ||
                            y == QLatin1String("basariya_bagli"));
    yuzde_alani->setVisible(y == QLatin1String("yuzde") || y == QLatin1String("karma"));
    taksit_alani->setVisible(odeme_plani->secili() == QLatin1String("taksitli"));
}

// Appends one row. The id is kept as data on the due-date cell, apart from its text, so editing
// the date does not lose it; a row without an id is a new instalment.
void SozlesmeFormu::taksit_satiri_ekle(const QString& vade, const QString& tutar_, const std::optional<QString>& id)
{
    const int r = taksitler->rowCount();
    taksitler->insertRow(r);
    auto* v = new QTableWidgetItem(vade);
    if (id)
        v->setData(TAKSIT_ID_ROLU, *id);
    taksitler->setItem(r, 0, v);
    auto* t = new QTableWidgetItem(tutar_);
    t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    taksitler->setItem(r, 1, t);
}

void SozlesmeFormu::taksitleri_olustur()
{
    double toplam = 0;
    try {
        // The total is read before anything is removed: a missing or unreadable amount shows the
        // message and leaves the existing rows untouched.
        toplam = *finans::tutar_oku(tutar->text(), QStringLiteral("Önce toplam tutarı"));
    } catch (const DogrulamaHatasi& h) {
        hata_goster(h.cumle);
        return;
    }
    // Takes away the message of an earlier failed attempt, now that the total could be read.
    hata->hide();
    // An empty or unreadable first due date falls back to today.
    const QDate ilk = ilk_vade->deger().value_or(tarih::bugun());
    // The old rows go with their ids: these are new instalments, replacing the old on save.
    taksitler->setRowCount(0);
    // The total is handed over in kuruş and each share is turned back into lira for its cell, so
    // the splitting itself does not work on lira fractions. The rows can still be edited by hand
    // afterwards.
    for (const finans::Taksit& t : finans::taksitleri_olustur(finans::kurus(toplam), taksit_sayisi->value(), ilk))
        taksit_satiri_ekle(tarih::kisa(t.vade), finans::alan_metni(finans::lira(t.kurus)));
}

// Reads the table back into records, stopping with an exception at the first bad row. Each row
// needs a real date, and its amount must parse and not be negative.
Kayit SozlesmeFormu::taksit_satirlari() const
{
    Kayit l = Kayit::array();
    for (int r = 0; r < taksitler->rowCount(); ++r) {
        // item() gives null for a cell that was never set; it is then read as empty text, which
        // fails the date check.
        const QTableWidgetItem* v = taksitler->item(r, 0);
        const QTableWidgetItem* t = taksitler->item(r, 1);
        // Rows count from 0 but the message counts from 1, like the table's row header: a fault in
        // row 0 is reported as "1. taksitin".
        const QString hata_ = QStringLiteral("%1. taksitin vadesini gg.aa.yyyy, tutarını sayı olarak yaz.").arg(r + 1);
        const std::optional<QDate> vade = hucre_tarihi(v ? v->text() : QString());
        if (!vade)
            throw DogrulamaHatasi(hata_);
        std::optional<double> miktar;
        try {
            miktar = bicim::tutar_coz(t ? t->text() : QString());
        } catch (const bicim::TutarHatasi&) {
            throw DogrulamaHatasi(hata_);
        }
        // An instalment is money owed, never money given back.
        if (miktar && *miktar < 0)
            throw DogrulamaHatasi(hata_);
        const QString id = v ? v->data(TAKSIT_ID_ROLU).toString() : QString();
        Kayit k = Kayit::object();
        // A null id marks a new instalment; rows made by taksitleri_olustur() have none.
        k["id"] = id.isEmpty() ? Kayit(nullptr) : Kayit(ss(id));
        k["vade"] = ss(vade->toString(Qt::ISODate));
        // When tutar_coz yields no number without throwing, the instalment goes out with a null
        // amount and is not refused.
        k["tutar"] = miktar ? Kayit(*miktar) : Kayit(nullptr);
        l.push_back(k);
    }
    return l;
}

// Builds the record from the form. Clients are checked first, then the amount, then the instalment
// rows, and the first problem found ends the call with its message.
Kayit SozlesmeFormu::veri()
{
    // Only clients already added to the list count; one merely selected in the box is not
    // included, hence the hint in the message.
    const QStringList kisiler = muvekkiller->degerler();
    if (kisiler.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("En az bir müvekkil ekle (kutudan seç, Ekle'ye bas)."));
    const QString y = ucret_yontemi->secili();
    const bool tutar_var = y == QLatin1String("belirli") || y == QLatin1String("karma") ||
                           y == QLatin1String("basariya_bagli");
    // "basariya_bagli" has an amount box but may leave it empty, so it is in tutar_var and not
    // here. With "yuzde" the amount is not read at all, and text left in the hidden box can
    // neither block saving nor be sent.
    const bool tutar_zorunlu = y == QLatin1String("belirli") || y == QLatin1String("karma");
    const bool yuzde_var = y == QLatin1String("yuzde") || y == QLatin1String("karma");
    std::optional<double> miktar;
    if (tutar_var)
        miktar = finans::tutar_oku(tutar->text(), QStringLiteral("Tutarı"), tutar_zorunlu);
    const QString plan = odeme_plani->secili();

    Kayit v = Kayit::object();
    Kayit m = Kayit::array();
    for (const QString& k : kisiler)
        m.push_back(ss(k));
    v["muvekkiller"] = m;
    Kayit d = Kayit::array();
    for (const QString& k : dosyalar->degerler())
        d.push_back(ss(k));
    v["dosyalar"] = d;
    v["tarih"] = ss(tarih->date().toString(Qt::ISODate));
    v["ucret_yontemi"] = ss(y);
    v["tutar"] = miktar ? Kayit(*miktar) : Kayit(nullptr);
    // Sent only for a method that uses a percentage, and 0 counts as not given: "karma" with 12.5
    // sends 12.5, "belirli" with the same value left in the box sends null.
    v["yuzde"] = yuzde_var && yuzde->value() != 0.0 ? Kayit(yuzde->value()) : Kayit(nullptr);
    v["odeme_plani"] = ss(plan);
    // The rows are read, and so checked, only for the "taksitli" plan. A half-typed row in the
    // hidden table does not stop a contract with another plan from being saved.
    v["taksitler"] = plan == QLatin1String("taksitli") ? taksit_satirlari() : Kayit::array();
    v["aciklama"] = ss(aciklama->toPlainText());
    const std::optional<QString> b = belge->belge_id();
    v["belge_id"] = b ? Kayit(ss(*b)) : Kayit(nullptr);
    return v;
}

FormDiyalogu::KaydetIslevi SozlesmeFormu::kaydet_islevi(const Kayit& v)
{
    // With an id the contract is updated, without one it is new. Record and id are copied into the
    // function, which therefore needs nothing from the form later.
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    return [v, id](ApiIstemcisi& api) { return api.sozlesme_kaydet(v, id); };
}

void SozlesmeFormu::done(int sonuc_kodu)
{
    // sonuc is tested here so that the dereferences below are reached only when there is an
    // answer.
    const bool kaydedildi = sonuc_kodu == QDialog::Accepted && sonuc.has_value();
    // An answer carrying "silindi" comes from deleting the contract, so neither the notice nor the
    // keeping of the document applies.
    if (kaydedildi && !kayit::var(*sonuc, "silindi")) {
        for (const Kayit& u : kayit::liste(*sonuc, "uyarilar"))
            if (kayit::metin(u, "kod") == YUZDE_UYARISI) {
                // The contract is already saved at this point, so this informs and does not
                // refuse. The break keeps it to one notice even if the answer repeats the code.
                yuzde_uyarisi_gosterildi = true;
                kancalar::bilgi(this, QStringLiteral("Yüzde ücret sınırı"),
                                QStringLiteral("Sözleşme kaydedildi. Yüzde usulü ücret, dava değerinin %25'ini aşamaz "
                                               "(Avukatlık Kanunu md. 164). Oranı kontrol et."));
                break;
            }
    }
    // The document field learns the outcome before the base class closes the dialog: true only for
    // a contract that was saved, false after cancelling or deleting.
    belge->bitir(kaydedildi && !kayit::var(*sonuc, "silindi"));
    FormDiyalogu::done(sonuc_kodu);
}

#include "moc_sozlesme_formu.cpp"
