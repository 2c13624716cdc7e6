// Hostile input never escapes: a feature that cannot be read is skipped
// (result 0), a file that cannot be read at all fails to open with a
// message; nothing crashes or hangs.

#include "SxfTestSupport.h"

#include "platform/Codepage.h"
#include "sxf/io/SxfError.h"
#include "sxf/io/SxfForms.h"
#include "sxf/io/SxfLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Stops just after DATA, so that features can be appended directly; kSfcEnd closes the section and
// the file.
const char* const kSfcHeader =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
    "FILE_NAME('t.sfc','2020-1-1T00:00:00',(''),(''),'Test$$3.0','Test','');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
const char* const kSfcEnd = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
// Follows the bad feature in the sheet. Its LINE in the result proves that reading went on after
// the skip.
const char* const kGoodLine = "line_feature('1','2','1','3','0.0','0.0','10.0','0.0')";

// An SFC feature lives inside a STEP comment marked SXF, with its own number before the equals
// sign.
std::string Comment(const std::string& feature, int number)
{
    return "\r\n/*SXF\r\n#" + std::to_string(number) + " = " + feature + "\r\nSXF*/\r\n";
}

// A sheet holding the feature under test, then a good line.
std::string SfcSheetWith(const std::string& feature)
{
    // The sheet feature comes after the two features it is expected to hold, so the bad one is
    // first in the sheet and the good line second.
    return kSfcHeader + Comment(feature, 10) + Comment(kGoodLine, 20)
        + Comment("drawing_sheet_feature(\\'S\\','1','1','841','594')", 30) + kSfcEnd;
}

// Returns a path inside the folder, which the QTemporaryDir deletes when it is destroyed, so the
// caller must keep the folder alive while reading. The size is passed explicitly, so zero bytes in
// the data do not cut the file short.
QString Save(const QTemporaryDir& folder, const char* name, const std::string& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// Reads the file through the library and lists the features of its sheets in order. A skipped
// feature keeps its slot and shows as an empty name, so the tests can tell a skip from a feature
// that vanished.
std::vector<std::string> SheetFeatureNames(SxfForm form, const QString& path)
{
    std::optional<SxfDrawing> drawing = ReadThroughLibrary(form, path);
    std::vector<std::string> names;
    // A file that fails to open gives a text that no test expects, so it cannot pass for an empty
    // sheet.
    if (!drawing)
        return {"(not opened)"};
    for (const SxfAssembly& assembly : drawing->assemblies) {
        if (assembly.type == SxfAssemblyType::Sheet) {
            // The feature's index picks its name, so kSxfFeatureNames has to stay in the order of
            // the feature's alternatives.
            for (const SxfFeature& feature : assembly.features)
                names.emplace_back(kSxfFeatureNames[feature.index()]);
        }
    }
    return names;
}

struct BadFeature {
    // Becomes the name of the test case, so it must be unique within its suite and hold only
    // letters and digits.
    const char* why;
    std::string feature;
};

class SfcBadFeature : public ::testing::TestWithParam<BadFeature> {};

TEST_P(SfcBadFeature, IsSkippedAndTheNextFeatureRead)
{
    QTemporaryDir folder;
    const QString path = Save(folder, "bad.sfc", SfcSheetWith(GetParam().feature));
    EXPECT_EQ(SheetFeatureNames(SxfForm::Sfc, path), (std::vector<std::string>{"", "LINE"}));
}

// Several cases set a count against its list: the polyline announces 5 points but gives three x
// values, and the colour fill announces 2 islands but lists one. Others break one argument of a
// feature that is otherwise complete; 99999999999, for example, does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, SfcBadFeature, ::testing::Values(
    BadFeature{"count5ThreeX", "polyline_feature('1','1','1','1','5','(0,1,2)','(0,1,2,3,4)')"},
    BadFeature{"fiveHatchFamilies", "fill_area_style_hatching_feature('1','5','(1,1,1,0,0,1,0)','(1,1,1,0,0,1,0)',"
                                    "'(1,1,1,0,0,1,0)','(1,1,1,0,0,1,0)','(1,1,1,0,0,1,0)','1','0','()')"},
    BadFeature{"familyCountAboveList", "fill_area_style_hatching_feature('1','2','(1,1,1,0,0,1,0)','1','0','()')"},
    BadFeature{"islandCountAboveList", "fill_area_style_colour_feature('1','2','1','2','(1)')"},
    BadFeature{"labelVertices", "label_feature('1','1','1','1','2','(0)','(0)','9','1','1','1',\\'A\\',"
                                "'0','0','1','1','0','0','0','1','1')"},
    BadFeature{"textTooLong", "text_string_feature('1','1','1',\\'" + std::string(300, 'A')
                              + "\\','0','0','1','1','0','0','0','1','1')"},
    BadFeature{"notANumber", "line_feature('1','2','1','3','abc','0.0','10.0','0.0')"},
    BadFeature{"missingArgument", "line_feature('1','2','1','3','0.0','0.0','10.0')"},
    BadFeature{"extraArgument", "circle_feature('1','2','1','3','0.0','0.0','10.0','4')"},
    BadFeature{"hugeInteger", "line_feature('99999999999','2','1','3','0.0','0.0','10.0','0.0')"},
    BadFeature{"noParenthesis", "line_feature"}),
    [](const auto& info) { return std::string(info.param.why); });

// ---- P21 ----

const char* const kP21Head =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\n"
    "FILE_NAME('t.p21','2020-1-1T00:00:00',(''),(''),'Test$$3.0','Test','');\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
    "#1=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n"
    "#2=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');\n"
    "#3=CURVE_STYLE(' ',#2,$,#1);\n"
    "#4=PRESENTATION_STYLE_ASSIGNMENT((#3));\n"
    "#5=CARTESIAN_POINT(' ',(0.0,0.0));\n"
    "#6=CARTESIAN_POINT(' ',(1.0,0.0));\n"
    "#7=DIRECTION(' ',(1.0,0.0));\n"
    "#8=VECTOR(' ',#7,1.0);\n"
    "#9=LINE(' ',#5,#8);\n"
    "#10=TRIMMED_CURVE(' ',#9,(#5),(#6),.T.,.CARTESIAN.);\n"
    "#11=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#10));\n"
    "#12=POLYLINE(' ',(#5,#6,#5));\n"
    "#13=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#12);\n"
    "#14=COMPOSITE_CURVE(' ',(#13),.T.);\n"
    "#15=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#14));\n"
    "#16=ANNOTATION_FILL_AREA(' ',(#14));\n"
    "#17=ONE_DIRECTION_REPEAT_FACTOR(' ',#8);\n"
    "#18=FILL_AREA_STYLE_HATCHING(' ',#3,#17,#5,#5,0.5);\n";
// The sheet names #20, which each test defines between head and tail, and then #11, the good line
// from the head. The order gives the expected pair of a skipped item and LINE.
const char* const kP21Tail =
    "#30=DRAWING_SHEET_REVISION('A1_horizontal',(#20,#11),$,'01');\nENDSEC;\nEND-ISO-10303-21;\n";

class P21BadItem : public ::testing::TestWithParam<BadFeature> {};

TEST_P(P21BadItem, IsSkippedAndTheNextFeatureRead)
{
    QTemporaryDir folder;
    // The feature text here is one or more whole records, with #20 as the item under test and
    // numbers from #21 up as its helpers.
    const QString path = Save(folder, "bad.p21", kP21Head + GetParam().feature + kP21Tail);
    EXPECT_EQ(SheetFeatureNames(SxfForm::P21, path), (std::vector<std::string>{"", "LINE"}));
}

// The first two cases are reference cycles, which a reader following them without a guard would
// never leave. The others lead #20 to something unusable: #999 does not exist, #5 is a point where
// a curve is needed, #7 is a direction in place of a colour, and #10 is a trimmed curve where the
// fill needs a composite one. The last two fail in the record's own text, by a missing parenthesis
// and by 200 nested lists.
INSTANTIATE_TEST_SUITE_P(Cases, P21BadItem, ::testing::Values(
    BadFeature{"selfBasedCurve", "#21=TRIMMED_CURVE(' ',#21,(#5),(#6),.T.,.CARTESIAN.);\n"
                                 "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#21));\n"},
    BadFeature{"cycleOfTwo", "#21=TRIMMED_CURVE(' ',#22,(#5),(#6),.T.,.CARTESIAN.);\n"
                             "#22=TRIMMED_CURVE(' ',#21,(#5),(#6),.T.,.CARTESIAN.);\n"
                             "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#21));\n"},
    BadFeature{"missingReference", "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#999));\n"},
    BadFeature{"wrongKind", "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#5));\n"},
    BadFeature{"pointWithOneCoordinate", "#21=CARTESIAN_POINT(' ',(1.0));\n#22=POLYLINE(' ',(#5,#21));\n"
                                         "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#22));\n"},
    BadFeature{"unknownColour", "#21=CURVE_STYLE(' ',#2,$,#7);\n#22=PRESENTATION_STYLE_ASSIGNMENT((#21));\n"
                                "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#22),#10));\n"},
    BadFeature{"fiveHatchFamilies", "#21=FILL_AREA_STYLE(' ',(#18,#18,#18,#18,#18));\n"
                                    "#22=PRESENTATION_STYLE_ASSIGNMENT((#21));\n"
                                    "#20=(ANNOTATION_FILL_AREA_OCCURRENCE(#5)STYLED_ITEM((#22),#16));\n"},
    BadFeature{"fillOfNoCompositeCurve", "#21=FILL_AREA_STYLE(' ',(#18));\n#22=PRESENTATION_STYLE_ASSIGNMENT((#21));\n"
                                         "#23=ANNOTATION_FILL_AREA(' ',(#10));\n"
                                         "#20=(ANNOTATION_FILL_AREA_OCCURRENCE(#5)STYLED_ITEM((#22),#23));\n"},
    BadFeature{"brokenInstance", "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#10);\n"},
    BadFeature{"deepNesting", "#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM(" + std::string(200, '(')
                              + std::string(200, ')') + ",#10));\n"}),
    [](const auto& info) { return std::string(info.param.why); });

// Guards against small input with huge output: 2000 items that each name one polyline of 2000
// points would make 4,000,000 points from a file of less than 20 KB. Some of the items must still
// be read, and the rest are skipped.
TEST(P21BadItem, OnePolylineNamedByManyItemsIsRebuiltOnlyWhileTheFileCouldHoldItsPoints)
{
    std::string polyline = "#21=POLYLINE(' ',(";
    // All the vertices name the same point #5, so the points cost only three bytes each in the
    // file.
    for (int i = 0; i < 2000; ++i)
        polyline += i ? ",#5" : "#5";
    polyline += "));\n#20=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#4),#21));\n";
    std::string items = "#30=DRAWING_SHEET_REVISION('A1_horizontal',(";
    for (int i = 0; i < 2000; ++i)
        items += i ? ",#20" : "#20";
    items += "),$,'01');\nENDSEC;\nEND-ISO-10303-21;\n";
    QTemporaryDir folder;
    const QString path = Save(folder, "shared.p21", kP21Head + polyline + items);
    const std::vector<std::string> names = SheetFeatureNames(SxfForm::P21, path);
    // Items refused for their cost still keep their slots, so the number of names equals the
    // number of references.
    ASSERT_EQ(names.size(), 2000u);
    const auto rebuilt = std::count(names.begin(), names.end(), "POLYLINE");
    EXPECT_GT(rebuilt, 5);
    // The bound works out at 60 polylines, or 120,000 points.
    EXPECT_LT(rebuilt, 2000 * 60 / 2000);  // the file has under 60 bytes per point named
}

TEST(P21BadItem, FiveFamiliesReadAsFourAreRefusedButFourRead)
{
    QTemporaryDir folder;
    // The records are those of the fiveHatchFamilies case with one #18 fewer. Their success shows
    // that the other case is refused for its count and not for a fault in the hatch, the style or
    // the boundary.
    const QString path = Save(folder, "four.p21",
        kP21Head + std::string("#21=FILL_AREA_STYLE(' ',(#18,#18,#18,#18));\n#22=PRESENTATION_STYLE_ASSIGNMENT((#21));\n"
                               "#20=(ANNOTATION_FILL_AREA_OCCURRENCE(#5)STYLED_ITEM((#22),#16));\n") + kP21Tail);
    EXPECT_EQ(SheetFeatureNames(SxfForm::P21, path), (std::vector<std::string>{"FILL_AREA_STYLE_HATCHING", "LINE"}));
}

// ---- files that do not open ----

struct BadFile {
    const char* why;
    // Chooses which reader is given the bytes, whatever format they are really in; two cases use
    // this to hand over a file of the other form.
    SxfForm form;
    std::string bytes;
};

class UnreadableFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableFile, FailsTheOpenWithAMessage)
{
    QTemporaryDir folder;
    const QString path = Save(folder, "bad.sxf", GetParam().bytes);
    // The library takes its paths as CP932 bytes. The array has to stay in scope, since constData
    // points into it.
    const QByteArray file = Codepage::ToCp932(path);
    char buffers[4][kSxfTextSize] = {};
    const bool p21 = GetParam().form == SxfForm::P21;
    const int opened = p21 ? SXFopen_AP202(file.constData(), 0, 0.001, 0.001, 0.0, 2, 2, buffers[0], buffers[1], buffers[2], buffers[3])
                           : SXFopen_part21(file.constData(), 0, 0.001, 0.001, 0.0, 2, 1, buffers[0], buffers[1], buffers[2], buffers[3]);
    EXPECT_LT(opened, 0);
    char text[kSxfTextSize] = {};
    char detail[kSxfTextSize] = {};
    int number = 0;
    // Each form has its own message function, so the message must be popped through the one that
    // matches the open.
    if (p21)
        SXFPopMsg_AP202(text, &number, detail);
    else
        SXFPopMsg(text, &number, detail);
    // The message has three parts: the function that failed, a negative number, and a detail text
    // that names the file.
    EXPECT_STREQ(text, "SXFopen");
    EXPECT_LT(number, 0);
    EXPECT_TRUE(Codepage::FromCp932(QByteArray(detail)).contains(QStringLiteral("bad.sxf")));
}

// Some cases are cut off inside a comment, a string or an instance, and others lack a part of the
// file's frame. The two swapped cases use intact frames of the other form, so they fail for the
// mismatch alone.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile, ::testing::Values(
    BadFile{"unclosedComment", SxfForm::Sfc, std::string(kSfcHeader) + "\r\n/*SXF\r\n#10 = " + kGoodLine + "\r\n"},
    BadFile{"unclosedText", SxfForm::Sfc, std::string(kSfcHeader) + "\r\n/*SXF\r\n#10 = text_string_feature(\\'abc)\r\nSXF*/\r\n" + kSfcEnd},
    BadFile{"noDataEnd", SxfForm::Sfc, std::string(kSfcHeader) + Comment(kGoodLine, 10)},
    BadFile{"notStep", SxfForm::Sfc, "Hello, world"},
    BadFile{"empty", SxfForm::P21, ""},
    BadFile{"noFileName", SxfForm::P21, "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\nENDSEC;\nDATA;\nENDSEC;\n"},
    BadFile{"sfcGivenToP21", SxfForm::P21, std::string(kSfcHeader) + kSfcEnd},
    BadFile{"p21GivenToSfc", SxfForm::Sfc, std::string(kP21Head) + kP21Tail},
    BadFile{"unclosedInstance", SxfForm::P21, std::string(kP21Head) + "#30=DRAWING_SHEET_REVISION('A1_horizontal',(#11"},
    BadFile{"unclosedString", SxfForm::P21, std::string(kP21Head) + "#30=DRAWING_SHEET_REVISION('A1_horizontal"}),
    [](const auto& info) { return std::string(info.param.why); });

TEST(SxfOpen, MissingFileIsNegativeAndThePoppedMessageNamesIt)
{
    QTemporaryDir folder;
    // The Japanese name checks the way through CP932 in both directions: into the open call as
    // bytes, and back out of the message detail. The folder is newly made, so the file cannot
    // exist.
    const QByteArray path = Codepage::ToCp932(folder.filePath(QStringLiteral("無い図面.sfc")));
    char buffers[4][kSxfTextSize] = {};
    EXPECT_LT(SXFopen_part21(path.constData(), 0, 0.001, 0.001, 0.0, 2, 1, buffers[0], buffers[1], buffers[2], buffers[3]), 0);
    char text[kSxfTextSize] = {};
    char detail[kSxfTextSize] = {};
    int number = 0;
    SXFPopMsg(text, &number, detail);
    EXPECT_LT(number, 0);
    EXPECT_TRUE(Codepage::FromCp932(QByteArray(detail)).contains(QStringLiteral("無い図面.sfc")));
}

TEST(SxfOpen, ASecondOpenFailsWhileTheFirstStaysOpen)
{
    char buffers[4][kSxfTextSize] = {};
    const QByteArray path = Codepage::ToCp932(SamplePath("ezsxf_D0LS004Z.SFC"));
    // The calls take no handle, so the open file is state that the whole process shares. The rest
    // of the test needs it, hence the assertion that stops here on failure.
    ASSERT_GE(SXFopen_part21(path.constData(), 0, 0.001, 0.001, 0.0, 2, 1, buffers[0], buffers[1], buffers[2], buffers[3]), 0);
    EXPECT_LT(SXFopen_part21(path.constData(), 0, 0.001, 0.001, 0.0, 2, 1, buffers[0], buffers[1], buffers[2], buffers[3]), 0);
    Layer_Struct layer;
    int end = 0;
    // A successful table read after the refused open shows that the refusal left the first file
    // usable.
    EXPECT_EQ(SXFread_table(1, &layer, &end), 1);
    // Without this close the file would stay open, and later opens in the same process would fail
    // as the second one did.
    EXPECT_GE(SXFclose_part21(), 0);
}

TEST(SxfOpen, APathLongerThanTheBufferIsRefusedWhole)
{
    // The path comes to 309 bytes. It must be refused, not cut to fit, as a cut path could name
    // another file.
    const std::string path = "/tmp/" + std::string(300, 'a') + ".sfc";
    char buffers[4][kSxfTextSize] = {};
    EXPECT_LT(SXFopen_part21(path.c_str(), 0, 0.001, 0.001, 0.0, 2, 1, buffers[0], buffers[1], buffers[2], buffers[3]), 0);
    // The same path with a different second argument and a null last buffer must also come back as
    // an error, not a crash.
    EXPECT_LT(SXFopen_part21(path.c_str(), 1, 0.001, 0.001, 0.0, 2, 1, buffers[0], buffers[1], buffers[2], nullptr), 0);
}

// ---- damaged samples ----

struct Sample {
    const char* name;
    SxfForm form;
    const char* file;
};

// Feeds damaged bytes straight to the parsers, without a file on disk or the library's open call,
// so that many variants can be tried in one test.
class DamagedSample : public ::testing::TestWithParam<Sample> {
protected:
    std::string Bytes() const
    {
        QFile file(SamplePath(GetParam().file));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    // Reads as the library does; a failure is SxfFileError, nothing else.
    void Read(const std::string& bytes) const
    {
        // The drawing is discarded, because either outcome is accepted. An exception of another
        // type leaves this method and fails the test.
        try {
            if (GetParam().form == SxfForm::Sfc)
                ReadSfc(bytes);
            else
                ReadP21(bytes);
        } catch (const SxfFileError&) {
        }
    }
};

TEST_P(DamagedSample, TruncatedAnywhereFailsOrSkipsWithoutCrashing)
{
    const std::string bytes = Bytes();
    // Fewer cuts for P21, as one read of that sample takes far longer.
    const size_t kCuts = GetParam().form == SxfForm::Sfc ? 200 : 20;
    for (size_t i = 0; i < kCuts; ++i) {
        // The added i moves each cut one byte further than even steps would, so the cuts vary in
        // where they fall. For 100,000 bytes and 200 cuts, i = 1 gives 501 and i = 199 gives
        // 99,699; i = 0 gives empty input.
        const size_t length = bytes.size() * i / kCuts + i;
        // The limit of size - 1 keeps the whole, undamaged file out of the test.
        Read(bytes.substr(0, std::min(length, bytes.size() - 1)));
    }
    SxfSession session(GetParam().form);
    // The loop accepts a skip or a failure, but half a file has lost its end, so opening it
    // through a session must report an error.
    EXPECT_LT(session.OpenBytes(QByteArray::fromStdString(bytes.substr(0, bytes.size() / 2))), 0);
}

TEST_P(DamagedSample, SeededRandomDamagesFailOrSkipWithoutCrashing)
{
    const std::string original = Bytes();
    // The fixed seed repeats the same damages on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(20240611);
    // Mostly characters that carry structure in the formats, where one changed byte can open or
    // close a string, list, comment or record. The array is not a string literal, so sizeof counts
    // just the listed bytes.
    const char kNasty[] = {'\'', '\\', '(', ')', ',', '#', ';', '*', '/', '$', '.', '0', '9', '\x95', '\0'};
    constexpr int kDamages = 1000;
    // Each read parses the whole file: 15 ms for the SFC sample and 0.4 s
    // for the P21 sample in this sanitizer build. SFC damages are read one
    // by one; P21 damages twenty at a time to one copy, so that the thousand
    // cost fifty reads.
    const int perRead = GetParam().form == SxfForm::Sfc ? 1 : 20;
    // perRead must divide kDamages evenly, or the remainder would go untested.
    for (int batch = 0; batch < kDamages / perRead; ++batch) {
        std::string bytes = original;
        for (int i = 0; i < perRead; ++i) {
            // The position is drawn from the current size, because earlier damages in the batch
            // may have changed it. Twenty erasures take away at most 1280 bytes, so a longer
            // sample never becomes empty and the modulo never divides by zero.
            const size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0: bytes[at] = kNasty[random() % sizeof kNasty]; break;
            // Removes 1 to 64 bytes; erase stops at the end of the string if fewer remain.
            case 1: bytes.erase(at, 1 + random() % 64); break;
            // Copies 1 to 64 bytes from elsewhere in the file, which can repeat instance numbers
            // or plant half a record inside another. The substr is a separate string, so inserting
            // it into its own source is well defined.
            case 2: bytes.insert(at, bytes.substr(random() % bytes.size(), 1 + random() % 64)); break;
            default: bytes[at] = static_cast<char>(random()); break;
            }
        }
        Read(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, DamagedSample,
    ::testing::Values(Sample{"Sfc", SxfForm::Sfc, "ezsxf_D0LS004Z.SFC"}, Sample{"P21", SxfForm::P21, "ezsxf_D0LS004Z.P21"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
