/*
 * Draws the lawyers' community page and sends what the user does there to the server. yenile asks
 * for the user's status and keeps it in durum_; _ciz then rebuilds the body as a join card or as
 * the member view, whose tabs _sekme_yukle fills. Status answers are matched against durum_sirasi_
 * and tab or search answers against sekme_sirasi_, so an answer that a newer request has overtaken
 * is dropped. Buttons on the cards go through _eylem, which runs one call and then reloads, so the
 * cards show the server's state instead of a local guess. Saving the profile is the exception: its
 * answer is itself the new status and goes straight to _ciz.
 */
#include "baglantilar/topluluk_sayfasi.h"

#include "baglantilar/ilan_formu.h"

#include "api_client.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace topluluk_ic {

const QString BASLIK = QStringLiteral("Topluluk");
const QString ILAN_BASLIGI = QStringLiteral("Tevkil ilanı");

// The keys are the values sekme_ can take, and the list order is the order handed to the selector.
// _sekme_yukle names "profil", "uyeler" and "ilanlar" and treats any other key as "benim", so a
// new tab needs its own branch there or it will load the user's own postings.
const Secenekler& SEKMELER()
{
    static const Secenekler s = {{QStringLiteral("ilanlar"), QStringLiteral("Tevkil ilanları")},
                                 {QStringLiteral("uyeler"), QStringLiteral("Meslektaşlar")},
                                 {QStringLiteral("benim"), QStringLiteral("İlanlarım ve başvurularım")},
                                 {QStringLiteral("profil"), QStringLiteral("Profilim")}};
    return s;
}

// A reference code table as key → name, in reference order.
Secenekler referans_tablosu(const char* anahtar)
{
    Secenekler s;
    // Held in a local so that begin and end come from the same object for the whole loop.
    const Kayit t = kayit::alt(oturum().referans, anahtar);
    for (auto it = t.begin(); it != t.end(); ++it)
        s.append({qs(it.key()), kayit::deger_metni(it.value())});
    return s;
}

// Body text is largely written by other members, such as notes, introductions and descriptions.
// Plain text format makes a label show "<b>" as typed instead of letting Qt detect and render it
// as markup.
QLabel* govde_metni(const QString& metin)
{
    QLabel* e = etiket(metin, QStringLiteral("body"), false, true);
    e->setTextFormat(Qt::PlainText);
    e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return e;
}

// Plain text for the same reason as govde_metni: bar names, places and error messages land here
// unescaped.
QLabel* ikincil_satir(const QString& metin)
{
    QLabel* e = etiket(metin, QStringLiteral("caption"), true, true);
    e->setTextFormat(Qt::PlainText);
    return e;
}

// An explicit ikon_rengi wins; without one the icon is "on-brand" on a primary button and "ink" on
// the rest. The leave button uses this to get a "sure-ink" icon without being primary. The button
// has no parent until the caller puts it into a layout.
QPushButton* dugme(const QString& metin, const QString& ikon_adi = {}, bool birincil = false,
                   const QString& ikon_rengi = {})
{
    auto* b = new QPushButton(metin);
    if (birincil)
        b->setObjectName(QStringLiteral("birincil"));
    if (!ikon_adi.isEmpty())
        b->setIcon(ikon(ikon_adi, !ikon_rengi.isEmpty() ? ikon_rengi
                                  : birincil        ? QStringLiteral("on-brand")
                                                    : QStringLiteral("ink")));
    b->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(b);
    return b;
}

// A card: optional avatar on the left, the text column, the right column on the right.
struct KartParcalari
{
    // The struct owns nothing. `metin` and `sag` are layouts inside `kart`, and `kart` has no
    // parent until the caller adds it to a layout or returns it to someone who does.
    QFrame* kart = nullptr;
    QVBoxLayout* metin = nullptr;
    QVBoxLayout* sag = nullptr;
};

// The text column has stretch 1 and takes the spare width, while the right column keeps what its
// chips and buttons need. The card's own layout must stay a QHBoxLayout with the picture at index
// 0: _basvuru_karti casts to it and inserts a placeholder there.
KartParcalari kart_yap(QLabel* resim = nullptr)
{
    KartParcalari p;
    p.kart = new QFrame;
    p.kart->setObjectName(QStringLiteral("kart"));
    auto* yatay = new QHBoxLayout(p.kart);
    yatay->setContentsMargins(14, 12, 14, 12);
    yatay->setSpacing(12);
    if (resim)
        yatay->addWidget(resim, 0, Qt::AlignTop);
    p.metin = new QVBoxLayout;
    p.metin->setSpacing(3);
    yatay->addLayout(p.metin, 1);
    p.sag = new QVBoxLayout;
    p.sag->setSpacing(6);
    p.sag->setAlignment(Qt::AlignTop | Qt::AlignRight);
    yatay->addLayout(p.sag);
    return p;
}

// Titles contain the task text a member typed, hence plain text here too.
QLabel* baslik_etiketi(const QString& metin)
{
    QLabel* e = etiket(metin, QStringLiteral("body-strong"), false, true);
    e->setTextFormat(Qt::PlainText);
    return e;
}

// Status chips of postings and applications: (text, colour category).
std::pair<QString, QString> ilan_durumu(const QString& durum)
{
    if (durum == QLatin1String("acik"))
        return {QStringLiteral("açık"), QStringLiteral("takvim")};
    if (durum == QLatin1String("atandi"))
        return {QStringLiteral("atandı"), QStringLiteral("evrak")};
    if (durum == QLatin1String("kapandi"))
        return {QStringLiteral("kapandı"), QStringLiteral("notr")};
    // A state not listed above is shown as the server sent it, in the neutral colour, so the chip
    // is not left without text.
    return {durum, QStringLiteral("notr")};
}

// Kept apart from ilan_durumu because the same code reads differently for the applicant: "acik" is
// "açık" on a posting but "bekliyor" on an application, and "kapandi" also covers someone else
// having been chosen.
std::pair<QString, QString> basvuru_durumu(const QString& durum)
{
    if (durum == QLatin1String("secildin"))
        return {QStringLiteral("seçildin"), QStringLiteral("evrak")};
    if (durum == QLatin1String("acik"))
        return {QStringLiteral("bekliyor"), QStringLiteral("takvim")};
    if (durum == QLatin1String("kapandi"))
        return {QStringLiteral("ilan kapandı ya da başkası seçildi"), QStringLiteral("notr")};
    return {durum, QStringLiteral("notr")};
}

// The object name tells the chips of a card apart, for example "durum" from "ucret". It is set
// after cip() and so replaces any name given there.
QLabel* adli_cip(const QString& metin, const QString& kategori, const QString& nesne_adi)
{
    QLabel* c = cip(metin, kategori);
    c->setObjectName(nesne_adi);
    return c;
}

} // namespace topluluk_ic


// ---------------------------------------------------------------------------------------------
// Display rules

namespace topluluk {

// The title comes first and blank name parts are left out, so a missing surname leaves no trailing
// space and a record without either name still yields "Av.".
QString ad(const Kayit& kisi)
{
    QStringList parcalar = {QStringLiteral("Av.")};
    for (const char* k : {"ad", "soyad"})
        if (const QString p = kayit::metin(kisi, k).trimmed(); !p.isEmpty())
            parcalar << p;
    return parcalar.join(QLatin1Char(' '));
}

// Gives the short date, the weekday name and, when saat_var is set, the time. For instance 22:30
// UTC read at UTC+3 becomes 01:30 on the following day, and the weekday moves with it because both
// are taken from the converted value.
QString is_zamani(const QString& iso, bool saat_var)
{
    // Text with a "Z" or an offset gives a value that is not in local time and may be converted
    // below. Text without one is read as local time and stays as it is.
    QDateTime an = QDateTime::fromString(iso.trimmed(), Qt::ISODate);
    if (!an.isValid()) {
        // A bare day still shows as a day.
        const QDate g = QDate::fromString(iso.trimmed().left(10), Qt::ISODate);
        // With no readable day in the first ten characters, the text goes back unchanged, so the
        // reader sees what was stored instead of a blank.
        if (!g.isValid())
            return iso;
        // Built in local time, so the conversion below does not apply and the day stays the one
        // that was read.
        an = QDateTime(g, QTime(0, 0));
    }
    // A task with a time is shown in local time. A task without one is a day, stored as that
    // day's midnight where it was posted: converting it would move it to the day before for
    // anyone west of there, so its day is taken as written.
    if (saat_var && an.timeSpec() != Qt::LocalTime)
        an = an.toLocalTime();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so minus 1 gives the list positions 0 to
    // 6. GUNLER must therefore hold seven names starting with Monday.
    QString metin = tarih::kisa(an.date()) + QLatin1Char(' ') + tarih::GUNLER().at(an.date().dayOfWeek() - 1);
    if (saat_var)
        metin += QLatin1Char(' ') + an.time().toString(QStringLiteral("HH:mm"));
    return metin;
}

// Goes from the narrowest place to the widest and skips blanks, so a posting with only a district
// and a province gives two parts and one separator. The result is empty when nothing is filled in,
// and the callers then add no row.
QString yer_satiri(const Kayit& ilan)
{
    QStringList parcalar;
    for (const char* k : {"yer", "ilce", "il"}) {
        const QString p = kayit::metin(ilan, k).trimmed();
        if (!p.isEmpty())
            parcalar << p;
    }
    return parcalar.join(QStringLiteral(" · "));
}

QLabel* avatar(const Kayit& kisi, int piksel)
{
    auto* e = new QLabel;
    e->setFixedSize(piksel, piksel);
    QPixmap resim;
    const QString foto = kayit::metin(kisi, "foto");
    // Two cases end in the picture drawn from the name: no photo at all, and a photo whose bytes
    // do not give a pixmap. Testing the pixmap instead of the text covers both.
    if (!foto.isEmpty())
        resim = foto_pixmap(QByteArray::fromBase64(foto.toLatin1()), piksel);
    if (resim.isNull())
        resim = avatar_pixmap(kayit::metin(kisi, "ad"), kayit::metin(kisi, "soyad"), piksel);
    e->setPixmap(resim);
    // A picture of the person beside their name: nothing extra to read out.
    e->setAccessibleName(ad(kisi));
    return e;
}

// Builds the dialog without running it; not_sor runs it and reads the note afterwards.
QDialog* not_diyalogu_kur(QWidget* ust, const QString& etiket_metni)
{
    auto* d = new QDialog(ust);
    d->setWindowTitle(QStringLiteral("Tevkil ilanına başvur"));
    d->resize(500, 260);
    auto* duzen = new QVBoxLayout(d);
    duzen->setContentsMargins(20, 18, 20, 16);
    duzen->setSpacing(10);
    QLabel* e = etiket(etiket_metni, QStringLiteral("body"), false, true);
    e->setTextFormat(Qt::PlainText);
    duzen->addWidget(e);
    auto* alan = new QPlainTextEdit;
    // not_sor looks the field up by this name and uses the result without a null test, so the two
    // names must change together.
    alan->setObjectName(QStringLiteral("basvuru_notu"));
    // Tab leaves the field instead of inserting a tab, which lets a keyboard user reach the two
    // buttons.
    alan->setTabChangesFocus(true);
    alan->setAccessibleName(QStringLiteral("Başvuru notu"));
    alan->setAccessibleDescription(etiket_metni);
    e->setBuddy(alan);
    duzen->addWidget(alan, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    QPushButton* vazgec = topluluk_ic::dugme(QStringLiteral("Vazgeç"));
    QPushButton* tamam = topluluk_ic::dugme(QStringLiteral(" Başvur"), QStringLiteral("paper-plane-tilt"), true);
    tamam->setToolTip(QStringLiteral("Ctrl+Enter"));
    alt->addWidget(vazgec);
    alt->addWidget(tamam);
    duzen->addLayout(alt);
    QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
    // Enter writes a new line in the note; Ctrl+Enter sends it.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        QObject::connect(new QShortcut(k, d), &QShortcut::activated, d, &QDialog::accept);
    alan->setFocus();
    return d;
}

// Returns a reference to the one static function object, so assigning to the result installs a
// replacement for the dialog. While it is empty, not_sor shows the real dialog.
NotSorusu& not_sorusu()
{
    static NotSorusu s;
    return s;
}

// The two outcomes stay distinct: nullopt means the user backed out, while an empty string means
// she applied without a note. _basvur stops on the first and goes ahead on the second.
std::optional<QString> not_sor(QWidget* ust, const QString& etiket_metni)
{
    if (not_sorusu())
        return not_sorusu()(ust, etiket_metni);
    // exec runs its own event loop, in which the parent can be destroyed and take the dialog with
    // it. The QPointer then becomes null, and the check after exec keeps the note from being read
    // out of a deleted dialog.
    QPointer<QDialog> d = not_diyalogu_kur(ust, etiket_metni);
    const bool kabul = d->exec() == QDialog::Accepted;
    if (!d)
        return std::nullopt;
    // The text must be copied out before the delete, since the field dies with its dialog.
    const QString sonuc = d->findChild<QPlainTextEdit*>(QStringLiteral("basvuru_notu"))->toPlainText();
    delete d;
    if (!kabul)
        return std::nullopt;
    return sonuc;
}

} // namespace topluluk

// ---------------------------------------------------------------------------------------------
// Profile form

ToplulukProfilFormu::ToplulukProfilFormu(const Kayit& profil, QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    // Stored area codes are compared with the keys of the reference table. Boxes are made from the
    // table, so the table decides what can be offered and what veri() can return.
    const QStringList secili = kayit::metinler(profil, "alanlar");
    auto* izgara_kabi = new QWidget;
    izgara_kabi->setObjectName(QStringLiteral("saydam"));
    auto* izgara = new QGridLayout(izgara_kabi);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setHorizontalSpacing(16);
    izgara->setVerticalSpacing(6);
    const Secenekler alanlar = topluluk_ic::referans_tablosu("topluluk_alanlari");
    // Three columns, filled down each column so the reference order reads top to bottom.
    const int satir_sayisi = int((alanlar.size() + 2) / 3);
    // With 10 areas satir_sayisi is (10 + 2) / 3 = 4, so entry 5 lands in row 5 % 4 = 1, column 5
    // / 4 = 1, and entry 9 in row 1, column 2. Rounding up keeps the column number from passing 2.
    for (int i = 0; i < alanlar.size(); ++i) {
        auto* k = new QCheckBox(alanlar[i].second);
        // The code travels with the box because the label is display text; veri() reads this
        // property back.
        k->setProperty("kod", alanlar[i].first);
        k->setChecked(secili.contains(alanlar[i].first));
        k->setAccessibleDescription(QStringLiteral("Çalışma alanı; en çok 5 seçilir"));
        // Connected after setChecked, so restoring the stored choice does not run the limit over a
        // half-built list of boxes.
        connect(k, &QCheckBox::toggled, this, &ToplulukProfilFormu::alan_siniri);
        alan_kutulari << k;
        izgara->addWidget(k, satir_sayisi ? i % satir_sayisi : 0, satir_sayisi ? i / satir_sayisi : 0);
    }
    // Equal stretch is given to three columns even when there are too few areas to fill them, so
    // the widths do not depend on the number of areas.
    for (int s = 0; s < 3; ++s)
        izgara->setColumnStretch(s, 1);
    d->addWidget(alan(QStringLiteral("Çalışma alanların (en çok 5)"), izgara_kabi));
    // The boxes ticked while building reported nothing, so a profile that already has five areas
    // needs this first pass to lock the others.
    alan_siniri();

    il = secim_kutusu(topluluk_ic::referans_tablosu("iller"), QStringLiteral("İl seç"));
    alan_adi_ver(il, QStringLiteral("Çalıştığın il"));
    // The province of the community profile comes first. The account's own province is a default
    // for someone who has not set one here, and with neither the box stays on its "İl seç" entry.
    QString il_kodu = kayit::metin(profil, "il_kodu");
    if (il_kodu.isEmpty())
        il_kodu = kayit::metin(oturum().profil, "il_kodu");
    if (!il_kodu.isEmpty())
        kutuyu_sec(il, il_kodu);
    d->addWidget(alan(QStringLiteral("Çalıştığın il"), il));

    hakkinda = new QPlainTextEdit;
    hakkinda->setTabChangesFocus(true);
    hakkinda->setPlaceholderText(QStringLiteral("ör. 10 yıldır iş ve aile hukukunda çalışıyorum; Bakırköy ve Kartal "
                                                "adliyelerinde tevkil alırım."));
    hakkinda->setPlainText(kayit::metin(profil, "hakkinda"));
    satir_yuksekligi(hakkinda, 4);
    hakkinda->setAccessibleName(QStringLiteral("Kısa tanıtım"));
    hakkinda->setAccessibleDescription(
        QStringLiteral("En çok 400 karakter. Reklam değil, meslektaşların için kısa bilgi. E-posta, telefon ve adresin "
                       "görünmez."));
    auto* tanitim = new QWidget;
    tanitim->setObjectName(QStringLiteral("saydam"));
    auto* td = new QVBoxLayout(tanitim);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(2);
    td->addWidget(hakkinda);
    sayac = etiket(QString(), QStringLiteral("caption"), true);
    sayac->setAlignment(Qt::AlignRight);
    td->addWidget(sayac);
    // Connected after setPlainText, so loading the stored text does not reach the counter, which
    // is created later than that text.
    connect(hakkinda, &QPlainTextEdit::textChanged, this, &ToplulukProfilFormu::sayaci_yaz);
    // Writes the first count by hand, since the loaded text was not reported.
    sayaci_yaz();
    d->addWidget(alan(QStringLiteral("Kısa tanıtım (en çok 400 karakter)"), tanitim,
                      QStringLiteral("Reklam değil, meslektaşların için kısa bilgi. E-posta, telefon ve adresin görünmez.")));
}

// Counts the ticks, then disables the unticked boxes once there are five. Ticked boxes stay
// enabled, otherwise the user could not give one up: going from five to four enables the whole
// list again. A stored profile with more than five also stays editable downwards.
void ToplulukProfilFormu::alan_siniri()
{
    int isaretli = 0;
    for (QCheckBox* k : alan_kutulari)
        isaretli += k->isChecked();
    for (QCheckBox* k : alan_kutulari)
        k->setEnabled(k->isChecked() || isaretli < 5);
}

// Counts Unicode code points, not the UTF-16 units of QString::size: an emoji outside the basic
// plane is 1 here and 2 there. The text is trimmed exactly as veri() trims it, so the number
// describes what is sent.
int ToplulukProfilFormu::tanitim_uzunlugu() const
{
    return int(hakkinda->toPlainText().trimmed().toUcs4().size());
}

void ToplulukProfilFormu::sayaci_yaz()
{
    const int n = tanitim_uzunlugu();
    sayac->setText(QStringLiteral("%1/%2").arg(n).arg(topluluk::TANITIM_SINIRI));
    // Reaching the limit exactly is still allowed; sorun() uses the same comparison, so the
    // counter turns red in just the cases where saving is refused.
    const bool asti = n > topluluk::TANITIM_SINIRI;
    // The empty style sheet takes the warning colour off again once the text is short enough.
    sayac->setStyleSheet(asti ? QStringLiteral("color: %1;").arg(renk(QStringLiteral("sure-ink"))) : QString());
    // Colour alone tells a screen reader nothing, so the accessible name states the limit when it
    // is passed. It spells out 400, as do other texts of the form, while the test uses
    // TANITIM_SINIRI: change them together.
    sayac->setAccessibleName(asti ? QStringLiteral("Kısa tanıtım %1 karakter, sınır 400").arg(n)
                                  : QStringLiteral("Kısa tanıtım %1 karakter").arg(n));
}

// Returns a message ready to show, or nullopt when the form may be saved. The field itself does
// not stop long input, so _profili_kaydet has to ask here before it sends anything.
std::optional<QString> ToplulukProfilFormu::sorun() const
{
    const int n = tanitim_uzunlugu();
    if (n > topluluk::TANITIM_SINIRI)
        return QStringLiteral("Kısa tanıtım en çok 400 karakter olabilir; şu an %1 karakter. Biraz kısaltıp yeniden dene.")
            .arg(n);
    return std::nullopt;
}

// Builds the record for topluluk_profil_kaydet. The area codes come in the order of the boxes,
// which is the order of the reference table, and not in the order of ticking.
Kayit ToplulukProfilFormu::veri() const
{
    Kayit alanlar = Kayit::array();
    for (QCheckBox* k : alan_kutulari)
        if (k->isChecked())
            alanlar.push_back(ss(k->property("kod").toString()));
    const QVariant il_kodu = kutu_degeri(il);
    Kayit v = Kayit::object();
    v["alanlar"] = alanlar;
    // The "İl seç" entry yields an invalid or empty value; it is sent as JSON null, so "no
    // province" does not look like a province with an empty code.
    v["il_kodu"] = il_kodu.isValid() && !il_kodu.toString().isEmpty() ? Kayit(ss(il_kodu.toString())) : Kayit(nullptr);
    v["hakkinda"] = ss(hakkinda->toPlainText().trimmed());
    return v;
}

// ---------------------------------------------------------------------------------------------
// Page

ToplulukSayfasi::ToplulukSayfasi(QWidget* ust) : QWidget(ust)
{
    // Only the frame is built here. Nothing is requested until the page is first shown, when
    // showEvent calls yenile.
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto* ic = new QWidget;
    ic->setObjectName(QStringLiteral("saydam"));
    auto* sutun = new QVBoxLayout(ic);
    sutun->setContentsMargins(0, 0, 8, 0);
    sutun->setSpacing(bosluk("space-4"));
    giris = etiket(QStringLiteral("Doğrulanmış avukatların kapalı ağı: meslektaşını bul, başka şehirdeki ya da adliyedeki "
                                  "işin için tevkil ilanı ver. Topluluk halka açık değildir; yalnız üyeler birbirini "
                                  "görür."),
                   QStringLiteral("body"), true, true);
    sutun->addWidget(giris);
    auto* govde = new QWidget;
    govde->setObjectName(QStringLiteral("saydam"));
    // _ciz empties and refills this layout, while the introduction above sits outside it and
    // survives each redraw.
    govde_ = new QVBoxLayout(govde);
    govde_->setContentsMargins(0, 0, 0, 0);
    govde_->setSpacing(bosluk("space-4"));
    sutun->addWidget(govde, 1);
    sutun->addStretch(0);
    d->addWidget(_kaydirilabilir(ic));
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They are passed over because a reload rebuilds the page and would discard a profile
// form being filled in; showing the page from within the program does reload it.
void ToplulukSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        yenile();
}

// Fetches the status and redraws the page from it. It serves the first showing, the retry button
// and the reload after leaving the community.
void ToplulukSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    // Without a server there is nothing to load.
    if (!api)
        return;
    // Two calls in a row take, say, 4 and 5. The answer to 4 then finds 5 in durum_sirasi_ and is
    // dropped, whichever arrives first. _profili_kaydet draws from the same counter, so a save and
    // a reload also overtake one another.
    const quint64 sira = ++durum_sirasi_;
    calistir(
        this, [api] { return api->topluluk_profil(); },
        [this, sira](Kayit cevap) {
            if (sira != durum_sirasi_)
                return;
            durum_ = std::move(cevap);
            _ciz();
        },
        [this, sira](const Hata& h) {
            // A failure of an overtaken request is dropped as well; a warning about it would
            // contradict the newer answer on the page.
            if (sira != durum_sirasi_)
                return;
            // The page keeps what it shows; a page that never loaded offers a retry.
            if (durum_.is_null()) {
                // Also removes the row left by an earlier failed attempt, so repeated retries do
                // not stack up.
                duzeni_bosalt(govde_);
                auto* satir = new QWidget;
                satir->setObjectName(QStringLiteral("saydam"));
                auto* y = new QHBoxLayout(satir);
                y->setContentsMargins(0, 0, 0, 0);
                QLabel* e = topluluk_ic::ikincil_satir(QStringLiteral("Topluluk yüklenemedi: ") + gosterilecek_metin(h));
                yukleniyor_etiketi = e;
                y->addWidget(e, 1);
                QPushButton* t = topluluk_ic::dugme(QStringLiteral(" Tekrar dene"), QStringLiteral("arrow-clockwise"));
                tekrar_dugmesi = t;
                // Without a status it is not known whether to draw the join card or the tabs, so
                // this retry loads the status and not a tab.
                connect(t, &QPushButton::clicked, this, &ToplulukSayfasi::yenile);
                y->addWidget(t);
                govde_->addWidget(satir);
            }
            kancalar::uyari(this, topluluk_ic::BASLIK, gosterilecek_metin(h));
        });
}

// Expects durum_ to be set already and makes no status request of its own. Everything in the body
// is rebuilt, so pointers into the old body must not be used after this call.
void ToplulukSayfasi::_ciz()
{
    // Any tab answer still on its way belongs to the page that is being replaced.
    ++sekme_sirasi_;
    duzeni_bosalt(govde_);
    // The old tab layout belonged to the body just emptied. Null tells sekme_sec and _sekme_yukle
    // that there is no tab area, which remains so while the join card is shown.
    sekme_duzeni_ = nullptr;
    if (kayit::mantik(durum_, "uye"))
        _uye_gorunumu();
    else
        _katil_karti();
}

// The tests go from the broadest bar to the narrowest: a user who is no lawyer is told so and not
// sent to account verification, a lawyer without verification is told about that, and only someone
// who passes both gets the form.
void ToplulukSayfasi::_katil_karti()
{
    auto* kart = new Kart(QStringLiteral("Topluluğa katıl"), true);
    katil_karti = kart;
    if (!kayit::mantik(durum_, "avukat")) {
        kart->icerik->addWidget(topluluk_ic::govde_metni(QStringLiteral("Topluluk yalnız avukatlara açık.")));
    } else if (!kayit::mantik(durum_, "dogrulandi")) {
        kart->icerik->addWidget(topluluk_ic::govde_metni(
            QStringLiteral("Topluluğa yalnız hesabı doğrulanmış avukatlar katılabilir; böylece listedeki herkesin "
                           "gerçekten avukat olduğu bilinir. Hesap doğrulaması (baro ve sicil kontrolü) yakında "
                           "Ayarlar > Hesabım'dan yapılabilecek.")));
    } else {
        kart->icerik->addWidget(topluluk_ic::govde_metni(
            QStringLiteral("Katılmak isteğe bağlıdır; istediğin an çıkabilirsin. Meslektaşların adını, baronu, ilini, "
                           "çalışma alanlarını, kısa tanıtımını ve fotoğrafını görür. E-posta, telefon ve adresin "
                           "görünmez.")));
        // Filled from the profile in the status, so any values the server already returned need
        // not be entered again.
        auto* form = new ToplulukProfilFormu(kayit::alt(durum_, "profil"));
        profil_formu = form;
        kart->icerik->addWidget(form);
        auto* alt = new QHBoxLayout;
        alt->addStretch(1);
        QPushButton* b = topluluk_ic::dugme(QStringLiteral(" Topluluğa katıl"), QStringLiteral("handshake"), true);
        katil_dugmesi = b;
        // Joining and saving are the same request. Whether the user is now a member is read from
        // "uye" in the answer, which makes _ciz draw the tabs instead of this card.
        connect(b, &QPushButton::clicked, this, [this, b] { _profili_kaydet(b); });
        alt->addWidget(b);
        kart->icerik->addLayout(alt);
    }
    govde_->addWidget(kart);
    govde_->addStretch(1);
}

// Draws the tab row and an empty tab area, then lets _sekme_yukle fill that area. The tab area has
// to exist before that last call, which returns at once without it.
void ToplulukSayfasi::_uye_gorunumu()
{
    auto* satir = new QWidget;
    satir->setObjectName(QStringLiteral("saydam"));
    auto* y = new QHBoxLayout(satir);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(12);
    auto* s = new SegmentSecici(topluluk_ic::SEKMELER());
    sekmeler = s;
    for (const auto& [anahtar, ad] : topluluk_ic::SEKMELER())
        if (QToolButton* b = s->dugme(anahtar))
            b->setAccessibleDescription(QStringLiteral("Topluluk sekmesi"));
    // sekme_ outlives the redraw, so saving on the profile tab comes back to the profile tab. It
    // is selected before the signal is connected, so restoring it does not start a load besides
    // the one at the end.
    s->sec(sekme_);
    connect(s, &SegmentSecici::degisti, this, &ToplulukSayfasi::sekme_sec);
    y->addWidget(s, 1);
    QPushButton* ver = topluluk_ic::dugme(QStringLiteral(" İlan ver"), QStringLiteral("megaphone"), true);
    ilan_ver_dugmesi = ver;
    connect(ver, &QPushButton::clicked, this, [this] { ilan_formu_ac(); });
    y->addWidget(ver, 0, Qt::AlignVCenter);
    govde_->addWidget(satir);

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("saydam"));
    sekme_icerigi = icerik;
    sekme_duzeni_ = new QVBoxLayout(icerik);
    sekme_duzeni_->setContentsMargins(0, 0, 0, 0);
    sekme_duzeni_->setSpacing(8);
    govde_->addWidget(icerik);
    govde_->addStretch(1);
    _sekme_yukle();
}

// Called both by the selector and by code, as after a new posting. An unknown key changes nothing;
// otherwise it would be stored and loaded as the user's own postings.
void ToplulukSayfasi::sekme_sec(const QString& anahtar)
{
    bool bilinen = false;
    for (const auto& s : topluluk_ic::SEKMELER())
        bilinen = bilinen || s.first == anahtar;
    if (!bilinen)
        return;
    sekme_ = anahtar;
    // The selector only needs to follow when the tab was chosen by code. After a click it already
    // shows this key and is not set again.
    if (sekmeler && sekmeler->secili() != anahtar)
        sekmeler->sec(anahtar);
    // Without a tab area the key is just remembered, and _uye_gorunumu opens that tab when it is
    // drawn.
    if (sekme_duzeni_)
        _sekme_yukle();
}

// Remembers the label so that _yukleme_basarisiz can turn this same line into the failure text.
// `yer` is the whole tab area or just the member list, depending on what is loading.
void ToplulukSayfasi::_yukleniyor(QVBoxLayout* yer)
{
    QLabel* e = topluluk_ic::ikincil_satir(QStringLiteral("Yükleniyor…"));
    e->setObjectName(QStringLiteral("yukleniyor"));
    yukleniyor_etiketi = e;
    yer->addWidget(e);
}

void ToplulukSayfasi::_yukleme_basarisiz(const QString& metin)
{
    // The tab must not stay on "Yükleniyor…": the failure and a way to try again take its place.
    if (yukleniyor_etiketi)
        yukleniyor_etiketi->setText(QStringLiteral("Yüklenemedi: ") + metin);
    // tekrar_dugmesi also guards against a second button; the loads reset it to null together with
    // the label.
    if (yukleniyor_etiketi && !tekrar_dugmesi) {
        QWidget* kap = yukleniyor_etiketi->parentWidget();
        QPushButton* t = topluluk_ic::dugme(QStringLiteral(" Tekrar dene"), QStringLiteral("arrow-clockwise"));
        tekrar_dugmesi = t;
        // On the members tab just the search is repeated, because _sekme_yukle would rebuild the
        // search row and lose the typed text and the filters. The tab is looked up at the time of
        // the click.
        connect(t, &QPushButton::clicked, this, [this] {
            if (sekme_ == QLatin1String("uyeler"))
                _uyeleri_ara();
            else
                _sekme_yukle();
        });
        // The label can sit in the tab area or in the member list, so the layout is found through
        // its parent. Position plus one puts the button directly under the failure text.
        if (auto* d = kap ? qobject_cast<QVBoxLayout*>(kap->layout()) : nullptr)
            d->insertWidget(d->indexOf(yukleniyor_etiketi) + 1, t, 0, Qt::AlignLeft);
    }
    kancalar::uyari(this, topluluk_ic::BASLIK, metin);
}

// Empties the tab area and fills it for sekme_. The profile is drawn from durum_ without a
// request, the members tab gets a search row and hands over to _uyeleri_ara, and the two posting
// tabs ask the server.
void ToplulukSayfasi::_sekme_yukle()
{
    if (!sekme_duzeni_)
        return;
    // Taken before the branches, so it counts for the profile tab too: a list still on its way for
    // the tab just left cannot be drawn over the form.
    const quint64 sira = ++sekme_sirasi_;
    duzeni_bosalt(sekme_duzeni_);
    // These point into the tab just emptied. _uyeleri_ara tests ara and uye_listesi, so clearing
    // them keeps a search from working on widgets of a tab that is gone.
    ara = nullptr;
    il_suzgeci = nullptr;
    alan_suzgeci = nullptr;
    uye_listesi = nullptr;
    yukleniyor_etiketi = nullptr;
    tekrar_dugmesi = nullptr;
    if (sekme_ == QLatin1String("profil")) {
        _profil_sekmesi();
        return;
    }
    if (sekme_ == QLatin1String("uyeler")) {
        // The search row stays; only the results below it load.
        auto* satir = new QWidget;
        satir->setObjectName(QStringLiteral("saydam"));
        auto* y = new QHBoxLayout(satir);
        y->setContentsMargins(0, 0, 0, 0);
        y->setSpacing(8);
        auto* a = new QLineEdit;
        a->setPlaceholderText(QStringLiteral("Ad ya da tanıtımda ara"));
        a->setAccessibleName(QStringLiteral("Meslektaş ara"));
        a->setAccessibleDescription(QStringLiteral("Ad ya da tanıtımda ara; Enter arar"));
        a->setClearButtonEnabled(true);
        ara = a;
        connect(a, &QLineEdit::returnPressed, this, &ToplulukSayfasi::_uyeleri_ara);
        QWidget* il = secim_kutusu(topluluk_ic::referans_tablosu("iller"), QStringLiteral("Bütün iller"));
        alan_adi_ver(il, QStringLiteral("İl süzgeci"));
        il_suzgeci = il;
        QWidget* alan_k = secim_kutusu(topluluk_ic::referans_tablosu("topluluk_alanlari"), QStringLiteral("Bütün alanlar"));
        alan_adi_ver(alan_k, QStringLiteral("Alan süzgeci"));
        alan_suzgeci = alan_k;
        // secim_kutusu returns a plain QWidget that may be either kind of box, and the signal has
        // to be connected on the actual class. A filter searches as soon as it changes, while the
        // text field waits for Enter.
        for (QWidget* k : {il, alan_k}) {
            if (auto* s = qobject_cast<Secici*>(k))
                connect(s, &Secici::currentIndexChanged, this, &ToplulukSayfasi::_uyeleri_ara);
            else if (auto* c = qobject_cast<QComboBox*>(k))
                connect(c, &QComboBox::currentIndexChanged, this, &ToplulukSayfasi::_uyeleri_ara);
        }
        y->addWidget(a, 2);
        y->addWidget(il, 1);
        y->addWidget(alan_k, 1);
        sekme_duzeni_->addWidget(satir);
        auto* liste = new QWidget;
        liste->setObjectName(QStringLiteral("saydam"));
        auto* ld = new QVBoxLayout(liste);
        ld->setContentsMargins(0, 0, 0, 0);
        ld->setSpacing(8);
        uye_listesi = liste;
        sekme_duzeni_->addWidget(liste);
        // Loads the first list with the search text and both filters empty. The call takes a newer
        // number than the one above, so this search is the current request.
        _uyeleri_ara();
        return;
    }

    _yukleniyor(sekme_duzeni_);
    ApiIstemcisiPtr api = oturum().api;
    // Copied because sekme_ may change while the request runs. The request and the drawing of its
    // answer must agree on the tab, since the two lists have different fields.
    const QString sekme = sekme_;
    calistir(
        this,
        [api, sekme]() -> Kayit {
            // Thrown inside the task, so a missing client ends in the same failure handler as a
            // failed request and the tab gets its message and retry button.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return sekme == QLatin1String("ilanlar") ? api->tevkil_ilanlari() : api->tevkil_benim();
        },
        [this, sira, sekme](Kayit cevap) {
            // The number rules out a later load or redraw, and the layout test rules out drawing
            // when there is no tab area.
            if (sira != sekme_sirasi_ || !sekme_duzeni_)
                return;
            // Takes away the "Yükleniyor…" line before the cards are added; its pointers are reset
            // with it.
            duzeni_bosalt(sekme_duzeni_);
            yukleniyor_etiketi = nullptr;
            tekrar_dugmesi = nullptr;
            if (sekme == QLatin1String("ilanlar"))
                _ilanlari_goster(cevap);
            else
                _benimkileri_goster(cevap);
        },
        [this, sira](const Hata& h) {
            if (sira == sekme_sirasi_)
                _yukleme_basarisiz(gosterilecek_metin(h));
        });
}

// Searches with the text and filters as they stand and replaces only the list under the search
// row. It shares sekme_sirasi_ with the tab loads, so a newer search, a change of tab and a redraw
// all make an older search answer void.
void ToplulukSayfasi::_uyeleri_ara()
{
    if (!uye_listesi || !ara)
        return;
    const quint64 sira = ++sekme_sirasi_;
    // The cast relies on _sekme_yukle having given the list a QVBoxLayout; another kind of layout
    // there would have to be changed here and in _uyeleri_goster.
    auto* ld = static_cast<QVBoxLayout*>(uye_listesi->layout());
    duzeni_bosalt(ld);
    yukleniyor_etiketi = nullptr;
    tekrar_dugmesi = nullptr;
    _yukleniyor(ld);
    const QString metin = ara->text().trimmed();
    const QVariant il = kutu_degeri(il_suzgeci);
    const QVariant alan_kodu = kutu_degeri(alan_suzgeci);
    // nullopt stands for "do not filter". The entries "Bütün iller" and "Bütün alanlar" give an
    // invalid or empty value and leave these unset, so no empty code is passed on as a filter.
    std::optional<QString> il_kodu, alan;
    if (il.isValid() && !il.toString().isEmpty())
        il_kodu = il.toString();
    if (alan_kodu.isValid() && !alan_kodu.toString().isEmpty())
        alan = alan_kodu.toString();
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api, metin, il_kodu, alan]() -> Kayit {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->topluluk_uyeleri(metin, il_kodu, alan);
        },
        [this, sira](Kayit cevap) {
            if (sira != sekme_sirasi_ || !uye_listesi)
                return;
            _uyeleri_goster(cevap);
        },
        [this, sira](const Hata& h) {
            if (sira == sekme_sirasi_)
                _yukleme_basarisiz(gosterilecek_metin(h));
        });
}

// ---- Tabs ------------------------------------------------------------------------------------

void ToplulukSayfasi::_ilanlari_goster(const Kayit& cevap)
{
    // Counts the cards drawn and not the entries received: entries that are not objects are
    // skipped, and a list with nothing to draw still shows the empty text.
    int n = 0;
    for (const Kayit& ilan : kayit::liste(cevap, "ilanlar"))
        if (ilan.is_object()) {
            sekme_duzeni_->addWidget(_ilan_karti(ilan));
            ++n;
        }
    if (n == 0)
        sekme_duzeni_->addWidget(topluluk_ic::govde_metni(QStringLiteral(
            "Şu an açık tevkil ilanı yok. Başka şehirdeki ya da adliyedeki işin için \"İlan ver\" ile ilk ilanı sen "
            "ver.")));
}

// One posting as other members see it: task, place, poster and description on the left, the
// application state and the fee on the right. Blank fields add no row.
QWidget* ToplulukSayfasi::_ilan_karti(const Kayit& ilan)
{
    const Kayit sahip = kayit::alt(ilan, "sahip");
    topluluk_ic::KartParcalari p = topluluk_ic::kart_yap(topluluk::avatar(sahip, 40));
    p.kart->setProperty("ilan_id", kayit::metin(ilan, "id"));
    p.metin->addWidget(topluluk_ic::baslik_etiketi(kayit::metin(ilan, "is") + QStringLiteral(" · ") +
                                      topluluk::is_zamani(kayit::metin(ilan, "zaman"), kayit::mantik(ilan, "saat_var"))));
    const QString yer = topluluk::yer_satiri(ilan);
    if (!yer.isEmpty())
        p.metin->addWidget(topluluk_ic::ikincil_satir(yer));
    QStringList veren = {topluluk::ad(sahip)};
    if (const QString baro = kayit::metin(sahip, "baro").trimmed(); !baro.isEmpty())
        veren << baro;
    p.metin->addWidget(topluluk_ic::ikincil_satir(QStringLiteral("İlan veren: ") + veren.join(QStringLiteral(" · "))));
    if (const QString a = kayit::metin(ilan, "aciklama").trimmed(); !a.isEmpty())
        p.metin->addWidget(topluluk_ic::govde_metni(a));

    // The server says whether the user has applied. The chip takes the button's place, and because
    // _basvur reloads the tab afterwards, a sent application shows up here as the chip.
    if (kayit::mantik(ilan, "basvurdum")) {
        p.sag->addWidget(topluluk_ic::adli_cip(QStringLiteral("başvurdun"), QStringLiteral("evrak"), QStringLiteral("basvurdun")), 0,
                         Qt::AlignRight);
    } else {
        QPushButton* b = topluluk_ic::dugme(QStringLiteral(" Başvur"), QStringLiteral("paper-plane-tilt"), true);
        b->setObjectName(QStringLiteral("birincil"));
        b->setProperty("eylem", QStringLiteral("basvur"));
        b->setAccessibleDescription(QStringLiteral("%1 ilanına başvurur").arg(topluluk::ad(sahip)));
        // The posting is captured by value because the answer it came from is gone by the time of
        // the click.
        connect(b, &QPushButton::clicked, this, [this, ilan, b] { _basvur(ilan, b); });
        p.sag->addWidget(b, 0, Qt::AlignRight);
    }
    // A posting without a fee, or with an empty one, gets no chip at all.
    if (!kayit::bos_mu(ilan, "ucret") && kayit::var(ilan, "ucret"))
        p.sag->addWidget(topluluk_ic::adli_cip(bicim::para(ilan["ucret"]), QStringLiteral("finans"), QStringLiteral("ucret")), 0,
                         Qt::AlignRight);
    return p.kart;
}

// Replaces the loading line with the result. uye_listesi must not be null, which the answer
// handler in _uyeleri_ara has checked.
void ToplulukSayfasi::_uyeleri_goster(const Kayit& cevap)
{
    auto* ld = static_cast<QVBoxLayout*>(uye_listesi->layout());
    duzeni_bosalt(ld);
    yukleniyor_etiketi = nullptr;
    tekrar_dugmesi = nullptr;
    int n = 0;
    for (const Kayit& uye : kayit::liste(cevap, "uyeler"))
        if (uye.is_object()) {
            ld->addWidget(_uye_karti(uye));
            ++n;
        }
    if (n == 0)
        ld->addWidget(topluluk_ic::govde_metni(QStringLiteral("Bu ölçütlere uyan meslektaş yok.")));
}

// One member's card. On the right it shows one of three things: connected, request pending, or a
// button to send a request.
QWidget* ToplulukSayfasi::_uye_karti(const Kayit& uye)
{
    topluluk_ic::KartParcalari p = topluluk_ic::kart_yap(topluluk::avatar(uye, 44));
    p.kart->setProperty("uye_id", kayit::metin(uye, "id"));
    p.metin->addWidget(topluluk_ic::baslik_etiketi(topluluk::ad(uye)));
    QStringList baro_il;
    for (const char* k : {"baro", "il"})
        if (const QString m = kayit::metin(uye, k).trimmed(); !m.isEmpty())
            baro_il << m;
    if (!baro_il.isEmpty())
        p.metin->addWidget(topluluk_ic::ikincil_satir(baro_il.join(QStringLiteral(" · "))));
    if (const QStringList alanlar = kayit::metinler(uye, "alanlar"); !alanlar.isEmpty())
        p.metin->addWidget(topluluk_ic::ikincil_satir(alanlar.join(QStringLiteral(", "))));
    if (const QString h = kayit::metin(uye, "hakkinda").trimmed(); !h.isEmpty())
        p.metin->addWidget(topluluk_ic::govde_metni(h));

    // "kabul" is a connection; any other state is a request waiting on one side or the other.
    const bool baglanti_var = kayit::var(uye, "baglanti") && uye["baglanti"].is_object();
    const QString durum = kayit::metin(kayit::alt(uye, "baglanti"), "durum");
    // A "baglanti" record with state "kabul" gives "bağlısınız", a record with another state gives
    // "istek bekliyor", and no record gives the button. The button therefore appears only when the
    // answer holds no link with this member, which keeps a second request from being offered.
    if (baglanti_var && durum == QLatin1String("kabul")) {
        p.sag->addWidget(topluluk_ic::adli_cip(QStringLiteral("bağlısınız"), QStringLiteral("evrak"), QStringLiteral("bagli")), 0,
                         Qt::AlignRight);
    } else if (baglanti_var) {
        p.sag->addWidget(topluluk_ic::adli_cip(QStringLiteral("istek bekliyor"), QStringLiteral("finans"), QStringLiteral("bekliyor")),
                         0, Qt::AlignRight);
    } else {
        QPushButton* b = topluluk_ic::dugme(QStringLiteral(" Bağlantı isteği"), QStringLiteral("user-plus"));
        b->setProperty("eylem", QStringLiteral("baglanti"));
        b->setAccessibleDescription(QStringLiteral("%1 için bağlantı isteği gönderir").arg(topluluk::ad(uye)));
        const QString id = kayit::metin(uye, "id");
        connect(b, &QPushButton::clicked, this, [this, id, b] { _baglanti_istegi(id, b); });
        p.sag->addWidget(b, 0, Qt::AlignRight);
    }
    return p.kart;
}

// Both headings are drawn even when their lists are empty, each followed by a line saying so. The
// applications to a posting come directly after its own card, which is how the reader sees what
// they belong to.
void ToplulukSayfasi::_benimkileri_goster(const Kayit& cevap)
{
    sekme_duzeni_->addWidget(etiket(QStringLiteral("İlanlarım"), QStringLiteral("section")));
    int n = 0;
    for (const Kayit& ilan : kayit::liste(cevap, "verdiklerim")) {
        if (!ilan.is_object())
            continue;
        ++n;
        sekme_duzeni_->addWidget(_verdigim_kart(ilan));
        for (const Kayit& b : kayit::liste(ilan, "basvurular"))
            if (b.is_object())
                sekme_duzeni_->addWidget(_basvuru_karti(ilan, b));
    }
    if (n == 0)
        sekme_duzeni_->addWidget(topluluk_ic::ikincil_satir(QStringLiteral("Henüz ilan vermedin.")));

    QLabel* b2 = etiket(QStringLiteral("Başvurularım"), QStringLiteral("section"));
    b2->setContentsMargins(0, 12, 0, 0);
    sekme_duzeni_->addWidget(b2);
    int m = 0;
    for (const Kayit& b : kayit::liste(cevap, "basvurularim"))
        if (b.is_object()) {
            sekme_duzeni_->addWidget(_basvurum_karti(b));
            ++m;
        }
    if (m == 0)
        sekme_duzeni_->addWidget(topluluk_ic::ikincil_satir(QStringLiteral("Henüz bir ilana başvurmadın.")));
}

// One of the user's own postings. It shows no poster, but the number of applications and the
// posting's state.
QWidget* ToplulukSayfasi::_verdigim_kart(const Kayit& ilan)
{
    topluluk_ic::KartParcalari p = topluluk_ic::kart_yap();
    const QString id = kayit::metin(ilan, "id");
    p.kart->setProperty("ilan_id", id);
    p.metin->addWidget(topluluk_ic::baslik_etiketi(kayit::metin(ilan, "is") + QStringLiteral(" · ") +
                                      topluluk::is_zamani(kayit::metin(ilan, "zaman"), kayit::mantik(ilan, "saat_var"))));
    if (const QString yer = topluluk::yer_satiri(ilan); !yer.isEmpty())
        p.metin->addWidget(topluluk_ic::ikincil_satir(yer));
    p.metin->addWidget(topluluk_ic::ikincil_satir(QStringLiteral("%1 başvuru").arg(kayit::liste(ilan, "basvurular").size())));
    if (const QString a = kayit::metin(ilan, "aciklama").trimmed(); !a.isEmpty())
        p.metin->addWidget(topluluk_ic::govde_metni(a));
    const auto [metin, kategori] = topluluk_ic::ilan_durumu(kayit::metin(ilan, "durum"));
    p.sag->addWidget(topluluk_ic::adli_cip(metin, kategori, QStringLiteral("durum")), 0, Qt::AlignRight);
    // Closing is offered only for an open posting. Once it is closed, the reloaded card keeps the
    // state chip and has no button.
    if (kayit::metin(ilan, "durum") == QLatin1String("acik")) {
        QPushButton* b = topluluk_ic::dugme(QStringLiteral("İlanı kapat"));
        b->setProperty("eylem", QStringLiteral("kapat"));
        connect(b, &QPushButton::clicked, this, [this, id, b] { _ilani_kapat(id, b); });
        p.sag->addWidget(b, 0, Qt::AlignRight);
    }
    return p.kart;
}

// One application to the user's own posting. It needs the posting as well, because whether a
// choice is still open and who was chosen are recorded there and not in the application.
QWidget* ToplulukSayfasi::_basvuru_karti(const Kayit& ilan, const Kayit& basvuru)
{
    // An application without a person record is kept and shown under a general name, so the cards
    // stay in step with the number of applications on the posting.
    const bool kisi_var = kayit::var(basvuru, "kisi") && basvuru["kisi"].is_object();
    const Kayit kisi = kayit::alt(basvuru, "kisi");
    topluluk_ic::KartParcalari p = topluluk_ic::kart_yap(kisi_var ? topluluk::avatar(kisi, 36) : nullptr);
    if (!kisi_var) {
        // Same room as an avatar, so the names line up.
        auto* yer = new QWidget;
        yer->setFixedSize(36, 36);
        // kart_yap was given no picture, so index 0 is the text column; inserting there puts the
        // empty square to its left.
        static_cast<QHBoxLayout*>(p.kart->layout())->insertWidget(0, yer, 0, Qt::AlignTop);
    }
    p.kart->setProperty("basvuru_id", kayit::metin(basvuru, "id"));
    const QString ad = kisi_var ? topluluk::ad(kisi) : QStringLiteral("Topluluktan ayrılmış üye");
    p.metin->addWidget(topluluk_ic::baslik_etiketi(ad));
    if (kisi_var) {
        QStringList baro_il;
        for (const char* k : {"baro", "il"})
            if (const QString m = kayit::metin(kisi, k).trimmed(); !m.isEmpty())
                baro_il << m;
        if (!baro_il.isEmpty())
            p.metin->addWidget(topluluk_ic::ikincil_satir(baro_il.join(QStringLiteral(" · "))));
    }
    if (const QString m = kayit::metin(basvuru, "mesaj").trimmed(); !m.isEmpty())
        p.metin->addWidget(topluluk_ic::govde_metni(m));

    const QString durum = kayit::metin(ilan, "durum");
    // Compared with the posting's secilen_id once the posting is no longer open. An empty id is
    // ruled out first, since a missing applicant and a missing choice would otherwise compare
    // equal and show "seçildi".
    const QString basvuran = kayit::metin(basvuru, "basvuran_id");
    if (durum == QLatin1String("acik")) {
        QPushButton* b = topluluk_ic::dugme(QStringLiteral(" Seç"), QStringLiteral("check"), true);
        b->setProperty("eylem", QStringLiteral("sec"));
        b->setAccessibleDescription(QStringLiteral("%1 seçilir").arg(ad));
        const QString ilan_id = kayit::metin(ilan, "id");
        connect(b, &QPushButton::clicked, this, [this, ilan_id, basvuru, b] { _sec(ilan_id, basvuru, b); });
        p.sag->addWidget(b, 0, Qt::AlignRight);
    } else if (!basvuran.isEmpty() && basvuran == kayit::metin(ilan, "secilen_id")) {
        p.sag->addWidget(topluluk_ic::adli_cip(QStringLiteral("seçildi"), QStringLiteral("evrak"), QStringLiteral("secildi")), 0,
                         Qt::AlignRight);
    }
    // The wrapper adds the indent that places the application under its posting. It is what the
    // caller gets, while basvuru_id is set on the card inside it.
    auto* girintili = new QWidget;
    girintili->setObjectName(QStringLiteral("saydam"));
    auto* g = new QHBoxLayout(girintili);
    g->setContentsMargins(32, 0, 0, 0);
    g->addWidget(p.kart);
    return girintili;
}

// One application the user has sent. Posting and application share one flat record here, which is
// why the application's own fields carry the prefix "basvuru_".
QWidget* ToplulukSayfasi::_basvurum_karti(const Kayit& basvuru)
{
    topluluk_ic::KartParcalari p = topluluk_ic::kart_yap();
    const QString id = kayit::metin(basvuru, "basvuru_id");
    p.kart->setProperty("basvuru_id", id);
    const QString durum = kayit::metin(basvuru, "basvuru_durumu");
    // When the record has no task text the posting's details are left out, and a general title
    // with the time of applying takes their place.
    if (!kayit::metin(basvuru, "is").isEmpty()) {
        p.metin->addWidget(topluluk_ic::baslik_etiketi(kayit::metin(basvuru, "is") + QStringLiteral(" · ") +
                                          topluluk::is_zamani(kayit::metin(basvuru, "zaman"),
                                                              kayit::mantik(basvuru, "saat_var"))));
        if (const QString yer = topluluk::yer_satiri(basvuru); !yer.isEmpty())
            p.metin->addWidget(topluluk_ic::ikincil_satir(yer));
        p.metin->addWidget(topluluk_ic::ikincil_satir(QStringLiteral("İlan veren: ") + topluluk::ad(kayit::alt(basvuru, "sahip"))));
    } else {
        p.metin->addWidget(topluluk_ic::baslik_etiketi(QStringLiteral("Tevkil ilanı")));
        p.metin->addWidget(topluluk_ic::ikincil_satir(QStringLiteral("Başvuru: ") +
                                         tarih::kisa_zaman(kayit::metin(basvuru, "basvuru_zamani"))));
    }
    if (durum == QLatin1String("secildin"))
        p.metin->addWidget(topluluk_ic::ikincil_satir(
            QStringLiteral("Seni seçti. Bağlantı isteğini Bağlantılar'dan kabul edince dosya paylaşılabilir.")));
    if (const QString m = kayit::metin(basvuru, "mesaj").trimmed(); !m.isEmpty())
        p.metin->addWidget(topluluk_ic::govde_metni(m));
    const auto [metin, kategori] = topluluk_ic::basvuru_durumu(durum);
    p.sag->addWidget(topluluk_ic::adli_cip(metin, kategori, QStringLiteral("durum")), 0, Qt::AlignRight);
    // An application can be withdrawn only while it is waiting; after a choice or a closing there
    // is just the state chip.
    if (durum == QLatin1String("acik")) {
        QPushButton* b = topluluk_ic::dugme(QStringLiteral("Geri çek"));
        b->setProperty("eylem", QStringLiteral("geri_cek"));
        connect(b, &QPushButton::clicked, this, [this, id, b] { _geri_cek(id, b); });
        p.sag->addWidget(b, 0, Qt::AlignRight);
    }
    return p.kart;
}

// Works from durum_ and needs no request. Saving replaces durum_ and redraws the page, so the form
// then starts from what the server stored.
void ToplulukSayfasi::_profil_sekmesi()
{
    auto* kart = new Kart(QStringLiteral("Topluluk profilim"));
    auto* form = new ToplulukProfilFormu(kayit::alt(durum_, "profil"));
    profil_formu = form;
    kart->icerik->addWidget(form);
    auto* alt = new QHBoxLayout;
    QPushButton* cik = topluluk_ic::dugme(QStringLiteral(" Topluluktan çık"), QStringLiteral("sign-out"), false,
                             QStringLiteral("sure-ink"));
    cik->setProperty("eylem", QStringLiteral("ayril"));
    connect(cik, &QPushButton::clicked, this, [this, cik] { _ayril(cik); });
    alt->addWidget(cik);
    alt->addStretch(1);
    QPushButton* kaydet = topluluk_ic::dugme(QStringLiteral("Kaydet"), {}, true);
    kaydet->setProperty("eylem", QStringLiteral("kaydet"));
    connect(kaydet, &QPushButton::clicked, this, [this, kaydet] { _profili_kaydet(kaydet); });
    alt->addWidget(kaydet);
    kart->icerik->addLayout(alt);
    sekme_duzeni_->addWidget(kart);
}

// ---- Actions ---------------------------------------------------------------------------------

void ToplulukSayfasi::_eylem(QPushButton* dugme, std::function<Kayit(ApiIstemcisi&)> is, std::function<void()> sonra)
{
    // Shared path of the card actions and of leaving: run `is` with the client, then `sonra`. The
    // answer itself is not used, because `sonra` reloads. That reload also brings fresh buttons,
    // which is why the clicked one is enabled again only on failure.
    ApiIstemcisiPtr api = oturum().api;
    // A redraw or a change of tab can delete the button while the request is running; the QPointer
    // then reads null instead of dangling.
    QPointer<QPushButton> d(dugme);
    // One request per click: a double click must not apply twice.
    if (d)
        d->setEnabled(false);
    calistir(
        this,
        [api, is = std::move(is)]() -> Kayit {
            // Checked here and not before the call, so that a missing client also reaches the
            // failure handler, which enables the button again.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return is(*api);
        },
        [sonra = std::move(sonra)](Kayit) { sonra(); },
        [this, d](const Hata& h) {
            if (d)
                d->setEnabled(true);
            kancalar::uyari(this, topluluk_ic::BASLIK, gosterilecek_metin(h));
        });
}

// Serves both the join card and the profile tab. It does not use _eylem because the answer is
// needed: it is the new status.
void ToplulukSayfasi::_profili_kaydet(QPushButton* dugme)
{
    if (!profil_formu)
        return;
    // Asked before the button is disabled and before anything is sent, so the user can shorten the
    // text and press again.
    if (const auto sorun = profil_formu->sorun()) {
        kancalar::uyari(this, topluluk_ic::BASLIK, *sorun);
        return;
    }
    // Read before the request starts, since the form may have been replaced by the time it runs.
    const Kayit veri = profil_formu->veri();
    ApiIstemcisiPtr api = oturum().api;
    QPointer<QPushButton> d(dugme);
    if (d)
        d->setEnabled(false);
    // Makes any status still on its way void: it was asked for before the save and could put the
    // old profile back on the page.
    ++durum_sirasi_;
    const quint64 sira = durum_sirasi_;
    calistir(
        this,
        [api, veri]() -> Kayit {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->topluluk_profil_kaydet(veri);
        },
        [this, sira](Kayit cevap) {
            if (sira != durum_sirasi_)
                return;
            // The page is redrawn from the status the server returns.
            durum_ = std::move(cevap);
            _ciz();
        },
        [this, d](const Hata& h) {
            // There is no number check on this path: a save that failed is reported even if the
            // page has been reloaded since, as the user would otherwise believe it was stored.
            if (d)
                d->setEnabled(true);
            kancalar::uyari(this, topluluk_ic::BASLIK, gosterilecek_metin(h));
        });
}

// Asks first because leaving also closes open postings and withdraws pending applications, as the
// question says. After a "no" nothing has been sent and the button is still enabled.
void ToplulukSayfasi::_ayril(QPushButton* dugme)
{
    if (!kancalar::soru(this, topluluk_ic::BASLIK,
                        QStringLiteral("Topluluktan çıkılsın mı? Profilin görünmez olur, açık ilanların kapanır ve "
                                       "bekleyen başvuruların geri çekilir.")))
        return;
    _eylem(dugme, [](ApiIstemcisi& api) { return api.topluluk_ayril(); },
           [this] {
               // A member who comes back starts on the postings.
               sekme_ = QStringLiteral("ilanlar");
               // Called after the tab is reset, since the next member view opens whatever sekme_
               // holds. With a status that no longer says "uye", the redraw ends in the join card.
               yenile();
           });
}

void ToplulukSayfasi::_basvur(const Kayit& ilan, QPushButton* dugme)
{
    const QString sahip = topluluk::ad(kayit::alt(ilan, "sahip"));
    const std::optional<QString> not_ =
        topluluk::not_sor(this, QStringLiteral("%1 ilanına kısa bir not (isteğe bağlı):").arg(sahip));
    // Only backing out of the dialog stops here; an empty note goes on and is sent as an empty
    // message.
    if (!not_)
        return;
    const QString id = kayit::metin(ilan, "id");
    const QString mesaj = not_->trimmed();
    _eylem(dugme, [id, mesaj](ApiIstemcisi& api) { return api.tevkil_basvur(id, mesaj); }, [this] { _sekme_yukle(); });
}

void ToplulukSayfasi::_baglanti_istegi(const QString& uye_id, QPushButton* dugme)
{
    _eylem(dugme, [uye_id](ApiIstemcisi& api) { return api.baglanti_istegi(uye_id); },
           [this] {
               // Repeats the search with the same text and filters, so the user keeps her place in
               // the list and the member's card is redrawn from the new answer.
               _uyeleri_ara();
               // Tells listeners outside the page that the user's connections may have changed.
               emit degisti();
           });
}

void ToplulukSayfasi::_ilani_kapat(const QString& ilan_id, QPushButton* dugme)
{
    if (!kancalar::soru(this, topluluk_ic::ILAN_BASLIGI, QStringLiteral("İlan kapatılsın mı? Yeni başvuru alınmaz.")))
        return;
    _eylem(dugme, [ilan_id](ApiIstemcisi& api) { return api.tevkil_ilan_kapat(ilan_id); }, [this] { _sekme_yukle(); });
}

// Choosing closes the posting to others, so it is confirmed by name first. The name is built as on
// the card, including the general one for a member who has left.
void ToplulukSayfasi::_sec(const QString& ilan_id, const Kayit& basvuru, QPushButton* dugme)
{
    const bool kisi_var = kayit::var(basvuru, "kisi") && basvuru["kisi"].is_object();
    const QString ad = kisi_var ? topluluk::ad(basvuru["kisi"]) : QStringLiteral("Topluluktan ayrılmış üye");
    if (!kancalar::soru(this, topluluk_ic::ILAN_BASLIGI,
                        QStringLiteral("%1 seçilsin mi? İlan kapanır; aranızda bağlantı yoksa bağlantı isteği "
                                       "gönderilir.")
                            .arg(ad)))
        return;
    const QString basvuru_id = kayit::metin(basvuru, "id");
    _eylem(dugme, [ilan_id, basvuru_id](ApiIstemcisi& api) { return api.tevkil_sec(ilan_id, basvuru_id); },
           [this] {
               // A choice can also create a connection request, as the question tells the user, so
               // listeners are told here as they are after a direct request.
               emit degisti();
               _sekme_yukle();
           });
}

// Goes ahead without a question, unlike closing a posting. The reloaded tab then shows what the
// server made of the application.
void ToplulukSayfasi::_geri_cek(const QString& basvuru_id, QPushButton* dugme)
{
    _eylem(dugme, [basvuru_id](ApiIstemcisi& api) { return api.tevkil_basvuru_geri_cek(basvuru_id); },
           [this] { _sekme_yukle(); });
}

// Opens the form for a new posting, or returns nullptr while the status does not say the user is a
// member. That covers a call from outside before the first status has arrived.
QDialog* ToplulukSayfasi::ilan_formu_ac()
{
    if (!kayit::mantik(durum_, "uye"))
        return nullptr;
    // The province of the community profile is handed to the form; it is empty when the profile
    // has none.
    auto* f = new IlanFormu(this, kayit::metin(kayit::alt(durum_, "profil"), "il_kodu"));
    // The form deletes itself once closed, so the returned pointer must not be kept beyond that
    // without a guard such as QPointer.
    f->setAttribute(Qt::WA_DeleteOnClose);
    connect(f, &QDialog::accepted, this, [this] {
        // A new posting is seen among the user's own.
        sekme_sec(QStringLiteral("benim"));
    });
    // open() shows the form and returns at once, unlike exec(), so the caller gets a dialog that
    // is still on screen and the outcome arrives through accepted.
    f->open();
    return f;
}
