// The mappings between JWW records and figure elements: coordinates,
// layers, colours, line types, widths and fonts, both directions.

#include "WallinTestSupport.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/codes/InstalledFaces.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Windows RGB: red in the low byte.
std::int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The defaults for pen colour and style let a table row change one attribute and leave the rest
// plain. With pen colour 1 and style 1 a record maps to colour 7, type 1 and width 1.
CData Record(UINT group, UINT layer, UINT penColor = 1, UINT penStyle = 1)
{
    CData data;
    data.m_layerGroup = group;
    data.m_layer = layer;
    data.m_penColor = penColor;
    data.m_penStyle = penStyle;
    return data;
}

std::vector<EnumeratedFont> NoFonts() { return {}; }

// Counts the process-wide font table, which a read must leave as it was; the table is fetched
// afresh on each call.
UINT FontCount()
{
    CDrawFontMap table;
    CDrawCode::c_pCode->FontsTable(table);
    return static_cast<UINT>(table.GetCount());
}

// A face and its "@" twin, the Windows form for vertical writing. The two differ in charset as
// well, so a test can tell which of them was picked.
std::vector<EnumeratedFont> FooFonts()
{
    std::vector<EnumeratedFont> fonts(2);
    fonts[0].font.SetFaceName(QStringLiteral("Foo"));
    fonts[0].font.lfCharSet = 0;
    fonts[1].font.SetFaceName(QStringLiteral("@Foo"));
    fonts[1].font.lfCharSet = 128;
    return fonts;
}

// Puts the installed-font source back after a test.
struct SourceScope {
    // The scope does not remember an earlier source: its end passes nullptr. Two scopes must
    // therefore follow one another, as the blocks of the font test do, and not nest.
    explicit SourceScope(InstalledFaces::Source source) { InstalledFaces::SetSource(source); }
    ~SourceScope() { InstalledFaces::SetSource(nullptr); }
};

}  // namespace

TEST(JwwMappingTest, RecordsMapToCodesAndDrawingPoints)
{
    JwwHeader header;
    // Sheet 2 is 594 x 420, so its centre lies 297 and 210 from the lower left corner. The
    // coordinate checks at the end of this test rest on these two halves and on the scale of 50.
    header.sheetSize = 2;
    header.groups[0].scale = 50.0;
    // Pens 200 to 203 get their colour code through the RGB value set here, pure red giving 2. Pen
    // 105 needs no such value in this test: it maps to 105 - 100 = 5.
    header.pens[200].screenColor = Rgb(255, 0, 0);
    header.pens[201].screenColor = Rgb(200, 100, 10);
    header.pens[202].screenColor = Rgb(150, 100, 10);
    header.pens[203].screenColor = Rgb(100, 100, 100);
    header.pens[3].screenWidth = 5;
    header.pens[4].screenWidth = 9;
    CWallinert converter;
    converter.SetJwwHeader(header);

    struct Case {
        const char* what;
        CData record;
        UINT layer, color, type, width;
    };
    // The layer is group * 16 + layer + 1, so 15/15 gives 256, the highest; group 16 would go past
    // that and falls back to layer 1. Pen colour 357, one past the last pen, falls back to colour
    // 1, and a screen width of 9 to width 1, while 5 is kept.
    const Case cases[] = {
        {"group 15 layer 15", Record(15, 15), 256, 7, 1, 1},
        {"group 16 layer 1", Record(16, 1), 1, 7, 1, 1},
        {"pen colour 105", Record(0, 0, 105), 1, 5, 1, 1},
        {"pen colour 200, pure red", Record(0, 0, 200), 1, 2, 1, 1},
        {"RGB 200 100 10", Record(0, 0, 201), 1, 11, 1, 1},
        {"RGB 150 100 10", Record(0, 0, 202), 1, 10, 1, 1},
        {"RGB 100 100 100", Record(0, 0, 203), 1, 16, 1, 1},
        {"pen colour 3, screen width 5", Record(0, 0, 3), 1, 3, 1, 5},
        {"pen colour 4, screen width 9", Record(0, 0, 4), 1, 5, 1, 1},
        {"pen colour 357", Record(0, 0, 357), 1, 1, 1, 1},
        {"pen style 35", Record(0, 0, 2, 35), 1, 1, 5, 1},
        {"pen style 9", Record(0, 0, 2, 9), 1, 1, 0, 1},
        {"pen style 2", Record(0, 0, 2, 2), 1, 1, 7, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CWallinert::ConvertVrdLayer(&c.record), c.layer) << c.what;
        EXPECT_EQ(converter.ConvertVrdColor(&c.record), c.color) << c.what;
        EXPECT_EQ(CWallinert::ConvertVrdType(&c.record), c.type) << c.what;
        EXPECT_EQ(converter.ConvertVrdWidth(&c.record), c.width) << c.what;
    }

    double x = 0.0;
    double y = 0.0;
    // A record's origin is the centre of the sheet and a drawing's is the corner, so the half
    // sheet is added before scaling: (0 + 297) * 50 = 14850 and (0 + 210) * 50 = 10500.
    converter.ConvertVrdCoordinate(0, x, y);
    EXPECT_DOUBLE_EQ(x, 14850.0);
    EXPECT_DOUBLE_EQ(y, 10500.0);
    x = -297.0;
    y = -210.0;
    converter.ConvertVrdCoordinate(0, x, y);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    double length = 3.0;
    // A length is scaled but not shifted by the half sheet: 3 * 50 = 150.
    converter.ConvertVrdLength(0, length);
    EXPECT_DOUBLE_EQ(length, 150.0);
}

TEST(JwwMappingTest, DamagedGroupScalesCountAsOne)
{
    const double scales[] = {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (const double scale : scales) {
        JwwHeader header;
        // Sheet code 9 adds no offset here, so with a scale of 1 the point must come out exactly
        // as it went in. A scale of 0 would collapse it to the origin, and NaN or infinity would
        // spread into the coordinates.
        header.sheetSize = 9;
        header.groups[3].scale = scale;
        CWallinert converter;
        converter.SetJwwHeader(header);
        EXPECT_EQ(converter.GroupScale(3), 1.0) << scale;
        double x = 7.0;
        double y = 8.0;
        converter.ConvertVrdCoordinate(3, x, y);
        EXPECT_EQ(x, 7.0);
        EXPECT_EQ(y, 8.0);
    }
}

// A JWW sheet is A-sized and landscape: a B-sized or portrait paper is
// written on the smallest sheet that holds it, and a point measured from
// that sheet's centre comes back where it was.
TEST(JwwMappingTest, PointsComeBackOnEveryPaper)
{
    struct Case {
        UINT type;
        UINT orient;
    };
    for (const Case c : {Case{14, 1}, Case{15, 0}, Case{12, 1}, Case{3, 0}, Case{5, 1}, Case{3, 1}}) {
        CWallinert writer;
        writer.SetDrawingPaper(c.type, c.orient);
        CDrawLayerMap layers;
        // Layer 1 belongs to group 0, so this scale has to match the one given to groups[0] on the
        // reading side below.
        layers[1] = CDrawLayer(QStringLiteral("1"), TRUE, FALSE, 50.0);
        writer.SetLayerTable(layers);
        const CDSline line(0, 0, 1, 1, 1, 1, 1, 1, 0);
        double x = 1234.5;
        double y = 678.25;
        writer.ConvertJwwCoordinate(&line, x, y);

        JwwHeader header;
        // Both directions shift by half of the same sheet, so the reader must be given the code
        // the writer chose, not one taken from the paper itself. With any other sheet the point
        // would come back moved.
        header.sheetSize = CWallinert::SheetSizeCode(c.type, c.orient);
        header.groups[0].scale = 50.0;
        CWallinert reader;
        reader.SetJwwHeader(header);
        reader.ConvertVrdCoordinate(0, x, y);
        // The way out divides by 50 and the way back multiplies by it, which can leave a rounding
        // error in the last digits; hence a tolerance and not equality.
        EXPECT_NEAR(x, 1234.5, 1e-9) << c.type << "/" << c.orient;
        EXPECT_NEAR(y, 678.25, 1e-9) << c.type << "/" << c.orient;
    }
}

TEST(JwwMappingTest, ElementsMapToJwwPointsAndFaces)
{
    CWallinert converter;
    converter.SetDrawingPaper(3, 1);
    CDrawLayerMap layers;
    layers[5] = CDrawLayer(QStringLiteral("5"), TRUE, FALSE, 200.0);
    converter.SetLayerTable(layers);
    CDSline onLayer(0, 0, 1, 1, 5, 1, 1, 1, 0);
    double x = 420.0;
    double y = 297.0;
    converter.ConvertJwwCoordinate(&onLayer, x, y);
    // The drawing value is divided by the scale first and then moved to the centre of the 420 x
    // 297 sheet: 420 / 200 - 210 = -207.9 and 297 / 200 - 148.5 = -147.015.
    EXPECT_DOUBLE_EQ(x, -207.9);
    EXPECT_DOUBLE_EQ(y, -147.015);
    // Layer 9 shares group 0 with layer 5 and so its scale; group 1 has no
    // layer in the table and takes 100.
    CDSline sameGroup(0, 0, 1, 1, 9, 1, 1, 1, 0);
    x = 420.0;
    y = 297.0;
    converter.ConvertJwwCoordinate(&sameGroup, x, y);
    EXPECT_DOUBLE_EQ(x, -207.9);
    EXPECT_DOUBLE_EQ(y, -147.015);
    // Layers 1 to 16 make up group 0, so 17 is the first layer of group 1. With the scale of 100
    // this gives 42000 / 100 - 210 = 210.
    CDSline elsewhere(0, 0, 1, 1, 17, 1, 1, 1, 0);
    x = 42000.0;
    y = 29700.0;
    converter.ConvertJwwCoordinate(&elsewhere, x, y);
    EXPECT_DOUBLE_EQ(x, 210.0);
    EXPECT_DOUBLE_EQ(y, 148.5);
    // JWW counts layers from 0 within a group, so layer 5 becomes 4.
    EXPECT_EQ(CWallinert::ConvertJwwLayer(&onLayer), 4);
    EXPECT_EQ(CWallinert::ConvertJwwGLayer(&sameGroup), 0);
    EXPECT_EQ(CWallinert::ConvertJwwGLayer(&elsewhere), 1);

    CDrawFontMap fonts;
    CUIntArray charsets;
    charsets.Add(128);
    fonts[1] = CDrawFont(QStringLiteral("@ＭＳ ゴシック"), charsets, 128);
    converter.SetFontsTable(fonts);
    CJChar text;
    text.SetChar(QStringLiteral("A"), CDPoint(0, 0), 3, 3, 0, 0, 0, 0, 1, 2, FALSE, FALSE, FALSE, 1, 1, 1, 0, 128,
                 FALSE);
    QString face;
    EXPECT_TRUE(converter.ConvertJwwFont(&text, face));
    // The "@" of a vertical face is not part of the JWW face name and is taken off.
    EXPECT_EQ(face, QStringLiteral("ＭＳ ゴシック"));
    // Font code 2 is not in the table, so the call fails and the name it hands back is empty.
    text.ChangeFontCode(2);
    EXPECT_FALSE(converter.ConvertJwwFont(&text, face));
    EXPECT_TRUE(face.isEmpty());

    struct Colour {
        UINT code;
        int pen;
    };
    // Codes 1 and 7 undo the reading direction, where pen 2 gives colour 1 and pen 1 gives colour
    // 7. Code 40 has no pen of its own and falls back to pen 1.
    for (const Colour c : {Colour{1, 2}, Colour{10, 8}, Colour{12, 3}, Colour{11, 4}, Colour{16, 9}, Colour{7, 1},
                           Colour{40, 1}}) {
        CDSline line(0, 0, 1, 1, 1, c.code, 1, 1, 0);
        EXPECT_EQ(CWallinert::ConvertJwwColor(&line), c.pen) << c.code;
    }
}

// Reading writes no process-wide table: the faces go into the read's own
// font table, from its count + 1 on, and travel with what was read.
TEST(JwwMappingTest, FacesAreFoundOnceAndAddedToTheReadsFontTable)
{
    const CodeTablesGuard tables;
    const UINT globalBefore = FontCount();
    {
        const SourceScope source(&NoFonts);
        CDrawFontMap fonts;
        fonts[1] = CDrawFont(QStringLiteral("Arial"), CUIntArray(), 0);
        CWallinert converter;
        // Given a pointer, the converter adds faces to this very table, as the counts below show.
        // The table is declared before the converter and so outlives it.
        converter.SetFontsTable(&fonts);
        // The table holds one font, so the new face gets code 1 + 1 = 2 and its vertical twin 3.
        // Both are found although the source reports no installed face.
        const UINT gothic = converter.ConvertVrdFont(QStringLiteral("ＭＳ ゴシック"), 0);
        const UINT vertical = converter.ConvertVrdFont(QStringLiteral("ＭＳ ゴシック"), 1);
        EXPECT_EQ(gothic, 2u);
        EXPECT_EQ(vertical, 3u);
        EXPECT_EQ(converter.ConvertVrdFont(QStringLiteral("ＭＳ ゴシック"), 0), gothic);
        // A leading "@" asks for the vertical face just as the flag 1 does, so no second entry may
        // appear.
        EXPECT_EQ(converter.ConvertVrdFont(QStringLiteral("@ＭＳ ゴシック"), 0), vertical);
        EXPECT_EQ(converter.ConvertVrdFont(QStringLiteral("Arial"), 0), 1u);
        EXPECT_EQ(fonts.GetCount(), 3);
        ASSERT_NE(fonts.PLookup(vertical), nullptr);
        EXPECT_EQ(fonts.PLookup(vertical)->FontFaceName(), QStringLiteral("@ＭＳ ゴシック"));
        EXPECT_EQ(fonts.PLookup(vertical)->FontCharset(), 128u);

        // 0 means that no face was found; nothing is added to the table in that case.
        EXPECT_EQ(converter.ConvertVrdFont(QStringLiteral("NoSuchFace"), 0), 0u);
        EXPECT_EQ(fonts.GetCount(), 3);
    }
    {
        const SourceScope source(&FooFonts);
        CWallinert converter;
        EXPECT_EQ(converter.ConvertVrdFont(QStringLiteral("Bar"), 0), 0u);
        const UINT vertical = converter.ConvertVrdFont(QStringLiteral("Foo"), 1);
        // Code 1 also shows that the failed search for "Bar" left no entry behind, since a new
        // face gets the table's count + 1.
        EXPECT_EQ(vertical, 1u);
        CDrawFontMap fonts;
        // No table was handed to this converter, so the faces it found have to be fetched from it.
        ASSERT_TRUE(converter.GetFontsTable(fonts));
        ASSERT_NE(fonts.PLookup(vertical), nullptr);
        EXPECT_EQ(fonts.PLookup(vertical)->FontFaceName(), QStringLiteral("@Foo"));
        EXPECT_NE(converter.ConvertVrdFont(QStringLiteral("Foo"), 0), vertical);
    }
    EXPECT_EQ(FontCount(), globalBefore);
}
