#include "dxf/CDxfEntities.h"

#include "dxf/CDxfFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

VRD_IMPLEMENT_DYNCREATE(CDxfEntities, CObject)

namespace {

// Most texts of an entity repeat from entity to entity: its keyword and
// subclass markers, its layer and line type names, its owner. Equal texts
// share one string instead of each entity holding copies of its own (a
// model of 200,000 entities made a million strings of a few distinct
// values). Only ASCII texts are shared: their bytes are their text in every
// code page.

// The keyword and marker texts the record kinds are made with. Every record
// asks, so the texts are found first by the address of the literal the class
// passes (a map search by content in every record constructor took 1.5 % of
// reading 200,000 entities), then by content, so that equal literals at
// different addresses still share one string.
QString SharedLatin1(const char* text)
{
    constexpr size_t kMaxShared = 256;
    thread_local std::unordered_map<const char*, QString> byAddress;
    const auto known = byAddress.find(text);
    if (known != byAddress.end()) {
        return known->second;
    }
    thread_local std::map<std::string, QString, std::less<>> shared;
    const std::string_view key(text);
    const auto found = shared.find(key);
    QString value = found != shared.end() ? found->second : QString::fromLatin1(text);
    if (found == shared.end() && shared.size() < kMaxShared) {
        shared.emplace(std::string(key), value);
    }
    if (byAddress.size() < kMaxShared) {
        byAddress.emplace(text, value);
    }
    return value;
}

// The last few distinct ASCII values read for one group code.
class RecentTexts {
public:
    QString Read(const CDxfFile& file)
    {
        for (const Entry& entry : m_entries) {
            if (!entry.bytes.empty() && file.IsStringValue(entry.bytes.c_str())) {
                return entry.text;
            }
        }
        QString text = file.GetStringValue();
        if (text.isEmpty() || text.size() > kMaxLength) {
            return text;
        }
        std::string bytes;
        for (QChar c : text) {
            if (c.unicode() == 0 || c.unicode() >= 0x80) {
                return text;
            }
            bytes.push_back(static_cast<char>(c.unicode()));
        }
        Entry& slot = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        slot.bytes = std::move(bytes);
        slot.text = text;
        return text;
    }

private:
    static constexpr qsizetype kMaxLength = 64;
    struct Entry {
        std::string bytes;
        QString text;
    };
    std::array<Entry, 16> m_entries;
    size_t m_next = 0;
};

// The RecentText cache of keywords, class markers and style names.
constexpr int kNamesCache = -2;

QString RecentText(const CDxfFile& file, int code)
{
    thread_local RecentTexts layers, penTypes, markers, owners, materials, names;
    switch (code) {
    case kNamesCache: return names.Read(file);
    case 8: return layers.Read(file);
    case 6: return penTypes.Read(file);
    case 100: return markers.Read(file);
    case 330: return owners.Read(file);
    default: return materials.Read(file);
    }
}

// Where a 330 group belongs depends on the 102 group around it.
enum class AppGroup { Outside, Reactors, ExtensionDictionary, Application };

const CTriDPoint kDefaultVector(0.0, 0.0, 1.0);

}  // namespace

CDxfEntities::CDxfEntities(const char* keyword, const char* marker2)
    : m_entityType(SharedLatin1(keyword)), m_marker2(SharedLatin1(marker2))
{
}

BOOL CDxfEntities::Copy(const CDxfEntities& source)
{
    if (&source != this) {
        CDxfEntities::operator=(source);
    }
    return 1;
}

BOOL CDxfEntities::IsDataEmpty() const
{
    return m_entityType.isEmpty() || m_layerName.isEmpty();
}

BOOL CDxfEntities::Equals(const CDxfEntities& other) const
{
    return m_entityType == other.m_entityType && m_handle == other.m_handle && m_owner == other.m_owner &&
           m_marker2 == other.m_marker2 && m_layerName == other.m_layerName &&
           m_penTypeName == other.m_penTypeName && m_colorNumber == other.m_colorNumber &&
           m_uncommon.Get() == other.m_uncommon.Get();
}

QString CDxfEntities::DecodeUnicodeEscapes(const QString& value)
{
    if (!value.contains(QLatin1String("\\U+"))) {
        return value;
    }
    QString decoded;
    decoded.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 6 < value.size() && value[i + 1] == QLatin1Char('U') &&
            value[i + 2] == QLatin1Char('+')) {
            const QStringView digits = QStringView(value).mid(i + 3, 4);
            const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return c.unicode() < 0x80 && std::isxdigit(c.unicode()) != 0;
            });
            const uint code = hex ? digits.toUInt(nullptr, 16) : 0;
            if (code != 0 && !QChar::isSurrogate(code)) {
                decoded += QChar(static_cast<char16_t>(code));
                i += 6;
                continue;
            }
        }
        decoded += value[i];
    }
    return decoded;
}

QString CDxfEntities::TextOf(const CDxfFile& file)
{
    return file.GetStringValue();
}

void CDxfEntities::AssignSharedText(const CDxfFile& file, QString& target)
{
    // The target's text as bytes when it is short ASCII; the value read is
    // then the same text when its bytes are these.
    constexpr qsizetype kMaxCompared = 63;
    if (!target.isEmpty() && target.size() <= kMaxCompared) {
        std::array<char, kMaxCompared + 1> bytes{};
        bool ascii = true;
        for (qsizetype i = 0; i < target.size() && ascii; ++i) {
            const char16_t c = target.at(i).unicode();
            ascii = c != 0 && c < 0x80;
            bytes[static_cast<size_t>(i)] = static_cast<char>(c);
        }
        if (ascii && file.IsStringValue(bytes.data())) {
            return;
        }
    }
    target = RecentText(file, kNamesCache);
}

LONG CDxfEntities::IntOf(const CDxfFile& file)
{
    LONG value = 0;
    file.GetIntValue(value);
    return value;
}

double CDxfEntities::RealOf(const CDxfFile& file)
{
    double value = 0.0;
    file.GetRealValue(value);
    return value;
}

bool CDxfEntities::ReadPointGroup(const CDxfFile& file, int baseCode, CTriDPoint& point)
{
    const int code = file.GetGroupCode();
    if (code == baseCode) {
        point.SetX(RealOf(file));
    } else if (code == baseCode + 10) {
        point.SetY(RealOf(file));
    } else if (code == baseCode + 20) {
        point.SetZ(RealOf(file));
    } else {
        return false;
    }
    return true;
}

bool CDxfEntities::ReadVectorGroup(const CDxfFile& file)
{
    CTriDPoint vector = m_uncommon.Get().vector;
    if (!ReadPointGroup(file, 210, vector)) {
        return false;
    }
    m_uncommon.Change().vector = vector;
    return true;
}

BOOL CDxfEntities::ReadDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    AppGroup state = AppGroup::Outside;
    while (file->ReadGroup()) {
        const int code = file->GetGroupCode();
        switch (code) {
        case 5:
            m_handle.SetBytes(file->GetStringBytes(), [file] { return TextOf(*file); });
            break;
        case 6:
            m_penTypeName = RecentText(*file, code);
            break;
        case 8:
            m_layerName = RecentText(*file, code);
            break;
        case 347:
            m_uncommon.Change().materialHandle = RecentText(*file, code);
            break;
        case 48:
            m_uncommon.Change().penScale = RealOf(*file);
            break;
        case 60:
            m_uncommon.Change().visibleState = IntOf(*file);
            break;
        case 62:
            m_colorNumber = IntOf(*file);
            break;
        case 67:
            m_uncommon.Change().spaceType = IntOf(*file);
            break;
        case 370:
            m_uncommon.Change().lineWeight = IntOf(*file);
            break;
        case 210:
        case 220:
        case 230:
            ReadVectorGroup(*file);
            break;
        case 100: {
            const QString marker = RecentText(*file, code);
            if (marker != QLatin1String("AcDbEntity")) {
                m_marker2 = marker;
            }
            break;
        }
        case 102: {
            const QString text = TextOf(*file);
            if (text == QLatin1String("{ACAD_REACTORS")) {
                state = AppGroup::Reactors;
            } else if (text == QLatin1String("{ACAD_XDICTIONARY")) {
                state = AppGroup::ExtensionDictionary;
            } else if (text.startsWith(QLatin1Char('{'))) {
                state = AppGroup::Application;
            } else if (text == QLatin1String("}")) {
                state = AppGroup::Outside;
            }
            break;
        }
        case 330:
            // Inside a 102 group the handles name reactors or dictionaries,
            // not the owner.
            if (state == AppGroup::Outside) {
                m_owner = RecentText(*file, code);
            }
            break;
        case -1:
        case 92:
        case 284:
        case 310:
        case 360:
        case 390:
        case 410:
        case 420:
        case 430:
        case 440:
        case 999:
            break;
        default:
            if (state != AppGroup::Application) {
                return 1;
            }
            break;
        }
    }
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfEntities::ReadEntity(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    AssignSharedText(*file, m_entityType);
    if (!CDxfEntities::ReadDxfData(file)) {
        return 0;
    }
    BeginOwnGroups();
    do {
        if (file->GetGroupCode() == 0) {
            return 1;
        }
        ReadOwnGroup(*file);
    } while (file->ReadGroup());
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfEntities::WriteDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    if (!(file->WriteString(0, m_entityType) && file->WriteString(5, m_handle.Text()) &&
          file->WriteString(100, GetSubClassMarker1()) && file->WriteString(8, m_layerName))) {
        return 0;
    }
    if (m_penTypeName != QLatin1String("BYLAYER") && !file->WriteString(6, m_penTypeName)) {
        return 0;
    }
    if (m_colorNumber != 256 && !file->WriteInt(62, m_colorNumber)) {
        return 0;
    }
    const Uncommon& uncommon = m_uncommon.Get();
    if (uncommon.penScale != 1.0 && !file->WriteReal(48, uncommon.penScale)) {
        return 0;
    }
    if (uncommon.visibleState != 0 && !file->WriteInt(60, uncommon.visibleState)) {
        return 0;
    }
    return file->WriteString(100, m_marker2);
}

BOOL CDxfEntities::WritePoint(CDxfFile* file, int baseCode, const CTriDPoint& point)
{
    return file->WriteReal(baseCode, point.X()) && file->WriteReal(baseCode + 10, point.Y()) &&
           file->WriteReal(baseCode + 20, point.Z());
}

BOOL CDxfEntities::WriteVector(CDxfFile* file) const
{
    const CTriDPoint& vector = m_uncommon.Get().vector;
    return vector == kDefaultVector ? 1 : WritePoint(file, 210, vector);
}

void CDxfEntities::SetDxfEntities(const QString& handle, const QString& layerName)
{
    m_handle.Set(handle);
    m_layerName = layerName;
}

BOOL CDxfEntities::ChangeSpaceType(LONG spaceType)
{
    if (spaceType != 0 && spaceType != 1) {
        return 0;
    }
    m_uncommon.Change().spaceType = spaceType;
    return 1;
}

BOOL CDxfEntities::ChangeLayerName(const QString& name)
{
    if (name.isEmpty()) {
        return 0;
    }
    m_layerName = name;
    return 1;
}

BOOL CDxfEntities::ChangePenTypeName(const QString& name)
{
    if (name.isEmpty()) {
        return 0;
    }
    m_penTypeName = name;
    return 1;
}

BOOL CDxfEntities::ChangeColorNumber(LONG colorNumber)
{
    if (colorNumber > 256) {
        return 0;
    }
    m_colorNumber = colorNumber;
    return 1;
}

BOOL CDxfEntities::ChangePenScale(double scale)
{
    if (!(scale > 0.0)) {
        return 0;
    }
    m_uncommon.Change().penScale = scale;
    return 1;
}

BOOL CDxfEntities::ChangeVector(const CTriDPoint& vector)
{
    const double parts[] = {vector.X(), vector.Y(), vector.Z()};
    for (double part : parts) {
        if (part < 0.0 || part > 1.0) {
            return 0;
        }
    }
    m_uncommon.Change().vector = vector;
    return 1;
}

BOOL CDxfEntities::ChangeVisibleState(LONG state)
{
    if (state != 0 && state != 1) {
        return 0;
    }
    m_uncommon.Change().visibleState = state;
    return 1;
}

const QString& CDxfEntities::GetSubClassMarker1() const
{
    static const QString marker = QStringLiteral("AcDbEntity");
    return marker;
}

bool CDxfEntities::Uncommon::operator==(const Uncommon& other) const
{
    return spaceType == other.spaceType && lineWeight == other.lineWeight && visibleState == other.visibleState &&
           penScale == other.penScale && vector == other.vector && materialHandle == other.materialHandle;
}

CDxfEntities::UncommonSlot::UncommonSlot(const UncommonSlot& other)
    : m_values(other.m_values ? std::make_unique<Uncommon>(*other.m_values) : nullptr)
{
}

CDxfEntities::UncommonSlot& CDxfEntities::UncommonSlot::operator=(const UncommonSlot& other)
{
    if (this != &other) {
        m_values = other.m_values ? std::make_unique<Uncommon>(*other.m_values) : nullptr;
    }
    return *this;
}

CDxfEntities::UncommonSlot::~UncommonSlot() = default;

const CDxfEntities::Uncommon& CDxfEntities::UncommonSlot::Get() const
{
    static const Uncommon defaults;
    return m_values ? *m_values : defaults;
}

CDxfEntities::Uncommon& CDxfEntities::UncommonSlot::Change()
{
    if (!m_values) {
        m_values = std::make_unique<Uncommon>();
    }
    return *m_values;
}
