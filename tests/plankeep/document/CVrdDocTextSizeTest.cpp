/*
 * Runs ChangeJCharSize on documents that hold eight elements with text. TextDoc creates the
 * elements while it is constructed and keeps their IDs, and its Height finds the text height
 * whichever class carries it. The first test applies a table of ratios, layers and selection
 * settings and compares all eight heights; the second checks that other text properties follow
 * while the text point stays.
 */
#include "tests/plankeep/document/PropertySamples.h"

#include <cmath>
#include <limits>

// Texts, and the value texts of dimensions and leaders, are scaled about
// their own text points; the layer and the selected-only switch choose
// which take part. Draw elements and the modified flag are the caller's.

using namespace property_samples;

namespace {

// Texts start 4 mm high at x = 7 on layers 3 and 4.
struct TextDoc {
    // The document must stay the first member: members are initialised in declaration order, and
    // the IDs below come from calls on it.
    CVrdDoc doc;
    // This text and the next are alike in all but their ID, so only the selection can make their
    // heights differ.
    UINT selectedText = doc.AddDrawData(MakeText(7, 3));
    UINT text = doc.AddDrawData(MakeText(7, 3));
    UINT otherLayerText = doc.AddDrawData(MakeText(7, 4));
    UINT lineDimension = doc.AddDrawData(MakeLineMeasure(0, 3, MakeText(7, 3)));
    UINT angleDimension = doc.AddDrawData(MakeAngleMeasure(0, 3, MakeText(7, 3)));
    UINT radiusDimension = doc.AddDrawData(MakeRadiusMeasure(0, 4, MakeText(7, 4)));
    UINT diameterDimension = doc.AddDrawData(MakeDiametMeasure(0, 3, MakeText(7, 3)));
    UINT leader = doc.AddDrawData(MakeLeader(0, 3, MakeText(7, 3)));

    // The height of the element's text or value text.
    double Height(UINT id) const
    {
        const CFigureData* e = doc.GetDrawData(id);
        if (auto* t = dynamic_cast<const CJChar*>(e)) {
            return t->Height();
        }
        if (auto* m = dynamic_cast<const CLineMeasure*>(e)) {
            return m->MeasureValue().Height();
        }
        if (auto* m = dynamic_cast<const CAngleMeasure*>(e)) {
            return m->MeasureValue().Height();
        }
        if (auto* m = dynamic_cast<const CRadiusMeasure*>(e)) {
            return m->MeasureValue().Height();
        }
        if (auto* m = dynamic_cast<const CDiametMeasure*>(e)) {
            return m->MeasureValue().Height();
        }
        // A leader is the one class of TextDoc not handled above. The cast is to a reference, so
        // another class would throw std::bad_cast instead of giving null.
        return dynamic_cast<const CDrawerLine&>(*e).DrawerValue().Height();
    }
};

}  // namespace

TEST_F(DocumentTest, TextSizesFollowTheRatioOnTheChosenLayer)
{
    // NaN compares false with every number, so a check such as ratio <= 0 would let it through; it
    // has to be turned away explicitly.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double ratio;
        UINT layer;
        BOOL selectedOnly;
        // selected text, text, other-layer text, line, angle, radius (other layer), diameter, leader
        double heights[8];
    };
    // Layer 0 stands for every layer. In the first row 4 x 0.5 = 2 on layer 3, while the two
    // elements on layer 4, at indexes 2 and 5, keep 4. With selected only, just the first text
    // becomes 4 x 2 = 8.
    const Case cases[] = {
        {"halved on layer 3", 0.5, 3, FALSE, {2, 2, 4, 2, 2, 4, 2, 2}},
        {"every layer", 0.5, 0, FALSE, {2, 2, 2, 2, 2, 2, 2, 2}},
        {"selected only", 2.0, 3, TRUE, {8, 4, 4, 4, 4, 4, 4, 4}},
        {"layer without texts", 0.5, 9, FALSE, {4, 4, 4, 4, 4, 4, 4, 4}},
        {"zero ratio", 0.0, 0, FALSE, {4, 4, 4, 4, 4, 4, 4, 4}},
        {"negative ratio", -1.0, 0, FALSE, {4, 4, 4, 4, 4, 4, 4, 4}},
        {"not a number", nan, 0, FALSE, {4, 4, 4, 4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        // Each case gets a new document, otherwise the ratios would multiply from row to row.
        TextDoc t;
        t.doc.SetSelectDataID(t.selectedText);
        t.doc.SetModifiedFlag(FALSE);
        t.doc.ChangeJCharSize(c.ratio, c.layer, c.selectedOnly);
        // The order has to match the heights columns of the table.
        const UINT ids[8] = {t.selectedText, t.text, t.otherLayerText, t.lineDimension,
                             t.angleDimension, t.radiusDimension, t.diameterDimension, t.leader};
        for (int i = 0; i < 8; ++i) {
            EXPECT_DOUBLE_EQ(t.Height(ids[i]), c.heights[i]) << c.what << ", element " << i;
        }
        EXPECT_FALSE(t.doc.IsModified()) << c.what;
    }
}

TEST_F(DocumentTest, ScaledTextKeepsItsPointAndScalesWidthAndSpacing)
{
    TextDoc t;
    t.doc.ChangeJCharSize(0.5, 3, FALSE);
    CJChar text;
    ASSERT_TRUE(t.doc.GetDrawData(t.text, text));
    // Only sizes shrink; the point stays at (7, 0). Width and spacing are halved with the height,
    // which keeps the proportions of the text, and the leader's value text behaves the same way.
    EXPECT_EQ(text.PtText(), CDPoint(7, 0));
    EXPECT_DOUBLE_EQ(text.Width(), 2.0);
    EXPECT_DOUBLE_EQ(text.Space(), 0.5);
    CDrawerLine leader;
    ASSERT_TRUE(t.doc.GetDrawData(t.leader, leader));
    EXPECT_EQ(leader.DrawerValue().PtText(), CDPoint(7, 0));
    EXPECT_DOUBLE_EQ(leader.DrawerValue().Width(), 2.0);
}
