/*
 * Checks the built-in colours, line types, widths, dot markers and arrows that the code tables
 * hold after initialisation. All access goes through the one shared CDrawCode object, so the
 * fixture fills the five tables anew for each test and the tests then look entries up by code or
 * by shown name. Codes count from 1, and a search by name answers 0 when nothing matches. Marker
 * and arrow figures are read through overloads of DotShape() and ArrowShape(), where the argument
 * type selects the kind of figure wanted.
 */
#include "figures/codes/CDrawCode.h"

#include "figures/codes/CodeTablesGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The built-in entries are what every drawing can rely on after start-up.
class CodeDefaultsTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so m_guard is already in place when the
    // shared tables are overwritten.
    CodeDefaultsTest()
    {
        Code().InitializeColorTable();
        Code().InitializePnTypTable();
        Code().InitializePnWdtTable();
        Code().InitializeDotSpTable();
        Code().InitializeArrowTable();
    }
    static CDrawCode& Code() { return *CDrawCode::c_pCode; }
    // Besides returning the pitches, this checks for each line type asked for that the segment
    // count equals the number of pitches, so no built-in pattern is used only in part.
    static std::vector<double> Pitches(UINT code)
    {
        CDrawPenType penType;
        EXPECT_TRUE(Code().SearchPnTypData(code, penType));
        CPitchArray pitches;
        penType.PenPitch(pitches);
        EXPECT_EQ(penType.PenSegment(), static_cast<UINT>(pitches.GetSize()));
        return std::vector<double>(pitches.begin(), pitches.end());
    }

    CodeTablesGuard m_guard;
};

}  // namespace

TEST_F(CodeDefaultsTest, ColourInitialisationLeavesExactlyTheSixteenBuiltInColours)
{
    // The extra entry has to vanish: initialising replaces the table instead of adding to it. The
    // count together with the lookup of 1 to 16 leaves no room for a seventeenth colour or a gap.
    Code().AddColorData(CDrawColor(QStringLiteral("extra"), QStringLiteral("追加"), 1, 2, 3));
    Code().InitializeColorTable();
    CDrawColorMap colors;
    ASSERT_TRUE(Code().ColorTable(colors));
    EXPECT_EQ(colors.GetCount(), 16);
    for (UINT code = 1; code <= 16; ++code) {
        EXPECT_NE(colors.PLookup(code), nullptr) << code;
    }
}

TEST_F(CodeDefaultsTest, ColoursCarryTheirNamesAndComponents)
{
    struct Case {
        UINT code;
        const char16_t* name;
        const char16_t* showName;
        UINT red, green, blue;
    };
    const Case cases[] = {
        {1, u"black", u"黒", 0, 0, 0},
        {9, u"deeppink", u"牡丹", 192, 0, 128},
        {13, u"lightblue", u"明青", 0, 128, 255},
        {16, u"darkgray", u"暗灰", 128, 128, 128},
    };
    for (const Case& c : cases) {
        CDrawColor color;
        ASSERT_TRUE(Code().SearchColorData(c.code, color));
        EXPECT_EQ(color.ColorName(), QString::fromUtf16(c.name));
        EXPECT_EQ(color.ColorShowName(), QString::fromUtf16(c.showName));
        EXPECT_EQ(color.GetColor(), RGB(c.red, c.green, c.blue)) << c.code;
    }
}

TEST_F(CodeDefaultsTest, LineTypesKeepTheirDashPatterns)
{
    EXPECT_EQ(Pitches(1), (std::vector<double>{6.0, 0.0}));
    EXPECT_EQ(Pitches(7), (std::vector<double>{0.25, 1.5}));
    // The longest pattern tried here, ten pitches: two of 6.0 and three of 0.25, each followed by
    // 1.5.
    EXPECT_EQ(Pitches(15), (std::vector<double>{6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}));
    EXPECT_EQ(Pitches(16), (std::vector<double>{0.001, 0.001}));
    CDrawPenTypeMap penTypes;
    ASSERT_TRUE(Code().PnTypTable(penTypes));
    EXPECT_EQ(penTypes.GetCount(), 16);
}

TEST_F(CodeDefaultsTest, ReservedLineTypeAndWidthAreNamedYoyaku)
{
    CDrawPenType penType;
    ASSERT_TRUE(Code().SearchPnTypData(16, penType));
    // The reserved entries are ordinary ones that can be looked up, with tiny but positive values:
    // a width of 0.0 would make the record empty.
    EXPECT_EQ(penType.PenTypeShowName(), QStringLiteral("予約"));
    CDrawPenWidth penWidth;
    ASSERT_TRUE(Code().SearchPnWdtData(10, penWidth));
    EXPECT_EQ(penWidth.PenWidthName(), QStringLiteral("予約"));
    EXPECT_DOUBLE_EQ(penWidth.PenWidth(), 0.001);
    ASSERT_TRUE(Code().SearchPnWdtData(3, penWidth));
    EXPECT_EQ(penWidth.PenWidthName(), QStringLiteral("0.25mm"));
    EXPECT_DOUBLE_EQ(penWidth.PenWidth(), 0.25);
}

TEST_F(CodeDefaultsTest, BuiltInEntriesAreFoundByShownName)
{
    // The Japanese names are found while the English ones answer 0, so the search does not fall
    // back on another name.
    EXPECT_EQ(Code().SearchArrowCode(QStringLiteral("なし")), 14u);
    EXPECT_EQ(Code().SearchArrowCode(QStringLiteral("not arrow")), 0u);
    EXPECT_EQ(Code().SearchDotMkCode(QStringLiteral("プラス")), 4u);
    EXPECT_EQ(Code().SearchDotMkCode(QStringLiteral("plus")), 0u);
    EXPECT_EQ(Code().SearchPnTypCode(QStringLiteral("一点鎖線")), 8u);
}

TEST_F(CodeDefaultsTest, DotMarkersAreSegmentsOrACircle)
{
    CDotShape dot;
    ASSERT_TRUE(Code().SearchDotSpData(3, dot));
    CDCircle circle;
    ASSERT_TRUE(dot.DotShape(circle));
    EXPECT_DOUBLE_EQ(circle.Radius(), 0.5);
    CDotSlineArray segments;
    // Asking for the wrong kind of figure fails rather than converting it, so callers can try one
    // overload after the other.
    EXPECT_FALSE(dot.DotShape(segments));

    CDotShape triangle;
    ASSERT_TRUE(Code().SearchDotSpData(6, triangle));
    ASSERT_TRUE(triangle.DotShape(segments));
    ASSERT_EQ(segments.GetSize(), 3);
    EXPECT_DOUBLE_EQ(segments[0].EndPtX(), 0.0);
    EXPECT_DOUBLE_EQ(segments[0].EndPtY(), 1.25);
    EXPECT_FALSE(triangle.DotShape(circle));

    CDotShape asterisk;
    ASSERT_TRUE(Code().SearchDotSpData(1, asterisk));
    // The first end point lies 1.25 from the origin at 30 degrees. 1.25 x cos 30 is 1.08253, hence
    // the wide tolerance for 1.0825, while 1.25 x sin 30 is 0.625 up to rounding.
    ASSERT_TRUE(asterisk.DotShape(segments));
    // R(30) about (1.0825, 0.625); R(90) is computed, so its x is not exactly 0.
    EXPECT_NEAR(segments[0].EndPtX(), 1.0825, 1e-4);
    EXPECT_NEAR(segments[0].EndPtY(), 0.625, 1e-12);
    EXPECT_NEAR(segments[1].EndPtX(), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(segments[1].EndPtY(), 1.25);
}

TEST_F(CodeDefaultsTest, ArrowsShareFiguresAndDifferInPaintCode)
{
    const UINT arrowCodes[] = {1, 6, 11};
    // Paired by index with the codes above: arrows 1, 6 and 11 have the same four-point open
    // outline, and the paint code is what tells them apart.
    const UINT arrowPaint[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        CArrowShape arrow;
        ASSERT_TRUE(Code().SearchArrowData(arrowCodes[i], arrow));
        CDCline polyline;
        ASSERT_TRUE(arrow.ArrowShape(polyline));
        EXPECT_EQ(polyline.GetNumber(), 4);
        EXPECT_EQ(polyline.OpenClose(), 0);
        EXPECT_DOUBLE_EQ(polyline.Points()[1].X(), -7.5);
        EXPECT_EQ(arrow.PaintCode(), arrowPaint[i]);
    }
    const UINT dotCodes[] = {3, 4, 7};
    for (UINT code : dotCodes) {
        CArrowShape arrow;
        ASSERT_TRUE(Code().SearchArrowData(code, arrow));
        CDCircle circle;
        ASSERT_TRUE(arrow.ArrowShape(circle));
        EXPECT_DOUBLE_EQ(circle.Radius(), 1.25);
    }
    CArrowShape integral;
    ASSERT_TRUE(Code().SearchArrowData(8, integral));
    CDArc first;
    CDArc second;
    ASSERT_TRUE(integral.ArrowShape(first, second));
    // The two quarter circles meet at the datum.
    EXPECT_NEAR(first.EndPtX(), 0.0, 1e-9);
    EXPECT_NEAR(second.EndPtX(), 0.0, 1e-9);
    // The tolerance shows that the coordinate holds four decimals: 1.25 x √2 is 1.767767, about
    // 3e-5 away, and would fail here.
    EXPECT_NEAR(first.StartPtY(), -1.7678, 1e-9);

    // The "none" arrow still owns a figure, a stub 0.0001 long, so ArrowShape() succeeds for it
    // and callers get a polyline as for other arrows.
    CArrowShape none;
    ASSERT_TRUE(Code().SearchArrowData(14, none));
    CDCline stub;
    EXPECT_TRUE(none.ArrowShape(stub));
    EXPECT_NEAR(stub.TotalLength(), 0.0001, 1e-12);
}
