// make-probe-drawings DIR
// Writes the drawings the drawing-probe tests open: "two-lines.vrd", a new
// drawing with two lines saved through the document, "truncated.vrd", the
// same file cut short, and "across.vrd", one line across the middle of the
// paper from its left edge to its right edge, and "one-text.dxf", a DXF
// file that holds one large text and nothing else.

#include "core/document/CVrdDoc.h"
#include "figures/elements/CDSline.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        return 1;
    }
    Profile::MemoryProfile profile;
    const QDir dir(app.arguments()[1]);
    const QString whole = dir.filePath(QStringLiteral("two-lines.vrd"));
    {
        CVrdDoc doc;
        if (!doc.OnNewDocument() || doc.AddDrawData(CDSline(0, 0, 100, 0, 1, 1, 1, 1, 0)) == 0 ||
            doc.AddDrawData(CDSline(0, 50, 100, 50, 1, 1, 1, 1, 0)) == 0 || !doc.OnSaveDocument(whole)) {
            return 1;
        }
    }
    {
        CVrdDoc doc;
        if (!doc.OnNewDocument()) {
            return 1;
        }
        // Drawing millimetres: the paper's millimetres times the scale denominator.
        const double width = doc.DrawingPaperSize().cx * static_cast<double>(doc.DrawScale());
        const double middle = doc.DrawingPaperSize().cy * static_cast<double>(doc.DrawScale()) / 2.0;
        if (doc.AddDrawData(CDSline(0, middle, width, middle, 1, 1, 1, 1, 0)) == 0 ||
            !doc.OnSaveDocument(dir.filePath(QStringLiteral("across.vrd")))) {
            return 1;
        }
    }
    QFile source(whole);
    QFile cut(dir.filePath(QStringLiteral("truncated.vrd")));
    if (!source.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly)) {
        return 1;
    }
    const QByteArray bytes = source.readAll();
    cut.write(bytes.left(bytes.size() * 2 / 3));
    // One TEXT of height 3000 (30 paper millimetres at 1/100) near the
    // lower left of the paper, on layer 0 in colour 7.
    QFile text(dir.filePath(QStringLiteral("one-text.dxf")));
    if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        text.write("0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n62\n7\n10\n2000.0\n20\n5000.0\n30\n0.0\n"
                   "40\n3000.0\n1\nWMW\n0\nENDSEC\n0\nEOF\n") < 0) {
        return 1;
    }
    return 0;
}
