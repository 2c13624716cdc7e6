/*
 * Turns CMap text into a lookup from character codes to UTF-16 text. SetStreamTable hands the text
 * to a CMapTextParser made for that one call, which cuts it into words, follows the sections and
 * stores entries through SetCode or AddRun. Both stamp the entry from the shared m_nextOrder, and
 * FindCode compares the stamps to let the latest entry win. Lookups start at GetUnicodeChar, which
 * packs the key and turns to the string hash when it can't be packed.
 */
#include "pdf/fonts/CPdfCMap.h"

#include "pdf/reader/CPdfParse.h"
#include "platform/CException.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include <vector>

VRD_IMPLEMENT_DYNCREATE(CPdfCMap, CObject)

namespace {

enum class Section { None, CodespaceRange, BfChar, BfRange };

bool IsCMapWhiteSpace(char c)
{
    return CPdfParse::IsWhiteSpace(c) != FALSE;
}

// Digits of "%04X", or of "%02X" in a one-byte map.
int KeyDigits(unsigned code, bool oneByte)
{
    // Each further group of four bits adds a digit: 0x12345 gives 5, while 0x41 needs 2 and is
    // raised to 4 unless the map is one-byte.
    int digits = 1;
    for (unsigned rest = code >> 4; rest != 0; rest >>= 4) {
        ++digits;
    }
    return std::max(digits, oneByte ? 2 : 4);
}

}  // namespace

// Parses one CMap text; the state of one SetStreamTable call.
class CMapTextParser {
public:
    CMapTextParser(CPdfCMap& map, qsizetype entryLimit) : m_map(map), m_entryLimit(entryLimit) {}

    // Returns the entries counted against the limit, which can exceed the number of distinct keys.
    qsizetype Parse(const char* text, qsizetype length)
    {
        // The word being collected is text[wordStart, i): words never span
        // a discarded byte, so no copy is made.
        qsizetype wordStart = 0;
        for (qsizetype i = 0; i < length; ++i) {
            const char c = text[i];
            if (m_section == Section::BfRange) {
                if (c == '[' && m_strings == 2) {
                    m_inArray = true;
                } else if (c == ']' && m_strings == 0) {
                    m_inArray = false;
                }
            }
            if (IsCMapWhiteSpace(c)) {
                if (!(m_inArray && m_strings == 0) && i > wordStart) {
                    Word(text + wordStart, i - wordStart);
                }
                // In an array after its first string, the word is discarded.
                wordStart = i + 1;
                continue;
            }
            // A '<' starts a new word even without white space, so "<41><0041>" gives two strings
            // and "beginbfchar<41>" a keyword and a string.
            if (i + 1 < length && text[i + 1] == '<') {
                Word(text + wordStart, i + 1 - wordStart);
                wordStart = i + 1;
            }
        }
        // The text may end without white space, which leaves its last word pending.
        if (length > wordStart) {
            Word(text + wordStart, length - wordStart);
        }
        return m_entered;
    }

private:
    // Points into the parsed text, which has no null after the word, so the size must go along
    // with the bytes.
    struct WordView {
        const char* bytes;
        qsizetype size;
        bool StartsWith(const char* keyword) const
        {
            const size_t keywordLength = std::strlen(keyword);
            return static_cast<size_t>(size) >= keywordLength && std::memcmp(bytes, keyword, keywordLength) == 0;
        }
    };

    // Words that are neither a section keyword nor a complete string, such as the count before
    // beginbfchar, are dropped; the strings alone tell where an entry ends.
    void Word(const char* bytes, qsizetype size)
    {
        const WordView word{bytes, size};
        if (word.StartsWith("begincodespacerange")) {
            Enter(Section::CodespaceRange);
        } else if (word.StartsWith("beginbfchar")) {
            Enter(Section::BfChar);
        } else if (word.StartsWith("beginbfrange")) {
            Enter(Section::BfRange);
        } else if (word.StartsWith("endcodespacerange") || word.StartsWith("endbfchar") ||
                   word.StartsWith("endbfrange")) {
            m_section = Section::None;
        } else if (size >= 2 && bytes[0] == '<' && bytes[1] != '<' && bytes[size - 1] == '>') {
            HexString(word);
        }
    }

    // Resetting the count makes the next string the first of an entry, even if the section before
    // broke off halfway.
    void Enter(Section section)
    {
        m_section = section;
        m_strings = 0;
    }

    // The numbers of a hexadecimal string word ("<...>").
    std::vector<unsigned>& Codes(const WordView& word)
    {
        const qsizetype digits = word.size - 2;
        CPdfParse::HexTextToCodes(word.bytes + 1, static_cast<UINT>(digits + 1), m_codes);
        return m_codes;
    }

    // For strings an entry can't do without; the exception ends the whole parse.
    unsigned NeedCode(const WordView& word)
    {
        const std::vector<unsigned>& codes = Codes(word);
        if (codes.empty()) {
            throw CInvalidArgException(QStringLiteral("CMap の 16 進文字列に符号がありません: ") +
                                       QString::fromLatin1(word.bytes, std::min<qsizetype>(word.size, 64)));
        }
        return codes.front();
    }

    // m_strings tells which operand this is: codespace ranges and bfchar entries take two, bfrange
    // entries three. It returns to 0 when an entry is complete.
    void HexString(const WordView& word)
    {
        ++m_strings;
        switch (m_section) {
        case Section::None:
            break;
        case Section::CodespaceRange:
            if (m_strings == 1) {
                m_low = NeedCode(word);
            } else if (m_strings == 2) {
                m_high = NeedCode(word);
                // Set before EnterRange builds its keys, so that code 0x41 is keyed as "41" and
                // not "0041".
                if (m_high == 0xFF) {
                    m_oneByte = true;
                }
                // Maps the codespace's codes to themselves, such as 0x41 to U+0041, until later
                // entries override them.
                EnterRange(QString(), m_low, m_high, m_low);
                m_strings = 0;
            }
            break;
        case Section::BfChar:
            if (m_strings == 1) {
                m_low = NeedCode(word);
            } else if (m_strings == 2) {
                // No unit is allowed here and maps the code to empty text. The reference is to
                // m_codes, which the next call of Codes overwrites.
                const std::vector<unsigned>& units = Codes(word);
                CPdfCMap::Text text;
                if (units.size() == 1) {
                    text.single = true;
                    text.unit = static_cast<char16_t>(units.front());
                } else {
                    for (unsigned unit : units) {
                        text.text.append(QChar(static_cast<char16_t>(unit)));
                    }
                }
                // Past the limit an entry is still read to its end, so that the strings after it
                // keep their places.
                if (m_entered < m_entryLimit) {
                    const int digits = KeyDigits(m_low, m_oneByte);
                    m_map.SetCode(CPdfCMap::Pack(m_low, digits), digits, text);
                    ++m_entered;
                }
                m_strings = 0;
            }
            break;
        case Section::BfRange:
            if (m_strings == 1) {
                m_low = NeedCode(word);
            } else if (m_strings == 2) {
                m_high = NeedCode(word);
            } else if (m_strings == 3) {
                const std::vector<unsigned>& destination = Codes(word);
                // NeedCode is called for its exception; without it, back() below would run on an
                // empty vector.
                if (destination.empty()) {
                    NeedCode(word);
                }
                QString prefix;
                // Only the last unit counts up with the code: units 0x0066 and 0x0069 give "fi"
                // for the low code and "fj" for the next.
                for (size_t i = 0; i + 1 < destination.size(); ++i) {
                    prefix.append(QChar(static_cast<char16_t>(destination[i])));
                }
                EnterRange(prefix, m_low, m_high, destination.back());
                m_strings = 0;
            }
            break;
        }
    }

    // Codes low to high, each the prefix and a running unit. A range below
    // its low code enters nothing; one that would pass the limit is passed
    // over. A long range is kept whole, as one run per number of digits.
    void EnterRange(const QString& prefix, unsigned low, unsigned high, unsigned firstUnit)
    {
        // Without this test high - low would wrap to a huge count.
        if (high < low) {
            return;
        }
        const qsizetype count = static_cast<qsizetype>(high - low) + 1;
        if (count > m_entryLimit - m_entered) {
            return;
        }
        m_entered += count;
        if (count >= static_cast<qsizetype>(CPdfCMap::kRunFrom)) {
            // The digit count is part of the packed key, so a run can't cross it. Codes FF00 to
            // 100FF become two runs, FF00 to FFFF and 10000 to 100FF, the second starting 0x100
            // units later.
            for (unsigned code = low;;) {
                const int digits = KeyDigits(code, m_oneByte);
                // The largest code with this many digits, 0xFFFF for 4. Eight digits are handled
                // apart because shifting by 32 bits is undefined.
                const unsigned lastOfDigits = digits >= 8 ? 0xFFFFFFFFu : (1u << (4 * digits)) - 1;
                const unsigned last = std::min(high, lastOfDigits);
                CPdfCMap::Run run;
                run.firstKey = CPdfCMap::Pack(code, digits);
                run.lastKey = CPdfCMap::Pack(last, digits);
                run.firstUnit = firstUnit + (code - low);
                run.prefix = prefix;
                m_map.AddRun(std::move(run), digits);
                // Left before last + 1 is taken, which would wrap to 0 after 0xFFFFFFFF.
                if (last == high) {
                    return;
                }
                code = last + 1;
            }
        }
        m_map.m_codes.reserve(m_map.m_codes.size() + count);
        unsigned unit = firstUnit;
        for (unsigned code = low;; ++code) {
            CPdfCMap::Text text;
            if (prefix.isEmpty()) {
                text.single = true;
                text.unit = static_cast<char16_t>(unit & 0xFFFF);
            } else {
                text.text = prefix + QChar(static_cast<char16_t>(unit & 0xFFFF));
            }
            const int digits = KeyDigits(code, m_oneByte);
            m_map.SetCode(CPdfCMap::Pack(code, digits), digits, std::move(text));
            ++unit;
            // Tested before the increment, so the high code is entered and the counter can't wrap.
            if (code == high) {
                break;
            }
        }
    }

    CPdfCMap& m_map;
    const qsizetype m_entryLimit;
    Section m_section = Section::None;
    int m_strings = 0;          // hexadecimal strings of the current entry
    bool m_oneByte = false;
    bool m_inArray = false;
    unsigned m_low = 0;
    unsigned m_high = 0;
    qsizetype m_entered = 0;
    std::vector<unsigned> m_codes;   // reused by every hexadecimal string
};

// m_nextOrder has to come along: entries added to the copy would otherwise get lower stamps than
// the copied ones and lose to them in FindCode. A new field belongs here, in Copy and in SetEmpty.
CPdfCMap::CPdfCMap(const CPdfCMap& other)
    : CObject(),
      m_codeType(other.m_codeType),
      m_nextOrder(other.m_nextOrder),
      m_codes(other.m_codes),
      m_runs(other.m_runs),
      m_otherKeys(other.m_otherKeys),
      m_longestKey(other.m_longestKey)
{
}

// Six digits fill the low 24 bits and the digit count sits above them, so "41" becomes 0x02000041
// and "0041" becomes 0x04000041, two separate keys.
bool CPdfCMap::PackKey(const QString& key, quint32& packed)
{
    if (key.isEmpty() || key.size() > 6) {
        return false;
    }
    unsigned code = 0;
    for (QChar c : key) {
        const char16_t u = c.unicode();
        const int digit = u >= '0' && u <= '9' ? u - '0'
                          : u >= 'A' && u <= 'F' ? u - 'A' + 10
                          : u >= 'a' && u <= 'f' ? u - 'a' + 10
                                                 : -1;
        if (digit < 0) {
            return false;
        }
        code = code * 16 + static_cast<unsigned>(digit);
    }
    packed = Pack(code, static_cast<int>(key.size()));
    return true;
}

// Replaces a hash entry under the same key; an older run covering the key stays and is outranked
// by the higher stamp.
void CPdfCMap::SetCode(quint32 packed, int digits, Text text)
{
    text.order = m_nextOrder++;
    m_codes.insert(packed, std::move(text));
    m_longestKey = std::max<qsizetype>(m_longestKey, digits);
}

void CPdfCMap::AddRun(Run run, int digits)
{
    run.order = m_nextOrder++;
    m_runs.push_back(std::move(run));
    m_longestKey = std::max<qsizetype>(m_longestKey, digits);
}

// If a run over 0000 to FFFF has stamp 0 and a single entry for 0041 stamp 1, the loop stops at
// the run and the hash answers. Made the other way round, the run does.
bool CPdfCMap::FindCode(quint32 packed, QString& text) const
{
    const auto found = m_codes.constFind(packed);
    const bool inHash = found != m_codes.constEnd();
    // Runs newer than the hash entry, newest first; the first that holds
    // the key was made last.
    for (auto run = m_runs.crbegin(); run != m_runs.crend(); ++run) {
        // Stamps rise along m_runs, so the runs still to come are older too.
        if (inHash && run->order < found->order) {
            break;
        }
        if (packed >= run->firstKey && packed <= run->lastKey) {
            text = run->TextOf(packed);
            return true;
        }
    }
    if (!inHash) {
        return false;
    }
    text = found->ToString();
    return true;
}

// Overlaps are counted once: a run over 0000 to FFFF and a hash entry for 0041 make 65536 keys,
// not 65537.
qsizetype CPdfCMap::GetCount() const
{
    // The runs' keys merged into disjoint spans, then the hash keys outside them.
    std::vector<std::pair<quint32, quint32>> spans;
    spans.reserve(m_runs.size());
    for (const Run& run : m_runs) {
        spans.emplace_back(run.firstKey, run.lastKey);
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<quint32, quint32>> merged;
    for (const auto& span : spans) {
        // Touching spans merge too; 1ull widens the sum so that a last key of 0xFFFFFFFF doesn't
        // wrap.
        if (!merged.empty() && span.first <= merged.back().second + 1ull) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    // These keys failed PackKey, so none can coincide with a packed one.
    qsizetype count = m_otherKeys.size();
    for (const auto& span : merged) {
        count += static_cast<qsizetype>(span.second - span.first) + 1;
    }
    for (auto code = m_codes.keyBegin(); code != m_codes.keyEnd(); ++code) {
        const quint32 key = *code;
        // Finds the first span starting beyond the key; as the spans are sorted and disjoint, only
        // the one before it can hold the key.
        const auto after = std::upper_bound(merged.begin(), merged.end(), key,
                                            [](quint32 value, const auto& span) { return value < span.first; });
        if (after == merged.begin() || std::prev(after)->second < key) {
            ++count;
        }
    }
    return count;
}

// Goes through the virtual Copy, so a derived class's override takes part in assignment.
CPdfCMap& CPdfCMap::operator=(const CPdfCMap& other)
{
    Copy(other);
    return *this;
}

void CPdfCMap::SetTable(const QString& key, const QString& text)
{
    if (key.isEmpty()) {
        return;
    }
    quint32 packed = 0;
    if (PackKey(key, packed)) {
        Text entry;
        if (text.size() == 1) {
            entry.single = true;
            entry.unit = text.front().unicode();
        } else {
            entry.text = text;
        }
        SetCode(packed, static_cast<int>(key.size()), std::move(entry));
        return;
    }
    m_otherKeys.insert(key, text);
    m_longestKey = std::max(m_longestKey, key.size());
}

// With a new parser per call, the one-byte flag, the open section and the count don't carry over
// to the next text. A text of 100 bytes may enter 131072 + 6400 = 137472 entries.
qsizetype CPdfCMap::SetStreamTable(const char* text, qsizetype length)
{
    if (text == nullptr || length <= 0) {
        return 0;
    }
    return CMapTextParser(*this, EntryLimit(length)).Parse(text, length);
}

// Adds to what the map already holds. Without a program folder it returns FALSE and shows no
// message.
BOOL CPdfCMap::ReadToUnicodeCMap(const QString& name)
{
    const QString programFolder = FileSystem::KnownFolderPath(FileSystem::KnownFolder::ProgramFolder);
    if (programFolder.isEmpty()) {
        return FALSE;
    }
    const QString openFailed = QStringLiteral("エラーのためファイルをオープンできません: ");
    // The name may come from a PDF file's encoding: only a plain file name of
    // the CMap folder is opened, never a path that leaves it.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String("..")) {
        Messages::ShowMessage(openFailed + QStringLiteral("CMap 名 \"%1\" はファイル名ではありません").arg(name));
        return FALSE;
    }
    QFile file(programFolder + QStringLiteral("/Resource/CMap/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::ShowMessage(openFailed + file.errorString());
        return FALSE;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no error result of its own, so a read that broke off shows up here.
    if (file.error() != QFileDevice::NoError) {
        Messages::ShowMessage(file.errorString(), Messages::Icon::Information, Messages::Buttons::Ok,
                              QStringLiteral("Error"));
        return FALSE;
    }
    file.close();
    try {
        SetStreamTable(bytes.constData(), bytes.size());
    } catch (const CException& error) {
        Messages::ShowMessage(error.GetErrorMessage(), Messages::Icon::Information, Messages::Buttons::Ok,
                              QStringLiteral("Error"));
        return FALSE;
    }
    return TRUE;
}

// An empty key leaves text as it was; a key that isn't found leaves it cleared.
BOOL CPdfCMap::GetUnicodeChar(const QString& key, QString& text) const
{
    if (key.isEmpty()) {
        return FALSE;
    }
    text.clear();
    quint32 packed = 0;
    if (PackKey(key, packed)) {
        // The code is the same whatever the case of its digits.
        return FindCode(packed, text) ? TRUE : FALSE;
    }
    auto found = m_otherKeys.constFind(key.toUpper());
    if (found == m_otherKeys.constEnd()) {
        found = m_otherKeys.constFind(key.toLower());
        if (found == m_otherKeys.constEnd()) {
            return FALSE;
        }
    }
    text = found.value();
    return TRUE;
}

// Four digits give 2 and two give 1; a single four-digit key is enough to make a map of two-digit
// keys report 2.
UINT CPdfCMap::GetCidCodeByte() const
{
    return IsEmpty() ? 0 : static_cast<UINT>(m_longestKey / 2);
}

// The stamps can restart at 0 because no entry remains. The code type falls back as well, so set
// it again before refilling.
void CPdfCMap::SetEmpty()
{
    m_codeType = kToUnicode;
    m_nextOrder = 0;
    m_codes.clear();
    m_runs.clear();
    m_otherKeys.clear();
    m_longestKey = 0;
}

void CPdfCMap::Copy(const CPdfCMap& other)
{
    // Without this test SetEmpty would wipe the source before it is read.
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_codeType = other.m_codeType;
    m_nextOrder = other.m_nextOrder;
    m_codes = other.m_codes;
    m_runs = other.m_runs;
    m_otherKeys = other.m_otherKeys;
    m_longestKey = other.m_longestKey;
}

// The stamps are compared along with the texts, so the same entries made in another sequence can
// compare unequal.
BOOL CPdfCMap::Equals(const CPdfCMap& other) const
{
    if (&other == this) {
        return TRUE;
    }
    return m_codeType == other.m_codeType && m_codes == other.m_codes && m_runs == other.m_runs &&
           m_otherKeys == other.m_otherKeys;
}
