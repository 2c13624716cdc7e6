// Text: fonts in logical-font terms, Japanese faces, alignment and rotation.

#include "CDCTestSupport.h"
#include "platform/FontMapper.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using cdctest::InkBox;
using cdctest::InkCount;
using cdctest::Font;
using cdctest::WhiteImage;

namespace {

// Centre of the ink left and right of the middle column.
std::pair<QPointF, QPointF> InkHalves(const QImage& image)
{
    const QRect box = InkBox(image);
    const int middle = box.center().x();
    QPointF sum[2];
    int count[2] = {0, 0};
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                // The middle column itself belongs to the right half.
                const int half = x < middle ? 0 : 1;
                sum[half] += QPointF(x, y);
                ++count[half];
            }
        }
    }
    // A half without ink divides by 1 instead of 0 and yields (0, 0).
    return {sum[0] / std::max(1, count[0]), sum[1] / std::max(1, count[1])};
}

QImage DrawText(const LOGFONT& logical, const QString& text, bool yUp, QSize size = QSize(200, 200),
                CPoint at = CPoint(40, 40))
{
    cdctest::EnsureGuiApplication();
    QImage image = WhiteImage(size.width(), size.height());
    CDC dc;
    dc.AttachImage(&image);
    if (yUp) {
        // From here on the reference point and the font height are logical units. With 200 rows,
        // 50 units make a pixel, so (2000, 8000) is device (40, 40).
        cdctest::SetYUpMapping(dc, 10000, size.height());
    }
    CFont font;
    font.CreateFontIndirect(&logical);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(at.x, at.y, text);
    dc.Flush();
    return image;
}

}  // namespace

TEST(CDCText, LetterFUnderTheYUpMappingIsUprightWithItsBarAtTheTop)
{
    // 50 logical units per pixel: a 3000-unit em is 60 pixels.
    const QImage image = DrawText(Font(-3000, 0, QStringLiteral("ＭＳ ゴシック")), QStringLiteral("F"), true,
                                  QSize(200, 200), CPoint(2000, 8000));
    const QRect box = InkBox(image);
    ASSERT_TRUE(box.isValid());
    EXPECT_NEAR(box.top(), 40, 12);   // the cell's top is at the reference point
    // Rightmost inked column within the given rows, or -1 if they have no ink.
    auto rightmostInk = [&](int fromRow, int toRow) {
        int right = -1;
        for (int y = fromRow; y <= toRow; ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                    right = std::max(right, x);
                }
            }
        }
        return right;
    };
    // The strips compared are an eighth of the box high: the top one takes in the F's long bar,
    // the bottom one just its stem.
    const int quarter = box.height() / 4;
    const int topReach = rightmostInk(box.top(), box.top() + quarter / 2);
    const int bottomReach = rightmostInk(box.bottom() - quarter / 2, box.bottom());
    // An upright F reaches further right at its top. Upside down the difference would be negative,
    // and mirrored left to right about zero.
    EXPECT_GT(topReach - bottomReach, box.width() / 2);
}

TEST(CDCText, RotatedTextAdvancesUpAndToTheRight)
{
    struct Case {
        const char* name;
        bool yUp;
        // In tenths of a degree.
        LONG escapement;
        CPoint at;
    };
    // The text element turns its escapement's sign under the Y-up mapping:
    // a 30 degree text gets -300 there, while MM_TEXT takes +300.
    const Case cases[] = {
        {"Y-up, escapement -300", true, -300, CPoint(1500, 3000)},
        {"text mode, escapement 300", false, 300, CPoint(30, 170)},
    };
    for (const Case& c : cases) {
        const LONG height = c.yUp ? -1000 : -20;   // 5 mm at 40 logical units per mm, 20 pixels
        const QImage image = DrawText(Font(height, 0, QStringLiteral("ＭＳ ゴシック"), c.escapement),
                                      QStringLiteral("ABCDEFGH"), c.yUp, QSize(200, 200), c.at);
        // The line from the left ink centre to the right one follows the direction of the text,
        // without depending on single glyph shapes.
        const auto [left, right] = InkHalves(image);
        // Must hold before the slope is computed, as it divides by this distance; it also rules
        // out text running to the left.
        ASSERT_GT(right.x(), left.x()) << c.name;
        // Rows grow downwards, so left minus right is positive for rising text. The tangent of 30
        // degrees is about 0.577, and the tolerance admits roughly 25 to 35 degrees.
        const double slope = (left.y() - right.y()) / (right.x() - left.x());
        EXPECT_NEAR(slope, std::tan(30.0 * M_PI / 180.0), 0.12) << c.name;
    }
}

TEST(CDCText, JapaneseTextRendersWithAnInstalledJapaneseFont)
{
    cdctest::EnsureGuiApplication();
    const FontMapper::Face face = FontMapper::MapFace(QStringLiteral("ＭＳ ゴシック"), SHIFTJIS_CHARSET);
    ASSERT_FALSE(face.families.isEmpty());
    QFont resolved;
    resolved.setFamilies(face.families);
    // QFontInfo tells the font actually used, not the one asked for, so this needs IPAGothic
    // installed on the machine.
    EXPECT_EQ(QFontInfo(resolved).family(), QStringLiteral("IPAGothic"));

    const LOGFONT logical = Font(-40, 0, QStringLiteral("ＭＳ ゴシック"));
    const QImage kan = DrawText(logical, QStringLiteral("漢"), false, QSize(80, 80), CPoint(10, 10));
    const QImage ji = DrawText(logical, QStringLiteral("字"), false, QSize(80, 80), CPoint(10, 10));
    // Missing glyphs would all draw the same box; real glyphs differ.
    EXPECT_GT(InkCount(kan), 100);
    EXPECT_GT(InkCount(ji), 100);
    int differing = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            differing += kan.pixel(x, y) != ji.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 100);

    // The same character drawn straight with the IPA font has about as much ink.
    QImage reference = WhiteImage(80, 80);
    {
        QPainter painter(&reference);
        QFont ipa(QStringLiteral("IPAGothic"));
        ipa.setPixelSize(40);
        painter.setFont(ipa);
        painter.setPen(Qt::black);
        // drawText takes the baseline, not the top of the cell. An ascent of 0.88 em puts it 35.2
        // pixels below row 10, which lines the glyph up with the one from DrawText.
        painter.drawText(QPointF(10, 10 + 40 * 0.88), QStringLiteral("漢"));
    }
    // Compares the amount of ink rather than single pixels, so small differences in placement or
    // edges do not matter.
    EXPECT_NEAR(InkCount(kan), InkCount(reference), InkCount(reference) * 0.15);
}

TEST(CDCText, FaceNamesMapToTheInstalledFonts)
{
    struct Case {
        const char16_t* face;
        const char* family;
        // Set by a leading @ in the face name, which otherwise maps to the same family as the name
        // without it.
        bool vertical;
    };
    const Case cases[] = {
        {u"ＭＳ ゴシック", "IPAGothic", false},
        {u"ＭＳ 明朝", "IPAMincho", false},
        {u"ＭＳ Ｐゴシック", "IPAPGothic", false},
        {u"ＭＳ Ｐ明朝", "IPAPMincho", false},
        {u"@ＭＳ ゴシック", "IPAGothic", true},
        {u"@ＭＳ 明朝", "IPAMincho", true},
        {u"MS Gothic", "IPAGothic", false},
    };
    for (const Case& c : cases) {
        const FontMapper::Face face = FontMapper::MapFace(QString::fromUtf16(c.face), SHIFTJIS_CHARSET);
        // The first family is the preferred one; value(0) gives an empty string for an empty list,
        // so a failed mapping shows as a mismatch.
        EXPECT_EQ(face.families.value(0), QString::fromLatin1(c.family)) << QString::fromUtf16(c.face).toStdString();
        EXPECT_EQ(face.vertical, c.vertical);
        EXPECT_TRUE(face.japanese);
    }
}

TEST(CDCText, ExtentFollowsHeightWidthAndCharacterExtra)
{
    cdctest::EnsureGuiApplication();
    struct Case {
        LONG height;
        // The advance of a half-width character; a full-width one takes twice that. A width of 20
        // gives 2 * 40 + 2 * 20 = 120.
        LONG width;
        int extra;
        CSize extent;   // of two full-width and two half-width characters
    };
    const Case cases[] = {
        {-40, 20, 0, CSize(120, 40)},
        {40, 20, 0, CSize(120, 40)},     // a Japanese face's cell is its em
        {-40, 10, 0, CSize(60, 40)},     // half the width halves every advance
        {-40, 20, 5, CSize(140, 40)},    // extra after each of the four characters
    };
    for (const Case& c : cases) {
        CDC dc;
        // Measuring needs no image, so a recorder is enough.
        dc.AttachRecorder();
        const LOGFONT logical = Font(c.height, c.width, QStringLiteral("ＭＳ ゴシック"));
        CFont font;
        font.CreateFontIndirect(&logical);
        dc.SelectObject(&font);
        dc.SetTextCharacterExtra(c.extra);
        EXPECT_EQ(dc.GetTextExtent(QStringLiteral("漢字AB")), c.extent) << c.height << " " << c.width;
    }
}

TEST(CDCText, ExtentAndMetricsAreLogicalUnits)
{
    cdctest::EnsureGuiApplication();
    CDC dc;
    dc.AttachRecorder();
    cdctest::SetYUpMapping(dc, 10000, 100);   // 100 logical units per pixel
    const LOGFONT logical = Font(500, 250, QStringLiteral("ＭＳ ゴシック"));
    CFont font;
    font.CreateFontIndirect(&logical);
    dc.SelectObject(&font);
    // 500 for the full-width character plus 250 for the half-width one. The latter is 2.5 pixels,
    // so advances rounded to whole pixels would not give 750.
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("漢A")), CSize(750, 500));
    TEXTMETRIC metrics;
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, 500);
    // No internal leading means that the cell is as high as the em, which is why heights of 40 and
    // -40 measure alike in the extent test.
    EXPECT_EQ(metrics.tmInternalLeading, 0);
    EXPECT_EQ(metrics.tmAveCharWidth, 250);
    // The ascent is about 0.88 of the height of 500.
    EXPECT_NEAR(metrics.tmAscent, 440, 20);
}

TEST(CDCText, AlignmentPlacesTheReferencePoint)
{
    struct Case {
        UINT align;
        int left, top;   // expected ink box corner near these
    };
    // Reference point (100, 50); "AB" is 40 pixels wide, its cell 40 high.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 100, 50},
        {TA_RIGHT | TA_TOP, 60, 50},
        {TA_CENTER | TA_TOP, 80, 50},
        {TA_LEFT | TA_BOTTOM, 100, 10},
    };
    cdctest::EnsureGuiApplication();
    for (const Case& c : cases) {
        QImage image = WhiteImage(200, 120);
        CDC dc;
        dc.AttachImage(&image);
        const LOGFONT logical = Font(-40, 0, QStringLiteral("ＭＳ ゴシック"));
        CFont font;
        font.CreateFontIndirect(&logical);
        dc.SelectObject(&font);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(0, 0, 0));   // the opaque cell shows the text box exactly
        // Right alignment moves the cell's left edge by its full width, 100 - 40 = 60, centring by
        // half of it, 100 - 20 = 80; bottom alignment raises its top by the cell height, 50 - 40 =
        // 10.
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 50, QStringLiteral("AB"));
        dc.Flush();
        const QRect box = InkBox(image);
        EXPECT_NEAR(box.left(), c.left, 1) << c.align;
        EXPECT_NEAR(box.top(), c.top, 1) << c.align;
        EXPECT_NEAR(box.width(), 40, 1) << c.align;
        EXPECT_NEAR(box.height(), 40, 1) << c.align;
    }
}

TEST(CDCText, UpdatingTheCurrentPositionMovesItPastTheText)
{
    cdctest::EnsureGuiApplication();
    CDC dc;
    dc.AttachRecorder();
    const LOGFONT logical = Font(-40, 0, QStringLiteral("ＭＳ ゴシック"));
    CFont font;
    font.CreateFontIndirect(&logical);
    dc.SelectObject(&font);
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(10, 10);
    // With TA_UPDATECP the point passed here is not used: the text starts at (10, 10) and advances
    // 40 for the full-width and 20 for the half-width character, to x = 70.
    dc.TextOut(0, 0, QStringLiteral("漢A"));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(70, 10));
}

TEST(CDCText, LongFaceNamesAreCutTo31Characters)
{
    LOGFONT logical;
    logical.SetFaceName(QString(40, QLatin1Char('x')));
    // The last place of the array is kept for the terminating zero.
    EXPECT_EQ(logical.FaceName().size(), LF_FACESIZE - 1);
    // Fills the array to its last place, leaving no terminating zero. Reading the name must
    // therefore stop by length, and still gives 31 characters, not 32.
    std::fill(std::begin(logical.lfFaceName), std::end(logical.lfFaceName), u'y');
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&logical));
    EXPECT_EQ(font.GetSpec().FaceName(), QString(31, QLatin1Char('y')));
}
