// SQLite storage through Qt SQL. Qt connections belong to the thread that opened them, and the
// HTTP server answers on a pool of threads: every thread gets its own connection. Writes run
// one at a time under the server's lock and reads side by side (WAL), so SQLite sees a single
// writer. This file is the one place that knows the database is SQLite; the statements
// elsewhere are plain SQL.
#pragma once

#include "ortak.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <vector>

namespace sunucu {

class Depo {
public:
    explicit Depo(QString veritabani_yolu);
    ~Depo();

    // Creates the schema (idempotent); true when columns were added to an older data folder,
    // whose derived columns must then be filled.
    bool kur();

    // Runs one statement with positional parameters; fails with sunucu_hatasi on an SQL error.
    QSqlQuery calistir(const QString& sql, const std::vector<QVariant>& degerler = {});
    // First column of the first row, or nothing.
    std::optional<QVariant> tek(const QString& sql, const std::vector<QVariant>& degerler = {});

    void basla();
    void onayla();
    void geri_al();

private:
    QString baglanti();
    QString yol_;
    QString onek_;
};

}  // namespace sunucu
