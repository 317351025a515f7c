/*
 * Draws a button that shows the chosen entry of a list held in memory and opens a pop-up in which
 * another entry can be chosen. Opening builds the pop-up the first time, empties the search line
 * and refills the rows from the entries. A row carries the index of its entry or a negative
 * marker, and picking it turns that number back into a choice or into a new value. Nearly every
 * change of the chosen index redraws the face, which shows the entry's text or the placeholder. A
 * value added under a category also goes into the session's list and then to the API in a call of
 * its own.
 */
#include "ortak/secici.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "oturum.h"
#include "bicim.h"
#include "stil.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Both markers share Qt::UserRole with the entry indexes, so they must stay negative: an index is
// 0 or more and can never be mistaken for one.
constexpr int SATIR_EKLE = -2;    // the "add this value" row
constexpr int SATIR_BOS = -1;     // the "Sonuç yok" row

// The pop-up carries its own sheet: it is a child of the selector, so the transparent-children
// rules of a card or form footer around the selector would otherwise reach it.
QString acilir_qss()
{
    const QString r = renk(QStringLiteral("surface-raised"));
    const QString cizgi = renk(QStringLiteral("line"));
    const QString ink = renk(QStringLiteral("ink"));
    return QStringLiteral(
               "QFrame#secici_listesi { background-color: %1; border: 1px solid %2; border-radius: 8px; }\n"
               "QFrame#secici_listesi QLineEdit { background-color: %1; color: %3; border: 1px solid %2; border-radius: 8px; padding: 8px 12px; }\n"
               "QFrame#secici_listesi QLineEdit:focus { border-color: %4; }\n"
               "QFrame#secici_listesi QListWidget { background-color: %1; color: %3; border: none; outline: none; }\n"
               "QFrame#secici_listesi QListWidget::item { padding: 8px; border: none; border-radius: 6px; background: transparent; }\n"
               "QFrame#secici_listesi QListWidget::item:selected, QFrame#secici_listesi QListWidget::item:hover { background-color: %5; color: %6; }\n"
               "QFrame#secici_listesi QScrollBar:vertical { background: transparent; width: 8px; margin: 0px; }\n"
               "QFrame#secici_listesi QScrollBar::handle:vertical { background-color: %2; border-radius: 4px; min-height: 24px; }\n"
               "QFrame#secici_listesi QScrollBar::add-line:vertical, QFrame#secici_listesi QScrollBar::sub-line:vertical { height: 0px; border: none; background: none; }\n"
               "QFrame#secici_listesi QScrollBar::add-page:vertical, QFrame#secici_listesi QScrollBar::sub-page:vertical { background: transparent; }\n")
        .arg(r, cizgi, ink, renk(QStringLiteral("brand")), renk(QStringLiteral("takvim-bg")),
             renk(QStringLiteral("takvim-ink")));
}

// Adds the value to the session's copy of the user's list. A category the user never had starts
// from what the session offers for it now (the system values), so adding one value does not hide
// the others for the rest of the login.
void oturum_listesine_ekle(const QString& kategori, const QString& metin)
{
    Oturum& o = oturum();
    const std::string k = ss(kategori);
    if (!o.listeler.is_object())
        o.listeler = Kayit::object();
    // A value that is not an array counts as missing and is replaced too, because the push_back
    // below needs an array.
    if (!o.listeler.contains(k) || !o.listeler[k].is_array()) {
        Kayit yeni = Kayit::array();
        for (const QString& d : o.liste(kategori))
            yeni.push_back(ss(d));
        o.listeler[k] = yeni;
    }
    // Taken after the branch above, which may have replaced the array. The comparison that follows
    // is exact, so "Ofis" and "ofis" are kept as two values.
    Kayit& liste = o.listeler[k];
    for (const auto& d : liste)
        if (kayit::deger_metni(d) == metin)
            return;
    liste.push_back(ss(metin));
}

} // namespace

// No entry exists yet, so the first drawing shows the placeholder. It comes last because yuzu_ciz
// also positions the arrow label and needs it to exist.
Secici::Secici(bool aranabilir, const std::optional<QString>& kategori, const QString& bos_metin, QWidget* ust)
    : QPushButton(ust), aranabilir_(aranabilir), kategori_(kategori), bos_metin_(bos_metin)
{
    setObjectName(QStringLiteral("secici"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ok_ = new QLabel(this);
    // The arrow lies on top of the button; without this attribute a click on it would not reach
    // the button.
    ok_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ok_->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    ok_->setFixedSize(12, 12);
    ok_->setPixmap(ikon(QStringLiteral("caret-down"), QStringLiteral("ink-muted")).pixmap(QSize(12, 12), devicePixelRatioF()));
    connect(this, &QPushButton::clicked, this, &Secici::ac);
    yuzu_ciz();
}

// An index out of range gives an empty text, so with nothing chosen currentText() is empty and not
// the placeholder seen on the face.
QString Secici::itemText(int i) const { return i >= 0 && i < count() ? ogeler_[i].metin : QString(); }
QVariant Secici::itemData(int i) const { return i >= 0 && i < count() ? ogeler_[i].veri : QVariant(); }

// The first entry added to an empty selector becomes the chosen one and is announced, as in a
// QComboBox. Later entries leave the choice alone. The same happens again after clear().
void Secici::addItem(const QString& metin, const QVariant& veri)
{
    ogeler_.push_back({metin, veri});
    if (sira_ < 0 && count() == 1) {
        sira_ = 0;
        emit currentIndexChanged(0);
    }
    yuzu_ciz();
}

// An entry put at or before the chosen one pushes it down, so the index follows: with index 2
// chosen, inserting at 0 makes it 3. The chosen entry is the same, so no signal is sent. Unlike
// addItem, inserting into an empty selector chooses nothing, since -1 is below every position.
void Secici::insertItem(int i, const QString& metin, const QVariant& veri)
{
    i = qBound(0, i, count());
    ogeler_.insert(i, {metin, veri});
    if (sira_ >= i)
        ++sira_;
    yuzu_ciz();
}

// Empties the choice without a signal; a caller that depends on the index must react by itself.
void Secici::clear()
{
    ogeler_.clear();
    sira_ = -1;
    yuzu_ciz();
}

// An invalid value matches nothing, so entries added without data cannot be found this way. Among
// equal data the first entry wins.
int Secici::findData(const QVariant& veri) const
{
    if (!veri.isValid())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (ogeler_[i].veri.isValid() && ogeler_[i].veri == veri)
            return i;
    return -1;
}

int Secici::findText(const QString& metin) const
{
    for (int i = 0; i < count(); ++i)
        if (ogeler_[i].metin == metin)
            return i;
    return -1;
}

// Accepts -1 to clear the choice and ignores anything else out of range. Choosing the current
// index again only redraws. The face is redrawn before the signal, so a slot already sees the new
// state.
void Secici::setCurrentIndex(int i)
{
    if (i < -1 || i >= count())
        return;
    if (i == sira_) {
        yuzu_ciz();
        return;
    }
    sira_ = i;
    yuzu_ciz();
    emit currentIndexChanged(i);
}

// An empty text leaves the present choice as it is. An appended entry uses the text as its data
// too, so currentData() returns the value itself.
void Secici::setEditText(const QString& metin)
{
    if (metin.isEmpty())
        return;
    const int i = findText(metin);
    if (i >= 0) {
        setCurrentIndex(i);
        return;
    }
    ogeler_.push_back({metin, metin});
    setCurrentIndex(count() - 1);
}

QSize Secici::sizeHint() const
{
    // Leaves room for one line of text, 8 pixels of padding above and below and a border of 1 on
    // both sides: a 17 pixel line needs at least 35. The width is constant, so a long entry is
    // shortened and does not widen the form.
    const int yukseklik = qMax(QPushButton::sizeHint().height(), fontMetrics().height() + 2 * 8 + 2);
    return {180, yukseklik};
}

QSize Secici::minimumSizeHint() const { return {90, sizeHint().height()}; }

// Both the shortened text and the arrow's position depend on the width.
void Secici::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    yuzu_ciz();
}

void Secici::yuzu_ciz()
{
    const QString tam = sira_ >= 0 ? ogeler_[sira_].metin : bos_metin_;
    // The 52 pixels kept free hold the padding and the arrow. A button 180 wide leaves 128 for the
    // text and puts the arrow at x 156, 12 pixels from the right edge.
    const int yer = qMax(20, width() - 52);
    const QString kesik = fontMetrics().elidedText(tam, Qt::ElideRight, yer);
    setText(kesik);
    setToolTip(kesik != tam ? tam : QString());
    // An entry without data counts as empty too, so it gets the same look as no choice at all.
    const bool bos = sira_ < 0 || !ogeler_[sira_].veri.isValid();
    if (property("bos").toBool() != bos || !property("bos").isValid()) {
        setProperty("bos", bos);
        // Qt does not reapply a style sheet when a dynamic property changes; unpolish and polish
        // force it. This is costly, so it runs only when the value changes or was never set.
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
    ok_->move(width() - 24, (height() - ok_->height()) / 2);
}

void Secici::acilir_kur()
{
    // A Qt::Popup is a window of its own that closes on a click outside it, yet it is still owned
    // by the selector.
    acilir_ = new QFrame(this, Qt::Popup);
    acilir_->setObjectName(QStringLiteral("secici_listesi"));
    acilir_->setAttribute(Qt::WA_StyledBackground);
    acilir_->setStyleSheet(acilir_qss());
    auto* d = new QVBoxLayout(acilir_);
    d->setContentsMargins(6, 6, 6, 6);
    d->setSpacing(6);

    arama_ = new QLineEdit;
    arama_->setPlaceholderText(QStringLiteral("Ara…"));
    arama_->addAction(ikon(QStringLiteral("magnifying-glass"), QStringLiteral("ink-muted")), QLineEdit::LeadingPosition);
    // Lets eventFilter turn the arrow keys into moves in the list while the typing focus stays
    // here.
    arama_->installEventFilter(this);
    d->addWidget(arama_);

    liste_ = new QListWidget;
    liste_->setFont(yazi(QStringLiteral("body")));
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setTextElideMode(Qt::ElideRight);
    liste_->setUniformItemSizes(true);
    d->addWidget(liste_);

    connect(arama_, &QLineEdit::textChanged, this, &Secici::suz);
    connect(arama_, &QLineEdit::returnPressed, this, [this] { satir_sec(liste_->currentItem()); });
    connect(liste_, &QListWidget::itemClicked, this, &Secici::satir_sec);
    // Covers the keyboard when the search line is hidden and the list itself has the focus.
    connect(liste_, &QListWidget::itemActivated, this, &Secici::satir_sec);
}

void Secici::ac()
{
    if (!acilir_)
        acilir_kur();
    const bool arama_var = aranabilir_ || count() > ARAMA_ESIGI || kategori_.has_value();
    arama_->setVisible(arama_var);
    // Clearing would run suz through textChanged, but only if there was text. The direct call
    // below fills the list exactly once in both cases and picks up entries added since the last
    // opening.
    arama_->blockSignals(true);
    arama_->clear();
    arama_->blockSignals(false);
    suz(QString());

    const int genislik = qMax(width(), 280);
    const int satir = liste_->count() > 0
                          ? qMax(liste_->sizeHintForRow(0), liste_->fontMetrics().height() + 16)
                          : 34;
    // Shows between one and eight rows; the rest scrolls. Twenty entries of 33 pixels give 8 * 33
    // + 6 = 270.
    const int liste_yuksekligi = qBound(1, liste_->count(), 8) * satir + 6;
    liste_->setFixedHeight(liste_yuksekligi);
    // The 14 is the layout's margins of 6 at top and bottom plus the frame's two border pixels;
    // the 6 is the spacing under the search line. The size is fixed at opening, so the pop-up does
    // not jump while the user types.
    const int toplam = liste_yuksekligi + (arama_var ? arama_->sizeHint().height() + 6 : 0) + 14;
    acilir_->setFixedSize(genislik, toplam);

    QPoint konum = mapToGlobal(QPoint(0, height() + 2));
    const QScreen* ekran = screen();
    // Opens above the button when the lower end would leave the usable part of the screen.
    if (ekran && konum.y() + toplam > ekran->availableGeometry().bottom())
        konum = mapToGlobal(QPoint(0, -toplam - 2));
    acilir_->move(konum);
    acilir_->show();
    if (arama_var)
        arama_->setFocus(Qt::PopupFocusReason);
    else
        liste_->setFocus(Qt::PopupFocusReason);
}

void Secici::suz(const QString& metin)
{
    if (!liste_)
        return;
    liste_->clear();
    const QString anahtar = bicim::tr_kucuk(metin.trimmed());
    bool tam_eslesme = false;
    QFont kalin = liste_->font();
    kalin.setWeight(QFont::Weight(YAZI().value(QStringLiteral("body-strong")).agirlik));
    for (int i = 0; i < count(); ++i) {
        const QString kucuk = bicim::tr_kucuk(ogeler_[i].metin);
        if (!anahtar.isEmpty() && !kucuk.contains(anahtar))
            continue;
        tam_eslesme = tam_eslesme || kucuk == anahtar;
        auto* s = new QListWidgetItem(ogeler_[i].metin, liste_);
        // After filtering, row numbers and entry indexes differ: if only entries 4 and 9 match,
        // they are rows 0 and 1. The row therefore remembers its entry.
        s->setData(Qt::UserRole, i);
        s->setToolTip(ogeler_[i].metin);
        if (i == sira_)
            s->setFont(kalin);
    }
    // Partial matches do not prevent adding: with "Ofis gideri" in the list, "Ofis" can still be
    // added. Only an entry equal to the whole search text does.
    if (kategori_ && !anahtar.isEmpty() && !tam_eslesme) {
        auto* s = new QListWidgetItem(QStringLiteral("＋ “%1” ekle").arg(metin.trimmed()), liste_);
        s->setData(Qt::UserRole, SATIR_EKLE);
        s->setForeground(renk_q(QStringLiteral("brand")));
    }
    if (liste_->count() == 0) {
        auto* s = new QListWidgetItem(QStringLiteral("Sonuç yok"), liste_);
        s->setData(Qt::UserRole, SATIR_BOS);
        s->setFlags(Qt::NoItemFlags);
    }
    // With the first row current, Return in the search line takes the best visible candidate at
    // once, or adds the value when the add row is the only one.
    liste_->setCurrentRow(0);
}

void Secici::satir_sec(QListWidgetItem* satir)
{
    if (!satir)
        return;
    const int hedef = satir->data(Qt::UserRole).toInt();
    if (hedef == SATIR_BOS)
        return;
    // The target and the search text are read before the pop-up is hidden, and hiding comes before
    // the choice, so slots of currentIndexChanged run with the list already closed.
    const QString aranan = arama_->text().trimmed();
    acilir_->hide();
    if (hedef == SATIR_EKLE)
        deger_ekle(aranan);
    else
        setCurrentIndex(hedef);
}

void Secici::deger_ekle(const QString& metin)
{
    const QString deger = metin.trimmed();
    if (deger.isEmpty())
        return;
    // The value is chosen first, so the face shows it without waiting for the API call.
    setEditText(deger);
    if (!kategori_)
        return;
    oturum_listesine_ekle(*kategori_, deger);
    // Without an API client the value stays in this session only. The call captures copies, so it
    // does not read the selector's fields later.
    if (ApiIstemcisiPtr api = oturum().api) {
        const QString k = *kategori_;
        // A failure is silent: the value stays chosen and in the session's list.
        calistir(this, [api, k, deger] { api->liste_ekle(k, deger); });
    }
}

bool Secici::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == arama_ && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Up || tus == Qt::Key_Down) {
            // At either end the current row stays where it is, but the key is still consumed.
            const int yeni = liste_->currentRow() + (tus == Qt::Key_Down ? 1 : -1);
            if (yeni >= 0 && yeni < liste_->count())
                liste_->setCurrentRow(yeni);
            return true;
        }
    }
    return QPushButton::eventFilter(nesne, olay);
}

#include "moc_secici.cpp"
