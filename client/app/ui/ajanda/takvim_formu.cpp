/*
 * Edits one calendar entry and, once it is saved, reports the entries that clash with it. doldur()
 * puts an existing record into the fields, veri() checks and collects them, and kaydet_islevi()
 * turns the result into the server call while keeping a copy in gonderilen_. done() takes the
 * clashes from the server's answer and hands them, with that copy, to the replaceable
 * cakisma_gosterici() after the form has closed. By default this is cakisma_uyarisi(), which runs
 * the box built by cakisma_kutusu() and passes the chosen hearing to the function held by
 * mazeret_yazisi_ac().
 */
#include "ajanda/takvim_formu.h"

#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "tarih.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QList<std::pair<std::optional<int>, QString>>& HATIRLATMALAR()
{
    // The numbers are minutes before the start: 1440 is 24 × 60, 10080 is 7 × 1440. The entry
    // without a number must stay first, because the form uses the first caption for its empty
    // choice.
    static const QList<std::pair<std::optional<int>, QString>> h = {
        {std::nullopt, "Hatırlatma yok"}, {60, "1 saat önce"}, {1440, "1 gün önce"}, {2880, "2 gün önce"}, {10080, "1 hafta önce"}};
    return h;
}

namespace {

// The local start of an entry; invalid when it cannot be read.
QDateTime takvim_yerel_baslangic(const Kayit& k)
{
    // A start with an offset is converted to this computer's zone: "2026-03-02T07:00:00Z" becomes
    // 10:00 where the offset is +03:00.
    const QDateTime an = QDateTime::fromString(kayit::metin(k, "baslangic"), Qt::ISODate);
    return an.isValid() ? an.toLocalTime() : QDateTime();
}

// Local time with its offset, as the server stores starts ("2026-03-02T10:00:00+03:00").
QString takvim_yerel_iso(const QDateTime& an)
{
    // Qt writes no offset for a plain local time, so the value is first given the fixed offset
    // that holds at that very moment, daylight saving included.
    return an.toOffsetFromUtc(an.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace

QString saat_metni(const Kayit& kayit)
{
    // A record without the field counts as having a time. Entries without one are stored at
    // midnight by veri(), so formatting their start would show a false "00:00".
    if (!kayit::mantik(kayit, "saat_var", true))
        return QStringLiteral("gün boyu");
    const QDateTime an = takvim_yerel_baslangic(kayit);
    return an.isValid() ? an.toString(QStringLiteral("HH:mm")) : QStringLiteral("—");
}

TakvimFormu::TakvimFormu(const std::optional<Kayit>& mevcut_, const std::optional<QString>& dosya_id,
                         const std::optional<QDate>& gun_onerisi, QWidget* ust)
    : FormDiyalogu(mevcut_ ? QStringLiteral("Takvim kaydını düzenle") : QStringLiteral("Takvime ekle"), 560, ust)
{
    // Must be set before the case-file selector is made and before the end of the constructor,
    // which both read it.
    mevcut = mevcut_;
    SILME = silme_ayari(QStringLiteral("takvim_sil"));

    tur = liste_kutusu(QStringLiteral("takvim_turu"));
    dosya = DosyaSecici::kayit_icin(mevcut, dosya_id);
    govde->addWidget(yan_yana({alan(QStringLiteral("Ne var?"), tur), alan(QStringLiteral("Dosya"), dosya)}, {1, 2}));

    tarih = new TarihKutusu;
    // The suggested day counts for a new entry only. An existing one starts from today here, and
    // doldur() then puts in its own day if that can be read.
    tarih->ayarla(gun_onerisi && !mevcut ? *gun_onerisi : tarih::bugun());
    saat = new SaatKutusu;
    tum_gun = new QCheckBox(QStringLiteral("Saati belli değil"));
    // As high as the boxes beside it, so that it sits on their line.
    tum_gun->setMinimumHeight(saat->sizeHint().height());
    // An empty title keeps the box on the line of the date and time boxes.
    govde->addWidget(yan_yana({alan(QStringLiteral("Tarih"), tarih), alan(QStringLiteral("Saat"), saat),
                               alan(QString(), tum_gun)},
                              {2, 1, 2}));

    yer = new QLineEdit;
    yer->setPlaceholderText(QStringLiteral("Duruşma salonu 3"));
    govde->addWidget(alan(QStringLiteral("Yer"), yer));

    ayrinti = new Katlanir;
    Secenekler katilimlar;
    const Kayit ref = kayit::alt(oturum().referans, "katilim_sekilleri");
    for (auto it = ref.begin(); it != ref.end(); ++it)
        katilimlar.append({qs(it.key()), kayit::deger_metni(it.value())});
    katilim = secim_kutusu(katilimlar, QStringLiteral("Belirtilmedi"));
    Secenekler hatirlatmalar;
    // The entry without minutes is left out of the choices, since it serves as the caption of the
    // empty one. The keys are the minutes as text, such as "1440", which veri() turns back into a
    // number.
    for (const auto& [dakika, ad] : HATIRLATMALAR())
        if (dakika)
            hatirlatmalar.append({QString::number(*dakika), ad});
    hatirlat = secim_kutusu(hatirlatmalar, HATIRLATMALAR().first().second);
    ayrinti->alanlar->addWidget(yan_yana({alan(QStringLiteral("Katılım"), katilim), alan(QStringLiteral("Hatırlat"), hatirlat)}));
    aciklama = new QPlainTextEdit;
    aciklama->setTabChangesFocus(true);
    satir_yuksekligi(aciklama);
    ayrinti->alanlar->addWidget(alan(QStringLiteral("Not"), aciklama));
    tamamlandi = new QCheckBox(QStringLiteral("Tamamlandı"));
    ayrinti->alanlar->addWidget(tamamlandi);
    govde->addWidget(ayrinti);
    govde->addStretch(1);

    // Connected before doldur() runs, so that ticking the box for a stored entry without a time
    // also disables the time field.
    connect(tum_gun, &QCheckBox::toggled, saat, [this](bool acik) { saat->setEnabled(!acik); });
    if (mevcut)
        doldur(*mevcut);
    tur->setFocus();
    // Comes last, after doldur() has decided whether the details are open.
    boyutla();
}

void TakvimFormu::doldur(const Kayit& k)
{
    // A type no longer in the list is added and chosen, so that it is saved back unchanged.
    kutuyu_sec(tur, kayit::metin(k, "tur"));
    const QDateTime an = takvim_yerel_baslangic(k);
    // With an unreadable start the fields keep the values they were created with.
    if (an.isValid()) {
        tarih->ayarla(an.date());
        saat->ayarla(an.time());
    }
    tum_gun->setChecked(!kayit::mantik(k, "saat_var", true));
    yer->setText(kayit::metin(k, "yer"));
    kutuyu_sec(katilim, kayit::metin(k, "katilim"));
    kutuyu_sec(hatirlat, kayit::metin(k, "hatirlatma_dakika"));
    aciklama->setPlainText(kayit::metin(k, "aciklama"));
    tamamlandi->setChecked(kayit::mantik(k, "tamamlandi", false));
    // The folded part opens when the entry is completed or one of its three other fields is
    // filled, so that stored details are not overlooked.
    bool acik = tamamlandi->isChecked();
    for (const char* a : {"katilim", "hatirlatma_dakika", "aciklama"})
        acik = acik || !kayit::bosluk(k, a);
    ayrinti->ac(acik);
}

// Collects the fields into the record to be sent; it throws when no type is chosen, before
// anything is built.
Kayit TakvimFormu::veri()
{
    const QString tur_ = kutu_degeri(tur).toString().trimmed();
    if (tur_.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Ne olduğunu seç (ör. Duruşma)."));
    const bool saatli = !tum_gun->isChecked();
    // Without a time the start is local midnight and saat_var is false: 2 March 2026 is sent as
    // "2026-03-02T00:00:00+03:00" where that offset applies. Readers must look at saat_var before
    // they trust the hour.
    const QDateTime an(tarih->date(), saatli ? saat->time() : QTime(0, 0), Qt::LocalTime);
    const QVariant katilim_ = kutu_degeri(katilim);
    const QVariant hatirlat_ = kutu_degeri(hatirlat);
    Kayit v = Kayit::object();
    v["tur"] = ss(tur_);
    const std::optional<QString> d = dosya->secili();
    // The selector's YENI value is a marker and not the id of a case file, so it is sent as null,
    // like no selection.
    v["dosya_id"] = d && *d != DosyaSecici::YENI ? Kayit(ss(*d)) : Kayit(nullptr);
    v["baslangic"] = ss(takvim_yerel_iso(an));
    v["saat_var"] = saatli;
    v["yer"] = ss(yer->text().trimmed());
    // An empty choice is sent as null instead of an empty text; the reminder below follows the
    // same rule and is otherwise sent as a number.
    v["katilim"] = katilim_.isValid() && !katilim_.toString().isEmpty() ? Kayit(ss(katilim_.toString())) : Kayit(nullptr);
    v["hatirlatma_dakika"] = hatirlat_.isValid() && !hatirlat_.toString().isEmpty() ? Kayit(hatirlat_.toString().toInt()) : Kayit(nullptr);
    v["aciklama"] = ss(aciklama->toPlainText());
    v["tamamlandi"] = tamamlandi->isChecked();
    return v;
}

FormDiyalogu::KaydetIslevi TakvimFormu::kaydet_islevi(const Kayit& v)
{
    // Kept for done(), which needs the entry as it was sent to describe the clash.
    gonderilen_ = v;
    std::optional<QString> id;
    if (mevcut)
        id = kayit::metin(*mevcut, "id");
    // The record and the id are captured by value, so the call does not depend on the form or on
    // the caller's reference. A new entry has no id.
    return [v, id](ApiIstemcisi& api) { return api.takvim_kaydet(v, id); };
}

void TakvimFormu::done(int sonuc_kodu)
{
    // The base class closes the form first; clashes matter only when it was accepted and the
    // server's answer is there.
    FormDiyalogu::done(sonuc_kodu);
    if (sonuc_kodu != QDialog::Accepted || !sonuc)
        return;
    const Kayit cakismalar = kayit::liste(*sonuc, "cakismalar");
    if (cakismalar.empty())
        return;
    // After the form has closed and its opener has moved on, over the form's parent.
    QPointer<QWidget> ust = parentWidget();
    // The timer's context decides whether the box still appears: if the parent is destroyed before
    // the timer fires, the call is dropped. A form without a parent uses the application instead,
    // and the box then gets a null parent.
    QObject* baglam = ust ? static_cast<QObject*>(ust.data()) : static_cast<QObject*>(qApp);
    // Copied out of the member because the form may already be destroyed when the lambda runs.
    const Kayit kayit = gonderilen_;
    QTimer::singleShot(0, baglam, [ust, kayit, cakismalar] { cakisma_gosterici()(ust, kayit, cakismalar); });
}

// ---- Clash box -------------------------------------------------------------------------------

MazeretAcici& mazeret_yazisi_ac()
{
    // Empty until a function is assigned through the returned reference; as long as it is, the
    // clash box offers no petition.
    static MazeretAcici acici;
    return acici;
}

std::function<void(QWidget*, const Kayit&, const Kayit&)>& cakisma_gosterici()
{
    // Starts with the message box and is returned by reference, so another display can be put in
    // its place; done() reads it only when the clash is shown.
    static std::function<void(QWidget*, const Kayit&, const Kayit&)> gosterici = cakisma_uyarisi;
    return gosterici;
}

namespace {

QString cakisma_satiri(const Kayit& c)
{
    const QString dosya = kayit::metin(c, "dosya");
    // Gives a line such as "• 10:30 Duruşma · dosyasız · Salon 3"; the place and its separator are
    // left out when there is none.
    QString s = QStringLiteral("• ") + saat_metni(c) + u' ' + kayit::metin(c, "tur") + QStringLiteral(" · ") +
                (dosya.isEmpty() ? QStringLiteral("dosyasız") : dosya);
    const QString yer = kayit::metin(c, "yer");
    if (!yer.isEmpty())
        s += QStringLiteral(" · ") + yer;
    return s;
}

} // namespace

// Builds the box without running it and gives it to the caller, so its texts and buttons can be
// looked at without a modal loop.
std::unique_ptr<QMessageBox> cakisma_kutusu(QWidget* ust, const Kayit& kayit, const Kayit& cakismalar)
{
    QStringList satirlar{saat_metni(kayit) + u' ' + kayit::metin(kayit, "tur") +
                             QStringLiteral(" ile aynı gün, yakın saatte başka kayıt var:"),
                         QString()};
    for (const Kayit& c : cakismalar)
        satirlar << cakisma_satiri(c);
    auto kutu = kancalar::mesaj_kutusu(ust, kancalar::KutuTuru::uyari, QStringLiteral("Çakışma"), satirlar.join(u'\n'));
    // Clears the ready-made buttons, so that the box has only those added below.
    kutu->setStandardButtons(QMessageBox::NoButton);
    // Only the first clash is ever offered a petition.
    const Kayit ilk = cakismalar.is_array() && !cakismalar.empty() ? cakismalar.front() : Kayit::object();
    const bool dilekce = static_cast<bool>(mazeret_yazisi_ac());
    QList<QPushButton*> mazeretler;
    // A petition needs a court to go to, so each of the two buttons appears only when its own
    // entry has a case file and a function to open the petition is set.
    if (dilekce && !kayit::metin(kayit, "dosya_id").isEmpty()) {
        auto* b = kutu->addButton(QStringLiteral("Bu kaydın mahkemesine mazeret"), QMessageBox::ActionRole);
        // cakisma_uyarisi() recognises the pressed button by this object name, not by its caption;
        // the two places must be changed together.
        b->setObjectName(QStringLiteral("mazeret_bu"));
        mazeretler << b;
    }
    if (dilekce && !kayit::metin(ilk, "dosya_id").isEmpty()) {
        auto* b = kutu->addButton(QStringLiteral("Diğer duruşmanın mahkemesine mazeret"), QMessageBox::ActionRole);
        b->setObjectName(QStringLiteral("mazeret_diger"));
        mazeretler << b;
    }
    // The note speaks of the petition: only beside a button that prepares one.
    if (!mazeretler.isEmpty())
        kutu->setInformativeText(QStringLiteral("Duruşmalardan birine katılamayacaksan o mahkemeye mazeret dilekçesi "
                                                "verebilirsin. Taslak Yazı masasında açılır; kontrol edip düzenlersin."));
    QPushButton* tamam = kutu->addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    tamam->setObjectName(QStringLiteral("tamam"));
    // Both Enter and Escape lead to "Tamam", so closing the box from the keyboard does not start a
    // petition by accident.
    kutu->setDefaultButton(tamam);
    kutu->setEscapeButton(tamam);
    for (QAbstractButton* b : kutu->buttons())
        b->setIcon(QIcon());
    return kutu;
}

void cakisma_uyarisi(QWidget* ust, const Kayit& kayit, const Kayit& cakismalar)
{
    auto kutu = cakisma_kutusu(ust, kayit, cakismalar);
    kutu->exec();
    const QAbstractButton* secilen = kutu->clickedButton();
    const MazeretAcici acici = mazeret_yazisi_ac();
    // Nothing follows when no button was pressed, no function is set or there is no clash whose
    // first entry could be used. "Tamam" gets past this check but matches neither name below.
    if (!secilen || !acici || cakismalar.empty())
        return;
    const Kayit ilk = cakismalar.front();
    if (secilen->objectName() == QLatin1String("mazeret_bu")) {
        // The second argument is the hearing whose court gets the petition, the third the one it
        // clashes with; the other branch passes the two in reverse.
        acici(ust, kayit, ilk);
    } else if (secilen->objectName() == QLatin1String("mazeret_diger")) {
        // The saved entry as the other hearing, without a label: the petition reads it.
        const Kayit diger = {{"baslangic", kayit.value("baslangic", Kayit(nullptr))},
                             {"saat_var", kayit::mantik(kayit, "saat_var", true)},
                             {"tur", kayit.value("tur", Kayit(""))},
                             {"dosya_id", kayit.value("dosya_id", Kayit(nullptr))},
                             {"yer", kayit.value("yer", Kayit(""))}};
        acici(ust, ilk, diger);
    }
}

#include "moc_takvim_formu.cpp"
