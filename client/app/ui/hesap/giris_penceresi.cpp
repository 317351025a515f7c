/*
 * Runs the login window in two steps, account-type cards and then a form for e-mail and password,
 * and gathers the session's starting data. A card reports presses by signals; the window answers
 * them, keeps the picked type in tur_ and in the settings, and switches between the two pages. A
 * login goes from giris_yap through calistir to giris_sonucu on a worker, and its record leaves
 * with girildi. Registration and password reset open as dialogs: the first ends in a login with
 * the new account, the second returns the user to the password box.
 */
#include "hesap/giris_penceresi.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "hesap/kayit_penceresi.h"
#include "hesap/parola_sifirlama.h"
#include "stil.h"
#include "urun.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Settings keys. The type is written when a card's button is pressed and again after a login; the
// address is written or removed only after a successful login.
const QString TUR_ANAHTARI = QStringLiteral("giris/tur");
const QString EPOSTA_ANAHTARI = QStringLiteral("giris/eposta");

// Qt does not apply style sheet rules again by itself when a property or object name they select
// on changes. Taking the style off and putting it back makes the new value count; both secili_yap
// and durum_yaz depend on this.
void stili_tazele(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

// The card as assistive technology sees it: a radio button whose press action chooses it.
class TurKartiErisimi : public QAccessibleWidget
{
public:
    explicit TurKartiErisimi(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

    // Reads the chosen state from the card at each call, so there is no second copy that could
    // fall out of step with secili_yap.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = kart()->secili();
        return s;
    }
    // A disabled card offers no press action. doAction tests the same condition again, because a
    // caller may act on a list it fetched earlier.
    QStringList actionNames() const override
    {
        QStringList adlar;
        if (widget()->isEnabled())
            adlar << pressAction();
        return adlar + QAccessibleWidget::actionNames();
    }
    // Takes the same way as a mouse click: sec emits tiklandi, and the window then updates the
    // whole row of cards.
    void doAction(const QString& ad) override
    {
        if (ad == pressAction() && widget()->isEnabled())
            kart()->sec();
        else
            QAccessibleWidget::doAction(ad);
    }
    // These names must match the keys that keyPressEvent accepts, or a screen reader would
    // announce keys that do nothing.
    QStringList keyBindingsForAction(const QString& ad) const override
    {
        if (ad == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Enter")};
        return QAccessibleWidget::keyBindingsForAction(ad);
    }

private:
    // The static cast holds because tur_karti_erisimi creates this object only after qobject_cast
    // has confirmed a TurKarti.
    TurKarti* kart() const { return static_cast<TurKarti*>(widget()); }
};

// Qt calls this when it needs an accessible interface for an object. Returning null for other
// classes lets Qt go on to its other factories.
QAccessibleInterface* tur_karti_erisimi(const QString& sinif, QObject* nesne)
{
    if (sinif == QLatin1String("TurKarti") && qobject_cast<TurKarti*>(nesne))
        return new TurKartiErisimi(static_cast<QWidget*>(nesne));
    return nullptr;
}

// Guards keys that come from outside the code: the stored setting at start and the type in the
// server's profile. An empty or unknown key gives false.
bool tur_gecerli(const QString& tur)
{
    for (const HesapTuru& t : TURLER())
        if (t.anahtar == tur)
            return true;
    return false;
}
} // namespace

const QList<HesapTuru>& TURLER()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    // The constructor makes the cards in this order, from the first entry to the last. The key
    // "calisan" is also compared as plain text in giris_basligi and giris_sonucu, so renaming it
    // here means changing it there too.
    static const QList<HesapTuru> t = {
        {QStringLiteral("avukat"), QStringLiteral("scales"), QStringLiteral("Avukat"),
         QStringLiteral("Dosyalarını, sürelerini, duruşmalarını ve büronun finansını tek yerden yönet. "
                        "Hesabın baro sicil numaranla açılır.")},
        {QStringLiteral("calisan"), QStringLiteral("users-three"), QStringLiteral("Büro çalışanı"),
         QStringLiteral("Çalıştığın avukatın paylaştığı dosyalarda ve işlerde ona yardım et. Hesabına sistem "
                        "bir çalışan kimliği verir; avukat seni bu kimlikle bağlar.")},
    };
    return t;
}

QString giris_basligi(const QString& tur)
{
    return tur == QLatin1String("calisan") ? QStringLiteral("Büro çalışanı girişi") : QStringLiteral("Avukat girişi");
}

Kayit giris_sonucu(ApiIstemcisi& api, const QString& eposta, const QString& parola)
{
    // Everything below needs the logged-in client. If any call throws, the record built so far is
    // dropped and the failure ends the whole login, even when giris itself went through.
    api.giris(eposta, parola);
    // A copy: the result's members move in memory as keys are added.
    const Kayit profil = api.ben();
    Kayit sonuc = Kayit::object();
    sonuc["profil"] = profil;
    sonuc["referans"] = api.referans();
    sonuc["listeler"] = kayit::alt(api.listeler(), "listeler");
    sonuc["tercihler"] = api.tercihler();
    // The photo is asked for only when the profile says there is one. The bytes are copied into a
    // binary value because the record cannot hold a QByteArray directly.
    if (kayit::mantik(profil, "foto_var")) {
        const QByteArray foto = api.foto();
        sonuc["foto"] = Kayit::binary(Kayit::binary_t::container_type(foto.begin(), foto.end()));
    } else {
        sonuc["foto"] = nullptr;
    }
    // Workspaces are requested for office employees alone; another type gets an empty array, so
    // the key is there in both cases.
    sonuc["alanlar"] = kayit::metin(profil, "tur") == QLatin1String("calisan")
                           ? kayit::liste(api.calisma_alanlari(), "alanlar")
                           : Kayit::array();
    return sonuc;
}

// ---- TurKarti --------------------------------------------------------------------------------

TurKarti::TurKarti(const HesapTuru& tur, QWidget* ust) : QFrame(ust), anahtar_(tur.anahtar)
{
    // The comma expression runs installFactory and yields true, and the static makes that happen
    // once, when the first card is built.
    static const bool fabrika_kuruldu = (QAccessible::installFactory(tur_karti_erisimi), true);
    Q_UNUSED(fabrika_kuruldu);
    setObjectName(QStringLiteral("giris_karti"));
    // Set before the secili_yap(false) at the end, which then finds no change and sends no
    // accessibility event for a card still being built.
    setProperty("secili", false);
    setFixedWidth(300);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tur.baslik);
    setAccessibleDescription(tur.aciklama);
    auto* d = new QVBoxLayout(this);
    const int m = bosluk("space-6");
    d->setContentsMargins(m, m, m, m);
    d->setSpacing(bosluk("space-3"));
    auto* simge = new QLabel(this);
    simge->setPixmap(ikon(tur.ikon, QStringLiteral("brand")).pixmap(36, 36));
    d->addWidget(simge);
    d->addWidget(etiket(tur.baslik, QStringLiteral("section")));
    d->addWidget(etiket(tur.aciklama, QStringLiteral("body"), true, true));
    d->addStretch(1);
    d->addSpacing(bosluk("space-2"));
    giris = new QPushButton(QStringLiteral("Giriş yap"), this);
    giris->setObjectName(QStringLiteral("birincil"));
    giris->setFont(yazi(QStringLiteral("body-strong")));
    giris->setAutoDefault(false);
    d->addWidget(giris);
    // The layout puts its own spacing between the two buttons as well, so that amount is taken off
    // here and the gap comes to space-2 in total. If space-2 were 8 and the spacing 12, this would
    // add -4 and the gap would be 8.
    d->addSpacing(bosluk("space-2") - d->spacing());
    yeni_hesap = new QPushButton(QStringLiteral("Yeni hesap aç"), this);
    yeni_hesap->setAutoDefault(false);
    d->addWidget(yeni_hesap);
    // secili_yap casts each button's effect without a test, so both buttons must have an opacity
    // effect before it is first called below.
    for (QPushButton* b : {giris, yeni_hesap})
        b->setGraphicsEffect(new QGraphicsOpacityEffect(b));
    connect(giris, &QPushButton::clicked, this, [this] { emit giris_istendi(anahtar_); });
    connect(yeni_hesap, &QPushButton::clicked, this, [this] { emit kayit_istendi(anahtar_); });
    secili_yap(false);
}

void TurKarti::secili_yap(bool secili_)
{
    // Must be read before the property is overwritten, as secili() reads that same property.
    const bool degisti = secili_ != secili();
    setProperty("secili", secili_);
    stili_tazele(this);
    for (QPushButton* b : {giris, yeni_hesap}) {
        // Opacity alone would leave an invisible button that still takes clicks and keyboard
        // focus, so the buttons of an unchosen card are disabled too.
        b->setEnabled(secili_);
        // An unchosen card keeps the buttons' space but shows nothing there.
        static_cast<QGraphicsOpacityEffect*>(b->graphicsEffect())->setOpacity(secili_ ? 1.0 : 0.0);
    }
    if (degisti && QAccessible::isActive()) {
        QAccessible::State durum;
        // In this event the bit names which state changed, not its new value, so it is true for
        // unchoosing as well. The reader then gets the actual value from TurKartiErisimi::state.
        durum.checked = true;
        QAccessibleStateChangeEvent olay(this, durum);
        QAccessible::updateAccessibility(&olay);
    }
}

bool TurKarti::secili() const { return property("secili").toBool(); }

// Changes nothing on the card itself. The look follows when the window's kart_sec calls secili_yap
// on the cards, which is how the earlier choice gets cleared.
void TurKarti::sec() { emit tiklandi(anahtar_); }

void TurKarti::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        sec();
    QFrame::mousePressEvent(e);
}

void TurKarti::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the number pad arrives with KeypadModifier, so that one is let through. Other
        // combinations, such as Ctrl+Enter, fall to QFrame and can go on to the parent.
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
            sec();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(e);
}

// ---- GirisPenceresi --------------------------------------------------------------------------

GirisPenceresi::GirisPenceresi(ApiIstemcisiPtr api, QWidget* ust) : QWidget(ust), api_(std::move(api))
{
    setWindowTitle(urun::ad());
    auto* d = new QVBoxLayout(this);
    // Ties the window to the layout's size hint: it grows or shrinks when a page or the status
    // line is hidden or shown, and the user cannot resize it.
    d->setSizeConstraint(QLayout::SetFixedSize);
    d->setContentsMargins(bosluk("space-8"), bosluk("space-6"), bosluk("space-8"), bosluk("space-4"));
    d->setSpacing(bosluk("space-3"));

    auto* marka = new QHBoxLayout;
    marka->setSpacing(bosluk("space-2"));
    marka->addStretch(1);
    auto* amblem_ = new QLabel(this);
    amblem_->setPixmap(logo_pixmap(44));
    marka->addWidget(amblem_);
    marka->addWidget(etiket(urun::ad(), QStringLiteral("wordmark")));
    marka->addStretch(1);
    d->addLayout(marka);

    QLabel* alt_baslik = etiket(QStringLiteral("AVUKAT BÜROSU PROGRAMI"), QStringLiteral("caption"), true);
    QFont af = alt_baslik->font();
    af.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    alt_baslik->setFont(af);
    alt_baslik->setAlignment(Qt::AlignHCenter);
    d->addWidget(alt_baslik);
    d->addSpacing(bosluk("space-2"));

    // Step one: the account-type cards.
    secim_sayfasi_ = new QWidget(this);
    auto* sd = new QVBoxLayout(secim_sayfasi_);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(bosluk("space-3"));
    QLabel* hos = etiket(QStringLiteral("Hoş geldin"), QStringLiteral("page-title"));
    hos->setAlignment(Qt::AlignHCenter);
    sd->addWidget(hos);
    QLabel* soru = etiket(QStringLiteral("Programı nasıl kullanacaksın?"), QStringLiteral("body"), true);
    soru->setAlignment(Qt::AlignHCenter);
    sd->addWidget(soru);
    sd->addSpacing(bosluk("space-2"));
    auto* kart_satiri = new QHBoxLayout;
    kart_satiri->setSpacing(bosluk("space-4"));
    for (const HesapTuru& t : TURLER()) {
        auto* k = new TurKarti(t, secim_sayfasi_);
        kartlar_.append(k);
        kart_satiri->addWidget(k);
        // A click on the card only highlights it. tur_ and the settings change once one of its
        // buttons is pressed.
        connect(k, &TurKarti::tiklandi, this, [this](const QString& a) { kart_sec(a); });
        connect(k, &TurKarti::giris_istendi, this, [this](const QString& a) {
            tur_sec(a);
            form_sayfasini_goster();
        });
        // The form page is shown before registration starts because kayit_baslat writes its errors
        // to durum, which sits on that page. It is also the page the user needs when the dialog
        // closes.
        connect(k, &TurKarti::kayit_istendi, this, [this](const QString& a) {
            tur_sec(a);
            form_sayfasini_goster();
            kayit_baslat();
        });
    }
    sd->addLayout(kart_satiri);
    d->addWidget(secim_sayfasi_);

    // Step two: the form.
    form_sayfasi_ = new QWidget(this);
    auto* fd = new QVBoxLayout(form_sayfasi_);
    fd->setContentsMargins(0, 0, 0, 0);
    fd->setSpacing(bosluk("space-3"));
    tur_degistir = new QPushButton(ikon(QStringLiteral("arrow-left"), QStringLiteral("brand")),
                                   QStringLiteral(" Hesap türünü değiştir"), form_sayfasi_);
    dugme_adi_ver(tur_degistir);
    tur_degistir->setObjectName(QStringLiteral("baglanti"));
    tur_degistir->setAutoDefault(false);
    tur_degistir->setCursor(Qt::PointingHandCursor);
    fd->addWidget(tur_degistir, 0, Qt::AlignLeft);
    // An empty type gives the lawyer's title, which stands only until form_sayfasini_goster sets
    // the one for tur_.
    form_basligi = etiket(giris_basligi(QString()), QStringLiteral("page-title"));
    fd->addWidget(form_basligi);
    fd->addWidget(etiket(QStringLiteral("Hesabının e-posta adresi ve parolasıyla gir."), QStringLiteral("body"), true, true));
    QLabel* eposta_etiketi = etiket(QStringLiteral("E-posta"), QStringLiteral("caption-strong"));
    fd->addWidget(eposta_etiketi);
    eposta = new QLineEdit(form_sayfasi_);
    eposta_etiketi->setBuddy(eposta);
    eposta->setPlaceholderText(QStringLiteral("ornek@hukukburosu.com"));
    eposta->setMinimumWidth(360);
    fd->addWidget(eposta);
    QLabel* parola_etiketi = etiket(QStringLiteral("Parola"), QStringLiteral("caption-strong"));
    fd->addWidget(parola_etiketi);
    parola = new QLineEdit(form_sayfasi_);
    parola_etiketi->setBuddy(parola);
    parola->setPlaceholderText(QStringLiteral("Parola"));
    parola->setEchoMode(QLineEdit::Password);
    fd->addWidget(parola);
    auto* satir = new QHBoxLayout;
    hatirla = new QCheckBox(QStringLiteral("E-postamı hatırla"), form_sayfasi_);
    satir->addWidget(hatirla);
    satir->addStretch(1);
    unuttum = new QPushButton(QStringLiteral("Parolamı unuttum"), form_sayfasi_);
    unuttum->setObjectName(QStringLiteral("baglanti"));
    unuttum->setAutoDefault(false);
    unuttum->setCursor(Qt::PointingHandCursor);
    satir->addWidget(unuttum);
    fd->addLayout(satir);
    durum = etiket(QString(), QStringLiteral("caption"), false, true);
    durum->setObjectName(QStringLiteral("hata"));
    durum->hide();
    fd->addWidget(durum);
    giris_dugmesi = new QPushButton(QStringLiteral("Giriş yap"), form_sayfasi_);
    giris_dugmesi->setObjectName(QStringLiteral("birincil"));
    giris_dugmesi->setFont(yazi(QStringLiteral("body-strong")));
    giris_dugmesi->setAutoDefault(false);
    fd->addWidget(giris_dugmesi);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(etiket(QStringLiteral("Hesabın yok mu?"), QStringLiteral("body"), true));
    hesap_ac = new QPushButton(QStringLiteral("Hesap aç"), form_sayfasi_);
    hesap_ac->setObjectName(QStringLiteral("baglanti"));
    hesap_ac->setAutoDefault(false);
    hesap_ac->setCursor(Qt::PointingHandCursor);
    alt->addWidget(hesap_ac);
    alt->addStretch(1);
    fd->addLayout(alt);
    d->addWidget(form_sayfasi_);

    d->addSpacing(bosluk("space-2"));
    QLabel* kunye = etiket(urun::surum_satiri() + QStringLiteral(" · ") + urun::telif_satiri(), QStringLiteral("caption"), true);
    kunye->setAlignment(Qt::AlignHCenter);
    d->addWidget(kunye);

    connect(tur_degistir, &QPushButton::clicked, this, &GirisPenceresi::secim_sayfasini_goster);
    connect(eposta, &QLineEdit::returnPressed, parola, qOverload<>(&QWidget::setFocus));
    // A lambda is needed here: a connection to the member itself cannot fill in giris_yap's
    // default arguments.
    connect(parola, &QLineEdit::returnPressed, this, [this] { giris_yap(); });
    connect(giris_dugmesi, &QPushButton::clicked, this, [this] { giris_yap(); });
    connect(hesap_ac, &QPushButton::clicked, this, &GirisPenceresi::kayit_baslat);
    connect(unuttum, &QPushButton::clicked, this, &GirisPenceresi::parola_sifirla);

    // Remembered: the last account type and, when asked for, the e-mail address.
    auto ayarlar = kancalar::ayarlar();
    // The stored key is taken over unchecked and tested further down. One that TURLER does not
    // know opens the cards with none of them chosen.
    const QString tur = ayarlar->value(TUR_ANAHTARI).toString();
    if (!tur.isEmpty())
        tur_ = tur;
    const QString hatirlanan = ayarlar->value(EPOSTA_ANAHTARI).toString();
    if (!hatirlanan.isEmpty()) {
        eposta->setText(hatirlanan);
        hatirla->setChecked(true);
    }
    // A returning user with a known type goes straight to the form; a first start shows the cards.
    if (tur_ && tur_gecerli(*tur_))
        form_sayfasini_goster();
    else
        secim_sayfasini_goster();
}

// isHidden tells whether the page itself was hidden. isVisible would also be false while the
// window has not been shown yet.
bool GirisPenceresi::form_gorunur() const { return !form_sayfasi_->isHidden(); }

// Returns null for a key without a card, so callers must test the result.
TurKarti* GirisPenceresi::kart(const QString& anahtar) const
{
    for (TurKarti* k : kartlar_)
        if (k->anahtar() == anahtar)
            return k;
    return nullptr;
}

// Sets each card anew, so the earlier choice is cleared along with making the new one. No value,
// or an unknown key, leaves every card unchosen.
void GirisPenceresi::kart_sec(const std::optional<QString>& anahtar)
{
    for (TurKarti* k : kartlar_)
        k->secili_yap(anahtar && k->anahtar() == *anahtar);
}

// Stored at once, before any login, so the next start opens the form for this type even if the
// user gives up now.
void GirisPenceresi::tur_sec(const QString& anahtar)
{
    tur_ = anahtar;
    kancalar::ayarlar()->setValue(TUR_ANAHTARI, anahtar);
}

void GirisPenceresi::secim_sayfasini_goster()
{
    form_sayfasi_->hide();
    secim_sayfasi_->show();
    // Marks the type picked last, not a card that was merely clicked since then.
    kart_sec(tur_);
}

void GirisPenceresi::form_sayfasini_goster()
{
    secim_sayfasi_->hide();
    form_sayfasi_->show();
    form_basligi->setText(giris_basligi(tur_.value_or(QString())));
    // The cursor goes to the first box still to be filled: with a remembered address that is the
    // password box.
    if (eposta->text().isEmpty())
        eposta->setFocus();
    else
        parola->setFocus();
}

void GirisPenceresi::durum_yaz(const QString& metin_, bool hata)
{
    const QString ad = hata ? QStringLiteral("hata") : QStringLiteral("bilgi");
    durum->setText(metin_);
    // The object name selects the style, so it is refreshed only on a switch between error and
    // information. Two errors in a row change just the text.
    if (durum->objectName() != ad) {
        durum->setObjectName(ad);
        stili_tazele(durum);
    }
    durum->show();
}

void GirisPenceresi::giris_yap(const QString& eposta_, const QString& parola_)
{
    // One login at a time: a second giris would invalidate the first token (one live login per
    // account) while this window may still keep it.
    if (calisiyor_)
        return;
    // An empty argument means "use the box", decided for each of the two separately. The address
    // is trimmed, the password is taken as typed.
    const QString adres = (eposta_.isEmpty() ? eposta->text() : eposta_).trimmed();
    const QString sifre = parola_.isEmpty() ? parola->text() : parola_;
    if (adres.isEmpty() || sifre.isEmpty()) {
        durum_yaz(QStringLiteral("E-posta ve parolayı yaz."), true);
        return;
    }
    // Cleared only in the failure branch. After a success it stays set, so Enter in the password
    // box cannot start another login during the hand-over.
    calisiyor_ = true;
    giris_dugmesi->setEnabled(false);
    giris_dugmesi->setText(QStringLiteral("Giriliyor…"));
    durum->hide();
    // The worker gets its own copies of the address and password; the widgets are touched only
    // before the task and in the two handlers.
    calistir(
        this, [api = api_, adres, sifre]() { return giris_sonucu(*api, adres, sifre); },
        [this](Kayit sonuc) {
            auto ayarlar = kancalar::ayarlar();
            if (hatirla->isChecked())
                ayarlar->setValue(EPOSTA_ANAHTARI, eposta->text().trimmed());
            else
                ayarlar->remove(EPOSTA_ANAHTARI);
            // The account's real type replaces the picked one in the settings. Someone who chose
            // the lawyer's card but has a "calisan" account gets the office employee's form at the
            // next start. An unknown type leaves the stored key alone.
            const QString tur = kayit::metin(kayit::alt(sonuc, "profil"), "tur");
            if (tur_gecerli(tur))
                ayarlar->setValue(TUR_ANAHTARI, tur);
            ayarlar->sync();
            // The button stays disabled: the hand-over closes this window.
            emit girildi(sonuc);
        },
        [this](const Hata& h) {
            calisiyor_ = false;
            giris_dugmesi->setEnabled(true);
            giris_dugmesi->setText(QStringLiteral("Giriş yap"));
            durum_yaz(gosterilecek_metin(h), true);
        });
}

// Fetches the reference data first, because KayitPenceresi fills its bar or province list from it
// while being built. The link is disabled meanwhile, so a second press cannot open a second
// dialog.
void GirisPenceresi::kayit_baslat()
{
    hesap_ac->setEnabled(false);
    calistir(
        this, [api = api_]() { return api->referans(); },
        [this](Kayit referans) {
            hesap_ac->setEnabled(true);
            auto* pencere = new KayitPenceresi(api_, tur_.value_or(QStringLiteral("avukat")), referans, this);
            // The dialog deletes itself after closing. Qt defers that to the event loop, so the
            // accepted handler can still read sonuc and parola_metni.
            pencere->setAttribute(Qt::WA_DeleteOnClose);
            connect(pencere, &QDialog::accepted, this, [this, pencere] {
                if (!pencere->sonuc)
                    return;
                // The address comes from the server's answer and the password from the text kept
                // by the dialog. Both go into the boxes as well, so if this login fails the user
                // can simply try again.
                eposta->setText(kayit::metin(*pencere->sonuc, "eposta"));
                parola->setText(pencere->parola_metni);
                giris_yap(eposta->text(), parola->text());
            });
            // open returns at once and leaves the event loop running, so the outcome arrives
            // through accepted and not as a return value.
            pencere->open();
        },
        [this](const Hata& h) {
            hesap_ac->setEnabled(true);
            durum_yaz(gosterilecek_metin(h), true);
        });
}

void GirisPenceresi::parola_sifirla()
{
    auto* pencere = new ParolaSifirlamaPenceresi(api_, eposta->text().trimmed(), this);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    connect(pencere, &QDialog::accepted, this, [this] {
        // The text in the box may be the old password, which no longer works after the reset.
        parola->clear();
        parola->setFocus();
        durum_yaz(QStringLiteral("Parolan değiştirildi. Yeni parolanla giriş yap."), false);
    });
    pencere->open();
}
