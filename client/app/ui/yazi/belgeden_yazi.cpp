#include "yazi/belgeden_yazi.h"

#include "ortak/arka_gorev.h"
#include "ortak/kancalar.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "yazi/yazi_ac.h"

#include <QPointer>
#include <QWidget>

void belgeden_yazi_ac(QWidget* ust, const QString& belge_id, std::function<void()> yenile)
{
    ApiIstemcisiPtr api = oturum().api;
    const QString baslik = QStringLiteral("Yazı masası");
    if (!api) {
        // Serverless there is no archive to convert from; said plainly rather than ignored.
        _hata(ust, baslik)(Hata::api(ApiHatasi(QStringLiteral("sunucu_ayarli_degil"))));
        return;
    }
    QPointer<QWidget> p(ust);
    // The answer belongs to the screen that asked: gone (logout, closed window), nothing opens.
    calistir(
        ust, [api, belge_id]() { return api->belgeden_yazi(belge_id); },
        [p, yenile, baslik](Kayit c) {
            const QString uyari = kayit::metin(c, "uyari");
            if (!uyari.trimmed().isEmpty())
                kancalar::bilgi(p, baslik, uyari);
            const QString id = kayit::metin(c, "id");
            if (!id.isEmpty())
                yazi_ac(p, id, {}, yenile);
        },
        [p, baslik](const Hata& h) { _hata(p, baslik)(h); });
}
