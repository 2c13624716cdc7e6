// The converter object: hand-over of tables and maps, paper and sheet size,
// dash patterns, and the refusal of files that are no JWW file.

#include "WallinTestSupport.h"

#include "figures/codes/CDrawingPaper.h"

#include <gtest/gtest.h>

using namespace WallinTest;

namespace {

// Reaches the protected pattern translation.
struct PatternProbe : CWallinert {
    using CWallinert::TranslatePenPattern;
};

}  // namespace

TEST(CWallinertTest, HandOverCopiesNonEmptyEntriesUnderTheirKeys)
{
    CWallinert converter;
    {
        // The source map lives only in this block, so what is read back afterwards has to be the
        // converter's own copy.
        CWallinert::ElementMap<CDSline> lines;
        lines.SetAt(7, CDSline(0, 0, 10, 0));
        lines.SetAt(9, CDSline(1, 1, 1, 1));   // empty: dropped
        lines.SetAt(40000, CDSline(0, 0, 0, 5));
        converter.SetDrawDataTable(lines);
        lines.SetAt(7, CDSline(0, 0, 99, 0));   // no link back to the source
    }
    CWallinert::ElementMap<CDSline> out;
    // The stale entry under key 1 shows that the getter replaces the content of the caller's map
    // instead of adding to it.
    out.SetAt(1, CDSline(0, 0, 1, 0));
    ASSERT_TRUE(converter.GetDrawDataTable(out));
    EXPECT_EQ(out.GetCount(), 2);
    ASSERT_NE(out.PLookup(7), nullptr);
    EXPECT_EQ(out.PLookup(7)->EndPtX(), 10.0);
    EXPECT_NE(out.PLookup(40000), nullptr);
    EXPECT_EQ(out.PLookup(1), nullptr);

    // A kind never handed over: the caller's map is emptied, result 0.
    CWallinert::ElementMap<CDCircle> circles;
    circles.SetAt(3, CDCircle(0, 0, 1));
    EXPECT_FALSE(converter.GetDrawDataTable(circles));
    EXPECT_EQ(circles.GetCount(), 0);

    // Handing over an empty map empties the converter's.
    converter.SetDrawDataTable(CWallinert::ElementMap<CDSline>());
    EXPECT_FALSE(converter.GetDrawDataTable(out));
    EXPECT_EQ(out.GetCount(), 0);

    // Every entry empty: nothing is kept.
    CWallinert::ElementMap<CDSline> allEmpty;
    // A default line counts as empty, just like the one above whose start and end coincide, so
    // this map ends up the same as one without entries.
    allEmpty.SetAt(2, CDSline());
    converter.SetDrawDataTable(allEmpty);
    EXPECT_FALSE(converter.GetDrawDataTable(out));
}

TEST(CWallinertTest, LayerTableHandOverDropsUnnamedLayers)
{
    CDrawLayerMap layers;
    layers.SetAt(1, CDrawLayer(QStringLiteral("通り芯"), TRUE, FALSE, 50.0));
    layers.SetAt(2, CDrawLayer());
    CWallinert converter;
    converter.SetLayerTable(layers);
    CDrawLayerMap out;
    ASSERT_TRUE(converter.GetLayerTable(out));
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out.PLookup(1)->LayerName(), QStringLiteral("通り芯"));
    EXPECT_EQ(out.PLookup(1)->LayerScale(), 50.0);

    CDrawFontMap fonts;
    fonts.SetAt(1, CDrawFont());
    converter.SetFontsTable(fonts);
    CDrawFontMap fontsOut;
    fontsOut.SetAt(5, CDrawFont());
    EXPECT_FALSE(converter.GetFontsTable(fontsOut));   // the unnamed font was dropped on the way in
    EXPECT_EQ(fontsOut.GetCount(), 0);

    CWallinert empty;
    // Here out still holds the layer read above. A converter without layers returns false and
    // empties it, as the element getters do.
    EXPECT_FALSE(empty.GetLayerTable(out));
    EXPECT_EQ(out.GetCount(), 0);
}

TEST(CWallinertTest, PaperGivesTheSmallestSheetThatHoldsIt)
{
    struct Case {
        UINT type;
        UINT orient;
        std::int32_t sheet;
    };
    // Orientation 1 lies landscape like the sheets themselves, so type 4 fits sheet 4. Upright it
    // needs the next larger one: an A4 page is then 297 mm tall, which the height of a landscape
    // A3 sheet just holds, so 4/0 gives 3. A5 upright is 210 mm tall and still fits landscape A4,
    // so 5/0 stays at 4. Sheet 0 is the largest and also the answer for the unknown type 77.
    const Case cases[] = {
        {4, 1, 4}, {4, 0, 3}, {5, 1, 4}, {5, 0, 4}, {14, 1, 3}, {14, 0, 2}, {1, 0, 0}, {1, 1, 1},
        {0, 1, 0}, {10, 1, 0}, {11, 0, 0}, {9, 1, 0}, {12, 1, 1}, {13, 0, 1}, {15, 2, 3}, {77, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CWallinert::SheetSizeCode(c.type, c.orient), c.sheet) << c.type << "/" << c.orient;
    }
}

TEST(CWallinertTest, SheetGivesALandscapePaper)
{
    struct Case {
        std::int32_t sheet;
        UINT type;
    };
    for (const Case& c : {Case{3, 3}, Case{0, 0}, Case{4, 4}, Case{5, 0}, Case{9, 0}}) {
        CWallinert converter;
        // Sheets 5 and 9 start from paper 0 here; the patch below then puts the code under test
        // into the bytes.
        converter.SetDrawingPaper(c.sheet == 3 ? 3 : c.sheet == 4 ? 4 : 0, 1);
        // Sheet codes 5 and 9 come only from files: write one and read it.
        QByteArray bytes = WrittenJww(converter);
        const QByteArray code = Bytes().Word(c.sheet).Data();
        // Four bytes replace four, so the fields behind the sheet code keep their places. The
        // offset holds only while the memo is written empty.
        bytes.replace(8 + 4 + 4, 4, code);   // after magic, version and the empty memo
        CWallinert reader;
        ASSERT_EQ(ReadJww(bytes, reader), 0);
        CDrawingPaper paper;
        ASSERT_TRUE(reader.GetDrawingPaper(paper));
        EXPECT_EQ(paper.PaperType(), c.type) << c.sheet;
        EXPECT_EQ(paper.PaperOrient(), 1u);
        EXPECT_EQ(paper.DrawingName(), QStringLiteral("Jw_cad 図面"));
    }
}

TEST(CWallinertTest, NegativeSheetLeavesThePaper)
{
    CWallinert converter;
    QByteArray bytes = WrittenJww(converter);
    // Offset 16 is the sheet code again, the 8 + 4 + 4 of the test above.
    bytes.replace(16, 4, Bytes().Word(-1).Data());
    CWallinert reader;
    ASSERT_EQ(ReadJww(bytes, reader), 0);
    CDrawingPaper paper(QStringLiteral("mine"), 4, 0);
    // Unlike the table getters, which empty the caller's map when they have nothing to give, this
    // one returns false and leaves the caller's paper untouched.
    EXPECT_FALSE(reader.GetDrawingPaper(paper));
    EXPECT_EQ(paper.DrawingName(), QStringLiteral("mine"));
    EXPECT_EQ(paper.PaperType(), 4u);
}

TEST(CWallinertTest, PenPatternSetsOneBitPerDash)
{
    struct Case {
        QString pattern;
        std::uint32_t mask;
    };
    const QString blanks(31, u' ');
    // The leftmost of 32 characters is the highest bit: a dash followed by 31 blanks gives
    // 0x80000000. A blank or comma leaves its bit clear, a dash or apostrophe sets it, so each "-
    // -" becomes 1001, a hex 9. A pattern of another length gives a solid line, as the 31 blanks
    // show, while exactly 32 blanks give 0.
    const Case cases[] = {
        {blanks, 0xFFFFFFFFu},
        {blanks + u' ', 0},
        {QString(32, u'-'), 0xFFFFFFFFu},
        {u'-' + blanks, 0x80000000u},
        {QString(33, u'-'), 0xFFFFFFFFu},
        {QStringLiteral("-  --  --  --  --  --  --  --  -"), 0x99999999u},
        {QStringLiteral("--    ----    ----    ----    --"), 0xC3C3C3C3u},
        {QStringLiteral("---  ------  ------  ------  ---"), 0xE7E7E7E7u},
        {QStringLiteral("-----  --  ----------  --  -----"), 0xF99FF99Fu},
        {QStringLiteral("-------------  --  -------------"), 0xFFF99FFFu},
        {QStringLiteral("----  -  -  --------  -  -  ----"), 0xF24FF24Fu},
        {QStringLiteral("------------  -  -  ------------"), 0xFFF24FFFu},
        {QStringLiteral("  -   -   -   -   -   -   -   - "), 0x22222222u},
        {QStringLiteral("'',,'',,','',,',','',,'',,',',',"), 0xCCB2B32Au},
        {QStringLiteral("---------------  ---------------"), 0xFFFE7FFFu},
        {QStringLiteral("-------  --------------  -------"), 0xFE7FFE7Fu},
        {QStringLiteral("----        --------        ----"), 0xF00FF00Fu},
        {QStringLiteral("-------------- - ---------------"), 0xFFFD7FFFu},
        {QStringLiteral("-------------- - - -------------"), 0xFFFD5FFFu},
        {QStringLiteral("------------ - - - -------------"), 0xFFF55FFFu},
        {QStringLiteral("-      --      --      --      -"), 0x81818181u},
        {QStringLiteral("-------------- -- --------------"), 0xFFFDBFFFu},
        {QStringLiteral("------------- -- -- ------------"), 0xFFFB6FFFu},
        {QStringLiteral("------------   -   -------------"), 0xFFF11FFFu},
        {QStringLiteral("------   ----------   -   ------"), 0xFC7FE23Fu},
        {QStringLiteral("----------   -   -   -----------"), 0xFFC447FFu},
        {QStringLiteral("----   ----------   -   -   ----"), 0xF1FF888Fu},
        {QStringLiteral("--------   -   -   -   ---------"), 0xFF1111FFu},
        {QStringLiteral("----  ----------  -  -  -  -----"), 0xF3FF249Fu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(PatternProbe::TranslatePenPattern(c.pattern)), c.mask)
            << c.pattern.toStdString();
    }
}

TEST(CWallinertTest, FileWithoutTheMagicIsRefused)
{
    const QByteArray written = [] {
        CWallinert converter;
        return WrittenJww(converter);
    }();
    QByteArray oneLetter = written;
    // Index 6 is the second "a" of "JwwData.", so this copy differs from the magic in case alone.
    oneLetter[6] = 'A';
    // Seven bytes are one short of the magic, and the empty array stands for a file without
    // content. Both must end in the same exception as a wrong letter, not in an end-of-file cause.
    for (const QByteArray& bytes : {oneLetter, written.left(7), QByteArray()}) {
        CWallinert converter;
        try {
            ReadJww(bytes, converter);
            FAIL() << "accepted " << bytes.left(8).toStdString();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::genericException);
            EXPECT_TRUE(e.Detail().contains(QStringLiteral("JwwData.")));
        }
    }
}

TEST(CWallinertTest, NewConverterHoldsAnA3LandscapePaper)
{
    CWallinert converter;
    EXPECT_EQ(converter.GetDrawDataID(), 0u);
    converter.SetDrawDataID(41);
    EXPECT_EQ(converter.GetDrawDataID(), 41u);
    CWallinert reader;
    // No paper was set on this converter, so the sheet code read back comes from its initial
    // state.
    ASSERT_EQ(ReadJww(WrittenJww(converter), reader), 0);
    EXPECT_EQ(reader.GetJwwHeader().sheetSize, 3);
}
