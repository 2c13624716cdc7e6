// Glyphs blended from cached masks: Qt's own pixels at the angles masks are
// made for, and within an eighth of a pixel of them at any other angle.

#include "CDCTestSupport.h"
#include "platform/DcState.h"
#include "platform/DeviceFont.h"
#include "platform/GlyphPainter.h"

#include <QGlyphRun>
#include <QPainter>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <optional>

namespace {

// Opaque, with three different channel values, so that a blend that mixes up channels shows as a
// difference. The alpha is ff because QImage::pixel() gives ff for Format_RGB32, which lets tests
// compare pixels with this value directly.
constexpr QRgb kBackground = 0xfff4e8d0u;

// Two images of the same run on the same background. `drawn` is the answer of GlyphPainter::Draw;
// when it is false `ours` holds plain background, so tests assert it before they compare pixels.
struct Drawing {
    QImage ours;
    QImage qt;
    bool drawn = false;
};

// The run drawn from masks, and drawn glyph by glyph through QPainter's own
// steps: translated to the run's origin, turned, translated to the glyph
// and scaled.
Drawing DrawBoth(const DeviceFont& font, const QString& text, QPointF origin, double angle, COLORREF color,
                 const std::optional<QRegion>& clip = std::nullopt, QSize size = QSize(96, 96))
{
    // Layout fills the run from the text. Where the run stands, its origin, angle and baseline, is
    // set afterwards, and both ways of drawing read the same run.
    TextRun run;
    font.Layout(text, 0, &run);
    run.origin = origin;
    run.angle = angle;
    run.baseline = font.Ascent();
    DcState state;
    // Draw refuses a run with an opaque background, so the mode has to be transparent for the
    // masks to be used at all.
    state.bkMode = TRANSPARENT;
    state.textColor = color;
    state.clip = clip;

    Drawing drawing;
    drawing.ours = QImage(size, QImage::Format_RGB32);
    drawing.ours.fill(kBackground);
    // A deep copy taken before anything is drawn, so that both sides start from equal pixels and
    // the raw writes below reach `ours` alone.
    drawing.qt = drawing.ours.copy();
    // The surface borrows the pixels of `ours` by pointer and stride. The image must stay alive
    // and unshared until Draw returns.
    const GlyphPainter::Surface surface{drawing.ours.bits(), drawing.ours.bytesPerLine(), size.width(),
                                        size.height()};
    drawing.drawn = GlyphPainter::Draw(surface, state, run);

    QPainter painter(&drawing.qt);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (clip) {
        painter.setClipRegion(*clip);
    }
    painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    painter.translate(run.origin);
    // QPainter turns clockwise for positive angles because y points down, while a run's angle
    // counts counter-clockwise. At 90 degrees the text therefore climbs from its origin.
    painter.rotate(-run.angle);
    for (const TextRun::Glyph& glyph : run.glyphs) {
        painter.save();
        if (glyph.turned) {
            // A turned glyph rotates about the middle of its cell. With x 0, advance 16, baseline
            // and ascent 14 and descent 2 the centre is (8, 8). After the quarter turn the step
            // (-8, 6) runs along the turned axes and puts the glyph's origin at (14, 16).
            painter.translate(glyph.x + glyph.advance / 2, run.baseline - (run.ascent - run.descent) / 2);
            painter.rotate(-90);
            painter.translate(-glyph.advance / 2, (run.ascent - run.descent) / 2);
        } else {
            painter.translate(glyph.x, run.baseline);
        }
        // The scale comes last so that it affects the outline and not the positions above, which
        // are already in the run's units.
        painter.scale(run.scaleX, run.scaleY);
        QGlyphRun glyphRun;
        glyphRun.setRawFont(font.RawFont());
        // One glyph per call, at position zero: the painter's transform alone places it, and no
        // rounding of positions inside a longer glyph run can enter the comparison.
        glyphRun.setGlyphIndexes({glyph.index});
        glyphRun.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(QPointF(0, 0), glyphRun);
        painter.restore();
    }
    return drawing;
}

// Counts pixels that are not exactly equal. `b` is read at the coordinates of `a`, so both images
// must have the same size.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// Ink: how far each pixel is from the background, summed, and its centre.
std::pair<double, QPointF> Ink(const QImage& image)
{
    double sum = 0;
    QPointF weighted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Green alone stands for the whole pixel. The background's green is 232, so a fully
            // black pixel counts 232, and a text colour whose green is 232 would leave no ink at
            // all.
            const double ink = std::abs(qGreen(image.pixel(x, y)) - qGreen(kBackground));
            sum += ink;
            weighted += QPointF(x, y) * ink;
        }
    }
    // A blank image has no centre; it gives a sum of 0 and the point (0, 0) instead of a division
    // by zero.
    return {sum, sum > 0 ? weighted / sum : QPointF()};
}

// The grid angle nearest `angle` for the first glyph of the text.
double GridAngleOfFirstGlyph(const DeviceFont& font, const QString& text, double angle)
{
    TextRun run;
    font.Layout(text, 0, &run);
    // The grid depends on how far the glyph reaches, so the larger scale is taken to cover the
    // axis it is stretched along most. The text must give at least one glyph, since front() of an
    // empty list is undefined.
    return GlyphPainter::GridAngle(angle, run.glyphs.front().radius * std::max(run.scaleX, run.scaleY));
}

}  // namespace

TEST(GlyphPainter, AtGridAnglesTheGlyphsAreQtsOwnPixels)
{
    // Qt needs a QGuiApplication for fonts and text, so this comes before the first DeviceFont.
    cdctest::EnsureGuiApplication();
    struct Case {
        const char* name;
        LONG height;
        const char16_t* face;
        const char16_t* text;
        double angle;              // NaN: a grid angle near 37 degrees
        QPointF origin;
        COLORREF color;
    };
    const double nearGrid = std::nan("");
    // Origins lie at fractions of a pixel so that sub-pixel placement is tested too. The grid
    // angle rows hold a single character, because the angle is worked out for the first glyph and
    // another glyph of a different radius could have another grid.
    const Case cases[] = {
        {"kanji upright", -10, u"ＭＳ ゴシック", u"道路境界線", 0.0, {8.3, 30.71}, RGB(0, 0, 0)},
        {"Latin upright", -10, u"ＭＳ ゴシック", u"No.12+35.0", 0.0, {4.61, 40.27}, RGB(200, 30, 90)},
        {"quarter turn", -12, u"ＭＳ 明朝", u"既設側溝", 90.0, {40.49, 80.02}, RGB(10, 120, 250)},
        {"half turn", -9, u"ＭＳ ゴシック", u"GL=12.350", 180.0, {90.77, 40.5}, RGB(0, 0, 0)},
        {"three quarters", -14, u"ＭＳ Ｐゴシック", u"U-300", 270.0, {30.2, 10.9}, RGB(0, 128, 0)},
        {"scaled by the pixel size", -134, u"ＭＳ ゴシック", u"側溝", 0.0, {10.52, 50.4}, RGB(0, 0, 0)},
        {"grid angle", -10, u"ＭＳ ゴシック", u"境", nearGrid, {40.13, 50.66}, RGB(0, 0, 0)},
        {"grid angle, Latin", -11, u"ＭＳ 明朝", u"R", nearGrid, {40.98, 50.01}, RGB(90, 0, 0)},
        {"partly off the top left corner", -12, u"ＭＳ ゴシック", u"道路", 0.0, {-3.3, 4.8}, RGB(0, 0, 0)},
        {"vertical face", -12, u"@ＭＳ ゴシック", u"縦書き", 270.0, {20.4, 10.35}, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Heights of the sub-pixel case are in tenths at a mapping of 0.1.
        const double scale = c.height < -100 ? 0.1 : 1.0;
        // A height of -134 at a scale of 0.1 is a font of 13.4 pixels, which no whole-number
        // height gives.
        const DeviceFont font(cdctest::Font(c.height, 0, QString::fromUtf16(c.face)), scale, scale);
        const QString text = QString::fromUtf16(c.text);
        // NaN compares unequal even to itself, so the marker has to be found with isnan.
        const double angle = std::isnan(c.angle) ? GridAngleOfFirstGlyph(font, text, 37.0) : c.angle;
        const Drawing drawing = DrawBoth(font, text, c.origin, angle, c.color);
        ASSERT_TRUE(drawing.drawn) << c.name;
        // Two blank images would also have no differing pixels; this makes sure that Qt did draw
        // something.
        EXPECT_GT(Ink(drawing.qt).first, 0) << c.name;
        EXPECT_EQ(DifferingPixels(drawing.ours, drawing.qt), 0) << c.name;
    }
}

TEST(GlyphPainter, BetweenGridAnglesAGlyphMovesByAtMostAnEighthOfAPixel)
{
    cdctest::EnsureGuiApplication();
    const DeviceFont font(cdctest::Font(-20, 0, QStringLiteral("ＭＳ ゴシック")), 1.0, 1.0);
    for (const double angle : {3.3, 37.0, 141.7, 222.2, 318.9}) {
        const QString text = QStringLiteral("界");
        const double grid = GridAngleOfFirstGlyph(font, text, angle);
        // On a grid angle both sides would be drawn at the same angle and the test would show
        // nothing about the distance.
        ASSERT_NE(grid, angle);
        const Drawing drawing = DrawBoth(font, text, QPointF(48.3, 48.6), angle, RGB(0, 0, 0));
        ASSERT_TRUE(drawing.drawn) << angle;
        const auto [oursInk, oursCentre] = Ink(drawing.ours);
        const auto [qtInk, qtCentre] = Ink(drawing.qt);
        // Single pixels cannot be compared here, since the mask was made at a slightly different
        // angle. Total ink within 3 percent shows that the shape is whole, and the distance
        // between the two centres shows how far it moved.
        EXPECT_NEAR(oursInk, qtInk, qtInk * 0.03) << angle;
        EXPECT_LT(std::hypot(oursCentre.x() - qtCentre.x(), oursCentre.y() - qtCentre.y()), 0.125) << angle;
    }
}

TEST(GlyphPainter, GridAnglesKeepQuarterTurnsAndMoveNoPointByMoreThanAnEighthOfAPixel)
{
    for (const double radius : {0.0, 0.7, 6.5, 13.0, 44.4, 90.0}) {
        for (const double quarter : {0.0, 90.0, 180.0, 270.0, -90.0}) {
            // Exact equality, and -90 stays -90 instead of becoming 270. Radius 0 has to work too,
            // although a glyph of no extent sets no limit on the step.
            EXPECT_EQ(GlyphPainter::GridAngle(quarter, radius), quarter) << radius;
        }
        // The sweep goes below 0 and past 360, so an answer wrapped into one turn fails: 379 given
        // back as 19 would count as a whole turn moved.
        for (double angle = -20.0; angle < 380.0; angle += 0.731) {
            // Angle in radians times radius is the length of the arc a point travels. At radius 90
            // an eighth of a pixel allows about 0.08 degrees.
            const double moved = std::fabs(GlyphPainter::GridAngle(angle, radius) - angle) * M_PI / 180.0;
            EXPECT_LE(moved * radius, 0.125) << angle << " " << radius;
        }
    }
}

TEST(GlyphPainter, AGlyphsOriginIsTheTranslationOfItsTransformToTheBit)
{
    // Angles of every transform type a run has: none, a translation, a
    // scale (half and whole turns, a whole turn that leaves a sine of
    // 1e-16), a turn; glyphs at fractions and with the quarter turn.
    const double angles[] = {0.0, 180.0, 360.0, -360.0, 90.0, 270.0, -90.0, 1e-9, 0.1, 37.25, 123.456, 359.9999, 720.0};
    const QPointF origins[] = {{0.0, 0.0}, {812.3779, -40.125}, {-1234567.25, 98765.4321}, {3.0, 7.0}};
    const TextRun::Glyph glyphs[] = {{u'A', 1, 0.0, 8.0, 9.0, false},   {u'B', 2, 17.123456789, 8.5, 9.0, false},
                                     {u'C', 3, -403.77, 8.5, 9.0, false}, {u'D', 4, 1999.0001, 8.5, 9.0, false},
                                     {u'E', 5, 33.3, 16.0, 18.0, true}};
    for (const double angle : angles) {
        for (const QPointF& origin : origins) {
            for (const double baseline : {0.0, 13.7, -2.9}) {
                TextRun run;
                run.angle = angle;
                run.origin = origin;
                run.baseline = baseline;
                run.ascent = 14.1;
                run.descent = 2.3;
                run.scaleX = 0.83;
                run.scaleY = 1.17;
                // Built once for each run and given to both calls below, so a difference can come
                // from the glyph's own step alone.
                const QTransform runTransform = GlyphPainter::RunTransform(run);
                for (const TextRun::Glyph& glyph : glyphs) {
                    const QTransform transform = GlyphPainter::GlyphTransform(runTransform, run, glyph);
                    const QPointF at = GlyphPainter::GlyphOrigin(runTransform, run, glyph);
                    // The bits are compared because == takes 0.0 and -0.0 as equal and would
                    // accept such a difference.
                    EXPECT_EQ(std::bit_cast<quint64>(at.x()), std::bit_cast<quint64>(transform.dx()))
                        << angle << " " << glyph.x;
                    EXPECT_EQ(std::bit_cast<quint64>(at.y()), std::bit_cast<quint64>(transform.dy()))
                        << angle << " " << glyph.x;
                }
            }
        }
    }
}

TEST(GlyphPainter, TheClipRegionKeepsGlyphsOutAsItKeepsQtsOut)
{
    cdctest::EnsureGuiApplication();
    const DeviceFont font(cdctest::Font(-16, 0, QStringLiteral("ＭＳ ゴシック")), 1.0, 1.0);
    // Two parts that make no single rectangle: columns 0 to 29 at full height, and columns 36 to
    // 49 in rows 20 to 28. Clipping to the bounding rectangle would put ink into columns 30 to 35.
    QRegion clip(QRect(0, 0, 30, 96));
    clip += QRect(36, 20, 14, 9);
    const Drawing drawing =
        DrawBoth(font, QStringLiteral("道路境界"), QPointF(6.4, 14.2), 0.0, RGB(0, 0, 0), clip);
    ASSERT_TRUE(drawing.drawn);
    EXPECT_EQ(DifferingPixels(drawing.ours, drawing.qt), 0);
    // Ink on both sides of the gap between the clip's two parts.
    int right = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 36; x < 50; ++x) {
            right += drawing.ours.pixel(x, y) != kBackground ? 1 : 0;
        }
        for (int x = 30; x < 36; ++x) {
            EXPECT_EQ(drawing.ours.pixel(x, y), kBackground);
        }
    }
    // Shows that drawing goes on past the gap and does not stop at the first part of the clip.
    EXPECT_GT(right, 0);
}

TEST(GlyphPainter, RunsItCannotMatchAreLeftToQt)
{
    cdctest::EnsureGuiApplication();
    struct Case {
        const char* name;
        LONG height;
        bool underline;
        int bkMode;
        const char16_t* text;
    };
    // Each row has one property that makes Draw refuse the run.
    const Case cases[] = {
        {"larger than Qt's cached glyphs", -80, false, TRANSPARENT, u"道"},
        {"underlined", -12, true, TRANSPARENT, u"道"},
        {"opaque background", -12, false, OPAQUE, u"道"},
        {"a character the face lacks", -12, false, TRANSPARENT, u"\U0001F600"},
    };
    for (const Case& c : cases) {
        LOGFONT logical = cdctest::Font(c.height, 0, QStringLiteral("ＭＳ ゴシック"));
        logical.lfUnderline = c.underline ? 1 : 0;
        const DeviceFont font(logical, 1.0, 1.0);
        TextRun run;
        font.Layout(QString::fromUtf16(c.text), 0, &run);
        run.origin = QPointF(10, 10);
        run.baseline = font.Ascent();
        DcState state;
        state.bkMode = c.bkMode;
        QImage image = cdctest::WhiteImage(120, 120);
        // A deep copy from before the call. A refused run must leave each pixel as it was, or
        // drawing it through Qt afterwards would lay a second set of glyphs over a partial first
        // one.
        const QImage before = image.copy();
        const GlyphPainter::Surface surface{image.bits(), image.bytesPerLine(), 120, 120};
        EXPECT_FALSE(GlyphPainter::Draw(surface, state, run)) << c.name;
        EXPECT_EQ(image, before) << c.name;
    }
}
