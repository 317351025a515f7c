/*
 * Builds a card that sends a typed message with a chosen kind and lists what was sent before,
 * answers included. Both requests go through calistir, which gets a work function, a result
 * handler and an error handler; the widgets are read beforehand and changed only outside the work
 * function, which carries copies. A successful send calls yenile, whose result goes to
 * listeyi_doldur, and that rebuilds the cards through kart_yap. liste_sirasi_ ties a list answer
 * to the latest request.
 */
#include "destek/geri_bildirim_formu.h"

#include "bicim.h"
#include "hata_metinleri.h"
#include "ortak/arka_gorev.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"
#include "tarih.h"
#include "urun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString GERI_BILDIRIM_BASLIGI = QStringLiteral("Geri bildirim");

} // namespace

const Secenekler& GeriBildirimFormu::TURLER()
{
    // The keys go to the server as they are, and kart_yap looks the names up by them: after
    // renaming a key here, records that carry the old one would show the raw key.
    static const Secenekler t = {{QStringLiteral("oneri"), QStringLiteral("Öneri")},
                                 {QStringLiteral("sikayet"), QStringLiteral("Şikâyet")},
                                 {QStringLiteral("hata"), QStringLiteral("Hata")},
                                 {QStringLiteral("soru"), QStringLiteral("Soru")}};
    return t;
}

GeriBildirimFormu::GeriBildirimFormu(QWidget* ust) : Kart(QStringLiteral("Bize yaz"), false, ust)
{
    icerik->addWidget(etiket(QStringLiteral("Öneri, şikâyet ya da hata: doğrudan geliştiriciye gider. Cevap verilince "
                                            "aşağıda görünür."),
                             QStringLiteral("caption"), true, true));
    tur = new SegmentSecici(TURLER());
    tur->sec(QStringLiteral("oneri"));
    for (const auto& secenek : TURLER())
        if (QToolButton* b = tur->dugme(secenek.first))
            b->setAccessibleDescription(QStringLiteral("Geri bildirimin türü"));
    icerik->addWidget(tur);

    metin_alani = new QPlainTextEdit;
    metin_alani->setMinimumHeight(130);
    // Tab moves on to the next control instead of typing a tab character, so the keyboard is not
    // caught in the box.
    metin_alani->setTabChangesFocus(true);
    metin_alani->setPlaceholderText(QStringLiteral("Ne olsun, ne rahatsız etti ya da ne bozuldu? Hangi ekranda olduğunu "
                                                   "da yazarsan daha hızlı çözeriz."));
    metin_alani->setAccessibleName(QStringLiteral("Geri bildirim metni"));
    metin_alani->setAccessibleDescription(metin_alani->placeholderText());
    icerik->addWidget(metin_alani);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    satir->addWidget(etiket(QStringLiteral("Hata ayrıntısı için: Ayarlar > Sistem ve yardım > Tanılama paketi."),
                            QStringLiteral("caption"), true, true),
                     1);
    gonder_dugmesi = new QPushButton(QStringLiteral(" Gönder"));
    gonder_dugmesi->setObjectName(QStringLiteral("birincil"));
    gonder_dugmesi->setIcon(ikon(QStringLiteral("paper-plane-right"), QStringLiteral("on-brand")));
    gonder_dugmesi->setFont(yazi(QStringLiteral("body-strong")));
    gonder_dugmesi->setCursor(Qt::PointingHandCursor);
    gonder_dugmesi->setAccessibleDescription(QStringLiteral("Geri bildirimi geliştiriciye gönderir"));
    dugme_adi_ver(gonder_dugmesi);
    connect(gonder_dugmesi, &QPushButton::clicked, this, &GeriBildirimFormu::gonder);
    satir->addWidget(gonder_dugmesi, 0, Qt::AlignTop);
    icerik->addLayout(satir);

    icerik->addWidget(etiket(QStringLiteral("Gönderdiklerim"), QStringLiteral("body-strong")));
    liste_kabi_ = new QWidget;
    liste_kabi_->setObjectName(QStringLiteral("saydam"));
    liste_ = new QVBoxLayout(liste_kabi_);
    liste_->setContentsMargins(0, 0, 4, 0);
    liste_->setSpacing(6);
    bos = etiket(QStringLiteral("Henüz bir şey göndermedin."), QStringLiteral("caption"), true, true);
    liste_->addWidget(bos);
    // The stretch stays last with the empty-list label before it: listeyi_doldur inserts from
    // index 0, which pushes both below the cards.
    liste_->addStretch(1);
    kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(liste_kabi_);
    icerik->addWidget(kaydirma, 1);
}

// Walks the layout instead of keeping a second list. The stretch has no widget and falls out at
// the cast; the empty-list label is a QFrame too, since QLabel derives from it, so only the object
// name given in kart_yap tells a card from it.
QList<QFrame*> GeriBildirimFormu::kartlar() const
{
    QList<QFrame*> l;
    for (int i = 0; i < liste_->count(); ++i)
        if (auto* k = qobject_cast<QFrame*>(liste_->itemAt(i)->widget()); k && k->objectName() == QLatin1String("kart"))
            l << k;
    return l;
}

void GeriBildirimFormu::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // With requests 4 and 5 both under way, the answer to 4 finds the counter at 5 and is ignored.
    const quint64 sira = ++liste_sirasi_;
    calistir(
        this, [api]() { return api->geri_bildirimler(); },
        [this, sira](Kayit c) {
            // An older answer that arrives late must not replace the list after a send.
            if (sira == liste_sirasi_)
                listeyi_doldur(c);
        },
        [](const Hata&) {});
}

void GeriBildirimFormu::gonder()
{
    // Three emoji of one code point each count as 3 below and are refused, though QString::size
    // would give 6 and let them pass.
    const QString metin_ = metin_alani->toPlainText().trimmed();
    // Characters as a reader counts them (code points), as the server counts them.
    if (metin_.toUcs4().size() < ASGARI_UZUNLUK) {
        kancalar::bilgi(this, GERI_BILDIRIM_BASLIGI, metin(QStringLiteral("metin_bos")));
        return;
    }
    ApiIstemcisiPtr api = oturum().api;
    QString secili = tur->secili();
    if (secili.isEmpty())
        secili = QStringLiteral("oneri");
    // One send at a time: a double click must not file the same text twice.
    gonder_dugmesi->setEnabled(false);
    calistir(
        this,
        [api, secili, metin_]() -> Kayit {
            // A missing client is raised here, where a failing request would fail too, and not as
            // a separate case before the call.
            if (!api)
                throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
            return api->geri_bildirim_gonder(secili, metin_);
        },
        [this](Kayit) {
            gonder_dugmesi->setEnabled(true);
            // The text is cleared only after success; the error handler leaves it in place for
            // another try.
            metin_alani->clear();
            kancalar::bilgi(this, GERI_BILDIRIM_BASLIGI, QStringLiteral("Teşekkürler, aldık. Cevap verilince burada görünecek."));
            // The list is fetched again rather than extended by hand, and the new request number
            // also shuts out a list answer still on its way from before the send.
            yenile();
        },
        [this](const Hata& h) {
            gonder_dugmesi->setEnabled(true);
            kancalar::uyari(this, GERI_BILDIRIM_BASLIGI, gosterilecek_metin(h));
        });
}

QFrame* GeriBildirimFormu::kart_yap(const Kayit& oge)
{
    auto* k = new QFrame;
    k->setObjectName(QStringLiteral("kart"));
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(12, 8, 12, 8);
    d->setSpacing(4);

    const QString anahtar = kayit::metin(oge, "tur");
    // The key stands in for the name when TURLER does not know it, so a new kind on the server
    // still gets a chip.
    QString ad = anahtar;
    for (const auto& [a, n] : TURLER())
        if (a == anahtar)
            ad = n;
    // An answer of blanks only counts as none: neither the mark nor the answer line is made.
    const QString cevap = kayit::metin(oge, "cevap").trimmed();
    const bool cevapli = !cevap.isEmpty();

    auto* ust = new QHBoxLayout;
    ust->setSpacing(8);
    ust->addWidget(cip(bicim::tr_kucuk(ad), QStringLiteral("notr")));
    ust->addWidget(etiket(tarih::goster(kayit::metin(oge, "zaman")), QStringLiteral("caption"), true));
    ust->addStretch(1);
    if (cevapli) {
        QLabel* c = cip(QStringLiteral("cevaplandı"), QStringLiteral("evrak"));
        c->setObjectName(QStringLiteral("cevaplandi"));
        ust->addWidget(c);
    }
    d->addLayout(ust);

    QLabel* govde = etiket(kayit::metin(oge, "metin"), QStringLiteral("body"), false, true);
    // Typed angle brackets are shown as written; QLabel's automatic format detection could render
    // them as markup.
    govde->setTextFormat(Qt::PlainText);
    govde->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->addWidget(govde);
    if (cevapli) {
        // Escaping comes before the line breaks are turned into tags, or the tags would be escaped
        // as well. Both values go into one arg call, so a "%2" inside the first is not taken for a
        // placeholder.
        QLabel* c = etiket(QStringLiteral("<b>%1:</b> %2").arg(urun::ad().toHtmlEscaped(),
                                                                 cevap.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))),
                           QStringLiteral("caption"), false, true);
        c->setObjectName(QStringLiteral("cevap"));
        c->setTextFormat(Qt::RichText);
        c->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Read aloud, so it takes the unescaped answer.
        c->setAccessibleName(urun::ad() + QStringLiteral(": ") + cevap);
        d->addWidget(c);
    }
    return k;
}

void GeriBildirimFormu::listeyi_doldur(const Kayit& cevap)
{
    // kartlar() returns its own list, so taking widgets out of the layout does not disturb the
    // loop. deleteLater acts once the event loop runs again; hiding keeps the old card from
    // showing until then.
    for (QFrame* k : kartlar()) {
        liste_->removeWidget(k);
        k->hide();
        k->deleteLater();
    }
    const Kayit kayitlar = kayit::liste(cevap, "geri_bildirimler");
    int n = 0;
    for (const Kayit& k : kayitlar) {
        if (!k.is_object())
            continue;
        // n counts cards, not entries: with a non-object between two objects, the cards take
        // positions 0 and 1, and the server's order is kept.
        liste_->insertWidget(n++, kart_yap(k));
    }
    bos->setVisible(n == 0);
}
