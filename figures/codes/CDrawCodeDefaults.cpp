// The built-in entries of the code tables: the predefined colours, line
// types and line widths of the SXF standard under their SXF names (line type
// 16 and line width 10 are reserved entries), the dot-marker shapes and the
// arrow shapes. Shapes are in paper millimetres.

#include "figures/codes/CDrawCode.h"

#include "figures/geometry/CGeometry.h"

#include <initializer_list>

namespace {

// EstablishedColorCode gives a row its code by position, counted from 1: black is 1, white 8,
// deeppink 9 and darkgray 16. Inserting, removing or moving a row therefore renumbers the rows
// after it and changes what colour codes already in use stand for.
struct ColorRow {
    const char16_t* name;
    const char16_t* showName;
    UINT red, green, blue;
};

// The components all lie within 0 to 255, so CDrawColor::GetColor, which keeps the low byte of
// each, loses nothing of them.
const ColorRow kColors[] = {
    {u"black", u"黒", 0, 0, 0},
    {u"red", u"赤", 255, 0, 0},
    {u"green", u"緑", 0, 255, 0},
    {u"blue", u"青", 0, 0, 255},
    {u"yellow", u"黄色", 255, 255, 0},
    {u"magenta", u"マジェンタ", 255, 0, 255},
    {u"cyan", u"シアン", 0, 255, 255},
    {u"white", u"白", 255, 255, 255},
    {u"deeppink", u"牡丹", 192, 0, 128},
    {u"brown", u"茶", 192, 128, 64},
    {u"orange", u"橙", 255, 128, 0},
    {u"lightgreen", u"薄緑", 128, 192, 128},
    {u"lightblue", u"明青", 0, 128, 255},
    {u"lavender", u"青紫", 128, 64, 255},
    {u"lightgray", u"明灰", 192, 192, 192},
    {u"darkgray", u"暗灰", 128, 128, 128},
};

// The pitches member merely refers to its numbers. They live as long as kPenTypes because the
// braced lists stand in that table's own initializer; a row filled from a list local to a function
// would outlive its numbers.
struct PenTypeRow {
    const char16_t* name;
    const char16_t* showName;
    std::initializer_list<double> pitches;   // dash first; the segment count is their number
};

// The continuous line keeps the pattern 6.0, 0.0 (a dash with no gap).
const PenTypeRow kPenTypes[] = {
    {u"continuous", u"実線", {6.0, 0.0}},
    {u"dashed", u"破線", {6.0, 1.5}},
    {u"dashed spaced", u"跳び破線", {6.0, 6.0}},
    {u"long dashed dotted", u"一点長鎖線", {12.0, 1.5, 0.25, 1.5}},
    {u"long dashed double-dotted", u"二点長鎖線", {12.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"long dashed triplicate-dotted", u"三点長鎖線", {12.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dotted", u"点線", {0.25, 1.5}},
    {u"chain", u"一点鎖線", {12.0, 1.5, 3.5, 1.5}},
    {u"chain double dash", u"二点鎖線", {12.0, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {u"dashed dotted", u"一点短鎖線", {6.0, 1.5, 0.25, 1.5}},
    {u"double-dashed dotted", u"一点二短鎖線", {6.0, 1.5, 6.0, 1.5, 0.25, 1.5}},
    {u"dashed double-dotted", u"二点短鎖線", {6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed double-dotted", u"二点二短鎖線", {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dashed triplicate-dotted", u"三点短鎖線", {6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed triplicate-dotted", u"三点二短鎖線",
     {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"non-definition", u"予約", {0.001, 0.001}},
};

// Position gives the code here too: 0.13mm is 1 and 0.35mm is 4.
struct PenWidthRow {
    const char16_t* name;
    double width;   // millimetres
};

// The reserved row gets code 10 by standing last; a row put in front of it would push it to 11.
const PenWidthRow kPenWidths[] = {
    {u"0.13mm", 0.13}, {u"0.18mm", 0.18}, {u"0.25mm", 0.25}, {u"0.35mm", 0.35}, {u"0.5mm", 0.5},
    {u"0.7mm", 0.7},   {u"1mm", 1.0},     {u"1.4mm", 1.4},   {u"2mm", 2.0},     {u"予約", 0.001},
};

// Size of the dot markers and of the arrows' boxes and dots.
constexpr double kMarkerRadius = 1.25;
// Radius of the dot marker alone; the dots of the arrows take kMarkerRadius.
constexpr double kDotRadius = 0.5;
// Arrowheads are 7.5 long and 2.5 wide.
constexpr double kArrowLength = 7.5;
// Half the diagonal of the slash and the radius of the integral's arcs.
constexpr double kSlashHalf = 1.7678;

// No length is passed, so the text is read up to its terminating zero, which string literals have.
QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// (radius, 0) turned about the origin by the angle in degrees, computed as
// the geometry calculator rotates (so R(90) has an x of about 7.7e-17).
CDPoint Rotated(const CDPoint& point, double angle)
{
    // RotatePoint turns the point it is given, so a copy goes in and the caller's point keeps its
    // place. The triangle relies on this when it turns the same top twice.
    CDPoint result(point);
    CGeometry().RotatePoint(angle, CDPoint(0.0, 0.0), result);
    return result;
}

CDPoint OnMarkerCircle(double angle)
{
    return Rotated(CDPoint(kMarkerRadius, 0.0), angle);
}

CDotSlineArray Segments(std::initializer_list<CDSline> lines)
{
    CDotSlineArray segments;
    for (const CDSline& line : lines) {
        segments.Add(line);
    }
    return segments;
}

// Nothing closes the line here: a closed outline has to repeat its first point at the end, as
// closedArrow and box do.
CDCline Polyline(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& point : points) {
        array.Add(point);
    }
    return CDCline(array);
}

}  // namespace

void CDrawCode::EstablishedColorCode()
{
    // Starting from an empty table drops whatever was stored before, including entries beyond the
    // built-in codes.
    m_colors.RemoveAll();
    UINT code = 1;
    for (const ColorRow& row : kColors) {
        m_colors[code++] = CDrawColor(Text(row.name), Text(row.showName), row.red, row.green, row.blue);
    }
}

// Codes follow the row order from 1, so continuous is 1, dashed dotted 10 and the reserved type
// 16.
void CDrawCode::EstablishedPnTypCode()
{
    m_penTypes.RemoveAll();
    UINT code = 1;
    for (const PenTypeRow& row : kPenTypes) {
        // Declared inside the loop so that each line type starts with no pitches; outside it, the
        // pattern of one row would run on into the next.
        CPitchArray pitches;
        for (double pitch : row.pitches) {
            pitches.Add(pitch);
        }
        // The segment count is taken from the array and so cannot disagree with it: dashed dotted
        // passes 4 with 6.0, 1.5, 0.25, 1.5.
        m_penTypes[code++] = CDrawPenType(Text(row.name), Text(row.showName),
                                          static_cast<UINT>(pitches.GetSize()), pitches);
    }
}

void CDrawCode::EstablishedPnWdtCode()
{
    m_penWidths.RemoveAll();
    UINT code = 1;
    for (const PenWidthRow& row : kPenWidths) {
        m_penWidths[code++] = CDrawPenWidth(Text(row.name), row.width);
    }
}

void CDrawCode::EstablishedDotMkCode()
{
    m_dotShapes.RemoveAll();
    const double r = kMarkerRadius;
    // One shape object is refilled for each marker, so it has to be stored under its code before
    // the next SetDotShape call.
    CDotShape shape;

    // Three diameters of the marker circle, 60 degrees apart. The ends come from a rotation, so
    // the upright one has an x very near zero but not exactly zero.
    shape.SetDotShape(QStringLiteral("asterisk"), QStringLiteral("アスタリスク"),
                      Segments({CDSline(OnMarkerCircle(210.0), OnMarkerCircle(30.0)),
                                CDSline(OnMarkerCircle(270.0), OnMarkerCircle(90.0)),
                                CDSline(OnMarkerCircle(150.0), OnMarkerCircle(330.0))}));
    m_dotShapes[1] = shape;

    shape.SetDotShape(QStringLiteral("circle"), QStringLiteral("円"), CDCircle(0.0, 0.0, r));
    m_dotShapes[2] = shape;

    shape.SetDotShape(QStringLiteral("dot"), QStringLiteral("点"), CDCircle(0.0, 0.0, kDotRadius));
    m_dotShapes[3] = shape;

    // Written with plain coordinates, not OnMarkerCircle, so both arms lie exactly on the axes.
    shape.SetDotShape(QStringLiteral("plus"), QStringLiteral("プラス"),
                      Segments({CDSline(-r, 0.0, r, 0.0), CDSline(0.0, -r, 0.0, r)}));
    m_dotShapes[4] = shape;

    // The sides are 2.5 long, so the corners lie about 1.77 from the centre, outside the circle
    // the other markers keep to.
    shape.SetDotShape(QStringLiteral("square"), QStringLiteral("四角"),
                      Segments({CDSline(-r, r, r, r), CDSline(r, -r, r, r), CDSline(-r, -r, r, -r),
                                CDSline(-r, -r, -r, r)}));
    m_dotShapes[5] = shape;

    // An equilateral triangle on the marker circle. Since 1.25 * cos 120 = -0.625 and 1.25 * sin
    // 120 is about 1.083, the lower corners lie at y -0.625 and x about -1.083 and 1.083.
    const CDPoint top(0.0, r);
    const CDPoint left = Rotated(top, 120.0);
    const CDPoint right = Rotated(top, 240.0);
    shape.SetDotShape(QStringLiteral("triangle"), QStringLiteral("三角"),
                      Segments({CDSline(left, top), CDSline(left, right), CDSline(top, right)}));
    m_dotShapes[6] = shape;

    // The diagonals are diameters, so the ends lie 1.25 from the centre and reach about 0.884
    // along each axis.
    shape.SetDotShape(QStringLiteral("X"), QStringLiteral("クロス"),
                      Segments({CDSline(OnMarkerCircle(225.0), OnMarkerCircle(45.0)),
                                CDSline(OnMarkerCircle(135.0), OnMarkerCircle(315.0))}));
    m_dotShapes[7] = shape;
}

void CDrawCode::EstablishedArrowCode()
{
    m_arrows.RemoveAll();
    // The arrowheads have their tip at this point and extend towards negative x, while the boxes,
    // dots and slash are centred on it.
    const CDPoint datum(0.0, 0.0);
    const double r = kMarkerRadius;
    const double l = kArrowLength;
    const CDCline closedArrow = Polyline({CDPoint(0.0, 0.0), CDPoint(-l, r), CDPoint(-l, -r), CDPoint(0.0, 0.0)});
    const CDCline box = Polyline({CDPoint(-r, -r), CDPoint(r, -r), CDPoint(r, r), CDPoint(-r, r), CDPoint(-r, -r)});
    const CDCircle dot(0.0, 0.0, r);
    // The arcs have radius 1.7678 and centres that far to the left and right of the datum, so
    // their circles touch exactly there and the two halves of the sign meet.
    const CDArc lowerArc(-kSlashHalf, 0.0, kSlashHalf, 0, 270.0, 90.0);
    const CDArc upperArc(kSlashHalf, 0.0, kSlashHalf, 0, 90.0, 90.0);

    // Rows carry their code because the polyline codes have gaps: 3, 4 and 7 are circles and 8 is
    // the pair of arcs.
    struct PolylineRow {
        UINT code;
        const char16_t* name;
        const char16_t* showName;
        CDCline polyline;
        // In both tables 0 goes with unpainted shapes, 1 with blanked and 2 with filled ones.
        // Codes 1, 6 and 11 share closedArrow, so apart from the names this value alone tells them
        // apart.
        UINT paintCode;
    };
    const PolylineRow polylines[] = {
        {1, u"blanked arrow", u"白抜矢", closedArrow, 1},
        {2, u"blanked box", u"白抜矩形", box, 1},
        {5, u"filled box", u"塗潰矩形", box, 2},
        {6, u"filled arrow", u"塗潰矢", closedArrow, 2},
        {9, u"open arrow", u"開矢", Polyline({CDPoint(-l, r), CDPoint(0.0, 0.0), CDPoint(-l, -r)}), 0},
        {10, u"slash", u"ｽﾗｯｼｭ", Polyline({CDPoint(-kSlashHalf, -kSlashHalf), CDPoint(kSlashHalf, kSlashHalf)}), 0},
        {11, u"unfilled arrow", u"閉矢", closedArrow, 0},
        {12, u"open arrow2", u"片開矢1", Polyline({CDPoint(0.0, 0.0), CDPoint(-l, -r)}), 0},
        {13, u"open arrow3", u"片開矢2", Polyline({CDPoint(-l, r), CDPoint(0.0, 0.0)}), 0},
        // A present polyline 0.0001 mm long: draws next to nothing.
        {14, u"not arrow", u"なし", Polyline({CDPoint(-0.0001, 0.0), CDPoint(0.0, 0.0)}), 0},
    };
    // No geometry is needed in a row, as all three circles use the same dot.
    struct CircleRow {
        UINT code;
        const char16_t* name;
        const char16_t* showName;
        UINT paintCode;
    };
    const CircleRow circles[] = {
        {3, u"blanked dot", u"白抜丸", 1},
        {4, u"dimension origin", u"標準丸", 0},
        {7, u"filled dot", u"塗潰丸", 2},
    };

    // Stored in code order.
    CArrowShape arrow;
    // Each code from 1 to 14 is found in exactly one place: a polyline row, a circle row or the
    // branch for 8. A row with a higher code would be skipped unless the bound grows too.
    for (UINT code = 1; code <= 14; ++code) {
        for (const PolylineRow& row : polylines) {
            if (row.code == code) {
                arrow.SetArrowShape(Text(row.name), Text(row.showName), datum, row.polyline, row.paintCode);
                m_arrows[code] = arrow;
            }
        }
        for (const CircleRow& row : circles) {
            if (row.code == code) {
                arrow.SetArrowShape(Text(row.name), Text(row.showName), datum, dot, row.paintCode);
                m_arrows[code] = arrow;
            }
        }
        // Two arcs fit neither row type, so this symbol is set directly.
        if (code == 8) {
            arrow.SetArrowShape(QStringLiteral("integral symbol"), QStringLiteral("ｲﾝﾃｸﾞﾗﾙ"), datum, lowerArc, upperArc);
            m_arrows[code] = arrow;
        }
    }
}
