// Writing: composite curves are numbered 1, 2, ... for the fills; a record
// the form cannot carry is refused; a file that cannot be completed leaves
// no file, or the previous one byte-identical, and SXFclose is negative.

#include "SxfTestSupport.h"

#include "platform/Codepage.h"
#include "sxf/io/SxfLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <cstring>
#include <limits>

namespace {

struct FormApi {
    const char* name;
    SxfForm form;
};

class WriteForm : public ::testing::TestWithParam<FormApi> {
protected:
    bool P21() const { return GetParam().form == SxfForm::P21; }
    int Open(const QString& path)
    {
        char empty[kSxfTextSize] = {};
        char translator[kSxfTextSize] = "Pondera";
        const QByteArray file = Codepage::ToCp932(path);
        return P21() ? SXFopen_AP202(file.constData(), 1, 0.001, 0.001, 0.0, 2, 2, empty, empty, translator, nullptr)
                     : SXFopen_part21(file.constData(), 1, 0.001, 0.001, 0.0, 2, 1, empty, empty, translator, nullptr);
    }
    int Assembly(int type, const void* record)
    {
        return P21() ? SXFwrite_assembly_name_AP202(type, record) : SXFwrite_assembly_name(type, record);
    }
    int Feature(const char* name, const void* record)
    {
        return P21() ? SXFwrite_next_feature_AP202(name, record) : SXFwrite_next_feature(name, record);
    }
    int Close() { return P21() ? SXFclose_AP202() : SXFclose_part21(); }
    std::string Popped()
    {
        char text[kSxfTextSize] = {};
        char detail[kSxfTextSize] = {};
        int number = 0;
        P21() ? SXFPopMsg_AP202(text, &number, detail) : SXFPopMsg(text, &number, detail);
        return std::string(text) + ":" + std::to_string(number) + ":" + detail;
    }
    // A sheet with one line.
    void WriteSheet()
    {
        Sheet_Struct sheet{};
        sheet.type = 1;
        sheet.orient = 1;
        sheet.x = 841;
        sheet.y = 594;
        Assembly(1, &sheet);
        Line_StructDF line;
        line.end_x = 10;
        Feature("LINE", &line);
    }
};

TEST_P(WriteForm, CompositeCurvesAreNumberedInOrderAndFillsRereadToTheirOutlines)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("curves");
    ASSERT_GE(Open(path), 0);
    Ccurve_Org_Struct curve{8, 1, 5, 1};
    Polyline_StructDF outline;
    outline.number = 4;
    outline.x = {0, 1, 1, 0};
    outline.y = {0, 0, 1, 0};
    for (int expected = 1; expected <= 3; ++expected) {
        EXPECT_EQ(Assembly(3, &curve), expected);
        EXPECT_EQ(Feature("POLYLINE", &outline), 1);
    }
    Sheet_Struct sheet{};
    sheet.type = 2;
    sheet.orient = 1;
    EXPECT_GE(Assembly(1, &sheet), 1);
    Fill_area_style_colour_StructDF fill;
    fill.layer = 0;
    fill.color = 2;
    fill.out_id = 3;
    fill.number_in = 2;
    fill.in_id = {1, 2};
    EXPECT_EQ(Feature("FILL_AREA_STYLE_COLOUR", &fill), 1);
    ASSERT_EQ(Close(), 0);

    std::optional<SxfDrawing> reread = ReadThroughLibrary(GetParam().form, path);
    ASSERT_TRUE(reread.has_value());
    ASSERT_EQ(reread->assemblies.size(), 4u);
    const auto* read = SxfFeatureIf<Fill_area_style_colour_StructDF>(reread->assemblies.back().features.at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->out_id, 3);
    EXPECT_EQ(read->in_id, (std::vector<int>{1, 2}));
}

TEST_P(WriteForm, RecordsTheFormCannotCarryAreRefused)
{
    QTemporaryDir folder;
    ASSERT_GE(Open(folder.filePath("refused")), 0);
    WriteSheet();
    Polyline_StructDF mismatched;
    mismatched.number = 5;
    mismatched.x = {0, 1, 2};
    mismatched.y = {0, 1, 2};
    EXPECT_LT(Feature("POLYLINE", &mismatched), 0);
    Line_StructDF infinite;
    infinite.end_x = std::numeric_limits<double>::infinity();
    EXPECT_LT(Feature("LINE", &infinite), 0);
    Text_StructDF unterminated;
    std::memset(unterminated.str, 'A', sizeof unterminated.str);
    EXPECT_LT(Feature("TEXT", &unterminated), 0);
    Line_StructDF line;
    EXPECT_LT(Feature("line", &line), 0) << "type names are exact";
    Fill_area_style_hatching_StructDF hatching;
    hatching.number = 5;
    hatching.out_id = 1;
    EXPECT_LT(Feature("FILL_AREA_STYLE_HATCHING", &hatching), 0);
    if (P21()) {
        Fill_area_style_colour_StructDF fill;
        fill.out_id = 1;  // no composite curve written
        EXPECT_LT(Feature("FILL_AREA_STYLE_COLOUR", &fill), 0);
        Text_StructDF text;
        text.b_pnt = 10;
        EXPECT_LT(Feature("TEXT", &text), 0);
    } else {
        Text_StructDF quote;
        SxfSetText(quote.str, "a\\'b");
        EXPECT_LT(Feature("TEXT", &quote), 0);
    }
    EXPECT_EQ(Close(), 0);
}

TEST_P(WriteForm, AMissingFolderOrAFolderAsTargetFailsTheCloseAndLeavesNoFile)
{
    QTemporaryDir folder;
    for (const QString& path : {folder.filePath("missing/drawing.sfc"), folder.path()}) {
        ASSERT_GE(Open(path), 0);
        WriteSheet();
        EXPECT_LT(Close(), 0) << path.toStdString();
        EXPECT_NE(Popped().find("SXFclose"), std::string::npos);
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("missing")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_P(WriteForm, AWriteThatBreaksOffLeavesTheExistingFileByteIdentical)
{
    std::optional<SxfDrawing> sample = ReadThroughLibrary(SxfForm::Sfc, SamplePath("ezsxf_D0LS004Z.SFC"));
    ASSERT_TRUE(sample.has_value());
    QTemporaryDir folder;
    const QString path = folder.filePath("kept.sxf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous contents");
    }
    // Files may grow to 64 KB only: the drawing (250 KB) breaks off half way.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int closed = WriteThroughLibrary(GetParam().form, path, *sample);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_LT(closed, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("previous contents"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"kept.sxf"});
}

TEST_P(WriteForm, CloseWithoutOpenIsNegative)
{
    EXPECT_LT(Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothForms, WriteForm,
    ::testing::Values(FormApi{"Sfc", SxfForm::Sfc}, FormApi{"P21", SxfForm::P21}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
