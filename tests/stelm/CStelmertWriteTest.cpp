// Writing through a stand-in for the SXF library: figure elements, tables
// and paper go in, the records handed to the library come out in call order.

#include "SxfStandIn.h"

#include "platform/Codepage.h"
#include "platform/MessageRecorder.h"
#include "sxf/CStelmert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// A drawing handed to one write: layer 1 at scale 100, layer 5 at scale 1,
// the standard colours, pen types and widths.
struct Writing {
    Writing()
    {
        // Lengths on a layer are divided by its scale when written, so 100 on layer 1 becomes 1 on
        // the sheet while layer 5 keeps its numbers.
        layers.SetAt(1, CDrawLayer(QStringLiteral("base"), TRUE, FALSE, 100.0));
        layers.SetAt(5, CDrawLayer(QStringLiteral("five"), TRUE, FALSE, 1.0));
        colors.SetAt(2, CDrawColor(QStringLiteral("red"), QStringLiteral("赤"), 255, 0, 0));
        // Code 16 is written as a predefined colour and code 17 as a user-defined one, so these
        // two entries cover both kinds of record.
        colors.SetAt(16, CDrawColor(QStringLiteral("white"), QStringLiteral("白"), 255, 255, 255));
        colors.SetAt(17, CDrawColor(QStringLiteral("c17"), QStringLiteral("色17"), 10, 20, 30));
        CPitchArray solid;
        solid.Add(6.0);
        solid.Add(0.0);
        penTypes.SetAt(1, CDrawPenType(QStringLiteral("continuous"), QStringLiteral("実線"), 2, solid));
        CPitchArray many;
        // Ten pitches are more than the eight that a line type record takes.
        for (int i = 1; i <= 10; ++i) {
            many.Add(i);
        }
        penTypes.SetAt(17, CDrawPenType(QStringLiteral("ten"), QStringLiteral("十"), 10, many));
        penWidths.SetAt(1, CDrawPenWidth(QStringLiteral("0.13"), 0.13));
        penWidths.SetAt(10, CDrawPenWidth(QStringLiteral("1.4"), 1.4));
        converter.SetLibraryCalls(&library);
        // Type 3 with orientation 1 is the landscape A3 sheet, 420 by 297.
        converter.SetDrawingPaper(CDrawingPaper(QStringLiteral("A3"), 3, 1));
    }

    // Hands the tables and maps over and writes.
    BOOL Write(bool p21 = true)
    {
        // The tables and maps are handed over only now, after the test's setup has filled them.
        // The converter gets their addresses, so the Writing object has to stay in place during
        // the write.
        converter.SetLayTable(&layers);
        converter.SetColTable(&colors);
        converter.SetTypTable(&penTypes);
        converter.SetWdtTable(&penWidths);
        converter.SetDrawDataMap(&lines);
        converter.SetDrawDataMap(&arcs);
        converter.SetDrawDataMap(&texts);
        converter.SetDrawDataMap(&leaders);
        converter.SetDrawDataMap(&hatches);
        converter.SetDrawDataMap(&figures);
        converter.SetDrawDataMap(&outlines);
        return p21 ? converter.WriteSxfFile(QStringLiteral("out.p21")) : converter.WriteSfcFile(QStringLiteral("out.sfc"));
    }

    // The kinds of the write calls in order: "T<table>", "A<type>" or the
    // feature's type name.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const auto& item : library.written) {
            // The numbers separate the records within a kind: assembly 1 is the sheet, 2 a figure
            // and 3 a compound curve.
            calls.push_back(item.kind == 0   ? "T" + std::to_string(item.number)
                            : item.kind == 1 ? "A" + std::to_string(item.number)
                                             : item.name);
        }
        return calls;
    }
    std::vector<std::string> FigureNames() const
    {
        std::vector<std::string> names;
        for (const auto& item : library.written) {
            if (item.kind == 1 && item.number == 2) {
                // The record has to be cast to the exact type that was stored, because any_cast
                // throws on any other. The kind and number tested above decide which type that is.
                names.push_back(std::any_cast<Sfigorg_Struct>(item.record).name);
            }
        }
        return names;
    }

    // Declared first, so it is constructed before the converter and destroyed after it.
    MessageRecorder messages;
    SxfStandIn library;
    CStelmert converter;
    CDrawLayerMap layers;
    CDrawColorMap colors;
    CDrawPenTypeMap penTypes;
    CDrawPenWidthMap penWidths;
    CStelmert::Map<CDSline> lines;
    CStelmert::Map<CDArc> arcs;
    CStelmert::Map<CJChar> texts;
    CStelmert::Map<CDrawerLine> leaders;
    CStelmert::Map<CHatchValue> hatches;
    CStelmert::Map<CCompFigure> figures;
    CStelmert::Map<CCompoundCurve> outlines;
};

// Builds a text at (500, 700) with height 3.5, character width 5 and spacing 1. The height and
// width are sheet sizes that the layer scale does not divide, unlike the position.
CJChar Text(const QString& text, UINT layer = 1)
{
    return CJChar(text, CDPoint(500, 700), 3.5, 5.0, 1.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, layer, 2, 1, 0,
                  128, FALSE);
}

// Builds a figure from member IDs. The placement is deliberately not neutral, with point (10, 20),
// angle 90 and ratios of 2, so a test can show that these values are not written.
CCompFigure Figure(const char* name, std::vector<UINT> members, UINT layer = 1)
{
    CUIntArray ids;
    for (const UINT id : members) {
        ids.Add(id);
    }
    CCompFigure figure;
    figure.SetCompFigure(QString::fromLatin1(name), ids, 1, layer, FALSE, CDPoint(10, 20), 90.0, 2.0, 2.0);
    return figure;
}

// Builds a leader from (0, 0) to (100, 100) with the given arrow code. Its arrow size of 300 is
// divided by the layer scale like a coordinate, giving 3 on layer 1.
CDrawerLine Leader(UINT arrow)
{
    CDPointArray points;
    points.Add(CDPoint(0, 0));
    points.Add(CDPoint(100, 100));
    CDrawerLine leader;
    leader.SetDrawerLine(CDCline(points), arrow, 300.0, TRUE, Text(QStringLiteral("a")), 1, 2, 1, 1, 1, FALSE);
    return leader;
}

struct WriteCase {
    const char* name;
    // Fills the maps before the tables are handed over; check then looks at the records the
    // library received.
    std::function<void(Writing&)> setup;
    std::function<void(const Writing&)> check;
};

// Makes failure output name the case, since the struct itself holds only a pointer and two
// functions.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class FeatureWriting : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FeatureWriting, WritesTheRecords)
{
    Writing writing;
    GetParam().setup(writing);
    // On failure the recorded messages are printed, which usually name the step that was refused.
    ASSERT_EQ(writing.Write(), 1) << writing.messages.Texts().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(writing.library.closes, 1);
    GetParam().check(writing);
}

// Where a case stores two elements, the checks rely on the map yielding key 2 before key 1.
// Records at index 0 therefore belong to key 2, whichever was set first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureWriting,
    ::testing::Values(
        WriteCase{"LineDividedByLayerScale",
                  [](Writing& w) {
                      w.lines.SetAt(1, CDSline(1000, 2000, 3000, 2000, 1, 2, 1, 1, 0));
                      w.texts.SetAt(2, Text(QStringLiteral("abc")));
                  },
                  [](const Writing& w) {
                      const auto lines = w.library.FeaturesOf<Line_StructDF>("LINE");
                      ASSERT_EQ(lines.size(), 1u);
                      // 1000 / 100 = 10, and the other coordinates follow in the same way.
                      EXPECT_DOUBLE_EQ(lines[0].start_x, 10);
                      EXPECT_DOUBLE_EQ(lines[0].start_y, 20);
                      EXPECT_DOUBLE_EQ(lines[0].end_x, 30);
                      EXPECT_DOUBLE_EQ(lines[0].end_y, 20);
                      const auto texts = w.library.FeaturesOf<Text_StructDF>("TEXT");
                      ASSERT_EQ(texts.size(), 1u);
                      // The height is written as it is, while the position next to it is divided:
                      // 500 / 100 = 5.
                      EXPECT_DOUBLE_EQ(texts[0].height, 3.5);
                      EXPECT_DOUBLE_EQ(texts[0].text_x, 5);
                  }},
        WriteCase{"ArcEndAngle",
                  [](Writing& w) { w.arcs.SetAt(1, CDArc(0, 0, 100, 0, 300, 120, 1, 2, 1, 1, 0)); },
                  [](const Writing& w) {
                      const auto arcs = w.library.FeaturesOf<Arc_StructDF>("ARC");
                      ASSERT_EQ(arcs.size(), 1u);
                      EXPECT_DOUBLE_EQ(arcs[0].start_angle, 300);
                      // The record holds an end angle where the element holds a sweep: 300 + 120 =
                      // 420, brought back into one turn as 60.
                      EXPECT_DOUBLE_EQ(arcs[0].end_angle, 60);
                  }},
        WriteCase{"TextWidths",
                  [](Writing& w) {
                      w.texts.SetAt(2, Text(QStringLiteral("abc")));
                      w.texts.SetAt(1, Text(QStringLiteral("寸法表")));
                  },
                  [](const Writing& w) {
                      const auto texts = w.library.FeaturesOf<Text_StructDF>("TEXT");
                      ASSERT_EQ(texts.size(), 2u);
                      // The record holds the width of the whole string. The single-byte text has
                      // three half-width characters and two gaps, 3 * 2.5 + 2 * 1 = 9.5; the
                      // double-byte one has 3 * 5 + 2 * 1 = 17. Reading does the reverse.
                      EXPECT_DOUBLE_EQ(texts[0].width, 9.5);
                      EXPECT_DOUBLE_EQ(texts[1].width, 17);
                  }},
        WriteCase{"LeaderArrows",
                  [](Writing& w) {
                      w.leaders.SetAt(2, Leader(13));
                      w.leaders.SetAt(1, Leader(11));
                  },
                  [](const Writing& w) {
                      const auto labels = w.library.FeaturesOf<Label_StructDF>("LABEL");
                      ASSERT_EQ(labels.size(), 2u);
                      // Arrow code 13 is written as 9, while 11 passes through unchanged.
                      EXPECT_EQ(labels[0].arr_code, 9);
                      EXPECT_EQ(labels[1].arr_code, 11);
                      EXPECT_DOUBLE_EQ(labels[0].arr_r, 3);
                      // The vertices are divided by the layer scale as well: 100 / 100 = 1.
                      EXPECT_DOUBLE_EQ(labels[0].vertex_x[1], 1);
                  }},
        WriteCase{"ColoursAndUnwrittenCodes",
                  [](Writing& w) {
                      // This line uses type 16, which the pen type table does not hold. Its
                      // sibling uses codes 17, which the colour and pen type tables do hold.
                      w.lines.SetAt(2, CDSline(0, 0, 100, 0, 1, 16, 16, 10, 0));
                      w.lines.SetAt(1, CDSline(0, 0, 100, 0, 1, 17, 17, 1, 0));
                  },
                  [](const Writing& w) {
                      EXPECT_EQ(w.Calls(), (std::vector<std::string>{"T1", "T2", "T3", "T5", "T6", "A1", "LINE",
                                                                      "LINE"}));
                      // The indexes below follow the call list just checked: 1 is T2, 2 is T3 and
                      // 3 is T5. A change in the table order moves them.
                      const auto& written = w.library.written;
                      EXPECT_STREQ(std::any_cast<Predefined_Colour_Struct>(written[1].record).name, "white");
                      const auto user = std::any_cast<Userdefined_Colour_Struct>(written[2].record);
                      // Folds the three components into one number, here 102030, so a single
                      // comparison covers them all.
                      EXPECT_EQ(user.red * 10000 + user.green * 100 + user.blue, 10 * 10000 + 20 * 100 + 30);
                      // A line type of ten pitches writes eight.
                      EXPECT_EQ(std::any_cast<Userdefined_Linetype_Struct>(written[3].record).segment, 8);
                      const auto lines = w.library.FeaturesOf<Line_StructDF>("LINE");
                      // The line keeps its type code 16 although no line type record was written
                      // for it.
                      EXPECT_EQ(lines[0].type, 16);
                      EXPECT_EQ(lines[0].line_width, 10);
                      EXPECT_EQ(lines[0].color, 1);  // the stand-in's first colour number
                  }},
        WriteCase{"FullCircleArc",
                  [](Writing& w) {
                      // The same full circle is stored free, inside a figure and as part of an
                      // outline, since each place is written differently. The first two become
                      // CIRCLE features; the outline gets a polyline instead.
                      w.arcs.SetAt(1, CDArc(0, 0, 100, 0, 45, 360, 1, 2, 1, 1, 0));
                      w.arcs.SetAt(2, CDArc(0, 0, 100, 0, 45, 360, 1, 2, 1, 1, 0));
                      w.figures.SetAt(3, Figure("F", {2}));
                      CDArcArray parts;
                      parts.Add(CDArc(0, 0, 100, 0, 45, 360, 1, 2, 1, 1, 0));
                      w.outlines.SetAt(4, CCompoundCurve(CDClineArray(), parts, CDEllipseArcArray(),
                                                         CDSplineArray(), 1, 2, 1, 1, 0));
                  },
                  [](const Writing& w) {
                      // Curves come first, then figures, then the sheet, so that whatever refers
                      // to a curve or figure follows its definition. The sheet has one circle
                      // only, because the figure's member is not written again as a free element.
                      EXPECT_EQ(w.Calls(), (std::vector<std::string>{"T1", "T2", "T4", "T6", "A3", "POLYLINE", "A2",
                                                                      "CIRCLE", "A1", "CIRCLE", "SFIG_LOCATE"}));
                      const auto polylines = w.library.FeaturesOf<Polyline_StructDF>("POLYLINE");
                      ASSERT_EQ(polylines.size(), 1u);
                      // Steps of 10 degrees give 36 segments and so 37 points, the last equal to
                      // the first. The radius of 100 is 1 on the sheet. The points begin at angle
                      // 0 despite the arc's start of 45, so index 9 lies at 90 degrees, where y is
                      // 1.
                      ASSERT_EQ(polylines[0].number, 37);
                      EXPECT_DOUBLE_EQ(polylines[0].x[0], 1);
                      EXPECT_DOUBLE_EQ(polylines[0].x[36], 1);
                      EXPECT_NEAR(polylines[0].y[9], 1, 1e-12);
                  }},
        WriteCase{"NoFigures", [](Writing&) {},
                  [](const Writing& w) {
                      // Tables are written only for codes that elements use, so an empty drawing
                      // gives the sheet and nothing else.
                      EXPECT_EQ(w.Calls(), (std::vector<std::string>{"A1"}));
                      const auto sheet = std::any_cast<Sheet_Struct>(w.library.written[0].record);
                      // The record holds terminated CP932 bytes, which have to be decoded before
                      // the comparison. The name is not the plain A3 handed over with the paper
                      // but a full-width form that also tells the orientation.
                      EXPECT_EQ(Codepage::FromCp932(sheet.name, static_cast<qsizetype>(std::strlen(sheet.name))),
                                QStringLiteral("Ａ３横"));
                      EXPECT_EQ(sheet.type, 3);
                      EXPECT_EQ(sheet.orient, 1);
                      EXPECT_EQ(sheet.x, 420);
                      EXPECT_EQ(sheet.y, 297);
                  }},
        WriteCase{"MissingLayerByScaleDenominator",
                  [](Writing& w) {
                      // Layer 300 is not in the layer table, so there is no layer scale to divide
                      // by. The drawing scale takes its place: 1000 / 50 = 20 and 3000 / 50 = 60.
                      w.converter.SetDrawScale(50);
                      w.lines.SetAt(1, CDSline(1000, 2000, 3000, 2000, 300, 2, 1, 1, 0));
                  },
                  [](const Writing& w) {
                      const auto lines = w.library.FeaturesOf<Line_StructDF>("LINE");
                      ASSERT_EQ(lines.size(), 1u);
                      EXPECT_DOUBLE_EQ(lines[0].start_x, 20);
                      EXPECT_DOUBLE_EQ(lines[0].end_x, 60);
                  }},
        WriteCase{"NestedFiguresChildrenFirst",
                  [](Writing& w) {
                      // The map yields the keys 2, 1, 3 (buckets 5, 11, 16): H, F, G.
                      // F holds G, G holds H.
                      w.lines.SetAt(10, CDSline(0, 0, 100, 0, 1, 2, 1, 1, 0));
                      w.figures.SetAt(2, Figure("H", {10}));
                      w.figures.SetAt(1, Figure("F", {3}));
                      w.figures.SetAt(3, Figure("G", {2}));
                  },
                  [](const Writing& w) {
                      // Following the map order alone would put F before G. Each figure's members
                      // are defined before it instead, and no figure is defined twice.
                      EXPECT_EQ(w.FigureNames(), (std::vector<std::string>{"H", "G", "F"}));
                      // Only the outermost figure is placed on the sheet.
                      EXPECT_EQ(w.library.FeaturesOf<Sfigloc_StructDF>("SFIG_LOCATE").size(), 3u);
                      // The line belongs to H and appears in that definition alone; the others
                      // reach it through their placements.
                      EXPECT_EQ(w.library.FeaturesOf<Line_StructDF>("LINE").size(), 1u);
                  }},
        WriteCase{"FiguresContainingEachOther",
                  [](Writing& w) {
                      // Each figure holds the other, so defining members first would never end
                      // without a stop for figures already under way.
                      w.figures.SetAt(1, Figure("A", {2}));
                      w.figures.SetAt(2, Figure("B", {1}));
                  },
                  [](const Writing& w) {
                      // The map yields B first; A, which B holds, is defined before it.
                      EXPECT_EQ(w.FigureNames(), (std::vector<std::string>{"A", "B"}));
                      EXPECT_EQ(w.library.FeaturesOf<Sfigloc_StructDF>("SFIG_LOCATE").size(), 2u);
                  }},
        WriteCase{"IdentityPlacement",
                  [](Writing& w) {
                      w.lines.SetAt(10, CDSline(0, 0, 100, 0, 5, 2, 1, 1, 0));
                      w.figures.SetAt(1, Figure("P", {10}, 5));
                  },
                  [](const Writing& w) {
                      const auto placements = w.library.FeaturesOf<Sfigloc_StructDF>("SFIG_LOCATE");
                      ASSERT_EQ(placements.size(), 1u);
                      EXPECT_EQ(placements[0].layer, 1);  // layer 5 is the one layer written
                      // The figure's own point, angle and ratios are not written. The members
                      // already carry their final coordinates, so a placement other than the
                      // neutral one would move them again.
                      EXPECT_EQ(placements[0].x, 0);
                      EXPECT_EQ(placements[0].y, 0);
                      EXPECT_EQ(placements[0].angle, 0);
                      EXPECT_EQ(placements[0].ratio_x, 1);
                      EXPECT_EQ(placements[0].ratio_y, 1);
                  }},
        WriteCase{"LongNameCutAtCharacter",
                  [](Writing& w) {
                      w.lines.SetAt(10, CDSline(0, 0, 100, 0, 1, 2, 1, 1, 0));
                      CUIntArray ids;
                      ids.Add(10);
                      CCompFigure figure;
                      // The character U+5BF8 takes two bytes in CP932, so the name is 1 + 150 * 2
                      // = 301 bytes long.
                      figure.SetCompFigure(QStringLiteral("A") + QString(150, QChar(0x5BF8)), ids, 1, 1, FALSE,
                                           CDPoint(), 0, 1, 1);
                      w.figures.SetAt(1, figure);
                  },
                  [](const Writing& w) {
                      const auto placements = w.library.FeaturesOf<Sfigloc_StructDF>("SFIG_LOCATE");
                      ASSERT_EQ(placements.size(), 1u);
                      // The one-byte letter and 127 two-byte characters make 255 bytes, so the cut
                      // falls between two characters.
                      EXPECT_EQ(std::strlen(placements[0].name), 255u);
                  }},
        WriteCase{"HatchingOfFiveFamilies",
                  [](Writing& w) {
                      CDSlineArray lines;
                      CHatchSpaceArray spaces;
                      CHatchSpaceArray angles;
                      // One family more than a hatching record takes. Spacings run from 100 to 104
                      // and angles from 0 to 40, so each index can be told apart in the result.
                      for (int i = 0; i < 5; ++i) {
                          lines.Add(CDSline(0, 0, 200, 0, 1, 2, 1, 1, 0));
                          spaces.Add(100.0 + i);
                          angles.Add(10.0 * i);
                      }
                      CDClineArray outline;
                      CDPointArray points;
                      points.Add(CDPoint(0, 0));
                      points.Add(CDPoint(100, 0));
                      points.Add(CDPoint(100, 100));
                      // Repeats the first point, which closes the outline.
                      points.Add(CDPoint(0, 0));
                      outline.Add(CDCline(points, 1, 2, 1, 1, 0));
                      w.outlines.SetAt(7, CCompoundCurve(outline, CDArcArray(), CDEllipseArcArray(), CDSplineArray(),
                                                         1, 2, 1, 1, 0));
                      // The 7 here is the map key of the outline stored above.
                      w.hatches.SetAt(1, CHatchValue(7, 0, CUIntArray(), 1, 5, lines, spaces, angles, 0));
                  },
                  [](const Writing& w) {
                      const auto hatches =
                          w.library.FeaturesOf<Fill_area_style_hatching_StructDF>("FILL_AREA_STYLE_HATCHING");
                      ASSERT_EQ(hatches.size(), 1u);
                      // The fifth family is dropped and the write still succeeds.
                      EXPECT_EQ(hatches[0].number, 4);
                      // The record names the outline by the number it received when written, not
                      // by its map key 7.
                      EXPECT_EQ(hatches[0].out_id, 1);
                      // The family's line runs from 0 to 200; its middle, 100, divided by the
                      // layer scale gives 1.
                      EXPECT_DOUBLE_EQ(hatches[0].hatch_start_x[0], 1);
                      // The fourth family has spacing 103, which becomes 1.03 on the sheet. Its
                      // angle is not scaled.
                      EXPECT_DOUBLE_EQ(hatches[0].hatch_spacing[3], 1.03);
                      EXPECT_DOUBLE_EQ(hatches[0].hatch_angle[3], 30);
                  }}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(FeatureWritingFailure, RefusedFeatureEndsTheWriteWithAMessage)
{
    Writing writing;
    writing.lines.SetAt(1, CDSline(1000, 2000, 3000, 2000, 1, 2, 1, 1, 0));
    // The calls are counted from 0, so 5 is the sixth call.
    writing.library.failWriteAt = 5;  // T1 T2 T4 T6 A1, then the line
    EXPECT_EQ(writing.Write(), 0);
    // A write that fails midway is discarded and not closed, so exactly one of the two calls may
    // happen.
    EXPECT_EQ(writing.library.closes, 0);
    EXPECT_EQ(writing.library.discards, 1);
    EXPECT_EQ(writing.messages.Requests().size(), 1);
}

TEST(FeatureWritingFailure, FailedCloseAndVersion)
{
    Writing closing;
    // The drawing is empty, so every record goes through and only the final close fails. That
    // alone has to make the write fail, with one message.
    closing.library.closeResult = -5;
    EXPECT_EQ(closing.Write(false), 0);
    EXPECT_EQ(closing.messages.Requests().size(), 1);
    // Passing false to Write takes the SFC path, which opens with form 1.
    EXPECT_EQ(closing.library.openForm, 1);

    Writing version;
    // The version is set before the file is opened, so this failure leaves nothing to close or
    // discard. Unlike a failed close, it shows no message.
    version.library.versionSetResult = -1;
    EXPECT_EQ(version.Write(), 0);
    EXPECT_EQ(version.library.opens, 0);
    EXPECT_TRUE(version.messages.Requests().isEmpty());
}

}  // namespace
