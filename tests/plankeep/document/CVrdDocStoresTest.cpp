/*
 * Exercises the element stores through the document's own calls: AddDrawData hands out IDs from a
 * counter, and elements are then read, replaced, deleted or resized by ID. The tests watch the
 * counter and the modified flag beside the results, because a call may leave an element out and
 * still return an ordinary ID. Arrow codes are kept beside the elements by ID and line end, while
 * the file form has only the low 16 bits of the ID, so several tests turn on IDs 65536 apart.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

TEST_F(DocumentTest, EmptyLineIsNotStoredButMarksTheDocument)
{
    CVrdDoc doc;
    doc.SetDrawDataID(7);
    // An empty line gets the current counter value back, not 0, so the result does not show that
    // nothing was stored. The counter stays at 7, and the next real line receives the same ID.
    EXPECT_EQ(doc.AddDrawData(MakeLine(1, 1, 1, 1)), 7u);
    EXPECT_TRUE(doc.DrawDataMap<CDSline>().IsEmpty());
    EXPECT_EQ(doc.GetDrawDataID(), 7u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.AddDrawData(MakeLine(0, 0, 10, 0)), 7u);
    EXPECT_EQ(doc.GetDrawDataID(), 8u);
}

TEST_F(DocumentTest, ElementOnAMissingLayerIsRefusedUntouched)
{
    CVrdDoc doc;
    CDrawLayerMap fewLayers;
    fewLayers[1] = CDrawLayer(QStringLiteral("一"), TRUE, FALSE, 100.0);
    doc.SetLayerTable(fewLayers);
    // Only layer 1 exists in this table. A missing layer gives 0 and leaves the modified flag
    // alone, unlike the empty line above, which returns the counter and sets the flag.
    EXPECT_EQ(doc.AddDrawData(MakeLine(0, 0, 10, 0, 2)), 0u);
    EXPECT_TRUE(doc.DrawDataMap<CDSline>().IsEmpty());
    EXPECT_EQ(doc.GetDrawDataID(), 1u);
    EXPECT_FALSE(doc.IsModified());

    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0, 1));
    doc.SetModifiedFlag(FALSE);
    // The layer is checked before the stored element is touched, so the refused line leaves both
    // the old end point and the old layer in place.
    EXPECT_FALSE(doc.ChangeDrawData(id, MakeLine(0, 0, 20, 0, 2)));
    CDSline stored;
    ASSERT_TRUE(doc.GetDrawData(id, stored));
    EXPECT_DOUBLE_EQ(stored.EndPtX(), 10.0);
    EXPECT_EQ(stored.LayerCode(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, StoredElementsCarryDrawElementsOfTheirLayer)
{
    CVrdDoc doc;
    CDrawLayer half;
    doc.SearchLayerData(2, half);
    half.ChangeLayerScale(50.0);
    doc.ChangeLayerData(2, half);
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0, 2));
    const CFigureData* stored = doc.GetDrawData(id);
    ASSERT_NE(stored, nullptr);
    ASSERT_FALSE(stored->DevicePoints().empty());
    // 10 mm at 1/100 on a layer of scale 50: 10 x 100 / 50 x 100 logical units.
    EXPECT_EQ(stored->DevicePoints().back().x, 2000);
}

TEST_F(DocumentTest, ReplacingAnAbsentIdDiffersByForm)
{
    CVrdDoc doc;
    EXPECT_FALSE(doc.ChangeDrawData(42u, MakeLine(0, 0, 1, 1)));
    EXPECT_FALSE(doc.IsModified());
    const CDSline line = MakeLine(0, 0, 1, 1);
    // The base-pointer form answers TRUE and sets the modified flag although ID 42 does not exist,
    // and it stores nothing. Its result is no proof that an element was replaced.
    EXPECT_TRUE(doc.ChangeDrawData(42u, static_cast<const CFigureData*>(&line)));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetDrawData(42u), nullptr);
}

TEST_F(DocumentTest, GenericReplacementKeepsTheStoredClass)
{
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const CDCircle circle(5, 5, 2);
    // An ID stays bound to the class it was stored with, so a circle cannot take the place of a
    // line even through the generic form.
    EXPECT_FALSE(doc.ChangeDrawData(id, static_cast<const CFigureData*>(&circle)));
    const CDSline longer = MakeLine(0, 0, 30, 0);
    EXPECT_TRUE(doc.ChangeDrawData(id, static_cast<const CFigureData*>(&longer)));
    CDSline stored;
    doc.GetDrawData(id, stored);
    EXPECT_DOUBLE_EQ(stored.EndPtX(), 30.0);
}

TEST_F(DocumentTest, DeletionFindsEveryKindAndDropsTheSelection)
{
    CVrdDoc doc;
    const UINT line = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    const UINT circle = doc.AddDrawData(CDCircle(0, 0, 5, 1, 1, 1, 1, 0));
    // Selection accepts an ID that no element has. Deleting 99 then fails and leaves the flag
    // alone, but still takes 99 out of the selection.
    doc.SetSelectDataID(99);
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.DelDrawData(99));
    EXPECT_FALSE(doc.IsDataSelected(99));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.DelDrawData(circle));
    EXPECT_TRUE(doc.DelDrawData(line));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsDocDataEmpty());
}

// A file or a converter may bring a counter that is not above the IDs it
// stores; new elements must not overwrite the old ones.
TEST_F(DocumentTest, LaggingCounterNeverOverwritesAStoredElement)
{
    CVrdDoc doc;
    for (int i = 0; i < 3; ++i) {
        doc.AddDrawData(MakeLine(0, i, 10, i));
    }
    doc.SetDrawDataID(2);
    EXPECT_EQ(doc.AddDrawData(MakeLine(0, 50, 10, 50)), 4u);
    CDSline second;
    doc.GetDrawData(2u, second);
    EXPECT_DOUBLE_EQ(second.StartPtY(), 1.0);
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 4);

    ElementMap<CDCircle> circles;
    circles[20] = CDCircle(0, 0, 1, 1, 1, 1, 1, 0);
    doc.SetDrawDataMap(circles);
    EXPECT_EQ(doc.GetDrawDataID(), 21u);
    // The lines hold IDs 1 to 4 and the circle holds 20. The counter goes past the highest stored
    // ID to 21 and does not fill the gap at 5.
    doc.SetDrawDataID(0);
    EXPECT_EQ(doc.AddDrawData(MakeLine(0, 0, 1, 0)), 21u);
}

TEST_F(DocumentTest, ArrowKeysHoldTheEndAndTheLowIdBits)
{
    CVrdDoc doc;
    EXPECT_EQ(doc.AddArrowCodeOfDrawData(5, 3, CVrdDoc::kStartArrow), 5u);
    // The key of an end arrow has bit 16 set above the low ID bits: 65536 + 5 = 65541. A start
    // arrow on the same element has the plain key 5.
    EXPECT_EQ(doc.AddArrowCodeOfDrawData(5, 4, CVrdDoc::kEndArrow), 65541u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(5, CVrdDoc::kEndArrow), 4u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(6, CVrdDoc::kEndArrow), 0u);
    // The DWORD type selects the overload that takes a packed key; the UINT overload takes the ID
    // and the line end separately.
    EXPECT_TRUE(doc.ChangeDrawData(DWORD{65541}, 9u));
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(5, CVrdDoc::kEndArrow), 9u);
    doc.SetModifiedFlag(FALSE);
    // Changing a code needs an existing entry: neither form creates one for 7, and both leave the
    // document unmodified.
    EXPECT_FALSE(doc.ChangeDrawData(DWORD{7}, 9u));
    EXPECT_FALSE(doc.ChangeDrawData(7u, 9u, CVrdDoc::kStartArrow));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(7, CVrdDoc::kStartArrow), 0u);
}

// Elements whose IDs agree in their low 16 bits share a file key; each must
// see only its own arrows.
TEST_F(DocumentTest, ArrowsOfIdsSharingTheirLowBitsStayApart)
{
    CVrdDoc doc;
    doc.SetDrawDataID(5);
    const UINT low = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    doc.AddArrowCodeOfDrawData(low, 3, CVrdDoc::kStartArrow);
    doc.SetDrawDataID(65541);
    const UINT high = doc.AddDrawData(MakeLine(0, 5, 10, 5));
    // 65541 is 65536 + 5, so its low 16 bits equal those of the first line and both start arrows
    // have key 5.
    ASSERT_EQ(high, 65541u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(high, CVrdDoc::kStartArrow), 0u);

    EXPECT_EQ(doc.AddArrowCodeOfDrawData(high, 7, CVrdDoc::kStartArrow), 5u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(low, CVrdDoc::kStartArrow), 3u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(high, CVrdDoc::kStartArrow), 7u);
    // The shared key cannot say which element it means.
    EXPECT_FALSE(doc.ChangeDrawData(DWORD{5}, 1u));
    EXPECT_TRUE(doc.ChangeDrawData(high, 8u, CVrdDoc::kStartArrow));
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(low, CVrdDoc::kStartArrow), 3u);

    // The file carries the key for the lower ID, and reads back so.
    const ArrowCodeMap::FileMap file = doc.ArrowCodesForFile();
    // Two arrows are held in memory, but they share key 5, so the file has room for one. Reading
    // it back leaves the higher ID without an arrow.
    ASSERT_EQ(file.GetCount(), 1);
    EXPECT_EQ(*file.PLookup(5), 3u);
    doc.SetArrowCodesFromFile(file);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(low, CVrdDoc::kStartArrow), 3u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(high, CVrdDoc::kStartArrow), 0u);
}

TEST_F(DocumentTest, ArrowOfAHighIdAloneOnItsKeyTravelsThroughTheFile)
{
    CVrdDoc doc;
    doc.SetDrawDataID(65541);
    const UINT high = doc.AddDrawData(MakeLine(0, 5, 10, 5));
    doc.AddArrowCodeOfDrawData(high, 7, CVrdDoc::kEndArrow);
    // The end arrow is written under 65536 + 5. On reading, the low bits 5 lead to element 65541,
    // as no element has ID 5 itself, so the element must still be stored when the codes are read.
    const ArrowCodeMap::FileMap file = doc.ArrowCodesForFile();
    doc.SetArrowCodesFromFile(file);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(high, CVrdDoc::kEndArrow), 7u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(5, CVrdDoc::kEndArrow), 0u);
}

TEST_F(DocumentTest, NewElementDoesNotInheritAStaleArrow)
{
    CVrdDoc doc;
    doc.AddArrowCodeOfDrawData(3, 2, CVrdDoc::kStartArrow);
    // A counter that would hand out ID 3 again moves past the arrow's owner.
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    EXPECT_EQ(id, 1u);
    // ID 3 has no element but does own an arrow code, so it counts as taken and the line gets 4.
    doc.SetDrawDataID(3);
    const UINT next = doc.AddDrawData(MakeLine(0, 1, 10, 1));
    EXPECT_EQ(next, 4u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(next, CVrdDoc::kStartArrow), 0u);
}

TEST_F(DocumentTest, ResizeScalesTheElementsAboutTheOrigin)
{
    CVrdDoc doc;
    const UINT id = doc.AddDrawData(MakeLine(1, 2, 3, 4));
    // Every coordinate is doubled: (1, 2) to (3, 4) becomes (2, 4) to (6, 8), which moves the
    // start point as well as lengthening the line.
    doc.ResizeDocData(2.0);
    CDSline stored;
    doc.GetDrawData(id, stored);
    EXPECT_DOUBLE_EQ(stored.StartPtX(), 2.0);
    EXPECT_DOUBLE_EQ(stored.EndPtY(), 8.0);
}
