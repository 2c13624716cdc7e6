#pragma once
// Maps the character codes of a PDF font's text to UTF-16 text: built from a
// ToUnicode CMap text or from one of the predefined CMap files in
// "Resource/CMap/" beside the program. Only codespacerange, bfchar and
// bfrange sections are read; every other word is passed over.
//
// Keys are the codes in upper-case hexadecimal, four digits ("8140", "0041")
// or two once a text declared a one-byte codespace ("41"); lookups accept
// either case. Single codes and short ranges go to a plain hash keyed by the
// code and its number of digits, with one-unit texts held inline: building
// them as string pairs cost two allocations each (60 ms for
// Adobe-Japan1-UCS2 against a target of 50). Long ranges (a whole codespace
// of an Identity-H font) are kept whole as runs of keys: entering 65,536
// codes one by one cost a hostile text of a few hundred bytes a second.
// Every entry carries the order it was made in, so a later entry wins over
// an earlier one under the same key, whether it is a run or a hash entry.
// Keys that are no hexadecimal code of up to six digits go to a second hash
// of strings.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QHash>
#include <QString>

#include <vector>

class CPdfCMap : public CObject {
    VRD_DECLARE_DYNCREATE(CPdfCMap)
    friend class CMapTextParser;
public:
    // Kinds of map, set by the creator; the map itself never reads it.
    enum CodeType : UINT {
        kToUnicode = 0,       // the font's own ToUnicode stream
        k90msRksj = 1,        // "90ms-RKSJ-UCS2": Shift_JIS codes
        kAdobeJapan1 = 2,     // "Adobe-Japan1-UCS2": CIDs of Identity-H and Identity-V fonts
    };

    // Entries one text may enter: 16 whole two-byte codespaces. A hostile
    // ToUnicode stream could otherwise ask for billions (65,536 per range).
    static constexpr qsizetype kMaxEntriesPerText = 1 << 20;
    // Below that, a text may enter two whole two-byte codespaces (a
    // codespace range and an identity bfrange) and 64 entries a byte of
    // its own: every range costs its entries, so without it 15 bytes
    // ("<0000> <FFFF>") repeated a few dozen times would take a second.
    static constexpr qsizetype kEntriesOfAnyText = 2 * 65536;
    static constexpr qsizetype kEntriesPerTextByte = 64;
    static qsizetype EntryLimit(qsizetype length)
    {
        return length >= (kMaxEntriesPerText - kEntriesOfAnyText) / kEntriesPerTextByte
                   ? kMaxEntriesPerText
                   : kEntriesOfAnyText + kEntriesPerTextByte * length;
    }

    CPdfCMap() = default;
    CPdfCMap(const CPdfCMap& other);
    CPdfCMap& operator=(const CPdfCMap& other);
    ~CPdfCMap() override = default;

    // --- Building ---
    void SetCodeType(UINT codeType) { m_codeType = codeType; }
    UINT GetCodeType() const { return m_codeType; }
    // Stores one entry; nothing for an empty key.
    void SetTable(const QString& key, const QString& text);
    // Parses a CMap text into the table; entries add to those present and
    // later ones replace earlier ones under the same key. Ranges and entries
    // that would take the text past EntryLimit(length) are passed over. A
    // hexadecimal string that yields no number where a code is needed throws
    // CInvalidArgException; the entries made so far stay. Returns the number
    // of entries the text entered.
    qsizetype SetStreamTable(const char* text, qsizetype length);
    // Reads a predefined CMap file of "Resource/CMap/" beside the program.
    // A missing or unreadable file shows a message and gives 0.
    BOOL ReadToUnicodeCMap(const QString& name);

    // --- Lookups ---
    // The text of a code key, looked up in upper case and then in lower case.
    BOOL GetUnicodeChar(const QString& key, QString& text) const;
    // Bytes per code: half the longest key; 0 for an empty table.
    UINT GetCidCodeByte() const;
    // Distinct keys in the table.
    qsizetype GetCount() const;

    // --- Whole map ---
    virtual void SetEmpty();
    virtual void Copy(const CPdfCMap& other);
    virtual BOOL IsEmpty() const { return m_codes.isEmpty() && m_runs.empty() && m_otherKeys.isEmpty(); }
    virtual BOOL Equals(const CPdfCMap& other) const;
    bool operator==(const CPdfCMap& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfCMap& other) const { return Equals(other) == FALSE; }

private:
    // The text of a code: one UTF-16 unit inline, or a whole string.
    struct Text {
        bool single = false;
        char16_t unit = 0;
        quint32 order = 0;   // when the entry was made
        QString text;
        bool operator==(const Text& other) const = default;
        QString ToString() const { return single ? QString(QChar(unit)) : text; }
    };
    // Consecutive packed keys of one range, all of one number of digits:
    // the key firstKey + i has the text prefix + (firstUnit + i).
    struct Run {
        quint32 firstKey = 0;
        quint32 lastKey = 0;
        unsigned firstUnit = 0;
        quint32 order = 0;
        QString prefix;
        bool operator==(const Run& other) const = default;
        QString TextOf(quint32 key) const
        {
            return prefix + QChar(static_cast<char16_t>((firstUnit + (key - firstKey)) & 0xFFFF));
        }
    };
    // Ranges of at least this many codes are kept as runs.
    static constexpr unsigned kRunFrom = 256;
    // A hexadecimal key of one to six digits as (digits << 24) | code.
    static bool PackKey(const QString& key, quint32& packed);
    static quint32 Pack(unsigned code, int digits) { return (static_cast<quint32>(digits) << 24) | code; }
    void SetCode(quint32 packed, int digits, Text text);
    void AddRun(Run run, int digits);
    // The newest entry under a packed key; false when there is none.
    bool FindCode(quint32 packed, QString& text) const;

    UINT m_codeType = kToUnicode;
    quint32 m_nextOrder = 0;
    QHash<quint32, Text> m_codes;
    std::vector<Run> m_runs;   // in the order they were made
    QHash<QString, QString> m_otherKeys;
    qsizetype m_longestKey = 0;   // keys only grow the table, so the longest never shrinks
};
