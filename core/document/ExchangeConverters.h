#pragma once
// The converters of the exchange formats that the document's bridges run,
// found by format. A converter library includes no core header, so each
// format's adapter (a ContentConverter to read, a ContentExporter to write)
// lives in core/document and is registered here by the application at
// start-up; tests register fakes. With no maker registered for a format the
// bridge tells the user that the format is not built in.
// Also holds the answer to a PDF import's page selection, which the GUI
// installs and which the PDF converter asks.

#include "core/document/ContentConverter.h"
#include "core/document/ElementStores.h"
#include "figures/codes/CDrawColor.h"
#include "figures/codes/CDrawFont.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawPenType.h"
#include "figures/codes/CDrawPenWidth.h"
#include "figures/codes/CDrawingPaper.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// The formats the document exchanges through registered converters (DXF has
// its converter built in). p21 and sfc are the two forms of SXF.
enum class ExchangeFormat { jww, p21, sfc, pdf };

// What a save hands an exporter: read-only views of the document's paper,
// scale, counter, code tables and element stores, valid for one write.
// `lines` is the line store to write in place of the stores' own: for the
// formats without line hatchings (JWW) it holds the document's lines plus the
// hatch lines of every line hatching, keyed from `nextId` upward; it is the
// stores' own line map otherwise.
struct ExportDrawing {
    const CDrawingPaper* paper = nullptr;
    int scaleDenominator = 100;
    UINT scaleIndex = 8;
    // The document's next free data ID (the hatch lines above use IDs from it on).
    UINT nextId = 1;
    const CDrawLayerMap* layers = nullptr;
    const CDrawColorMap* colors = nullptr;
    const CDrawPenTypeMap* penTypes = nullptr;
    const CDrawPenWidthMap* penWidths = nullptr;
    const CDrawFontMap* fonts = nullptr;
    const ElementStores* stores = nullptr;
    const ElementMap<CDSline>* lines = nullptr;
};

// How a write ended, as the exporter tells the bridge (see ReadOutcome).
enum class WriteOutcome {
    written,
    failedShown,      // failed; the exporter has shown its message
    failedSilently,   // failed; nothing was shown
};

// Writes one drawing in a format. It writes only into the device, which
// the bridge opened through FileSystem::SaveAtomically, so a failure leaves
// the previous file as it was. It may throw a CException for a failed write.
class ContentExporter {
public:
    virtual ~ContentExporter() = default;
    virtual WriteOutcome WriteContent(const ExportDrawing& drawing, QIODevice& device) = 0;
};

// One PDF page as the page selection hands it back.
struct PdfPageChoice {
    bool chosen = true;
    // The layer (1 to 256) the page's figures go to.
    int layer = 1;
    // The scale denominator of that layer.
    int scale = 100;
};

namespace ExchangeConverters {

using ReaderMaker = std::function<std::unique_ptr<ContentConverter>()>;
using WriterMaker = std::function<std::unique_ptr<ContentExporter>()>;
// Shows the page selection for the file with one entry per page (the
// page-size names, one per page); may change the entries; false cancels.
using PdfPageSelector =
    std::function<bool(const QString& path, const QStringList& pageSizeNames, std::vector<PdfPageChoice>& pages)>;

// Registers the maker of a format's reader or writer, replacing the one
// before; an empty maker removes it. Returns the maker registered before.
ReaderMaker RegisterReader(ExchangeFormat format, ReaderMaker maker);
WriterMaker RegisterWriter(ExchangeFormat format, WriterMaker maker);
// A new converter of the format, or null when none is registered.
std::unique_ptr<ContentConverter> MakeReader(ExchangeFormat format);
std::unique_ptr<ContentExporter> MakeWriter(ExchangeFormat format);

// Installs the page selection of PDF imports (the GUI's dialog); an empty
// one restores the default. Returns the one installed before.
PdfPageSelector InstallPdfPageSelector(PdfPageSelector selector);
// What the PDF converter calls: presets one entry per page name (every page
// chosen, layer = page number, scale 100), then lets the installed selection
// change them. Without one the presets stand. False when there is no page
// or the user cancelled.
bool SelectPdfPages(const QString& path, const QStringList& pageSizeNames, std::vector<PdfPageChoice>& pages);

}  // namespace ExchangeConverters
