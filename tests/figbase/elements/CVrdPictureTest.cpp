/*
 * Checks a picture's geometry, pixel content and stored record without drawing it. The geometry
 * tests set position, ratios and angle and compare the derived rectangles; the content tests work
 * on the pixel rows and alpha. The record tests store a picture with Store, in some cases
 * overwrite bytes at fixed offsets, and load the result into a fresh picture. Those offsets rest
 * on the record layout, so a change to the layout must be carried into PixelOffset and each
 * patched position.
 */
#include "figures/elements/CVrdPicture.h"

#include "platform/MessageRecorder.h"
#include "tests/figbase/codes/ArchiveBytes.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace archive_bytes;
using picturetest::MakePicture;

namespace {

const QString kCopyFailed = QString::fromUtf8("memcpy_s 関数実行時エラー");

void ExpectRect(const CDRect& actual, double left, double top, double right, double bottom)
{
    // The edges are streamed out because EXPECT_TRUE alone would not show which of them differs.
    EXPECT_TRUE(actual.Equals(CDRect(left, top, right, bottom)))
        << actual.Left() << ", " << actual.Top() << ", " << actual.Right() << ", " << actual.Bottom();
}

// The offset of the pixel rows in a stored picture: after the 56-byte base
// record, format and alpha, at byte 10 of the file header.
quint32 PixelOffset(const QByteArray& record)
{
    quint32 offset = 0;
    // Byte 74 is not a multiple of four, so the value is copied out with memcpy rather than read
    // through a quint32 pointer.
    std::memcpy(&offset, record.constData() + 64 + 10, sizeof offset);
    return offset;
}

}  // namespace

// Invariant: the natural size is pixels x 1000 / pixels per metre, rounded
// to whole millimetres; the drawing rectangle scales it by the ratios.
TEST(CVrdPictureGeometry, NaturalSizeIsWholeMillimetres)
{
    // 100 x 1000 / 3780 = 26.46 gives 26 mm, and 50 pixels give 13 mm. The circumscribed rectangle
    // ignores the ratios and ends at (36, 33); the drawing rectangle doubles both sides to 52 x 26
    // and ends at (62, 46).
    CVrdPicture picture = MakePicture(100, 50, 24);
    picture.SetImagePos(CDPoint(10, 20), 2.0, 2.0, 0.0);
    ExpectRect(picture.GetCircumRect(), 10, 20, 36, 33);
    CDRect drawRect;
    ASSERT_TRUE(picture.GetDrawRect(drawRect));
    ExpectRect(drawRect, 10, 20, 62, 46);
}

TEST(CVrdPictureGeometry, SetImageInfoStoresTheHeightNegated)
{
    CVrdPicture picture;
    picture.SetImagePos(CDPoint(0, 100), 1.0, 1.0, 0.0);
    // The positive height 50 is stored as -50. The circumscribed rectangle keeps that sign and
    // runs from y = 100 back to 87, while the drawing rectangle uses the magnitude and runs on to
    // 113.
    picture.SetImageInfo(100, 50, 24, 0, 3780, 3780, 0, 0);
    EXPECT_EQ(picture.GetHeight(), -50);
    ExpectRect(picture.GetCircumRect(), 0, 87, 26, 100);
    CDRect drawRect;
    picture.GetDrawRect(drawRect);
    ExpectRect(drawRect, 0, 100, 26, 113);
}

TEST(CVrdPictureGeometry, ImageSizePadsRowsToWords)
{
    // Each row is rounded up to a multiple of 4 bytes and multiplied by the height without its
    // sign. A 1-pixel row at 1 bit still takes 4 bytes, so 5 rows need 20; a width of zero gives
    // size 0.
    const struct {
        LONG width, height;
        WORD bits;
        DWORD size;
    } cases[] = {
        {3, -2, 24, 24},   // 9 bytes a row, padded to 12
        {3, 2, 24, 24},
        {1, 5, 1, 20},
        {100, 50, 32, 20000},
        {0, 10, 24, 0},
    };
    for (const auto& c : cases) {
        CVrdPicture picture;
        picture.SetImageInfo(c.width, c.height, c.bits, 0, 3780, 3780, 0, 0);
        EXPECT_EQ(picture.CalcImageSize(), c.size) << c.width << " x " << c.height << " at " << c.bits;
    }
}

TEST(CVrdPictureGeometry, RotationIsNormalisedJustBelowZero)
{
    // A sum just short of 360 is turned into a tiny negative angle instead of staying near 360:
    // 359.99995 becomes -0.00005. A clearly negative sum is raised by a full turn, so 10 - 20 =
    // -10 becomes 350.
    const struct {
        double start, turn, expected;
    } cases[] = {
        {350, 20, 10},
        {0, 359.99995, -0.00005},
        {10, -20, 350},
        {0, 720, 0},
    };
    for (const auto& c : cases) {
        CVrdPicture picture = MakePicture(10, 10, 24);
        picture.SetImagePos(CDPoint(0, 0), 1, 1, c.start);
        picture.RotatePoint(CDPoint(0, 0), c.turn);
        EXPECT_NEAR(picture.GetRotateAngle(), c.expected, 1e-9) << c.start << " + " << c.turn;
    }
}

TEST(CVrdPictureGeometry, MagnificationIsSetNotMultiplied)
{
    CVrdPicture picture = MakePicture(100, 50, 24);
    // The same call is made twice because a multiplying version would end at 4.0.
    picture.ModifySize(CDPoint(0, 0), 2.0);
    picture.ModifySize(CDPoint(0, 0), 2.0);
    EXPECT_EQ(picture.GetRatioX(), 2.0);
    EXPECT_EQ(picture.GetRatioY(), 2.0);
}

TEST(CVrdPictureGeometry, ClickAnywhereOnThePictureHitsIt)
{
    CVrdPicture picture = MakePicture(100, 50, 24);
    picture.SetImagePos(CDPoint(10, 20), 1.0, 1.0, 0.0);
    // The picture covers (10, 20) to (36, 33). The small rectangle lies wholly inside it without
    // touching an edge, which counts for LineOnRect; LineInRect instead needs the picture to lie
    // within the rectangle.
    EXPECT_TRUE(picture.LineOnRect(CDRect(20, 25, 20.5, 25.5)));
    EXPECT_FALSE(picture.LineInRect(CDRect(20, 25, 20.5, 25.5)));
    EXPECT_TRUE(picture.LineInRect(CDRect(0, 0, 100, 100)));
    EXPECT_FALSE(picture.LineOnRect(CDRect(50, 50, 51, 51)));
}

TEST(CVrdPictureContent, FlipReversesTheRowsWhateverTheHeightSign)
{
    for (LONG storedHeight : {3, -3}) {
        CVrdPicture picture;
        // SetImageInfo negates the height, so the opposite sign is passed to arrive at
        // storedHeight.
        picture.SetImageInfo(4, -storedHeight, 8, 0, 3780, 3780, 0, 0);
        // Four 8-bit pixels fill a 4-byte row exactly, so the 12 bytes are three rows without
        // padding. The flip swaps whole rows and leaves the sign of the height alone.
        const BYTE rows[12] = {'A', 'A', 'A', 'A', 'B', 'B', 'B', 'B', 'C', 'C', 'C', 'C'};
        picture.SetPixelData(rows);
        ASSERT_TRUE(picture.FlipImageVertically());
        EXPECT_EQ(std::memcmp(picture.GetPixelData(), "CCCCBBBBAAAA", 12), 0) << storedHeight;
        EXPECT_EQ(picture.GetHeight(), storedHeight);
    }
}

TEST(CVrdPictureContent, FlipWithoutPixelsShowsTheCopyFailure)
{
    MessageRecorder messages;
    CVrdPicture picture;
    picture.SetImageInfo(4, -3, 8, 0, 3780, 3780, 0, 0);
    // The failed flip returns FALSE, shows one message and leaves the pixel pointer null.
    EXPECT_FALSE(picture.FlipImageVertically());
    EXPECT_EQ(messages.Texts(), QStringList{kCopyFailed});
    EXPECT_EQ(picture.GetPixelData(), nullptr);
}

TEST(CVrdPictureContent, AlphaOfAnEmptyPictureIsIgnored)
{
    CVrdPicture empty;
    // A picture without content refuses the new alpha and keeps its default of 255.
    empty.SetAlpha(10);
    EXPECT_EQ(empty.GetAlpha(), 255);
    CVrdPicture picture = MakePicture(10, 10, 24);
    picture.SetAlpha(10);
    EXPECT_EQ(picture.GetAlpha(), 10);
}

// Invariant: the record embeds a BMP file image whose pixel offset is
// 14 + 40 + 4 x colour count, and loads back to an equal picture.
TEST(CVrdPictureRecord, RecordEmbedsABmpFileAndRoundTrips)
{
    // The file and info headers take 54 bytes. A used colour count of 0 means the full palette of
    // the depth: 256 x 4 added to 54 gives 1078 at 8 bits, and 2 x 4 gives 62 at 1 bit. Depths 24
    // and 32 have no colour table.
    const struct {
        const char* name;
        WORD bits;
        DWORD usedColors;
        quint32 offset;
        DWORD colorsAfter;
    } cases[] = {
        {"8 bits, default palette", 8, 0, 1078, 256},
        {"8 bits, 16 colours", 8, 16, 118, 16},
        {"1 bit", 1, 0, 62, 2},
        {"24 bits", 24, 0, 54, 0},
        {"32 bits", 32, 0, 54, 0},
    };
    for (const auto& c : cases) {
        // A width of 5 leaves rows that need padding at 1, 8 and 24 bits, so the round trip covers
        // padded rows too.
        CVrdPicture picture = MakePicture(5, 3, c.bits, 3780, c.usedColors);
        picture.SetImagePos(CDPoint(1.5, -2.5), 1.5, 0.5, 30.0);
        picture.SetAlpha(128);
        picture.SetAllAttribute(3, 4, 1, 1, 1, 0);
        const QByteArray bytes = Store(picture);
        EXPECT_EQ(bytes.mid(64, 2), QByteArray("BM")) << c.name;
        EXPECT_EQ(PixelOffset(bytes), c.offset) << c.name;
        // The bitmap file, headers, colour table and rows, follows 56 bytes of base record and 8
        // of format and alpha. The 24 bytes behind it end with the rotation angle, and 16 more
        // close the record.
        EXPECT_EQ(bytes.size(), qsizetype(56 + 8 + c.offset + picture.CalcImageSize() + 24 + 16)) << c.name;

        CVrdPicture loaded;
        Load(bytes, loaded);
        EXPECT_EQ(loaded.GetUsedColors(), c.colorsAfter) << c.name;
        EXPECT_TRUE(loaded == picture) << c.name;
    }
}

TEST(CVrdPictureRecord, AlphaOutsideAByteIsClamped)
{
    // Keeping only the low byte would turn 300 into 44 and -5 into 251; clamping gives 255 and 0.
    const struct {
        qint32 stored;
        BYTE loaded;
    } cases[] = {{128, 128}, {300, 255}, {-5, 0}, {0x7FFFFFFF, 255}};
    for (const auto& c : cases) {
        CVrdPicture picture = MakePicture(2, 2, 24);
        QByteArray bytes = Store(picture);
        // Alpha is stored as four bytes at offset 60, behind the 56-byte base record and the
        // 4-byte format.
        bytes.replace(60, 4, U32(static_cast<quint32>(c.stored)));
        CVrdPicture loaded;
        Load(bytes, loaded);
        EXPECT_EQ(loaded.GetAlpha(), c.loaded) << c.stored;
    }
}

TEST(CVrdPictureRecord, MalformedBitmapsFailWithTheArchiveError)
{
    // Offsets into the record: the file header starts at 64, the info
    // header at 78, the colour table at 118.
    const struct {
        const char* name;
        std::function<void(QByteArray&)> spoil;
        // Inconsistent header values must give genericException, while a record that ends too
        // early must give endOfFile.
        CArchiveException::Cause cause;
    } cases[] = {
        {"pixel offset inside the headers", [](QByteArray& b) { b.replace(74, 4, U32(40)); },
         CArchiveException::genericException},
        {"pixel offset below the file header", [](QByteArray& b) { b.replace(74, 4, U32(3)); },
         CArchiveException::genericException},
        {"pixel offset beyond the file", [](QByteArray& b) { b.replace(74, 4, U32(0xFFFFFFF0u)); },
         CArchiveException::genericException},
        {"more colours than the block holds", [](QByteArray& b) { b.replace(78 + 32, 4, U32(0x40000001u)); },
         CArchiveException::genericException},
        {"width x height overflows", [](QByteArray& b) {
             b.replace(78 + 4, 4, U32(0x7FFFFFFF));
             b.replace(78 + 8, 4, U32(0x7FFFFFFF));
         },
         CArchiveException::genericException},
        {"most negative height", [](QByteArray& b) { b.replace(78 + 8, 4, U32(0x80000000u)); },
         CArchiveException::genericException},
        {"negative width", [](QByteArray& b) { b.replace(78 + 4, 4, U32(0xFFFFFFFFu)); },
         CArchiveException::genericException},
        {"no DIB depth", [](QByteArray& b) { b.replace(78 + 14, 2, U32(0xFFFF).left(2)); },
         CArchiveException::genericException},
        {"pixel rows cut short", [](QByteArray& b) { b.truncate(118 + 1024 + 10); },
         CArchiveException::endOfFile},
        {"header cut short", [](QByteArray& b) { b.truncate(90); }, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        CVrdPicture picture = MakePicture(4, 4, 8);
        QByteArray bytes = Store(picture);
        // The cut at 118 + 1024 + 10 relies on the full 256-colour table: it leaves 10 of the 16
        // row bytes.
        ASSERT_EQ(PixelOffset(bytes), 1078u);
        c.spoil(bytes);
        CVrdPicture loaded;
        // A plain EXPECT_THROW could not look at m_cause, so the exception is caught by hand and a
        // load that succeeds is reported as a failure.
        try {
            Load(bytes, loaded);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
        }
    }
}

TEST(CVrdPictureRecord, HugeOrUnreadableAngleLoadsWithoutHanging)
{
    // Subtracting 360 from 1e300 leaves the double unchanged, so a loop that removes one turn at a
    // time would never end.
    for (double angle : {std::nan(""), 1e300, -1e300}) {
        CVrdPicture picture = MakePicture(2, 2, 24);
        QByteArray bytes = Store(picture);
        // The angle occupies the 8 bytes that start 24 bytes before the end of the record.
        bytes.replace(bytes.size() - 24, 8, F64(angle));
        CVrdPicture loaded;
        Load(bytes, loaded);
        loaded.RotatePoint(CDPoint(0, 0), 10.0);
        // NaN fails both comparisons, so the two bounds also show that the angle has become an
        // ordinary number.
        EXPECT_GT(loaded.GetRotateAngle(), -0.0001);
        EXPECT_LT(loaded.GetRotateAngle(), 360.0);
    }
}

TEST(CVrdPictureRecord, PicturePointersLoadAsNewPictures)
{
    CVrdPicture first = MakePicture(3, 2, 24);
    CVrdPicture second = MakePicture(2, 2, 8);
    CVrdPicture* stored[2] = {&first, &second};
    QByteArray bytes;
    {
        // The inner block closes the archive and destroys the buffer before the same bytes are
        // opened for reading.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        SerializeElements<CVrdPicture*>(ar, stored, 2);
        ar.Close();
    }
    // Loading replaces the null pointers with newly created pictures; the test owns them and
    // deletes them at the end.
    CVrdPicture* loaded[2] = {nullptr, nullptr};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    SerializeElements<CVrdPicture*>(ar, loaded, 2);
    ASSERT_NE(loaded[0], nullptr);
    ASSERT_NE(loaded[1], nullptr);
    EXPECT_TRUE(*loaded[0] == first);
    EXPECT_TRUE(*loaded[1] == second);
    delete loaded[0];
    delete loaded[1];
}
