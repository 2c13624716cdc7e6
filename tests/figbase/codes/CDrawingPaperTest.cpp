/*
 * Checks the drawing sheet record, which holds a drawing name, a sheet type, an orientation and a
 * size. For standard sheets the size is looked up from type and orientation; a sheet given by
 * explicit size works the other way and gets its orientation from width and height. Loading takes
 * the stored size as it is, while assignment looks it up again except for the free type 9. The
 * archive tests fix the field order for both the current and the old layout.
 */
#include "figures/codes/CDrawingPaper.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

TEST(CDrawingPaperSheet, StandardSizesAndNames)
{
    struct Case {
        UINT type;
        UINT orient;
        CSize size;
        const char16_t* name;   // null: no name
    };
    // Types 0 to 5 are the A sizes and 10 to 15 the B sizes, of which the ends and some between
    // are tried. Type 9 has a name but no size of its own; 6, 7, 8, 16 and orientation 2 have
    // neither.
    const Case cases[] = {
        {4, 0, {210, 297}, u"Ａ４縦"}, {4, 1, {297, 210}, u"Ａ４横"},   {0, 1, {1189, 841}, u"Ａ０横"},
        {10, 0, {1030, 1456}, u"Ｂ０縦"}, {15, 1, {257, 182}, u"Ｂ５横"}, {9, 0, {0, 0}, u"ＦＲＥＥ"},
        {9, 1, {0, 0}, u"ＦＲＥＥ"},   {6, 0, {0, 0}, nullptr},         {7, 1, {0, 0}, nullptr},
        {8, 0, {0, 0}, nullptr},       {16, 0, {0, 0}, nullptr},        {3, 2, {0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        CDrawingPaper paper;
        const BOOL set = paper.SetDrawingPaper(QStringLiteral("図面"), c.type, c.orient);
        EXPECT_EQ(paper.PaperSize(), c.size) << c.type << "/" << c.orient;
        EXPECT_EQ(set, c.size.cx != 0 ? TRUE : FALSE) << c.type << "/" << c.orient;
        EXPECT_EQ(paper.IsDrawingPaperEmpty(), c.size.cx == 0 ? TRUE : FALSE);
        // The old text shows that a failed lookup clears the caller's string instead of leaving
        // it.
        QString name = QStringLiteral("old");
        EXPECT_EQ(paper.PaperName(name), c.name ? TRUE : FALSE) << c.type << "/" << c.orient;
        EXPECT_EQ(name, c.name ? QString::fromUtf16(c.name) : QString()) << c.type << "/" << c.orient;
    }
}

TEST(CDrawingPaperSheet, ExplicitSizeGivesTheOrientation)
{
    const CDrawingPaper wide(QStringLiteral("図面"), CSize(500, 300), 9);
    EXPECT_EQ(wide.PaperOrient(), 1u);
    EXPECT_EQ(wide.PaperType(), 9u);
    // Orientation 1 needs a width greater than the height, so a square sheet gets 0.
    EXPECT_EQ(CDrawingPaper(QStringLiteral("図面"), CSize(300, 300), 9).PaperOrient(), 0u);
    // An explicit size wins over the type: type 4 would otherwise give 210 x 297.
    EXPECT_EQ(CDrawingPaper(QStringLiteral("図面"), CSize(300, 500), 4).PaperSize(), CSize(300, 500));
}

TEST(CDrawingPaperChange, EmptyPaperRefusesRenameAndChange)
{
    CDrawingPaper paper(QString(), 3, 0);
    EXPECT_TRUE(paper.IsDrawingPaperEmpty());
    EXPECT_FALSE(paper.RenameDrawing(QStringLiteral("新")));
    EXPECT_TRUE(paper.DrawingName().isEmpty());
    EXPECT_FALSE(paper.ChangePaper(4, 1));
    EXPECT_EQ(paper.PaperType(), 3u);

    CDrawingPaper named(QStringLiteral("図面"), 3, 0);
    // The change succeeds because the sheet was filled beforehand; type 9 then brings the size 0 x
    // 0, which makes it empty.
    EXPECT_TRUE(named.ChangePaper(9, 0));
    EXPECT_TRUE(named.IsDrawingPaperEmpty());
}

TEST(CDrawingPaperAssign, FreeSizeKeepsItsSizeOtherSheetsAreNormalised)
{
    CDrawingPaper target;
    target = CDrawingPaper(QStringLiteral("自由"), CSize(500, 300), 9);
    EXPECT_EQ(target.PaperType(), 9u);
    EXPECT_EQ(target.PaperSize(), CSize(500, 300));
    EXPECT_EQ(target.PaperOrient(), 1u);

    CDrawingPaper loaded;
    // The stored size is one unit off the sheet in each direction. Loading keeps 421 x 296, and
    // the assignment below replaces it by the 420 x 297 of type 3, orientation 1.
    Load(Str(QStringLiteral("A3")) + U32(3) + U32(1) + U32(421) + U32(296), loaded);
    EXPECT_EQ(loaded.PaperSize(), CSize(421, 296));
    target = loaded;
    EXPECT_EQ(target.PaperSize(), CSize(420, 297));
    // Type and size differ from the target, so the shared name alone makes them equal.
    EXPECT_TRUE(CDrawingPaper(QStringLiteral("A3"), 0, 0) == target);
}

TEST(CDrawingPaperArchive, StoresNameTypeOrientationAndSize)
{
    CDrawingPaper paper(QStringLiteral("図面"), 4, 1);
    const QByteArray bytes = Store(paper);
    EXPECT_EQ(bytes, Str(QStringLiteral("図面")) + U32(4) + U32(1) + U32(297) + U32(210));
    CDrawingPaper loaded;
    Load(bytes, loaded);
    EXPECT_EQ(loaded.DrawingName(), QStringLiteral("図面"));
    EXPECT_EQ(loaded.PaperSize(), CSize(297, 210));
    EXPECT_THROW(Load(bytes.left(bytes.size() - 1), loaded), CArchiveException);
}

TEST(CDrawingPaperArchive, OldLayoutPaperStartsAtTheType)
{
    CDrawingPaper paper;
    // The old layout carries no name, so it has to be supplied before Load(); otherwise the type
    // would be read where a name is expected.
    paper.SetOldVersion(QStringLiteral("旧図面"), 1);
    Load(U32(2) + U32(0) + U32(420) + U32(594), paper);
    EXPECT_EQ(paper.DrawingName(), QStringLiteral("旧図面"));
    EXPECT_EQ(paper.PaperType(), 2u);
    EXPECT_EQ(paper.PaperSize(), CSize(420, 594));
    // Storing writes the current layout with the name in front, even after an old-layout load.
    EXPECT_EQ(Store(paper), Str(QStringLiteral("旧図面")) + U32(2) + U32(0) + U32(420) + U32(594));
    // The old-version state stays behind when the sheet is copied.
    EXPECT_EQ(CDrawingPaper(paper).IsVersionState(), 0);
}
