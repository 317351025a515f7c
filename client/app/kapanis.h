#pragma once
// The program is ending: queued background work is dropped and running transfers stop early.
// Set once on the interface thread, read by workers.

namespace kapanis {
bool basladi();
void baslat();
// Tests only: clear the flag again.
void sifirla();
} // namespace kapanis
