/*
 * Carries the state and operations shared by a dimension built on a straight line and one built on
 * an arc. Most operations are fanned out: the four owned sub-elements do the work through their
 * own methods, while the base points and arrow points, which belong to no sub-element, get the
 * matching geometry call here. Changing, transforming and storing therefore have to reach both
 * groups, or the arrowheads and base points drift away from the lines they belong to. Arrow
 * direction is not stored; drawing asks the derived class for it through MeasureAngle.
 */
#include "figures/elements/MeasureElement.h"

#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/MeasureDrawing.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"

// Allocating all four sub-elements here is what lets the other methods dereference the pointers
// without a null test.
template <class Measure>
MeasureElement<Measure>::MeasureElement()
    : m_measure(std::make_unique<Measure>()), m_assist1(std::make_unique<CDSline>()),
      m_assist2(std::make_unique<CDSline>()), m_value(std::make_unique<CJChar>())
{
}

// Each sub-element is cloned into a new object, so the two dimensions share no part and can be
// changed independently.
template <class Measure>
MeasureElement<Measure>::MeasureElement(const MeasureElement& other)
    : CFigureData(other), m_measure(std::make_unique<Measure>(*other.m_measure)),
      m_assist1(std::make_unique<CDSline>(*other.m_assist1)), m_assist2(std::make_unique<CDSline>(*other.m_assist2)),
      m_value(std::make_unique<CJChar>(*other.m_value))
{
    // The points, flags, codes and magnifications still hold their defaults at this stage; this
    // call brings them over.
    CopyMeasure(other);
}

// Copies into the sub-elements that already exist instead of replacing them, so references handed
// out by AssistLine1, AssistLine2 or MeasureValue stay valid. A field added to the class must be
// added here, in EqualsMeasure, SetMeasure and SetMeasureEmpty, and in the record written by
// Serialize.
template <class Measure>
void MeasureElement<Measure>::CopyMeasure(const MeasureElement& other)
{
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    m_measure->Copy(*other.m_measure);
    m_assist1->Copy(*other.m_assist1);
    m_assist2->Copy(*other.m_assist2);
    m_value->Copy(*other.m_value);
    m_showAssist1 = other.m_showAssist1;
    m_basePt1 = other.m_basePt1;
    m_showAssist2 = other.m_showAssist2;
    m_basePt2 = other.m_basePt2;
    m_arrowCode1 = other.m_arrowCode1;
    m_inOut1 = other.m_inOut1;
    m_arrowPt1 = other.m_arrowPt1;
    m_magnification1 = other.m_magnification1;
    m_arrowCode2 = other.m_arrowCode2;
    m_inOut2 = other.m_inOut2;
    m_arrowPt2 = other.m_arrowPt2;
    m_magnification2 = other.m_magnification2;
    m_showValue = other.m_showValue;
}

// Parts count whether or not they are shown: two dimensions that differ only in an assist line
// whose flag is off are unequal. The magnifications are compared exactly, without a tolerance, so
// scaling up and back down can leave a rounding difference that makes two dimensions unequal.
template <class Measure>
BOOL MeasureElement<Measure>::EqualsMeasure(const MeasureElement& other) const
{
    return m_measure->Equals(*other.m_measure) && m_showAssist1 == other.m_showAssist1
                   && m_basePt1 == other.m_basePt1 && m_assist1->Equals(*other.m_assist1)
                   && m_showAssist2 == other.m_showAssist2 && m_basePt2 == other.m_basePt2
                   && m_assist2->Equals(*other.m_assist2) && m_arrowCode1 == other.m_arrowCode1
                   && m_inOut1 == other.m_inOut1 && m_arrowPt1 == other.m_arrowPt1
                   && m_magnification1 == other.m_magnification1 && m_arrowCode2 == other.m_arrowCode2
                   && m_inOut2 == other.m_inOut2 && m_arrowPt2 == other.m_arrowPt2
                   && m_magnification2 == other.m_magnification2 && m_showValue == other.m_showValue
                   && m_value->Equals(*other.m_value) && CFigureData::Equals(other)
               ? TRUE
               : FALSE;
}

// Stores the values without checking them or fitting them to each other, so the caller must pass
// points and lines that already belong together. The dimension's own layer, colour and pen codes
// are not touched here.
template <class Measure>
void MeasureElement<Measure>::SetMeasure(const Measure& measure, BOOL showAssist1, const CDPoint& basePt1,
                                         const CDSline& assist1, BOOL showAssist2, const CDPoint& basePt2,
                                         const CDSline& assist2, UINT arrowCode1, UINT inOut1,
                                         const CDPoint& arrowPt1, double magnification1, UINT arrowCode2,
                                         UINT inOut2, const CDPoint& arrowPt2, double magnification2,
                                         BOOL showValue, const CJChar& value)
{
    m_measure->Copy(measure);
    m_showAssist1 = showAssist1;
    m_basePt1 = basePt1;
    m_assist1->Copy(assist1);
    m_showAssist2 = showAssist2;
    m_basePt2 = basePt2;
    m_assist2->Copy(assist2);
    m_arrowCode1 = arrowCode1;
    m_inOut1 = inOut1;
    m_arrowPt1 = arrowPt1;
    m_magnification1 = magnification1;
    m_arrowCode2 = arrowCode2;
    m_inOut2 = inOut2;
    m_arrowPt2 = arrowPt2;
    m_magnification2 = magnification2;
    m_showValue = showValue;
    m_value->Copy(value);
}

// The fixed 1 fills the place of a code the part does not use, and the last 0 is the unselected
// state. With layer 2, colour 3, pen type 4, pen width 5 and font 6, the three lines receive 2, 3,
// 4, 5, 1, 0 and the text receives 2, 3, 1, 1, 6, 0. The dimension's own codes must be set
// separately.
template <class Measure>
void MeasureElement<Measure>::RecodeParts(UINT layer, UINT color, UINT penType, UINT penWidth, UINT font)
{
    m_measure->SetAllAttribute(layer, color, penType, penWidth, 1, 0);
    m_assist1->SetAllAttribute(layer, color, penType, penWidth, 1, 0);
    m_assist2->SetAllAttribute(layer, color, penType, penWidth, 1, 0);
    m_value->SetAllAttribute(layer, color, 1, 1, font, 0);
}

template <class Measure>
void MeasureElement<Measure>::SetMeasureEmpty()
{
    // The arc and the line name their emptying method differently. The choice has to be made at
    // compile time, because the branch not taken would call a method that the measure type need
    // not have.
    if constexpr (std::is_same_v<Measure, CDArc>) {
        m_measure->SetDArcEmpty();
    } else {
        m_measure->SetDSlineEmpty();
    }
    m_assist1->SetDSlineEmpty();
    m_assist2->SetDSlineEmpty();
    m_value->SetCharEmpty();
    m_showAssist1 = m_showAssist2 = m_showValue = FALSE;
    m_basePt1 = m_basePt2 = m_arrowPt1 = m_arrowPt2 = CDPoint();
    m_arrowCode1 = m_arrowCode2 = 1;
    // In/out code 0 makes DrawShape skip the arrowhead, so an emptied dimension draws none
    // whatever its arrow codes are.
    m_inOut1 = m_inOut2 = 0;
    // The neutral value is 1 and not 0, because ModifySize and Resize multiply the magnifications
    // and could never bring a zero back.
    m_magnification1 = m_magnification2 = 1.0;
    SetAllAttribute(1, 1, 1, 1, 1, 0);
}

// Replaces the text only; the shown flag keeps its value, so a caller that wants the new text
// drawn as characters must see to the flag as well.
template <class Measure>
BOOL MeasureElement<Measure>::ChangeMeasureValue(const CJChar& text)
{
    if (text.CharData().isEmpty() || text.Height() == 0.0 || text.Width() == 0.0) {
        return FALSE;
    }
    m_value->Copy(text);
    return TRUE;
}

// --- Codes and derived data ----------------------------------------------------

template <class Measure>
template <class Change>
auto MeasureElement<Measure>::ChangeParts(Change change)
{
    // The casts give all five calls the same parameter type, so one callback serves every part.
    // The virtual calls made inside it still reach each part's own override.
    change(static_cast<CFigureData&>(*m_measure));
    change(static_cast<CFigureData&>(*m_assist1));
    change(static_cast<CFigureData&>(*m_assist2));
    change(static_cast<CFigureData&>(*m_value));
    // The dimension itself comes last and its result is the one returned; the results of the four
    // sub-elements are dropped.
    return change(static_cast<CFigureData&>(*this));
}

template <class Measure>
UINT MeasureElement<Measure>::ChangeLayerCode(UINT code)
{
    // For the dimension itself the base version is called by its qualified name. A plain virtual
    // call would land in this override again and recurse without end. The other code changers
    // below rely on the same test.
    return ChangeParts([code, this](CFigureData& part) {
        return &part == this ? CFigureData::ChangeLayerCode(code) : part.ChangeLayerCode(code);
    });
}

template <class Measure>
UINT MeasureElement<Measure>::ChangeColorCode(UINT code)
{
    return ChangeParts([code, this](CFigureData& part) {
        return &part == this ? CFigureData::ChangeColorCode(code) : part.ChangeColorCode(code);
    });
}

template <class Measure>
UINT MeasureElement<Measure>::ChangeTypeCode(UINT code)
{
    return ChangeParts([code, this](CFigureData& part) {
        return &part == this ? CFigureData::ChangeTypeCode(code) : part.ChangeTypeCode(code);
    });
}

template <class Measure>
UINT MeasureElement<Measure>::ChangeWidthCode(UINT code)
{
    return ChangeParts([code, this](CFigureData& part) {
        return &part == this ? CFigureData::ChangeWidthCode(code) : part.ChangeWidthCode(code);
    });
}

// Unlike RecodeParts, this hands the font code to the three lines too, just as ChangeTypeCode and
// ChangeWidthCode hand pen codes to the text.
template <class Measure>
UINT MeasureElement<Measure>::ChangeFontCode(UINT code)
{
    return ChangeParts([code, this](CFigureData& part) {
        return &part == this ? CFigureData::ChangeFontCode(code) : part.ChangeFontCode(code);
    });
}

template <class Measure>
int MeasureElement<Measure>::ChangeSelectState(int state)
{
    return static_cast<int>(ChangeParts([state, this](CFigureData& part) {
        return static_cast<UINT>(&part == this ? CFigureData::ChangeSelectState(state) : part.ChangeSelectState(state));
    }));
}

template <class Measure>
void MeasureElement<Measure>::InitializeLineElements()
{
    // A move by nothing rebuilds each part's line elements from its geometry.
    const CDSize none(0.0, 0.0);
    *m_measure += none;
    *m_assist1 += none;
    *m_assist2 += none;
    *m_value += none;
}

// The shown flags are not consulted, so hidden assist lines are prepared along with the rest.
template <class Measure>
void MeasureElement<Measure>::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                                     const CDRectArray* rects)
{
    m_measure->InitializeDrawElements(wndScale, drwScale, layer, rects);
    m_assist1->InitializeDrawElements(wndScale, drwScale, layer, rects);
    m_assist2->InitializeDrawElements(wndScale, drwScale, layer, rects);
    m_value->InitializeDrawElements(wndScale, drwScale, layer, rects);
}

// --- Transforms ------------------------------------------------------------------

template <class Measure>
void MeasureElement<Measure>::RotatePoint(const CDPoint& centre, double angle)
{
    const CGeometry geometry;
    m_measure->RotatePoint(centre, angle);
    geometry.RotatePoint(angle, centre, m_basePt1);
    m_assist1->RotatePoint(centre, angle);
    geometry.RotatePoint(angle, centre, m_basePt2);
    m_assist2->RotatePoint(centre, angle);
    geometry.RotatePoint(angle, centre, m_arrowPt1);
    geometry.RotatePoint(angle, centre, m_arrowPt2);
    m_value->RotatePoint(centre, angle);
}

// The loose points are mirrored across the line through a and b: with a at (0, 0) and b at (10,
// 0), a point at (3, 4) has its foot at (3, 0) and ends at (3, -4). The in/out codes stay as they
// are.
template <class Measure>
void MeasureElement<Measure>::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    m_measure->ReversalPoint(a, b);
    MeasureDrawing::MirrorPoint(a, b, m_basePt1);
    m_assist1->ReversalPoint(a, b);
    MeasureDrawing::MirrorPoint(a, b, m_basePt2);
    m_assist2->ReversalPoint(a, b);
    MeasureDrawing::MirrorPoint(a, b, m_arrowPt1);
    MeasureDrawing::MirrorPoint(a, b, m_arrowPt2);
    m_value->ReversalPoint(a, b);
}

template <class Measure>
void MeasureElement<Measure>::ModifySize(const CDPoint& base, double ratio)
{
    const CGeometry geometry;
    m_measure->ModifySize(base, ratio);
    geometry.MovePtMagnif(ratio, base, m_basePt1);
    m_assist1->ModifySize(base, ratio);
    geometry.MovePtMagnif(ratio, base, m_basePt2);
    m_assist2->ModifySize(base, ratio);
    geometry.MovePtMagnif(ratio, base, m_arrowPt1);
    // Magnifications accumulate over successive calls: 1.0 scaled by 2 and then by 3 becomes 6.0.
    m_magnification1 *= ratio;
    geometry.MovePtMagnif(ratio, base, m_arrowPt2);
    m_magnification2 *= ratio;
    m_value->ModifySize(base, ratio);
}

template <class Measure>
void MeasureElement<Measure>::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    const CGeometry geometry;
    // The size object carries the two ratios here, not an offset.
    const CDSize ratios(ratioX, ratioY);
    // An arrowhead has a single magnification and cannot stretch unevenly, so ratios of 2 and 3
    // enlarge it by 2, and ratios of 3 and 0.5 shrink it to half.
    const double arrowRatio = MeasureDrawing::SmallerRatio(ratioX, ratioY);
    m_measure->Resize(base, ratioX, ratioY);
    geometry.MovePtMagnif(ratios, base, m_basePt1);
    m_assist1->Resize(base, ratioX, ratioY);
    geometry.MovePtMagnif(ratios, base, m_basePt2);
    m_assist2->Resize(base, ratioX, ratioY);
    geometry.MovePtMagnif(ratios, base, m_arrowPt1);
    m_magnification1 *= arrowRatio;
    geometry.MovePtMagnif(ratios, base, m_arrowPt2);
    m_magnification2 *= arrowRatio;
    m_value->Resize(base, ratioX, ratioY);
}

// The loose points must move along with the sub-elements, because nothing recomputes them from the
// lines afterwards.
template <class Measure>
void MeasureElement<Measure>::MoveBy(const CDSize& d)
{
    *m_measure += d;
    m_basePt1 += d;
    *m_assist1 += d;
    m_basePt2 += d;
    *m_assist2 += d;
    m_arrowPt1 += d;
    m_arrowPt2 += d;
    *m_value += d;
}

// One touching sub-element is enough. The shown flags are not read, and the arrowheads and base
// points are not tested.
template <class Measure>
BOOL MeasureElement<Measure>::LineOnRect(const CDRect& rect) const
{
    return m_measure->LineOnRect(rect) || m_assist1->LineOnRect(rect) || m_assist2->LineOnRect(rect)
                   || m_value->LineOnRect(rect)
               ? TRUE
               : FALSE;
}

// All four sub-elements must lie inside, hidden assist lines included.
template <class Measure>
BOOL MeasureElement<Measure>::LineInRect(const CDRect& rect) const
{
    return m_measure->LineInRect(rect) && m_assist1->LineInRect(rect) && m_assist2->LineInRect(rect)
                   && m_value->LineInRect(rect)
               ? TRUE
               : FALSE;
}

// --- Drawing and record ----------------------------------------------------------

template <class Measure>
BOOL MeasureElement<Measure>::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale,
                                        const UINT& layerScale, int tipMarkers, COLORREF penColor, int fill,
                                        COLORREF fillColor)
{
    m_measure->DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, penColor, 0, 0);
    CDrawLayer layer;
    // Must come before the arrowheads, since it also fills the layer record they are drawn with.
    // The colour is resolved once from the measure element and then handed to the arrowheads, the
    // assist lines and the value text.
    const COLORREF color = MeasureDrawing::PartColor(*m_measure, penColor, layer);
    const double theta = MeasureAngle();
    // Code 0 means no arrowhead. The turning code is 1 for the first head and 2 for the second, so
    // equal codes make the heads point opposite ways: at an angle of 30 degrees, code 1 on both
    // turns the first by 180 degrees and leaves the second at 30.
    if (m_inOut1 != 0) {
        MeasureDrawing::DrawArrow(pDC, wndScale, drwScale, m_arrowCode1, *this, m_arrowPt1, m_magnification1, theta,
                                  MeasureDrawing::ArrowAngle(theta, m_inOut1, 1), color, layer);
    }
    if (m_inOut2 != 0) {
        MeasureDrawing::DrawArrow(pDC, wndScale, drwScale, m_arrowCode2, *this, m_arrowPt2, m_magnification2, theta,
                                  MeasureDrawing::ArrowAngle(theta, m_inOut2, 2), color, layer);
    }
    if (m_showAssist1) {
        m_assist1->DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, color, 0, 0);
    }
    if (m_showAssist2) {
        m_assist2->DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, color, 0, 0);
    }
    // The flag is passed on instead of tested here, because a text whose flag is off is still
    // drawn, as its outline.
    MeasureDrawing::DrawValue(pDC, wndScale, drwScale, layerScale, *m_value, m_showValue, fill, color, fillColor);
    return TRUE;
}

template <class Measure>
void MeasureElement<Measure>::Serialize(CArchive& ar)
{
    // Loading and storing run through the same calls, so this order is the record layout; swapping
    // two lines would make existing records unreadable.
    CFigureData::Serialize(ar);
    m_measure->Serialize(ar);
    m_basePt1.Serialize(ar);
    m_assist1->Serialize(ar);
    m_basePt2.Serialize(ar);
    m_assist2->Serialize(ar);
    m_arrowPt1.Serialize(ar);
    m_arrowPt2.Serialize(ar);
    m_value->Serialize(ar);
    if (ar.IsStoring()) {
        // The casts fix each flag at 32 bits in the record. The extraction below must keep the
        // same order and widths.
        ar << static_cast<std::int32_t>(m_showAssist1) << static_cast<std::int32_t>(m_showAssist2) << m_arrowCode1
           << m_inOut1 << m_magnification1 << m_arrowCode2 << m_inOut2 << m_magnification2
           << static_cast<std::int32_t>(m_showValue);
    } else {
        std::int32_t show1 = 0;
        std::int32_t show2 = 0;
        std::int32_t showValue = 0;
        ar >> show1 >> show2 >> m_arrowCode1 >> m_inOut1 >> m_magnification1 >> m_arrowCode2 >> m_inOut2
            >> m_magnification2 >> showValue;
        m_showAssist1 = show1;
        m_showAssist2 = show2;
        m_showValue = showValue;
    }
}

// The member definitions are visible only in this source file, so other files link against these
// two instantiations. A third measure type needs its own line here and an emptying method that
// SetMeasureEmpty can call.
template class MeasureElement<CDSline>;
template class MeasureElement<CDArc>;
