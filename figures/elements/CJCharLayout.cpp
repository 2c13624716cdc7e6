// Layout of the text element: lines, character advances, the text box for
// the nine base points, and the display data for one set of draw parameters.

#include "figures/elements/CJChar.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDCline.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CDC.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Sums of logical units are formed in 64 bits (a line of 2^31 characters of
// 2^31 units each still fits) and saturated to the 32-bit range at the end.
LONG ClampToLong(long long value)
{
    constexpr long long low = std::numeric_limits<LONG>::min();
    constexpr long long high = std::numeric_limits<LONG>::max();
    return static_cast<LONG>(std::clamp(value, low, high));
}

// A layer scale of 2.5 lays the box out with the factor 2.
UINT TruncateToUnsigned(double value)
{
    if (!(value > 0.0)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<UINT>::max())) {
        return std::numeric_limits<UINT>::max();
    }
    return static_cast<UINT>(value);
}

}  // namespace

CJChar::DisplaySizesInPlace::DisplaySizesInPlace(CJChar& text)
    : m_text(text), m_height(text.m_height), m_width(text.m_width), m_space(text.m_space),
      m_lineSpace(text.m_lineSpace)
{
    text.m_height = text.m_dispHeight;
    text.m_width = text.m_dispWidth;
    text.m_space = text.m_dispSpace;
    text.m_lineSpace = text.m_dispLineSpace;
}

CJChar::DisplaySizesInPlace::~DisplaySizesInPlace()
{
    m_text.m_height = m_height;
    m_text.m_width = m_width;
    m_text.m_space = m_space;
    m_text.m_lineSpace = m_lineSpace;
}

void CJChar::CharToCharacters(CStringArray& lines) const
{
    lines.RemoveAll();
    QString rest = m_text;
    qsizetype feed = rest.indexOf(QLatin1Char('\n'));
    while (feed >= 0) {
        lines.Add(rest.left(feed).trimmed());
        rest = rest.mid(feed + 1);
        feed = rest.indexOf(QLatin1Char('\n'));
    }
    // The last line keeps its spaces; only empty lines at the end go.
    lines.Add(rest);
    while (!lines.IsEmpty() && lines[lines.GetSize() - 1].isEmpty()) {
        lines.RemoveAt(lines.GetSize() - 1);
    }
}

LONG CJChar::Advance(QChar ch, UINT a, UINT b, double width)
{
    // The product of the factors is formed in 64 bits: in 32 bits a window
    // scale of 100 and a layer scale above 42,949,672 would wrap around.
    const double q = static_cast<double>(static_cast<unsigned long long>(a) * b);
    const double units = Codepage::IsFullWidth(ch) ? q * width : q * width * 0.5;
    // Drops the fraction; out-of-range and NaN sizes saturate or give 0.
    return Numbers::SaturateToLong(units);
}

LONG CJChar::CharHeight(const UINT& a, const UINT& b) const
{
    CStringArray lines;
    CharToCharacters(lines);
    const long long count = lines.GetSize();
    if (count == 0) {
        return 0;
    }
    const long long height = RealSizeToPaperSize(a, b, m_height);
    const long long lineSpace = RealSizeToPaperSize(a, b, m_lineSpace);
    return ClampToLong(count * height + (count - 1) * lineSpace);
}

LONG CJChar::CharLength(const UINT& a, const UINT& b) const
{
    CStringArray lines;
    CharToCharacters(lines);
    const long long space = RealSizeToPaperSize(a, b, m_space);
    long long longest = 0;
    for (qsizetype i = 0; i < lines.GetSize(); ++i) {
        const QString& line = lines[i];
        long long length = 0;
        for (QChar ch : line) {
            length += Advance(ch, a, b, m_width);
        }
        if (!line.isEmpty()) {
            length += static_cast<long long>(line.size() - 1) * space;
        }
        longest = i == 0 ? length : std::max(longest, length);
    }
    return ClampToLong(longest);
}

LONG CJChar::CharHeight(CDC* pDC) const
{
    if (pDC == nullptr) {
        return 0;
    }
    CStringArray lines;
    CharToCharacters(lines);
    long long height = 0;
    for (const QString& line : lines) {
        CSize extent;
        pDC->GetTextExtentPoint32(line, &extent);
        height += extent.cy;
    }
    return ClampToLong(height);
}

LONG CJChar::CharLength(CDC* pDC) const
{
    if (pDC == nullptr) {
        return 0;
    }
    CStringArray lines;
    CharToCharacters(lines);
    LONG longest = 0;
    for (const QString& line : lines) {
        CSize extent;
        pDC->GetTextExtentPoint32(line, &extent);
        longest = std::max(longest, static_cast<LONG>(extent.cx));
    }
    return longest;
}

CRect CJChar::BoxAround(LONG length, LONG height, const CPoint& origin) const
{
    if (m_basePt < 1 || m_basePt > 9) {
        return CRect(0, 0, 0, 0);
    }
    const long long x = origin.x;
    const long long y = origin.y;
    const long long l = length;
    const long long h = height;
    // Integer halves: an odd box centred on the point is one unit smaller.
    const long long l2 = l / 2;
    const long long h2 = h / 2;
    long long left = 0, right = 0, top = 0, bottom = 0;
    switch ((m_basePt - 1) % 3) {
    case 0: left = x; right = x + l; break;
    case 1: left = x - l2; right = x + l2; break;
    default: left = x - l; right = x; break;
    }
    switch ((m_basePt - 1) / 3) {
    case 0: top = y + h; bottom = y; break;
    case 1: top = y + h2; bottom = y - h2; break;
    default: top = y; bottom = y - h; break;
    }
    return CRect(ClampToLong(left), ClampToLong(top), ClampToLong(right), ClampToLong(bottom));
}

CRect CJChar::CharRect(CDC* pDC, const CPoint& origin) const
{
    return BoxAround(CharLength(pDC), CharHeight(pDC), origin);
}

CRect CJChar::CharRect(const UINT& a, const UINT& b, const CPoint& origin) const
{
    return BoxAround(CharLength(a, b), CharHeight(a, b), origin);
}

void CJChar::TurnBox(const CRect& box, const CPoint& origin, LONG angleTenths, CPointArray& points)
{
    points.RemoveAll();
    const CPoint corners[5] = {CPoint(box.left, box.top), CPoint(box.right, box.top),
                               CPoint(box.right, box.bottom), CPoint(box.left, box.bottom),
                               CPoint(box.left, box.top)};
    const CGeometry geometry;
    for (CPoint corner : corners) {
        geometry.RotatePoint(angleTenths, origin, corner);
        points.Add(corner);
    }
}

void CJChar::CharRectPoints(CDC* pDC, const CPoint& origin, LONG angleTenths, CPointArray& points) const
{
    TurnBox(CharRect(pDC, origin), origin, angleTenths, points);
}

void CJChar::CharRectPoints(const UINT& a, const UINT& b, const CPoint& origin, LONG angleTenths,
                            CPointArray& points) const
{
    TurnBox(CharRect(a, b, origin), origin, angleTenths, points);
}

void CJChar::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer, const CDRectArray*)
{
    const CDPointArray& square = LineElements();
    if (square.GetSize() < 3) {
        return;
    }
    // The layer factor; a layer scale that is not positive (or NaN) lays the
    // text out at factor 1 with the drawing scale as the divisor.
    const double layerScale = layer.LayerScale();
    double divisor = static_cast<double>(drwScale);
    double factor = 1.0;
    if (std::isfinite(layerScale) && layerScale >= Geo::kTolerance) {
        divisor = layerScale;
        factor = static_cast<double>(drwScale) / layerScale;
    }
    m_dispHeight = m_height * factor;
    m_dispWidth = m_width * factor;
    m_dispSpace = m_space * factor;
    m_dispLineSpace = m_lineSpace * factor;

    const LONG angleTenths = Numbers::RoundHalfUp(m_rotAngle * 10.0);
    const CDPoint& first = square[0];
    const CDPoint& third = square[2];
    const CDPoint centre((first.X() + third.X()) * 0.5 * factor, (first.Y() + third.Y()) * 0.5 * factor);
    m_devOrigin = RealSizeToWndSize(wndScale, centre);

    CPointArray device;
    {
        const DisplaySizesInPlace displaySizes(*this);
        CharRectPoints(wndScale, TruncateToUnsigned(divisor), m_devOrigin, angleTenths, device);
    }
    // Logical units back to drawing millimetres; a zero scale would make
    // every point NaN, so the outline then stays as it was.
    const double unitsPerMm = static_cast<double>(wndScale) * factor;
    if (std::isfinite(unitsPerMm) && unitsPerMm > 0.0) {
        CDPointArray outline;
        for (const CPoint& p : device) {
            outline.Add(CDPoint(p.x / unitsPerMm, p.y / unitsPerMm));
        }
        SetCircumRectPoints(outline);
    }
    SetOutlineDrawElements(device);
}

void CJChar::SetOutlineDrawElements(const CPointArray& devicePoints)
{
    // A text box is never cut into dashes, whatever the pen type.
    if (devicePoints.GetSize() < 2) {
        SetDrawElements({}, {});
        return;
    }
    const std::vector<CPoint> points(devicePoints.begin(), devicePoints.end());
    SetDrawElements(points, {static_cast<DWORD>(points.size())});
}
