// Every object that an independent reader (qpdf) lists must be located by
// the converter's sections at the same offset, or in the same object stream
// at the same index: over the sample files, and over variants of two of them
// rewritten with object streams, linearized, and updated incrementally.

#include "pdf/reader/CPagoraert.h"

#include "PdfPeerTools.h"
#include "platform/MessageRecorder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Takes the object positions that qpdf reports for a PDF as the reference and checks that the
// converter finds the same ones. QpdfXref runs the tool and turns its text into Listed records;
// CompareWithQpdf has a converter read the same file and looks up each record by object number.
// The files come from the sample folder or are variants written to a temporary one, and one
// damaged sample must be refused with the message here. Missing samples or tools lead to a skip,
// not a failure.
const QString kSectionMessage =
    QStringLiteral("トレーラー、クロスリファレンス情報を読取れなかったため、処理を中止します。");

// The output is stored before the exit code is looked at, so it can be filled even when the result
// is false. A program that cannot start makes waitForFinished return false and takes the same
// early return as a timeout.
bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return false;
    }
    if (output != nullptr) {
        *output = process.readAllStandardOutput();
    }
    // qpdf exits with 3 when it warned but did its work.
    return process.exitCode() == 0 || process.exitCode() == 3;
}

struct Listed {
    UINT number;
    bool compressed;
    uint32_t value;   // offset, or object stream number
    uint32_t index;
};

// Returns an empty list when qpdf fails. A line "7/0: uncompressed; offset = 1234" becomes {7,
// false, 1234, 0}, and "9/0: compressed; stream = 5, index = 2" becomes {9, true, 5, 2}; the
// generation after the slash is dropped and other lines are ignored.
std::vector<Listed> QpdfXref(const QString& path, const QStringList& extra)
{
    QByteArray output;
    std::vector<Listed> listed;
    if (!RunTool(QStringLiteral("qpdf"), QStringList{QStringLiteral("--show-xref")} + extra + QStringList{path}, &output)) {
        return listed;
    }
    static const QRegularExpression plain(QStringLiteral(R"(^(\d+)/\d+: uncompressed; offset = (\d+)$)"));
    static const QRegularExpression packed(QStringLiteral(R"(^(\d+)/\d+: compressed; stream = (\d+), index = (\d+)$)"));
    for (const QByteArray& raw : output.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (const auto m = plain.match(line); m.hasMatch()) {
            listed.push_back({m.captured(1).toUInt(), false, m.captured(2).toUInt(), 0});
        } else if (const auto m2 = packed.match(line); m2.hasMatch()) {
            listed.push_back({m2.captured(1).toUInt(), true, m2.captured(2).toUInt(), m2.captured(3).toUInt()});
        }
    }
    return listed;
}

// Reads the file's structure (no page manager) and compares every listed object.
void CompareWithQpdf(const QString& path, const QStringList& extra, size_t sections = 0)
{
    SCOPED_TRACE(path.toStdString());
    const std::vector<Listed> listed = QpdfXref(path, extra);
    // Without this, a failed qpdf run would leave the loop below nothing to compare and the check
    // would pass.
    ASSERT_FALSE(listed.empty()) << "qpdf listed no object";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    MessageRecorder messages;
    CPagoraert converter;
    converter.SetFontNameTable(new FontNameMap);
    converter.SetPageReaderFactory([](CPagoraert&) { return std::unique_ptr<PdfPageReader>(); });
    converter.ReadPdfFile(&file);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // Zero means that the caller does not fix the number of sections.
    if (sections != 0) {
        EXPECT_EQ(converter.GetSections().size(), sections);
    }
    for (const Listed& object : listed) {
        _XENTRY entry;
        // Fatal, because entry holds nothing to compare when the lookup fails; it ends this helper
        // only, and the calling test goes on with its next file.
        ASSERT_EQ(converter.GetEntryData(object.number, &entry), 1) << "object " << object.number;
        EXPECT_EQ(entry.type, object.compressed ? u's' : u'n') << "object " << object.number;
        EXPECT_EQ(entry.value, object.value) << "object " << object.number;
        if (object.compressed) {
            EXPECT_EQ(entry.second, object.index) << "object " << object.number;
        }
    }
}

bool HaveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

QDir SampleFolder()
{
    return QDir(QStringLiteral(VRD_SAMPLES_DIR "/pdf"));
}

}  // namespace

TEST(PdfSampleXref, EveryObjectQpdfListsIsLocatedAlike)
{
    if (!SampleFolder().exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    if (!HaveTool("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed";
    }
    const QStringList names = SampleFolder().entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        if (name == QLatin1String("pdfjs_issue18986.pdf")) {
            continue;   // damaged: refused below
        }
        QStringList extra;
        // Only qpdf is given the password; the converter reads the same file without one.
        if (name == QLatin1String("qpdf_enc-R6-V5_aes256_userpw.pdf")) {
            extra << QStringLiteral("--password=view");
        }
        const size_t sections = name == QLatin1String("pdfjs_rotation.pdf") ? 2 : 0;
        CompareWithQpdf(SampleFolder().filePath(name), extra, sections);
    }
}

TEST(PdfSampleXref, TheDamagedSampleShowsTheSectionMessage)
{
    QFile file(SampleFolder().filePath(QStringLiteral("pdfjs_issue18986.pdf")));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "sample missing: pdfjs_issue18986.pdf";
    }
    MessageRecorder messages;
    CPagoraert converter;
    converter.SetFontNameTable(new FontNameMap);
    EXPECT_EQ(converter.ReadPdfFile(&file), 0);
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(messages.Texts(), QStringList{kSectionMessage});
}

TEST(PdfSampleXref, RewrittenVariantsAreLocatedAlike)
{
    if (!SampleFolder().exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    if (!HaveTool("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed";
    }
    const bool haveMutool = HaveTool("mutool");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString script = temp.filePath(QStringLiteral("incremental.js"));
    {
        // The block closes the file, so the script is flushed before mutool reads it.
        QFile out(script);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PdfPeerTools::kIncrementalScript);
    }
    struct Variant {
        const char* suffix;
        QStringList options;
        size_t sections;
    };
    // A linearized file splits its cross-reference data into a first-page part and a main part,
    // hence 2; with object streams alone the count is left open.
    const Variant variants[] = {
        {"objstm", {QStringLiteral("--object-streams=generate")}, 0},
        {"linear", {QStringLiteral("--linearize")}, 2},
        {"objstm_linear", {QStringLiteral("--object-streams=generate"), QStringLiteral("--linearize")}, 2},
    };
    for (const char* sample : {"pdfjs_AutoCad_Simple.pdf", "pdfjs_noembed-identity.pdf"}) {
        const QString source = SampleFolder().filePath(QLatin1String(sample));
        for (const Variant& variant : variants) {
            const QString target = temp.filePath(QLatin1String(variant.suffix) + QLatin1Char('_') + QLatin1String(sample));
            ASSERT_TRUE(RunTool(QStringLiteral("qpdf"), variant.options + QStringList{source, target})) << variant.suffix;
            CompareWithQpdf(target, {}, variant.sections);
        }
        if (!haveMutool) {
            continue;
        }
        const QString updated = temp.filePath(QStringLiteral("incremental_") + QLatin1String(sample));
        // The script saves over its own argument, so it gets a copy and the sample stays as it is.
        ASSERT_TRUE(QFile::copy(source, updated));
        // QFile::copy carries the permissions over, and a copy of a read-only sample could not be
        // updated.
        QFile::setPermissions(updated, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(RunTool(QStringLiteral("mutool"), {QStringLiteral("run"), script, updated}));
        // One section comes from the source and one is appended by the update.
        CompareWithQpdf(updated, {}, 2);
    }
    // Skipped only here, after the qpdf variants have been compared.
    if (!haveMutool) {
        GTEST_SKIP() << "mutool (mupdf-tools) is not installed: the incremental update is not checked";
    }
}
