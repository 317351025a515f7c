/*
 * Keeps a column of link buttons in step with the server's writings of one case file. A reload
 * fetches in the background and its answer replaces the buttons as a whole; a save or delete in an
 * editor, or a delete from the right-click menu, leads back to the same reload. Those callbacks
 * hold a QPointer, because an editor belongs to the window and can outlive this card. The reload
 * counter decides which of several overlapping answers may draw.
 */
#include "yazi/dosya_yazilari.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sag_tik.h"
#include "oturum.h"
#include "stil.h"
#include "yazi/yazi_ac.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

DosyaYazilari::DosyaYazilari(const QString& dosya_id, QWidget* ust) : QWidget(ust), dosya_id_(dosya_id)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);

    yeni = new QPushButton(QStringLiteral(" Yeni yazı"));
    yeni->setIcon(ikon(QStringLiteral("pen-nib")));
    yeni->setFont(yazi(QStringLiteral("caption")));
    yeni->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(yeni);
    connect(yeni, &QPushButton::clicked, this, [this] { yeni_yazi(); });
    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    satir->addWidget(yeni);
    satir->addStretch(1);
    d->addLayout(satir);

    auto* ic = new QWidget;
    ic->setObjectName(QStringLiteral("saydam"));
    liste = new QVBoxLayout(ic);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->setSpacing(2);
    d->addWidget(ic);

    bos = etiket(QStringLiteral("Henüz yazı yok. \"Yeni yazı\" ile başlık dosyadan dolu açılır."), QStringLiteral("body"),
                 true, true);
    // Until the first answer nothing is claimed; serverless nothing will come.
    bos->setVisible(!oturum().api);
    liste->addWidget(bos);
    yenile();
}

QString DosyaYazilari::satir_metni(const Kayit& y)
{
    const QString ayrac = QStringLiteral("  ·  ");
    // The time stamp keeps its first ten characters, so 2024-05-17T09:30 reads 2024-05-17.
    return kayit::metin(y, "baslik") + ayrac + kayit::metin(y, "tur_adi") + ayrac + QStringLiteral("sürüm ")
           + kayit::metin(y, "surum") + ayrac + kayit::metin(y, "guncelleme").left(10);
}

void DosyaYazilari::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || dosya_id_.isEmpty())
        return;
    // The background job works on copies of the client and the id and touches no member of the
    // card.
    const QString id = dosya_id_;
    const quint64 sira = ++sira_;
    calistir(
        this, [api, id]() { return api->yazilar(id); },
        [this, sira](Kayit c) {
            // The newest request wins: with two reloads under way sira_ is 2, and the answer that
            // carries 1 is dropped even when it arrives last.
            if (sira == sira_)
                doldur(c);
        },
        // The card shows the rest of the case file; a missing list is not worth a box.
        [](const Hata&) {});
}

void DosyaYazilari::doldur(const Kayit& cevap)
{
    for (QPushButton* b : std::as_const(baglantilar)) {
        // Hidden at once, deleted later: the reload may have been started from one of these
        // buttons, whose handler could still be running.
        b->hide();
        b->deleteLater();
    }
    baglantilar.clear();
    const Kayit yazilar = kayit::liste(cevap, "yazilar");
    for (const Kayit& y : yazilar) {
        const QString id = kayit::metin(y, "id");
        auto* b = new QPushButton(satir_metni(y));
        b->setObjectName(QStringLiteral("baglanti"));
        b->setIcon(ikon(QStringLiteral("file-text"), QStringLiteral("brand")));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("text-align: left;"));
        dugme_adi_ver(b);
        connect(b, &QPushButton::clicked, this, [this, id] { ac(id); });
        sag_tik::bilesene_bagla(b, this, [this, id] { ac(id); }, QStringLiteral("yazi_sil"), QStringLiteral("Yazı"), id,
                                [p = QPointer(this)] {
                                    if (p)
                                        p->yenile();
                                });
        liste->addWidget(b, 0, Qt::AlignLeft);
        baglantilar.append(b);
    }
    bos->setVisible(baglantilar.isEmpty());
}

YaziDuzenleyici* DosyaYazilari::yeni_yazi()
{
    // An empty writing id asks for a new writing, bound here to this card's case file.
    return yazi_ac(this, {}, dosya_id_, [p = QPointer(this)] {
        if (p)
            p->yenile();
    });
}

YaziDuzenleyici* DosyaYazilari::ac(const QString& yazi_id)
{
    // Without this check an empty id would open a new writing instead of an existing one.
    if (yazi_id.isEmpty())
        return nullptr;
    return yazi_ac(this, yazi_id, {}, [p = QPointer(this)] {
        if (p)
            p->yenile();
    });
}
