// The text re-edit as a user runs it: the command edits a text selected
// before at once, the value text of one dimension, or several texts, each
// of which takes only what the user changed in the dialog.
#include "core/dialogs/CJCharEditDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CJCharEdit.h"
#include "tests/plankeep/document/PropertySamples.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

inline constexpr UINT kReeditCommand = 42128;

CJChar TextOf(const QString& string, const CDPoint& point, double height, UINT layer, UINT charset)
{
    return CJChar(string, point, height, height * 0.8, height * 0.1, height * 0.2, 30.0, 10.0, 1, 1, FALSE, FALSE,
                  FALSE, layer, 1, 1, 0, charset, FALSE);
}

class JCharEditTest : public EditToolTest {
protected:
    CJCharEdit* Tool() const { return dynamic_cast<CJCharEdit*>(m_view->CurrentTool()); }
    CJChar Stored(UINT id) const
    {
        CJChar text;
        EXPECT_TRUE(m_doc.GetDrawData(id, text));
        return text;
    }
    void ExpectAnswered() const
    {
        EXPECT_TRUE(m_answerer.Failures().isEmpty()) << m_answerer.Failures().join(u'\n').toStdString();
    }

    ScriptedDialogAnswerer m_answerer;
};

}  // namespace

// A text selected before the command opens the dialog at once; OK after a
// new colour stores it as one undo step and the tool stays current.
TEST_F(JCharEditTest, OneSelectedTextOpensTheDialogAtOnce)
{
    const UINT id = m_doc.AddDrawData(TextOf(QStringLiteral("ABC"), CDPoint(5, 5), 3.0, 1, 128));
    const CJChar original = Stored(id);
    Select({id});
    const qsizetype before = m_doc.UndoCount();
    m_answerer.Answer<CJCharEditDlg>(IDOK, [this, id](CJCharEditDlg& dialog) {
        EXPECT_EQ(dialog.GetEdtChar(), Stored(id));
        dialog.ChangeColor(5);
        dialog.OnBnClickedOk();
    });
    Run(kReeditCommand);
    ExpectAnswered();
    CJChar expected(original);
    expected.ChangeColorCode(5);
    EXPECT_EQ(Stored(id), expected);
    EXPECT_EQ(m_doc.UndoCount(), before + 1);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_NE(Tool(), nullptr);
}

// One linear dimension: the dialog holds its value text and OK changes
// only that.
TEST_F(JCharEditTest, ADimensionGivesItsValueTextOnly)
{
    const UINT id =
        m_doc.AddDrawData(property_samples::MakeLineMeasure(0, 1, TextOf(QStringLiteral("10"), CDPoint(3, 6), 2.5, 1, 128)));
    CLineMeasure original;
    ASSERT_TRUE(m_doc.GetDrawData(id, original));
    const CJChar value = original.MeasureValue();
    Select({id});
    m_answerer.Answer<CJCharEditDlg>(IDOK, [&value](CJCharEditDlg& dialog) {
        EXPECT_EQ(dialog.GetEdtChar().CharData(), value.CharData());
        EXPECT_EQ(dialog.GetEdtChar().PtText(), value.PtText());
        dialog.ChangeString(QStringLiteral("10.5"));
        dialog.OnBnClickedOk();
    });
    Run(kReeditCommand);
    ExpectAnswered();
    CLineMeasure stored;
    ASSERT_TRUE(m_doc.GetDrawData(id, stored));
    EXPECT_EQ(stored.MeasureValue().CharData(), QStringLiteral("10.5"));
    EXPECT_EQ(stored.MeasureValue().PtText(), value.PtText());
    // With its old value text back, the dimension is the one stored before.
    CLineMeasure restored(stored);
    restored.ChangeMeasureValue(value);
    EXPECT_TRUE(restored == original);
}

// Only a circle selected: no dialog; the first click drops the circle,
// the second picks the text and opens the dialog with it.
TEST_F(JCharEditTest, AnotherKindOpensNoDialogAndTheNextClicksPick)
{
    const UINT circle = AddCircle(50, 50, 5);
    const CJChar text = TextOf(QStringLiteral("ABC"), CDPoint(0, 0), 5.0, 1, 128);
    CJChar upright(text);
    upright.ChangeRotAngle(0.0);
    upright.ChangeSlant(0.0);
    const UINT textId = m_doc.AddDrawData(upright);
    upright = Stored(textId);
    Select({circle});
    Run(kReeditCommand);
    EXPECT_TRUE(m_answerer.Shown().isEmpty());
    EXPECT_TRUE(Selected(circle));
    Script({{Act::click, {2, 2}}});
    EXPECT_FALSE(Selected(circle));
    EXPECT_TRUE(m_answerer.Shown().isEmpty());
    m_answerer.Answer<CJCharEditDlg>(IDCANCEL, [&upright](CJCharEditDlg& dialog) {
        EXPECT_EQ(dialog.GetEdtChar().CharData(), upright.CharData());
        EXPECT_EQ(dialog.GetEdtChar().PtText(), upright.PtText());
    });
    Script({{Act::click, {2, 2}}});
    ExpectAnswered();
    EXPECT_EQ(m_answerer.Shown().size(), 1);
    EXPECT_EQ(Stored(textId), upright);
    // Cancel ends the command.
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
}

// Two texts and a line: the dialog shows the first text of the tool's map
// with the string "　". A new colour reaches both, and each keeps its own
// string, place, rotation, slant, layer, sizes and character set; a
// character set chosen next reaches both too.
TEST_F(JCharEditTest, SeveralTextsTakeOnlyWhatTheUserChanged)
{
    const UINT smallId = m_doc.AddDrawData(TextOf(QStringLiteral("small"), CDPoint(0, 0), 3.0, 1, 128));
    const UINT largeId = m_doc.AddDrawData(TextOf(QStringLiteral("large"), CDPoint(40, 20), 7.0, 2, 0));
    const CJChar small = Stored(smallId);
    const CJChar large = Stored(largeId);
    const UINT line = AddLine({0, 50, 10, 50});
    CMap<UINT, UINT, CJChar, const CJChar&> order;
    order.InitHashTable(17);
    order[smallId] = small;
    order[largeId] = large;
    const CJChar first = order.PGetFirstAssoc()->value;

    Select({smallId, line, largeId});
    m_answerer.Answer<CJCharEditDlg>(IDOK, [&first](CJCharEditDlg& dialog) {
        EXPECT_EQ(dialog.GetEdtChar().CharData(), QStringLiteral("\u3000"));
        EXPECT_DOUBLE_EQ(dialog.GetEdtChar().Height(), first.Height());
        EXPECT_EQ(dialog.GetEdtChar().Charset(), first.Charset());
        dialog.ChangeColor(6);
        dialog.OnBnClickedOk();
    });
    Run(kReeditCommand);
    ExpectAnswered();
    for (const CJChar* own : {&small, &large}) {
        CJChar expected(*own);
        expected.ChangeColorCode(6);
        EXPECT_EQ(Stored(own == &small ? smallId : largeId), expected) << own->CharData().toStdString();
    }
    EXPECT_NE(Tool(), nullptr);

    Select({smallId, largeId});
    m_answerer.Answer<CJCharEditDlg>(IDOK, [](CJCharEditDlg& dialog) {
        dialog.ChangeCharset(1);
        dialog.OnBnClickedOk();
    });
    Run(kReeditCommand);
    ExpectAnswered();
    EXPECT_EQ(Stored(smallId).Charset(), 1u);
    EXPECT_EQ(Stored(largeId).Charset(), 1u);
    EXPECT_DOUBLE_EQ(Stored(largeId).RotAngle(), 30.0);
    EXPECT_DOUBLE_EQ(Stored(largeId).Slant(), 10.0);
    EXPECT_DOUBLE_EQ(Stored(largeId).Height(), 7.0);

    Select({smallId, largeId});
    m_answerer.Answer<CJCharEditDlg>(IDCANCEL);
    Run(kReeditCommand);
    ExpectAnswered();
    EXPECT_EQ(m_view->CurrentTool(), nullptr);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
}

}  // namespace edittest
