// Cabinet entry names stay inside the extraction folder: both separators,
// both encodings, and every form of escape refused.

#include "update/CabinetEntryNames.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

using CabinetEntryNames::ConfinedPath;
using CabinetEntryNames::Encoding;

TEST(CabinetEntryNames, NamesInsideTheFolderAreKeptWithSlashes)
{
    struct Case {
        QByteArray raw;
        Encoding encoding;
        QString path;
    };
    // Backslashes come out as slashes, and a name is judged as a whole: "..d" is an ordinary name
    // although it begins with two dots. The last case is the longest single name accepted, 255
    // bytes.
    const Case cases[] = {
        {"wendmoor", Encoding::cp932, QStringLiteral("wendmoor")},
        {"lib\\libupdock.so", Encoding::cp932, QStringLiteral("lib/libupdock.so")},
        {"a/b.c/..d", Encoding::cp932, QStringLiteral("a/b.c/..d")},
        // A code page 932 character whose second byte is 0x5C is no separator.
        {"\x83\x5C\x83\x74\x83\x67.txt", Encoding::cp932, QStringLiteral("ソフト.txt")},
        {"\xE5\x9B\xB3/\xE9\x9D\xA2", Encoding::utf8, QStringLiteral("図/面")},
        {QByteArray(255, 'a'), Encoding::cp932, QString(255, QLatin1Char('a'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        EXPECT_EQ(ConfinedPath(c.raw, c.encoding), c.path);
    }
}

TEST(CabinetEntryNames, NamesThatCouldLeaveTheFolderAreRefused)
{
    // Built from names of 200 bytes, each short enough by itself, until the total passes
    // kMaxPathBytes. The final "f" keeps a trailing slash from being the reason for the refusal.
    QByteArray longPath;
    while (longPath.size() <= CabinetEntryNames::kMaxPathBytes) {
        longPath += QByteArray(200, 'p') + '/';
    }
    longPath += "f";
    // The list covers empty and dot components, leading and trailing separators, drive letters,
    // control characters, and a name of 256 bytes, one more than the longest accepted. The literal
    // "a\x01" "b" is split because the hex escape would otherwise take in the b.
    const QByteArray refused[] = {
        "", "../evil", "..\\evil", "/abs/evil", "\\abs\\evil", "a\\..\\..\\evil", "a/./b", "a//b", "a/",
        "C:evil", "c:\\evil", "a\x01" "b", "tab\there", "del\x7F", QByteArray(256, 'a'), longPath,
    };
    for (const QByteArray& raw : refused) {
        SCOPED_TRACE(raw.toStdString());
        EXPECT_TRUE(ConfinedPath(raw, Encoding::cp932).isEmpty());
        EXPECT_TRUE(ConfinedPath(raw, Encoding::utf8).isEmpty());
    }
    // The bytes 0xFF and 0xFE cannot occur in UTF-8, so this name is tried in that encoding alone.
    EXPECT_TRUE(ConfinedPath("bad\xFF\xFEutf8", Encoding::utf8).isEmpty());
}

}  // namespace
