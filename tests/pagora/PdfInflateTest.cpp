/*
 * Checks PdfInflate::Inflate by packing known bytes with the fixture's Deflate and comparing the
 * result code and the output. One test covers data that grows hugely, the other a table of limits
 * and damaged inputs.
 */
#include "pdf/reader/PdfInflate.h"

#include "PdfFixture.h"

#include <gtest/gtest.h>

using PdfInflate::Result;

TEST(PdfInflate, OutputGrowsWithTheDataFarPastTenTimesTheInput)
{
    const QByteArray plain(5 * 1024 * 1024, 'x');
    const QByteArray packed = PdfFixture::Deflate(plain);
    // Guards the premise: 5 MiB of one letter must pack to under 1/500 of its size, or the growth
    // would go untested.
    ASSERT_LT(packed.size() * 500, plain.size());
    QByteArray out;
    EXPECT_EQ(PdfInflate::Inflate(packed.constData(), packed.size(), out), Result::Complete);
    EXPECT_EQ(out, plain);
}

TEST(PdfInflate, ResultsAtTheLimitAndOnDamage)
{
    const QByteArray plain = QByteArray("0123456789").repeated(100);
    const QByteArray packed = PdfFixture::Deflate(plain);
    struct Case {
        const char* name;
        QByteArray input;
        qsizetype limit;
        Result result;
        // -1 where the size is not fixed; the output must then be a prefix of plain.
        qsizetype size;
    };
    const Case cases[] = {
        {"exactly at the limit", packed, plain.size(), Result::Complete, plain.size()},
        {"one byte over the limit", packed, plain.size() - 1, Result::TooLarge, 0},
        {"cut input keeps what it gave", packed.left(packed.size() / 2), 1 << 20, Result::Truncated, -1},
        {"bytes after the stream are ignored", packed + "garbage", 1 << 20, Result::Complete, plain.size()},
        {"not zlib", QByteArray("not a zlib stream"), 1 << 20, Result::Corrupt, 0},
        {"empty", QByteArray(), 1 << 20, Result::Truncated, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray out;
        EXPECT_EQ(PdfInflate::Inflate(c.input.constData(), c.input.size(), out, c.limit), c.result);
        if (c.size >= 0) {
            EXPECT_EQ(out.size(), c.size);
        } else {
            EXPECT_TRUE(plain.startsWith(out));
        }
    }
}
