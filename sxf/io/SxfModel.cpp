/*
 * Maps between the names and numbers of an SXF drawing, builds empty feature variants and moves
 * text in and out of fixed-size fields. The lookups are plain scans of constant tables in which
 * the position gives the number, so reordering an entry changes what is read and written. A name
 * that is not found gives 0, and a number out of range gives null or 0.0, so callers can test the
 * result directly. No state is kept between calls.
 */
#include "sxf/io/SxfModel.h"

#include <cmath>
#include <cstring>

// Slot 0 is empty because variant alternative 0 is the skipped feature. Both name tables must keep
// the order of SxfFeature.
const char* const kSxfFeatureNames[kSxfFeatureKinds + 1] = {"", "LINE", "CIRCLE", "ARC",
    "ELLIPSE", "ELLIPSE_ARC", "POLYLINE", "TEXT", "POINT_MARKER", "SPLINE", "CLOTHOID",
    "LINEAR_DIMENSION", "CURVE_DIMENSION", "ANGULAR_DIMENSION", "RADIUS_DIMENSION",
    "DIAMETER_DIMENSION", "LABEL", "BALLOON", "FILL_AREA_STYLE_HATCHING",
    "EXTERNALLY_DEFINED_HATCH", "FILL_AREA_STYLE_COLOUR", "FILL_AREA_STYLE_TILES", "SFIG_LOCATE",
    "ATTRIBUTE"};

const char* const kSfcFeatureNames[kSxfFeatureKinds + 1] = {"", "line_feature",
    "circle_feature", "arc_feature", "ellipse_feature", "ellipse_arc_feature",
    "polyline_feature", "text_string_feature", "point_marker_feature", "spline_feature",
    "clothoid_feature", "linear_dim_feature", "curve_dim_feature", "angular_dim_feature",
    "radius_dim_feature", "diameter_dim_feature", "label_feature", "balloon_feature",
    "fill_area_style_hatching_feature", "externally_defined_hatch_feature",
    "fill_area_style_colour_feature", "fill_area_style_tiles_feature", "sfig_locate_feature",
    "drawing_attribute_feature"};

namespace {

const char* const kColourNames[] = {"black", "red", "green", "blue", "yellow", "magenta", "cyan",
    "white", "deeppink", "brown", "orange", "lightgreen", "lightblue", "lavender", "lightgray",
    "darkgray"};
const char* const kLineTypeNames[] = {"continuous", "dashed", "dashed spaced",
    "long dashed dotted", "long dashed double-dotted", "long dashed triplicate dotted", "dotted",
    "chain", "chain double dash", "dashed dotted", "double-dashed dotted",
    "dashed double-dotted", "double-dashed double-dotted", "dashed triplicate dotted",
    "double-dashed triplicate dotted"};
const double kWidths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

template <size_t N>
int NumberOf(const char* const (&names)[N], std::string_view name)
{
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Turns a run-time index into a compile-time one by trying one alternative per instantiation.
// Index 3 fails at 1 and 2 and builds the arc at 3; 0, 24 or a negative index matches none and
// ends as a SkippedFeature.
template <size_t I = 1>
SxfFeature MakeAt(int index)
{
    if constexpr (I < std::variant_size_v<SxfFeature>) {
        if (static_cast<size_t>(index) == I)
            return SxfFeature(std::in_place_index<I>);
        return MakeAt<I + 1>(index);
    } else {
        return SxfFeature();
    }
}

}  // namespace

int SxfFeatureIndex(std::string_view typeName)
{
    for (int i = 1; i <= kSxfFeatureKinds; ++i) {
        if (typeName == kSxfFeatureNames[i])
            return i;
    }
    return 0;
}

SxfFeature MakeSxfFeature(int index)
{
    return MakeAt(index);
}

int SxfPredefinedColourNumber(std::string_view name)
{
    return NumberOf(kColourNames, name);
}

int SxfPredefinedLineTypeNumber(std::string_view name)
{
    return NumberOf(kLineTypeNames, name);
}

const char* SxfPredefinedColourName(int number)
{
    return number >= 1 && number <= 16 ? kColourNames[number - 1] : nullptr;
}

const char* SxfPredefinedLineTypeName(int number)
{
    return number >= 1 && number <= 15 ? kLineTypeNames[number - 1] : nullptr;
}

int SxfStandardWidthNumber(double widthMm)
{
    // The closest two widths are 0.05 apart, so the tolerance can match one entry at most.
    for (int i = 0; i < 9; ++i) {
        // Files write widths with six decimals ("0.130000").
        if (std::fabs(widthMm - kWidths[i]) < 1e-6)
            return i + 1;
    }
    return 0;
}

double SxfStandardWidth(int number)
{
    return number >= 1 && number <= 9 ? kWidths[number - 1] : 0.0;
}

bool SxfSetText(char (&field)[kSxfTextSize], std::string_view text)
{
    // 256 bytes fit and 257 do not, as the zero needs a place. An embedded zero is refused because
    // SxfText would stop there.
    if (text.size() >= static_cast<size_t>(kSxfTextSize) || text.find('\0') != text.npos)
        return false;
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
    return true;
}

std::string_view SxfText(const char (&field)[kSxfTextSize])
{
    // The view points into the field, so it must not outlive the record.
    return std::string_view(field, strnlen(field, kSxfTextSize - 1));
}
