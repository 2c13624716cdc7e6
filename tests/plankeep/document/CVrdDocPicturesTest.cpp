/*
 * Exercises pictures kept in a CVrdDoc: adding, reading, replacing and deleting them by ID,
 * swapping the whole picture map, selecting, removing by layer and hit testing. Tests place a
 * small square with MakeSquare and often read its left edge back, so a replaced picture shows up
 * as a changed number. Maps filled by a query hold copies which the caller deletes, while
 * PictureMap and HitTestPicture lead to the document's own pictures. The hit test at the end runs
 * once for each row of a case table.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include "platform/CDC.h"
#include "tests/figbase/elements/PictureTestSupport.h"

// The document owns its pictures: every add, replacement and deletion
// makes or frees its own copies, so LeakSanitizer sees none left over.

namespace {

// A 10 x 10 pixel picture at 1000 pixels per metre: 10 mm square at x.
CVrdPicture MakeSquare(double x, UINT layer = 1)
{
    CVrdPicture picture = picturetest::MakePicture(10, 10, 24, 1000);
    picture.SetImagePos(CDPoint(x, 0), 1.0, 1.0, 0.0);
    picture.ChangeLayerCode(layer);
    return picture;
}

double LeftOf(const CVrdDoc& doc, UINT id)
{
    // A failed read is reported but does not end the test, so the value returned then means
    // nothing.
    CVrdPicture stored;
    EXPECT_TRUE(doc.GetDrawData(id, stored));
    return stored.GetPlotPoint().X();
}

}  // namespace

TEST_F(DocumentTest, PictureIsAddedReadChangedAndDeleted)
{
    CVrdDoc doc;
    // The empty picture is answered with 1 although nothing is stored, and the first real picture
    // gets 1 too: the empty one used up no ID.
    EXPECT_EQ(doc.AddDrawData(CVrdPicture()), 1u);
    EXPECT_TRUE(doc.IsDocDataEmpty());
    const UINT id = doc.AddDrawData(MakeSquare(5));
    ASSERT_EQ(id, 1u);
    EXPECT_FALSE(doc.IsDocDataEmpty());
    EXPECT_DOUBLE_EQ(LeftOf(doc, id), 5.0);
    EXPECT_NE(dynamic_cast<const CVrdPicture*>(doc.GetDrawData(id)), nullptr);

    EXPECT_TRUE(doc.ChangeDrawData(id, MakeSquare(7)));
    EXPECT_DOUBLE_EQ(LeftOf(doc, id), 7.0);
    // An unknown ID is refused; replacement does not turn into an add.
    EXPECT_FALSE(doc.ChangeDrawData(id + 1, MakeSquare(7)));
    // The cast picks the overload for the base class, which has to find out for itself that it was
    // given a picture.
    const CVrdPicture moved = MakeSquare(9);
    EXPECT_TRUE(doc.ChangeDrawData(id, static_cast<const CFigureData*>(&moved)));
    EXPECT_DOUBLE_EQ(LeftOf(doc, id), 9.0);

    EXPECT_TRUE(doc.DelDrawData(id));
    EXPECT_TRUE(doc.IsDocDataEmpty());
    EXPECT_FALSE(doc.DelDrawData(id));
}

// A line passed for a picture's ID must not be read as a picture.
TEST_F(DocumentTest, GenericReplacementOfAPictureTakesOnlyAPicture)
{
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(MakeSquare(5));
    const CDSline line = MakeLine(0, 0, 100, 100);
    // The call answers TRUE even though the line is not taken, so only the unchanged left edge of
    // 5 shows that the picture survived.
    EXPECT_TRUE(doc.ChangeDrawData(id, static_cast<const CFigureData*>(&line)));
    EXPECT_DOUBLE_EQ(LeftOf(doc, id), 5.0);
}

TEST_F(DocumentTest, WholePictureStoreSkipsNullAndEmptyPictures)
{
    CVrdDoc doc;
    // This picture has to disappear: storing a whole map replaces what was there, which is why one
    // entry is left and not two.
    doc.AddDrawData(MakeSquare(1));
    CVrdPicture square = MakeSquare(3);
    CVrdPicture empty;
    CVrdPicturePtrMap given;
    // The map points at local variables, so the document must copy them. Taking over the pointers
    // would end in deleting stack objects.
    given[30] = &square;
    given[31] = &empty;
    given[32] = nullptr;
    doc.SetDrawDataMap(given);
    ASSERT_EQ(doc.PictureMap().GetCount(), 1);
    EXPECT_NE(*doc.PictureMap().PLookup(30), &square);
    // The ID counter has to move past the highest ID taken over, here 30, or a later add could
    // land on a used ID.
    EXPECT_GT(doc.GetDrawDataID(), 30u);
}

TEST_F(DocumentTest, PictureQueryReplacesTheCallersCopies)
{
    CVrdDoc doc;
    CVrdPicturePtrMap copies;
    // Made with new because a successful query deletes the caller's old entries. The query on the
    // empty document fails and leaves entry 99 in place; the second one swaps it for the stored
    // picture.
    copies[99] = new CVrdPicture(MakeSquare(0));
    EXPECT_FALSE(doc.GetDrawDataMap(copies));
    ASSERT_EQ(copies.GetCount(), 1);
    const UINT id = doc.AddDrawData(MakeSquare(4));
    ASSERT_TRUE(doc.GetDrawDataMap(copies));
    ASSERT_EQ(copies.GetCount(), 1);
    EXPECT_DOUBLE_EQ(copies[id]->GetPlotPoint().X(), 4.0);
    copies.ForEach([](UINT, CVrdPicture* copy) { delete copy; });
}

TEST_F(DocumentTest, SelectedPictureIsFlaggedAndHandedOut)
{
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(MakeSquare(5));
    EXPECT_FALSE(doc.IsSelectedPictData());
    doc.SetSelectDataID(id);
    EXPECT_TRUE(doc.IsSelectedPictData());
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 1);

    UINT selected = 0;
    // The pointer is the document's own picture, not a copy, so it must not be deleted here. The
    // ID comes back through the argument.
    EXPECT_EQ(doc.SelectOnePicture(selected), *doc.PictureMap().PLookup(id));
    EXPECT_EQ(selected, id);
    CVrdPicture one;
    EXPECT_TRUE(doc.SelectOneData(selected, one));
    EXPECT_DOUBLE_EQ(one.GetPlotPoint().X(), 5.0);
    // These are copies behind base class pointers, and the caller frees them.
    CFigureDataPtrMap copies;
    ASSERT_TRUE(doc.SelectedData(copies));
    EXPECT_NE(dynamic_cast<CVrdPicture*>(copies[id]), nullptr);
    copies.ForEach([](UINT, CFigureData* copy) { delete copy; });

    doc.DelSelectDataID(id);
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 0);
    EXPECT_EQ(doc.SelectOnePicture(selected), nullptr);
}

TEST_F(DocumentTest, RemovingALayerDeletesItsPictures)
{
    CVrdDoc doc;
    const UINT kept = doc.AddDrawData(MakeSquare(0, 1));
    const UINT removed = doc.AddDrawData(MakeSquare(0, 2));
    EXPECT_TRUE(doc.RemoveDrawDataInLayer(2));
    EXPECT_NE(doc.GetDrawData(kept), nullptr);
    EXPECT_EQ(doc.GetDrawData(removed), nullptr);
}

struct PictureHitCase {
    const char* name;
    CPoint point;
    bool selected;
    bool locked;
    bool hidden;
    bool hit;
};

class PictureHitTest : public DocumentTest, public ::testing::WithParamInterface<PictureHitCase> {};

// The 10 mm square at the origin covers logical units 0 to 1000 at window
// scale 100 and the scale denominator 1 (its current layer's); the device
// context maps them one to one.
TEST_P(PictureHitTest, HitNeedsASelectedPictureOnAnOpenLayer)
{
    const PictureHitCase& c = GetParam();
    CVrdDoc doc;
    // The layer takes a visible flag, so hidden is turned round, while locked is passed as it is.
    CDrawLayer layer(QStringLiteral("画像"), c.hidden ? FALSE : TRUE, c.locked ? TRUE : FALSE, 1.0);
    doc.ChangeLayerData(1, layer);
    // Layer 1 is both the layer MakeSquare puts the picture on and the current layer, whose scale
    // the hit test works with.
    doc.SetLayerCode(1);
    const UINT id = doc.AddDrawData(MakeSquare(0));
    if (c.selected) {
        doc.SetSelectDataID(id);
    }
    CDC dc;
    CVrdPicture* found = doc.HitTestPicture(&dc, c.point);
    EXPECT_EQ(found != nullptr, c.hit);
    if (c.hit) {
        EXPECT_EQ(found, *doc.PictureMap().PLookup(id));
    }
}

// The square spans 10 mm x 100 = 1000 units, with the near edges inside and the far ones outside:
// 0 hits, 1000 misses. The last three rows reuse the inside point and change one condition each,
// so a miss can only come from that condition.
INSTANTIATE_TEST_SUITE_P(Cases, PictureHitTest,
                         ::testing::Values(PictureHitCase{"inside", CPoint(500, 500), true, false, false, true},
                                           PictureHitCase{"topLeftCorner", CPoint(0, 0), true, false, false, true},
                                           PictureHitCase{"rightEdge", CPoint(1000, 500), true, false, false, false},
                                           PictureHitCase{"bottomEdge", CPoint(500, 1000), true, false, false, false},
                                           PictureHitCase{"notSelected", CPoint(500, 500), false, false, false, false},
                                           PictureHitCase{"lockedLayer", CPoint(500, 500), true, true, false, false},
                                           PictureHitCase{"hiddenLayer", CPoint(500, 500), true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
