// The converter's attribute mappings and the import of inline DXF records
// into element maps.

#include "DxfImportSupport.h"

#include <cmath>

namespace {

using namespace DxfTest;

// Pins the conversion tables in both directions, including the places where they do not invert
// each other. A change to one table has to be checked against its counterpart, since several file
// values share one internal code.
TEST_F(DrexaertTest, AttributeMappingsFollowTheFixedTables)
{
    EXPECT_EQ(CDrexaert::VrdColorToDxfColor(1), 8);
    // DXF colours 8 and 7 both read back as code 1, while code 1 is written as 8. A drawing that
    // held 7 therefore leaves as 8.
    EXPECT_EQ(CDrexaert::DxfColorToVrdColor(8), 1u);
    EXPECT_EQ(CDrexaert::DxfColorToVrdColor(7), 1u);
    // Code 9 does not survive a round trip: it is written as 14, and 14 is read as 1. Code 8
    // behaves the same way, written as 7 and read as 1.
    EXPECT_EQ(CDrexaert::VrdColorToDxfColor(9), 14);
    EXPECT_EQ(CDrexaert::DxfColorToVrdColor(14), 1u);
    EXPECT_EQ(CDrexaert::VrdColorToDxfColor(8), 7);
    // The expected code is given twice, once by searching the colour table for its name and once
    // as the number 5, so a reordered table fails here even if the converter follows it.
    EXPECT_EQ(CDrexaert::DxfColorToVrdColor(2), CDrawCode::c_pCode->SearchColorCode(QStringLiteral("黄色")));
    EXPECT_EQ(CDrexaert::DxfColorToVrdColor(2), 5u);
    // Line type names are matched with case: lower-case "dashed" is not recognised and falls to 1,
    // the code of a continuous line, whereas upper-case DASHED gives 2 in the layer test below.
    EXPECT_EQ(CDrexaert::DxfLtypeToVrdPenType(QStringLiteral("dashed")), 1u);
    EXPECT_EQ(CDrexaert::DxfLtypeToVrdPenType(QStringLiteral("DASHED2")), 2u);
    // Four names collapse into code 11, so the way back can restore only one of them, and that is
    // BORDER.
    for (const char* name : {"BORDER", "BORDER2", "BORDERX2", "ACAD_ISO11W100"}) {
        EXPECT_EQ(CDrexaert::DxfLtypeToVrdPenType(QLatin1String(name)), 11u) << name;
    }
    QString name;
    CDrexaert::VrdPenTypeToDxfLtype(11, name);
    EXPECT_EQ(name, QStringLiteral("BORDER"));
    // Code 1 owns the name CONTINUOUS; 16, 17 and 32 lie past the last code with a name of its own
    // and receive the same one, so they would be read back as 1.
    for (UINT code : {1u, 16u, 17u, 32u}) {
        CDrexaert::VrdPenTypeToDxfLtype(code, name);
        EXPECT_EQ(name, QStringLiteral("CONTINUOUS")) << code;
    }
    // From 1 to 15 each code must return unchanged through its name. The same string is reused on
    // each pass, so the converter has to replace its content rather than append to it.
    for (UINT code = 1; code <= 15; ++code) {
        CDrexaert::VrdPenTypeToDxfLtype(code, name);
        EXPECT_EQ(CDrexaert::DxfLtypeToVrdPenType(name), code) << code;
    }
    // Attachment points count from the top row and base positions from the bottom row, so 7 and 1
    // trade places while the centre, 5, stays. Values outside 1 to 9, such as 0 and 10, fall back
    // to 1.
    EXPECT_EQ(CDrexaert::DxfAttachPtToVrdBasePos(7), 1u);
    EXPECT_EQ(CDrexaert::VrdBasePosToDxfAttachPt(1), 7u);
    EXPECT_EQ(CDrexaert::DxfAttachPtToVrdBasePos(0), 1u);
    EXPECT_EQ(CDrexaert::DxfAttachPtToVrdBasePos(10), 1u);
    EXPECT_EQ(CDrexaert::DxfAttachPtToVrdBasePos(5), 5u);
    QString handle;
    // The largest 32-bit value shows that the handle is treated as unsigned; 255 shows upper-case
    // hex digits without leading zeros.
    CDrexaert::HandleNumberToString(0xFFFFFFFFu, handle);
    EXPECT_EQ(handle, QStringLiteral("FFFFFFFF"));
    CDrexaert::HandleNumberToString(255, handle);
    EXPECT_EQ(handle, QStringLiteral("FF"));
}

// Checks the order of the placement steps: subtract the block's base point, scale, rotate, then
// move to the insertion point. Swapping any of the first three changes the expected coordinates.
TEST_F(DrexaertTest, BlockPointsArePlacedAboutTheBaseAndNestedTransformsCompose)
{
    struct Case {
        double baseX;
        CDPoint start;
        CDPoint end;
    };
    // With base 5, the line's ends 0 and 10 become -5 and 5, then -10 and 10 after scaling by 2;
    // the 90 degree turn puts them on Y, giving 90 and 110 around the insertion point (100, 100).
    // With base 0 they give 100 and 120.
    for (const Case& c : {Case{5.0, CDPoint(100, 90), CDPoint(100, 110)},
                          Case{0.0, CDPoint(100, 100), CDPoint(100, 120)}}) {
        Imported result(File({}, Block("B", c.baseX, 0, LineGroups(0, 0, 10, 0)), Insert("B", 100, 100, 2, 90)));
        ASSERT_TRUE(result.read);
        const CDSline& line = Imported::Only(result.lines);
        EXPECT_NEAR(line.StartPt().X(), c.start.X(), 1e-9) << c.baseX;
        EXPECT_NEAR(line.StartPt().Y(), c.start.Y(), 1e-9) << c.baseX;
        EXPECT_NEAR(line.EndPt().X(), c.end.X(), 1e-9) << c.baseX;
        EXPECT_NEAR(line.EndPt().Y(), c.end.Y(), 1e-9) << c.baseX;
        // The INSERT also yields a figure, which refers to the placed line by its id instead of
        // holding a copy.
        CUIntArray members;
        Imported::Only(result.figures).ElementDataID(members);
        ASSERT_EQ(members.GetSize(), 1);
        EXPECT_EQ(members[0], 1u);
    }
    // The inner block, rotated 90 inside the outer one, then stretched along X by 2 there.
    Imported nested(File({}, Join({Block("IN", 0, 0, LineGroups(0, 0, 1, 0)), Block("OUT", 0, 0, Insert("IN", 10, 0, 1, 90))}),
                         Insert("OUT", 0, 0, 2, 0)));
    // Inside OUT the line runs from (10, 0) to (10, 1). The outer stretch doubles X only, which
    // gives (20, 0) to (20, 1); applying the outer transform before the inner one would lengthen
    // the line instead of moving it.
    const CDSline& line = Imported::Only(nested.lines);
    EXPECT_NEAR(line.StartPt().X(), 20, 1e-9);
    EXPECT_NEAR(line.EndPt().X(), 20, 1e-9);
    EXPECT_NEAR(line.EndPt().Y(), 1, 1e-9);
}

// A block that reaches itself again is skipped without a message, while running into the element
// limit is reported. The limit is needed as well because nesting without any cycle can still grow
// exponentially.
TEST_F(DrexaertTest, InsertCyclesEndAndTheElementLimitStopsWithOneMessage)
{
    // S draws its own line once, and the INSERT of S inside S adds nothing. In the pair below, A
    // draws its line, B draws its own, and the return to A is dropped, hence two lines.
    Imported self(File({}, Join({Block("S", 0, 0, Join({LineGroups(0, 0, 1, 0), Insert("S", 1, 0)}))}), Insert("S", 0, 0)));
    EXPECT_EQ(self.lines.GetCount(), 1);
    Imported pair(File({}, Join({Block("A", 0, 0, Join({LineGroups(0, 0, 1, 0), Insert("B", 1, 0)})),
                                 Block("B", 0, 0, Join({LineGroups(0, 0, 1, 0), Insert("A", 1, 0)}))}),
                       Insert("A", 0, 0)));
    EXPECT_EQ(pair.lines.GetCount(), 2);
    EXPECT_TRUE(m_messages.Texts().isEmpty());

    // Ten levels of ten INSERTs: 10^10 lines unless the limit stops them.
    Groups blocks = Block("L0", 0, 0, LineGroups(0, 0, 1, 0));
    for (int level = 1; level <= 10; ++level) {
        Groups inserts;
        for (int i = 0; i < 10; ++i) {
            inserts = Join({inserts, Insert(QStringLiteral("L%1").arg(level - 1), i, 0)});
        }
        blocks = Join({blocks, Block(QStringLiteral("L%1").arg(level), 0, 0, inserts)});
    }
    // The second argument lowers the limit to 1000 so that the test stays quick.
    Imported deep(File({}, blocks, Insert("L10", 0, 0)), 1000);
    EXPECT_LE(deep.lines.GetCount(), 1000);
    // The stop has to carry through all ten nested levels: if each pending INSERT reported the
    // limit for itself, there would be more than one message.
    EXPECT_EQ(m_messages.Texts().size(), 1);
    EXPECT_EQ(m_messages.Texts().value(0), CDrexaert::kExpansionLimitText.arg(1000));
}

// A closed polyline repeats its first point at the end, so its point count is one more than its
// vertex count. This has to hold for both the LWPOLYLINE and the older POLYLINE form.
TEST_F(DrexaertTest, ClosedPolylinesKeepTheirClosingEdgeAndBulgesBecomeArcs)
{
    Imported square(File({}, {},
                         {{0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "10"},
                          {20, "0"}, {10, "10"}, {20, "10"}, {10, "0"}, {20, "10"}}));
    EXPECT_EQ(Imported::Only(square.polylines).Points().GetSize(), 5);

    // Flag value 3 has the closed bit set together with another bit, so closing must be decided by
    // testing the bit, not by comparing with 1. Three vertices become four points.
    Imported old(File({}, {},
                      {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "3"}, {0, "VERTEX"}, {8, "0"}, {10, "0"},
                       {20, "0"}, {0, "VERTEX"}, {8, "0"}, {10, "10"}, {20, "0"}, {0, "VERTEX"}, {8, "0"},
                       {10, "10"}, {20, "10"}, {0, "SEQEND"}, {8, "0"}}));
    EXPECT_EQ(Imported::Only(old.polylines).Points().GetSize(), 4);

    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. The chord
    // from (0, 0) to (10, 0) is then a diameter: centre (5, 0), radius 5, running counterclockwise
    // from 180 degrees. As the only segment is curved, no polyline remains.
    Imported bulged(File({}, {},
                         {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1"},
                          {10, "10"}, {20, "0"}}));
    EXPECT_EQ(bulged.polylines.GetCount(), 0);
    const CDArc& arc = Imported::Only(bulged.arcs);
    EXPECT_NEAR(arc.CenterPt().X(), 5, 1e-9);
    EXPECT_NEAR(arc.CenterPt().Y(), 0, 1e-9);
    EXPECT_NEAR(arc.Radius(), 5, 1e-9);
    EXPECT_NEAR(arc.StartAngle(), 180, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), 180, 1e-9);
}

// Invariant: deleting each record once converted changes no element; only
// the model's ENTITIES list is left empty.
TEST_F(DrexaertTest, ReleasedRecordsConvertAsKeptOnes)
{
    // The mix matters: a polyline draws on the VERTEX records that follow it, and an INSERT on
    // records held by the block, so releasing a record too early would lose points or elements.
    const Groups groups = File({}, Block(QStringLiteral("B"), 1, 1, LineGroups(1, 1, 2, 2)),
                               Join({LineGroups(0, 0, 5, 5),
                                     {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}, {0, "VERTEX"}, {8, "0"},
                                      {10, "0"}, {20, "0"}, {0, "VERTEX"}, {8, "0"}, {10, "10"}, {20, "0"},
                                      {0, "VERTEX"}, {8, "0"}, {10, "10"}, {20, "10"}, {0, "SEQEND"}, {8, "0"}},
                                     Insert(QStringLiteral("B"), 3, 4), {{0, "CIRCLE"}, {8, "0"}, {40, "2"}}}));
    const Imported kept(groups);
    const Imported released(groups, CDrexaert::kMaxExpandedElements, CDrexaert::EntityRecords::released);
    ASSERT_TRUE(kept.read && released.read);
    // The eight records are the LINE, the POLYLINE with its three VERTEX records and SEQEND, the
    // INSERT and the CIRCLE. The line inside the block is not counted.
    EXPECT_EQ(kept.entitiesLeft, 8u);
    EXPECT_EQ(released.entitiesLeft, 0u);
    // Equal next ids show that both modes handed out the same number of element ids.
    EXPECT_EQ(released.nextId, kept.nextId);
    // One line stands directly in ENTITIES and the other comes from the block.
    EXPECT_EQ(released.lines.GetCount(), 2);
    EXPECT_EQ(released.polylines.GetCount(), 1);
    EXPECT_EQ(released.figures.GetCount(), 1);
    EXPECT_EQ(released.circles.GetCount(), 1);
    EXPECT_EQ(Imported::Only(released.polylines).Points().GetSize(),
              Imported::Only(kept.polylines).Points().GetSize());
    EXPECT_TRUE(Imported::Only(released.circles) == Imported::Only(kept.circles));
}

// Neither line has a colour or line type group, so both come from its layer. Layer codes follow
// the order of the table, starting at 1.
TEST_F(DrexaertTest, ByLayerTakesTheLayerAndLayerStatesImport)
{
    Imported result(File(Layers({{0, "LAYER"}, {2, "RED"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"},
                                 {0, "LAYER"}, {2, "DASH"}, {70, "0"}, {62, "7"}, {6, "DASHED"},
                                 {0, "LAYER"}, {2, "OFF"}, {70, "4"}, {62, "-7"}, {6, "CONTINUOUS"},
                                 {0, "LAYER"}, {2, "FIVE"}, {70, "5"}, {62, "7"}, {6, "CONTINUOUS"}}),
                         {},
                         Join({{{0, "LINE"}, {8, "RED"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
                               {{0, "LINE"}, {8, "DASH"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}})));
    ASSERT_EQ(result.lines.GetCount(), 2);
    // Layer RED has DXF colour 1, which is code 2 here; the two numberings must not be confused.
    EXPECT_EQ(result.lines[1].ColorCode(), 2u);
    EXPECT_EQ(result.lines[1].LayerCode(), 1u);
    EXPECT_EQ(result.lines[2].TypeCode(), 2u);
    EXPECT_EQ(result.lines[2].LayerCode(), 2u);
    EXPECT_EQ(result.layers[1].LayerName(), QStringLiteral("RED"));
    // A negative colour number switches a layer off, and flag value 4 locks it. Flag value 5 is
    // expected to leave the layer both unlocked and shown.
    EXPECT_FALSE(result.layers[3].IsLayerShow());
    EXPECT_TRUE(result.layers[3].IsLayerLock());
    EXPECT_FALSE(result.layers[4].IsLayerLock());
    EXPECT_TRUE(result.layers[4].IsLayerShow());
    EXPECT_EQ(result.paper.DrawingName(), QStringLiteral("新規図面"));
}

// A layer record may have an empty name, and an entity without a layer group
// takes it: its colour comes from that record as from any other.
TEST_F(DrexaertTest, AnEntityWithoutALayerNameTakesTheColourOfTheUnnamedLayer)
{
    // Both layers have the same DXF colour, so the line on GREEN serves as the reference for the
    // two lines without a layer group, placed before and after it.
    Imported result(File(Layers({{0, "LAYER"}, {2, ""}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"},
                                 {0, "LAYER"}, {2, "GREEN"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"}}),
                         {},
                         Join({{{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
                               {{0, "LINE"}, {8, "GREEN"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
                               {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}})));
    ASSERT_EQ(result.lines.GetCount(), 3);
    EXPECT_EQ(result.lines[1].ColorCode(), result.lines[2].ColorCode());
    EXPECT_EQ(result.lines[3].ColorCode(), result.lines[2].ColorCode());
    // Code 1 is also what an unresolved colour would give, so without this check the equalities
    // above could hold with no layer colour applied at all.
    EXPECT_NE(result.lines[2].ColorCode(), 1u);
}

// An entity's layer is the lowest code holding its name, or the first layer
// for a name the table lacks, whether the file names few layers or many.
TEST_F(DrexaertTest, LayerNamesTakeTheLowestCodeHoldingThem)
{
    constexpr int kTableLayers = 24;
    Groups table;
    for (int i = 1; i <= kTableLayers; ++i) {
        // Layers 3 and 7 share a name.
        const QString name = i == 3 || i == 7 ? QStringLiteral("TWIN") : QStringLiteral("L%1").arg(i);
        table.insert(table.end(), {{0, "LAYER"}, {2, name}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}});
    }
    struct Case {
        const char* what;
        int namesBefore;
    };
    // The first case looks up a handful of names, the second all 24 layers' worth before the names
    // under test, so that both ways of searching must agree on duplicates and unknown names.
    for (const Case& c : {Case{"few names", 2}, Case{"more names than are looked for one by one", kTableLayers}}) {
        std::vector<QString> names;
        for (int i = 1; i <= c.namesBefore; ++i) {
            // Positions 3 and 7 get unknown names so that TWIN is not met before the final group,
            // where it is looked up for the first time and then once more.
            names.push_back(i == 3 || i == 7 ? QStringLiteral("UNKNOWN%1").arg(i) : QStringLiteral("L%1").arg(i));
        }
        names.insert(names.end(), {QStringLiteral("TWIN"), QStringLiteral("NOWHERE"), QStringLiteral("L2"),
                                   QStringLiteral("TWIN")});
        Groups entities;
        for (const QString& name : names) {
            entities.insert(entities.end(), {{0, "LINE"}, {8, name}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}});
        }
        Imported result(File(Layers(table), {}, entities));
        ASSERT_EQ(result.lines.GetCount(), static_cast<qsizetype>(names.size())) << c.what;
        for (size_t i = 0; i < names.size(); ++i) {
            const QString& name = names[i];
            // TWIN must give 3, not 7. A name starting with L carries its code, so L2 gives 2; the
            // UNKNOWN names and NOWHERE are not in the table and give the first layer.
            const UINT want = name == QStringLiteral("TWIN")    ? 3u
                              : name.startsWith(QStringLiteral("L")) ? name.mid(1).toUInt()
                                                                     : 1u;
            EXPECT_EQ(result.lines[static_cast<UINT>(i + 1)].LayerCode(), want) << c.what << " " << name.toStdString();
        }
    }
}

// Start angles are brought into 0 to 360 and the sweep is measured counterclockwise: 350 to 10
// passes zero and sweeps 20, and -30 to 30 becomes a start of 330 with a sweep of 60.
TEST_F(DrexaertTest, ArcAnglesComeIntoRange)
{
    struct Case {
        double start, end, wantStart, wantSweep;
    };
    for (const Case& c : {Case{350, 10, 350, 20}, Case{-30, 30, 330, 60}}) {
        Imported result(File({}, {},
                             {{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "5"}, {50, QString::number(c.start)},
                              {51, QString::number(c.end)}}));
        const CDArc& arc = Imported::Only(result.arcs);
        EXPECT_NEAR(arc.StartAngle(), c.wantStart, 1e-9) << c.start;
        EXPECT_NEAR(arc.SweepAngle(), c.wantSweep, 1e-9) << c.start;
    }
    // Start and end coincide once reduced to one turn, so a full sweep becomes a circle rather
    // than an arc of zero length.
    Imported full(File({}, {}, {{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "5"}, {50, "0"}, {51, "360"}}));
    EXPECT_EQ(full.arcs.GetCount(), 0);
    EXPECT_EQ(full.circles.GetCount(), 1);
    // Ellipse parameters are in radians, unlike the degrees of an ARC. Pi is written with 17
    // digits because the default of six would miss 180 degrees by far more than the 1e-9
    // tolerance.
    Imported half(File({}, {},
                       {{0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {40, "0.5"},
                        {41, "0"}, {42, QString::number(M_PI, 'g', 17)}}));
    const CDEllipseArc& arc = Imported::Only(half.ellipseArcs);
    EXPECT_NEAR(arc.StartAngle(), 0, 1e-9);
    EXPECT_NEAR(arc.EndAngle(), 180, 1e-9);
}

// Text size is divided by 100 on import but positions are not: height 250 becomes 2.5 while
// coordinate 50 stays 50. Width is height times the group 41 factor, here 2.5 * 0.8 = 2.0.
TEST_F(DrexaertTest, TextsTakeTheirSizeAlignmentAndMTextLinesRunDown)
{
    Imported plain(File({}, {}, {{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "250"}, {41, "0.8"}, {1, "A"}}));
    const CJChar& text = Imported::Only(plain.texts);
    EXPECT_NEAR(text.Height(), 2.5, 1e-9);
    EXPECT_NEAR(text.Width(), 2.0, 1e-9);

    // With a horizontal justification in group 72, the position comes from the second point,
    // groups 11 and 21, and the first point (1, 2) is ignored.
    Imported justified(File({}, {},
                            {{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "250"}, {1, "A"}, {72, "1"},
                             {11, "50"}, {21, "50"}}));
    const CJChar& centred = Imported::Only(justified.texts);
    EXPECT_EQ(centred.BasePt(), 2u);
    EXPECT_NEAR(centred.PtText().X(), 50, 1e-9);
    EXPECT_NEAR(centred.PtText().Y(), 50, 1e-9);

    // The \P code breaks the content into paragraphs, and each one becomes a text element of its
    // own with ids in reading order.
    Imported mtext(File({}, {},
                        {{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "250"}, {71, "1"}, {1, "A\\PB"}}));
    ASSERT_EQ(mtext.texts.GetCount(), 2);
    EXPECT_EQ(mtext.texts[1].CharData(), QStringLiteral("A"));
    EXPECT_NEAR(mtext.texts[1].PtText().Y(), 0, 1e-9);
    EXPECT_EQ(mtext.texts[2].CharData(), QStringLiteral("B"));
    EXPECT_NEAR(mtext.texts[2].PtText().X(), 0, 1e-9);
    // The line step is 5/3 of the text height in drawing units, 250 * 5 / 3 = 416.667, going down.
    // It uses the undivided 250, not the stored 2.5.
    EXPECT_NEAR(mtext.texts[2].PtText().Y(), -416.667, 1e-3);
    // Top-left attachment 1 becomes base position 7, and the second line keeps it like the first.
    EXPECT_EQ(mtext.texts[2].BasePt(), 7u);
}

}  // namespace

namespace {

// BYBLOCK, colour 0 in the file, is resolved through the INSERT that places the block. The same
// line record is imported inside a block and directly, so the surroundings alone account for the
// difference.
TEST_F(DrexaertTest, ByBlockTakesTheInsertsValuesAndBlackSolidAtTheTop)
{
    const Groups byBlockLine = {{0, "LINE"}, {8, "0"}, {62, "0"}, {6, "BYBLOCK"}, {10, "0"}, {20, "0"},
                                {11, "1"},   {21, "0"}};
    // Common groups come before the INSERT's own, as the reader expects.
    Groups insert = Insert("B", 0, 0);
    // Inserting after the first two groups keeps the group that opens the record in front.
    insert.insert(insert.begin() + 2, {{62, "1"}, {6, "DASHED"}});
    Imported inBlock(File({}, Block("B", 0, 0, byBlockLine), insert));
    const CDSline& placed = Imported::Only(inBlock.lines);
    // The INSERT's DXF colour 1 and DASHED both happen to map to code 2.
    EXPECT_EQ(placed.ColorCode(), 2u);
    EXPECT_EQ(placed.TypeCode(), 2u);

    // With no INSERT around it there is nothing to inherit, so colour and line type both fall back
    // to 1, black and solid.
    Imported top(File({}, {}, byBlockLine));
    const CDSline& line = Imported::Only(top.lines);
    EXPECT_EQ(line.ColorCode(), 1u);
    EXPECT_EQ(line.TypeCode(), 1u);
}

// A leader keeps its points in an inner line, which the block's placement has to reach too: the
// first vertex (0, 0) must move to the insertion point (100, 50).
TEST_F(DrexaertTest, LeadersInBlocksArePlaced)
{
    const Groups leader = {{0, "LEADER"}, {8, "0"}, {76, "2"}, {10, "0"}, {20, "0"}, {30, "0"},
                           {10, "10"},    {20, "0"}, {30, "0"}};
    Imported result(File({}, Block("B", 0, 0, leader), Insert("B", 100, 50)));
    const CDrawerLine& placed = Imported::Only(result.leaders);
    CDPoint start = placed.DrawerLine().Points()[0];
    EXPECT_NEAR(start.X(), 100, 1e-9);
    EXPECT_NEAR(start.Y(), 50, 1e-9);
}

}  // namespace
