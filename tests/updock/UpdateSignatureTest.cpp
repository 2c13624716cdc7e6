// The program takes only a well-formed key, and a signature verifies only
// for the very bytes that the publisher's key signed.

#include "tests/updock/UpdateTestSupport.h"
#include "update/UpdateSignature.h"

#include <QCryptographicHash>

namespace {

TEST(UpdateSignature, OnlySixtyFourHexDigitsInstallAKey)
{
    // The column accepted is the return value and installed is the state afterwards. They differ
    // for empty text, which is a valid call that removes the key. Hex digits may be in either
    // case, and a space or a letter past f refuses the whole text.
    const struct {
        QByteArray text;
        bool accepted;
        bool installed;
    } cases[] = {
        {QByteArray(), true, false},
        {QByteArray(64, 'a'), true, true},
        {QByteArray(64, 'F'), true, true},
        {QByteArray(63, 'a'), false, false},
        {QByteArray(65, 'a'), false, false},
        {QByteArray(62, 'a') + "zz", false, false},
        {QByteArray(62, 'a') + " a", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each case begins with a key in place, so a missing key afterwards shows that the call
        // removed it.
        EXPECT_TRUE(UpdateSignature::InstallPublicKey(QByteArray(64, '1')));
        EXPECT_EQ(UpdateSignature::InstallPublicKey(c.text), c.accepted);
        EXPECT_EQ(UpdateSignature::HasPublicKey(), c.installed);   // a bad key leaves none, not the old one
    }
    // The installed key is shared by the whole process, so none is left behind for later tests.
    UpdateSignature::InstallPublicKey({});
}

TEST(UpdateSignature, VerifiesOnlyTheSignedBytesWithTheInstalledKey)
{
    const TestUpdateKey key;
    const UpdateCabinetFacts facts{1500, QCryptographicHash::hash("cabinet", QCryptographicHash::Sha256), {}};
    const QByteArray message = UpdateSignature::SignedBytes(facts, 0x00140002, 0x00150002);
    // The 52 signed bytes are the context, the cabinet's size, its SHA-256 hash and the two
    // versions.
    ASSERT_EQ(message.size(), 8 + 4 + 32 + 4 + 4);
    EXPECT_TRUE(message.startsWith(UpdateSignature::kContext));
    const QByteArray signature = key.Sign(message);
    EXPECT_TRUE(UpdateSignature::Verify(message, signature));

    QByteArray otherFileVersion = message;
    // The file version takes the last four bytes, low byte first: 0x00150002 is stored as 02 00 15
    // 00, and changing the 02 to 03 gives 0x00150003. The next check confirms that this is a real
    // message for another version.
    otherFileVersion[otherFileVersion.size() - 4] = 0x03;
    EXPECT_EQ(otherFileVersion, UpdateSignature::SignedBytes(facts, 0x00140002, 0x00150003));
    EXPECT_FALSE(UpdateSignature::Verify(otherFileVersion, signature));
    // A signature one byte short or long is refused, as is one of full length that is all zeros.
    EXPECT_FALSE(UpdateSignature::Verify(message, signature.chopped(1)));
    EXPECT_FALSE(UpdateSignature::Verify(message, signature + 'x'));
    EXPECT_FALSE(UpdateSignature::Verify(message, QByteArray(64, '\0')));
    {
        // Its constructor replaces the installed key. Its destructor at the end of the block
        // removes the key and does not bring back the first one, although that object still
        // exists.
        const TestUpdateKey other;   // installed instead
        EXPECT_FALSE(UpdateSignature::Verify(message, signature));
    }
    EXPECT_FALSE(UpdateSignature::Verify(message, signature));   // no key at all
}

}  // namespace
