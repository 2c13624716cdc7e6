// Block inserts read as compound figures over their flattened members, and
// compound figures written as definitions with identity inserts.

#include "WallinTestSupport.h"

#include "figures/codes/CodeTablesGuard.h"
#include "jww/records/CDataBlock.h"
#include "jww/records/CDataEnko.h"
#include "jww/records/CDataSen.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace WallinTest;

namespace {

// Runs the record conversion over hand-made lists.
class BlockReader : public CWallinert {
public:
    // Sets up a header under which record coordinates reach the drawing unchanged, so the tests
    // can compare them with plain numbers. It has to be in place before ConvertJwwToVrd runs.
    BlockReader()
    {
        JwwHeader header;
        header.sheetSize = 9;   // no sheet: the JWW origin is the drawing's
        for (JwwLayerGroup& g : header.groups) {
            g.scale = 1.0;
        }
        SetJwwHeader(header);
    }
    using CWallinert::ConvertJwwToVrd;

    // The converter's list takes ownership and the returned pointer is for filling in members. The
    // tests go on using it after further definitions are added. A number may be given more than
    // once, which the duplicate test relies on.
    CDataList* Definition(std::int32_t number, const QString& name = QStringLiteral("blk"))
    {
        auto definition = std::make_unique<CDataList>();
        definition->m_number = number;
        definition->m_name = name;
        return AppendBlockDefinition(std::move(definition));
    }
    // An insert refers to its definition only by the number in its own data list. The number is
    // looked up during conversion, so it may name a definition that doesn't exist. The angle is in
    // radians: pi / 2 comes back as a compound rotation of 90.
    static std::unique_ptr<CDataBlock> Insert(std::int32_t number, double x, double y, double sx, double sy,
                                              double angle = 0.0)
    {
        auto insert = std::make_unique<CDataBlock>();
        insert->m_x = x;
        insert->m_y = y;
        insert->m_scaleX = sx;
        insert->m_scaleY = sy;
        insert->m_angle = angle;
        insert->GetDataList()->m_number = number;
        return insert;
    }
    void AddLine(CDataList* definition, double x1, double y1, double x2, double y2)
    {
        // Pen style 1 is a line type that converts; a line of type 9 would give no element.
        auto line = std::make_unique<CDataSen>();
        line->m_penStyle = 1;
        line->m_penColor = 1;
        line->m_startX = x1;
        line->m_startY = y1;
        line->m_endX = x2;
        line->m_endY = y2;
        // AdoptMember takes the ownership, and the member list holds what it returns.
        definition->m_members.Add(AdoptMember(std::move(line)));
    }
    void AddInsert(CDataList* definition, std::unique_ptr<CDataBlock> insert)
    {
        definition->m_members.Add(AdoptMember(std::move(insert)));
    }

    // Collects the converted lines in ID order. IDs are given out as elements are made, so
    // lines[0] is the line placed first, whatever order ForEach visits the map in.
    std::vector<CDSline> Lines() const
    {
        ElementMap<CDSline> map;
        GetDrawDataTable(map);
        std::vector<std::pair<UINT, CDSline>> rows;
        map.ForEach([&rows](UINT id, const CDSline& line) { rows.emplace_back(id, line); });
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CDSline> lines;
        for (const auto& row : rows) {
            lines.push_back(row.second);
        }
        return lines;
    }
    // The order here is whatever ForEach gives. That is enough for the tests, which look either at
    // the count or at a single figure.
    std::vector<CCompFigure> Compounds() const
    {
        ElementMap<CCompFigure> map;
        GetDrawDataTable(map);
        std::vector<CCompFigure> out;
        map.ForEach([&out](UINT, const CCompFigure& figure) { out.push_back(figure); });
        return out;
    }
};

// Compares with a tolerance because turning by pi / 2 leaves rounding errors in the coordinates.
void ExpectLine(const CDSline& line, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(line.StartPtX(), x1, 1e-9);
    EXPECT_NEAR(line.StartPtY(), y1, 1e-9);
    EXPECT_NEAR(line.EndPtX(), x2, 1e-9);
    EXPECT_NEAR(line.EndPtY(), y2, 1e-9);
}

}  // namespace

TEST(JwwBlockTest, InsertPlacesScalesAndTurnsItsMembers)
{
    struct Case {
        double angle;
        double endX;
        double endY;
        double rotation;
    };
    // The line's end (1, 1) is scaled first, to (2, 3), then turned, then moved by (10, 20).
    // Without a turn that gives (12, 23); a quarter turn makes (2, 3) into (-3, 2), which lands on
    // (7, 22). Turning before scaling would give (8, 23) instead.
    for (const Case& c : {Case{0.0, 12, 23, 0}, Case{std::numbers::pi / 2, 7, 22, 90}}) {
        BlockReader reader;
        // The text before the marker becomes the compound's name and the number after it the type
        // flag, so this one gives "枠" and 4.
        CDataList* definition = reader.Definition(5, QStringLiteral("枠@@SfigorgFlag@@4"));
        reader.AddLine(definition, 0, 0, 1, 1);
        reader.AppendRecord(BlockReader::Insert(5, 10, 20, 2, 3, c.angle));
        reader.ConvertJwwToVrd();
        const std::vector<CDSline> lines = reader.Lines();
        ASSERT_EQ(lines.size(), 1u);
        ExpectLine(lines[0], 10, 20, c.endX, c.endY);
        const std::vector<CCompFigure> compounds = reader.Compounds();
        ASSERT_EQ(compounds.size(), 1u);
        EXPECT_EQ(compounds[0].CompoundDataName(), QStringLiteral("枠"));
        EXPECT_EQ(compounds[0].DataTypeFlag(), 4u);
        EXPECT_EQ(compounds[0].RatioX(), 2.0);
        EXPECT_EQ(compounds[0].RatioY(), 3.0);
        EXPECT_NEAR(compounds[0].RotAngle(), c.rotation, 1e-9);
        EXPECT_EQ(compounds[0].PlotPoint(), CDPoint(10, 20));
    }
}

// Scales multiply down the levels: the inner line of length 1 grows by 2 and then by 3 to 6. Both
// nested inserts use the same definition, so it must be placed again for each, the second time at
// y 5.
TEST(JwwBlockTest, NestedInsertsMultiplyAndRepeat)
{
    BlockReader reader;
    CDataList* inner = reader.Definition(1);
    reader.AddLine(inner, 0, 0, 1, 0);
    CDataList* outer = reader.Definition(2);
    reader.AddInsert(outer, BlockReader::Insert(1, 0, 0, 2, 1));
    reader.AddInsert(outer, BlockReader::Insert(1, 0, 5, 2, 1));
    reader.AppendRecord(BlockReader::Insert(2, 0, 0, 3, 1));
    reader.ConvertJwwToVrd();
    const std::vector<CDSline> lines = reader.Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], 0, 0, 6, 0);
    ExpectLine(lines[1], 0, 5, 6, 5);
    // Only the insert at the top level becomes a compound figure. The nested ones add their lines
    // to it, so it lists two element IDs.
    ASSERT_EQ(reader.Compounds().size(), 1u);
    CUIntArray ids;
    reader.Compounds()[0].ElementDataID(ids);
    EXPECT_EQ(ids.GetSize(), 2);
}

// A definition that is already being expanded is not entered again, which is what ends the
// recursion. Lines met before that point are kept.
TEST(JwwBlockTest, DefinitionsThatReachThemselvesEnd)
{
    {
        BlockReader reader;
        CDataList* self = reader.Definition(1);
        reader.AddLine(self, 0, 0, 1, 0);
        // Followed once more, this insert would place a second line from (1, 1); the count of one
        // shows it is dropped.
        reader.AddInsert(self, BlockReader::Insert(1, 1, 1, 1, 1));
        reader.AppendRecord(BlockReader::Insert(1, 0, 0, 1, 1));
        reader.ConvertJwwToVrd();
        EXPECT_EQ(reader.Lines().size(), 1u);
        EXPECT_EQ(reader.Compounds().size(), 1u);
    }
    {
        BlockReader reader;
        CDataList* a = reader.Definition(1);
        CDataList* b = reader.Definition(2);
        reader.AddLine(a, 0, 0, 1, 0);
        reader.AddInsert(a, BlockReader::Insert(2, 0, 0, 1, 1));
        reader.AddLine(b, 0, 0, 0, 1);
        reader.AddInsert(b, BlockReader::Insert(1, 0, 0, 1, 1));
        reader.AppendRecord(BlockReader::Insert(1, 0, 0, 1, 1));
        reader.ConvertJwwToVrd();
        // One line comes from each definition: a places its own, enters b, and b's insert of a is
        // passed over.
        EXPECT_EQ(reader.Lines().size(), 2u);
    }
}

// The lookup of a repeated number depends on the level. A top-level insert takes the last
// definition with members, here the vertical line of length 2, and a nested insert takes the
// first, here the horizontal line of length 1.
TEST(JwwBlockTest, DuplicateNumbersAndMissingDefinitions)
{
    BlockReader reader;
    CDataList* first = reader.Definition(1);
    reader.AddLine(first, 0, 0, 1, 0);
    CDataList* second = reader.Definition(1);
    reader.AddLine(second, 0, 0, 0, 2);
    reader.Definition(1);   // empty: passed over at the top level
    CDataList* outer = reader.Definition(3);
    reader.AddInsert(outer, BlockReader::Insert(1, 0, 0, 1, 1));
    reader.AppendRecord(BlockReader::Insert(1, 0, 0, 1, 1));
    reader.AppendRecord(BlockReader::Insert(3, 100, 0, 1, 1));
    reader.AppendRecord(BlockReader::Insert(7, 0, 0, 1, 1));   // no such definition
    reader.AppendRecord(BlockReader::Insert(1, 0, 0, 0, 1));   // X scale 0
    reader.ConvertJwwToVrd();
    const std::vector<CDSline> lines = reader.Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], 0, 0, 0, 2);       // top level: the last non-empty one
    ExpectLine(lines[1], 100, 0, 101, 0);   // nested: the first
    // The inserts of definitions 1 and 3 give one compound each. The missing definition and the
    // zero scale give neither lines nor a compound.
    EXPECT_EQ(reader.Compounds().size(), 2u);
}

// A compound figure written and read back: one definition, its members
// where they were, an identity insert.
TEST(JwwBlockTest, CompoundFigureWrittenAsADefinition)
{
    const CodeTablesGuard tables;
    CWallinert writer;
    writer.SetDrawingPaper(3, 1);
    CDrawLayerMap layers;
    layers[1] = CDrawLayer(QStringLiteral("1"), TRUE, FALSE, 100.0);
    writer.SetLayerTable(layers);
    CWallinert::ElementMap<CDSline> lines;
    lines[1] = CDSline(1000, 1000, 2000, 1000, 1, 1, 1, 1, 0);
    lines[2] = CDSline(2000, 1000, 2000, 3000, 1, 1, 1, 1, 0);
    CWallinert::ElementMap<CDCircle> circles;
    circles[3] = CDCircle(CDPoint(5000, 5000), 700, 1, 1, 1, 1, 0);
    CWallinert::ElementMap<CCompFigure> compounds;
    // The inner figure is stored under ID 4 and the outer under 5, and each lists the other's ID,
    // so the writer is given a cycle.
    CUIntArray innerIds;
    innerIds.Add(3);
    innerIds.Add(5);   // the outer figure: walked once
    CUIntArray outerIds;
    outerIds.Add(1);
    outerIds.Add(2);
    outerIds.Add(4);
    CCompFigure inner;
    inner.SetCompFigure(QStringLiteral("円"), innerIds, 3, 1, FALSE, CDPoint(0, 0), 0, 1, 1);
    // The point (500, 500), the angle 30 and the ratio 2 describe the figure only. Its members
    // already stand at their final coordinates, so applying them again on the way out or back
    // would move the lines checked below.
    CCompFigure outer;
    outer.SetCompFigure(QStringLiteral("組"), outerIds, 2, 1, FALSE, CDPoint(500, 500), 30, 2, 2);
    compounds[4] = inner;
    compounds[5] = outer;
    writer.SetDrawDataTable(lines);
    writer.SetDrawDataTable(circles);
    writer.SetDrawDataTable(compounds);
    const QByteArray bytes = WrittenJww(writer);

    // The figures hold each other: whichever is written first takes every
    // member, the other is left without any and gives no definition.
    CWallinert reader;
    ASSERT_EQ(ReadJww(bytes, reader), 0);
    ASSERT_EQ(reader.GetBlockDefinitionList().GetSize(), 1);
    EXPECT_EQ(reader.GetBlockDefinitionList()[0]->m_number, 0);
    // The suffix carries the type flag of the figure written first, 3 for the inner one and 2 for
    // the outer. Which of them comes first is not fixed, so either passes.
    EXPECT_TRUE(reader.GetBlockDefinitionList()[0]->m_name.endsWith(QStringLiteral("@@SfigorgFlag@@3")) ||
                reader.GetBlockDefinitionList()[0]->m_name.endsWith(QStringLiteral("@@SfigorgFlag@@2")));
    CWallinert::ElementMap<CCompFigure> compoundsBack;
    ASSERT_TRUE(reader.GetDrawDataTable(compoundsBack));
    EXPECT_EQ(compoundsBack.GetCount(), 1);
    CWallinert::ElementMap<CDSline> linesBack;
    ASSERT_TRUE(reader.GetDrawDataTable(linesBack));
    CWallinert::ElementMap<CDCircle> circlesBack;
    ASSERT_TRUE(reader.GetDrawDataTable(circlesBack));
    EXPECT_EQ(linesBack.GetCount(), 2);
    ASSERT_EQ(circlesBack.GetCount(), 1);
    // The end point tells the two lines apart: the one ending at y 1000 started at x 1000, the one
    // ending at y 3000 started at x 2000. Both start at y 1000.
    linesBack.ForEach([](UINT, const CDSline& line) {
        EXPECT_NEAR(line.StartPtX(), line.EndPtY() == 1000.0 ? 1000.0 : 2000.0, 1e-6);
        EXPECT_NEAR(line.StartPtY(), 1000.0, 1e-6);
    });
    circlesBack.ForEach([](UINT, const CDCircle& circle) {
        EXPECT_NEAR(circle.CenterPtX(), 5000.0, 1e-6);
        EXPECT_NEAR(circle.CenterPtY(), 5000.0, 1e-6);
        EXPECT_NEAR(circle.Radius(), 700.0, 1e-6);
    });
}
