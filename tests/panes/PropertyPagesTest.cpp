// The rows each selection shows, and where the grid's contents come from.

#include "tests/panes/PaneTestSupport.h"

#include "core/panes/CVrdPropFont.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CDotMarker.h"

#include <functional>

namespace {

// Runs 10 to the right and 5 up from (x, 0), so Line(3) has start X 3, end X 13 and end Y 5.
CDSline Line(double x, UINT layer = 1)
{
    return CDSline(x, 0, x + 10, 5, layer, 2, 1, 1, 0);
}

// Takes colour 1 where Line takes 2, so a selection of both differs in colour as well as in type.
CJChar Text(UINT layer = 1)
{
    return CJChar(QStringLiteral("文字"), CDPoint(0, 0), 4.0, 4.0, 1.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE,
                  layer, 1, 1, 0, 128, FALSE);
}

// One row of the table: a label for failure messages, a function that fills and selects in the
// document, and the expected text in the format of Layout().
struct PageCase {
    const char* selection;
    std::function<void(CVrdDoc&)> select;
    const char* layout;
};

// PaneTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PropertyPagesTest : public PaneTest, public ::testing::WithParamInterface<PageCase> {};

}  // namespace

TEST_P(PropertyPagesTest, EachSelectionShowsItsRowsInOrder)
{
    const PageCase& page = GetParam();
    // The selection is made before the pane is attached, so UpdateProperty builds the page for it.
    // The pane need not be shown, as Layout() reads the rows and not the screen.
    page.select(m_doc);
    m_doc.SetPropertyPane(&m_pane);
    m_doc.UpdateProperty();
    EXPECT_EQ(Layout(), QString::fromUtf8(page.layout)) << page.selection;
}

// Tests are named by index, case0 onwards, because the labels contain spaces, which test names do
// not allow.
INSTANTIATE_TEST_SUITE_P(
    Pages, PropertyPagesTest,
    ::testing::Values(
        PageCase{"nothing", [](CVrdDoc&) {}, "属性:2,3,4,6,7 | 幾何要素:21,22,23,24"},
        PageCase{"one line", [](CVrdDoc& doc) { AddAndSelect(doc, Line(0)); },
                 "属性:8,9,16,17,19,20 | 幾何要素:25,32,33,34"},
        PageCase{"one text", [](CVrdDoc& doc) { AddAndSelect(doc, Text()); },
                 "属性:8,9,18 | 幾何要素:49,50,51,52,53,54,56,55,57"},
        PageCase{"one dot marker", [](CVrdDoc& doc) { AddAndSelect(doc, CDotMarker(5, 5, 1, 0.0, 1.0, 1, 1, 0)); },
                 ""},
        PageCase{"one compound figure",
                 [](CVrdDoc& doc) {
                     // The figure refers to its members by id, so the line must be in the document
                     // first. Only the figure is selected, and the expected page equals the one
                     // for nothing selected.
                     CUIntArray members;
                     members.Add(doc.AddDrawData(Line(0)));
                     CCompFigure figure;
                     figure.SetCompFigure(QStringLiteral("f"), members, 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
                     AddAndSelect(doc, figure);
                 },
                 "属性:2,3,4,6,7 | 幾何要素:21,22,23,24"},
        PageCase{"several elements",
                 [](CVrdDoc& doc) {
                     // AddAndSelect adds to the selection, so both elements end up in it. The
                     // expected rows join the first groups of both pages, 8,9,16,17,19,20 and
                     // 8,9,18, in numeric order, and the geometry group is left out.
                     AddAndSelect(doc, Line(0, 1));
                     AddAndSelect(doc, Text(2));
                 },
                 "属性:8,9,16,17,18,19,20"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(PaneTest, CaptionsDescriptionsAndValuesComeFromTheDocument)
{
    m_doc.SetPropertyPane(&m_pane);
    m_doc.UpdateProperty();
    struct Expected {
        DWORD id;
        const char* caption;
    };
    for (const Expected& row : {Expected{21, "Ｘ座標"}, Expected{22, "Ｙ座標"}, Expected{23, "長さ"},
                                Expected{24, "角度"}}) {
        ASSERT_NE(Row(row.id), nullptr) << row.id;
        EXPECT_EQ(Row(row.id)->GetName(), QString::fromUtf8(row.caption));
        EXPECT_EQ(Row(row.id)->GetValue(), QVariant(0.0));
    }
    QString colour;
    // The expected text is asked from the document, so the check does not depend on which colour a
    // new drawing starts with.
    m_doc.GetCurrentColCode(colour);
    EXPECT_EQ(Row(2)->GetValue().toString(), colour);

    const UINT id = AddAndSelect(m_doc, Line(3));
    m_doc.UpdateProperty();
    EXPECT_EQ(Row(25)->GetName(), QStringLiteral("起点Ｘ座標"));
    EXPECT_EQ(Row(25)->GetValue(), QVariant(3.0));
    EXPECT_EQ(Row(34)->GetValue(), QVariant(5.0));
    EXPECT_EQ(Row(19)->GetDescription(), QStringLiteral("線分起点側の矢印を指定します"));
    // Making a row current is what brings its description into the grid's text area.
    Grid().Tree()->setCurrentItem(Row(25));
    EXPECT_TRUE(Grid().DescriptionText().contains(QStringLiteral("線分の起点Ｘ座標を指定します")));
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);
    EXPECT_TRUE(m_doc.IsDataSelected(id));
}

TEST_F(PaneTest, SeveralElementsShowALayerOnlyWhenTheyShareIt)
{
    struct Case {
        UINT secondLayer;
        bool named;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        // A document for each case, so the lines selected in the first do not count in the second.
        CVrdDoc doc;
        doc.OnNewDocument();
        AddAndSelect(doc, Line(0, 1));
        AddAndSelect(doc, Line(20, c.secondLayer));
        doc.SetPropertyPane(&m_pane);
        doc.UpdateProperty();
        CDrawLayer layer;
        doc.SearchLayerData(1, layer);
        // Both lines on layer 1 show that layer's name in row 8; layers 1 and 2 leave the value
        // empty.
        EXPECT_EQ(Row(8)->GetValue().toString(), c.named ? layer.LayerName() : QString()) << c.secondLayer;
        // This document ends with the loop body while the pane lives on, so the link is cut on
        // both sides and the rows are dropped first.
        doc.SetPropertyPane(nullptr);
        m_pane.SetActiveDocument(nullptr);
        m_pane.ClearPropWnd();
    }
}

TEST_F(PaneTest, ClearingTheDocumentLeavesTheGridEmptyUntilTheNextUpdate)
{
    m_pane.SetActiveDocument(&m_doc);
    // Setting the document builds no rows; they appear with UpdatePropWnd, as the two groups of
    // the page for nothing selected.
    EXPECT_EQ(Grid().GetPropertyCount(), 0);
    m_pane.UpdatePropWnd();
    EXPECT_EQ(Grid().GetPropertyCount(), 2);
    m_pane.ClearPropWnd();
    EXPECT_EQ(Grid().GetPropertyCount(), 0);
    m_pane.SetActiveDocument(nullptr);
    // Without a document an update must leave the grid empty.
    m_pane.UpdatePropWnd();
    EXPECT_EQ(Grid().GetPropertyCount(), 0);
}
