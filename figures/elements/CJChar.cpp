/*
 * Keeps a text element consistent while it is set, edited, picked and archived. Construction and
 * SetChar fill the fields through SetFields, and the text point then fixes the small square that
 * serves as line elements. Geometric edits change the text point and outline together, with sizes
 * or angle where needed, and finish in OutlineChanged, which derives the bounding rectangle and
 * the square. The single-field setters leave outline and rectangle alone, so the box keeps its
 * former shape until the next layout. Picking works on this stored outline and rectangle, not on
 * the characters.
 */
#include "figures/elements/CJChar.h"

#include "figures/elements/CDCline.h"
#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"

#include <cstdint>

VRD_IMPLEMENT_SERIAL(CJChar, CFigureData, 1)

namespace {

// One point record: two doubles.
constexpr quint64 kPointRecordBytes = 16;

// Brings a sum of angles back into [0, 360) by one step, as the element's
// rotation operations always have (a sum of 800 stays 440).
double OneStepIntoTurn(double angle)
{
    // 350 turned by 20 gives 370 and comes back as 10; exactly 360 becomes 0.
    if (angle >= 360.0) {
        return angle - 360.0;
    }
    if (angle < 0.0) {
        return angle + 360.0;
    }
    return angle;
}

// The point rotated by 180 degrees about its foot on the line a b.
void MirrorPoint(const CDPoint& a, const CDPoint& b, CDPoint& point)
{
    CDPoint foot;
    // With the x axis as the line, (3, 2) has its foot at (3, 0) and lands on (3, -2). The line
    // needs two different points, which ReversalPoint checks before it calls this.
    CGeoLine().PtPerpendicToLine(a, b, point, foot);
    CGeometry().RotatePoint(180.0, foot, point);
}

}  // namespace

const QString& CJChar::DataMarker()
{
    // Serialize recognises the current layout by this exact string. If it were changed, records
    // already stored would be read as the older layout.
    static const QString marker = QStringLiteral("## START JCHAR DATA ##");
    return marker;
}

CJChar::CJChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
               double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold, BOOL italic,
               BOOL underline, BOOL bkClip)
{
    SetFields(text, textPoint, height, width, space, lineSpace, rotAngle, slant, basePt, direct, bold, italic,
              underline, bkClip);
    // Must follow SetFields, because the square is built from the text point. The outline stays
    // empty here, since only a layout or SetCircumRectPoints supplies one.
    InitializeLineElements();
}

CJChar::CJChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
               double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold, BOOL italic,
               BOOL underline, UINT layer, UINT color, UINT font, int select, UINT charset, BOOL bkClip)
    : CFigureData(layer, color, 1, 1, font, select)
{
    SetFields(text, textPoint, height, width, space, lineSpace, rotAngle, slant, basePt, direct, bold, italic,
              underline, bkClip);
    // SetFields does not cover the character set, so it is stored separately here, in SetChar and
    // in Copy.
    m_charset = charset;
    InitializeLineElements();
}

CJChar::CJChar(const CJChar& other) : CFigureData(other)
{
    Copy(other);
}

CJChar& CJChar::operator=(const CJChar& other)
{
    Copy(other);
    return *this;
}

void CJChar::SetFields(const QString& text, const CDPoint& textPoint, double height, double width, double space,
                       double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold,
                       BOOL italic, BOOL underline, BOOL bkClip)
{
    m_text = text;
    m_textPoint = textPoint;
    m_height = height;
    m_width = width;
    m_space = space;
    m_lineSpace = lineSpace;
    m_rotAngle = rotAngle;
    m_slant = slant;
    m_basePt = basePt;
    m_direct = direct;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_bkClip = bkClip;
}

void CJChar::SetChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
                     double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold,
                     BOOL italic, BOOL underline, BOOL bkClip)
{
    // Clears what SetFields does not touch: display data, outline, draw elements, rectangle and
    // base attributes. The character set therefore goes back to 128 in this overload.
    SetCharEmpty();
    SetFields(text, textPoint, height, width, space, lineSpace, rotAngle, slant, basePt, direct, bold, italic,
              underline, bkClip);
    InitializeLineElements();
}

void CJChar::SetChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
                     double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold,
                     BOOL italic, BOOL underline, UINT layer, UINT color, UINT font, int select, UINT charset,
                     BOOL bkClip)
{
    SetCharEmpty();
    // Has to come after SetCharEmpty, which sets the base attributes back to their defaults and
    // would wipe out these values.
    SetCharAttribute(layer, color, font, select);
    SetFields(text, textPoint, height, width, space, lineSpace, rotAngle, slant, basePt, direct, bold, italic,
              underline, bkClip);
    m_charset = charset;
    InitializeLineElements();
}

void CJChar::SetCharEmpty()
{
    // Height and width of 0 and the empty text each make IsCharEmpty answer TRUE. The square is
    // not rebuilt here; SetChar does that once the new text point is stored.
    SetFields(QString(), CDPoint(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, FALSE);
    m_charset = 128;
    m_devOrigin = CPoint();
    m_dispHeight = 0.0;
    m_dispWidth = 0.0;
    m_dispSpace = 0.0;
    m_dispLineSpace = 0.0;
    m_outline.RemoveAll();
    SetDrawElementsEmpty();
    SetAllAttribute(1, 1, 1, 1, 1, 0);
    CircumRect().SetDRectEmpty();
}

void CJChar::SetCircumRectPoints(const CDPointArray& points)
{
    // The text point is not moved to match, so the points passed should belong to the present one.
    m_outline = points;
    SetCircumRectValue(CDCline(m_outline).GetCircumRect());
}

// --- Changing one field ---------------------------------------------------

BOOL CJChar::ChangeCharData(const QString& text)
{
    // The result tells whether the text changed, not what it was before. An empty text is accepted
    // and turns the element into an empty one.
    if (text == m_text) {
        return FALSE;
    }
    m_text = text;
    return TRUE;
}

CDPoint CJChar::ChangeTextPoint(const CDPoint& point)
{
    const CDPoint old = m_textPoint;
    if (point != old) {
        m_textPoint = point;
        InitializeLineElements();
    }
    return old;
}

namespace {

// Stores the value when the test accepts it and it differs; the old value
// in every case. NaN fails every range test and is never stored.
template <class T, class Accept>
T ChangeIf(T& field, T value, Accept accept)
{
    // A refused value gives the same result as an accepted one, so a caller who needs to know must
    // read the field afterwards.
    const T old = field;
    if (value != old && accept(value)) {
        field = value;
    }
    return old;
}

}  // namespace

double CJChar::ChangeHeight(double value)
{
    // Zero is refused because IsCharEmpty takes a height of 0 for an empty element; the width
    // follows the same rule.
    return ChangeIf(m_height, value, [](double v) { return v > 0.0; });
}

double CJChar::ChangeWidth(double value)
{
    return ChangeIf(m_width, value, [](double v) { return v > 0.0; });
}

double CJChar::ChangeSpace(double value)
{
    return ChangeIf(m_space, value, [](double v) { return v >= 0.0; });
}

double CJChar::ChangeLineSpace(double value)
{
    return ChangeIf(m_lineSpace, value, [](double v) { return v >= 0.0; });
}

double CJChar::ChangeRotAngle(double value)
{
    // An angle outside the range is refused, not folded: 360 leaves the old angle in place instead
    // of storing 0.
    return ChangeIf(m_rotAngle, value, [](double v) { return v >= 0.0 && v < 360.0; });
}

double CJChar::ChangeSlant(double value)
{
    return ChangeIf(m_slant, value, [](double v) { return v >= -85.0 && v <= 85.0; });
}

UINT CJChar::ChangeBasePt(UINT code)
{
    return ChangeIf(m_basePt, code, [](UINT v) { return v >= 1 && v <= 9; });
}

UINT CJChar::ChangeDirect(UINT code)
{
    return ChangeIf(m_direct, code, [](UINT v) { return v == 1 || v == 2; });
}

namespace {

BOOL StoreFlagUnlessEmpty(BOOL empty, BOOL& field, BOOL flag)
{
    // TRUE means that the flag was stored, even when it equals the old one; it does not signal a
    // change.
    if (empty) {
        return FALSE;
    }
    field = flag;
    return TRUE;
}

}  // namespace

BOOL CJChar::ChangeWeight(BOOL flag) { return StoreFlagUnlessEmpty(IsCharEmpty(), m_bold, flag); }
BOOL CJChar::ChangeItalic(BOOL flag) { return StoreFlagUnlessEmpty(IsCharEmpty(), m_italic, flag); }
BOOL CJChar::ChangeUnderline(BOOL flag) { return StoreFlagUnlessEmpty(IsCharEmpty(), m_underline, flag); }
BOOL CJChar::ChangeBkClip(BOOL flag) { return StoreFlagUnlessEmpty(IsCharEmpty(), m_bkClip, flag); }

// Blanks or line breaks alone still count as text, and so does a negative size.
BOOL CJChar::IsCharEmpty() const
{
    // Exact comparisons: a height of 0.00001 is a (tiny) text.
    return m_text.isEmpty() || m_height == 0.0 || m_width == 0.0 ? TRUE : FALSE;
}

// --- Copy and comparison --------------------------------------------------

void CJChar::Copy(const CJChar& other)
{
    // Copying onto itself would gain nothing, and the guard also covers self-assignment, since
    // operator= relies on this method.
    if (this == &other) {
        return;
    }
    CFigureData::Copy(other);
    // The version travels with the copy, so DataVersion still tells which layout the source was
    // loaded from; the next store replaces it.
    m_version = other.m_version;
    SetFields(other.m_text, other.m_textPoint, other.m_height, other.m_width, other.m_space, other.m_lineSpace,
              other.m_rotAngle, other.m_slant, other.m_basePt, other.m_direct, other.m_bold, other.m_italic,
              other.m_underline, other.m_bkClip);
    m_charset = other.m_charset;
    m_devOrigin = other.m_devOrigin;
    m_dispHeight = other.m_dispHeight;
    m_dispWidth = other.m_dispWidth;
    m_dispSpace = other.m_dispSpace;
    m_dispLineSpace = other.m_dispLineSpace;
    m_outline = other.m_outline;
}

BOOL CJChar::Equals(const CJChar& other) const
{
    // Doubles are compared exactly, without tolerance. Rotations of 0 and 360, both possible
    // through the constructors, therefore count as different.
    const bool same = m_text == other.m_text && m_textPoint == other.m_textPoint && m_height == other.m_height
                      && m_width == other.m_width && m_space == other.m_space && m_lineSpace == other.m_lineSpace
                      && m_rotAngle == other.m_rotAngle && m_slant == other.m_slant && m_basePt == other.m_basePt
                      && m_direct == other.m_direct && m_bold == other.m_bold && m_italic == other.m_italic
                      && m_underline == other.m_underline && m_charset == other.m_charset;
    return same && CFigureData::Equals(other) ? TRUE : FALSE;
}

// --- Transformations ------------------------------------------------------

void CJChar::InitializeLineElements()
{
    const double x = m_textPoint.X();
    const double y = m_textPoint.Y();
    CDPointArray& square = LineElementsRef();
    // The old square goes first, so repeated calls do not pile up points. A text point of (10, 20)
    // gives (9, 19), (11, 19), (11, 21), (9, 21) and (9, 19) again, which closes the line.
    square.RemoveAll();
    square.Add(CDPoint(x - 1.0, y - 1.0));
    square.Add(CDPoint(x + 1.0, y - 1.0));
    square.Add(CDPoint(x + 1.0, y + 1.0));
    square.Add(CDPoint(x - 1.0, y + 1.0));
    square.Add(CDPoint(x - 1.0, y - 1.0));
}

void CJChar::OutlineChanged()
{
    // Call this after both the text point and the outline have their new values, because the
    // rectangle is taken from one and the square from the other.
    SetCircumRectValue(CDCline(m_outline).GetCircumRect());
    InitializeLineElements();
}

void CJChar::RotatePoint(const CDPoint& centre, double angle)
{
    const CGeometry geometry;
    // Text point, stored angle and outline turn by the same amount about the same centre, which
    // keeps the box in place relative to its text point.
    geometry.RotatePoint(angle, centre, m_textPoint);
    m_rotAngle = OneStepIntoTurn(m_rotAngle + angle);
    for (qsizetype i = 0; i < m_outline.GetSize(); ++i) {
        geometry.RotatePoint(angle, centre, m_outline.ElementAt(i));
    }
    OutlineChanged();
}

void CJChar::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    // Two equal points define no line to mirror at, so the element stays unchanged.
    if (a == b) {
        return;
    }
    // The box keeps its reading direction: its centre is mirrored and the
    // text point keeps its place relative to the box. A box without area
    // leaves the centre at the text point.
    CDPoint centre = m_textPoint;
    // Base point 5 takes the text point itself as the centre. For the others the centre must be
    // read now, before the loop below mirrors the outline.
    if (m_basePt != 5) {
        CGeometry().CenterPointPolygon(m_outline, centre);
    }
    // Example with the y axis as mirror line: text point (0, 0) and box centre (5, 1) give the
    // offset (-5, -1). The centre moves to (-5, 1) and the text point to (-10, 0), again the same
    // corner of the box.
    const CDSize offset = m_textPoint - centre;
    MirrorPoint(a, b, centre);
    m_textPoint = centre + offset;

    // Mirroring a direction t at a line of angle g gives 2g - t. Text at 0 degrees mirrored at a
    // line of 60 degrees comes to 120, which the next step turns to 300.
    double rotation = OneStepIntoTurn(2.0 * CGeometry().GetLineAngle(a, b) - m_rotAngle);
    // Upside-down text is turned half a turn so it stays readable.
    if (rotation > 90.0 && rotation < 180.0) {
        rotation += 180.0;
    } else if (rotation >= 180.0 && rotation < 270.0) {
        // Here 240 becomes 60 and 180 becomes 0. Exactly 90 and exactly 270 pass both tests
        // unchanged, so vertical text keeps its direction.
        rotation -= 180.0;
    }
    m_rotAngle = rotation;

    for (qsizetype i = 0; i < m_outline.GetSize(); ++i) {
        // Mirroring the corners one by one covers the right area but reverses the order in which
        // they run round the box.
        MirrorPoint(a, b, m_outline.ElementAt(i));
    }
    OutlineChanged();
}

void CJChar::ModifySize(const CDPoint& base, double ratio)
{
    const CGeometry geometry;
    // The ratio is not checked: 0 brings height and width to 0, after which IsCharEmpty answers
    // TRUE.
    geometry.MovePtMagnif(ratio, base, m_textPoint);
    // The line spacing keeps its value.
    m_height *= ratio;
    m_width *= ratio;
    m_space *= ratio;
    for (qsizetype i = 0; i < m_outline.GetSize(); ++i) {
        geometry.MovePtMagnif(ratio, base, m_outline.ElementAt(i));
    }
    OutlineChanged();
}

void CJChar::ModifySize(const CDPoint& base, double ratio, BOOL positionOnly)
{
    if (!positionOnly) {
        ModifySize(base, ratio);
        return;
    }
    // The scaling is done on a copy because MoveBy shifts the text point itself. With base (0, 0),
    // ratio 2 and text point (10, 0) the copy reaches (20, 0), and text point and outline both
    // move by (10, 0).
    CDPoint moved = m_textPoint;
    CGeometry().MovePtMagnif(ratio, base, moved);
    const CDSize d = moved - m_textPoint;
    MoveBy(d.CX(), d.CY());
}

void CJChar::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    const CGeometry geometry;
    const CDSize ratios(ratioX, ratioY);
    geometry.MovePtMagnif(ratios, base, m_textPoint);
    // Height follows the Y ratio, width and character spacing the X ratio, whatever the rotation.
    // Line spacing, rotation and slant keep their values.
    m_height *= ratioY;
    m_width *= ratioX;
    m_space *= ratioX;
    for (qsizetype i = 0; i < m_outline.GetSize(); ++i) {
        geometry.MovePtMagnif(ratios, base, m_outline.ElementAt(i));
    }
    OutlineChanged();
}

void CJChar::MoveBy(double dx, double dy)
{
    // Shared by the moving operators and the position-only scaling, so that text point and outline
    // cannot drift apart.
    m_textPoint.Offset(dx, dy);
    for (qsizetype i = 0; i < m_outline.GetSize(); ++i) {
        m_outline.ElementAt(i).Offset(dx, dy);
    }
    OutlineChanged();
}

CJChar& CJChar::operator+=(const CDSize& d)
{
    MoveBy(d.CX(), d.CY());
    return *this;
}

CJChar& CJChar::operator-=(const CDSize& d)
{
    MoveBy(-d.CX(), -d.CY());
    return *this;
}

CJChar CJChar::operator+(const CDSize& d) const
{
    // Works on a full copy, outline and display data included, and leaves this element as it is.
    CJChar moved(*this);
    moved += d;
    return moved;
}

CJChar CJChar::operator-(const CDSize& d) const
{
    CJChar moved(*this);
    moved -= d;
    return moved;
}

// --- Picking --------------------------------------------------------------

BOOL CJChar::LineInRect(const CDRect& rect) const
{
    if (IsCharEmpty()) {
        return FALSE;
    }
    // Tests the stored bounding rectangle, which for rotated text is larger than the box itself.
    return CircumRectInRect(rect);
}

BOOL CJChar::LineOnRect(const CDRect& rect) const
{
    if (IsCharEmpty()) {
        return FALSE;
    }
    if (LineInRect(rect)) {
        return TRUE;
    }
    const CDCline outline(m_outline);
    // A small rectangle in the middle of a large text box crosses no edge, so the edge test below
    // would miss it. If no edge is crossed, the rectangle lies wholly inside or wholly outside,
    // and its centre decides which.
    if (outline.PtInCloseCline(rect.CenterPoint())) {
        return TRUE;
    }
    return outline.LineOnRect(rect);
}

// --- Record ---------------------------------------------------------------

void CJChar::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    // Base record and text point come before the marker in both layouts, so they can be read
    // before the layout is known. Any change of order must be made in the storing and the loading
    // half alike.
    m_textPoint.Serialize(ar);
    if (ar.IsStoring()) {
        // An element loaded from the older layout is written in the current one, and from then on
        // reports the current version.
        m_version = kDataVersion;
        ar << DataMarker() << static_cast<std::uint32_t>(m_version) << m_text;
        ar << m_height << m_width << m_space << m_lineSpace << m_rotAngle << m_slant;
        // The codes go out as 32-bit values, which fixes their size in the record whatever the
        // member types are.
        ar << static_cast<std::uint32_t>(m_basePt) << static_cast<std::uint32_t>(m_direct)
           << static_cast<std::uint32_t>(m_bold) << static_cast<std::uint32_t>(m_italic)
           << static_cast<std::uint32_t>(m_underline) << static_cast<std::uint32_t>(m_charset)
           << static_cast<std::uint32_t>(m_bkClip);
        ar.WriteCount(static_cast<quint64>(m_outline.GetSize()));
        for (CDPoint point : m_outline) {
            point.Serialize(ar);
        }
        return;
    }

    // The older layout has the text right after the text point; a first
    // string equal to the marker opens the current layout (compared where it
    // lies, so the marker costs no string of its own).
    if (ar.ReadStringUnlessEqual(DataMarker(), m_text)) {
        std::uint32_t version = 0;
        ar >> version >> m_text;
        m_version = version;
    } else {
        m_version = 0;
    }
    ar >> m_height >> m_width >> m_space >> m_lineSpace >> m_rotAngle >> m_slant;
    std::uint32_t basePt = 0, direct = 0, bold = 0, italic = 0, underline = 0, charset = 0;
    ar >> basePt >> direct >> bold >> italic >> underline >> charset;
    m_basePt = basePt;
    m_direct = direct;
    m_bold = static_cast<BOOL>(bold);
    m_italic = static_cast<BOOL>(italic);
    m_underline = static_cast<BOOL>(underline);
    m_charset = charset;
    // The older layout has no clip word. Reading one there would swallow bytes of the outline
    // count, so the flag keeps the value it had, FALSE in a newly constructed element.
    if (m_version >= 1) {
        std::uint32_t bkClip = 0;
        ar >> bkClip;
        m_bkClip = static_cast<BOOL>(bkClip);
    }
    // The count must fit the bytes left before the array grows.
    const quint64 count = ar.ReadCountChecked(kPointRecordBytes);
    m_outline.SetSize(static_cast<qsizetype>(count));
    for (qsizetype i = 0; i < m_outline.GetSize(); ++i) {
        // Display data is not part of the record; a layout has to supply it after loading.
        m_outline.ElementAt(i).Serialize(ar);
    }
    // The square follows from the text point alone: built when first read.
    LineElementsChanged();
}
