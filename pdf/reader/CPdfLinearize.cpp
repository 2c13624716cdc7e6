/*
 * Reads the first object of a PDF file line by line and answers questions about its linearization
 * entries. Read gathers text up to "endobj", lets the dictionary member parse it and reports
 * whether /Linearized is present. The getters then look up single keys in that dictionary, so they
 * return 0 until a Read, or a copy, has filled it. Read replaces the dictionary only when it
 * reaches "endobj"; the earlier exits leave the former content.
 */
#include "pdf/reader/CPdfLinearize.h"

#include "pdf/reader/CPdfArray.h"
#include "pdf/reader/CPdfInteger.h"
#include "pdf/reader/CPdfParse.h"
#include "pdf/reader/CPdfReal.h"
#include "pdf/reader/CPdfioFile.h"
#include "pdf/reader/PdfLimits.h"
#include "pdf/reader/PdfLines.h"
#include "platform/Messages.h"

#include <QIODevice>

#include <vector>

VRD_IMPLEMENT_DYNCREATE(CPdfLinearize, CObject)

CPdfLinearize& CPdfLinearize::operator=(const CPdfLinearize& other)
{
    Copy(other);
    return *this;
}

void CPdfLinearize::Copy(const CPdfLinearize& other)
{
    if (&other == this) {
        return;
    }
    m_dictionary.SetEmpty();
    m_dictionary.Copy(other.m_dictionary);
}

int CPdfLinearize::Equals(const CPdfLinearize& other) const
{
    if (&other == this) {
        return 1;
    }
    return m_dictionary.Equals(other.m_dictionary) ? 1 : 0;
}

namespace {

// The first "endobj" of the line that is a keyword of its own: at the start
// or after white space or a delimiter (">>endobj").
qsizetype FindEndObject(const QByteArray& line)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = line.indexOf("endobj", from);
        if (at < 0) {
            return -1;
        }
        if (at == 0 || CPdfParse::IsWhiteSpace(line.at(at - 1)) || CPdfParse::IsDelimiter(line.at(at - 1))) {
            return at;
        }
        // The search moves on by one byte after a match inside a longer word: in "xendobj endobj"
        // the hit at 1 is passed over and 8 is returned.
        from = at + 1;
    }
}

}  // namespace

int CPdfLinearize::Read(QIODevice* file)
{
    if (file == nullptr) {
        Messages::ShowMessage(QStringLiteral("ファイルポインタが不正のため、処理を中止します。"));
        return 0;
    }
    CPdfioFile reader(file);
    CPdfParse parse;
    QByteArray gathered;
    QByteArray line;
    bool pending = false;   // the rest of a header line waits in `line`
    while (true) {
        if (!pending && PdfLines::ReadWholeLine(reader, line) != PdfLines::LineRead::Line) {
            return 0;
        }
        pending = false;
        const qsizetype end = FindEndObject(line);
        const QByteArray before = end >= 0 ? line.left(end) : line;
        UINT streamAt = 0;
        // Only the text before "endobj" is searched, so a later "stream" on the same line does not
        // count. The extra 1 covers the zero that QByteArray keeps after its data.
        if (CPdfParse::FindStreamKeyword(before.constData(), static_cast<UINT>(before.size() + 1), streamAt)) {
            return 0;   // the object is a stream
        }
        if (end >= 0) {
            // A one-line object such as "1 0 obj<</Linearized 1>>endobj" arrives here with its
            // header still in front; SetValue skips to the first "<<".
            gathered.append(before);
            // SetValue keeps the old entries when it finds no brackets, so they are cleared here
            // first.
            m_dictionary.SetEmpty();
            if (!m_dictionary.SetValue(gathered.constData(), static_cast<UINT>(gathered.size() + 1))) {
                return 0;
            }
            return IsLinearizeDictionary();
        }
        std::vector<char> rest(static_cast<size_t>(line.size()) + 1);
        // Goes in as the buffer's size and comes back as the length of the rest, terminator
        // included; hence the test for more than 1.
        UINT restLength = static_cast<UINT>(rest.size());
        if (parse.ParseObjectHeader(line.constData(), static_cast<UINT>(line.size() + 1), rest.data(), restLength)) {
            gathered.clear();
            if (restLength > 1) {
                // The rest goes through the loop again as a line of its own, so the "endobj" and
                // stream checks apply to it too.
                line = QByteArray(rest.data(), static_cast<qsizetype>(restLength) - 1);
                pending = true;
            }
            continue;
        }
        if (gathered.size() + line.size() + 1 > PdfLimits::kMaxObjectText) {
            return 0;
        }
        gathered.append(line);
        // The line break keeps tokens apart: "/N 1" followed by a line "2" must not become "/N
        // 12".
        gathered.append('\n');
    }
}

int CPdfLinearize::IsLinearizeDictionary() const
{
    // The key alone decides; the type and number of its value are not looked at.
    return m_dictionary.GetElement(QStringLiteral("/Linearized")) != nullptr ? 1 : 0;
}

double CPdfLinearize::GetLinearizeFormatVersion() const
{
    const CPdfObj* value = m_dictionary.GetElement(QStringLiteral("/Linearized"));
    if (value == nullptr) {
        return 0;
    }
    // The version may be written as "1" or "1.0", so both number types are accepted, each cast
    // only after its type code matched.
    if (value->GetType() == CPdfParse::kInteger) {
        return static_cast<const CPdfInteger*>(value)->GetElement();
    }
    if (value->GetType() == CPdfParse::kReal) {
        return static_cast<const CPdfReal*>(value)->GetElement();
    }
    return 0;
}

long CPdfLinearize::IntegerValue(const char* key) const
{
    const CPdfObj* value = m_dictionary.GetElement(QLatin1String(key));
    // A reference or a real also gives 0, which callers cannot tell from a stored 0.
    if (value == nullptr || value->GetType() != CPdfParse::kInteger) {
        return 0;
    }
    return static_cast<const CPdfInteger*>(value)->GetElement();
}

long CPdfLinearize::GetFileLength() const
{
    return IntegerValue("/L");
}

long CPdfLinearize::GetObjectNumberFirstPage() const
{
    return IntegerValue("/O");
}

long CPdfLinearize::GetOffsetFirstPageEnd() const
{
    return IntegerValue("/E");
}

long CPdfLinearize::GetPagesNumber() const
{
    return IntegerValue("/N");
}

long CPdfLinearize::GetOffsetFirstEntry() const
{
    return IntegerValue("/T");
}

long CPdfLinearize::GetPrimaryHintStream(int index) const
{
    const CPdfObj* hints = m_dictionary.GetElement(QStringLiteral("/H"));
    if (hints == nullptr || hints->GetType() != CPdfParse::kArray) {
        return 0;
    }
    // For "/H [500 80]" index 0 gives the offset 500 and index 1 the length 80. An index past the
    // end gives null and so 0.
    const CPdfObj* value = static_cast<const CPdfArray*>(hints)->GetElement(index);
    if (value == nullptr || value->GetType() != CPdfParse::kInteger) {
        return 0;
    }
    return static_cast<const CPdfInteger*>(value)->GetElement();
}
