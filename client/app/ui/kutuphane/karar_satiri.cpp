/*
 * Draws one decision record as a card and turns a left click or a confirming key into the `ac`
 * signal. The constructor reads the record once and keeps just its id, so a changed record needs a
 * new card. Parts with no data are not built, and their public pointers stay null, which callers
 * have to check.
 */
#include "kutuphane/karar_satiri.h"

#include "belge/belge_alani.h"
#include "kutuphane/karar_ortak.h"
#include "ortak/tablolar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

KararSatiri::KararSatiri(const Kayit& k, const std::optional<QString>& iliski, QWidget* ust)
    : Kart(QString(), false, ust), id_(kayit::metin(k, "id"))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    icerik->setSpacing(4);

    const QString atif_metni = kayit::metin(k, "atif");
    // A record without a title goes by its citation, both on the card and for screen readers.
    const QString ad = kayit::metin(k, "baslik").isEmpty() ? atif_metni : kayit::metin(k, "baslik");
    setAccessibleName(ad);
    setToolTip(QStringLiteral("Kararı aç"));

    auto* ilk = new QHBoxLayout;
    ilk->setContentsMargins(0, 0, 0, 0);
    ilk->setSpacing(8);
    if (iliski && !iliski->isEmpty())
        ilk->addWidget(kutuphane::iliski_cipi(*iliski));
    baslik = etiket(ad, QStringLiteral("body-strong"));
    baslik->setWordWrap(true);
    baslik->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ilk->addWidget(baslik, 1);
    if (kayit::mantik(k, "dilekcede_kullanildi"))
        ilk->addWidget(cip(QStringLiteral("dilekçede"), QStringLiteral("takvim")));
    // A count of 3 gives the chip "3 dosya"; zero gives none.
    if (const qint64 n = kayit::tam(k, "dosya_sayisi"); n != 0)
        ilk->addWidget(cip(QStringLiteral("%1 dosya").arg(n), QStringLiteral("notr")));
    if (const QString b = kayit::metin(k, "belge_id"); !b.isEmpty()) {
        belge = belge_hucresi(window(), b);
        ilk->addWidget(belge);
    }
    kopyala = kutuphane::_kopyala_dugmesi(atif_metni, false);
    ilk->addWidget(kopyala);
    icerik->addLayout(ilk);

    if (kutuphane::baslik_ayri(k)) {
        atif = etiket(atif_metni, QStringLiteral("caption"), true, true);
        icerik->addWidget(atif);
    }
    if (const QString alt = kutuphane::alt_satir(k); !alt.isEmpty()) {
        alt_satir = etiket(alt, kutuphane::metinde_eslesti(k) ? QStringLiteral("caption") : QStringLiteral("body"),
                           kutuphane::metinde_eslesti(k), true);
        icerik->addWidget(alt_satir);
    }
    if (const QList<QLabel*> c = kutuphane::etiket_cipleri(kayit::metinler(k, "etiketler")); !c.isEmpty())
        icerik->addWidget(cip_hucresi(c));
}

void KararSatiri::mouseReleaseEvent(QMouseEvent* e)
{
    // Qt sends the release to the widget that took the press, so dragging off the card before
    // letting go fails the rect test and opens nothing. The copy button takes its own clicks, so
    // copying does not open the decision.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        // The library page runs a modal window inside this signal, and a refill may schedule the
        // card for deletion meanwhile, so no member is read after it.
        emit ac(id_);
        return;
    }
    Kart::mouseReleaseEvent(e);
}

void KararSatiri::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        e->accept();
        emit ac(id_);
        return;
    }
    Kart::keyPressEvent(e);
}
