// Drawing of the text element: each character by its own text output at
// the position the element's sizes give it, so that the text looks the same
// on every device whatever the font's own advances; or, in outline mode, the
// text box.

#include "figures/elements/CJChar.h"

#include "figures/codes/CDrawObj.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CDC.h"
#include "platform/CRgn.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

LONG ClampToLong(long long value)
{
    constexpr long long low = std::numeric_limits<LONG>::min();
    constexpr long long high = std::numeric_limits<LONG>::max();
    return static_cast<LONG>(std::clamp(value, low, high));
}

// Selects a one-pixel solid pen for the call and the previous pen back at
// its end.
class PenScope {
public:
    PenScope(CDC* pDC, COLORREF color) : m_pDC(pDC), m_pen(PS_SOLID, 1, color)
    {
        m_previous = m_pDC->SelectObject(&m_pen);
    }
    ~PenScope()
    {
        if (m_previous != nullptr) {
            m_pDC->SelectObject(m_previous);
        }
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_previous = nullptr;
};

// Turns points about a centre by tenths of a degree as
// CGeometry::RotatePoint does, to the bit, with the cosine and sine worked
// out once for all the characters of a text instead of once for each.
class PointTurner {
public:
    PointTurner(LONG angleTenths, CPoint centre) : m_centre(centre)
    {
        const double radians = Geo::DegToRad(angleTenths / 10.0);
        m_cos = std::cos(radians);
        m_sin = std::sin(radians);
    }
    void Turn(CPoint& point) const { TurnBy(m_sin, point); }
    // Turns by the opposite angle: the sine of the negated angle is the
    // negated sine and the cosine the same, to the bit (checked for every
    // tenth of a degree within 400,000 degrees either way; at 0 only the
    // sign of a zero differs, which the rounding drops).
    void TurnBack(CPoint& point) const { TurnBy(-m_sin, point); }

private:
    void TurnBy(double sine, CPoint& point) const
    {
        const double dx = static_cast<double>(point.x) - m_centre.x;
        const double dy = static_cast<double>(point.y) - m_centre.y;
        const LONG offsetX = Numbers::RoundHalfUp(m_cos * dx - sine * dy);
        const LONG offsetY = Numbers::RoundHalfUp(sine * dx + m_cos * dy);
        point.x = ClampToLong(static_cast<long long>(m_centre.x) + offsetX);
        point.y = ClampToLong(static_cast<long long>(m_centre.y) + offsetY);
    }

    CPoint m_centre;
    double m_cos = 1;
    double m_sin = 0;
};

}  // namespace

BOOL CJChar::DrawShape(CDC* pDC, const UINT& wndScale, const UINT&, const UINT& layerScale, int,
                       COLORREF penColor, int fill, COLORREF fillColor)
{
    if (pDC == nullptr || IsCharEmpty() || PolylineCount() == 0 || DevicePoints().empty()) {
        return FALSE;
    }
    // Destroyed in reverse: the pen goes back, then the font, then the sizes.
    const DisplaySizesInPlace displaySizes(*this);
    CDrawObj fonts(wndScale, layerScale);
    const PenScope pen(pDC, fillColor);

    // Outline mode keeps the font upright; text mode turns it by the text's
    // angle. Making the upright font first and replacing it, as text mode
    // once did, left the same state at twice the look-ups of the codes.
    if (!fonts.CreateDrawFont(pDC, *this, fill ? FALSE : TRUE, penColor)) {
        return FALSE;
    }
    pDC->SetTextCharacterExtra(RealSizeToPaperSize(wndScale, layerScale, m_space));

    if (fill) {
        // Outline mode: the text box alone.
        if (PolylineCount() != 1) {
            return FALSE;
        }
        return pDC->Polyline(DevicePoints().data(), static_cast<int>(DevicePoints().size()));
    }
    BOOL drawn = DrawCharacters(pDC, wndScale, layerScale);
    if (m_bkClip && !ClipBackground(pDC)) {
        drawn = FALSE;
    }
    return drawn;
}

BOOL CJChar::DrawCharacters(CDC* pDC, UINT wndScale, UINT layerScale) const
{
    const LONG angleTenths = Numbers::RoundHalfUp(m_rotAngle * 10.0);
    const PointTurner turner(angleTenths, m_devOrigin);
    // The first device point is the turned top-left corner of the box.
    CPoint start = DevicePoints().front();
    turner.TurnBack(start);

    const long long space = RealSizeToPaperSize(wndScale, layerScale, m_space);
    const long long linePitch = static_cast<long long>(RealSizeToPaperSize(wndScale, layerScale, m_height))
                                + RealSizeToPaperSize(wndScale, layerScale, m_lineSpace);
    long long y = start.y;
    bool anyOutput = false;
    // The characters' points of a line, kept from one text to the next.
    thread_local std::vector<CPoint> positions;
    const auto outputLine = [&](const QString& line) {
        positions.clear();
        long long offset = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            CPoint position(ClampToLong(start.x + offset), ClampToLong(y));
            offset += Advance(line.at(i), wndScale, layerScale, m_width) + space;
            // A character outside the basic plane is one glyph of two code
            // units: it is output whole at its first unit, and the second
            // unit only advances.
            if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
                ++i;
                offset += Advance(line.at(i), wndScale, layerScale, m_width) + space;
            }
            turner.Turn(position);
            positions.push_back(position);
        }
        y -= linePitch;
        if (positions.empty()) {
            return true;
        }
        anyOutput = true;
        return pDC->TextOutCharacters(line, positions.data(), static_cast<int>(positions.size())) != FALSE;
    };
    if (!m_text.contains(QLatin1Char('\n'))) {
        // A text of one line is that line: the list of lines would be made
        // for it alone.
        if (!m_text.isEmpty() && !outputLine(m_text)) {
            return FALSE;
        }
        return anyOutput ? TRUE : FALSE;
    }
    CStringArray lines;
    CharToCharacters(lines);
    for (const QString& line : lines) {
        if (!outputLine(line)) {
            return FALSE;
        }
    }
    return anyOutput ? TRUE : FALSE;
}

BOOL CJChar::ClipBackground(CDC* pDC) const
{
    const std::vector<DWORD>& counts = PointCounts();
    const std::vector<CPoint>& logical = DevicePoints();
    const size_t count = std::min<size_t>(counts.empty() ? 0 : counts.front(), logical.size());
    std::vector<CPoint> device(logical.begin(), logical.begin() + static_cast<std::ptrdiff_t>(count));
    pDC->LPtoDP(device.data(), static_cast<int>(device.size()));
    CRgn region;
    if (!region.CreatePolygonRgn(device.data(), static_cast<int>(device.size()), ALTERNATE)) {
        return FALSE;
    }
    // Later drawing on the context is kept out of the text box.
    const int kind = pDC->ExtSelectClipRgn(&region, RGN_XOR);
    if (kind == ERROR || kind == NULLREGION) {
        pDC->SelectClipRgn(nullptr);
    }
    return TRUE;
}
