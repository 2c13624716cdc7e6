#include "pdf/reader/CPdfName.h"

#include <string>

VRD_IMPLEMENT_DYNCREATE(CPdfName, CPdfObj)

CPdfName& CPdfName::operator=(const CPdfName& other)
{
    Copy(other);
    return *this;
}

CPdfObj* CPdfName::CreateClone() const
{
    return new CPdfName(*this);
}

// A "#" followed by two value bytes is the unit of their hexadecimal value
// (U+0000 when they are no hexadecimal number); a "#" without two value bytes
// after it stays a "#", so the scan never reads the terminating position.
BOOL CPdfName::SetValue(const char* bytes, UINT length)
{
    if (bytes == nullptr || length < 2 || bytes[0] != '/') {
        return FALSE;
    }
    const UINT valueBytes = length - 1;
    QString text;
    text.reserve(static_cast<qsizetype>(valueBytes));
    for (UINT i = 0; i < valueBytes; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '#' && valueBytes - i > 2) {
            std::string hex = "0x";
            hex += bytes[i + 1];
            hex += bytes[i + 2];
            int value = 0;
            text.append(QChar(CPdfParse::TextToInteger(hex.c_str(), 16, value) ? static_cast<char16_t>(value) : u'\0'));
            i += 2;
            continue;
        }
        text.append(QChar(static_cast<char16_t>(byte)));
    }
    m_text = text;
    return TRUE;
}

void CPdfName::SetEmpty()
{
    m_type = CPdfParse::kName;
    m_text.clear();
}

BOOL CPdfName::IsEmpty() const
{
    return m_text.isEmpty() || m_type == -1;
}

void CPdfName::Copy(const CPdfName& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_type = other.m_type;
    m_text = other.m_text;
}

BOOL CPdfName::Equals(const CPdfName& other) const
{
    return &other == this || (m_text == other.m_text && m_type == other.m_type);
}
