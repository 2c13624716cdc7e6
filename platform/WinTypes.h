/*
 * Gives the drawing code fixed-width integer names, a packed colour, and integer point, size and
 * rectangle types. The geometry types are plain values whose operators return new objects, while
 * methods such as Offset and InflateRect change the object in place. A rectangle may hold its
 * edges in reversed order; it then counts as empty until NormalizeRect swaps them. Coordinate
 * arithmetic is unchecked 32-bit signed arithmetic, so callers keep sums and differences within
 * the LONG range.
 */
#pragma once
// Integer types and small value types that the drawing code names the way the
// original Windows program did. They carry the same widths and semantics
// (LONG is always 32 bits, COLORREF is red + green*256 + blue*65536).

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using COLORREF = std::uint32_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Each channel keeps its low 8 bits and is not clamped, so 256 becomes 0. RGB(255, 128, 0) is 255
// + 128 * 256 = 33023, or 0x0080FF.
constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF color) { return static_cast<int>(color & 0xFF); }
constexpr int GetGValue(COLORREF color) { return static_cast<int>((color >> 8) & 0xFF); }
// The mask drops bits 24 to 31, so a value held in the top byte does not leak into blue.
constexpr int GetBValue(COLORREF color) { return static_cast<int>((color >> 16) & 0xFF); }

// Opaque iteration cursor of the collections (nullptr ends an iteration).
struct PositionTag;
using POSITION = PositionTag*;

// Integer point, size and rectangle in device or logical units.
struct CSize;
struct CPoint {
    LONG x = 0;
    LONG y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(LONG px, LONG py) : x(px), y(py) {}
    constexpr bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const CPoint& o) { x += o.x; y += o.y; return *this; }
    CPoint& operator-=(const CPoint& o) { x -= o.x; y -= o.y; return *this; }
    void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
};

struct CSize {
    LONG cx = 0;
    LONG cy = 0;
    constexpr CSize() = default;
    constexpr CSize(LONG w, LONG h) : cx(w), cy(h) {}
    constexpr bool operator==(const CSize&) const = default;
    constexpr CSize operator+(const CSize& o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(const CSize& o) const { return {cx - o.cx, cy - o.cy}; }
};

// Rectangle with exclusive right and bottom edges, as the device context uses it.
struct CRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    constexpr bool operator==(const CRect&) const = default;
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // The division truncates toward zero: edges 0 and 3 give 1, edges -3 and 0 give -1. The sum of
    // the two edges must itself fit in a LONG.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Empty when it has no positive width or height.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: (5, 5, 5, 9) is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Half-open test, so rectangles that share an edge never both claim a point: with x ranges 0
    // to 10 and 10 to 20, x = 10 belongs to the second.
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
    // Moves both edges of an axis outward, so the width grows by twice dx: 10 to 20 inflated by 2
    // becomes 8 to 22.
    void InflateRect(LONG dx, LONG dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    // Does not stop at zero size: 0 to 4 deflated by 3 becomes 3 to 1, which is reversed and thus
    // empty.
    void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
    void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    // Intersection and union follow the device rules: an empty result is all zero.
    BOOL IntersectRect(const CRect& a, const CRect& b);
    BOOL UnionRect(const CRect& a, const CRect& b);
};

inline BOOL CRect::IntersectRect(const CRect& a, const CRect& b)
{
    // The larger of the near edges and the smaller of the far ones. 0 to 10 with 5 to 15 gives 5
    // to 10; with 10 to 20 it gives 10 to 10, which is empty. Built in a local, so a or b may be
    // this rectangle itself.
    CRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

inline BOOL CRect::UnionRect(const CRect& a, const CRect& b)
{
    // An empty operand is ignored wherever it lies, so it cannot stretch the result towards its
    // own coordinates.
    if (a.IsRectEmpty()) { *this = b; }
    else if (b.IsRectEmpty()) { *this = a; }
    else {
        *this = CRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                      a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
    }
    // Reached with an empty result only when both operands are empty; the copied edges are then
    // cleared.
    if (IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}
