/*
 * Plays the part of the SXF library in memory: read calls hand out preset records, and write calls
 * keep a copy of what they are given. ReadAssemblyName chooses the current assembly and
 * ReadNextFeature then steps through it, so the order of those calls matters. Records handed out
 * belong to this object through m_out until a delete call or the destructor frees them. Table,
 * assembly and feature writes all go into one list, whose length also decides which write is made
 * to fail.
 */
#include "SxfStandIn.h"

#include <algorithm>
#include <cstring>

namespace {

// Shorter texts are padded with zeros up to N - 1 bytes. The last byte is never written, so a text
// that fills the field needs it to be zero beforehand.
template <size_t N>
void CopyText(char (&target)[N], const char* text)
{
    std::strncpy(target, text, N - 1);
}

}  // namespace

SxfStandIn::Assembly SxfStandIn::Sheet(const char* name, int type, int orient, int width, int height,
                                       std::vector<Item> features)
{
    Sheet_Struct sheet;
    CopyText(sheet.name, name);
    sheet.type = type;
    sheet.orient = orient;
    sheet.x = width;
    sheet.y = height;
    // The leading number is the assembly type: 1 for a sheet, 2 for a figure, 3 for a curve.
    // WriteAssemblyName uses the same numbering.
    return {1, Of("", sheet), std::move(features)};
}

SxfStandIn::Assembly SxfStandIn::Figure(const char* name, std::vector<Item> features, int flag)
{
    Sfigorg_Struct figure;
    CopyText(figure.name, name);
    figure.flag = flag;
    return {2, Of("", figure), std::move(features)};
}

SxfStandIn::Assembly SxfStandIn::Curve(int color, int type, int width, std::vector<Item> features, int show)
{
    Ccurve_Org_Struct curve;
    curve.color = color;
    curve.type = type;
    curve.line_width = width;
    curve.flag = show;
    return {3, Of("", curve), std::move(features)};
}

// Frees whatever the caller has not given back, each record with the destroy function stored
// beside it.
SxfStandIn::~SxfStandIn()
{
    for (auto& out : m_out)
        out.second(out.first);
}

int SxfStandIn::Open(const char*, int, double, double, double, int, int form, char*, char*, char*, char*)
{
    ++opens;
    openForm = form;
    return openResult;
}

int SxfStandIn::GetFileVersion(char* version)
{
    // The cast lets CopyText deduce its size, so the caller's buffer must have room for
    // kSxfTextSize bytes. The version is filled in whatever result is returned.
    CopyText(*reinterpret_cast<char(*)[kSxfTextSize]>(version), "3.0");
    return versionResult;
}

// Only table 1 has content; the others report their end at once. With two layers the calls return
// 1, then 1 with end set, then 0 with end set. The end flag is never cleared here, so the caller
// has to start it at 0.
int SxfStandIn::ReadTable(int table, void* record, int* end)
{
    if (table != 1 || m_nextLayer >= layers.size()) {
        *end = 1;
        return 0;
    }
    *static_cast<Layer_Struct*>(record) = layers[m_nextLayer++];
    if (m_nextLayer >= layers.size())
        *end = 1;
    return 1;
}

int SxfStandIn::ReadAssemblyName(int type, void** record, int* end)
{
    // Cleared before the search, so after a failed call ReadNextFeature reports the end instead of
    // going on with the previous assembly.
    m_current = nullptr;
    m_nextFeature = 0;
    // Each type has its own position, so reading the sheets does not disturb the figures.
    size_t& next = m_nextAssembly[type];
    while (next < assemblies.size() && assemblies[next].type != type)
        ++next;
    if (next >= assemblies.size()) {
        *end = 1;
        return -6;
    }
    m_current = &assemblies[next++];
    // Looks ahead so that end is raised together with the last assembly of the type. With types 3,
    // 2, 3, the first read of type 3 leaves end alone and the second sets it.
    size_t later = next;
    while (later < assemblies.size() && assemblies[later].type != type)
        ++later;
    if (later >= assemblies.size())
        *end = 1;
    *record = m_current->head.make();
    m_out.emplace_back(*record, m_current->head.destroy);
    ++recordsOut;
    return ++m_ids[type];
}

int SxfStandIn::DeleteAssembly(int, void** record)
{
    Release(*record);
    *record = nullptr;
    return 0;
}

int SxfStandIn::ReadNextFeature(char* typeName, void** record, int* end)
{
    typeName[0] = '\0';
    *record = nullptr;
    if (!m_current || m_nextFeature >= m_current->features.size()) {
        *end = 1;
        return 0;
    }
    const Item& feature = m_current->features[m_nextFeature++];
    if (m_nextFeature >= m_current->features.size())
        *end = 1;
    // strncpy fills all 63 bytes even for a short name, so the caller's buffer must be at least
    // that large.
    std::strncpy(typeName, feature.name.c_str(), 63);
    *record = feature.make();
    m_out.emplace_back(*record, feature.destroy);
    ++recordsOut;
    return 1;
}

int SxfStandIn::DeleteFeature(const char*, void** record)
{
    Release(*record);
    *record = nullptr;
    return 0;
}

// Only counts the call: records still out stay allocated and the read positions are not rewound.
int SxfStandIn::Close()
{
    ++closes;
    return closeResult;
}

void SxfStandIn::PopMsg(char* text, int* number, char* detail)
{
    std::strcpy(text, "SXFopen");
    *number = -3;
    std::strcpy(detail, "cannot open");
}

// A pointer that is not in m_out is ignored, so deleting a record twice neither frees it again nor
// lowers recordsOut a second time.
void SxfStandIn::Release(void* record)
{
    const auto found = std::find_if(m_out.begin(), m_out.end(), [record](const auto& out) { return out.first == record; });
    if (found != m_out.end()) {
        found->second(found->first);
        m_out.erase(found);
        --recordsOut;
    }
}

namespace {

// The cast is unchecked, so Record must be the type the caller really passed. Holding a copy lets
// the caller change or free its record after the write.
template <class Record>
std::any CopyOf(const void* record)
{
    return std::any(*static_cast<const Record*>(record));
}

// A name not listed, such as ATTRIBUTE, gives an empty any; WriteNextFeature still records the
// write under that name.
std::any CopyFeature(const std::string& name, const void* record)
{
    if (name == "LINE") return CopyOf<Line_StructDF>(record);
    if (name == "CIRCLE") return CopyOf<Circle_StructDF>(record);
    if (name == "ARC") return CopyOf<Arc_StructDF>(record);
    if (name == "ELLIPSE") return CopyOf<Ellipse_StructDF>(record);
    if (name == "ELLIPSE_ARC") return CopyOf<Ellipse_Arc_StructDF>(record);
    if (name == "POLYLINE") return CopyOf<Polyline_StructDF>(record);
    if (name == "TEXT") return CopyOf<Text_StructDF>(record);
    if (name == "POINT_MARKER") return CopyOf<Point_Marker_StructDF>(record);
    if (name == "SPLINE") return CopyOf<Spline_StructDF>(record);
    if (name == "LINEAR_DIMENSION") return CopyOf<LinearDim_StructDF>(record);
    if (name == "ANGULAR_DIMENSION") return CopyOf<AngularDim_StructDF>(record);
    if (name == "RADIUS_DIMENSION") return CopyOf<RadiusDim_StructDF>(record);
    if (name == "DIAMETER_DIMENSION") return CopyOf<DiameterDim_StructDF>(record);
    if (name == "LABEL") return CopyOf<Label_StructDF>(record);
    if (name == "FILL_AREA_STYLE_HATCHING") return CopyOf<Fill_area_style_hatching_StructDF>(record);
    if (name == "FILL_AREA_STYLE_COLOUR") return CopyOf<Fill_area_style_colour_StructDF>(record);
    if (name == "SFIG_LOCATE") return CopyOf<Sfigloc_StructDF>(record);
    return {};
}

}  // namespace

// The pointers refer into written and may dangle after the next write. Kind 2 marks features, 0
// table entries and 1 assemblies.
std::vector<const SxfStandIn::Written*> SxfStandIn::Features() const
{
    std::vector<const Written*> features;
    for (const Written& item : written) {
        if (item.kind == 2)
            features.push_back(&item);
    }
    return features;
}

// A refused write is not added to the list, so the index stays put and later writes fail too: with
// failWriteAt at 3, writes 0 to 2 pass and none after them.
int SxfStandIn::NextWrite()
{
    const int call = static_cast<int>(written.size());
    return call == failWriteAt ? -1 : 0;
}

int SxfStandIn::SetFileVersion(const char*)
{
    return versionSetResult;
}

// Returns the entry's number within its table, counted from 1. A refused write or a table outside
// 1 to 7 gives -1 and leaves no trace in written.
int SxfStandIn::WriteTable(int table, const void* record)
{
    if (NextWrite() < 0 || table < 1 || table > 7)
        return -1;
    std::any copy;
    switch (table) {
    case 1: copy = CopyOf<Layer_Struct>(record); break;
    case 2: copy = CopyOf<Predefined_Colour_Struct>(record); break;
    case 3: copy = CopyOf<Userdefined_Colour_Struct>(record); break;
    case 4: copy = CopyOf<Predefined_Linetype_Struct>(record); break;
    case 5: copy = CopyOf<Userdefined_Linetype_Struct>(record); break;
    case 6: copy = CopyOf<Line_Width_Struct>(record); break;
    // Reached for table 7 only, as the range was checked above.
    default: copy = CopyOf<Text_Font_Struct>(record); break;
    }
    written.push_back({0, table, {}, std::move(copy)});
    return ++m_tableCounts[table];
}

int SxfStandIn::WriteAssemblyName(int type, const void* record)
{
    if (NextWrite() < 0 || type < 1 || type > 3)
        return -1;
    std::any copy = type == 1 ? CopyOf<Sheet_Struct>(record)
                    : type == 2 ? CopyOf<Sfigorg_Struct>(record)
                                : CopyOf<Ccurve_Org_Struct>(record);
    written.push_back({1, type, {}, std::move(copy)});
    return ++m_assemblyCounts[type];
}

// Success is always 1 here, not a running number as for tables and assemblies.
int SxfStandIn::WriteNextFeature(const char* typeName, const void* record)
{
    if (NextWrite() < 0)
        return -1;
    written.push_back({2, 0, typeName, CopyFeature(typeName, record)});
    return 1;
}

void SxfStandIn::Discard()
{
    ++discards;
}
