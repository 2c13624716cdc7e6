/*
 * Finds one cross-reference section in a PDF device, decodes its entries into a map keyed by
 * object number and keeps the trailer dictionary beside them. ReverseRead and Read both end in
 * ReadFrom, which tells a table from a stream, runs the matching reader and then ReadTrailer. The
 * steps share the device position: one starts where the one before stopped, so their order is
 * fixed. For a stream the dictionary has to be in m_trailer before the data is decoded, because
 * length, filter, widths, index and predictor are looked up there. A failed read can leave entries
 * behind; ReverseRead clears them between its two attempts.
 */
#include "pdf/reader/CPdfXreference.h"

#include "pdf/reader/CPdfArray.h"
#include "pdf/reader/CPdfIndirRef.h"
#include "pdf/reader/CPdfInteger.h"
#include "pdf/reader/CPdfName.h"
#include "pdf/reader/CPdfParse.h"
#include "pdf/reader/CPdfString.h"
#include "pdf/reader/CPdfioFile.h"
#include "pdf/reader/PdfInflate.h"
#include "pdf/reader/PdfLimits.h"
#include "pdf/reader/PdfLines.h"
#include "platform/CException.h"
#include "platform/Messages.h"

#include <QIODevice>

#include <algorithm>
#include <cstdlib>
#include <limits>

VRD_IMPLEMENT_DYNCREATE(CPdfXreference, CObject)

namespace {

// Upper bound for a number taken from a stream, 2147483647. Table fields are parsed into an int,
// so both kinds of section keep to the same range.
constexpr int64_t kMaxValue = std::numeric_limits<int32_t>::max();

// A prefix test only: whatever follows the keyword on the line is accepted, so "trailer<<" still
// matches "trailer".
bool StartsWith(const QByteArray& line, const char* keyword)
{
    return line.startsWith(keyword);
}

void ShowNullFile()
{
    Messages::ShowMessage(QStringLiteral("ファイルポインタが不正のため、処理を中止します。"));
}

const CPdfObj* Element(const CPdfDictionary& dictionary, const char* key)
{
    return dictionary.GetElement(QLatin1String(key));
}

// References are not followed: an indirect integer counts as missing. On failure the value keeps
// what the caller put there.
bool DirectInteger(const CPdfObj* object, int64_t& value)
{
    if (object == nullptr || object->GetType() != CPdfParse::kInteger) {
        return false;
    }
    value = static_cast<const CPdfInteger*>(object)->GetElement();
    return true;
}

bool IsName(const CPdfObj* object, const char* name)
{
    return object != nullptr && object->GetType() == CPdfParse::kName &&
           static_cast<const CPdfName*>(object)->GetElement() == QLatin1String(name);
}

// On failure the vector may already hold the elements before the refused one, so callers must not
// use it then. An empty array succeeds and adds nothing.
bool IntegerElements(const CPdfObj* object, std::vector<int64_t>& numbers)
{
    if (object == nullptr || object->GetType() != CPdfParse::kArray) {
        return false;
    }
    const auto* array = static_cast<const CPdfArray*>(object);
    // An element that is no integer (a real, or a number beyond 32 bits)
    // refuses the whole array: skipping it would shift the pairs after it.
    for (qsizetype i = 0; i < array->GetSize(); ++i) {
        int64_t value = 0;
        if (!DirectInteger(array->GetElement(i), value)) {
            return false;
        }
        numbers.push_back(value);
    }
    return true;
}

// A decimal or hexadecimal field of a fixed-width text, trimmed, as
// TextToInteger reads it.
bool FieldToInteger(const QByteArray& line, qsizetype from, qsizetype count, int64_t& value)
{
    // The piece ends in its own zero, so parsing cannot run on into the next column.
    const QByteArray field = line.mid(from, count);
    int number = 0;
    if (!CPdfParse::TextToInteger(field.constData(), 10, number)) {
        return false;
    }
    value = number;
    return true;
}

// "startxref" and "%%EOF" are followed by an offset; these many bytes are
// enough for any offset and the white space before it.
constexpr qint64 kStartXrefTail = 64;

}  // namespace

CPdfXreference::CPdfXreference(const CPdfXreference& other)
    : CObject(), m_trailer(other.m_trailer), m_startXref(other.m_startXref)
{
    CopyEntryMap(other);
}

CPdfXreference& CPdfXreference::operator=(const CPdfXreference& other)
{
    Copy(other);
    return *this;
}

void CPdfXreference::SetEmpty()
{
    EmptyEntryMap();
    m_trailer.SetEmpty();
    m_startXref = 0;
}

void CPdfXreference::Copy(const CPdfXreference& other)
{
    // CopyEntryMap empties the target before it reads the source, so copying an object onto itself
    // would lose every entry.
    if (&other == this) {
        return;
    }
    CopyEntryMap(other);
    m_trailer.Copy(other.m_trailer);
    m_startXref = other.m_startXref;
}

int CPdfXreference::IsEmpty() const
{
    // Entries without a trailer dictionary, or a trailer without entries, count as empty too.
    return (m_entries.GetCount() == 0 || m_trailer.IsEmpty()) ? 1 : 0;
}

int CPdfXreference::Equals(const CPdfXreference& other) const
{
    if (&other == this) {
        return 1;
    }
    // Object numbers are unique keys, so equal counts plus a match for each of our entries prove
    // the maps equal without a second pass the other way. The startxref offset takes no part in
    // the comparison.
    if (m_entries.GetCount() != other.m_entries.GetCount()) {
        return 0;
    }
    for (POSITION pos = m_entries.GetStartPosition(); pos != nullptr;) {
        UINT number = 0;
        _XENTRY entry;
        m_entries.GetNextAssoc(pos, number, entry);
        _XENTRY theirs;
        if (!other.m_entries.Lookup(number, theirs) || theirs.value != entry.value ||
            theirs.second != entry.second || theirs.type != entry.type) {
            return 0;
        }
    }
    return m_trailer.Equals(other.m_trailer) ? 1 : 0;
}

void CPdfXreference::CopyEntryMap(const CPdfXreference& other)
{
    EmptyEntryMap();
    for (POSITION pos = other.m_entries.GetStartPosition(); pos != nullptr;) {
        UINT number = 0;
        _XENTRY entry;
        other.m_entries.GetNextAssoc(pos, number, entry);
        m_entries.SetAt(number, entry);
    }
}

// A null entry pointer turns the call into a plain test for existence. When the number is unknown,
// the caller's entry is left as it was.
int CPdfXreference::SearchEntryData(UINT objectNumber, _XENTRY* entry) const
{
    _XENTRY found;
    if (!m_entries.Lookup(objectNumber, found)) {
        return 0;
    }
    if (entry != nullptr) {
        *entry = found;
    }
    return 1;
}

int CPdfXreference::IsXrefStream() const
{
    // Judged from the dictionary held now, not from the way the section was read.
    return IsName(Element(m_trailer, "/Type"), "/XRef") ? 1 : 0;
}

long CPdfXreference::GetTotalNumberOfEntries() const
{
    int64_t value = 0;
    // 0 stands for a missing /Size as well as for one that is not a direct integer.
    return DirectInteger(Element(m_trailer, "/Size"), value) ? static_cast<long>(value) : 0;
}

long CPdfXreference::GetByteOffsetPrevXref() const
{
    int64_t value = 0;
    return DirectInteger(Element(m_trailer, "/Prev"), value) ? static_cast<long>(value) : 0;
}

UINT CPdfXreference::GetCatalogDictionary() const
{
    const CPdfObj* root = Element(m_trailer, "/Root");
    // Only an indirect reference is accepted. 0 can serve as "none" because object 0 heads the
    // free list in a PDF and is never a real object.
    if (root == nullptr || root->GetType() != CPdfParse::kReference) {
        return 0;
    }
    return static_cast<const CPdfIndirRef*>(root)->GetObjectNumber();
}

UINT CPdfXreference::GetInformationDictionary() const
{
    const CPdfObj* info = Element(m_trailer, "/Info");
    if (info == nullptr || info->GetType() != CPdfParse::kReference) {
        return 0;
    }
    return static_cast<const CPdfIndirRef*>(info)->GetObjectNumber();
}

int CPdfXreference::GetEncryptionDictionary(CPdfDictionary*& dictionary) const
{
    const CPdfObj* encrypt = Element(m_trailer, "/Encrypt");
    if (encrypt == nullptr) {
        return -1;
    }
    if (encrypt->GetType() == CPdfParse::kReference) {
        return static_cast<int>(static_cast<const CPdfIndirRef*>(encrypt)->GetObjectNumber());
    }
    if (encrypt->GetType() == CPdfParse::kDictionary && dictionary != nullptr) {
        // The object behind the caller's pointer is emptied and refilled; the pointer itself does
        // not change, so ownership stays with the caller.
        dictionary->SetEmpty();
        dictionary->Copy(*static_cast<const CPdfDictionary*>(encrypt));
        return 0;
    }
    return -1;
}

int CPdfXreference::GetID(int index, QString& text) const
{
    const CPdfObj* ids = Element(m_trailer, "/ID");
    if (ids == nullptr || ids->GetType() != CPdfParse::kArray || index < 0) {
        return 0;
    }
    const CPdfObj* element = static_cast<const CPdfArray*>(ids)->GetElement(index);
    if (element == nullptr || element->GetType() != CPdfParse::kString) {
        return 0;
    }
    text = static_cast<const CPdfString*>(element)->GetElement();
    return 1;
}

// --- Reading ---

int CPdfXreference::ReverseRead(QIODevice* file)
{
    if (file == nullptr) {
        ShowNullFile();
        return 0;
    }
    if (ReverseSearch(file)) {
        return 1;
    }
    // The failed attempt may have stored entries or a trailer already; without this they would mix
    // with those of the second attempt.
    SetEmpty();
    return ReadAtLastStartXref(file);
}

int CPdfXreference::ReverseSearch(QIODevice* file)
{
    PdfLines::BackwardLines lines(file);
    QByteArray line;
    qint64 lineStart = 0;
    bool eofFound = false;
    // Whatever follows the last "%%EOF" is passed over here. The same reader then continues
    // upwards from that line, so the second loop sees only what stands before it.
    while (lines.Previous(line, lineStart)) {
        if (StartsWith(line, "%%EOF")) {
            eofFound = true;
            break;
        }
    }
    if (!eofFound) {
        return 0;
    }
    CPdfParse parse;
    while (lines.Previous(line, lineStart)) {
        // "startxref" does not begin with "xref", so the walk passes that line and goes on up to
        // the table keyword or an object header.
        bool found = StartsWith(line, "xref");
        if (!found) {
            std::vector<char> rest(static_cast<size_t>(line.size()) + 1);
            // Goes in as the capacity of the buffer and comes back as the length of the text after
            // "obj". The capacity covers the whole line and its closing zero.
            UINT restLength = static_cast<UINT>(rest.size());
            found = parse.ParseObjectHeader(line.constData(), static_cast<UINT>(line.size() + 1), rest.data(),
                                            restLength) != FALSE;
        }
        if (found) {
            if (!file->seek(lineStart)) {
                return 0;
            }
            CPdfioFile reader(file);
            // The first candidate decides; no earlier line is tried if it cannot be read. The read
            // is quiet because failure is not final here: ReverseRead still has the startxref
            // offset to try.
            return ReadFrom(reader, true);
        }
    }
    return 0;
}

int CPdfXreference::ReadAtLastStartXref(QIODevice* file)
{
    PdfLines::BackwardLines lines(file);
    QByteArray line;
    qint64 lineStart = 0;
    while (lines.Previous(line, lineStart)) {
        // The keyword may stand anywhere in the line, and the rightmost one counts.
        const qsizetype at = line.lastIndexOf("startxref");
        if (at < 0) {
            continue;
        }
        // 9 is the length of "startxref": with the line at 5000 and the keyword at its start, the
        // tail begins at 5009.
        const qint64 tailStart = lineStart + at + 9;
        if (!file->seek(tailStart)) {
            return 0;
        }
        // Read as raw bytes and not as a line, because the number usually stands on the line after
        // the keyword. The loop below skips line ends along with other white space.
        const QByteArray tail = file->read(kStartXrefTail);
        qsizetype i = 0;
        while (i < tail.size() && CPdfParse::IsWhiteSpace(tail.at(i))) {
            ++i;
        }
        qsizetype digits = i;
        while (digits < tail.size() && tail.at(digits) >= '0' && tail.at(digits) <= '9') {
            ++digits;
        }
        int offset = 0;
        // Cutting out just the digits keeps the following "%%EOF" away from the parser and rules
        // out a minus sign. An offset at or past the end of the file is refused before the seek.
        if (digits == i || !CPdfParse::TextToInteger(tail.mid(i, digits - i).constData(), 10, offset) ||
            offset >= file->size() || !file->seek(offset)) {
            return 0;
        }
        CPdfioFile reader(file);
        return ReadFrom(reader, false);
    }
    return 0;
}

int CPdfXreference::Read(QIODevice* file)
{
    if (file == nullptr) {
        ShowNullFile();
        return 0;
    }
    // Nothing is cleared first, so entries from an earlier read stay in the map. Call SetEmpty
    // before reusing an object for an unrelated section.
    CPdfioFile reader(file);
    return ReadFrom(reader, false);
}

int CPdfXreference::ReadFrom(CPdfioFile& reader, bool quiet)
{
    switch (IsXreference(reader)) {
    case Kind::Table: {
        QByteArray trailerStart;
        if (!ReadTableEntries(reader, trailerStart)) {
            return 0;
        }
        // trailerStart carries what shared the line with the keyword: for "trailer<</Size 5" it is
        // "<</Size 5".
        return ReadTrailer(reader, Kind::Table, trailerStart);
    }
    case Kind::Stream:
        if (!ReadCrossReferenceStream(reader, quiet)) {
            return 0;
        }
        // The dictionary is in m_trailer already, so this call only looks for the offset after
        // startxref.
        return ReadTrailer(reader, Kind::Stream, QByteArray());
    case Kind::None:
        break;
    }
    return 0;
}

CPdfXreference::Kind CPdfXreference::IsXreference(CPdfioFile& reader)
{
    QIODevice* file = reader.GetFile();
    CPdfParse parse;
    QByteArray line;
    while (true) {
        // Has to be taken before the line is read, since the way back to the object's content is
        // computed from it.
        const qint64 lineStart = file->pos();
        // Lines that are neither keyword nor header are skipped, but an empty line, the end of the
        // file or an overlong line ends the search.
        if (PdfLines::ReadWholeLine(reader, line) != PdfLines::LineRead::Line || line.isEmpty()) {
            return Kind::None;
        }
        if (line.size() >= 4 && StartsWith(line, "xref")) {
            return Kind::Table;
        }
        std::vector<char> rest(static_cast<size_t>(line.size()) + 1);
        UINT restLength = static_cast<UINT>(rest.size());
        if (parse.ParseObjectHeader(line.constData(), static_cast<UINT>(line.size() + 1), rest.data(), restLength)) {
            // The header line has been read past, so content that shares it must be read again.
            // restLength counts the closing zero: for "12 0 obj << /Type" at 1000 the line has 17
            // bytes and restLength is 9, so the device goes back to 1000 + 17 - 8 = 1009.
            if (restLength > 0) {
                // The content starts after "obj" and its white space on this line.
                const qint64 content = lineStart + line.size() - (static_cast<qint64>(restLength) - 1);
                if (!file->seek(content)) {
                    return Kind::None;
                }
            }
            return Kind::Stream;
        }
    }
}

int CPdfXreference::ReadTableEntries(CPdfioFile& reader, QByteArray& trailerStart)
{
    QByteArray line;
    // Number of the next entry. It stays 0 until a subsection header sets it, and goes up by one
    // with each entry.
    UINT objectNumber = 0;
    while (true) {
        const PdfLines::LineRead read = PdfLines::ReadWholeLine(reader, line);
        if (read != PdfLines::LineRead::Line) {
            return 0;   // no trailer before the end of the file
        }
        if (line.isEmpty()) {
            continue;
        }
        if (line.size() >= 7 && StartsWith(line, "trailer")) {
            trailerStart = line.mid(7);
            return 1;
        }
        const char* bytes = line.constData();   // a zero follows the last byte
        // The fixed layout is ten digits, a blank, five digits, a blank and the type letter at
        // column 17, as in "0000000017 00000 n". A subsection header such as "0 6" is too short to
        // match.
        bool entryLine = line.size() >= 18 && CPdfParse::IsWhiteSpace(bytes[10]) && CPdfParse::IsWhiteSpace(bytes[16]);
        // Runs up to and including line.size(), so the closing zero is tested too; this relies on
        // NUL being white space in PDF. An entry of exactly 18 bytes passes on that zero alone.
        for (qsizetype i = 18; entryLine && i <= line.size(); ++i) {
            entryLine = CPdfParse::IsWhiteSpace(bytes[i]) != FALSE;
        }
        // Lines that are not entries must be subsection headers. After "3 2" the next two entries
        // become objects 3 and 4.
        if (entryLine) {
            _XENTRY entry;
            if (!CreateXrefEntry(line, entry)) {
                return 0;
            }
            m_entries.SetAt(objectNumber, entry);
            // The highest number may still be stored, but counting on would wrap to 0 and
            // overwrite the first objects.
            if (objectNumber == std::numeric_limits<UINT>::max()) {
                return 0;
            }
            ++objectNumber;
        } else if (!ParseSubSection(line, objectNumber)) {
            return 0;
        }
    }
}

int CPdfXreference::ReadTrailer(CPdfioFile& reader, Kind kind, QByteArray gathered)
{
    // The line break keeps the last token of the keyword's line apart from the first token of the
    // next line.
    if (!gathered.isEmpty()) {
        gathered.append('\n');
    }
    bool afterStartXref = false;
    QByteArray line;
    while (true) {
        if (PdfLines::ReadWholeLine(reader, line) != PdfLines::LineRead::Line) {
            return 1;   // the end of the file or an overlong line: the entries stay
        }
        if (line.isEmpty()) {
            continue;
        }
        if (line.size() >= 9 && StartsWith(line, "startxref")) {
            if (kind == Kind::Table) {
                // The dictionary is parsed only once startxref shows that its text is complete.
                // The size includes the closing zero.
                m_trailer.SetValue(gathered.constData(), static_cast<UINT>(gathered.size() + 1));
            }
            // The buffer now changes its role: from here on it collects the offset and no longer
            // the dictionary.
            gathered.clear();
            afterStartXref = true;
            continue;
        }
        if (line.size() >= 5 && StartsWith(line, "%%EOF")) {
            // Drops the break added after the last line, so "173" and a line break become "173"
            // and m_startXref becomes 173. If no number was gathered before "%%EOF", the section
            // is refused.
            if (gathered.endsWith('\n')) {
                gathered.chop(1);
            }
            int value = 0;
            if (gathered.isEmpty() || !CPdfParse::TextToInteger(gathered.constData(), 10, value)) {
                return 0;
            }
            m_startXref = static_cast<uint64_t>(static_cast<int64_t>(value));
            return 1;
        }
        // A stream section drops what lies before startxref: nothing is gathered.
        if (kind == Kind::Table || afterStartXref) {
            if (gathered.size() + line.size() + 1 > PdfLimits::kMaxObjectText) {
                return 1;   // a full buffer ends the section as read so far
            }
            gathered.append(line);
            gathered.append('\n');
        }
    }
}

int CPdfXreference::ParseSubSection(const QByteArray& line, UINT& objectNumber) const
{
    // Runs of white space shrink to one blank, so "3   2" splits into "3" and "2".
    const QList<QByteArray> tokens = line.simplified().split(' ');
    QList<QByteArray> numbers;
    for (const QByteArray& token : tokens) {
        if (!token.isEmpty()) {
            numbers.append(token);
        }
    }
    // simplified() trims only ASCII white space; a NUL inside the line is not a number.
    if (numbers.isEmpty()) {
        return 0;
    }
    int first = 0;
    if (!CPdfParse::TextToInteger(numbers.at(0).constData(), 10, first) || first < 0) {
        return 0;
    }
    // A second number has to be readable, yet it does not limit the table: the entry lines
    // themselves decide how many entries follow.
    if (numbers.size() >= 2) {
        int count = 0;
        if (!CPdfParse::TextToInteger(numbers.at(1).constData(), 10, count)) {
            return 0;
        }
    }
    // Written only after every check, so a refused line leaves the caller's count alone.
    objectNumber = static_cast<UINT>(first);
    return 1;
}

int CPdfXreference::CreateXrefEntry(const QByteArray& line, _XENTRY& entry) const
{
    if (line.size() < 18) {
        return 0;
    }
    int64_t value = 0;
    int64_t second = 0;
    // Columns 0 to 9 hold the value and 11 to 15 the second value: "0000000017 00003 n" gives 17,
    // 3 and 'n'.
    if (!FieldToInteger(line, 0, 10, value) || !FieldToInteger(line, 11, 5, second) || value < 0 || second < 0) {
        return 0;
    }
    const char type = line.at(17);
    if (type != 'n' && type != 'f') {
        return 0;
    }
    entry.value = static_cast<uint32_t>(value);
    entry.second = static_cast<uint16_t>(second);
    entry.type = static_cast<char16_t>(type);
    return 1;
}

int CPdfXreference::CreateXrefEntry(uint64_t type, uint64_t value, uint64_t second, _XENTRY& entry) const
{
    // Indexed by the type number of the stream, which the next test keeps at 2 or less. Type 2
    // with value 15 and second 3 becomes 's': index 3 in object stream 15.
    static constexpr char16_t kTypes[] = {u'f', u'n', u's'};
    if (type > 2 || value > static_cast<uint64_t>(kMaxValue)) {
        return 0;
    }
    entry.type = kTypes[type];
    entry.value = static_cast<uint32_t>(value);
    entry.second = static_cast<uint16_t>(second & 0xFFFF);
    return 1;
}

// --- Cross-reference streams ---

int CPdfXreference::ReadCrossReferenceStream(CPdfioFile& reader, bool quiet)
{
    QIODevice* file = reader.GetFile();
    QByteArray gathered;
    QByteArray line;
    // Gathers the dictionary text up to the keyword "stream". The device is then past the
    // keyword's line, where the data is read from.
    while (true) {
        if (PdfLines::ReadWholeLine(reader, line) != PdfLines::LineRead::Line) {
            break;
        }
        UINT position = 0;
        if (CPdfParse::FindStreamKeyword(line.constData(), static_cast<UINT>(line.size() + 1), position)) {
            // The position is the keyword's place in the line. For "/Length 20>>stream" it is 12,
            // and the 12 bytes before it still belong to the dictionary; at 0 only the last added
            // break has to go.
            if (position == 0) {
                if (gathered.endsWith('\n')) {
                    gathered.chop(1);
                }
            } else {
                gathered.append(line.constData(), static_cast<qsizetype>(position));
            }
            break;
        }
        if (gathered.size() + line.size() + 1 > PdfLimits::kMaxObjectText) {
            break;
        }
        gathered.append(line);
        gathered.append('\n');
    }
    // Must come before the checks below, which all look their keys up in m_trailer.
    if (!m_trailer.SetValue(gathered.constData(), static_cast<UINT>(gathered.size() + 1))) {
        if (!quiet) {
            Messages::ShowMessage(QStringLiteral("ストリーム辞書を読取れなかったため、処理を中止します。"));
        }
        return 0;
    }
    int64_t length = 0;
    std::vector<QString> filters;
    // GetStreamFilter succeeds only with at least one name, so front() is valid when the last test
    // is reached.
    if (!GetStreamLength(length) || !GetStreamFilter(filters) || filters.front() != QLatin1String("/FlateDecode")) {
        return 0;
    }
    const qint64 start = file->pos();
    const qint64 count = PdfLimits::BytesToRead(length, start, file->size());
    if (count <= 0) {
        return 0;
    }
    const QByteArray raw = file->read(count);
    QByteArray decoded;
    // Anything but a complete result is refused, so a stream cut short adds no entries at all.
    if (PdfInflate::Inflate(raw.constData(), raw.size(), decoded) != PdfInflate::Result::Complete) {
        return 0;
    }
    return ParseCrossReferenceStream(decoded);
}

int CPdfXreference::GetXrefIndex(std::vector<int64_t>& index) const
{
    const CPdfObj* object = Element(m_trailer, "/Index");
    // An /Index that is present but unreadable fails the section; the default is for a missing key
    // only.
    if (object != nullptr) {
        return IntegerElements(object, index) ? 1 : 0;
    }
    int64_t size = 0;
    if (!DirectInteger(Element(m_trailer, "/Size"), size) || size == 0) {
        return 0;
    }
    // Without /Index there is one run from object 0: a /Size of 6 gives the pair 0 and 6.
    index = {0, size};
    return 1;
}

int CPdfXreference::GetXrefWidth(std::vector<int64_t>& widths) const
{
    return IntegerElements(Element(m_trailer, "/W"), widths) ? 1 : 0;
}

int CPdfXreference::GetStreamLength(int64_t& length) const
{
    // An object header alone proves little, since any object has one. This test turns away those
    // that are not cross-reference streams before their data is read.
    if (!IsName(Element(m_trailer, "/Type"), "/XRef")) {
        return 0;
    }
    return (DirectInteger(Element(m_trailer, "/Length"), length) && length != 0) ? 1 : 0;
}

int CPdfXreference::GetStreamFilter(std::vector<QString>& filters) const
{
    const CPdfObj* filter = Element(m_trailer, "/Filter");
    if (filter == nullptr) {
        return 0;
    }
    if (filter->GetType() == CPdfParse::kName) {
        filters.push_back(static_cast<const CPdfName*>(filter)->GetElement());
    } else if (filter->GetType() == CPdfParse::kArray) {
        const auto* array = static_cast<const CPdfArray*>(filter);
        for (qsizetype i = 0; i < array->GetSize(); ++i) {
            const CPdfObj* element = array->GetElement(i);
            // Elements that are not names are skipped, and an array without names fails like a
            // missing /Filter.
            if (element != nullptr && element->GetType() == CPdfParse::kName) {
                filters.push_back(static_cast<const CPdfName*>(element)->GetElement());
            }
        }
    }
    return filters.empty() ? 0 : 1;
}

int CPdfXreference::GetStreamDpPredictor() const
{
    const CPdfObj* parms = Element(m_trailer, "/DecodeParms");
    if (parms == nullptr || parms->GetType() != CPdfParse::kDictionary) {
        return 0;
    }
    int64_t predictor = 0;
    if (!DirectInteger(Element(*static_cast<const CPdfDictionary*>(parms), "/Predictor"), predictor)) {
        return 0;
    }
    // The limits lie outside the range the caller tests, so its decision stays the same: 5000
    // becomes 1000 and is still refused as above 15.
    return static_cast<int>(std::clamp<int64_t>(predictor, -1, 1000));
}

int CPdfXreference::PaethPredictor(int left, int above, int upperLeft)
{
    // With left 10, above 20 and upper left 12 the estimate is 18; the distances are 8, 2 and 6,
    // so above is chosen. PNG fixes the order for ties: left, then above, then upper left.
    const int estimate = left + above - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toAbove && toLeft <= toUpperLeft) {
        return left;
    }
    return toAbove <= toUpperLeft ? above : upperLeft;
}

QByteArray CPdfXreference::PredictorFunc(const QByteArray& data, int predictor, qsizetype rowWidth)
{
    const qsizetype inputRow = rowWidth + 1;
    // Rounds up so that a short last row counts. With rowWidth 4 and 12 bytes of data, inputRow is
    // 5 and there are 3 rows, the last with 1 byte after its tag. Empty data gives no rows.
    const qsizetype rows = (data.size() + inputRow - 1) / inputRow;
    QByteArray output(rows * rowWidth, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    for (qsizetype row = 0; row < rows; ++row) {
        const qsizetype inStart = row * inputRow;
        // Only 15 takes the method from each row's own tag. 10 to 14 fix it for all rows as 0 to
        // 4, so 12 means "up", and the tag byte in the data is skipped.
        const int tag = predictor == 15 ? in[inStart] : predictor - 10;
        // A short last row is read as if padded with zeros.
        const qsizetype available = std::min(rowWidth, data.size() - inStart - 1);
        unsigned char* current = out + row * rowWidth;
        // Points into the decoded output, not the input, so rows must be worked from top to bottom
        // and bytes from left to right. Neighbours outside the data count as 0.
        const unsigned char* above = row > 0 ? current - rowWidth : nullptr;
        for (qsizetype i = 0; i < rowWidth; ++i) {
            const int raw = i < available ? in[inStart + 1 + i] : 0;
            const int left = i > 0 ? current[i - 1] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upperLeft = (above != nullptr && i > 0) ? above[i - 1] : 0;
            int value = 0;
            switch (tag) {
            case 0: value = raw; break;
            case 1: value = raw + left; break;
            case 2: value = raw + up; break;
            case 3: value = raw + (left + up) / 2; break;
            case 4: value = raw + PaethPredictor(left, up, upperLeft); break;
            default: value = 0; break;   // an unknown row tag leaves the row zero
            }
            // PNG sums are taken modulo 256: raw 250 plus 10 above gives 260, stored as 4.
            current[i] = static_cast<unsigned char>(value & 0xFF);
        }
    }
    return output;
}

bool CPdfXreference::HexNumberToDecNumber(const unsigned char* bytes, int width, uint64_t& number)
{
    // Most significant byte first: 0x01 0x2C gives 300. The caller keeps width at 8 or less, the
    // most that fits in 64 bits.
    number = 0;
    for (int i = 0; i < width; ++i) {
        number = (number << 8) | bytes[i];
    }
    return number <= static_cast<uint64_t>(kMaxValue);
}

int CPdfXreference::ParseCrossReferenceStream(const QByteArray& stored)
{
    std::vector<int64_t> index;
    std::vector<int64_t> widths;
    const bool haveIndex = GetXrefIndex(index) != 0;
    const bool haveWidths = GetXrefWidth(widths) != 0;
    if (!haveIndex || !haveWidths) {
        return 0;
    }
    if (index.size() < 2 || widths.size() < 3) {
        // Unlike the other failures this one throws, and the exception passes through ReadFrom to
        // whoever called Read or ReverseRead.
        throw CInvalidArgException(QStringLiteral("相互参照ストリームの /Index または /W の数が足りません"));
    }
    int64_t entryWidth = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (widths[i] < 0 || widths[i] > 8) {
            return 0;
        }
        entryWidth += widths[i];
    }
    // Three widths of 0 would make the division for entryCount below a division by zero.
    if (entryWidth <= 0) {
        return 0;
    }
    const int predictor = GetStreamDpPredictor();
    if (predictor > 15) {
        return 0;
    }
    // Values from 10 to 15 are PNG predictors, undone here with one entry taken as one row.
    const QByteArray data = predictor >= 10 ? PredictorFunc(stored, predictor, entryWidth) : stored;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // The division drops an incomplete entry at the end.
    const qsizetype entryCount = data.size() / entryWidth;
    qsizetype next = 0;
    // next runs on across the pairs while the object numbers jump: with /Index 0 1 5 2, the
    // entries 0, 1 and 2 become objects 0, 5 and 6. A last element without a partner is ignored,
    // and running out of data ends the loop without an error.
    for (size_t pair = 0; pair + 1 < index.size() && next < entryCount; pair += 2) {
        const int64_t first = index[pair];
        const int64_t count = index[pair + 1];
        // Keeps first + i within UINT: a run that starts at 4294967295 may hold one entry at most.
        if (first < 0 || count < 0 || first > std::numeric_limits<UINT>::max() ||
            count > static_cast<int64_t>(std::numeric_limits<UINT>::max()) - first + 1) {
            return 0;
        }
        for (int64_t i = 0; i < count && next < entryCount; ++i, ++next) {
            // With widths 1, 2 and 1, the bytes 01 01 2C 00 read as type 1, value 300 and second
            // 0: an object in use at offset 300.
            const unsigned char* field = bytes + next * entryWidth;
            uint64_t values[3] = {1, 0, 0};   // the defaults of a field of width 0
            for (int f = 0; f < 3; ++f) {
                const int width = static_cast<int>(widths[static_cast<size_t>(f)]);
                if (width > 0 && !HexNumberToDecNumber(field, width, values[f])) {
                    return 0;
                }
                field += width;
            }
            _XENTRY entry;
            if (!CreateXrefEntry(values[0], values[1], values[2], entry)) {
                return 0;
            }
            m_entries.SetAt(static_cast<UINT>(first + i), entry);
        }
    }
    return 1;
}
