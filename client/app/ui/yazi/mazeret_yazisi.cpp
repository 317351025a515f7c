/*
 * Builds an excuse petition from one or two case files and opens it as a new, unsaved writing. The
 * background job fetches the files, the draft text is composed from the answer, and the editor
 * receives it as its starting body. The clash box reaches this through a hook that has to be
 * filled first.
 */
#include "yazi/mazeret_yazisi.h"

#include "ajanda/takvim_formu.h"
#include "hata_metinleri.h"
#include "mazeret.h"
#include "ortak/arka_gorev.h"
#include "ortak/kancalar.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "yazi/yazi_ac.h"
#include "yazi/yazi_duzenleyici.h"

#include <QLineEdit>
#include <QPointer>
#include <utility>

namespace yazi_masasi {

void mazeret_yazisi_ac(QWidget* ust, const QString& dosya_id, const Kayit& durusma, const Kayit& diger)
{
    const QString baslik = QStringLiteral("Yazı masası");
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        kancalar::uyari(ust, baslik, metin(QStringLiteral("sunucu_ayarli_degil")));
        return;
    }
    // The other case file is read only when the entry's own label cannot name it.
    const QString diger_id = mazeret::etiketten_mi(diger) ? QString() : kayit::metin(diger, "dosya_id");
    using Dosyalar = std::pair<Kayit, std::optional<Kayit>>;
    QPointer<QWidget> ust_ptr(ust);
    calistir(
        ust,
        [api, dosya_id, diger_id]() {
            // The petition's own case file is fetched outside the try, so its failure ends the job
            // and reaches the error box.
            Dosyalar d{api->dosya(dosya_id), std::nullopt};
            if (!diger_id.isEmpty()) {
                try {
                    d.second = api->dosya(diger_id);
                } catch (const std::exception&) {
                    // Without it the petition asks for the court and number in brackets.
                }
            }
            return d;
        },
        [ust_ptr, dosya_id, durusma, diger](Dosyalar d) {
            const QString govde =
                mazeret::govde(d.first, durusma, diger, mazeret::diger_etiketi(diger, d.second));
            // setText does not emit textEdited, so giving the title does not count as a change by
            // the user.
            if (YaziDuzenleyici* e = yazi_ac(ust_ptr, {}, dosya_id, {}, govde))
                e->baslik->setText(QStringLiteral("Mazeret dilekçesi"));
        },
        _hata(ust, baslik));
}

void mazeret_kancasini_kur()
{
    ::mazeret_yazisi_ac() = [](QWidget* ust, const Kayit& katilinamayan, const Kayit& diger) {
        // The petition goes to the court of the hearing that is missed, so that entry supplies the
        // case file id.
        mazeret_yazisi_ac(ust, kayit::metin(katilinamayan, "dosya_id"), katilinamayan, diger);
    };
}

} // namespace yazi_masasi
