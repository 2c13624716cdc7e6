/*
 * Each overload hands the fields of one record to the visitor in a fixed sequence, by reference,
 * so a visitor can fill a record as well as read it. Nothing is returned or stored here; the
 * effect of a visit rests with the visitor. Records nested in dimensions, labels and balloons are
 * reached through further VisitFields calls, and runs of fields shared by several records through
 * VisitCodes and VisitArcDim. A count is visited before the array it sizes, because a parsing
 * visitor must have filled it by the time the array call reads it.
 */
#pragma once
// The members of every record in file order, told once to a visitor. The
// SFC reader parses them, the SFC writer formats them and the tests compare
// them through the same lists, so the orders cannot drift apart.
//
// A visitor offers: Int(int&), Real(double&) (lengths, six decimals),
// Angle(double&) (angles and ratios, fourteen decimals), Text(char(&)[257]),
// Reals(std::vector<double>&, int count), Ints(std::vector<int>&, int count),
// Families(Fill_area_style_hatching_StructDF&) and
// Pitches(Userdefined_Linetype_Struct&). Records may be const for visitors
// that only read.

#include "sxf/io/SxfRecords.h"

#include <type_traits>

// Every overload has the same parameter list, so the constraint is what tells them apart; without
// it the second use would redefine the first. R is deduced as const for a const record, and
// remove_const_t lets both forms match the same overload. The match is exact: a type derived from
// a record does not select that record's overload.
#define SXF_FIELDS(Type) \
    template <class V, class R> \
    requires std::is_same_v<std::remove_const_t<R>, Type> \
    void VisitFields(V& v, R& r)

SXF_FIELDS(Layer_Struct) { v.Text(r.name); v.Int(r.lflag); }
SXF_FIELDS(Predefined_Colour_Struct) { v.Text(r.name); }
SXF_FIELDS(Userdefined_Colour_Struct) { v.Int(r.red); v.Int(r.green); v.Int(r.blue); }
SXF_FIELDS(Predefined_Linetype_Struct) { v.Text(r.name); }
// Pitches gets the whole record, so the visitor can use the segment count visited just before it.
SXF_FIELDS(Userdefined_Linetype_Struct) { v.Text(r.name); v.Int(r.segment); v.Pitches(r); }
SXF_FIELDS(Line_Width_Struct) { v.Real(r.width); }
SXF_FIELDS(Text_Font_Struct) { v.Text(r.name); }

SXF_FIELDS(Sheet_Struct) { v.Text(r.name); v.Int(r.type); v.Int(r.orient); v.Int(r.x); v.Int(r.y); }
SXF_FIELDS(Sfigorg_Struct) { v.Text(r.name); v.Int(r.flag); }
// There is no layer in this list, so it spells out its three codes instead of calling VisitCodes.
SXF_FIELDS(Ccurve_Org_Struct) { v.Int(r.color); v.Int(r.type); v.Int(r.line_width); v.Int(r.flag); }

// The four leading codes of the line-like records and the dimensions. It is unconstrained and
// takes any record with these members; text and markers lack some of them and list their own.
template <class V, class R>
void VisitCodes(V& v, R& r)
{
    v.Int(r.layer); v.Int(r.color); v.Int(r.type); v.Int(r.line_width);
}

// The same fields in the same order as Text_StructDF after its layer and color, so a change to one
// order probably concerns the other.
SXF_FIELDS(SxfTextBlock)
{
    v.Int(r.font); v.Text(r.str); v.Real(r.text_x); v.Real(r.text_y); v.Real(r.height);
    v.Real(r.width); v.Real(r.spc); v.Angle(r.angle); v.Angle(r.slant); v.Int(r.b_pnt);
    v.Int(r.direct);
}
SXF_FIELDS(SxfAuxLine)
{
    v.Int(r.flag); v.Real(r.base_x); v.Real(r.base_y); v.Real(r.x1); v.Real(r.y1); v.Real(r.x2);
    v.Real(r.y2);
}
SXF_FIELDS(SxfArrow) { v.Int(r.code1); v.Int(r.code2); v.Real(r.x); v.Real(r.y); v.Angle(r.r); }

SXF_FIELDS(Line_StructDF)
{
    VisitCodes(v, r); v.Real(r.start_x); v.Real(r.start_y); v.Real(r.end_x); v.Real(r.end_y);
}
SXF_FIELDS(Circle_StructDF)
{
    VisitCodes(v, r); v.Real(r.center_x); v.Real(r.center_y); v.Real(r.radius);
}
SXF_FIELDS(Arc_StructDF)
{
    VisitCodes(v, r); v.Real(r.center_x); v.Real(r.center_y); v.Real(r.radius);
    v.Int(r.direction); v.Angle(r.start_angle); v.Angle(r.end_angle);
}
SXF_FIELDS(Ellipse_StructDF)
{
    VisitCodes(v, r); v.Real(r.center_x); v.Real(r.center_y); v.Real(r.radius_x);
    v.Real(r.radius_y); v.Angle(r.rotation_angle);
}
// Not the ellipse's list with fields appended: direction comes before rotation_angle here.
SXF_FIELDS(Ellipse_Arc_StructDF)
{
    VisitCodes(v, r); v.Real(r.center_x); v.Real(r.center_y); v.Real(r.radius_x);
    v.Real(r.radius_y); v.Int(r.direction); v.Angle(r.rotation_angle); v.Angle(r.start_angle);
    v.Angle(r.end_angle);
}
// All x values come before all y values, not pairs: three vertices are visited as 3, then x0 x1
// x2, then y0 y1 y2.
SXF_FIELDS(Polyline_StructDF)
{
    VisitCodes(v, r); v.Int(r.number); v.Reals(r.x, r.number); v.Reals(r.y, r.number);
}
SXF_FIELDS(Text_StructDF)
{
    v.Int(r.layer); v.Int(r.color); v.Int(r.font); v.Text(r.str); v.Real(r.text_x);
    v.Real(r.text_y); v.Real(r.height); v.Real(r.width); v.Real(r.spc); v.Angle(r.angle);
    v.Angle(r.slant); v.Int(r.b_pnt); v.Int(r.direct);
}
// The scale goes through Angle because ratios need the fourteen decimals too.
SXF_FIELDS(Point_Marker_StructDF)
{
    v.Int(r.layer); v.Int(r.color); v.Real(r.start_x); v.Real(r.start_y); v.Int(r.code);
    v.Angle(r.rotate_angle); v.Angle(r.scale);
}
SXF_FIELDS(Spline_StructDF)
{
    VisitCodes(v, r); v.Int(r.open_close); v.Int(r.number); v.Reals(r.x, r.number);
    v.Reals(r.y, r.number);
}
SXF_FIELDS(Clothoid_StructDF)
{
    VisitCodes(v, r); v.Real(r.base_x); v.Real(r.base_y); v.Real(r.parameter);
    v.Int(r.direction); v.Angle(r.angle); v.Real(r.start_length); v.Real(r.end_length);
}
// No flag is tested, so the auxiliary lines, arrows and text are visited whatever their flags
// hold. The visitor therefore gets a constant 44 calls: 4 codes, 4 coordinates, 7 + 7 for the
// auxiliary lines, 5 + 5 for the arrows, 1 flag and 11 for the text.
SXF_FIELDS(LinearDim_StructDF)
{
    VisitCodes(v, r); v.Real(r.sun_x1); v.Real(r.sun_y1); v.Real(r.sun_x2); v.Real(r.sun_y2);
    VisitFields(v, r.ho1); VisitFields(v, r.ho2); VisitFields(v, r.arr1);
    VisitFields(v, r.arr2); v.Int(r.flg4); VisitFields(v, r.text);
}
// Shared by the curve and angular dimensions; a change here alters both.
template <class V, class R>
void VisitArcDim(V& v, R& r)
{
    VisitCodes(v, r); v.Real(r.sun_x); v.Real(r.sun_y); v.Real(r.sun_radius);
    v.Angle(r.sun_angle0); v.Angle(r.sun_angle1); VisitFields(v, r.ho1); VisitFields(v, r.ho2);
    VisitFields(v, r.arr1); VisitFields(v, r.arr2); v.Int(r.flg4); VisitFields(v, r.text);
}
SXF_FIELDS(CurveDim_StructDF) { VisitArcDim(v, r); }
SXF_FIELDS(AngularDim_StructDF) { VisitArcDim(v, r); }
// One arrow and no auxiliary lines, which gives 4 + 4 + 5 + 1 + 11 = 25 calls.
SXF_FIELDS(RadiusDim_StructDF)
{
    VisitCodes(v, r); v.Real(r.sun_x1); v.Real(r.sun_y1); v.Real(r.sun_x2); v.Real(r.sun_y2);
    VisitFields(v, r.arr); v.Int(r.flg); VisitFields(v, r.text);
}
SXF_FIELDS(DiameterDim_StructDF)
{
    VisitCodes(v, r); v.Real(r.sun_x1); v.Real(r.sun_y1); v.Real(r.sun_x2); v.Real(r.sun_y2);
    VisitFields(v, r.arr1); VisitFields(v, r.arr2); v.Int(r.flg); VisitFields(v, r.text);
}
// The arrow has only a code and arr_r here, without a position, so it is listed in place and not
// through SxfArrow.
SXF_FIELDS(Label_StructDF)
{
    VisitCodes(v, r); v.Int(r.vertex_number); v.Reals(r.vertex_x, r.vertex_number);
    v.Reals(r.vertex_y, r.vertex_number); v.Int(r.arr_code); v.Angle(r.arr_r); v.Int(r.flg);
    VisitFields(v, r.text);
}
SXF_FIELDS(Balloon_StructDF)
{
    VisitCodes(v, r); v.Int(r.vertex_number); v.Reals(r.vertex_x, r.vertex_number);
    v.Reals(r.vertex_y, r.vertex_number); v.Real(r.center_x); v.Real(r.center_y);
    v.Real(r.radius); v.Int(r.arr_code); v.Angle(r.arr_r); v.Int(r.flg); VisitFields(v, r.text);
}
// With number_in at 0, Ints is still called with a count of 0, so a visitor must accept an empty
// list. The same holds for the other three fill records.
SXF_FIELDS(Fill_area_style_hatching_StructDF)
{
    v.Int(r.layer); v.Int(r.number); v.Families(r); v.Int(r.out_id); v.Int(r.number_in);
    v.Ints(r.in_id, r.number_in);
}
SXF_FIELDS(Externally_Defined_Hatch_StructDF)
{
    v.Int(r.layer); v.Text(r.name); v.Int(r.out_id); v.Int(r.number_in);
    v.Ints(r.in_id, r.number_in);
}
SXF_FIELDS(Fill_area_style_colour_StructDF)
{
    v.Int(r.layer); v.Int(r.color); v.Int(r.out_id); v.Int(r.number_in);
    v.Ints(r.in_id, r.number_in);
}
// Each pattern vector is a length through Real followed by its angle through Angle; the two scales
// use Angle as ratios.
SXF_FIELDS(Fill_area_style_tiles_Struct)
{
    v.Int(r.layer); v.Text(r.name); v.Int(r.hatch_color); v.Real(r.hatch_pattern_x);
    v.Real(r.hatch_pattern_y); v.Real(r.hatch_pattern_vector1);
    v.Angle(r.hatch_pattern_vector1_angle); v.Real(r.hatch_pattern_vector2);
    v.Angle(r.hatch_pattern_vector2_angle); v.Angle(r.hatch_pattern_scale_x);
    v.Angle(r.hatch_pattern_scale_y); v.Angle(r.hatch_pattern_angle); v.Int(r.out_id);
    v.Int(r.number_in); v.Ints(r.in_id, r.number_in);
}
SXF_FIELDS(Sfigloc_StructDF)
{
    v.Int(r.layer); v.Text(r.name); v.Real(r.x); v.Real(r.y); v.Angle(r.angle);
    v.Angle(r.ratio_x); v.Angle(r.ratio_y);
}
// Always twelve values: seven texts, the three date integers, then two more texts.
SXF_FIELDS(Attribute_StructDF)
{
    v.Text(r.p_name); v.Text(r.c_type); v.Text(r.c_name); v.Text(r.c_purpose); v.Text(r.d_name);
    v.Text(r.d_type); v.Text(r.d_scale); v.Int(r.d_year); v.Int(r.d_month); v.Int(r.d_day);
    v.Text(r.c_contractor); v.Text(r.c_owner);
}

#undef SXF_FIELDS
