#include "dxf/CDxfFile.h"

#include "platform/CException.h"
#include "platform/Codepage.h"
#include "platform/Messages.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

VRD_IMPLEMENT_DYNAMIC(CDxfFile, CObject)

const QString CDxfFile::kAbortText = QStringLiteral("処理を中止します.");

namespace {

// Reads of 1 MiB: with them bench_dxf_stream reads the groups of a 50 MB
// file at 580 MB/s (261 MB/s taking every value) with a peak RSS of 18 MB.
constexpr qsizetype kChunkBytes = 1 << 20;
constexpr qsizetype kMinChunkBytes = 4 << 10;
constexpr char kBinarySentinel[] = "AutoCAD Binary DXF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsAscii(const char* data, qsizetype size)
{
    unsigned char bits = 0;
    for (qsizetype i = 0; i < size; ++i) {
        bits |= static_cast<unsigned char>(data[i]);
    }
    return (bits & 0x80u) == 0;
}

// A base-10 integer the way atol reads it: leading blanks, a sign, digits,
// anything after ignored, 0 when there are no digits. Saturates at the
// 64-bit limits instead of overflowing.
qint64 ParseInteger(const char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && IsBlank(data[i])) {
        ++i;
    }
    bool negative = false;
    if (i < size && (data[i] == '+' || data[i] == '-')) {
        negative = data[i] == '-';
        ++i;
    }
    quint64 magnitude = 0;
    const quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max());
    for (; i < size && data[i] >= '0' && data[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + static_cast<quint64>(data[i] - '0');
        if (magnitude > limit) {
            magnitude = limit + 1;
            break;
        }
    }
    if (negative) {
        return magnitude > limit ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(magnitude);
    }
    return magnitude > limit ? std::numeric_limits<qint64>::max() : static_cast<qint64>(magnitude);
}

LONG ClampToLong(qint64 value)
{
    if (value > std::numeric_limits<LONG>::max()) {
        return std::numeric_limits<LONG>::max();
    }
    if (value < std::numeric_limits<LONG>::min()) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(value);
}

// A decimal number with '.' as the point, like strtod in the C locale:
// leading blanks skipped, trailing characters ignored, 0.0 when unparsable.
// Infinite, NaN and out-of-range values also give 0.0, so no record ever
// holds a value that the writers would turn into "inf" or "nan".
double ParseReal(const char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && IsBlank(data[i])) {
        ++i;
    }
    if (i < size && data[i] == '+') {
        ++i;
    }
    double value = 0.0;
    const auto result = std::from_chars(data + i, data + size, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

void AppendInteger(std::string& out, qint64 value, int width)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const int length = static_cast<int>(result.ptr - digits);
    if (length < width) {
        out.append(static_cast<size_t>(width - length), ' ');
    }
    out.append(digits, static_cast<size_t>(length));
}

}  // namespace

CDxfFile::CDxfFile(QIODevice* stream) : m_stream(stream) {}

CDxfFile::CDxfFile(Collecting) : m_bufferWrites(true), m_collecting(true) {}

namespace {

struct KindRange {
    int first;
    int last;
    CDxfFile::ValueKind kind;
};

constexpr KindRange kKindRanges[] = {
    {-5, -1, CDxfFile::ValueKind::Application}, {0, 9, CDxfFile::ValueKind::String},
    {10, 59, CDxfFile::ValueKind::Real},        {60, 79, CDxfFile::ValueKind::Int16},
    {90, 99, CDxfFile::ValueKind::Int32},       {100, 105, CDxfFile::ValueKind::String},
    {110, 149, CDxfFile::ValueKind::Real},      {160, 169, CDxfFile::ValueKind::Int64},
    {170, 179, CDxfFile::ValueKind::Int16},     {210, 239, CDxfFile::ValueKind::Real},
    {270, 299, CDxfFile::ValueKind::Int16},     {300, 309, CDxfFile::ValueKind::String},
    {310, 319, CDxfFile::ValueKind::Binary},    {320, 369, CDxfFile::ValueKind::String},
    {370, 389, CDxfFile::ValueKind::Int16},     {390, 399, CDxfFile::ValueKind::String},
    {400, 409, CDxfFile::ValueKind::Int16},     {410, 419, CDxfFile::ValueKind::String},
    {420, 429, CDxfFile::ValueKind::Int32},     {430, 439, CDxfFile::ValueKind::String},
    {440, 459, CDxfFile::ValueKind::Int32},     {460, 469, CDxfFile::ValueKind::Real},
    {470, 481, CDxfFile::ValueKind::String},    {999, 999, CDxfFile::ValueKind::Comment},
    {1000, 1009, CDxfFile::ValueKind::String},  {1010, 1059, CDxfFile::ValueKind::Real},
    {1060, 1070, CDxfFile::ValueKind::Int16},   {1071, 1071, CDxfFile::ValueKind::Int32},
};
constexpr int kFirstKindCode = -5;
constexpr int kLastKindCode = 1071;

// The kind of every code from the first to the last range, looked up once
// per group read instead of searching the ranges.
struct KindTable {
    CDxfFile::ValueKind kinds[kLastKindCode - kFirstKindCode + 1] = {};
    constexpr KindTable()
    {
        for (CDxfFile::ValueKind& kind : kinds) {
            kind = CDxfFile::ValueKind::Unknown;
        }
        for (const KindRange& range : kKindRanges) {
            for (int code = range.first; code <= range.last; ++code) {
                kinds[code - kFirstKindCode] = range.kind;
            }
        }
    }
};
constexpr KindTable kKindTable;

}  // namespace

CDxfFile::ValueKind CDxfFile::KindOfCode(int code)
{
    if (code < kFirstKindCode || code > kLastKindCode) {
        return ValueKind::Unknown;
    }
    return kKindTable.kinds[code - kFirstKindCode];
}

void CDxfFile::ClassifyGroupCode()
{
    m_valueKind = KindOfCode(m_groupCode);
}

bool CDxfFile::Fill()
{
    if (m_atEnd || m_binary) {
        return false;
    }
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, static_cast<size_t>(m_end - m_begin));
        m_bufferPosition += static_cast<quint64>(m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    const qsizetype unread = m_end;
    // A device that knows its size needs no block larger than what it has
    // left: a small file then costs no zeroed megabyte (31 ms of a 32 ms
    // read of a 50-byte file under the sanitizers, mostly page faults).
    qsizetype chunk = kChunkBytes;
    if (!m_stream->isSequential()) {
        chunk = std::clamp<qsizetype>(m_stream->bytesAvailable() + 1, kMinChunkBytes, kChunkBytes);
    }
    if (static_cast<qsizetype>(m_buffer.size()) - unread < chunk) {
        if (unread > kMaxLineBytes * 2) {
            // Two lines together exceed any sensible length: stop reading here.
            m_atEnd = true;
            return false;
        }
        m_buffer.resize(static_cast<size_t>(unread + chunk));
    }
    const qint64 got = m_stream->read(m_buffer.data() + m_end, static_cast<qint64>(m_buffer.size()) - m_end);
    if (got < 0) {
        throw CFileException(CFileException::genericException, {}, m_stream->errorString());
    }
    if (got == 0) {
        m_atEnd = true;
        return false;
    }
    m_end += static_cast<qsizetype>(got);
    if (!m_started) {
        m_started = true;
        const qsizetype sentinelSize = static_cast<qsizetype>(sizeof kBinarySentinel) - 1;
        if (m_bufferPosition == 0 && m_end >= sentinelSize &&
            std::memcmp(m_buffer.data(), kBinarySentinel, static_cast<size_t>(sentinelSize)) == 0) {
            m_binary = true;
            return false;
        }
    }
    return true;
}

bool CDxfFile::NextLine(const char*& data, qsizetype& size)
{
    qsizetype searched = 0;
    for (;;) {
        const char* start = m_buffer.data() + m_begin;
        const qsizetype available = m_end - m_begin;
        const void* newline = available > searched
                                  ? std::memchr(start + searched, '\n', static_cast<size_t>(available - searched))
                                  : nullptr;
        if (newline != nullptr || (m_atEnd && available > 0)) {
            const qsizetype length =
                newline != nullptr ? static_cast<const char*>(newline) - start : available;
            if (length > kMaxLineBytes) {
                m_atEnd = true;
                m_begin = m_end;
                return false;
            }
            m_begin += newline != nullptr ? length + 1 : length;
            data = start;
            size = (length > 0 && start[length - 1] == '\r') ? length - 1 : length;
            return true;
        }
        if (m_binary || (m_atEnd && available == 0)) {
            return false;
        }
        searched = available;   // offsets stay valid: Fill moves the unread bytes as a whole
        if (!Fill() && !m_atEnd) {
            return false;
        }
    }
}

BOOL CDxfFile::ReadGroup()
{
    if (m_stream == nullptr) {
        Messages::ShowMessage(QStringLiteral("読み込み元ファイルが不明です."));
        return 0;
    }
    m_valueBytes.clear();
    m_bytesValid = true;
    m_textValid = false;
    const char* line = nullptr;
    qsizetype size = 0;
    const quint64 position = m_bufferPosition + static_cast<quint64>(m_begin);
    if (!NextLine(line, size)) {
        return 0;
    }
    m_groupCode = static_cast<int>(ClampToLong(ParseInteger(line, size)));
    ClassifyGroupCode();
    m_groupPosition = position;
    if (!NextLine(line, size)) {
        return 0;
    }
    m_valueBytes.assign(line, static_cast<size_t>(size));
    if (m_lineCount <= std::numeric_limits<int>::max() - 2) {
        m_lineCount += 2;
    }
    return 1;
}

BOOL CDxfFile::WriteGroup()
{
    if (m_stream == nullptr && !m_collecting) {
        Messages::ShowMessage(QStringLiteral("書き込み先ファイルが不明です."));
        return 0;
    }
    EnsureBytes();
    // A line break inside a value would end the value line early and turn
    // the rest into groups of their own: the file would read as different
    // records, so such a value is a write error. Two scans of the whole
    // value: find_first_of("\r\n") searches the set once per byte, which
    // took 12% of the instructions of saving 200,000 entities.
    if (std::memchr(m_valueBytes.data(), '\r', m_valueBytes.size()) != nullptr ||
        std::memchr(m_valueBytes.data(), '\n', m_valueBytes.size()) != nullptr) {
        return 0;
    }
    if (!m_bufferWrites) {
        m_writeLine.clear();
    }
    AppendInteger(m_writeLine, m_groupCode, m_groupCode >= 1000 ? 4 : 3);
    m_writeLine.append("\r\n");
    m_writeLine.append(m_valueBytes);
    m_writeLine.append("\r\n");
    // A device write per group cost a quarter of saving 200,000 entities;
    // buffered, the device sees pieces of about this size.
    constexpr size_t kWriteChunkBytes = 256 * 1024;
    if (m_collecting) {
        return 1;
    }
    if (!m_bufferWrites || m_writeLine.size() >= kWriteChunkBytes) {
        return FlushWrites();
    }
    return 1;
}

BOOL CDxfFile::FlushWrites()
{
    if (m_collecting) {
        return 1;   // the bytes stay for CollectedWrites
    }
    if (m_stream == nullptr) {
        return 0;
    }
    if (m_writeLine.empty()) {
        return 1;
    }
    const qint64 size = static_cast<qint64>(m_writeLine.size());
    const qint64 written = m_stream->write(m_writeLine.data(), size);
    m_writeLine.clear();
    if (written != size) {
        throw CFileException(CFileException::genericException, {}, m_stream->errorString());
    }
    return 1;
}

BOOL CDxfFile::WriteFormatted(std::string_view bytes)
{
    if (m_collecting) {
        m_writeLine.append(bytes);
        return 1;
    }
    if (!FlushWrites()) {
        return 0;
    }
    if (bytes.empty()) {
        return 1;
    }
    const qint64 size = static_cast<qint64>(bytes.size());
    if (m_stream->write(bytes.data(), size) != size) {
        throw CFileException(CFileException::genericException, {}, m_stream->errorString());
    }
    return 1;
}

BOOL CDxfFile::SeekToPosition(quint64 position)
{
    if (m_stream == nullptr) {
        return 0;
    }
    if (position > static_cast<quint64>(std::numeric_limits<qint64>::max()) ||
        !m_stream->seek(static_cast<qint64>(position))) {
        return 0;
    }
    // The current group's value is a copy, so dropping the buffer keeps it.
    m_begin = 0;
    m_end = 0;
    m_bufferPosition = position;
    m_atEnd = false;
    return 1;
}

namespace {

// The file bytes of a value text: ASCII as it is, anything else as code page 932.
void EncodeValue(const QString& text, std::string& bytes)
{
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        bytes.resize(static_cast<size_t>(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            bytes[static_cast<size_t>(i)] = static_cast<char>(text[i].unicode());
        }
    } else {
        const QByteArray encoded = Codepage::ToCp932(text);
        bytes.assign(encoded.constData(), static_cast<size_t>(encoded.size()));
    }
}

}  // namespace

void CDxfFile::EnsureBytes() const
{
    if (m_bytesValid) {
        return;
    }
    EncodeValue(m_valueText, m_valueBytes);
    m_bytesValid = true;
}

const QString& CDxfFile::GetValueText() const
{
    if (m_textValid) {
        return m_valueText;
    }
    const char* data = m_valueBytes.data();
    const qsizetype size = static_cast<qsizetype>(m_valueBytes.size());
    if (IsAscii(data, size)) {
        m_valueText = QString::fromLatin1(data, size);
    } else if (m_encoding == "CP932") {
        m_valueText = Codepage::FromCp932(data, size);
    } else if (m_encoding == "UTF-8") {
        m_valueText = QString::fromUtf8(data, size);
    } else {
        m_valueText = Codepage::Decode(QByteArray(data, size), m_encoding.constData());
    }
    m_textValid = true;
    return m_valueText;
}

QString CDxfFile::GetStringValue() const
{
    if (m_valueKind != ValueKind::String && m_valueKind != ValueKind::Comment) {
        return {};
    }
    return GetValueText();
}

bool CDxfFile::IsStringValue(const char* ascii) const
{
    if (m_valueKind != ValueKind::String && m_valueKind != ValueKind::Comment) {
        return false;
    }
    EnsureBytes();
    return m_valueBytes == ascii;
}

std::string_view CDxfFile::GetStringBytes() const
{
    if (m_valueKind != ValueKind::String && m_valueKind != ValueKind::Comment) {
        return {};
    }
    EnsureBytes();
    return m_valueBytes;
}

BOOL CDxfFile::GetIntValue(LONG& value) const
{
    if (m_valueKind != ValueKind::Int16 && m_valueKind != ValueKind::Int32 && m_valueKind != ValueKind::Int64) {
        return 0;
    }
    EnsureBytes();
    value = ClampToLong(ParseInteger(m_valueBytes.data(), static_cast<qsizetype>(m_valueBytes.size())));
    return 1;
}

BOOL CDxfFile::GetRealValue(double& value) const
{
    if (m_valueKind != ValueKind::Real) {
        return 0;
    }
    EnsureBytes();
    value = ParseReal(m_valueBytes.data(), static_cast<qsizetype>(m_valueBytes.size()));
    return 1;
}

void CDxfFile::SetValueText(const QString& text)
{
    m_valueText = text;
    m_textValid = true;
    m_bytesValid = false;
}

void CDxfFile::SetStringValue(int code, const QString& text)
{
    m_groupCode = code;
    ClassifyGroupCode();
    SetValueText(text);
}

void CDxfFile::SetIntValue(int code, LONG value)
{
    m_groupCode = code;
    ClassifyGroupCode();
    int width = 0;
    switch (m_valueKind) {
    case ValueKind::Int16:
        width = 6;
        break;
    case ValueKind::Int32:
        width = 11;
        break;
    case ValueKind::Int64:
        width = 20;
        break;
    default:
        return;   // not an integer code: the value text stays as it was
    }
    EnsureBytes();
    m_valueBytes.clear();
    AppendInteger(m_valueBytes, value, width);
    m_bytesValid = true;
    m_textValid = false;
}

namespace {

// The value text of a real in the file's fixed formats, into text (room for
// 400 characters); its length. Kept free of allocation: a save formats every
// coordinate of every entity.
size_t FormatRealInto(double value, char* text, size_t room)
{
    // -0.0 would print as "-0.00000000000000", a negative zero that other
    // programs read back as a distinct value in some fields: write it as 0.
    if (value == 0.0) {
        value = 0.0;
    }
    int decimals = 10;
    if (value >= 0.0 && value < 1.0) {
        decimals = 14;
    } else if (value > -1.0 && value < 0.0) {
        decimals = 13;
    }
    const auto result = std::to_chars(text, text + room, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        static constexpr char kZero[] = "0.00000000000000";
        std::memcpy(text, kZero, sizeof kZero - 1);
        return sizeof kZero - 1;
    }
    return static_cast<size_t>(result.ptr - text);
}

}  // namespace

QByteArray CDxfFile::FormatReal(double value)
{
    char text[400];
    const size_t size = FormatRealInto(value, text, sizeof text);
    return QByteArray(text, static_cast<qsizetype>(size));
}

void CDxfFile::SetRealValue(int code, double value)
{
    m_groupCode = code;
    ClassifyGroupCode();
    char text[400];
    const size_t size = FormatRealInto(value, text, sizeof text);
    m_valueBytes.assign(text, size);
    m_bytesValid = true;
    m_textValid = false;
}

BOOL CDxfFile::WriteString(int code, const QString& text)
{
    // The text goes straight into the value bytes: a copy kept as the value
    // text would count references on texts that the records of every run of
    // a parallel save share (layer names, keywords), each count a write to
    // memory the other threads read. The value text is made again from the
    // bytes when asked for.
    m_groupCode = code;
    ClassifyGroupCode();
    EncodeValue(text, m_valueBytes);
    m_bytesValid = true;
    m_textValid = false;
    return WriteGroup();
}

BOOL CDxfFile::WriteInt(int code, LONG value)
{
    SetIntValue(code, value);
    return WriteGroup();
}

BOOL CDxfFile::WriteReal(int code, double value)
{
    SetRealValue(code, value);
    return WriteGroup();
}

void CDxfFile::ReportReadError(const QString& tail) const
{
    m_readErrorShown = true;
    const QString text =
        QStringLiteral("読込エラー： ") + QString::asprintf("%d 行でエラーが発生しました.\n", m_lineCount) + tail;
    if (m_holdMessages) {
        if (m_heldMessage.isEmpty()) {
            m_heldMessage = text;
        }
        return;
    }
    Messages::ShowMessage(text);
}

void CDxfFile::ShowHeldMessage()
{
    m_holdMessages = false;
    if (!m_heldMessage.isEmpty()) {
        Messages::ShowMessage(m_heldMessage);
        m_heldMessage.clear();
    }
}

void CDxfFile::ReportWriteError() const
{
    Messages::ShowMessage(QStringLiteral("書込エラー： ") +
                          QString::asprintf("%d 行でエラーが発生しました.\n", m_lineCount) +
                          kAbortText);
}
