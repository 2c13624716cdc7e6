// The attribute change as a user runs it: the command opens the dialog at
// once, preset from the selection; OK changes the qualifying elements as
// one undo step and ends the command.
#include "core/dialogs/CChgAttrExDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/document/CJOleData.h"
#include "core/edit_tools/CChangeAttribute.h"
#include "tests/figbase/elements/PictureTestSupport.h"
#include "tests/plankeep/document/DocumentTestSupport.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

inline constexpr UINT kAttributeCommand = 42125;

// What the user sets in the dialog: per attribute (layer, colour, pen
// type, pen width) whether it is a condition or a change, and the codes.
struct AttributeAnswer {
    int conditions[4] = {};
    int changes[4] = {};
    UINT conditionCodes[4] = {1, 1, 1, 1};
    UINT newCodes[4] = {1, 1, 1, 1};
    UINT target = CChgAttrExDlg::kSelectedData;
};

class ChangeAttributeTest : public EditToolTest {
protected:
    ChangeAttributeTest()
    {
        // Layer names the dialog's lists can tell apart.
        for (UINT code = 1; code <= 4; ++code) {
            CDrawLayer layer;
            EXPECT_TRUE(m_doc.SearchLayerData(code, layer));
            layer.RenameLayer(QStringLiteral("L%1").arg(code));
            EXPECT_TRUE(m_doc.ChangeLayerData(code, layer));
        }
        m_doc.SetModifiedFlag(FALSE);
    }

    void AnswerOk(const AttributeAnswer& answer)
    {
        m_answerer.Answer<CChgAttrExDlg>(IDOK, [this, answer](CChgAttrExDlg& dialog) {
            dialog.OnBnClickedOk(answer.conditions, answer.changes, answer.conditionCodes, answer.newCodes,
                                 QStringLiteral("L%1").arg(answer.conditionCodes[0]),
                                 QStringLiteral("L%1").arg(answer.newCodes[0]), answer.target);
        });
    }
    // Runs the command and checks the dialog was answered and the command ended.
    void RunCommand()
    {
        Run(kAttributeCommand);
        EXPECT_TRUE(m_answerer.Failures().isEmpty()) << m_answerer.Failures().join(u'\n').toStdString();
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    }
    const CFigureData& Element(UINT id) const
    {
        const CFigureData* element = m_doc.GetDrawData(id);
        EXPECT_NE(element, nullptr);
        static const CDSline missing;
        return element ? *element : missing;
    }
    UINT AddText(UINT color = 1)
    {
        return m_doc.AddDrawData(CJChar(QStringLiteral("文字"), CDPoint(0, 0), 4, 4, 1, 0, 0, 0, 1, 1, FALSE, FALSE,
                                        FALSE, 1, color, 1, 0, 128, FALSE));
    }

    ScriptedDialogAnswerer m_answerer;
};

struct PresetCase {
    const char* name;
    bool selectLine;
    UINT codes[4];
    UINT target;
};

}  // namespace

// Nothing selected: every code 1 and the target all data. One line
// selected: both columns show its layer, colour, pen type and width.
TEST_F(ChangeAttributeTest, TheDialogOpensPresetFromTheSelection)
{
    const UINT line = m_doc.AddDrawData(CDSline(0, 0, 10, 0, 2, 3, 4, 5, 0));
    const PresetCase cases[] = {
        {"nothing selected", false, {1, 1, 1, 1}, CChgAttrExDlg::kAllData},
        {"one line", true, {2, 3, 4, 5}, CChgAttrExDlg::kSelectedData},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selectLine) {
            Select({line});
        }
        m_answerer.Answer<CChgAttrExDlg>(IDCANCEL, [&c, this](CChgAttrExDlg& dialog) {
            EXPECT_EQ(dialog.Document(), &m_doc);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(dialog.ConditionCode(CChgAttrExDlg::Attribute(i)), c.codes[i]) << i;
                EXPECT_EQ(dialog.NewCode(CChgAttrExDlg::Attribute(i)), c.codes[i]) << i;
            }
            EXPECT_EQ(dialog.GetDataChangeCondition(), c.target);
        });
        RunCommand();
    }
}

// An OLE element selected alone presets only the layer; a layer change
// moves it and marks the drawing modified, so closing asks to save it.
TEST_F(ChangeAttributeTest, AnOleElementAloneMovesToTheNewLayerAndMarksTheDrawingModified)
{
    const UINT ole = AddEmbeddedObject(m_doc, 3);
    Select({ole});
    m_doc.SetModifiedFlag(FALSE);
    m_answerer.Answer<CChgAttrExDlg>(IDOK, [](CChgAttrExDlg& dialog) {
        EXPECT_EQ(dialog.GetLayerCode(), 3u);
        EXPECT_EQ(dialog.GetColorCode(), 1u);
        const int conditions[4] = {};
        const int changes[4] = {1, 0, 0, 0};
        const UINT codes[4] = {3, 1, 1, 1};
        dialog.OnBnClickedOk(conditions, changes, codes, codes, QStringLiteral("L3"), QStringLiteral("L4"),
                             CChgAttrExDlg::kSelectedData);
    });
    RunCommand();
    ASSERT_EQ(m_doc.OleDataIds().GetSize(), 1);
    EXPECT_EQ(m_doc.OleData(0)->LayerCode(), 4u);
    EXPECT_TRUE(m_doc.IsModified());
}

// A pen-type condition: kinds without a pen (dot marker, text, solid fill),
// OLE elements and pictures never qualify; a line of that pen type does.
TEST_F(ChangeAttributeTest, APenTypeConditionChangesOnlyElementsWithAPen)
{
    const UINT frame = m_doc.AddDrawData(MakeOutline(10));
    CHatchPaint fill;
    fill.SetHatchingPaint(frame, 0, CUIntArray(), 1, 1, 0);
    const UINT unchanged[] = {m_doc.AddDrawData(CDotMarker(5, 5, 1, 0.0, 1.0, 1, 1, 0)), AddText(),
                              m_doc.AddDrawData(fill)};
    const UINT ole = AddEmbeddedObject(m_doc, 1);
    const UINT picture = m_doc.AddDrawData(picturetest::MakePicture(4, 4, 24, 1000));
    ASSERT_NE(m_doc.PictureMap().PLookup(picture), nullptr);
    const UINT line = AddLine({0, 0, 10, 0});
    AttributeAnswer answer;
    answer.conditions[2] = 1;
    answer.changes[0] = 1;
    answer.changes[1] = 1;
    answer.newCodes[0] = 2;
    answer.newCodes[1] = 5;
    answer.target = CChgAttrExDlg::kAllData;
    AnswerOk(answer);
    RunCommand();
    for (UINT id : unchanged) {
        EXPECT_EQ(Element(id).LayerCode(), 1u) << id;
        EXPECT_EQ(Element(id).ColorCode(), 1u) << id;
    }
    EXPECT_EQ(m_doc.OleData(0)->LayerCode(), 1u) << ole;
    EXPECT_EQ((*m_doc.PictureMap().PLookup(picture))->LayerCode(), 1u);
    EXPECT_EQ(Element(line).LayerCode(), 2u);
    EXPECT_EQ(Element(line).ColorCode(), 5u);
}

// A line hatching answers the colour condition through its first hatch
// line, whatever its own colour; a text meets it by its own colour and
// takes the new layer and colour.
TEST_F(ChangeAttributeTest, AColourConditionReadsALineHatchingsFirstHatchLine)
{
    const UINT frame = m_doc.AddDrawData(MakeOutline(10));
    CDSlineArray hatchLines;
    hatchLines.Add(CDSline(0, 0, 10, 0, 1, 3, 1, 1, 0));
    CHatchSpaceArray spaces;
    spaces.Add(2.0);
    CHatchSpaceArray angles;
    angles.Add(45.0);
    const UINT hatching =
        m_doc.AddDrawData(CHatchValue(frame, 0, CUIntArray(), 1, 1, hatchLines, spaces, angles, 0));
    ASSERT_NE(hatching, 0u);
    const UINT text = AddText(3);
    const UINT otherColour = AddText(4);
    AttributeAnswer answer;
    answer.conditions[1] = 1;
    answer.conditionCodes[1] = 3;
    answer.changes[0] = 1;
    answer.changes[1] = 1;
    answer.newCodes[0] = 2;
    answer.newCodes[1] = 6;
    answer.target = CChgAttrExDlg::kAllData;
    AnswerOk(answer);
    RunCommand();
    EXPECT_EQ(Element(hatching).LayerCode(), 2u);
    EXPECT_EQ(Element(text).LayerCode(), 2u);
    EXPECT_EQ(Element(text).ColorCode(), 6u);
    EXPECT_EQ(Element(otherColour).LayerCode(), 1u);
}

// A selected compound figure gets the new layer only; its member, not
// selected, stays as it was.
TEST_F(ChangeAttributeTest, ACompoundFigureGetsOnlyTheNewLayer)
{
    const UINT member = AddLine({0, 0, 10, 0});
    const UINT figure = AddGroup({member});
    Select({figure});
    AttributeAnswer answer;
    answer.conditions[1] = 1;
    answer.conditionCodes[1] = 9;
    for (int i = 0; i < 4; ++i) {
        answer.changes[i] = 1;
    }
    answer.newCodes[0] = 3;
    answer.newCodes[1] = 5;
    answer.newCodes[2] = 2;
    answer.newCodes[3] = 2;
    AnswerOk(answer);
    RunCommand();
    EXPECT_EQ(Element(figure).LayerCode(), 3u);
    EXPECT_EQ(Element(figure).ColorCode(), 1u);
    EXPECT_EQ(Element(member).LayerCode(), 1u);
    EXPECT_EQ(Element(member).ColorCode(), 1u);
}

// All data: rounded polylines and hatching outlines stay where they are;
// a picture takes the new layer.
TEST_F(ChangeAttributeTest, AllDataLeavesRoundedPolylinesAndOutlinesUnchanged)
{
    const UINT frame = m_doc.AddDrawData(MakeOutline(10));
    ElementMap<CArcLine> arcLines;
    CArcLine rounded;
    rounded.ChangeLayerCode(1);
    arcLines[500] = rounded;
    m_doc.SetDrawDataMap(arcLines);
    const UINT picture = m_doc.AddDrawData(picturetest::MakePicture(4, 4, 24, 1000));
    const UINT line = AddLine({0, 0, 10, 0});
    AttributeAnswer answer;
    answer.changes[0] = 1;
    answer.newCodes[0] = 2;
    answer.target = CChgAttrExDlg::kAllData;
    AnswerOk(answer);
    RunCommand();
    const CCompoundCurve* outline = m_doc.DrawDataMap<CCompoundCurve>().PLookup(frame);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->LayerCode(), 1u);
    EXPECT_EQ(m_doc.DrawDataMap<CArcLine>().PLookup(500)->LayerCode(), 1u);
    EXPECT_EQ((*m_doc.PictureMap().PLookup(picture))->LayerCode(), 2u);
    EXPECT_EQ(Element(line).LayerCode(), 2u);
}

// OK with no switch on still takes one undo step; Cancel takes none,
// changes nothing and leaves nothing selected.
TEST_F(ChangeAttributeTest, OkTakesOneUndoStepAndCancelChangesNothing)
{
    const UINT line = m_doc.AddDrawData(CDSline(0, 0, 10, 0, 1, 3, 1, 1, 0));
    Select({line});
    const qsizetype before = m_doc.UndoCount();
    AnswerOk(AttributeAnswer{});
    RunCommand();
    EXPECT_EQ(m_doc.UndoCount(), before + 1);
    EXPECT_EQ(Element(line).ColorCode(), 3u);

    Select({line});
    m_answerer.Answer<CChgAttrExDlg>(IDCANCEL);
    RunCommand();
    EXPECT_EQ(m_doc.UndoCount(), before + 1);
    EXPECT_EQ(Element(line).ColorCode(), 3u);
}

}  // namespace edittest
