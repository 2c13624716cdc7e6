/*
 * Runs short pieces of page content through CPdfGraphicsParse and checks the figures that end up
 * in a CPagoraert. A typical test hands its content to RunContent and then looks figures up by ID,
 * relying on IDs that start at 1 and rise in drawing order across all kinds of figure. Fonts,
 * images and forms come from a Resources object that the page input merely points to, so it has to
 * outlive the run. Expected coordinates are millimetres converted from PDF points.
 */
#include "pdf/pages/CPdfGraphicsParse.h"

#include "figures/elements/CDCline.h"
#include "pdf/fonts/CPdfCMap.h"
#include "pdf/pages/PdfImageDecode.h"
#include "pdf/reader/CPagoraert.h"
#include "platform/DcBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Millimetres per PDF point: an inch of 25.4 mm has 72 points.
constexpr double k = 25.4 / 72.0;

// Owns the CMaps and pictures that its maps hold as raw pointers, so both must come from new.
// Declared before the converter, as the tests do, it is destroyed after it.
struct Resources {
    PdfCMapMap cmaps;
    PdfImageMap images;
    PdfFormMap forms;
    PdfFontCodeMap fontCodes;
    ~Resources()
    {
        for (POSITION pos = images.GetStartPosition(); pos != nullptr;) {
            QString name;
            CVrdPicture* picture = nullptr;
            images.GetNextAssoc(pos, name, picture);
            delete picture;
        }
        for (POSITION pos = cmaps.GetStartPosition(); pos != nullptr;) {
            QString name;
            CPdfCMap* cmap = nullptr;
            cmaps.GetNextAssoc(pos, name, cmap);
            delete cmap;
        }
    }
};

// An A4 page, layer 1.
PdfPageInput PageInput(Resources* resources = nullptr, int scale = 1, long rotate = 0)
{
    PdfPageInput input;
    input.pageNumber = 1;
    input.layer = 1;
    input.scale = scale;
    // The box is given in millimetres, not in points.
    input.mediaBox[2] = 210.0;
    input.mediaBox[3] = 297.0;
    input.rotate = rotate;
    if (resources != nullptr) {
        input.resources = {&resources->cmaps, &resources->images, &resources->forms, &resources->fontCodes};
    }
    return input;
}

// Runs one page's content on an A4 page at scale 1, layer 1.
void RunContent(CPagoraert& converter, const QByteArray& content, Resources* resources = nullptr, int scale = 1,
         long rotate = 0)
{
    // A new interpreter for each run keeps graphics state from passing between runs; figures and
    // IDs collect in the caller's converter.
    CPdfGraphicsParse interpreter;
    interpreter.RunPage(converter, PageInput(resources, scale, rotate), content);
}

// The figures by ID: their kind letters in ID order ("L" line, "S" spline,
// "O" outline, "F" fill, "T" text, "P" picture).
template <class Value, class Map>
void CollectIds(Map& map, char letter, std::map<UINT, char>& kinds)
{
    // An ID used by two kinds would keep just one letter, so a clash in the numbering shows up as
    // a shorter string.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        Value value{};
        map.GetNextAssoc(pos, id, value);
        kinds[id] = letter;
    }
}

std::string Kinds(CPagoraert& c)
{
    std::map<UINT, char> kinds;
    CollectIds<CDSline>(c.Slines(), 'L', kinds);
    CollectIds<CDSpline>(c.Splines(), 'S', kinds);
    CollectIds<CCompoundCurve>(c.Curves(), 'O', kinds);
    CollectIds<CHatchPaint>(c.Paints(), 'F', kinds);
    CollectIds<CJChar>(c.JChars(), 'T', kinds);
    CollectIds<CVrdPicture*>(c.Pictures(), 'P', kinds);
    std::string result;
    for (const auto& [id, letter] : kinds) {
        result += letter;
    }
    return result;
}

TEST(CPdfGraphicsParseTest, PathsBecomeLinesSplinesOutlinesAndFills)
{
    struct Case {
        const char* content;
        const char* kinds;
    };
    // A stroke makes one line per segment; a fill makes an outline and then the fill, so B on a
    // rectangle gives four lines, O and F. The operator s adds the closing segment, turning two
    // lines into three. A rectangle not ended by n stays in the path, and the later S draws 4 + 1
    // = 5 lines. Two points enclose nothing, so f makes no figure from them.
    const Case cases[] = {
        {"0 0 m 10 0 l 10 10 l S", "LL"},
        {"0 0 10 10 re f", "OF"},
        {"0 0 10 10 re f*", "OF"},
        {"0 0 10 10 re B", "LLLLOF"},
        // A circle of four Béziers: one spline outline; the closing run of h makes nothing.
        {"0 10 m 5 10 10 5 10 0 c 10 -5 5 -10 0 -10 c -5 -10 -10 -5 -10 0 c -10 5 -5 10 0 10 c h f", "OF"},
        // A filled triangle without its closing point is closed before the count.
        {"0 0 m 10 0 l 5 8 l f", "OF"},
        {"0 0 m 10 0 l f", ""},
        {"0 0 m 10 0 l 10 10 l s", "LLL"},
        {"0 0 m 1 2 3 4 5 6 c S", "S"},
        {"0 0 10 10 re W n 0 0 m 5 5 l S", "L"},
        {"0 0 10 10 re n 0 0 m 5 5 l S", "L"},
        {"0 0 10 10 re 0 0 m 5 5 l S", "LLLLL"},
        // Operands that do not all parse, or a missing current point: nothing.
        {"0 x m 10 0 l S", ""},
        {"q 1 2 3 4 v S", ""},
        {"10 0 l S", ""},
        // Strings and comments hide operator letters.
        {"(0 0 m 5 5 l S) Tj % 0 0 m 5 5 l S\n", ""},
        {"(a\\) 0 0 m (b) 5 5 l S) Tj", ""},
    };
    for (const Case& c : cases) {
        CPagoraert converter;
        RunContent(converter, c.content);
        EXPECT_EQ(Kinds(converter), c.kinds) << c.content;
    }
}

TEST(CPdfGraphicsParseTest, OutlinesTakeTheirPointsAndFillsReferToThem)
{
    CPagoraert converter;
    RunContent(converter, "0 0 10 10 re f 0 10 m 5 10 10 5 10 0 c 10 -5 5 -10 0 -10 c -5 -10 -10 -5 -10 0 c -10 5 -5 10 0 10 c h f");
    CCompoundCurve outline;
    // IDs run across the kinds: the rectangle takes 1 for its outline and 2 for its fill, the
    // circle 3 and 4, which leaves 5 as the next ID.
    ASSERT_TRUE(converter.Curves().Lookup(1, outline));
    CDCline polyline;
    ASSERT_TRUE(outline.GetCompoundCurve(polyline));
    EXPECT_EQ(polyline.Points().GetSize(), 5);
    CHatchPaint fill;
    ASSERT_TRUE(converter.Paints().Lookup(2, fill));
    // A fill names its boundary by the outline's ID, so the outline has to be made first.
    EXPECT_EQ(fill.GetFrameShapeID(), 1u);
    ASSERT_TRUE(converter.Curves().Lookup(3, outline));
    CDSpline spline;
    ASSERT_TRUE(outline.GetCompoundCurve(spline));
    CDPointArray points;
    // One starting point and three points for each of the four Béziers: 1 + 4 * 3 = 13.
    EXPECT_EQ(spline.GetNumber(), 13);
    EXPECT_EQ(converter.NextFigureId(), 5u);
}

TEST(CPdfGraphicsParseTest, ColoursDashesAndWidthsMapToCodes)
{
    struct Case {
        const char* state;
        UINT colour, penType, width;
    };
    // A state that changes one code leaves the others at their starting values 1, 1 and 7. The
    // filling operators rg, g and k colour a stroked line just as G and K do. The width ignores
    // the transformation: 1 w gives code 4 with or without the tenfold cm. An empty dash array
    // returns the pen type to 1. After cs names a colour space, sc leaves the earlier colour in
    // place.
    const Case cases[] = {
        {"1 0 0 rg", 2, 1, 7},        {"1 0.5 0 rg", 11, 1, 7},    {"0.75 0.5 0.25 rg", 10, 1, 7},
        {"0.8 g", 8, 1, 7},           {"0.5 G", 16, 1, 7},         {"1.5 g", 16, 1, 7},
        {"0 0 0 1 k", 1, 1, 7},       {"0 0 0 0 K", 8, 1, 7},      {"[3 2] 0 d", 1, 7, 7},
        {"[6 2] 0 d", 1, 2, 7},       {"[4 3] 0 d", 1, 3, 7},      {"[1 2 3] 0 d", 1, 1, 7},
        {"[6 2] 0 d [] 0 d", 1, 1, 7}, {"1 w", 1, 1, 4},           {"0 w", 1, 1, 1},
        {"10 0 0 10 0 0 cm 1 w", 1, 1, 4}, {"4 w", 1, 1, 8},       {"1 0 0 rg /CS0 cs 0 1 0 sc", 2, 1, 7},
    };
    for (const Case& c : cases) {
        CPagoraert converter;
        RunContent(converter, QByteArray(c.state) + " 0 0 m 1 1 l S");
        CDSline line;
        ASSERT_TRUE(converter.Slines().Lookup(1, line)) << c.state;
        EXPECT_EQ(line.ColorCode(), c.colour) << c.state;
        EXPECT_EQ(line.TypeCode(), c.penType) << c.state;
        EXPECT_EQ(line.WidthCode(), c.width) << c.state;
    }
}

TEST(CPdfGraphicsParseTest, PointsAreMillimetresEnlargedByTheScale)
{
    CPagoraert converter;
    RunContent(converter, "q 2 0 0 2 0 0 cm 0 0 m 72 36 l S Q 0 0 m 72 0 l S", nullptr, 100);
    CDSline line;
    ASSERT_TRUE(converter.Slines().Lookup(1, line));
    // 72 points doubled by cm are 144 points or 50.8 mm, and the scale of 100 makes that 5080.
    // After Q the doubling is gone and the same 72 points give 2540.
    EXPECT_NEAR(line.EndPt().X(), 5080.0, 1e-6);
    EXPECT_NEAR(line.EndPt().Y(), 2540.0, 1e-6);
    ASSERT_TRUE(converter.Slines().Lookup(2, line));
    EXPECT_NEAR(line.EndPt().X(), 2540.0, 1e-6);
}

TEST(CPdfGraphicsParseTest, TextsArePlacedFromTheTextMatrix)
{
    CPagoraert converter;
    // The first Tj stands outside BT and ET and makes no text, so ABC gets ID 1.
    RunContent(converter, "(none) Tj BT /F1 12 Tf 100 700 Td (ABC) Tj (DEF) Tj ET BT 0 1 -1 0 300 100 Tm (V) Tj ET");
    CJChar text;
    ASSERT_TRUE(converter.JChars().Lookup(1, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("ABC"));
    EXPECT_NEAR(text.PtText().X(), 35.28, 0.005);
    EXPECT_NEAR(text.PtText().Y(), 246.94, 0.005);
    EXPECT_NEAR(text.Height(), 4.233, 0.001);
    EXPECT_NEAR(text.Width(), text.Height(), 1e-9);
    EXPECT_EQ(text.RotAngle(), 0.0);
    ASSERT_TRUE(converter.JChars().Lookup(2, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("DEF"));
    // DEF starts at the same X as ABC: showing a string does not move the starting point of the
    // next Tj.
    EXPECT_NEAR(text.PtText().X(), 35.28, 0.005);
    ASSERT_TRUE(converter.JChars().Lookup(3, text));
    EXPECT_EQ(text.RotAngle(), 90.0);
    EXPECT_EQ(converter.JChars().GetCount(), 3);
}

TEST(CPdfGraphicsParseTest, TextArraysSplitAtLargeSpacings)
{
    CPagoraert converter;
    // Numbers in a TJ array are thousandths of the font size, and negative ones open a gap. A gap
    // of 0.25 em leaves AB and CD joined in one text, while 1.5 em splits them.
    RunContent(converter, "BT /F1 12 Tf [(AB) -250 (CD)] TJ [(AB) -1500 (CD)] TJ ET");
    ASSERT_EQ(converter.JChars().GetCount(), 3);
    CJChar text;
    ASSERT_TRUE(converter.JChars().Lookup(1, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("ABCD"));
    CJChar first, second;
    ASSERT_TRUE(converter.JChars().Lookup(2, first));
    ASSERT_TRUE(converter.JChars().Lookup(3, second));
    EXPECT_EQ(first.CharData(), QStringLiteral("AB"));
    EXPECT_EQ(second.CharData(), QStringLiteral("CD"));
    // The gap of 1.5 em and one em for the two letters of AB make 2.5 em, which at 12 points is 30
    // points or about 10.58 mm.
    EXPECT_NEAR(second.PtText().X() - first.PtText().X(), 2.5 * 12 * k, 1e-9);
}

TEST(CPdfGraphicsParseTest, TextIsDecodedThroughTheFontCMap)
{
    Resources resources;
    auto* cmap = new CPdfCMap;
    cmap->SetTable(QStringLiteral("0041"), QStringLiteral("A"));
    resources.cmaps.SetAt(QStringLiteral("/F2"), cmap);
    resources.fontCodes.SetAt(QStringLiteral("/F2"), 5);
    CPagoraert converter;
    // Under /F2 both strings hold the bytes 00 41, once as hexadecimal digits and once as an octal
    // escape followed by A, and the table turns that code into A. /F1 has no CMap, so its digits
    // are read as the UTF-16 units 3042 and 3044.
    RunContent(converter, "BT /F2 10 Tf <0041> Tj (\\000A) Tj /F1 10 Tf <30423044> Tj ET", &resources);
    CJChar text;
    ASSERT_TRUE(converter.JChars().Lookup(1, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("A"));
    EXPECT_EQ(text.FontCode(), 5u);
    ASSERT_TRUE(converter.JChars().Lookup(2, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("A"));
    ASSERT_TRUE(converter.JChars().Lookup(3, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("あい"));
    EXPECT_EQ(text.FontCode(), 1u);
}

TEST(CPdfGraphicsParseTest, FormsAreDrawnInASavedState)
{
    Resources resources;
    // The surplus Q operators and the last cm must end with the form. If they reached the page's
    // state, the line drawn after the form would lose its factor of 3.
    resources.forms.SetAt(QStringLiteral("/Fm1"), PdfForm{{2, 0, 0, 2, 0, 0}, "0 0 m 72 0 l S Q Q Q 5 0 0 5 0 0 cm"});
    // A form that draws itself: the inner Do is passed over, so it adds a single line.
    resources.forms.SetAt(QStringLiteral("/Self"), PdfForm{{1, 0, 0, 1, 0, 0}, "0 0 m 1 0 l S /Self Do"});
    CPagoraert converter;
    RunContent(converter, "q 3 0 0 3 0 0 cm /Fm1 Do 0 0 m 72 0 l S Q /Self Do", &resources);
    EXPECT_EQ(Kinds(converter), "LLL");
    CDSline line;
    ASSERT_TRUE(converter.Slines().Lookup(1, line));
    // The form's matrix applies on top of the page's, giving 2 * 3 = 6 times 72 points.
    EXPECT_NEAR(line.EndPt().X(), 6 * 25.4, 1e-6);
    ASSERT_TRUE(converter.Slines().Lookup(2, line));
    EXPECT_NEAR(line.EndPt().X(), 3 * 25.4, 1e-6);
}

// Every time a form is drawn its bytes count against the page's budget:
// once spent, further forms are passed over and the page's own content goes on.
TEST(CPdfGraphicsParseTest, FormsStopAtThePagesBudget)
{
    Resources resources;
    const QByteArray form = "0 0 m 1 0 l S";   // 13 bytes, one line
    resources.forms.SetAt(QStringLiteral("/F"), PdfForm{{1, 0, 0, 1, 0, 0}, form});
    const PdfPageInput input = PageInput(&resources);
    struct Case {
        qint64 budget;
        int lines;
    };
    // Each form costs 13 bytes and the page always adds one line of its own. A budget of 12 pays
    // for no form, 13 for one, 38 for two because the third would need 39, and 39 for all three.
    for (const Case& c : {Case{12, 1}, Case{13, 2}, Case{38, 3}, Case{39, 4}}) {
        CPagoraert converter;
        CPdfGraphicsParse interpreter;
        interpreter.SetFormBytesLimit(c.budget);
        interpreter.RunPage(converter, input, "/F Do /F Do /F Do 0 0 m 2 0 l S");
        EXPECT_EQ(converter.Slines().GetCount(), c.lines) << c.budget;
    }
}

TEST(CPdfGraphicsParseTest, HostileContentEndsCleanly)
{
    Resources resources;
    // 100 forms each drawing the next: drawing stops at the nesting limit.
    for (int i = 0; i < 100; ++i) {
        resources.forms.SetAt(QStringLiteral("/N%1").arg(i),
                              PdfForm{{1, 0, 0, 1, 0, 0}, QStringLiteral("0 0 m 1 0 l S /N%1 Do").arg(i + 1).toLatin1()});
    }
    CPagoraert converter;
    QByteArray content = "/N0 Do BT /" + QByteArray(200, 'F') + " 12 Tf 1 0 0 1 5 5 Tm (x) Tj ET ";
    // The unmatched q operators must not keep the line after them from being drawn. The unclosed
    // arrays, surplus operands and unfinished inline image add no lines.
    content += QByteArray("q ").repeated(10000);
    content += "0 0 m 1 0 l S [" + QByteArray("[").repeated(1000) + "] TJ 1 2 3 4 5 6 7 8 9 ";
    content += QByteArray("1 ").repeated(100000) + "cm BI /W 1 ID xx";
    RunContent(converter, content, &resources);
    // 32 nested forms draw one line each and the page adds one more. The text comes in between,
    // and its ID of 33 shows that 32 figures were made before it.
    EXPECT_EQ(converter.Slines().GetCount(), 33);
    CJChar text;
    ASSERT_TRUE(converter.JChars().Lookup(33, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("x"));
}

TEST(CPdfGraphicsParseTest, ImagesArePlacedFromTheTransformation)
{
    Resources resources;
    auto* picture = new CVrdPicture;
    // The picture enters the map before it is filled, so Resources frees it even if the assertion
    // below ends the test.
    resources.images.SetAt(QStringLiteral("/Im1"), picture);
    ASSERT_TRUE(PdfImageDecode::SetImagePixels(QByteArray(400 * 200 * 3, '\x80'), 400, 200, 3,
                                               QStringLiteral("/DeviceRGB"), 0, {}, *picture));
    CPagoraert converter;
    RunContent(converter, "q 200 0 0 100 50 60 cm /Im1 Do Q /Im1 Do 0 0 m 72 0 l S", &resources, 100);
    CVrdPicture* placed = nullptr;
    ASSERT_TRUE(converter.Pictures().Lookup(1, placed));
    // The picture's position is in millimetres without the scale of 100 that multiplies line ends:
    // 50 * 25.4 / 72 = 17.64.
    EXPECT_NEAR(placed->GetPlotPoint().X(), 17.64, 0.005);
    EXPECT_NEAR(placed->GetPlotPoint().Y(), 21.17, 0.005);
    const DeviceFacts facts = PdfImageDecode::DesktopFacts();
    // 400 pixels spread over 200 points are 0.5 point per pixel. The resolution is read at run
    // time, so the test holds on different screens; 96 dpi would give 96 / 72 * 0.5 = 0.667.
    EXPECT_NEAR(placed->GetRatioX(), facts.dpiX / 72.0 * 0.5, 1e-9);
    EXPECT_NEAR(placed->GetRatioY(), facts.dpiY / 72.0 * 0.5, 1e-9);
    // The image matrix ends with the image: the line after it is in page space.
    CDSline line;
    // The second Do, after Q, still places the image and takes ID 2.
    ASSERT_TRUE(converter.Slines().Lookup(3, line));
    EXPECT_NEAR(line.EndPt().X(), 2540.0, 1e-6);
}

}  // namespace
