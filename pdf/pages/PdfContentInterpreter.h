#pragma once
// What the page manager hands the content-stream interpreter for one page,
// and what it takes back. The interpreter reads the page's joined content
// with the resources the page manager collected and adds its figures to the
// converter's maps under IDs counted from the next figure ID.

#include "platform/CMap.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CPagoraert;
class CPdfCMap;
class CVrdPicture;

using PdfCMapMap = CMap<QString, const QString&, CPdfCMap*, CPdfCMap*>;
using PdfImageMap = CMap<QString, const QString&, CVrdPicture*, CVrdPicture*>;
using PdfFontCodeMap = CMap<QString, const QString&, UINT, UINT>;

// A form XObject: its /Matrix and inflated content.
struct PdfForm {
    std::array<double, 6> matrix{1, 0, 0, 1, 0, 0};
    QByteArray content;
};
using PdfFormMap = CMap<QString, const QString&, PdfForm, const PdfForm&>;

// The resources of the whole import, keyed by resource name with its "/".
struct PdfPageResources {
    const PdfCMapMap* cmaps = nullptr;
    const PdfImageMap* images = nullptr;
    const PdfFormMap* forms = nullptr;
    const PdfFontCodeMap* fontCodes = nullptr;
};

struct PdfPageInput {
    int pageNumber = 0;          // from 1
    UINT layer = 0;              // 1 to 256
    int scale = 0;               // denominator
    double mediaBox[4] = {0, 0, 0, 0};   // millimetres, /MediaBox order; zeros when unusable
    long rotate = 0;             // 0, 90, 180 or 270
    PdfPageResources resources;
};

class PdfContentInterpreter {
public:
    virtual ~PdfContentInterpreter() = default;
    // Interprets the page's content into the converter's figure maps, IDs
    // taken from and given back through converter.NextFigureId().
    virtual void RunPage(CPagoraert& converter, const PdfPageInput& input, const QByteArray& content) = 0;
};

using PdfContentInterpreterFactory = std::function<std::unique_ptr<PdfContentInterpreter>()>;

// Stands in for the interpreter: keeps each page's content and inputs.
class RecordingInterpreter : public PdfContentInterpreter {
public:
    struct Page {
        PdfPageInput input;
        QByteArray content;
        UINT firstFigureId = 0;
    };
    void RunPage(CPagoraert& converter, const PdfPageInput& input, const QByteArray& content) override;
    const std::vector<Page>& Pages() const { return m_pages; }

private:
    std::vector<Page> m_pages;
};
