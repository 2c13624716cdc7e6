// The DXF export: handles, tables, names, the conversion of each kind of
// element, and writes that fail.

#include "dxf/CDrexaert.h"
#include "dxf/CDxfFile.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/CException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>

#include <cmath>
#include <map>
#include <set>

namespace {

// Computed because M_PI is not part of standard C++.
const double kPi = std::acos(-1.0);

// Elements are keyed by a number. Figures and fills refer to other elements by that number alone,
// so the tests use different keys across the maps wherever elements occur together.
template <class T>
using Map = CMap<UINT, UINT, T, const T&>;

// What a document hands to one export.
struct ExportInput {
    Map<CDotMarker> dots;
    Map<CDSline> lines;
    Map<CDCline> polylines;
    Map<CDCircle> circles;
    Map<CDArc> arcs;
    Map<CDEllipse> ellipses;
    Map<CDEllipseArc> ellipseArcs;
    Map<CDSpline> splines;
    Map<CJChar> texts;
    Map<CCompFigure> figures;
    Map<CLineMeasure> lineMeasures;
    Map<CAngleMeasure> angleMeasures;
    Map<CRadiusMeasure> radiusMeasures;
    Map<CDiametMeasure> diametMeasures;
    Map<CDrawerLine> leaders;
    Map<CHatchPaint> fills;
    Map<CHatchValue> hatchings;
    Map<CCompoundCurve> outlines;
    CDrawLayerMap layers;
    CDrawPenTypeMap penTypes;
    CDrawingPaper paper;
    // Drawing scale 1/100: a sheet 420 wide covers 42000 in the file, and a text height of 2.5
    // becomes 250.
    int scale = 100;

    // The tables of a new drawing.
    ExportInput()
    {
        // The tables are copied from the shared code tables, so those must have been initialised
        // before an ExportInput is built; the fixture does this in its constructor.
        CDrawCode::c_pCode->LayerTable(layers);
        CDrawCode::c_pCode->PnTypTable(penTypes);
        paper.SetDrawingPaper(QStringLiteral("新規図面"), 3, 1);
    }

    // Passes the tables and then one map per kind of element. The converter learns the kind from
    // the map's type alone, so empty maps can be handed over just like filled ones. The
    // const_casts are needed because this method is const while those setters take plain pointers.
    void Hand(CDrexaert& converter) const
    {
        converter.SetDrawingPaper(const_cast<CDrawingPaper*>(&paper));
        converter.SetDrawScale(scale);
        converter.SetLayerTable(const_cast<CDrawLayerMap*>(&layers));
        converter.SetTypeTable(&penTypes);
        converter.SetDrawDataMap(&std::as_const(dots));
        converter.SetDrawDataMap(&std::as_const(lines));
        converter.SetDrawDataMap(&std::as_const(polylines));
        converter.SetDrawDataMap(&std::as_const(circles));
        converter.SetDrawDataMap(&std::as_const(arcs));
        converter.SetDrawDataMap(&std::as_const(ellipses));
        converter.SetDrawDataMap(&std::as_const(ellipseArcs));
        converter.SetDrawDataMap(&std::as_const(splines));
        converter.SetDrawDataMap(&std::as_const(texts));
        converter.SetDrawDataMap(&std::as_const(figures));
        converter.SetDrawDataMap(&std::as_const(lineMeasures));
        converter.SetDrawDataMap(&std::as_const(angleMeasures));
        converter.SetDrawDataMap(&std::as_const(radiusMeasures));
        converter.SetDrawDataMap(&std::as_const(diametMeasures));
        converter.SetDrawDataMap(&std::as_const(leaders));
        converter.SetDrawDataMap(&std::as_const(fills));
        converter.SetDrawDataMap(&std::as_const(hatchings));
        converter.SetDrawDataMap(&std::as_const(outlines));
    }

    // Runs the whole export in its required order: open the device, hand over the input, convert,
    // write. QBuffer stores straight into bytes, so the result is complete once WriteDxfFile
    // returns.
    QByteArray Write() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CDrexaert converter(buffer);
        Hand(converter);
        converter.ConvertVrdToDxf();
        EXPECT_TRUE(converter.WriteDxfFile());
        return bytes;
    }
};

struct Group {
    int code;
    QString value;
};

// The groups of a written file, values decoded from CP932.
std::vector<Group> Groups(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CDxfFile file(&buffer);
    std::vector<Group> groups;
    // Stops at the first read that fails, which is the end of the data for a complete file. The
    // values keep their padding here; Record::First trims them.
    while (file.ReadGroup()) {
        groups.push_back({file.GetGroupCode(), file.GetValueText()});
    }
    return groups;
}

// One record: its keyword and its groups up to the next code-0 group.
struct Record {
    QString keyword;
    std::vector<Group> groups;
    // Returns the first match, which for repeated codes such as the points of a polyline is the
    // first point only. Padding is trimmed so that numbers compare as plain text.
    QString First(int code) const
    {
        for (const Group& group : groups) {
            if (group.code == code) {
                return group.value.trimmed();
            }
        }
        return {};
    }
    // An absent group gives an empty string and so reads as 0. Count tells an absent group from
    // one that holds 0.
    double Real(int code) const { return First(code).toDouble(); }
    int Count(int code) const
    {
        int count = 0;
        for (const Group& group : groups) {
            count += group.code == code ? 1 : 0;
        }
        return count;
    }
};

// Cuts the list of groups at each code 0: its value becomes the keyword and the groups after it
// belong to that record. Groups ahead of the first code 0 have no record and are dropped.
std::vector<Record> Records(const QByteArray& bytes)
{
    std::vector<Record> records;
    for (const Group& group : Groups(bytes)) {
        if (group.code == 0) {
            records.push_back({group.value, {}});
        } else if (!records.empty()) {
            records.back().groups.push_back(group);
        }
    }
    return records;
}

// The records of one section of the file.
std::vector<Record> Section(const QByteArray& bytes, const char* name)
{
    std::vector<Record> all = Records(bytes);
    std::vector<Record> section;
    bool inside = false;
    for (const Record& record : all) {
        if (record.keyword == QLatin1String("SECTION")) {
            // The name of a section is in group 2 of the SECTION record itself. SECTION and ENDSEC
            // only switch the flag and are not returned; records such as TABLE or BLOCK are.
            inside = record.First(2) == QLatin1String(name);
        } else if (record.keyword == QLatin1String("ENDSEC")) {
            inside = false;
        } else if (inside) {
            section.push_back(record);
        }
    }
    return section;
}

// Keeps file order, which the tests rely on when they pick a record by index. Tests that use at(0)
// on the result fail with an exception when there is no such record.
std::vector<Record> OfKind(const std::vector<Record>& records, const char* keyword)
{
    std::vector<Record> found;
    for (const Record& record : records) {
        if (record.keyword == QLatin1String(keyword)) {
            found.push_back(record);
        }
    }
    return found;
}

class DxfExportTest : public ::testing::Test {
protected:
    // Resets the shared layer and line type tables before each test body, so ExportInput starts
    // from the same tables whatever ran earlier.
    DxfExportTest()
    {
        CDrawCode::c_pCode->InitializeLayerTable();
        CDrawCode::c_pCode->InitializePnTypTable();
    }
    // As a member it is constructed before the constructor body runs, so it is already in place
    // when the two tables are reset.
    CodeTablesGuard guard;
};

// Handles are hexadecimal and start at 14, which is 20. With two layers and three pen types the
// whole sequence is short enough to list.
TEST_F(DxfExportTest, HandlesRunFromTwentyThroughTablesBlocksAndObjects)
{
    ExportInput input;
    input.layers.RemoveAll();
    input.layers.SetAt(1, CDrawLayer(QStringLiteral("壁"), TRUE, FALSE, 100.0));
    input.layers.SetAt(2, CDrawLayer(QStringLiteral("建具"), TRUE, FALSE, 100.0));
    // A copy is needed because the map is emptied next and the three entries are then taken back
    // from the copy.
    CDrawPenTypeMap all = input.penTypes;
    input.penTypes.RemoveAll();
    for (UINT code = 1; code <= 3; ++code) {
        input.penTypes.SetAt(code, *all.PLookup(code));
    }
    const QByteArray bytes = input.Write();
    QStringList handles;
    for (const Record& record : Records(bytes)) {
        // DIMSTYLE carries its handle in group 105 instead of 5. TABLE and SECTION records are
        // left out of the list.
        const QString handle = record.keyword == QLatin1String("DIMSTYLE") ? record.First(105) : record.First(5);
        if (record.keyword != QLatin1String("TABLE") && record.keyword != QLatin1String("SECTION") &&
            !handle.isEmpty()) {
            handles.append(record.keyword + QLatin1Char(' ') + record.First(2) + QLatin1Char(' ') + handle);
        }
    }
    // The list is in file order, not in number order: the blocks and their ends take 20 to 23 and
    // the block records 24 and 25, although the records come first in the file. ENDBLK and
    // DICTIONARY have no group 2, hence the two blanks.
    const QStringList expected = {
        QStringLiteral("VPORT *ACTIVE 14"),        QStringLiteral("LTYPE BYBLOCK 15"),
        QStringLiteral("LTYPE BYLAYER 16"),        QStringLiteral("LTYPE CONTINUOUS 17"),
        QStringLiteral("LTYPE DASHED 18"),         QStringLiteral("LTYPE HIDDEN 19"),
        QStringLiteral("LAYER 0 1A"),              QStringLiteral("LAYER 壁 1B"),
        QStringLiteral("LAYER 建具 1C"),           QStringLiteral("STYLE Standard 1D"),
        QStringLiteral("APPID ACAD 1E"),           QStringLiteral("DIMSTYLE STANDARD 1F"),
        QStringLiteral("BLOCK_RECORD *MODEL_SPACE 24"), QStringLiteral("BLOCK_RECORD *PAPER_SPACE 25"),
        QStringLiteral("BLOCK *Model_Space 20"),   QStringLiteral("ENDBLK  21"),
        QStringLiteral("BLOCK *Paper_Space 22"),   QStringLiteral("ENDBLK  23"),
        QStringLiteral("DICTIONARY  26"),          QStringLiteral("DICTIONARY  27"),
        QStringLiteral("DICTIONARY  28"),          QStringLiteral("MLINESTYLE Standard 29"),
    };
    EXPECT_EQ(handles, expected);
    const std::vector<Group> groups = Groups(bytes);
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        if (groups[i].code == 9 && groups[i].value == QLatin1String("$HANDSEED")) {
            // The seed is the next free handle: the last one given out is 29, so 2A follows.
            EXPECT_EQ(groups[i + 1].value, QStringLiteral("2A"));
        }
    }
}

TEST_F(DxfExportTest, EmptyDrawingIsACompleteFileInTableOrder)
{
    const QByteArray bytes = ExportInput().Write();
    EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1014\r\n  9\r\n"
                                 "$DWGCODEPAGE\r\n  3\r\nANSI_932\r\n"));
    EXPECT_TRUE(bytes.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends in CR LF";

    QStringList tables;
    for (const Record& record : OfKind(Section(bytes, "TABLES"), "TABLE")) {
        tables.append(record.First(2));
    }
    EXPECT_EQ(tables, QStringList({"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE",
                                   "BLOCK_RECORD"}));
    EXPECT_TRUE(Section(bytes, "ENTITIES").empty());

    // A new drawing: 17 line types, CONTINUOUS once and without dashes; the
    // fixed layer "0" and the 256 layers; the extents of A3 at 1/100.
    const std::vector<Record> ltypes = OfKind(Section(bytes, "TABLES"), "LTYPE");
    EXPECT_EQ(ltypes.size(), 17u);
    std::set<QString> names;
    for (const Record& ltype : ltypes) {
        // Names are compared in upper case, so two line types that differ only in case would count
        // as a duplicate.
        EXPECT_TRUE(names.insert(ltype.First(2).toUpper()).second) << ltype.First(2).toStdString();
        if (ltype.First(2) == QLatin1String("CONTINUOUS")) {
            EXPECT_EQ(ltype.First(73), QStringLiteral("0"));
        }
    }
    // Index 1 is LTYPE in the table order checked above. The count in its group 70 has to agree
    // with the 17 records found.
    EXPECT_EQ(OfKind(Section(bytes, "TABLES"), "TABLE")[1].First(70), QStringLiteral("17"));
    EXPECT_EQ(OfKind(Section(bytes, "TABLES"), "LAYER").size(), 257u);
    const std::vector<Group> groups = Groups(bytes);
    for (size_t i = 0; i + 2 < groups.size(); ++i) {
        if (groups[i].code == 9 && groups[i].value == QLatin1String("$EXTMAX")) {
            // The sheet of 420 by 297 times the scale of 100.
            EXPECT_DOUBLE_EQ(groups[i + 1].value.toDouble(), 42000.0);
            EXPECT_DOUBLE_EQ(groups[i + 2].value.toDouble(), 29700.0);
        }
    }
}

// Each input layer shows one rule. A layer named "0" merges with the fixed one, characters not
// allowed in names become underscores, an empty name is replaced by the layer's number, and
// "A_B_C" is dropped because "a_b_c" is already there when case is ignored.
TEST_F(DxfExportTest, LayerNamesAreValidAndWrittenOnce)
{
    ExportInput input;
    input.layers.RemoveAll();
    input.layers.SetAt(1, CDrawLayer(QStringLiteral("0"), TRUE, FALSE, 100.0));
    input.layers.SetAt(2, CDrawLayer(QStringLiteral("a/b:c"), TRUE, FALSE, 100.0));
    input.layers.SetAt(3, CDrawLayer(QStringLiteral("*x\ny"), TRUE, TRUE, 100.0));
    input.layers.SetAt(4, CDrawLayer(QString(), FALSE, FALSE, 100.0));
    input.layers.SetAt(5, CDrawLayer(QStringLiteral("A_B_C"), TRUE, FALSE, 100.0));
    CDSline line(0, 0, 10, 0);
    line.ChangeLayerCode(3);
    input.lines.SetAt(1, line);
    const QByteArray bytes = input.Write();
    QStringList layers;
    for (const Record& layer : OfKind(Section(bytes, "TABLES"), "LAYER")) {
        layers.append(layer.First(2) + QLatin1Char(' ') + layer.First(70) + QLatin1Char(' ') + layer.First(62));
    }
    // Each entry is name, flags and colour. Layer 3, with its third argument TRUE, gets flag 4,
    // which is DXF for locked; layer 4, with its second argument FALSE, gets a negative colour,
    // which is DXF for switched off.
    EXPECT_EQ(layers, QStringList({"0 64 8", "a_b_c 0 8", "_x_y 4 8", "4 0 -1"}));
    // The element has to use the converted name, or it would refer to a layer that the table does
    // not contain.
    EXPECT_EQ(OfKind(Section(bytes, "ENTITIES"), "LINE").at(0).First(8), QStringLiteral("_x_y"));
}

// DXF gives an ellipse by its major axis and a ratio of at most 1. With radii 2 and 4 the y axis
// is the longer one, so the axis is written as (0, 4) with ratio 0.5, the same result as radii 4
// and 2 turned by 90 degrees.
TEST_F(DxfExportTest, EllipsesKeepTheirRatioAtMostOne)
{
    struct Case {
        double radiusX, radiusY, rotation;
        double axisX, axisY, ratio;
    };
    const Case cases[] = {
        {4, 2, 90, 0, 4, 0.5},
        {2, 4, 0, 0, 4, 0.5},
        {4, 2, 0, 4, 0, 0.5},
    };
    for (const Case& c : cases) {
        ExportInput input;
        input.ellipses.SetAt(1, CDEllipse(10, 10, c.radiusX, c.radiusY, c.rotation));
        const Record ellipse = OfKind(Section(input.Write(), "ENTITIES"), "ELLIPSE").at(0);
        EXPECT_NEAR(ellipse.Real(11), c.axisX, 1e-9);
        EXPECT_NEAR(ellipse.Real(21), c.axisY, 1e-9);
        EXPECT_DOUBLE_EQ(ellipse.Real(40), c.ratio);
        EXPECT_DOUBLE_EQ(ellipse.Real(41), 0.0);
        // A closed ellipse runs over the full parameter range from 0 to 2 pi, also when its axes
        // were swapped.
        EXPECT_NEAR(ellipse.Real(42), 2 * kPi, 1e-9);
    }
    // An elliptic arc whose axes swap keeps its end points: the parameters
    // shift back by a quarter turn.
    ExportInput input;
    // The arc starts at 0 and sweeps 90 degrees. Measured from the swapped major axis (0, 4) this
    // is the range from -pi/2 to 0.
    input.ellipseArcs.SetAt(1, CDEllipseArc(0, 0, 2, 4, 0, 0, 0, 90));
    const Record arc = OfKind(Section(input.Write(), "ENTITIES"), "ELLIPSE").at(0);
    EXPECT_NEAR(arc.Real(41), -kPi / 2, 1e-9);
    EXPECT_NEAR(arc.Real(42), 0.0, 1e-9);
    // Start point of the original: (2, 0); of the export: centre + major·cos t + minor·sin t.
    const double t = arc.Real(41);
    const double majorX = arc.Real(11);
    const double majorY = arc.Real(21);
    const double ratio = arc.Real(40);
    // The minor axis is the major one turned by a quarter and shortened by the ratio, here (-2,
    // 0). At t = -pi/2 the cosine is 0 and the sine -1, which leads back to (2, 0).
    EXPECT_NEAR(majorX * std::cos(t) - majorY * ratio * std::sin(t), 2.0, 1e-9);
    EXPECT_NEAR(majorY * std::cos(t) + majorX * ratio * std::sin(t), 0.0, 1e-9);
}

TEST_F(DxfExportTest, TextsAnchorAtTheirTurnedCorner)
{
    const CJChar text(QStringLiteral("ABCD"), CDPoint(100, 50), 2.5, 2.5, 0, 0, 0, 0, 5, 0, FALSE, FALSE, FALSE,
                      FALSE);
    // The width depends on the font in use, so it is measured and not written down as a number.
    const double length = text.CharLength(100, 100) / 100.0;
    struct Case {
        double rotation;
        double x, y;
    };
    // Base 5 is the middle of the text, so the corner lies half the length to the left and 125
    // below (100, 50), at y = -75. Turned by 90 degrees about the reference point, the offset
    // (-length/2, -125) becomes (125, -length/2), which gives x = 225.
    const Case cases[] = {{0, 100 - length / 2, -75}, {90, 225, 50 - length / 2}};
    for (const Case& c : cases) {
        ExportInput input;
        CJChar turned = text;
        turned.ChangeRotAngle(c.rotation);
        input.texts.SetAt(1, turned);
        const Record record = OfKind(Section(input.Write(), "ENTITIES"), "TEXT").at(0);
        EXPECT_NEAR(record.Real(10), c.x, 1e-9) << c.rotation;
        EXPECT_NEAR(record.Real(20), c.y, 1e-9) << c.rotation;
        EXPECT_DOUBLE_EQ(record.Real(40), 250.0);
        EXPECT_DOUBLE_EQ(record.Real(50), c.rotation);
    }
}

// A text is drawn turned by whole tenths of a degree about its reference
// point; its corner turns by that angle too, or a long text read back at
// the corner would move off its box. The record keeps the exact rotation.
TEST_F(DxfExportTest, TextCornerTurnsByTheAngleTheTextIsDrawnAt)
{
    // Sixty wide letters make the text long enough for the small difference between 2.86 and 2.9
    // degrees to show at the corner. Base 8 is the middle of the top edge.
    const CJChar text(QString(60, QLatin1Char('W')), CDPoint(1, 0), 0.16, 0.16, 0, 0, 2.864929922, 0, 8, 0, FALSE,
                      FALSE, FALSE, FALSE);
    const double length = text.CharLength(100, 100) / 100.0;
    // The height 0.16 times the scale of 100.
    const double height = 16.0;
    // 2.864929922 rounded to a tenth of a degree, in radians.
    const double drawn = 2.9 * kPi / 180.0;
    ExportInput input;
    input.texts.SetAt(1, text);
    const Record record = OfKind(Section(input.Write(), "ENTITIES"), "TEXT").at(0);
    // The corner is half a length to the left of the reference point and one height below it,
    // turned by the drawn angle.
    EXPECT_NEAR(record.Real(10), 1 - length / 2 * std::cos(drawn) + height * std::sin(drawn), 1e-9);
    EXPECT_NEAR(record.Real(20), -length / 2 * std::sin(drawn) - height * std::cos(drawn), 1e-9);
    EXPECT_NEAR(record.Real(50), 2.864929922, 1e-9);
}

// In MTEXT the backslash and braces are control characters, so each one in the text gets a
// backslash in front, while a line break becomes \P. CR LF counts as one break, not two.
TEST_F(DxfExportTest, TextOfSeveralLinesIsOneEscapedMText)
{
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {{"A\nB", "A\\PB"}, {"a\\{b}\r\nc", "a\\\\\\{b\\}\\Pc"}};
    for (const Case& c : cases) {
        ExportInput input;
        input.texts.SetAt(1, CJChar(QString::fromUtf8(c.text), CDPoint(0, 0), 2.5, 2.5, 0, 0, 0, 0, 1, 0, FALSE,
                                    FALSE, FALSE, FALSE));
        const std::vector<Record> entities = Section(input.Write(), "ENTITIES");
        ASSERT_EQ(entities.size(), 1u);
        EXPECT_EQ(entities[0].keyword, QStringLiteral("MTEXT"));
        EXPECT_EQ(entities[0].First(1), QString::fromUtf8(c.value));
        EXPECT_EQ(entities[0].First(71), QStringLiteral("7")) << "base 1 is the bottom left attachment";
    }
}

// A line break inside a value would add a line to the file and shift the pairing of codes and
// values after it. The value is refused before even the code line is written, so the buffer stays
// empty.
TEST_F(DxfExportTest, ValueWithALineBreakIsAWriteError)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CDxfFile file(&buffer);
    EXPECT_FALSE(file.WriteString(1, QStringLiteral("A\nB")));
    EXPECT_FALSE(file.WriteString(1, QStringLiteral("A\rB")));
    EXPECT_TRUE(bytes.isEmpty());
}

// Builds a figure from the keys of its members. The defaults give a plain group at the origin at
// its natural size; ratio is used for both directions.
CCompFigure Figure(const QString& name, std::initializer_list<UINT> ids, UINT flag = CCompoundData::kPlainGroup,
                   const CDPoint& plot = CDPoint(0, 0), double ratio = 1.0)
{
    CUIntArray members;
    for (UINT id : ids) {
        members.Add(id);
    }
    CCompFigure figure;
    figure.SetCompFigure(name, members, flag, 1, FALSE, plot, 0.0, ratio, ratio);
    return figure;
}

TEST_F(DxfExportTest, CompoundFiguresGetUniqueBlocksFoundByTheirInserts)
{
    ExportInput input;
    input.lines.SetAt(1, CDSline(0, 0, 10, 0));
    input.lines.SetAt(2, CDSline(0, 0, 0, 10));
    input.lines.SetAt(3, CDSline(5, 5, 6, 6));
    // Two figures share one name but have different members. If they shared a block, one of the
    // inserts would show the wrong line.
    input.figures.SetAt(10, Figure(QStringLiteral("扉"), {1}));
    input.figures.SetAt(11, Figure(QStringLiteral("扉"), {2}));
    // Contains itself: its block ends.
    input.figures.SetAt(12, Figure(QStringLiteral("loop"), {3, 12}));
    const QByteArray bytes = input.Write();
    std::map<QString, int> blockLines;
    QString current;
    // Lines are counted for the BLOCK seen last. The model space and paper space blocks are in
    // this section too and take part in the check for duplicate names.
    for (const Record& record : Section(bytes, "BLOCKS")) {
        if (record.keyword == QLatin1String("BLOCK")) {
            current = record.First(2);
            EXPECT_EQ(blockLines.count(current), 0u) << "block written twice: " << current.toStdString();
            blockLines[current] = 0;
        } else if (record.keyword == QLatin1String("LINE")) {
            ++blockLines[current];
        }
    }
    const std::vector<Record> inserts = OfKind(Section(bytes, "ENTITIES"), "INSERT");
    ASSERT_EQ(inserts.size(), 3u);
    std::set<QString> used;
    for (const Record& insert : inserts) {
        // Checked with count first, because the index operator on the next line would silently add
        // a missing name with 0 lines.
        ASSERT_EQ(blockLines.count(insert.First(2)), 1u) << insert.First(2).toStdString();
        EXPECT_EQ(blockLines[insert.First(2)], 1);
        used.insert(insert.First(2));
    }
    EXPECT_EQ(used.size(), 3u);
    EXPECT_TRUE(OfKind(Section(bytes, "ENTITIES"), "LINE").empty()) << "members are written in their blocks only";
}

// A placed figure's members already stand where the figure puts them: the
// block holds them there and the INSERT stands at the origin unscaled, so
// nothing moves.
TEST_F(DxfExportTest, PlacedFigureInsertsAtTheOriginSinceItsMembersArePlaced)
{
    ExportInput input;
    input.lines.SetAt(1, CDSline(100, 50, 110, 50));
    input.figures.SetAt(2, Figure(QStringLiteral("部品"), {1}, 1, CDPoint(100, 50), 2.0));
    const QByteArray bytes = input.Write();
    const Record insert = OfKind(Section(bytes, "ENTITIES"), "INSERT").at(0);
    EXPECT_DOUBLE_EQ(insert.Real(10), 0.0);
    EXPECT_DOUBLE_EQ(insert.Real(20), 0.0);
    // The scale groups must be absent altogether; Real would give 0 for them, which says nothing
    // about whether they were written.
    EXPECT_EQ(insert.Count(41), 0);
    EXPECT_EQ(insert.Count(42), 0);
    const Record line = OfKind(Section(bytes, "BLOCKS"), "LINE").at(0);
    EXPECT_DOUBLE_EQ(line.Real(10), 100.0);
    // The line is still 10 long although the figure has ratio 2.0, so the ratio was not applied a
    // second time.
    EXPECT_DOUBLE_EQ(line.Real(11), 110.0);
}

// The last two arguments of the arc are start angle and sweep, while DXF stores start and end. 300
// + 120 = 420 is brought back into one turn as 60. A sweep of 360 would give equal start and end
// angles, so it becomes a CIRCLE.
TEST_F(DxfExportTest, WholeTurnArcIsACircleAndOtherArcsKeepTheirAngles)
{
    ExportInput input;
    input.arcs.SetAt(1, CDArc(0, 0, 5, 0, 0, 360));
    input.arcs.SetAt(2, CDArc(0, 0, 5, 0, 300, 120));
    const std::vector<Record> entities = Section(input.Write(), "ENTITIES");
    ASSERT_EQ(OfKind(entities, "CIRCLE").size(), 1u);
    const Record arc = OfKind(entities, "ARC").at(0);
    EXPECT_DOUBLE_EQ(arc.Real(50), 300.0);
    EXPECT_DOUBLE_EQ(arc.Real(51), 60.0);
}

TEST_F(DxfExportTest, ElementOnAMissingLayerUsesNoHandle)
{
    ExportInput input;
    CDSline lost(0, 0, 1, 1);
    lost.ChangeLayerCode(1);
    // Takes away the layer the line was just put on; the line itself is still handed to the
    // export.
    input.layers.RemoveKey(1);
    input.lines.SetAt(1, lost);
    input.dots.SetAt(2, CDotMarker(5, 5, 1, 0, 1));
    // PLookup points into the map, so this changes the stored marker itself.
    input.dots.PLookup(2)->ChangeLayerCode(2);
    const QByteArray bytes = input.Write();
    // An element whose layer is not in the table is left out of the file.
    EXPECT_TRUE(OfKind(Section(bytes, "ENTITIES"), "LINE").empty());
    const std::vector<Record> objects = Section(bytes, "OBJECTS");
    const std::vector<Record> points = OfKind(Section(bytes, "ENTITIES"), "POINT");
    ASSERT_EQ(points.size(), 1u);
    // The point takes the number right after the block records, the root
    // dictionary the next.
    EXPECT_EQ(points[0].First(5).toUInt(nullptr, 16) + 1, objects.at(0).First(5).toUInt(nullptr, 16));
}

// Covers the entities that have no direct counterpart: a filled outline is cut into SOLID tiles,
// and a leader with a label becomes a LEADER plus an MTEXT, even when the label has a single line.
TEST_F(DxfExportTest, FillsBecomeSolidTilesAndLeadersALeaderWithItsText)
{
    ExportInput input;
    CCompoundCurve frame;
    frame.SetCompoundCurve(CDCircle(0, 0, 10), 1);
    input.outlines.SetAt(1, frame);
    CHatchPaint fill;
    // The first argument is the key of the outline that frames the fill.
    fill.SetHatchingPaint(1, 0, CUIntArray(), 1, 2, FALSE);
    input.fills.SetAt(2, fill);
    CDPointArray path;
    path.Add(CDPoint(0, 0));
    path.Add(CDPoint(10, 10));
    const CJChar label(QStringLiteral("注記"), CDPoint(10, 10), 2.5, 2.5, 0, 0, 0, 0, 1, 0, FALSE, FALSE, FALSE,
                       FALSE);
    CDrawerLine leader;
    leader.SetDrawerLine(CDCline(path, 1, 1, 1, 1, 0), 1, 1.0, TRUE, label, 1, 1, 1, 1, 1, FALSE);
    input.leaders.SetAt(3, leader);
    // Neither a spline nor a line hatching is written: hatchings reach the
    // file as the lines the document hands over.
    input.hatchings.SetAt(4, CHatchValue());
    const std::vector<Record> entities = Section(input.Write(), "ENTITIES");
    const std::vector<Record> solids = OfKind(entities, "SOLID");
    ASSERT_EQ(solids.size(), 18u);
    for (size_t i = 1; i < solids.size(); ++i) {
        // Each tile is an entity with a handle of its own, and the tiles are numbered without gaps
        // in the order they are written.
        EXPECT_EQ(solids[i].First(5).toUInt(nullptr, 16), solids[i - 1].First(5).toUInt(nullptr, 16) + 1);
    }
    ASSERT_EQ(OfKind(entities, "LEADER").size(), 1u);
    const std::vector<Record> texts = OfKind(entities, "MTEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].First(1), QStringLiteral("注記"));
    // 18 tiles, one leader and one text. The total shows that the outline and the hatching have
    // added nothing.
    EXPECT_EQ(entities.size(), 20u);
}

// An outline that frames no solid fill has no entity of its own: it is
// written as its polyline and arc in its own colour; a fill's frame is only
// the fill's edge.
TEST_F(DxfExportTest, OutlinesThatFrameNoFillAreWrittenAsTheirParts)
{
    ExportInput input;
    CCompoundCurve frame;
    frame.SetCompoundCurve(CDCircle(0, 0, 10), 1);
    input.outlines.SetAt(1, frame);
    CHatchPaint fill;
    fill.SetHatchingPaint(1, 0, CUIntArray(), 1, 2, FALSE);
    input.fills.SetAt(2, fill);
    CDPointArray points;
    points.Add(CDPoint(20, 0));
    points.Add(CDPoint(40, 0));
    points.Add(CDPoint(40, 10));
    CDClineArray polylines;
    polylines.Add(CDCline(points));
    CDArcArray arcs;
    // Starts at 270 degrees on a circle of radius 10 about (40, 20), which is (40, 10), the last
    // point of the polyline, so the two parts join.
    arcs.Add(CDArc(CDPoint(40, 20), 10, 0, 270, 90));
    CCompoundCurve loose(polylines, arcs, CDEllipseArcArray(), CDSplineArray(), 0, 3, 1, 1, 0);
    input.outlines.SetAt(3, loose);

    const std::vector<Record> entities = Section(input.Write(), "ENTITIES");
    EXPECT_EQ(OfKind(entities, "SOLID").size(), 18u);
    // The first outline is a circle, but as the edge of a fill it is not written.
    EXPECT_TRUE(OfKind(entities, "CIRCLE").empty());
    const std::vector<Record> polylineRecords = OfKind(entities, "LWPOLYLINE");
    const std::vector<Record> arcRecords = OfKind(entities, "ARC");
    ASSERT_EQ(polylineRecords.size(), 1u);
    ASSERT_EQ(arcRecords.size(), 1u);
    // A polyline repeats group 10 once per point, so the count is the number of points.
    EXPECT_EQ(polylineRecords[0].Count(10), 3);
    EXPECT_EQ(arcRecords[0].Real(10), 40.0);
    EXPECT_EQ(arcRecords[0].Real(40), 10.0);
    // The colour is that of the compound curve; the arc was built without one.
    EXPECT_EQ(arcRecords[0].First(62), QStringLiteral("3"));
}

// A device that accepts a number of bytes and then fails every write.
class FailingDevice : public QIODevice {
public:
    // Opens itself, since a QIODevice passes no data to writeData before it is open for writing.
    explicit FailingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        // A chunk that would cross the limit is refused whole and is not added to m_written; -1 is
        // how a QIODevice reports a failed write.
        if (m_written + size > m_limit) {
            return -1;
        }
        m_written += size;
        return size;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

TEST_F(DxfExportTest, FailingDeviceThrowsFromTheWrite)
{
    ExportInput input;
    // 500 bytes are far less than the tables of a new drawing take, so the device gives out in the
    // middle of the file.
    FailingDevice device(500);
    CDrexaert converter(device);
    input.Hand(converter);
    // Stands outside the EXPECT_THROW: converting does not touch the device, and the failure has
    // to come from the write as a CFileException, not as a false result.
    converter.ConvertVrdToDxf();
    EXPECT_THROW(converter.WriteDxfFile(), CFileException);
}

}  // namespace
