/*
 * Checks how CDrawObj turns an element's colour, pen type, pen width and font codes into pens,
 * brushes and fonts selected into a device context. Codes are looked up in the process-wide
 * tables, and lengths in millimetres are multiplied by the zoom and scale factors. Missing or
 * unusable entries have different results: a pen or brush falls back to black, a bad dash pattern
 * to a solid line, but a font is refused. Destroying the CDrawObj puts the earlier objects back.
 */
#include "figures/codes/CDrawObj.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDSline.h"
#include "platform/CDC.h"

#include <gtest/gtest.h>

namespace {

// A text element as the font factory reads it.
struct TextStandIn {
    UINT colorCode = 1;
    UINT fontCode = 1;
    double height = 5.0;
    double width = 5.0;
    double rotAngle = 0.0;
    double slant = 0.0;
    BOOL bold = FALSE;
    // CreateDrawFont accepts this unrelated struct because it goes by these accessor names, so
    // they must stay in step with what it calls.
    UINT ColorCode() const { return colorCode; }
    UINT FontCode() const { return fontCode; }
    double Height() const { return height; }
    double Width() const { return width; }
    double RotAngle() const { return rotAngle; }
    double Slant() const { return slant; }
    BOOL IsWeight() const { return bold; }
    BOOL IsItalic() const { return FALSE; }
    BOOL IsUnderline() const { return TRUE; }
    UINT Charset() const { return 128; }
};

// m_guard is constructed before the constructor body runs, so the initial entries go into emptied
// tables. Members are destroyed in reverse order, so m_dc goes before the tables are restored.
class CDrawObjTest : public ::testing::Test {
protected:
    CDrawObjTest()
    {
        Code().InitializeColorTable();
        Code().InitializePnTypTable();
        Code().InitializePnWdtTable();
        CUIntArray charsets;
        charsets.Add(128);
        // As the first font in an empty table this gets code 1, which is the default fontCode of
        // TextStandIn.
        Code().AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
        m_dc.AttachRecorder();
    }
    static CDrawCode& Code() { return *CDrawCode::c_pCode; }
    static CDSline Line(UINT color, UINT penType, UINT penWidth)
    {
        return CDSline(0.0, 0.0, 10.0, 0.0, 1, color, penType, penWidth, 0);
    }
    UINT AddPenType(std::initializer_list<double> pitchList, UINT segments)
    {
        CPitchArray pitches;
        for (double pitch : pitchList) {
            pitches.Add(pitch);
        }
        // The counter gives each type its own pair of names, so that it is not taken for a
        // duplicate. The code returned is 0 if the table refuses it.
        ++m_userTypes;
        CDrawPenType penType(QStringLiteral("user%1").arg(m_userTypes), QStringLiteral("利用者%1").arg(m_userTypes),
                             segments, pitches);
        return Code().AddPnTypData(penType);
    }

    CodeTablesGuard m_guard;
    CDC m_dc;
    int m_userTypes = 0;
};

}  // namespace

TEST_F(CDrawObjTest, PenWidthIsMillimetresTimesBothFactors)
{
    struct Case {
        UINT zoom, scale, widthCode;
        LONG expected;
    };
    // Width code 3 is 0.25 mm: 0.25 * 100 * 50 = 1250. Zero factors count as 1, so code 7 gives 1.
    // Code 99 has no entry and gives width 0, yet a pen is still created.
    const Case cases[] = {{100, 50, 3, 1250}, {100, 1, 1, 13}, {0, 0, 7, 1}, {100, 1, 99, 0}};
    for (const Case& c : cases) {
        CDrawObj drawObj(c.zoom, c.scale);
        const CDSline line = Line(1, 1, c.widthCode);
        ASSERT_TRUE(drawObj.CreateDrawPen(&m_dc, &line, FALSE, 0));
        EXPECT_EQ(m_dc.GetCurrentPen()->GetSpec().width, c.expected) << c.zoom << " " << c.scale;
    }
}

TEST_F(CDrawObjTest, DashedPenTakesThePitchesInLogicalUnits)
{
    const UINT code = AddPenType({3.0, 1.0}, 2);
    CDrawObj drawObj(100, 1);
    const CDSline line = Line(2, code, 1);
    ASSERT_TRUE(drawObj.CreateDrawPen(&m_dc, &line, TRUE, 0));
    const CPen::Spec& spec = m_dc.GetCurrentPen()->GetSpec();
    EXPECT_TRUE(spec.IsGeometric());
    EXPECT_EQ(spec.DashStyle(), PS_USERSTYLE);
    // The pitches are multiplied just as the width is: 3.0 * 100 * 1 = 300 and 1.0 * 100 * 1 =
    // 100.
    EXPECT_EQ(spec.dashes, (std::vector<DWORD>{300, 100}));
    EXPECT_EQ(spec.color, RGB(255, 0, 0));
}

TEST_F(CDrawObjTest, SolidLineTypeMakesAGeometricSolidPen)
{
    CDrawObj drawObj(100, 1);
    const CDSline line = Line(1, 1, 1);
    ASSERT_TRUE(drawObj.CreateDrawPen(&m_dc, &line, TRUE, 0));
    const CPen::Spec& spec = m_dc.GetCurrentPen()->GetSpec();
    EXPECT_TRUE(spec.IsGeometric());
    // Pen type 1 has no dashes, so even with the flag that asks for line types the style is solid
    // and the dash list stays empty.
    EXPECT_EQ(spec.DashStyle(), PS_SOLID);
    EXPECT_TRUE(spec.dashes.empty());
}

// A pattern that cannot be a dash style used to fail the pen on every
// repaint; such a line type now draws solid.
TEST_F(CDrawObjTest, UnusablePatternDrawsAsASolidLine)
{
    // The record keeps its segment count within its pitches; a pattern
    // longer than a pen's dash style can hold is the remaining overflow.
    const UINT tooManyEntries = AddPenType({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 18);
    const UINT zeroGap = AddPenType({3.0, 0.0}, 2);
    const UINT negativeDash = AddPenType({-3.0, 1.0}, 2);
    // With both factors at 1, a pitch of 0.001 mm is far below one logical unit and leaves no
    // usable dash length.
    const UINT tooFineForTheScale = AddPenType({0.001, 0.001}, 2);
    for (UINT code : {tooManyEntries, zeroGap, negativeDash, tooFineForTheScale}) {
        // Code 0 would mean that the table had refused the type, and the pattern itself would go
        // untested.
        ASSERT_NE(code, 0u);
        CDrawObj drawObj(1, 1);
        const CDSline line = Line(1, code, 1);
        ASSERT_TRUE(drawObj.CreateDrawPen(&m_dc, &line, TRUE, 0)) << code;
        const CPen::Spec& spec = m_dc.GetCurrentPen()->GetSpec();
        // ExtCreatePen takes at most 16 style entries, so 18 cannot be passed on, and it needs
        // lengths above zero. These cases end up solid but remain geometric pens.
        EXPECT_EQ(spec.DashStyle(), PS_SOLID) << code;
        EXPECT_TRUE(spec.IsGeometric()) << code;
    }
}

TEST_F(CDrawObjTest, MissingColourCodeGivesBlackPenAndBrush)
{
    CDrawObj drawObj(100, 1);
    // Colour code 200 is not in the table. Pen and brush still succeed in black, whereas a font
    // with a missing colour fails.
    const CDSline line = Line(200, 1, 1);
    ASSERT_TRUE(drawObj.CreateDrawPen(&m_dc, &line, FALSE, 0));
    ASSERT_TRUE(drawObj.CreateDrawBrush(&m_dc, &line, 0, 0));
    EXPECT_EQ(m_dc.GetCurrentPen()->GetSpec().color, RGB(0, 0, 0));
    EXPECT_EQ(m_dc.GetCurrentBrush()->GetSpec().lbColor, RGB(0, 0, 0));
}

TEST_F(CDrawObjTest, OverrideColourReplacesTheTableColour)
{
    CDrawObj drawObj(100, 1);
    const CDSline line = Line(2, 1, 1);
    ASSERT_TRUE(drawObj.CreateDrawBrush(&m_dc, &line, 0, RGB(1, 2, 3)));
    EXPECT_EQ(m_dc.GetCurrentBrush()->GetSpec().lbColor, RGB(1, 2, 3));
    // An override of 0 means "use the table colour", here red for code 2. RGB(0, 0, 0) is the same
    // value, so black cannot be requested this way. The earlier override is not remembered either.
    ASSERT_TRUE(drawObj.CreateDrawBrush(&m_dc, &line, 0, 0));
    EXPECT_EQ(m_dc.GetCurrentBrush()->GetSpec().lbColor, RGB(255, 0, 0));
}

TEST_F(CDrawObjTest, DestructionSelectsBackWhatWasThereBefore)
{
    CPen* pen = m_dc.GetCurrentPen();
    CBrush* brush = m_dc.GetCurrentBrush();
    CFont* font = m_dc.GetCurrentFont();
    {
        // The inner block makes the destructor run before the pointers are compared, while m_dc is
        // still alive.
        CDrawObj drawObj(100, 1);
        const CDSline line = Line(2, 1, 1);
        ASSERT_TRUE(drawObj.CreateDrawPen(&m_dc, &line, FALSE, 0));
        // A second pen follows on purpose of the check below: what comes back must be the pen from
        // before the CDrawObj, not the first one it created.
        ASSERT_TRUE(drawObj.CreateDrawPen(&m_dc, &line, TRUE, 0));
        ASSERT_TRUE(drawObj.CreateDrawBrush(&m_dc, &line, 0, 0));
        ASSERT_TRUE(drawObj.CreateDrawFont(&m_dc, TextStandIn(), FALSE, 0));
        EXPECT_NE(m_dc.GetCurrentPen(), pen);
    }
    EXPECT_EQ(m_dc.GetCurrentPen(), pen);
    EXPECT_EQ(m_dc.GetCurrentBrush(), brush);
    EXPECT_EQ(m_dc.GetCurrentFont(), font);
}

TEST_F(CDrawObjTest, FontTakesTheTextMetricsInLogicalUnits)
{
    CDrawObj drawObj(100, 1);
    TextStandIn text;
    text.rotAngle = 30.0;
    text.slant = 15.0;
    text.bold = TRUE;
    ASSERT_TRUE(drawObj.CreateDrawFont(&m_dc, text, TRUE, 0));
    LOGFONT font;
    ASSERT_TRUE(m_dc.GetCurrentFont()->GetLogFont(&font));
    // At 100 units per millimetre the height 5.0 becomes 500, and the width 5.0 becomes 250, half
    // of the scaled value. Angles are in tenths of a degree: the rotation of 30 is negated to -300
    // and the slant of 15 becomes 150.
    EXPECT_EQ(font.lfHeight, 500);
    EXPECT_EQ(font.lfWidth, 250);
    EXPECT_EQ(font.lfEscapement, -300);
    EXPECT_EQ(font.lfOrientation, 150);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_EQ(font.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(font.FaceName(), QStringLiteral("ＭＳ ゴシック"));
    // Creating the font also sets the text colour and the transparent background mode on the
    // device context.
    EXPECT_EQ(m_dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);

    ASSERT_TRUE(drawObj.CreateDrawFont(&m_dc, text, FALSE, RGB(0, 0, 255)));
    ASSERT_TRUE(m_dc.GetCurrentFont()->GetLogFont(&font));
    // The text still has its rotation of 30; passing FALSE is what drops the escapement.
    EXPECT_EQ(font.lfEscapement, 0);
    EXPECT_EQ(m_dc.GetTextColor(), RGB(0, 0, 255));
}

TEST_F(CDrawObjTest, FontFailsForAMissingColourOrFontCode)
{
    CDrawObj drawObj(100, 1);
    TextStandIn noColour;
    // Colour 300 lies beyond the table's limit of 256, and only font code 1 was added. Either gap
    // makes the call fail and leaves the selected font in place.
    noColour.colorCode = 300;
    TextStandIn noFont;
    noFont.fontCode = 2;
    CFont* before = m_dc.GetCurrentFont();
    EXPECT_FALSE(drawObj.CreateDrawFont(&m_dc, noColour, FALSE, 0));
    EXPECT_FALSE(drawObj.CreateDrawFont(&m_dc, noFont, FALSE, 0));
    EXPECT_EQ(m_dc.GetCurrentFont(), before);
}

TEST_F(CDrawObjTest, ZeroFactorKeepsTheFactor)
{
    CDrawObj drawObj(100, 1);
    // A zero passed to SetScale keeps the previous zoom of 100, while the scale changes to 200.
    // The constructor has no previous value to keep, so there zero becomes 1.
    drawObj.SetScale(0, 200);
    EXPECT_DOUBLE_EQ(drawObj.ZoomFactor(), 100.0);
    EXPECT_DOUBLE_EQ(drawObj.ScaleFactor(), 200.0);
    const CDrawObj unscaled(0, 0);
    EXPECT_DOUBLE_EQ(unscaled.ZoomFactor(), 1.0);
    EXPECT_DOUBLE_EQ(unscaled.ScaleFactor(), 1.0);
}
