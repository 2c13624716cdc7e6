/*
 * Matches the drawing's paper to one the printer offers and writes the choice into the printer's
 * default settings. SearchPrinterPaper has to fill m_printerPapers first, as both searches read
 * that list. SetupPrinterPaperSize looks by paper type and falls back to the sheet's size when
 * that gives no code.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/PrinterInfo.h"

namespace {

// The paper code tried first for a paper type (0 when none) and the text
// looked for in the printer's paper names.
struct PaperTypeMatch {
    UINT paperType;
    UINT firstCode;
    const char* name;
};

constexpr PaperTypeMatch kPaperTypeMatches[] = {
    {0, 0, "A0"},  {1, 0, "A1"},  {2, 66, "A2"},  {3, 8, "A3"},  {4, 9, "A4"},  {5, 11, "A5"},
    // A free sheet looks for the largest B paper.
    {CDrawingPaper::kFreeSize, 0, "B0"},
    {10, 0, "B0"}, {11, 0, "B1"}, {12, 0, "B2"}, {13, 0, "B3"}, {14, 12, "B4"}, {15, 13, "B5"},
};

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

}  // namespace

BOOL CVrdDoc::SearchPrinterPaper(const QString& printerName, const PrinterInfo& printers)
{
    std::vector<PrinterPaper> papers;
    if (!printers.Papers(printerName, papers)) {
        return FALSE;
    }
    for (PrinterPaper& paper : papers) {
        paper.name.truncate(PrinterPaper::kMaxNameLength);
    }
    // Replaced only after a successful query, so a failure keeps the previous list.
    m_printerPapers = std::move(papers);
    return TRUE;
}

// Type 4 gives code 9 if the printer lists it, otherwise the code of the first paper whose name
// contains "A4". Type 0 has no first code and goes straight to the name "A0". A result of -1 means
// no match.
int CVrdDoc::SearchPrinterPaperName(const UINT& paperType) const
{
    const PaperTypeMatch* match = nullptr;
    for (const PaperTypeMatch& candidate : kPaperTypeMatches) {
        if (candidate.paperType == paperType) {
            match = &candidate;
        }
    }
    if (!match) {
        return -1;
    }
    if (match->firstCode != 0) {
        for (const PrinterPaper& paper : m_printerPapers) {
            if (paper.code == match->firstCode) {
                return static_cast<int>(match->firstCode);
            }
        }
    }
    const QString name = QString::fromLatin1(match->name);
    for (const PrinterPaper& paper : m_printerPapers) {
        if (paper.name.contains(name, Qt::CaseSensitive)) {
            return static_cast<int>(paper.code);
        }
    }
    return -1;
}

CSize CVrdDoc::SearchPrinterPaperSize(const CSize& sheetMm) const
{
    // Sheet sides are whole millimetres of at most a few metres; the product
    // is done in 64 bits so that a corrupt paper cannot overflow.
    const long long width = static_cast<long long>(sheetMm.cx) * 10;
    const long long height = static_cast<long long>(sheetMm.cy) * 10;
    // The match is exact and not tried rotated: 210 x 297 finds only 2100 x 2970. A size of (0, 0)
    // means none was found.
    for (const PrinterPaper& paper : m_printerPapers) {
        if (paper.sizeTenthsMm.x == width && paper.sizeTenthsMm.y == height) {
            return CSize(paper.sizeTenthsMm.x, paper.sizeTenthsMm.y);
        }
    }
    return CSize(0, 0);
}

BOOL CVrdDoc::SetupPrinterPaperSize(PrinterInfo& printers) const
{
    if (m_paper.IsDrawingPaperEmpty()) {
        return FALSE;
    }
    const CSize paperSize = m_paper.PaperSize();
    int orientation = 0;
    CSize upright;
    switch (m_paper.PaperOrient()) {
    case 0:
        orientation = kPortrait;
        upright = CSize(paperSize.cx, paperSize.cy);
        break;
    case 1:
        orientation = kLandscape;
        // The sides are swapped to compare upright: a 420 x 297 landscape sheet is searched as 297
        // x 420.
        upright = CSize(paperSize.cy, paperSize.cx);
        break;
    default:
        return FALSE;
    }
    const UINT paperType = m_paper.PaperType();
    const int code = SearchPrinterPaperName(paperType);
    const CSize size = code > 0 ? CSize(0, 0) : SearchPrinterPaperSize(upright);

    PrinterPaperSettings settings;
    if (!printers.DefaultSettings(settings)) {
        // Still TRUE although nothing was set: FALSE is kept for an empty paper or an unknown
        // orientation.
        return TRUE;
    }
    settings.orientation = orientation;
    if (code > 0) {
        settings.paperCode = code;
    } else {
        // When neither search matched, the code and both sides are written as 0.
        settings.paperCode = 0;
        settings.paperLength = static_cast<int>(size.cy);
        settings.paperWidth = static_cast<int>(size.cx);
    }
    printers.SetDefaultSettings(settings);
    return TRUE;
}
