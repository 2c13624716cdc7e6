// The version-information file: its bytes, the round trip with and without
// the cabinet tail, and every malformed form refused without a throw.

#include "update/AppInfoFile.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

// Pins the byte layout that AppInfoFile::Write produces and checks that Parse reads the same
// values back. Sample and SampleFacts supply one fixed set of information and cabinet facts, so
// the tests can compare whole values and cut or patch the bytes at known offsets. The tail is a
// 4-byte length and a 32-byte digest, 36 bytes in all, which a 64-byte signature may follow.
CVrdAppInfo Sample()
{
    CVrdAppInfo info;
    info.SetVrdAppInformation(QStringLiteral("Tavrel"), QStringLiteral("Wendmoor"), QStringLiteral("wendmoor"),
                              0x000B0002, 0x000F0002);
    return info;
}

UpdateCabinetFacts SampleFacts()
{
    return {1500, QCryptographicHash::hash("cabinet", QCryptographicHash::Sha256), {}};
}

TEST(AppInfoFile, StartsWithTheMagicAsAWideString)
{
    const QByteArray bytes = AppInfoFile::Write(Sample());
    // The magic has 27 UTF-16 units, hence the count byte 0x1B and the 27 * 2 = 54 bytes after the
    // 4-byte prefix. Viewing the literal as raw bytes takes the machine's own byte order.
    const QByteArray magic = QByteArray::fromRawData(reinterpret_cast<const char*>(u"#CREATE_INFORMATION_EDITOR#"), 27 * 2);
    EXPECT_EQ(bytes.left(4), QByteArray("\xFF\xFE\xFF\x1B", 4));
    EXPECT_EQ(bytes.mid(4, 54), magic);
}

TEST(AppInfoFile, RoundTripsWithAndWithoutTheTail)
{
    CVrdAppInfo info;
    // Starting from junk values shows that Parse resets the facts when the file has no tail,
    // instead of leaving them as they were.
    UpdateCabinetFacts facts{7, QByteArray(32, 'x'), {}};
    ASSERT_EQ(AppInfoFile::Parse(AppInfoFile::Write(Sample()), info, &facts), AppInfoFile::Outcome::read);
    EXPECT_TRUE(info == Sample());
    EXPECT_EQ(facts.length, 0u);

    const UpdateCabinetFacts written = SampleFacts();
    const QByteArray withTail = AppInfoFile::Write(Sample(), &written);
    EXPECT_EQ(withTail.size(), AppInfoFile::Write(Sample()).size() + AppInfoFile::kTailBytes);
    ASSERT_EQ(AppInfoFile::Parse(withTail, info, &facts), AppInfoFile::Outcome::read);
    EXPECT_TRUE(info == Sample());
    EXPECT_EQ(facts, written);

    // The signature follows the digest; what came before reads as it did.
    UpdateCabinetFacts signedFacts = SampleFacts();
    signedFacts.signature = QByteArray(AppInfoFile::kSignatureBytes, 's');
    const QByteArray withSignature = AppInfoFile::Write(Sample(), &signedFacts);
    EXPECT_TRUE(withSignature.startsWith(withTail));
    EXPECT_EQ(withSignature.size(), withTail.size() + AppInfoFile::kSignatureBytes);
    ASSERT_EQ(AppInfoFile::Parse(withSignature, info, &facts), AppInfoFile::Outcome::read);
    EXPECT_EQ(facts, signedFacts);
}

// The cuts are made in a file without a tail, because a file with one has a shorter prefix that is
// itself complete and valid.
TEST(AppInfoFile, EveryShorterPrefixIsMalformed)
{
    const QByteArray bytes = AppInfoFile::Write(Sample());
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        CVrdAppInfo info = Sample();
        EXPECT_EQ(AppInfoFile::Parse(bytes.left(length), info), AppInfoFile::Outcome::malformed);
    }
}

TEST(AppInfoFile, HostileFormsAreRefused)
{
    const UpdateCabinetFacts facts = SampleFacts();
    const QByteArray plain = AppInfoFile::Write(Sample());
    const QByteArray withTail = AppInfoFile::Write(Sample(), &facts);
    QByteArray zeroLength = withTail;
    zeroLength.replace(plain.size(), 4, QByteArray(4, '\0'));
    struct Case {
        const char* name;
        QByteArray bytes;
        AppInfoFile::Outcome outcome;
    };
    // The first entry uses the widening count: 0xFF defers to a 16-bit count, and 0xFFFF there
    // defers to a 32-bit one, here 0x7FFFFFFF with only 64 bytes behind it. The wrong magic is a
    // well-formed string of one character, joined to the plain file from offset 58 (4 + 54), where
    // the real magic ends.
    const Case cases[] = {
        {"string claiming 0x7FFFFFFF characters",
         QByteArray("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10) + QByteArray(64, 'a'), AppInfoFile::Outcome::malformed},
        {"tail of 35 bytes", withTail.chopped(1), AppInfoFile::Outcome::malformed},
        {"tail of 37 bytes", withTail + 'x', AppInfoFile::Outcome::malformed},
        {"signature of 63 bytes", withTail + QByteArray(63, 's'), AppInfoFile::Outcome::malformed},
        {"signature of 65 bytes", withTail + QByteArray(65, 's'), AppInfoFile::Outcome::malformed},
        {"tail of 1 byte", plain + 'x', AppInfoFile::Outcome::malformed},
        {"cabinet of length 0", zeroLength, AppInfoFile::Outcome::malformed},
        {"over 64 KiB", plain + QByteArray(AppInfoFile::kMaxFileBytes, 'x'), AppInfoFile::Outcome::malformed},
        {"wrong magic", QByteArray("\xFF\xFE\xFF\x01#\0", 6) + plain.mid(58), AppInfoFile::Outcome::wrongMagic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVrdAppInfo info = Sample();
        // A name that none of the inputs carries makes even a partial write to info visible in the
        // comparison below.
        info.RenameProductName(QStringLiteral("Before"));
        const CVrdAppInfo before = info;
        UpdateCabinetFacts kept = facts;
        EXPECT_EQ(AppInfoFile::Parse(c.bytes, info, &kept), c.outcome);
        EXPECT_TRUE(info == before);
        EXPECT_EQ(kept, facts);
    }
}

}  // namespace
