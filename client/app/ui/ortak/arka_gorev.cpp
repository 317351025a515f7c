#include "ortak/arka_gorev.h"
#include "cokme.h"
#include "kapanis.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdio>
#ifdef __linux__
#include <pthread.h>
#endif

namespace arka {

namespace {
std::atomic<int> isci_no{0};

void isci_adini_koy()
{
    thread_local bool adli = false;
    if (adli)
        return;
    adli = true;
    cokme::is_parcacigi_hazirla(); // a worker that crashes still writes its stack to the crash log
    const QString ad = QStringLiteral("avelora-%1").arg(++isci_no);
    QThread::currentThread()->setObjectName(ad);
#ifdef __linux__
    pthread_setname_np(pthread_self(), ad.toLatin1().left(15).constData());
#endif
}

class Gorev : public QRunnable
{
public:
    explicit Gorev(std::function<void()> is) : is_(std::move(is)) { setAutoDelete(true); }
    void run() override
    {
        isci_adini_koy();
        if (kapanis::basladi())
            return;
        try {
            is_();
        } catch (...) {
            // calistir catches everything itself; this guards against a throwing callback copy.
            std::fputs("avelora: arka görevden beklenmeyen hata\n", stderr);
        }
    }

private:
    std::function<void()> is_;
};
} // namespace

Dagitici::Dagitici()
{
    qRegisterMetaType<arka::Cagri>("arka::Cagri");
    qRegisterMetaType<QPointer<QObject>>("QPointer<QObject>");
    connect(this, &Dagitici::teslim_istendi, this, &Dagitici::teslim_et, Qt::QueuedConnection);
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [] { kapat(); });
}

Dagitici& Dagitici::ornek()
{
    // Created on first use, which is on the interface thread (calistir is only called there);
    // the queued connection then posts every delivery into that thread's event queue.
    static Dagitici* d = [] {
        auto* n = new Dagitici();
        if (auto* app = QCoreApplication::instance())
            n->moveToThread(app->thread());
        return n;
    }();
    return *d;
}

void Dagitici::gonder(QPointer<QObject> sahip, bool sahipli, Cagri cagri)
{
    emit teslim_istendi(std::move(sahip), sahipli, std::move(cagri));
}

void Dagitici::teslim_et(QPointer<QObject> sahip, bool sahipli, Cagri cagri)
{
    if (kapanis::basladi())
        return;
    if (sahipli && sahip.isNull())
        return;
    try {
        cagri();
    } catch (const std::exception& e) {
        // An exception escaping a Qt event handler is undefined behaviour: stop it here.
        std::fprintf(stderr, "avelora: geri çağrıda hata: %s\n", e.what());
    } catch (...) {
        std::fputs("avelora: geri çağrıda bilinmeyen hata\n", stderr);
    }
}

QThreadPool& havuz()
{
    static QThreadPool* h = [] {
        auto* p = new QThreadPool();
        p->setObjectName(QStringLiteral("avelora"));
        p->setMaxThreadCount(ISCI_SAYISI);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *h;
}

void kuyruga_al(std::function<void()> is)
{
    Dagitici::ornek(); // make sure the dispatcher exists on the interface thread
    havuz().start(new Gorev(std::move(is)));
}

void kapat(int bekleme_ms)
{
    kapanis::baslat();
    havuz().clear();
    havuz().waitForDone(bekleme_ms);
}

} // namespace arka
