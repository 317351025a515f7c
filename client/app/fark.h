#pragma once
// Sequence matching for showing and applying AI corrections: the longest matching block first,
// then the same on both sides of it, as a reader compares two versions (no automatic junk
// heuristic, no junk elements). A plain longest-common-subsequence diff scatters single common
// words across a rewritten sentence; this one keeps whole runs together.

#include <QList>
#include <QString>
#include <QStringList>

namespace fark {

enum class Islem { esit, degistir, sil, ekle };

// One edit operation: a[i1, i2) of the old sequence against b[j1, j2) of the new one.
struct Opkod
{
    Islem tur = Islem::esit;
    int i1 = 0;
    int i2 = 0;
    int j1 = 0;
    int j2 = 0;
    bool operator==(const Opkod&) const = default;
};

// A matching stretch: a[i, i + n) equals b[j, j + n).
struct Blok
{
    int i = 0;
    int j = 0;
    int n = 0;
    bool operator==(const Blok&) const = default;
};

// The matching blocks in order, adjacent ones merged, ending with the sentinel (len a, len b, 0).
QList<Blok> eslesen_bloklar(const QStringList& a, const QStringList& b);
QList<Blok> eslesen_bloklar(const QString& a, const QString& b);

// The operations turning a into b, covering both sequences in order.
QList<Opkod> opkodlar(const QStringList& a, const QStringList& b);
QList<Opkod> opkodlar(const QString& a, const QString& b);

// "equal", "replace", "delete", "insert" (for messages and tests).
QString islem_adi(Islem tur);

} // namespace fark
