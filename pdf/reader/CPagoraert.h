#pragma once
// The PDF import converter: reads a PDF file's header, linearization
// dictionary and cross-reference sections, locates objects for the page
// manager, and hands out the figure elements, paper and rotation of the
// imported pages. One converter serves one import; it owns its sections,
// maps and font-name table and borrows the device and the caller's layers.

#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawingPaper.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/CVrdPicture.h"
#include "pdf/fonts/InstalledFonts.h"
#include "pdf/reader/CPdfLinearize.h"
#include "pdf/reader/CPdfXreference.h"
#include "pdf/reader/PdfPageReader.h"
#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <list>
#include <memory>

class CPdfCMap;
class PageSelector;
class QIODevice;

using PdfSlineMap = CMap<UINT, UINT, CDSline, const CDSline&>;
using PdfSplineMap = CMap<UINT, UINT, CDSpline, const CDSpline&>;
using PdfJCharMap = CMap<UINT, UINT, CJChar, const CJChar&>;
using PdfPaintMap = CMap<UINT, UINT, CHatchPaint, const CHatchPaint&>;
using PdfCurveMap = CMap<UINT, UINT, CCompoundCurve, const CCompoundCurve&>;
using PdfPictureMap = CMap<UINT, UINT, CVrdPicture*, CVrdPicture*>;

class CPagoraert : public CObject {
    VRD_DECLARE_DYNCREATE(CPagoraert)
public:
    CPagoraert() = default;
    CPagoraert(const CPagoraert&) = delete;
    CPagoraert& operator=(const CPagoraert&) = delete;
    ~CPagoraert() override;

    // --- Set-up (null pointers are ignored) ---
    void SetLayerCode(UINT* layerCode);
    void SetLayerTable(CDrawLayerMap* layers);
    // Creates the page manager of each ReadPdfFile; without one the
    // converter's own page manager (CPdfPgManager) reads the pages.
    void SetPageReaderFactory(PdfPageReaderFactory factory) { m_pageReaderFactory = std::move(factory); }

    // The selector every import asks for its pages, layers and scales
    // (borrowed; null asks nobody and takes the defaults). Returns the one
    // installed before.
    static PageSelector* InstallPageSelector(PageSelector* selector);
    static PageSelector* InstalledPageSelector();

    // --- Reading (1 when pages were read) ---
    // The device is open for reading, random access, at its start; borrowed.
    int ReadPdfFile(QIODevice* file);
    int WritePdfFile(QIODevice*) { return 0; }

    // --- Results ---
    // 0 and nothing changed when page 1 gave no usable box.
    int GetDrawingPaper(CDrawingPaper& paper, long& rotation) const;
    // Empty the caller's map and copy every element in; 0 when there were none.
    int GetSlineTable(PdfSlineMap& map) const;
    int GetSplineTable(PdfSplineMap& map) const;
    int GetJCharTable(PdfJCharMap& map) const;
    int GetPaintTable(PdfPaintMap& map) const;
    int GetCurveTable(PdfCurveMap& map) const;
    // Deletes the pictures the caller's map held, then gives it copies it owns.
    int GetPictureTable(PdfPictureMap& map) const;

    // --- Fonts and CMaps ---
    // The converter owns the given table until ReleaseFontNameTable.
    void SetFontNameTable(FontNameMap* table);
    void ReleaseFontNameTable() { m_fontNames = nullptr; }
    const FontNameMap* GetFontNameTable() const { return m_fontNames; }
    void ReadFontInfo(FontNameMap& table) const;
    void SetCMap90ms(CPdfCMap* cmap) { m_cmap90ms = cmap; }
    void SetCMapAdobe(CPdfCMap* cmap) { m_cmapAdobe = cmap; }
    CPdfCMap* GetCMap90ms() const { return m_cmap90ms; }
    CPdfCMap* GetCMapAdobe() const { return m_cmapAdobe; }
    // Reads "Adobe-Japan1-UCS2" of the program's folder; 1 when it could be read.
    int InitToUnicodeTable();

    // --- Object location (for the page manager and the stream readers) ---
    // The entry of the first section in list order that lists the object.
    int GetEntryData(UINT objectNumber, _XENTRY* entry) const;
    int IsObjectStreams(UINT objectNumber, UINT& streamNumber, UINT& index) const;
    // To a byte offset from the start; 0 for a null device or a failed seek.
    int FileSeek(QIODevice* file, int64_t offset);
    // To the offset of the first section listing the object that seeks; the
    // entry's type is not looked at (ask IsObjectStreams first). Offsets go
    // through the other form, so pass them as int64_t.
    int FileSeek(QIODevice* file, UINT objectNumber);

    // --- State the page manager reads and writes ---
    UINT GetVersion() const { return m_version; }
    const CPdfLinearize* GetLinearize() const { return m_linearize.get(); }
    const std::list<std::unique_ptr<CPdfXreference>>& GetSections() const { return m_sections; }
    UINT& NextFigureId() { return m_nextFigureId; }
    UINT* GetLayerCode() const { return m_layerCode; }
    CDrawLayerMap* GetLayerTable() const { return m_layers; }
    PdfSlineMap& Slines() { return m_slines; }
    PdfSplineMap& Splines() { return m_splines; }
    PdfJCharMap& JChars() { return m_jchars; }
    PdfPaintMap& Paints() { return m_paints; }
    PdfCurveMap& Curves() { return m_curves; }
    PdfPictureMap& Pictures() { return m_pictures; }

protected:
    int ParseFileHeader(QIODevice* file);
    int ParseLinearizeDictionary(QIODevice* file);
    int ParseFileStructure(QIODevice* file);
    void ReadFontInfo();
    // Lines of a text file of the program's folder (code page 932), those
    // beginning with "%" left out.
    int OpenCMapTable(const QString& name, QStringList& lines);
    void EmptyXrefList() { m_sections.clear(); }

private:
    void ShowSectionError() const;

    UINT m_version = 0;
    UINT m_nextFigureId = 1;
    long m_rotation = 0;
    std::unique_ptr<CPdfLinearize> m_linearize;
    std::list<std::unique_ptr<CPdfXreference>> m_sections;
    FontNameMap* m_fontNames = nullptr;
    CPdfCMap* m_cmap90ms = nullptr;
    CPdfCMap* m_cmapAdobe = nullptr;
    UINT* m_layerCode = nullptr;
    CDrawLayerMap* m_layers = nullptr;
    PdfSlineMap m_slines;
    PdfSplineMap m_splines;
    PdfJCharMap m_jchars;
    PdfPaintMap m_paints;
    PdfCurveMap m_curves;
    PdfPictureMap m_pictures;
    double m_pageBox[4] = {0, 0, 0, 0};   // millimetres, in /MediaBox order
    PdfPageReaderFactory m_pageReaderFactory;
};
