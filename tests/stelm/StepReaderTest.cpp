// P21 strings: escapes decoded and encoded, pure ASCII out.

#include "sxf/io/StepReader.h"
#include "sxf/io/SxfError.h"

#include <gtest/gtest.h>

namespace {

// The raw text is what stands between the quotes in a file; the expected text is UTF-16 ended by a
// zero.
struct StringCase {
    const char* raw;
    const char16_t* text;
};

class StepString : public ::testing::TestWithParam<StringCase> {};

TEST_P(StepString, DecodesAndEncodesBack)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(DecodeStepString(GetParam().raw), text);
    // Encoding must give back the very same bytes, so a case has to use the spelling that the
    // encoder writes, such as one escape run for neighbouring characters.
    EXPECT_EQ(EncodeStepString(text), GetParam().raw);
}

// Inside an X2 run four hex digits make one UTF-16 unit, so 90E8 5206 56F3 are three characters,
// while D842 DFB7 is a surrogate pair for one.
INSTANTIATE_TEST_SUITE_P(Cases, StepString, ::testing::Values(
    StringCase{"D-TTL", u"D-TTL"},
    StringCase{"\\X2\\90E8520656F3\\X0\\-1", u"部分図-1"},
    StringCase{"(\\X2\\03C3\\X0\\ck=160kg/cm )", u"(σck=160kg/cm )"},
    StringCase{"it''s \\\\ here", u"it's \\ here"},
    StringCase{"\\X2\\D842DFB7\\X0\\", u"𠮷"},
    StringCase{"", u""}));

TEST(StepString, BrokenEscapesAreRefused)
{
    for (const char* raw : {"\\X2\\12\\X0\\", "\\X2\\90E8", "\\X2\\ZZZZ\\X0\\", "\\X\\G1"})
        EXPECT_THROW(DecodeStepString(raw), SxfSkipFeature) << raw;
}

TEST(StepInstance, SimpleAndComplexInstancesParse)
{
    const std::vector<StepEntity> simple = StepReader::ParseInstance("CARTESIAN_POINT(' ',(1.5,-2.0E1))");
    ASSERT_EQ(simple.size(), 1u);
    ASSERT_EQ(simple[0].params.size(), 2u);
    EXPECT_EQ(simple[0].params[1].items.at(1).number, -20.0);
    const std::vector<StepEntity> complex = StepReader::ParseInstance(
        "(\nLENGTH_UNIT()\nNAMED_UNIT(*)\nSI_UNIT(.MILLI.,.METRE.)\n)");
    ASSERT_EQ(complex.size(), 3u);
    EXPECT_EQ(complex[1].params.at(0).kind, StepValue::Kind::Derived);
    EXPECT_EQ(complex[2].params.at(1).text, "METRE");
    // 1e999 is well-formed but overflows a double. The last case has two entities without the
    // outer parentheses that a complex instance needs.
    for (const char* broken : {"", "A(", "A(1,)", "A(#)", "A(1e999)", "(A()", "A()B()"})
        EXPECT_THROW(StepReader::ParseInstance(broken), SxfSkipFeature) << broken;
}

}  // namespace
