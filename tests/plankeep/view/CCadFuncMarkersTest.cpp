/*
 * Checks the markers a tool draws at a point: the calls and pixel offsets for kinds 1 to 9, when
 * the snap marker is redrawn, and which pixels of the view stay changed. Recorded points become
 * pixel offsets from the marker's centre and then text, so a table of expected strokes is compared
 * with one equality. The redraw tests rely on the tool remembering the marker it drew last:
 * RubberBandPoint draws that one again in not-XOR mode to erase it before it draws the new one.
 */
#include "tests/plankeep/view/ToolTestSupport.h"

#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

#include <QPoint>

#include <vector>

namespace {

// One drawing call of a marker: its name and its points as pixel offsets
// from the marker's point (y grows downwards).
struct Stroke {
    QString name;
    std::vector<QPoint> offsets;
};

// One marker kind with the strokes it must produce. Their order counts, because the comparison is
// made on the joined text.
struct MarkerCase {
    int kind;
    bool hollow;   // drawn without a brush
    std::vector<Stroke> strokes;
};

const CDPoint kMarkerPoint(1000.0, 2000.0);

// Turns recorded points into offsets with the context that drew them, since the mapping to pixels
// belongs to it. The centre must already be in device pixels: with a centre of (200, 300), corners
// at (194, 294) and (206, 306) give (-6, -6) and (6, 6).
std::vector<Stroke> StrokesOf(const CDC& dc, const std::vector<DcRecord>& records, CPoint centre)
{
    std::vector<Stroke> strokes;
    for (const DcRecord& record : records) {
        Stroke stroke{record.name, {}};
        // A copy, because LPtoDP converts in place and the recorder's points have to stay logical.
        for (CPoint point : record.points) {
            dc.LPtoDP(&point);
            stroke.offsets.emplace_back(point.x - centre.x, point.y - centre.y);
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

// Writes the strokes as one line, for example "Rectangle (-6,-6) (6,6);" for kind 2, so that a
// failed comparison prints both shapes in readable form.
QString Describe(const std::vector<Stroke>& strokes)
{
    QString text;
    for (const Stroke& stroke : strokes) {
        text += stroke.name;
        for (const QPoint& offset : stroke.offsets) {
            text += QStringLiteral(" (%1,%2)").arg(offset.x()).arg(offset.y());
        }
        text += QLatin1Char(';');
    }
    return text;
}

// The expected shapes, built once on first use. A closed polyline repeats its first point, so the
// triangle of kind 3 has four points and the diamond of kind 5 has five.
const std::vector<MarkerCase>& MarkerCases()
{
    const QString line = QStringLiteral("LineTo");
    const QString ellipse = QStringLiteral("Ellipse");
    const QString polyline = QStringLiteral("Polyline");
    static const std::vector<MarkerCase> cases = {
        {1, true, {{ellipse, {{-7, -7}, {7, 7}}}, {line, {{-7, -7}, {7, 7}}}, {line, {{-7, 7}, {7, -7}}}}},
        {2, true, {{QStringLiteral("Rectangle"), {{-6, -6}, {6, 6}}}}},
        {3, false, {{polyline, {{0, -8}, {-7, 4}, {7, 4}, {0, -8}}}}},
        {4, true, {{ellipse, {{-7, -7}, {7, 7}}}}},
        {5, false, {{polyline, {{0, -7}, {-7, 0}, {0, 7}, {7, 0}, {0, -7}}}}},
        {6, false, {{line, {{-7, -7}, {7, 7}}}, {line, {{-7, 7}, {7, -7}}}}},
        {7, true, {{ellipse, {{-6, -6}, {6, 6}}}, {line, {{-6, -6}, {6, -6}}}}},
        {8, false, {{polyline, {{-7, -7}, {7, -7}, {-7, 7}, {7, 7}, {-7, -7}}}}},
        // Y up: the edge of smaller logical y is the lower one on the screen.
        {9, false,
         {{line, {{-6, -6}, {-6, 6}}}, {line, {{-6, 6}, {6, 6}}}, {line, {{0, 0}, {-6, 0}}}, {line, {{0, 0}, {0, 6}}}}},
    };
    return cases;
}

}  // namespace

// Every marker is a fixed shape in device pixels around its point, drawn
// with a solid one-pixel pen in the tool's rubber-band colour.
TEST_F(ToolTest, MarkersHaveTheirShapesInPixels)
{
    ProbeTool tool;
    for (const MarkerCase& c : MarkerCases()) {
        const std::unique_ptr<CDC> dc = m_view.PreparedRecorder();
        // The centre passes through the tool's scale conversion and then the context's mapping,
        // which puts it in the same pixels as the points it is subtracted from.
        CPoint centre = tool.RealSizeToScaleSize(kMarkerPoint);
        dc->LPtoDP(&centre);
        tool.DrawProcessPoint(dc.get(), c.kind, kMarkerPoint);
        const std::vector<DcRecord>& records = dc->GetRecorder()->GetRecords();
        const std::vector<Stroke> strokes = StrokesOf(*dc, records, centre);
        EXPECT_EQ(Describe(strokes).toStdString(), Describe(c.strokes).toStdString()) << "kind " << c.kind;
        for (const DcRecord& record : records) {
            EXPECT_EQ(record.pen.color, 0xFF00FFu) << "kind " << c.kind;
            EXPECT_EQ(record.pen.width, 1) << "kind " << c.kind;
            EXPECT_EQ(record.pen.style, PS_SOLID) << "kind " << c.kind;
            // Kinds 1 and 7 mix an ellipse with lines. A line has no inside to fill, so its brush
            // does not matter.
            if (c.hollow && record.name != QStringLiteral("LineTo")) {
                EXPECT_EQ(record.brush.lbStyle, BS_NULL) << "kind " << c.kind;
            }
        }
        // The context's own pen is back afterwards.
        EXPECT_NE(dc->GetCurrentPen()->GetSpec().color, 0xFF00FFu) << "kind " << c.kind;
    }
}

TEST_F(ToolTest, SnapMarkerIsRedrawnOnlyWhenItChanges)
{
    ProbeTool tool;
    const std::unique_ptr<CDC> dc = m_view.PreparedRecorder();
    // A mode other than not-XOR, so that the check below can tell a restored mode from one left
    // set by the marker.
    dc->SetROP2(R2_COPYPEN);
    tool.SetCurrentSnap(SNAP_TIP, kMarkerPoint);
    tool.RubberBandPoint(dc.get());
    ASSERT_EQ(dc->GetRecorder()->GetRecords().size(), 1u);
    EXPECT_EQ(dc->GetRecorder()->GetRecords()[0].rop2, R2_NOTXORPEN);
    EXPECT_EQ(dc->GetROP2(), R2_COPYPEN);

    // With an empty record only the second call counts. It must draw nothing, as repeating the
    // same marker in not-XOR would wipe it off.
    dc->GetRecorder()->Clear();
    tool.RubberBandPoint(dc.get());
    EXPECT_TRUE(dc->GetRecorder()->GetRecords().empty());

    // A new kind: the square is erased, then the triangle drawn.
    tool.SetCurrentSnap(SNAP_MIDDLE, kMarkerPoint);
    tool.RubberBandPoint(dc.get());
    ASSERT_EQ(dc->GetRecorder()->GetRecords().size(), 2u);
    EXPECT_EQ(dc->GetRecorder()->GetRecords()[0].name, QStringLiteral("Rectangle"));
    EXPECT_EQ(dc->GetRecorder()->GetRecords()[1].name, QStringLiteral("Polyline"));

    // Kind 0 only erases.
    dc->GetRecorder()->Clear();
    tool.SetCurrentSnap(0, kMarkerPoint);
    tool.RubberBandPoint(dc.get());
    ASSERT_EQ(dc->GetRecorder()->GetRecords().size(), 1u);
    EXPECT_EQ(dc->GetRecorder()->GetRecords()[0].name, QStringLiteral("Polyline"));
}

// Not-XOR: a marker drawn twice leaves the screen as it was.
TEST_F(ToolTest, MarkerDrawnTwiceRestoresTheScreen)
{
    // One tool serves both passes of a kind, because it has to remember which marker to erase. The
    // pass with kind 0 also leaves nothing drawn for the next kind to erase.
    ProbeTool tool;
    for (int kind = 1; kind <= 9; ++kind) {
        {
            const std::unique_ptr<CDC> dc = m_view.GetClientDC();
            m_view.OnPrepareDC(dc.get());
            tool.SetCurrentSnap(kind, kMarkerPoint);
            tool.RubberBandPoint(dc.get());
        }
        // A marker that drew nothing would pass the zero count below, so it must first be seen to
        // change pixels.
        EXPECT_GT(m_view.ChangedPixels(), 0) << "kind " << kind;
        {
            const std::unique_ptr<CDC> dc = m_view.GetClientDC();
            m_view.OnPrepareDC(dc.get());
            tool.SetCurrentSnap(0, kMarkerPoint);
            tool.RubberBandPoint(dc.get());
        }
        EXPECT_EQ(m_view.ChangedPixels(), 0) << "kind " << kind;
    }
}
