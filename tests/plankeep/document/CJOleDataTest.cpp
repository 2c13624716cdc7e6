/*
 * Checks an embedded object's element together with its container item: emptiness, drawing,
 * comparing, moving, archiving, taking over another element and resizing. Most tests build the
 * linked pair through EmbeddedObject, where each half points at the other. Drawing is judged by
 * the points that a recorder attached to the CDC has collected, and archiving by writing the
 * element to bytes and reading them back. Tests that resize through the item need a real document
 * with its layer table; several of the others pass a null document.
 */
#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

// An embedded object cannot run on this platform: its item keeps the
// object's bytes, its element places it and draws a placeholder frame.

namespace {

// An element with an item of its own; the item owns the element.
struct EmbeddedObject {
    // The element keeps the address of this struct's own item, so an EmbeddedObject has to stay
    // where it was built; a copy would leave the element pointing at the first one's item.
    explicit EmbeddedObject(CVrdDoc* doc, const CDRect& position = CDRect(0, 0, 20, 10), UINT layer = 1)
        : element(new CJOleData(position, layer)), item(doc, element)
    {
        element->SetCntrItem(&item);
    }
    // Declared before the item because members are initialised in declaration order and the item's
    // constructor is given this pointer.
    CJOleData* element;
    CVrdCntrItem item;
};

}  // namespace

TEST_F(DocumentTest, ElementWithoutItemIsEmptyDrawsNothingAndIsNotAdded)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CJOleData element(CDRect(0, 0, 20, 10), 1);
    EXPECT_TRUE(element.IsJOleDataEmpty());
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    EXPECT_EQ(element.DrawShape(&dc, 100, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_TRUE(recorder->GetRecords().empty());
    // The call still returns 1, the first ID of a new document, although nothing is stored. The
    // list of embedded IDs below is what shows that the element was turned away.
    EXPECT_EQ(doc.AddDrawData(&element), 1u);
    EXPECT_EQ(doc.OleDataIds().GetSize(), 0);

    // This element does have an item, so here the rectangle without width or height is enough to
    // make it empty.
    EmbeddedObject flat(&doc, CDRect(5, 5, 5, 5));
    EXPECT_TRUE(flat.element->IsJOleDataEmpty());
}

TEST_F(DocumentTest, PlaceholderFrameCoversTheObjectsRectangle)
{
    EmbeddedObject object(nullptr, CDRect(1, 2, 3, 5));
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    EXPECT_EQ(object.element->DrawShape(&dc, 100, 1, 1, 0, 0, 0, 0), 1);
    // Starts inside out so that the first recorded point sets all four sides. With no points
    // recorded it stays that way and the comparison fails.
    CRect drawn(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const DcRecord& record : recorder->GetRecords()) {
        for (const CPoint& point : record.points) {
            drawn.left = std::min(drawn.left, point.x);
            drawn.top = std::min(drawn.top, point.y);
            drawn.right = std::max(drawn.right, point.x);
            drawn.bottom = std::max(drawn.bottom, point.y);
        }
    }
    // With these arguments a drawing coordinate is multiplied by 100: left 1 becomes 100 and
    // bottom 5 becomes 500.
    EXPECT_EQ(drawn, CRect(100, 200, 300, 500));
}

TEST_F(DocumentTest, ElementsSharingAnItemCompareEqualWhateverTheirCodes)
{
    EmbeddedObject object(nullptr);
    CJOleData other(CDRect(50, 50, 60, 60), 7);
    other.SetCntrItem(&object.item);
    EXPECT_TRUE(*object.element == other);
    other.SetCntrItem(nullptr);
    EXPECT_TRUE(*object.element != other);
    // Has no item while the other element has one. Equal rectangle and layer are then enough for
    // equality.
    CJOleData same(CDRect(0, 0, 20, 10), 1);
    EXPECT_TRUE(*object.element == same);
}

TEST_F(DocumentTest, EmbeddedObjectOnlyMoves)
{
    EmbeddedObject object(nullptr, CDRect(0, 0, 20, 10), 4);
    CJOleData& element = *object.element;
    // Rotating, mirroring and scaling must all leave the rectangle alone; only the shifts further
    // down change it.
    element.RotatePoint(CDPoint(5, 5), 90.0);
    element.ReversalPoint(CDPoint(0, 0), CDPoint(1, 1));
    element.ModifySize(CDPoint(0, 0), 3.0);
    EXPECT_TRUE(element.GetOlePosition() == CDRect(0, 0, 20, 10));
    element += CDSize(2, 3);
    EXPECT_TRUE(element.GetOlePosition() == CDRect(2, 3, 22, 13));

    // A moved copy has the layer of its source, the other codes 1 and no item.
    element.ChangeColorCode(9);
    const CJOleData moved = element - CDSize(2, 3);
    EXPECT_TRUE(moved.GetOlePosition() == CDRect(0, 0, 20, 10));
    EXPECT_EQ(moved.LayerCode(), 4u);
    EXPECT_EQ(moved.ColorCode(), 1u);
    EXPECT_EQ(moved.GetCntrItem(), nullptr);
    // The rectangle encloses the whole element, yet neither test reports a hit.
    EXPECT_FALSE(element.LineOnRect(CDRect(-100, -100, 100, 100)));
    EXPECT_FALSE(element.LineInRect(CDRect(-100, -100, 100, 100)));
}

// The selected flag of a written element is always 0; reading links the
// element and its item and keeps the object's bytes as they were.
TEST_F(DocumentTest, RecordOfAnEmbeddedObjectKeepsItsBytesAndWritesItUnselected)
{
    EmbeddedObject object(nullptr, CDRect(1, 2, 30, 40), 3);
    // The length is given because the content begins with a zero byte, where a plain C string
    // would end.
    const QByteArray content("\x00\x01 object bytes \xFF", 17);
    object.item.SetContent(content);
    // Selected before writing, so that the zero found in the bytes comes from the writing and not
    // from the element's state.
    object.element->ChangeSelectState(1);
    const QByteArray bytes = ArchiveBytes([&](CArchive& ar) { ar.WriteObject(object.element); });
    // The class name is 9 characters long, so this is the offset just behind it. A name that is
    // not found gives -1 + 9 = 8, which the next assertion rejects.
    const qsizetype record = bytes.indexOf("CJOleData") + 9;
    ASSERT_GT(record, 9);
    EXPECT_EQ(bytes.mid(record + 20, 4), QByteArray(4, '\0'));

    ReadArchive(bytes, [&](CArchive& ar) {
        CJOleData* read = ar.ReadObjectOf<CJOleData>();
        ASSERT_NE(read, nullptr);
        // The item owns its element.
        std::unique_ptr<CVrdCntrItem> item(read->GetCntrItem());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetOleData(), read);
        EXPECT_EQ(item->Content(), content);
        EXPECT_EQ(read->IsDataSelect(), 0);
        EXPECT_EQ(read->LayerCode(), 3u);
        EXPECT_TRUE(read->GetOlePosition() == CDRect(1, 2, 30, 40));
    });
}

TEST_F(DocumentTest, TakingOverAnElementClonesItsObjectAndKeepsTheFont)
{
    EmbeddedObject source(nullptr, CDRect(1, 1, 9, 9), 2);
    source.item.SetContent(QByteArray("sheet"));
    source.item.SetExtent(CSize(800, 800));
    source.element->ChangeColorCode(5);
    EmbeddedObject target(nullptr);
    target.element->ChangeFontCode(7);

    // Content, extent, position, colour and layer come from the source, while the target keeps its
    // own item and font code. The two elements therefore never share an item afterwards.
    target.element->SetJOleData(*source.element);
    EXPECT_EQ(target.element->GetCntrItem(), &target.item);
    EXPECT_EQ(target.item.Content(), QByteArray("sheet"));
    CSize extent;
    ASSERT_TRUE(target.item.GetExtent(extent));
    EXPECT_EQ(extent.cx, 800);
    EXPECT_EQ(target.element->ColorCode(), 5u);
    EXPECT_EQ(target.element->LayerCode(), 2u);
    EXPECT_EQ(target.element->FontCode(), 7u);
    EXPECT_TRUE(target.element->GetOlePosition() == CDRect(1, 1, 9, 9));
}

// The item's extent (HIMETRIC) sizes its element: a new element at
// (100, 100), another from its top-left corner.
TEST_F(DocumentTest, ItemExtentResizesItsElement)
{
    struct Case {
        const char* name;
        CDRect position;
        UINT layer;
        bool extentKnown;
        BOOL updated;
        CDRect expected;
    };
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const CDrawLayer* layer = doc.LayerTable().PLookup(1);
    ASSERT_NE(layer, nullptr);
    // A rectangle whose logical width and height are 96 at the layer's
    // scale: 2540 HIMETRIC on a 96 dpi screen, the extent itself.
    const double inch = 0.96 / static_cast<UINT>(layer->LayerScale());
    // HIMETRIC counts hundredths of a millimetre, so 2540 is 25.4 mm. The placed element at (10,
    // 20) ends at (35.4, 45.4), whatever its size was before.
    const double side = 2540 / 100.0;
    const Case cases[] = {
        {"new element", CDRect(100, 100, 100, 100), 1, true, TRUE, CDRect(100, 100, 100 + side, 100 + side)},
        {"placed element", CDRect(10, 20, 30, 40), 1, true, TRUE, CDRect(10, 20, 10 + side, 20 + side)},
        {"same size", CDRect(10, 10, 10 + inch, 10 + inch), 1, true, FALSE, CDRect(10, 10, 10 + inch, 10 + inch)},
        {"extent unknown", CDRect(10, 20, 30, 40), 1, false, FALSE, CDRect(10, 20, 30, 40)},
        {"layer missing", CDRect(10, 20, 30, 40), 0, true, FALSE, CDRect(10, 20, 30, 40)},
    };
    for (const Case& c : cases) {
        EmbeddedObject object(&doc, c.position, c.layer);
        if (c.extentKnown) {
            object.item.SetExtent(CSize(2540, 2540));
        }
        // The document is shared by all cases, so a flag left over from the case before would be
        // taken for a change made by this one.
        doc.SetModifiedFlag(FALSE);
        EXPECT_EQ(object.item.UpdateExtent(), c.updated) << c.name;
        EXPECT_TRUE(object.element->GetOlePosition() == c.expected) << c.name;
        EXPECT_EQ(doc.IsModified(), c.updated) << c.name;
    }
}
