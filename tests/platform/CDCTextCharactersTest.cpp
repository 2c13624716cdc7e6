// Outputting the characters of a text in one call paints the pixels, and
// keeps the records and the current position, of one TextOut per character.

#include "CDCTestSupport.h"
#include "platform/CRgn.h"
#include "platform/RecordingBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Paints the same text once with a TextOut per character and once with a single TextOutCharacters
// call, and expects equal pixels, records and current positions. A TextCase holds the settings
// that Paint applies for both ways, so that they differ in the text output alone; PaintImage runs
// Paint on an image, the record test on a recorder. A surrogate pair counts as one character with
// one point, and so does a lone surrogate. PointsOf and the per-character loop in Paint must split
// the text alike.
struct TextCase {
    const char* name;
    QString text;
    // In tenths of a degree: 300 turns the text by 30 degrees.
    LONG escapement = 0;
    UINT align = TA_TOP | TA_LEFT;
    int extra = 0;
    BYTE underline = 0;
    bool clipped = false;
    LineBatching batching = LineBatching::off;
};

// Each character's point: 23 pixels apart along a slope, so that the
// characters' points are not those of the text's own layout.
std::vector<CPoint> PointsOf(const QString& text)
{
    std::vector<CPoint> points;
    for (qsizetype unit = 0; unit < text.size(); ++unit) {
        // Counts the characters placed so far, not UTF-16 units, so a pair leaves no gap in the
        // row: in A, pair, 道 the third character gets (76, 74).
        const int i = static_cast<int>(points.size());
        points.emplace_back(30 + 23 * i, 60 + 7 * i);
        // Skip the second unit of a complete pair. A high surrogate at the end, or before anything
        // but a low one, keeps a point of its own.
        if (text.at(unit).isHighSurrogate() && unit + 1 < text.size() && text.at(unit + 1).isLowSurrogate()) {
            ++unit;
        }
    }
    return points;
}

enum class Output { perCharacter, inOneCall };

// A line, the text twice (the second time in another colour, shifted), and
// a line over it.
void Paint(CDC& dc, const TextCase& c, Output output)
{
    const LOGFONT logical = [&] {
        LOGFONT font = cdctest::Font(-17, 0, QStringLiteral("ＭＳ ゴシック"), c.escapement);
        font.lfUnderline = c.underline;
        return font;
    }();
    CFont font;
    font.CreateFontIndirect(&logical);
    dc.SelectObject(&font);
    CPen pen(PS_SOLID, 0, RGB(0, 120, 0));
    dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(c.align);
    dc.SetTextCharacterExtra(c.extra);
    CRgn clip;
    // The edges cut through the longer texts: the first character's point is at x = 30, left of
    // the region, and an eighth one's at 191, right of it.
    clip.CreateRectRgn(45, 40, 170, 110);
    if (c.clipped) {
        dc.SelectClipRgn(&clip);
    }
    dc.MoveTo(10, 50);
    dc.LineTo(280, 90);
    for (int pass = 0; pass < 2; ++pass) {
        dc.SetTextColor(pass == 0 ? RGB(200, 30, 60) : RGB(20, 90, 220));
        std::vector<CPoint> points = PointsOf(c.text);
        for (CPoint& point : points) {
            // The second text lies 5 pixels right and 9 down, less than the 17-pixel character
            // height, so the two overlap and their order and colours show.
            point.Offset(5 * pass, 9 * pass);
        }
        if (output == Output::inOneCall) {
            EXPECT_TRUE(dc.TextOutCharacters(c.text, points.data(), static_cast<int>(points.size()))) << c.name;
            continue;
        }
        qsizetype unit = 0;
        for (const CPoint& point : points) {
            // Takes one or two units per point by the same rule as PointsOf, so the points and the
            // text run out together.
            const qsizetype length =
                c.text.at(unit).isHighSurrogate() && unit + 1 < c.text.size() && c.text.at(unit + 1).isLowSurrogate()
                    ? 2
                    : 1;
            EXPECT_TRUE(dc.TextOut(point.x, point.y, c.text.mid(unit, length))) << c.name;
            unit += length;
        }
    }
    // This line crosses the text: near x = 99, where the fourth character's point is at y = 81, it
    // passes y = 94. Painting it before a level text would change pixels.
    dc.MoveTo(10, 120);
    dc.LineTo(280, 40);
}

QImage PaintImage(const TextCase& c, Output output)
{
    QImage image = cdctest::WhiteImage(300, 200);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetLineBatching(c.batching);
    Paint(dc, c, output);
    // Batching ends before the flush, so that the image is complete when it is compared.
    dc.SetLineBatching(LineBatching::off);
    dc.Flush();
    return image;
}

int DifferentPixels(const QImage& first, const QImage& second)
{
    int differ = 0;
    // Both images must have the same size, as those of PaintImage do.
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            differ += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
        }
    }
    return differ;
}

}  // namespace

TEST(CDCTextCharacters, OneCallPaintsThePixelsOfATextOutPerCharacter)
{
    cdctest::EnsureGuiApplication();
    // U+20BB7 takes two UTF-16 units, so this text is four characters in five units.
    const QString withPair = QStringLiteral("A") + QString::fromUcs4(U"\U00020BB7") + QStringLiteral("道B");
    // The high surrogate stands before a letter and the low one follows a letter, so no pair forms
    // and four units are four characters.
    const QString loneHigh = QStringLiteral("x") + QChar(0xD842) + QStringLiteral("y") + QChar(0xDC00);
    const TextCase cases[] = {
        {"level, top left", QStringLiteral("道路AB12")},
        {"turned, baseline centre", QStringLiteral("既設 U-300"), 300, TA_BASELINE | TA_CENTER},
        {"turned past a quarter, bottom right", QStringLiteral("GL=12.350"), 1234, TA_BOTTOM | TA_RIGHT},
        {"extra spacing", QStringLiteral("No.12+35.0"), -450, TA_TOP | TA_LEFT, 4},
        {"surrogate pair among others", withPair, 200},
        {"lone surrogates", loneHigh},
        {"underlined: drawn through the painter", QStringLiteral("道路AB"), 150, TA_TOP | TA_LEFT, 0, 1},
        {"clip region", QStringLiteral("道路境界線ABCDEFG"), 100, TA_TOP | TA_LEFT, 0, 0, true},
        {"glyphs kept while lines are batched", QStringLiteral("道路AB12"), 700, TA_BASELINE | TA_LEFT, 2, 0, false,
         LineBatching::threaded},
        {"batched, clipped, with a pair", withPair, 2700, TA_TOP | TA_LEFT, 0, 0, true, LineBatching::threaded},
    };
    for (const TextCase& c : cases) {
        const QImage perCharacter = PaintImage(c, Output::perCharacter);
        const QImage inOneCall = PaintImage(c, Output::inOneCall);
        // Two blank images would also be equal, so some ink is required first.
        EXPECT_GT(cdctest::InkCount(perCharacter), 200) << c.name;
        EXPECT_EQ(DifferentPixels(perCharacter, inOneCall), 0) << c.name;
    }
}

TEST(CDCTextCharacters, OneCallRecordsATextOutPerCharacter)
{
    cdctest::EnsureGuiApplication();
    const TextCase c{"pair", QStringLiteral("A") + QString::fromUcs4(U"\U00020BB7") + QStringLiteral("道")};
    std::vector<DcRecord> records[2];
    for (const Output output : {Output::perCharacter, Output::inOneCall}) {
        CDC dc;
        RecordingBackend* recorder = dc.AttachRecorder();
        Paint(dc, c, output);
        // The records are kept outside the loop because dc ends with each turn.
        records[output == Output::inOneCall ? 1 : 0] = recorder->GetRecords();
    }
    // Stops the test on unequal lengths, since the loop below indexes both lists.
    ASSERT_EQ(records[0].size(), records[1].size());
    int texts = 0;
    for (std::size_t i = 0; i < records[0].size(); ++i) {
        EXPECT_EQ(records[0][i].name, records[1][i].name) << i;
        EXPECT_EQ(records[0][i].points, records[1][i].points) << i;
        EXPECT_EQ(records[0][i].text, records[1][i].text) << i;
        EXPECT_EQ(records[0][i].textColor, records[1][i].textColor) << i;
        texts += records[1][i].name == QStringLiteral("TextOut") ? 1 : 0;
    }
    // Two passes of three characters each; the single call also records them under the name
    // TextOut.
    EXPECT_EQ(texts, 6);
}

TEST(CDCTextCharacters, OneCallMovesTheCurrentPositionAsATextOutPerCharacter)
{
    cdctest::EnsureGuiApplication();
    CPoint ends[2];
    for (const Output output : {Output::perCharacter, Output::inOneCall}) {
        QImage image = cdctest::WhiteImage(300, 200);
        CDC dc;
        dc.AttachImage(&image);
        // TA_UPDATECP makes each output start at the current position and move it on, so the end
        // point adds up all the advances.
        const TextCase c{"current position", QStringLiteral("漢A字"), 0, TA_UPDATECP};
        // Called here for the font and alignment it selects; the MoveTo after it sets a known
        // start.
        Paint(dc, c, output);
        dc.MoveTo(10, 10);
        const std::vector<CPoint> points = PointsOf(c.text);
        if (output == Output::inOneCall) {
            dc.TextOutCharacters(c.text, points.data(), static_cast<int>(points.size()));
        } else {
            // This text has no surrogate pairs, so one unit is one character.
            for (int i = 0; i < c.text.size(); ++i) {
                dc.TextOut(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y,
                           c.text.mid(i, 1));
            }
        }
        ends[output == Output::inOneCall ? 1 : 0] = dc.GetCurrentPosition();
    }
    EXPECT_EQ(ends[0], ends[1]);
    // The two full-width characters advance 17 pixels each and the A adds its own width, so the
    // end lies beyond x = 44.
    EXPECT_GT(ends[0].x, 10 + 17 * 2);
    EXPECT_EQ(ends[0].y, 10);
}

TEST(CDCTextCharacters, ACountOtherThanTheCharactersOutputsNothing)
{
    cdctest::EnsureGuiApplication();
    CDC dc;
    RecordingBackend* recorder = dc.AttachRecorder();
    const QString text = QStringLiteral("A") + QString::fromUcs4(U"\U00020BB7");
    const CPoint points[3] = {CPoint(0, 0), CPoint(10, 0), CPoint(20, 0)};
    // The text has two characters in three units: 1 is too few, and 3 would fit only if units were
    // counted. Either is refused before anything is recorded.
    for (const int count : {1, 3}) {
        EXPECT_FALSE(dc.TextOutCharacters(text, points, count)) << count;
    }
    EXPECT_TRUE(recorder->GetRecords().empty());
    EXPECT_TRUE(dc.TextOutCharacters(text, points, 2));
    EXPECT_EQ(recorder->GetRecords().size(), 2u);
}
