/*
 * Builds the modal entry windows and the field kit they are filled with: labelled fields, foldable
 * sections, segment buttons, choice boxes, date and time boxes, and boxes that load case files or
 * people. A form puts its fields into govde; saving reads them with veri(), obtains the job from
 * kaydet_islevi() and passes it to calistir, whose callbacks either store the answer in sonuc and
 * accept the dialog or show an error in the bottom bar. Deleting takes the same path after a
 * question. The flag calisiyor_ ties both together and blocks a second start and closing while a
 * request runs. The loading boxes share another pattern: a wanted id waits in bekleyen_ until the
 * list arrives, and secili() reports it in the meantime.
 */
#include "ortak/form.h"

#include "ortak/akis_duzeni.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "stil.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// Looks the operation name up by exact match and returns a copy of its row; an unknown name gives
// nullopt, and a form whose SILME is empty shows no delete button.
std::optional<Silme> silme_ayari(const QString& islem)
{
    using Cagri = std::function<Kayit(ApiIstemcisi&, const QString&)>;
    // Built on the first call and kept. Each lambda binds one client method, so _sil can run any
    // deletion through the same signature without knowing the record kind.
    static const QList<std::tuple<QString, QString, Cagri>> tablo = {
        {"takvim_sil", "Takvim kaydı", [](ApiIstemcisi& a, const QString& id) { return a.takvim_sil(id); }},
        {"sure_sil", "Süre", [](ApiIstemcisi& a, const QString& id) { return a.sure_sil(id); }},
        {"evrak_sil", "Evrak", [](ApiIstemcisi& a, const QString& id) { return a.evrak_sil(id); }},
        {"hareket_sil", "Para hareketi", [](ApiIstemcisi& a, const QString& id) { return a.hareket_sil(id); }},
        {"sozlesme_sil", "Sözleşme", [](ApiIstemcisi& a, const QString& id) { return a.sozlesme_sil(id); }},
        {"not_sil", "Not", [](ApiIstemcisi& a, const QString& id) { return a.not_sil(id); }},
        {"vekalet_sil", "Vekâletname", [](ApiIstemcisi& a, const QString& id) { return a.vekalet_sil(id); }},
    };
    for (const auto& [ad, gorunen, cagri] : tablo)
        if (ad == islem)
            return Silme{ad, gorunen, cagri};
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Form window

FormDiyalogu::FormDiyalogu(const QString& baslik, int genislik, QWidget* ust) : QDialog(ust)
{
    setWindowTitle(baslik);
    setModal(true);
    setMinimumWidth(genislik);

    // Three layers from top to bottom: the title, the scrolling body that takes the spare height,
    // and the bottom bar. Title and bar lie outside the scroll area, so the buttons and the error
    // text stay visible however long the form is.
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    auto* ust_alan = new QWidget;
    ust_alan->setObjectName(QStringLiteral("saydam"));
    auto* ud = new QVBoxLayout(ust_alan);
    ud->setContentsMargins(24, 24, 24, 8);
    ud->addWidget(etiket(baslik, QStringLiteral("page-title")));
    d->addWidget(ust_alan);

    govde_kabi_ = new QWidget;
    govde_kabi_->setObjectName(QStringLiteral("saydam"));
    govde = new QVBoxLayout(govde_kabi_);
    govde->setContentsMargins(24, 8, 24, 16);
    govde->setSpacing(12);
    auto* kaydirma = _kaydirilabilir(govde_kabi_);
    // Tab goes from field to field (the body scrolls to the focused one); the area itself is no stop.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    d->addWidget(kaydirma, 1);

    auto* alt = new QFrame;
    alt_cubuk_ = alt;
    alt->setObjectName(QStringLiteral("form_alt"));
    auto* ad = new QHBoxLayout(alt);
    ad->setContentsMargins(24, 12, 24, 16);
    ad->setSpacing(8);

    sil_dugmesi = new QPushButton(QStringLiteral(" Sil"));
    dugme_adi_ver(sil_dugmesi);
    sil_dugmesi->setIcon(ikon(QStringLiteral("trash"), QStringLiteral("sure-ink")));
    sil_dugmesi->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(renk(QStringLiteral("sure-ink"))));
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // then take Enter. Turning that off here and on Vazgeç leaves Kaydet as the button Enter
    // triggers.
    sil_dugmesi->setAutoDefault(false);
    sil_dugmesi->hide();
    ad->addWidget(sil_dugmesi);

    hata = new QLabel;
    hata->setObjectName(QStringLiteral("hata"));
    hata->setFont(yazi(QStringLiteral("caption")));
    hata->setWordWrap(true);
    hata->hide();
    ad->addWidget(hata, 1);
    ad->addStretch(0);

    vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    vazgec->setAutoDefault(false);
    ad->addWidget(vazgec);

    kaydet = new QPushButton(QStringLiteral("Kaydet"));
    kaydet->setObjectName(QStringLiteral("birincil"));
    kaydet->setFont(yazi(QStringLiteral("body-strong")));
    kaydet->setDefault(true);
    ad->addWidget(kaydet);
    d->addWidget(alt);

    connect(vazgec, &QPushButton::clicked, this, &FormDiyalogu::reject);
    connect(kaydet, &QPushButton::clicked, this, &FormDiyalogu::_kaydet);
    connect(sil_dugmesi, &QPushButton::clicked, this, &FormDiyalogu::_sil);
}

void FormDiyalogu::showEvent(QShowEvent* e)
{
    // Decided on showing and not in the constructor, because SILME and mevcut may be filled in
    // after the base constructor has run. Both are needed: a new record has nothing to delete, and
    // a form without a delete setting has no call for it.
    sil_dugmesi->setVisible(SILME.has_value() && mevcut.has_value());
    alt_cubugu_sona_al();
    QDialog::showEvent(e);
}

void FormDiyalogu::alt_cubugu_sona_al()
{
    // The bottom bar is built before a form adds its fields, so Tab would reach it first. Added
    // again, it joins the end of the window's Tab order (setTabOrder cannot put it after a field
    // that has parts of its own, such as a multi-line box).
    auto* dizilim = static_cast<QVBoxLayout*>(layout());
    // Taking the parent away removes the bar from the layout and from the window's focus chain;
    // the next line puts it back at the end of both. Reparenting also hides a widget, hence the
    // explicit show() afterwards. The cast above relies on the constructor having installed a
    // QVBoxLayout.
    alt_cubuk_->setParent(nullptr);
    dizilim->addWidget(alt_cubuk_);
    alt_cubuk_->show();
}

// Vazgeç, Escape and the window's close button all arrive here, so this one check covers each way
// of cancelling.
void FormDiyalogu::reject()
{
    // While a save or delete runs the form stays open: closing then would leave the caller
    // believing nothing happened while the server stores the record (and a second try would
    // store it twice). The client's time limits bound the wait.
    if (calisiyor_)
        return;
    QDialog::reject();
}

void FormDiyalogu::hata_goster(const QString& yazi_)
{
    hata->setText(yazi_);
    hata->show();
}

// Switches flag and buttons together, so the form looks busy exactly while reject(), _kaydet() and
// _sil() refuse to act. The save label changes for a delete too, since both use this method.
void FormDiyalogu::_calisma_durumu(bool calisiyor)
{
    calisiyor_ = calisiyor;
    kaydet->setEnabled(!calisiyor);
    kaydet->setText(calisiyor ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Kaydet"));
    vazgec->setEnabled(!calisiyor);
    sil_dugmesi->setEnabled(!calisiyor);
}

// Ends the busy state before showing the text, so the user can correct the fields, which are left
// as typed, and try again.
void FormDiyalogu::_basarisiz(const QString& metin_)
{
    _calisma_durumu(false);
    hata_goster(metin_);
}

// Runs in two stages. Reading and checking the fields happens here, directly on the widgets; only
// if that succeeds does the form become busy and the request go to calistir.
void FormDiyalogu::_kaydet()
{
    if (calisiyor_)
        return;
    Kayit v;
    KaydetIslevi is;
    try {
        // veri() may throw DogrulamaHatasi, whose sentence is shown as it stands. Any other
        // exception is turned into a displayable text. Either way the method returns before the
        // busy state is set, so the form remains usable and nothing is sent.
        v = veri();
        is = kaydet_islevi(v);
    } catch (const DogrulamaHatasi& h) {
        hata_goster(h.cumle);
        return;
    } catch (...) {
        hata_goster(gosterilecek_metin(Hata::yakala()));
        return;
    }
    hata->hide();
    _calisma_durumu(true);
    // The client pointer is taken now and captured by value. The work lambda holds copies of api
    // and is but not this, so it has no access to the form's widgets; only the two callbacks touch
    // them.
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api, is]() -> Kayit {
            // Without a configured client the job raises an error with its own code instead of
            // dereferencing an empty pointer.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return is(*api);
        },
        [this](Kayit s) {
            // The result is stored before accept(), because the caller may read sonuc as soon as
            // the dialog has finished.
            calisiyor_ = false;
            sonuc = std::move(s);
            accept();
        },
        [this](const Hata& h) {
            // An API error carries a code with its own text; any other failure is shown as the
            // general server error.
            _basarisiz(h.api_mi() ? metin(h.kod) : metin(QStringLiteral("sunucu_hatasi")));
        });
}

void FormDiyalogu::_sil()
{
    // Besides the busy check, this guards the two dereferences below: SILME and mevcut are both
    // optional.
    if (calisiyor_ || !SILME || !mevcut)
        return;
    const QString soru = SILME->ad +
                         QStringLiteral(" silinsin mi? 30 gün Ayarlar > İşlem geçmişi > Son silinenler'den geri alınabilir.");
    if (!kancalar::soru(this, QStringLiteral("Sil"), soru))
        return;
    // Id and call are copied out before the job starts, so the work lambda does not reach into the
    // form for them.
    const QString id = kayit::metin(*mevcut, "id");
    const auto cagri = SILME->cagri;
    hata->hide();
    _calisma_durumu(true);
    ApiIstemcisiPtr api = oturum().api;
    calistir(
        this,
        [api, cagri, id]() -> Kayit {
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return cagri(*api, id);
        },
        [this, id](Kayit) {
            calisiyor_ = false;
            // The server's answer is dropped and replaced by a small record. A delete also ends in
            // accept(), so the "silindi" entry is what lets the caller tell it from a save.
            sonuc = Kayit{{"silindi", true}, {"id", ss(id)}};
            accept();
        },
        [this](const Hata& h) {
            _basarisiz(h.api_mi() ? metin(h.kod) : metin(QStringLiteral("sunucu_hatasi")));
        });
}

// Fits the height to the body's size hint plus 170, at most the available screen height less 60
// and at least 380. With 1040 available, a body of 500 gives 670, one of 1200 is cut from 1370 to
// 980 and scrolls, and one of 100 is raised from 270 to 380. The minimum is applied last, so it
// wins over the screen limit. Call it once the fields are in place.
void FormDiyalogu::boyutla()
{
    adjustSize();
    int istenen = govde_kabi_->sizeHint().height() + 170;
    if (QScreen* ekran = screen())
        istenen = qMin(istenen, ekran->availableGeometry().height() - 60);
    resize(width(), qMax(380, istenen));
}

// ---------------------------------------------------------------------------------------------
// Field kit

QWidget* alan(const QString& baslik, QWidget* bilesen, const QString& aciklama)
{
    // The returned container becomes the parent of the given widget through the layout, so the
    // caller places the container and keeps bilesen only as a pointer for reading its value.
    auto* kap = new QWidget;
    kap->setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(kap);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(4);
    d->addWidget(etiket(baslik, QStringLiteral("caption-strong")));
    d->addWidget(bilesen);
    alan_adi_ver(bilesen, baslik);
    if (!aciklama.isEmpty())
        d->addWidget(etiket(aciklama, QStringLiteral("caption"), true, true));
    return kap;
}

QWidget* yan_yana(const QList<QWidget*>& alanlar, const QList<int>& oranlar)
{
    auto* kap = new QWidget;
    kap->setObjectName(QStringLiteral("saydam"));
    auto* g = new QGridLayout(kap);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(12);
    for (int i = 0; i < alanlar.size(); ++i) {
        // Top-aligned: a field with an explanation under it must not push its neighbour's box
        // down (its box would then sit below the other and Tab would seem to go up).
        g->addWidget(alanlar[i], 0, i, Qt::AlignTop);
        // Missing ratios count as 1: three fields with the single ratio 2 get stretches 2, 1 and
        // 1.
        g->setColumnStretch(i, i < oranlar.size() ? oranlar[i] : 1);
    }
    return kap;
}

Katlanir::Katlanir(const QString& baslik, QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    dugme = new QToolButton;
    dugme->setObjectName(QStringLiteral("katlanir"));
    dugme->setCheckable(true);
    dugme->setText(QStringLiteral("  ") + (baslik.isEmpty() ? QStringLiteral("Daha fazla ayrıntı") : baslik));
    dugme_adi_ver(dugme);
    dugme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dugme->setIconSize(QSize(14, 14));
    dugme->setFont(yazi(QStringLiteral("body-strong")));
    dugme->setCursor(Qt::PointingHandCursor);
    d->addWidget(dugme, 0, Qt::AlignLeft);
    icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("saydam"));
    alanlar = new QVBoxLayout(icerik);
    alanlar->setContentsMargins(0, 0, 0, 0);
    alanlar->setSpacing(12);
    d->addWidget(icerik);
    // Uses clicked, which setChecked() does not emit, so ac() can set the button's state without
    // calling itself again.
    connect(dugme, &QToolButton::clicked, this, [this](bool acik_) { ac(acik_); });
    // Start folded, through the same method as later changes, so arrow, check state and visibility
    // agree from the beginning.
    ac(false);
}

void Katlanir::ac(bool acik_)
{
    dugme->setChecked(acik_);
    dugme->setIcon(ikon(acik_ ? QStringLiteral("caret-down") : QStringLiteral("caret-right"), QStringLiteral("brand")));
    icerik->setVisible(acik_);
}

// The button's check state is the only record of being open; no separate flag has to be kept in
// step.
bool Katlanir::acik() const { return dugme->isChecked(); }

// Creates one checkable button per option in an exclusive group, so checking one clears the other.
// The keys are kept beside the buttons in dugmeler_, in the given order.
SegmentSecici::SegmentSecici(const Secenekler& secenekler, QWidget* ust, bool sarilir) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    QLayout* d = nullptr;
    if (sarilir) {
        d = new AkisDuzeni(4, this);
    } else {
        auto* satir = new QHBoxLayout(this);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(4);
        d = satir;
    }
    auto* grup = new QButtonGroup(this);
    grup->setExclusive(true);
    for (const auto& [anahtar, etiket_] : secenekler) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("segment"));
        b->setText(etiket_);
        b->setCheckable(true);
        b->setFont(yazi(QStringLiteral("body")));
        b->setCursor(Qt::PointingHandCursor);
        grup->addButton(b);
        d->addWidget(b);
        dugmeler_.append({anahtar, b});
        // degisti comes only from a user's click. sec() and the initial choice change the state
        // silently, and a click on the button already chosen reports its key again.
        connect(b, &QToolButton::clicked, this, [this, a = anahtar] { emit degisti(a); });
    }
    // Only the plain row gets a stretch at its end, which keeps the buttons together at the left;
    // for the wrapping layout the cast gives null.
    if (auto* satir = qobject_cast<QHBoxLayout*>(d))
        satir->addStretch(1);
    // The first option starts chosen, so secili() returns an empty text only when there are no
    // options.
    if (!dugmeler_.isEmpty())
        dugmeler_.first().second->setChecked(true);
}

// An unknown key leaves the present choice as it is.
void SegmentSecici::sec(const QString& anahtar)
{
    if (QToolButton* b = dugme(anahtar))
        b->setChecked(true);
}

QString SegmentSecici::secili() const
{
    for (const auto& [anahtar, b] : dugmeler_)
        if (b->isChecked())
            return anahtar;
    return {};
}

QToolButton* SegmentSecici::dugme(const QString& anahtar) const
{
    for (const auto& [a, b] : dugmeler_)
        if (a == anahtar)
            return b;
    return nullptr;
}

QWidget* secim_kutusu(const Secenekler& secenekler, const std::optional<QString>& bos_metin,
                      const std::optional<QString>& kategori)
{
    // A category always leads to a Secici; without one, the number of options decides, and the
    // empty entry is not counted in it.
    if (kategori || secenekler.size() > ARAMA_ESIGI) {
        auto* s = new Secici(true, kategori, bos_metin.value_or(QStringLiteral("Seç")));
        // The empty entry is added first and without data, so kutu_degeri() returns an invalid
        // QVariant for it and not some key. The plain box below follows the same rule.
        if (bos_metin)
            s->addItem(*bos_metin);
        for (const auto& [anahtar, ad] : secenekler)
            s->addItem(ad, anahtar);
        return s;
    }
    auto* k = new QComboBox;
    k->setEditable(false);
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (bos_metin)
        k->addItem(*bos_metin);
    for (const auto& [anahtar, ad] : secenekler)
        k->addItem(ad, anahtar);
    return k;
}

QWidget* liste_kutusu(const QString& kategori, const std::optional<QString>& bos_metin)
{
    Secenekler s;
    // The text serves as both key and label, so the value read back from the box is the wording
    // itself.
    for (const QString& d : oturum().liste(kategori))
        s.append({d, d});
    return secim_kutusu(s, bos_metin, kategori);
}

// Selects by stored key, not by visible text. A Secici is tested first because it treats an
// unknown key differently: the key is entered as its text, so a value no longer in the list still
// shows. A plain box keeps its present entry in that case.
void kutuyu_sec(QWidget* kutu, const QString& anahtar)
{
    if (auto* s = qobject_cast<Secici*>(kutu)) {
        const int i = s->findData(anahtar);
        if (i >= 0)
            s->setCurrentIndex(i);
        else if (!anahtar.isEmpty())
            s->setEditText(anahtar);
    } else if (auto* k = qobject_cast<QComboBox*>(kutu)) {
        const int i = k->findData(anahtar);
        if (i >= 0)
            k->setCurrentIndex(i);
    }
}

QVariant kutu_degeri(QWidget* kutu)
{
    if (auto* s = qobject_cast<Secici*>(kutu))
        return s->currentData();
    if (auto* k = qobject_cast<QComboBox*>(kutu))
        return k->currentData();
    // A widget that is neither kind of box gives an invalid value, the same as the empty entry.
    return {};
}

// ---------------------------------------------------------------------------------------------
// Dates and times

namespace {

// The calendar's own sheet: a calendar opened from a box inside a card would otherwise inherit
// the card's transparent-children rule.
QString takvim_qss()
{
    const QString r = renk(QStringLiteral("surface-raised"));
    const QString cizgi = renk(QStringLiteral("line"));
    const QString ink = renk(QStringLiteral("ink"));
    const QString tbg = renk(QStringLiteral("takvim-bg"));
    const QString tink = renk(QStringLiteral("takvim-ink"));
    // %1 to %3 are surface, line and text, %4 and %5 the hover pair, %6 and %7 the selected day.
    // All seven go into one arg() call, which replaces them in a single pass; the order of the
    // arguments must follow these numbers.
    return QStringLiteral(
               "QCalendarWidget { background-color: %1; border: 1px solid %2; border-radius: 8px; }\n"
               "QCalendarWidget QWidget { background-color: %1; color: %3; }\n"
               "QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: %1; padding: 4px; }\n"
               "QCalendarWidget QToolButton { background: transparent; color: %3; border: none; border-radius: 6px; "
               "padding: 4px 8px; font-weight: 600; }\n"
               "QCalendarWidget QToolButton:hover { background-color: %4; color: %5; }\n"
               "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0px; }\n"
               "QCalendarWidget QMenu { background-color: %1; border: 1px solid %2; }\n"
               "QCalendarWidget QMenu::item { padding: 4px 16px; color: %3; background: transparent; }\n"
               "QCalendarWidget QMenu::item:selected { background-color: %4; color: %5; }\n"
               "QCalendarWidget QSpinBox { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: 2px 6px; color: %3; }\n"
               "QCalendarWidget QAbstractItemView { background-color: %1; color: %3; border: none; outline: none; "
               "selection-background-color: %6; selection-color: %7; }\n"
               "QCalendarWidget QAbstractItemView:disabled { color: %2; }\n")
        .arg(r, cizgi, ink, tbg, tink, renk(QStringLiteral("brand")), renk(QStringLiteral("on-brand")));
}

} // namespace

QCalendarWidget* _takvim(QWidget* ust)
{
    auto* t = new QCalendarWidget(ust);
    t->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    t->setFirstDayOfWeek(Qt::Monday);
    t->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    t->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    t->setGridVisible(false);
    t->setFont(yazi(QStringLiteral("body")));
    t->setMinimumSize(300, 260);

    QTextCharFormat baslik;
    baslik.setForeground(renk_q(QStringLiteral("ink-muted")));
    baslik.setFont(yazi(QStringLiteral("caption-strong")));
    t->setHeaderTextFormat(baslik);
    QTextCharFormat hafta_sonu;
    hafta_sonu.setForeground(renk_q(QStringLiteral("ink-muted")));
    t->setWeekdayTextFormat(Qt::Saturday, hafta_sonu);
    t->setWeekdayTextFormat(Qt::Sunday, hafta_sonu);
    QTextCharFormat bugun;
    bugun.setForeground(renk_q(QStringLiteral("brand")));
    bugun.setFontWeight(700);
    t->setDateTextFormat(QDate::currentDate(), bugun);

    // The month buttons are reached through the object names Qt gives them inside the calendar. If
    // a lookup finds nothing, the calendar simply keeps its standard arrow.
    if (auto* onceki = t->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        onceki->setIcon(ikon(QStringLiteral("caret-left")));
        onceki->setIconSize(QSize(16, 16));
    }
    if (auto* sonraki = t->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        sonraki->setIcon(ikon(QStringLiteral("caret-right")));
        sonraki->setIconSize(QSize(16, 16));
    }
    t->setStyleSheet(takvim_qss());
    return t;
}

TarihKutusu::TarihKutusu(bool bos_olabilir, QWidget* ust) : QDateEdit(ust), bos_olabilir_(bos_olabilir)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The popup has to be switched on before setCalendarWidget(), which Qt requires.
    setCalendarPopup(true);
    setCalendarWidget(_takvim());
    setCursor(Qt::PointingHandCursor);
    lineEdit()->setCursor(Qt::PointingHandCursor);
    // The inner line edit receives the clicks on the text itself, so the box's own mousePressEvent
    // would not see them; the filter catches them. The calendar is watched for the moment it is
    // shown.
    lineEdit()->installEventFilter(this);
    calendarWidget()->installEventFilter(this);
    if (bos_olabilir_) {
        // Qt shows the special text only while the value equals the minimum. Making _BOS_TARIH the
        // minimum therefore turns that date into "no date", drawn as a dash. The minimum has to be
        // set first, or setDate() could move the value into the old range.
        setMinimumDate(_BOS_TARIH);
        setSpecialValueText(QStringLiteral("—"));
        setDate(_BOS_TARIH);
    } else {
        setDate(QDate::currentDate());
    }
}

// Translates the marker date back to nullopt, so callers need not know _BOS_TARIH. A box that may
// not be empty returns its date as it is.
std::optional<QDate> TarihKutusu::deger() const
{
    if (bos_olabilir_ && date() == _BOS_TARIH)
        return std::nullopt;
    return date();
}

// A missing or invalid date clears the box if it may be empty, and otherwise falls back to today.
void TarihKutusu::ayarla(const std::optional<QDate>& t)
{
    if (t && t->isValid())
        setDate(*t);
    else
        setDate(bos_olabilir_ ? _BOS_TARIH : QDate::currentDate());
}

std::optional<QString> TarihKutusu::iso() const
{
    const auto d = deger();
    if (!d)
        return std::nullopt;
    // The stored form differs from the displayed one: 05.03.2024 in the box becomes "2024-03-05".
    return d->toString(Qt::ISODate);
}

void TarihKutusu::takvimi_ac()
{
    // QDateEdit opens its calendar only for a press on the drop-down arrow; send it one there.
    const QPoint ok(width() - 13, height() / 2);
    // The events go straight to the base class. Sent through this class's own mousePressEvent they
    // would call takvimi_ac() again without end. In a box 160 wide and 36 high the press lands at
    // (147, 18).
    QMouseEvent basma(QEvent::MouseButtonPress, QPointF(ok), mapToGlobal(QPointF(ok)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&basma);
    // A matching release follows, so the base class does not go on treating the arrow as held
    // down.
    QMouseEvent birakma(QEvent::MouseButtonRelease, QPointF(ok), mapToGlobal(QPointF(ok)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QDateEdit::mouseReleaseEvent(&birakma);
}

// A left press anywhere on the box opens the calendar, not just one on the arrow. Other buttons
// keep their normal behaviour.
void TarihKutusu::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QDateEdit::mousePressEvent(e);
        return;
    }
    e->accept();
    setFocus(Qt::MouseFocusReason);
    takvimi_ac();
}

bool TarihKutusu::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == lineEdit() && olay->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
        lineEdit()->setFocus(Qt::MouseFocusReason);
        takvimi_ac();
        return true;   // no text cursor is placed
    }
    // The second press of a double click arrives as its own event type; swallowed here, it cannot
    // select text in the line edit.
    if (nesne == lineEdit() && olay->type() == QEvent::MouseButtonDblClick)
        return true;
    // An empty box really holds the marker date, and the calendar would open on that month. Only
    // the page is turned to the current month; no date is selected, so the box stays empty until a
    // day is picked.
    if (nesne == calendarWidget() && olay->type() == QEvent::Show && !deger()) {
        const QDate bugun = QDate::currentDate();
        calendarWidget()->setCurrentPage(bugun.year(), bugun.month());
    }
    return QDateEdit::eventFilter(nesne, olay);
}

SaatKutusu::SaatKutusu(QWidget* ust) : QTimeEdit(ust)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setTime(QTime(10, 0));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

// ---------------------------------------------------------------------------------------------
// Case file and person boxes

namespace {

// Joins the parts that are present, so no separator is left hanging: "2023/45 · Birim · A, B". The
// plain number is used only when esas_no is blank, as in "Dosya 17 · A".
QString dosya_metni(const Kayit& d)
{
    QStringList parcalar;
    const QString esas = kayit::metin(d, "esas_no").trimmed();
    if (!esas.isEmpty())
        parcalar << esas;
    else if (!kayit::metin(d, "no").trimmed().isEmpty())
        parcalar << QStringLiteral("Dosya ") + kayit::metin(d, "no").trimmed();
    const QString birim = kayit::metin(d, "birim").trimmed();
    if (!birim.isEmpty())
        parcalar << birim;
    const QString muvekkiller = kayit::metinler(d, "muvekkiller").join(QStringLiteral(", "));
    if (!muvekkiller.trimmed().isEmpty())
        parcalar << muvekkiller;
    return parcalar.join(QStringLiteral(" · "));
}

} // namespace

// An existing record decides by its own link, even when that is empty, and dosya_id is then
// ignored; it counts only for a new record. The record's own label goes along for the case that
// the file is not in the loaded list.
DosyaSecici* DosyaSecici::kayit_icin(const std::optional<Kayit>& mevcut, const std::optional<QString>& dosya_id)
{
    if (!mevcut)
        return new DosyaSecici(dosya_id);
    const QString d = kayit::metin(*mevcut, "dosya_id");
    return new DosyaSecici(d.isEmpty() ? std::nullopt : std::optional<QString>(d), QStringLiteral("Dosyasız"),
                           kayit::metin(*mevcut, "dosya"));
}

// The box is usable at once with its empty entry at index 0, and the list is added when it
// arrives. Without a client nothing is requested and yuklendi_ stays false, so secili() goes on
// reporting the pending id.
DosyaSecici::DosyaSecici(const std::optional<QString>& secili_, const QString& bos_metin,
                         const std::optional<QString>& secili_etiket, QWidget* ust)
    : Secici(true, std::nullopt, bos_metin, ust), bekleyen_(secili_), secili_etiket_(secili_etiket)
{
    addItem(bos_metin);
    if (ApiIstemcisiPtr api = oturum().api) {
        calistir(this, [api] { return api->dosyalar(); },
                 [this](Kayit cevap) { yukle(cevap); },
                 [this](const Hata&) { yukleme_basarisiz(); });
    }
}

void DosyaSecici::yukle(const Kayit& cevap)
{
    dosyalar_.clear();
    for (const auto& d : kayit::liste(cevap, "dosyalar")) {
        const QString id = kayit::metin(d, "id");
        if (id.isEmpty())
            continue;
        dosyalar_.insert(id, d);
        addItem(dosya_metni(d), id);
    }
    // The linked file may be absent from the list this user receives. It then gets an entry of its
    // own carrying the real id, so saving the form keeps the link instead of dropping it.
    if (bekleyen_ && !bekleyen_->isEmpty() && !dosyalar_.contains(*bekleyen_) && findData(*bekleyen_) < 0) {
        const QString etiket_ = bicim::kisa_dosya(secili_etiket_.value_or(QString()));
        addItem((etiket_.isEmpty() ? QStringLiteral("Bağlı dosya") : etiket_) +
                    QStringLiteral(" (dosya sana paylaşılmamış)"),
                *bekleyen_);
    }
    // Set before the selection and the signal, so a receiver of yuklendi() that calls sec()
    // selects directly instead of merely leaving a pending id.
    yuklendi_ = true;
    if (bekleyen_)
        kutuyu_sec(this, *bekleyen_);
    emit yuklendi();
}

void DosyaSecici::yukleme_basarisiz()
{
    // The record keeps its link: the pending case file is shown under the label the form knows.
    if (bekleyen_ && !bekleyen_->isEmpty() && findData(*bekleyen_) < 0) {
        const QString etiket_ = bicim::kisa_dosya(secili_etiket_.value_or(QString()));
        addItem(etiket_.isEmpty() ? QStringLiteral("Bağlı dosya") : etiket_, *bekleyen_);
        kutuyu_sec(this, *bekleyen_);
    }
}

void DosyaSecici::sec(const QString& dosya_id)
{
    bekleyen_ = dosya_id;
    // Before the list has arrived the choice waits for it (yukle selects it), instead of entering
    // the box as an item named by the bare id. An empty id is the first entry.
    if (dosya_id.isEmpty())
        setCurrentIndex(0);
    else if (yuklendi_)
        kutuyu_sec(this, dosya_id);
}

std::optional<QString> DosyaSecici::secili() const
{
    // What is selected in the box comes first. The result may also be YENI when the entry for a
    // new file is chosen, which the caller has to tell apart from a real id.
    const QVariant v = currentData();
    if (v.isValid() && !v.toString().isEmpty())
        return v.toString();
    // Until the list is in, index 0 only means that nothing could be selected yet, so the pending
    // id is returned and an early save keeps the link. After loading, the same position is a real
    // choice of no file.
    if (!yuklendi_ && currentIndex() <= 0 && bekleyen_ && !bekleyen_->isEmpty())
        return bekleyen_;
    return std::nullopt;
}

// Finds only files stored by yukle(). Before loading, for the entry of an unshared file and for
// YENI it returns nullopt, so an empty result does not mean that secili() is empty too.
std::optional<Kayit> DosyaSecici::secili_dosya() const
{
    const QString id = currentData().toString();
    if (const auto it = dosyalar_.constFind(id); it != dosyalar_.cend())
        return *it;
    return std::nullopt;
}

void DosyaSecici::yeni_dosya_secenegi(const QString& etiket_)
{
    // Index 1 is directly below the empty entry, which the constructor adds and which stays first;
    // sec() with an empty id depends on that position.
    insertItem(1, QStringLiteral("+ Yeni dosya aç: ") + etiket_, YENI);
    setCurrentIndex(1);
}

KisiKutusu::KisiKutusu(const QString& bos_metin, const std::optional<QString>& secili_, QWidget* ust)
    : Secici(true, std::nullopt, bos_metin, ust), bekleyen_(secili_)
{
    addItem(bos_metin);
    if (ApiIstemcisiPtr api = oturum().api) {
        calistir(this, [api] { return api->kisiler(); },
                 [this](Kayit cevap) { yukle(cevap); },
                 [this](const Hata&) { yukleme_basarisiz(); });
    }
}

void KisiKutusu::yukle(const Kayit& cevap)
{
    for (const auto& k : kayit::liste(cevap, "kisiler")) {
        const QString id = kayit::metin(k, "id");
        if (id.isEmpty())
            continue;
        // Trimmed after joining, so a person with only one of the two names gets no stray space.
        addItem((kayit::metin(k, "ad") + QLatin1Char(' ') + kayit::metin(k, "soyad")).trimmed(), id);
    }
    yuklendi_ = true;
    if (bekleyen_ && !bekleyen_->isEmpty())
        kutuyu_sec(this, *bekleyen_);
}

void KisiKutusu::yukleme_basarisiz()
{
    if (bekleyen_ && !bekleyen_->isEmpty())
        kutuyu_sec(this, *bekleyen_);
}

void KisiKutusu::sec(const QString& kisi_id)
{
    // Remembered in either case; before the list has arrived this is all that happens, and yukle()
    // makes the selection later.
    bekleyen_ = kisi_id;
    if (yuklendi_)
        kutuyu_sec(this, kisi_id);
}

std::optional<QString> KisiKutusu::secili() const
{
    const QVariant v = currentData();
    if (v.isValid() && !v.toString().isEmpty())
        return v.toString();
    // As in DosyaSecici, a pending person counts as chosen until the list is loaded, so saving
    // early does not lose it.
    if (!yuklendi_ && currentIndex() <= 0 && bekleyen_ && !bekleyen_->isEmpty())
        return bekleyen_;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Adds up the text lines, the document margin and the frame on both sides, and 16 more. For 3
// lines at a spacing of 18.5, a margin of 4 and a frame of 1 this gives 55 + 8 + 2 + 16 = 81. The
// fraction is cut after multiplying, so it does not add up per line.
int satir_yuksekligi_hesapla(const QFont& f, qreal belge_kenari, int cerceve, int satir)
{
    const QFontMetricsF fm(f);
    return int(fm.lineSpacing() * satir) + int(std::floor(2 * belge_kenari)) + 2 * cerceve + 16;
}

} // namespace

// Fixes the height from the font the box has at this moment, so set the font first. The two
// overloads exist because QPlainTextEdit and QTextEdit have no common base class that offers
// document().
void satir_yuksekligi(QPlainTextEdit* kutu, int satir)
{
    kutu->setFixedHeight(satir_yuksekligi_hesapla(kutu->font(), kutu->document()->documentMargin(),
                                                   kutu->frameWidth(), satir));
}

void satir_yuksekligi(QTextEdit* kutu, int satir)
{
    kutu->setFixedHeight(satir_yuksekligi_hesapla(kutu->font(), kutu->document()->documentMargin(),
                                                   kutu->frameWidth(), satir));
}

#include "moc_form.cpp"
