// Edits in the grid as the user makes them, and what they do to the drawing.

#include "tests/panes/PaneTestSupport.h"

#include "core/panes/CVrdPropFont.h"
#include "core/panes/CVrdPropPickers.h"
#include "core/widgets/VrdTabWidget.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/codes/FontFaceCollector.h"

#include <QSet>

namespace {

// Only what the tests vary is a parameter. Layer and colour stay 1, and direction 2 makes the
// vertical text that the face test needs.
CJChar Text(UINT basePoint, UINT direction, BOOL underline, UINT font = 1)
{
    return CJChar(QStringLiteral("文字"), CDPoint(0, 0), 4.0, 4.0, 1.0, 0.0, 0.0, 0.0, basePoint, direction, FALSE,
                  FALSE, underline, 1, 1, font, 0, 128, FALSE);
}

// Drop-down entries are chosen by their text, so the tests keep to colour codes and take the
// displayed name from the process-wide table, which the fixture has filled.
QString ColourName(UINT code)
{
    CDrawColor colour;
    CDrawCode::c_pCode->SearchColorData(code, colour);
    return colour.ColorShowName();
}

EnumeratedFont Face(const QString& name)
{
    EnumeratedFont entry;
    entry.font.SetFaceName(name);
    entry.font.lfCharSet = 128;
    return entry;
}

// Faces the font rows list instead of the installed ones.
class InjectedFaces {
public:
    // The lambda holds its own copy of the faces, so the list outlives the argument. SetFontSource
    // hands back the source it replaces, and the destructor restores that one even when an ASSERT
    // leaves the test early.
    explicit InjectedFaces(std::vector<EnumeratedFont> faces)
        : m_previous(CFontProp::SetFontSource([faces]() { return faces; }))
    {
    }
    ~InjectedFaces() { CFontProp::SetFontSource(m_previous); }

private:
    CFontComboBox::FontSource m_previous;
};

}  // namespace

TEST_F(PaneTest, TypedTextsThatAreNoChoiceTakeTheFirstChoiceButLeaveTheUnderline)
{
    // Starts from base point 5, direction 2 and underline on, so a fall back to choice 1 is
    // visible in the first two rows, and an underline that stays on shows that the third was
    // refused.
    const UINT id = AddAndSelect(m_doc, Text(5, 2, TRUE));
    ShowPane();
    // Counted after the text is added, so the difference below comes from the pane's edits alone.
    const qsizetype undoSteps = m_doc.UndoCount();

    Type(53, QStringLiteral("abc"));
    EXPECT_EQ(m_doc.GetObjBasePt(), 1u);
    Type(54, QStringLiteral("abc"));
    EXPECT_EQ(m_doc.GetObjDirect(), 1u);
    Type(57, QStringLiteral("abc"));
    EXPECT_TRUE(m_doc.GetObjUndLn());
    // Base point and direction were edits; the refused underline was none.
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 2);
    // The edits must leave the same element selected, or the later ones would have had no target.
    EXPECT_TRUE(m_doc.IsDataSelected(id));
}

TEST_F(PaneTest, ChoosingItalicOrStandardSetsTheSlant)
{
    AddAndSelect(m_doc, Text(1, 1, FALSE));
    ShowPane();
    Choose(56, QStringLiteral("斜体"));
    EXPECT_TRUE(m_doc.GetObjItalic());
    // The row is looked up again after the edit, so the mark has to be on the row the grid holds
    // now.
    EXPECT_TRUE(Row(56)->IsModified());
    Choose(56, QStringLiteral("標準"));
    EXPECT_FALSE(m_doc.GetObjItalic());
}

TEST_F(PaneTest, AVerticalTextListsFacesWithoutTheMarkAndStoresTheChosenOneWithIt)
{
    // A leading @ marks the vertical variant of a face on Windows. These three faces must give two
    // entries, since both Gothic names become the same text once the mark is gone.
    InjectedFaces faces({Face(QStringLiteral("ＭＳ ゴシック")), Face(QStringLiteral("@ＭＳ ゴシック")),
                         Face(QStringLiteral("@ＭＳ 明朝"))});
    // Only the horizontal face and one vertical face are in the table.
    CDrawCode::c_pCode->InitializeFontsTable();
    CDrawFont gothic;
    gothic.SetDrawFont(QStringLiteral("@ＭＳ ゴシック"), CUIntArray(), 128);
    CDrawCode::c_pCode->AddFontsData(gothic);
    // The face was added to the process-wide table, so it is passed on to the document before a
    // text uses its code.
    m_doc.UpdateFontsTableGlobalToDoc();
    const UINT gothicCode = CDrawCode::c_pCode->SearchFontsCode(QStringLiteral("@ＭＳ ゴシック"));
    ASSERT_NE(gothicCode, 0u);
    // Code 0 means that the face is not in the table. Checking it first makes the nonzero code
    // further down proof that the choice added the face.
    ASSERT_EQ(CDrawCode::c_pCode->SearchFontsCode(QStringLiteral("@ＭＳ 明朝")), 0u);
    const UINT id = AddAndSelect(m_doc, Text(1, 2, FALSE, gothicCode));
    ShowPane();

    auto* font = dynamic_cast<CFontProp*>(Row(18));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Options(), QStringList({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")}));

    Choose(18, QStringLiteral("ＭＳ 明朝"));
    const UINT minchoCode = CDrawCode::c_pCode->SearchFontsCode(QStringLiteral("@ＭＳ 明朝"));
    EXPECT_NE(minchoCode, 0u);
    CJChar text;
    ASSERT_TRUE(m_doc.GetDrawData(id, text));
    // The unmarked name was chosen, yet the text must hold the code of the name with the mark.
    EXPECT_EQ(text.FontCode(), minchoCode);
    // Paints the rows at once, so the value read next is the one left after drawing, still without
    // the mark.
    Grid().Tree()->viewport()->repaint();
    EXPECT_EQ(Row(18)->GetValue().toString(), QStringLiteral("ＭＳ 明朝"));
}

TEST_F(PaneTest, ANewColourForASelectedLineIsOneUndoStep)
{
    const UINT id = AddAndSelect(m_doc, CDSline(0, 0, 10, 0, 1, 2, 1, 1, 0));
    // Cleared after the line is added, so a set flag below can only come from the colour edit.
    m_doc.SetModifiedFlag(FALSE);
    ShowPane();
    const qsizetype undoSteps = m_doc.UndoCount();

    // Row 9 is the colour of the selected element, whereas row 2 in the next test is the current
    // colour for new input.
    Choose(9, ColourName(5));
    CDSline line;
    ASSERT_TRUE(m_doc.GetDrawData(id, line));
    EXPECT_EQ(line.ColorCode(), 5u);
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_EQ(m_doc.UndoCount(), undoSteps + 1);

    m_doc.DataUndo();
    // The earlier copy does not follow the undo, so the line is fetched again; a single undo must
    // bring colour 5 back to 2.
    ASSERT_TRUE(m_doc.GetDrawData(id, line));
    EXPECT_EQ(line.ColorCode(), 2u);
}

TEST_F(PaneTest, ANewCurrentColourTakesNoUndoStep)
{
    m_doc.SetModifiedFlag(FALSE);
    ShowPane();
    Choose(2, ColourName(4));
    EXPECT_EQ(m_doc.ColorCode(), 4u);
    EXPECT_EQ(m_doc.UndoCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PaneTest, ANameThatIsNoCodeChangesNothing)
{
    m_doc.SetColorCode(3);
    // Tries the refusal on two routes: here on a property object directly, and below through the
    // grid's change handler. Choose cannot be used, since it fails on a text that the drop-down
    // lacks.
    CPenColProp current(QStringLiteral("線色"), QStringLiteral("無い色"), QString(), 2);
    current.SetPropValueToDoc(&m_doc, 2);
    EXPECT_EQ(m_doc.ColorCode(), 3u);

    const UINT id = AddAndSelect(m_doc, CDSline(0, 0, 10, 0, 1, 2, 1, 1, 0));
    ShowPane();
    Row(9)->SetEditedValue(QStringLiteral("無い色"));
    Grid().OnPropertyChanged(Row(9));
    CDSline line;
    ASSERT_TRUE(m_doc.GetDrawData(id, line));
    EXPECT_EQ(line.ColorCode(), 2u);
    // Zero although a line was added: AddDrawData takes no undo step of its own, and the refused
    // name must not take one either.
    EXPECT_EQ(m_doc.UndoCount(), 0);
}

TEST_F(PaneTest, ValuesSetFromCodeAreNoEdits)
{
    ShowPane();
    // Row 21 is the X coordinate. A value set by the program only shows in the row, while a typed
    // one also fixes the coordinate in the document and marks the row, again without an undo step.
    m_pane.ChangePropertyValue(21, 12.5);
    EXPECT_EQ(Row(21)->GetValue(), QVariant(12.5));
    EXPECT_FALSE(Row(21)->IsModified());
    EXPECT_FALSE(m_doc.IsChangeCoordX());

    Type(21, QStringLiteral("30"));
    EXPECT_TRUE(m_doc.IsChangeCoordX());
    EXPECT_DOUBLE_EQ(m_doc.GetFixCoordX(), 30.0);
    EXPECT_TRUE(Row(21)->IsModified());
    EXPECT_EQ(m_doc.UndoCount(), 0);
}

TEST_F(PaneTest, ATypedRadiusRedrawsTheCircleOnTheScreen)
{
    VrdTabWidget window(&m_doc, &m_pane, nullptr);
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Selected once the view has started, which empties the selection.
    const UINT id = AddAndSelect(m_doc, CDCircle(CDPoint(21000, 14850), 2000, 1, 1, 1, 1, 0));
    ShowPane();
    CVrdView& view = window.ViewWidget(0)->View();
    view.Invalidate();
    auto rgb = [](COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); };
    const QSet<QRgb> plain{rgb(m_doc.PaperColor()), rgb(m_doc.GridsColor()), rgb(m_doc.BkGndColor()),
                           rgb(m_doc.ShdowColor()), rgb(m_doc.FrameColor())};
    // The pixels of the drawing's elements in what the window shows, as its
    // own paints left it.
    auto countInk = [&]() {
        // Delivers the pending paints before counting. Nothing invalidates the view after the
        // radius is typed, so the second count grows only if the edit itself asks for a redraw.
        QApplication::processEvents();
        int pixels = 0;
        const QImage& screen = view.Screen();
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                pixels += plain.contains(screen.pixel(x, y) | 0xFF000000u) ? 0 : 1;
            }
        }
        return pixels;
    };
    const int before = countInk();
    ASSERT_GT(before, 0);

    Type(35, QStringLiteral("6000"));
    CDCircle circle;
    ASSERT_TRUE(m_doc.GetDrawData(id, circle));
    EXPECT_DOUBLE_EQ(circle.Radius(), 6000.0);
    // Three times the radius: about three times the outline's pixels.
    EXPECT_GT(countInk(), before * 2);
}
