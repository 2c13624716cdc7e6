/*
 * Converts TEXT entities between DXF groups and members, and offers checked changes to single
 * values. Reading goes through the inherited ReadEntity, with ReadOwnGroup storing the groups of
 * this entity. Characters that code page 932 lacks are escaped only on writing and decoded on
 * reading, so m_value holds the real text in between. The Change methods refuse values outside
 * their range and leave the member as it was, while ReadOwnGroup stores flags and positions
 * without those checks.
 */
#include "dxf/CDxfText.h"

#include "dxf/CDxfFile.h"

#include "figures/geometry/Tolerance.h"
#include "platform/Codepage.h"

VRD_IMPLEMENT_DYNCREATE(CDxfText, CDxfEntities)

namespace {

// Takes a single step, so only inputs from -360 up to below 720 come into range: -30 gives 330 and
// 360 gives 0, but 725 gives 365 and -400 gives -40.
double NormalizeOnce(double degrees)
{
    if (degrees < 0.0) {
        return degrees + 360.0;
    }
    if (degrees >= 360.0) {
        return degrees - 360.0;
    }
    return degrees;
}

// The value with every character of the basic plane that code page 932
// cannot hold written as "\U+XXXX", the escape DXF readers decode, instead
// of the '?' the file would write in its place.
QString EscapedForCp932(const QString& value)
{
    // Most values convert whole: one conversion tells, and only a value that
    // gained a '?' is looked at character by character.
    if (Codepage::ToCp932(value).count('?') == value.count(QLatin1Char('?'))) {
        return value;
    }
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        // The 0x80 test comes first because a real '?' also converts to "?" and would be escaped.
        // Surrogates are left alone, since half a pair is no character by itself.
        if (c.unicode() >= 0x80 && !c.isSurrogate() && Codepage::ToCp932(QString(c)) == "?") {
            // Four hex digits, padded with zeros: code 0x00E9 becomes \U+00E9. toUpper changes
            // only the digits, as the prefix is already in capitals.
            escaped += QStringLiteral("\\U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Used for angles read from a file, where rounding can leave 0.00005 in place of 0. Values just
// below 360 are not touched.
double ZeroIfTiny(double value)
{
    return Geo::IsZero(value) ? 0.0 : value;
}

}  // namespace

BOOL CDxfText::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfText::IsDataEmpty() const
{
    return CDxfEntities::IsDataEmpty() || m_value.isEmpty();
}

BOOL CDxfText::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfText::Copy(const CDxfText& source)
{
    // Assigning an object to itself would change nothing, so the work is skipped.
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfText::Equals(const CDxfText& other) const
{
    return m_thickness == other.m_thickness && m_textPoint == other.m_textPoint && m_height == other.m_height &&
           m_value == other.m_value && m_rotAngle == other.m_rotAngle && m_scaleX == other.m_scaleX &&
           m_slant == other.m_slant && m_styleName == other.m_styleName && m_charFlag == other.m_charFlag &&
           m_horizonPos == other.m_horizonPos && m_positionPoint == other.m_positionPoint &&
           m_marker3 == other.m_marker3 && m_verticalPos == other.m_verticalPos && CDxfEntities::Equals(other);
}

BOOL CDxfText::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

void CDxfText::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 1:
        // Undoes the escapes that WriteDxfData puts into the value.
        m_value = DecodeUnicodeEscapes(TextOf(file));
        break;
    case 7:
        AssignSharedText(file, m_styleName);
        break;
    case 39:
        m_thickness = RealOf(file);
        break;
    case 40:
        m_height = RealOf(file);
        break;
    case 41:
        m_scaleX = RealOf(file);
        break;
    case 50:
        m_rotAngle = ZeroIfTiny(RealOf(file));
        break;
    case 51:
        m_slant = ZeroIfTiny(RealOf(file));
        break;
    case 71:
        m_charFlag = IntOf(file);
        break;
    case 72:
        m_horizonPos = IntOf(file);
        break;
    case 73:
        m_verticalPos = IntOf(file);
        break;
    case 100:
        // A marker that arrives here comes after the entity's own part has begun, which is why it
        // has a member of its own.
        AssignSharedText(file, m_marker3);
        break;
    // Has its own case so that the flag is set along with the X value; 21 and 31 of the same point
    // arrive through the default branch.
    case 11:
        m_hasPositionPoint = true;
        ReadPointGroup(file, 11, m_positionPoint);
        break;
    default:
        // Each reader reports whether it took the group, and || stops at the first that did. A
        // code none of them takes is passed over.
        ReadPointGroup(file, 10, m_textPoint) || ReadPointGroup(file, 11, m_positionPoint) ||
            ReadVectorGroup(file);
        break;
    }
}

BOOL CDxfText::WriteDxfData(CDxfFile* file)
{
    // The order of the calls is the order in the file. The second subclass marker must come
    // directly before 73, the place DXF gives it in a TEXT entity.
    return CDxfEntities::WriteDxfData(file) && file->WriteReal(39, m_thickness) &&
           WritePoint(file, 10, m_textPoint) && file->WriteReal(40, m_height) &&
           file->WriteString(1, EscapedForCp932(m_value)) &&
           file->WriteReal(50, m_rotAngle) && file->WriteReal(41, m_scaleX) && file->WriteReal(51, m_slant) &&
           file->WriteString(7, m_styleName.Text()) && file->WriteInt(71, m_charFlag) &&
           file->WriteInt(72, m_horizonPos) && WritePoint(file, 11, m_positionPoint) &&
           file->WriteString(100, m_marker3.Text()) && file->WriteInt(73, m_verticalPos);
}

void CDxfText::SetDxfText(const QString& handle, const QString& layerName, const CTriDPoint& textPoint,
                          double height, const QString& value)
{
    SetDxfEntities(handle, layerName);
    m_textPoint = textPoint;
    m_height = height;
    QString text = value;
    // A DXF value fills one line, so a line break inside it would shift all the code and value
    // pairs after it. Nothing is put in its place: "AB", CR, LF, "CD" becomes "ABCD".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    m_value = text;
}

BOOL CDxfText::ChangeThickness(double thickness)
{
    if (thickness < 0.0) {
        return 0;
    }
    m_thickness = thickness;
    return 1;
}

void CDxfText::ChangeRotAngle(double degrees)
{
    m_rotAngle = NormalizeOnce(degrees);
}

void CDxfText::ChangeSlant(double degrees)
{
    m_slant = NormalizeOnce(degrees);
}

BOOL CDxfText::ChangeScaleX(double scale)
{
    // Written as a negated test so that NaN is refused together with zero and negative factors.
    if (!(scale > 0.0)) {
        return 0;
    }
    m_scaleX = scale;
    return 1;
}

BOOL CDxfText::ChangeStyleName(const QString& name)
{
    if (name.isEmpty()) {
        return 0;
    }
    m_styleName = DxfSharedText::Recent(name);
    return 1;
}

BOOL CDxfText::ChangeCharFlag(LONG flag)
{
    // 2 and 4 are independent bits and 6 is both together; odd values and other bits are refused.
    if (flag != 0 && flag != 2 && flag != 4 && flag != 6) {
        return 0;
    }
    m_charFlag = flag;
    return 1;
}

BOOL CDxfText::ChangeHorizonPos(LONG position)
{
    if (position < 0 || position > 5) {
        return 0;
    }
    m_horizonPos = position;
    return 1;
}

BOOL CDxfText::ChangeVerticalPos(LONG position)
{
    if (position < 0 || position > 3) {
        return 0;
    }
    m_verticalPos = position;
    return 1;
}

void CDxfText::ChangePositionPoint(const CTriDPoint& point)
{
    m_positionPoint = point;
    // Marks the point as given, just as reading group 11 does.
    m_hasPositionPoint = true;
}
