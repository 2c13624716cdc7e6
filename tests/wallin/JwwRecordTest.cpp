// The record classes: byte layouts of each record, the rules of points,
// texts, solids and inserts, the layouts of old files, and ownership of
// block-definition members.

#include "WallinTestSupport.h"

#include "jww/records/CDataBlock.h"
#include "jww/records/CDataEnko.h"
#include "jww/records/CDataList.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "jww/records/CDataSolid.h"
#include "jww/records/CDataSunpou.h"
#include "jww/records/CDataTen.h"
#include "jww/records/JwwReadScope.h"
#include "jww/records/JwwRecordStore.h"

#include <gtest/gtest.h>

using namespace WallinTest;

namespace {

// Serialize is called directly, so the bytes hold the record alone, without the class tag that
// WriteObject puts in front. The record is not const because writing can change it: a text leaves
// with its pen width set to 1.
template <class T>
QByteArray RecordBytes(T& record)
{
    return Stored([&record](CArchive& ar) { record.Serialize(ar); });
}

// Returns the number of bytes left unread, so 0 means that the record took exactly what it was
// given. The store that owns any members read lives only as long as this call; a definition with
// members would be left pointing at freed records, so such definitions are read with a store of
// the test's own.
template <class T>
qint64 LoadRecord(const QByteArray& bytes, T& record, int version = 700)
{
    JwwRecordStore store;
    const JwwReadScope scope(version, &store);
    return Loaded(bytes, [&record](CArchive& ar) { record.Serialize(ar); });
}

}  // namespace

TEST(JwwRecordTest, PointWritesCodeAngleAndScaleOnlyWithACode)
{
    struct Case {
        std::int32_t code;
        int size;
        std::uint8_t style;
    };
    // Without a code the record is the 15-byte base, two decimals and a word: 15 + 16 + 4 = 35. A
    // code adds its own word, the angle and the scale, 4 + 8 + 8 = 20 more bytes. The pen style
    // byte at offset 4 tells the reader which form follows: 100 with a code, 1 without.
    for (const Case& c : {Case{0, 35, 1}, Case{5, 55, 100}}) {
        CDataTen point;
        point.m_code = c.code;
        point.m_x = 1.5;
        const QByteArray bytes = RecordBytes(point);
        EXPECT_EQ(bytes.size(), c.size) << "code " << c.code;
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[4]), c.style) << "code " << c.code;

        CDataTen back;
        EXPECT_EQ(LoadRecord(bytes, back), 0);
        // A point without a code does not come back equal, since it reads as code 3.
        EXPECT_TRUE(back.Equals(point) || c.code == 0);
    }
}

TEST(JwwRecordTest, PointWithoutCodeReadsAsCodeThreeAngleZeroScaleOne)
{
    CDataTen point;
    const QByteArray bytes = RecordBytes(point);
    CDataTen back;
    // A value other than 0 shows that reading sets the angle and does not just leave it alone.
    back.m_angle = 2.0;
    ASSERT_EQ(LoadRecord(bytes, back), 0);
    EXPECT_EQ(back.m_penStyle, 1u);
    EXPECT_EQ(back.m_code, 3);
    EXPECT_EQ(back.m_angle, 0.0);
    EXPECT_EQ(back.m_scale, 1.0);
    EXPECT_FALSE(back.IsDataEmpty());
}

TEST(JwwRecordTest, TextKindWordCarriesTheStyleBits)
{
    struct Case {
        std::int32_t word;
        std::int32_t kind;
        std::uint16_t style;
    };
    // 5 and 40001 leave the style bits as they were (here 0x100).
    const Case cases[] = {
        {20003, 3, CDataMoji::kBold},
        {30010, 10, CDataMoji::kItalic | CDataMoji::kBold},
        {10007, 7, CDataMoji::kItalic},
        {5, 5, 0x100},
        {40001, 1, 0x100},
        {-10003, -3, 0x100},
    };
    for (const Case& c : cases) {
        Bytes b;
        RecordBase(b, 1, 2, 3).Decimal(0).Decimal(0).Decimal(10).Decimal(0).Word(c.word);
        b.Decimal(2.5).Decimal(2.5).Decimal(0).Decimal(0).Text("MS").Text("abc");
        CDataMoji text;
        // A bit outside italic and bold makes the two outcomes distinct: a word that carries a
        // style replaces the whole field, any other leaves 0x100 standing.
        text.m_style = 0x100;
        ASSERT_EQ(LoadRecord(b.Data(), text), 0);
        EXPECT_EQ(text.m_kind, c.kind) << c.word;
        EXPECT_EQ(text.m_style, c.style) << c.word;
        // The width word of the base, 3 here, belongs to the text itself and moves to m_ownWidth;
        // m_penWidth is then set to 1.
        EXPECT_EQ(text.m_ownWidth, 3) << c.word;
        EXPECT_EQ(text.m_penWidth, 1u) << c.word;
        EXPECT_EQ(text.m_text, QStringLiteral("abc"));
    }
}

TEST(JwwRecordTest, TextWritesItsOwnWidthAndStyleAndKeepsPenWidthOne)
{
    CDataMoji text;
    text.m_ownWidth = 2;
    text.m_penWidth = 7;
    text.m_kind = 4;
    text.m_style = CDataMoji::kItalic | CDataMoji::kBold;
    text.m_text = QStringLiteral("図面");
    const QByteArray bytes = RecordBytes(text);
    // Bytes 7 and 8 are the width word of the base. It takes m_ownWidth, 2, and not the pen width
    // of 7 set above.
    EXPECT_EQ(bytes.mid(7, 2), Hex("02 00"));
    // The kind follows the 15-byte base and four decimals. Kind 4 with both styles is 4 + 30000 =
    // 30004, or 0x7534.
    EXPECT_EQ(bytes.mid(15 + 32, 4), Hex("34 75 00 00"));   // 30004
    EXPECT_EQ(text.m_penWidth, 1u);
    // The style is added to the kind only in the file; the record in memory must keep the bare
    // kind, or a second write would add it again.
    EXPECT_EQ(text.m_kind, 4);
    // Strings are written in the UTF-16 form.
    EXPECT_TRUE(bytes.endsWith(Hex("FF FE FF 02 F3 56 62 97")));

    CDataMoji back;
    ASSERT_EQ(LoadRecord(bytes, back), 0);
    EXPECT_TRUE(back.Equals(text));
}

TEST(JwwRecordTest, SolidCarriesItsColourOnlyWithPenColourTen)
{
    for (UINT color : {10u, 9u}) {
        CDataSolid solid;
        solid.m_penColor = color;
        solid.m_x[1] = 4.0;
        solid.m_color = 0x123456;
        const QByteArray bytes = RecordBytes(solid);
        // The base and eight decimals make 15 + 64 = 79 bytes; the colour word brings that to 83.
        // With pen colour 9 the colour is not stored and reads back as 0.
        EXPECT_EQ(bytes.size(), color == 10 ? 83 : 79);
        CDataSolid back;
        ASSERT_EQ(LoadRecord(bytes, back), 0);
        EXPECT_EQ(back.m_color, color == 10 ? 0x123456u : 0u);
    }
}

TEST(JwwRecordTest, RecordsOfANewArchiveCarryTheClassTagThenItsIndex)
{
    CDataSen first;
    CDataSen second;
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.WriteObject(&first);
        ar.WriteObject(&second);
    });
    // The first object of a class brings FF FF, the version 0x2BC = 700, the length of the class
    // name and the name.
    const QByteArray tag = Hex("FF FF BC 02 08 00") + QByteArray("CDataSen");
    ASSERT_EQ(bytes.size(), tag.size() + 47 + 2 + 47);
    EXPECT_TRUE(bytes.startsWith(tag));
    // The second object names its class by index alone: 0x8001 is the class bit with index 1. Its
    // record follows at once, 15 + 32 = 47 bytes as before.
    EXPECT_EQ(bytes.mid(tag.size() + 47, 2), Hex("01 80"));
}

TEST(JwwRecordTest, RecordsOfOldFilesFollowTheVersion)
{
    // Below version 351 the base has no pen-width word.
    Bytes line;
    RecordBase(line, 2, 3, 0, false).Decimal(1).Decimal(2).Decimal(3).Decimal(4);
    CDataSen sen;
    // Nothing left over shows that the two missing bytes were not taken from the coordinates;
    // m_endY would be wrong otherwise. The pen width stays 0.
    EXPECT_EQ(LoadRecord(line.Data(), sen, 350), 0);
    EXPECT_EQ(sen.m_layer, 4u);
    EXPECT_EQ(sen.m_endY, 4.0);
    EXPECT_EQ(sen.m_penWidth, 0u);

    // Below version 420 a dimension ends after its value text.
    CDataSunpou dimension;
    dimension.m_line.m_endX = 5.0;
    dimension.m_text.m_text = QStringLiteral("500");
    // A value other than the default, so that the old layout, which ends before this field, can be
    // told from the current one.
    dimension.m_sxfMode = 1;
    // Points with a code read back as they were written.
    for (CDataTen* point : {&dimension.m_arrow1, &dimension.m_arrow2, &dimension.m_auxPoint1, &dimension.m_auxPoint2}) {
        point->m_code = 1;
    }
    const QByteArray full = RecordBytes(dimension);
    CDataMoji text;
    text.Copy(dimension.m_text);
    const qsizetype textEnd = 15 + 47 + RecordBytes(text).size();   // base, line, value text
    CDataSunpou old;
    // The current layout cut off after the value text serves as the old one, since the parts up to
    // there are the same. Version 419 must stop at that point and leave the mode at 0.
    EXPECT_EQ(LoadRecord(full.left(textEnd), old, 419), 0);
    EXPECT_TRUE(old.m_line.Equals(dimension.m_line));
    EXPECT_EQ(old.m_text.m_text, QStringLiteral("500"));
    EXPECT_EQ(old.m_sxfMode, 0);

    CDataSunpou current;
    EXPECT_EQ(LoadRecord(full, current, 420), 0);
    EXPECT_TRUE(current.Equals(dimension));
}

TEST(JwwRecordTest, EmptinessFollowsEachClassRule)
{
    CDataSen line;
    EXPECT_TRUE(line.IsDataEmpty());
    // Half a millionth still counts as no length, so a line this short is treated as empty.
    line.m_endX = 0.0000005;
    EXPECT_TRUE(line.IsDataEmpty());
    line.m_endX = 1.0;
    EXPECT_FALSE(line.IsDataEmpty());

    CDataEnko arc;
    // An arc needs both a radius and an arc angle; a radius alone still counts as empty.
    arc.m_radius = 1.0;
    EXPECT_TRUE(arc.IsDataEmpty());
    arc.m_arcAngle = 0.5;
    EXPECT_FALSE(arc.IsDataEmpty());

    CDataBlock insert;
    insert.m_scaleX = insert.m_scaleY = 1.0;
    EXPECT_TRUE(insert.IsDataEmpty());   // definition number -1, no members
    CDataSen member;
    insert.GetDataList()->m_number = 0;
    EXPECT_TRUE(insert.IsDataEmpty());   // no members
    // The list keeps a bare pointer to a record on the stack, so it must not free its members.
    insert.GetDataList()->m_members.Add(&member);
    EXPECT_FALSE(insert.IsDataEmpty());
    insert.m_scaleY = 0.0;
    EXPECT_TRUE(insert.IsDataEmpty());
}

TEST(JwwRecordTest, CopiedDefinitionSharesItsMembers)
{
    CDataSen member;
    CDataList definition;
    definition.m_number = 3;
    definition.m_name = QStringLiteral("door");
    definition.m_members.Add(&member);

    CDataList copy;
    copy.Copy(definition);
    ASSERT_EQ(copy.m_members.GetSize(), 1);
    EXPECT_EQ(copy.m_members[0], &member);
    EXPECT_TRUE(copy.Equals(definition));

    CDataSen equalMember;
    CDataList other;
    other.Copy(definition);
    // The replacement has the same content as the member it displaces, so only a comparison of
    // pointers can tell the two lists apart.
    other.m_members.SetAt(0, &equalMember);
    EXPECT_FALSE(other.Equals(definition));   // equal content, not the same object
}

TEST(JwwRecordTest, InsertStoresItsDefinitionNumber)
{
    CDataBlock insert;
    insert.GetDataList()->m_number = 12;
    insert.m_scaleX = 2.0;
    const QByteArray bytes = RecordBytes(insert);
    // The base, five decimals and a word. Of its definition the insert stores the number alone, in
    // the last four bytes.
    ASSERT_EQ(bytes.size(), 15 + 40 + 4);
    EXPECT_EQ(bytes.right(4), Hex("0C 00 00 00"));
    CDataBlock back;
    ASSERT_EQ(LoadRecord(bytes, back), 0);
    EXPECT_EQ(back.GetDataList()->m_number, 12);
    EXPECT_EQ(back.m_scaleX, 2.0);
}

TEST(JwwRecordTest, DefinitionTimeIsFourBytesOfSeconds)
{
    CDataList definition;
    definition.m_number = 1;
    definition.m_time = 0x1'6A85'0F12LL;   // only the low 32 bits reach the file
    definition.m_name = QStringLiteral("b");
    const QByteArray bytes = RecordBytes(definition);
    // The time follows the base and two words. The low 32 bits of the value are 0x6A850F12, stored
    // low byte first; the leading 1 is dropped, so the time read back differs from the one set.
    EXPECT_EQ(bytes.mid(15 + 8, 4), Hex("12 0F 85 6A"));
    // The base, three words, the name "b" (marker, length and one 2-byte character, 6 bytes) and
    // the 2-byte member count.
    EXPECT_EQ(bytes.size(), 15 + 12 + 6 + 2);

    CDataList back;
    ASSERT_EQ(LoadRecord(bytes, back), 0);
    EXPECT_EQ(back.m_time, 0x6A850F12LL);
}

TEST(JwwRecordTest, DefinitionMembersGoToTheStoreAsTheyAreRead)
{
    CDataSen line;
    line.m_endX = 1.0;
    CDataList definition;
    definition.m_number = 0;
    definition.m_members.Add(&line);
    definition.m_members.Add(&line);   // stored as a back-reference
    const QByteArray bytes = Stored([&definition](CArchive& ar) { ar.WriteObject(&definition); });

    JwwRecordStore store;
    {
        // The scope tells the records the file version and the store, so it has to be open while
        // the archive is read. The block closes it before the second scope below opens.
        const JwwReadScope scope(700, &store);
        const qint64 left = Loaded(bytes, [&store, &line](CArchive& ar) {
            // The pointer frees the definition only; its members belong to the store and go with
            // it.
            std::unique_ptr<CDataList> back(ar.ReadObjectOf<CDataList>());
            ASSERT_EQ(back->m_members.GetSize(), 2);
            EXPECT_EQ(back->m_members[0], back->m_members[1]);
            EXPECT_TRUE(static_cast<CDataSen*>(back->m_members[0])->Equals(line));
            // Two entries point to one object, and the store must hold that object once or it
            // would be freed twice.
            EXPECT_EQ(store.GetCount(), 1u);
        });
        EXPECT_EQ(left, 0);
    }

    // Cut inside the second member's record: the first member is owned by
    // the store, the definition freed by the archive, nothing twice.
    JwwRecordStore cutStore;
    const JwwReadScope scope(700, &cutStore);
    // Dropping one byte leaves the first member whole and breaks the 2-byte back-reference at the
    // end, so the failure comes after the store has already taken a record.
    const QByteArray cut = bytes.left(bytes.size() - 1);
    EXPECT_THROW(Loaded(cut, [](CArchive& ar) { delete ar.ReadObjectOf<CDataList>(); }), CArchiveException);
}

TEST(JwwRecordTest, DefinitionMembersNeedAnOwner)
{
    CDataSen line;
    CDataList definition;
    definition.m_members.Add(&line);
    const QByteArray bytes = RecordBytes(definition);
    CDataList back;
    // No JwwReadScope is open here, so there is no store to take the member and the read must fail
    // instead of leaving it without an owner. LoadRecord would not do, since it opens a scope
    // itself.
    EXPECT_THROW(Loaded(bytes, [&back](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
}

TEST(JwwRecordTest, DeeplyNestedDefinitionsAreRefused)
{
    // Each definition's only member is the next definition.
    Bytes b;
    const int depth = JwwReadScope::kMaxDefinitionDepth + 2;
    for (int level = 0; level < depth; ++level) {
        if (level == 0) {
            b.Short(0xFFFF).Short(700).Short(9).Raw("CDataList");
        } else {
            b.Short(0x8001);
        }
        // The closing 1 promises one member, which is the next definition. The innermost one
        // promises a member that is not there, since the read has to stop before reaching it.
        RecordBase(b, 0, 0, 0).Word(level).Word(0).Word(0).Text("n").Short(1);
    }
    JwwRecordStore store;
    const JwwReadScope scope(700, &store);
    try {
        Loaded(b.Data(), [](CArchive& ar) { delete ar.ReadObjectOf<CDataList>(); });
        FAIL() << "nesting accepted";
    } catch (const CArchiveException& e) {
        // Running out of bytes would also throw a CArchiveException, so the cause is checked to
        // make sure that the depth limit ended the read.
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}

TEST(JwwRecordTest, TypedCopyAndEqualsCoverEveryField)
{
    CDataEnko arc;
    arc.m_layer = 3;
    arc.m_radius = 2.0;
    arc.m_arcAngle = 1.0;
    arc.m_fullCircle = 1;
    CDataEnko copy;
    copy.Copy(arc);
    EXPECT_TRUE(copy.Equals(arc));
    // Decimals are compared with a tolerance: 0.0000009 passes, and the sum of both additions,
    // 0.0000109, does not.
    copy.m_radius += 0.0000009;
    EXPECT_TRUE(copy.Equals(arc));
    copy.m_radius += 0.00001;
    EXPECT_FALSE(copy.Equals(arc));
    // Copying again puts the radius back, so the flag changed next is the only difference.
    copy.Copy(arc);
    copy.m_fullCircle = 0;
    EXPECT_FALSE(copy.Equals(arc));

    // The base Copy takes the base fields only.
    CDataEnko base;
    // The casts pick the Copy of CData. On the derived type the call would take the arc's own
    // fields as well, and the radius would be 2.0.
    static_cast<CData&>(base).Copy(static_cast<const CData&>(arc));
    EXPECT_EQ(base.m_layer, 3u);
    EXPECT_EQ(base.m_radius, 0.0);

    copy.SetDataEmpty();
    EXPECT_TRUE(copy.Equals(CDataEnko()));
}

TEST(JwwRecordTest, DimensionTakesItsPartsWithFixedAttributes)
{
    CDataSen line;
    line.m_endX = 30.0;
    CDataMoji text;
    text.m_text = QStringLiteral("3000");
    text.m_endX = 8.0;
    text.m_sizeX = text.m_sizeY = 2.5;
    CDataSen aux;
    aux.m_startY = -2.0;
    CDataTen arrow;
    arrow.m_code = 2;
    CDataSunpou dimension;
    // These two values must not survive SetDataSunpou, which sets the attributes of the whole
    // dimension itself: the flags to 0 and the curve attribute to 1.
    dimension.m_flags = 0x400;
    dimension.m_curveAttr = 9;
    // The four numbers are pen style, pen colour, layer and layer group, in that order.
    dimension.SetDataSunpou(1, 2, 3, 4, line, text, aux, aux, arrow, arrow, CDataTen(), CDataTen());
    EXPECT_EQ(dimension.m_penStyle, 1u);
    EXPECT_EQ(dimension.m_penColor, 2u);
    EXPECT_EQ(dimension.m_layer, 3u);
    EXPECT_EQ(dimension.m_layerGroup, 4u);
    EXPECT_EQ(dimension.m_curveAttr, 1);
    EXPECT_EQ(dimension.m_penWidth, 1u);
    EXPECT_EQ(dimension.m_flags, 0);
    EXPECT_EQ(dimension.m_sxfMode, 1);
    EXPECT_TRUE(dimension.m_line.Equals(line));
    EXPECT_TRUE(dimension.m_auxLine2.Equals(aux));
    EXPECT_TRUE(dimension.m_arrow1.Equals(arrow));
    EXPECT_FALSE(dimension.IsDataEmpty());
    // A dimension without its value text counts as empty even though its line still has a length.
    dimension.m_text.m_text.clear();
    EXPECT_TRUE(dimension.IsDataEmpty());
}
