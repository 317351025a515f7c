/*
 * Compares two sequences, either lists of strings or the UTF-16 units of a string, and describes
 * the way from one to the other as edit operations. Eslestirici indexes the second sequence by
 * element, finds the longest common run and repeats the search on the ranges left and right of it.
 * bloklardan then walks the ordered blocks and turns the gaps between them into operations.
 */
#include "fark.h"

#include <QHash>

#include <algorithm>
#include <tuple>
#include <vector>

namespace fark {

namespace {

// Element access for the two kinds of sequence.
inline const QString& oge(const QStringList& s, int k) { return s[k]; }
inline char16_t oge(const QString& s, int k) { return s[k].unicode(); }

// Strips the reference from what oge returns, giving a plain hash key: QString for a list,
// char16_t for a string.
template <class Dizi>
using OgeTipi = std::decay_t<decltype(oge(std::declval<const Dizi&>(), 0))>;

template <class Dizi>
class Eslestirici
{
public:
    Eslestirici(const Dizi& a, const Dizi& b)
        : a_(a), b_(b)
    {
        // Every element of b with its positions in ascending order; nothing counts as junk.
        for (int j = 0; j < b_.size(); ++j)
            b2j_[oge(b_, j)].push_back(j);
    }

    // The longest a[i, i+k) == b[j, j+k) within the ranges; of equally long ones the one that
    // starts earliest in a, then earliest in b.
    Blok en_uzun(int alo, int ahi, int blo, int bhi) const
    {
        Blok en{alo, blo, 0};
        // Length of the match ending at (previous i, j), by j.
        QHash<int, int> j2len;
        // Lengths of the current row are kept apart from those of the previous one. In a single
        // table, a = "a" against b = "aa" would extend its own fresh entry and report a run of 2.
        QHash<int, int> yeni;
        for (int i = alo; i < ahi; ++i) {
            yeni.clear();
            const auto bul = b2j_.constFind(oge(a_, i));
            if (bul != b2j_.cend()) {
                for (int j : *bul) {
                    if (j < blo)
                        continue;
                    if (j >= bhi)
                        break;
                    // For a = "xab" and b = "abab", i = 1 stores length 1 at j = 0 and 2; i = 2
                    // finds 2 at j = 1, giving the block (1, 0, 2). The equal run at j = 3 does
                    // not replace it, since only a longer one does.
                    const int k = j2len.value(j - 1, 0) + 1;
                    yeni.insert(j, k);
                    if (k > en.n)
                        en = Blok{i - k + 1, j - k + 1, k};
                }
            }
            // Swapped even when a_[i] does not occur in b: the empty row ends the runs that were
            // open.
            std::swap(j2len, yeni);
        }
        return en;
    }

    QList<Blok> bloklar() const
    {
        std::vector<Blok> bulunan;
        std::vector<std::tuple<int, int, int, int>> kuyruk{{0, int(a_.size()), 0, int(b_.size())}};
        while (!kuyruk.empty()) {
            const auto [alo, ahi, blo, bhi] = kuyruk.back();
            kuyruk.pop_back();
            const Blok x = en_uzun(alo, ahi, blo, bhi);
            if (x.n == 0)
                continue;
            bulunan.push_back(x);
            // A side is searched only if it has elements in both sequences. The stack order does
            // not matter, as the blocks are sorted afterwards.
            if (alo < x.i && blo < x.j)
                kuyruk.emplace_back(alo, x.i, blo, x.j);
            if (x.i + x.n < ahi && x.j + x.n < bhi)
                kuyruk.emplace_back(x.i + x.n, ahi, x.j + x.n, bhi);
        }
        std::sort(bulunan.begin(), bulunan.end(),
                  [](const Blok& s, const Blok& t) { return std::tie(s.i, s.j, s.n) < std::tie(t.i, t.j, t.n); });
        // Adjacent blocks become one.
        QList<Blok> sonuc;
        // Starts empty, so a first block at (0, 0) merges into it, and otherwise it is dropped for
        // having no length.
        Blok acik{0, 0, 0};
        for (const Blok& x : bulunan) {
            if (acik.i + acik.n == x.i && acik.j + acik.n == x.j) {
                acik.n += x.n;
            } else {
                if (acik.n)
                    sonuc.push_back(acik);
                acik = x;
            }
        }
        if (acik.n)
            sonuc.push_back(acik);
        sonuc.push_back(Blok{int(a_.size()), int(b_.size()), 0});
        return sonuc;
    }

private:
    const Dizi& a_;
    const Dizi& b_;
    QHash<OgeTipi<Dizi>, QList<int>> b2j_;
};

// The closing block of length 0 brings out the tail but no equal operation. "abcd" to "abxd" has
// the blocks (0,0,2), (3,3,1), (4,4,0) and gives equal, replace [2,3) by [2,3), equal.
QList<Opkod> bloklardan(const QList<Blok>& bloklar)
{
    QList<Opkod> sonuc;
    int i = 0;
    int j = 0;
    for (const Blok& x : bloklar) {
        if (i < x.i && j < x.j)
            sonuc.push_back(Opkod{Islem::degistir, i, x.i, j, x.j});
        else if (i < x.i)
            sonuc.push_back(Opkod{Islem::sil, i, x.i, j, x.j});
        else if (j < x.j)
            sonuc.push_back(Opkod{Islem::ekle, i, x.i, j, x.j});
        i = x.i + x.n;
        j = x.j + x.n;
        if (x.n)
            sonuc.push_back(Opkod{Islem::esit, x.i, i, x.j, j});
    }
    return sonuc;
}

} // namespace

QList<Blok> eslesen_bloklar(const QStringList& a, const QStringList& b)
{
    return Eslestirici<QStringList>(a, b).bloklar();
}

QList<Blok> eslesen_bloklar(const QString& a, const QString& b)
{
    return Eslestirici<QString>(a, b).bloklar();
}

QList<Opkod> opkodlar(const QStringList& a, const QStringList& b)
{
    return bloklardan(eslesen_bloklar(a, b));
}

QList<Opkod> opkodlar(const QString& a, const QString& b)
{
    return bloklardan(eslesen_bloklar(a, b));
}

QString islem_adi(Islem tur)
{
    switch (tur) {
    case Islem::esit:
        return QStringLiteral("equal");
    case Islem::degistir:
        return QStringLiteral("replace");
    case Islem::sil:
        return QStringLiteral("delete");
    case Islem::ekle:
        return QStringLiteral("insert");
    }
    return {};
}

} // namespace fark
