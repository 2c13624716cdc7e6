/*
 * Keeps a hatch as families of parallel lines, each family being one base line, one spacing and
 * one angle at the same position in three lists. A separate family count is stored beside the
 * lists and may disagree with them after loading, so the transforms run only to the shortest list
 * and edits by index check both. Code changes and draw element building are passed on to the base
 * lines. Rotating, mirroring and scaling rewrite a family's base line together with its angle or
 * spacing, so that the three keep describing the same lines.
 */
#include "figures/elements/CHatchValue.h"

#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"

#include <algorithm>
#include <cmath>

VRD_IMPLEMENT_SERIAL(CHatchValue, CHatching, 1)

namespace {

// Into [0, 360) without a loop, so a huge angle from a file cannot hang.
double IntoTurn(double angle)
{
    // fmod keeps the sign of the angle: 750 gives 30, while -30 stays -30 and becomes 330 by the
    // added turn.
    double turned = std::fmod(angle, 360.0);
    if (turned < 0.0) {
        turned += 360.0;
    }
    // A tiny negative remainder plus 360 can round to exactly 360, which is outside the half-open
    // range, so it becomes 0.
    return turned >= 360.0 ? 0.0 : turned;
}

}  // namespace

CHatchValue::CHatchValue(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer,
                         UINT lineNumber, const CDSlineArray& baseLines, const CHatchSpaceArray& spaces,
                         const CHatchSpaceArray& angles, int select)
{
    SetHatchingValue(frameId, islandNumber, islandIds, layer, lineNumber, baseLines, spaces, angles, select);
}

CHatchValue::CHatchValue(const CHatchValue& other)
    : CHatching(other), m_lineNumber(other.m_lineNumber), m_baseLines(other.m_baseLines), m_spaces(other.m_spaces),
      m_angles(other.m_angles)
{
}

CHatchValue& CHatchValue::operator=(const CHatchValue& other)
{
    Copy(other);
    return *this;
}

void CHatchValue::SetHatchingValue(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer,
                                   UINT lineNumber, const CDSlineArray& baseLines, const CHatchSpaceArray& spaces,
                                   const CHatchSpaceArray& angles, int select)
{
    SetHatchingFrame(frameId, islandNumber, islandIds, layer, select);
    // The count is stored as passed; it is not compared with the list lengths or with
    // kMaxFamilies.
    m_lineNumber = lineNumber;
    m_baseLines.Copy(baseLines);
    m_spaces.Copy(spaces);
    m_angles.Copy(angles);
}

void CHatchValue::SetHatchingValueEmpty()
{
    SetHatchingFrameEmpty();
    m_lineNumber = 0;
    m_baseLines.RemoveAll();
    m_spaces.RemoveAll();
    m_angles.RemoveAll();
}

BOOL CHatchValue::GetHatchingLines(CDSlineArray& out) const
{
    // With no base lines the caller's list keeps its old contents, so the result must be checked
    // before the list is used. The spacing and angle getters work the same way.
    if (m_baseLines.IsEmpty()) {
        return FALSE;
    }
    out.Copy(m_baseLines);
    return TRUE;
}

BOOL CHatchValue::GetHatchingSpaces(CHatchSpaceArray& out) const
{
    if (m_spaces.IsEmpty()) {
        return FALSE;
    }
    out.Copy(m_spaces);
    return TRUE;
}

BOOL CHatchValue::GetHatchingAngles(CHatchSpaceArray& out) const
{
    if (m_angles.IsEmpty()) {
        return FALSE;
    }
    out.Copy(m_angles);
    return TRUE;
}

BOOL CHatchValue::IsHatchingValueEmpty() const
{
    // One missing part is enough to make the hatch empty: no frame, a count of zero or any of the
    // three lists without entries.
    return GetFrameShapeID() != 0 && m_lineNumber != 0 && !m_baseLines.IsEmpty() && !m_spaces.IsEmpty()
                   && !m_angles.IsEmpty()
               ? FALSE
               : TRUE;
}

BOOL CHatchValue::AddHatchingLine(const CDSline& baseLine, double spacing, double angle)
{
    // The limit is tested on the stated count, before anything changes, so a refused family leaves
    // count and lists as they were.
    if (m_lineNumber >= kMaxFamilies) {
        return FALSE;
    }
    ++m_lineNumber;
    m_baseLines.Add(baseLine);
    m_spaces.Add(spacing);
    m_angles.Add(angle);
    return TRUE;
}

// Indexes start at 1, and 0 is refused here because the callers subtract 1 from an unsigned value.
// With a stated count of 3 but only 2 complete families, index 3 is refused as well.
bool CHatchValue::IsIndexValid(UINT index) const
{
    // The lists must hold the entry too: a record may state more families
    // than it carries.
    return GetFrameShapeID() != 0 && m_lineNumber != 0 && index != 0 && index <= m_lineNumber
           && static_cast<qsizetype>(index) <= FamilyCount();
}

BOOL CHatchValue::ChangeHatchingLine(UINT index, const CDSline& baseLine, double spacing, double angle)
{
    if (!IsIndexValid(index)) {
        return FALSE;
    }
    m_baseLines.SetAt(index - 1, baseLine);
    m_spaces.SetAt(index - 1, spacing);
    m_angles.SetAt(index - 1, angle);
    return TRUE;
}

// Later families move down by one: after removing index 2 of 4, the former index 3 is index 2.
// Removing several by index therefore has to run from the highest down.
BOOL CHatchValue::RemoveHatchingLine(UINT index)
{
    if (!IsIndexValid(index)) {
        return FALSE;
    }
    m_baseLines.RemoveAt(index - 1);
    m_spaces.RemoveAt(index - 1);
    m_angles.RemoveAt(index - 1);
    // Cannot wrap below zero, since IsIndexValid has already required a nonzero count.
    --m_lineNumber;
    return TRUE;
}

qsizetype CHatchValue::FamilyCount() const
{
    // Lists of 3, 3 and 2 entries give 2, so a loop up to this count can index all three lists.
    return std::min({m_baseLines.GetSize(), m_spaces.GetSize(), m_angles.GetSize()});
}

// --- Copy and comparison -------------------------------------------------------

void CHatchValue::Copy(const CHatchValue& other)
{
    if (this == &other) {
        return;
    }
    CHatching::Copy(other);
    m_lineNumber = other.m_lineNumber;
    m_baseLines.Copy(other.m_baseLines);
    m_spaces.Copy(other.m_spaces);
    m_angles.Copy(other.m_angles);
}

BOOL CHatchValue::Equals(const CHatchValue& other) const
{
    if (this == &other) {
        return TRUE;
    }
    // Equal lengths are established first, because the loops below index the other's lists by this
    // one's sizes.
    if (m_lineNumber != other.m_lineNumber || m_baseLines.GetSize() != other.m_baseLines.GetSize()
        || m_spaces.GetSize() != other.m_spaces.GetSize() || m_angles.GetSize() != other.m_angles.GetSize()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_baseLines.GetSize(); ++i) {
        if (!m_baseLines[i].Equals(other.m_baseLines[i])) {
            return FALSE;
        }
    }
    for (qsizetype i = 0; i < m_spaces.GetSize(); ++i) {
        // Spacings and angles are compared exactly, without a tolerance, so a hatch turned forth
        // and back may differ from its copy by rounding.
        if (m_spaces[i] != other.m_spaces[i]) {
            return FALSE;
        }
    }
    for (qsizetype i = 0; i < m_angles.GetSize(); ++i) {
        if (m_angles[i] != other.m_angles[i]) {
            return FALSE;
        }
    }
    return CHatching::Equals(other);
}

// --- Moving --------------------------------------------------------------------

CHatchValue& CHatchValue::operator+=(const CDSize& d)
{
    // Only the base lines move: a shift changes neither the distance between parallel lines nor
    // their direction. The frame and islands are held as shape ids and are not moved from here.
    for (CDSline& line : m_baseLines) {
        line += d;
    }
    return *this;
}

CHatchValue& CHatchValue::operator-=(const CDSize& d)
{
    for (CDSline& line : m_baseLines) {
        line -= d;
    }
    return *this;
}

CHatchValue CHatchValue::operator+(const CDSize& d) const
{
    CHatchValue moved(*this);
    moved += d;
    return moved;
}

CHatchValue CHatchValue::operator-(const CDSize& d) const
{
    CHatchValue moved(*this);
    moved -= d;
    return moved;
}

// --- Codes and derived data ----------------------------------------------------

UINT CHatchValue::ChangeLayerCode(UINT code)
{
    // The base lines take the code too, so they stay in step with the hatch. Their return values
    // are dropped; the caller gets the result for the hatch itself. The other Change operations
    // follow the same pattern.
    for (CDSline& line : m_baseLines) {
        line.ChangeLayerCode(code);
    }
    return CHatching::ChangeLayerCode(code);
}

UINT CHatchValue::ChangeColorCode(UINT code)
{
    for (CDSline& line : m_baseLines) {
        line.ChangeColorCode(code);
    }
    return CHatching::ChangeColorCode(code);
}

UINT CHatchValue::ChangeTypeCode(UINT code)
{
    for (CDSline& line : m_baseLines) {
        line.ChangeTypeCode(code);
    }
    return CHatching::ChangeTypeCode(code);
}

UINT CHatchValue::ChangeWidthCode(UINT code)
{
    for (CDSline& line : m_baseLines) {
        line.ChangeWidthCode(code);
    }
    return CHatching::ChangeWidthCode(code);
}

UINT CHatchValue::ChangeFontCode(UINT code)
{
    for (CDSline& line : m_baseLines) {
        line.ChangeFontCode(code);
    }
    return CHatching::ChangeFontCode(code);
}

int CHatchValue::ChangeSelectState(int state)
{
    for (CDSline& line : m_baseLines) {
        line.ChangeSelectState(state);
    }
    return CHatching::ChangeSelectState(state);
}

void CHatchValue::InitializeLineElements()
{
    // A base line's line elements are its two ends; re-setting the ends
    // rebuilds them.
    for (CDSline& line : m_baseLines) {
        line.SetDSline(line.StartPt(), line.EndPt());
    }
}

void CHatchValue::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                         const CDRectArray* rects)
{
    // Builds device polylines for the base lines only; the base class is not called, so the
    // hatch's own draw elements are untouched.
    for (CDSline& line : m_baseLines) {
        line.InitializeDrawElements(wndScale, drwScale, layer, rects);
    }
}

// --- Transforms ----------------------------------------------------------------

void CHatchValue::RotatePoint(const CDPoint& centre, double angle)
{
    const CGeometry geometry;
    for (qsizetype i = 0; i < FamilyCount(); ++i) {
        CDPoint start = m_baseLines[i].StartPt();
        CDPoint end = m_baseLines[i].EndPt();
        geometry.RotatePoint(angle, centre, start);
        geometry.RotatePoint(angle, centre, end);
        // Both ends are turned as copies and set together, which also rebuilds the line elements
        // of the base line.
        m_baseLines[i].SetDSline(start, end);
        // The family's direction turns with its base line, so 350 degrees turned by 20 becomes 10.
        // The spacing stays, as a rotation keeps distances.
        m_angles[i] = IntoTurn(m_angles[i] + angle);
    }
}

void CHatchValue::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    const double axis = CGeometry().GetLineAngle(a, b);
    for (qsizetype i = 0; i < FamilyCount(); ++i) {
        m_baseLines[i].ReversalPoint(a, b);
        // Mirroring a direction t about an axis at angle a gives 2a - t. With the axis at 45
        // degrees, a family at 120 gives -30, which is stored as 330. Spacing is unaffected.
        m_angles[i] = IntoTurn(2.0 * axis - m_angles[i]);
    }
}

void CHatchValue::ModifySize(const CDPoint& base, double ratio)
{
    const CGeometry geometry;
    for (qsizetype i = 0; i < FamilyCount(); ++i) {
        CDPoint start = m_baseLines[i].StartPt();
        CDPoint end = m_baseLines[i].EndPt();
        geometry.MovePtMagnif(ratio, base, start);
        geometry.MovePtMagnif(ratio, base, end);
        m_baseLines[i].SetDSline(start, end);
        // Uniform scaling keeps the angle but stretches the distance between lines: a spacing of 5
        // at ratio 2 becomes 10.
        m_spaces[i] *= ratio;
    }
}

void CHatchValue::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    // A stated count of zero ends the call even if the lists hold entries; the other transforms
    // look at the lists alone.
    if (m_lineNumber == 0) {
        return;
    }
    const CGeometry geometry;
    const CDSize ratios(ratioX, ratioY);
    for (qsizetype i = 0; i < FamilyCount(); ++i) {
        CDPoint start = m_baseLines[i].StartPt();
        CDPoint end = m_baseLines[i].EndPt();
        geometry.MovePtMagnif(ratios, base, start);
        geometry.MovePtMagnif(ratios, base, end);
        m_baseLines[i].SetDSline(start, end);

        // The direction (cos t, sin t) becomes (rx cos t, ry sin t); the
        // lines' normal (-sin t, cos t) becomes (-sin t / rx, cos t / ry), and
        // the spacing is divided by its length. Unlike atan(tan t * ry / rx)
        // this keeps horizontal families (0 / 0 there) and families turned
        // into the other half-turn (a negative spacing there) drawable.
        const double theta = Geo::DegToRad(m_angles[i]);
        // atan2 takes the signs of both parts, so a negative ratio lands in the right quadrant: 30
        // degrees with ratios -1 and 1 gives 150.
        const double along = std::atan2(ratioY * std::sin(theta), ratioX * std::cos(theta));
        m_angles[i] = IntoTurn(Geo::RadToDeg(along));
        // Both ratios must be nonzero, since each is a divisor. For 45 degrees with ratios 2 and 1
        // the new angle is about 26.57 and this length is about 0.79, so a spacing of 10 becomes
        // about 12.65. The length is never negative, so the spacing keeps its sign.
        const double normal = std::hypot(std::sin(theta) / ratioX, std::cos(theta) / ratioY);
        m_spaces[i] = m_spaces[i] / normal;
    }
}

void CHatchValue::Serialize(CArchive& ar)
{
    // The order is the record format: the base record, the count, then base lines, spacings and
    // angles. Storing and loading must keep the same order. The loaded count is not matched
    // against the lists here, which is why FamilyCount and IsIndexValid look at the lists
    // themselves.
    CHatching::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_lineNumber;
    } else {
        ar >> m_lineNumber;
    }
    m_baseLines.Serialize(ar);
    m_spaces.Serialize(ar);
    m_angles.Serialize(ar);
}
