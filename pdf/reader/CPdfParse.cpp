/*
 * Classifies the bytes and tokens of PDF text, tracks open brackets and turns number and string
 * texts into values. Byte tests go through one table; GetObjectType builds on them to name a
 * token, and GetReferenceLength uses it in turn to spot an indirect reference. Object header
 * numbers, and hexadecimal groups that the fast path declines, are converted by TextToInteger.
 * Most functions are static; header parsing and the bracket scan keep state in the object, so a
 * scan needs its own object and must pass its bytes in order.
 */
#include "pdf/reader/CPdfParse.h"

#include "platform/Codepage.h"

#include <array>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

VRD_IMPLEMENT_DYNCREATE(CPdfParse, CObject)

namespace {

// The classes of a byte, looked up in one table: the tokenizer asks them of
// every byte it passes, and each test of a chain of comparisons is a branch
// (in the fuzz build, a call into the coverage hooks for each constant).
enum ByteClass : std::uint8_t {
    kWhiteSpaceByte = 1,   // NUL, tab, line feed, form feed, carriage return, space
    kDelimiterByte = 2,    // ( ) < > [ ] { } / %
    kBracketByte = 4,      // ( ) < > [ ] and the backslash: what SkipPlainBytes stops at
};

// Each entry is a set of bits, so a byte can be in several classes: "(" ends up as 2 | 4 = 6, the
// backslash as 4 and "{" as 2. The result initialises a constexpr table, so it is filled at
// compile time.
constexpr std::array<std::uint8_t, 256> MakeByteClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (const unsigned char c : {'\0', '\t', '\n', '\f', '\r', ' '}) {
        classes[c] |= kWhiteSpaceByte;
    }
    for (const unsigned char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) {
        classes[c] |= kDelimiterByte;
    }
    for (const unsigned char c : {'(', ')', '<', '>', '[', ']', '\\'}) {
        classes[c] |= kBracketByte;
    }
    return classes;
}

constexpr std::array<std::uint8_t, 256> kByteClasses = MakeByteClasses();

bool HasClass(char c, std::uint8_t byteClass)
{
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0;
}

// The C library's own trimming set (VT included), as the numbers are trimmed.
bool IsTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtoll and strtod skip leading white space but stop at trailing white space, so their callers
// trim the text before they compare the stop position with its end.
std::string Trimmed(const char* text)
{
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (begin < end && IsTrimSpace(*begin)) {
        ++begin;
    }
    while (end > begin && IsTrimSpace(end[-1])) {
        --end;
    }
    return std::string(begin, end);
}

// strtod reads the decimal point of the C locale whatever locale the
// application object set for the process.
locale_t CLocale()
{
    // Created once, on first use, and kept for the life of the process. strtod_l takes it as an
    // argument, so the process locale is left alone.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool Matches(const char* text, UINT length, UINT position, const char* word)
{
    const size_t wordLength = std::strlen(word);
    // The position test comes first because length - position is unsigned and would wrap to a huge
    // value for a position beyond the length.
    return position <= length && length - position >= wordLength &&
           std::memcmp(text + position, word, wordLength) == 0;
}

// NUL is in the white space class, so the NUL after a line ends a token too.
bool IsEnding(char c)
{
    return HasClass(c, kWhiteSpaceByte | kDelimiterByte);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// A keyword at the start of the text followed by white space or a delimiter
// inside the length.
bool IsKeyword(const char* text, UINT length, const char* word)
{
    const UINT wordLength = static_cast<UINT>(std::strlen(word));
    // The strict comparison leaves room for the ending byte: "null" needs a length of at least 5,
    // and "nullx" fails because x ends no token.
    return length > wordLength && std::memcmp(text, word, wordLength) == 0 && IsEnding(text[wordLength]);
}

// GetObjectType has already checked that the first byte is a digit, a sign or a point; the loop
// allows no later sign. "-.5 " sets point at its second byte and digit at its third, then the
// space returns kReal. "1-2 " fails at the minus.
int ScanNumber(const char* text, UINT length)
{
    if (length < 2) {
        return CPdfParse::kNotRecognised;
    }
    bool point = text[0] == '.';
    bool digit = IsDigit(text[0]);
    for (UINT i = 1; i < length; ++i) {
        const char c = text[i];
        if (IsEnding(c)) {
            // A sign or point alone is no number.
            if (!digit) {
                return CPdfParse::kNotRecognised;
            }
            return point ? CPdfParse::kReal : CPdfParse::kInteger;
        }
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return CPdfParse::kNotRecognised;
        }
    }
    // A number must be seen to end: "12" with no further byte inside the length is not recognised,
    // since more digits could follow.
    return CPdfParse::kNotRecognised;
}

// Resolves the escapes of a literal string body. A backslash before a byte
// outside the escape table is dropped; before an end of line (CR, LF or CR LF)
// it joins the two lines; as the body's last byte it ends the decoding.
QByteArray DecodeLiteral(const char* body, UINT length)
{
    QByteArray out;
    if (body == nullptr || length == 0) {
        return out;
    }
    const UINT count = length - 1;
    out.reserve(static_cast<qsizetype>(count));
    UINT i = 0;
    while (i < count) {
        const char c = body[i++];
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (i >= count) {
            break;
        }
        const char e = body[i++];
        switch (e) {
        case 'n': case 'N': out.append('\n'); break;
        case 'r': case 'R': out.append('\r'); break;
        case 't': case 'T': out.append('\t'); break;
        case 'b': case 'B': out.append('\b'); break;
        case 'f': case 'F': out.append('\f'); break;
        case '\r':
            // CR LF counts as one line end, so the LF is dropped too. The bound keeps a CR in the
            // last place from reading past the body.
            if (i < count && body[i] == '\n') {
                ++i;
            }
            break;
        case '\n':
            break;
        default:
            if (IsOctalDigit(e)) {
                int value = e - '0';
                // One to three octal digits form a byte: \053 starts at 0, goes to 5 and then to 5
                // * 8 + 3 = 43, a plus sign. A shorter run stops at the first byte that is no
                // octal digit.
                for (int digits = 1; digits < 3 && i < count && IsOctalDigit(body[i]); ++digits) {
                    value = value * 8 + (body[i++] - '0');
                }
                // Three digits can reach 511, more than a byte holds, so the mask drops the high
                // bit: \501 is 321 and becomes 65.
                out.append(static_cast<char>(value & 0xFF));
            } else {
                out.append(e);   // ( ) \ and any unknown escape: the byte itself
            }
            break;
        }
    }
    return out;
}

// The hexadecimal digits between the first "<" and the last ">".
QByteArray HexBody(const QByteArray& text)
{
    QByteArray body = text;
    const qsizetype open = body.indexOf('<');
    if (open >= 0) {
        body.remove(0, open + 1);
    }
    // Searched after the front was cut, so the index fits the shortened body. Text without
    // brackets is taken whole.
    const qsizetype close = body.lastIndexOf('>');
    if (close >= 0) {
        body.truncate(close);
    }
    return body;
}

// Hexadecimal digits as one number, read as "0x" and the digits, so that signs,
// blanks and prefixes inside the digits make the conversion fail.
bool HexGroupToInt(const char* digits, qsizetype count, int& value)
{
    // Fast path for one to four plain digits (every CMap code): the same
    // value the conversion below gives, without building a text.
    if (count > 0 && count <= 4) {
        int number = 0;
        qsizetype i = 0;
        for (; i < count; ++i) {
            const char c = digits[i];
            const int digit = c >= '0' && c <= '9' ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            // Leaves i below count, so the group goes on to the general conversion, which decides
            // whether it is a number.
            if (digit < 0) {
                break;
            }
            // "1F" gives 1 and then 1 * 16 + 15 = 31.
            number = number * 16 + digit;
        }
        if (i == count) {
            value = number;
            return true;
        }
    }
    std::string text = "0x";
    text.append(digits, static_cast<size_t>(count));
    return CPdfParse::TextToInteger(text.c_str(), 16, value) != FALSE;
}

// The values of the hexadecimal groups of `width` digits in `body`; a short
// last group gets one "0" digit, as a PDF hex string's odd final digit does.
// False when a group is not hexadecimal.
bool HexGroupValues(const QByteArray& body, qsizetype width, std::vector<int>& values)
{
    values.reserve(static_cast<size_t>(body.size() / width + 1));
    for (qsizetype i = 0; i < body.size(); i += width) {
        QByteArray group = body.mid(i, width);
        // With width 2, "414" splits into "41" and "4"; the padding turns the second into "40", so
        // the values are 0x41 and 0x40.
        if (group.size() < width) {
            group.append('0');
        }
        int value = 0;
        if (!HexGroupToInt(group.constData(), group.size(), value)) {
            // Values of the groups before this one are already in the vector; both callers return
            // without using them.
            return false;
        }
        values.push_back(value);
    }
    return true;
}

}  // namespace

BOOL CPdfParse::TextToInteger(const char* text, int base, int& value)
{
    // The value a caller finds after passing a null text.
    value = INT_MIN;
    if (text == nullptr) {
        return FALSE;
    }
    const std::string trimmed = Trimmed(text);
    // strtoll sets errno on failure but does not clear it on success, so a stale ERANGE from an
    // earlier call would pass for an overflow here.
    errno = 0;
    char* end = nullptr;
    const long long converted = std::strtoll(trimmed.c_str(), &end, base);
    const bool overflow = errno == ERANGE || converted > INT_MAX || converted < INT_MIN;
    // A number out of range is clamped as well as reported: "3000000000" stores INT_MAX and
    // returns FALSE.
    value = converted > INT_MAX ? INT_MAX : converted < INT_MIN ? INT_MIN : static_cast<int>(converted);
    // Conversion must have stopped at the end of the trimmed text. "12a" stops at the a and
    // returns FALSE, although value then holds 12.
    return !overflow && end == trimmed.c_str() + trimmed.size();
}

BOOL CPdfParse::TextToReal(const char* text, double& value)
{
    value = -DBL_MAX;
    if (text == nullptr) {
        return FALSE;
    }
    const std::string trimmed = Trimmed(text);
    errno = 0;
    char* end = nullptr;
    // As with integers, the part that could be read stays in value: "1.5x" stores 1.5 and returns
    // FALSE.
    value = strtod_l(trimmed.c_str(), &end, CLocale());
    return errno != ERANGE && end == trimmed.c_str() + trimmed.size();
}

BOOL CPdfParse::HexTextToCodes(const char* digits, UINT length, std::vector<unsigned>& codes)
{
    codes.clear();
    if (digits == nullptr || length == 0) {
        return FALSE;
    }
    const UINT count = length - 1;
    int value = 0;
    // Up to four digits make a single code however many there are: "41" with length 3 gives 0x41.
    if (count <= 4) {
        const bool converted = HexGroupToInt(digits, count, value);
        if (converted) {
            codes.push_back(static_cast<unsigned>(value));
        }
        return converted;
    }
    bool converted = false;
    // For "0041004" count is 7: group 0 passes because 4 <= 7, group 4 does not because 8 > 7, so
    // one code is stored and three digits are left over.
    for (UINT group = 0; group + 4 <= count; group += 4) {
        converted = HexGroupToInt(digits + group, 4, value);
        if (converted) {
            codes.push_back(static_cast<unsigned>(value));
        }
    }
    return converted;
}

BOOL CPdfParse::IsWhiteSpace(char byte)
{
    return HasClass(byte, kWhiteSpaceByte);
}

BOOL CPdfParse::IsDelimiter(char byte)
{
    return HasClass(byte, kDelimiterByte);
}

BOOL CPdfParse::IsTokenEnd(char byte)
{
    return IsEnding(byte);
}

// The first byte alone settles names, arrays and literal strings, so a length of 1 is enough for
// them. Keywords, numbers and R must also be seen to end inside the length, or the result is
// kNotRecognised.
int CPdfParse::GetObjectType(const char* text, UINT length)
{
    if (text == nullptr || length == 0) {
        return kNotRecognised;
    }
    switch (text[0]) {
    case 'n':
        return IsKeyword(text, length, "null") ? kNull : kNotRecognised;
    case 't':
        return IsKeyword(text, length, "true") ? kBoolean : kNotRecognised;
    case 'f':
        return IsKeyword(text, length, "false") ? kBoolean : kNotRecognised;
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
    case '+': case '-': case '.':
        return ScanNumber(text, length);
    case '(':
        return kString;
    case '<':
        // With just one byte in reach "<" counts as a string; the length test keeps text[1] from
        // being read.
        return length >= 2 && text[1] == '<' ? kDictionary : kString;
    case '/':
        return kName;
    case '[':
        return kArray;
    case 's':
        return IsKeyword(text, length, "stream") ? kStream : kNotRecognised;
    case 'R':
        return length >= 2 && IsEnding(text[1]) ? kReference : kNotRecognised;
    default:
        return kNotRecognised;
    }
}

BOOL CPdfParse::ParseObjectHeader(const char* line, UINT length, char* rest, UINT& restLength)
{
    const UINT capacity = restLength;
    // The shortest header, "1 0 obj", has 7 bytes and its ending position, hence 8. The rest
    // buffer must be at least as large as the whole line, even if little follows "obj".
    if (line == nullptr || rest == nullptr || length < 8 || length > capacity) {
        return FALSE;
    }
    // Reset before reading, so a failure further down does not leave the previous header's numbers
    // in the getters.
    m_objectNumber = 0;
    m_generationNumber = -1;
    const UINT end = length - 1;   // the terminating position
    UINT pos = 0;
    bool haveGeneration = false;
    while (!haveGeneration) {
        while (pos < end && IsWhiteSpace(line[pos])) {
            ++pos;
        }
        if (pos >= end) {
            return FALSE;
        }
        const UINT start = pos;
        while (pos < end && !IsWhiteSpace(line[pos])) {
            ++pos;
        }
        // White space is all that ends these tokens, so "1 0obj" fails: its second token is
        // "0obj", which is no integer.
        const std::string token(line + start, pos - start);
        int number = 0;
        if (!TextToInteger(token.c_str(), 10, number)) {
            return FALSE;
        }
        if (m_objectNumber == 0) {
            m_objectNumber = number;
        } else {
            m_generationNumber = number;
            haveGeneration = true;
        }
    }
    if (m_objectNumber <= 0 || m_generationNumber < 0) {
        return FALSE;
    }
    // The first "o" found has to start "obj", because the match below is tried once. A NUL on the
    // way there means the line's text is over.
    while (pos < end && line[pos] != 'o') {
        if (line[pos] == '\0') {
            return FALSE;
        }
        ++pos;
    }
    if (!Matches(line, end, pos, "obj")) {
        return FALSE;
    }
    pos += 3;
    // Clears the full capacity given on entry, so restLength must not exceed the real buffer. The
    // buffer must not overlap the line either, or the bytes still to be copied would be wiped.
    std::memset(rest, 0, capacity);
    restLength = 0;
    UINT after = pos;
    while (after < end && IsWhiteSpace(line[after])) {
        ++after;
    }
    if (after >= end) {
        return TRUE;
    }
    // For "1 0 obj <<" length is 11 and after is 8, so count is 3: the two brackets and the NUL.
    const UINT count = length - after;   // the remaining bytes and the NUL
    if (count > capacity) {
        return FALSE;
    }
    std::memcpy(rest, line + after, count);
    restLength = count;
    return TRUE;
}

BOOL CPdfParse::IsEndObject(const char* text, UINT length)
{
    if (text == nullptr) {
        return FALSE;
    }
    UINT pos = 0;
    while (pos < length && IsWhiteSpace(text[pos])) {
        ++pos;
    }
    // Six letters and the ending position make 7. The loop stops at length at the latest, so the
    // unsigned difference cannot wrap.
    return length - pos >= 7 && std::memcmp(text + pos, "endobj", 6) == 0;
}

BOOL CPdfParse::FindStreamKeyword(const char* text, UINT length, UINT& position)
{
    if (text == nullptr || length < 7) {
        return FALSE;
    }
    // The condition decrements before the body runs, so start goes from length - 7 down to 0
    // without wrapping. With length 10 the first start is 3, and its six bytes end at index 8,
    // just before the ending position.
    for (UINT start = length - 7 + 1; start-- > 0;) {
        if (std::memcmp(text + start, "stream", 6) == 0) {
            position = start;
            return TRUE;
        }
    }
    return FALSE;
}

// Expects the bytes of a scan in order, since the answer for "(" depends on the flag the byte
// before it left. On TRUE, length is the size of the opening bracket, 2 for "<<" and 1 for the
// others; on FALSE it is 0.
BOOL CPdfParse::IsObjectBegin(const char* text, UINT available, int& type, UINT& length)
{
    type = kNotRecognised;
    length = 0;
    // Telling "<" from "<<" reads text[1], so two bytes must be available even for a bracket of
    // one byte.
    if (text == nullptr || available < 2) {
        return FALSE;
    }
    switch (text[0]) {
    case '(':
        if (m_escape) {
            m_escape = 0;
            return FALSE;
        }
        type = kString;
        length = 1;
        m_openString = 1;
        return TRUE;
    case '<':
        if (text[1] == '<') {
            type = kDictionary;
            length = 2;
        } else {
            type = kString;
            length = 1;
            m_openString = 2;
        }
        return TRUE;
    case '[':
        type = kArray;
        length = 1;
        return TRUE;
    case '>':
    case ']':
        return FALSE;
    case '\\':
        // Toggled, not just set: of two backslashes before a "(", the first sets the flag and the
        // second clears it, so the "(" opens a string.
        m_escape = m_escape ? 0 : 1;
        return FALSE;
    default:
        m_escape = 0;
        return FALSE;
    }
}

UINT CPdfParse::SkipPlainBytes(const char* text, UINT count)
{
    UINT skipped = 0;
    while (skipped < count && !HasClass(text[skipped], kBracketByte)) {
        ++skipped;
    }
    // If nothing was skipped, text[0] is a bracket or a backslash and must still see the flag left
    // by the byte before it. In \a( the a is skipped and clears the flag, so the "(" opens a
    // string.
    if (skipped > 0) {
        m_escape = 0;
    }
    return skipped;
}

// Counterpart of IsObjectBegin, working on the same two state fields. A ")" or a single ">" counts
// when m_openString shows a string of its own kind, 1 or 2. A backslash toggles m_escape here too,
// so handing the same backslash to both methods sets the flag and clears it again.
BOOL CPdfParse::IsObjectEnd(const char* text, UINT available, int& type, UINT& length)
{
    type = kNotRecognised;
    length = 0;
    if (text == nullptr || available < 2) {
        return FALSE;
    }
    switch (text[0]) {
    case ')':
        if (m_escape) {
            m_escape = 0;
            return FALSE;
        }
        if (m_openString != 1) {
            return FALSE;
        }
        type = kString;
        length = 1;
        m_openString = 0;
        return TRUE;
    case '>':
        if (text[1] == '>') {
            type = kDictionary;
            length = 2;
            return TRUE;
        }
        if (m_openString != 2) {
            return FALSE;
        }
        type = kString;
        length = 1;
        m_openString = 0;
        return TRUE;
    case ']':
        type = kArray;
        length = 1;
        return TRUE;
    case '<':
    case '[':
        return FALSE;
    case '\\':
        m_escape = m_escape ? 0 : 1;
        return FALSE;
    default:
        m_escape = 0;
        return FALSE;
    }
}

BOOL CPdfParse::GetReferenceLength(const char* text, UINT length, UINT& referenceLength)
{
    referenceLength = 0;
    if (text == nullptr) {
        return FALSE;
    }
    int integers = 0;
    UINT firstStart = 0;
    UINT pos = 0;
    while (pos < length) {
        if (IsWhiteSpace(text[pos])) {
            ++pos;
            continue;
        }
        const UINT start = pos;
        while (pos < length && !IsEnding(text[pos])) {
            ++pos;
        }
        // The token and the byte that ended it (a delimiter that starts the
        // token is its own ending byte).
        const UINT typed = pos < length ? pos - start + 1 : pos - start;
        // An R in the last place of the length has no ending byte: typed is then 1 and
        // GetObjectType rejects it. The byte after the R must therefore be in reach.
        const int type = GetObjectType(text + start, typed);
        if (type == kInteger) {
            // A third integer ends the look: scanning on through a long run
            // of numbers for every one of them would cost its square.
            if (integers == 2) {
                return FALSE;
            }
            if (integers == 0) {
                // White space before the first integer is not counted in referenceLength, so a
                // caller that steps by that length must already stand on the first digit.
                firstStart = start;
            }
            ++integers;
            continue;
        }
        if (type == kReference && integers == 2) {
            // In "12 0 R " the tokens start at 0, 3 and 5, so the length is 5 + 1 - 0 = 6.
            referenceLength = start + 1 - firstStart;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL CPdfParse::DecodeLiteralString(const char* body, UINT length, QByteArray& text)
{
    text = DecodeLiteral(body, length);
    // Cut after decoding, so an escaped NUL such as \000 ends the text just as a plain one does.
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0) {
        text.truncate(nul);
    }
    return TRUE;
}

BOOL CPdfParse::DecodeLiteralBytes(const char* body, UINT length, QByteArray& bytes)
{
    bytes = DecodeLiteral(body, length);
    return TRUE;
}

BOOL CPdfParse::DecodeHexString(const QByteArray& text, QString& decoded)
{
    if (text.isEmpty()) {
        return FALSE;
    }
    std::vector<int> values;
    if (!HexGroupValues(HexBody(text), 2, values)) {
        return FALSE;
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(values.size()));
    for (const int value : values) {
        // Two hexadecimal digits give at most 0xFF, so the cast to a byte loses nothing.
        bytes.append(static_cast<char>(value));
    }
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        bytes.truncate(nul);
    }
    // The output is written here and nowhere earlier, so a failed call leaves the caller's string
    // as it was.
    decoded = Codepage::FromCp932(bytes);
    return TRUE;
}

BOOL CPdfParse::DecodeHexUnicodeString(const QByteArray& text, QString& decoded)
{
    if (text.isEmpty()) {
        return FALSE;
    }
    std::vector<int> values;
    if (!HexGroupValues(HexBody(text), 4, values)) {
        return FALSE;
    }
    QString units;
    units.reserve(static_cast<qsizetype>(values.size()));
    for (const int value : values) {
        // Units go in as they stand, zero units included: <FEFF0041> yields U+FEFF and then A, and
        // a surrogate pair stays two units.
        units.append(QChar(static_cast<char16_t>(value & 0xFFFF)));
    }
    decoded = units;
    return TRUE;
}
