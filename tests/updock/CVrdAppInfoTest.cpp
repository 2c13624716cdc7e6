// Version information: packing, the version text, the rules of the change
// operations, and reading the information stamped into a built program.

#include "update/CVrdAppInfo.h"

#include "platform/CException.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens the protected conversion to the tests.
class VersionText : public CVrdAppInfo {
public:
    using CVrdAppInfo::VersionStringToNumber;
};

// The filled object that the tests start from. Both versions are 0x000A0002: the low word 2 is the
// major number and the high word 0x000A is the second number, 10.
CVrdAppInfo Complete()
{
    CVrdAppInfo info;
    info.SetVrdAppInformation(QStringLiteral("Tavrel"), QStringLiteral("Wendmoor"), QStringLiteral("wendmoor"),
                              0x000A0002, 0x000A0002);
    return info;
}

TEST(CVrdAppInfo, VersionTextGivesMajorAndSecondNumber)
{
    struct Case {
        const char* text;
        int major;
        int second;
    };
    const Case cases[] = {
        {"3.0.0.1", 3, 0}, {"2.1.0.1", 2, 10}, {"1.2.3", 1, 23}, {"1..2.3", 1, 23},
        {".1.2.3.", 1, 23}, {" 7.x.4", 7, 4}, {"2.1.5.0", 2, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -1, so an output that was never written shows up as a failure.
        int major = -1;
        int second = -1;
        EXPECT_TRUE(VersionText::VersionStringToNumber(QString::fromLatin1(c.text), major, second));
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(second, c.second);
    }
}

TEST(CVrdAppInfo, VersionTextOfFewerThanThreeNumbersRaisesInvalidArgument)
{
    int major = -1;
    int second = -1;
    EXPECT_THROW(VersionText::VersionStringToNumber(QStringLiteral("5.7"), major, second), CInvalidArgException);
    EXPECT_EQ(major, 5);   // the first number was taken before the count was known
    EXPECT_EQ(second, -1);
    EXPECT_THROW(VersionText::VersionStringToNumber(QStringLiteral("..."), major, second), CInvalidArgException);
    // The calls above may leave a number in major, so it is set back before the check that null
    // text leaves it alone.
    major = -1;
    // Null text is answered with false, unlike "...", which has text but no numbers and therefore
    // throws.
    EXPECT_FALSE(VersionText::VersionStringToNumber(QString(), major, second));
    EXPECT_EQ(major, -1);
}

TEST(CVrdAppInfo, PackedVersionsSplitIntoSignedWords)
{
    CVrdAppInfo info = Complete();
    // Major 1 goes into the low word and second 0 into the high word, which packs to 0x00000001.
    ASSERT_TRUE(info.ChangeProductVersion(1, 0));
    EXPECT_EQ(info.GetProductVersion(), 0x00000001u);
    // Each half is read back as a signed 16-bit value: the low word 0x8002 is 32770 - 65536 =
    // -32766, and the high word 0xFFFF is -1.
    ASSERT_TRUE(info.ChangeOrgFileVersion(0xFFFF8002u));
    EXPECT_EQ(info.GetPrimaryNumberFileVer(), -32766);
    EXPECT_EQ(info.GetSecondaryNumberFileVer(), -1);
    // The product version still reads 1 and 0, so changing the file version leaves it untouched.
    EXPECT_EQ(info.GetPrimaryNumberProdVer(), 1);
    EXPECT_EQ(info.GetSecondaryNumberProdVer(), 0);
}

TEST(CVrdAppInfo, ChangesApplyOnlyToCompleteInformationAndValidValues)
{
    // A default object holds no information, so even valid new values are refused and nothing is
    // stored.
    CVrdAppInfo empty;
    EXPECT_FALSE(empty.RenameProductName(QStringLiteral("Wendmoor")));
    EXPECT_TRUE(empty.GetProductName().isEmpty());
    EXPECT_FALSE(empty.ChangeProductVersion(1, 0));

    CVrdAppInfo info = Complete();
    const CVrdAppInfo before = info;
    // Four refusals in a row: a null name, a major number of 0, a negative second number and a
    // packed version of 0. A single comparison afterwards proves that none of them changed the
    // object in part.
    EXPECT_FALSE(info.RenameCompanyName(QString()));
    EXPECT_FALSE(info.ChangeProductVersion(0, 5));
    EXPECT_FALSE(info.ChangeProductVersion(2, -1));
    EXPECT_FALSE(info.ChangeOrgFileVersion(DWORD{0}));
    EXPECT_TRUE(info == before);
    // The original file name takes part in the comparison, so this one accepted change makes the
    // objects differ.
    EXPECT_TRUE(info.RenameOrgFileName(QStringLiteral("other")));
    EXPECT_TRUE(info != before);
}

TEST(CVrdAppInfo, EmptyObjectsAreEqualAndIncomplete)
{
    // Emptying a filled object has to bring it back to the state of a new one, with no field left
    // over.
    CVrdAppInfo cleared = Complete();
    cleared.SetVrdAppInfoEmpty();
    EXPECT_TRUE(CVrdAppInfo().Equals(cleared));
    EXPECT_TRUE(cleared.IsInfoEmpty());
    EXPECT_FALSE(Complete().IsDataEmpty());
    // Names compare with regard to case: "wendmoor" and "Wendmoor" are different products.
    CVrdAppInfo caseDiffers = Complete();
    caseDiffers.RenameProductName(QStringLiteral("wendmoor"));
    EXPECT_FALSE(caseDiffers.Equals(Complete()));
}

TEST(CVrdAppInfo, StampedProgramGivesItsInformation)
{
    CVrdAppInfo info;
    ASSERT_TRUE(info.ReadVrdAppInformation(QStringLiteral(STAMPED_WENDMOOR)));
    EXPECT_EQ(info.GetCompanyName(), QStringLiteral("Tavrel"));
    EXPECT_EQ(info.GetProductName(), QStringLiteral("Wendmoor"));
    EXPECT_EQ(info.GetOrgFileName(), QStringLiteral("wendmoor"));
    EXPECT_EQ(info.GetProductVersion(), 0x000A0002u);
    EXPECT_EQ(info.GetOrgFileVersion(), 0x000A0002u);

    // The same object is read into again, so the second program's values must replace the first.
    // The file version becomes 0x000F0002, which is 2 and 15, while the product version stays at 2
    // and 10.
    ASSERT_TRUE(info.ReadVrdAppInformation(QStringLiteral(STAMPED_FILE_VERSION)));
    EXPECT_EQ(info.GetProductVersion(), 0x000A0002u);
    EXPECT_EQ(info.GetOrgFileVersion(), 0x000F0002u);
}

TEST(CVrdAppInfo, ProgramWithoutUsableStampReadsFalse)
{
    QTemporaryDir folder;
    const QString notElf = folder.filePath(QStringLiteral("text"));
    QFile text(notElf);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The text looks like a stamped block but has no ELF file around it, so the read has to fail
    // on the container.
    text.write("041104b0\nCompanyName=Tavrel\n");
    text.close();
    const char* paths[] = {STAMPED_SHORT_VERSION, "/proc/self/exe", "", "/nonexistent/wendmoor"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        CVrdAppInfo info = Complete();
        // The version conversion can throw CInvalidArgException, as tested above; a read has to
        // answer false and let no exception reach its caller.
        EXPECT_NO_THROW(EXPECT_FALSE(info.ReadVrdAppInformation(QString::fromLocal8Bit(path))));
        EXPECT_EQ(info.GetProductVersion(), 0x000A0002u);   // the versions keep their old values
    }
    CVrdAppInfo info;
    EXPECT_FALSE(info.ReadVrdAppInformation(notElf));
}

}  // namespace
