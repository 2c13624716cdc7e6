// Either sample written in either form reads back to the same features.

#include "SxfTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The source form must be the one the named file is written in, since it selects the reader; the
// target form selects both the writer and the reader of the second pass.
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
    // Any result from 0 upwards counts as written; only a negative one stops the test.
    ASSERT_GE(WriteThroughLibrary(param.target, path, *original), 0);
    std::optional<SxfDrawing> reread = ReadThroughLibrary(param.target, path);
    ASSERT_TRUE(reread.has_value());
    // Blanked only after the write, so the P21 writer still receives a drawing with a named sheet.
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
        // Each CRLF contains one line feed, so equal counts mean that no line feed stands without
        // its carriage return.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends in CRLF";
        // Searches the raw bytes for the CP932 form of the name, which shows that the text was
        // encoded as such in the file and not merely read back equal.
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

// Instance number to its text, for a P21 file's DATA section.
std::map<qulonglong, QByteArray> Instances(const QByteArray& bytes)
{
    std::map<qulonglong, QByteArray> instances;
    // The text runs up to the first semicolon and may span lines, since the negated class also
    // matches line breaks. An instance "#12 = POINT(#3);" is kept as 12 with the text "POINT(#3)".
    static const QRegularExpression pattern(QStringLiteral("#(\\d+)\\s*=\\s*([^;]*);"));
    // Latin-1 maps each byte to one character and back, so the captured text returns to the same
    // bytes.
    const QString text = QString::fromLatin1(bytes);
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Should a number occur twice, the later text replaces the earlier one.
        instances[match.captured(1).toULongLong()] = match.captured(2).toLatin1();
    }
    return instances;
}

// Numbers come back in the order they are written, with repeats kept: "(#7,#9,#7)" gives 7, 9, 7.
// The test below depends on that order when it looks at neighbours.
std::vector<qulonglong> References(const QByteArray& text)
{
    static const QRegularExpression pattern(QStringLiteral("#(\\d+)"));
    std::vector<qulonglong> ids;
    for (auto it = pattern.globalMatch(QString::fromLatin1(text)); it.hasNext();)
        ids.push_back(it.next().captured(1).toULongLong());
    return ids;
}

// Every dimension's value-text callout is an item of the sheet or composite
// figure that lists the dimension, just before the dimension's own callout,
// as in the P21 sample another program wrote.
TEST(SampleP21, ListsEveryValueCalloutBesideItsDimension)
{
    std::optional<SxfDrawing> original = ReadThroughLibrary(SxfForm::Sfc, SamplePath("ezsxf_D0LS004Z.SFC"));
    ASSERT_TRUE(original.has_value());
    QTemporaryDir folder;
    const QString path = folder.filePath("written.p21");
    ASSERT_GE(WriteThroughLibrary(SxfForm::P21, path, *original), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::map<qulonglong, QByteArray> instances = Instances(file.readAll());

    std::vector<std::vector<qulonglong>> lists;
    for (const auto& [id, text] : instances) {
        if (text.startsWith("DRAWING_SHEET_REVISION(") || text.startsWith("DRAUGHTING_SUBFIGURE_REPRESENTATION("))
            lists.push_back(References(text));
    }
    int pairs = 0;
    for (const auto& [id, text] : instances) {
        if (!text.startsWith("DIMENSION_CALLOUT_RELATIONSHIP("))
            continue;
        const std::vector<qulonglong> refs = References(text);
        // Checked before indexing: the first reference is the dimension, the second its value
        // callout. A number without an instance makes at() throw, which also fails the test.
        ASSERT_EQ(refs.size(), 2u);
        ASSERT_TRUE(instances.at(refs[1]).contains("STRUCTURED_DIMENSION_CALLOUT()"));
        const bool listed = std::any_of(lists.begin(), lists.end(), [&](const std::vector<qulonglong>& items) {
            const auto at = std::find(items.begin(), items.end(), refs[0]);
            // The test against begin() comes before the step back, so nothing is read ahead of the
            // list. With items 4, 8, 5 and references 5, 8, the search stops at 5 and finds 8 just
            // before it.
            return at != items.begin() && at != items.end() && *(at - 1) == refs[1];
        });
        EXPECT_TRUE(listed) << "value callout #" << refs[1] << " of dimension #" << refs[0];
        ++pairs;
    }
    // One per dimension of the sample; that they make no features of their
    // own when read again is the SfcToP21 round trip above.
    EXPECT_EQ(pairs, 126);
}

}  // namespace
