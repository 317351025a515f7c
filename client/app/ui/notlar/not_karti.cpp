/*
 * Shows one note as a card and reports what the user wants done with it. The constructor builds
 * the whole look once from the record, and nothing refreshes it later: after a saved mark the card
 * emits degisti and counts on its owner to load the notes again. Opening is likewise only a
 * request, emitted as ac_istendi by mouse or keyboard. Both the pin button and the done box go
 * through isaretle, which sends a single field in the background.
 */
#include "notlar/not_karti.h"

#include "notlar.h"
#include "bicim.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

NotKarti::NotKarti(const Kayit& n, QWidget* ust) : QFrame(ust), not_(n)
{
    const bool sabit_ = kayit::mantik(n, "sabit");
    const bool yapildi_ = kayit::mantik(n, "yapildi");
    setObjectName(sabit_ ? QStringLiteral("kart_vurgulu") : QStringLiteral("kart"));
    setCursor(Qt::PointingHandCursor);
    // The card opens from the keyboard as from the mouse: Tab reaches it, Enter opens it.
    setFocusPolicy(Qt::StrongFocus);
    // Equal columns, whatever the length of the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    const QString icerik = kayit::metin(n, "icerik");
    const QString tur = kayit::metin(n, "tur", QStringLiteral("Genel"));
    // The name read out by a screen reader is one line of at most 80 characters: simplified()
    // turns line breaks into spaces, and a text of 81 characters or more becomes its first 79 plus
    // the ellipsis.
    QString ozet = icerik.simplified();
    if (ozet.size() > 80)
        ozet = ozet.left(79) + QStringLiteral("…");
    setAccessibleName(QStringLiteral("Not: ") + ozet);
    setAccessibleDescription(QStringLiteral("Açmak için Enter"));

    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(12, 12, 12, 12);
    d->setSpacing(6);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(4);
    tur_cipi = cip(bicim::tr_kucuk(tur), notlar::tur_rengi(tur));
    ust_satir->addWidget(tur_cipi);
    if (kayit::mantik(n, "ozel")) {
        ozel_cipi = cip(QStringLiteral("yalnız ben"), QStringLiteral("notr"));
        ust_satir->addWidget(ozel_cipi);
    }
    ust_satir->addStretch(1);
    // Decides two things: the chip here and the done box in the bottom row, so a note without a
    // reminder chip has neither.
    const std::optional<notlar::HatirlatmaCipi> h = notlar::hatirlatma_cipi(n);
    if (h) {
        hatirlatma_cipi = cip(h->metin, h->kategori);
        hatirlatma_cipi->setToolTip(QStringLiteral("Hatırlatma"));
        ust_satir->addWidget(hatirlatma_cipi);
    }
    sabitle = new QToolButton;
    sabitle->setObjectName(QStringLiteral("ikon_dugme"));
    sabitle->setIcon(sabit_ ? ikon(QStringLiteral("push-pin-fill"), QStringLiteral("brand"))
                            : ikon(QStringLiteral("push-pin"), QStringLiteral("ink-muted")));
    sabitle->setIconSize(QSize(15, 15));
    sabitle->setToolTip(sabit_ ? QStringLiteral("Sabitlemeyi kaldır") : QStringLiteral("Başa sabitle"));
    sabitle->setCursor(Qt::PointingHandCursor);
    sabitle->setAutoRaise(true);
    dugme_adi_ver(sabitle);
    // Sends the opposite of the state the card was built with. The icon does not change on the
    // click, so there is nothing to restore on failure and geri_al is empty.
    connect(sabitle, &QToolButton::clicked, this, [this, sabit_] { isaretle(QStringLiteral("sabit"), !sabit_, {}); });
    ust_satir->addWidget(sabitle);
    d->addLayout(ust_satir);

    metin = etiket(icerik, QStringLiteral("body"), false, true);
    metin->setTextFormat(Qt::PlainText);   // a note is text, never markup
    if (yapildi_) {
        QFont f = metin->font();
        f.setStrikeOut(true);
        metin->setFont(f);
    }
    d->addWidget(metin);

    auto* alt_satir = new QHBoxLayout;
    alt_satir->setSpacing(8);
    alt = etiket(notlar::alt_satir(n), QStringLiteral("caption"), true);
    alt->setTextFormat(Qt::PlainText);
    alt_satir->addWidget(alt, 1);
    if (h) {
        yapildi = new QCheckBox(QStringLiteral("Yapıldı"));
        yapildi->setFont(yazi(QStringLiteral("caption")));
        yapildi->setChecked(yapildi_);
        yapildi->setCursor(Qt::PointingHandCursor);
        // Connected after the setChecked above, otherwise building a card for a done note would
        // itself send a request.
        connect(yapildi, &QCheckBox::toggled, this, [this](bool acik) {
            isaretle(QStringLiteral("yapildi"), acik, [this, acik] {
                // The box has already changed when toggled arrives, so a failed save must turn it
                // back. The blocker keeps that from emitting toggled again: a failed tick goes
                // back to unticked without a second request.
                const QSignalBlocker b(yapildi);
                yapildi->setChecked(!acik);
            });
        });
        alt_satir->addWidget(yapildi);
    }
    d->addLayout(alt_satir);
}

QString NotKarti::kimlik() const { return kayit::metin(not_, "id"); }

void NotKarti::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    // The release must fall inside the card, so pressing and then dragging off it cancels the
    // opening. Both position() and rect() are in the card's own coordinates.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit ac_istendi();
}

void NotKarti::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        emit ac_istendi();
        return;
    }
    // Other keys go on to the base class, which leaves them to the parent widgets.
    QFrame::keyPressEvent(e);
}

void NotKarti::isaretle(const QString& alan, bool deger, std::function<void()> geri_al)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // Read here, before the work starts, so that the background call uses copies and never touches
    // the card.
    const QString id = kimlik();
    calistir(
        this, [api, id, alan, deger] { return api->not_isaretle(id, alan, deger); },
        [this](Kayit) { emit degisti(); },
        [this, geri_al, hata = _hata(this, QStringLiteral("Notlar"))](const Hata& h) {
            if (geri_al)
                geri_al();
            hata(h);
        });
}
