/*
 * Keeps a handle as a 64-bit number where that number prints back as the same text, and as the
 * text otherwise. Set and SetBytes try SetNumber first and fall back to SetText when it refuses. A
 * held text takes precedence when the handle is read or compared, so each setter clears the other
 * form.
 */
#include "dxf/DxfHandle.h"

#include <charconv>
#include <string>

namespace {

// Sixteen digits of four bits fill a quint64 exactly, so the shift in SetNumber loses no bits and
// the buffer in Text is long enough.
constexpr size_t kMaxDigits = 16;

bool IsUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

DxfHandle::DxfHandle(const DxfHandle& other)
    : m_number(other.m_number), m_text(other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr)
{
}

DxfHandle& DxfHandle::operator=(const DxfHandle& other)
{
    if (this != &other) {
        m_number = other.m_number;
        m_text = other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr;
    }
    return *this;
}

DxfHandle::~DxfHandle() = default;

bool DxfHandle::SetNumber(std::string_view bytes)
{
    // "0" and leading zeros would not come back as written; the empty text
    // is the number 0 with no text.
    if (bytes.size() > kMaxDigits || (!bytes.empty() && bytes.front() == '0')) {
        return false;
    }
    quint64 number = 0;
    for (char c : bytes) {
        if (!IsUpperHexDigit(c)) {
            return false;
        }
        number = (number << 4) | static_cast<quint64>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    // Reached only after every digit passed, so refused bytes leave the handle unchanged.
    m_number = number;
    m_text.reset();
    return true;
}

void DxfHandle::SetText(const QString& text)
{
    m_number = 0;
    m_text = std::make_unique<QString>(text);
}

void DxfHandle::Set(const QString& text)
{
    std::string bytes;
    if (text.size() <= static_cast<qsizetype>(kMaxDigits)) {
        for (QChar c : text) {
            // The cast to char below keeps only the low byte, so U+0141 would otherwise pass for
            // the digit 'A'.
            if (c.unicode() >= 0x80) {
                SetText(text);
                return;
            }
            bytes.push_back(static_cast<char>(c.unicode()));
        }
        if (SetNumber(bytes)) {
            return;
        }
    }
    SetText(text);
}

QString DxfHandle::Text() const
{
    if (m_text) {
        return *m_text;
    }
    if (m_number == 0) {
        return {};
    }
    char digits[kMaxDigits];
    const auto result = std::to_chars(digits, digits + sizeof digits, m_number, 16);
    for (char* c = digits; c != result.ptr; ++c) {
        // std::to_chars writes lower-case letters, but SetNumber took upper-case ones.
        if (*c >= 'a' && *c <= 'f') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
    return QString::fromLatin1(digits, static_cast<qsizetype>(result.ptr - digits));
}

bool DxfHandle::operator==(const DxfHandle& other) const
{
    if (m_text || other.m_text) {
        return m_text && other.m_text && *m_text == *other.m_text;
    }
    return m_number == other.m_number;
}
