/*
 * Trims a list of straight hatch lines against rectangles, closed polylines and circles, keeping
 * what lies inside or outside. The cuts all run through the template CuttingPass, for which the
 * overloads of Scaled, Crossings, Inside and IsChord make the three shapes look alike. RgnXor is
 * built from these cuts and keeps what lies in exactly one of two outlines. They share
 * m_listHatchLines and change it directly, so the list is filled first, then cut, and read with
 * GetHatchLines last; each cut works on what the one before left.
 */
#include "core/draw_tools/CHatchEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/draw_tools/HatchLineCuts.h"
#include "core/edit_tools/LineDivision.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/geometry/CGeoCircle.h"
#include "figures/geometry/CGeoLine.h"

#include <deque>

VRD_IMPLEMENT_DYNCREATE(CHatchEdit, CDataEdit)

namespace {

const CDPoint kOrigin(0.0, 0.0);

// The two corners are scaled about the origin one by one, then put in order again so that the
// inside test gets a normalised rectangle.
CDRect Scaled(const CDRect& rect, double ratio)
{
    CDPoint topLeft = rect.TopLeft();
    CDPoint bottomRight = rect.BottomRight();
    const CGeometry geometry;
    geometry.MovePtMagnif(ratio, kOrigin, topLeft);
    geometry.MovePtMagnif(ratio, kOrigin, bottomRight);
    CDRect scaled(topLeft, bottomRight);
    scaled.NormalizeDRect();
    return scaled;
}

template <class Figure>
Figure Scaled(const Figure& figure, double ratio)
{
    Figure scaled(figure);
    scaled.ModifySize(kOrigin, ratio);
    return scaled;
}

void Crossings(const CDRect& rect, const CDSline& line, CDPointArray& points)
{
    CGeoLine().PtIntersectRgn(rect, line, points);
}

void Crossings(const CDCline& outline, const CDSline& line, CDPointArray& points)
{
    CGeoLine().PtIntersectRgn(outline, line, points);
}

void Crossings(const CDCircle& circle, const CDSline& line, CDPointArray& points)
{
    CGeoCircle().PtIntersectRgn(circle, line, points);
}

bool Inside(const CDRect& rect, const CDPoint& point) { return rect.PtInDRect(point) != FALSE; }
bool Inside(const CDCline& outline, const CDPoint& point) { return outline.PtInCloseCline(point) != FALSE; }
bool Inside(const CDCircle& circle, const CDPoint& point) { return circle.PtInCircle(point) != FALSE; }

bool IsChord(const CDRect&, const CDSline&) { return false; }
bool IsChord(const CDCline&, const CDSline&) { return false; }
// Only a circle has chords here: a line with both ends on the circumference, so that everything
// between them lies inside.
bool IsChord(const CDCircle& circle, const CDSline& line)
{
    return circle.PtOnCircle(line.StartPt()) && circle.PtOnCircle(line.EndPt());
}

// Display millimetres to the millimetres of a layer: layer scale over the
// scale denominator (1 for a denominator of 0). A missing layer is shown,
// unlocked and of scale 1.
CDrawLayer LayerOf(const CVrdDoc& doc, UINT code)
{
    CDrawLayer layer;
    if (!doc.SearchLayerData(code, layer)) {
        layer = CDrawLayer();
    }
    return layer;
}

double LayerRatio(const CVrdDoc& doc, const CDrawLayer& layer)
{
    // With layer scale 50 and denominator 100 the ratio is 0.5, so a circle of 20 mm on the
    // display cuts this layer's lines as one of 10 mm.
    return doc.DrawScale() > 0 ? layer.LayerScale() / doc.DrawScale() : 1.0;
}

// The list owns its lines through unique_ptr and cannot be copied as a vector, so each line is
// cloned; cutting the copy leaves the source as it was.
HatchLineCuts::LineList CopyOf(const HatchLineCuts::LineList& lines)
{
    HatchLineCuts::LineList copy;
    copy.reserve(lines.size());
    for (const auto& line : lines) {
        copy.push_back(std::make_unique<CDSline>(*line));
    }
    return copy;
}

}  // namespace

CHatchEdit::CHatchEdit() = default;

CHatchEdit::~CHatchEdit() = default;

void CHatchEdit::InitLineList() { m_listHatchLines.clear(); }

void CHatchEdit::SetHatchLines(const CDSlineArray& lines)
{
    InitLineList();
    for (const CDSline& line : lines) {
        AddHatchLine(line);
    }
}

// The only way in for single lines from outside; refusing lines without length here keeps that
// rule for CHatchSeparate too.
void CHatchEdit::AddHatchLine(const CDSline& line)
{
    if (!HatchLineCuts::IsDegenerate(line)) {
        m_listHatchLines.push_back(std::make_unique<CDSline>(line));
    }
}

int CHatchEdit::GetHatchLines(CDSlineArray& lines) const
{
    lines.RemoveAll();
    if (m_listHatchLines.empty()) {
        return 0;
    }
    for (const auto& line : m_listHatchLines) {
        lines.Add(*line);
    }
    return 1;
}

void CHatchEdit::InitializeFunc(ToolView* view)
{
    CDataEdit::InitializeFunc(view);
    InitLineList();
}

// These overrides do nothing, so an event passed to this object changes neither the list nor the
// document.
void CHatchEdit::StartDialog(ToolView*) {}
void CHatchEdit::RedrawTmpData(ToolView*, CDC*) {}
void CHatchEdit::OnLButtonDown(ToolView*, UINT, const CDPoint&) {}
void CHatchEdit::OnLButtonUp(ToolView*, UINT, const CDPoint&) {}
void CHatchEdit::OnLButtonDblClk(ToolView*, UINT, const CDPoint&) {}
void CHatchEdit::OnMouseMove(ToolView*, UINT, const CDPoint&) {}
void CHatchEdit::OnMouseWheel(ToolView*, UINT, short, const CDPoint&) {}
void CHatchEdit::OnRButtonDown(ToolView*, UINT, const CDPoint&) {}

// Splits each line at its crossings with the shape and judges every piece by its middle point,
// which is clear of the boundary where the ends are not. The first piece kept overwrites the line
// in its place; later ones are appended or dropped as the caller asks.
template <class Shape>
void CHatchEdit::CuttingPass(const CVrdDoc& doc, const Shape& shape, KeepSide keep, FurtherPieces further,
                             ChordRule chords, HatchLineList& lines)
{
    // Lines removed let the next take their position; appended lines are
    // visited too.
    for (size_t i = 0; i < lines.size();) {
        // The reference is to the line itself, not to its slot in the vector, so it stays valid
        // when push_back below moves the slots.
        CDSline& line = *lines[i];
        const CDrawLayer layer = LayerOf(doc, line.LayerCode());
        if (!layer.IsLayerShow() || layer.IsLayerLock()) {
            ++i;
            continue;
        }
        const Shape scaled = Scaled(shape, LayerRatio(doc, layer));
        CDPointArray points;
        Crossings(scaled, line, points);
        if (points.IsEmpty()) {
            const bool bothInside = Inside(scaled, line.StartPt()) && Inside(scaled, line.EndPt());
            // Without crossings the line lies wholly on one side. When the inside is kept, a line
            // that is not inside at both ends goes; when the outside is kept, only one inside at
            // both ends goes.
            const bool remove = keep == KeepSide::Inside ? !bothInside : bothInside;
            if (remove) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
            continue;
        }
        // A chord meets the circle just at its ends and has no piece outside. The loop below
        // leaves a line unchanged when no piece qualifies, so the chord has to be removed before
        // it.
        if (chords == ChordRule::Removed && IsChord(scaled, line)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        HatchLineCuts::SortAlong(line.StartPt(), line.EndPt(), points);
        CDSlineArray pieces;
        DivideElement(line, points, pieces);
        bool replaced = false;
        for (const CDSline& piece : pieces) {
            // A line from 0 to 10 that crosses the shape at 3 and 7 gives pieces with middles 1.5,
            // 5 and 8.5. Keeping the inside leaves 3 to 7; keeping the outside leaves 0 to 3 in
            // place and appends 7 to 10.
            if (Inside(scaled, piece.MiddlePt()) != (keep == KeepSide::Inside)) {
                continue;
            }
            if (!replaced) {
                lines[i]->SetDSline(piece);
                replaced = true;
            } else if (further == FurtherPieces::Appended) {
                lines.push_back(std::make_unique<CDSline>(piece));
            }
        }
        ++i;
    }
}

// A rectangle is convex, so a straight line has at most one piece inside it and further pieces
// need not be kept. The same holds for the circle below.
void CHatchEdit::DieCuttingRect(const CVrdDoc& doc, const CDRect& rect)
{
    CuttingPass(doc, rect, KeepSide::Inside, FurtherPieces::Dropped, ChordRule::Kept, m_listHatchLines);
}

void CHatchEdit::DieCuttingCrcl(const CVrdDoc& doc, const CDCircle& circle)
{
    CuttingPass(doc, circle, KeepSide::Inside, FurtherPieces::Dropped, ChordRule::Kept, m_listHatchLines);
}

// Each loop cuts its own fresh copy of the whole list, since a line may pass through several loops
// and the first cut would otherwise remove what the next one needs. When the split yields no
// loops, the outline itself is the single loop.
void CHatchEdit::DieCuttingPoint(const CVrdDoc& doc, const CDCline& outline)
{
    if (m_listHatchLines.empty()) {
        return;
    }
    CDClineArray loops;
    ChangeCrossAreaToAreas(outline, loops);
    if (loops.IsEmpty()) {
        loops.Add(outline);
    }
    HatchLineList result;
    for (const CDCline& loop : loops) {
        HatchLineList cut = CopyOf(m_listHatchLines);
        CuttingPass(doc, loop, KeepSide::Inside, FurtherPieces::Appended, ChordRule::Kept, cut);
        for (auto& line : cut) {
            result.push_back(std::move(line));
        }
    }
    m_listHatchLines = std::move(result);
}

// A line running right through leaves one part before the shape and one after it, so the further
// pieces are appended.
void CHatchEdit::ClippingRect(const CVrdDoc& doc, const CDRect& rect)
{
    CuttingPass(doc, rect, KeepSide::Outside, FurtherPieces::Appended, ChordRule::Kept, m_listHatchLines);
}

void CHatchEdit::ClippingPoint(const CVrdDoc& doc, const CDCline& outline)
{
    CuttingPass(doc, outline, KeepSide::Outside, FurtherPieces::Appended, ChordRule::Kept, m_listHatchLines);
}

void CHatchEdit::ClippingCrcl(const CVrdDoc& doc, const CDCircle& circle)
{
    CuttingPass(doc, circle, KeepSide::Outside, FurtherPieces::Appended, ChordRule::Removed, m_listHatchLines);
}

int CHatchEdit::DivideElement(const CDSline& line, const CDPointArray& points, CDSlineArray& pieces)
{
    return LineDivision::DivideAtPoints(line, points, pieces) ? 1 : 0;
}

// Works through a queue of point lists, splitting each at one crossing until none crosses itself.
// The bow tie (0,0), (10,10), (10,0), (0,10), (0,0) meets itself at (5,5) and becomes (0,0),
// (5,5), (0,10), (0,0) and (5,5), (10,10), (10,0), (5,5).
void CHatchEdit::ChangeCrossAreaToAreas(const CDCline& outline, CDClineArray& areas)
{
    if (!outline.IsClineCross()) {
        return;
    }
    const CGeometry geometry;
    const CGeoLine lines;
    std::deque<CDPointArray> queue;
    queue.push_back(outline.Points());
    std::vector<CDPointArray> simple;
    while (!queue.empty()) {
        const CDPointArray polygon = std::move(queue.front());
        queue.pop_front();
        if (!geometry.IsPolygonCross(polygon)) {
            simple.push_back(polygon);
            continue;
        }
        // The first pair of non-adjacent edges that meet splits the list in
        // two; both parts are strictly shorter, so the splitting ends.
        const qsizetype n = polygon.GetSize();
        bool split = false;
        for (qsizetype f = 0; f < n - 2 && !split; ++f) {
            const CDSline edge(polygon[f], polygon[f + 1]);
            for (qsizetype m = n - 1; m - 1 > f + 1 && !split; --m) {
                // The first and last edges meet at the closing point, which is no crossing.
                // Splitting there would give a second part of n points again, and the queue would
                // never empty.
                if (f == 0 && m == n - 1) {
                    continue;
                }
                const CDSline other(polygon[m - 1], polygon[m]);
                CDPoint crossing;
                if (!lines.IsIntersected(edge, other) || !lines.PtIntersection(edge, other, crossing)) {
                    continue;
                }
                CDPointArray first;
                for (qsizetype k = 0; k <= f; ++k) {
                    first.Add(polygon[k]);
                }
                first.Add(crossing);
                for (qsizetype k = m; k < n; ++k) {
                    first.Add(polygon[k]);
                }
                CDPointArray second;
                second.Add(crossing);
                for (qsizetype k = f + 1; k <= m - 1; ++k) {
                    second.Add(polygon[k]);
                }
                second.Add(crossing);
                queue.push_back(std::move(first));
                queue.push_back(std::move(second));
                split = true;
            }
        }
    }
    areas.RemoveAll();
    for (const CDPointArray& points : simple) {
        // A closed loop repeats its first point, so a triangle already has four points; shorter
        // lists enclose no area.
        if (points.GetSize() > 3) {
            CDCline area(outline);
            area.ChangeLinePts(points);
            areas.Add(area);
        }
    }
}

// Works on copies and writes a and b back only after both steps have succeeded, so a failure
// leaves the caller's outlines as they were.
int CHatchEdit::ClineXorCline(CDCline& a, CDCline& b)
{
    CDCline first(a);
    CDCline second(b);
    if (!first.NormalizeCloseCline() || !second.NormalizeCloseCline()) {
        return 0;
    }
    CDPointArray firstPoints(first.Points());
    CDPointArray secondPoints(second.Points());
    if (!CGeometry().PolygonXorPolygon(firstPoints, secondPoints)) {
        return 0;
    }
    a.ChangeLinePts(firstPoints);
    b.ChangeLinePts(secondPoints);
    return 1;
}

// Tests on which side of a the vertices of b lie, and the reverse if needed, to choose the cuts.
// For squares (0,0) to (10,10) and (5,5) to (15,15), b has vertices on both sides; a line at y = 7
// from x = 0 to 15 then keeps 0 to 5 and 10 to 15. If one outline holds the other, the list is cut
// to the outer and clipped by the inner.
void CHatchEdit::RgnXor(const CVrdDoc& doc, const CDCline& a, const CDCline& b)
{
    if (a.IsClineEmpty() || b.IsClineEmpty() || m_listHatchLines.empty()) {
        return;
    }
    const auto sides = [](const CDCline& outer, const CDCline& inner, bool& someIn, bool& someOut) {
        someIn = false;
        someOut = false;
        for (const CDPoint& point : inner.Points()) {
            (outer.PtInCloseCline(point) ? someIn : someOut) = true;
            if (someIn && someOut) {
                return;
            }
        }
    };
    bool bIn = false;
    bool bOut = false;
    sides(a, b, bIn, bOut);
    if (bIn && bOut) {
        CDCline a2(a);
        CDCline b2(b);
        if (!ClineXorCline(a2, b2)) {
            return;
        }
        // DieCuttingPoint replaces the member list, so the lines are saved first and the second
        // outline cuts the same starting set.
        HatchLineList before = CopyOf(m_listHatchLines);
        DieCuttingPoint(doc, a2);
        HatchLineList fromA = std::move(m_listHatchLines);
        m_listHatchLines = std::move(before);
        DieCuttingPoint(doc, b2);
        for (auto& line : m_listHatchLines) {
            fromA.push_back(std::move(line));
        }
        m_listHatchLines = std::move(fromA);
        return;
    }
    if (bIn) {
        DieCuttingPoint(doc, a);
        ClippingPoint(doc, b);
        return;
    }
    bool aIn = false;
    bool aOut = false;
    sides(b, a, aIn, aOut);
    if (aIn && !aOut) {
        DieCuttingPoint(doc, b);
        ClippingPoint(doc, a);
    }
}

// The circle becomes a polygon of 90 edges, so cuts follow its chords: at a radius of 100 mm they
// lie up to about 0.06 mm inside the true circle.
void CHatchEdit::RgnXor(const CVrdDoc& doc, const CDCline& a, const CDCircle& b)
{
    CDCline circumference;
    if (a.IsClineEmpty() || b.IsCircleEmpty() || !b.GetCircumferenceLine(4.0, circumference)) {
        return;
    }
    RgnXor(doc, a, circumference);
}

void CHatchEdit::RgnXor(const CVrdDoc& doc, const CDCircle& a, const CDCircle& b)
{
    CDCline first;
    CDCline second;
    if (a.IsCircleEmpty() || b.IsCircleEmpty() || !a.GetCircumferenceLine(4.0, first)
        || !b.GetCircumferenceLine(4.0, second)) {
        return;
    }
    RgnXor(doc, first, second);
}
