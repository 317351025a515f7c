/*
 * Builds the shared pieces of the interface: icons, drawn pictures, labels, chips, the card frame
 * and the empty state. Colours are passed around as token names and turned into real colours
 * through renk or renk_q at the moment something is built or drawn. Each picture function computes
 * its size in device pixels, paints on a transparent pixmap at ratio 1 and sets the real pixel
 * ratio as the last step. The widget helpers return objects without a parent, so the caller has to
 * place them in a layout or give them an owner. BosDurum and Kart are put together from these same
 * helpers.
 */
#include "ortak/bilesenler.h"

#include "bicim.h"
#include "stil.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

const QHash<QString, KategoriRenkleri>& KATEGORI()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The values are token names, not colours, which is why callers still pass them
    // through renk, renk_q or ikon.
    static const QHash<QString, KategoriRenkleri> t = {
        {"takvim", {"takvim-bg", "takvim-ink"}}, {"sure", {"sure-bg", "sure-ink"}},
        {"evrak", {"evrak-bg", "evrak-ink"}},    {"finans", {"finans-bg", "finans-ink"}},
        {"notr", {"notr-bg", "notr-ink"}},
    };
    return t;
}

KategoriRenkleri kategori_renkleri(const QString& kategori)
{
    // The fallback is itself looked up in the table, so "notr" has to remain one of its keys;
    // without it an unknown category would give two empty token names.
    return KATEGORI().value(kategori, KATEGORI().value(QStringLiteral("notr")));
}

// ---------------------------------------------------------------------------------------------
// Icons

namespace {

// Draws the glyph at the exact device size asked for, so icons stay sharp at any size and
// pixel ratio instead of being scaled from one bitmap.
class SimgeMotoru : public QIconEngine
{
public:
    SimgeMotoru(QString ad, QColor renk) : ad_(std::move(ad)), renk_(std::move(renk)) {}

    void paint(QPainter* p, const QRect& alan, QIcon::Mode kip, QIcon::State) override
    {
        // The glyph is rendered in device pixels but placed in logical ones. For a 24×16 area at
        // ratio 1.5 the side is 16, the image is 24 pixels wide, and the target starts 4 units in
        // from the left, so it is centred and not stretched.
        const qreal oran = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        const int kenar = qMin(alan.width(), alan.height());
        const QImage r = cizim(int(std::floor(kenar * oran)), kip);
        if (r.isNull())
            return;
        const QRectF hedef(alan.x() + (alan.width() - kenar) / 2.0, alan.y() + (alan.height() - kenar) / 2.0,
                           kenar, kenar);
        p->drawImage(hedef, r);
    }

    // Qt asks for the device size and sets the pixel ratio itself.
    QPixmap pixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State) override
    {
        const int kenar = qMin(boyut.width(), boyut.height());
        QPixmap p = QPixmap::fromImage(cizim(kenar, kip));
        // When no glyph image comes back, the caller still gets a transparent square of the
        // requested side, so the space kept for the icon does not collapse.
        if (p.isNull()) {
            p = QPixmap(QSize(kenar, kenar));
            p.fill(Qt::transparent);
        }
        return p;
    }

    QSize actualSize(const QSize& boyut, QIcon::Mode, QIcon::State) override
    {
        // Reports the same square that pixmap produces: a request for 40×24 is answered with
        // 24×24.
        const int k = qMin(boyut.width(), boyut.height());
        return {k, k};
    }

    // A copy carries the glyph name and the already resolved colour; there is no cache or other
    // state to take along.
    QIconEngine* clone() const override { return new SimgeMotoru(ad_, renk_); }
    QString key() const override { return QStringLiteral("avelora-simge"); }
    bool isNull() override { return simge_karakteri(ad_).kod == 0; }

private:
    QImage cizim(int piksel, QIcon::Mode kip) const
    {
        QColor c = renk_;
        // A disabled icon keeps its hue and loses opacity: the factor multiplies the colour's own
        // alpha, so 1.0 becomes 0.4 and 0.5 becomes 0.2.
        if (kip == QIcon::Disabled)
            c.setAlphaF(c.alphaF() * 0.4);
        return simge_goruntusu(ad_, c, piksel);
    }

    QString ad_;
    QColor renk_;
};

// Paints the rounded gradient square behind the lock and the bell, with `b` as the side in device
// pixels. It leaves the painter without a pen and with the gradient as brush, so whatever is drawn
// next must set its own.
void yuvarlak_kare_zemin(QPainter& p, qreal b)
{
    QLinearGradient g(0, 0, b, b);
    g.setColorAt(0, renk_q(QStringLiteral("hero")));
    g.setColorAt(1, renk_q(QStringLiteral("brand-hover")));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, b, b), 0.28 * b, 0.28 * b);
}

// `kenar` counts device pixels. The picture functions pass ratio 1.0 so that painter coordinates
// equal device pixels; with the real ratio set from the start, the painter would scale their
// coordinates a second time.
QPixmap bos_resim(int kenar, qreal oran)
{
    QPixmap p(kenar, kenar);
    p.fill(Qt::transparent);
    p.setDevicePixelRatio(oran);
    return p;
}

} // namespace

QIcon ikon(const QString& ad, const QString& renk_adi)
{
    // The QIcon takes ownership of the engine. The token is resolved here, so an existing icon
    // keeps its colour even if the token later stands for another one.
    return QIcon(new SimgeMotoru(ad, renk_q(renk_adi)));
}

// ---------------------------------------------------------------------------------------------
// Pictures

QPixmap logo_pixmap(int piksel, qreal oran)
{
    const int kenar = int(std::floor(piksel * oran));
    QPixmap p = bos_resim(kenar, 1.0);
    QSvgRenderer svg(varliklar_klasoru() + QStringLiteral("/logo/avelora-amblem.svg"));
    // A missing or broken SVG leaves the square transparent rather than null. The painter lives
    // only inside this block, so it has let go of the pixmap before the ratio is set below.
    if (svg.isValid()) {
        QPainter r(&p);
        r.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg.render(&r, QRectF(0, 0, kenar, kenar));
    }
    p.setDevicePixelRatio(oran);
    return p;
}

QPixmap amblem(int px) { return logo_pixmap(px, 1.0); }

QIcon program_simgesi()
{
    const QString ico = varliklar_klasoru() + QStringLiteral("/logo/avelora.ico");
    if (QFileInfo::exists(ico)) {
        QIcon i(ico);
        // An icon file can exist and still hold nothing readable; without this check an empty icon
        // would be returned instead of the drawn emblem.
        if (!i.availableSizes().isEmpty())
            return i;
    }
    QIcon i;
    for (int s : {16, 24, 32, 48, 64, 128, 256})
        i.addPixmap(amblem(s));
    return i;
}

QPixmap kilit_pixmap(int piksel, qreal oran)
{
    // All measures below are fractions of `b`, so the drawing scales as a whole: with the
    // defaults, 36 × 2.0 gives b = 72 and a shackle line about 6 pixels thick.
    const qreal b = piksel * oran;
    QPixmap pm = bos_resim(int(std::ceil(b)), 1.0);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    yuvarlak_kare_zemin(p, b);

    // Shackle: up the left side, a half circle over the top, down the right side.
    QPainterPath kulp;
    kulp.moveTo(0.36 * b, 0.47 * b);
    kulp.lineTo(0.36 * b, 0.34 * b);
    // Angle 180 is the left end of the circle and the negative sweep runs clockwise over the top.
    // The box spans 0.20b to 0.48b, so its middle is at 0.34b, exactly where the left side stopped
    // and the right side goes on.
    kulp.arcTo(QRectF(0.36 * b, 0.20 * b, 0.28 * b, 0.28 * b), 180, -180);
    kulp.lineTo(0.64 * b, 0.47 * b);
    QPen kalem(renk_q(QStringLiteral("takvim-bg")), 0.085 * b, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    p.drawPath(kulp);

    // Body.
    QLinearGradient govde(0, 0.44 * b, 0, 0.80 * b);
    govde.setColorAt(0, renk_q(QStringLiteral("sure-bg")));
    govde.setColorAt(1, renk_q(QStringLiteral("finans-bg")));
    p.setPen(Qt::NoPen);
    p.setBrush(govde);
    // Drawn after the shackle on purpose: the body begins at 0.44b and covers the shackle's
    // rounded ends at 0.47b, so the two look joined.
    p.drawRoundedRect(QRectF(0.25 * b, 0.44 * b, 0.50 * b, 0.37 * b), 0.08 * b, 0.08 * b);

    // Keyhole.
    p.setBrush(renk_q(QStringLiteral("takvim-ink")));
    p.drawEllipse(QPointF(0.5 * b, 0.585 * b), 0.055 * b, 0.055 * b);
    p.drawRoundedRect(QRectF(0.478 * b, 0.59 * b, 0.044 * b, 0.12 * b), 0.02 * b, 0.02 * b);
    // The painter has to be finished before the pixmap itself is changed.
    p.end();
    pm.setDevicePixelRatio(oran);
    return pm;
}

QPixmap zil_pixmap(int piksel, qreal oran)
{
    const qreal b = piksel * oran;
    QPixmap pm = bos_resim(int(std::ceil(b)), 1.0);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    yuvarlak_kare_zemin(p, b);
    // The bell takes 0.62 of the side with a margin of 0.19 on both sides, which adds up to 1. For
    // b = 68 this gives a 42 pixel glyph placed at 12.
    const int kenar = int(std::floor(0.62 * b));
    const int konum = int(std::floor(0.19 * b));
    const QImage zil = simge_goruntusu(QStringLiteral("bell-fill"), renk_q(QStringLiteral("sure-bg")), kenar);
    if (!zil.isNull())
        p.drawImage(QPoint(konum, konum), zil);
    p.end();
    pm.setDevicePixelRatio(oran);
    return pm;
}

QPixmap foto_pixmap(const QByteArray& veri, int piksel, qreal oran)
{
    QImage resim;
    // Empty or undecodable bytes end here with a null pixmap, which profil_pixmap relies on to
    // switch to the initials.
    if (veri.isEmpty() || !resim.loadFromData(veri) || resim.isNull())
        return {};
    const int kenar = qMin(resim.width(), resim.height());
    // Cuts the largest centred square before scaling, so faces are not distorted: a 400×300 photo
    // is copied from x = 50 with a side of 300.
    const QImage kare = resim.copy((resim.width() - kenar) / 2, (resim.height() - kenar) / 2, kenar, kenar);
    const int hedef = int(std::floor(piksel * oran));
    const QImage olcekli = kare.scaled(hedef, hedef, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPixmap pm = bos_resim(hedef, 1.0);
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath daire;
    daire.addEllipse(QRectF(0, 0, hedef, hedef));
    p.setClipPath(daire);
    p.drawImage(0, 0, olcekli);
    p.end();
    pm.setDevicePixelRatio(oran);
    return pm;
}

QPixmap avatar_pixmap(const QString& ad, const QString& soyad, int piksel, const QString& kategori,
                      qreal oran)
{
    const int kenar = int(std::floor(piksel * oran));
    const KategoriRenkleri k = kategori_renkleri(kategori);
    QPixmap pm = bos_resim(kenar, 1.0);
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(renk_q(k.dolgu));
    p.drawEllipse(QRectF(0, 0, kenar, kenar));
    // The lettering is sized from the picture, not from the font-size preference.
    QFont f = yazi(QStringLiteral("caption-strong"));
    // For a 72 pixel circle the letters are 27 pixels high. The lower bound of 1 is there because
    // Qt rejects a pixel size of zero.
    f.setPixelSize(qMax(1, int(std::floor(0.38 * kenar))));
    p.setFont(f);
    p.setPen(renk_q(k.yazi));
    p.drawText(QRectF(0, 0, kenar, kenar), Qt::AlignCenter, bicim::bas_harfler(ad, soyad));
    p.end();
    pm.setDevicePixelRatio(oran);
    return pm;
}

QPixmap profil_pixmap(const Kayit& profil, const std::optional<QByteArray>& foto, int piksel)
{
    // No photo and an unreadable photo end the same way, in the avatar. Both pictures use the
    // default ratio, so they have the same size on screen.
    if (foto) {
        QPixmap f = foto_pixmap(*foto, piksel);
        if (!f.isNull())
            return f;
    }
    return avatar_pixmap(kayit::metin(profil, "ad"), kayit::metin(profil, "soyad"), piksel);
}

// ---------------------------------------------------------------------------------------------
// Widgets

void alan_adi_ver(QWidget* alan, const QString& baslik)
{
    if (alan && alan->accessibleName().isEmpty())
        alan->setAccessibleName(baslik.trimmed());
}

void dugme_adi_ver(QAbstractButton* dugme)
{
    if (!dugme)
        return;
    const QString metin = dugme->text().trimmed();
    // Replaces any earlier name, unlike alan_adi_ver, so it can be called again when the text
    // changes.
    dugme->setAccessibleName(metin.isEmpty() ? dugme->toolTip() : metin);
}

QLineEdit* arama_alani(const QString& ipucu, const QString& erisim_adi, int en_az, int en_cok)
{
    auto* arama = new QLineEdit;
    arama->setObjectName(QStringLiteral("arama"));
    arama->setPlaceholderText(ipucu);
    arama->setAccessibleName(erisim_adi);
    // The description is left out when it would only make a screen reader say the name twice.
    if (erisim_adi != ipucu)
        arama->setAccessibleDescription(ipucu);
    arama->addAction(ikon(QStringLiteral("magnifying-glass"), QStringLiteral("ink-muted")), QLineEdit::LeadingPosition);
    if (en_az > 0)
        arama->setMinimumWidth(en_az);
    if (en_cok > 0)
        arama->setMaximumWidth(en_cok);
    return arama;
}

QLabel* etiket(const QString& metin, const QString& stil_adi, bool ikincil, bool sar)
{
    auto* l = new QLabel(metin);
    l->setFont(yazi(stil_adi));
    // The quieter colour is chosen through the object name, so renaming the label afterwards would
    // lose it.
    if (ikincil)
        l->setObjectName(QStringLiteral("ikincil"));
    l->setWordWrap(sar);
    return l;
}

int kose_yaricapi(int istenen, const QFont& yazi, int dikey_dolgu)
{
    // With a line height of 16 and a padding of 2 the limit is (16 + 4) / 2 = 10, so a wish for 12
    // gives 10 and a wish for 8 stays 8.
    return std::min(istenen, (QFontMetrics(yazi).height() + 2 * dikey_dolgu) / 2);
}

QLabel* cip(const QString& metin, const QString& kategori)
{
    const KategoriRenkleri k = kategori_renkleri(kategori);
    auto* l = new QLabel(metin);
    l->setFont(yazi(QStringLiteral("caption")));
    // arg fills the lowest numbered marker left, not the first in the text: after the two colours
    // comes %3, the side padding, then %4, the radius. The 2 given to kose_yaricapi must match the
    // 2px padding here.
    l->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: %4px; "
                                    "padding: 2px %3px; }")
                         .arg(renk(k.dolgu), renk(k.yazi))
                         .arg(BOSLUK().value(QStringLiteral("space-2")))
                         .arg(kose_yaricapi(10, l->font(), 2)));
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

Kart::Kart(const QString& baslik, bool vurgulu, QWidget* ust) : QFrame(ust)
{
    setObjectName(vurgulu ? QStringLiteral("kart_vurgulu") : QStringLiteral("kart"));
    icerik = new QVBoxLayout(this);
    icerik->setContentsMargins(16, 12, 16, 16);
    icerik->setSpacing(8);
    // The title goes in first, so content that callers append to `icerik` lands below it.
    if (!baslik.isEmpty())
        icerik->addWidget(etiket(baslik, QStringLiteral("section")));
}

BosDurum::BosDurum(const QString& ikon_adi, const QString& baslik, const QString& aciklama,
                   const std::optional<QString>& dugme, const QString& kategori, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    const KategoriRenkleri k = kategori_renkleri(kategori);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(32, 32, 32, 32);
    d->setSpacing(12);
    // One part of the spare height goes above the content and two parts below, which places it a
    // little over the middle.
    d->addStretch(1);

    auto* daire = new QLabel;
    daire->setFixedSize(72, 72);
    daire->setAlignment(Qt::AlignCenter);
    daire->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border-radius: 36px; }").arg(renk(k.dolgu)));
    daire->setPixmap(ikon(ikon_adi, k.yazi).pixmap(QSize(34, 34), devicePixelRatioF()));
    d->addWidget(daire, 0, Qt::AlignHCenter);

    auto* b = etiket(baslik, QStringLiteral("page-title"));
    b->setAlignment(Qt::AlignCenter);
    d->addWidget(b, 0, Qt::AlignHCenter);

    auto* a = etiket(aciklama, QStringLiteral("body"), true, true);
    a->setAlignment(Qt::AlignCenter);
    // A centred item gets its size hint, not its height for the width it is given, so a wrapped
    // sentence would be cut: fix the width and reserve the height the text needs at that width.
    const int genislik = std::min(520, a->fontMetrics().horizontalAdvance(aciklama) + 4);
    a->setFixedWidth(genislik);
    a->setMinimumHeight(std::max(0, a->heightForWidth(genislik)));   // -1: no text
    a->setVisible(!aciklama.isEmpty());
    d->addWidget(a, 0, Qt::AlignHCenter);

    // An empty caption counts as no button; dugme() then returns nullptr, and tiklandi is not
    // emitted from here.
    if (dugme && !dugme->isEmpty()) {
        d->addSpacing(8);
        dugme_ = new QPushButton(*dugme);
        dugme_->setObjectName(QStringLiteral("birincil"));
        dugme_->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")));
        dugme_->setFont(yazi(QStringLiteral("body-strong")));
        dugme_->setCursor(Qt::PointingHandCursor);
        connect(dugme_, &QPushButton::clicked, this, &BosDurum::tiklandi);
        d->addWidget(dugme_, 0, Qt::AlignHCenter);
    }
    d->addStretch(2);
}

void duzeni_bosalt(QLayout* duzen)
{
    if (!duzen)
        return;
    // takeAt hands over ownership of each item, and deleting a widget's item does not delete the
    // widget. The widget goes through deleteLater because the call may come from its own click
    // handler, as when a chip removes itself in CokluSecici. `duzen` itself stays usable.
    while (QLayoutItem* oge = duzen->takeAt(0)) {
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
            delete oge;
        } else if (QLayout* alt = oge->layout()) {
            duzeni_bosalt(alt);
            delete alt;   // the nested layout is its own item
        } else {
            delete oge;   // spacer or stretch
        }
    }
}

#include "moc_bilesenler.cpp"
