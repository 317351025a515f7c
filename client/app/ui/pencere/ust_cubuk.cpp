/*
 * Builds the row of controls above the pages and turns clicks and menu choices into signals.
 * ProfilDugmesi lays its face out from its own labels, so it takes its size from that layout; its
 * menu choices leave as eylem, which UstCubuk passes on as profil_eylemi. The "+ Yeni" actions are
 * kept by key so that yeni_suz can later show or hide them by section. The workspace selector
 * joins the row only when alan_secicisi_kur is first called, and its choices go to a handler given
 * by the caller instead of a signal.
 */
#include "pencere/ust_cubuk.h"

#include "bicim.h"
#include "ortak/bilesenler.h"
#include "moduller.h"
#include "oturum.h"
#include "stil.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* tiklamasiz(QLabel* l)
{
    // Clicks reach the button under the labels.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

// ---- ProfilDugmesi ---------------------------------------------------------------------------

ProfilDugmesi::ProfilDugmesi(const Kayit& profil, QWidget* ust) : QToolButton(ust)
{
    setObjectName(QStringLiteral("profil"));
    // The whole button opens the menu as soon as it is pressed; there is no separate click action.
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(46);

    icerik_ = new QHBoxLayout(this);
    icerik_->setContentsMargins(3, 3, bosluk("space-3"), 3);
    icerik_->setSpacing(bosluk("space-2"));
    // The labels start empty; guncelle fills them at the end of the constructor.
    resim = tiklamasiz(new QLabel(this));
    icerik_->addWidget(resim);

    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(0);
    auto* ad_satiri = new QHBoxLayout;
    ad_satiri->setSpacing(4);
    ad = tiklamasiz(etiket(QString(), QStringLiteral("caption-strong")));
    ad_satiri->addWidget(ad);
    if (kayit::mantik(profil, "dogrulandi")) {
        rozet = tiklamasiz(new QLabel(this));
        rozet->setPixmap(ikon(QStringLiteral("check-circle-fill"), QStringLiteral("brand")).pixmap(14, 14));
        rozet->setToolTip(QStringLiteral("Doğrulanmış hesap"));
        // The tooltip needs hover events; the badge still lets clicks through to the button.
        rozet->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        ad_satiri->addWidget(rozet);
    }
    ad_satiri->addStretch(1);
    sutun->addLayout(ad_satiri);
    kimlik = tiklamasiz(etiket(QString(), QStringLiteral("caption"), true));
    kimlik->setObjectName(QStringLiteral("ikincil"));
    sutun->addWidget(kimlik);
    icerik_->addLayout(sutun);

    auto* ok = tiklamasiz(new QLabel(this));
    ok->setPixmap(ikon(QStringLiteral("caret-down"), QStringLiteral("ink-muted")).pixmap(12, 12));
    icerik_->addWidget(ok);

    auto* menu = new QMenu(this);
    // The labels are UTF-16 because letters such as ğ and ı are outside Latin-1; icon names and
    // keys are plain ASCII. The row of nulls stands for a separator.
    const struct { const char16_t* etiket; const char* ikon; const char* anahtar; } ogeler[] = {
        {u"Profilim", "user-circle", "profil"},
        {u"Ayarlar", "gear-six", "ayarlar"},
        {u"Hesap doğrulama", "check-circle", "dogrulama"},
        {nullptr, nullptr, nullptr},
        {u"Çıkış", "sign-out", "cikis"},
    };
    for (const auto& o : ogeler) {
        // Tested before the row's other pointers are read, since they are null as well.
        if (!o.etiket) {
            menu->addSeparator();
            continue;
        }
        const QString anahtar = QString::fromLatin1(o.anahtar);
        QAction* e = menu->addAction(ikon(QString::fromLatin1(o.ikon)), QString::fromUtf16(o.etiket));
        e->setData(anahtar);
        // The key is captured by value, as the local string is gone by the time the entry is
        // chosen.
        connect(e, &QAction::triggered, this, [this, anahtar] { emit eylem(anahtar); });
    }
    setMenu(menu);

    // Must come last: it writes into the labels and measures the finished layout.
    guncelle(profil, oturum().foto);
}

void ProfilDugmesi::guncelle(const Kayit& profil, const std::optional<QByteArray>& foto)
{
    resim->setPixmap(profil_pixmap(profil, foto, 36));
    ad->setText(bicim::gorunen_ad(profil));
    kimlik->setText(bicim::kimlik_satiri(profil));
    // The face is pictures and labels: a screen reader gets the button's purpose as its name
    // and whose profile it is as its description.
    setAccessibleName(QStringLiteral("Profil"));
    // Read back from the labels, so it has to follow both setText calls.
    setAccessibleDescription(QStringList{ad->text(), kimlik->text()}.join(QStringLiteral(", ")));
    // Nested layouts keep their cached sizes until each is invalidated.
    for (QLayout* l : icerik_->findChildren<QLayout*>())
        l->invalidate();
    // findChildren returns only the nested layouts, so the outer one is invalidated on its own.
    // Only then does the next line measure the new texts; with the cached sizes a longer name
    // could be cut off.
    icerik_->invalidate();
    setMinimumWidth(icerik_->sizeHint().width());
    updateGeometry();
}

// QToolButton would measure its own text and icon, which are unset here, so the size comes from
// the layout. The 36 px picture and two 3 px margins need 42, hence the floor of 46; taller text
// raises it.
QSize ProfilDugmesi::sizeHint() const
{
    const QSize s = icerik_->sizeHint();
    return {s.width(), std::max(46, s.height())};
}

// The same as the preferred size, so a narrow bar cannot squeeze the name.
QSize ProfilDugmesi::minimumSizeHint() const { return sizeHint(); }

// ---- UstCubuk --------------------------------------------------------------------------------

UstCubuk::UstCubuk(const Kayit& profil_, QWidget* ust) : QWidget(ust)
{
    dizilim_ = new QHBoxLayout(this);
    dizilim_->setContentsMargins(0, 0, 0, 0);
    dizilim_->setSpacing(bosluk("space-3"));

    baslik = etiket(QString(), QStringLiteral("page-title"));
    dizilim_->addWidget(baslik);
    // Takes up the free width: the title stays on the left, everything added after this moves to
    // the right.
    dizilim_->addStretch(1);

    arama = new QLineEdit(this);
    arama->setObjectName(QStringLiteral("arama"));
    arama->setPlaceholderText(QStringLiteral("Dosya, kişi, esas no, evrak ara"));
    arama->setAccessibleName(QStringLiteral("Ara"));
    arama->setAccessibleDescription(arama->placeholderText());
    arama->addAction(ikon(QStringLiteral("magnifying-glass"), QStringLiteral("ink-muted")), QLineEdit::LeadingPosition);
    arama->setFixedWidth(260);
    dizilim_->addWidget(arama);

    yeni_dugmesi = new QPushButton(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")), QStringLiteral(" Yeni"), this);
    dugme_adi_ver(yeni_dugmesi);
    yeni_dugmesi->setObjectName(QStringLiteral("birincil"));
    yeni_dugmesi->setFont(yazi(QStringLiteral("body-strong")));
    yeni_dugmesi->setCursor(Qt::PointingHandCursor);
    yeni_menusu = new QMenu(yeni_dugmesi);
    for (const YeniOgesi& o : YENI_MENUSU()) {
        if (o.ayirici_mi()) {
            yeni_menusu->addSeparator();
            continue;
        }
        QAction* e = yeni_menusu->addAction(ikon(o.ikon), o.etiket);
        e->setData(o.anahtar);
        const QString anahtar = o.anahtar;
        connect(e, &QAction::triggered, this, [this, anahtar] { emit yeni(anahtar); });
        // Separators are not entered, so they cannot count as a visible item in yeni_suz.
        yeni_eylemleri.insert(o.anahtar, e);
    }
    // Opened by hand rather than with setMenu, which would draw a menu arrow into the button.
    connect(yeni_dugmesi, &QPushButton::clicked, this, [this] {
        // The point is the button's lower left corner in screen coordinates: with its top left at
        // (900, 20) and a height of 36, the menu opens at (900, 56). popup returns at once instead
        // of waiting for a choice.
        yeni_menusu->popup(yeni_dugmesi->mapToGlobal(QPoint(0, yeni_dugmesi->height())));
    });
    dizilim_->addWidget(yeni_dugmesi);

    zil_yer_tutucusu = new QToolButton(this);
    zil_yer_tutucusu->setObjectName(QStringLiteral("ust_simge"));
    zil_yer_tutucusu->setIcon(QIcon(zil_pixmap(34)));
    zil_yer_tutucusu->setIconSize(QSize(34, 34));
    // Leaves 2 px around the 34 px picture on each side; the lock button uses the same sizes.
    zil_yer_tutucusu->setFixedSize(38, 38);
    zil_yer_tutucusu->setToolTip(QStringLiteral("Bildirimler"));
    dugme_adi_ver(zil_yer_tutucusu);
    dizilim_->addWidget(zil_yer_tutucusu);

    kilit = new QToolButton(this);
    kilit->setObjectName(QStringLiteral("ust_simge"));
    kilit->setToolTip(QStringLiteral("Ekranı kilitle"));
    dugme_adi_ver(kilit);
    kilit->setIcon(QIcon(kilit_pixmap(34)));
    kilit->setIconSize(QSize(34, 34));
    kilit->setFixedSize(38, 38);
    kilit->setCursor(Qt::PointingHandCursor);
    connect(kilit, &QToolButton::clicked, this, &UstCubuk::kilitle);
    dizilim_->addWidget(kilit);

    // The parameter carries the underscore because profil is the member that holds the button.
    profil = new ProfilDugmesi(profil_, this);
    connect(profil, &ProfilDugmesi::eylem, this, &UstCubuk::profil_eylemi);
    dizilim_->addWidget(profil);
}

void UstCubuk::baslik_yaz(const QString& metin) { baslik->setText(metin); }

void UstCubuk::yeni_suz(const std::optional<QSet<QString>>& bolumler)
{
    bool biri_var = false;
    for (auto it = yeni_eylemleri.cbegin(); it != yeni_eylemleri.cend(); ++it) {
        // Without a set this stays true, so a call with nullopt undoes an earlier filter.
        bool gorunur = true;
        if (bolumler) {
            const std::optional<QString> bolum = eslesen(YENI_BOLUMU(), it.key());
            // A key with no section in YENI_BOLUMU is hidden under any set; the first test also
            // keeps the empty optional from being read.
            gorunur = bolum && bolumler->contains(*bolum);
        }
        it.value()->setVisible(gorunur);
        biri_var = biri_var || gorunur;
    }
    // An empty set therefore hides the button as well, unlike nullopt.
    yeni_dugmesi->setVisible(biri_var);
}

void UstCubuk::alan_secicisi_kur(const Kayit& alanlar, const std::optional<Kayit>& secili, AlanIsleyici isleyici)
{
    if (!alan_secici) {
        alan_secici = new QToolButton(this);
        alan_secici->setObjectName(QStringLiteral("dugme"));
        alan_secici->setIcon(ikon(QStringLiteral("buildings"), QStringLiteral("brand")));
        alan_secici->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        alan_secici->setFont(yazi(QStringLiteral("body-strong")));
        alan_secici->setPopupMode(QToolButton::InstantPopup);
        alan_secici->setCursor(Qt::PointingHandCursor);
        // Right after the title and before the stretch: with the title at 0 the selector takes 1
        // and the stretch moves to 2.
        dizilim_->insertWidget(dizilim_->indexOf(baslik) + 1, alan_secici);
    }
    // Fetched before setMenu replaces it, because setMenu does not delete the previous menu.
    QMenu* eski = alan_secici->menu();
    auto* menu = new QMenu(alan_secici);
    // Connected only if the hook is set when the menu is built; a hook set later takes effect from
    // the next call. It is tested again on opening, as it may have been cleared since.
    if (alan_menusu_acilacak)
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (alan_menusu_acilacak)
                alan_menusu_acilacak();
        });
    if (alanlar.is_array())
        for (const Kayit& a : alanlar) {
            QAction* e = menu->addAction(kayit::metin(a, "ad") + QStringLiteral(" bürosu"));
            e->setData(kayit::metin(a, "id"));
            // Handler and record are copied into the connection, since the reference into alanlar
            // need not outlive this call. The handler receives the whole record, not just its id.
            connect(e, &QAction::triggered, this, [isleyici, a] {
                if (isleyici)
                    isleyici(a);
            });
        }
    alan_secici->setMenu(menu);
    // Deleted later rather than now, because a rebuild can be set off from the old menu's own
    // signals while it is still in use.
    if (eski)
        eski->deleteLater();
    // For a workspace named "Merkez" the button shows " Merkez bürosu ▾", while a screen reader
    // gets "Merkez bürosu" without the leading blank and the arrow.
    alan_secici->setText(secili ? QStringLiteral(" ") + kayit::metin(*secili, "ad") + QStringLiteral(" bürosu ▾")
                                : QStringLiteral(" Büro yok"));
    alan_secici->setAccessibleName(secili ? kayit::metin(*secili, "ad") + QStringLiteral(" bürosu")
                                          : QStringLiteral("Büro yok"));
    alan_secici->show();
}
