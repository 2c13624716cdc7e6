/*
 * Reads a literal or hexadecimal string from file bytes and keeps it in two forms, decoded text
 * and bytes. SetValue finds the opening bracket, lets FindClose locate its partner, and then hands
 * a literal body to CPdfParse or decodes the hexadecimal pairs itself. Emptiness and equality go
 * by the text and the type code, while GetValue hands out the bytes.
 */
#include "pdf/reader/CPdfString.h"

#include "platform/Codepage.h"

#include <string>

VRD_IMPLEMENT_DYNCREATE(CPdfString, CPdfObj)

namespace {

// Finds the end of the string that opens at `open`: an unescaped opening byte
// of the same kind nests, an unescaped closing byte ends it at depth zero. A
// backslash escapes the next byte unless it is itself escaped.
bool FindClose(const char* bytes, UINT valueBytes, UINT open, char opening, char closing, UINT& close)
{
    int depth = 0;
    bool escaped = false;
    for (UINT i = open + 1; i < valueBytes; ++i) {
        const char c = bytes[i];
        if (escaped) {
            escaped = false;
            continue;
        }
        if (c == '\\') {
            escaped = true;
        } else if (c == opening) {
            ++depth;
        } else if (c == closing) {
            // In "(a(b)c)" the inner "(" raises depth to 1 and the first ")" lowers it to 0, so
            // the ")" at index 6 is the close.
            if (depth == 0) {
                close = i;
                return true;
            }
            --depth;
        }
    }
    return false;
}

}  // namespace

CPdfString& CPdfString::operator=(const CPdfString& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfString::CreateClone() const
{
    return new CPdfString(*this);
}

BOOL CPdfString::SetValue(const char* bytes, UINT length)
{
    if (bytes == nullptr || length < 2) {
        return FALSE;
    }
    const UINT valueBytes = length - 1;
    UINT open = 0;
    while (open < valueBytes && bytes[open] != '(' && bytes[open] != '<') {
        ++open;
    }
    // Also catches a text with no opening byte, where open has reached valueBytes.
    if (open + 1 >= valueBytes) {
        return FALSE;
    }
    const bool literal = bytes[open] == '(';
    UINT close = 0;
    if (!FindClose(bytes, valueBytes, open, literal ? '(' : '<', literal ? ')' : '>', close)) {
        return FALSE;
    }
    SetEmpty();
    const char* body = bytes + open + 1;
    const UINT bodyLength = close - open - 1;
    if (literal) {
        QByteArray text;
        // The added 1 counts the closing bracket as the ending position, which the decoders leave
        // unread.
        CPdfParse::DecodeLiteralString(body, bodyLength + 1, text);
        m_text = Codepage::FromCp932(text);
        // Decoded a second time because the text form stops at the first NUL, while the bytes keep
        // what follows it.
        CPdfParse::DecodeLiteralBytes(body, bodyLength + 1, m_bytes);
        return TRUE;
    }
    // For a hexadecimal string these are the digits as written, not the bytes they encode.
    m_bytes = QByteArray(body, static_cast<qsizetype>(bodyLength));
    QByteArray decoded;
    decoded.reserve(static_cast<qsizetype>(bodyLength / 2 + 1));
    for (UINT i = 0; i < bodyLength; i += 2) {
        std::string pair = "0x";
        pair += body[i];
        // An odd last digit is paired with "0": <414> gives 0x41 and 0x40.
        pair += i + 1 < bodyLength ? body[i + 1] : '0';
        int value = 0;
        if (!CPdfParse::TextToInteger(pair.c_str(), 16, value)) {
            // The text is still empty at this point, since it was cleared above and is assigned
            // after the loop.
            return FALSE;
        }
        decoded.append(static_cast<char>(value));
    }
    const qsizetype nul = decoded.indexOf('\0');
    if (nul >= 0) {
        decoded.truncate(nul);
    }
    m_text = Codepage::FromCp932(decoded);
    return TRUE;
}

void CPdfString::SetEmpty()
{
    m_type = CPdfParse::kString;
    m_text.clear();
}

BOOL CPdfString::IsEmpty() const
{
    return m_text.isEmpty() || m_type == -1;
}

void CPdfString::Copy(const CPdfString& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    m_text = other.m_text;
    CopyValue(other.m_bytes);
}

BOOL CPdfString::Equals(const CPdfString& other) const
{
    return &other == this || (m_text == other.m_text && m_type == other.m_type);
}

BOOL CPdfString::GetValue(QByteArray& buffer) const
{
    buffer = m_bytes;
    return TRUE;
}
