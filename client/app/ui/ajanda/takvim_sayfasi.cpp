/*
 * Shows one week of calendar entries as cards in seven day columns and lets the user page through
 * weeks, add, open and export entries. Showing the page, changing the week or saving a form leads
 * to yenile(), which empties the columns and asks the server in the background;
 * kayitlari_yerlestir() then builds the cards from the answer. hafta_basi decides which day each
 * column stands for, sira_ tells the newest request from older ones, and kayitlar_ keeps the last
 * answer for the export. The cards only emit signals; opening an entry and moving the focus are
 * done by the page.
 */
#include "ajanda/takvim_sayfasi.h"

#include "ajanda.h"
#include "bicim.h"
#include "ajanda/takvim_formu.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int KART_YARICAPI = 8;

// The clash edge (%4) stands in both frame rules, because the `border` shorthand of the focus rule
// would otherwise wipe out the left edge. A done entry takes the muted colours but keeps the edge
// if it clashes.
QString takvim_karti_qss(bool tamam, bool cakisiyor)
{
    const QString bg = renk(tamam ? QStringLiteral("notr-bg") : QStringLiteral("takvim-bg"));
    const QString ink = renk(tamam ? QStringLiteral("ink-muted") : QStringLiteral("takvim-ink"));
    const QString kenar = cakisiyor ? QStringLiteral("border-left: 3px solid %1;").arg(renk(QStringLiteral("sure-ink")))
                                    : QString();
    return QStringLiteral("QFrame#takvim_karti { background-color: %1; border: none; border-radius: %3px; %4 }\n"
                          "QFrame#takvim_karti:focus { border: 2px solid %5; %4 }\n"
                          "QFrame#takvim_karti QLabel { color: %2; background: transparent; }\n")
        .arg(bg, ink)
        .arg(KART_YARICAPI)
        .arg(kenar, renk(QStringLiteral("brand")));
}


// Converts to local time, so day and hour are the user's: "2024-05-06T22:30:00Z" at UTC+3 is 7
// May, 01:30. A missing or unreadable start gives an invalid QDateTime, which callers must test
// before using the date.
QDateTime takvim_karti_ani(const Kayit& k)
{
    const QDateTime an = QDateTime::fromString(kayit::metin(k, "baslangic"), Qt::ISODate);
    return an.isValid() ? an.toLocalTime() : QDateTime();
}

} // namespace

// ---- Entry card ------------------------------------------------------------------------------

TakvimKaydiKarti::TakvimKaydiKarti(const Kayit& kayit, const QStringList& cakismalar, QWidget* ust)
    : QFrame(ust), kayit_(kayit), cakisiyor_(!cakismalar.isEmpty())
{
    // The selectors in takvim_karti_qss() match this object name; change both together.
    setObjectName(QStringLiteral("takvim_karti"));
    const bool tamam = kayit::mantik(kayit, "tamamlandi", false);
    setStyleSheet(takvim_karti_qss(tamam, cakisiyor_));
    setCursor(Qt::PointingHandCursor);
    // The width hint is ignored, so a long text cannot make its day column wider than the others.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);   // the page makes one entry of the week the Tab stop
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(8, 6, 8, 6);
    d->setSpacing(2);

    const QString tur = kayit::metin(kayit, "tur");
    ilk_satir = etiket(saat_metni(kayit) + QStringLiteral("  ") + tur, QStringLiteral("caption-strong"), false, true);
    if (tamam) {
        QFont f = ilk_satir->font();
        f.setStrikeOut(true);
        ilk_satir->setFont(f);
    }
    d->addWidget(ilk_satir);
    // Without a case file the second line is not created and dosya_satiri stays null.
    const QString dosya = kayit::metin(kayit, "dosya");
    if (!dosya.isEmpty()) {
        dosya_satiri = etiket(bicim::kisa_dosya(dosya), QStringLiteral("caption"), false, true);
        d->addWidget(dosya_satiri);
    }

    // The tooltip carries the full case file text that the card shows shortened. Empty parts are
    // left out, so a hearing without a file reads "Duruşma · Ankara" with a single separator.
    QStringList parcalar;
    for (const QString& p : {tur, dosya, kayit::metin(kayit, "yer")})
        if (!p.isEmpty())
            parcalar << p;
    QString ipucu = parcalar.join(QStringLiteral(" · "));
    if (cakisiyor_)
        ipucu += QStringLiteral("\n⚠ Çakışıyor: ") + cakismalar.join(QStringLiteral("; "));
    setToolTip(ipucu);
    // Read out as the card shows it, with its details.
    const QDateTime an = takvim_karti_ani(kayit);
    // dayOfWeek() counts from 1 for Monday while the name list counts from 0, hence the minus one.
    // An entry without a valid start is read out without a day.
    QString ad = ilk_satir->text();
    if (an.isValid())
        ad = tarih::KISA_GUNLER().at(an.date().dayOfWeek() - 1) + u' ' + QString::number(an.date().day()) +
             QStringLiteral(", ") + ad;
    // Strike-out and grey cannot be heard, so the done state is put into words.
    if (tamam)
        ad += QStringLiteral(", tamamlandı");
    setAccessibleName(ad);
    setAccessibleDescription(ipucu);
}

// Opens on release and only while the pointer is still over the card, so a press can be called off
// by dragging away. Other buttons go on to QFrame.
void TakvimKaydiKarti::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        // Must stay the last use of the card: the page may open a form and reload in answer, which
        // empties the columns.
        emit acildi();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

// The handled keys are accepted so that they do not travel on to the scroll area, where the arrows
// would scroll the week instead of moving between entries.
void TakvimKaydiKarti::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        e->accept();
        emit acildi();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        e->accept();
        emit gezinme(e->key());
        return;
    default:
        QFrame::keyPressEvent(e);
    }
}

// ---- Page ------------------------------------------------------------------------------------

TakvimSayfasi::TakvimSayfasi(QWidget* ust) : QWidget(ust), hafta_basi(ajanda::hafta_basi(tarih::bugun()))
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    // Used for the week arrows and for the "add" button of each day. The buttons are made without
    // a parent; the layout they are put into gives them one.
    auto ikon_dugmesi = [](const QString& simge, const QString& ipucu) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("ikon_dugme"));
        b->setIcon(ikon(simge, QStringLiteral("ink")));
        b->setIconSize(QSize(16, 16));
        b->setToolTip(ipucu);
        b->setCursor(Qt::PointingHandCursor);
        dugme_adi_ver(b);
        return b;
    };
    onceki = ikon_dugmesi(QStringLiteral("caret-left"), QStringLiteral("Önceki hafta"));
    sonraki = ikon_dugmesi(QStringLiteral("caret-right"), QStringLiteral("Sonraki hafta"));
    bugun = new QPushButton(QStringLiteral("Bugün"));
    bugun->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(bugun);
    aralik = etiket(QString(), QStringLiteral("section"));
    ust_satir->addWidget(onceki);
    ust_satir->addWidget(sonraki);
    ust_satir->addWidget(bugun);
    ust_satir->addSpacing(8);
    ust_satir->addWidget(aralik);
    ust_satir->addStretch(1);
    // The report is passed as a function, not as data: at this point no entries are loaded yet.
    QToolButton* aktar = disari_aktar::dugme(this, [this] { return rapor(); });
    ust_satir->addWidget(aktar);
    ekle = new QPushButton(QStringLiteral(" Takvime ekle"));
    ekle->setObjectName(QStringLiteral("birincil"));
    ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
    ekle->setFont(yazi(QStringLiteral("body-strong")));
    ekle->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(ekle);
    ust_satir->addWidget(ekle);
    d->addLayout(ust_satir);
    // The export button is made with the page as its parent: Tab reaches it in its place.
    setTabOrder(bugun, aktar);
    setTabOrder(aktar, ekle);

    auto* izgara = new QWidget;
    izgara->setObjectName(QStringLiteral("saydam"));
    auto* gunler = new QHBoxLayout(izgara);
    gunler->setContentsMargins(0, 0, 0, 0);
    gunler->setSpacing(8);
    // The index is the day's distance from Monday throughout the page: column 0 is Monday, column
    // 6 is Sunday.
    for (int i = 0; i < 7; ++i) {
        GunSutunu s;
        s.cerceve = new Kart;
        // Seven equal columns whatever their entries hold: long texts wrap.
        s.cerceve->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        s.cerceve->setMinimumHeight(320);
        s.cerceve->icerik->setContentsMargins(8, 8, 8, 8);
        s.cerceve->icerik->setSpacing(6);
        auto* baslik_satiri = new QHBoxLayout;
        baslik_satiri->setSpacing(4);
        s.baslik = etiket(QString(), QStringLiteral("body-strong"));
        s.ekle = ikon_dugmesi(QStringLiteral("plus"), QStringLiteral("Bu güne ekle"));
        s.ekle->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("ink-muted")));
        s.ekle->setIconSize(QSize(14, 14));
        baslik_satiri->addWidget(s.baslik, 1);
        baslik_satiri->addWidget(s.ekle);
        s.cerceve->icerik->addLayout(baslik_satiri);
        // The cards get a container of their own, so emptying s.kayitlar leaves the heading and
        // its button in place.
        auto* kap = new QWidget;
        kap->setObjectName(QStringLiteral("saydam"));
        kap->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        s.kayitlar = new QVBoxLayout(kap);
        s.kayitlar->setContentsMargins(0, 0, 0, 0);
        s.kayitlar->setSpacing(6);
        s.cerceve->icerik->addWidget(kap);
        // Takes up the spare height, keeping the cards at the top of the column.
        s.cerceve->icerik->addStretch(1);
        gunler->addWidget(s.cerceve, 1);
        // `i` is copied but hafta_basi is read at the click, so the button follows the shown week:
        // with Monday 6 May, column 2 suggests 8 May.
        connect(s.ekle, &QToolButton::clicked, this, [this, i] { yeni(hafta_basi.addDays(i)); });
        sutunlar.append(s);
    }
    d->addWidget(_kaydirilabilir(izgara), 1);

    // Steps of seven days go from Monday to Monday; "Bugün" passes any weekday and leaves the
    // rounding to haftaya_git().
    connect(onceki, &QToolButton::clicked, this, [this] { haftaya_git(hafta_basi.addDays(-7)); });
    connect(sonraki, &QToolButton::clicked, this, [this] { haftaya_git(hafta_basi.addDays(7)); });
    connect(bugun, &QPushButton::clicked, this, [this] { haftaya_git(tarih::bugun()); });
    connect(ekle, &QPushButton::clicked, this, [this] { yeni(); });
    basliklari_yaz();   // the week loads when the page is shown
}

// Reloads at every show, so changes made elsewhere appear when the user comes back to the page.
void TakvimSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

// Any day of the week will do: Thursday 9 May 2024 leads to Monday 6 May.
void TakvimSayfasi::haftaya_git(const QDate& gun)
{
    hafta_basi = ajanda::hafta_basi(gun);
    yenile();
}

// The card lists are cleared together with the layouts; pointers left in them would be followed
// later by gez() and odak_ver().
void TakvimSayfasi::sutunlari_bosalt()
{
    for (GunSutunu& s : sutunlar) {
        duzeni_bosalt(s.kayitlar);
        s.kartlar.clear();
    }
}

void TakvimSayfasi::basliklari_yaz()
{
    aralik->setText(ajanda::aralik_etiketi(hafta_basi));
    const QDate bugun_ = tarih::bugun();
    for (int i = 0; i < sutunlar.size(); ++i) {
        GunSutunu& s = sutunlar[i];
        const QDate gun = hafta_basi.addDays(i);
        s.baslik->setText(tarih::KISA_GUNLER().at(i) + u' ' + QString::number(gun.day()));
        s.ekle->setAccessibleName(QStringLiteral("Bu güne ekle: ") + tarih::uzun(gun));
        const QString ad = gun == bugun_ ? QStringLiteral("kart_vurgulu") : QStringLiteral("kart");
        // Today's column differs only by its object name. Qt does not apply the style sheet again
        // after a name change, so the frame is unpolished and polished, and only if the name
        // really changed.
        if (s.cerceve->objectName() != ad) {
            s.cerceve->setObjectName(ad);
            s.cerceve->style()->unpolish(s.cerceve);
            s.cerceve->style()->polish(s.cerceve);
        }
    }
}

// Headings and columns are renewed before the request goes out, so cards of the old week do not
// stand under the new dates while the answer is awaited.
void TakvimSayfasi::yenile()
{
    basliklari_yaz();
    sutunlari_bosalt();
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;   // serverless: the empty week
    // Each request gets a number. If the user pages on while request 4 runs, request 5 starts, and
    // whatever comes back for 4, answer or error, is dropped.
    const quint64 sira = ++sira_;
    // A copy for the background call, which must not read the page's member while the user changes
    // weeks.
    const QDate bas = hafta_basi;
    calistir(
        this, [api, bas] { return api->takvim(bas, bas.addDays(7)); },
        [this, sira, bas](Kayit c) {
            // Only the newest week asked for; an older answer would fill the wrong days.
            if (sira == sira_ && bas == hafta_basi)
                kayitlari_yerlestir(c);
        },
        [this, sira, hata = _hata(this, QStringLiteral("Takvim"))](const Hata& h) {
            if (sira == sira_)
                hata(h);
        });
}

// The whole answer is kept first, in its order, because the export also lists entries that get no
// column. Columns are emptied here too, so a direct call does not add the cards a second time.
void TakvimSayfasi::kayitlari_yerlestir(const Kayit& cevap)
{
    kayitlar_ = kayit::liste(cevap, "kayitlar");
    sutunlari_bosalt();
    QList<Kayit> liste;
    for (const Kayit& k : kayitlar_)
        liste.append(k);
    // Clashes are looked up by entry id; an id without any yields an empty list, and its card
    // stays unmarked.
    const QHash<QString, QStringList> cakisanlar = ajanda::_cakisanlar(liste);
    TakvimKaydiKarti* ilk = nullptr;
    for (const Kayit& k : liste) {
        // A negative column means the entry has no place in the shown week, so it gets no card.
        const int sutun = ajanda::gun_sutunu(k, hafta_basi);
        if (sutun < 0)
            continue;
        const QString id = kayit::metin(k, "id");
        auto* kart = new TakvimKaydiKarti(k, cakisanlar.value(id));
        GunSutunu& s = sutunlar[sutun];
        s.kayitlar->addWidget(kart);
        s.kartlar.append(kart);
        // The entry is captured by value, since `liste` is gone by the time the card is clicked.
        connect(kart, &TakvimKaydiKarti::acildi, this, [this, k] { duzenle(k); });
        connect(kart, &TakvimKaydiKarti::gezinme, this, [this, kart](int tus) { gez(kart, tus); });
        sag_tik::bilesene_bagla(kart, this, [this, k] { duzenle(k); }, QStringLiteral("takvim_sil"),
                                QStringLiteral("Takvim kaydı"), id, [this] { yenile(); });
    }
    // One Tab stop for the whole week (the first entry); the arrow keys go from entry to entry.
    for (const GunSutunu& s : sutunlar)
        if (!ilk && !s.kartlar.isEmpty())
            ilk = s.kartlar.first();
    // Only the Tab stop is set; the keyboard focus stays where it is, so a reload does not pull
    // the user out of another control.
    if (ilk)
        odak_ver(ilk, false);
}

// Gives one card the Tab stop and takes it from the others, so Tab passes the week in one step.
// `kart` must be one of the cards in the columns.
void TakvimSayfasi::odak_ver(TakvimKaydiKarti* kart, bool odakla)
{
    for (const GunSutunu& s : sutunlar)
        for (TakvimKaydiKarti* k : s.kartlar)
            k->setFocusPolicy(k == kart ? Qt::StrongFocus : Qt::NoFocus);
    if (odakla)
        kart->setFocus(Qt::OtherFocusReason);
}

// Finds the card's column and place by pointer and gives up if it is no longer listed. At an edge
// no target is found and the focus stays.
void TakvimSayfasi::gez(TakvimKaydiKarti* kart, int tus)
{
    int sutun = -1, sira = -1;
    for (int i = 0; i < sutunlar.size() && sutun < 0; ++i) {
        const int j = int(sutunlar[i].kartlar.indexOf(kart));
        if (j >= 0) {
            sutun = i;
            sira = j;
        }
    }
    if (sutun < 0)
        return;
    TakvimKaydiKarti* hedef = nullptr;
    const QList<TakvimKaydiKarti*>& bu = sutunlar[sutun].kartlar;
    if (tus == Qt::Key_Up && sira > 0)
        hedef = bu[sira - 1];
    else if (tus == Qt::Key_Down && sira + 1 < bu.size())
        hedef = bu[sira + 1];
    else if (tus == Qt::Key_Left || tus == Qt::Key_Right) {
        // The nearest day that has entries, at the same place or its last entry.
        const int adim = tus == Qt::Key_Left ? -1 : 1;
        // Empty days are skipped. From the third card of Tuesday (place 2), with Wednesday empty
        // and two cards on Thursday, Right lands on Thursday's second card, its last.
        for (int i = sutun + adim; i >= 0 && i < sutunlar.size() && !hedef; i += adim)
            if (!sutunlar[i].kartlar.isEmpty())
                hedef = sutunlar[i].kartlar.value(sira, sutunlar[i].kartlar.last());
    }
    if (hedef)
        odak_ver(hedef, true);
}

// Reloads only after a save. The page stays on its week even when the new entry falls on a day
// outside it.
bool TakvimSayfasi::yeni(const std::optional<QDate>& gun, const std::optional<QString>& dosya_id)
{
    TakvimFormu form(std::nullopt, dosya_id, gun, window());
    if (form.exec() != QDialog::Accepted || !form.sonuc)
        return false;
    yenile();
    return true;
}

void TakvimSayfasi::duzenle(const Kayit& kayit)
{
    TakvimFormu form(kayit, std::nullopt, std::nullopt, window());
    if (form.exec() == QDialog::Accepted && form.sonuc)
        yenile();
}

// The cells of a row must follow the order of the headings. A missing date or case file becomes a
// dash, while a missing place and the state of an open entry stay blank.
disari_aktar::RaporVerisi TakvimSayfasi::rapor() const
{
    raporlar::Bolum b;
    b.sutunlar = {"Tarih", "Saat", "Ne var?", "Dosya", "Yer", "Durum"};
    for (const Kayit& k : kayitlar_) {
        const QDateTime an = takvim_karti_ani(k);
        const QString dosya = kayit::metin(k, "dosya");
        b.satirlar.append({an.isValid() ? an.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("—"), saat_metni(k),
                           kayit::metin(k, "tur"), dosya.isEmpty() ? QStringLiteral("—") : dosya, kayit::metin(k, "yer"),
                           kayit::mantik(k, "tamamlandi", false) ? QStringLiteral("tamamlandı") : QString()});
    }
    return {QStringLiteral("Takvim"), aralik->text(), {b}};
}

#include "moc_takvim_sayfasi.cpp"
