/*
 * Reads, writes and compares the values that all entity records share, and drives the reading of
 * whole entities. ReadEntity takes the keyword, lets ReadDxfData consume the common groups, then
 * passes the rest to the derived class until the next 0 group. The reader is always one group
 * ahead: whatever ends a stage stays current for the next one. Repeated texts go through small
 * per-thread caches, and rarely set values sit in a separate block that is allocated on the first
 * change.
 */
#include "dxf/CDxfEntities.h"

#include "dxf/CDxfFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <utility>

VRD_IMPLEMENT_DYNCREATE(CDxfEntities, CObject)

namespace {

// Most texts of an entity repeat from entity to entity: its keyword and
// subclass markers, its layer and line type names, its owner. Equal texts
// share one text instead of each entity holding copies of its own (a model
// of 200,000 entities made a million strings of a few distinct values).

// The last few distinct values read for one group code, known by their file
// bytes and the code page they were decoded with: the same bytes in the same
// code page make the same text.
class RecentTexts {
public:
    DxfSharedText Read(const CDxfFile& file)
    {
        const std::string_view bytes = file.GetStringBytes();
        // Empty and long values bypass the cache, so they neither take up a slot nor cost a
        // comparison with the entries.
        if (bytes.empty() || bytes.size() > kMaxLength) {
            return DxfSharedText(file.GetStringValue());
        }
        const QByteArray& encoding = file.GetTextEncoding();
        for (const Entry& entry : m_entries) {
            if (entry.bytes == bytes && entry.encoding == encoding) {
                return entry.text;
            }
        }
        // Slots are reused in turn, and a hit does not move an entry: the 17th distinct value
        // overwrites slot 0 even if that was just used. Texts already handed out are separate
        // DxfSharedText objects.
        Entry& slot = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        slot.bytes.assign(bytes);
        slot.encoding = encoding;
        slot.text = DxfSharedText(file.GetStringValue());
        return slot.text;
    }

private:
    static constexpr size_t kMaxLength = 64;
    struct Entry {
        std::string bytes;
        QByteArray encoding;
        DxfSharedText text;
    };
    std::array<Entry, 16> m_entries;
    size_t m_next = 0;
};

// The RecentText cache of keywords, class markers and style names.
constexpr int kNamesCache = -2;

DxfSharedText RecentText(const CDxfFile& file, int code)
{
    // One set of caches per thread needs no lock. Separate caches keep a run of changing owner
    // handles from pushing out the few layer names.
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

// Has to match the default of Uncommon::vector, since WriteVector leaves the groups out when the
// vector equals this value.
const CTriDPoint kDefaultVector(0.0, 0.0, 1.0);

}  // namespace

CDxfEntities::CDxfEntities(const char* keyword, const char* marker2)
    : m_entityType(DxfSharedText::FromLiteral(keyword)), m_marker2(DxfSharedText::FromLiteral(marker2))
{
}

BOOL CDxfEntities::Copy(const CDxfEntities& source)
{
    if (&source != this) {
        // The qualified call assigns the common members and leaves those of a derived class as
        // they were. CopyAs relies on this when the source is of another class; the entity type
        // and second marker are then taken over too.
        CDxfEntities::operator=(source);
    }
    return 1;
}

BOOL CDxfEntities::IsDataEmpty() const
{
    return m_entityType.Text().isEmpty() || m_layerName.Text().isEmpty();
}

BOOL CDxfEntities::Equals(const CDxfEntities& other) const
{
    // Get() yields the defaults when no block is held, so a record without a block equals one
    // whose block holds default values.
    return m_entityType == other.m_entityType && m_handle == other.m_handle && m_owner == other.m_owner &&
           m_marker2 == other.m_marker2 && m_layerName == other.m_layerName &&
           m_penTypeName == other.m_penTypeName && m_colorNumber == other.m_colorNumber &&
           m_uncommon.Get() == other.m_uncommon.Get();
}

// Scans once from left to right. In "A\U+00B0" the escape starts at index 1, its digits are at 4
// to 7, and the result is "A" followed by the degree sign.
QString CDxfEntities::DecodeUnicodeEscapes(const QString& value)
{
    if (!value.contains(QLatin1String("\\U+"))) {
        return value;
    }
    QString decoded;
    decoded.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escape takes seven characters, so i + 6 must still be a valid index; a shorter tail
        // is copied as it stands.
        if (value[i] == QLatin1Char('\\') && i + 6 < value.size() && value[i + 1] == QLatin1Char('U') &&
            value[i + 2] == QLatin1Char('+')) {
            const QStringView digits = QStringView(value).mid(i + 3, 4);
            const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
                // The range test has to come first, because isxdigit is undefined for values that
                // do not fit an unsigned char.
                return c.unicode() < 0x80 && std::isxdigit(c.unicode()) != 0;
            });
            const uint code = hex ? digits.toUInt(nullptr, 16) : 0;
            // Code 0 marks bad digits as well as a literal 0000. These and lone surrogates are not
            // decoded: the backslash is copied below and the rest follows character by character.
            if (code != 0 && !QChar::isSurrogate(code)) {
                decoded += QChar(static_cast<char16_t>(code));
                // Six here and one from the loop step pass over the seven characters of the
                // escape.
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

// Tries the text already held before the cache, so a record whose constructor set the expected
// keyword usually needs no decoding.
void CDxfEntities::AssignSharedText(const CDxfFile& file, DxfSharedText& target)
{
    // The target's text as bytes when it is short ASCII; the value read is
    // then the same text when its bytes are these.
    constexpr qsizetype kMaxCompared = 63;
    const QString& text = target.Text();
    if (!text.isEmpty() && text.size() <= kMaxCompared) {
        // The zero fill ends the string: at most 63 characters are copied into 64 bytes.
        std::array<char, kMaxCompared + 1> bytes{};
        bool ascii = true;
        for (qsizetype i = 0; i < text.size() && ascii; ++i) {
            const char16_t c = text.at(i).unicode();
            // A zero character would cut the comparison short, and characters from 0x80 up have
            // bytes that depend on the code page. Either sends the value to the cache instead.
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
    // The starting value is the result when the call stores nothing; RealOf works the same way.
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

// With base code 11, codes 11, 21 and 31 set x, y and z. Any other code returns false and leaves
// the point alone, which lets callers chain several points with ||.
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
    // Works on a copy so that a group of another code does not make Change() allocate a block.
    CTriDPoint vector = m_uncommon.Get().vector;
    if (!ReadPointGroup(file, 210, vector)) {
        return false;
    }
    m_uncommon.Change().vector = vector;
    return true;
}

// Returns 1 at the first group outside the common part without consuming it. In an ellipse record,
// for instance, the marker "AcDbEllipse" is stored here and the following group 10 ends the loop.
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
            DxfSharedText marker = RecentText(*file, code);
            // The common marker is not stored, because GetSubClassMarker1 supplies it. Another
            // marker replaces the second one, so the last one met before the common part ends is
            // kept.
            if (marker.Text() != QLatin1String("AcDbEntity")) {
                m_marker2 = std::move(marker);
            }
            break;
        }
        case 102: {
            const QString text = TextOf(*file);
            // The two known names start with a brace as well, so they must be tested before the
            // general case.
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
        // These groups are read and dropped. They are listed because the default branch would take
        // them as the end of the common part.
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
            // An application's own group may hold codes unknown here; they are passed over so that
            // the layer and markers after it are still read.
            if (state != AppGroup::Application) {
                return 1;
            }
            break;
        }
    }
    // Reached when no further group could be read before the common part ended, so the record is
    // incomplete.
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfEntities::ReadEntity(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    // The keyword must be taken first: ReadDxfData moves on to the next group at once.
    AssignSharedText(*file, m_entityType);
    if (!CDxfEntities::ReadDxfData(file)) {
        return 0;
    }
    BeginOwnGroups();
    // The first own group is already current when the loop starts, so it is handled before another
    // is read. If the record has no own groups, the current one is the next 0 group and the loop
    // returns straight away.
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
    if (!(file->WriteString(0, m_entityType.Text()) && file->WriteString(5, m_handle.Text()) &&
          file->WriteString(100, GetSubClassMarker1()) && file->WriteString(8, m_layerName.Text()))) {
        return 0;
    }
    // From here on, optional groups are written when they differ from the default, which is also
    // what a reader assumes for a missing group. A failed write ends the method with 0.
    if (m_penTypeName.Text() != QLatin1String("BYLAYER") && !file->WriteString(6, m_penTypeName.Text())) {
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
    return file->WriteString(100, m_marker2.Text());
}

BOOL CDxfEntities::WritePoint(CDxfFile* file, int baseCode, const CTriDPoint& point)
{
    return file->WriteReal(baseCode, point.X()) && file->WriteReal(baseCode + 10, point.Y()) &&
           file->WriteReal(baseCode + 20, point.Z());
}

BOOL CDxfEntities::WriteVector(CDxfFile* file) const
{
    const CTriDPoint& vector = m_uncommon.Get().vector;
    // Leaving out the default vector counts as success, so a caller's && chain goes on.
    return vector == kDefaultVector ? 1 : WritePoint(file, 210, vector);
}

void CDxfEntities::SetDxfEntities(const QString& handle, const QString& layerName)
{
    // The layer name goes through the shared texts, while the handle, which differs from record to
    // record, does not. Colour, line type and the uncommon values stay as they are.
    m_handle.Set(handle);
    m_layerName = DxfSharedText::Recent(layerName);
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
    m_layerName = DxfSharedText::Recent(name);
    return 1;
}

BOOL CDxfEntities::ChangePenTypeName(const QString& name)
{
    if (name.isEmpty()) {
        return 0;
    }
    m_penTypeName = DxfSharedText::Recent(name);
    return 1;
}

BOOL CDxfEntities::ChangeColorNumber(LONG colorNumber)
{
    // 256 is the default that WriteDxfData leaves out, and the highest number accepted.
    if (colorNumber > 256) {
        return 0;
    }
    m_colorNumber = colorNumber;
    return 1;
}

BOOL CDxfEntities::ChangePenScale(double scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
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
    // One text serves all records, so returning a reference is valid and no record has to hold it.
    static const QString marker = QStringLiteral("AcDbEntity");
    return marker;
}

bool CDxfEntities::Uncommon::operator==(const Uncommon& other) const
{
    return spaceType == other.spaceType && lineWeight == other.lineWeight && visibleState == other.visibleState &&
           penScale == other.penScale && vector == other.vector && materialHandle == other.materialHandle;
}

// Each record owns its block, so a change in a copy does not reach the source. A source without a
// block gives a copy without one, which keeps ordinary records small.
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

// The shared defaults are constant. A reference taken before the first Change() goes on showing
// them, so fetch it again after a change.
const CDxfEntities::Uncommon& CDxfEntities::UncommonSlot::Get() const
{
    static const Uncommon defaults;
    return m_values ? *m_values : defaults;
}

// Allocates even if the caller then stores a default value. Code that only reads should use Get().
CDxfEntities::Uncommon& CDxfEntities::UncommonSlot::Change()
{
    if (!m_values) {
        m_values = std::make_unique<Uncommon>();
    }
    return *m_values;
}
