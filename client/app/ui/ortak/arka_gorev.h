#pragma once
// Background work: calistir runs a work function on one of six worker threads and delivers its
// result or failure on the interface thread, through one long-lived dispatcher. The callbacks
// belong to an owner (a page, dialog or window); when the owner is gone by delivery time the
// callback is dropped. Work functions capture values only (the API client as shared_ptr, ids,
// data): never a widget and never the session.

#include "hata.h"

#include <QObject>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>
#include <functional>
#include <type_traits>
#include <utility>

namespace arka {

inline constexpr int ISCI_SAYISI = 6;

using Cagri = std::function<void()>;

// Lives on the interface thread; a queued signal carries each delivery to its slot.
class Dagitici : public QObject
{
    Q_OBJECT
public:
    static Dagitici& ornek();
    // Posts a delivery from any thread.
    void gonder(QPointer<QObject> sahip, bool sahipli, Cagri cagri);

signals:
    void teslim_istendi(QPointer<QObject> sahip, bool sahipli, arka::Cagri cagri);

private slots:
    void teslim_et(QPointer<QObject> sahip, bool sahipli, arka::Cagri cagri);

private:
    Dagitici();
};

QThreadPool& havuz();
void kuyruga_al(std::function<void()> is);

// Exit policy: drop queued work, ask running transfers to stop, wait briefly for running work.
// Installed on QCoreApplication::aboutToQuit by the first calistir; callable directly in tests.
void kapat(int bekleme_ms = 2000);

template <class R>
struct BasariliTipi { using tip = std::function<void(R)>; };
template <>
struct BasariliTipi<void> { using tip = std::function<void()>; };

} // namespace arka

// Runs `is` in the background. `basarili` receives its result and `hatali` its failure, both on
// the interface thread and only while `sahip` lives. A null `sahip` means the callbacks have no
// owner and always run. Either callback may be empty; that outcome is then dropped silently.
template <class F, class R = std::invoke_result_t<F>>
void calistir(QObject* sahip, F is,
              typename arka::BasariliTipi<R>::tip basarili = {},
              std::function<void(const Hata&)> hatali = {})
{
    QPointer<QObject> sahip_ptr(sahip);
    const bool sahipli = sahip != nullptr;
    arka::kuyruga_al([is = std::move(is), basarili = std::move(basarili), hatali = std::move(hatali),
                      sahip_ptr, sahipli]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                is();
                if (basarili)
                    arka::Dagitici::ornek().gonder(sahip_ptr, sahipli, std::move(basarili));
            } else {
                R sonuc = is();
                if (basarili)
                    arka::Dagitici::ornek().gonder(
                        sahip_ptr, sahipli,
                        [b = std::move(basarili), s = std::move(sonuc)]() mutable { b(std::move(s)); });
            }
        } catch (...) {
            Hata h = Hata::yakala();
            if (hatali)
                arka::Dagitici::ornek().gonder(sahip_ptr, sahipli,
                                              [y = std::move(hatali), h]() { y(h); });
        }
    });
}
