/*
 * Tests the texts that describe the document's current state (grid pitch, scale, layer name and
 * paper type) and the refresh of the property pane. The text getters take a string from the caller
 * and return whether they had something to write. The grid text is appended to that string, while
 * the others replace it. Grid values come from the profile, the scale and the layer name from the
 * current layer, so each test sets these up before it asks.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include "core/document/PropertyPane.h"

#include <vector>

TEST_F(DocumentTest, GridPitchDescriptionIsAppended)
{
    const QString grid = QStringLiteral("Grid Style");
    // Written before the document exists, so the values are there whether it reads them when it is
    // built or when it is asked.
    Profile::WriteProfileDouble(grid, QStringLiteral("PitchX"), 10.0);
    Profile::WriteProfileDouble(grid, QStringLiteral("PitchY"), 5.0);
    Profile::WriteProfileInt(grid, QStringLiteral("DivideX"), 2);
    Profile::WriteProfileInt(grid, QStringLiteral("DivideY"), 1);
    CVrdDoc doc;
    QString text = QStringLiteral("グリッド");
    EXPECT_TRUE(doc.GetCurrentGridPitch(text));
    // Each axis is shown as pitch/division, X before Y.
    EXPECT_EQ(text, QStringLiteral("グリッド(10/2, 5/1)"));
}

TEST_F(DocumentTest, NonPositiveGridPitchLeavesTheTextAlone)
{
    // One pitch of 0 is enough for the call to refuse and leave the text as it was.
    Profile::WriteProfileDouble(QStringLiteral("Grid Style"), QStringLiteral("PitchY"), 0.0);
    CVrdDoc doc;
    QString text = QStringLiteral("x");
    EXPECT_FALSE(doc.GetCurrentGridPitch(text));
    EXPECT_EQ(text, QStringLiteral("x"));
}

TEST_F(DocumentTest, ScaleTextFollowsTheCurrentLayersScale)
{
    struct Case {
        double layerScale;
        BOOL result;
        QString text;
    };
    const Case cases[] = {
        {50.0, TRUE, QStringLiteral("S=1/50")},
        {100.0, TRUE, QStringLiteral("S=1/100")},
        {0.4, FALSE, QStringLiteral("old")},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        const CDrawLayer layer(QStringLiteral("縮尺%1").arg(c.layerScale), TRUE, FALSE, c.layerScale);
        ASSERT_TRUE(doc.ChangeLayerData(2, layer));
        doc.SetLayerCode(2);
        QString text = QStringLiteral("old");
        EXPECT_EQ(doc.GetCurrentDrawScale(text), c.result) << c.layerScale;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(DocumentTest, LayerNameNeedsACodeInRange)
{
    struct Case {
        UINT layer;
        bool inTable;
        BOOL result;
        QString name;
    };
    const Case cases[] = {
        {0, true, FALSE, QStringLiteral("old")},
        {257, true, FALSE, QStringLiteral("old")},
        {5, true, TRUE, QStringLiteral("レイヤ5")},
        {5, false, TRUE, QString()},
    };
    for (const Case& c : cases) {
        CVrdDoc doc;
        if (!c.inTable) {
            CDrawLayerMap layers;
            ASSERT_TRUE(doc.GetLayerTable(layers));
            layers.RemoveKey(c.layer);
            doc.SetLayerTable(layers);
        }
        doc.SetLayerCode(c.layer);
        QString text = QStringLiteral("old");
        EXPECT_EQ(doc.GetCurrentLayerName(text), c.result) << c.layer;
        EXPECT_EQ(text, c.name) << c.layer;
    }
}

TEST_F(DocumentTest, PaperTypeTextIsTheSheetName)
{
    CVrdDoc doc;
    QString text = QStringLiteral("old");
    EXPECT_FALSE(doc.GetCurrentPaperType(text));
    doc.DrawingPaper().SetDrawingPaper(QStringLiteral("図面"), 3, 1);
    EXPECT_TRUE(doc.GetCurrentPaperType(text));
    EXPECT_EQ(text, QStringLiteral("Ａ３横"));
}

namespace {

// Records what the document asks of the pane, in order.
class RecordingPane : public PropertyPane {
public:
    std::vector<QString> calls;
    CVrdDoc* document = nullptr;

    void SetActiveDocument(CVrdDoc* doc) override
    {
        document = doc;
        calls.push_back(QStringLiteral("document"));
    }
    void UpdatePropWnd() override { calls.push_back(QStringLiteral("rebuild")); }
};

}  // namespace

TEST_F(DocumentTest, PropertyUpdateHandsThePaneThisDocumentBeforeTheRebuild)
{
    CVrdDoc doc;
    doc.UpdateProperty();
    RecordingPane pane;
    doc.SetPropertyPane(&pane);
    doc.UpdateProperty();
    EXPECT_EQ(pane.document, &doc);
    EXPECT_EQ(pane.calls, (std::vector<QString>{QStringLiteral("document"), QStringLiteral("rebuild")}));
}
