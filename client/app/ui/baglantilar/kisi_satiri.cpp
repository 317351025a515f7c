/*
 * Turns a person record into display texts and lays them out as a card that can react to a click.
 * The free functions apply the rules for name, identity and dates, and leave out parts that are
 * blank. The row uses them for its labels and its accessible texts, and keeps a copy of the
 * record. A click is a left press followed by a release inside the row, with basili_ carrying the
 * state between the two handlers.
 */
#include "baglantilar/kisi_satiri.h"

#include "ortak/bilesenler.h"
#include "tarih.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

QString kisi_adi(const Kayit& kisi)
{
    // The outer trim removes the joining space when one part is missing: "Ece" with no surname
    // gives "Ece", not "Ece ".
    const QString ad = (kayit::metin(kisi, "ad").trimmed() + u' ' + kayit::metin(kisi, "soyad").trimmed()).trimmed();
    if (kayit::metin(kisi, "tur") == QLatin1String("avukat"))
        return (QStringLiteral("Av. ") + ad).trimmed();
    return ad;
}

QString kisi_kimligi(const Kayit& kisi)
{
    QStringList parcalar;
    // Blank parts are dropped before joining, so no separator is left hanging: a bar without a
    // registry number shows the bar alone.
    auto ekle = [&parcalar](const QString& p) {
        if (!p.trimmed().isEmpty())
            parcalar << p.trimmed();
    };
    if (kayit::metin(kisi, "tur") == QLatin1String("calisan")) {
        ekle(QStringLiteral("Büro çalışanı"));
        ekle(kayit::metin(kisi, "il"));
        // The number is checked before its prefix is added; "id." alone is not blank, so ekle
        // would keep it.
        const QString kod = kayit::metin(kisi, "calisan_id").trimmed();
        if (!kod.isEmpty())
            ekle(QStringLiteral("id.") + kod);
    } else {
        ekle(kayit::metin(kisi, "baro"));
        const QString sicil = kayit::metin(kisi, "sicil").trimmed();
        if (!sicil.isEmpty())
            ekle(QStringLiteral("sicil no. ") + sicil);
    }
    return parcalar.join(QStringLiteral(" · "));
}

QString kisi_tarihi(const Kayit& an) { return tarih::goster(an); }

QString baglanti_tarihi(const Kayit& baglanti)
{
    // An unanswered request has no answer time yet, so its request time is used. If that is absent
    // too, a null record goes to kisi_tarihi.
    const char* anahtar = kayit::bosluk(baglanti, "yanit_zamani") ? "istek_zamani" : "yanit_zamani";
    return kisi_tarihi(kayit::var(baglanti, anahtar) ? baglanti.at(anahtar) : Kayit());
}

namespace {

QPixmap kisi_resmi(const Kayit& kisi)
{
    const QString foto = kayit::metin(kisi, "foto");
    if (!foto.isEmpty()) {
        const QPixmap p = foto_pixmap(QByteArray::fromBase64(foto.toLatin1()), KisiSatiri::AVATAR);
        // A photo that gives no usable picture falls through to the avatar drawn from the name.
        if (!p.isNull())
            return p;
    }
    return avatar_pixmap(kayit::metin(kisi, "ad"), kayit::metin(kisi, "soyad"), KisiSatiri::AVATAR);
}

} // namespace

KisiSatiri::KisiSatiri(const Kayit& kisi, const QList<QWidget*>& sag, const QString& ek_satir,
                       std::function<void()> tiklama, QWidget* ust)
    : QFrame(ust), kisi_(kisi), tiklama_(std::move(tiklama))
{
    setObjectName(QStringLiteral("kart"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(14, 10, 14, 10);
    h->setSpacing(12);

    resim = new QLabel;
    resim->setFixedSize(AVATAR, AVATAR);
    resim->setPixmap(kisi_resmi(kisi));
    h->addWidget(resim, 0, Qt::AlignVCenter);

    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    auto* ad_satiri = new QHBoxLayout;
    ad_satiri->setSpacing(6);
    ad = etiket(kisi_adi(kisi), QStringLiteral("body-strong"));
    ad_satiri->addWidget(ad);
    if (kayit::mantik(kisi, "dogrulandi")) {
        rozet = new QLabel;
        rozet->setPixmap(ikon(QStringLiteral("check-circle-fill"), QStringLiteral("brand")).pixmap(15, 15));
        rozet->setToolTip(QStringLiteral("Doğrulanmış hesap"));
        rozet->setAccessibleName(QStringLiteral("Doğrulanmış hesap"));
        ad_satiri->addWidget(rozet);
    }
    ad_satiri->addStretch(1);
    sutun->addLayout(ad_satiri);
    const QString kimlik_metni = kisi_kimligi(kisi);
    kimlik = etiket(kimlik_metni, QStringLiteral("caption"), true, true);
    // The identity label exists even when hidden, whereas ek and rozet stay null when unused and
    // must be checked before use.
    kimlik->setVisible(!kimlik_metni.isEmpty());
    sutun->addWidget(kimlik);
    if (!ek_satir.isEmpty()) {
        ek = etiket(ek_satir, QStringLiteral("caption"), true);
        sutun->addWidget(ek);
    }
    h->addLayout(sutun, 1);

    sag_alan = new QHBoxLayout;
    sag_alan->setSpacing(8);
    // Adding a widget to the layout makes it a child of the row, so it is destroyed together with
    // the row.
    for (QWidget* w : sag)
        sag_alan->addWidget(w, 0, Qt::AlignVCenter);
    h->addLayout(sag_alan);

    if (tiklama_)
        setCursor(Qt::PointingHandCursor);
    setAccessibleName(kisi_adi(kisi));
    setAccessibleDescription(ek_satir.isEmpty() ? kimlik_metni : kimlik_metni + QStringLiteral(" · ") + ek_satir);
}

void KisiSatiri::mousePressEvent(QMouseEvent* e)
{
    // Labels pass their clicks on; buttons keep theirs, so this sees only the free area.
    basili_ = tiklama_ && e->button() == Qt::LeftButton;
    if (basili_)
        e->accept();
    else
        QFrame::mousePressEvent(e);
}

void KisiSatiri::mouseReleaseEvent(QMouseEvent* e)
{
    // Letting go outside the row cancels the click, as with a normal button.
    const bool calistir_ = basili_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared before the click function runs, so a dialog opened from it does not leave a press
    // pending here.
    basili_ = false;
    if (calistir_) {
        e->accept();
        tiklama_();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}
