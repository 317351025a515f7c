/*
 * Builds and fills the band that accompanies an AI draft. Two static functions turn the draft
 * record into rich text, a one-line summary and a longer details part, and doldur() puts both into
 * their labels, folds the details and shows the band. The constructor lays out the widgets, ties
 * their look to object names through one style sheet and leaves the band hidden until it is
 * filled. Folding and closing are handled here, while the statute and highlight buttons only emit
 * signals for the owner to act on.
 */
#include "yapay_zeka/yz_bandi.h"

#include "ortak/bilesenler.h"
#include "stil.h"
#include "yapay_zeka/atiflar.h"
#include "yapay_zeka/taslak.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace yz {

namespace yz_bandi_ic {

const QString AYRINTI_KAPALI = QStringLiteral("Ayrıntılar ▾");
const QString AYRINTI_ACIK = QStringLiteral("Ayrıntılar ▴");

// One label of the colour key: the name on its highlight colour, a non-breaking space each side.
QString renk_anahtari(const QString& vurgu, const QString& ad)
{
    // The colour is looked up by the mark's key in the VURGU() table instead of being written
    // here, so the key follows a change in that table.
    return QStringLiteral("<span style=\"background-color:%1;\">&nbsp;%2&nbsp;</span>")
        .arg(renk(VURGU().value(vurgu).renk), ad.toHtmlEscaped());
}

// Trims the missing items and drops blank ones. The summary's count and the details' list both use
// this, so "2 eksik bilgi" always stands for two listed rows.
QStringList eksikler(const Kayit& taslak)
{
    QStringList l;
    for (const QString& e : kayit::metinler(taslak, "eksikler"))
        if (!e.trimmed().isEmpty())
            l << e.trimmed();
    return l;
}

QPushButton* baglanti_dugmesi(const QString& metin, const QString& ipucu)
{
    auto* d = new QPushButton(metin);
    // The band's style sheet selects its link-like buttons by this object name; under another name
    // they would look like ordinary push buttons.
    d->setObjectName(QStringLiteral("baglanti"));
    d->setFont(yazi(QStringLiteral("caption")));
    d->setToolTip(ipucu);
    d->setCursor(Qt::PointingHandCursor);
    d->setAutoDefault(false);
    dugme_adi_ver(d);
    return d;
}

} // namespace yz_bandi_ic

QString YzBandi::ozet_html(const Kayit& taslak)
{
    QStringList parcalar{QStringLiteral("<b>Yapay zekâ taslağı</b> · kontrol etmeden gönderme")};
    // Gathers the counts into one middle part, left out when there is nothing to report. Two
    // missing items and a note give "2 eksik bilgi · 1 not"; the note is a single text, so its
    // count is fixed.
    QStringList durum;
    if (const qsizetype n = yz_bandi_ic::eksikler(taslak).size(); n > 0)
        durum << QStringLiteral("%1 eksik bilgi").arg(n);
    if (!kayit::metin(taslak, "notlar").trimmed().isEmpty())
        durum << QStringLiteral("1 not");
    if (!durum.isEmpty())
        parcalar << durum.join(QStringLiteral(" · "));
    parcalar << yz_bandi_ic::renk_anahtari(QStringLiteral("karar_yok"), QStringLiteral("bulunamayan karar")) +
                    u' ' + yz_bandi_ic::renk_anahtari(QStringLiteral("kanun"), QStringLiteral("kanun maddesi")) + u' ' +
                    yz_bandi_ic::renk_anahtari(QStringLiteral("karar_var"), QStringLiteral("kütüphanede"));
    return parcalar.join(QStringLiteral(" &nbsp;·&nbsp; "));
}

QString YzBandi::ayrinti_html(const Kayit& taslak)
{
    QStringList parcalar;
    const QStringList e = yz_bandi_ic::eksikler(taslak);
    if (!e.isEmpty()) {
        QString liste = QStringLiteral("<ul style=\"margin:0px;\">");
        for (const QString& m : e)
            liste += QStringLiteral("<li>") + m.toHtmlEscaped() + QStringLiteral("</li>");
        liste += QStringLiteral("</ul>");
        parcalar << QStringLiteral("<b>Eksik bilgiler</b> (metinde [köşeli ayraçla] yer bırakıldı):") + liste;
    }
    if (const QString n = kayit::metin(taslak, "notlar").trimmed(); !n.isEmpty())
        parcalar << QStringLiteral("<b>Not:</b> ") + n.toHtmlEscaped();
    // Added for every draft, so the details are never empty even without missing items or a note.
    parcalar << QStringLiteral("<b>Uyarı:</b> ") + UYARI.toHtmlEscaped();
    // Two line breaks between parts; after the list one, since the list ends its own line.
    QString html;
    // With all three parts, the list is followed by one break and the note by two. The test looks
    // at the end of the text built so far; a note cannot imitate it, because its "<" is escaped.
    for (const QString& p : parcalar) {
        if (!html.isEmpty())
            html += html.endsWith(QStringLiteral("</ul>")) ? QStringLiteral("<br>") : QStringLiteral("<br><br>");
        html += p;
    }
    return html;
}

YzBandi::YzBandi(QWidget* ust)
    : QFrame(ust)
{
    setObjectName(QStringLiteral("yz_bant"));
    setAccessibleName(QStringLiteral("Yapay zekâ taslağı"));
    // The selectors are bound to the name yz_bant set above, so the rules reach only this band and
    // its children. The four colours fill %1 to %4 in order; %3 serves both the left stripe and
    // the link text.
    setStyleSheet(QStringLiteral("QFrame#yz_bant { background-color: %1; border: none; border-bottom: 1px solid %2; "
                                 "border-left: 3px solid %3; }"
                                 "QFrame#yz_bant QLabel { background: transparent; }"
                                 "QFrame#yz_bant QPushButton#baglanti { background: transparent; border: none; "
                                 "color: %3; padding: 2px 6px; border-radius: 6px; }"
                                 "QFrame#yz_bant QPushButton#baglanti:hover, QFrame#yz_bant QPushButton#baglanti:focus "
                                 "{ background-color: %4; text-decoration: none; }")
                      .arg(renk(QStringLiteral("surface-raised")), renk(QStringLiteral("line")),
                           renk(QStringLiteral("brand")), renk(QStringLiteral("takvim-bg"))));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 6, 10, 6);
    d->setSpacing(4);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(6);
    auto* simge = new QLabel;
    simge->setObjectName(QStringLiteral("yz_bant_simge"));
    simge->setPixmap(ikon(QStringLiteral("sparkle"), QStringLiteral("brand")).pixmap(16, 16));
    simge->setFixedSize(16, 16);
    satir->addWidget(simge, 0, Qt::AlignVCenter);

    ozet = etiket(QString(), QStringLiteral("caption"));
    ozet->setObjectName(QStringLiteral("yz_ozet"));
    ozet->setTextFormat(Qt::RichText);
    // Takes the free width and is cut rather than widening the window.
    ozet->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ozet->setMinimumWidth(0);
    satir->addWidget(ozet, 1);

    ayrinti_dugmesi = yz_bandi_ic::baglanti_dugmesi(yz_bandi_ic::AYRINTI_KAPALI, QStringLiteral("Uyarı, eksik bilgiler ve not"));
    // Set by hand because the visible text carries an arrow that changes with each fold; the
    // accessible name stays the same.
    ayrinti_dugmesi->setAccessibleName(QStringLiteral("Ayrıntılar"));
    maddeler_dugmesi = yz_bandi_ic::baglanti_dugmesi(QStringLiteral(" Kanun maddeleri"),
                                                     QStringLiteral("Taslaktaki kanun maddelerinin resmî metni (%1)")
                                                         .arg(MEVZUAT_SITESI));
    maddeler_dugmesi->setIcon(ikon(QStringLiteral("scales"), QStringLiteral("brand")));
    vurgu_dugmesi = yz_bandi_ic::baglanti_dugmesi(QStringLiteral("Vurguları kaldır"),
                                                  QStringLiteral("Atıf vurgularını siler (dışa aktarılan dosyada zaten yoktur)"));
    kapat_dugmesi = yz_bandi_ic::baglanti_dugmesi(QStringLiteral("✕"), QStringLiteral("Bandı kapat"));
    // A screen reader reads the purpose, not the cross.
    kapat_dugmesi->setAccessibleName(QStringLiteral("Bandı kapat"));
    for (QPushButton* b : {ayrinti_dugmesi, maddeler_dugmesi, vurgu_dugmesi, kapat_dugmesi})
        satir->addWidget(b, 0, Qt::AlignVCenter);
    d->addLayout(satir);

    ayrintilar = etiket(QString(), QStringLiteral("caption"), true, true);
    ayrintilar->setObjectName(QStringLiteral("yz_ayrintilar"));
    ayrintilar->setTextFormat(Qt::RichText);
    // Lets the lawyer select and copy the missing items or the note.
    ayrintilar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ayrintilar->hide();
    d->addWidget(ayrintilar);

    // Toggles from the stored flag, not from the label's isVisible(), which is also false whenever
    // the band itself is hidden.
    connect(ayrinti_dugmesi, &QPushButton::clicked, this, [this] { ayrintilari_ac(!ayrintilar_acik_); });
    // The band holds neither the draft nor the page, so these two clicks are passed on as signals.
    connect(maddeler_dugmesi, &QPushButton::clicked, this, &YzBandi::maddeler_istendi);
    connect(vurgu_dugmesi, &QPushButton::clicked, this, &YzBandi::vurgular_kaldirilsin);
    // Closing only hides the band; its texts stay until the next doldur() replaces them.
    connect(kapat_dugmesi, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void YzBandi::doldur(const Kayit& taslak)
{
    // Both texts are replaced and the details folded before show(), so the band does not appear
    // with an earlier draft's content. The show() is also what brings it back after the lawyer
    // closed it.
    ozet->setText(ozet_html(taslak));
    ayrintilar->setText(ayrinti_html(taslak));
    ayrintilari_ac(false);
    show();
}

void YzBandi::ayrintilari_ac(bool acik)
{
    // The flag, the label and the button text change together here, so callers should fold through
    // this method. Calling it twice with the same value does no harm.
    ayrintilar_acik_ = acik;
    ayrintilar->setVisible(acik);
    ayrinti_dugmesi->setText(acik ? yz_bandi_ic::AYRINTI_ACIK : yz_bandi_ic::AYRINTI_KAPALI);
}

} // namespace yz
