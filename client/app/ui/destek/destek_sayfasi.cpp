/*
 * Puts the help assistant and the feedback form side by side and refreshes both on every show,
 * closing the assistant when the server's status says that it can't be used.
 */
#include "destek/destek_sayfasi.h"

#include "destek/geri_bildirim_formu.h"
#include "destek/yardim_asistani.h"
#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "oturum.h"

#include <QHBoxLayout>

DestekSayfasi::DestekSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(16);
    asistan = new YardimAsistani;
    form = new GeriBildirimFormu;
    // The conversation needs the room: three parts to the form's two.
    d->addWidget(asistan, 3);
    d->addWidget(form, 2);
}

void DestekSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

void DestekSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;   // serverless: nothing to ask
    // Comes before the test below, so the form is refreshed even when the assistant is closed.
    form->yenile();
    if (asistan->kapali_mi())
        return;   // closed for the page's life
    calistir(
        this, [api]() { return api->yz_durum(); },
        [this](Kayit d) {
            // Two shows in quick succession can have two requests under way; the first answer may
            // already have closed the assistant.
            if (asistan->kapali_mi())
                return;
            // The lawyers-only reason wins over a missing key. If "anahtar_var" is absent it
            // counts as true, and a failed request changes nothing either.
            if (kayit::mantik(d, "yalniz_avukat"))
                asistan->kapali(metin(QStringLiteral("yz_yalniz_avukat")));
            else if (!kayit::mantik(d, "anahtar_var", true))
                asistan->kapali(metin(QStringLiteral("yz_kapali")));
        },
        [](const Hata&) {});
}
