/*
 * Cuts an ISO 10303-21 file into header, SXF comments and entity instances, and parses instance
 * parameters on request. The constructor checks and reads the header and notes where the data
 * begins; Walk then runs through the data and passes each body on as a view into the file bytes. A
 * caller gives an instance body to ParseInstance, whose strings stay in their escaped form until
 * DecodeStepString. Broken file structure throws SxfFileError with a byte position, while a fault
 * inside one instance throws SxfSkipFeature, so that the caller can drop that instance alone.
 */
#include "sxf/io/StepReader.h"

#include "sxf/io/SxfError.h"

#include <charconv>
#include <iterator>
#include <cmath>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsKeywordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
        || c == '-';
}

// Code page 932 lead bytes: a text character starting with one takes two bytes.
bool IsCp932Lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Does not return, which is why the scanning functions can end with a call to it and no return
// value.
[[noreturn]] void Fail(const char* reason, size_t position)
{
    throw SxfFileError(std::string(reason) + " (位置 " + std::to_string(position) + ")");
}

// Recursive-descent parser of P21 parameters over one instance body.
class ParamParser {
public:
    // One parser reads one text with a single forward position. Each method starts at the current
    // character and leaves the position just after what it read; on any error SxfSkipFeature ends
    // the parse as a whole.
    explicit ParamParser(std::string_view text) : m_text(text) {}

    // Reads the simple form NAME(...) as one part and the complex form (A(...)B(...)) as one part
    // for each entity. An empty pair of brackets or text after the end is refused, so the result
    // has at least one part.
    std::vector<StepEntity> Instance()
    {
        SkipSpace();
        std::vector<StepEntity> parts;
        if (Peek() == '(') {
            ++m_pos;
            SkipSpace();
            while (Peek() != ')') {
                parts.push_back(Entity());
                SkipSpace();
            }
            ++m_pos;
        } else {
            parts.push_back(Entity());
        }
        SkipSpace();
        if (m_pos != m_text.size() || parts.empty())
            throw SxfSkipFeature();
        return parts;
    }

private:
    // Throws at the end of the text, so loops that wait for a closing character need no end check
    // of their own.
    char Peek() const
    {
        if (m_pos >= m_text.size())
            throw SxfSkipFeature();
        return m_text[m_pos];
    }

    void SkipSpace()
    {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos]))
            ++m_pos;
    }

    std::string_view Keyword()
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size() && IsKeywordChar(m_text[m_pos]))
            ++m_pos;
        // An empty keyword is an error. This also guarantees progress in the loop of Instance,
        // where each turn takes at least one character or throws.
        if (m_pos == start)
            throw SxfSkipFeature();
        return m_text.substr(start, m_pos - start);
    }

    StepEntity Entity()
    {
        StepEntity entity;
        entity.name = Keyword();
        SkipSpace();
        entity.params = List(0);
        return entity;
    }

    // "(" values ")"; the caller is at the "(".
    std::vector<StepValue> List(int depth)
    {
        // List and Value call each other, so the nesting limit bounds the recursion. The
        // parameters of an entity are depth 0, and a list or typed value among them is depth 1.
        if (depth > kStepMaxNesting || Peek() != '(')
            throw SxfSkipFeature();
        ++m_pos;
        std::vector<StepValue> items;
        SkipSpace();
        if (Peek() == ')') {
            ++m_pos;
            return items;
        }
        // Items collect on a shared stack and move into a list of their exact
        // size: one allocation per list instead of one per doubling.
        const size_t start = m_stack.size();
        for (;;) {
            SkipSpace();
            StepValue value = Value(depth);
            m_stack.push_back(std::move(value));
            SkipSpace();
            const char c = Peek();
            ++m_pos;
            if (c == ')')
                break;
            if (c != ',')
                throw SxfSkipFeature();
        }
        items.reserve(m_stack.size() - start);
        std::move(m_stack.begin() + static_cast<std::ptrdiff_t>(start), m_stack.end(), std::back_inserter(items));
        // Removes the moved-out items, so the enclosing list finds the stack as it left it.
        m_stack.resize(start);
        return items;
    }

    // The first character decides the kind. For $ nothing is set, so the value keeps the kind a
    // new StepValue has.
    StepValue Value(int depth)
    {
        StepValue value;
        const char c = Peek();
        if (c == '$') {
            ++m_pos;
        } else if (c == '*') {
            value.kind = StepValue::Kind::Derived;
            ++m_pos;
        } else if (c == '#') {
            ++m_pos;
            value.kind = StepValue::Kind::Ref;
            const size_t start = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
            const auto [end, ec] = std::from_chars(m_text.data() + start, m_text.data() + m_pos, value.ref);
            // A # without digits is refused, and so is a number too large for the reference.
            if (ec != std::errc() || m_pos == start)
                throw SxfSkipFeature();
        } else if (c == '\'' || c == '"') {
            value.kind = StepValue::Kind::String;
            // Both kinds of quote give a String; the closing quote must be the same as the opening
            // one.
            value.text = QuotedString(c);
        } else if (c == '.') {
            ++m_pos;
            const size_t start = m_pos;
            // The enumeration is kept without its dots, so .T. becomes T. If the second dot is
            // missing, Peek throws at the end of the text.
            while (Peek() != '.')
                ++m_pos;
            value.kind = StepValue::Kind::Enum;
            value.text = m_text.substr(start, m_pos - start);
            ++m_pos;
        } else if (c == '(') {
            value.kind = StepValue::Kind::List;
            value.items = List(depth + 1);
        } else if (c == '+' || c == '-' || (c >= '0' && c <= '9')) {
            Number(value);
        } else {
            // Anything else must be a keyword followed by a list: LENGTH_MEASURE(5.0) gives the
            // name as text and one Real item. List throws if no bracket follows.
            value.kind = StepValue::Kind::Typed;
            value.text = Keyword();
            SkipSpace();
            value.items = List(depth + 1);
        }
        return value;
    }

    // Returns the text between the quotes with its escapes untouched, so 'it''s' gives it''s.
    // DecodeStepString reduces the doubled quote later.
    std::string_view QuotedString(char quote)
    {
        ++m_pos;
        const size_t start = m_pos;
        for (;;) {
            if (Peek() == quote) {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == quote) {
                    m_pos += 2;
                    continue;
                }
                const std::string_view raw = m_text.substr(start, m_pos - start);
                ++m_pos;
                return raw;
            }
            ++m_pos;
        }
    }

    void Number(StepValue& value)
    {
        const size_t start = m_pos;
        bool real = false;
        // std::from_chars does not accept a leading plus sign, so parsing starts after it.
        if (m_text[m_pos] == '+')
            ++m_pos;
        const size_t digits = m_pos;
        // Takes all characters a number may contain and leaves the judgement to from_chars, which
        // must use them all: 1-2 is gathered as a whole and then refused. A point or exponent
        // makes the value Real, so 12 is an Integer and 1.E3 a Real of 1000.
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '.' || c == 'E' || c == 'e')
                real = true;
            else if (!((c >= '0' && c <= '9') || c == '-' || c == '+'))
                break;
            ++m_pos;
        }
        double number = 0.0;
        const auto [end, ec] = std::from_chars(m_text.data() + digits, m_text.data() + m_pos, number);
        if (ec != std::errc() || end != m_text.data() + m_pos || !std::isfinite(number))
            throw SxfSkipFeature();
        (void)start;
        value.kind = real ? StepValue::Kind::Real : StepValue::Kind::Integer;
        // Integers are stored as double too, so they are exact only up to 2 to the power of 53.
        value.number = number;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::vector<StepValue> m_stack;
};

// Finds the end of a P21 statement ("...;") from `pos`, outside strings.
size_t StatementEnd(std::string_view bytes, size_t pos)
{
    // Returns the position of the semicolon itself; callers go on one byte after it. A semicolon
    // inside a string, as in 'a;b', does not count.
    while (pos < bytes.size()) {
        const char c = bytes[pos];
        if (c == '\'') {
            ++pos;
            for (;;) {
                if (pos >= bytes.size())
                    Fail("文字列が閉じていません", pos);
                if (bytes[pos] == '\'') {
                    // A doubled quote is a quote character within the string and does not end it.
                    if (pos + 1 < bytes.size() && bytes[pos + 1] == '\'') {
                        pos += 2;
                        continue;
                    }
                    break;
                }
                ++pos;
            }
        } else if (c == ';') {
            return pos;
        }
        ++pos;
    }
    Fail("インスタンスが閉じていません", pos);
}

// Stops at the first byte that is neither space nor part of a comment, which may be the end of the
// bytes. A comment ends at the first closing mark, so comments do not nest.
size_t SkipSpaceAndComments(std::string_view bytes, size_t pos)
{
    for (;;) {
        while (pos < bytes.size() && IsSpace(bytes[pos]))
            ++pos;
        if (bytes.substr(pos, 2) != "/*")
            return pos;
        const size_t close = bytes.find("*/", pos + 2);
        if (close == bytes.npos)
            Fail("コメントが閉じていません", pos);
        pos = close + 2;
    }
}

// The end of an "/*SXF" comment body: the position of its closing mark
// "SXF*/" ("SXF3*/"), found outside quoted arguments. Texts (\'...\') are
// scanned by code-page-932 character, so a second byte 0x5C cannot end them.
size_t SfcCommentEnd(std::string_view bytes, size_t pos, std::string_view closing)
{
    enum class Quote { None, Plain, Text } quote = Quote::None;
    while (pos < bytes.size()) {
        const char c = bytes[pos];
        switch (quote) {
        case Quote::None:
            if (c == closing.front() && bytes.substr(pos, closing.size()) == closing)
                return pos;
            if (c == '\\' && pos + 1 < bytes.size() && bytes[pos + 1] == '\'') {
                quote = Quote::Text;
                pos += 2;
                continue;
            }
            if (c == '\'')
                quote = Quote::Plain;
            break;
        case Quote::Plain:
            if (c == '\'')
                quote = Quote::None;
            break;
        case Quote::Text:
            if (IsCp932Lead(static_cast<unsigned char>(c))) {
                // Stepping over a lead byte at the very end takes pos past the bytes; the loop
                // then ends and the comment is reported as not closed.
                pos += 2;
                continue;
            }
            if (c == '\\' && pos + 1 < bytes.size() && bytes[pos + 1] == '\'') {
                quote = Quote::None;
                pos += 2;
                continue;
            }
            break;
        }
        if (c == '\n' && quote == Quote::Plain)
            quote = Quote::None;  // a stray quote must not swallow the closing mark
        ++pos;
    }
    Fail("SXF コメントが閉じていません", pos);
}

// Goes down through the first items of nested lists to a string, since header values may be lists:
// (('a','b')) gives a. The result is empty if the way ends at another kind or at an empty list.
std::string_view FirstString(const StepValue& value)
{
    if (value.kind == StepValue::Kind::String)
        return value.text;
    if (value.kind == StepValue::Kind::List && !value.items.empty())
        return FirstString(value.items.front());
    return {};
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

// The parts must come in fixed order: the file mark, HEADER, its statements up to ENDSEC, then
// DATA. Space and comments are allowed between them, but not inside the marks, which are compared
// byte for byte.
StepReader::StepReader(std::string_view bytes) : m_bytes(bytes)
{
    size_t pos = SkipSpaceAndComments(bytes, 0);
    if (bytes.substr(pos, 13) != "ISO-10303-21;")
        Fail("ISO 10303-21 のファイルではありません", pos);
    pos = SkipSpaceAndComments(bytes, pos + 13);
    if (bytes.substr(pos, 7) != "HEADER;")
        Fail("HEADER セクションがありません", pos);
    pos += 7;
    bool described = false;
    bool named = false;
    for (;;) {
        pos = SkipSpaceAndComments(bytes, pos);
        const size_t end = StatementEnd(bytes, pos);
        const std::string_view statement = bytes.substr(pos, end - pos);
        pos = end + 1;
        // Tested before parsing, because ENDSEC has no parameter list and the parser would refuse
        // it.
        if (statement == "ENDSEC")
            break;
        std::vector<StepEntity> parts;
        try {
            parts = ParamParser(statement).Instance();
        } catch (const SxfSkipFeature&) {
            // A header that cannot be parsed makes the whole file unreadable, so the exception
            // meant for single instances becomes a file error here.
            Fail("ヘッダーの書式が正しくありません", pos);
        }
        const StepEntity& entity = parts.front();
        if (entity.name == "FILE_DESCRIPTION" && !entity.params.empty()) {
            m_header.description = std::string(FirstString(entity.params[0]));
            described = true;
        } else if (entity.name == "FILE_NAME" && entity.params.size() >= 6) {
            m_header.preprocessor = std::string(FirstString(entity.params[4]));
            m_header.originatingSystem = std::string(FirstString(entity.params[5]));
            named = true;
        } else if (entity.name == "FILE_SCHEMA" && !entity.params.empty()) {
            m_header.schema = std::string(FirstString(entity.params[0]));
        }
    }
    // The schema is not required; if it is absent, its field is simply not set.
    if (!described || !named)
        Fail("ヘッダーに FILE_DESCRIPTION または FILE_NAME がありません", pos);
    pos = SkipSpaceAndComments(bytes, pos);
    if (bytes.substr(pos, 5) != "DATA;")
        Fail("DATA セクションがありません", pos);
    m_dataStart = pos + 5;
}

// Starts at the stored data position and changes nothing in the reader, so it can be called
// repeatedly. The callbacks are called in file order, and an exception from one of them ends the
// walk.
void StepReader::Walk(const std::function<void(std::string_view, bool)>& onComment,
                      const std::function<void(uint64_t, std::string_view)>& onInstance) const
{
    const std::string_view bytes = m_bytes;
    size_t pos = m_dataStart;
    for (;;) {
        // Only space is skipped here, because a comment may carry an SXF feature and has to be
        // looked at below.
        while (pos < bytes.size() && IsSpace(bytes[pos]))
            ++pos;
        if (pos >= bytes.size())
            Fail("DATA セクションが閉じていません", pos);
        if (bytes.substr(pos, 6) == "/*SXF3") {
            const size_t end = SfcCommentEnd(bytes, pos + 6, "SXF3*/");
            onComment(bytes.substr(pos + 6, end - pos - 6), true);
            pos = end + 6;
        } else if (bytes.substr(pos, 5) == "/*SXF") {
            const size_t end = SfcCommentEnd(bytes, pos + 5, "SXF*/");
            onComment(bytes.substr(pos + 5, end - pos - 5), false);
            pos = end + 5;
        } else if (bytes.substr(pos, 2) == "/*") {
            pos = SkipSpaceAndComments(bytes, pos);
        } else if (bytes[pos] == '#') {
            const size_t end = StatementEnd(bytes, pos);
            // The body excludes the # and the semicolon. For #12 = A(1); the statement is 12 =
            // A(1), the id 12, and the callback gets the part after the equals sign, with its
            // leading space.
            const std::string_view statement = bytes.substr(pos + 1, end - pos - 1);
            pos = end + 1;
            const size_t equals = statement.find('=');
            uint64_t id = 0;
            const char* first = statement.data();
            // Without an equals sign the range is empty, so from_chars fails and the instance is
            // left out. Space before the sign is trimmed, because the number must fill the range
            // exactly.
            const char* last = statement.data() + (equals == statement.npos ? 0 : equals);
            while (last > first && IsSpace(last[-1]))
                --last;
            const auto [stop, ec] = std::from_chars(first, last, id);
            if (equals == statement.npos || ec != std::errc() || stop != last)
                continue;  // a broken instance name: the instance is left out
            onInstance(id, statement.substr(equals + 1));
        } else if (bytes.substr(pos, 7) == "ENDSEC;") {
            // The only regular way out: what follows the section is not read, and a file that ends
            // before this mark is an error.
            return;
        } else {
            // Anything else up to the next ";" is not ours to read.
            pos = StatementEnd(bytes, pos) + 1;
        }
    }
}

// The body is what Walk passes to onInstance. Throws SxfSkipFeature if it is not one complete
// instance.
std::vector<StepEntity> StepReader::ParseInstance(std::string_view body)
{
    return ParamParser(body).Instance();
}

// Undoes the escapes of a raw string from the parser and throws SxfSkipFeature on a broken
// hexadecimal sequence. It moves forward only, so a decoded character is never taken as the start
// of another escape.
QString DecodeStepString(std::string_view raw)
{
    QString text;
    text.reserve(static_cast<qsizetype>(raw.size()));
    size_t pos = 0;
    while (pos < raw.size()) {
        const char c = raw[pos];
        if (c == '\'' && pos + 1 < raw.size() && raw[pos + 1] == '\'') {
            text += QLatin1Char('\'');
            pos += 2;
        } else if (c == '\\' && raw.substr(pos, 2) == "\\\\") {
            text += QLatin1Char('\\');
            pos += 2;
        } else if (raw.substr(pos, 4) == "\\X2\\") {
            pos += 4;
            const size_t end = raw.find("\\X0\\", pos);
            if (end == raw.npos || (end - pos) % 4 != 0)
                throw SxfSkipFeature();
            for (; pos < end; pos += 4) {
                int unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = HexDigit(raw[pos + i]);
                    if (digit < 0)
                        throw SxfSkipFeature();
                    unit = unit * 16 + digit;
                }
                text += QChar(static_cast<char16_t>(unit));
            }
            pos = end + 4;
        } else if (raw.substr(pos, 3) == "\\X\\" && pos + 5 <= raw.size()) {
            const int high = HexDigit(raw[pos + 3]);
            const int low = HexDigit(raw[pos + 4]);
            if (high < 0 || low < 0)
                throw SxfSkipFeature();
            text += QChar(static_cast<char16_t>(high * 16 + low));
            pos += 5;
        } else {
            // Other bytes are taken as Latin-1, including a backslash that starts no known escape.
            // The cast to unsigned char prevents sign extension, which would turn 0xE9 into
            // 0xFFE9.
            text += QChar(static_cast<char16_t>(static_cast<unsigned char>(c)));
            ++pos;
        }
    }
    return text;
}

// The output is pure printable ASCII that DecodeStepString turns back into the same text. Control
// characters are written in hexadecimal as well, so a line break cannot get into the file string.
std::string EncodeStepString(const QString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit < 0x7F) {
            if (unit == '\'')
                out += "''";
            else if (unit == '\\')
                out += "\\\\";
            else
                out += static_cast<char>(unit);
            ++i;
            continue;
        }
        out += "\\X2\\";
        // A run of such characters shares one pair of marks: U+30A2 U+30A4 becomes
        // \X2\30A230A4\X0\. The run ends at the next printable ASCII character or at the end of
        // the text.
        while (i < text.size() && !(text[i].unicode() >= 0x20 && text[i].unicode() < 0x7F)) {
            const char16_t wide = text[i].unicode();
            // Writes four digits from the highest down: for 0x30A2 the shifts 12, 8, 4 and 0 give
            // 3, 0, A and 2.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(wide >> shift) & 0xF];
            ++i;
        }
        out += "\\X0\\";
    }
    return out;
}
