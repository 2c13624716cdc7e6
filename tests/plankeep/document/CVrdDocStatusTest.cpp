#include "tests/plankeep/document/DocumentTestSupport.h"

TEST_F(DocumentTest, GridPitchDescriptionIsAppended)
{
    const QString grid = QStringLiteral("Grid Style");
    Profile::WriteProfileDouble(grid, QStringLiteral("PitchX"), 10.0);
    Profile::WriteProfileDouble(grid, QStringLiteral("PitchY"), 5.0);
    Profile::WriteProfileInt(grid, QStringLiteral("DivideX"), 2);
    Profile::WriteProfileInt(grid, QStringLiteral("DivideY"), 1);
    CVrdDoc doc;
    QString text = QStringLiteral("グリッド");
    EXPECT_TRUE(doc.GetCurrentGridPitch(text));
    EXPECT_EQ(text, QStringLiteral("グリッド(10/2, 5/1)"));
}

TEST_F(DocumentTest, NonPositiveGridPitchLeavesTheTextAlone)
{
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
        BOOL result;
    };
    for (const Case& c : {Case{0, FALSE}, Case{257, FALSE}, Case{5, TRUE}}) {
        CVrdDoc doc;
        doc.SetLayerCode(c.layer);
        QString text;
        EXPECT_EQ(doc.GetCurrentLayerName(text), c.result) << c.layer;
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
