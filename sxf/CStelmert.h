#pragma once
// The SXF converter of one read: it walks the SXF library's tables and
// assemblies of a P21 or SFC file (through SxfLibraryCalls), converts every
// feature into a figure element and stores it under the next data ID in the
// element map of its kind. The maps, the data ID counter and the layer table
// are borrowed from the caller (SetDrawDataMap, SetDrawDataID, SetLayTable)
// and must outlive the converter; kinds not handed over go into maps of its
// own (GetDrawDataMap). It owns the sheet read (GetDrawingPaper), the
// used-code sets and the copies kept of placed composite figures.

#include "figures/codes/CDrawColor.h"
#include "figures/codes/CDrawFont.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawPenType.h"
#include "figures/codes/CDrawPenWidth.h"
#include "figures/codes/CDrawingPaper.h"
#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/CLineMeasure.h"
#include "figures/elements/CRadiusMeasure.h"
#include "platform/CMap.h"
#include "platform/CObject.h"
#include "platform/ReadOutcome.h"

#include <QString>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <type_traits>

class SxfLibraryCalls;
struct SxfTextBlock;
struct Line_StructDF;
struct Circle_StructDF;
struct Arc_StructDF;
struct Ellipse_StructDF;
struct Ellipse_Arc_StructDF;
struct Polyline_StructDF;
struct Text_StructDF;
struct Point_Marker_StructDF;
struct Spline_StructDF;
struct LinearDim_StructDF;
struct AngularDim_StructDF;
struct RadiusDim_StructDF;
struct DiameterDim_StructDF;
struct Label_StructDF;
struct Fill_area_style_hatching_StructDF;
struct Fill_area_style_colour_StructDF;
struct Sfigloc_StructDF;

class CStelmert : public CObject {
    VRD_DECLARE_DYNAMIC(CStelmert)
public:
    template <class T>
    using Map = CMap<UINT, UINT, T, const T&>;
    // The 18 element maps in hand-over order; the first 17 are also the
    // order in which a member ID of a composite figure is looked up.
    template <template <class> class Holder>
    using MapsOf = std::tuple<Holder<CDotMarker>, Holder<CDSline>, Holder<CDCline>, Holder<CDCircle>, Holder<CDArc>,
                              Holder<CDEllipse>, Holder<CDEllipseArc>, Holder<CDSpline>, Holder<CJChar>,
                              Holder<CCompFigure>, Holder<CLineMeasure>, Holder<CAngleMeasure>,
                              Holder<CRadiusMeasure>, Holder<CDiametMeasure>, Holder<CDrawerLine>,
                              Holder<CHatchPaint>, Holder<CHatchValue>, Holder<CCompoundCurve>>;
    template <class T>
    using MapPointer = Map<T>*;
    using Maps = MapsOf<MapPointer>;
    using OwnMaps = MapsOf<Map>;
    // A used-code set, and the library-ID map of one read (composite curve
    // ID of the library to the data ID of its outline).
    using CodeMap = CMap<UINT, UINT, UINT, UINT>;

private:
    template <class T, class Tuple>
    struct HasMap;
    template <class T, class... Pointers>
    struct HasMap<T, std::tuple<Pointers...>> : std::disjunction<std::is_same<Map<T>*, Pointers>...> {};

public:
    template <class T>
    static constexpr bool kTakesMap = HasMap<T, Maps>::value;

    // Elements that the copies for repeated placements of composite figures
    // (and the copies kept to make them) may hold in one read; placements
    // beyond it are not made, so a file of few records cannot fill memory
    // with nested repeated placements.
    static constexpr qsizetype kMaxCopiedElements = 2000000;
    // Shown once when a read reaches kMaxCopiedElements.
    static const QString kCopyLimitText;
    // Shown (followed by the file name) when a file holds no usable sheet.
    static const QString kNoSheetText;

    // Which codes SetUseCodeList records besides layer and colour.
    enum UseCodes : unsigned { kLayerColour = 0, kPenType = 1, kPenWidth = 2, kFont = 4 };

    CStelmert();
    ~CStelmert() override;
    CStelmert(const CStelmert&) = delete;
    CStelmert& operator=(const CStelmert&) = delete;

    // --- Hand-over (the paper is copied; tables, maps and the counter are
    // borrowed until the converter is deleted) ---
    void SetDrawingPaper(const CDrawingPaper& paper) { m_pDrawingPaper = std::make_unique<CDrawingPaper>(paper); }
    void SetDrawScale(int scale) { m_nDrawScale = scale; }
    // Reading gives each layer of the table the name and shown state of the
    // file's layer of the same code; writing reads the tables.
    void SetLayTable(CDrawLayerMap* table) { m_pLayTable = table; }
    void SetColTable(CDrawColorMap* table) { m_pColTable = table; }
    void SetTypTable(CDrawPenTypeMap* table) { m_pTypTable = table; }
    void SetWdtTable(CDrawPenWidthMap* table) { m_pWdtTable = table; }
    void SetFonTable(CDrawFontMap* table) { m_pFonTable = table; }
    // The counter every stored figure takes its ID from; one holding 0 is
    // set to 1, as data ID 0 names no element.
    void SetDrawDataID(UINT* nextId);
    // The map figures of that kind are stored into; the codes of what it
    // already holds are recorded in the used-code sets.
    template <class T>
    void SetDrawDataMap(Map<T>* map);

    // --- Results ---
    // 0 (paper untouched) when no usable sheet was read.
    BOOL GetDrawingPaper(CDrawingPaper& paper) const;
    int GetDrawScale() const { return m_nDrawScale; }
    UINT GetDrawDataID() const { return *m_pDrawDataID; }
    // Empties `map`; 0 when the converter's own map of that kind is empty,
    // else copies it and returns 1.
    template <class T>
    BOOL GetDrawDataMap(Map<T>& map) const;
    const CodeMap& UsedLayers() const { return *m_pUseLayer; }
    const CodeMap& UsedColors() const { return *m_pUseColor; }
    const CodeMap& UsedPenTypes() const { return *m_pUsePnTyp; }
    const CodeMap& UsedPenWidths() const { return *m_pUsePnWdt; }
    const CodeMap& UsedFonts() const { return *m_pUseFonts; }

    // --- Reading (1 when the file was opened, read and closed and held a
    // sheet) ---
    BOOL ReadSxfFile(const QString& path);
    BOOL ReadSfcFile(const QString& path);
    // How the last read ended: failedShown after the library's message or
    // the missing-sheet message, failedSilently when the version could not
    // be read.
    ReadOutcome ReadResult() const { return m_readOutcome; }
    // --- Writing (1 when the file was opened, written whole and closed; on
    // 0 the target keeps its previous content). Reads the handed-over paper,
    // tables and maps; the used-code sets take the table numbers. ---
    BOOL WriteSxfFile(const QString& path);
    BOOL WriteSfcFile(const QString& path);
    // Whether the last failed write showed its message (a file version the
    // library refused fails silently).
    bool WriteFailureShown() const { return m_writeFailureShown; }
    // Test hook: the library calls of the next reads and writes (not owned).
    void SetLibraryCalls(SxfLibraryCalls* calls) { m_pCalls = calls; }

protected:
    // --- Read phases (the calls of the file's form) ---
    BOOL ReadSxfFile(SxfLibraryCalls& calls, const QString& path, int form);
    void ReadSxfTable(SxfLibraryCalls& calls);
    void ReadSxfCompCurve(SxfLibraryCalls& calls, CodeMap& libraryIds);
    void ReadSxfCompData(SxfLibraryCalls& calls, const CodeMap& libraryIds);
    void ReadSxfShape(SxfLibraryCalls& calls, const CodeMap& libraryIds);
    // Converts one feature of a composite figure or a sheet by its type
    // name; the data ID stored or placed, 0 for none (skipped, dropped or
    // failed: a conversion that fails stores nothing).
    UINT DispatchFeature(const char* typeName, void*& record, const CodeMap& libraryIds);

    // --- Feature conversions: the data ID stored, 0 for none ---
    UINT VrdFromSxfLine(void*& record);
    UINT VrdFromSxfCircle(void*& record);
    UINT VrdFromSxfArc(void*& record);
    UINT VrdFromSxfEllipse(void*& record);
    UINT VrdFromSxfEllipseArc(void*& record);
    UINT VrdFromSxfPolyline(void*& record);
    UINT VrdFromSxfText(void*& record);
    UINT VrdFromSxfPointMarker(void*& record);
    UINT VrdFromSxfSpline(void*& record);
    UINT VrdFromSxfLinearDim(void*& record);
    UINT VrdFromSxfCurveDim(void*& record);
    UINT VrdFromSxfAngularDim(void*& record);
    UINT VrdFromSxfRadiusDim(void*& record);
    UINT VrdFromSxfDiameterDim(void*& record);
    UINT VrdFromSxfLabel(void*& record);
    UINT VrdFromSxfBalloon(void*& record);
    UINT VrdFromSxfFillAreaHatch(void*& record, const CodeMap& libraryIds);
    UINT VrdFromSxfExDefHatch(void*& record);
    UINT VrdFromSxfFillAreaColour(void*& record, const CodeMap& libraryIds);
    UINT VrdFromSxfFillAreaTiles(void*& record);
    UINT VrdFromSxfSfigloc(void*& record);
    UINT VrdFromSxfAttribute(void*& record);
    // Applies the figure's placement to its members and resets it.
    void ResizeCompoundData(CCompFigure& figure);

    // --- Write phases: false when the library refused a record ---
    BOOL WriteSxfFile(SxfLibraryCalls& calls, const QString& path, int form);
    bool WriteSxfTable(SxfLibraryCalls& calls);
    bool WriteSxfCompCurve(SxfLibraryCalls& calls, CodeMap& libraryIds);
    bool WriteSxfCompData(SxfLibraryCalls& calls, const CodeMap& libraryIds, CodeMap& members);
    bool WriteSxfShape(SxfLibraryCalls& calls, const CodeMap& libraryIds, const CodeMap& members);
    // Writes one figure of the maps (looked up in member order) as a
    // feature of the current assembly; *found tells whether a map held it.
    bool WriteMember(SxfLibraryCalls& calls, UINT id, const CodeMap& libraryIds, bool* found);
    // The closed polyline of 36 segments standing for a full circle.
    void ArcToCline(const CDArc& arc, CDCline& polyline) const;

    // --- Figure elements to feature records ---
    // The divisor of the element's coordinates: its layer's scale, or the
    // drawing's scale denominator (1 when not above 0) for a layer the table
    // lacks or whose scale is not a number above 0.
    double GetVrdLayerScale(UINT layer) const;
    int VrdToSxfLayer(UINT code) const;
    int VrdToSxfColor(UINT code) const;
    int VrdToSxfPnTyp(UINT code) const;
    int VrdToSxfPnWdt(UINT code) const;
    int VrdToSxfFonts(UINT code) const;
    void VrdToSxfLine(const CDSline& line, Line_StructDF* record) const;
    void VrdToSxfCircle(const CDCircle& circle, Circle_StructDF* record) const;
    void VrdToSxfCircle(const CDArc& arc, Circle_StructDF* record) const;
    void VrdToSxfArc(const CDArc& arc, Arc_StructDF* record) const;
    void VrdToSxfEllipse(const CDEllipse& ellipse, Ellipse_StructDF* record) const;
    void VrdToSxfEllipseArc(const CDEllipseArc& arc, Ellipse_Arc_StructDF* record) const;
    void VrdToSxfPolyline(const CDCline& polyline, Polyline_StructDF* record) const;
    void VrdToSxfText(const CJChar& text, Text_StructDF* record) const;
    void VrdToSxfPointMarker(const CDotMarker& marker, Point_Marker_StructDF* record) const;
    void VrdToSxfSpline(const CDSpline& spline, Spline_StructDF* record) const;
    void VrdToSxfLinearDim(const CLineMeasure& measure, LinearDim_StructDF* record) const;
    void VrdToSxfAngularDim(const CAngleMeasure& measure, AngularDim_StructDF* record) const;
    void VrdToSxfRadiusDim(const CRadiusMeasure& measure, RadiusDim_StructDF* record) const;
    void VrdToSxfDiameterDim(const CDiametMeasure& measure, DiameterDim_StructDF* record) const;
    void VrdToSxfLabel(const CDrawerLine& leader, Label_StructDF* record) const;
    void VrdToSxfFillAreaHatch(const CHatchValue& hatch, const CodeMap& libraryIds,
                               Fill_area_style_hatching_StructDF* record) const;
    void VrdToSxfFillAreaColour(const CHatchPaint& paint, const CodeMap& libraryIds,
                                Fill_area_style_colour_StructDF* record) const;
    void VrdToSxfSfigloc(const CCompFigure& figure, Sfigloc_StructDF* record) const;

    // Records the figure's layer and colour, and the codes the flags name,
    // each when not yet a key.
    void SetUseCodeList(const CFigureData* figure, unsigned codes);

private:
    // A placed composite figure as it was before its first placement: the
    // figure and everything under it, under their IDs of that time.
    struct FigureCopy {
        OwnMaps maps;
    };

    UINT TakeDataID();
    template <class T>
    UINT Store(const T& element);
    template <class T>
    Map<T>& MapOf() { return *std::get<Map<T>*>(m_maps); }
    CJChar MakeText(const SxfTextBlock& block, int layer, int color) const;
    void ShowLibraryMessage(SxfLibraryCalls& calls);
    // The library's message, or the save failure for `path` when it has none.
    void ShowWriteFailure(SxfLibraryCalls& calls, const QString& path);
    void FillTextBlock(const CJChar& text, UINT font, double divisor, SxfTextBlock& block) const;
    // Layer, colour, line type and width codes of a record head.
    template <class Record>
    void FillLineCodes(const CFigureData& figure, Record& record) const;
    template <class T>
    const Map<T>& ReadMap() const { return *std::get<Map<T>*>(m_maps); }
    void ApplyLayerTable(int code, const char* name, int shown);
    const CCompFigure* FindFigureByName(const QString& name, UINT& id) const;
    bool KeepFigureCopy(UINT figureId, FigureCopy& copy);
    UINT CopyPlacedFigure(const FigureCopy& copy, UINT id);

    std::unique_ptr<CDrawingPaper> m_pDrawingPaper;
    // Whether writing divides coordinates by the layer scale.
    BOOL m_bLayerScale = 1;
    int m_nDrawScale = 1;
    CDrawLayerMap* m_pLayTable = nullptr;
    CDrawColorMap* m_pColTable = nullptr;
    CDrawPenTypeMap* m_pTypTable = nullptr;
    CDrawPenWidthMap* m_pWdtTable = nullptr;
    CDrawFontMap* m_pFonTable = nullptr;
    UINT m_ownDrawDataID = 1;
    UINT* m_pDrawDataID = &m_ownDrawDataID;
    OwnMaps m_ownMaps;
    Maps m_maps;
    std::unique_ptr<CodeMap> m_pUseLayer;
    std::unique_ptr<CodeMap> m_pUseColor;
    std::unique_ptr<CodeMap> m_pUsePnTyp;
    std::unique_ptr<CodeMap> m_pUsePnWdt;
    std::unique_ptr<CodeMap> m_pUseFonts;

    SxfLibraryCalls* m_pCalls = nullptr;
    ReadOutcome m_readOutcome = ReadOutcome::failedSilently;
    bool m_sheetRead = false;
    bool m_writeFailureShown = false;
    // Name of a drawing whose sheet has none: the file's name without its
    // extension.
    QString m_fileTitle;
    // Composite figures placed once, with their copies as read; the figures
    // made for further placements (never found by name).
    std::map<UINT, std::unique_ptr<FigureCopy>> m_placedFigures;
    std::set<UINT> m_copiedFigures;
    qsizetype m_copiedElements = 0;
    bool m_copyLimitShown = false;
};

template <class T>
void CStelmert::SetDrawDataMap(Map<T>* map)
{
    static_assert(kTakesMap<T>, "no map of this kind");
    std::get<Map<T>*>(m_maps) = map ? map : &std::get<Map<T>>(m_ownMaps);
    unsigned codes = kLayerColour;
    if constexpr (std::is_same_v<T, CDotMarker> || std::is_same_v<T, CHatchPaint>) {
        codes = kLayerColour;
    } else if constexpr (std::is_same_v<T, CJChar>) {
        codes = kFont;
    } else if constexpr (std::is_base_of_v<CLineMeasure, T> || std::is_base_of_v<CAngleMeasure, T> ||
                         std::is_base_of_v<CRadiusMeasure, T> || std::is_base_of_v<CDiametMeasure, T> ||
                         std::is_same_v<T, CDrawerLine>) {
        codes = kPenType | kPenWidth | kFont;
    } else {
        codes = kPenType | kPenWidth;
    }
    MapOf<T>().ForEach([this, codes](UINT, const T& figure) {
        if constexpr (std::is_same_v<T, CCompFigure>) {
            // Composite figures record nothing; their members do.
        } else if constexpr (std::is_same_v<T, CHatchValue>) {
            // Only the base lines' codes: one line per family.
            CDSlineArray lines;
            if (figure.GetHatchingLines(lines)) {
                for (qsizetype i = 0; i < lines.GetSize(); ++i) {
                    SetUseCodeList(&lines[i], kPenType | kPenWidth);
                }
            }
        } else {
            SetUseCodeList(&figure, codes);
        }
    });
}

template <class T>
BOOL CStelmert::GetDrawDataMap(Map<T>& map) const
{
    static_assert(kTakesMap<T>, "no map of this kind");
    map.RemoveAll();
    const Map<T>& own = std::get<Map<T>>(m_ownMaps);
    if (own.IsEmpty()) {
        return 0;
    }
    map = own;
    return 1;
}
