// The two real files hold one drawing in both forms; both must read to the
// same tables, assemblies and features.

#include "SxfTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct SampleCase {
    const char* name;
    SxfForm form;
    const char* file;
};

// GoogleTest builds a new fixture for each test, so the sample is read again every time and no
// test sees another's changes.
class SampleRead : public ::testing::TestWithParam<SampleCase> {
protected:
    void SetUp() override
    {
        std::optional<SxfDrawing> read = ReadThroughLibrary(GetParam().form, SamplePath(GetParam().file));
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on a
        // drawing having been read.
        ASSERT_TRUE(read.has_value());
        m_drawing = std::move(*read);
    }

    // Ordinals count from 0 within one type, in drawing order. The pointer refers into m_drawing
    // and lasts as long as the fixture leaves the assemblies alone; too high an ordinal gives
    // null.
    const SxfAssembly* Assembly(SxfAssemblyType type, int ordinal) const
    {
        for (const SxfAssembly& assembly : m_drawing.assemblies) {
            // The ordinal is lowered only when the type matches, because && stops before it
            // otherwise. Asking for curve 1 passes the first curve, bringing it down to 0, and
            // returns the second.
            if (assembly.type == type && ordinal-- == 0)
                return &assembly;
        }
        return nullptr;
    }

    // Collects the records of one kind across all assemblies, in drawing order. The pointers refer
    // into m_drawing, and the list is empty when the kind does not occur.
    template <class R>
    std::vector<const R*> All() const
    {
        std::vector<const R*> records;
        for (const SxfAssembly& assembly : m_drawing.assemblies) {
            for (const SxfFeature& feature : assembly.features) {
                if (const R* record = SxfFeatureIf<R>(feature))
                    records.push_back(record);
            }
        }
        return records;
    }

    SxfDrawing m_drawing;
};

TEST_P(SampleRead, TablesHoldElevenLayersThreeColoursTwoLineTypesFourWidthsOneFont)
{
    // Fatal on a wrong count, because front() and back() below need a list that is not empty.
    ASSERT_EQ(m_drawing.layers.size(), 11u);
    EXPECT_EQ(SxfText(m_drawing.layers.front().name), "D-TTL");
    EXPECT_EQ(SxfText(m_drawing.layers.back().name), "D-MTR-TXT");
    EXPECT_EQ(m_drawing.colours.size(), 3u);
    EXPECT_EQ(m_drawing.lineTypes.size(), 2u);
    EXPECT_EQ(m_drawing.widths.size(), 4u);
    ASSERT_EQ(m_drawing.fonts.size(), 1u);
    // The record's text is compared in CP932, so the literal is converted first.
    EXPECT_EQ(SxfText(m_drawing.fonts[0].name), Cp932("ＭＳ ゴシック"));
}

TEST_P(SampleRead, CompositeCurvesHoldOnePolylineEach)
{
    const SxfAssembly* first = Assembly(SxfAssemblyType::Curve, 0);
    const SxfAssembly* second = Assembly(SxfAssemblyType::Curve, 1);
    ASSERT_TRUE(first && second);
    // Finding no third curve fixes the number of curves at two.
    EXPECT_EQ(Assembly(SxfAssemblyType::Curve, 2), nullptr);
    for (const auto& [curve, colour] : {std::pair{first, 8}, std::pair{second, 2}}) {
        EXPECT_EQ(curve->curve.color, colour);
        EXPECT_EQ(curve->curve.line_width, 5);
        EXPECT_EQ(curve->curve.flag, 0);
        // Comparing the whole map also fails on a kind that should not be there, not just on a
        // wrong count.
        EXPECT_EQ(FeatureCounts(*curve), (std::map<std::string, int>{{"POLYLINE", 1}}));
    }
}

TEST_P(SampleRead, FiguresAndSheetHoldTheirFeatures)
{
    const SxfAssembly* background = Assembly(SxfAssemblyType::Figure, 0);
    const SxfAssembly* part1 = Assembly(SxfAssemblyType::Figure, 1);
    const SxfAssembly* part2 = Assembly(SxfAssemblyType::Figure, 2);
    const SxfAssembly* sheet = Assembly(SxfAssemblyType::Sheet, 0);
    ASSERT_TRUE(background && part1 && part2 && sheet);
    EXPECT_EQ(SxfText(background->figure.name), Cp932("$$ATRU$$1$$背景色$$色$$0_0_0"));
    EXPECT_EQ(background->figure.flag, 3);
    EXPECT_EQ(FeatureCounts(*background), (std::map<std::string, int>{{"EXTERNALLY_DEFINED_HATCH", 1}}));
    EXPECT_EQ(SxfText(part1->figure.name), Cp932("部分図-1"));
    EXPECT_EQ(part1->figure.flag, 1);
    // The linear dimensions counted here and in the second part figure are the ones the P21
    // callout test adds up to 126.
    EXPECT_EQ(FeatureCounts(*part1), (std::map<std::string, int>{{"LINE", 480}, {"POLYLINE", 64}, {"CIRCLE", 15},
        {"ARC", 17}, {"TEXT", 180}, {"LINEAR_DIMENSION", 93}, {"LABEL", 26}}));
    EXPECT_EQ(SxfText(part2->figure.name), Cp932("部分図-2"));
    EXPECT_EQ(FeatureCounts(*part2), (std::map<std::string, int>{{"LINE", 87}, {"POLYLINE", 48}, {"ARC", 4},
        {"TEXT", 102}, {"LINEAR_DIMENSION", 33}, {"LABEL", 5}}));
    EXPECT_EQ(sheet->sheet.type, 1);
    EXPECT_EQ(sheet->sheet.orient, 1);
    EXPECT_EQ(sheet->sheet.x, 841);
    EXPECT_EQ(sheet->sheet.y, 594);
    EXPECT_EQ(FeatureCounts(*sheet), (std::map<std::string, int>{{"TEXT", 31}, {"LINE", 14},
        {"FILL_AREA_STYLE_HATCHING", 1}, {"SFIG_LOCATE", 3}, {"ATTRIBUTE", 1}}));
}

TEST_P(SampleRead, KnownLineTextHatchingAndPlacement)
{
    const SxfAssembly* part1 = Assembly(SxfAssemblyType::Figure, 1);
    ASSERT_TRUE(part1);
    // Gives null if the figure's first feature is not a line, so this pins the order of the
    // features as well as their content.
    const Line_StructDF* line = SxfFeatureIf<Line_StructDF>(part1->features.front());
    ASSERT_TRUE(line);
    // As vectors, layer, colour, type and width appear together in one failure message.
    EXPECT_EQ(std::vector<int>({line->layer, line->color, line->type, line->line_width}), std::vector<int>({6, 2, 1, 3}));
    EXPECT_NEAR(line->start_x, 5742.068876, 1e-6);
    EXPECT_NEAR(line->start_y, 3336.521277, 1e-6);
    EXPECT_NEAR(line->end_x, 5742.068876, 1e-6);
    EXPECT_NEAR(line->end_y, 3149.521277, 1e-6);

    const Text_StructDF* sigma = nullptr;
    bool tableText = false;
    // There is no early exit, since two texts are sought in one pass: sigma keeps the last match,
    // while tableText stays true once set.
    for (const Text_StructDF* text : All<Text_StructDF>()) {
        if (SxfText(text->str) == Cp932("(σck=160kg/cm )"))
            sigma = text;
        tableText = tableText || SxfText(text->str) == Cp932("寸法表");
    }
    ASSERT_TRUE(sigma);
    EXPECT_NEAR(sigma->text_x, 1594.158254, 1e-6);
    EXPECT_NEAR(sigma->text_y, 3088.219469, 1e-6);
    EXPECT_NEAR(sigma->height, 70.0, 1e-6);
    EXPECT_NEAR(sigma->width, 560.0, 1e-6);
    EXPECT_EQ(sigma->b_pnt, 9);
    EXPECT_TRUE(tableText);

    const std::vector<const Fill_area_style_hatching_StructDF*> hatchings = All<Fill_area_style_hatching_StructDF>();
    ASSERT_EQ(hatchings.size(), 1u);
    EXPECT_EQ(hatchings[0]->out_id, 2);
    // The count must be right before the loop reads the three entries.
    ASSERT_EQ(hatchings[0]->number, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hatchings[0]->hatch_spacing[i], 3.0, 1e-6);
        EXPECT_NEAR(hatchings[0]->hatch_angle[i], 45.0, 1e-6);
    }
    EXPECT_NEAR(hatchings[0]->hatch_start_x[0], 377.498972, 1e-6);

    const Sfigloc_StructDF* placed = nullptr;
    // The sheet holds three placements, so the wanted one is found by the name of the figure it
    // places.
    for (const Sfigloc_StructDF* placement : All<Sfigloc_StructDF>()) {
        if (SxfText(placement->name) == Cp932("部分図-2"))
            placed = placement;
    }
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->ratio_x, 0.1, 1e-9);
    EXPECT_NEAR(placed->ratio_y, 0.1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BothForms, SampleRead,
    ::testing::Values(SampleCase{"Sfc", SxfForm::Sfc, "ezsxf_D0LS004Z.SFC"},
                      SampleCase{"P21", SxfForm::P21, "ezsxf_D0LS004Z.P21"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(SampleForms, ReadToTheSameFeatures)
{
    std::optional<SxfDrawing> sfc = ReadThroughLibrary(SxfForm::Sfc, SamplePath("ezsxf_D0LS004Z.SFC"));
    std::optional<SxfDrawing> p21 = ReadThroughLibrary(SxfForm::P21, SamplePath("ezsxf_D0LS004Z.P21"));
    ASSERT_TRUE(sfc && p21);
    // What the P21 form does not hold: the sheet's name, and auxiliary
    // lines that are not shown, which that file leaves out.
    for (SxfAssembly& assembly : sfc->assemblies) {
        // Cleared on the SFC side only, as the P21 side is expected to come without a name
        // already.
        assembly.sheet.name[0] = '\0';
        for (SxfFeature& feature : assembly.features) {
            // Gives null for features of other kinds, which stay as they are. The unboxed value is
            // taken by reference, so the change below lands in the drawing that is compared.
            if (auto* slot = std::get_if<SxfSlot<LinearDim_StructDF>>(&feature)) {
                LinearDim_StructDF& dimension = SxfUnbox(*slot);
                for (SxfAuxLine* aux : {&dimension.ho1, &dimension.ho2}) {
                    // The whole line goes back to its defaults, coordinates included, because a
                    // record read from P21 has nothing but defaults there. Lines with another flag
                    // are still compared in full.
                    if (aux->flag == 0)
                        *aux = SxfAuxLine{};
                }
            }
        }
    }
    EXPECT_EQ(DifferenceOf(*sfc, *p21), "");
}
