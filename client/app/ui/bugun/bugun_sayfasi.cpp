/*
 * Draws the opening page from a single BugunVerisi. yenile() fetches it off the page through
 * calistir, and ciz() empties govde and rebuilds the cards in reading order. The *_karti builders
 * only turn the data into widgets: the choice, sorting and counting of records comes from the
 * bugun:: functions. Clicks leave the page as the signals git and dosyaya_git, while row buttons
 * go through eylem() to the server. Since a redraw replaces the widgets in govde, handlers capture
 * ids and records by value, and loads are numbered so that only the newest one may draw.
 */
#include "bugun/bugun_sayfasi.h"

#include "ajanda/tebligat_okuyucu.h"
#include "api_client.h"
#include "bicim.h"
#include "bugun/bugun_satiri.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the heading of the dark card and as the title handed to _hata for failures on
// this page.
const QString BASLIK = QStringLiteral("Bugün");
// The settings key holds one week key, that of the summary closed last; closing a later week's
// summary overwrites it.
const QString KAPATILAN_HAFTA = QStringLiteral("bugun/hafta_ozeti_kapatildi");

// The line a card shows in place of rows when its lists are empty. Its 8 px margins match those of
// the finished steps in baslangic_karti.
QLabel* bos_satir(const QString& metin)
{
    auto* l = etiket(metin, QStringLiteral("body"), true, true);
    l->setContentsMargins(8, 8, 8, 8);
    return l;
}

// The dark card's and the overdue card's own looks, on top of the application's style sheet.
QString sayfa_qss()
{
    // The selectors depend on object names: "geciken" and "geciken_baslik" are set in
    // geciken_karti, so renaming them there silently drops the look. The nine arguments fill %1 to
    // %9 by position, so a new colour in the middle shifts the ones after it. The colours are
    // written into the text when the constructor asks for it, once per page.
    return QStringLiteral(
               "QFrame#geciken { background-color: %1; border: none; border-radius: 14px; }\n"
               "QFrame#geciken QLabel#geciken_baslik { color: %2; }\n"
               "QFrame#geciken QPushButton#akis_satiri { background: transparent; border: none; border-bottom: 1px solid %3; border-radius: 0px; }\n"
               "QFrame#geciken QPushButton#akis_satiri:hover { background-color: %4; }\n"
               "QFrame#geciken QWidget#saydam { background: transparent; }\n"
               "QPushButton#serit_gunu, QPushButton#serit_bugun { background: transparent; border: 1px solid %5; border-radius: 8px; padding: 0px; text-align: left; }\n"
               "QPushButton#serit_bugun { background-color: %6; border-color: %7; }\n"
               "QPushButton#serit_gunu:hover, QPushButton#serit_bugun:hover { background-color: %8; }\n"
               "QPushButton#serit_gunu:focus, QPushButton#serit_bugun:focus { border-color: %9; }\n")
        .arg(renk(QStringLiteral("sure-bg")), renk(QStringLiteral("sure-ink")),
             saydam(renk(QStringLiteral("sure-ink")), 15), saydam(renk(QStringLiteral("sure-ink")), 8),
             renk(QStringLiteral("line-soft")), renk(QStringLiteral("surface")), renk(QStringLiteral("takvim-bg")),
             renk(QStringLiteral("surface-sunken")), renk(QStringLiteral("brand")));
}

// The small button at the right of an overdue row. It is created without a parent, and the caller
// hands it to the row with sag_ekle, where it keeps its own click instead of opening the record.
QPushButton* eylem_dugmesi(const QString& metin)
{
    auto* d = new QPushButton(metin);
    d->setCursor(Qt::PointingHandCursor);
    d->setFont(yazi(QStringLiteral("caption-strong")));
    dugme_adi_ver(d);
    return d;
}

} // namespace

// Builds the part that stays: heading, date line, scroll area and the empty govde that ciz()
// fills. No load starts here; that waits for showEvent.
BugunSayfasi::BugunSayfasi(const Kayit& profil, QWidget* ust) : QWidget(ust), profil_(profil)
{
    setObjectName(QStringLiteral("saydam"));
    setStyleSheet(sayfa_qss());
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("saydam"));
    auto* id = new QVBoxLayout(icerik);
    id->setContentsMargins(0, 0, 8, 16);
    id->setSpacing(16);
    auto* ust_kisim = new QVBoxLayout;
    ust_kisim->setSpacing(4);
    baslik_etiketi = etiket(QString(), QStringLiteral("page-title"), false, true);
    alt_satir = etiket(QString(), QStringLiteral("body"), true, true);
    ust_kisim->addWidget(baslik_etiketi);
    ust_kisim->addWidget(alt_satir);
    id->addLayout(ust_kisim);
    govde = new QVBoxLayout;
    govde->setSpacing(16);
    id->addLayout(govde);
    // The stretch sits below govde and takes the spare height, so a page with few cards keeps them
    // at the top.
    id->addStretch(1);
    d->addWidget(_kaydirilabilir(icerik));

    // Only set up here. showEvent starts it and hideEvent stops it, so a hidden page sends no
    // periodic requests.
    zamanlayici = new QTimer(this);
    zamanlayici->setInterval(bugun::YENILEME_MS);
    connect(zamanlayici, &QTimer::timeout, this, &BugunSayfasi::yenile);

    // Greeting and date at once, before any data.
    basligi_yaz();
    alt_satir->setText(tarih::uzun(tarih::bugun()));
}

// The greeting depends on the local time of day, so it is worked out again on every draw: a page
// left open from morning to evening follows the clock with its reloads. It needs baslik_etiketi to
// exist already.
void BugunSayfasi::basligi_yaz()
{
    baslik_etiketi->setText(bugun::baslik(tarih::simdi().toLocalTime().time(), profil_));
}

// Any "tur" other than "calisan" gets the full page, including the getting-started card.
bool BugunSayfasi::calisan_mi() const { return kayit::metin(profil_, "tur") == QLatin1String("calisan"); }

// False while no workspace is chosen, so callers needn't test for one first. The answer is read
// from the session on each call and can change between two draws.
bool BugunSayfasi::evrak_paylasildi() const
{
    const auto& alan = oturum().calisma_alani;
    return alan && kayit::metinler(*alan, "bolumler").contains(QStringLiteral("evrak"));
}

void BugunSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Starting a running timer restarts it, so the next automatic reload comes a full interval
    // after this show, not shortly after the load below.
    zamanlayici->start();
    yenile();
}

// Stops further reloads but doesn't cancel one already under way; its answer is still drawn into
// the hidden page.
void BugunSayfasi::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    zamanlayici->stop();
}

void BugunSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // Each load takes the next number, and an answer counts only if its number is still the
    // latest. If load 1 is slow and the page is shown again, load 2 sets sira_ to 2; when load 1
    // arrives, 1 differs from 2 and it is dropped, so old data can't overwrite new. A dropped load
    // neither raises biten_ nor emits yuklendi.
    const quint64 sira = ++sira_;
    // The client pointer is copied into the job, which therefore works with the client that was
    // current at the start, even if the session gets another one meanwhile.
    calistir(
        this, [api] { return bugun_verisi(*api); },
        [this, sira](BugunVerisi v) {
            if (sira != sira_)
                return;
            // Counted before drawing and before the signal, so a listener of yuklendi already sees
            // the new count and the new widgets.
            ++biten_;
            ciz(v);
            emit yuklendi();
        },
        [this, sira](const Hata& h) {
            if (sira != sira_)
                return;
            // What was shown stays; the failure is said in a box.
            ++biten_;
            _hata(this, BASLIK)(h);
            emit yuklendi();
        });
}

// Runs `is` through calistir, away from the page's widgets, so it must touch only the client and
// what it captured by value. Both outcomes come back to the page: success may reload it, failure
// calls `hatada` if given and then reports the error.
void BugunSayfasi::eylem(std::function<void(ApiIstemcisi&)> is, bool yeniden, std::function<void(const Hata&)> hatada)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    calistir(
        this, [api, is = std::move(is)] { is(*api); },
        [this, yeniden] {
            if (yeniden)
                yenile();
        },
        [this, hatada = std::move(hatada)](const Hata& h) {
            // Undoing comes before the message, so the widget already shows its restored state
            // when the error appears.
            if (hatada)
                hatada(h);
            _hata(this, BASLIK)(h);
        });
}

// Exactly one of the two signals is emitted, so a listener doesn't have to settle a clash between
// case file and module.
void BugunSayfasi::kayda_git(const Kayit& k, const QString& modul)
{
    const QString dosya_id = kayit::metin(k, "dosya_id");
    if (!dosya_id.isEmpty())
        emit dosyaya_git(dosya_id);
    else
        emit git(modul);
}

// Rebuilds govde completely. Two early returns give pages with a single card: an employee without
// a workspace sees the waiting card, and anyone else without a case file sees the getting-started
// card. Pointers to widgets inside govde must not be kept across this call.
void BugunSayfasi::ciz(const BugunVerisi& v)
{
    veri_ = v;
    duzeni_bosalt(govde);
    basligi_yaz();
    // Uses the day the data was loaded for, not the clock, so the date and the summary after it
    // always speak of the same day.
    alt_satir->setText(tarih::uzun(v.bugun) + QStringLiteral(" · ") + bugun::ozet_cumlesi(v));

    const bool calisan = calisan_mi();
    if (calisan && !oturum().calisma_alani) {
        govde->addWidget(bekleme_karti());
        return;
    }
    const QList<bugun::BaslangicAdimi> adimlar = bugun::baslangic_adimlari(v);
    if (!calisan && v.dosya_sayisi == 0) {
        govde->addWidget(baslangic_karti(v));
        return;
    }
    // An employee gets the drop area only when the documents section is shared with them; everyone
    // else who gets this far has it.
    if (!calisan || evrak_paylasildi()) {
        auto* alan = new tebligat::TebligatBirakmaAlani;
        alan->setProperty("bolum", QStringLiteral("birakma"));
        // A saved document can add records that other cards list, so the whole page is loaded
        // again.
        connect(alan, &tebligat::TebligatBirakmaAlani::kaydedildi, this, &BugunSayfasi::yenile);
        govde->addWidget(alan);
    }
    const std::unique_ptr<QSettings> ayar = kancalar::ayarlar();
    // Without a settings store the key stays empty, which means that no week is known to be
    // closed.
    const QString kapatilan = ayar ? ayar->value(KAPATILAN_HAFTA).toString() : QString();
    const Kayit ozet_tercihi = oturum().tercih("bildirim", "haftalik_ozet");
    // A preference that is missing or not a boolean counts as switched on; only an explicit false
    // turns the summary off.
    if (bugun::hafta_ozeti_gosterilsin(v, !ozet_tercihi.is_boolean() || ozet_tercihi.get<bool>(), kapatilan))
        govde->addWidget(hafta_ozeti_karti(v));
    if (bugun::gecikenler(v).toplam() > 0)
        govde->addWidget(geciken_karti(v));

    auto* izgara = new QGridLayout;
    izgara->setSpacing(16);
    // Stretch 2 to 3 gives the right column about three fifths of the width, as far as the cards'
    // minimum widths allow. Both rows of cards share these columns.
    izgara->setColumnStretch(0, 2);
    izgara->setColumnStretch(1, 3);
    izgara->addWidget(bugun_karti(v), 0, 0);
    izgara->addWidget(bugun_yarin_karti(v), 0, 1);
    QWidget* yaklasan = yaklasan_karti(v);
    QWidget* hatirlatma = hatirlatma_karti(v);
    izgara->addWidget(yaklasan, 1, 0);
    izgara->addWidget(hatirlatma, 1, 1);
    new IkiSutunSirasi(yaklasan, hatirlatma);
    govde->addLayout(izgara);

    govde->addWidget(hafta_karti(v));
    if (bugun::gelismeler(v).toplam > 0)
        govde->addWidget(gelisme_karti(v));
    // Reached only with at least one case file, so here the card sits at the bottom as a reminder
    // until its steps are finished. Employees don't get it.
    if (!calisan && !bugun::baslangic_bitti(adimlar))
        govde->addWidget(baslangic_karti(v));
}

QWidget* BugunSayfasi::hafta_ozeti_karti(const BugunVerisi& v)
{
    auto* k = new Kart(QString(), true);
    k->setProperty("bolum", QStringLiteral("hafta_ozeti"));
    auto* satir = new QHBoxLayout;
    satir->setSpacing(12);
    auto* simge = new QLabel;
    simge->setPixmap(ikon(QStringLiteral("calendar-check"), QStringLiteral("brand")).pixmap(22, 22));
    simge->setFixedSize(22, 22);
    satir->addWidget(simge, 0, Qt::AlignTop);
    satir->addWidget(etiket(bugun::hafta_ozeti_metni(v), QStringLiteral("body"), false, true), 1);
    auto* kapat = new QToolButton;
    kapat->setObjectName(QStringLiteral("ikon_dugme"));
    kapat->setIcon(ikon(QStringLiteral("x"), QStringLiteral("ink-muted")));
    kapat->setIconSize(QSize(16, 16));
    kapat->setToolTip(QStringLiteral("Bu hafta bir daha gösterme"));
    kapat->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(kapat);
    satir->addWidget(kapat, 0, Qt::AlignTop);
    k->icerik->addLayout(satir);
    // The week is taken from the data now, not at the click: a card left open past the end of the
    // week still closes the week it describes.
    const QString hafta = bugun::hafta_anahtari(v.bugun);
    connect(kapat, &QToolButton::clicked, k, [k, hafta] {
        if (const std::unique_ptr<QSettings> ayar = kancalar::ayarlar())
            ayar->setValue(KAPATILAN_HAFTA, hafta);
        // The clicked button is a child of the card, so deleting the card at once would destroy
        // the sender during its own signal. Hiding gives the immediate effect, and deleteLater
        // frees the card once control is back in the event loop.
        k->hide();
        k->deleteLater();
    });
    return k;
}

// Lists overdue deadlines first, then overdue reminders; the number in the heading covers both.
// ciz() calls it only when that total is above zero, so it has no text for an empty list.
QWidget* BugunSayfasi::geciken_karti(const BugunVerisi& v)
{
    const bugun::Gecikenler g = bugun::gecikenler(v);
    auto* k = new QFrame;
    k->setObjectName(QStringLiteral("geciken"));
    k->setProperty("bolum", QStringLiteral("geciken"));
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(16, 12, 16, 12);
    d->setSpacing(4);
    auto* b = etiket(QStringLiteral("Geciken işler (%1)").arg(g.toplam()), QStringLiteral("section"));
    b->setObjectName(QStringLiteral("geciken_baslik"));
    d->addWidget(b);
    const QString ink = QStringLiteral("sure-ink");
    for (const Kayit& s : g.sureler) {
        const QString dosya = bugun::kisa_dosya(s);
        // The second line joins case and remaining time with a dot; a deadline without a case
        // reads "Dosyasız" there, so the line doesn't begin with the separator.
        auto* r = new BugunSatiri(QStringLiteral("hourglass-medium"), ink, tarih::goster(kayit::metin(s, "son_gun")),
                                  kayit::metin(s, "baslik"),
                                  (dosya.isEmpty() ? QStringLiteral("Dosyasız") : dosya) + QStringLiteral(" · ") +
                                      tarih::kalan_metni(bugun::kalan_gun(s, "son_gun", v.bugun)));
        auto* yap = eylem_dugmesi(QStringLiteral("Yerine getirildi"));
        r->sag_ekle(yap);
        const QString id = kayit::metin(s, "id");
        connect(yap, &QPushButton::clicked, this, [this, id] {
            // Reloads on success, because completing a deadline also changes the counts and lists
            // of other cards. Removing only this row would leave those outdated.
            eylem([id](ApiIstemcisi& api) { api.sure_durum(id, QStringLiteral("yerine_getirildi")); }, true);
        });
        // The record is copied into the handler: g is local to this method and gone by the time of
        // a click.
        connect(r, &QPushButton::clicked, this, [this, s] { kayda_git(s, QStringLiteral("sureler")); });
        d->addWidget(r);
    }
    for (const Kayit& n : g.hatirlatmalar) {
        const QString dosya = bugun::kisa_dosya(n);
        // The time is dereferenced without a test, so gecikenler() has to return only reminders
        // that have one. Without a case, the second line falls back to the person.
        auto* r = new BugunSatiri(QStringLiteral("bell"), ink, tarih::kisa(bugun::an(n)->date()), kayit::metin(n, "icerik"),
                                  dosya.isEmpty() ? kayit::metin(n, "kisi") : dosya);
        auto* yap = eylem_dugmesi(QStringLiteral("Yapıldı"));
        r->sag_ekle(yap);
        const QString id = kayit::metin(n, "id");
        connect(yap, &QPushButton::clicked, this, [this, id] {
            eylem([id](ApiIstemcisi& api) { api.not_isaretle(id, QStringLiteral("yapildi"), true); }, true);
        });
        // Unlike a deadline, a reminder opens the notes module even when it belongs to a case.
        connect(r, &QPushButton::clicked, this, [this] { emit git(QStringLiteral("notlar")); });
        d->addWidget(r);
    }
    return k;
}

// The dark card: number of records, next record and a sentence on near deadlines. The object name
// "hero" is there for styling, while the "bolum" property tells the cards apart.
QWidget* BugunSayfasi::bugun_karti(const BugunVerisi& v)
{
    auto* k = new QFrame;
    k->setObjectName(QStringLiteral("hero"));
    k->setProperty("bolum", QStringLiteral("bugun"));
    k->setMinimumHeight(220);
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(20, 16, 20, 16);
    d->setSpacing(4);
    d->addWidget(etiket(BASLIK, QStringLiteral("section")));
    // Zero is still drawn as a large 0, and only the text below changes to say that the calendar
    // is empty.
    const int acik = bugun::acik_kayit_sayisi(v);
    auto* sayi = etiket(QString::number(acik), QStringLiteral("hero-number"));
    sayi->setObjectName(QStringLiteral("bugun_sayisi"));
    d->addWidget(sayi);
    d->addWidget(etiket(acik > 0 ? QStringLiteral("takvim kaydı") : QStringLiteral("bugün takvimde kayıt yok"),
                        QStringLiteral("body")));
    // Compares with the local time at drawing, so the next record moves on only with a redraw.
    // When nothing is left, the block with its spacing is omitted.
    if (const auto s = bugun::siradaki(v, tarih::simdi().toLocalTime())) {
        d->addSpacing(8);
        auto* sira = etiket(bugun::siradaki_metni(*s), QStringLiteral("body-strong"), false, true);
        sira->setObjectName(QStringLiteral("siradaki"));
        d->addWidget(sira);
        const QString alt = bugun::kayit_alt_satiri(*s);
        if (!alt.isEmpty())
            d->addWidget(etiket(alt, QStringLiteral("caption"), false, true));
    }
    // Pushes the deadline sentence to the lower edge, whatever the block above holds.
    d->addStretch(1);
    // The 3 days are written out in both texts, while the count comes from yakin_sure_sayisi(); a
    // change of the span has to be made in both places.
    const int yakin = bugun::yakin_sure_sayisi(v);
    auto* alt = etiket(yakin > 0 ? QStringLiteral("%1 sürenin son günü 3 gün içinde").arg(yakin)
                                 : QStringLiteral("Önümüzdeki 3 günde dolan süre yok."),
                       QStringLiteral("caption"), false, true);
    alt->setObjectName(QStringLiteral("yakin_sureler"));
    d->addWidget(alt);
    return k;
}

QWidget* BugunSayfasi::bugun_yarin_karti(const BugunVerisi& v)
{
    auto* k = new Kart(QStringLiteral("Bugün ve yarın"));
    k->setProperty("bolum", QStringLiteral("bugun_yarin"));
    const bugun::BugunYarin by = bugun::bugun_ve_yarin(v);
    // Every date other than the data's day is called "Yarın", which is right only because
    // bugun_ve_yarin() is expected to deliver just these two days.
    auto gun_adi = [&](const QDate& g) { return g == v.bugun ? QStringLiteral("Bugün") : QStringLiteral("Yarın"); };
    for (const Kayit& e : by.kayitlar) {
        const QDateTime a = *bugun::an(e);
        // A record for today at 14:30 reads "Bugün 14:30"; one without a set time reads just
        // "Bugün", so no made-up midnight appears.
        const QString zaman = gun_adi(a.date()) + (bugun::saatli(e) ? u' ' + a.time().toString(QStringLiteral("HH:mm")) : QString());
        QString tur = kayit::metin(e, "tur");
        auto* r = new BugunSatiri(QStringLiteral("calendar-blank"), QStringLiteral("takvim-ink"), zaman,
                                  tur.isEmpty() ? QStringLiteral("Takvim kaydı") : tur, bugun::kayit_alt_satiri(e));
        auto* kutu = new QCheckBox(QStringLiteral("Tamamlandı"));
        kutu->setFont(yazi(QStringLiteral("caption")));
        // Set before the signal is connected; otherwise drawing a completed record would itself
        // send a request.
        kutu->setChecked(kayit::mantik(e, "tamamlandi"));
        r->sag_ekle(kutu);
        const QString id = kayit::metin(e, "id");
        // The answer may come after a redraw has destroyed the box. The QPointer is then null and
        // the undo is skipped.
        QPointer<QCheckBox> kp(kutu);
        connect(kutu, &QCheckBox::toggled, this, [this, id, kp](bool tamam) {
            // No reload on success: the box already shows the new state, and a redraw would
            // replace the row under the user's hand.
            eylem([id, tamam](ApiIstemcisi& api) { api.takvim_tamamla(id, tamam); }, false, [kp, tamam](const Hata&) {
                // The box goes back to what the server still holds.
                if (kp) {
                    // Setting the box back would emit toggled and send the opposite request.
                    // Example: ticking sends true, the server refuses, and the box returns to
                    // unticked with its signals blocked, so nothing more is sent.
                    const QSignalBlocker b(kp.data());
                    kp->setChecked(!tamam);
                }
            });
        });
        connect(r, &QPushButton::clicked, this, [this, e] { kayda_git(e, QStringLiteral("takvim")); });
        k->icerik->addWidget(r);
    }
    for (const Kayit& s : by.sureler) {
        auto* r = new BugunSatiri(QStringLiteral("hourglass-medium"), QStringLiteral("sure-ink"),
                                  gun_adi(*tarih::gun_ya_da_yok(kayit::metin(s, "son_gun"))),
                                  QStringLiteral("Son gün: ") + kayit::metin(s, "baslik"), bugun::kisa_dosya(s));
        connect(r, &QPushButton::clicked, this, [this, s] { kayda_git(s, QStringLiteral("sureler")); });
        k->icerik->addWidget(r);
    }
    if (by.kayitlar.isEmpty() && by.sureler.isEmpty())
        k->icerik->addWidget(bos_satir(QStringLiteral("Bugün ve yarın için duruşma, toplantı ya da son gün yok.")));
    // Cards in one grid row share their height; the stretch keeps the rows at the top when the
    // neighbour is taller.
    k->icerik->addStretch(1);
    return k;
}

// Shows the first deadlines of the period, each with a chip for the days left. y.toplam counts all
// of them and y.gosterilen holds those to draw.
QWidget* BugunSayfasi::yaklasan_karti(const BugunVerisi& v)
{
    auto* k = new Kart(QStringLiteral("Yaklaşan süreler (%1 gün)").arg(bugun::YAKLASAN_GUN));
    k->setProperty("bolum", QStringLiteral("yaklasan"));
    const bugun::Yaklasanlar y = bugun::yaklasan_sureler(v);
    for (const Kayit& s : y.gosterilen) {
        // Counted from the data's day, so the chip agrees with the date in the page heading even
        // if midnight has passed since the load.
        const auto kalan = bugun::kalan_gun(s, "son_gun", v.bugun);
        auto* r = new BugunSatiri(QStringLiteral("hourglass-medium"), QStringLiteral("sure-ink"),
                                  tarih::goster(kayit::metin(s, "son_gun")), kayit::metin(s, "baslik"), bugun::kisa_dosya(s));
        r->sag_ekle(cip(tarih::kalan_metni(kalan), tarih::kalan_kategorisi(kalan)));
        connect(r, &QPushButton::clicked, this, [this, s] { kayda_git(s, QStringLiteral("sureler")); });
        k->icerik->addWidget(r);
    }
    // A total exactly at the limit needs no link. The number in the link is the full total, not
    // just the rows left out.
    if (y.toplam > bugun::YAKLASAN_SINIRI) {
        auto* tumu = new QPushButton(QStringLiteral("Tümünü gör (%1)").arg(y.toplam));
        tumu->setObjectName(QStringLiteral("baglanti"));
        tumu->setCursor(Qt::PointingHandCursor);
        dugme_adi_ver(tumu);
        connect(tumu, &QPushButton::clicked, this, [this] { emit git(QStringLiteral("sureler")); });
        k->icerik->addWidget(tumu, 0, Qt::AlignLeft);
    }
    if (y.toplam == 0)
        k->icerik->addWidget(bos_satir(QStringLiteral("Önümüzdeki %1 günde son günü gelen süre yok.").arg(bugun::YAKLASAN_GUN)));
    k->icerik->addStretch(1);
    return k;
}

// Two kinds of rows in one card, reminders before instalments. The empty text appears only when
// both lists are empty.
QWidget* BugunSayfasi::hatirlatma_karti(const BugunVerisi& v)
{
    auto* k = new Kart(QStringLiteral("Hatırlatmalar ve taksitler"));
    k->setProperty("bolum", QStringLiteral("hatirlatma_taksit"));
    const QList<Kayit> notlar = bugun::yakin_hatirlatmalar(v);
    const QList<Kayit> taksitler = bugun::yakin_taksitler(v);
    for (const Kayit& n : notlar) {
        const QDateTime a = *bugun::an(n);
        const QString dosya = bugun::kisa_dosya(n);
        auto* r = new BugunSatiri(QStringLiteral("bell"), QStringLiteral("takvim-ink"),
                                  tarih::kisa(a.date()) + u' ' + a.time().toString(QStringLiteral("HH:mm")),
                                  kayit::metin(n, "icerik"), dosya.isEmpty() ? kayit::metin(n, "kisi") : dosya);
        connect(r, &QPushButton::clicked, this, [this] { emit git(QStringLiteral("notlar")); });
        k->icerik->addWidget(r);
    }
    for (const Kayit& t : taksitler) {
        const auto kalan = bugun::kalan_gun(t, "vade", v.bugun);
        // The open amount goes first: with "tutar" 1000 and "kalan_tutar" 400 the row shows 400.
        // Without "kalan_tutar" it shows the full 1000.
        const double tutar = kayit::var(t, "kalan_tutar") ? kayit::gercek(t, "kalan_tutar") : kayit::gercek(t, "tutar");
        QString alt = kayit::metinler(t, "muvekkil_adlari").join(QStringLiteral(", "));
        if (kayit::mantik(t, "kismi"))
            alt += QStringLiteral(" · kısmi ödendi");
        auto* r = new BugunSatiri(QStringLiteral("wallet"), QStringLiteral("finans-ink"), tarih::goster(kayit::metin(t, "vade")),
                                  QStringLiteral("Taksit · ") + bicim::para(tutar), alt);
        // Only an overdue instalment takes the deadline colour: -2 days gives "sure", while 0 days
        // or an unknown due date stays "finans".
        r->sag_ekle(cip(tarih::kalan_metni(kalan), kalan && *kalan < 0 ? QStringLiteral("sure") : QStringLiteral("finans")));
        connect(r, &QPushButton::clicked, this, [this] { emit git(QStringLiteral("finans")); });
        k->icerik->addWidget(r);
    }
    if (notlar.isEmpty() && taksitler.isEmpty())
        k->icerik->addWidget(bos_satir(QStringLiteral("Bu hafta hatırlatma ya da beklenen taksit yok.")));
    k->icerik->addStretch(1);
    return k;
}

QWidget* BugunSayfasi::hafta_karti(const BugunVerisi& v)
{
    auto* k = new Kart(QStringLiteral("Bu hafta"));
    k->setProperty("bolum", QStringLiteral("bu_hafta"));
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    // Every column gets the same stretch, so the days are equally wide however many chips they
    // hold. The remainder is added after the chips and therefore stands last; a click opens the
    // calendar in general, without passing on the day.
    for (const bugun::SeritGunu& g : bugun::hafta_seridi(v)) {
        auto* s = new SeritSutunu(g.baslik, g.bugun);
        for (const bugun::SeritCipi& c : g.cipler)
            s->cip_ekle(c.metin, c.kategori);
        if (g.fazla > 0)
            s->fazla_ekle(g.fazla);
        connect(s, &QPushButton::clicked, this, [this] { emit git(QStringLiteral("takvim")); });
        satir->addWidget(s, 1);
    }
    k->icerik->addLayout(satir);
    return k;
}

QWidget* BugunSayfasi::gelisme_karti(const BugunVerisi& v)
{
    const bugun::Gelismeler g = bugun::gelismeler(v);
    auto* k = new Kart(g.baslik);
    k->setProperty("bolum", QStringLiteral("gelismeler"));
    for (const bugun::Gelisme& o : g.gosterilen) {
        auto* r = new BugunSatiri(o.ikon, o.renk, o.zaman_metni, o.metin, o.alt);
        const QString dosya_id = o.dosya_id;
        connect(r, &QPushButton::clicked, this, [this, dosya_id] {
            // A development without a case file leads to the connections page instead.
            if (dosya_id.isEmpty())
                emit git(QStringLiteral("baglantilar"));
            else
                emit dosyaya_git(dosya_id);
        });
        k->icerik->addWidget(r);
    }
    if (!g.dipnot.isEmpty())
        k->icerik->addWidget(etiket(g.dipnot, QStringLiteral("caption"), true, true));
    return k;
}

// Used in two places by ciz(): alone on a page without case files, and at the bottom until the
// steps are finished. With 2 of 5 steps done, the label reads "2/5" and the bar gets the same two
// numbers.
QWidget* BugunSayfasi::baslangic_karti(const BugunVerisi& v)
{
    const QList<bugun::BaslangicAdimi> adimlar = bugun::baslangic_adimlari(v);
    const int tamam = bugun::tamam_sayisi(adimlar);
    auto* k = new Kart(QString(), true);
    k->setProperty("bolum", QStringLiteral("baslangic"));
    auto* ust = new QHBoxLayout;
    ust->addWidget(etiket(QStringLiteral("Başlarken"), QStringLiteral("section")));
    ust->addStretch(1);
    ust->addWidget(etiket(QStringLiteral("%1/%2").arg(tamam).arg(adimlar.size()), QStringLiteral("caption"), true));
    k->icerik->addLayout(ust);
    k->icerik->addWidget(new IlerlemeCubugu(tamam, int(adimlar.size())));
    for (const bugun::BaslangicAdimi& a : adimlar) {
        if (a.tamam) {
            // A done step is only a line: nothing left to open.
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("saydam"));
            auto* d = new QHBoxLayout(w);
            d->setContentsMargins(8, 8, 8, 8);
            d->setSpacing(10);
            auto* s = new QLabel;
            s->setPixmap(ikon(QStringLiteral("check-circle-fill"), QStringLiteral("evrak-ink")).pixmap(18, 18));
            s->setFixedSize(18, 18);
            d->addWidget(s);
            d->addWidget(etiket(a.metin, QStringLiteral("body"), true, true), 1);
            k->icerik->addWidget(w);
            continue;
        }
        // The empty time leaves out the time column, so open steps consist of icon and text. The
        // step's own target is sent as the module name.
        auto* r = new BugunSatiri(QStringLiteral("circle"), QStringLiteral("ink-muted"), QString(), a.metin);
        const QString hedef = a.hedef;
        connect(r, &QPushButton::clicked, this, [this, hedef] { emit git(hedef); });
        k->icerik->addWidget(r);
    }
    return k;
}

// The only card for an employee without a workspace. It shows their employee id, by which the
// lawyer finds them, and it gives way to the normal page at the first draw after the session has a
// workspace.
QWidget* BugunSayfasi::bekleme_karti()
{
    auto* k = new Kart(QString(), true);
    k->setProperty("bolum", QStringLiteral("bekleme"));
    k->icerik->addWidget(etiket(QStringLiteral("Henüz bir büroya bağlı değilsin"), QStringLiteral("section")));
    k->icerik->addWidget(etiket(
        QStringLiteral("Avukatından seninle bağlantı kurmasını ve çalışacağın bölümleri (ör. Takvim, Süreler, Evrak) "
                       "paylaşmasını iste. Seni çalışan kimliğinle bulur: id.%1. Paylaşım gelince burada büronun işleri görünür.")
            .arg(kayit::metin(profil_, "calisan_id")),
        QStringLiteral("body"), false, true));
    auto* b = new QPushButton(QStringLiteral(" Bağlantılar"));
    b->setObjectName(QStringLiteral("birincil"));
    b->setIcon(ikon(QStringLiteral("users"), QStringLiteral("on-brand")));
    b->setFont(yazi(QStringLiteral("body-strong")));
    b->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(b);
    connect(b, &QPushButton::clicked, this, [this] { emit git(QStringLiteral("baglantilar")); });
    k->icerik->addWidget(b, 0, Qt::AlignLeft);
    return k;
}
