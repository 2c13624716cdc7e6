/*
 * Checks the off-screen buffer that figures are drawn into before they are copied to a target
 * device context. The order of calls is SetOffScreenBuffer(), drawing through GetMemoryDC(),
 * ForwardToDC(), then DetachBuffer(). The target draws into a QImage, so results can be read back
 * as pixels once the context has been flushed. The tests also fix how the rectangle is normalised,
 * how coordinates carry over from target to buffer, and when the bitmap is used again.
 */
#include "figures/codes/COffScrBuf.h"

#include "platform/CDC.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

class COffScrBufTest : public ::testing::Test {
protected:
    COffScrBufTest() : m_image(200, 150, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        m_target.AttachImage(&m_image);
    }

    // The declaration order matters: members are destroyed in reverse, so the buffer goes first
    // and the context goes before the image attached to it.
    QImage m_image;
    CDC m_target;
    COffScrBuf m_buffer;
};

}  // namespace

TEST_F(COffScrBufTest, ReversedRectangleIsNormalisedAndAlignsTheBrush)
{
    struct Case {
        CRect rect;
        CSize size;
        CPoint brushOrigin;
    };
    // The brush origin is the remainder of the normalised top left corner by 8: (20, 10) gives (4,
    // 2). The remainder keeps its sign, so (-3, -10) gives (-3, -2), not (5, 6).
    const Case cases[] = {
        {CRect(100, 80, 20, 10), CSize(80, 70), CPoint(4, 2)},
        {CRect(-3, -10, 30, 20), CSize(33, 30), CPoint(-3, -2)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_buffer.SetOffScreenBuffer(&m_target, c.rect));
        BITMAP bitmap;
        ASSERT_TRUE(m_buffer.GetMemoryDC()->GetCurrentBitmap()->GetBitmap(&bitmap));
        EXPECT_EQ(CSize(bitmap.bmWidth, bitmap.bmHeight), c.size);
        EXPECT_EQ(m_buffer.GetMemoryDC()->GetBrushOrg(), c.brushOrigin);
        m_buffer.DetachBuffer();
    }
}

TEST_F(COffScrBufTest, EmptyRectangleFailsAndKeepsTheBuffer)
{
    ASSERT_TRUE(m_buffer.SetOffScreenBuffer(&m_target, CRect(0, 0, 10, 10)));
    CBitmap* selected = m_buffer.GetMemoryDC()->GetCurrentBitmap();
    EXPECT_FALSE(m_buffer.SetOffScreenBuffer(&m_target, CRect(5, 5, 5, 40)));
    // The width, maximum minus minimum, does not fit into a LONG, so it has to be refused before
    // the subtraction can overflow.
    EXPECT_FALSE(m_buffer.SetOffScreenBuffer(&m_target, CRect(std::numeric_limits<LONG>::min(), 0, std::numeric_limits<LONG>::max(), 10)));
    // A refused call must leave the earlier preparation in use: same bitmap, same rectangle.
    EXPECT_EQ(m_buffer.GetMemoryDC()->GetCurrentBitmap(), selected);
    EXPECT_EQ(m_buffer.BufferRect(), CRect(0, 0, 10, 10));
}

TEST_F(COffScrBufTest, DrawingLandsAtTheTargetsPixels)
{
    // The shifted origin makes logical and device coordinates differ by 5, so a buffer that mixed
    // them up would put the dot on another pixel.
    m_target.SetViewportOrg(5, 5);
    ASSERT_TRUE(m_buffer.SetOffScreenBuffer(&m_target, CRect(20, 10, 100, 80)));
    CDC* memory = m_buffer.GetMemoryDC();
    // Larger than the 80 x 70 buffer on purpose, so that it covers all of it whatever the origin
    // is.
    const CRect white(0, 0, 300, 300);
    memory->FillSolidRect(&white, RGB(255, 255, 255));
    // Logical (35, 25) is device (40, 30) in the target.
    const CRect dot(35, 25, 36, 26);
    memory->FillSolidRect(&dot, RGB(255, 0, 0));
    ASSERT_TRUE(m_buffer.ForwardToDC(&m_target));
    m_buffer.DetachBuffer();
    m_target.Flush();
    EXPECT_EQ(m_image.pixel(40, 30) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(m_image.pixel(41, 30) & 0xFFFFFFu, 0xFFFFFFu);
    // After the copy the target is in MM_TEXT with its origin at (0, 0); the (5, 5) set above is
    // not brought back, so a caller that needs it must set it again.
    EXPECT_EQ(m_target.GetMapMode(), MM_TEXT);
    EXPECT_EQ(m_target.GetViewportOrg(), CPoint(0, 0));
}

TEST_F(COffScrBufTest, LineDrawnTwiceInNotXorModeRestoresEveryPixel)
{
    ASSERT_TRUE(m_buffer.SetOffScreenBuffer(&m_target, CRect(0, 0, 40, 30)));
    CDC* memory = m_buffer.GetMemoryDC();
    const CRect left(0, 0, 20, 30);
    // The line crosses from this colour into the untouched part, so two backgrounds are tried.
    memory->FillSolidRect(&left, RGB(10, 200, 60));
    memory->Flush();
    // A deep copy is needed, as the bitmap's own image changes with the drawing that follows.
    const QImage before = memory->GetCurrentBitmap()->GetImage()->copy();
    CPen pen(PS_SOLID, 0, RGB(200, 30, 90));
    CPen* previous = memory->SelectObject(&pen);
    // The mode writes NOT(pen XOR pixel), which undoes itself. For the red channel, pen 200 over
    // 10 gives 61, and 200 over 61 gives 10 again.
    memory->SetROP2(R2_NOTXORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        memory->MoveTo(2, 3);
        memory->LineTo(37, 26);
        memory->Flush();
        if (pass == 0) {
            EXPECT_NE(*memory->GetCurrentBitmap()->GetImage(), before);
        }
    }
    // The local pen must be out of the context before it is destroyed at the end of the test.
    memory->SelectObject(previous);
    EXPECT_EQ(*memory->GetCurrentBitmap()->GetImage(), before);
}

TEST_F(COffScrBufTest, DetachingTwiceIsHarmless)
{
    m_buffer.DetachBuffer();
    ASSERT_TRUE(m_buffer.SetOffScreenBuffer(&m_target, CRect(0, 0, 4, 4)));
    m_buffer.DetachBuffer();
    m_buffer.DetachBuffer();
    EXPECT_EQ(m_buffer.GetMemoryDC()->GetSafeHdc(), nullptr);
}

TEST_F(COffScrBufTest, BitmapServesAgainWhileTheSizeStays)
{
    struct Case {
        CRect rect;
        bool same;
    };
    // Each preparation follows the one before it; the first makes the bitmap.
    const Case cases[] = {
        {CRect(0, 0, 40, 30), true},
        {CRect(100, 50, 140, 80), true},
        {CRect(0, 0, 41, 30), false},
        {CRect(0, 0, 41, 31), false},
    };
    // The previous image is held, so that a new one cannot be allocated at
    // its address and pass for it.
    ASSERT_TRUE(m_buffer.SetOffScreenBuffer(&m_target, CRect(0, 0, 40, 30)));
    std::shared_ptr<QImage> previous = m_buffer.GetMemoryDC()->GetCurrentBitmap()->GetImage();
    m_buffer.DetachBuffer();
    for (const Case& c : cases) {
        ASSERT_TRUE(m_buffer.SetOffScreenBuffer(&m_target, c.rect));
        std::shared_ptr<QImage> image = m_buffer.GetMemoryDC()->GetCurrentBitmap()->GetImage();
        EXPECT_EQ(image == previous, c.same);
        EXPECT_EQ(image->size(), QSize(c.rect.Width(), c.rect.Height()));
        ASSERT_TRUE(m_buffer.ForwardToDC(&m_target));
        m_buffer.DetachBuffer();
        previous = image;
    }
}
