#include "tests/plankeep/document/StartupTablesTest.h"

#include "core/document/ElementPlaceIndex.h"
#include "platform/CDC.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

// A paint of part of a drawing walks only the elements the place index
// gives, and gives exactly the pixels of a paint that walks every element:
// after a build, after adds, changes and deletes the index is told of, and
// after changes it learns of only from the stores' stamp (undo, a layer's
// scale).

namespace {

constexpr int kImageWidth = 320;
constexpr int kImageHeight = 240;

// Elements crowded over 0..2000 x 0..1500 mm with colours that overlap, so
// that the order of painting shows in the pixels.
void AddCrowd(CVrdDoc& doc, int count, std::mt19937& random)
{
    std::uniform_real_distribution<double> x(0.0, 2000.0);
    std::uniform_real_distribution<double> y(0.0, 1500.0);
    std::uniform_real_distribution<double> size(1.0, 300.0);
    for (int i = 0; i < count; ++i) {
        const CDPoint at(x(random), y(random));
        const UINT color = 1 + random() % 8;
        const UINT layer = 1 + random() % 2;
        switch (i % 5) {
        case 0: doc.AddDrawData(CDCircle(at, size(random) / 4.0, layer, color, 1, 1, 0)); break;
        case 1: doc.AddDrawData(CDArc(at, size(random) / 4.0, 0, 10.0, 200.0, layer, color, 1, 1, 0)); break;
        case 2:
            doc.AddDrawData(CJChar(QStringLiteral("No.12"), at, 20.0, 20.0, 0.0, 1.0, 30.0, 0.0, layer, 0, FALSE,
                                   FALSE, FALSE, 1, color, 1, 0, 128, FALSE));
            break;
        default:
            doc.AddDrawData(CDSline(at.X(), at.Y(), at.X() + size(random), at.Y() - size(random) / 2.0, layer, color,
                                    1, 1, 0));
            break;
        }
    }
}

// The image of the drawing's part 600..1000 x 500..800 mm at a scale of
// 1/100 (window units of 1/100 mm), painted as the view paints: with the
// clip box as the view rectangle, or without one, which walks everything.
QImage Paint(CVrdDoc& doc, bool culled)
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetMapMode(MM_ANISOTROPIC);
    // Logical units: 1/100 mm of the drawing at its own scale.
    const int unitsPerMm = CVrdDoc::kWindowScale;
    dc.SetWindowOrg(600 * unitsPerMm, 800 * unitsPerMm);
    dc.SetWindowExt(400 * unitsPerMm, -300 * unitsPerMm);
    dc.SetViewportExt(kImageWidth, kImageHeight);
    CRect clip;
    dc.GetClipBox(&clip);
    const CRect none(0, 0, 0, 0);
    doc.SetViewRect(culled ? &clip : &none, CVrdDoc::kWindowScale);
    doc.RedrawDocData(&dc, 0);
    dc.Flush();
    dc.DeleteDC();
    return image;
}

class PlaceIndexTest : public StartupTablesTest {
protected:
    PlaceIndexTest()
    {
        CUIntArray charsets;
        charsets.Add(128);
        CDrawCode::c_pCode->InitializeFontsTable();
        CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
        EXPECT_TRUE(m_doc.OnNewDocument());
        CDrawLayer layer;
        EXPECT_TRUE(m_doc.SearchLayerData(2, layer));
        layer.SetDrawLayer(layer.LayerName(), TRUE, FALSE, 50.0);
        m_doc.ChangeLayerData(2, layer);
    }
    void ExpectSamePixels(const std::string& step)
    {
        SCOPED_TRACE(step);
        const QImage culled = Paint(m_doc, true);
        const QImage whole = Paint(m_doc, false);
        ASSERT_FALSE(culled.isNull());
        EXPECT_TRUE(culled == whole);
        // Something of the drawing is in the picture.
        QImage blank(kImageWidth, kImageHeight, QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_FALSE(culled == blank);
    }
    CVrdDoc m_doc;
};

}  // namespace

TEST_F(PlaceIndexTest, PartPaintedThroughTheIndexHasThePixelsOfTheWholeWalk)
{
    std::mt19937 random(7);
    AddCrowd(m_doc, 3000, random);
    ExpectSamePixels("built");

    // Told of each change: new elements go first in their bucket's walk.
    AddCrowd(m_doc, 200, random);
    ExpectSamePixels("added");
    std::vector<UINT> lines;
    m_doc.Stores().Map<CDSline>().ForEach([&lines](UINT id, const CDSline&) { lines.push_back(id); });
    ASSERT_GT(lines.size(), 300u);
    for (std::size_t i = 0; i < 100; ++i) {
        CDSline line;
        ASSERT_TRUE(m_doc.GetDrawData(lines[i], line));
        // Moved into the part shown, and another colour.
        line = CDSline(700 + i, 600, 900, 700 - i, line.LayerCode(), 1 + i % 8, 1, 1, 0);
        ASSERT_TRUE(m_doc.ChangeDrawData(lines[i], line));
    }
    ExpectSamePixels("changed");
    for (std::size_t i = 100; i < 200; ++i) {
        ASSERT_TRUE(m_doc.DelDrawData(lines[i]));
    }
    ExpectSamePixels("deleted");
    for (std::size_t i = 300; i < 340; ++i) {
        ASSERT_TRUE(m_doc.SetSelectDataID(lines[i]));
    }
    ExpectSamePixels("selected");

    // Learnt from the stamp: a snapshot put back, a layer's scale.
    m_doc.SetUndoList();
    for (std::size_t i = 200; i < 260; ++i) {
        ASSERT_TRUE(m_doc.DelDrawData(lines[i]));
    }
    m_doc.DataUndo();
    ExpectSamePixels("undone");
    CDrawLayer layer;
    ASSERT_TRUE(m_doc.SearchLayerData(2, layer));
    layer.SetDrawLayer(layer.LayerName(), TRUE, FALSE, 20.0);
    ASSERT_TRUE(m_doc.ChangeLayerData(2, layer));
    ExpectSamePixels("layer scale");
}

TEST(ElementPlaceIndex, SmallWindowGivesFewCandidatesInWalkOrderAndMissesNone)
{
    // 100 x 100 lines of 1 mm on a 10 mm pitch and a few long ones.
    ElementStores stores;
    UINT id = 1;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            stores.Map<CDSline>()[id++] = CDSline(column * 10.0, row * 10.0, column * 10.0 + 1, row * 10.0 + 1);
        }
    }
    const UINT longLine = id++;
    stores.Map<CDSline>()[longLine] = CDSline(-5000, 500, 5000, 505);
    const UINT circle = id++;
    stores.Map<CDCircle>()[circle] = CDCircle(CDPoint(500, 500), 2000.0);
    ElementPlaceIndex index;
    index.Rebuild(stores, {{1, 1.0}}, stores.Stamp());

    struct Case {
        const char* name;
        CDRect window;
    };
    const Case cases[] = {
        {"one line", CDRect(495, 495, 500, 500)},
        {"a corner", CDRect(-20, -20, 35, 25)},
        {"between lines", CDRect(502, 502, 508, 508)},
        {"beyond the grid", CDRect(3000, 3000, 3100, 3100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPlaceIndex::Candidates candidates;
        ASSERT_TRUE(index.Query(c.window, candidates));
        const auto& given = candidates[ElementPlaceIndex::KindSlot<CDSline>()];
        // Every line whose rectangle meets the window, in the store's walk
        // order, and none of the short lines whose rectangle misses it by
        // more than 2 mm (the grid's finest cells here are about 30 mm
        // wide, the short lines 10 mm apart).
        const auto meets = [](const CDRect& r, const CDRect& window, double by) {
            return !(std::max(r.Left(), r.Right()) < window.Left() - by
                     || std::min(r.Left(), r.Right()) > window.Right() + by
                     || std::max(r.Top(), r.Bottom()) < window.Top() - by
                     || std::min(r.Top(), r.Bottom()) > window.Bottom() + by);
        };
        std::vector<UINT> meeting;
        std::set<UINT> near;
        std::vector<UINT> walk;
        stores.Map<CDSline>().ForEach([&](UINT lineId, const CDSline& line) {
            walk.push_back(lineId);
            if (meets(line.GetCircumRect(), c.window, 0.0)) {
                meeting.push_back(lineId);
            }
            if (lineId == longLine || meets(line.GetCircumRect(), c.window, 2.0)) {
                near.insert(lineId);
            }
        });
        const std::set<UINT> givenSet(given.begin(), given.end());
        for (UINT lineId : meeting) {
            EXPECT_EQ(givenSet.count(lineId), 1u) << lineId;
        }
        for (UINT lineId : given) {
            EXPECT_EQ(near.count(lineId), 1u) << lineId;
        }
        std::vector<UINT> inWalkOrder;
        std::copy_if(walk.begin(), walk.end(), std::back_inserter(inWalkOrder),
                     [&givenSet](UINT lineId) { return givenSet.count(lineId) != 0; });
        EXPECT_EQ(given, inWalkOrder);
        // The circle, only where its rectangle meets the window.
        EXPECT_EQ(candidates[ElementPlaceIndex::KindSlot<CDCircle>()].size(),
                  meets(stores.Map<CDCircle>().PLookup(circle)->GetCircumRect(), c.window, 0.0) ? 1u : 0u);
    }
    // A window over everything, or over most of the lines, is left to the
    // whole walk.
    ElementPlaceIndex::Candidates candidates;
    EXPECT_FALSE(index.Query(CDRect(-9000, -9000, 9000, 9000), candidates));
    EXPECT_FALSE(index.Query(CDRect(0, 0, 1000, 800), candidates));
}
