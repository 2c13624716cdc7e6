// A hand-made record of every kind, written in either form, reads back equal.

#include "SxfTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// N is deduced from the field, so the text is fitted to that field's own size. A failed
// ASSERT_TRUE leaves only this helper: the test is marked as failed, but the caller goes on
// filling its record.
template <size_t N>
void Set(char (&field)[N], const char* utf8)
{
    ASSERT_TRUE(SxfSetText(field, Cp932(utf8)));
}

// Works on any record that has these four fields. Callers pass a colour where one record should
// differ from its neighbours, as the circle does with 17.
template <class R>
void Codes(R& r, int colour = 2)
{
    r.layer = 1;
    r.color = colour;
    r.type = 16;
    r.line_width = 4;
}

// All seven measurements differ from one another, so a writer or reader that mixes up two of them
// produces a visible difference instead of an equal record.
SxfTextBlock Block(const char* utf8, int basePoint)
{
    SxfTextBlock text;
    text.font = 1;
    Set(text.str, utf8);
    text.text_x = 120.5;
    text.text_y = -40.25;
    text.height = 3.5;
    text.width = 14.0;
    text.spc = 0.5;
    text.angle = 15.0;
    text.slant = 5.0;
    text.b_pnt = basePoint;
    text.direct = 1;
    return text;
}

// The same x goes in three times, paired with 0, 1 and 9: Aux(0, 40) gives {0, 40, 0, 40, 1, 40,
// 9}. The numbers are filled in even when the flag is 0.
SxfAuxLine Aux(int flag, double x)
{
    return SxfAuxLine{flag, x, 0.0, x, 1.0, x, 9.0};
}

// Only the second and third values vary between callers; the code 9, the 5.0 and the 2.5 are the
// same in each arrow built here.
SxfArrow Arrow(int inside, double x)
{
    return SxfArrow{9, inside, x, 5.0, 2.5};
}

// Fills the tables first, then one curve, one figure and one sheet, in that order. The order
// matters to the test below, which takes the last assembly to be the sheet. Names and codes are
// shared between the parts, so changing one of them means looking for its other uses.
SxfDrawing EveryKind()
{
    SxfDrawing drawing;
    Layer_Struct layer;
    Set(layer.name, "壁-1");
    layer.lflag = 0;
    drawing.layers.push_back(layer);
    Predefined_Colour_Struct red;
    Set(red.name, "red");
    drawing.colours.push_back(red);
    drawing.userColours.push_back({10, 200, 255});
    Predefined_Linetype_Struct continuous;
    Set(continuous.name, "continuous");
    drawing.lineTypes.push_back(continuous);
    Userdefined_Linetype_Struct dashes;
    Set(dashes.name, "点線A");
    // The segment count has to agree with the number of pitch entries filled below, here four.
    dashes.segment = 4;
    dashes.pitch[0] = 3.0;
    dashes.pitch[1] = 1.0;
    dashes.pitch[2] = 0.5;
    dashes.pitch[3] = 1.0;
    drawing.userLineTypes.push_back(dashes);
    drawing.widths.push_back({0.35});
    Text_Font_Struct font;
    Set(font.name, "ＭＳ 明朝");
    drawing.fonts.push_back(font);

    // Each assembly is completed before the next emplace_back, because growing the container may
    // move its elements and leave this reference dangling.
    SxfAssembly& curve = drawing.assemblies.emplace_back();
    curve.type = SxfAssemblyType::Curve;
    curve.curve = {17, 1, 4, 1};
    Polyline_StructDF outline;
    // The count must equal the length of both coordinate lists. The fourth point repeats the
    // first, which closes the triangle (0,0), (10,0), (10,10).
    outline.number = 4;
    outline.x = {0, 10, 10, 0};
    outline.y = {0, 0, 10, 0};
    curve.features.emplace_back(outline);
    // Like the outline, this arc sets only geometry; layer, colour, line type and width keep the
    // record's defaults, unlike the figure's arc, which goes through Codes.
    Arc_StructDF corner;
    corner.center_x = 5;
    corner.center_y = 5;
    corner.radius = 2;
    corner.start_angle = 10;
    corner.end_angle = 80;
    curve.features.emplace_back(corner);

    SxfAssembly& figure = drawing.assemblies.emplace_back();
    figure.type = SxfAssemblyType::Figure;
    Set(figure.figure.name, "部品-A");
    figure.figure.flag = 2;
    std::vector<SxfFeature>& parts = figure.features;
    Line_StructDF line;
    Codes(line);
    line.start_x = 1.25;
    line.start_y = 2.5;
    line.end_x = -3.75;
    line.end_y = 4.0;
    parts.emplace_back(line);
    Circle_StructDF circle;
    Codes(circle, 17);
    circle.center_x = 7;
    circle.center_y = 8;
    circle.radius = 9.5;
    parts.emplace_back(circle);
    Arc_StructDF arc;
    Codes(arc);
    arc.center_x = 1;
    arc.center_y = 2;
    arc.radius = 3;
    arc.direction = 1;
    arc.start_angle = 30;
    arc.end_angle = 90;
    parts.emplace_back(arc);
    Ellipse_StructDF ellipse;
    Codes(ellipse);
    ellipse.center_x = 4;
    ellipse.center_y = 5;
    ellipse.radius_x = 6;
    ellipse.radius_y = 2;
    ellipse.rotation_angle = 30;
    parts.emplace_back(ellipse);
    Ellipse_Arc_StructDF ellipseArc;
    Codes(ellipseArc);
    ellipseArc.center_x = 4;
    ellipseArc.center_y = 5;
    ellipseArc.radius_x = 6;
    ellipseArc.radius_y = 2;
    // A negative rotation together with a start angle of zero covers two values the other arcs do
    // not have.
    ellipseArc.rotation_angle = -45;
    ellipseArc.start_angle = 0;
    ellipseArc.end_angle = 120;
    parts.emplace_back(ellipseArc);
    Polyline_StructDF polyline;
    Codes(polyline);
    polyline.number = 3;
    polyline.x = {0, 1, 2};
    polyline.y = {0, -1, 0};
    parts.emplace_back(polyline);
    Text_StructDF text;
    text.layer = 1;
    text.color = 2;
    text.font = 1;
    // The text record holds these fields directly instead of a block, so they are copied over one
    // by one. Base point and direction are then set to 5 and 2, so the 9 passed here never reaches
    // the record.
    const SxfTextBlock block = Block("寸法表 A-1", 9);
    std::copy(std::begin(block.str), std::end(block.str), text.str);
    text.text_x = block.text_x;
    text.text_y = block.text_y;
    text.height = block.height;
    text.width = block.width;
    text.spc = block.spc;
    text.angle = block.angle;
    text.slant = block.slant;
    text.b_pnt = 5;
    text.direct = 2;
    parts.emplace_back(text);
    // Filled by position, so the values follow the order in which the record declares its fields.
    Point_Marker_StructDF marker{1, 2, 3.5, 4.5, 3, 10.0, 2.0};
    parts.emplace_back(marker);
    Spline_StructDF spline;
    Codes(spline);
    spline.open_close = 1;
    spline.number = 3;
    spline.x = {0, 5, 10};
    spline.y = {0, 5, 0};
    parts.emplace_back(spline);
    Clothoid_StructDF clothoid;
    Codes(clothoid);
    clothoid.base_x = 1;
    clothoid.base_y = 1;
    clothoid.parameter = 50;
    clothoid.direction = 1;
    clothoid.angle = 60;
    clothoid.start_length = 0;
    clothoid.end_length = 25;
    parts.emplace_back(clothoid);
    LinearDim_StructDF linear;
    Codes(linear);
    linear.sun_x1 = 0;
    linear.sun_y1 = 10;
    linear.sun_x2 = 40;
    linear.sun_y2 = 10;
    // One line with flag 1 and one with flag 0 put both cases into a single record.
    linear.ho1 = Aux(1, 0);
    linear.ho2 = Aux(0, 40);
    linear.arr1 = Arrow(1, 0);
    linear.arr2 = Arrow(2, 40);
    linear.flg4 = 1;
    linear.text = Block("40", 8);
    parts.emplace_back(linear);
    CurveDim_StructDF curveDim;
    Codes(curveDim);
    curveDim.sun_x = 0;
    curveDim.sun_y = 0;
    curveDim.sun_radius = 20;
    curveDim.sun_angle0 = 10;
    curveDim.sun_angle1 = 70;
    // Only ho1 is given; ho2 stays at its default, whereas the linear dimension above fills both.
    curveDim.ho1 = Aux(1, 3);
    // The x values are the ends of the arc: 20 cos 10° is about 19.7 and 20 cos 70° about 6.8. The
    // y value is still the fixed one from Arrow.
    curveDim.arr1 = Arrow(1, 19.7);
    curveDim.arr2 = Arrow(1, 6.8);
    curveDim.flg4 = 0;
    curveDim.text = Block("21", 2);
    parts.emplace_back(curveDim);
    AngularDim_StructDF angular;
    // Assigning through the common base copies the layout part of curveDim, which must therefore
    // be complete by now. The flag and the text are set again afterwards, so the two records do
    // not end up alike.
    static_cast<ArcDimLayout&>(angular) = static_cast<ArcDimLayout&>(curveDim);
    angular.flg4 = 1;
    angular.text = Block("60°", 1);
    parts.emplace_back(angular);
    RadiusDim_StructDF radius;
    Codes(radius);
    radius.sun_x1 = 0;
    radius.sun_y1 = 0;
    radius.sun_x2 = 14;
    radius.sun_y2 = 14;
    radius.arr = Arrow(2, 14);
    radius.flg = 1;
    radius.text = Block("R20", 7);
    parts.emplace_back(radius);
    DiameterDim_StructDF diameter;
    Codes(diameter);
    diameter.sun_x1 = -10;
    diameter.sun_y1 = 0;
    diameter.sun_x2 = 10;
    diameter.sun_y2 = 0;
    diameter.arr1 = Arrow(1, -10);
    diameter.arr2 = Arrow(1, 10);
    diameter.flg = 1;
    diameter.text = Block("φ20", 3);
    parts.emplace_back(diameter);
    Label_StructDF label;
    Codes(label);
    // The vertex count has to match both vertex lists, here and in the balloon.
    label.vertex_number = 3;
    label.vertex_x = {0, 5, 15};
    label.vertex_y = {0, 5, 5};
    label.arr_code = 9;
    label.arr_r = 2.5;
    label.flg = 1;
    label.text = Block("D13", 1);
    parts.emplace_back(label);
    Balloon_StructDF balloon;
    Codes(balloon);
    balloon.vertex_number = 2;
    balloon.vertex_x = {0, 10};
    balloon.vertex_y = {0, 10};
    balloon.center_x = 13;
    balloon.center_y = 13;
    balloon.radius = 4;
    balloon.arr_code = 5;
    balloon.arr_r = 1.5;
    balloon.flg = 0;
    balloon.text = Block("1", 5);
    parts.emplace_back(balloon);

    SxfAssembly& sheet = drawing.assemblies.emplace_back();
    sheet.type = SxfAssemblyType::Sheet;
    Set(sheet.sheet.name, "図面-1");
    sheet.sheet.type = 3;
    sheet.sheet.orient = 0;
    sheet.sheet.x = 297;
    sheet.sheet.y = 420;
    std::vector<SxfFeature>& features = sheet.features;
    Fill_area_style_hatching_StructDF hatching;
    hatching.layer = 1;
    hatching.number = 2;
    for (int i = 0; i < 2; ++i) {
        hatching.hatch_color[i] = i ? 17 : 2;
        hatching.hatch_type[i] = 1;
        hatching.hatch_line_width[i] = 4;
        hatching.hatch_start_x[i] = 1.0 + i;
        hatching.hatch_start_y[i] = 2.0;
        hatching.hatch_spacing[i] = 3.0;
        hatching.hatch_angle[i] = i ? 135.0 : 45.0;
    }
    hatching.out_id = 1;
    // The count goes with the length of in_id, which holds one entry.
    hatching.number_in = 1;
    hatching.in_id = {1};
    features.emplace_back(hatching);
    Externally_Defined_Hatch_StructDF external;
    external.layer = 1;
    Set(external.name, "Area_control");
    external.out_id = 1;
    features.emplace_back(external);
    Fill_area_style_colour_StructDF colour;
    colour.layer = 1;
    colour.color = 17;
    colour.out_id = 1;
    features.emplace_back(colour);
    Fill_area_style_tiles_Struct tiles;
    tiles.layer = 1;
    // Same name as the figure assembly built above; the placement further down uses it too, so all
    // three have to change together.
    Set(tiles.name, "部品-A");
    tiles.hatch_color = 2;
    tiles.hatch_pattern_x = 1;
    tiles.hatch_pattern_y = 2;
    tiles.hatch_pattern_vector1 = 10;
    tiles.hatch_pattern_vector1_angle = 0;
    tiles.hatch_pattern_vector2 = 5;
    tiles.hatch_pattern_vector2_angle = 90;
    tiles.hatch_pattern_scale_x = 0.5;
    tiles.hatch_pattern_scale_y = 0.25;
    tiles.hatch_pattern_angle = 30;
    tiles.out_id = 1;
    features.emplace_back(tiles);
    Sfigloc_StructDF placement;
    placement.layer = 0;
    Set(placement.name, "部品-A");
    placement.x = 100;
    placement.y = 50;
    placement.angle = 30;
    placement.ratio_x = 2;
    placement.ratio_y = 0.5;
    features.emplace_back(placement);
    Attribute_StructDF attribute;
    Set(attribute.p_name, "道路改良工事");
    Set(attribute.c_type, "請負");
    Set(attribute.c_name, "第1号");
    Set(attribute.c_purpose, "改良");
    Set(attribute.d_name, "D-001");
    Set(attribute.d_type, "平面図");
    Set(attribute.d_scale, "1:100");
    attribute.d_year = 2009;
    attribute.d_month = 2;
    attribute.d_day = 25;
    Set(attribute.c_contractor, "施工者");
    Set(attribute.c_owner, "発注者");
    features.emplace_back(attribute);
    return drawing;
}

class RecordTable : public ::testing::TestWithParam<SxfForm> {};

TEST_P(RecordTable, EveryKindReadsBackEqual)
{
    const SxfDrawing drawing = EveryKind();
    QTemporaryDir folder;
    const QString path = folder.filePath(GetParam() == SxfForm::P21 ? "kinds.p21" : "kinds.sfc");
    // Exactly 0 is required here, while the sample round trip accepts any result that is not
    // negative.
    ASSERT_EQ(WriteThroughLibrary(GetParam(), path, drawing), 0);
    std::optional<SxfDrawing> reread = ReadThroughLibrary(GetParam(), path);
    ASSERT_TRUE(reread.has_value());
    SxfDrawing expected = drawing;
    // P21 has no place for the sheet's name, so the expected copy loses it. The last assembly is
    // the sheet because EveryKind adds it last.
    if (GetParam() == SxfForm::P21)
        expected.assemblies.back().sheet.name[0] = '\0';
    // The comparison yields a text, empty when both drawings agree, so a failure prints what
    // differs.
    EXPECT_EQ(DifferenceOf(expected, *reread), "");
}

INSTANTIATE_TEST_SUITE_P(BothForms, RecordTable, ::testing::Values(SxfForm::Sfc, SxfForm::P21),
                         [](const auto& info) { return info.param == SxfForm::P21 ? "P21" : "Sfc"; });

}  // namespace
