// The dimension style of the profile and the value texts of the dimension
// tools: the unit, rounding, places and thousands separators, with the
// limits a hand-edited profile can reach.
#include "core/draw_tools/CMeasureDraw.h"

#include "core/document/StartupTables.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <optional>

// The protected style reading and formatting, opened for the tests.
class MeasureStyleProbe : public CMeasureDraw {
public:
    using CMeasureDraw::ConvertValueToString;
    using CMeasureDraw::InitializeElement;
    using CMeasureDraw::MeasureFontCode;
    using CMeasureDraw::SetMeasureValue;

    // Returns what ConvertValueToString writes into its output parameter, so a check fits in one
    // expression. The kind defaults to length, the kind the unit divides; an angle must be asked
    // for explicitly.
    QString Text(double value, ValueKind kind = ValueKind::length) const
    {
        QString text;
        ConvertValueToString(value, text, kind);
        return text;
    }
};

namespace {
// Must equal the section InitializeElement reads; otherwise the written values would go unnoticed
// and the tests would see the default style.
const QString kMeasureStyleSection = QStringLiteral("Measure Style");
}  // namespace

// GoogleTest builds a new fixture for each test. The members are constructed in declaration order
// before the constructor body, so the code tables are filled with the guard and the memory profile
// already in place, and the probe is destroyed first. A test sets up the profile and then calls
// InitializeElement, which loads the style into the probe.
class MeasureStyleTest : public ::testing::Test {
protected:
    MeasureStyleTest() { StartupTables::InitializeCodeTables(); }

    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MeasureStyleProbe m_probe;
};

TEST_F(MeasureStyleTest, ValuesFormatWithUnitRoundingPlacesAndSeparators)
{
    // An empty places means the key is absent, not zero. Units 1 divides a length by 10 (120 gives
    // 12.000) and 2 by 1000 (1500 gives 1.500). Round state 1 rounds to nearest (12.5 gives 13), 2
    // down (12.9 gives 12) and 3 up (12.1 gives 13).
    struct Case {
        double value;
        std::optional<int> places;
        int units;
        int roundState;
        bool comma;
        const char* text;
    };
    // Rounding comes before grouping: 999.96 at one place becomes 1000.0 and so gains a separator.
    // Values of 3000000000 exceed a 32-bit signed integer and must still print in full. Places of
    // -1 act like 0, and 40 is cut to nine decimals.
    const Case cases[] = {
        {2, {}, 0, 1, false, "2.000"},
        {1234567.8, 1, 0, 1, true, "1,234,567.8"},
        {999.96, 1, 0, 1, true, "1,000.0"},
        {1500, {}, 2, 1, false, "1.500"},
        {120, {}, 1, 1, false, "12.000"},
        {12.9, 0, 0, 2, false, "12"},
        {12.1, 0, 0, 3, false, "13"},
        {0.4, 0, 0, 1, false, "0"},
        {12.5, 0, 0, 1, false, "13"},
        {0.05, 2, 0, 1, true, "0.05"},
        {3000000, {}, 0, 1, false, "3000000.000"},
        {3000000, {}, 0, 1, true, "3,000,000.000"},
        {3000000000.0, 0, 0, 1, false, "3000000000"},
        {3000000000.0, 0, 0, 1, true, "3,000,000,000"},
        {1000, 0, 0, 1, true, "1,000"},
        {2, -1, 0, 1, false, "2"},
        {2, 40, 0, 1, false, "2.000000000"},
        {2, 40, 0, 1, true, "2.000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.places) {
            Profile::WriteProfileInt(kMeasureStyleSection, QStringLiteral("Places"), *c.places);
        } else {
            // The profile lives through the whole loop, so the places of an earlier row must be
            // removed for the default of three to apply.
            m_profile.Remove(kMeasureStyleSection, QStringLiteral("Places"));
        }
        Profile::WriteProfileInt(kMeasureStyleSection, QStringLiteral("Units"), c.units);
        Profile::WriteProfileInt(kMeasureStyleSection, QStringLiteral("RoundState"), c.roundState);
        Profile::WriteProfileSwitch(kMeasureStyleSection, QStringLiteral("Comma"), c.comma);
        // Reads the style again after the writes; without this the probe would format with the
        // previous row's settings.
        m_probe.InitializeElement();
        EXPECT_EQ(m_probe.Text(c.value), QString::fromLatin1(c.text));
    }
}

// An angle is never divided by the unit: a right angle stays 90 degrees
// in centimetres and metres.
TEST_F(MeasureStyleTest, AnglesIgnoreTheUnit)
{
    // Treated as a length, 90 would come out as 9.000 for unit 1 and 0.090 for unit 2.
    for (const int units : {0, 1, 2}) {
        Profile::WriteProfileInt(kMeasureStyleSection, QStringLiteral("Units"), units);
        m_probe.InitializeElement();
        EXPECT_EQ(m_probe.Text(90.0, CMeasureDraw::ValueKind::angle), QStringLiteral("90.000")) << units;
    }
}

TEST_F(MeasureStyleTest, MissingSectionGivesTheDefaultStyle)
{
    // Nothing has been written to the profile, so each value below is a fallback. The assist lines
    // default to on, while comma, bold and italic default to off.
    m_probe.InitializeElement();
    const CMeasureDraw::MeasureStyle& style = m_probe.GetMeasureStyle();
    EXPECT_EQ(style.height, 5.0);
    EXPECT_EQ(style.width, 3.0);
    EXPECT_EQ(style.space, 0.0);
    EXPECT_EQ(style.places, 3);
    EXPECT_EQ(style.units, 0);
    EXPECT_EQ(style.roundState, 1);
    EXPECT_FALSE(style.comma);
    EXPECT_FALSE(style.bold);
    EXPECT_FALSE(style.italic);
    EXPECT_EQ(style.assistOffset, 5.0);
    EXPECT_EQ(style.assistOverHeight, 0.0);
    EXPECT_EQ(style.valueFloat, 1.0);
    EXPECT_EQ(m_probe.GetDrawArrowCode1(), 7u);
    EXPECT_EQ(m_probe.GetDrawArrowCode2(), 7u);
    EXPECT_EQ(m_probe.GetDrawArrowMag1(), 1.0);
    EXPECT_EQ(m_probe.GetDrawArrowMag2(), 1.0);
    EXPECT_EQ(m_probe.IsDrawAssist1(), 1);
    EXPECT_EQ(m_probe.IsDrawAssist2(), 1);
}

// Switches are on only for exactly "ON"; decimals that do not parse are 0;
// a face name the font table lacks gives font code 0.
TEST_F(MeasureStyleTest, StoredStyleIsReadAsTheDialogWritesIt)
{
    const auto write = [](const char* key, const char* text) {
        Profile::WriteProfileString(kMeasureStyleSection, QLatin1String(key), QString::fromLatin1(text));
    };
    write("Height", "7.500000");
    // A present but unreadable number gives 0, not the default width of 3 that a missing key
    // gives.
    write("Width", "abc");
    write("Weight", "ON");
    write("Italic", "on");
    write("Comma", "ON ");
    write("Armag2", "2.500000");
    write("FontFaceName", "NoSuchFace");
    Profile::WriteProfileInt(kMeasureStyleSection, QStringLiteral("Artyp1"), 3);
    Profile::WriteProfileInt(kMeasureStyleSection, QStringLiteral("ShowAstLin1"), 0);
    // Any nonzero value would do here: 5 checks that the getter reports exactly 1.
    Profile::WriteProfileInt(kMeasureStyleSection, QStringLiteral("ShowAstLin2"), 5);
    m_probe.InitializeElement();
    const CMeasureDraw::MeasureStyle& style = m_probe.GetMeasureStyle();
    EXPECT_EQ(style.height, 7.5);
    EXPECT_EQ(style.width, 0.0);
    EXPECT_TRUE(style.bold);
    EXPECT_FALSE(style.italic);
    EXPECT_FALSE(style.comma);
    EXPECT_EQ(m_probe.GetDrawArrowCode1(), 3u);
    EXPECT_EQ(m_probe.GetDrawArrowMag2(), 2.5);
    EXPECT_EQ(m_probe.IsDrawAssist1(), 0);
    EXPECT_EQ(m_probe.IsDrawAssist2(), 1);
    EXPECT_EQ(m_probe.MeasureFontCode(), 0u);
}

// The value text along a segment stands on its midpoint, bottom centre,
// reading from the segment's start to its end; a value of 0 or an empty
// segment empties it.
TEST_F(MeasureStyleTest, ValueTextStandsOnTheSegmentMidpointAlongIt)
{
    m_probe.InitializeElement();
    CJChar text;
    // The segment runs from (10, 10) back to the origin, so its midpoint is (5, 5) and its
    // direction (-10, -10) is 225 degrees; the text is not flipped to stay upright. The characters
    // come from the value passed in, not from the segment's length of about 14.142.
    m_probe.SetMeasureValue(12.5, CDSline(10, 10, 0, 0), text);
    EXPECT_EQ(text.CharData(), QStringLiteral("12.500"));
    EXPECT_NEAR(text.PtText().X(), 5.0, 1e-9);
    EXPECT_NEAR(text.PtText().Y(), 5.0, 1e-9);
    EXPECT_NEAR(text.RotAngle(), 225.0, 1e-9);
    EXPECT_EQ(text.BasePt(), 2u);
    EXPECT_EQ(text.Direct(), 1u);
    EXPECT_EQ(text.Height(), 5.0);
    EXPECT_EQ(text.Width(), 3.0);
    // Each pair breaks one condition alone: a zero value on a real segment, then a nonzero value
    // on a segment without length.
    for (const auto& [value, segment] : {std::pair{0.0, CDSline(0, 0, 10, 0)}, std::pair{4.0, CDSline(3, 3, 3, 3)}}) {
        // Fills the text first, so that the emptiness checked below must come from the second call
        // and not from the preceding pair.
        m_probe.SetMeasureValue(12.5, CDSline(10, 10, 0, 0), text);
        m_probe.SetMeasureValue(value, segment, text);
        EXPECT_TRUE(text.IsCharEmpty()) << value;
    }
}
