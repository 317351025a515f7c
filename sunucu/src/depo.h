// SQLite storage through Qt SQL. Qt connections belong to the thread that opened them, and the
// HTTP server answers on a pool of threads: every thread gets its own connection, and all
// handlers run one at a time under the server's lock, so SQLite sees a single writer.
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

    void kur();   // creates the schema (idempotent)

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
