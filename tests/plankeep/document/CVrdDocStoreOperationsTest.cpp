/*
 * Follows embedded objects through the document's store: an element gets its ID from AddDrawData,
 * is read, replaced, deleted, undone or removed by layer under that ID, and its paired item enters
 * or leaves the document's item list alongside. AddObject builds such a pair and lists the item,
 * but the element counts as stored only once the test passes it to AddDrawData. HoldsItem then
 * shows whether the item is still listed. The last test uses a plain line to show that a move to
 * another layer recomputes device points.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {

// An embedded object on the layer, with its item in the document's list.
CJOleData* AddObject(CVrdDoc& doc, UINT layer = 1, double left = 0.0)
{
    // The item receives the element in its constructor, but the element learns of its item only
    // through SetCntrItem. Without that link AddDrawData does not store the element, as the "no
    // item" case below shows.
    auto* element = new CJOleData(CDRect(left, 0, left + 20, 10), layer);
    auto* item = new CVrdCntrItem(&doc, element);
    element->SetCntrItem(item);
    doc.AddItem(item);
    return element;
}

bool HoldsItem(const CVrdDoc& doc, const CDocItem* item)
{
    // Compares addresses and does not follow the pointer, so it can be asked about an item the
    // document has already let go.
    return std::find(doc.Items().begin(), doc.Items().end(), item) != doc.Items().end();
}

// An item of another class than the embedded-object items (blank, so the
// file leaves it out).
class OtherItem : public CDocItem {
public:
    BOOL IsBlank() const override { return TRUE; }
};

}  // namespace

TEST_F(DocumentTest, EmbeddedObjectWithoutRectangleOrItemIsNotStored)
{
    struct Case {
        const char* what;
        CDRect position;
        bool withItem;
        UINT expectedId;
        UINT expectedNext;
    };
    const Case cases[] = {
        {"rectangle and item", CDRect(0, 0, 20, 10), true, 5, 6},
        {"empty rectangle", CDRect(3, 3, 3, 3), true, 5, 5},
        {"no item", CDRect(0, 0, 20, 10), false, 5, 5},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        doc.SetDrawDataID(5);
        auto* element = new CJOleData(c.position, 1);
        auto* item = new CVrdCntrItem(&doc, element);
        doc.AddItem(item);
        if (c.withItem) {
            element->SetCntrItem(item);
        }
        // The returned ID is 5 in every row, stored or not, so it proves nothing alone. The
        // counter and the list size tell the outcomes apart: 6 - 5 = 1 entry when stored, 5 - 5 =
        // 0 when not.
        EXPECT_EQ(doc.AddDrawData(element), c.expectedId) << c.what;
        EXPECT_EQ(doc.GetDrawDataID(), c.expectedNext) << c.what;
        EXPECT_EQ(doc.OleDataIds().GetSize(), c.expectedNext - 5) << c.what;
        EXPECT_TRUE(doc.IsModified()) << c.what;
    }
}

TEST_F(DocumentTest, EmbeddedObjectIsReadReplacedAndDeletedByItsId)
{
    CVrdDoc doc;
    CJOleData* first = AddObject(doc);
    const UINT id = doc.AddDrawData(first);
    CJOleData dummy;
    EXPECT_TRUE(doc.GetDrawData(id, &dummy));
    EXPECT_FALSE(doc.GetDrawData(id + 1, &dummy));
    EXPECT_EQ(doc.GetDrawData(id), first);

    CJOleData* second = AddObject(doc, 1, 50.0);
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.ChangeDrawData(id + 1, second));
    // The cast picks the embedded-object overload; a bare nullptr has no type to choose between it
    // and the CFigureData form used below.
    EXPECT_FALSE(doc.ChangeDrawData(id, static_cast<CJOleData*>(nullptr)));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.ChangeDrawData(id, second));
    EXPECT_EQ(doc.GetDrawData(id), second);
    EXPECT_EQ(doc.GetOleDataID(first), 0u);
    EXPECT_TRUE(doc.IsModified());

    // The generic replacement puts the element handed over in its place.
    EXPECT_TRUE(doc.ChangeDrawData(id, static_cast<const CFigureData*>(first)));
    EXPECT_EQ(doc.GetDrawData(id), first);

    // Deleting takes the item out of the list but keeps the element alive.
    doc.SetSelectDataID(id);
    doc.SetModifiedFlag(FALSE);
    EXPECT_TRUE(doc.DelDrawData(id));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsDataSelected(id));
    EXPECT_TRUE(doc.OleDataIds().IsEmpty());
    EXPECT_EQ(doc.GetDrawData(id), nullptr);
    EXPECT_FALSE(HoldsItem(doc, first->GetCntrItem()));
    // Replacing changed only which element the ID names; the item of the replaced element stayed
    // listed throughout.
    EXPECT_TRUE(HoldsItem(doc, second->GetCntrItem()));
    EXPECT_FALSE(doc.DelDrawData(id));
}

TEST_F(DocumentTest, DeletedEmbeddedObjectComesBackThroughUndo)
{
    CVrdDoc doc;
    CJOleData* element = AddObject(doc);
    const UINT id = doc.AddDrawData(element);
    // The snapshot has to be taken before the deletion, since undo returns to the state recorded
    // here.
    doc.SetUndoList();
    ASSERT_TRUE(doc.DelDrawData(id));
    doc.DataUndo();
    EXPECT_EQ(doc.GetDrawData(id), element);
    EXPECT_TRUE(HoldsItem(doc, element->GetCntrItem()));
}

TEST_F(DocumentTest, WholeOleStoreKeepsIdsAndElementsInStep)
{
    CVrdDoc doc;
    CJOleData* a = AddObject(doc);
    CJOleData* b = AddObject(doc, 1, 40.0);
    CUIntArray ids;
    ids.Add(30);
    ids.Add(31);
    // There are three IDs but two elements, so 32 has no partner and is dropped. The highest ID
    // kept is 31, which puts the counter at 32.
    ids.Add(32);
    CTypedPtrArray<CObArray, CJOleData*> elements;
    elements.Add(a);
    elements.Add(b);
    doc.SetDrawDataMap(ids, elements);
    ASSERT_EQ(doc.OleDataIds().GetSize(), 2);
    EXPECT_EQ(doc.GetDrawData(31u), b);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetDrawDataID(), 32u);
}

TEST_F(DocumentTest, RemovingALayerRemovesEveryEmbeddedObjectOnIt)
{
    CVrdDoc doc;
    const UINT kept = doc.AddDrawData(AddObject(doc, 1));
    std::vector<CJOleData*> doomed;
    for (int i = 0; i < 3; ++i) {
        doomed.push_back(AddObject(doc, 4, 30.0 * i));
        doc.AddDrawData(doomed.back());
    }
    doc.SetModifiedFlag(FALSE);
    // The three objects on layer 4 lie side by side in the store. A loop that deletes an entry and
    // then steps forward would leave the middle one behind.
    EXPECT_TRUE(doc.RemoveDrawDataInLayer(4));
    ASSERT_EQ(doc.OleDataIds().GetSize(), 1);
    EXPECT_EQ(doc.OleDataIds()[0], kept);
    EXPECT_EQ(doc.Items().size(), 1u);
    // Unlike DelDrawData, removal by layer leaves the modified flag as it was.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, ItemThatNoEmbeddedObjectNamesGoesAfterANativeSave)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CJOleData* named = AddObject(doc);
    doc.AddDrawData(named);
    // This object's item is listed, but the element is never given to AddDrawData, so no stored
    // object names the item.
    CJOleData* orphan = AddObject(doc);
    const CDocItem* orphanItem = orphan->GetCntrItem();
    auto* other = new OtherItem;
    doc.AddItem(other);

    QTemporaryDir dir;
    ASSERT_TRUE(doc.OnSaveDocument(dir.filePath(QStringLiteral("items.vrd"))));
    EXPECT_TRUE(HoldsItem(doc, named->GetCntrItem()));
    EXPECT_FALSE(HoldsItem(doc, orphanItem));
    EXPECT_TRUE(HoldsItem(doc, other));
}

TEST_F(DocumentTest, LineMovedToAnotherLayerIsBuiltAtThatLayersScale)
{
    CVrdDoc doc;
    CDrawLayer half;
    ASSERT_TRUE(doc.SearchLayerData(2, half));
    half.ChangeLayerScale(50.0);
    doc.ChangeLayerData(2, half);
    // First built on layer 1, then replaced by the same line on layer 2, so only the layer's scale
    // can change the device points. A layer of scale 100 would give 1000 here.
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0, 1));
    ASSERT_TRUE(doc.ChangeDrawData(id, MakeLine(0, 0, 10, 0, 2)));
    const CFigureData* stored = doc.GetDrawData(id);
    ASSERT_NE(stored, nullptr);
    ASSERT_FALSE(stored->DevicePoints().empty());
    // 10 mm at 1/100 on a layer of scale 50: 10 x 100 / 50 x 100 logical units.
    EXPECT_EQ(stored->DevicePoints().back().x, 2000);
}
