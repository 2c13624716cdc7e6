// The file header: which rows each version carries, the adjusted fields,
// and the defaults of a written file.

#include "WallinTestSupport.h"

#include "jww/JwwHeader.h"

#include <gtest/gtest.h>

using namespace WallinTest;

namespace {

// Values that mark where a reader stands: the first text kind's width and
// the last text setting follow every optional row.
constexpr double kKindOneWidth = 7.5;
constexpr double kLastTextSetting = 9.25;

// Callers fill this by position, as in {600, 30, 8.0, 250}, so the order of the members matters to
// the tests. {c.version} alone leaves the other three at their defaults. The numbers are what
// stands in the file, which for these three fields can differ from what the header holds after
// reading.
struct HandBuilt {
    std::int32_t version;
    std::int32_t optionWord11 = 30;
    // The header holds half of this, so 8.0 in the file reads as 4.0. The row exists only from
    // version 300 on.
    double decimal13InFile = 8.0;
    // A whole number of hundredths: 250 in the file is held as 2.5. It is written only from
    // version 223 on.
    std::uint32_t firstHundredths = 250;
};

// A whole file of the given version with no record, built row by row.
QByteArray HandBuiltFile(const HandBuilt& h)
{
    const std::int32_t v = h.version;
    Bytes b;
    b.Raw("JwwData.").Word(v).Text("memo").Word(2).Word(5);
    for (int group = 0; group < 16; ++group) {
        // The scale differs from group to group, so a reader that slips by one group finds 52.0 or
        // 54.0 in groups[3] instead of 53.0.
        b.Word(2).Word(group % 16).Decimal(50.0 + group).Word(0);
        for (int layer = 0; layer < 16; ++layer) {
            b.Word(layer == 0 ? 3 : 2).Word(0);
        }
    }
    b.Zeros(14 * 4);
    b.Word(1).Word(2).Word(3).Word(4).Word(5).Word(0).Word(6);
    b.Decimal(1.1).Decimal(1.2).Decimal(1.3).Word(7).Word(8);
    // Many of the numbers written from here on equal the index at which the header keeps them, so
    // a skipped or repeated row shows up as a neighbour's value.
    for (int i = 4; i <= 8; ++i) {
        b.Decimal(i);
    }
    for (int i = 0; i < 256; ++i) {
        // One name among 256 is enough to fix the position: if a single string were lost or read
        // twice, "wall" would no longer be at index 17.
        b.Text(i == 17 ? "wall" : "");
    }
    for (int i = 0; i < 16; ++i) {
        b.Text("");
    }
    b.Decimal(9).Decimal(10).Word(9).Decimal(11.5);
    if (v >= 300) {
        b.Decimal(12).Decimal(h.decimal13InFile);
    }
    b.Word(10);
    for (int i = 14; i <= 19; ++i) {
        b.Decimal(i);
    }
    // Version 300 changes two things at once: the table grows from four entries to eight, and each
    // entry gains a word after its three decimals. A reader that switches only one of the two
    // loses its place for the rest of the file.
    for (int entry = 1; entry <= (v >= 300 ? 8 : 4); ++entry) {
        b.Decimal(entry).Decimal(0).Decimal(0);
        if (v >= 300) {
            b.Word(-1);
        }
    }
    if (v >= 300) {
        b.Zeros(44).Decimal(20).Word(11);
    }
    for (int i = 21; i <= 31; ++i) {
        b.Decimal(i);
    }
    // The two pen tables use different bases, 0x10 for the screen and 0x20 for the printer, so a
    // mix-up is visible: pens[9].printerColor must be 0x29 and not 0x19.
    for (int pen = 0; pen < 10; ++pen) {
        b.Word(0x10 + pen).Word(1);
    }
    for (int pen = 0; pen < 10; ++pen) {
        b.Word(0x20 + pen).Word(2).Decimal(0.5);
    }
    b.Zeros(8 * 16 + 5 * 20 + 4 * 16);
    for (int word = 1; word <= 10; ++word) {
        b.Word(word);
    }
    b.Word(h.optionWord11);
    // The rows of each threshold come on top of those of the lower ones and in this order, so
    // these tests are separate ifs and not else branches: a version 420 file carries the rows of
    // 223, 225 and 230 before its own.
    if (v >= 223) {
        b.Word(12).Word(13).Word(static_cast<std::int32_t>(h.firstHundredths)).Word(0).Word(0);
        for (int i = 32; i <= 36; ++i) {
            b.Decimal(i);
        }
    }
    if (v >= 225) {
        b.Decimal(37).Decimal(38).Decimal(39).Decimal(40);
    }
    if (v >= 230) {
        b.Word(14).Word(0xC0C0C0);
    }
    if (v >= 420) {
        // The header keeps these colours from pens[100] on, after the ordinary pens: colour 256,
        // the last, is found in pens[356]. Screen values for the whole range come first, then
        // names and printer values in a second pass.
        for (int color = 0; color < 257; ++color) {
            b.Word(color).Word(18);
        }
        for (int color = 0; color < 257; ++color) {
            b.Text(color == 2 ? "red" : "").Word(color).Word(18).Decimal(0.18);
        }
        b.Zeros(33 * 16);
        // Each line type is a name, a segment count and room for ten 8-byte segments. The 80 bytes
        // are present even though the count is 0.
        for (int type = 0; type < 33; ++type) {
            b.Text(type == 1 ? "continuous" : "").Word(0).Zeros(80);
        }
    }
    for (int kind = 1; kind <= 10; ++kind) {
        b.Decimal(kind == 1 ? kKindOneWidth : kind).Decimal(kind).Decimal(0.5).Word(kind);
    }
    b.Decimal(3).Decimal(3).Decimal(0.5).Word(2).Word(3).Decimal(0).Decimal(0).Word(0);
    for (int t = 9; t <= 13; ++t) {
        b.Decimal(t);
    }
    b.Decimal(kLastTextSetting);
    b.Short(0).Short(0);   // record list, block-definition list
    // Only files of version 700 and later close with this word; an older one ends with the two
    // list counts.
    if (v >= 700) {
        b.Word(0);
    }
    return b.Data();
}

}  // namespace

TEST(JwwHeaderTest, EachVersionReadsItsOwnRowsToTheEnd)
{
    struct Case {
        std::int32_t version;
        bool doubled;        // rows 19, 20, 24, 25 and the 8-entry row 23
        bool settings;       // row 34
        bool moreDecimals;   // row 35
        bool background;     // row 36
        bool sxf;            // rows 37 to 40
    };
    // 299 and 300, like 419 and 420, stand on the two sides of a threshold in HandBuiltFile. 224
    // has the rows that begin at 223 but not those of 225, and 229 has those of 225 but not those
    // of 230.
    const Case cases[] = {
        {200, false, false, false, false, false}, {224, false, true, false, false, false},
        {229, false, true, true, false, false},   {299, false, true, true, true, false},
        {300, true, true, true, true, false},     {419, true, true, true, true, false},
        {420, true, true, true, true, true},      {600, true, true, true, true, true},
        {700, true, true, true, true, true},      {1000, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        CWallinert converter;
        ASSERT_EQ(ReadJww(HandBuiltFile({c.version}), converter), 0) << c.version;
        const JwwHeader& h = converter.GetJwwHeader();
        EXPECT_EQ(h.memo, QStringLiteral("memo"));
        EXPECT_EQ(h.sheetSize, 2);
        EXPECT_EQ(h.groups[3].scale, 53.0);
        EXPECT_EQ(h.layerNames[17], QStringLiteral("wall"));
        EXPECT_EQ(h.decimals[11], 11.5);
        // A row that the version lacks must leave its field at zero or empty, which is what the
        // second value of these conditionals checks.
        EXPECT_EQ(h.decimals[12], c.doubled ? 12.0 : 0.0) << c.version;
        EXPECT_EQ(h.entries[8].a, c.doubled ? 8.0 : 0.0) << c.version;
        EXPECT_EQ(h.entries[4].a, 4.0) << c.version;
        EXPECT_EQ(h.words[11], c.doubled ? 11 : 0) << c.version;
        EXPECT_EQ(h.pens[9].printerColor, 0x29);
        EXPECT_EQ(h.words[12], c.settings ? 12 : 0) << c.version;
        EXPECT_EQ(h.decimals[40], c.moreDecimals ? 40.0 : 0.0) << c.version;
        EXPECT_EQ(h.words[15], c.background ? 0xC0C0C0 : 0) << c.version;
        EXPECT_EQ(h.sxfColorNames[2], c.sxf ? QStringLiteral("red") : QString()) << c.version;
        EXPECT_EQ(h.pens[356].printerColor, c.sxf ? 256 : 0) << c.version;
        EXPECT_EQ(h.sxfLineTypes[1].name, c.sxf ? QStringLiteral("continuous") : QString()) << c.version;
        EXPECT_EQ(h.textKinds[1].width, kKindOneWidth) << c.version;
        EXPECT_EQ(h.textDecimals[14], kLastTextSetting) << c.version;
        EXPECT_EQ(converter.GetRecordList().GetSize(), 0);
    }
}

TEST(JwwHeaderTest, OptionWordElevenLosesItsShiftFromVersion600)
{
    struct Case {
        std::int32_t version;
        std::int32_t held;
    };
    // 599 and 600 are the two sides of the change: the same 30 in the file is held as 30 below it
    // and as 30 - 20 = 10 from it on.
    for (const Case& c : {Case{600, 10}, Case{599, 30}, Case{700, 10}}) {
        CWallinert converter;
        ASSERT_EQ(ReadJww(HandBuiltFile({c.version, 30}), converter), 0);
        EXPECT_EQ(converter.GetJwwHeader().optionWords[11], c.held) << c.version;
    }
}

TEST(JwwHeaderTest, AdjustedFieldsAreHeldAndWrittenBack)
{
    CWallinert converter;
    ASSERT_EQ(ReadJww(HandBuiltFile({600, 30, 8.0, 250}), converter), 0);
    const JwwHeader& h = converter.GetJwwHeader();
    EXPECT_EQ(h.decimals[13], 4.0);
    EXPECT_EQ(h.hundredths[0], 2.5);

    // Row 20 is written as twice the held value, hundredths as whole words.
    JwwHeader held = h;
    held.decimals[13] = 3.0;
    // 1.239 is 123.9 hundredths, which is cut to 123 and not rounded to 124, so 1.23 comes back.
    held.hundredths[0] = 1.239;
    // A negative value is written as 0.
    held.hundredths[1] = -5.0;
    const QByteArray bytes = Stored([&held](CArchive& ar) { held.Store(ar); });
    JwwHeader back;
    ASSERT_EQ(Loaded(bytes, [&back](CArchive& ar) { back.Load(ar, 700); }), 0);
    EXPECT_EQ(back.decimals[13], 3.0);
    // The round trip alone would also pass if neither side scaled the value, so the bytes of 6.0,
    // twice 3.0, are looked for in the stored header itself.
    EXPECT_EQ(bytes.indexOf(Bytes().Decimal(6.0).Data()) >= 0, true);
    EXPECT_EQ(back.hundredths[0], 1.23);
    EXPECT_EQ(back.hundredths[1], 0.0);
    EXPECT_EQ(back.layerNames[17], QStringLiteral("wall"));
}

TEST(JwwHeaderTest, ConverterGivenNothingWritesTheDefaultFile)
{
    CWallinert converter;
    const QByteArray bytes = WrittenJww(converter);
    ASSERT_EQ(bytes.size(), 16542);
    // The last four bytes are the version with the low byte first: 0x2BC is 700.
    EXPECT_TRUE(bytes.startsWith(Hex("4A 77 77 44 61 74 61 2E BC 02 00 00")));
    // Memo, 256 layer names, 16 group names, 257 colour names and 33
    // line-type names, every one in the UTF-16 form.
    EXPECT_EQ(bytes.count(Hex("FF FE FF")), 1 + 256 + 16 + 257 + 33);
    // The 08 after the marker counts characters, not bytes; sixteen bytes of text follow it.
    EXPECT_GE(bytes.indexOf(Hex("FF FE FF 08 64 00 65 00 65 00 70 00 70 00 69 00 6E 00 6B 00")), 0);   // deeppink
    // Two 2-byte list counts and the 4-byte word of version 700 make up these eight bytes.
    EXPECT_TRUE(bytes.endsWith(Hex("00 00 00 00 00 00 00 00")));   // both lists empty, no image

    CWallinert reader;
    ASSERT_EQ(ReadJww(bytes, reader), 0);
    const JwwHeader& h = reader.GetJwwHeader();
    EXPECT_EQ(reader.GetRecordList().GetSize(), 0);
    EXPECT_EQ(reader.GetBlockDefinitionList().GetSize(), 0);
    EXPECT_EQ(h.sheetSize, 3);
    // Written as 10; a reader in the mode of a new converter takes 20 off.
    EXPECT_EQ(h.optionWords[11], -10);
    EXPECT_EQ(h.groups[0].state, 3);
    EXPECT_EQ(h.groups[1].state, 2);
    EXPECT_EQ(h.groups[0].layerState[0], 3);
    EXPECT_EQ(h.groups[0].layerState[1], 2);
    EXPECT_EQ(h.groups[15].scale, 100.0);
    EXPECT_EQ(h.sxfColorNames[9], QStringLiteral("deeppink"));
    // SXF colour n is kept in pens[100 + n], so this is colour 9, the one named "deeppink" above.
    EXPECT_EQ(h.pens[109].screenColor, 0x8000C0);
    EXPECT_EQ(h.pens[109].printerWidth, 18);
    EXPECT_EQ(h.pens[109].printerPointRadius, 0.18);
    EXPECT_EQ(h.pens[120].screenColor, 0xC0C0C0);   // SXF colour 20
    EXPECT_EQ(h.pens[356].screenColor, 0);
    EXPECT_TRUE(h.sxfColorNames[200].isEmpty());
    EXPECT_EQ(h.sxfLineTypes[15].name, QStringLiteral("double-dashed triplicate-dotted"));
    EXPECT_EQ(h.sxfLineTypes[15].segmentCount, 10);
    // Segments are counted from 1, so with a count of 10 the last one is segments[10].
    EXPECT_EQ(h.sxfLineTypes[15].segments[10], 1.5);
    // The top bit of the mask is set, so the signed field holds a negative number and the expected
    // value has to be cast from unsigned.
    EXPECT_EQ(h.lineTypes[30 + 6].mask, static_cast<std::int32_t>(0xFFF55FFFu));
    EXPECT_EQ(h.lineTypes[30 + 20].words[1], 32);
    EXPECT_EQ(h.textKinds[7].height, 7.0);
    EXPECT_EQ(h.textKinds[10].penColor, 5);
    EXPECT_EQ(h.textDecimals[12], -1.0);
    EXPECT_EQ(h.words[15], 0xC0C0C0);
    EXPECT_EQ(h.entries[5].d, -1);
}

TEST(JwwHeaderTest, WrittenSheetFollowsThePaper)
{
    struct Case {
        UINT type;
        UINT orient;
        std::int32_t sheet;
    };
    // A 210 x 297 portrait paper (type 4, orient 0) is too high for the landscape sheet of its own
    // size, so it goes on the next larger one, 3. Type 9 is written as sheet 0.
    for (const Case& c : {Case{1, 1, 1}, Case{4, 0, 3}, Case{9, 1, 0}}) {
        CWallinert converter;
        converter.SetDrawingPaper(c.type, c.orient);
        CWallinert reader;
        ASSERT_EQ(ReadJww(WrittenJww(converter), reader), 0);
        EXPECT_EQ(reader.GetJwwHeader().sheetSize, c.sheet) << c.type << "/" << c.orient;
    }
}
