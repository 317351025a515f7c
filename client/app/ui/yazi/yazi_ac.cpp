#include "yazi/yazi_ac.h"

#include "yazi/yazi_duzenleyici.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace acik_yazilar {

namespace {

QList<QPointer<YaziDuzenleyici>>& acik_liste()
{
    static QList<QPointer<YaziDuzenleyici>> l;
    return l;
}

QList<QPointer<YaziDuzenleyici>>& gizlenenler()
{
    static QList<QPointer<YaziDuzenleyici>> l;
    return l;
}

bool& kilit_durumu()
{
    static bool k = false;
    return k;
}

void cikar(YaziDuzenleyici* e)
{
    acik_liste().removeAll(e);
    gizlenenler().removeAll(e);
}

// Editors deleted without closing leave empty entries behind. They are dropped by asking the
// guard alone: reading the pointer of an editor that is being destroyed would cast an object
// that is no longer an editor.
void bos_olanlari_at()
{
    const auto bos = [](const QPointer<YaziDuzenleyici>& p) { return p.isNull(); };
    acik_liste().removeIf(bos);
    gizlenenler().removeIf(bos);
}

void kaydet_listeye(YaziDuzenleyici* e)
{
    bos_olanlari_at();
    acik_liste() << e;
    QObject::connect(e, &YaziDuzenleyici::kapaniyor, e, [e] { cikar(e); });
}

// The first open editor that would ask before closing.
YaziDuzenleyici* soracak_ilk()
{
    for (const auto& p : acik_liste())
        if (p && p->degisti() && !p->sayfa->bos_mu())
            return p.data();
    return nullptr;
}

// Asks the changed editors one by one (a save the user asked for is waited for, then the walk
// goes on) and closes the rest only when none was cancelled. True when every editor closed.
bool sirayla_kapat(const std::shared_ptr<std::function<void()>>& devam, bool bekledi)
{
    while (true) {
        bos_olanlari_at();
        if (acik_liste().isEmpty())
            break;
        YaziDuzenleyici* e = soracak_ilk();
        if (!e)
            e = acik_liste().front();
        if (e->isHidden())
            e->show();
        e->raise();
        e->activateWindow();
        switch (e->kapatmayi_dene()) {
        case YaziDuzenleyici::Kapanis::kapandi:
            cikar(e);
            continue;
        case YaziDuzenleyici::Kapanis::vazgecildi:
            return false;
        case YaziDuzenleyici::Kapanis::kaydediliyor: {
            auto* baglam = new QObject(e);
            QObject::connect(e, &YaziDuzenleyici::kapaniyor, baglam, [baglam, devam] {
                baglam->deleteLater();
                QTimer::singleShot(0, qApp, [devam] { sirayla_kapat(devam, true); });
            });
            QObject::connect(e, &YaziDuzenleyici::kayit_basarisiz, baglam, [baglam] { baglam->deleteLater(); });
            return false;
        }
        }
    }
    if (bekledi && *devam)
        (*devam)();
    return true;
}

} // namespace

QList<YaziDuzenleyici*> hepsi()
{
    QList<YaziDuzenleyici*> l;
    for (const auto& p : acik_liste())
        if (p)
            l << p.data();
    return l;
}

bool hepsini_kapat(std::function<void()> devam)
{
    return sirayla_kapat(std::make_shared<std::function<void()>>(std::move(devam)), false);
}

void kilitlendi()
{
    kilit_durumu() = true;
    for (YaziDuzenleyici* e : hepsi())
        if (e->isVisible()) {
            gizlenenler() << e;
            e->hide();
        }
}

void kilit_acildi()
{
    kilit_durumu() = false;
    const QList<QPointer<YaziDuzenleyici>> l = gizlenenler();
    gizlenenler().clear();
    for (const auto& e : l)
        if (e)
            e->show();
}

bool kilitli()
{
    return kilit_durumu();
}

} // namespace acik_yazilar

YaziDuzenleyici* yazi_ac(QWidget* ust, const QString& yazi_id, const QString& dosya_id, std::function<void()> yenile,
                         const QString& baslangic_govde, bool sablon)
{
    auto* e = new YaziDuzenleyici(yazi_id, dosya_id, ust ? ust->window() : nullptr, baslangic_govde, sablon);
    e->setAttribute(Qt::WA_DeleteOnClose);
    if (yenile)
        QObject::connect(e, &YaziDuzenleyici::kaydedildi, e, std::move(yenile));
    acik_yazilar::kaydet_listeye(e);
    if (acik_yazilar::kilitli())
        acik_yazilar::gizlenenler() << e;
    else
        e->show();
    return e;
}
