/*
 * Writes and reads settings by section and entry name. The free functions go to the current store:
 * a MemoryProfile for as long as one lives, or the INI file after Install(nullptr). Entries are
 * kept as text, so a value written as one kind can be read as another, and the numeric getters
 * parse what they find. The store, the application name and the QSettings path are shared by the
 * whole process, so each test sets up what it needs before its first write.
 */
#include "platform/Profile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

using namespace Profile;

namespace {

const QString kSection = QStringLiteral("String Style");

}  // namespace

TEST(Profile, MemoryProfileKeepsEachKindOfValueUntilItEnds)
{
    {
        // Building the object makes it the target of the free functions below; they are not given
        // it as an argument.
        MemoryProfile profile;
        WriteProfileInt(kSection, QStringLiteral("Direct"), 2);
        WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Background0"), 0xBFBFBF);
        WriteProfileDouble(kSection, QStringLiteral("Height"), 249.5);
        WriteProfileString(kSection, QStringLiteral("FontFaceName"), QStringLiteral("ＭＳ ゴシック"));
        WriteProfileSwitch(kSection, QStringLiteral("Italic"), true);
        WriteProfileSwitch(kSection, QStringLiteral("Weight"), false);

        // The defaults passed to these getters differ from the stored values, so falling back to a
        // default cannot pass for a successful read.
        EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Direct"), 1), 2);
        EXPECT_EQ(GetProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Background0"), 0), 0xBFBFBF);
        EXPECT_EQ(GetProfileDouble(kSection, QStringLiteral("Height"), 5.0), 249.5);
        EXPECT_EQ(GetProfileString(kSection, QStringLiteral("FontFaceName")), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_TRUE(GetProfileSwitch(kSection, QStringLiteral("Italic"), false));
        EXPECT_FALSE(GetProfileSwitch(kSection, QStringLiteral("Weight"), true));
        // The same entry name in another section is another entry.
        EXPECT_EQ(GetProfileInt(QStringLiteral("Measure Style"), QStringLiteral("Direct"), 7), 7);
    }
    // A second profile starts empty; what the first one held went with it.
    MemoryProfile fresh;
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Direct"), 1), 1);
}

TEST(Profile, DecimalsAreWrittenAsSixDecimalsInTheCLocale)
{
    MemoryProfile profile;
    // Six decimals are kept, so 0.0000004 is stored as zero and cannot be read back. 1e20 is
    // written out in full, without an exponent.
    const std::pair<double, const char*> cases[] = {
        {249.5, "249.500000"},   {1000.0, "1000.000000"}, {0.0005, "0.000500"},   {-1.25, "-1.250000"},
        {0.0000004, "0.000000"}, {2.0000005, "2.000001"}, {1e20, "100000000000000000000.000000"},
    };
    for (const auto& [value, text] : cases) {
        WriteProfileDouble(kSection, QStringLiteral("Height"), value);
        EXPECT_EQ(GetProfileString(kSection, QStringLiteral("Height")), QLatin1String(text)) << value;
    }
}

TEST(Profile, TextIsReadAsItsLeadingNumber)
{
    MemoryProfile profile;
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    // Text that is present but holds no number reads as 0, not as the default of 42. The two
    // getters stop at different places: "+3e2" is 3 as an int and 300 as a double. 99999999999 is
    // held at INT_MAX as an int but keeps its value as a double.
    const Case cases[] = {
        {"249.5", 249, 249.5},      {"abc", 0, 0.0},           {"", 0, 0.0},
        {"  -12.75mm", -12, -12.75}, {"+3e2", 3, 300.0},        {"５", 0, 0.0},   // full-width digits are no number
        {"99999999999", INT_MAX, 99999999999.0},                 {"-99999999999", INT_MIN, -99999999999.0},
        {"1,5", 1, 1.0},   // the C locale's decimal point only
    };
    for (const Case& c : cases) {
        WriteProfileString(kSection, QStringLiteral("Value"), QString::fromUtf8(c.text));
        EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Value"), 42), c.asInt) << c.text;
        EXPECT_EQ(GetProfileDouble(kSection, QStringLiteral("Value"), 42.0), c.asDouble) << c.text;
    }
    // The default is for an entry that does not exist, and it comes back unchanged.
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Absent"), 42), 42);
    EXPECT_EQ(GetProfileDouble(kSection, QStringLiteral("Absent"), 42.5), 42.5);
}

TEST(Profile, SwitchDiffersFromItsDefaultOnlyForTheExactOppositeText)
{
    MemoryProfile profile;
    struct Case {
        const char* text;   // null: the entry is absent
        bool offByDefault;
        bool onByDefault;
    };
    // "ON" and "OFF" count in exactly this spelling. Other text, such as "on" or "1", acts like an
    // absent entry and gives the caller's default, so the two expected columns differ for it.
    const Case cases[] = {
        {nullptr, false, true}, {"ON", true, true}, {"OFF", false, false}, {"on", false, true}, {"1", false, true},
    };
    for (const Case& c : cases) {
        if (c.text == nullptr) {
            // This row comes first, when nothing has been written yet, so removing an entry that
            // does not exist has to work as well.
            profile.Remove(kSection, QStringLiteral("Italic"));
        } else {
            WriteProfileString(kSection, QStringLiteral("Italic"), QLatin1String(c.text));
        }
        EXPECT_EQ(GetProfileSwitch(kSection, QStringLiteral("Italic"), false), c.offByDefault) << c.text;
        EXPECT_EQ(GetProfileSwitch(kSection, QStringLiteral("Italic"), true), c.onByDefault) << c.text;
    }
}

TEST(Profile, EmptyTextIsAnEntryAndRemovingItBringsBackTheDefault)
{
    MemoryProfile profile;
    // A null QString is written. It compares equal to an empty one, so the check below holds
    // whichever of the two comes back.
    WriteProfileString(kSection, QStringLiteral("ColorName"), QString());
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("ColorName"), QStringLiteral("黒")), QString());
    // Removing is done through the MemoryProfile itself, while reads and writes use the free
    // functions.
    profile.Remove(kSection, QStringLiteral("ColorName"));
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("ColorName"), QStringLiteral("黒")), QStringLiteral("黒"));
}

TEST(Profile, SettingsFileKeepsValuesAndJapaneseTextAcrossReads)
{
    // Points the INI file of the default backend into a temporary folder so
    // that the user's own configuration is never read or written.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // QSettings objects that already exist keep their path, so this has to come before the backend
    // opens its file.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    Install(nullptr);

    const QString firstString = QStringLiteral("ここに文字を入力してください。");
    WriteProfileInt(QStringLiteral("Grid Style"), QStringLiteral("PitchX"), 1000);
    WriteProfileDouble(QStringLiteral("PenDefaultStyle"), QStringLiteral("ArrowMag"), 50.0);
    WriteProfileString(kSection, QStringLiteral("FirstString"), firstString);
    // An empty value must survive the file as an entry; the read further down would otherwise give
    // its default.
    WriteProfileString(kSection, QStringLiteral("ColorName"), QString());
    WriteProfileSwitch(QStringLiteral("Grid Style"), QStringLiteral("GridView"), false);

    // QSettings puts the file into a folder named after the organisation and names it after the
    // application.
    const QString iniPath = folder.path() + QStringLiteral("/Tavrel Inc./Pondera.ini");
    QFile ini(iniPath);
    // The file is read by hand right after the writes, with no sync in between, so the values must
    // already have reached the disk.
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << iniPath.toStdString();
    const QByteArray bytes = ini.readAll();
    // The Japanese text has to stand in the file as plain UTF-8, not as escape sequences.
    EXPECT_TRUE(bytes.contains(firstString.toUtf8())) << bytes.constData();
    EXPECT_TRUE(bytes.contains("ArrowMag=50.000000")) << bytes.constData();

    // A second settings object reads the file written by the first.
    QSettings reader(iniPath, QSettings::IniFormat);
    // The integer arrives as the text "1000", in the form section/entry that QSettings uses for
    // keys.
    EXPECT_EQ(reader.value(QStringLiteral("Grid Style/PitchX")).toString(), QStringLiteral("1000"));

    EXPECT_EQ(GetProfileInt(QStringLiteral("Grid Style"), QStringLiteral("PitchX"), 0), 1000);
    EXPECT_EQ(GetProfileDouble(QStringLiteral("PenDefaultStyle"), QStringLiteral("ArrowMag"), 0.0), 50.0);
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("FirstString")), firstString);
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("ColorName"), QStringLiteral("黒")), QString());
    // False was stored and true is the default, so this result can come from the file alone.
    EXPECT_FALSE(GetProfileSwitch(QStringLiteral("Grid Style"), QStringLiteral("GridView"), true));
    EXPECT_EQ(GetProfileInt(QStringLiteral("Grid Style"), QStringLiteral("Absent"), 7), 7);
}

TEST(Profile, ApplicationNameChoosesTheSettingsFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    Install(nullptr);
    // The name is kept because it is shared by the process and later tests expect the usual
    // settings file.
    const QString before = ApplicationName();
    SetApplicationName(QStringLiteral("Selbrook"));
    WriteProfileInt(QStringLiteral("AppInfo"), QStringLiteral("RestCount"), 1);
    // Put back before the checks, so that the last read below goes to the usual application's file
    // again.
    SetApplicationName(before);

    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/Tavrel Inc./Selbrook.ini")));
    // The single write went to the other name's file and left none behind under the usual name.
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/Tavrel Inc./") + before + QStringLiteral(".ini")));
    // The 1 was stored under the other name, so here the entry is absent and the default of 0
    // comes back.
    EXPECT_EQ(GetProfileInt(QStringLiteral("AppInfo"), QStringLiteral("RestCount"), 0), 0);
}
