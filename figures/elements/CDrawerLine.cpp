/*
 * Keeps a leader's path, text and arrow settings in step. Code changes, moves, rotations and
 * scalings are passed on to the path and the text, which are filled in place and never replaced,
 * so their pointers stay valid for the leader's whole life. The arrowhead has no stored position:
 * DrawShape works out its place and direction from the first two path points at each paint, and
 * only its code and magnification are kept. Whatever moves the path therefore moves the arrowhead
 * too.
 */
#include "figures/elements/CDrawerLine.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/MeasureDrawing.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"

VRD_IMPLEMENT_SERIAL(CDrawerLine, CFigureData, 1)

CDrawerLine::CDrawerLine() : m_path(std::make_unique<CDCline>()), m_text(std::make_unique<CJChar>()) {}

// The copy gets its own path and text objects, so changing one leader never reaches the other.
CDrawerLine::CDrawerLine(const CDrawerLine& other)
    : CFigureData(other), m_path(std::make_unique<CDCline>(*other.m_path)), m_arrowCode(other.m_arrowCode),
      m_magnification(other.m_magnification), m_showValue(other.m_showValue),
      m_text(std::make_unique<CJChar>(*other.m_text))
{
}

CDrawerLine& CDrawerLine::operator=(const CDrawerLine& other)
{
    // Copy returns at once when a leader is assigned to itself.
    Copy(other);
    return *this;
}

CDrawerLine::~CDrawerLine() = default;

void CDrawerLine::SetDrawerLine(const CDCline& path, UINT arrowCode, double magnification, BOOL showValue,
                                const CJChar& text)
{
    m_path->Copy(path);
    m_arrowCode = arrowCode;
    m_magnification = magnification;
    m_showValue = showValue;
    m_text->Copy(text);
}

void CDrawerLine::SetDrawerLine(const CDCline& path, UINT arrowCode, double magnification, BOOL showValue,
                                const CJChar& text, UINT layer, UINT color, UINT penType, UINT penWidth, UINT font,
                                BOOL select)
{
    SetAllAttribute(layer, color, penType, penWidth, font, select);
    SetDrawerLine(path, arrowCode, magnification, showValue, text);
    // The codes must be set after the parts are copied, because the short form brings in the codes
    // of the path and text passed to it.
    m_path->SetAllAttribute(layer, color, penType, penWidth, 1, select);
    m_text->SetAllAttribute(layer, color, 1, 1, font, select);
}

void CDrawerLine::SetDrawerLineEmpty()
{
    // Both parts are emptied but stay allocated, and the remaining fields return to the values of
    // a new leader.
    m_path->SetDClineEmpty();
    m_text->SetCharEmpty();
    m_arrowCode = 1;
    m_magnification = 1.0;
    m_showValue = FALSE;
    SetAllAttribute(1, 1, 1, 1, 1, 0);
}

CDPoint CDrawerLine::DrawerLineStartPoint() const
{
    return m_path->GetNumber() > 0 ? m_path->Points()[0] : CDPoint();
}

CDPoint CDrawerLine::DrawerLineEndPoint() const
{
    return m_path->GetNumber() > 0 ? m_path->Points()[m_path->Points().GetSize() - 1] : CDPoint();
}

BOOL CDrawerLine::ChangeDrawerLine(const CDCline& path)
{
    // An empty path is refused before anything is touched, so the leader keeps its old path and
    // the caller learns of it from FALSE.
    if (path.IsClineEmpty()) {
        return FALSE;
    }
    m_path->Copy(path);
    return TRUE;
}

UINT CDrawerLine::ChangeArrowCode(UINT code)
{
    const UINT old = m_arrowCode;
    m_arrowCode = code;
    return old;
}

double CDrawerLine::ChangeArrowMagnification(double magnification)
{
    const double old = m_magnification;
    m_magnification = magnification;
    return old;
}

BOOL CDrawerLine::ChangeStateDrawerValue(BOOL flag)
{
    const BOOL old = m_showValue;
    m_showValue = flag;
    return old;
}

BOOL CDrawerLine::ChangeDrawerValue(const CJChar& text)
{
    // A refused text leaves the old one in place. The text flag is not changed either way, so a
    // new text is drawn only if the flag is already set.
    if (text.CharData().isEmpty() || text.Height() == 0.0 || text.Width() == 0.0) {
        return FALSE;
    }
    m_text->Copy(text);
    return TRUE;
}

// Moving needs only the two parts; the arrowhead follows because it is placed from the path's
// first point.
CDrawerLine& CDrawerLine::operator+=(const CDSize& d)
{
    *m_path += d;
    *m_text += d;
    return *this;
}

CDrawerLine& CDrawerLine::operator-=(const CDSize& d)
{
    *m_path -= d;
    *m_text -= d;
    return *this;
}

CDrawerLine CDrawerLine::operator+(const CDSize& d) const
{
    CDrawerLine moved;
    // Built through the long form, so the parts of the result take the leader's own codes instead
    // of those they had before.
    moved.SetDrawerLine(*m_path + d, m_arrowCode, m_magnification, m_showValue, *m_text + d, LayerCode(),
                        ColorCode(), TypeCode(), WidthCode(), FontCode(), IsDataSelect());
    return moved;
}

// Subtracting is adding the opposite offset: for (3, 2) the result is moved by (-3, -2).
CDrawerLine CDrawerLine::operator-(const CDSize& d) const { return *this + (-d); }

void CDrawerLine::Copy(const CDrawerLine& other)
{
    // The remaining steps would only copy each part onto itself.
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_path->Copy(*other.m_path);
    m_text->Copy(*other.m_text);
    m_arrowCode = other.m_arrowCode;
    m_magnification = other.m_magnification;
    m_showValue = other.m_showValue;
}

BOOL CDrawerLine::Equals(const CDrawerLine& other) const
{
    // The magnification is compared exactly, so two values that differ only by rounding make the
    // leaders unequal.
    return m_path->Equals(*other.m_path) && m_arrowCode == other.m_arrowCode
                   && m_magnification == other.m_magnification && m_showValue == other.m_showValue
                   && m_text->Equals(*other.m_text) && CFigureData::Equals(other)
               ? TRUE
               : FALSE;
}

// The code goes to the path and the text as well, and the value returned is the one from the base
// call; what the parts return is dropped, even if their codes differed. The other code changes and
// the select state work the same way.
UINT CDrawerLine::ChangeLayerCode(UINT code)
{
    m_path->ChangeLayerCode(code);
    m_text->ChangeLayerCode(code);
    return CFigureData::ChangeLayerCode(code);
}

UINT CDrawerLine::ChangeColorCode(UINT code)
{
    m_path->ChangeColorCode(code);
    m_text->ChangeColorCode(code);
    return CFigureData::ChangeColorCode(code);
}

UINT CDrawerLine::ChangeTypeCode(UINT code)
{
    m_path->ChangeTypeCode(code);
    m_text->ChangeTypeCode(code);
    return CFigureData::ChangeTypeCode(code);
}

UINT CDrawerLine::ChangeWidthCode(UINT code)
{
    m_path->ChangeWidthCode(code);
    m_text->ChangeWidthCode(code);
    return CFigureData::ChangeWidthCode(code);
}

UINT CDrawerLine::ChangeFontCode(UINT code)
{
    m_path->ChangeFontCode(code);
    m_text->ChangeFontCode(code);
    return CFigureData::ChangeFontCode(code);
}

int CDrawerLine::ChangeSelectState(int state)
{
    m_path->ChangeSelectState(state);
    m_text->ChangeSelectState(state);
    return CFigureData::ChangeSelectState(state);
}

void CDrawerLine::InitializeLineElements()
{
    // A move by nothing rebuilds each part's line elements from its geometry.
    *m_path += CDSize(0.0, 0.0);
    *m_text += CDSize(0.0, 0.0);
}

void CDrawerLine::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                         const CDRectArray* rects)
{
    m_path->InitializeDrawElements(wndScale, drwScale, layer, rects);
    m_text->InitializeDrawElements(wndScale, drwScale, layer, rects);
}

void CDrawerLine::RotatePoint(const CDPoint& centre, double angle)
{
    m_path->RotatePoint(centre, angle);
    m_text->RotatePoint(centre, angle);
}

void CDrawerLine::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    m_path->ReversalPoint(a, b);
    m_text->ReversalPoint(a, b);
}

void CDrawerLine::ModifySize(const CDPoint& base, double ratio)
{
    m_path->ModifySize(base, ratio);
    // The arrowhead is not part of the path's geometry, so its size has to be scaled here: a
    // magnification of 1.5 with a ratio of 2 becomes 3.0.
    m_magnification *= ratio;
    m_text->ModifySize(base, ratio);
}

void CDrawerLine::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    m_path->Resize(base, ratioX, ratioY);
    // The arrowhead has a single magnification and can't be stretched differently in x and y, so
    // one factor is taken from the two ratios.
    m_magnification *= MeasureDrawing::SmallerRatio(ratioX, ratioY);
    m_text->Resize(base, ratioX, ratioY);
}

BOOL CDrawerLine::LineOnRect(const CDRect& rect) const
{
    // One part touching the rectangle is enough here, while LineInRect needs both parts inside.
    // The text is tested whatever the text flag says.
    return m_path->LineOnRect(rect) || m_text->LineOnRect(rect) ? TRUE : FALSE;
}

BOOL CDrawerLine::LineInRect(const CDRect& rect) const
{
    return m_path->LineInRect(rect) && m_text->LineInRect(rect) ? TRUE : FALSE;
}

BOOL CDrawerLine::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale,
                            int tipMarkers, COLORREF penColor, int fill, COLORREF fillColor)
{
    // The arrow direction needs a first segment, so a single point can't be drawn.
    if (m_path->GetNumber() < 2) {
        return FALSE;
    }
    // The path is drawn without a fill; the fill arguments are used for the text alone.
    m_path->DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, penColor, 0, 0);
    CDrawLayer layer;
    const COLORREF color = MeasureDrawing::PartColor(*m_path, penColor, layer);
    const CDPoint first = m_path->Points()[0];
    // Only the first segment decides the direction; later bends have no effect. If it leaves the
    // first point at 30 degrees, the opposite direction passed along with it is 210.
    const double theta = CGeometry().GetLineAngle(first, m_path->Points()[1]);
    // With the built-in arrowheads the tip sits on the first point and the
    // head points away from the path.
    MeasureDrawing::DrawArrow(pDC, wndScale, drwScale, m_arrowCode, *this, first, m_magnification, theta,
                              theta + 180.0, color, layer);
    MeasureDrawing::DrawValue(pDC, wndScale, drwScale, layerScale, *m_text, m_showValue, fill, color, fillColor);
    return TRUE;
}

void CDrawerLine::Serialize(CArchive& ar)
{
    // Reading must follow the order of writing: base, path, text, then the three plain fields. The
    // parts are read into the objects the leader already owns.
    CFigureData::Serialize(ar);
    m_path->Serialize(ar);
    m_text->Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_arrowCode << m_magnification << static_cast<std::int32_t>(m_showValue);
    } else {
        // The flag is stored as a 32-bit integer, so it is read through a local of that width and
        // then assigned.
        std::int32_t showValue = 0;
        ar >> m_arrowCode >> m_magnification >> showValue;
        m_showValue = showValue;
    }
}
