#pragma once
// Text conversion between QString (UTF-16) and the byte encodings that files
// use. Code page 932 goes through glibc iconv "CP932", in which 0x5C stays a
// backslash (unlike "SHIFT_JIS", which makes it a yen sign). Characters the
// target cannot hold become '?'. Never depends on the process locale.

#include <QByteArray>
#include <QString>

namespace Codepage {

QByteArray ToCp932(const QString& text);
QString FromCp932(const QByteArray& bytes);
QString FromCp932(const char* data, qsizetype size);

// Any iconv encoding name ("CP1252", "UTF-8", "CP850"); unknown names fall
// back to code page 932. Unmappable characters become '?'.
QByteArray Encode(const QString& text, const char* iconvName);
QString Decode(const QByteArray& bytes, const char* iconvName);
bool IsKnownEncoding(const char* iconvName);

// True when the character takes two bytes in code page 932 (kanji, kana
// other than half-width katakana, full-width forms). 'A', 'ｱ' and '¥' are
// half-width; 'あ', '亜' and 'Ａ' are full-width.
bool IsFullWidth(QChar c);
// Number of bytes the text takes in code page 932.
qsizetype Cp932Length(const QString& text);

}  // namespace Codepage
