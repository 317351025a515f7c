/*
 * Builds the whole window content once, in the constructor, from the profile and the serverless
 * flag; a logout click is only passed on as a signal, so whoever created the window has to act on
 * it.
 */
#include "ana_pencere.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Trims twice: the inner trim drops the space left when one name part is missing, the outer one
// the space after the title when both are. A lawyer without any name thus shows as "Av.", anyone
// else as an empty label.
QString gorunen_ad(const Kayit& profil)
{
    const QString ad = (kayit::metin(profil, "ad") + QLatin1Char(' ') + kayit::metin(profil, "soyad")).trimmed();
    if (kayit::metin(profil, "tur") == QLatin1String("avukat"))
        return (QStringLiteral("Av. ") + ad).trimmed();
    return ad;
}
} // namespace

AnaPencere::AnaPencere(Kayit profil, bool sunucusuz, QWidget* ust)
    : QMainWindow(ust), profil_(std::move(profil)), sunucusuz_(sunucusuz)
{
    setWindowTitle(QStringLiteral("Avelora"));
    auto* govde = new QWidget(this);
    auto* dizilim = new QVBoxLayout(govde);
    if (sunucusuz_) {
        auto* bant = new QFrame(govde);
        bant->setObjectName(QStringLiteral("bant"));
        auto* bant_dizilimi = new QVBoxLayout(bant);
        auto* yazi = new QLabel(QStringLiteral("Sunucusuz geliştirme görünümü: veriler kaydedilmez. "
                                               "Sunucuya bağlanmak için AVELORA_SUNUCU ayarla."),
                                bant);
        yazi->setWordWrap(true);
        bant_dizilimi->addWidget(yazi);
        dizilim->addWidget(bant);
    }
    dizilim->addWidget(new QLabel(gorunen_ad(profil_), govde));
    auto* cikis = new QPushButton(QStringLiteral("Oturumu kapat"), govde);
    cikis->setObjectName(QStringLiteral("oturumu_kapat"));
    // Connects signal to signal: the click neither closes the window nor touches the session here.
    connect(cikis, &QPushButton::clicked, this, &AnaPencere::oturumu_kapat);
    dizilim->addWidget(cikis);
    dizilim->addStretch(1);
    setCentralWidget(govde);
    resize(960, 640);
}
