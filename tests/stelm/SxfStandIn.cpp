#include "SxfStandIn.h"

#include <algorithm>
#include <cstring>

namespace {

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
    CopyText(*reinterpret_cast<char(*)[kSxfTextSize]>(version), "3.0");
    return versionResult;
}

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
    m_current = nullptr;
    m_nextFeature = 0;
    size_t& next = m_nextAssembly[type];
    while (next < assemblies.size() && assemblies[next].type != type)
        ++next;
    if (next >= assemblies.size()) {
        *end = 1;
        return -6;
    }
    m_current = &assemblies[next++];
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

void SxfStandIn::Release(void* record)
{
    const auto found = std::find_if(m_out.begin(), m_out.end(), [record](const auto& out) { return out.first == record; });
    if (found != m_out.end()) {
        found->second(found->first);
        m_out.erase(found);
        --recordsOut;
    }
}
