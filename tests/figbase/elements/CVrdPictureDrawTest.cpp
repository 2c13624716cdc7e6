/*
 * Checks what drawing a picture sends to a device context. Most tests draw through DrawAt onto a
 * RecordingDevice, then pick the recorded calls by name and compare their points and values:
 * AlphaBlend on screen, StretchDIBits in print, Rectangle and FillRect for the selection frame.
 * The last test paints into a real QImage instead and reads pixels back. The printing flag or the
 * selection has to be set before the draw, because the recorded calls depend on them.
 */
#include "figures/elements/CVrdPicture.h"

#include "platform/CDC.h"
#include "platform/MessageRecorder.h"
#include "platform/RecordingBackend.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

using picturetest::MakePicture;
using picturetest::SolidPicture;

namespace {

// Records the calls of a device of width x height pixels (MM_TEXT, so
// logical units are pixels and the clip box is the whole device).
struct RecordingDevice {
    CDC dc;
    // Set by the constructor from AttachRecorder; the struct only reads through it and does not
    // delete it.
    RecordingBackend* recorder = nullptr;
    RecordingDevice(int width, int height, bool printing = false)
    {
        DeviceFacts facts;
        facts.pixels = QSize(width, height);
        facts.printing = printing;
        recorder = dc.AttachRecorder(facts);
    }
    // Returns copies of the matching records in the order they were recorded, so index 0 is the
    // first such call. An empty result means the call was not made.
    std::vector<DcRecord> Named(const QString& name) const
    {
        std::vector<DcRecord> found;
        for (const DcRecord& record : recorder->GetRecords()) {
            if (record.name == name) {
                found.push_back(record);
            }
        }
        return found;
    }
};

// Fixes the layer scale at 1 and the last four arguments at 0, so that placement depends only on
// wndScale x drwScale.
BOOL DrawAt(CVrdPicture& picture, CDC& dc, UINT wndScale, UINT drwScale)
{
    const UINT layerScale = 1;
    return picture.DrawShape(&dc, wndScale, drwScale, layerScale, 0, 0, 0, 0);
}

// Qt allows one application object per process, so an existing one is kept. QGuiApplication holds
// on to argc and argv by reference, which is why they are static; the object itself is never
// deleted and lasts until the process ends.
void EnsureGuiApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_figbase";
        static char* argv[] = {name, nullptr};
        static QGuiApplication* application = new QGuiApplication(argc, argv);
        (void)application;
    }
}

}  // namespace

// Invariant: the picture lands at W x S x plot point with its pixel size
// scaled by W x S x 1000 / pixels per metre, and only its visible part is
// taken from the image.
TEST(CVrdPictureDraw, PlacementFollowsTheWindowAndDrawingScales)
{
    CVrdPicture picture = MakePicture(100, 50, 24);
    picture.SetImagePos(CDPoint(10, 20), 1.0, 1.0, 0.0);
    picture.SetAlpha(200);
    // With W = 100 and S = 1, the plot point (10, 20) lands at (1000, 2000). At 3780 pixels per
    // metre, 100 pixels become 100 x 100000 / 3780 = 2645.5, rounded to 2646, and 50 become 1323.
    // In the second case the device ends at 2323, which leaves 1323 of the 2646 units visible, so
    // only 50 of the 100 source columns are taken.
    const struct {
        const char* name;
        int deviceWidth;
        std::vector<LONG> values;   // width, height, source width, source height, rop, alpha
        CPoint source;
    } cases[] = {
        {"whole picture visible", 5000, {2646, 1323, 100, 50, static_cast<LONG>(SRCCOPY), 200}, {0, 0}},
        {"left half visible", 1000 + 1323, {1323, 1323, 50, 50, static_cast<LONG>(SRCCOPY), 200}, {0, 0}},
    };
    for (const auto& c : cases) {
        RecordingDevice device(c.deviceWidth, 5000);
        ASSERT_TRUE(DrawAt(picture, device.dc, 100, 1)) << c.name;
        const auto blends = device.Named("AlphaBlend");
        ASSERT_EQ(blends.size(), 1u) << c.name;
        EXPECT_EQ(blends[0].points[0], CPoint(1000, 2000)) << c.name;
        EXPECT_EQ(blends[0].points[1], c.source) << c.name;
        EXPECT_EQ(blends[0].values, c.values) << c.name;
    }
}

TEST(CVrdPictureDraw, PictureOutsideTheClipBoxDrawsNothing)
{
    CVrdPicture picture = MakePicture(100, 50, 24);
    picture.SetImagePos(CDPoint(10, 20), 1.0, 1.0, 0.0);
    // The picture starts at (1000, 2000), beyond a 500 x 500 clip box. The draw returns FALSE, and
    // the empty record list shows that no device call at all was recorded.
    RecordingDevice device(500, 500);
    EXPECT_FALSE(DrawAt(picture, device.dc, 100, 1));
    EXPECT_TRUE(device.recorder->GetRecords().empty());
}

// Scales whose product with 1000 passes 2^32 must not wrap: W = 1 and
// S = 5,000,000 give 5e9 logical units per metre.
TEST(CVrdPictureDraw, LargeScalesDoNotWrapThePictureSize)
{
    // One pixel at 1,000,000 pixels per metre is scaled to 5e9 / 1e6 = 5000 units. A product
    // wrapped at 2^32 would be 705,032,704 and give about 705.
    CVrdPicture picture = MakePicture(1, 1, 24, 1000000);
    picture.SetImagePos(CDPoint(0, 0), 1.0, 1.0, 0.0);
    RecordingDevice device(10000, 10000);
    ASSERT_TRUE(DrawAt(picture, device.dc, 1, 5000000));
    const auto blends = device.Named("AlphaBlend");
    ASSERT_EQ(blends.size(), 1u);
    EXPECT_EQ(blends[0].values[0], 5000);
    EXPECT_EQ(blends[0].values[1], 5000);
}

TEST(CVrdPictureDraw, PrintingStretchesTheRowsWithoutAlphaOrFrame)
{
    CVrdPicture picture = MakePicture(100, 50, 8);
    picture.SetImagePos(CDPoint(10, 20), 1.0, 1.0, 0.0);
    // Alpha and selection are both set so that the missing AlphaBlend and Rectangle calls below
    // result from printing, not from a picture that had no use for them.
    picture.SetAlpha(128);
    picture.ChangeSelectState(1);
    RecordingDevice device(5000, 5000, true);
    ASSERT_TRUE(DrawAt(picture, device.dc, 100, 1));
    const auto stretches = device.Named("StretchDIBits");
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].points[0], CPoint(1000, 2000));
    EXPECT_EQ(stretches[0].values[0], 2646);
    EXPECT_EQ(stretches[0].values[1], 1323);
    EXPECT_TRUE(device.Named("AlphaBlend").empty());
    EXPECT_TRUE(device.Named("Rectangle").empty());
}

TEST(CVrdPictureDraw, OnlyASelectedPictureShowsItsFrame)
{
    for (int selected : {0, 1}) {
        CVrdPicture picture = MakePicture(100, 50, 24);
        picture.SetImagePos(CDPoint(10, 20), 1.0, 1.0, 0.0);
        picture.ChangeSelectState(selected);
        RecordingDevice device(5000, 5000);
        ASSERT_TRUE(DrawAt(picture, device.dc, 100, 1));
        const auto outlines = device.Named("Rectangle");
        // An unselected picture has neither outline nor handles, so the checks that index
        // outlines[0] must be skipped.
        if (selected == 0) {
            EXPECT_TRUE(outlines.empty());
            EXPECT_TRUE(device.Named("FillRect").empty());
            continue;
        }
        ASSERT_EQ(outlines.size(), 1u);
        // The outline spans the whole scaled picture, from (1000, 2000) to (3646, 3323), and the
        // eight filled rectangles are its handles.
        EXPECT_EQ(outlines[0].points, (std::vector<CPoint>{CPoint(1000, 2000), CPoint(1000 + 2646, 2000 + 1323)}));
        EXPECT_EQ(outlines[0].pen.DashStyle(), static_cast<DWORD>(PS_SOLID));
        EXPECT_EQ(device.Named("FillRect").size(), 8u);
    }
}

// Invariant: frame and handles are measured in device pixels, whatever the
// mapping, and the mapping is the caller's again afterwards.
TEST(CVrdPictureDraw, FrameIsDrawnInDevicePixelsUnderAnyMapping)
{
    CVrdPicture picture = MakePicture(100, 50, 24);
    picture.SetImagePos(CDPoint(10, 20), 1.0, 1.0, 0.0);
    picture.ChangeSelectState(1);
    RecordingDevice device(5000, 5000);
    // The mode is set before the extents, since GDI ignores extent changes under MM_TEXT. Window
    // extent 2 to viewport extent 1 maps two logical units to one device pixel.
    device.dc.SetMapMode(MM_ANISOTROPIC);
    device.dc.SetWindowExt(2, 2);
    device.dc.SetViewportExt(1, 1);
    device.dc.SetViewportOrg(100, 50);
    ASSERT_TRUE(DrawAt(picture, device.dc, 100, 1));
    const auto outlines = device.Named("Rectangle");
    ASSERT_EQ(outlines.size(), 1u);
    // Logical (1000, 2000) at half size from the viewport origin (100, 50).
    EXPECT_EQ(outlines[0].points.front(), CPoint(600, 1050));
    // Handles stay 6 pixels wide although the mapping halves logical lengths; sizes taken in
    // logical units would come out as 3.
    for (const DcRecord& handle : device.Named("FillRect")) {
        EXPECT_EQ(handle.points[1].x - handle.points[0].x, 6);
    }
    EXPECT_EQ(device.dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(device.dc.GetViewportOrg(), CPoint(100, 50));
    EXPECT_EQ(device.dc.GetWindowExt(), CSize(2, 2));
    EXPECT_EQ(device.dc.GetViewportExt(), CSize(1, 1));
}

TEST(CVrdPictureDraw, MissingPixelRowsShowTheCopyFailure)
{
    // The recorder must exist before the draw so that it catches the message text.
    MessageRecorder messages;
    CVrdPicture picture;
    // Only the header values are given and SetPixelData is not called, so the picture has a size
    // but no rows to copy.
    picture.SetImageInfo(100, -50, 24, 0, 3780, 3780, 0, 0);
    picture.SetImagePos(CDPoint(10, 20), 1.0, 1.0, 0.0);
    RecordingDevice device(5000, 5000);
    EXPECT_FALSE(DrawAt(picture, device.dc, 100, 1));
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8("memcpy_s 関数実行時エラー")});
    EXPECT_TRUE(device.recorder->GetRecords().empty());
}

// Alpha 128 blends red half over white on screen; a printer gets it opaque.
TEST(CVrdPictureDraw, AlphaBlendsOnScreenAndIsOpaqueOnPaper)
{
    EnsureGuiApplication();
    // At W = 10 and S = 1 the 4 mm square covers 40 x 40 pixels, so (20, 20) lies inside it and
    // (50, 50) on the untouched background.
    CVrdPicture picture = SolidPicture(4, 4, 255, 0, 0, 1000);   // 4 mm square
    picture.SetImagePos(CDPoint(0, 0), 1.0, 1.0, 0.0);
    picture.SetAlpha(128);
    for (const bool printing : {false, true}) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc;
        ASSERT_TRUE(printing ? dc.AttachPaintDevice(&image, TRUE) : dc.AttachImage(&image));
        ASSERT_TRUE(DrawAt(picture, dc, 10, 1)) << printing;
        // Flush comes before the pixels are read, so that the drawing has reached the image.
        dc.Flush();
        const QColor pixel = image.pixelColor(20, 20);
        EXPECT_EQ(pixel.red(), 255) << printing;
        if (printing) {
            EXPECT_EQ(pixel.green(), 0);
        } else {
            // Green is 0 in the picture and 255 in the background: 255 x (1 - 128 / 255) = 127,
            // with a margin of 2 for rounding.
            EXPECT_NEAR(pixel.green(), 127, 2);
        }
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white)) << printing;
    }
}
