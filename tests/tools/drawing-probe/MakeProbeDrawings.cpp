// make-probe-drawings DIR
// Writes the drawings the drawing-probe tests open: "two-lines.vrd", a new
// drawing with two lines saved through the document, "truncated.vrd", the
// same file cut short, and "across.vrd", one line across the middle of the
// paper from its left edge to its right edge.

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
    return 0;
}
