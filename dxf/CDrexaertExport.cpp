// The export driver and the conversion of figure elements into ENTITIES
// records and block contents.

#include "dxf/DxfExport.h"

#include "dxf/CDxfArc.h"
#include "dxf/CDxfCircle.h"
#include "dxf/CDxfEllipse.h"
#include "dxf/CDxfInsert.h"
#include "dxf/CDxfLeader.h"
#include "dxf/CDxfLine.h"
#include "dxf/CDxfLwPolyline.h"
#include "dxf/CDxfMText.h"
#include "dxf/CDxfPoint.h"
#include "dxf/CDxfSolid.h"
#include "dxf/CDxfText.h"
#include "platform/Numbers.h"

#include <QStringList>

#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

// Characters of one MTEXT chunk: DXF lines of old readers stay under 255
// bytes, and a CP932 character takes at most two.
constexpr qsizetype kMTextChunkChars = 120;

// Brings an angle in degrees into [0, 360) by one step, as the records expect.
double OneTurnStep(double degrees)
{
    if (degrees < 0.0) {
        return degrees + 360.0;
    }
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

// The offset from a text's reference point to the corner a record anchors
// at, for base positions 1 (bottom left) to 9 (top right), before rotation.
CDPoint CornerOffset(UINT basePosition, double length, double height, bool upperCorner)
{
    if (basePosition < 1 || basePosition > 9) {
        return CDPoint(0.0, 0.0);
    }
    const UINT column = (basePosition - 1) % 3;
    const UINT row = (basePosition - 1) / 3;
    const double dx = -length * 0.5 * column;
    const double dy = upperCorner ? height - height * 0.5 * row : -height * 0.5 * row;
    return CDPoint(dx, dy);
}

// The offset turned by the text's rotation: the corner turns with the text.
// A text is laid out and drawn turned by whole tenths of a degree about its
// reference point, so the offset turns by the same rounded angle: with the
// exact angle, the corner of a long text at 2.86 degrees lands 0.1 off the
// box it is drawn in (0.035 degrees over 166 units), and the text read back
// at that corner moves by as much.
CTriDPoint RotatedCorner(const CJChar& text, const CDPoint& offset)
{
    const double radians = Numbers::RoundHalfUp(text.RotAngle() * 10.0) / 10.0 * kPi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return CTriDPoint(text.PtText().X() + offset.X() * c - offset.Y() * s,
                      text.PtText().Y() + offset.X() * s + offset.Y() * c, 0.0);
}

CTriDPoint Tri(const CDPoint& point) { return CTriDPoint(point.X(), point.Y(), 0.0); }

// The value split into chunks, never between a backslash and what it
// escapes nor inside a surrogate pair (readers that split at "\P" per chunk
// would lose the line break).
QStringList MTextChunks(const QString& value)
{
    QStringList chunks;
    qsizetype start = 0;
    while (value.size() - start > kMTextChunkChars) {
        qsizetype end = start + kMTextChunkChars;
        while (end > start + 1 && (value.at(end - 1) == QLatin1Char('\\') || value.at(end - 1).isHighSurrogate())) {
            --end;
        }
        chunks.append(value.mid(start, end - start));
        start = end;
    }
    chunks.append(value.mid(start));
    return chunks;
}

bool IsMultiLine(const CJChar& text)
{
    return text.CharData().contains(QLatin1Char('\n')) || text.CharData().contains(QLatin1Char('\r'));
}

}  // namespace

void CDrexaert::ConvertVrdToDxf()
{
    Export(*this).Run();
}

QString CDrexaert::Export::MTextValue(const QString& text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString value;
    value.reserve(normalized.size() + 8);
    for (const QChar ch : normalized) {
        if (ch == QLatin1Char('\n')) {
            value += QStringLiteral("\\P");
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            value += QLatin1Char('\\');
            value += ch;
        } else {
            value += ch;
        }
    }
    return value;
}

void CDrexaert::Export::SetColorAndType(const CFigureData& figure, CDxfEntities& record, bool withLineType) const
{
    LONG color = 8;
    SearchDxfColorNumber(&figure, color);
    record.ChangeColorNumber(color);
    if (withLineType) {
        QString name;
        SearchDxfLtypeName(&figure, name);
        record.ChangePenTypeName(name);
    }
}

// --- The entity pass ---

template <class T>
void CDrexaert::Export::ConvertKind(EntityList& out)
{
    ForEach<T>([this, &out](UINT id, const T& element) {
        if (m_idsInBlocks.contains(id)) {
            return;
        }
        if constexpr (std::is_same_v<T, CCompFigure> || std::is_same_v<T, CLineMeasure> ||
                      std::is_same_v<T, CAngleMeasure> || std::is_same_v<T, CRadiusMeasure> ||
                      std::is_same_v<T, CDiametMeasure>) {
            ConvertInsert(element, id, out);
        } else {
            ConvertElement(element, out, Place::topLevel);
        }
    });
}

void CDrexaert::Export::ConvertEntities()
{
    EntityList& out = m_model.entities;
    ConvertKind<CDotMarker>(out);
    ConvertKind<CDSline>(out);
    ConvertKind<CDCline>(out);
    ConvertKind<CDCircle>(out);
    ConvertKind<CDArc>(out);
    ConvertKind<CDEllipse>(out);
    ConvertKind<CDEllipseArc>(out);
    ConvertKind<CJChar>(out);
    ConvertKind<CCompFigure>(out);
    ConvertKind<CLineMeasure>(out);
    ConvertKind<CAngleMeasure>(out);
    ConvertKind<CRadiusMeasure>(out);
    ConvertKind<CDiametMeasure>(out);
    ConvertKind<CDrawerLine>(out);
    ConvertKind<CHatchPaint>(out);
    ConvertLooseOutlines(out);
}

// --- Element conversions ---

bool CDrexaert::Export::ConvertElement(const CDotMarker& element, EntityList& out, Place)
{
    QString layer;
    if (element.IsDotMarkerEmpty() || !LayerName(element, layer)) {
        return false;
    }
    auto record = std::make_unique<CDxfPoint>();
    record->SetDxfPoint(TakeHandle(), layer, Tri(element.PlotPt()), 0.0, 0.0);
    SetColorAndType(element, *record, true);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertElement(const CDSline& element, EntityList& out, Place)
{
    // A line whose ends meet is written as it stands: it was read so, and
    // a reader gets back what the drawing holds.
    QString layer;
    if (!LayerName(element, layer)) {
        return false;
    }
    auto record = std::make_unique<CDxfLine>();
    record->SetDxfLine(TakeHandle(), layer, Tri(element.StartPt()), Tri(element.EndPt()), 0.0);
    SetColorAndType(element, *record, true);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertElement(const CDCline& element, EntityList& out, Place)
{
    QString layer;
    CDPointArray points;
    if (element.IsClineEmpty() || !LayerName(element, layer) || !element.LinePts(points) || points.IsEmpty()) {
        return false;
    }
    CArray<CDPoint> vertices;
    vertices.SetSize(points.GetSize());
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        vertices[i] = points[i];
    }
    auto record = std::make_unique<CDxfLwPolyline>();
    record->SetDxfLwPolyline(TakeHandle(), layer, static_cast<LONG>(vertices.GetSize()), vertices, 0);
    SetColorAndType(element, *record, true);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertCircle(const CDCircle& circle, EntityList& out)
{
    QString layer;
    if (circle.IsCircleEmpty() || !LayerName(circle, layer)) {
        return false;
    }
    auto record = std::make_unique<CDxfCircle>();
    record->SetDxfCircle(TakeHandle(), layer, Tri(circle.CenterPt()), circle.Radius(), 0.0);
    SetColorAndType(circle, *record, true);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertElement(const CDCircle& element, EntityList& out, Place)
{
    return ConvertCircle(element, out);
}

bool CDrexaert::Export::ConvertElement(const CDArc& element, EntityList& out, Place)
{
    QString layer;
    if (element.IsArcEmpty() || !LayerName(element, layer)) {
        return false;
    }
    double start = element.StartAngle();
    double sweep = element.SweepAngle();
    // A sweep of a whole turn is a circle: an ARC whose end equals its start
    // reads as empty.
    if (std::fabs(sweep) >= 360.0) {
        return ConvertCircle(element, out);
    }
    // A clockwise sweep draws the same points as the counter-clockwise one
    // from its end.
    if (sweep < 0.0) {
        start += sweep;
        sweep = -sweep;
    }
    double end = start + sweep;
    while (end >= 360.0) {
        end -= 360.0;
    }
    auto record = std::make_unique<CDxfArc>();
    record->SetDxfArc(TakeHandle(), layer, Tri(element.CenterPt()), element.Radius(), OneTurnStep(start),
                      OneTurnStep(end), 0.0);
    SetColorAndType(element, *record, true);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertEllipse(const CDEllipse& ellipse, double beginParameter, double endParameter,
                                       EntityList& out)
{
    QString layer;
    if (!LayerName(ellipse, layer)) {
        return false;
    }
    double major = ellipse.RadiusX();
    double minor = ellipse.RadiusY();
    double rotation = ellipse.RotAngle();
    const bool fullEllipse = beginParameter == 0.0 && endParameter == 2.0 * kPi;
    // DXF holds ratios up to 1 only: with the Y radius the larger, the major
    // axis turns a quarter and the parameters shift back by as much, so the
    // same points are drawn.
    if (minor > major) {
        std::swap(major, minor);
        rotation += 90.0;
        if (!fullEllipse) {
            beginParameter -= kPi * 0.5;
            endParameter -= kPi * 0.5;
        }
    }
    const double radians = rotation * kPi / 180.0;
    const CTriDPoint axis(major * std::cos(radians), major * std::sin(radians), 0.0);
    auto record = std::make_unique<CDxfEllipse>();
    record->SetDxfEllipse(TakeHandle(), layer, Tri(ellipse.CenterPt()), axis, minor / major, beginParameter,
                          endParameter);
    SetColorAndType(ellipse, *record, true);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertElement(const CDEllipse& element, EntityList& out, Place)
{
    if (element.IsEllipseEmpty()) {
        return false;
    }
    return ConvertEllipse(element, 0.0, 2.0 * kPi, out);
}

bool CDrexaert::Export::ConvertElement(const CDEllipseArc& element, EntityList& out, Place)
{
    if (element.IsEllipseArcEmpty()) {
        return false;
    }
    // A clockwise arc covers the counter-clockwise way from its end to its
    // start, which is how DXF holds it.
    const bool clockwise = element.GetDirection() != 0;
    const double from = clockwise ? element.EndAngle() : element.StartAngle();
    const double to = clockwise ? element.StartAngle() : element.EndAngle();
    return ConvertEllipse(element, from * kPi / 180.0, to * kPi / 180.0, out);
}

bool CDrexaert::Export::FillMText(const CJChar& text, const QString& handle, CDxfMText& record) const
{
    QString layer;
    if (text.IsCharEmpty() || !LayerName(text, layer)) {
        return false;
    }
    const double scale = m_converter.m_drawScale;
    // A mirrored text has a negative height or width; MTEXT has no mirror
    // flags, and a height of 0 or less no reader accepts.
    const double height = std::fabs(text.Height() * scale);
    const double length = std::fabs(text.CharLength(100, static_cast<UINT>(scale > 0 ? scale : 0)) / 100.0);
    const double radians = text.RotAngle() * kPi / 180.0;
    const CTriDPoint direction(std::cos(radians), std::sin(radians), 0.0);
    // Anchored at the text's own reference point with the matching
    // attachment, so a reader places it as the drawing does.
    const LONG attachment = static_cast<LONG>(VrdBasePosToDxfAttachPt(text.BasePt()));
    record.SetDxfMText(handle, layer, Tri(text.PtText()), height, length, attachment, 1,
                       MTextChunks(MTextValue(text.CharData())), QStringLiteral("STANDARD"), direction);
    SetColorAndType(text, record, false);
    return true;
}

bool CDrexaert::Export::ConvertElement(const CJChar& element, EntityList& out, Place)
{
    QString layer;
    if (element.IsCharEmpty() || !LayerName(element, layer)) {
        return false;
    }
    if (IsMultiLine(element)) {
        auto record = std::make_unique<CDxfMText>();
        if (!FillMText(element, HandleText(), *record)) {
            return false;
        }
        TakeHandle();
        out.push_back(std::move(record));
        return true;
    }
    const double scale = m_converter.m_drawScale;
    // A negative width mirrors the text in X, a negative height upside
    // down: DXF holds positive sizes and says so in the generation flags.
    const bool backward = element.Width() < 0.0;
    const bool upsideDown = element.Height() < 0.0;
    const double height = std::fabs(element.Height() * scale);
    const double length = std::fabs(element.CharLength(100, static_cast<UINT>(scale > 0 ? scale : 0)) / 100.0);
    const CTriDPoint corner = RotatedCorner(element, CornerOffset(element.BasePt(), length, height, false));
    auto record = std::make_unique<CDxfText>();
    record->SetDxfText(TakeHandle(), layer, corner, height, element.CharData());
    record->ChangeRotAngle(element.RotAngle());
    if (element.Height() != 0.0 && std::fabs(element.Width() / element.Height()) > 0.0) {
        record->ChangeScaleX(std::fabs(element.Width() / element.Height()));
    }
    record->ChangeCharFlag((backward ? 2 : 0) | (upsideDown ? 4 : 0));
    // Any base position but the bottom left is written as the
    // justification with the reference point as the second alignment
    // point, which readers place the text by; the first alignment point is
    // the corner for readers that ignore the justification.
    const UINT base = element.BasePt();
    if (base >= 2 && base <= 9) {
        const UINT column = (base - 1) % 3;
        const UINT row = (base - 1) / 3;
        record->ChangeHorizonPos(static_cast<LONG>(column));
        record->ChangeVerticalPos(row == 0 ? 0 : static_cast<LONG>(row + 1));
        record->ChangePositionPoint(Tri(element.PtText()));
    }
    SetColorAndType(element, *record, false);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertElement(const CDrawerLine& element, EntityList& out, Place)
{
    QString layer;
    CDPointArray points;
    if (element.IsDrawerLineEmpty() || !LayerName(element, layer) || !element.DrawerLine().LinePts(points)) {
        return false;
    }
    CArray<CTriDPoint> vertices;
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        vertices.Add(Tri(points[i]));
    }
    // A leader with a text is annotated by an MTEXT (creation flag 0 and the
    // MTEXT's handle); one without is a leader of its own (flag 3): the line
    // and its arrow are written either way.
    const QString leaderHandle = TakeHandle();
    auto text = std::make_unique<CDxfMText>();
    const bool withText = FillMText(element.DrawerValue(), HandleText(), *text);
    auto leader = std::make_unique<CDxfLeader>();
    leader->SetDxfLeader(leaderHandle, layer, QStringLiteral("STANDARD"), static_cast<LONG>(vertices.GetSize()),
                         vertices, 1, 0, withText ? 0 : 3);
    SetColorAndType(element, *leader, true);
    if (withText) {
        leader->ChangeAnnotationHandle(text->GetHandleNumber());
    }
    out.push_back(std::move(leader));
    if (withText) {
        TakeHandle();
        out.push_back(std::move(text));
    }
    return true;
}

namespace {

// The corners of an outline without the point that closes it and without
// points that repeat the one before.
std::vector<CDPoint> Corners(const CDPointArray& points)
{
    std::vector<CDPoint> corners;
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        if (corners.empty() || !(points[i] == corners.back())) {
            corners.push_back(points[i]);
        }
    }
    if (corners.size() > 1 && corners.front() == corners.back()) {
        corners.pop_back();
    }
    return corners;
}

// Tiles of three or four points: an outline of three or four corners is
// one tile (one fill stays one SOLID); a larger one fans out from the last
// point before the closing point of the outline.
std::vector<std::vector<CDPoint>> SolidTiles(const CDPointArray& points)
{
    std::vector<std::vector<CDPoint>> tiles;
    const std::vector<CDPoint> corners = Corners(points);
    if (corners.size() == 3 || corners.size() == 4) {
        // SOLID corners run first, second, fourth, third around the outline.
        std::vector<CDPoint> tile{corners[0], corners[1], corners[corners.size() - 1]};
        if (corners.size() == 4) {
            tile.push_back(corners[2]);
        }
        tiles.push_back(std::move(tile));
        return tiles;
    }
    const qsizetype count = points.GetSize();
    if (count < 3) {
        return tiles;
    }
    const qsizetype apex = count - 2;
    for (qsizetype i = 2;; i += 2) {
        std::vector<CDPoint> tile{points[i - 2], points[i - 1], points[apex]};
        if (i < apex) {
            tile.push_back(points[i]);
        }
        tiles.push_back(std::move(tile));
        if (!(i < apex)) {
            break;
        }
    }
    return tiles;
}

}  // namespace

bool CDrexaert::Export::ConvertElement(const CHatchPaint& element, EntityList& out, Place)
{
    QString layer;
    if (element.IsHatchingPaintEmpty() || !LayerName(element, layer)) {
        return false;
    }
    const CCompoundCurve* frame = Find<CCompoundCurve>(element.GetFrameShapeID());
    if (frame == nullptr) {
        return false;
    }
    CDPointArray points;
    CDCline polyline;
    CDCircle circle;
    if (frame->GetCompoundCurve(polyline)) {
        if (polyline.IsClineEmpty()) {
            return true;
        }
        polyline.LinePts(points);
    } else if (frame->GetCompoundCurve(circle)) {
        if (circle.IsCircleEmpty()) {
            return true;
        }
        for (int step = 0; step <= 36; ++step) {
            const double radians = (step % 36) * 10.0 * kPi / 180.0;
            points.Add(CDPoint(circle.CenterPtX() + circle.Radius() * std::cos(radians),
                               circle.CenterPtY() + circle.Radius() * std::sin(radians)));
        }
    } else {
        return false;
    }
    for (const std::vector<CDPoint>& tile : SolidTiles(points)) {
        auto solid = std::make_unique<CDxfSolid>();
        const CTriDPoint fourth = Tri(tile.size() == 4 ? tile[3] : tile[2]);
        solid->SetDxfSolid(TakeHandle(), layer, Tri(tile[0]), Tri(tile[1]), Tri(tile[2]), fourth, 0.0);
        SetColorAndType(element, *solid, false);
        out.push_back(std::move(solid));
    }
    return true;
}

// A solid fill's frame is the fill's own edge; any other outline has no
// entity of its own and is written as its polylines, arcs and elliptic
// arcs, on the outline's layer in its colour, line type and width.
void CDrexaert::Export::ConvertLooseOutlines(EntityList& out)
{
    QSet<UINT> frames;
    ForEach<CHatchPaint>([&frames](UINT, const CHatchPaint& fill) { frames.insert(fill.GetFrameShapeID()); });
    ForEach<CCompoundCurve>([&](UINT id, const CCompoundCurve& outline) {
        if (frames.contains(id) || m_idsInBlocks.contains(id)) {
            return;
        }
        auto convertPart = [&](auto part) {
            part.SetAllAttribute(outline.LayerCode(), outline.ColorCode(), outline.TypeCode(), outline.WidthCode(),
                                 part.FontCode(), 0);
            ConvertElement(part, out, Place::topLevel);
        };
        for (qsizetype i = 0; i < outline.Polylines().GetSize(); ++i) {
            convertPart(outline.Polylines().GetAt(i));
        }
        for (qsizetype i = 0; i < outline.Arcs().GetSize(); ++i) {
            convertPart(outline.Arcs().GetAt(i));
        }
        for (qsizetype i = 0; i < outline.EllipseArcs().GetSize(); ++i) {
            convertPart(outline.EllipseArcs().GetAt(i));
        }
    });
}

bool CDrexaert::Export::ConvertInsert(const CCompFigure& figure, UINT id, EntityList& out)
{
    QString layer;
    const auto block = m_blockOfId.constFind(id);
    if (figure.IsCompFigureEmpty() || block == m_blockOfId.constEnd() || !LayerName(figure, layer)) {
        return false;
    }
    // The block holds the members where the drawing has them (a figure's
    // placement is already applied to its members), so the INSERT stands at
    // the origin unscaled and every member lands where it was.
    auto record = std::make_unique<CDxfInsert>();
    record->SetDxfInsert(TakeHandle(), layer, block.value(), CTriDPoint(0.0, 0.0, 0.0), 0, 1.0, 1.0, 1.0, 0.0, 1, 1,
                         0.0, 0.0);
    out.push_back(std::move(record));
    return true;
}

bool CDrexaert::Export::ConvertInsert(const CFigureData& measure, UINT id, EntityList& out)
{
    QString layer;
    const auto block = m_blockOfId.constFind(id);
    if (measure.IsDataEmpty() || block == m_blockOfId.constEnd() || !LayerName(measure, layer)) {
        return false;
    }
    auto record = std::make_unique<CDxfInsert>();
    record->SetDxfInsert(TakeHandle(), layer, block.value(), CTriDPoint(0.0, 0.0, 0.0), 0, 1.0, 1.0, 1.0, 0.0, 1, 1,
                         0.0, 0.0);
    out.push_back(std::move(record));
    return true;
}

// --- Block contents ---

// A dimension leaves the lines it does not draw empty: they are no part of it.
void CDrexaert::Export::ConvertMeasureLine(const CDSline& line, EntityList& out)
{
    if (!line.IsSlineEmpty()) {
        ConvertElement(line, out, Place::inBlock);
    }
}

void CDrexaert::Export::ConvertMeasureContents(const CLineMeasure& measure, EntityList& out)
{
    ConvertMeasureLine(measure.MeasureLine(), out);
    ConvertMeasureLine(measure.AssistLine1(), out);
    ConvertMeasureLine(measure.AssistLine2(), out);
    ConvertElement(measure.MeasureValue(), out, Place::inBlock);
}

void CDrexaert::Export::ConvertMeasureContents(const CAngleMeasure& measure, EntityList& out)
{
    ConvertElement(measure.MeasureArc(), out, Place::inBlock);
    ConvertMeasureLine(measure.AssistLine1(), out);
    ConvertMeasureLine(measure.AssistLine2(), out);
    ConvertElement(measure.MeasureValue(), out, Place::inBlock);
}

void CDrexaert::Export::ConvertMeasureContents(const CRadiusMeasure& measure, EntityList& out)
{
    ConvertMeasureLine(measure.MeasureLine(), out);
    ConvertElement(measure.MeasureValue(), out, Place::inBlock);
}

void CDrexaert::Export::ConvertMeasureContents(const CDiametMeasure& measure, EntityList& out)
{
    ConvertMeasureLine(measure.MeasureLine(), out);
    ConvertElement(measure.MeasureValue(), out, Place::inBlock);
}

template <class T>
bool CDrexaert::Export::ConvertMemberOf(UINT id, EntityList& out)
{
    const T* element = Find<T>(id);
    if (element == nullptr) {
        return false;
    }
    if constexpr (std::is_same_v<T, CLineMeasure> || std::is_same_v<T, CAngleMeasure> ||
                  std::is_same_v<T, CRadiusMeasure> || std::is_same_v<T, CDiametMeasure>) {
        ConvertMeasureContents(*element, out);
    } else if constexpr (!std::is_same_v<T, CDSpline>) {
        ConvertElement(*element, out, Place::inBlock);
    }
    return true;
}

void CDrexaert::Export::ConvertCompoundContents(const CCompFigure& figure, UINT id, EntityList& out)
{
    if (figure.IsCompFigureEmpty()) {
        return;
    }
    CUIntArray members;
    figure.ElementDataID(members);
    std::vector<UINT> work(members.GetData(), members.GetData() + members.GetSize());
    // Each member is written once, and a figure met again on its own chain
    // (one that contains itself) is not expanded again.
    QSet<UINT> seen{id};
    for (size_t i = 0; i < work.size(); ++i) {
        const UINT member = work[i];
        if (seen.contains(member)) {
            continue;
        }
        seen.insert(member);
        // A data ID lives in one map only, so the order of the lookups
        // decides nothing. A nested figure has no block or INSERT of its
        // own: its members go straight into this block.
        if (const CCompFigure* nested = Find<CCompFigure>(member)) {
            CUIntArray inner;
            nested->ElementDataID(inner);
            work.insert(work.end(), inner.GetData(), inner.GetData() + inner.GetSize());
            m_idsInBlocks.insert(member);
            continue;
        }
        const bool found = ConvertMemberOf<CDotMarker>(member, out) || ConvertMemberOf<CDSline>(member, out) ||
                           ConvertMemberOf<CDCline>(member, out) || ConvertMemberOf<CDCircle>(member, out) ||
                           ConvertMemberOf<CDArc>(member, out) || ConvertMemberOf<CDEllipse>(member, out) ||
                           ConvertMemberOf<CDEllipseArc>(member, out) || ConvertMemberOf<CDSpline>(member, out) ||
                           ConvertMemberOf<CJChar>(member, out) || ConvertMemberOf<CLineMeasure>(member, out) ||
                           ConvertMemberOf<CAngleMeasure>(member, out) ||
                           ConvertMemberOf<CRadiusMeasure>(member, out) ||
                           ConvertMemberOf<CDiametMeasure>(member, out) ||
                           ConvertMemberOf<CDrawerLine>(member, out) || ConvertMemberOf<CHatchPaint>(member, out);
        if (found) {
            m_idsInBlocks.insert(member);
        }
    }
}
