#include "SxfTestSupport.h"

#include "platform/Codepage.h"
#include "sxf/io/SxfFields.h"
#include "sxf/io/SxfLibrary.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace {

struct Api {
    int (*setVersion)(const char*);
    int (*open)(const char*, int, double, double, double, int, int, char*, char*, char*, char*);
    int (*getVersion)(char*);
    int (*readTable)(int, void*, int*);
    int (*writeTable)(int, const void*);
    int (*readAssembly)(int, void**, int*);
    int (*deleteAssembly)(int, void**);
    int (*readFeature)(char*, void**, int*);
    int (*deleteFeature)(const char*, void**);
    int (*writeAssembly)(int, const void*);
    int (*writeFeature)(const char*, const void*);
    int (*close)();
};

const Api kP21 = {SXFset_file_version_AP202, SXFopen_AP202, SXFget_file_version_AP202, SXFread_table_AP202,
                  SXFwrite_table_AP202, SXFread_assembly_name_AP202, SXFdelete_assembly_AP202,
                  SXFread_next_feature_AP202, SXFdelete_feature_AP202, SXFwrite_assembly_name_AP202,
                  SXFwrite_next_feature_AP202, SXFclose_AP202};
const Api kSfc = {SXFset_file_version_part21, SXFopen_part21, SXFget_file_version_part21, SXFread_table,
                  SXFwrite_table, SXFread_assembly_name, SXFdelete_assembly, SXFread_next_feature,
                  SXFdelete_feature, SXFwrite_assembly_name, SXFwrite_next_feature, SXFclose_part21};

const Api& ApiOf(SxfForm form)
{
    return form == SxfForm::P21 ? kP21 : kSfc;
}

template <class R>
void ReadTableOf(const Api& api, int table, std::vector<R>& out)
{
    int end = 0;
    while (!end) {
        R record;
        if (api.readTable(table, &record, &end) > 0)
            out.push_back(record);
    }
}

template <class R>
void WriteTableOf(const Api& api, int table, const std::vector<R>& entries)
{
    for (const R& record : entries)
        api.writeTable(table, &record);
}

template <size_t I = 1>
SxfFeature Take(int index, const void* record)
{
    if constexpr (I < std::variant_size_v<SxfFeature>) {
        if (static_cast<size_t>(index) == I) {
            using Slot = std::variant_alternative_t<I, SxfFeature>;
            using Record = std::decay_t<decltype(SxfUnbox(std::declval<Slot&>()))>;
            return SxfFeature(std::in_place_index<I>, *static_cast<const Record*>(record));
        }
        return Take<I + 1>(index, record);
    } else {
        return SkippedFeature{};
    }
}

// Compares two records member by member.
class Comparer {
public:
    Comparer(std::ostringstream& out, const std::string& where) : m_out(out), m_where(where) {}

    void Int(const int& a) { Next().ints.push_back(a); }
    void Real(const double& a) { Next().reals.push_back(a); }
    void Angle(const double& a) { Next().reals.push_back(a); }
    void Text(const char (&a)[kSxfTextSize]) { Next().texts.emplace_back(SxfText(a)); }
    void Reals(const std::vector<double>& a, int) { for (double v : a) Next().reals.push_back(v); }
    void Ints(const std::vector<int>& a, int) { for (int v : a) Next().ints.push_back(v); }
    void Families(const Fill_area_style_hatching_StructDF& r)
    {
        for (int i = 0; i < r.number && i < kSxfHatchFamilies; ++i) {
            Next().ints.insert(Next().ints.end(), {r.hatch_color[i], r.hatch_type[i], r.hatch_line_width[i]});
            Next().reals.insert(Next().reals.end(), {r.hatch_start_x[i], r.hatch_start_y[i], r.hatch_spacing[i], r.hatch_angle[i]});
        }
    }
    void Pitches(const Userdefined_Linetype_Struct& r)
    {
        for (int i = 0; i < std::min(r.segment, kSxfLinePitches); ++i)
            Next().reals.push_back(r.pitch[i]);
    }
    void Second() { m_second = true; }
    bool Equal()
    {
        if (m_values[0].ints != m_values[1].ints) {
            m_out << m_where << ": integers differ:";
            for (size_t i = 0; i < std::max(m_values[0].ints.size(), m_values[1].ints.size()); ++i) {
                m_out << ' ' << (i < m_values[0].ints.size() ? m_values[0].ints[i] : -999) << '/'
                      << (i < m_values[1].ints.size() ? m_values[1].ints[i] : -999);
            }
            return false;
        }
        if (m_values[0].texts != m_values[1].texts) {
            m_out << m_where << ": texts differ (" << (m_values[0].texts.empty() ? "" : m_values[0].texts[0]) << ")";
            return false;
        }
        if (m_values[0].reals.size() != m_values[1].reals.size()) {
            m_out << m_where << ": number counts differ";
            return false;
        }
        for (size_t i = 0; i < m_values[0].reals.size(); ++i) {
            if (std::fabs(m_values[0].reals[i] - m_values[1].reals[i]) > 1e-6) {
                m_out.precision(12);
                m_out << m_where << ": number " << i << " differs: " << m_values[0].reals[i] << " / "
                      << m_values[1].reals[i];
                return false;
            }
        }
        return true;
    }

private:
    struct Values {
        std::vector<int> ints;
        std::vector<double> reals;
        std::vector<std::string> texts;
    };
    Values& Next() { return m_values[m_second ? 1 : 0]; }
    std::ostringstream& m_out;
    std::string m_where;
    Values m_values[2];
    bool m_second = false;
};

template <class R>
bool SameRecord(std::ostringstream& out, const std::string& where, const R& a, const R& b)
{
    Comparer comparer(out, where);
    VisitFields(comparer, a);
    comparer.Second();
    VisitFields(comparer, b);
    return comparer.Equal();
}

template <class R>
bool SameTable(std::ostringstream& out, const char* name, const std::vector<R>& a, const std::vector<R>& b)
{
    if (a.size() != b.size()) {
        out << name << ": " << a.size() << " entries against " << b.size();
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameRecord(out, std::string(name) + " " + std::to_string(i), a[i], b[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<SxfDrawing> ReadThroughLibrary(SxfForm form, const QString& path)
{
    const Api& api = ApiOf(form);
    const QByteArray file = Codepage::ToCp932(path);
    char empty[4][kSxfTextSize] = {};
    if (api.open(file.constData(), 0, 0.001, 0.001, 0.0, 2, static_cast<int>(form), empty[0], empty[1], empty[2],
                 empty[3]) < 0)
        return std::nullopt;
    char version[kSxfTextSize] = {};
    if (api.getVersion(version) < 0) {
        api.close();
        return std::nullopt;
    }
    SxfDrawing drawing;
    ReadTableOf(api, 1, drawing.layers);
    ReadTableOf(api, 2, drawing.colours);
    ReadTableOf(api, 3, drawing.userColours);
    ReadTableOf(api, 4, drawing.lineTypes);
    ReadTableOf(api, 5, drawing.userLineTypes);
    ReadTableOf(api, 6, drawing.widths);
    ReadTableOf(api, 7, drawing.fonts);
    for (const int type : {3, 2, 1}) {
        int assemblyEnd = 0;
        while (!assemblyEnd) {
            void* record = nullptr;
            const int id = api.readAssembly(type, &record, &assemblyEnd);
            if (id < 0)
                continue;
            SxfAssembly& assembly = drawing.assemblies.emplace_back();
            assembly.type = static_cast<SxfAssemblyType>(type);
            if (type == 1)
                assembly.sheet = *static_cast<Sheet_Struct*>(record);
            else if (type == 2)
                assembly.figure = *static_cast<Sfigorg_Struct*>(record);
            else
                assembly.curve = *static_cast<Ccurve_Org_Struct*>(record);
            api.deleteAssembly(type, &record);
            int featureEnd = 0;
            while (!featureEnd) {
                char name[64] = {};
                void* feature = nullptr;
                if (api.readFeature(name, &feature, &featureEnd) > 0) {
                    assembly.features.push_back(Take(SxfFeatureIndex(name), feature));
                    api.deleteFeature(name, &feature);
                } else {
                    assembly.features.emplace_back(SkippedFeature{});
                }
            }
            if (!assembly.features.empty() && std::holds_alternative<SkippedFeature>(assembly.features.back())
                && assembly.features.size() == 1)
                assembly.features.clear();  // an assembly without features answers 0 once
        }
    }
    if (api.close() < 0)
        return std::nullopt;
    return drawing;
}

int WriteThroughLibrary(SxfForm form, const QString& path, const SxfDrawing& drawing)
{
    const Api& api = ApiOf(form);
    char empty[kSxfTextSize] = {};
    if (api.setVersion(empty) < 0)
        return -100;
    char translator[kSxfTextSize] = "Pondera";
    const QByteArray file = Codepage::ToCp932(path);
    const int opened = api.open(file.constData(), 1, 0.001, 0.001, 0.0, 2, static_cast<int>(form), empty, empty,
                                translator, nullptr);
    if (opened < 0)
        return opened;
    WriteTableOf(api, 1, drawing.layers);
    WriteTableOf(api, 2, drawing.colours);
    WriteTableOf(api, 3, drawing.userColours);
    WriteTableOf(api, 4, drawing.lineTypes);
    WriteTableOf(api, 5, drawing.userLineTypes);
    WriteTableOf(api, 6, drawing.widths);
    WriteTableOf(api, 7, drawing.fonts);
    for (const SxfAssembly& assembly : drawing.assemblies) {
        const int type = static_cast<int>(assembly.type);
        const void* record = type == 1 ? static_cast<const void*>(&assembly.sheet)
            : type == 2 ? static_cast<const void*>(&assembly.figure) : static_cast<const void*>(&assembly.curve);
        api.writeAssembly(type, record);
        for (const SxfFeature& feature : assembly.features) {
            SxfVisit(feature, [&](const auto& data) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(data)>, SkippedFeature>)
                    api.writeFeature(kSxfFeatureNames[feature.index()], &data);
            });
        }
    }
    return api.close();
}

SxfDrawing InLibraryOrder(SxfDrawing drawing)
{
    std::stable_sort(drawing.assemblies.begin(), drawing.assemblies.end(), [](const SxfAssembly& a, const SxfAssembly& b) {
        return static_cast<int>(a.type) > static_cast<int>(b.type);
    });
    return drawing;
}

std::string DifferenceOf(const SxfDrawing& expected, const SxfDrawing& actual)
{
    std::ostringstream out;
    if (!SameTable(out, "layers", expected.layers, actual.layers)
        || !SameTable(out, "colours", expected.colours, actual.colours)
        || !SameTable(out, "user colours", expected.userColours, actual.userColours)
        || !SameTable(out, "line types", expected.lineTypes, actual.lineTypes)
        || !SameTable(out, "user line types", expected.userLineTypes, actual.userLineTypes)
        || !SameTable(out, "widths", expected.widths, actual.widths)
        || !SameTable(out, "fonts", expected.fonts, actual.fonts))
        return out.str();
    if (expected.assemblies.size() != actual.assemblies.size()) {
        out << expected.assemblies.size() << " assemblies against " << actual.assemblies.size();
        return out.str();
    }
    for (size_t i = 0; i < expected.assemblies.size(); ++i) {
        const SxfAssembly& a = expected.assemblies[i];
        const SxfAssembly& b = actual.assemblies[i];
        const std::string where = "assembly " + std::to_string(i);
        if (a.type != b.type) {
            out << where << ": types differ";
            return out.str();
        }
        if ((a.type == SxfAssemblyType::Curve && !SameRecord(out, where, a.curve, b.curve))
            || (a.type == SxfAssemblyType::Figure && !SameRecord(out, where, a.figure, b.figure))
            || (a.type == SxfAssemblyType::Sheet && !SameRecord(out, where, a.sheet, b.sheet)))
            return out.str();
        if (a.features.size() != b.features.size()) {
            out << where << ": " << a.features.size() << " features against " << b.features.size();
            return out.str();
        }
        for (size_t j = 0; j < a.features.size(); ++j) {
            const std::string at = where + " feature " + std::to_string(j) + " " + kSxfFeatureNames[a.features[j].index()];
            if (a.features[j].index() != b.features[j].index()) {
                out << at << ": kinds differ (" << kSxfFeatureNames[b.features[j].index()] << ")";
                return out.str();
            }
            const bool same = SxfVisit(a.features[j], [&](const auto& ra) {
                using R = std::decay_t<decltype(ra)>;
                if constexpr (std::is_same_v<R, SkippedFeature>)
                    return true;
                else
                    return SameRecord(out, at, ra, *SxfFeatureIf<R>(b.features[j]));
            });
            if (!same)
                return out.str();
        }
    }
    return {};
}

std::map<std::string, int> FeatureCounts(const SxfAssembly& assembly)
{
    std::map<std::string, int> counts;
    for (const SxfFeature& feature : assembly.features)
        ++counts[kSxfFeatureNames[feature.index()]];
    return counts;
}

QString SamplePath(const char* fileName)
{
    return QStringLiteral(VRD_SAMPLES_DIR "/sxf/") + QString::fromUtf8(fileName);
}

std::string Cp932(const char* utf8)
{
    return Codepage::ToCp932(QString::fromUtf8(utf8)).toStdString();
}
