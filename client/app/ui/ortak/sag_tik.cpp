/*
 * Builds the right-click menu for records and carries out the deletion behind it. A click handler
 * set up by tabloya_bagla or bilesene_bagla calls menu_ac, which runs the menu from menu_olustur;
 * its "Sil" entry leads to sil_onayla. That function asks the user, fetches the session's client
 * and hands the delete call to a background job, which ends in bitti or in a warning box. Windows
 * are held in QPointers along this path, since they may close while a menu or a call is pending.
 */
#include "ortak/sag_tik.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "hata_metinleri.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "ortak/tablolar.h"

#include <QHash>
#include <QMenu>
#include <QPointer>

namespace sag_tik {

namespace {

using SilmeUyesi = Kayit (ApiIstemcisi::*)(const QString&);

// Maps operation names to client methods. A new deletable kind needs its entry here;
// SILME_ISLEVLERI() takes its names from this table.
const QHash<QString, SilmeUyesi>& islevler()
{
    static const QHash<QString, SilmeUyesi> t{
        {QStringLiteral("dosya_sil"), &ApiIstemcisi::dosya_sil},
        {QStringLiteral("kisi_sil"), &ApiIstemcisi::kisi_sil},
        {QStringLiteral("vekalet_sil"), &ApiIstemcisi::vekalet_sil},
        {QStringLiteral("takvim_sil"), &ApiIstemcisi::takvim_sil},
        {QStringLiteral("sure_sil"), &ApiIstemcisi::sure_sil},
        {QStringLiteral("evrak_sil"), &ApiIstemcisi::evrak_sil},
        {QStringLiteral("hareket_sil"), &ApiIstemcisi::hareket_sil},
        {QStringLiteral("sozlesme_sil"), &ApiIstemcisi::sozlesme_sil},
        {QStringLiteral("yazi_sil"), &ApiIstemcisi::yazi_sil},
        {QStringLiteral("karar_sil"), &ApiIstemcisi::karar_sil},
        {QStringLiteral("not_sil"), &ApiIstemcisi::not_sil},
    };
    return t;
}

// Only API errors show their own text; anything else, such as the logic_error for an unknown
// operation, gets the general server sentence. The window may be null by now, in which case the
// box opens without a parent.
void silinemedi(QWidget* ust, const Hata& h)
{
    kancalar::uyari(ust, QStringLiteral("Silinemedi"),
                    h.api_mi() ? gosterilecek_metin(h) : metin(QStringLiteral("sunucu_hatasi")));
}

} // namespace

const QStringList& SILME_ISLEVLERI()
{
    static const QStringList l = [] {
        // QHash returns its keys in no fixed order, so they are sorted to keep the list stable.
        QStringList k = islevler().keys();
        k.sort();
        return k;
    }();
    return l;
}

void sil_onayla(QWidget* ust, const QString& islev, const QString& ad, const QString& kayit_id,
                std::function<void()> bitti)
{
    if (!kancalar::soru(ust, QStringLiteral("Sil"),
                        ad + QStringLiteral(" silinsin mi? 30 gün boyunca Ayarlar > İşlem geçmişi > "
                                            "Son silinenler'den geri alınabilir.")))
        return;
    // Fetching the client can itself throw, before a job exists to report it, so that failure is
    // shown from here.
    ApiIstemcisiPtr api;
    try {
        api = oturum().istemci();
    } catch (const ApiHatasi& h) {
        silinemedi(ust, Hata::api(h));
        return;
    }
    // An unknown name yields a null member pointer. It is tested inside the job before use, since
    // calling through it would be undefined behaviour.
    const SilmeUyesi uye = islevler().value(islev, nullptr);
    QPointer<QWidget> p(ust);
    calistir(
        ust,
        [api, uye, islev, kayit_id] {
            if (!uye)
                throw std::logic_error("unknown delete operation: " + islev.toStdString());
            ((*api).*uye)(kayit_id);
        },
        [bitti] {
            if (bitti)
                bitti();
        },
        [p](const Hata& h) { silinemedi(p, h); });
}

QMenu* menu_olustur(QWidget* ust, std::function<void()> ac, const QString& islev, const QString& ad,
                    const QString& kayit_id, std::function<void()> bitti)
{
    auto* menu = new QMenu(ust);
    if (ac)
        menu->addAction(ikon(QStringLiteral("pen-nib")), QStringLiteral("Aç"), menu, ac);
    QPointer<QWidget> p(ust);
    menu->addAction(ikon(QStringLiteral("trash"), QStringLiteral("sure-ink")), QStringLiteral("Sil"), menu,
                    [p, islev, ad, kayit_id, bitti] {
                        // The deletion may outlive the menu; it belongs to the window.
                        sil_onayla(p, islev, ad, kayit_id, bitti);
                    });
    return menu;
}

void menu_ac(QWidget* ust, const QPoint& konum, std::function<void()> ac, const QString& islev,
             const QString& ad, const QString& kayit_id, std::function<void()> bitti)
{
    QMenu* menu = menu_olustur(ust, std::move(ac), islev, ad, kayit_id, std::move(bitti));
    // exec() runs its own event loop, during which the window may be destroyed together with its
    // child menu. The QPointer is then null and the delete does nothing; otherwise it frees the
    // menu at once.
    QPointer<QMenu> korunan(menu);
    menu->exec(konum);
    delete korunan.data();
}

void tabloya_bagla(ListeTablosu* tablo, QWidget* ust, std::function<void(int)> ac,
                   const QString& islev, const QString& ad, std::function<void()> bitti)
{
    QPointer<QWidget> p(ust);
    // The table is also the context object, so the connection ends with it and the captured raw
    // pointer stays valid; the window has no such tie and is guarded.
    QObject::connect(tablo, &ListeTablosu::satir_menusu_istendi, tablo,
                     [tablo, p, ac, islev, ad, bitti](int satir, const QPoint& konum) {
                         // Stays empty when ac is empty, so that menu_olustur leaves out "Aç". A
                         // wrapper around an empty function would count as set and throw when
                         // called.
                         std::function<void()> ac_satir;
                         if (ac)
                             ac_satir = [ac, satir] { ac(satir); };
                         // The id is read at the click and passed on by value, so reordering the
                         // table while the question is open does not change which record is
                         // deleted.
                         menu_ac(p, konum, ac_satir, islev, ad, tablo->kimlik(satir), bitti);
                     });
}

void bilesene_bagla(QWidget* w, QWidget* ust, std::function<void()> ac, const QString& islev,
                    const QString& ad, const QString& kayit_id, std::function<void()> bitti)
{
    // Qt emits customContextMenuRequested only under this policy.
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QPointer<QWidget> p(ust);
    QObject::connect(w, &QWidget::customContextMenuRequested, w,
                     [w, p, ac, islev, ad, kayit_id, bitti](const QPoint& yer) {
                         // The signal reports a position inside the widget, while the menu needs a
                         // screen position.
                         menu_ac(p, w->mapToGlobal(yer), ac, islev, ad, kayit_id, bitti);
                     });
}

} // namespace sag_tik
