/*
 * Checks the table that turns PDF character codes, written as hexadecimal keys, into Unicode text.
 * CMap text enters either directly from memory or from a file in the program folder, and both ways
 * add to the same map, which is then asked for single keys. Later entries replace earlier ones
 * under the same key, and entries made before an error stay. The memory route reports bad codes by
 * an exception, the file route by a false result and a message.
 */
#include "pdf/fonts/CPdfCMap.h"

#include "platform/CException.h"
#include "platform/FileSystem.h"
#include "platform/MessageRecorder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives the number of entries the text entered. A repeated key counts each time, so this can be
// larger than the map's own count.
qsizetype Load(CPdfCMap& map, const QByteArray& text)
{
    return map.SetStreamTable(text.constData(), text.size());
}

// The marker for a missing key keeps a failed lookup apart from a key whose text is empty.
QString Lookup(const CPdfCMap& map, const char* key)
{
    QString text;
    return map.GetUnicodeChar(QString::fromLatin1(key), text) ? text : QStringLiteral("<none>");
}

// Points the program folder at the test executable's own folder, where the
// build copied the CMap files, for the life of the object.
struct ProgramFolderBesideTheTests {
    // The redirect holds for the whole process. The destructor clears it and does not bring back
    // an earlier one, so these objects must not be nested.
    ProgramFolderBesideTheTests()
    {
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder,
                                        QCoreApplication::applicationDirPath());
    }
    ~ProgramFolderBesideTheTests() { FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, {}); }
};

}  // namespace

TEST(CPdfCMap, SectionsMapCodesToText)
{
    struct Case {
        const char* name;
        QByteArray text;
        const char* key;
        QString value;
        UINT codeBytes;
    };
    const QString a = QStringLiteral("A");
    // A codespace range maps each code to the character of the same number, so 41 gives A. A
    // bfrange counts up from its target: 0043 is two past 0041, so 0061 becomes 0063, the letter
    // c. With a target of two units only the last one counts, and 0002 gives 0041 0062, Ab. The
    // byte width follows the digits of the keys and stays 0 when nothing was entered, as after the
    // split string or the reversed range.
    const Case cases[] = {
        {"one-byte codespace", "1 begincodespacerange <00> <FF> endcodespacerange", "41", a, 1},
        {"one-byte codespace, low key", "1 begincodespacerange <00> <FF> endcodespacerange", "00", QString(QChar(0)), 1},
        {"two-byte codespace", "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange", "FFFF", QString(QChar(0xFFFF)), 2},
        {"bfchar", "1 beginbfchar\n<0003> <0020>\nendbfchar", "0003", QStringLiteral(" "), 2},
        {"bfchar of two units", "1 beginbfchar\n<0001> <00410042>\nendbfchar", "0001", QStringLiteral("AB"), 2},
        {"bfrange", "1 beginbfrange\n<0041> <0043> <0061>\nendbfrange", "0043", QStringLiteral("c"), 2},
        {"bfrange with prefix", "1 beginbfrange\n<0001> <0002> <00410061>\nendbfrange", "0002", QStringLiteral("Ab"), 2},
        {"bfrange array, first", "1 beginbfrange\n<0001> <0002> [<0041> <0058>]\nendbfrange", "0001", a, 2},
        {"bfrange array, second", "1 beginbfrange\n<0001> <0002> [<0041> <0058>]\nendbfrange", "0002", QStringLiteral("B"), 2},
        {"no blanks", "1 beginbfchar<0001><0041>\nendbfchar", "0001", a, 2},
        {"lower-case key", "1 beginbfchar\n<81a0> <25A1>\nendbfchar", "81a0", QString(QChar(0x25A1)), 2},
        {"bfchar after identity", "1 begincodespacerange <0000> <01FF> endcodespacerange 1 beginbfchar <0041> <0042> endbfchar",
         "0041", QStringLiteral("B"), 2},
        {"split string is passed over", "1 beginbfchar\n<00 41> <0042>\nendbfchar", "0042", QStringLiteral("<none>"), 0},
        {"range below its low code", "1 beginbfrange\n<0043> <0041> <0061>\nendbfrange", "0041", QStringLiteral("<none>"), 0},
    };
    for (const Case& c : cases) {
        CPdfCMap map;
        Load(map, c.text);
        EXPECT_EQ(Lookup(map, c.key), c.value) << c.name;
        EXPECT_EQ(map.GetCidCodeByte(), c.codeBytes) << c.name;
    }
}

TEST(CPdfCMap, CodespaceRangesEnterOneEntryPerCode)
{
    CPdfCMap oneByte;
    // Both ends belong to the range: 00 to FF makes 256 entries, not 255.
    EXPECT_EQ(Load(oneByte, "begincodespacerange <00> <FF> endcodespacerange"), 256);
    EXPECT_EQ(oneByte.GetCount(), 256);
    CPdfCMap twoBytes;
    EXPECT_EQ(Load(twoBytes, "begincodespacerange <0000> <FFFF> endcodespacerange"), 65536);
    EXPECT_EQ(twoBytes.GetCount(), 65536);
}

TEST(CPdfCMap, LongRangesAndSingleCodesTakeTurnsByOrder)
{
    // Long ranges are kept whole; whatever came last under a key wins, and a
    // range through a change of key length keeps each key's own digits.
    struct Case {
        const char* name;
        QByteArray text;
        const char* key;
        QString value;
        qsizetype count;
    };
    const QByteArray identity = "1 begincodespacerange <0000> <FFFF> endcodespacerange ";
    const QByteArray letterA = "1 beginbfchar <0041> <0061> endbfchar ";
    // The first three cases overlap at key 0041. The count stays 65536 because a replaced key is
    // not counted twice, however the range is kept inside.
    const Case cases[] = {
        {"range after code", letterA + identity, "0041", QStringLiteral("A"), 65536},
        {"code after range", identity + letterA, "0041", QStringLiteral("a"), 65536},
        {"code between ranges", identity + letterA + identity, "0041", QStringLiteral("A"), 65536},
        {"long range with prefix", "1 beginbfrange <0100> <02FF> <00410100> endbfrange", "0102",
         QStringLiteral("A") + QChar(0x0102), 512},
        {"one-byte run, two digits", "1 begincodespacerange <00> <FF> endcodespacerange "
                                     "1 beginbfrange <00F0> <01FF> <3000> endbfrange",
         "F1", QString(QChar(0x3001)), 256 + 256},
        {"one-byte run, three digits", "1 begincodespacerange <00> <FF> endcodespacerange "
                                       "1 beginbfrange <00F0> <01FF> <3000> endbfrange",
         "1FF", QString(QChar(0x310F)), 256 + 256},
        {"one-byte run, no four-digit key", "1 begincodespacerange <00> <FF> endcodespacerange "
                                            "1 beginbfrange <00F0> <01FF> <3000> endbfrange",
         "01FF", QStringLiteral("<none>"), 256 + 256},
    };
    for (const Case& c : cases) {
        CPdfCMap map;
        Load(map, c.text);
        EXPECT_EQ(Lookup(map, c.key), c.value) << c.name;
        EXPECT_EQ(map.GetCount(), c.count) << c.name;
        // A copy must carry over whole ranges as well as single codes, so it is asked for the same
        // key again.
        const CPdfCMap copy(map);
        EXPECT_TRUE(copy == map) << c.name;
        EXPECT_EQ(Lookup(copy, c.key), c.value) << c.name;
    }
}

TEST(CPdfCMap, OneTextEntersAtMostTheEntryLimit)
{
    // 100 whole two-byte ranges: a short text enters what its size allows,
    // one padded past 14 KB the absolute limit; a bfchar past it is passed over.
    struct Case {
        qsizetype padding;
        qsizetype entered;
        const char* bfcharText;
    };
    // Without padding three ranges of 65536 fit and the fourth is left out whole, but the single
    // bfchar still has room: 196609 entries, and 0001 becomes A. With padding the ranges use up
    // the absolute limit, so the bfchar is dropped and 0001 keeps the character of its own number.
    const Case cases[] = {
        {0, 3 * 65536 + 1, "A"},
        {16 * 1024, CPdfCMap::kMaxEntriesPerText, "\x01"},
    };
    for (const Case& c : cases) {
        QByteArray text = "100 begincodespacerange\n";
        for (int i = 0; i < 100; ++i) {
            text += "<0000> <FFFF>\n";
        }
        text += "endcodespacerange\n1 beginbfchar <0001> <0041> endbfchar\n";
        text += QByteArray(c.padding, ' ');
        CPdfCMap map;
        EXPECT_EQ(Load(map, text), c.entered) << c.padding;
        EXPECT_LE(c.entered, CPdfCMap::EntryLimit(text.size()));
        // All the ranges cover the same codes, so the map stays at 65536 keys although far more
        // were entered.
        EXPECT_EQ(map.GetCount(), 65536);
        EXPECT_EQ(Lookup(map, "0001"), QString::fromLatin1(c.bfcharText)) << c.padding;
    }
}

TEST(CPdfCMap, MalformedCodeThrowsAndKeepsWhatWasEntered)
{
    CPdfCMap map;
    // The first pair is complete before the bad code is met, so it stays in the map when the
    // exception leaves the call.
    EXPECT_THROW(Load(map, "2 beginbfchar <0001> <0041> <00XY> <0042> endbfchar"), CInvalidArgException);
    EXPECT_EQ(Lookup(map, "0001"), QStringLiteral("A"));
    CPdfCMap range;
    // An empty target gives a range nothing to count from, so it is an error and is not passed
    // over.
    EXPECT_THROW(Load(range, "1 beginbfrange <0001> <0002> <> endbfrange"), CInvalidArgException);
}

TEST(CPdfCMap, CopyAndCompare)
{
    CPdfCMap map;
    map.SetCodeType(CPdfCMap::kAdobeJapan1);
    map.SetTable(QStringLiteral("0041"), QStringLiteral("A"));
    // An empty key is dropped without an error; the count of 3 further down would otherwise be 4.
    map.SetTable(QString(), QStringLiteral("ignored"));
    CPdfCMap copy(map);
    EXPECT_TRUE(copy == map);
    copy.SetTable(QStringLiteral("0041"), QStringLiteral("a"));
    EXPECT_TRUE(copy != map);
    copy = map;
    EXPECT_TRUE(copy == map);
    // Emptying also resets the code type and the byte width, not only the entries.
    copy.SetEmpty();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetCodeType(), static_cast<UINT>(CPdfCMap::kToUnicode));
    EXPECT_EQ(copy.GetCidCodeByte(), 0u);
    // Keys that are no hexadecimal codes are kept as given and found in
    // upper or lower case; hexadecimal keys in any case.
    map.SetTable(QStringLiteral("g1x"), QStringLiteral("y"));
    EXPECT_EQ(Lookup(map, "G1X"), QStringLiteral("y"));
    EXPECT_EQ(Lookup(map, "G1x"), QStringLiteral("y"));
    EXPECT_EQ(Lookup(map, "0041"), QStringLiteral("A"));
    map.SetTable(QStringLiteral("00ab"), QStringLiteral("xy"));
    EXPECT_EQ(Lookup(map, "00Ab"), QStringLiteral("xy"));
    // The three keys are 0041, g1x and 00ab; the lookups in other letter cases added none.
    EXPECT_EQ(map.GetCount(), 3);
    // A failed lookup must leave the caller's text as it was.
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(map.GetUnicodeChar(QString(), text));
    EXPECT_EQ(text, QStringLiteral("kept"));
}

TEST(CPdfCMap, PredefinedFilesFromTheProgramFolder)
{
    ProgramFolderBesideTheTests folder;
    MessageRecorder recorder;
    CPdfCMap shiftJis;
    ASSERT_TRUE(shiftJis.ReadToUnicodeCMap(QStringLiteral("90ms-RKSJ-UCS2")));
    // This file is keyed by Shift-JIS codes, where 82A0 is あ. The one below is keyed by character
    // numbers of the Adobe-Japan1 collection, where the same あ is 034B, or 843.
    EXPECT_EQ(Lookup(shiftJis, "82A0"), QStringLiteral("あ"));
    EXPECT_EQ(Lookup(shiftJis, "93FA"), QStringLiteral("日"));
    EXPECT_EQ(shiftJis.GetCidCodeByte(), 2u);

    CPdfCMap cids;
    ASSERT_TRUE(cids.ReadToUnicodeCMap(QStringLiteral("Adobe-Japan1-UCS2")));
    EXPECT_EQ(Lookup(cids, "034B"), QStringLiteral("あ"));
    EXPECT_TRUE(recorder.Texts().isEmpty());
}

TEST(CPdfCMap, MissingFileShowsTheOpenMessage)
{
    ProgramFolderBesideTheTests folder;
    MessageRecorder recorder;
    CPdfCMap map;
    EXPECT_FALSE(map.ReadToUnicodeCMap(QStringLiteral("No-Such-CMap")));
    ASSERT_EQ(recorder.Texts().size(), 1);
    const QString prefix = QStringLiteral("エラーのためファイルをオープンできません: ");
    EXPECT_TRUE(recorder.Texts().front().startsWith(prefix));
    EXPECT_GT(recorder.Texts().front().size(), prefix.size());   // the system's text follows
    // A name that would leave the CMap folder is never opened.
    EXPECT_FALSE(map.ReadToUnicodeCMap(QStringLiteral("../CMap/90ms-RKSJ-UCS2")));
    EXPECT_EQ(recorder.Texts().size(), 2);
    EXPECT_TRUE(map.IsEmpty());
}

TEST(CPdfCMap, MalformedFileShowsAnErrorAndKeepsItsEntries)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ASSERT_TRUE(FileSystem::EnsureFolder(program.path() + QStringLiteral("/Resource/CMap")));
    // The reader looks for the name under Resource/CMap in the program folder, so the temporary
    // folder needs the same layout.
    FileSystem::SaveBytesAtomically(program.path() + QStringLiteral("/Resource/CMap/Bad"),
                                    "1 beginbfchar <0001> <0041> endbfchar 1 beginbfchar <zz> <0042> endbfchar");
    FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, program.path());
    MessageRecorder recorder;
    CPdfCMap map;
    EXPECT_FALSE(map.ReadToUnicodeCMap(QStringLiteral("Bad")));
    // Cleared before the checks: a failing ASSERT leaves the test at once and would otherwise
    // leave later tests with a folder that is about to be deleted.
    FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, {});
    ASSERT_EQ(recorder.Requests().size(), 1);
    EXPECT_EQ(recorder.Requests().front().caption, QStringLiteral("Error"));
    // The entry before the bad code stays usable although the read returned false, so callers
    // cannot take false to mean an empty map.
    EXPECT_EQ(Lookup(map, "0001"), QStringLiteral("A"));
}
