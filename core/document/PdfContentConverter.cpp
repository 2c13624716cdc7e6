/*
 * Runs a CPagoraert over the stream and copies its results into the drawing content: paper, layer
 * code, elements, pictures, next ID and fonts. For the length of the read a BridgeSelector is the
 * installed page selector, and it passes the question on to the selector before it or to
 * ExchangeConverters::SelectPdfPages. A read that returns 0 ends before any of those results are
 * copied.
 */
#include "core/document/PdfContentConverter.h"

#include "core/document/DrawingContent.h"
#include "core/document/ExchangeConverters.h"
#include "figures/codes/CDrawCode.h"
#include "pdf/fonts/InstalledFonts.h"
#include "pdf/pages/PageSelector.h"
#include "pdf/reader/CPagoraert.h"

#include <QFileDevice>

namespace {

// Asks the selector installed before (the program's dialog) or, without one,
// the document's page selection; keeps whether the user cancelled.
class BridgeSelector : public PageSelector {
public:
    explicit BridgeSelector(PageSelector* installed) : m_installed(installed) {}

    int SelectPages(const QString& pdfPath, const QStringList& sizeNames, std::vector<int>& chosen,
                    std::vector<int>& layers, std::vector<int>& scales) override
    {
        // A selector installed earlier takes precedence, and its result is passed through
        // unchanged, with 0 noted as a cancel.
        if (m_installed != nullptr) {
            const int result = m_installed->SelectPages(pdfPath, sizeNames, chosen, layers, scales);
            m_cancelled = result == 0;
            return result;
        }
        std::vector<PdfPageChoice> pages;
        if (!ExchangeConverters::SelectPdfPages(pdfPath, sizeNames, pages)) {
            m_cancelled = true;
            return 0;
        }
        // The choices are split into three parallel vectors with one entry per page. Pages left
        // out keep their place: choosing the first and third of three gives 1, 0, 1, so an index
        // means the same page in each vector.
        chosen.clear();
        layers.clear();
        scales.clear();
        for (const PdfPageChoice& page : pages) {
            chosen.push_back(page.chosen ? 1 : 0);
            layers.push_back(page.layer);
            scales.push_back(page.scale);
        }
        // Nothing chosen ends the import as a cancel does, without a message.
        if (std::find(chosen.begin(), chosen.end(), 1) == chosen.end()) {
            m_cancelled = true;
            return 0;
        }
        return 1;
    }

    bool Cancelled() const { return m_cancelled; }

private:
    PageSelector* m_installed = nullptr;
    bool m_cancelled = false;
};

// Installs a selector for one read and puts the one before back.
class SelectorScope {
public:
    // The bridge takes the current selector before it is installed itself; in the other order it
    // would forward to itself without end.
    SelectorScope() : m_bridge(CPagoraert::InstalledPageSelector())
    {
        m_previous = CPagoraert::InstallPageSelector(&m_bridge);
    }
    // The body runs before m_bridge is destroyed, so the converter class is not left pointing at a
    // dead selector.
    ~SelectorScope() { CPagoraert::InstallPageSelector(m_previous); }
    SelectorScope(const SelectorScope&) = delete;
    SelectorScope& operator=(const SelectorScope&) = delete;

private:
    BridgeSelector m_bridge;
    PageSelector* m_previous = nullptr;
};

// Every face of the process-wide table under its code: the faces the
// import's fonts added stay named by the drawing.
void CopyGlobalFonts(CDrawFontMap& fonts)
{
    CDrawFont font;
    // Codes are tried upward from 1, and the first one the table does not have ends the copy.
    for (UINT code = 1; CDrawCode::c_pCode != nullptr && CDrawCode::c_pCode->SearchFontsData(code, font); ++code) {
        fonts[code] = font;
    }
}

}  // namespace

ReadOutcome PdfContentConverter::ReadContent(QIODevice& stream, DrawingContent& content)
{
    CPagoraert converter;
    converter.SetFontNameTable(new FontNameMap);
    converter.SetLayerTable(&content.layers);
    // The converter gets the address of a local, so content.layerCode changes only after a
    // successful read.
    UINT layerCode = 0;
    converter.SetLayerCode(&layerCode);
    int read = 0;
    {
        // The inner block puts the earlier selector back as soon as the read ends, also when it
        // throws.
        SelectorScope scope;
        read = converter.ReadPdfFile(&stream);
    }
    if (read == 0) {
        return ReadOutcome::failedShown;
    }
    long rotation = 0;
    CDrawingPaper paper;
    // Without a paper from the converter, the content keeps the paper and rotation it had.
    if (converter.GetDrawingPaper(paper, rotation)) {
        content.paper = paper;
        content.pageRotation = static_cast<int>(rotation);
    }
    content.layerCode = layerCode;
    converter.GetSlineTable(content.stores.Map<CDSline>());
    converter.GetSplineTable(content.stores.Map<CDSpline>());
    converter.GetJCharTable(content.stores.Map<CJChar>());
    converter.GetPaintTable(content.stores.Map<CHatchPaint>());
    converter.GetCurveTable(content.stores.Map<CCompoundCurve>());
    converter.Pictures().ForEach([&content](UINT id, CVrdPicture* picture) {
        if (picture != nullptr) {
            content.pictures.SetCopy(id, *picture);
        }
    });
    content.nextId = converter.NextFigureId();
    // Has to follow the read, as the faces the import adds are not in the process-wide table
    // before it.
    CopyGlobalFonts(content.fonts);
    return ReadOutcome::read;
}
