#include "pdf/fonts/CPdfCMap.h"

#include "pdf/reader/CPdfParse.h"
#include "platform/CException.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <QFile>

#include <algorithm>

#include <vector>

VRD_IMPLEMENT_DYNCREATE(CPdfCMap, CObject)

namespace {

enum class Section { None, CodespaceRange, BfChar, BfRange };

bool IsCMapWhiteSpace(char c)
{
    return CPdfParse::IsWhiteSpace(c) != FALSE;
}

// The word begins with the keyword (compared over the keyword's length).
bool StartsWith(const QByteArray& word, const char* keyword)
{
    return word.startsWith(keyword);
}

// "%04X", or "%02X" in a one-byte map: at least that many upper-case digits.
QString CodeKey(unsigned code, bool oneByte)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t digits[8];
    int count = 0;
    do {
        digits[count++] = kDigits[code & 0xF];
        code >>= 4;
    } while (code != 0);
    const int width = oneByte ? 2 : 4;
    while (count < width) {
        digits[count++] = u'0';
    }
    QString key(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        key[i] = QChar(digits[count - 1 - i]);
    }
    return key;
}

// Parses one CMap text; the state of one SetStreamTable call.
class CMapTextParser {
public:
    explicit CMapTextParser(CPdfCMap& map) : m_map(map) {}

    qsizetype Parse(const char* text, qsizetype length)
    {
        QByteArray word;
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
                if (m_inArray && m_strings == 0) {
                    word.clear();   // the later strings of an array destination
                } else if (!word.isEmpty()) {
                    Word(word);
                    word.clear();
                }
                continue;
            }
            word.append(c);
            if (i + 1 < length && text[i + 1] == '<') {
                Word(word);
                word.clear();
            }
        }
        if (!word.isEmpty()) {
            Word(word);
        }
        return m_entered;
    }

private:
    void Word(const QByteArray& word)
    {
        if (StartsWith(word, "begincodespacerange")) {
            Enter(Section::CodespaceRange);
        } else if (StartsWith(word, "beginbfchar")) {
            Enter(Section::BfChar);
        } else if (StartsWith(word, "beginbfrange")) {
            Enter(Section::BfRange);
        } else if (StartsWith(word, "endcodespacerange") || StartsWith(word, "endbfchar") ||
                   StartsWith(word, "endbfrange")) {
            m_section = Section::None;
        } else if (word.size() >= 2 && word[0] == '<' && word[1] != '<' && word.endsWith('>')) {
            HexString(word);
        }
    }

    void Enter(Section section)
    {
        m_section = section;
        m_strings = 0;
    }

    // The numbers of a hexadecimal string word ("<...>").
    static std::vector<unsigned> Codes(const QByteArray& word)
    {
        std::vector<unsigned> codes;
        const qsizetype digits = word.size() - 2;
        CPdfParse::HexTextToCodes(word.constData() + 1, static_cast<UINT>(digits + 1), codes);
        return codes;
    }

    static unsigned NeedCode(const QByteArray& word)
    {
        const std::vector<unsigned> codes = Codes(word);
        if (codes.empty()) {
            throw CInvalidArgException(QStringLiteral("CMap の 16 進文字列に符号がありません: ") +
                                       QString::fromLatin1(word.left(64)));
        }
        return codes.front();
    }

    void HexString(const QByteArray& word)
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
                if (m_high == 0xFF) {
                    m_oneByte = true;
                }
                EnterRange(QString(), m_low, m_high, m_low);
                m_strings = 0;
            }
            break;
        case Section::BfChar:
            if (m_strings == 1) {
                m_low = NeedCode(word);
            } else if (m_strings == 2) {
                QString text;
                for (unsigned unit : Codes(word)) {
                    text.append(QChar(static_cast<char16_t>(unit)));
                }
                if (m_entered < CPdfCMap::kMaxEntriesPerText) {
                    m_map.SetTable(CodeKey(m_low, m_oneByte), text);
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
                std::vector<unsigned> destination = Codes(word);
                if (destination.empty()) {
                    NeedCode(word);
                }
                QString prefix;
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
    // its low code enters nothing; one that would pass the limit is passed over.
    void EnterRange(const QString& prefix, unsigned low, unsigned high, unsigned firstUnit)
    {
        if (high < low) {
            return;
        }
        const qsizetype count = static_cast<qsizetype>(high - low) + 1;
        if (count > CPdfCMap::kMaxEntriesPerText - m_entered) {
            return;
        }
        unsigned unit = firstUnit;
        for (unsigned code = low;; ++code) {
            QString text = prefix;
            text.append(QChar(static_cast<char16_t>(unit & 0xFFFF)));
            m_map.SetTable(CodeKey(code, m_oneByte), text);
            ++unit;
            if (code == high) {
                break;
            }
        }
        m_entered += count;
    }

    CPdfCMap& m_map;
    Section m_section = Section::None;
    int m_strings = 0;          // hexadecimal strings of the current entry
    bool m_oneByte = false;
    bool m_inArray = false;
    unsigned m_low = 0;
    unsigned m_high = 0;
    qsizetype m_entered = 0;
};

}  // namespace

CPdfCMap::CPdfCMap(const CPdfCMap& other)
    : CObject(), m_codeType(other.m_codeType), m_table(other.m_table), m_longestKey(other.m_longestKey)
{
}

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
    m_table.insert(key, text);
    m_longestKey = std::max(m_longestKey, key.size());
}

qsizetype CPdfCMap::SetStreamTable(const char* text, qsizetype length)
{
    if (text == nullptr || length <= 0) {
        return 0;
    }
    return CMapTextParser(*this).Parse(text, length);
}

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

BOOL CPdfCMap::GetUnicodeChar(const QString& key, QString& text) const
{
    if (key.isEmpty()) {
        return FALSE;
    }
    text.clear();
    auto found = m_table.constFind(key.toUpper());
    if (found == m_table.constEnd()) {
        found = m_table.constFind(key.toLower());
        if (found == m_table.constEnd()) {
            return FALSE;
        }
    }
    text = found.value();
    return TRUE;
}

UINT CPdfCMap::GetCidCodeByte() const
{
    return m_table.isEmpty() ? 0 : static_cast<UINT>(m_longestKey / 2);
}

void CPdfCMap::SetEmpty()
{
    m_codeType = kToUnicode;
    m_table.clear();
    m_longestKey = 0;
}

void CPdfCMap::Copy(const CPdfCMap& other)
{
    if (&other == this) {
        return;
    }
    SetEmpty();
    m_codeType = other.m_codeType;
    m_table = other.m_table;
    m_longestKey = other.m_longestKey;
}

BOOL CPdfCMap::Equals(const CPdfCMap& other) const
{
    if (&other == this) {
        return TRUE;
    }
    return m_codeType == other.m_codeType && m_table == other.m_table;
}
