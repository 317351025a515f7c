/*
 * Shows one client's two balances and the movements that go with them, loading them in the
 * background. goster() clears the old figures when the client changes, takes a new request number
 * and leaves the call to calistir; the answer reaches doldur() only if that number is still the
 * latest. doldur() overwrites both balances and rebuilds the rows, which satir_metinleri() later
 * reads back as text. The labels and the row layout are created in the constructor, and the other
 * methods use them without a null check.
 */
#include "finans/kisi_finansi.h"

#include "bicim.h"
#include "finans.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A balance box: sunken background, 8 px corners, caption title over the figure ("—" until loaded).
QFrame* bakiye_kutusu(const QString& baslik, QLabel** deger)
{
    auto* kutu = new QFrame;
    kutu->setObjectName(QStringLiteral("bakiye_kutusu"));
    kutu->setStyleSheet(QStringLiteral("QFrame#bakiye_kutusu { background-color: %1; border: none; border-radius: 8px; }")
                            .arg(renk(QStringLiteral("surface-sunken"))));
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(2);
    d->addWidget(etiket(baslik, QStringLiteral("caption"), true));
    *deger = etiket(QStringLiteral("—"), QStringLiteral("section"));
    d->addWidget(*deger);
    return kutu;
}

// A key's value, or null when it is missing (bicim::para shows null as "—").
Kayit kisi_finans_degeri(const Kayit& k, const char* anahtar)
{
    // Anything that is not an object counts as a missing key too, so an answer of another shape
    // shows a dash.
    return k.is_object() && k.contains(anahtar) ? k.at(anahtar) : Kayit(nullptr);
}

} // namespace

KisiFinansi::KisiFinansi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    auto* kutular = new QHBoxLayout;
    kutular->setSpacing(10);
    kutular->addWidget(bakiye_kutusu(QStringLiteral("Ücret bakiyesi"), &ucret_bakiyesi), 1);
    kutular->addWidget(bakiye_kutusu(QStringLiteral("Masraf emaneti"), &emanet_bakiyesi), 1);
    d->addLayout(kutular);
    bos = etiket(QStringLiteral("Para hareketi yok."), QStringLiteral("body"), true);
    bos->hide();
    d->addWidget(bos);
    liste_ = new QVBoxLayout;
    liste_->setSpacing(0);
    d->addLayout(liste_);
    d->addStretch(1);
}

void KisiFinansi::temizle()
{
    ucret_bakiyesi->setText(QStringLiteral("—"));
    emanet_bakiyesi->setText(QStringLiteral("—"));
    bos->hide();
    duzeni_bosalt(liste_);
}

void KisiFinansi::goster(const QString& kisi_id)
{
    // One client's balances must never stand under another client's name, not even while the
    // new ones are on their way or when they fail to come.
    if (kisi_id != kisi_id_)
        temizle();
    // Stored ahead of the early return, so kisi_id() follows the request even when there is no
    // session or the id is empty and nothing is loaded.
    kisi_id_ = kisi_id;
    ApiIstemcisiPtr api = oturum().api;
    if (!api || kisi_id.isEmpty())
        return;
    // Ask for client A as number 1 and then client B as number 2: A's late answer finds sira_ at 2
    // and is dropped.
    const quint64 sira = ++sira_;
    // A failed load leaves the box as it is.
    calistir(
        this, [api, kisi_id] { return api->kisi_finansi(kisi_id); },
        [this, sira](Kayit c) {
            if (sira == sira_)
                doldur(c);
        });
}

void KisiFinansi::doldur(const Kayit& cevap)
{
    ucret_bakiyesi->setText(bicim::para(kisi_finans_degeri(cevap, "ucret_bakiyesi")));
    emanet_bakiyesi->setText(bicim::para(kisi_finans_degeri(cevap, "emanet_bakiyesi")));
    duzeni_bosalt(liste_);
    const Kayit hareketler = kayit::liste(cevap, "hareketler");
    bos->setVisible(hareketler.empty());
    int n = 0;
    for (const Kayit& h : hareketler) {
        // n is compared before it grows, so the movements counted 0 to 7 get a row and the ninth
        // ends the loop. The answer's own order is kept.
        if (n++ == GOSTERILEN_HAREKET)
            break;
        const QString tur = kayit::metin(h, "tur");
        auto* satir = new QWidget;
        satir->setObjectName(QStringLiteral("saydam"));
        auto* s = new QHBoxLayout(satir);
        s->setContentsMargins(0, 6, 0, 6);
        s->setSpacing(12);
        auto* gun = etiket(tarih::goster(kayit::metin(h, "tarih")), QStringLiteral("caption"), true);
        // Measured in the label's own font, so that a shorter or empty date still leaves the next
        // column aligned.
        gun->setMinimumWidth(QFontMetrics(gun->font()).horizontalAdvance(QStringLiteral("00.00.0000")));
        s->addWidget(gun);
        s->addWidget(etiket(bicim::tr_kucuk(finans::HAREKET_ADI(tur)), QStringLiteral("body")), 1);
        s->addWidget(etiket(finans::KASA_ISARETI(tur) + bicim::para(kisi_finans_degeri(h, "tutar")), QStringLiteral("body-strong")));
        liste_->addWidget(satir);
    }
}

QStringList KisiFinansi::satir_metinleri() const
{
    QStringList l;
    for (int i = 0; i < liste_->count(); ++i) {
        QWidget* w = liste_->itemAt(i)->widget();
        if (!w || w->isHidden())
            continue;
        QStringList parcalar;
        // Only the row's own labels, in the order doldur() added them: date, kind, amount.
        for (const QLabel* e : w->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            parcalar << e->text();
        l << parcalar.join(QStringLiteral("  "));
    }
    return l;
}
