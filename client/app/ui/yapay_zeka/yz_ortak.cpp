/*
 * Gives the AI screens one shared chip and one way to report trouble: errors appear as warnings,
 * missing answers as information, under the same title.
 */
#include "yapay_zeka/yz_ortak.h"

#include "hata_metinleri.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"

#include <QLabel>

namespace yz {

QLabel* yz_cipi()
{
    QLabel* c = cip(QStringLiteral("yapay zekâ önerisi"), QStringLiteral("takvim"));
    c->setObjectName(QStringLiteral("_yz_cipi"));
    c->setToolTip(ETIKET);
    c->setAccessibleName(QStringLiteral("Yapay zekâ önerisi"));
    c->setAccessibleDescription(ETIKET);
    return c;
}

void hata_goster(QWidget* ust, const Hata& hata)
{
    kancalar::uyari(ust, QStringLiteral("Yapay zekâ"), gosterilecek_metin(hata));
}

void cevapsiz_goster(QWidget* ust, const QString& hata_kodu)
{
    // An empty code falls back to "yz_cevap_yok", so a message is still looked up.
    const QString kod = hata_kodu.isEmpty() ? QStringLiteral("yz_cevap_yok") : hata_kodu;
    kancalar::bilgi(ust, QStringLiteral("Yapay zekâ"), metin(kod));
}

} // namespace yz
