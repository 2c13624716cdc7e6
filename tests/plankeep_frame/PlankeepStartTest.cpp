/*
 * Checks the start-up code that fills the process-wide code tables and registers the drawing
 * template. InitFontCodeTable takes a font source, a function that lists the installed faces, and
 * adds faces to the font table according to the profile's string style; the tests pass made-up
 * lists, so the fonts of the machine play no part. InitPlankeepDLL adds one template and fills the
 * layer, group and arrow tables, but leaves the font table empty. Each test holds a
 * CodeTablesGuard, because the tables are shared through CDrawCode::c_pCode.
 */
#include "core/frame/PlankeepStart.h"

#include "core/document/CVrdDoc.h"
#include "core/frame/CVrdFrame.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/CException.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

EnumeratedFont Face(const QString& name)
{
    EnumeratedFont entry;
    entry.font.SetFaceName(name);
    entry.font.lfCharSet = 128;
    return entry;
}

CFontComboBox::FontSource SourceOf(const QStringList& names)
{
    // The names are captured by value, so the source stays usable after the caller's list is gone.
    return [names] {
        std::vector<EnumeratedFont> fonts;
        for (const QString& name : names) {
            fonts.push_back(Face(name));
        }
        return fonts;
    };
}

// The font table's faces in code order.
QStringList TableFaces()
{
    QStringList faces;
    CDrawFont font;
    // Codes start at 1 and the loop ends at the first one not found, so an empty table gives an
    // empty list.
    for (UINT code = 1; CDrawCode::c_pCode->SearchFontsData(code, font); ++code) {
        faces << font.FontFaceName();
    }
    return faces;
}

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kMincho = QStringLiteral("ＭＳ 明朝");
// A leading @ marks the variant of a face for vertical writing, and it counts as a face of its
// own.
const QString kVGothic = QStringLiteral("@ＭＳ ゴシック");
const QString kVMincho = QStringLiteral("@ＭＳ 明朝");
const QString kAlpha = QStringLiteral("Alpha");

struct FontCase {
    const char* name;
    QStringList installed;
    // With 1 the user's face is added under its own name, with 2 under the name with @ in front; 3
    // adds none.
    int direct;
    QString profileFace;  // empty: the profile's default
    QStringList expected;
};

class FontCodeTableTest : public ::testing::TestWithParam<FontCase> {
protected:
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
};

}  // namespace

TEST_P(FontCodeTableTest, AddsTheStandardFacesInOrderThenTheUsersFace)
{
    const FontCase& c = GetParam();
    const QString section = QStringLiteral("String Style");
    Profile::WriteProfileInt(section, QStringLiteral("Direct"), c.direct);
    // An empty face writes no profile entry at all, which leaves InitFontCodeTable with its
    // default.
    if (!c.profileFace.isEmpty()) {
        Profile::WriteProfileString(section, QStringLiteral("FontFaceName"), c.profileFace);
    }
    InitFontCodeTable(SourceOf(c.installed));
    EXPECT_EQ(TableFaces(), c.expected);
}

// The standard faces keep a fixed order, whatever the order of the installed list: the second case
// lists them backwards and expects the same result. A face that is not installed is left out and
// the others close up, so in the fourth case the vertical Mincho face gets code 1. "Beta" is asked
// for there but not listed, so it is not added either.
INSTANTIATE_TEST_SUITE_P(
    Faces, FontCodeTableTest,
    ::testing::Values(
        FontCase{"DefaultFaceIsNotAddedTwice", {kAlpha, kGothic, kMincho, kVGothic, kVMincho}, 1, {},
                 {kGothic, kMincho, kVGothic, kVMincho}},
        FontCase{"HorizontalUserFace", {kVMincho, kVGothic, kMincho, kGothic, kAlpha}, 1, kAlpha,
                 {kGothic, kMincho, kVGothic, kVMincho, kAlpha}},
        FontCase{"VerticalUserFace", {kGothic, kMincho, kVGothic, kVMincho, kAlpha, QStringLiteral("@Alpha")}, 2,
                 kAlpha, {kGothic, kMincho, kVGothic, kVMincho, QStringLiteral("@Alpha")}},
        FontCase{"MissingFacesAreSkipped", {kAlpha, kVMincho}, 1, QStringLiteral("Beta"), {kVMincho}},
        FontCase{"OtherDirectAddsNoUserFace", {kAlpha}, 3, kAlpha, {}}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST(FontCodeTableDefaults, TheTableKeepsWhatItHeldWhenNoFaceIsListed)
{
    CodeTablesGuard tables;
    Profile::MemoryProfile profile;
    CDrawFont kept;
    CUIntArray charsets;
    charsets.Add(128);
    ASSERT_TRUE(kept.SetDrawFont(QStringLiteral("Kept"), charsets, 128));
    ASSERT_EQ(CDrawCode::c_pCode->AddFontsData(kept), 1u);
    // The list offers neither a standard face nor the profile's default, so there is nothing to
    // add, and the entry made above must survive at code 1.
    InitFontCodeTable(SourceOf({kAlpha}));
    EXPECT_EQ(TableFaces(), QStringList{QStringLiteral("Kept")});
}

TEST(PlankeepStart, AddsTheDrawingTemplateAndFillsTheCodeTables)
{
    CodeTablesGuard tables;
    std::vector<DrawingTemplate> templates;
    InitPlankeepDLL(&templates);
    ASSERT_EQ(templates.size(), 1u);
    // Refers into the vector, so nothing may be added to `templates` while it is in use; the last
    // call below passes null instead.
    const DrawingTemplate& drawing = templates.front();
    EXPECT_EQ(drawing.resourceId, 2016u);
    EXPECT_EQ(drawing.containerResourceId, 2146u);
    EXPECT_EQ(drawing.GetDocString(DrawingTemplate::docName), QStringLiteral("新規図面"));
    EXPECT_EQ(drawing.GetDocString(DrawingTemplate::filterName), QStringLiteral("Orvix Files (*.vrd)"));
    EXPECT_EQ(drawing.GetDocString(DrawingTemplate::filterExt), QStringLiteral(".vrd"));
    EXPECT_EQ(drawing.documentClass, RUNTIME_CLASS(CVrdDoc));
    ASSERT_TRUE(drawing.makeFrame);

    CDrawLayer layer;
    EXPECT_TRUE(CDrawCode::c_pCode->SearchLayerData(256, layer));
    EXPECT_FALSE(CDrawCode::c_pCode->IsEmptyGroupTable());
    EXPECT_FALSE(CDrawCode::c_pCode->IsEmptyArrowTable());
    // The faces come from InitFontCodeTable, a separate step that needs a font source.
    EXPECT_TRUE(CDrawCode::c_pCode->IsEmptyFontsTable());

    // The template list is required: a null pointer raises an exception.
    EXPECT_THROW(InitPlankeepDLL(nullptr), CInvalidArgException);
}
