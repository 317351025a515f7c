// The client's own part of login → main window: a lawyer's main window made and shown, up to its
// first paint. No server is involved (the session's client points nowhere), so this is what the
// program itself spends after the login answers.

#include "api_client.h"
#include "olcumler.h"
#include "oturum.h"
#include "pencere/ana_pencere.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

// Ends the loop after the first paint of any widget inside `pencere`.
class PencereBekcisi : public QObject
{
public:
    QWidget* pencere = nullptr;
    QEventLoop dongu;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && pencere &&
            static_cast<QWidget*>(o)->window() == pencere)
            QTimer::singleShot(0, &dongu, &QEventLoop::quit);
        return QObject::eventFilter(o, e);
    }
};

} // namespace

qint64 ana_pencere_kurulum_ms()
{
    const Kayit profil = {{"tur", "avukat"}, {"ad", "Deneme"}, {"soyad", "Ölçüm"}, {"sicil", "99001"},
                          {"baro", "İstanbul Barosu"}};
    oturum().ac(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")), profil);
    PencereBekcisi bekci;
    qApp->installEventFilter(&bekci);
    QElapsedTimer sure;
    sure.start();
    auto* pencere = new AnaPencere(profil, false);
    bekci.pencere = pencere;
    pencere->show();
    QTimer::singleShot(30000, &bekci.dongu, [&] { bekci.dongu.exit(1); });
    const int sonuc = bekci.dongu.exec();
    const qint64 ms = sure.elapsed();
    qApp->removeEventFilter(&bekci);
    delete pencere;
    oturum().sifirla();
    return sonuc == 0 ? ms : -1;
}
