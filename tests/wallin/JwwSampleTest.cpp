// Real JWW files of another program: every sample reads to its last byte,
// the records hold what the drawings hold and store back to their very
// bytes, and damaged files fail with the archive error, leaking nothing.

#include "WallinTestSupport.h"

#include "jww/records/CDataBlock.h"
#include "jww/records/CDataEnko.h"
#include "jww/records/CDataList.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"
#include "jww/records/CDataSolid.h"
#include "jww/records/CDataTen.h"
#include "platform/Codepage.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace WallinTest;

namespace {

// QMap's operator[] inserts 0 for a class name not met before, so a count starts at 1 on the first
// record and classes that do not occur have no entry.
QMap<QString, int> ClassCounts(const CWallinert::RecordList& records)
{
    QMap<QString, int> counts;
    for (qsizetype i = 0; i < records.GetSize(); ++i) {
        ++counts[QLatin1String(records[i]->GetRuntimeClass()->m_lpszClassName)];
    }
    return counts;
}

// memcpy allows the odd positions that string lengths lead to. The value comes out in the byte
// order of the machine, so the file's little-endian words need a little-endian host. The caller
// must keep pos + 2 within the bytes.
std::uint16_t ShortAt(const QByteArray& bytes, qsizetype pos)
{
    std::uint16_t v = 0;
    std::memcpy(&v, bytes.constData() + pos, 2);
    return v;
}

// Length of a string read in the one-byte form.
qsizetype OneByteStringLength(const QString& text)
{
    // The length counts CP932 bytes, not characters. Below 255 it takes one byte, otherwise a 0xFF
    // byte and a 16-bit length: 10 bytes of text take 11 in the file, 300 take 303.
    const qsizetype n = Codepage::ToCp932(text).size();
    return (n < 255 ? 1 : 3) + n;
}

// Walks the record and block-definition lists of a sample over its bytes:
// each object's tag must stand where the walk expects it, and each line,
// arc, solid and insert (and, in UTF-16 files, each text) must store to the
// very bytes that follow its tag.
class ListWalk {
public:
    // Keeps a reference to the bytes, so the array must outlive the walk.
    ListWalk(const QByteArray& bytes, qsizetype start, bool unicodeTexts)
        : m_bytes(bytes), m_pos(start), m_unicodeTexts(unicodeTexts)
    {
    }

    // A list is a 16-bit count followed by its objects. A failed ASSERT in Object leaves just that
    // call, so the loop goes on from a wrong position and later mismatches may merely follow from
    // the first one.
    void List(const CWallinert::RecordList& records)
    {
        ASSERT_EQ(ShortAt(m_bytes, m_pos), records.GetSize());
        m_pos += 2;
        for (qsizetype i = 0; i < records.GetSize(); ++i) {
            Object(*records[i]);
        }
    }
    qsizetype Position() const { return m_pos; }
    int Compared() const { return m_compared; }

private:
    void Object(CData& record)
    {
        const char* name = record.GetRuntimeClass()->m_lpszClassName;
        // The archive spells a class name out once and refers back to it afterwards. A new class
        // has 0xFFFF, a schema word, the name's length and the name, so CDataSen takes 6 + 8 = 14
        // bytes. The schema word is passed over unchecked.
        if (!m_seen.contains(QLatin1String(name))) {
            m_seen.insert(QLatin1String(name));
            ASSERT_EQ(ShortAt(m_bytes, m_pos), 0xFFFF);
            ASSERT_EQ(m_bytes.mid(m_pos + 6, ShortAt(m_bytes, m_pos + 4)), QByteArray(name));
            m_pos += 6 + static_cast<qsizetype>(std::strlen(name));
        } else {
            // A class met before is a single word with the high bit set over its index; the index
            // itself is not compared.
            ASSERT_TRUE(ShortAt(m_bytes, m_pos) & 0x8000) << "at " << m_pos;
            m_pos += 2;
        }
        // A definition stores its own fields and then its member list. Emptying the copy's members
        // makes that list a bare zero count, whose two bytes are chopped off; what is left must
        // match the file. List then checks the real count and walks the members, which may bring
        // in new class tags.
        if (auto* definition = dynamic_cast<CDataList*>(&record)) {
            CDataList fields;
            fields.Copy(*definition);
            fields.m_members.RemoveAll();
            const QByteArray own = Stored([&fields](CArchive& ar) { fields.Serialize(ar); }).chopped(2);
            ASSERT_EQ(m_bytes.mid(m_pos, own.size()), own) << name << " at " << m_pos;
            m_pos += own.size();
            List(definition->m_members);
            return;
        }
        // Points are stepped over by size, not compared: the coded style takes 20 bytes more than
        // the others.
        if (auto* point = dynamic_cast<CDataTen*>(&record)) {
            m_pos += point->m_penStyle == CDataTen::kCodedStyle ? 55 : 35;
            return;
        }
        auto* text = dynamic_cast<CDataMoji*>(&record);
        if (text && !m_unicodeTexts) {
            // One-byte texts are also just stepped over: 83 fixed bytes and two strings, each with
            // its own length prefix. A 12-byte font name and a 4-byte text give 83 + 13 + 5 = 101.
            m_pos += 15 + 32 + 4 + 32 + OneByteStringLength(text->m_fontName) + OneByteStringLength(text->m_text);
            return;
        }
        const QByteArray stored = Stored([&record](CArchive& ar) { record.Serialize(ar); });
        // mid() stops at the end of the array, so a record running past it shows as a mismatch,
        // not as a read out of range. Hex keeps the failure message readable.
        ASSERT_EQ(m_bytes.mid(m_pos, stored.size()).toHex(' '), stored.toHex(' ')) << name << " at " << m_pos;
        m_pos += stored.size();
        ++m_compared;
    }

    const QByteArray& m_bytes;
    qsizetype m_pos;
    bool m_unicodeTexts;
    // Lives as long as the walk, not one list, because class names are shared by the whole
    // archive.
    QSet<QString> m_seen;
    int m_compared = 0;
};

// Where the record list starts: after magic, version and header.
qsizetype HeaderEnd(const QByteArray& bytes)
{
    // Loaded gives the number of bytes the reader left unread. The magic, the version and the
    // header must be taken in file order, as the version decides how the header is read.
    const qint64 left = Loaded(bytes, [](CArchive& ar) {
        char magic[8];
        ar.Read(magic, 8);
        std::int32_t version = 0;
        ar >> version;
        JwwHeader header;
        header.Load(ar, version);
    });
    return bytes.size() - left;
}

}  // namespace

TEST(JwwSampleTest, EverySampleReadsToItsLastByteAndStoresItsRecordsBack)
{
    const QStringList names = SampleNames();
    // Pins the number of samples, so a missing folder cannot let the loop pass with nothing read.
    ASSERT_EQ(names.size(), 24);
    int compared = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = SampleBytes(name);
        CWallinert converter;
        ASSERT_EQ(ReadJww(bytes, converter), 0);

        const qsizetype headerEnd = HeaderEnd(bytes);
        EXPECT_GE(headerEnd, 14470);
        EXPECT_LE(headerEnd, 16586);
        ListWalk walk(bytes, headerEnd, name.startsWith(QStringLiteral("ezjww_blk_")));
        walk.List(converter.GetRecordList());
        // List takes a RecordList, so the definitions are put into one. The same walk must go on
        // with them: a class named among the records is just referred to here.
        CWallinert::RecordList definitions;
        for (qsizetype i = 0; i < converter.GetBlockDefinitionList().GetSize(); ++i) {
            definitions.Add(converter.GetBlockDefinitionList()[i]);
        }
        walk.List(definitions);
        // Bytes 8 to 11 are the version, here 0x2BC = 700. Such files end with a 4-byte image
        // count that the walk does not read.
        const bool withImageCount = bytes.mid(8, 4) == Hex("BC 02 00 00");
        EXPECT_EQ(walk.Position() + (withImageCount ? 4 : 0), bytes.size());
        compared += walk.Compared();
    }
    // Guards against a walk that steps over records without comparing them.
    EXPECT_GT(compared, 10000);
}

TEST(JwwSampleTest, MansionPlanHoldsItsRecords)
{
    CWallinert converter;
    ASSERT_EQ(ReadJww(SampleBytes(QStringLiteral("ezjww_A_mansion_heimen_rei.jww")), converter), 0);
    const QMap<QString, int> counts = ClassCounts(converter.GetRecordList());
    const QMap<QString, int> expected{{QStringLiteral("CDataSen"), 1394}, {QStringLiteral("CDataEnko"), 215},
                                      {QStringLiteral("CDataSolid"), 79}, {QStringLiteral("CDataMoji"), 56},
                                      {QStringLiteral("CDataTen"), 10}};
    // Comparing whole maps also fails on a class that is not expected.
    EXPECT_EQ(counts, expected);
    for (qsizetype i = 0; i < converter.GetRecordList().GetSize(); ++i) {
        if (auto* solid = dynamic_cast<const CDataSolid*>(converter.GetRecordList()[i])) {
            EXPECT_EQ(solid->m_penColor, CDataSolid::kRgbPenColor);
        }
    }
    EXPECT_EQ(converter.GetJwwHeader().memo.left(5), QStringLiteral("マンション"));
}

TEST(JwwSampleTest, TwoBlocksHoldInsertsTextsAndDefinitions)
{
    const QByteArray bytes = SampleBytes(QStringLiteral("ezjww_blk_2blocks.jww"));
    // The first four bytes are the little-endian time 0x6A850F12 expected below; FF FE FF marks a
    // UTF-16 string and 0x16 is its length, the 22 characters of the first definition's name.
    ASSERT_EQ(bytes.mid(17653, 8), Hex("12 0F 85 6A FF FE FF 16"));
    CWallinert converter;
    ASSERT_EQ(ReadJww(bytes, converter), 0);
    const QMap<QString, int> counts = ClassCounts(converter.GetRecordList());
    EXPECT_EQ(counts.value(QStringLiteral("CDataBlock")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("CDataMoji")), 6);

    const CWallinert::BlockDefinitionList& definitions = converter.GetBlockDefinitionList();
    ASSERT_EQ(definitions.GetSize(), 2);
    EXPECT_EQ(definitions[0]->m_number, 0);
    EXPECT_EQ(definitions[0]->m_name, QStringLiteral("2lines@@SfigorgFlag@@4"));
    EXPECT_EQ(definitions[0]->m_time, 0x6A850F12LL);
    EXPECT_EQ(definitions[1]->m_number, 1);
    EXPECT_EQ(definitions[1]->m_name, QStringLiteral("2circles@@SfigorgFlag@@4"));
    EXPECT_EQ(definitions[0]->m_members.GetSize(), 2);
    EXPECT_EQ(definitions[1]->m_members.GetSize(), 2);
    EXPECT_NE(dynamic_cast<CDataEnko*>(definitions[1]->m_members[0]), nullptr);
}

TEST(JwwSampleTest, DamagedFilesFailWithTheArchiveError)
{
    const QByteArray test2 = SampleBytes(QStringLiteral("ezjww_Test2.jww"));
    const QByteArray blocks = SampleBytes(QStringLiteral("ezjww_blk_2blocks.jww"));
    ASSERT_FALSE(test2.isEmpty());
    QByteArray badMagic = test2;
    // Writing detaches the copy, so test2 keeps its magic for the case that halves it.
    badMagic[6] = 'A';
    struct Case {
        const char* what;
        QByteArray bytes;
        CArchiveException::Cause cause;
    };
    const Case cases[] = {
        {"magic", badMagic, CArchiveException::genericException},
        {"half", test2.left(test2.size() / 2), CArchiveException::endOfFile},
        {"second definition", blocks.left(17950), CArchiveException::endOfFile},
        {"last byte", blocks.chopped(1), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFailure(c.bytes), c.cause) << c.what;
    }
}

TEST(JwwSampleTest, RandomDamagesReadOrFail)
{
    // The fixed seed and plain remainders give the same damages on each run; the standard's
    // distributions could differ between libraries.
    std::mt19937 random(20261216);
    for (const char* name : {"ezjww_Test2.jww", "ezjww_blk_2blocks.jww"}) {
        const QByteArray original = SampleBytes(QLatin1String(name));
        ASSERT_FALSE(original.isEmpty());
        for (int round = 0; round < 1000; ++round) {
            QByteArray damaged = original;
            // Mostly a few bytes in the lists, where the structure is; some in the header.
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                const bool inLists = random() % 4 != 0;
                // Three changes in four fall into the last 5000 bytes, so a sample must be longer
                // than that.
                const qsizetype from = inLists ? damaged.size() - 5000 : 0;
                const qsizetype pos = from + static_cast<qsizetype>(random() % static_cast<unsigned>(damaged.size() - from));
                // One byte in four becomes 0xFF, the value that opens new class tags and long
                // string lengths.
                damaged[pos] = static_cast<char>(random() % 4 == 0 ? 0xFF : random());
            }
            if (random() % 8 == 0) {
                damaged.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(damaged.size())));
            }
            try {
                CWallinert converter;
                // The result is ignored, as a damaged file may still read. Any exception other
                // than the archive's escapes and fails the test.
                ReadJww(damaged, converter);
            } catch (const CArchiveException&) {
            }
        }
    }
}
