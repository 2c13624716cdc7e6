#pragma once
// The byte-level rules of PDF syntax that the reader shares: white space and
// delimiters, the kind of object a token starts, numbers, object headers, the
// keywords endobj and stream, bracket tracking with backslash escapes,
// indirect references and the decoding of literal and hexadecimal strings.
//
// Texts are bytes. Most operations take a length that counts the text's bytes
// plus one terminating position (the NUL after a line, or the byte that ended
// a token); no operation reads at or beyond that length. An object keeps the
// state of one scan (escape flag, open string kind, last object header).

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CPdfParse : public CObject {
    VRD_DECLARE_DYNCREATE(CPdfParse)
public:
    // Object type codes, shared with the CPdfObj family.
    enum ObjectType : LONG {
        kNotRecognised = -1,
        kNull = 0,
        kBoolean = 1,
        kInteger = 2,
        kReal = 4,
        kString = 8,
        kName = 16,
        kArray = 32,
        kDictionary = 64,
        kStream = 128,
        kReference = 256,
    };

    CPdfParse() = default;

    // --- Numbers (NUL-terminated text; white space around the number is
    // trimmed; 1 only when the whole text is one number in range) ---
    static BOOL TextToInteger(const char* text, int base, int& value);
    static BOOL TextToReal(const char* text, double& value);
    // CMap codes: up to four digits are one number, longer texts are read in
    // groups of four (digits after the last whole group are ignored); a group
    // that is no hexadecimal number is passed over. 1 when the last group converted.
    static BOOL HexTextToCodes(const char* digits, UINT length, std::vector<unsigned>& codes);

    // --- Bytes and tokens ---
    static BOOL IsWhiteSpace(char byte);
    static BOOL IsDelimiter(char byte);
    // White space or a delimiter: a byte that ends a plain token.
    static BOOL IsTokenEnd(char byte);
    // The kind of the token at the start of the text (an ObjectType code).
    static int GetObjectType(const char* text, UINT length);
    // "N G obj" at the start of a line. restLength gives the rest buffer's
    // capacity and receives the length of what follows "obj" (its NUL
    // included), 0 when only white space follows.
    BOOL ParseObjectHeader(const char* line, UINT length, char* rest, UINT& restLength);
    static BOOL IsEndObject(const char* text, UINT length);
    // The rightmost "stream" in the text (inside "endstream" too).
    static BOOL FindStreamKeyword(const char* text, UINT length, UINT& position);
    // Opening and closing brackets at text[0], with `available` bytes from
    // there; they track backslash escapes and the kind of the open string.
    BOOL IsObjectBegin(const char* text, UINT available, int& type, UINT& length);
    BOOL IsObjectEnd(const char* text, UINT available, int& type, UINT& length);
    // How many of the `count` bytes at text neither open nor close a token nor
    // escape: the two calls above would pass over each of them, clearing
    // the escape, which this does once for them all.
    UINT SkipPlainBytes(const char* text, UINT count);
    // "N G R" at the start of the text: its length up to and including the R.
    static BOOL GetReferenceLength(const char* text, UINT length, UINT& referenceLength);

    // --- Strings ---
    // The body of a literal string (between its parentheses) with its escapes
    // resolved. The text form ends at the first NUL byte; the byte form keeps
    // every byte.
    static BOOL DecodeLiteralString(const char* body, UINT length, QByteArray& text);
    static BOOL DecodeLiteralBytes(const char* body, UINT length, QByteArray& bytes);
    // "<...>": two digits a byte, read as code page 932 text up to the first NUL.
    static BOOL DecodeHexString(const QByteArray& text, QString& decoded);
    // "<...>": four digits a UTF-16 unit.
    static BOOL DecodeHexUnicodeString(const QByteArray& text, QString& decoded);

    // --- The last object header ---
    int GetObjectNumber() const { return m_objectNumber; }
    int GetGenerationNumber() const { return m_generationNumber; }

protected:
    // The scan state; scanners derived from this class read it.
    int m_escape = 0;            // 1 while the last byte examined was an escaping backslash
    int m_openString = 0;        // 1 after "(", 2 after "<", 0 once it was closed
    int m_objectNumber = 0;
    int m_generationNumber = -1;
};
