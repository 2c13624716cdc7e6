/*
 * Turns numbers into edit text and typed text back into numbers. Both parsers trim the entry to
 * plain bytes first, hand it to from_chars, and assign the caller's value only after every check
 * has passed.
 */
#include "core/dialogs/NumberExchange.h"

#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The entry without the ASCII white space around it, as Latin-1 bytes; a
// character outside ASCII makes the entry no number (empty result).
std::string TrimmedAscii(const QString& text)
{
    std::string bytes;
    for (QChar c : text) {
        // Full-width digits also end here, so "１２" is refused.
        if (c.unicode() > 0x7F) {
            return {};
        }
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t begin = 0;
    size_t end = bytes.size();
    while (begin < end && isSpace(bytes[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(bytes[end - 1])) {
        --end;
    }
    return bytes.substr(begin, end - begin);
}

}  // namespace

QString NumberExchange::FormatDecimal(double value)
{
    return Numbers::FormatDouble(value, "%.15g");
}

QString NumberExchange::FormatUnsigned(UINT value)
{
    return QString::number(value);
}

bool NumberExchange::ParseDecimal(const QString& text, double& value)
{
    std::string bytes = TrimmedAscii(text);
    // from_chars takes no leading '+'; a typed "+2" is still a number.
    if (!bytes.empty() && bytes.front() == '+') {
        bytes.erase(0, 1);
        // Without this check "+-5" would lose its plus sign and pass as -5.
        if (!bytes.empty() && bytes.front() == '-') {
            return false;
        }
    }
    if (bytes.empty()) {
        return false;
    }
    double parsed = 0.0;
    const char* end = bytes.data() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.data(), end, parsed, std::chars_format::general);
    // The parse must reach the end of the bytes, so "12mm" stops at the first m and is refused.
    if (error != std::errc() || stop != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool NumberExchange::ParseUnsigned(const QString& text, UINT& value)
{
    const std::string bytes = TrimmedAscii(text);
    // Requiring a digit first refuses both "+5" and "-5"; from_chars then checks the rest and the
    // range, so 4294967296 fails where UINT has 32 bits.
    if (bytes.empty() || bytes.front() < '0' || bytes.front() > '9') {
        return false;
    }
    UINT parsed = 0;
    const char* end = bytes.data() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.data(), end, parsed);
    if (error != std::errc() || stop != end) {
        return false;
    }
    value = parsed;
    return true;
}

QString NumberExchange::DecimalPrompt()
{
    return QStringLiteral("数値を入力してください。");
}

QString NumberExchange::UnsignedPrompt()
{
    return QStringLiteral("整数を入力してください。");
}
