// drawing-probe FILE [--save OUT] [--png OUT.png [--dpi N]] [--elements OUT.json]
// Opens FILE through the document's own open path (a ".pdf" FILE is
// imported into a new drawing), prints one line of JSON
// that sums the drawing up, saves through the document's own save path when
// --save is given, paints the whole paper through the document's own
// painting into a PNG when --png is given (96 dpi unless --dpi says),
// writes the elements as JSON when --elements is given (ElementDump.h), and
// exits 0 when the open (and the save and the image) succeeded, 1
// otherwise. Round-trip tests of the native file and of the converters use
// it; its output keys and their order are its interface.

#include "ElementDump.h"

#include "core/document/BuiltInConverters.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "core/document/PaperPainter.h"
#include "core/document/StartupTables.h"
#include "platform/HeapTuning.h"
#include "platform/Messages.h"
#include "platform/Profile.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Collects the texts the document shows instead of showing them.
class CollectingPresenter : public Messages::Presenter {
public:
    Messages::Answer Show(const Messages::Request& request) override
    {
        m_texts.append(request.text);
        return Messages::DefaultAnswer(request.buttons);
    }
    const QStringList& Texts() const { return m_texts; }

private:
    QStringList m_texts;
};

QString JsonString(const QString& text)
{
    // A one-element array is the simplest way to have Qt escape a string.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The JSON keys of the counts: the 19 kinds in store order, then pictures
// and embedded objects.
const char* const kKindKeys[] = {"dot", "line", "polyline", "circle", "arc", "ellipse", "elliptic_arc",
                                 "spline", "text", "compound", "line_dim", "angle_dim", "radius_dim",
                                 "diameter_dim", "leader", "rounded_polyline", "solid_hatch", "line_hatch",
                                 "outline"};
// The order the keys are printed in.
const int kPrintOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 15};

QString Summary(const CVrdDoc& doc, const QStringList& messages)
{
    QStringList parts;
    const CDrawingPaper& paper = doc.DrawingPaper();
    parts << QStringLiteral("\"paper\":{\"type\":%1,\"width\":%2,\"height\":%3,\"name\":%4}")
                 .arg(paper.PaperType())
                 .arg(paper.PaperSize().cx)
                 .arg(paper.PaperSize().cy)
                 .arg(JsonString(paper.DrawingName()));
    parts << QStringLiteral("\"scale_index\":%1").arg(doc.ScaleIndex());
    parts << QStringLiteral("\"next_id\":%1").arg(doc.GetDrawDataID());

    const std::vector<qsizetype> counts = DocArchive::CountsByKind(doc.Stores());
    QStringList countParts;
    for (int kind : kPrintOrder) {
        countParts << QStringLiteral("\"%1\":%2").arg(QLatin1String(kKindKeys[kind])).arg(counts[kind]);
    }
    countParts << QStringLiteral("\"picture\":%1").arg(doc.Pictures().GetCount());
    countParts << QStringLiteral("\"ole\":%1").arg(doc.OleDataIds().GetSize());
    parts << QStringLiteral("\"counts\":{%1}").arg(countParts.join(QLatin1Char(',')));

    parts << QStringLiteral("\"tables\":{\"group\":%1,\"layer\":%2,\"color\":%3,\"pen_type\":%4,\"pen_width\":%5,"
                            "\"font\":%6}")
                 .arg(doc.GroupTable().GetCount())
                 .arg(doc.LayerTable().GetCount())
                 .arg(doc.ColorTable().GetCount())
                 .arg(doc.PenTypeTable().GetCount())
                 .arg(doc.PenWidthTable().GetCount())
                 .arg(doc.FontTable().GetCount());
    QStringList texts;
    for (const QString& text : messages) {
        texts << JsonString(text);
    }
    parts << QStringLiteral("\"messages\":[%1]").arg(texts.join(QLatin1Char(',')));
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

int Usage()
{
    std::fputs("usage: drawing-probe FILE [--save OUT] [--png OUT.png [--dpi N]] [--elements OUT.json]\n", stderr);
    return 1;
}

struct Options {
    QString file;
    QString saveTo;
    QString pngTo;
    QString elementsTo;
    int dpi = PaperPainter::kDefaultDpi;
};

// False for an unknown option, a missing value or a resolution that is not a number.
bool ParseOptions(const QStringList& args, Options& options)
{
    if (args.size() < 2) {
        return false;
    }
    options.file = args[1];
    bool dpiGiven = false;
    for (qsizetype i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return false;
        }
        const QString& value = args[i + 1];
        if (args[i] == QLatin1String("--save")) {
            options.saveTo = value;
        } else if (args[i] == QLatin1String("--png")) {
            options.pngTo = value;
        } else if (args[i] == QLatin1String("--elements")) {
            options.elementsTo = value;
        } else if (args[i] == QLatin1String("--dpi")) {
            bool ok = false;
            options.dpi = value.toInt(&ok);
            if (!ok) {
                return false;
            }
            dpiGiven = true;
        } else {
            return false;
        }
    }
    return !dpiGiven || !options.pngTo.isEmpty();
}

}  // namespace

int main(int argc, char** argv)
{
    HeapTuning::RestartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    Options options;
    if (!ParseOptions(app.arguments(), options)) {
        return Usage();
    }
    // The user's settings are neither read nor changed.
    Profile::MemoryProfile profile;
    // The code tables as the program's start leaves them: without colours
    // and fonts no text could be drawn.
    StartupTables::Initialize();
    CollectingPresenter presenter;
    Messages::Install(&presenter);
    BuiltInConverters::Register();

    int status = 1;
    {
        CVrdDoc doc;
        bool ok = false;
        if (options.file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            // A PDF file is imported into a new drawing; with no page
            // selection installed every page comes in, on the layer of its
            // page number at 1/100.
            ok = doc.OnNewDocument() != FALSE && doc.PdfOpenDocument(options.file) != FALSE;
        } else {
            ok = doc.OnOpenDocument(options.file) != FALSE;
        }
        if (ok && !options.elementsTo.isEmpty()) {
            QFile out(options.elementsTo);
            ok = out.open(QIODevice::WriteOnly) && out.write(ElementDump::Json(doc)) >= 0 && out.flush();
            if (!ok) {
                std::fputs("drawing-probe: the element list could not be written\n", stderr);
            }
        }
        if (ok && !options.saveTo.isEmpty()) {
            ok = doc.OnSaveDocument(options.saveTo) != FALSE;
        }
        if (ok && !options.pngTo.isEmpty()) {
            // As a view does when it shows the drawing: elements that only
            // get draw elements from the current layer's scale get them now.
            doc.SetLayerCode(doc.LayerCode());
            const QImage image = PaperPainter::Paint(doc, options.dpi);
            ok = !image.isNull() && image.save(options.pngTo, "PNG");
            if (!ok) {
                std::fputs("drawing-probe: the paper image could not be made or written\n", stderr);
            }
        }
        std::printf("%s\n", Summary(doc, presenter.Texts()).toUtf8().constData());
        status = ok ? 0 : 1;
    }
    Messages::Install(nullptr);
    return status;
}
