#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

#include "tests/plankeep/document/StartupTablesTest.h"

#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdImage.h"
#include "platform/CObArray.h"

#include <memory>

// An archive that names the image class loads: its record is the base
// element's record alone, after the class tag with schema 1.
TEST_F(DocumentTest, ImageInAnObjectArrayStoresItsBaseRecordOnly)
{
    auto image = std::make_unique<CVrdImage>(CDRect(1, 2, 30, 40), 3);
    image->ChangeSelectState(1);
    CObArray array;
    array.Add(image.get());
    const QByteArray bytes = ArchiveBytes([&](CArchive& ar) { array.Serialize(ar); });

    const qsizetype name = bytes.indexOf("CVrdImage");
    ASSERT_GE(name, 4);
    // Schema 1 and the name's length, little-endian words, before the name.
    EXPECT_EQ(bytes.mid(name - 4, 4), QByteArray("\x01\x00\x09\x00", 4));
    EXPECT_EQ(bytes.size() - (name + 9), CFigureData::kMinArchivedBytes);
    EXPECT_EQ(image->IsDataSelect(), 1);

    ReadArchive(bytes, [&](CArchive& ar) {
        CTypedPtrArray<CObArray, CVrdImage*> loaded;
        loaded.Serialize(ar);
        ASSERT_EQ(loaded.GetSize(), 1);
        std::unique_ptr<CVrdImage> read(loaded.GetAt(0));
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->CFigureData::Equals(*image) == FALSE);  // written unselected
        image->ChangeSelectState(0);
        EXPECT_TRUE(read->CFigureData::Equals(*image));
        EXPECT_EQ(read->LayerCode(), 3u);
        EXPECT_TRUE(read->GetOlePosition() == CDRect(1, 2, 30, 40));
        EXPECT_EQ(read->GetCntrItem(), nullptr);
    });
}

// A drawing holding a picture element beside an embedded object opens, and
// saved again it gives the same bytes: the picture element keeps its class
// and record, its blank item is not written. (The code tables are filled as
// at start-up, so that the tables written first are those read back.)
TEST_F(StartupTablesTest, DrawingWithImageAndEmbeddedObjectSavesTheSameBytesAgain)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.vrd"));
    {
        CVrdDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.AddDrawData(MakeLine(0, 0, 10, 0));
        auto* object = new CJOleData(CDRect(10, 10, 50, 30), 1);
        auto* item = new CVrdCntrItem(&doc, object);
        item->SetContent(QByteArray("object content", 14));
        object->SetCntrItem(item);
        doc.AddItem(item);
        ASSERT_NE(doc.AddDrawData(object), 0u);
        auto* image = new CVrdImage(CDRect(60, 5, 90, 25), 2);
        auto* holder = new CVrdCntrItem(&doc, image);
        image->SetCntrItem(holder);
        doc.AddItem(holder);
        ASSERT_NE(doc.AddDrawData(image), 0u);
        ASSERT_TRUE(doc.OnSaveDocument(first));
    }
    const QByteArray written = ReadFile(first);
    ASSERT_TRUE(written.contains("CVrdImage"));

    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(first));
    ASSERT_EQ(again.OleDataIds().GetSize(), 2);
    EXPECT_FALSE(again.OleData(0)->IsKindOf(RUNTIME_CLASS(CVrdImage)));
    EXPECT_EQ(again.OleData(0)->GetCntrItem()->Content(), QByteArray("object content", 14));
    const CJOleData* image = again.OleData(1);
    ASSERT_TRUE(image->IsKindOf(RUNTIME_CLASS(CVrdImage)));
    EXPECT_TRUE(image->GetOlePosition() == CDRect(60, 5, 90, 25));
    EXPECT_EQ(image->LayerCode(), 2u);
    ASSERT_NE(image->GetCntrItem(), nullptr);
    EXPECT_TRUE(image->GetCntrItem()->IsBlank());

    const QString second = dir.filePath(QStringLiteral("second.vrd"));
    ASSERT_TRUE(again.OnSaveDocument(second));
    EXPECT_EQ(ReadFile(second), written);
}
