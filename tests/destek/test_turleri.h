#pragma once
// Types that data-driven tests put in their tables, declared once: the test files of a subsystem
// are compiled together in batches, where a second declaration would be a redefinition.

#include "kayit.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <optional>

Q_DECLARE_METATYPE(Kayit)
Q_DECLARE_METATYPE(QList<Kayit>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QDate>)
