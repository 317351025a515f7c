/*
 * Keeps one atomic flag for the whole process; the release store pairs with the acquire load, so a
 * worker that sees it set also sees what was written before.
 */
#include "kapanis.h"

#include <atomic>

namespace {
std::atomic<bool> bayrak{false};
}

namespace kapanis {
bool basladi() { return bayrak.load(std::memory_order_acquire); }
void baslat() { bayrak.store(true, std::memory_order_release); }
void sifirla() { bayrak.store(false, std::memory_order_release); }
} // namespace kapanis
