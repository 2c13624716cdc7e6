/*
 * Draws texts and checks them in two ways: as recorded output calls with exact positions, fonts
 * and colours, and as pixels of a painted image. In both, InitializeDrawElements has to lay the
 * text out before DrawShape, which otherwise returns FALSE. The fixture first fills the shared
 * code tables, from which drawing takes colour and font by their codes. The recorded tests compare
 * exact logical units, while the painted ones use wide limits, because the ink of a glyph does not
 * fill its cell.
 */
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CJChar.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"
#include "tests/platform/CDCTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kWindowScale = 100;
// The code follows from the order in which the fixture adds the colours: black first, red second.
constexpr UINT kRedCode = 2;
// The fixture adds a single font, with code 1, so 5 has no entry.
constexpr UINT kMissingFont = 5;

// Code tables with black (1) and red (2) and one Japanese font (1).
class CJCharDrawTest : public ::testing::Test {
protected:
    CJCharDrawTest()
    {
        cdctest::EnsureGuiApplication();
        // The tables are reached through a global pointer and shared between tests. m_guard is a
        // member, so it is constructed before this body adds entries and destroyed after the test
        // has run.
        CDrawCode* codes = CDrawCode::c_pCode;
        codes->AddColorData(CDrawColor(QStringLiteral("BLACK"), QStringLiteral("黒"), 0, 0, 0));
        codes->AddColorData(CDrawColor(QStringLiteral("RED"), QStringLiteral("赤"), 255, 0, 0));
        CUIntArray charsets;
        charsets.Add(128);
        codes->AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
    }

    // Height 3.5, width 3, spacing 0.5, line spacing 1 (paper millimetres).
    static CJChar Text(const QString& characters, double rotation = 0, UINT basePt = 1)
    {
        return CJChar(characters, CDPoint(0, 0), 3.5, 3, 0.5, 1, rotation, 0, basePt, 1, FALSE, FALSE, FALSE,
                      1, kRedCode, 1, 0, 128, FALSE);
    }

    // Laid out and drawn at W 100, S 100 on a layer of scale 100 (factor 1).
    static std::vector<DcRecord> Draw(CJChar& text, int fill, BOOL* result = nullptr)
    {
        // The layout must come first, since DrawShape gives FALSE for a text that was not laid
        // out. The drawing scale of 100 over the layer scale of 100 gives factor 1, so 3.5 mm
        // become 3.5 x 100 x 100 = 35000 units.
        text.InitializeDrawElements(kWindowScale, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, 100));
        CDC dc;
        RecordingBackend* recorder = dc.AttachRecorder();
        const UINT scale = 100;
        const BOOL drawn = text.DrawShape(&dc, kWindowScale, scale, scale, 0, 0, fill, 0);
        if (result != nullptr) {
            *result = drawn;
        }
        // The records are returned by value, so they stay usable after the local context is gone.
        return recorder->GetRecords();
    }

    static std::vector<CPoint> TextPositions(const std::vector<DcRecord>& records, QString* characters = nullptr)
    {
        std::vector<CPoint> positions;
        for (const DcRecord& record : records) {
            // Other kinds of output are passed over. The characters are appended to the caller's
            // string, which should therefore start out empty.
            if (record.name == QStringLiteral("TextOut")) {
                positions.push_back(record.points.at(0));
                if (characters != nullptr) {
                    *characters += record.text;
                }
            }
        }
        return positions;
    }

    CodeTablesGuard m_guard;
};

}  // namespace

// Invariant: every character is output on its own, at the position the
// element's sizes give it: half-width 3 mm x 0.5 plus the 0.5 mm spacing.
TEST_F(CJCharDrawTest, EachCharacterIsPlacedByTheElementsOwnSizes)
{
    CJChar text = Text(QStringLiteral("AB"));
    BOOL drawn = FALSE;
    const std::vector<DcRecord> records = Draw(text, 0, &drawn);
    EXPECT_TRUE(drawn);
    QString characters;
    // With base point 1 the text point is the bottom left corner, but each character is output
    // from its top, hence y 35000. The advance is (1.5 + 0.5) x 10000 = 20000.
    EXPECT_EQ(TextPositions(records, &characters), (std::vector<CPoint>{CPoint(0, 35000), CPoint(20000, 35000)}));
    EXPECT_EQ(characters, QStringLiteral("AB"));
    const DcRecord& first = records.front();
    EXPECT_EQ(first.font.lfHeight, 35000);
    EXPECT_EQ(first.font.lfWidth, 15000);
    EXPECT_EQ(first.font.lfEscapement, 0);
    EXPECT_EQ(first.font.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(first.font.FaceName(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(first.textColor, RGB(255, 0, 0));
    EXPECT_EQ(first.bkMode, TRANSPARENT);
    EXPECT_DOUBLE_EQ(text.Height(), 3.5) << "the sizes are put back";
}

TEST_F(CJCharDrawTest, RotatedTextAdvancesAlongTheTurnedBaseLine)
{
    CJChar text = Text(QStringLiteral("AB"), 90);
    const std::vector<DcRecord> records = Draw(text, 0);
    // A quarter turn to the left takes (x, y) to (-y, x): the unturned positions (0, 35000) and
    // (20000, 35000) become (-35000, 0) and (-35000, 20000).
    EXPECT_EQ(TextPositions(records), (std::vector<CPoint>{CPoint(-35000, 0), CPoint(-35000, 20000)}));
    // The escapement is in tenths of a degree and has the opposite sign to the element's rotation.
    EXPECT_EQ(records.front().font.lfEscapement, -900);
}

TEST_F(CJCharDrawTest, LinesGoDownByHeightAndLineSpacing)
{
    // The second line of the first case starts 35000 + 10000 below the first, at 80000 - 45000 =
    // 35000. An empty first line outputs nothing but still takes its height, so "abc" lands on the
    // lower line. The full-width character advances by its whole width plus spacing, 30000 + 5000.
    const struct {
        QString text;
        std::vector<CPoint> positions;
    } cases[] = {
        // Box height 35000 + 10000 + 35000.
        {QStringLiteral("A\nB"), {CPoint(0, 80000), CPoint(0, 35000)}},
        {QStringLiteral("\nabc"), {CPoint(0, 35000), CPoint(20000, 35000), CPoint(40000, 35000)}},
        {QStringLiteral("あa"), {CPoint(0, 35000), CPoint(35000, 35000)}},
    };
    for (const auto& c : cases) {
        CJChar text = Text(c.text);
        EXPECT_EQ(TextPositions(Draw(text, 0)), c.positions) << c.text.toStdString();
    }
}

TEST_F(CJCharDrawTest, FillSwitchDrawsTheOutlineOnly)
{
    CJChar text = Text(QStringLiteral("AB"));
    BOOL drawn = FALSE;
    const std::vector<DcRecord> records = Draw(text, 1, &drawn);
    EXPECT_TRUE(drawn);
    // The one record is the box around the text, with its first corner repeated as the fifth point
    // to close it. No character is output, yet the call still counts as drawn.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, QStringLiteral("Polyline"));
    EXPECT_EQ(records[0].points.size(), 5u);
    EXPECT_EQ(records[0].pen.width, 1);
}

TEST_F(CJCharDrawTest, MissingFontDrawsNothingAndRestoresTheContext)
{
    CJChar text = Text(QStringLiteral("AB"));
    text.ChangeFontCode(kMissingFont);
    text.InitializeDrawElements(kWindowScale, 100, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, 100));
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    // The width 7 marks this pen as the caller's own, so the check after the failed call shows
    // whether the same pen is selected again.
    CPen pen(PS_SOLID, 7, RGB(0, 0, 255));
    dc.SelectObject(&pen);
    const LOGFONT fontBefore = dc.GetCurrentFont()->GetSpec();
    const UINT scale = 100;
    EXPECT_FALSE(text.DrawShape(&dc, kWindowScale, scale, scale, 0, 0, 0, 0));
    EXPECT_TRUE(recorder->GetRecords().empty());
    EXPECT_EQ(dc.GetCurrentPen()->GetSpec().width, 7);
    EXPECT_EQ(dc.GetCurrentFont()->GetSpec().lfHeight, fontBefore.lfHeight);
    // Width is checked as well because a failed drawing must leave the element's own sizes as they
    // were.
    EXPECT_DOUBLE_EQ(text.Width(), 3);
}

TEST_F(CJCharDrawTest, NothingToDrawGivesFalse)
{
    CJChar notLaidOut = Text(QStringLiteral("AB"));
    CJChar noCharacters = Text(QString());
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    const UINT scale = 100;
    // The first text has characters but no layout. The second goes through Draw, which lays it out
    // but uses a context of its own, so the recorder here speaks for the first text alone.
    EXPECT_FALSE(notLaidOut.DrawShape(&dc, kWindowScale, scale, scale, 0, 0, 0, 0));
    EXPECT_FALSE(Draw(noCharacters, 0).size());
    EXPECT_TRUE(recorder->GetRecords().empty());
}

// --- What a person sees --------------------------------------------------

namespace {

constexpr int kPixels = 400;

// Drawn at W 100, S 1, layer scale 1 on a Y-up view of 40 mm in 400 pixels:
// 1 mm of paper is 10 pixels.
QImage Paint(CJChar& text, const std::function<void(CDC&)>& after = {})
{
    text.InitializeDrawElements(kWindowScale, 1, CDrawLayer(QStringLiteral("L"), TRUE, FALSE, 1));
    QImage image = cdctest::WhiteImage(kPixels, kPixels);
    CDC dc;
    dc.AttachImage(&image);
    cdctest::SetYUpMapping(dc, 4000, kPixels);
    const UINT one = 1;
    text.DrawShape(&dc, kWindowScale, one, one, 0, RGB(0, 0, 0), 0, 0);
    // The callback gets the same context after the text, so whatever clip the text has left there
    // applies to the later drawing. It has to run before the flush for its output to be part of
    // the returned image.
    if (after) {
        after(dc);
    }
    dc.Flush();
    return image;
}

CJChar PixelText(const QString& characters, double rotation, BOOL bkClip = FALSE)
{
    // The text point of (10, 10) mm is pixel (100, 300), as y counts down from the top of the
    // image. A size of 8 mm makes a half-width letter 40 pixels wide and 80 high.
    return CJChar(characters, CDPoint(10, 10), 8, 8, 0, 0, rotation, 0, 1, 1, FALSE, FALSE, FALSE, 1, 1, 1, 0, 128,
                  bkClip);
}

// Gives the distance between the leftmost and rightmost ink in the rows from top to bottom, both
// included, and not the number of inked pixels. Rows without ink give 0.
int InkWidth(const QImage& image, int top, int bottom)
{
    QRect band;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so any colour other than white counts as ink.
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                band = band.united(QRect(x, y, 1, 1));
            }
        }
    }
    return band.width();
}

}  // namespace

TEST_F(CJCharDrawTest, LetterIsUprightAndNotMirrored)
{
    CJChar text = PixelText(QStringLiteral("F"), 0);
    const QImage image = Paint(text);
    const QRect ink = cdctest::InkBox(image);
    ASSERT_FALSE(ink.isNull());
    const int quarter = ink.height() / 4;
    // The bar of an upright F is at the top; its stem alone at the bottom,
    // on the left.
    EXPECT_GT(InkWidth(image, ink.top(), ink.top() + quarter), 2 * InkWidth(image, ink.bottom() - quarter,
                                                                            ink.bottom()));
    // The strip is copied from x 0 over the full width, so its x values can be compared directly
    // with those of the whole image.
    EXPECT_LT(cdctest::InkBox(image.copy(0, ink.bottom() - quarter, kPixels, quarter)).center().x(),
              ink.center().x());
    // The box's top-left corner is the text point's (10, 18) mm: x 100, y 220 pixels.
    EXPECT_NEAR(ink.left(), 100, 20);
    EXPECT_NEAR(ink.top(), 220, 30);
}

TEST_F(CJCharDrawTest, TurnedTextRunsTheWayThePositionsAdvance)
{
    CJChar text = PixelText(QStringLiteral("FFF"), 90);
    const QImage image = Paint(text);
    const QRect ink = cdctest::InkBox(image);
    ASSERT_FALSE(ink.isNull());
    // Positions advance up the page from the text point: a tall, narrow run
    // ending above it, left of it.
    EXPECT_GT(ink.height(), ink.width() * 13 / 10);
    EXPECT_LT(ink.right(), 110);
    // The run starts at y 300 and can reach 180; ink above 200 shows that it goes on to the third
    // letter.
    EXPECT_LT(ink.top(), 300 - 100);
}

TEST_F(CJCharDrawTest, JapaneseGlyphsArePresent)
{
    CJChar kan = PixelText(QStringLiteral("漢"), 0);
    CJChar ji = PixelText(QStringLiteral("字"), 0);
    const QImage kanImage = Paint(kan);
    const QImage jiImage = Paint(ji);
    EXPECT_GT(cdctest::InkCount(kanImage), 300);
    EXPECT_GT(cdctest::InkCount(jiImage), 300);
    int differing = 0;
    for (int y = 0; y < kPixels; ++y) {
        for (int x = 0; x < kPixels; ++x) {
            differing += kanImage.pixel(x, y) != jiImage.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 300) << "a missing glyph would draw the same box twice";
}

TEST_F(CJCharDrawTest, BackgroundClipKeepsLaterDrawingOutOfTheBox)
{
    CJChar clipped = PixelText(QStringLiteral("F"), 0, TRUE);
    const QImage textOnly = Paint(clipped);
    const auto coverAll = [](CDC& dc) {
        CBrush black(RGB(0, 0, 0));
        dc.SelectObject(&black);
        // The rectangle covers the whole 40 mm view, so whatever stays unpainted was held back by
        // the clip.
        dc.Rectangle(0, 0, 4000, 4000);
    };
    CJChar again = PixelText(QStringLiteral("F"), 0, TRUE);
    const QImage covered = Paint(again, coverAll);
    // Box of a half-width letter: x 100..140, y 220..300 pixels. Inside it
    // only the text; outside all black.
    const QRect inside(102, 222, 36, 76);
    EXPECT_EQ(covered.copy(inside), textOnly.copy(inside));
    // All 50 x 50 pixels of a patch far from the box must be black, which proves that the later
    // drawing did take place.
    EXPECT_EQ(cdctest::InkCount(covered, QRect(10, 10, 50, 50)), 2500);
}
