/*
 * Checks how PostScript font names are mapped to family names, from raw font bytes up to the map
 * of installed fonts. Most tests build tiny fonts or collections that hold little more than a
 * naming table, and NamesOf parses them and collects the names into a FontNameMap. Others read the
 * IPA Gothic fonts from their system path and compare the result with fontconfig, or cut these
 * fonts short at chosen places. The last tests cover listing files in folders, reading a list of
 * files and the shared map of installed fonts.
 */
#include "pdf/fonts/InstalledFonts.h"

#include "pdf/fonts/CQztFontInfo.h"
#include "pdf/fonts/FontBytes.h"
#include "platform/CException.h"
#include "platform/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// These tests need the IPA Gothic fonts at these paths and fail, rather than skip, without them.
const QString kIpaGothic = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
const QString kIpaPGothic = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf");

// One record of a naming table. Platform 3 is Windows, with encoding 1 for Unicode and 2 for
// Shift_JIS; language 1033 is US English and 1041 Japanese; name 1 is the family and 6 the
// PostScript name.
struct NameEntry {
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 nameId;
    QString text;
};

// Font files store numbers with the high byte first, whatever the machine's own order.
void PutU16(QByteArray& bytes, quint16 value)
{
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value & 0xFF));
}

void PutU32(QByteArray& bytes, quint32 value)
{
    PutU16(bytes, static_cast<quint16>(value >> 16));
    PutU16(bytes, static_cast<quint16>(value & 0xFFFF));
}

// A naming table with UTF-16BE strings.
QByteArray NameTable(const QList<NameEntry>& names)
{
    QByteArray storage;
    QByteArray table;
    PutU16(table, 0);
    PutU16(table, static_cast<quint16>(names.size()));
    // The strings start after the 6-byte header and the 12-byte records, so with two names at byte
    // 30 of the table.
    PutU16(table, static_cast<quint16>(6 + 12 * names.size()));
    for (const NameEntry& name : names) {
        QByteArray text;
        for (QChar c : name.text) {
            PutU16(text, c.unicode());
        }
        PutU16(table, name.platform);
        PutU16(table, name.encoding);
        PutU16(table, name.language);
        PutU16(table, name.nameId);
        // The length is in bytes, two per UTF-16 unit. The offset on the next line counts from the
        // start of the strings and must be taken before this text is added to them.
        PutU16(table, static_cast<quint16>(text.size()));
        PutU16(table, static_cast<quint16>(storage.size()));
        storage += text;
    }
    return table + storage;
}

// One font placed at `base` in its file: an offset table with a single
// "name" record and the naming table right after it.
QByteArray Font(const QList<NameEntry>& names, quint32 base = 0)
{
    const QByteArray table = NameTable(names);
    QByteArray font;
    PutU32(font, 0x00010000);
    PutU16(font, 1);
    // The three search fields for a directory of one table: 16 for one record, then 0 and 0.
    PutU16(font, 16);
    PutU16(font, 0);
    PutU16(font, 0);
    font += "name";
    PutU32(font, 0);
    // Table offsets count from the start of the file, not of the font, which is why a font in a
    // collection needs its base. The 28 is the 12-byte offset table plus one 16-byte record.
    PutU32(font, base + 28);
    PutU32(font, static_cast<quint32>(table.size()));
    return font + table;
}

QByteArray Collection(const QList<QList<NameEntry>>& fonts)
{
    // The tag, version and count take 12 bytes, followed by a 4-byte offset per font. With two
    // fonts the first one starts at byte 20.
    const quint32 headerSize = 12 + 4 * static_cast<quint32>(fonts.size());
    QByteArray header = "ttcf";
    PutU32(header, 0x00020000);
    PutU32(header, static_cast<quint32>(fonts.size()));
    QByteArray body;
    for (const QList<NameEntry>& names : fonts) {
        // Computed before the font is appended, and used both in the header and for the offsets
        // inside the font.
        const quint32 base = headerSize + static_cast<quint32>(body.size());
        PutU32(header, base);
        body += Font(names, base);
    }
    return header + body;
}

// Both languages carry the same PostScript name and differ in the family, so a test can see which
// family was chosen.
QList<NameEntry> EnglishAndJapanese(const QString& postScript, const QString& english, const QString& japanese)
{
    return {
        {3, 1, 1033, 1, english},
        {3, 1, 1033, 6, postScript},
        {3, 1, 1041, 1, japanese},
        {3, 1, 1041, 6, postScript},
    };
}

// Parses an image held in a buffer of exactly its size, so that the
// sanitizers see any read past its end.
FontNameMap NamesOf(const QByteArray& image, int* fontCount = nullptr)
{
    std::vector<uchar> exact(image.begin(), image.end());
    CQztFontInfo info;
    info.ParseFontData(exact.data(), static_cast<qint64>(exact.size()));
    FontNameMap map;
    if (fontCount != nullptr) {
        *fontCount = info.GetFontCount();
    }
    // Names are collected only if parsing found a font; otherwise the map stays empty.
    if (info.GetFontCount() > 0) {
        CollectFontNames(info, map);
    }
    return map;
}

QString Family(const FontNameMap& map, const QString& postScript)
{
    const QString* family = map.PLookup(postScript);
    return family != nullptr ? *family : QStringLiteral("<none>");
}

// Gives an empty array if the file cannot be opened, which callers check before going on.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The offset and length of the "name" table of a single font file.
bool NameTableExtent(const QByteArray& image, qint64& offset, qint64& length)
{
    // Walks the table directory: the count is at byte 4, and the 16-byte records start at byte 12
    // with the tag first, the offset at 8 and the length at 12. It is meant for a single font, as
    // a collection begins with a different header.
    const auto* data = reinterpret_cast<const uchar*>(image.constData());
    const quint16 tables = FontBytes::U16(data + 4);
    for (int i = 0; i < tables; ++i) {
        const uchar* record = data + 12 + 16 * i;
        if (std::memcmp(record, "name", 4) == 0) {
            offset = FontBytes::U32(record + 8);
            length = FontBytes::U32(record + 12);
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(InstalledFonts, CollectionMapsEachPostScriptNameToItsJapaneseFamily)
{
    const QByteArray image = Collection({
        EnglishAndJapanese(QStringLiteral("Test-Regular"), QStringLiteral("Test"), QStringLiteral("テスト")),
        EnglishAndJapanese(QStringLiteral("Test-Bold"), QStringLiteral("Test"), QStringLiteral("テスト")),
    });
    int fonts = 0;
    const FontNameMap map = NamesOf(image, &fonts);
    EXPECT_EQ(fonts, 2);
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(Family(map, QStringLiteral("Test-Regular")), QStringLiteral("テスト"));
    EXPECT_EQ(Family(map, QStringLiteral("Test-Bold")), QStringLiteral("テスト"));
}

// A Windows English family serves when there is no Japanese one. German (1031), Macintosh and
// Unicode platform records are passed over, and a font without a PostScript name adds nothing, not
// even under its family name.
TEST(InstalledFonts, NamePickingRules)
{
    struct Case {
        const char* name;
        QList<NameEntry> names;
        QString postScript;
        QString family;
    };
    const Case cases[] = {
        {"English only", {{3, 1, 1033, 1, QStringLiteral("Sans")}, {3, 1, 1033, 6, QStringLiteral("Sans-R")}},
         QStringLiteral("Sans-R"), QStringLiteral("Sans")},
        {"Macintosh records only", {{1, 0, 0, 1, QStringLiteral("Mac")}, {1, 0, 0, 6, QStringLiteral("Mac-R")}},
         QStringLiteral("Mac-R"), QStringLiteral("<none>")},
        {"other languages", {{3, 1, 1031, 1, QStringLiteral("De")}, {3, 1, 1031, 6, QStringLiteral("De-R")}},
         QStringLiteral("De-R"), QStringLiteral("<none>")},
        {"Unicode platform is not Windows", {{0, 3, 0, 1, QStringLiteral("U")}, {0, 3, 0, 6, QStringLiteral("U-R")}},
         QStringLiteral("U-R"), QStringLiteral("<none>")},
        {"no PostScript name", {{3, 1, 1033, 1, QStringLiteral("Only")}}, QStringLiteral("Only"),
         QStringLiteral("<none>")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Family(NamesOf(Font(c.names)), c.postScript), c.family) << c.name;
    }
}

TEST(InstalledFonts, ShiftJisNamesAreReadAsCodePage932)
{
    // The placeholder ".." takes 4 bytes in UTF-16, as much as two double-byte Shift_JIS
    // characters, so the length and offset in the record stay right after the swap. Its encoding
    // is 2, which marks the string as Shift_JIS.
    QByteArray image = Font({{3, 1, 1033, 6, QStringLiteral("Sj-R")}, {3, 2, 1041, 1, QStringLiteral("..")}});
    // The second string's four bytes become the Shift_JIS text "あい".
    const qsizetype at = image.size() - 4;
    image.replace(at, 4, "\x82\xa0\x82\xa2");
    EXPECT_EQ(Family(NamesOf(image), QStringLiteral("Sj-R")), QStringLiteral("あい"));
}

TEST(InstalledFonts, IpaFontsMapAsFontconfigNamesThem)
{
    ASSERT_TRUE(QFileInfo::exists(kIpaGothic)) << "fonts-ipafont-gothic is not installed";
    FontNameMap map;
    EXPECT_EQ(ReadFontNames({kIpaGothic, kIpaPGothic}, map), 2);
    EXPECT_EQ(Family(map, QStringLiteral("IPAGothic")), QStringLiteral("IPAゴシック"));
    EXPECT_EQ(Family(map, QStringLiteral("IPAPGothic")), QStringLiteral("IPA Pゴシック"));

    // fc-scan names the PostScript name and the families with their languages.
    QProcess scan;
    // Prints one line per font, with the fields parted by bars and the lists inside them by
    // commas.
    scan.start(QStringLiteral("fc-scan"),
               {QStringLiteral("--format"), QStringLiteral("%{postscriptname}|%{family}|%{familylang}\\n"),
                kIpaGothic, kIpaPGothic});
    ASSERT_TRUE(scan.waitForFinished(30000)) << "fc-scan (fontconfig) did not run";
    const QStringList lines = QString::fromUtf8(scan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('|'));
        ASSERT_EQ(fields.size(), 3);
        const QStringList families = fields[1].split(QLatin1Char(','));
        // The family and language lists run in parallel, so the position of "ja" is also that of
        // the Japanese family.
        const qsizetype japanese = fields[2].split(QLatin1Char(',')).indexOf(QStringLiteral("ja"));
        ASSERT_GE(japanese, 0);
        EXPECT_EQ(Family(map, fields[0]), families.value(japanese)) << fields[0].toStdString();
    }
}

TEST(InstalledFonts, FontCutInsideItsNamingTableAddsNothing)
{
    const QByteArray whole = ReadAll(kIpaGothic);
    ASSERT_FALSE(whole.isEmpty());
    qint64 offset = 0;
    qint64 length = 0;
    ASSERT_TRUE(NameTableExtent(whole, offset, length));
    // The cuts fall in the table's header, among its records, halfway through and one byte before
    // its end. Each one must drop the font as a whole instead of giving part of its names.
    for (qint64 cut : {offset + 3, offset + 20, offset + length / 2, offset + length - 1}) {
        // Starts at a value no count can have, so the 0 checked below must have been written by
        // NamesOf.
        int fonts = -2;
        EXPECT_EQ(NamesOf(whole.left(cut), &fonts).GetCount(), 0) << cut;
        EXPECT_EQ(fonts, 0) << cut;
    }
    // Cut exactly at the end of the table, the font still gives its name, so the limit is not one
    // byte too strict.
    EXPECT_EQ(NamesOf(whole.left(offset + length)).GetCount(), 1);
}

TEST(InstalledFonts, TruncatedFontsAndCollectionsNeverReadPastTheirEnd)
{
    const QByteArray font = ReadAll(kIpaGothic);
    ASSERT_FALSE(font.isEmpty());
    qint64 offset = 0;
    qint64 length = 0;
    ASSERT_TRUE(NameTableExtent(font, offset, length));
    // Steps through the header and the table directory. The results are ignored here, since the
    // point is the reading itself, out of a buffer of exactly the cut size.
    for (qint64 cut = 0; cut < 400; cut += 7) {
        NamesOf(font.left(cut));
    }
    for (qint64 cut = offset; cut <= offset + length; cut += 97) {
        NamesOf(font.left(cut));
    }
    const QByteArray collection = Collection({
        EnglishAndJapanese(QStringLiteral("A-R"), QStringLiteral("A"), QStringLiteral("エー")),
        EnglishAndJapanese(QStringLiteral("B-R"), QStringLiteral("B"), QStringLiteral("ビー")),
    });
    for (qsizetype cut = 0; cut < collection.size(); ++cut) {
        NamesOf(collection.left(cut));
    }
    // The second font cut short: the first is still read.
    const FontNameMap first = NamesOf(collection.left(collection.size() - 2));
    EXPECT_EQ(Family(first, QStringLiteral("A-R")), QStringLiteral("エー"));
    EXPECT_EQ(Family(first, QStringLiteral("B-R")), QStringLiteral("<none>"));
}

TEST(InstalledFonts, HostileCountsAreRefused)
{
    // A collection claiming four billion fonts, and one whose offsets lie past the end.
    QByteArray many = "ttcf";
    PutU32(many, 0x00010000);
    PutU32(many, 0xFFFFFFFF);
    EXPECT_EQ(NamesOf(many).GetCount(), 0);
    QByteArray far = "ttcf";
    PutU32(far, 0x00010000);
    PutU32(far, 1);
    // So close to 2^32 that adding 16 in 32 bits would wrap round to 0 and seem to lie inside the
    // file.
    PutU32(far, 0xFFFFFFF0);
    int fonts = -2;
    EXPECT_EQ(NamesOf(far, &fonts).GetCount(), 0);
    EXPECT_EQ(fonts, 0);

    // A naming table whose string lies past the end of the file.
    QByteArray font = Font({{3, 1, 1033, 1, QStringLiteral("F")}, {3, 1, 1033, 6, QStringLiteral("F-R")}});
    // Skips the 28 bytes before the naming table, its 6-byte header and the first 12-byte record.
    // The string offset is at byte 10 of a record; it was 2, after the two bytes of "F", and
    // becomes 0x7F02, far past the end.
    const qsizetype lastRecord = 28 + 6 + 12;
    font[lastRecord + 10] = '\x7F';   // the high byte of its string offset
    EXPECT_EQ(NamesOf(font).GetCount(), 0);
}

TEST(InstalledFonts, ScanListsFontFilesByExtensionInSubfoldersOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString root = folder.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("truetype/family")));
    const QByteArray font = Font({{3, 1, 1033, 1, QStringLiteral("Fixture")}, {3, 1, 1033, 6, QStringLiteral("Fixture-R")}});
    // The extension decides, in upper or lower case: X.fon and the bare X hold the same valid font
    // and are still left out.
    for (const QString& name : {QStringLiteral("truetype/family/X.TTF"), QStringLiteral("X.fon"), QStringLiteral("X"),
                                QStringLiteral("Y.otf"), QStringLiteral("Z.Ttc")}) {
        QFile file(root + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(font);
    }
    // A link back to the root and a link to a file already listed.
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/truetype/loop")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/Y.otf"), root + QStringLiteral("/truetype/again.otf")));

    QStringList files;
    // The second folder lies inside the first, so its files are reached twice but may be listed
    // once. The links test the same for a loop and for a second name of one file.
    ListFontFiles(files, {root, root + QStringLiteral("/truetype")});
    QStringList names;
    for (const QString& path : files) {
        names.append(path.mid(root.size() + 1));
    }
    // Sorted because the order of the scan is not part of what is checked.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Y.otf"), QStringLiteral("Z.Ttc"),
                                  QStringLiteral("truetype/family/X.TTF")}));
    FontNameMap map;
    // The result counts the fonts read, not the names in the map: the three files share the one
    // name Fixture-R.
    EXPECT_EQ(ReadFontNames(files, map), 3);
    EXPECT_EQ(Family(map, QStringLiteral("Fixture-R")), QStringLiteral("Fixture"));
}

TEST(InstalledFonts, UnreadableFileShowsTheOpenMessageAndTheScanGoesOn)
{
    MessageRecorder recorder;
    FontNameMap map;
    // The missing file comes first, so the count of 1 and the IPA name below show that reading
    // went on after it.
    EXPECT_EQ(ReadFontNames({QStringLiteral("/no/such/folder/font.ttf"), kIpaGothic}, map), 1);
    ASSERT_EQ(recorder.Texts().size(), 1);
    EXPECT_TRUE(recorder.Texts().front().startsWith(QStringLiteral("エラーのためファイルをオープンできません: ")));
    EXPECT_EQ(Family(map, QStringLiteral("IPAGothic")), QStringLiteral("IPAゴシック"));

    CQztFontInfo info;
    // An empty path raises an exception, whereas a path that cannot be opened shows a message.
    EXPECT_THROW(info.ReadFontFile(QString()), CInvalidArgException);
}

// Both calls must return a reference to the same object, so comparing addresses is enough to show
// that no second map is made.
TEST(InstalledFonts, InstalledMapIsBuiltOnce)
{
    const FontNameMap& first = InstalledFontNames();
    EXPECT_EQ(&first, &InstalledFontNames());
    EXPECT_EQ(Family(first, QStringLiteral("IPAGothic")), QStringLiteral("IPAゴシック"));
}
