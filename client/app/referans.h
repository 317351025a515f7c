#pragma once
// Names from the session's reference data: the display name of a code and the party roles of a
// branch. Every screen that shows a code by its name reads it here.

#include "kayit.h"

#include <QList>
#include <QString>
#include <utility>

// Key → label, in order.
using Secenekler = QList<std::pair<QString, QString>>;

// Display name of a reference key; inside the branch's sub-table when `kol` is given; the key
// itself when no name is found; "" for an empty key.
QString _ad(const char* ref_anahtari, const QString& kol, const QString& anahtar);

// The role table of a branch: its roles in reference order, then the common roles (a common
// role with the same key renames the branch role and keeps its place).
Secenekler rol_adlari(const QString& kol);
// A role's name in the table, or the key itself.
QString rol_adi(const Secenekler& roller, const QString& rol);
// Whether the role is one of the common roles (witness, expert, attorney…).
bool ortak_rol_mu(const QString& rol);
