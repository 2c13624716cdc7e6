#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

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
