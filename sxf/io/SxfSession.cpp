/*
 * Runs one SXF file at a time per form through three states: closed, reading and writing. Opening
 * for reading parses the whole file into the in-memory drawing, and the read calls then copy
 * records out of it, keeping their place with cursors for tables, assemblies and features. Opening
 * for writing only notes the path; the write calls check records and append them to the drawing,
 * and the file is produced on closing. Assembly and feature records are handed out as heap copies
 * that the caller gives back through the delete calls. Returning to the closed state drops the
 * drawing and cursors, but the last failure message stays until it is popped or replaced.
 */
#include "sxf/io/SxfSession.h"

#include "platform/CException.h"
#include "platform/Codepage.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "sxf/io/StepReader.h"
#include "sxf/io/SxfError.h"
#include "sxf/io/SxfFields.h"
#include "sxf/io/SxfForms.h"

#include <QDateTime>
#include <QFile>

#include <cmath>
#include <cstring>

namespace {

// Largest file read: far above any drawing (the largest real one seen is
// 1.4 MB), and below what the parsed model could not hold in memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
// Bounds type names in both directions: the copy into the caller's buffer, and the search for the
// end of a name the caller passes in.
constexpr size_t kTypeNameSize = 64;

// Copies text into a 257-byte buffer, cut at a whole code-page-932 character.
void CopyBounded(char* buffer, const std::string& text)
{
    if (!buffer)
        return;
    // Advances by whole characters, a lead byte counting for two. With 255 bytes taken, a two-byte
    // character would reach 257 and is left out, so the text ends at 255 bytes.
    size_t length = 0;
    while (length < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[length]);
        const size_t step = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        if (length + step > static_cast<size_t>(kSxfTextSize - 1))
            break;
        length += step;
    }
    // A lead byte at the very end of the text moves the length one past it; this brings it back.
    length = std::min(length, text.size());
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

bool Terminated(const char (&field)[kSxfTextSize])
{
    return std::memchr(field, '\0', kSxfTextSize) != nullptr;
}

// Deleting through void* needs the real type, so the index is walked to the matching alternative.
// The type is the unboxed record, since records are handed out as plain structs and not as SxfBox.
// An index that matches no alternative deletes nothing.
template <size_t I = 1>
void DeleteAt(int index, void* record)
{
    if constexpr (I < std::variant_size_v<SxfFeature>) {
        if (static_cast<size_t>(index) == I) {
            using Slot = std::variant_alternative_t<I, SxfFeature>;
            using Record = std::decay_t<decltype(SxfUnbox(std::declval<Slot&>()))>;
            delete static_cast<Record*>(record);
            return;
        }
        DeleteAt<I + 1>(index, record);
    }
}

// Checks what any form needs of a record before it is kept for writing:
// terminated texts, finite numbers and counts that match their lists.
class WriteChecker {
public:
    explicit WriteChecker(SxfForm form) : m_form(form) {}

    // Integers have no rule common to both forms; the ranges that P21 needs are tested by the
    // callers of Writable.
    void Int(const int&) {}
    // Every test is and-ed into m_ok, so one bad member spoils the record whatever follows it.
    void Real(const double& value) { m_ok = m_ok && std::isfinite(value); }
    void Angle(const double& value) { Real(value); }
    void Text(const char (&field)[kSxfTextSize])
    {
        m_ok = m_ok && Terminated(field) && (m_form != SxfForm::Sfc || SfcTextWritable(SxfText(field)));
    }
    void Reals(const std::vector<double>& values, int count)
    {
        // The sign is tested before the cast, which would turn -1 into a huge size. A count of 3
        // with a list of 2 is refused.
        m_ok = m_ok && count >= 0 && values.size() == static_cast<size_t>(count);
        for (const double value : values)
            Real(value);
    }
    void Ints(const std::vector<int>& values, int count)
    {
        m_ok = m_ok && count >= 0 && values.size() == static_cast<size_t>(count);
    }
    void Families(const Fill_area_style_hatching_StructDF& r)
    {
        m_ok = m_ok && r.number >= 0 && r.number <= kSxfHatchFamilies;
        // m_ok in the loop condition matters: with a number of 5 the test above has failed, and
        // the loop must not index past the four entries.
        for (int i = 0; m_ok && i < r.number; ++i) {
            Real(r.hatch_start_x[i]);
            Real(r.hatch_start_y[i]);
            Real(r.hatch_spacing[i]);
            Real(r.hatch_angle[i]);
        }
    }
    void Pitches(const Userdefined_Linetype_Struct& r)
    {
        m_ok = m_ok && r.segment >= 0;
        // The bound keeps the scan inside pitch, whatever segment says.
        for (int i = 0; i < std::min(r.segment, kSxfLinePitches); ++i)
            Real(r.pitch[i]);
    }
    bool Ok() const { return m_ok; }

private:
    SxfForm m_form;
    bool m_ok = true;
};

template <class R>
bool Writable(SxfForm form, const R& record)
{
    // VisitFields passes the members of the record to the checker, whose verdict is read once at
    // the end.
    WriteChecker checker(form);
    VisitFields(checker, record);
    return checker.Ok();
}

// What the P21 form can express: it marks base points, arrows, flags and
// markers by name or by presence, so their codes must be among those names.
bool P21Block(const SxfTextBlock& text)
{
    return text.b_pnt >= 1 && text.b_pnt <= 9 && (text.direct == 1 || text.direct == 2);
}

bool P21Arrow(const SxfArrow& arrow)
{
    // Shape code 0 passes with any code2, while shapes 1 to 11 also need code2 to be 1 or 2: (0,
    // 7) passes, (3, 0) does not.
    return arrow.code1 == 0 || (arrow.code1 >= 1 && arrow.code1 <= 11 && (arrow.code2 == 1 || arrow.code2 == 2));
}

bool Flag(int flag)
{
    return flag == 0 || flag == 1;
}

}  // namespace

SxfSession& SxfSession::Of(SxfForm form)
{
    // One session per form, built at the first call and kept until the process ends. An SFC and a
    // P21 file can therefore be open together, but not two files of the same form.
    static SxfSession sfc(SxfForm::Sfc);
    static SxfSession p21(SxfForm::P21);
    return form == SxfForm::Sfc ? sfc : p21;
}

int SxfSession::Fail(SxfFailure failure, const char* operation, const QString& detail)
{
    // Replaces any earlier message and returns the code, so that callers can fail in one
    // statement. The detail is kept as code-page-932 bytes, ready for PopMsg. The state of the
    // session is not changed here.
    m_msgOperation = operation;
    m_msgNumber = static_cast<int>(failure);
    m_msgDetail = Codepage::ToCp932(detail).toStdString();
    return static_cast<int>(failure);
}

void SxfSession::Reset()
{
    // The message members are left out on purpose: Close records a failure first and resets
    // afterwards, and PopMsg must still find it. m_current points into m_drawing, so the two have
    // to be cleared together.
    m_state = State::Closed;
    m_path.clear();
    m_translator.clear();
    m_drawing = SxfDrawing();
    m_nextTable.fill(0);
    m_nextAssembly.fill(0);
    m_assemblyCount.fill(0);
    m_current = nullptr;
    m_nextFeature = 0;
    m_otherWidths = 0;
}

int SxfSession::SetFileVersion(const char* version)
{
    if (m_state != State::Closed || !version)
        return static_cast<int>(SxfFailure::BadArgument);
    const std::string text(version, strnlen(version, kSxfTextSize));
    // Only SXF version 3.0 is written; an empty text asks for it.
    if (!text.empty() && text != "3.0")
        return static_cast<int>(SxfFailure::BadArgument);
    m_version = "3.0";
    return 0;
}

// Mode 0 reads and parses the whole file now; mode 1 does not touch the disk, so a path that
// cannot be written shows up only in Close. The form has to be the session's own.
int SxfSession::Open(const char* path, int mode, int form, char* translator)
{
    if (m_state != State::Closed)
        return Fail(SxfFailure::AlreadyOpen, "SXFopen", QStringLiteral("別の SXF ファイルが開いたままです。"));
    if (!path || (mode != 0 && mode != 1) || form != static_cast<int>(m_form))
        return Fail(SxfFailure::BadArgument, "SXFopen", QStringLiteral("SXFopen の引数が正しくありません。"));
    // A path is taken whole or refused: a cut path would name another file.
    const size_t length = strnlen(path, kSxfTextSize);
    // strnlen gives 257 when no zero is found, so the longest path accepted is 256 bytes. The path
    // is converted before that test because the message quotes it.
    const QString filePath = Codepage::FromCp932(path, static_cast<qsizetype>(length));
    if (length >= static_cast<size_t>(kSxfTextSize) || length == 0) {
        return Fail(SxfFailure::BadArgument, "SXFopen",
                    Messages::OpenFailedText(filePath, QStringLiteral("パスが長すぎるか空です。")));
    }
    if (mode == 1) {
        // Has to come first, as it would clear the state, path and translator set below.
        Reset();
        m_state = State::Writing;
        m_path = filePath;
        if (translator)
            m_translator = Codepage::FromCp932(translator, static_cast<qsizetype>(strnlen(translator, kSxfTextSize - 1)));
        return 0;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(SxfFailure::CannotOpen, "SXFopen", Messages::OpenFailedText(filePath, file.errorString()));
    }
    // Tested before reading, so that a huge file is never loaded.
    if (file.size() > kMaxFileBytes) {
        return Fail(SxfFailure::BadFile, "SXFopen",
                    Messages::OpenFailedText(filePath, QStringLiteral("ファイルが大きすぎます。")));
    }
    // Read with ordinary reads, never mapped: a file cut by another program
    // while mapped would end the process (SIGBUS) at the first byte past its
    // new end; read, a cut file is only a broken one.
    const QByteArray copy = file.readAll();
    // readAll returns what it got even after an error, so the error has to be asked for
    // separately.
    if (file.error() != QFileDevice::NoError) {
        return Fail(SxfFailure::CannotOpen, "SXFopen", Messages::OpenFailedText(filePath, file.errorString()));
    }
    const std::string_view bytes(copy.constData(), static_cast<size_t>(copy.size()));
    const int result = OpenView(bytes);
    // OpenView knows no path, so its detail is decoded, wrapped in a text with the file name and
    // encoded again. On success the path is stored only now, because OpenView resets it.
    if (result < 0)
        m_msgDetail = Codepage::ToCp932(Messages::OpenFailedText(filePath, Codepage::FromCp932(QByteArray::fromStdString(m_msgDetail)))).toStdString();
    else
        m_path = filePath;
    return result;
}

int SxfSession::OpenBytes(const QByteArray& bytes)
{
    return OpenView(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

int SxfSession::OpenView(std::string_view text)
{
    if (m_state != State::Closed)
        return Fail(SxfFailure::AlreadyOpen, "SXFopen", QStringLiteral("別の SXF ファイルが開いたままです。"));
    // The state turns to Reading only after the parse has succeeded. A failure leaves the session
    // closed with an empty drawing, and another file can be opened at once.
    Reset();
    try {
        const StepReader header(text);
        const std::string& preprocessor = header.Header().preprocessor;
        // The version is what follows the last "$$" of the header's preprocessor text: an ending
        // of "$$3.0" gives "3.0". Without the mark it stays empty, and GetFileVersion then answers
        // BadArgument.
        const size_t mark = preprocessor.rfind("$$");
        m_version = mark == std::string::npos ? std::string() : preprocessor.substr(mark + 2);
        m_drawing = m_form == SxfForm::Sfc ? ReadSfc(text) : ReadP21(text);
    } catch (const SxfFileError& error) {
        // Caught ahead of the general handler, so that the wording of the error reaches the
        // message.
        return Fail(SxfFailure::BadFile, "SXFopen", QString::fromUtf8(error.what()));
    } catch (const std::exception&) {
        return Fail(SxfFailure::BadFile, "SXFopen", QStringLiteral("ファイルを読み込めません。"));
    }
    m_state = State::Reading;
    return 0;
}

int SxfSession::GetFileVersion(char* version)
{
    if (m_state != State::Reading || !version || m_version.empty() || m_version.size() >= static_cast<size_t>(kSxfTextSize))
        return static_cast<int>(SxfFailure::BadArgument);
    CopyBounded(version, m_version);
    return 0;
}

// Returns 1 with a record and 0 when none is left. `end` is set to 1 together with the last record
// and is never set to 0 here, so the caller must clear it beforehand. With two layers the calls
// give 1, then 1 with end, then 0 with end. `record` must point to the struct that belongs to the
// table.
int SxfSession::ReadTable(int table, void* record, int* end)
{
    if (m_state != State::Reading || !record || !end || table < 1 || table > 7)
        return static_cast<int>(SxfFailure::BadArgument);
    // The entry type follows from the vector chosen in the switch, which keeps the cast and the
    // copy in step with the table number.
    auto hand = [&](const auto& entries) {
        using Entry = typename std::decay_t<decltype(entries)>::value_type;
        size_t& next = m_nextTable[static_cast<size_t>(table)];
        if (next >= entries.size()) {
            *end = 1;
            return 0;
        }
        *static_cast<Entry*>(record) = entries[next++];
        if (next >= entries.size())
            *end = 1;
        return 1;
    };
    switch (table) {
    case 1: return hand(m_drawing.layers);
    case 2: return hand(m_drawing.colours);
    case 3: return hand(m_drawing.userColours);
    case 4: return hand(m_drawing.lineTypes);
    case 5: return hand(m_drawing.userLineTypes);
    case 6: return hand(m_drawing.widths);
    default: return hand(m_drawing.fonts);
    }
}

int SxfSession::ReadAssemblyName(int type, void** record, int* end)
{
    if (m_state != State::Reading || !record || !end || type < 1 || type > 3)
        return static_cast<int>(SxfFailure::BadArgument);
    // Cleared before the search, so that after an end or a failure ReadNextFeature reports the end
    // instead of going on with the previous assembly.
    m_current = nullptr;
    m_nextFeature = 0;
    *record = nullptr;
    const auto wanted = static_cast<SxfAssemblyType>(type);
    std::vector<SxfAssembly>& assemblies = m_drawing.assemblies;
    size_t& next = m_nextAssembly[static_cast<size_t>(type)];
    // Each type has its own cursor over the shared list and steps over the other types, so reading
    // sheets does not move the place reached in the curves.
    while (next < assemblies.size() && assemblies[next].type != wanted)
        ++next;
    if (next >= assemblies.size()) {
        *end = 1;
        return static_cast<int>(SxfFailure::NotOpen);
    }
    SxfAssembly& assembly = assemblies[next++];
    // IDs count every assembly of the type, unreadable ones too, so that
    // fills keep naming the composite curves the file numbers.
    const int id = ++m_assemblyCount[static_cast<size_t>(type)];
    // Looks ahead so that `end` comes with the last assembly of the type and not one call later.
    // In the list sheet, curve, curve, figure, the first curve finds another one at index 2; the
    // second finds none and sets `end`.
    size_t later = next;
    while (later < assemblies.size() && assemblies[later].type != wanted)
        ++later;
    if (later >= assemblies.size())
        *end = 1;
    // The ID is already used up and m_current is still null, so the features of this assembly are
    // not handed out. The next call goes on behind it.
    if (assembly.broken)
        return static_cast<int>(SxfFailure::BadFile);
    // The copy belongs to the caller, who frees it through DeleteAssembly with the same type
    // number.
    switch (wanted) {
    case SxfAssemblyType::Sheet: *record = new Sheet_Struct(assembly.sheet); break;
    case SxfAssemblyType::Figure: *record = new Sfigorg_Struct(assembly.figure); break;
    case SxfAssemblyType::Curve: *record = new Ccurve_Org_Struct(assembly.curve); break;
    }
    // The pointer stays valid because the list of assemblies does not change while reading.
    m_current = &assembly;
    return id;
}

// The type number alone decides how the memory is freed, so it must be the one the record was read
// with. A null record is harmless to delete; an unknown type leaves the pointer as it was.
int SxfSession::DeleteAssembly(int type, void** record)
{
    if (!record)
        return static_cast<int>(SxfFailure::BadArgument);
    switch (type) {
    case 1: delete static_cast<Sheet_Struct*>(*record); break;
    case 2: delete static_cast<Sfigorg_Struct*>(*record); break;
    case 3: delete static_cast<Ccurve_Org_Struct*>(*record); break;
    default: return static_cast<int>(SxfFailure::BadArgument);
    }
    *record = nullptr;
    return 0;
}

// Returns 1 with a name and a record. A result of 0 with a null record means either a skipped
// feature or that nothing is left, and only `end` tells them apart: a skipped feature in mid-list
// does not set it. As in ReadTable, `end` is never cleared here.
int SxfSession::ReadNextFeature(char* typeName, void** record, int* end)
{
    if (m_state != State::Reading || !typeName || !record || !end)
        return static_cast<int>(SxfFailure::BadArgument);
    *record = nullptr;
    typeName[0] = '\0';
    if (!m_current || m_nextFeature >= m_current->features.size()) {
        *end = 1;
        return 0;
    }
    const SxfFeature& feature = m_current->features[m_nextFeature++];
    // Set before the skipped test, so that a skipped feature in last place still reports the end.
    if (m_nextFeature >= m_current->features.size())
        *end = 1;
    if (std::holds_alternative<SkippedFeature>(feature))
        return 0;
    const char* name = kSxfFeatureNames[feature.index()];
    // The count includes the terminating zero. The caller's buffer has to hold the longest type
    // name and that zero.
    std::memcpy(typeName, name, std::min(std::strlen(name) + 1, kTypeNameSize));
    // The visitor receives the record already unboxed, so the copy is a plain struct, which is
    // what DeleteAt expects. The skipped case has returned above; the test remains because the
    // lambda is compiled for every alternative.
    SxfVisit(feature, [&](const auto& data) {
        using Record = std::decay_t<decltype(data)>;
        if constexpr (!std::is_same_v<Record, SkippedFeature>)
            *record = new Record(data);
    });
    return 1;
}

int SxfSession::DeleteFeature(const char* typeName, void** record)
{
    if (!typeName || !record)
        return static_cast<int>(SxfFailure::BadArgument);
    const int index = SxfFeatureIndex(std::string_view(typeName, strnlen(typeName, kTypeNameSize)));
    if (index == 0)
        return static_cast<int>(SxfFailure::BadArgument);
    // The name must be the one handed out with the record, since it selects the type that is
    // destroyed.
    DeleteAt(index, *record);
    *record = nullptr;
    return 0;
}

// Checks a record, appends it to its table and returns the number by which features refer to it,
// or -1 with the table unchanged. Layers and fonts are numbered by position, colours and line
// types by their SXF number.
int SxfSession::TableNumber(int table, const void* record)
{
    auto named = [&](const char (&name)[kSxfTextSize]) {
        return Terminated(name) && (m_form != SxfForm::Sfc || SfcTextWritable(SxfText(name)));
    };
    switch (table) {
    case 1: {
        const auto& layer = *static_cast<const Layer_Struct*>(record);
        if (!named(layer.name) || !Flag(layer.lflag))
            return -1;
        m_drawing.layers.push_back(layer);
        return static_cast<int>(m_drawing.layers.size());
    }
    case 2: {
        const auto& colour = *static_cast<const Predefined_Colour_Struct*>(record);
        // An unusable text takes the same way out as an unknown name. The number comes from the
        // name and not from the position: "red" is 2 even as the first entry.
        const int number = named(colour.name) ? SxfPredefinedColourNumber(SxfText(colour.name)) : 0;
        if (number == 0)
            return -1;
        m_drawing.colours.push_back(colour);
        return number;
    }
    case 3: {
        const auto& colour = *static_cast<const Userdefined_Colour_Struct*>(record);
        for (const int channel : {colour.red, colour.green, colour.blue}) {
            if (channel < 0 || channel > 255)
                return -1;
        }
        m_drawing.userColours.push_back(colour);
        // The size already includes the new entry, hence the -1: the first user colour gets 17,
        // the second 18.
        return kSxfFirstUserColour + static_cast<int>(m_drawing.userColours.size()) - 1;
    }
    case 4: {
        const auto& type = *static_cast<const Predefined_Linetype_Struct*>(record);
        const int number = named(type.name) ? SxfPredefinedLineTypeNumber(SxfText(type.name)) : 0;
        if (number == 0)
            return -1;
        m_drawing.lineTypes.push_back(type);
        return number;
    }
    case 5: {
        const auto& type = *static_cast<const Userdefined_Linetype_Struct*>(record);
        if (!Writable(m_form, type))
            return -1;
        m_drawing.userLineTypes.push_back(type);
        return kSxfFirstUserLineType + static_cast<int>(m_drawing.userLineTypes.size()) - 1;
    }
    case 6: {
        const auto& width = *static_cast<const Line_Width_Struct*>(record);
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(width.width > 0.0 && width.width <= 1000.0))
            return -1;
        m_drawing.widths.push_back(width);
        const int number = SxfStandardWidthNumber(width.width);
        // The table mixes standard and other widths, so the others need a counter of their own.
        // Writing 0.25, 0.3, 0.5 and 0.4 returns 3, 10, 5 and 11.
        return number ? number : kSxfFirstOtherWidth + m_otherWidths++;
    }
    case 7: {
        const auto& font = *static_cast<const Text_Font_Struct*>(record);
        if (!named(font.name))
            return -1;
        m_drawing.fonts.push_back(font);
        return static_cast<int>(m_drawing.fonts.size());
    }
    default:
        return -1;
    }
}

int SxfSession::WriteTable(int table, const void* record)
{
    if (m_state != State::Writing || !record)
        return static_cast<int>(SxfFailure::BadArgument);
    return TableNumber(table, record);
}

int SxfSession::WriteAssemblyName(int type, const void* record)
{
    if (m_state != State::Writing || !record || type < 1 || type > 3)
        return static_cast<int>(SxfFailure::BadArgument);
    SxfAssembly assembly;
    assembly.type = static_cast<SxfAssemblyType>(type);
    bool writable = true;
    switch (assembly.type) {
    case SxfAssemblyType::Sheet:
        assembly.sheet = *static_cast<const Sheet_Struct*>(record);
        // Both forms need a clean record; P21 also limits the paper type to 0 to 4 or 9 and the
        // orientation to 0 or 1.
        writable = Writable(m_form, assembly.sheet)
            && (m_form != SxfForm::P21 || (((assembly.sheet.type >= 0 && assembly.sheet.type <= 4) || assembly.sheet.type == 9)
                                           && Flag(assembly.sheet.orient)));
        break;
    case SxfAssemblyType::Figure:
        assembly.figure = *static_cast<const Sfigorg_Struct*>(record);
        writable = Writable(m_form, assembly.figure)
            && (m_form != SxfForm::P21 || (assembly.figure.flag >= 1 && assembly.figure.flag <= 4));
        break;
    case SxfAssemblyType::Curve:
        assembly.curve = *static_cast<const Ccurve_Org_Struct*>(record);
        // A curve record holds only integers, for which the checker has no rule, so the flag is
        // all there is to test, and only for P21.
        writable = Flag(assembly.curve.flag) || m_form == SxfForm::Sfc;
        break;
    }
    if (!writable)
        return static_cast<int>(SxfFailure::BadArgument);
    // The new assembly becomes the last one, and WriteNextFeature adds to it until the next is
    // written. The number returned counts within the type; for curves it is the one that fills
    // give as out_id and in_id.
    m_drawing.assemblies.push_back(std::move(assembly));
    return ++m_assemblyCount[static_cast<size_t>(type)];
}

bool SxfSession::FeatureWritable(const SxfFeature& feature) const
{
    // Needs at least one assembly, which WriteNextFeature makes sure of before calling.
    const SxfAssembly& assembly = m_drawing.assemblies.back();
    return SxfVisit(feature, [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, SkippedFeature>) {
            return false;
        } else {
            if (!Writable(m_form, r))
                return false;
            // The SFC form has no further conditions; everything below concerns P21.
            if (m_form != SxfForm::P21)
                return true;
            if constexpr (std::is_same_v<R, Attribute_StructDF>)
                return assembly.type == SxfAssemblyType::Sheet;
            // This record holds its text members directly and not in an SxfTextBlock, so P21Block
            // cannot take it and its test is repeated here.
            if constexpr (std::is_same_v<R, Text_StructDF>)
                return r.b_pnt >= 1 && r.b_pnt <= 9 && (r.direct == 1 || r.direct == 2);
            if constexpr (std::is_same_v<R, Point_Marker_StructDF>)
                return r.code >= 1 && r.code <= 7;
            // From here on the tests are chosen by the members a record has, so one test serves
            // every kind that shares them. A new record with a member of such a name is picked up
            // too, and must then give it the same type and meaning.
            if constexpr (requires { r.text; }) {
                if (!P21Block(r.text))
                    return false;
            }
            if constexpr (requires { r.arr1; }) {
                if (!P21Arrow(r.arr1) || !P21Arrow(r.arr2))
                    return false;
            }
            if constexpr (requires { r.arr; }) {
                if (!P21Arrow(r.arr))
                    return false;
            }
            // Records with ho1 also have ho2 and flg4, so the three flags are tested together.
            if constexpr (requires { r.ho1; }) {
                if (!Flag(r.ho1.flag) || !Flag(r.ho2.flag) || !Flag(r.flg4))
                    return false;
            }
            if constexpr (requires { r.flg; }) {
                if (!Flag(r.flg))
                    return false;
            }
            if constexpr (requires { r.arr_code; }) {
                if (r.arr_code < 0 || r.arr_code > 11)
                    return false;
            }
            if constexpr (requires { r.out_id; }) {
                // Outlines are composite curves written before this fill.
                const int curves = m_assemblyCount[static_cast<size_t>(SxfAssemblyType::Curve)];
                // The counter holds the curves accepted so far: after two of them, 1 and 2 pass
                // while 0 and 3 are refused.
                if (r.out_id < 1 || r.out_id > curves)
                    return false;
                for (const int island : r.in_id) {
                    if (island < 1 || island > curves)
                        return false;
                }
            }
            if constexpr (std::is_same_v<R, Sfigloc_StructDF>) {
                // The placed figure must be written before it is placed.
                for (const SxfAssembly& figure : m_drawing.assemblies) {
                    // Names are compared byte for byte, so case and width of characters matter.
                    if (figure.type == SxfAssemblyType::Figure && SxfText(figure.figure.name) == SxfText(r.name))
                        return true;
                }
                return false;
            }
            return true;
        }
    });
}

int SxfSession::WriteNextFeature(const char* typeName, const void* record)
{
    // A feature needs an assembly to belong to, so WriteAssemblyName has to succeed first.
    if (m_state != State::Writing || !typeName || !record || m_drawing.assemblies.empty())
        return static_cast<int>(SxfFailure::BadArgument);
    const int index = SxfFeatureIndex(std::string_view(typeName, strnlen(typeName, kTypeNameSize)));
    if (index == 0)
        return static_cast<int>(SxfFailure::BadArgument);
    SxfFeature feature = MakeSxfFeature(index);
    // The cast trusts the type name: `record` must point to the struct of that kind. The copy is
    // taken before the checks, so what is tested is what gets stored.
    SxfVisit(feature, [&](auto& data) {
        using Record = std::decay_t<decltype(data)>;
        if constexpr (!std::is_same_v<Record, SkippedFeature>)
            data = *static_cast<const Record*>(record);
    });
    // A refused feature is dropped and the drawing stays as it was, so the caller can go on with
    // the next one.
    if (!FeatureWritable(feature))
        return static_cast<int>(SxfFailure::BadArgument);
    m_drawing.assemblies.back().features.push_back(std::move(feature));
    return 1;
}

// After reading this only drops the drawing; after writing it is the step that produces the file,
// so its result must be checked.
int SxfSession::Close()
{
    if (m_state == State::Closed)
        return Fail(SxfFailure::NotOpen, "SXFclose", QStringLiteral("開いている SXF ファイルがありません。"));
    if (m_state == State::Reading) {
        Reset();
        return 0;
    }
    const QString path = m_path;
    int result = 0;
    try {
        SxfWriteInfo info;
        info.fileName = FileSystem::FileName(path);
        // Month and day are written without a leading zero, the time with two digits each.
        info.timeStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-M-dTHH:mm:ss"));
        info.translator = m_translator;
        FileSystem::SaveAtomically(path, [&](QIODevice& device) {
            const SxfSink sink = [&device](std::string_view piece) {
                // The sink returns nothing, so a short write has to leave the form writer as an
                // exception; the handler below turns it into the result.
                if (device.write(piece.data(), static_cast<qint64>(piece.size())) != static_cast<qint64>(piece.size()))
                    throw CFileException(CFileException::diskFull, device.errorString());
            };
            if (m_form == SxfForm::Sfc)
                WriteSfc(m_drawing, info, sink);
            else
                WriteP21(m_drawing, info, sink);
        });
    } catch (const CException& error) {
        result = Fail(SxfFailure::CannotWrite, "SXFclose", Messages::SaveFailedText(path, error.GetErrorMessage()));
    } catch (const std::exception&) {
        result = Fail(SxfFailure::CannotWrite, "SXFclose",
                      Messages::SaveFailedText(path, QStringLiteral("ファイルを書き込めません。")));
    }
    // Done after a failed save as well: the drawing is gone, the session is closed, and a new
    // attempt has to write all records again.
    Reset();
    return result;
}

void SxfSession::Discard()
{
    // Ends the session without producing a file, even when records were written.
    Reset();
}

void SxfSession::PopMsg(char* text, int* number, char* detail)
{
    // Hands out the last failure and clears it, so a second call gives empty texts and 0. Each
    // pointer may be null; the text buffers need 257 bytes. Messages are kept per session, so the
    // form that failed is the one to ask.
    CopyBounded(text, m_msgOperation);
    if (number)
        *number = m_msgNumber;
    CopyBounded(detail, m_msgDetail);
    m_msgOperation.clear();
    m_msgNumber = 0;
    m_msgDetail.clear();
}
