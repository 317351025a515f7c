/*
 * Collects one money movement of a fixed kind and turns it into the record that is saved. The
 * constructor settles the kind, builds the fields it needs and fills them from an edited movement.
 * For a received fee, a change of client runs taksitleri_iste(), whose answer lets
 * taksitleri_uygula() rebuild the instalment list, and picking an instalment may fill the amount
 * through taksit_secildi(). veri() checks the input and builds the record, and kaydet_islevi()
 * wraps that record in the call that sends it.
 */
#include "finans/para_hareketi_formu.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "finans.h"
#include "oturum.h"
#include "tarih.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QString hareket_turu_sec(const QString& tur, const std::optional<Kayit>& mevcut)
{
    // An edited record with an empty kind falls back to the kind the opener asked for.
    const QString kendi = mevcut ? kayit::metin(*mevcut, "tur") : QString();
    return kendi.isEmpty() ? tur : kendi;
}

QString hareket_basligi(const QString& tur)
{
    const finans::HareketTuru* t = finans::hareket_turu(tur);
    return t ? t->etiket : QStringLiteral("Para hareketi");
}

Kayit metin_ya_da_null(const std::optional<QString>& s)
{
    return s && !s->isEmpty() ? Kayit(ss(*s)) : Kayit(nullptr);
}

} // namespace

// The kind is worked out twice because the base class needs its title before the member `tur`
// exists. It then decides which optional fields are built: masraf_turu and taksit stay null for
// other kinds, so later code tests the pointer and not the kind.
ParaHareketiFormu::ParaHareketiFormu(const QString& tur_, const std::optional<Kayit>& mevcut_, const QString& kisi_id,
                                     const QString& dosya_id, QWidget* ust)
    : FormDiyalogu(hareket_basligi(hareket_turu_sec(tur_, mevcut_)), 560, ust), tur(hareket_turu_sec(tur_, mevcut_))
{
    mevcut = mevcut_;
    SILME = silme_ayari(QStringLiteral("hareket_sil"));

    const finans::HareketTuru* t = finans::hareket_turu(tur);
    aciklama_satiri = etiket(t ? t->aciklama : QString(), QStringLiteral("body"), true, true);
    aciklama_satiri->setVisible(t != nullptr);
    govde->addWidget(aciklama_satiri);

    // The record's own client and case file win over the ones the opener suggests.
    QString kisi = kisi_id;
    // Replaced even by an empty value: an edited movement without a client opens with none
    // selected, whatever kisi_id says.
    if (mevcut)
        kisi = kayit::metin(*mevcut, "muvekkil_kisi_id");
    muvekkil = new KisiKutusu(QStringLiteral("Müvekkil seç"),
                              kisi.isEmpty() ? std::nullopt : std::optional<QString>(kisi));
    dosya = DosyaSecici::kayit_icin(mevcut, dosya_id.isEmpty() ? std::nullopt : std::optional<QString>(dosya_id));
    govde->addWidget(yan_yana({alan(QStringLiteral("Müvekkil"), muvekkil), alan(QStringLiteral("Dosya"), dosya)}));

    tutar = new QLineEdit;
    tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tutar->setPlaceholderText(QStringLiteral("0,00"));
    tarih = new TarihKutusu;
    tarih->ayarla(tarih::bugun());
    govde->addWidget(yan_yana({alan(QStringLiteral("Tutar (₺)"), tutar), alan(QStringLiteral("Tarih"), tarih)}));

    if (tur == QLatin1String("masraf_yapildi")) {
        masraf_turu = liste_kutusu(QStringLiteral("masraf_turu"), QStringLiteral("Seç"));
        govde->addWidget(alan(QStringLiteral("Masraf türü"), masraf_turu));
    }

    if (tur == QLatin1String("ucret_alindi")) {
        taksit = new QComboBox;
        taksit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        taksit->addItem(QStringLiteral("Taksite bağlama"));
        govde->addWidget(alan(QStringLiteral("Taksit"), taksit,
                              QStringLiteral("Bir taksidin ödemesiyse seç. Tutarın tamamı ödenmezse kalanı beklenen "
                                             "ödemelerde kalır.")));
        // Connected once the first entry is in place, so filling the fresh box triggers nothing.
        connect(taksit, &QComboBox::currentIndexChanged, this, &ParaHareketiFormu::taksit_secildi);
        connect(muvekkil, &Secici::currentIndexChanged, this, &ParaHareketiFormu::taksitleri_iste);
    }

    ayrinti = new Katlanir;
    makbuz_no = new QLineEdit;
    makbuz_no->setPlaceholderText(QStringLiteral("SM2026000000123"));
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Makbuz no"), makbuz_no,
                                     QStringLiteral("Program e-SMM kesmez; kestiğin makbuzu not et.")));
    aciklama = new QPlainTextEdit;
    aciklama->setTabChangesFocus(true);
    satir_yuksekligi(aciklama, 4);
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Not"), aciklama));
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    // The saved amount is in its box before the first instalment request goes out below, so a
    // later instalment choice finds the box filled and taksit_secildi() leaves it alone.
    if (mevcut) {
        if (const auto m = kayit::gercek_belki(*mevcut, "tutar"))
            tutar->setText(finans::alan_metni(*m));
        if (const auto g = tarih::gun_ya_da_yok(kayit::metin(*mevcut, "tarih")))
            tarih->ayarla(*g);
        if (masraf_turu)
            kutuyu_sec(masraf_turu, kayit::metin(*mevcut, "masraf_turu"));
        makbuz_no->setText(kayit::metin(*mevcut, "makbuz_no"));
        aciklama->setPlainText(kayit::metin(*mevcut, "aciklama"));
        // The folded part opens by itself when it holds something, so a saved receipt number or
        // note is not overlooked.
        ayrinti->ac(!makbuz_no->text().isEmpty() || !aciklama->toPlainText().isEmpty());
    }
    // A pre-selected client's instalments are asked for at once; the directory's arrival then
    // selects the same client and asks nothing new.
    if (taksit)
        taksitleri_iste();
    tutar->setFocus();
    boyutla();
}

void ParaHareketiFormu::taksitleri_iste()
{
    // soruldu_ is needed beside the stored client: at the start sorulan_kisi_ is unset, which
    // equals "no client selected", and without the flag that first round would be taken for a
    // repeat.
    const std::optional<QString> kisi = muvekkil->secili();
    if (soruldu_ && kisi == sorulan_kisi_)
        return;
    soruldu_ = true;
    sorulan_kisi_ = kisi;
    // Whatever is still on its way was asked for another client and must not rebuild the list.
    const quint64 sira = ++taksit_sirasi_;
    if (!kisi) {
        // With no client there is nothing to ask the server; an empty object leaves just the
        // "Taksite bağlama" entry.
        taksitleri_uygula(Kayit::object());
        return;
    }
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    const QString id = *kisi;
    calistir(
        this, [api, id] { return api->beklenen_odemeler(id); },
        [this, sira](Kayit c) {
            if (sira == taksit_sirasi_)
                taksitleri_uygula(c);
        },
        // A failed request leaves the list as it was.
        [](const Hata&) {});
}

void ParaHareketiFormu::taksitleri_uygula(const Kayit& cevap)
{
    if (!taksit)
        return;
    // Read before clear(), which drops the selection. The id sits in Qt::UserRole, the role that
    // currentData() and findData() use by default.
    const QString onceki = taksit->currentData().toString();
    {
        // A rebuilt list is no choice of the user's: the amount stays as it is.
        const QSignalBlocker engel(taksit);
        taksit->clear();
        taksit->addItem(QStringLiteral("Taksite bağlama"));
    }
    // Each item arrives whole (text, id and remaining amount) in one insertion, so that an opener
    // that selects its instalment as soon as it is inserted finds everything in place.
    auto* model = qobject_cast<QStandardItemModel*>(taksit->model());
    // The blocker's scope has ended here, so a selection made by an opener during an insertion
    // still reaches taksit_secildi(). An entry without an id is skipped, since it could neither be
    // found again nor saved as a link.
    for (const Kayit& b : kayit::liste(cevap, "taksitler")) {
        const QString id = kayit::metin(b, "id");
        if (id.isEmpty())
            continue;
        auto* oge = new QStandardItem(finans::taksit_etiketi(b));
        oge->setData(id, Qt::UserRole);
        oge->setData(finans::kalan_tutar(b), KALAN_ROLU);
        model->appendRow(oge);
    }
    // The earlier choice again when the new list holds it and nothing else was chosen meanwhile.
    if (!onceki.isEmpty() && taksit->currentIndex() <= 0) {
        const int i = taksit->findData(onceki);
        // Index 0 is the "no instalment" entry and -1 means not found, so neither counts as the
        // earlier choice. The blocker keeps this restoring step from filling the amount.
        if (i > 0) {
            const QSignalBlocker engel(taksit);
            taksit->setCurrentIndex(i);
        }
    }
}

void ParaHareketiFormu::taksit_secildi(int i)
{
    if (i <= 0 || !tutar->text().trimmed().isEmpty())
        return;   // a typed amount is the user's
    // With an empty amount box, picking an instalment that has 2500 left writes 2500 into it. If
    // the box already holds 1000, the return above keeps 1000, which then stands as a part
    // payment.
    const QVariant kalan = taksit->itemData(i, KALAN_ROLU);
    if (kalan.isValid())
        tutar->setText(finans::alan_metni(kalan.toDouble()));
}

Kayit ParaHareketiFormu::veri()
{
    // A client is compulsory for every kind except "karsi_vekalet_ucreti", where the record goes
    // out with a null client instead.
    const std::optional<QString> kisi = muvekkil->secili();
    if (!kisi && tur != QLatin1String("karsi_vekalet_ucreti"))
        throw DogrulamaHatasi(QStringLiteral("Müvekkili seç."));
    // Dereferenced without a check: this relies on tutar_oku either returning a number or throwing
    // when it is called without its third argument.
    const double miktar = *finans::tutar_oku(tutar->text());
    const std::optional<QString> d = dosya->secili();

    Kayit v = Kayit::object();
    v["tur"] = ss(tur);
    v["tutar"] = miktar;
    v["tarih"] = ss(tarih->date().toString(Qt::ISODate));
    v["muvekkil_kisi_id"] = metin_ya_da_null(kisi);
    // YENI is the selector's marker for a new case file and no real id, so it is sent as null,
    // like an empty selection.
    v["dosya_id"] = d && *d != DosyaSecici::YENI ? Kayit(ss(*d)) : Kayit(nullptr);
    v["taksit_id"] = taksit && taksit->currentIndex() > 0 ? metin_ya_da_null(taksit->currentData().toString())
                                                         : Kayit(nullptr);
    // The form has no field for the contract, so the edited movement's link is carried over here;
    // without this line saving would send null in its place.
    v["sozlesme_id"] = mevcut && kayit::var(*mevcut, "sozlesme_id") ? (*mevcut)["sozlesme_id"] : Kayit(nullptr);
    v["masraf_turu"] = masraf_turu ? metin_ya_da_null(kutu_degeri(masraf_turu).toString()) : Kayit(nullptr);
    v["makbuz_no"] = ss(makbuz_no->text().trimmed());
    v["aciklama"] = ss(aciklama->toPlainText());
    return v;
}

FormDiyalogu::KaydetIslevi ParaHareketiFormu::kaydet_islevi(const Kayit& v)
{
    // An unset id marks a new movement. The record and the id are captured by value, so the
    // returned function does not depend on the form's fields when it runs.
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    return [v, id](ApiIstemcisi& api) { return api.hareket_kaydet(v, id); };
}

#include "moc_para_hareketi_formu.cpp"
