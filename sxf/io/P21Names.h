#pragma once
// Names by which the P21 form marks what the AP202 entities cannot say
// themselves, shared by its reader and writer.

#include <string_view>

namespace P21Names {

// Layer that holds the placements of composite figures (layer 0).
constexpr std::string_view kDummyLayer = "$$SXF_dummy_layer_for_subfigure";

// Prefixes of a composite figure's representation name, by figure type.
// Types 1 and 3 are as files of other programs write them; no file seen
// shows types 2 and 4, so their prefixes are ours.
constexpr std::string_view kFigurePrefixes[5] = {"", "$$SXF_FM_", "$$SXF_SF_", "$$SXF_G_", "$$SXF_P_"};

// Text placement: "$$SXF_<row> <column>" with base points 1..9 counted
// left to right, then baseline, middle line, top line.
constexpr std::string_view kTextRows[3] = {"baseline", "middleline", "topline"};
constexpr std::string_view kTextColumns[3] = {"left", "centre", "right"};
// The record's base point lies this many heights above the placement
// point of the text, by row; measured on a drawing written in both forms
// by another program (31 texts of the bottom row, 14 of the middle and 266
// of the top row agree to the micrometre).
constexpr double kTextRise[3] = {-0.5, 0.5, 1.0};

// Arrow shape codes 1..11 as AP202 terminator names; "open arrow" is 9 in
// files of other programs, the others follow the same alphabetical order.
constexpr std::string_view kTerminators[12] = {"", "blanked arrow", "blanked box", "blanked dot",
    "dimension origin", "filled arrow", "filled box", "filled dot", "integral symbol",
    "open arrow", "slash", "unfilled arrow"};

// Point-marker codes 1..7 as AP202 marker names (alphabetical).
constexpr std::string_view kMarkers[8] = {"", "asterisk", "circle", "dot", "plus", "square",
    "triangle", "x"};

constexpr std::string_view kArrowNames[3] = {"", "$$SXF_arw_1", "$$SXF_arw_2"};
constexpr std::string_view kProjectionNames[3] = {"", "$$SXF_prj_1", "$$SXF_prj_2"};
constexpr std::string_view kBalloonCircle = "$$SXF_balloon";
constexpr std::string_view kDimensionValue = "dimension value";

// Sheet names: "A<type>_horizontal" or "A<type>_vertical" for types 0..4,
// "FREE_..." for free size (type 9).
constexpr std::string_view kHorizontal = "_horizontal";
constexpr std::string_view kVertical = "_vertical";

}  // namespace P21Names
