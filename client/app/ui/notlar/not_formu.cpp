/*
 * Builds the dialog for writing a new note or editing a stored one, and turns its fields into the
 * record that is sent. The constructor creates the fields with the defaults of a new note, then
 * doldur overwrites them when a stored note was given. On saving, veri checks and collects the
 * fields, and kaydet_islevi wraps that record into a call on the API client. Whether mevcut holds
 * a note decides the title, the id that goes with the save and the done mark that is kept.
 */
#include "notlar/not_formu.h"

#include "notlar.h"
#include "ortak/bilesenler.h"
#include "oturum.h"
#include "tarih.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

NotFormu::NotFormu(const std::optional<Kayit>& mevcut_, const std::optional<QString>& dosya_id,
                   const std::optional<QString>& kisi_id, QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Notu düzenle") : QStringLiteral("Not yaz"), 560, ust)
{
    mevcut = mevcut_;
    SILME = silme_ayari(QStringLiteral("not_sil"));

    metin = new QPlainTextEdit;
    metin->setPlaceholderText(QStringLiteral("Müvekkil sulh teklifini kabul etmeyeceğini söyledi…"));
    metin->setTabChangesFocus(true);
    // At least eight lines and 30 px; a longer note may have more room when the window grows.
    satir_yuksekligi(metin, NOT_SATIRI);
    metin->setMinimumHeight(metin->minimumHeight() + 30);
    metin->setMaximumHeight(QWIDGETSIZE_MAX);
    govde->addWidget(alan(QStringLiteral("Not"), metin));

    Secenekler turler;
    for (const QString& t : notlar::not_turleri(oturum().liste(QStringLiteral("not_turu"))))
        turler.append({t, t});
    tur = secim_kutusu(turler, std::nullopt, QStringLiteral("not_turu"));
    govde->addWidget(alan(QStringLiteral("Tür"), tur));

    dosya = DosyaSecici::kayit_icin(mevcut, dosya_id);
    // A stored note keeps its own person: the kisi_id argument counts only for a new note, and an
    // empty stored id becomes "no person" rather than an id of "".
    const QString kayitli_kisi = mevcut ? kayit::metin(*mevcut, "kisi_id") : QString();
    kisi = new KisiKutusu(QStringLiteral("Kişi yok"),
                          mevcut ? (kayitli_kisi.isEmpty() ? std::nullopt : std::optional<QString>(kayitli_kisi)) : kisi_id);
    govde->addWidget(yan_yana({alan(QStringLiteral("Dosya"), dosya), alan(QStringLiteral("Kişi"), kisi)}));

    hatirlat = new QCheckBox(QStringLiteral("Hatırlat"));
    tarih = new TarihKutusu;
    tarih->ayarla(tarih::bugun());
    saat = new SaatKutusu;
    saat->ayarla(QTime(9, 0));
    // As high as the boxes beside it, under a blank title, so that it sits on their line.
    hatirlat->setMinimumHeight(saat->sizeHint().height());
    govde->addWidget(yan_yana({alan(QString(), hatirlat), alan(QStringLiteral("Tarih"), tarih), alan(QStringLiteral("Saat"), saat)},
                              {1, 2, 1}));
    auto zamani_ac = [this](bool acik) {
        tarih->setEnabled(acik);
        saat->setEnabled(acik);
    };
    connect(hatirlat, &QCheckBox::toggled, this, zamani_ac);
    // The box starts unticked and toggled fires only on a change, so the first state has to be set
    // by hand.
    zamani_ac(false);

    sabit = new QCheckBox(QStringLiteral("Başa sabitle"));
    ozel = new QCheckBox(QStringLiteral("Yalnız ben görebilirim (dosya paylaşılsa bile)"));
    govde->addWidget(sabit);
    govde->addWidget(ozel);
    govde->addStretch(1);

    // Must come after the connection above: ticking the reminder in doldur is what enables the
    // date and time boxes.
    if (mevcut)
        doldur(*mevcut);
    boyutla();
    metin->setFocus();
}

void NotFormu::doldur(const Kayit& n)
{
    metin->setPlainText(kayit::metin(n, "icerik"));
    // A type missing from the list (removed since, or a colleague's) is added and chosen, so that
    // it is saved back unchanged.
    const QString t = kayit::metin(n, "tur");
    if (!t.isEmpty())
        kutuyu_sec(tur, t);
    // Without a reminder the box stays unticked, and today at 09:00 remains as the proposal should
    // the user tick it.
    if (const std::optional<QDateTime> an = notlar::yerel_hatirlatma(n)) {
        hatirlat->setChecked(true);
        tarih->ayarla(an->date());
        saat->ayarla(an->time());
    }
    sabit->setChecked(kayit::mantik(n, "sabit"));
    ozel->setChecked(kayit::mantik(n, "ozel"));
}

Kayit NotFormu::veri()
{
    // Text made only of spaces and line breaks counts as empty and stops here with the exception.
    const QString yazi_ = metin->toPlainText().trimmed();
    if (yazi_.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Notu yaz."));
    const QString tur_ = kutu_degeri(tur).toString().trimmed();
    Kayit v = Kayit::object();
    v["icerik"] = ss(yazi_);
    v["tur"] = ss(tur_.isEmpty() ? QStringLiteral("Genel") : tur_);
    const std::optional<QString> d = dosya->secili();
    // The selector can also return YENI, which is a choice and not the id of a case file. It is
    // sent as null, like an empty or absent selection.
    v["dosya_id"] = d && !d->isEmpty() && *d != DosyaSecici::YENI ? Kayit(ss(*d)) : Kayit(nullptr);
    const std::optional<QString> k = kisi->secili();
    v["kisi_id"] = k && !k->isEmpty() ? Kayit(ss(*k)) : Kayit(nullptr);
    // The date and time boxes hold values even while disabled, so the tick alone decides: unticked
    // sends null, whatever they show.
    v["hatirlatma"] = hatirlat->isChecked() ? Kayit(ss(notlar::hatirlatma_iso(tarih->date(), saat->time()))) : Kayit(nullptr);
    v["sabit"] = sabit->isChecked();
    v["ozel"] = ozel->isChecked();
    // Done is marked on the card; the form sends back what is stored.
    v["yapildi"] = mevcut ? kayit::mantik(*mevcut, "yapildi") : false;
    return v;
}

FormDiyalogu::KaydetIslevi NotFormu::kaydet_islevi(const Kayit& v)
{
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    // The function holds its own copies of the record and the id, so running it reads nothing from
    // the form. A new note passes no id.
    return [v, id](ApiIstemcisi& api) { return api.not_kaydet(v, id); };
}
