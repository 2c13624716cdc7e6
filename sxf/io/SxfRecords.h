#pragma once
// The published records of the SXF library: what SXFread_table,
// SXFread_assembly_name and SXFread_next_feature hand out and what the
// SXFwrite_* operations take. Texts are code-page-932 bytes in 257-byte
// fields (256 bytes and the terminating zero). Layer, colour, line type,
// width and font members hold the numbers of the file's tables: layers and
// fonts by table order (0 = none), colours and line types by their SXF
// number, widths 1 to 9 for the standard widths.
// Each record's members are listed in file order once, in SxfFields.h.

#include <vector>

constexpr int kSxfTextSize = 257;
// A hatching holds at most this many line families.
constexpr int kSxfHatchFamilies = 4;
// A user-defined line type holds at most this many pitches.
constexpr int kSxfLinePitches = 8;

// ---- tables 1 to 7 ----
struct Layer_Struct {
    char name[kSxfTextSize] = {};
    int lflag = 1;  // 1 shown, 0 hidden
};
struct Predefined_Colour_Struct {
    char name[kSxfTextSize] = {};
};
struct Userdefined_Colour_Struct {
    int red = 0;
    int green = 0;
    int blue = 0;
};
struct Predefined_Linetype_Struct {
    char name[kSxfTextSize] = {};
};
struct Userdefined_Linetype_Struct {
    char name[kSxfTextSize] = {};
    int segment = 0;
    double pitch[kSxfLinePitches] = {};
};
struct Line_Width_Struct {
    double width = 0.0;
};
struct Text_Font_Struct {
    char name[kSxfTextSize] = {};
};

// ---- assemblies: 1 sheet, 2 composite figure, 3 composite curve ----
struct Sheet_Struct {
    char name[kSxfTextSize] = {};
    int type = 0;    // paper type, 9 free size
    int orient = 0;  // 1 horizontal, 0 vertical
    int x = 0;       // width, millimetres
    int y = 0;       // height, millimetres
};
struct Sfigorg_Struct {
    char name[kSxfTextSize] = {};
    int flag = 1;  // composite-figure type 1 to 4
};
struct Ccurve_Org_Struct {
    int color = 0;
    int type = 0;
    int line_width = 0;
    int flag = 1;  // 1 shown, 0 hidden
};

// ---- features ----
struct Line_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
};
struct Circle_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius = 0;
};
struct Arc_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius = 0;
    int direction = 0;  // 0 counter-clockwise, 1 clockwise
    double start_angle = 0, end_angle = 0;  // degrees
};
struct Ellipse_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius_x = 0, radius_y = 0, rotation_angle = 0;
};
struct Ellipse_Arc_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius_x = 0, radius_y = 0;
    int direction = 0;
    double rotation_angle = 0, start_angle = 0, end_angle = 0;
};
struct Polyline_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    int number = 0;
    std::vector<double> x, y;
};
// The text block that texts, dimensions, labels and balloons share.
struct SxfTextBlock {
    int font = 0;
    char str[kSxfTextSize] = {};
    double text_x = 0, text_y = 0, height = 0, width = 0, spc = 0, angle = 0, slant = 0;
    int b_pnt = 1;   // base point 1..9: baseline/middle/top row, left/centre/right column
    int direct = 1;  // 1 horizontal, 2 vertical
};
struct Text_StructDF {
    int layer = 0, color = 0, font = 0;
    char str[kSxfTextSize] = {};
    double text_x = 0, text_y = 0, height = 0, width = 0, spc = 0, angle = 0, slant = 0;
    int b_pnt = 1, direct = 1;
};
struct Point_Marker_StructDF {
    int layer = 0, color = 0;
    double start_x = 0, start_y = 0;
    int code = 0;
    double rotate_angle = 0, scale = 0;
};
struct Spline_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    int open_close = 0;  // 0 open, 1 closed
    int number = 0;
    std::vector<double> x, y;
};
struct Clothoid_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double base_x = 0, base_y = 0, parameter = 0;
    int direction = 0;
    double angle = 0, start_length = 0, end_length = 0;
};
// An auxiliary (projection) line: its flag, base point, start and end.
struct SxfAuxLine {
    int flag = 0;
    double base_x = 0, base_y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// A dimension arrow: shape code, inside/outside code, position, size.
struct SxfArrow {
    int code1 = 0, code2 = 0;
    double x = 0, y = 0, r = 0;
};
struct LinearDim_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x1 = 0, sun_y1 = 0, sun_x2 = 0, sun_y2 = 0;
    SxfAuxLine ho1, ho2;
    SxfArrow arr1, arr2;
    int flg4 = 0;  // text shown
    SxfTextBlock text;
};
// Curve (arc length) and angular dimensions share one layout.
struct ArcDimLayout {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x = 0, sun_y = 0, sun_radius = 0, sun_angle0 = 0, sun_angle1 = 0;
    SxfAuxLine ho1, ho2;
    SxfArrow arr1, arr2;
    int flg4 = 0;
    SxfTextBlock text;
};
struct CurveDim_StructDF : ArcDimLayout {};
struct AngularDim_StructDF : ArcDimLayout {};
struct RadiusDim_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x1 = 0, sun_y1 = 0, sun_x2 = 0, sun_y2 = 0;
    SxfArrow arr;
    int flg = 0;
    SxfTextBlock text;
};
struct DiameterDim_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x1 = 0, sun_y1 = 0, sun_x2 = 0, sun_y2 = 0;
    SxfArrow arr1, arr2;
    int flg = 0;
    SxfTextBlock text;
};
struct Label_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    int vertex_number = 0;
    std::vector<double> vertex_x, vertex_y;
    int arr_code = 0;
    double arr_r = 0;
    int flg = 0;
    SxfTextBlock text;
};
struct Balloon_StructDF {
    int layer = 0, color = 0, type = 0, line_width = 0;
    int vertex_number = 0;
    std::vector<double> vertex_x, vertex_y;
    double center_x = 0, center_y = 0, radius = 0;
    int arr_code = 0;
    double arr_r = 0;
    int flg = 0;
    SxfTextBlock text;
};
struct Fill_area_style_hatching_StructDF {
    int layer = 0;
    int number = 0;  // line families, at most kSxfHatchFamilies
    int hatch_color[kSxfHatchFamilies] = {};
    int hatch_type[kSxfHatchFamilies] = {};
    int hatch_line_width[kSxfHatchFamilies] = {};
    double hatch_start_x[kSxfHatchFamilies] = {};
    double hatch_start_y[kSxfHatchFamilies] = {};
    double hatch_spacing[kSxfHatchFamilies] = {};
    double hatch_angle[kSxfHatchFamilies] = {};  // degrees
    int out_id = 0;  // composite curve of the outline
    int number_in = 0;
    std::vector<int> in_id;  // composite curves of the islands
};
struct Externally_Defined_Hatch_StructDF {
    int layer = 0;
    char name[kSxfTextSize] = {};
    int out_id = 0;
    int number_in = 0;
    std::vector<int> in_id;
};
struct Fill_area_style_colour_StructDF {
    int layer = 0, color = 0;
    int out_id = 0;
    int number_in = 0;
    std::vector<int> in_id;
};
struct Fill_area_style_tiles_Struct {
    int layer = 0;
    char name[kSxfTextSize] = {};  // the composite figure tiled
    int hatch_color = 0;
    double hatch_pattern_x = 0, hatch_pattern_y = 0;
    double hatch_pattern_vector1 = 0, hatch_pattern_vector1_angle = 0;
    double hatch_pattern_vector2 = 0, hatch_pattern_vector2_angle = 0;
    double hatch_pattern_scale_x = 0, hatch_pattern_scale_y = 0, hatch_pattern_angle = 0;
    int out_id = 0;
    int number_in = 0;
    std::vector<int> in_id;
};
struct Sfigloc_StructDF {
    int layer = 0;
    char name[kSxfTextSize] = {};
    double x = 0, y = 0, angle = 0, ratio_x = 1, ratio_y = 1;
};
// The drawing attribute (title block) of a sheet.
struct Attribute_StructDF {
    char p_name[kSxfTextSize] = {};      // project
    char c_type[kSxfTextSize] = {};      // contract type
    char c_name[kSxfTextSize] = {};      // contract
    char c_purpose[kSxfTextSize] = {};   // contract purpose
    char d_name[kSxfTextSize] = {};      // drawing number
    char d_type[kSxfTextSize] = {};      // drawing kind
    char d_scale[kSxfTextSize] = {};     // scale text
    int d_year = 0, d_month = 1, d_day = 1;
    char c_contractor[kSxfTextSize] = {};
    char c_owner[kSxfTextSize] = {};
};
