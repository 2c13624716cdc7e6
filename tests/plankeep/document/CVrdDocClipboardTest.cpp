#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"

namespace {

QByteArray Copy(CVrdDoc& doc)
{
    return ArchiveBytes([&doc](CArchive& ar) { doc.SelectedDataSerialize(ar); });
}

void Paste(CVrdDoc& doc, const QByteArray& content)
{
    ReadArchive(content, [&doc](CArchive& ar) { doc.SelectedDataSerialize(ar); });
}

}  // namespace

TEST_F(DocumentTest, PastedLineTakesTheNextIdsOfTheTargetDrawing)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    source.SetDrawDataID(7);
    const UINT id = source.AddDrawData(MakeLine(1, 2, 30, 4));
    ASSERT_EQ(id, 7u);
    source.AddDrawData(MakeLine(0, 0, 5, 5));
    source.SetSelectDataID(id);
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    target.SetDrawDataID(40);
    Paste(target, content);
    Paste(target, content);
    CDSline first;
    CDSline second;
    ASSERT_TRUE(target.GetDrawData(40u, first));
    ASSERT_TRUE(target.GetDrawData(41u, second));
    EXPECT_EQ(target.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_TRUE(first.Equals(MakeLine(1, 2, 30, 4)));
    EXPECT_EQ(first.IsDataSelect(), 0);
    EXPECT_EQ(target.GetDrawDataID(), 42u);
}

TEST_F(DocumentTest, EmptySelectionCopiesAnEmptyContentThatPastesNothing)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    source.AddDrawData(MakeLine(0, 0, 5, 5));
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    Paste(target, content);
    EXPECT_TRUE(target.IsDocDataEmpty());
    EXPECT_EQ(target.GetDrawDataID(), 1u);
}

TEST_F(DocumentTest, UnreadableContentLeavesTheDrawingAsItWas)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    for (int i = 0; i < 3; ++i) {
        source.SetSelectDataID(source.AddDrawData(MakeLine(0, i, 5, i)));
    }
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    EXPECT_THROW(Paste(target, content.left(content.size() - 3)), CArchiveException);
    EXPECT_TRUE(target.IsDocDataEmpty());
    EXPECT_EQ(target.GetDrawDataID(), 1u);
}

TEST_F(DocumentTest, PastedEmbeddedObjectGetsAnItemOfItsOwnWithTheSameContent)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    auto* element = new CJOleData(CDRect(0, 0, 20, 10), 1);
    auto* item = new CVrdCntrItem(&source, element);
    item->SetContent(QByteArray("spreadsheet"));
    element->SetCntrItem(item);
    source.AddItem(item);
    source.SetSelectDataID(source.AddDrawData(element));
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    target.SetDrawDataID(10);
    Paste(target, content);
    ASSERT_EQ(target.OleDataIds().GetSize(), 1);
    EXPECT_EQ(target.OleDataIds()[0], 10u);
    const CVrdCntrItem* pasted = target.OleData(0)->GetCntrItem();
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted, item);
    EXPECT_EQ(pasted->Content(), QByteArray("spreadsheet"));
    EXPECT_EQ(pasted->GetDocument(), &target);
    EXPECT_EQ(target.Items().size(), 1u);
}

TEST_F(DocumentTest, InsertingANewObjectFailsWithItsMessage)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(CVrdCntrItem::InsertNewObject(doc), nullptr);
    ASSERT_EQ(m_messages.Texts().size(), 1);
    EXPECT_EQ(m_messages.Texts()[0], CVrdCntrItem::kCreateFailedText);
    EXPECT_TRUE(doc.Items().empty());
}

TEST_F(DocumentTest, ItemExtentSizesANewElement)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    auto* element = new CJOleData(CDRect(100, 100, 100, 100), 1);
    CVrdCntrItem item(&doc, element);
    element->SetCntrItem(&item);
    EXPECT_FALSE(item.UpdateExtent());
    item.SetExtent(CSize(5000, 3000));
    EXPECT_TRUE(item.UpdateExtent());
    EXPECT_TRUE(element->GetOlePosition() == CDRect(100, 100, 150, 130));
    EXPECT_TRUE(doc.IsModified());
}
