#include "platform/Numbers.h"

#include <QByteArray>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {

constexpr LONG kLongMax = std::numeric_limits<LONG>::max();
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();

// The C locale as a handle, made once: QApplication switches the process to
// the user's locale, whose decimal comma must not reach files or settings.
locale_t CLocale()
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale;
}

// Uses the C locale on this thread for the lifetime of the object.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(CLocale() ? uselocale(CLocale()) : nullptr) {}
    ~CLocaleScope()
    {
        if (m_previous) {
            uselocale(m_previous);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

bool IsAsciiSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

enum class NumberShape { integer, decimal };

// The leading number of the text as strtod or strtol would take it (after
// ASCII white space: sign, digits, and for decimals a fraction and an
// exponent); empty when there are no digits. Hexadecimal forms, "inf" and
// "nan" are not numbers here.
QByteArray LeadingNumber(const QString& text, NumberShape shape)
{
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size && IsAsciiSpace(text.at(at))) {
        ++at;
    }
    const qsizetype start = at;
    if (at < size && (text.at(at) == u'+' || text.at(at) == u'-')) {
        ++at;
    }
    qsizetype digits = 0;
    while (at < size && IsAsciiDigit(text.at(at))) {
        ++at;
        ++digits;
    }
    if (shape == NumberShape::decimal) {
        if (at < size && text.at(at) == u'.') {
            ++at;
            while (at < size && IsAsciiDigit(text.at(at))) {
                ++at;
                ++digits;
            }
        }
        if (digits > 0 && at < size && (text.at(at) == u'e' || text.at(at) == u'E')) {
            qsizetype exponent = at + 1;
            if (exponent < size && (text.at(exponent) == u'+' || text.at(exponent) == u'-')) {
                ++exponent;
            }
            if (exponent < size && IsAsciiDigit(text.at(exponent))) {
                while (exponent < size && IsAsciiDigit(text.at(exponent))) {
                    ++exponent;
                }
                at = exponent;
            }
        }
    }
    if (digits == 0) {
        return {};
    }
    return text.mid(start, at - start).toLatin1();
}

}  // namespace

namespace Numbers {

// The most negative 32-bit value is refused as well, so that negating a
// result can never overflow.
LONG MulDiv(LONG a, LONG b, LONG c)
{
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t divisor = c;
    const bool negative = (product < 0) != (divisor < 0);
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisorMagnitude = divisor < 0 ? -divisor : divisor;
    const std::int64_t rounded = (magnitude + divisorMagnitude / 2) / divisorMagnitude;
    if (rounded > kLongMax) {
        return -1;
    }
    return static_cast<LONG>(negative ? -rounded : rounded);
}

QString FormatDouble(double value, const char* printfFormat)
{
    const CLocaleScope cLocale;
    char buffer[64];
    const int needed = std::snprintf(buffer, sizeof buffer, printfFormat, value);
    if (needed < 0) {
        return {};
    }
    if (static_cast<size_t>(needed) < sizeof buffer) {
        return QString::fromLatin1(buffer, needed);
    }
    std::string large(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(large.data(), large.size(), printfFormat, value);
    return QString::fromLatin1(large.data(), needed);
}

double ParseDouble(const QString& text, bool* ok)
{
    const QByteArray number = LeadingNumber(text, NumberShape::decimal);
    if (ok) {
        *ok = !number.isEmpty();
    }
    if (number.isEmpty()) {
        return 0.0;
    }
    return CLocale() ? strtod_l(number.constData(), nullptr, CLocale()) : std::strtod(number.constData(), nullptr);
}

// Digits beyond the 32-bit range saturate, as the C library's atol does.
LONG ParseLong(const QString& text, bool* ok)
{
    const QByteArray number = LeadingNumber(text, NumberShape::integer);
    if (ok) {
        *ok = !number.isEmpty();
    }
    if (number.isEmpty()) {
        return 0;
    }
    const bool negative = number.front() == '-';
    std::int64_t magnitude = 0;
    for (char c : number) {
        if (c >= '0' && c <= '9') {
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > static_cast<std::int64_t>(kLongMax) + 1) {
                break;
            }
        }
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > kLongMax) {
        return kLongMax;
    }
    if (signedValue < kLongMin) {
        return kLongMin;
    }
    return static_cast<LONG>(signedValue);
}

}  // namespace Numbers
