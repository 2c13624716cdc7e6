// Another program draws our DXF exports: LibreCAD's "dxf2pdf" prints a
// saved sample and a drawing of every kind to PDF, and the page, rendered
// by poppler's pdftoppm, has ink. Left out where either tool is missing
// (scripts/packages.sh installs both).

#include "core/document/CVrdDoc.h"
#include "tests/plankeep/document/PropertySamples.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Each tool gets two minutes; both take about a second here.
constexpr int kToolTimeoutMs = 120000;

// Runs a program in a folder without a display; false when it does not
// start, times out or exits with a status other than 0.
bool RunTool(const QString& program, const QStringList& arguments, const QString& folder, QString& output)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(kToolTimeoutMs)) {
        output = QStringLiteral("did not start");
        return false;
    }
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        output = QStringLiteral("timed out");
        return false;
    }
    output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Pixels clearly darker than the white page.
qsizetype InkOf(const QImage& page)
{
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    qsizetype ink = 0;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            ink += row[x] < 200 ? 1 : 0;
        }
    }
    return ink;
}

class DxfPeerTest : public StartupTablesTest {
protected:
    void SetUp() override
    {
        m_librecad = QStandardPaths::findExecutable(QStringLiteral("librecad"));
        m_pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (m_librecad.isEmpty() || m_pdftoppm.isEmpty()) {
            GTEST_SKIP() << "librecad or pdftoppm missing";
        }
    }

    // Prints the DXF file (in the temporary folder) to PDF and renders its
    // page; the page's ink.
    qsizetype InkOfPrintedExport(const QString& dxfName)
    {
        QString output;
        EXPECT_TRUE(RunTool(m_librecad, {QStringLiteral("dxf2pdf"), QStringLiteral("-a"), dxfName}, m_dir.path(),
                            output))
            << output.toStdString();
        // dxf2pdf writes "<name>.pdf" into its working folder.
        const QString pdfName = QFileInfo(dxfName).completeBaseName() + QStringLiteral(".pdf");
        if (!QFileInfo::exists(m_dir.filePath(pdfName))) {
            ADD_FAILURE() << "no PDF from " << dxfName.toStdString() << ": " << output.toStdString();
            return 0;
        }
        const QString pngBase = QFileInfo(dxfName).completeBaseName();
        EXPECT_TRUE(RunTool(m_pdftoppm,
                            {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdfName, pngBase},
                            m_dir.path(), output))
            << output.toStdString();
        const QImage page(m_dir.filePath(pngBase + QStringLiteral(".png")));
        EXPECT_FALSE(page.isNull()) << dxfName.toStdString();
        return page.isNull() ? 0 : InkOf(page);
    }

    QTemporaryDir m_dir;
    QString m_librecad;
    QString m_pdftoppm;
};

TEST_F(DxfPeerTest, LibreCadPrintsOurExportsWithInk)
{
    const QString sample = QStringLiteral(VRD_SAMPLES_DIR "/dxf/generated_ezdxf_jp_ansi932_R2000.dxf");
    if (!QFileInfo::exists(sample)) {
        GTEST_SKIP() << "sample missing: " << sample.toStdString();
    }
    CVrdDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(sample));
    ASSERT_TRUE(opened.OnSaveDocument(m_dir.filePath(QStringLiteral("sample.dxf"))));

    CVrdDoc everyKind;
    ASSERT_TRUE(everyKind.OnNewDocument());
    property_samples::AddOneOfEveryKind(everyKind);
    ASSERT_TRUE(everyKind.OnSaveDocument(m_dir.filePath(QStringLiteral("every-kind.dxf"))));

    // At 30 dpi an A4 page has about 87,000 pixels; each drawing leaves
    // hundreds of dark ones.
    for (const QString& name : {QStringLiteral("sample.dxf"), QStringLiteral("every-kind.dxf")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_GT(InkOfPrintedExport(name), 100);
    }
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

}  // namespace
