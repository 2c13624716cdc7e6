/*
 * Keeps the vertexes and corner radiuses as the source data and derives the lines and arcs from
 * them. Setters and edits change the arrays, let SetArcLineShape rebuild both maps and then
 * refresh the bounding rectangle where vertexes changed. Drawing and hit tests use the derived
 * elements, while length, end points and comparison use the source data. The codes have to be in
 * place before the shape is built, since they are stamped on each element. Loading takes the maps
 * from the record instead of building them.
 */
#include "figures/elements/CArcLine.h"

#include "figures/elements/PointChain.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CException.h"

#include <algorithm>
#include <utility>

VRD_IMPLEMENT_SERIAL(CArcLine, CFigureData, 1)

namespace {

CDPoint Midpoint(const CDPoint& a, const CDPoint& b)
{
    return CDPoint((a.X() + b.X()) * 0.5, (a.Y() + b.Y()) * 0.5);
}

}  // namespace

CArcLine::CArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses)
    : m_vertexes(vertexes), m_radiuses(radiuses)
{
    SetArcLineShape();
    SetCircumRect();
}

CArcLine::CArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses, UINT layer, UINT color,
                   UINT penType, UINT penWidth, int select)
    : CFigureData(layer, color, penType, penWidth, 1, select), m_vertexes(vertexes), m_radiuses(radiuses)
{
    SetArcLineShape();
    SetCircumRect();
}

CArcLine::CArcLine(const CArcLine& other)
    : CFigureData(other), m_vertexes(other.m_vertexes), m_radiuses(other.m_radiuses)
{
    SetArcLineShape();
    SetCircumRect();
}

CArcLine& CArcLine::operator=(const CArcLine& other)
{
    SetArcLine(other);
    return *this;
}

void CArcLine::SetArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses)
{
    // Emptying comes before the arguments are read, so the arrays passed in must not be this
    // element's own.
    SetArcLineEmpty();
    m_vertexes = vertexes;
    m_radiuses = radiuses;
    SetArcLineShape();
    SetCircumRect();
}

void CArcLine::SetArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses, UINT layer, UINT color,
                          UINT penType, UINT penWidth, int select)
{
    // Copies first: the arrays may be this element's own.
    const CDPointArray newVertexes(vertexes);
    const CArray<double> newRadiuses(radiuses);
    SetArcLineEmpty();
    // Has to stand between emptying, which resets the codes to 1, and SetArcLineShape, which
    // copies them to the lines and arcs.
    SetLineAttribute(layer, color, penType, penWidth, select);
    m_vertexes = newVertexes;
    m_radiuses = newRadiuses;
    SetArcLineShape();
    SetCircumRect();
}

void CArcLine::SetArcLine(const CArcLine& other)
{
    // Self-assignment leaves everything as it is; going on would reset the font code to 1.
    if (&other == this) {
        return;
    }
    SetArcLine(other.m_vertexes, other.m_radiuses, other.LayerCode(), other.ColorCode(), other.TypeCode(),
               other.WidthCode(), other.IsDataSelect());
}

void CArcLine::SetArcLineEmpty()
{
    m_elementNumber = 0;
    m_vertexes.RemoveAll();
    m_radiuses.RemoveAll();
    m_slines.RemoveAll();
    m_arcs.RemoveAll();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

BOOL CArcLine::GetVertexes(CDPointArray& vertexes) const
{
    vertexes.RemoveAll();
    vertexes.Copy(m_vertexes);
    return vertexes.IsEmpty() ? FALSE : TRUE;
}

BOOL CArcLine::GetRadiuses(CArray<double>& radiuses) const
{
    radiuses.RemoveAll();
    radiuses.Copy(m_radiuses);
    return radiuses.IsEmpty() ? FALSE : TRUE;
}

BOOL CArcLine::GetSlineElement(CArcLineSlineMap& slines) const
{
    slines.RemoveAll();
    m_slines.ForEach([&slines](UINT key, const CDSline& line) { slines[key] = line; });
    return slines.IsEmpty() ? FALSE : TRUE;
}

BOOL CArcLine::GetArcElement(CArcLineArcMap& arcs) const
{
    arcs.RemoveAll();
    m_arcs.ForEach([&arcs](UINT key, const CDArc& arc) { arcs[key] = arc; });
    return arcs.IsEmpty() ? FALSE : TRUE;
}

BOOL CArcLine::GetVertexPoint(int index, CDPoint& point) const
{
    if (index < 0 || index >= m_vertexes.GetSize()) {
        return FALSE;
    }
    point = m_vertexes[index];
    return TRUE;
}

// The index counts corners, not vertexes: index 0 is the corner at vertex 1, index 1 the one at
// vertex 2. The value is the requested radius, which the drawn arc may fall short of.
BOOL CArcLine::GetCornerRadius(int index, double& radius) const
{
    if (index < 0 || index >= m_radiuses.GetSize()) {
        return FALSE;
    }
    radius = m_radiuses[index];
    return TRUE;
}

CDPoint CArcLine::StartPt() const
{
    // An empty element answers with a default point, so a caller who must tell this from a real
    // point checks IsDataEmpty first.
    return m_vertexes.IsEmpty() ? CDPoint() : m_vertexes[0];
}

CDPoint CArcLine::EndPt() const
{
    return m_vertexes.IsEmpty() ? CDPoint() : m_vertexes[m_vertexes.GetSize() - 1];
}

double CArcLine::Length() const
{
    CGeometry geo;
    double length = 0.0;
    // For (0, 0), (10, 0), (10, 10) the sum is 20 whatever the radius. With no vertex or just one
    // the loop does not run and the length is 0.
    for (qsizetype i = 0; i + 1 < m_vertexes.GetSize(); ++i) {
        length += geo.GetLineLength(m_vertexes[i], m_vertexes[i + 1]);
    }
    return length;
}

// Tests the generated elements, so a point on the part of a corner that was rounded away is not on
// the line. ForEach visits every entry; once one matches, the flag skips the remaining tests.
BOOL CArcLine::PtOnArcLine(const CDPoint& point) const
{
    bool found = false;
    m_slines.ForEach([&](UINT, const CDSline& line) { found = found || line.PtOnLine(point); });
    if (!found) {
        m_arcs.ForEach([&](UINT, const CDArc& arc) { found = found || arc.PtOnArc(point); });
    }
    return found ? TRUE : FALSE;
}

BOOL CArcLine::ChangeVertexPoint(int index, const CDPoint& point)
{
    if (index < 0 || index >= m_vertexes.GetSize()) {
        return FALSE;
    }
    m_vertexes[index] = point;
    SetArcLineShape();
    SetCircumRect();
    return TRUE;
}

BOOL CArcLine::ChangeCornerRadius(int index, double radius)
{
    if (index < 0 || index >= m_radiuses.GetSize()) {
        return FALSE;
    }
    m_radiuses[index] = radius;
    // The rectangle needs no refresh here, as it depends on the vertexes alone.
    SetArcLineShape();
    return TRUE;
}

int CArcLine::AddVertexPoint(const CDPoint& point, double radius)
{
    if (m_vertexes.IsEmpty()) {
        m_vertexes.Add(point);
        // A single vertex has no element to generate, so this returns before the shape and the
        // rectangle are touched.
        return 0;
    }
    // A point equal to the last vertex is not added and its radius is dropped, which avoids a
    // segment without length; the index returned is then that of the existing vertex.
    if (!(point == m_vertexes[m_vertexes.GetSize() - 1])) {
        m_vertexes.Add(point);
        // A third vertex turns the second into a corner, and so on. Adding A, B, C with radiuses
        // 1, 2, 3 stores just the 3, as the radius at B, which keeps the list at n - 2 entries.
        if (m_vertexes.GetSize() > 2) {
            m_radiuses.Add(radius);
        }
    }
    GenerateAndBound();
    return static_cast<int>(m_vertexes.GetSize() - 1);
}

BOOL CArcLine::Equals(const CArcLine& other) const
{
    if (&other == this) {
        return TRUE;
    }
    if (m_vertexes.GetSize() != other.m_vertexes.GetSize() || m_radiuses.GetSize() != other.m_radiuses.GetSize()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_vertexes.GetSize(); ++i) {
        if (!(m_vertexes[i] == other.m_vertexes[i])) {
            return FALSE;
        }
    }
    // Radiuses have to match exactly; no tolerance is applied.
    for (qsizetype i = 0; i < m_radiuses.GetSize(); ++i) {
        if (m_radiuses[i] != other.m_radiuses[i]) {
            return FALSE;
        }
    }
    return CFigureData::Equals(other);
}

CArcLine& CArcLine::operator+=(const CDSize& d)
{
    for (qsizetype i = 0; i < m_vertexes.GetSize(); ++i) {
        m_vertexes[i].Offset(d);
    }
    GenerateAndBound();
    return *this;
}

CArcLine& CArcLine::operator-=(const CDSize& d)
{
    return *this += -d;
}

CArcLine CArcLine::operator+(const CDSize& d) const
{
    CDPointArray moved(m_vertexes);
    for (qsizetype i = 0; i < moved.GetSize(); ++i) {
        moved[i].Offset(d);
    }
    // The constructor builds the shape from the moved vertexes, so this element stays unchanged.
    // The font code is not handed over and becomes 1 in the result.
    return CArcLine(moved, m_radiuses, LayerCode(), ColorCode(), TypeCode(), WidthCode(), IsDataSelect());
}

CArcLine CArcLine::operator-(const CDSize& d) const
{
    return *this + (-d);
}

// Reaches the elements that exist now. Those generated by a later edit are new objects that have
// not had this call.
void CArcLine::InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                      const CDRectArray* rects)
{
    m_slines.ForEach([&](UINT, CDSline& line) { line.InitializeDrawElements(wndScale, drwScale, layer, rects); });
    m_arcs.ForEach([&](UINT, CDArc& arc) { arc.InitializeDrawElements(wndScale, drwScale, layer, rects); });
}

BOOL CArcLine::IsDataEmpty() const
{
    return m_vertexes.GetSize() < 2 ? TRUE : FALSE;
}

void CArcLine::RotatePoint(const CDPoint& centre, double angle)
{
    CGeometry geo;
    for (qsizetype i = 0; i < m_vertexes.GetSize(); ++i) {
        geo.RotatePoint(angle, centre, m_vertexes[i]);
    }
    GenerateAndBound();
}

// Mirrors each vertex in the line through a and b by turning it half way round the foot of its
// perpendicular. With the X axis as mirror, (3, 4) has its foot at (3, 0) and ends at (3, -4).
// Equal points define no mirror line, so nothing changes; a vertex for which no foot is found
// stays where it is.
void CArcLine::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    if (a == b) {
        return;
    }
    CGeoLine geo;
    for (qsizetype i = 0; i < m_vertexes.GetSize(); ++i) {
        CDPoint foot;
        if (geo.PtPerpendicToLine(a, b, m_vertexes[i], foot)) {
            geo.RotatePoint(180.0, foot, m_vertexes[i]);
        }
    }
    GenerateAndBound();
}

void CArcLine::ModifySize(const CDPoint& base, double ratio)
{
    CGeometry geo;
    for (qsizetype i = 0; i < m_vertexes.GetSize(); ++i) {
        geo.MovePtMagnif(ratio, base, m_vertexes[i]);
    }
    // As the radiuses are not scaled, shrinking can bring later corners up against the fitting
    // limit in SetArcLineShape.
    GenerateAndBound();
}

BOOL CArcLine::LineInRect(const CDRect& rect) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    // A rectangle that counts as empty is no use for the containment test, so the two end points
    // decide instead.
    if (GetCircumRect().IsDRectEmpty()) {
        return (rect.PtInDRect(StartPt()) && rect.PtInDRect(EndPt())) ? TRUE : FALSE;
    }
    return CircumRectInRect(rect);
}

BOOL CArcLine::LineOnRect(const CDRect& rect) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    // An element wholly inside counts as touching, and this test spares the walk through the
    // elements.
    if (LineInRect(rect)) {
        return TRUE;
    }
    bool touches = false;
    m_slines.ForEach([&](UINT, const CDSline& line) { touches = touches || line.LineOnRect(rect); });
    if (!touches) {
        m_arcs.ForEach([&](UINT, const CDArc& arc) { touches = touches || arc.LineOnRect(rect); });
    }
    return touches ? TRUE : FALSE;
}

BOOL CArcLine::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale,
                         int tipMarkers, COLORREF penColor, int fill, COLORREF fillColor)
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    const auto drawLine = [&](UINT key) {
        CDSline* line = m_slines.PLookup(key);
        return line && line->DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, penColor, fill, fillColor);
    };
    // The first line is drawn apart because each turn of the loop draws an arc and the line after
    // it. With element number 5 the turns are keys 1 and 3, which draw 1, 2 and 3, 4.
    if (!drawLine(0)) {
        return FALSE;
    }
    // The element number comes from the record; a missing straight element
    // ends the path, so a damaged number cannot run the loop far.
    for (quint64 key = 1; key + 1 < static_cast<quint64>(m_elementNumber); key += 2) {
        // A missing arc is passed over and the result of drawing one is ignored; a line that is
        // missing or fails ends the drawing with FALSE.
        if (CDArc* arc = m_arcs.PLookup(static_cast<UINT>(key))) {
            arc->DrawShape(pDC, wndScale, drwScale, layerScale, tipMarkers, penColor, fill, fillColor);
        }
        if (!drawLine(static_cast<UINT>(key + 1))) {
            return FALSE;
        }
    }
    return TRUE;
}

void CArcLine::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_elementNumber;
    } else {
        ar >> m_elementNumber;
    }
    m_vertexes.Serialize(ar);
    m_radiuses.Serialize(ar);
    // The stored elements are taken as they are, so a loaded figure shows its recorded shape until
    // an edit generates a new one.
    m_slines.Serialize(ar);
    m_arcs.Serialize(ar);
    // Five vertexes need at least three radiuses; surplus ones are accepted. Two vertexes or fewer
    // have no corner and need none.
    if (ar.IsLoading() && m_vertexes.GetSize() > 2 && m_radiuses.GetSize() < m_vertexes.GetSize() - 2) {
        // Generating the shape of such a record would fail on the first
        // corner without a radius; refuse the record where it is read.
        throw CArchiveException(CArchiveException::genericException, QString(),
                                QStringLiteral("rounded polyline with fewer corner radiuses than corners"));
    }
}

void CArcLine::SetCircumRect() { SetCircumRectValue(PointChain::CircumRect(m_vertexes)); }

BOOL CArcLine::SetArcLineShape()
{
    const qsizetype count = m_vertexes.GetSize();
    // Returns before the maps are cleared. SetArcLine has emptied them by then, so a short vertex
    // list leaves no old elements behind.
    if (count < 2) {
        return FALSE;
    }
    m_slines.RemoveAll();
    m_arcs.RemoveAll();
    const UINT layer = LayerCode();
    const UINT color = ColorCode();
    const UINT penType = TypeCode();
    const UINT penWidth = WidthCode();
    const int select = IsDataSelect();
    if (count == 2) {
        m_slines[0] = CDSline(m_vertexes[0], m_vertexes[1], layer, color, penType, penWidth, select);
        m_elementNumber = 1;
        return TRUE;
    }
    CGeoLine geo;
    // Rounds one corner and stores its line, arc and line under key, key + 1 and key + 2. The
    // second line is also the first line of the next corner, which reads it back and overwrites
    // it. The codes are stamped after rounding, when the arc has been filled in.
    const auto roundCorner = [&](UINT key, CDSline& before, CDSline& after, const CDPoint& pick, double radius) {
        CDArc arc;
        geo.TwoLineCornerRound(radius, pick, before, after, arc);
        before.SetLineAttribute(layer, color, penType, penWidth, select);
        after.SetLineAttribute(layer, color, penType, penWidth, select);
        arc.SetLineAttribute(layer, color, penType, penWidth, select);
        m_slines[key] = before;
        m_arcs[key + 1] = arc;
        m_slines[key + 2] = after;
    };
    // The first corner takes its radius without the fitting limit.
    {
        CDSline before(m_vertexes[0], m_vertexes[1]);
        CDSline after(m_vertexes[1], m_vertexes[2]);
        // The pick point lies midway between the far ends, on the inner side of the corner: for
        // (0, 0), (10, 0), (10, 10) it is (5, 5).
        roundCorner(0, before, after, Midpoint(m_vertexes[0], m_vertexes[2]), m_radiuses.GetAt(0));
    }
    // Later corners are limited by the room the previous rounding left.
    for (qsizetype k = 2; k <= count - 2; ++k) {
        // Vertex 2 gives key 2 and vertex 3 gives key 4, the place where the previous corner left
        // its second line.
        const UINT key = static_cast<UINT>(2 * k - 2);
        CDSline before = m_slines[key];
        const CDPoint& vertex = m_vertexes[k];
        // The run starts at whichever end is not the vertex, so the direction in which the line is
        // stored does not matter.
        const CDPoint runStart = before.EndPt() == vertex ? before.StartPt() : before.EndPt();
        CDSline after(vertex, m_vertexes[k + 1]);
        const CDPoint pick = Midpoint(runStart, m_vertexes[k + 1]);
        // At a right angle the fillet takes up as much of each line as its radius. With 10 between
        // two such corners, a first radius of 6 leaves 4, so a second 6 does not fit. The limit
        // affects the drawn arc alone; m_radiuses keeps the requested value, which applies again
        // once there is room.
        const double radius = std::min(m_radiuses.GetAt(k - 1), geo.CornerRoundMaxRadius(before, after, pick));
        roundCorner(key, before, after, pick, radius);
    }
    // There are n - 1 lines and n - 2 arcs: 5 vertexes give 4 + 3 = 7 elements under keys 0 to 6.
    // DrawShape takes its end from this number.
    m_elementNumber = static_cast<UINT>(2 * count - 3);
    return TRUE;
}

void CArcLine::GenerateAndBound()
{
    SetArcLineShape();
    // With fewer than two vertexes the rectangle keeps its former value.
    if (!IsDataEmpty()) {
        SetCircumRect();
    }
}

