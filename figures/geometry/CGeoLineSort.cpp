/*
 * Sorts rectangles, lines or plain values in ascending order and finds positions in the sorted
 * arrays by coordinate. The sorts move an index array in step with the entries, so that a caller
 * can trace each entry back to its source. SelectSearchValue supplies the key for both the sorts
 * and the searches, which keeps the two in agreement. A search is meaningful only on an array
 * already sorted by the key which that search reads. Lines should have their ends put in order
 * before sorting, since their keys are taken from the start and end points.
 */
#include "figures/geometry/CGeoLine.h"

#include "figures/elements/CDSline.h"
#include "figures/geometry/Tolerance.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int kKeyLeft = 0;     // left edge, start x
constexpr int kKeyRight = 1;    // right edge, end x
constexpr int kKeyTop = 2;      // top edge, start y
constexpr int kKeyBottom = 3;   // bottom edge, end y

// Below the pivot by more than the tolerance.
bool IsBelow(double value, double pivot)
{
    const double difference = value - pivot;
    return difference < 0.0 && !Geo::IsZero(difference);
}

// Iterative quicksort on an explicit stack of ranges over positions 0 to
// last. The pivot is the mean of three keys (a value, not an entry); the
// smaller part is sorted next, so the stack stays about log2(n) deep.
template <class KeyAt, class SwapAt>
void QuickSort(int last, KeyAt keyAt, SwapAt swapAt)
{
    std::vector<std::pair<int, int>> ranges;
    ranges.emplace_back(0, last);
    while (!ranges.empty()) {
        const auto [lo, hi] = ranges.back();
        ranges.pop_back();
        if (lo >= hi) {
            continue;
        }
        // A mean cannot exceed the largest of its three keys, so at least one entry is not below
        // the pivot and the left part stays smaller than the range.
        const double pivot = (keyAt(lo) + keyAt(hi) + keyAt((lo + hi) / 2)) / 3.0;
        int i = lo;
        int j = hi;
        // Entries before i are below the pivot and those after j are not. If none is below, i and
        // j meet at lo, the entry is swapped with itself and i still moves on, so every pass
        // splits off at least one entry.
        while (i <= j) {
            while (i < hi && IsBelow(keyAt(i), pivot)) {
                ++i;
            }
            while (j > lo && !IsBelow(keyAt(j), pivot)) {
                --j;
            }
            if (j < i) {
                break;
            }
            swapAt(i, j);
            ++i;
            --j;
        }
        const std::pair<int, int> left(lo, i - 1);
        const std::pair<int, int> right(i, hi);
        if (i - lo - 1 < hi - i) {
            ranges.push_back(right);
            ranges.push_back(left);
        } else {
            ranges.push_back(left);
            ranges.push_back(right);
        }
    }
}

template <class T>
void SwapEntries(CArray<T>& list, int a, int b)
{
    if (a != b) {
        T held = list[a];
        list[a] = list[b];
        list[b] = held;
    }
}

// Narrows [lo, hi] around the coordinate by probing while the interval holds
// at least three positions and a fifth of the list. A probe on a key equal to
// the coordinate narrows as if the key were on the side that keeps it inside
// the range: the final scans count equal keys in, and the rectangle
// selection needs rectangles that only touch to stay in the range.
template <class KeyAt>
void Narrow(int count, double coordinate, bool under, KeyAt keyAt, int& lo, int& hi)
{
    // With keys 0, 10 to 90 and the coordinate 42 the limit is 3. The probe at 5 sets hi to 5, the
    // probe at 3 sets lo to 3, and a distance of 2 ends the search; the scan then looks at
    // positions 3 to 5 only.
    lo = 0;
    hi = count - 1;
    const int limit = count / 5 + 1;
    int probe = count / 2;
    for (;;) {
        const double difference = keyAt(probe) - coordinate;
        const bool equal = Geo::IsZero(difference);
        if (equal ? under : difference < 0.0) {
            lo = probe;
        } else {
            hi = probe;
        }
        // A distance of at least 3 puts the next probe strictly between lo and hi, so each round
        // shrinks the interval and the loop ends.
        if (!(hi - lo >= 3 && hi - lo >= limit)) {
            return;
        }
        probe = lo + (hi - lo + 1) / 2;
    }
}

// Last position whose key is at most the coordinate (within the tolerance).
template <class KeyAt>
int ScanUnderInclusive(int lo, int hi, double coordinate, KeyAt keyAt)
{
    // Returns lo - 1 when even the first key is too large. That is -1 when lo is 0, meaning that
    // no entry qualifies.
    for (int k = lo; k <= hi; ++k) {
        const double difference = keyAt(k) - coordinate;
        if (difference > 0.0 && !Geo::IsZero(difference)) {
            return k - 1;
        }
    }
    return hi;
}

// First position whose key is at least the coordinate (within the tolerance).
template <class KeyAt>
int ScanOverInclusive(int lo, int hi, double coordinate, KeyAt keyAt)
{
    // Returns hi + 1 when every key is too small, which is the entry count if hi is the last
    // position.
    for (int k = hi; k >= lo; --k) {
        if (IsBelow(keyAt(k), coordinate)) {
            return k + 1;
        }
    }
    return lo;
}

// Keys within the tolerance of the coordinate are included. For keys 0, 10 to 90 and the
// coordinate 40, both directions return position 4. An empty list gives -1 or 0, the same answers
// as when no entry lies under, or the scan runs down to the first position.
template <class KeyAt>
int SearchRects(int count, double coordinate, bool under, KeyAt keyAt)
{
    if (count <= 0) {
        return under ? -1 : 0;
    }
    int lo = 0;
    int hi = 0;
    Narrow(count, coordinate, under, keyAt, lo, hi);
    return under ? ScanUnderInclusive(lo, hi, coordinate, keyAt) : ScanOverInclusive(lo, hi, coordinate, keyAt);
}

// The line scans stop at the first key that is not strictly beyond the
// coordinate and never leave [lo, hi].
template <class KeyAt>
int SearchLines(int count, double coordinate, bool under, KeyAt keyAt)
{
    if (count <= 0) {
        return under ? -1 : 0;
    }
    int lo = 0;
    int hi = 0;
    Narrow(count, coordinate, under, keyAt, lo, hi);
    if (under) {
        for (int k = lo; k <= hi; ++k) {
            if (!IsBelow(keyAt(k), coordinate)) {
                return k == lo ? lo : k - 1;
            }
        }
        return hi;
    }
    for (int k = hi; k >= lo; --k) {
        const double difference = keyAt(k) - coordinate;
        if (!(difference > 0.0 && !Geo::IsZero(difference))) {
            return k == hi ? hi : k + 1;
        }
    }
    return lo;
}

// Positions are plain int in this class, so a larger size is capped instead of wrapping to a
// negative count.
int CountOf(qsizetype size)
{
    return size > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(size);
}

}  // namespace

// The position must be valid unless the list is empty. An empty list or an unknown key gives
// lowest(), the most negative double, so the value sorts before real coordinates.
double CGeoLine::SelectSearchValue(int position, const CArray<CDRect>& rects, int key) const
{
    if (rects.IsEmpty()) {
        return std::numeric_limits<double>::lowest();
    }
    const CDRect& rect = rects.GetAt(position);
    switch (key) {
    case kKeyLeft:
        return rect.Left();
    case kKeyRight:
        return rect.Right();
    case kKeyTop:
        return rect.Top();
    case kKeyBottom:
        return rect.Bottom();
    default:
        return std::numeric_limits<double>::lowest();
    }
}

// The keys read the start and end as they are stored. Start y is the top edge only once the ends
// are in order, which ChangeNormalizeSlineY takes care of.
double CGeoLine::SelectSearchValue(int position, const CArray<CDSline>& lines, int key) const
{
    if (lines.IsEmpty()) {
        return std::numeric_limits<double>::lowest();
    }
    const CDSline& line = lines.GetAt(position);
    switch (key) {
    case kKeyLeft:
        return line.StartPtX();
    case kKeyRight:
        return line.EndPtX();
    case kKeyTop:
        return line.StartPtY();
    case kKeyBottom:
        return line.EndPtY();
    default:
        return std::numeric_limits<double>::lowest();
    }
}

// Sorts positions 0 to last. The index array needs an entry for each of them, because both arrays
// are swapped together.
BOOL CGeoLine::SortRect(CArray<DWORD>& indexes, CArray<CDRect>& rects, int, int last, int key) const
{
    QuickSort(
        last, [&](int k) { return SelectSearchValue(k, rects, key); },
        [&](int a, int b) {
            SwapEntries(rects, a, b);
            SwapEntries(indexes, a, b);
        });
    return TRUE;
}

BOOL CGeoLine::SortLine(CArray<UINT>& indexes, CArray<CDSline>& lines, int, int last, int key) const
{
    QuickSort(
        last, [&](int k) { return SelectSearchValue(k, lines, key); },
        [&](int a, int b) {
            SwapEntries(lines, a, b);
            SwapEntries(indexes, a, b);
        });
    return TRUE;
}

// The values are their own keys here. A last of 0 or less leaves both arrays as they are.
BOOL CGeoLine::SortValue(CArray<UINT>& indexes, CArray<double>& values, int, int last) const
{
    QuickSort(
        last, [&](int k) { return values.GetAt(k); },
        [&](int a, int b) {
            SwapEntries(values, a, b);
            SwapEntries(indexes, a, b);
        });
    return TRUE;
}

// An empty list returns FALSE, so SortRect is not called with a last position of -1.
BOOL CGeoLine::AscendingSortRect(CArray<DWORD>& indexes, CArray<CDRect>& rects, int key) const
{
    if (rects.IsEmpty()) {
        return FALSE;
    }
    return SortRect(indexes, rects, 0, CountOf(rects.GetSize()) - 1, key);
}

BOOL CGeoLine::AscendingSortLine(CArray<UINT>& indexes, CArray<CDSline>& lines, int key) const
{
    if (lines.IsEmpty()) {
        return FALSE;
    }
    return SortLine(indexes, lines, 0, CountOf(lines.GetSize()) - 1, key);
}

// Needs the list sorted by left edge. Positions 0 to the result then hold the rectangles whose
// left edge is at or before the point.
int CGeoLine::SearchRectUnderPointX(const CArray<CDRect>& rects, const CDPoint& point) const
{
    return SearchRects(CountOf(rects.GetSize()), point.X(), true,
                       [&](int k) { return SelectSearchValue(k, rects, kKeyLeft); });
}

// Needs the list sorted by right edge, which can be a different order from the one by left edge.
// Rectangles from the result onwards reach at least as far as the point.
int CGeoLine::SearchRectOverPointX(const CArray<CDRect>& rects, const CDPoint& point) const
{
    return SearchRects(CountOf(rects.GetSize()), point.X(), false,
                       [&](int k) { return SelectSearchValue(k, rects, kKeyRight); });
}

int CGeoLine::SearchRectUnderPointY(const CArray<CDRect>& rects, const CDPoint& point) const
{
    return SearchRects(CountOf(rects.GetSize()), point.Y(), true,
                       [&](int k) { return SelectSearchValue(k, rects, kKeyTop); });
}

int CGeoLine::SearchRectOverPointY(const CArray<CDRect>& rects, const CDPoint& point) const
{
    return SearchRects(CountOf(rects.GetSize()), point.Y(), false,
                       [&](int k) { return SelectSearchValue(k, rects, kKeyBottom); });
}

// The line searches need the same care: the two under versions expect an order by start point, the
// two over versions one by end point.
int CGeoLine::SearchLineUnderPointX(const CArray<CDSline>& lines, const CDPoint& point) const
{
    return SearchLines(CountOf(lines.GetSize()), point.X(), true,
                       [&](int k) { return SelectSearchValue(k, lines, kKeyLeft); });
}

int CGeoLine::SearchLineOverPointX(const CArray<CDSline>& lines, const CDPoint& point) const
{
    return SearchLines(CountOf(lines.GetSize()), point.X(), false,
                       [&](int k) { return SelectSearchValue(k, lines, kKeyRight); });
}

int CGeoLine::SearchLineUnderPointY(const CArray<CDSline>& lines, const CDPoint& point) const
{
    return SearchLines(CountOf(lines.GetSize()), point.Y(), true,
                       [&](int k) { return SelectSearchValue(k, lines, kKeyTop); });
}

int CGeoLine::SearchLineOverPointY(const CArray<CDSline>& lines, const CDPoint& point) const
{
    return SearchLines(CountOf(lines.GetSize()), point.Y(), false,
                       [&](int k) { return SelectSearchValue(k, lines, kKeyBottom); });
}

void CGeoLine::ChangeNormalizeSlineX(CArray<CDSline>& lines) const
{
    for (qsizetype i = 0; i < lines.GetSize(); ++i) {
        CDSline& line = lines[i];
        if (line.NormalizeSline()) {
            // Set again so that the line elements follow the new order.
            line.SetDSline(line.StartPt(), line.EndPt());
        }
    }
}

// Makes the start the end with the smaller y, and for a level line the one with the smaller x.
// (3,8) to (1,2) is turned into (1,2) to (3,8), and (9,4) to (2,4) into (2,4) to (9,4).
void CGeoLine::ChangeNormalizeSlineY(CArray<CDSline>& lines) const
{
    for (qsizetype i = 0; i < lines.GetSize(); ++i) {
        CDSline& line = lines[i];
        const double dy = line.StartPtY() - line.EndPtY();
        const double dx = line.StartPtX() - line.EndPtX();
        const bool startAbove = dy > 0.0 && !Geo::IsZero(dy);
        const bool sameYStartRight = Geo::IsZero(dy) && dx > 0.0 && !Geo::IsZero(dx);
        if (startAbove || sameYStartRight) {
            // All codes and the selection state are passed along, so that turning a line changes
            // nothing but its direction.
            line.SetDSline(line.EndPt(), line.StartPt(), line.LayerCode(), line.ColorCode(), line.TypeCode(),
                           line.WidthCode(), line.IsDataSelect());
        }
    }
}
