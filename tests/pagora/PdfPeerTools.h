#pragma once
// Running the independent PDF tools the tests compare with (qpdf, mutool,
// poppler's pdftotext); each test leaves itself out when its tool is missing.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace PdfPeerTools {

// Appends each page's content streams again, points the page at the copies
// and saves the file as an incremental update of itself (`mutool run`).
inline const char* const kIncrementalScript = R"(var doc = new PDFDocument(scriptArgs[0]);
var count = doc.countPages();
for (var i = 0; i < count; ++i) {
    var page = doc.findPage(i);
    var contents = page.get("Contents");
    var streams = doc.newArray();
    if (contents.isArray()) {
        for (var k = 0; k < contents.length; ++k)
            streams.push(doc.addStream(contents.get(k).readStream()));
    } else {
        streams.push(doc.addStream(contents.readStream()));
    }
    page.put("Contents", streams);
}
doc.save(scriptArgs[0], "incremental");
)";

inline bool HaveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// The tool's standard output; false when it did not finish within a minute
// or failed (qpdf's 3 means it warned but did its work).
inline bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output != nullptr) {
        *output = process.readAllStandardOutput();
    }
    return process.exitCode() == 0 || process.exitCode() == 3;
}

}  // namespace PdfPeerTools
