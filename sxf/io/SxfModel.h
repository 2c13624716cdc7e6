#pragma once
// The in-memory drawing of one SXF file: the seven tables, then the
// assemblies with their features in file order. Readers of both forms fill
// it, writers of both forms serialise it; the library session hands it out
// record by record. A feature that a reader had to skip stays in place as
// `SkippedFeature`, so the caller sees its result 0 in the file's order.

#include "sxf/io/SxfRecords.h"

#include <memory>
#include <string>
#include <type_traits>
#include <string_view>
#include <variant>
#include <vector>

struct SkippedFeature {};

// Holds a large record on the heap with value semantics, so that a drawing
// of many small features (lines) costs the size of the small records, not
// that of the largest kind (a drawing attribute is 2.6 KB).
template <class T>
class SxfBox {
public:
    SxfBox() : m_value(std::make_unique<T>()) {}
    SxfBox(const T& value) : m_value(std::make_unique<T>(value)) {}  // NOLINT: implicit by design
    SxfBox(const SxfBox& other) : m_value(std::make_unique<T>(*other.m_value)) {}
    SxfBox(SxfBox&&) noexcept = default;
    SxfBox& operator=(const SxfBox& other)
    {
        m_value = std::make_unique<T>(*other.m_value);
        return *this;
    }
    SxfBox& operator=(SxfBox&&) noexcept = default;
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }

private:
    std::unique_ptr<T> m_value;
};

// Records up to this size are held in place.
template <class T>
using SxfSlot = std::conditional_t<(sizeof(T) > 96), SxfBox<T>, T>;

// Alternatives 1.. follow kSxfFeatureNames; alternative 0 is the skipped one.
using SxfFeature = std::variant<SkippedFeature, SxfSlot<Line_StructDF>, SxfSlot<Circle_StructDF>,
    SxfSlot<Arc_StructDF>, SxfSlot<Ellipse_StructDF>, SxfSlot<Ellipse_Arc_StructDF>,
    SxfSlot<Polyline_StructDF>, SxfSlot<Text_StructDF>, SxfSlot<Point_Marker_StructDF>,
    SxfSlot<Spline_StructDF>, SxfSlot<Clothoid_StructDF>, SxfSlot<LinearDim_StructDF>,
    SxfSlot<CurveDim_StructDF>, SxfSlot<AngularDim_StructDF>, SxfSlot<RadiusDim_StructDF>,
    SxfSlot<DiameterDim_StructDF>, SxfSlot<Label_StructDF>, SxfSlot<Balloon_StructDF>,
    SxfSlot<Fill_area_style_hatching_StructDF>, SxfSlot<Externally_Defined_Hatch_StructDF>,
    SxfSlot<Fill_area_style_colour_StructDF>, SxfSlot<Fill_area_style_tiles_Struct>,
    SxfSlot<Sfigloc_StructDF>, SxfSlot<Attribute_StructDF>>;

template <class T>
T& SxfUnbox(T& record) { return record; }
template <class T>
const T& SxfUnbox(const T& record) { return record; }
template <class T>
T& SxfUnbox(SxfBox<T>& box) { return *box; }
template <class T>
const T& SxfUnbox(const SxfBox<T>& box) { return *box; }

// The record of kind R in a feature, or null.
template <class R>
const R* SxfFeatureIf(const SxfFeature& feature)
{
    const auto* slot = std::get_if<SxfSlot<R>>(&feature);
    return slot ? &SxfUnbox(*slot) : nullptr;
}

// Calls `visitor` with the feature's record (SkippedFeature included).
template <class Feature, class Visitor>
decltype(auto) SxfVisit(Feature& feature, Visitor&& visitor)
{
    return std::visit([&](auto& slot) -> decltype(auto) { return visitor(SxfUnbox(slot)); }, feature);
}

constexpr int kSxfFeatureKinds = 23;
// Type names handed out with each feature, by variant index (0 unused).
extern const char* const kSxfFeatureNames[kSxfFeatureKinds + 1];
// The SFC feature names ("line_feature", ...), by variant index.
extern const char* const kSfcFeatureNames[kSxfFeatureKinds + 1];

// The variant index of a type name ("LINE"); 0 when unknown (exact case).
int SxfFeatureIndex(std::string_view typeName);
// A default-constructed feature of that variant index (1..kinds).
SxfFeature MakeSxfFeature(int index);

enum class SxfAssemblyType { Sheet = 1, Figure = 2, Curve = 3 };

struct SxfAssembly {
    SxfAssemblyType type = SxfAssemblyType::Sheet;
    Sheet_Struct sheet;        // type 1
    Sfigorg_Struct figure;     // type 2
    Ccurve_Org_Struct curve;   // type 3
    bool broken = false;       // its own record could not be read: handed out as -1
    std::vector<SxfFeature> features;
};

struct SxfDrawing {
    std::vector<Layer_Struct> layers;
    std::vector<Predefined_Colour_Struct> colours;
    std::vector<Userdefined_Colour_Struct> userColours;
    std::vector<Predefined_Linetype_Struct> lineTypes;
    std::vector<Userdefined_Linetype_Struct> userLineTypes;
    std::vector<Line_Width_Struct> widths;
    std::vector<Text_Font_Struct> fonts;
    std::vector<SxfAssembly> assemblies;  // in file order
};

// SXF numbers of the predefined colours (1 "black" .. 16 "darkgray") and
// line types (1 "continuous" .. 15); 0 when the name is not predefined.
int SxfPredefinedColourNumber(std::string_view name);
int SxfPredefinedLineTypeNumber(std::string_view name);
const char* SxfPredefinedColourName(int number);   // null outside 1..16
const char* SxfPredefinedLineTypeName(int number); // null outside 1..15
// Width numbers 1..9 stand for 0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0 mm;
// 0 for any other width.
int SxfStandardWidthNumber(double widthMm);
double SxfStandardWidth(int number);
// First number of user-defined colours, line types and other widths.
constexpr int kSxfFirstUserColour = 17;
constexpr int kSxfFirstUserLineType = 16;
constexpr int kSxfFirstOtherWidth = 10;

// Copies `text` into a 257-byte field; false (field unchanged) when it
// does not fit in 256 bytes.
bool SxfSetText(char (&field)[kSxfTextSize], std::string_view text);
std::string_view SxfText(const char (&field)[kSxfTextSize]);
