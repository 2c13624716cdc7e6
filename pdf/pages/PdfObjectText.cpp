/*
 * Finds whole-word keywords in the raw text of PDF objects and reads the integer such a text
 * begins with.
 */
#include "pdf/pages/PdfObjectText.h"

#include <cstring>

namespace PdfObjectText {

qsizetype FindKeyword(const QByteArray& text, const char* keyword, qsizetype from)
{
    const auto width = static_cast<qsizetype>(std::strlen(keyword));
    // A rejected hit moves the search on by one byte: looking for "obj" in "endobj obj" skips
    // position 3 and returns 7.
    for (qsizetype at = text.indexOf(keyword, from); at >= 0; at = text.indexOf(keyword, at + 1)) {
        const bool startOk = at == 0 || CPdfParse::IsWhiteSpace(text.at(at - 1)) ||
                             CPdfParse::IsDelimiter(text.at(at - 1));
        const qsizetype end = at + width;
        const bool endOk = end >= text.size() || CPdfParse::IsWhiteSpace(text.at(end)) ||
                           CPdfParse::IsDelimiter(text.at(end));
        if (startOk && endOk) {
            return at;
        }
    }
    return -1;
}

int LeadingInteger(const QByteArray& text, int& value)
{
    value = 0;
    qsizetype pos = 0;
    while (pos < text.size() && CPdfParse::IsWhiteSpace(text.at(pos))) {
        ++pos;
    }
    qsizetype end = pos;
    if (end < text.size() && (text.at(end) == '+' || text.at(end) == '-')) {
        ++end;
    }
    const qsizetype digits = end;
    while (end < text.size() && text.at(end) >= '0' && text.at(end) <= '9') {
        ++end;
    }
    // A sign without digits is no number, and value keeps the 0 set above.
    if (end == digits) {
        return 0;
    }
    // The copy ends the text right after the digits, so "12 0 obj" hands just "12" to the
    // conversion. With digits present, a failed conversion means overflow, hence -1.
    const QByteArray number = text.mid(pos, end - pos);
    int converted = 0;
    if (!CPdfParse::TextToInteger(number.constData(), 10, converted)) {
        return -1;
    }
    value = converted;
    return 1;
}

}  // namespace PdfObjectText
