// Either sample written in either form reads back to the same features.

#include "SxfTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct RoundTripCase {
    const char* name;
    SxfForm source;
    const char* file;
    SxfForm target;
};

class SampleRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SampleRoundTrip, RereadsToTheSameFeatures)
{
    const RoundTripCase& param = GetParam();
    std::optional<SxfDrawing> original = ReadThroughLibrary(param.source, SamplePath(param.file));
    ASSERT_TRUE(original.has_value());
    QTemporaryDir folder;
    const QString path = folder.filePath(param.target == SxfForm::P21 ? "written.p21" : "written.sfc");
    ASSERT_GE(WriteThroughLibrary(param.target, path, *original), 0);
    std::optional<SxfDrawing> reread = ReadThroughLibrary(param.target, path);
    ASSERT_TRUE(reread.has_value());
    if (param.target == SxfForm::P21) {
        // The P21 form has no place for a sheet's name.
        for (SxfAssembly& assembly : original->assemblies)
            assembly.sheet.name[0] = '\0';
    }
    EXPECT_EQ(DifferenceOf(*original, *reread), "");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (param.target == SxfForm::P21) {
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; })) << "P21 is pure ASCII";
    } else {
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends in CRLF";
        EXPECT_TRUE(bytes.contains(QByteArray::fromStdString(Cp932("部分図-1"))));
    }
    EXPECT_TRUE(bytes.contains("'Pondera'"));
    EXPECT_TRUE(bytes.contains("'Wendmoor$$3.0'"));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleRoundTrip,
    ::testing::Values(RoundTripCase{"SfcToSfc", SxfForm::Sfc, "ezsxf_D0LS004Z.SFC", SxfForm::Sfc},
                      RoundTripCase{"SfcToP21", SxfForm::Sfc, "ezsxf_D0LS004Z.SFC", SxfForm::P21},
                      RoundTripCase{"P21ToSfc", SxfForm::P21, "ezsxf_D0LS004Z.P21", SxfForm::Sfc},
                      RoundTripCase{"P21ToP21", SxfForm::P21, "ezsxf_D0LS004Z.P21", SxfForm::P21}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
