#pragma once
// One open drawing: its own copies of the code tables, the element stores
// keyed by data ID, the arrow codes of line ends, the paper and scale, the
// current attributes new elements take, the selection set and the display
// settings read from the profile. It needs no window: views listen to it.
// Tools change elements only through AddDrawData, ChangeDrawData and
// DelDrawData, which set the modified flag.
// Invariants: a data ID lives in at most one store, the picture map or the
// OLE ID array; every data ID in use is below the next data ID; an ID is in
// the selection set exactly when its element's select flag is set; the
// document owns every picture in its picture map.
// The sections below follow the source files, one topic each; each names
// its file.

#include "core/document/ArrowCodeMap.h"
#include "core/document/CDocMem.h"
#include "core/document/COleDocument.h"
#include "core/document/DrawingContent.h"
#include "core/document/ElementPlaceIndex.h"
#include "core/document/ElementStores.h"
#include "core/document/PictureStore.h"
#include "core/document/PrinterPaper.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CDrawingPaper.h"
#include "figures/elements/CVrdPicture.h"
#include "figures/geometry/CDRect.h"
#include "platform/CArray.h"
#include "platform/CObArray.h"
#include "platform/CPen.h"
#include "platform/CommandLayer.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CDC;
class CJOleData;
class CCmdUI;
class ContentConverter;
class DocumentDialogs;
enum class ExchangeFormat;
class PrinterInfo;
class PropertyPane;
class ScaleChooser;

// Copies of selected elements handed to a caller, who deletes them.
using CFigureDataPtrMap = CMap<UINT, UINT, CFigureData*, CFigureData*>;
// Pictures by data ID. In the document the document owns them; in a map
// handed out by a query the caller owns the copies.
using CVrdPicturePtrMap = CMap<UINT, UINT, CVrdPicture*, CVrdPicture*>;

class CVrdDoc : public COleDocument {
    VRD_DECLARE_DYNCREATE(CVrdDoc)
public:
    // Logical units per drawing millimetre of the views (the tools' window scale).
    static constexpr UINT kWindowScale = 100;
    // The document name of new drawings; they are titled "新規図面1", "新規図面2", ...
    static const QString kDocumentTypeName;
    // Start and end selectors of arrow codes.
    static constexpr int kStartArrow = 0;
    static constexpr int kEndArrow = 1;
    // The arrow code that draws no arrow.
    static constexpr UINT kNoArrow = 14;
    // Hints of UpdateAllViews besides the views' own (1 an embedded item, 2
    // an element): the layer and group tables were edited, so the
    // layer-group pane lists them again; an import chose the current layer,
    // which the pane selects and makes shown. Views repaint on both.
    static constexpr INT_PTR kHintLayerTables = 3;
    static constexpr INT_PTR kHintCurrentLayer = 4;

    // ===== Life cycle and the file type by extension (CVrdDoc.cpp) =====
    // Resets the process-wide group and layer tables, reads the profile and
    // copies the code tables.
    CVrdDoc();
    ~CVrdDoc() override;
    // Paper A3 landscape named after the title.
    BOOL OnNewDocument() override;
    // "vrd" and "$rd" native; "dxf", "p21", "sfc", "jww" through their converters;
    // anything else FALSE without a message.
    BOOL OnOpenDocument(const QString& path) override;
    BOOL OnSaveDocument(const QString& path) override;
    // Native save whatever the extension (backup copies).
    virtual BOOL OnAutoSaveDocument(const QString& path);
    void SetOpenFlag(BOOL flag) { m_openFlag = flag; }
    BOOL IsOpenFlag() const { return m_openFlag; }
    // Scales every element but compound figures, hatchings, outlines,
    // pictures and OLE elements about the origin; texts keep their size.
    void ResizeDocData(double ratio);
    UINT FileVersion() const { return m_fileVersion; }
    UINT ScaleIndex() const { return m_scaleIndex; }
    int DrawScale() const { return m_drawScale; }
    const CDrawingPaper& DrawingPaper() const { return m_paper; }
    CDrawingPaper& DrawingPaper() { return m_paper; }

    // ===== Printers and the scale after an open (CVrdDocLifecycle.cpp) =====
    // The printer whose papers documents list: empty at start, the system's
    // default printer once a document has found one; the print setup
    // replaces it.
    static QString c_prtName;
    // The printers documents ask (not owned); none until the application
    // installs them, and then documents list no papers. Returns the printers
    // installed before.
    static PrinterInfo* InstallPrinterInfo(PrinterInfo* printers);
    static PrinterInfo* InstalledPrinterInfo();
    // The scale dialog in its after-open form; on OK the elements are scaled
    // by the new denominator over the old one (as ResizeDocData scales them)
    // and every layer takes the new scale. A choice that gives no whole
    // denominator of at least 1 changes nothing, like a cancel.
    void StartOpenMessage(ScaleChooser& chooser);

    // ===== Document commands (CVrdDocCommands.cpp, CVrdDocScaleCommand.cpp, CVrdDocSnapCommands.cpp) =====
    // The dialogs the commands show (not owned); without them the commands
    // that need a dialog do nothing. Returns the dialogs installed before.
    static DocumentDialogs* InstallDocumentDialogs(DocumentDialogs* dialogs);
    static DocumentDialogs* InstalledDocumentDialogs();
    // The scale command's text-proportional switch: 1 at start, then the
    // last choice in the scale dialog, for every document.
    static BOOL c_textProportional;
    // Each command tells the views through UpdateAllViews when it changed
    // what they show; Cancel leaves the document as it was.
    void OnFileImportPdf();
    void OnFilePrintSetup();
    void OnFileDataInfo();
    void OnSetupLayer();
    void OnSetupGrid();
    void OnSetupPapersize();
    void OnSetupScale();
    // The scale command with the given dialog: the chosen scale for all
    // layers or a range of layers, texts resized with it when asked.
    void SetupScale(ScaleChooser& chooser);
    void OnSetupCharacter();
    void OnSetupOption();
    void OnSetupMeasure();
    void OnSetupRectangular();
    void OnUpdateSetupRectangular(CCmdUI* cmdUI) const;
    // The snap switches of the profile section "SnapModeProperty", type 0
    // to 8: point, end point, middle, centre, quadrant, intersection,
    // tangent, on line, perpendicular foot.
    static constexpr int kSnapModeCount = 9;
    void OnSnapMode(int type);
    void OnUpdateSnapMode(CCmdUI* cmdUI, int type) const;
    void OnSnapDot() { OnSnapMode(0); }
    void OnSnapTip() { OnSnapMode(1); }
    void OnSnapMid() { OnSnapMode(2); }
    void OnSnapCent() { OnSnapMode(3); }
    void OnSnapQuart() { OnSnapMode(4); }
    void OnSnapInter() { OnSnapMode(5); }
    void OnSnapTang() { OnSnapMode(6); }
    void OnSnapOnlin() { OnSnapMode(7); }
    void OnSnapPerp() { OnSnapMode(8); }
    void OnUpdateSnapDot(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 0); }
    void OnUpdateSnapTip(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 1); }
    void OnUpdateSnapMid(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 2); }
    void OnUpdateSnapCent(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 3); }
    void OnUpdateSnapQuart(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 4); }
    void OnUpdateSnapInter(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 5); }
    void OnUpdateSnapTang(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 6); }
    void OnUpdateSnapOnlin(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 7); }
    void OnUpdateSnapPerp(CCmdUI* cmdUI) const { OnUpdateSnapMode(cmdUI, 8); }
    BOOL IsAllLayersScale() const { return m_allLayersScale; }
    // The handlers of the commands above by command id
    // (core/document/DocCommandIds.h), asked after the active view's on the
    // command route (CVrdDocCommandTable.cpp).
    CommandTarget& Commands() { return m_commands; }

    // ===== Native file and the commit of a content (CVrdDocFile.cpp) =====
    // The marker that opens every native file written since version 1.
    static const QString kNativeFileMarker;
    void Serialize(CArchive& ar) override;
    // Takes a complete content over: paper, scale, counter (raised past the
    // IDs in use), tables, elements, pictures, embedded objects and arrow
    // codes replace the drawing's; the selection is emptied. Writes the
    // pen-type, layer and font tables into the process-wide ones: the only
    // place an open or an import does so. Path and modified flag stay.
    void CommitDrawingContent(DrawingContent& content);
    // The read half of a native open: the file into a content whose tables
    // start as this drawing's, so tables the file lacks keep them. Changes
    // nothing here; throws CArchiveException on a file it cannot read.
    void ReadNativeFileContent(CArchive& ar, DrawingContent& content) const;

    // ===== Exchange-format bridges (CVrdDocBridges.cpp) =====
    // Opens the path through a converter: reads the file into a content
    // and commits it, then adopts the path and clears the modified flag.
    // On any failure the user is told once (by the converter or here), the
    // result is FALSE and the drawing, its path and flag stay as they were.
    BOOL OpenWithConverter(const QString& path, ContentConverter& converter);
    // Adds the chosen pages of a PDF file to this drawing through the
    // registered PDF converter (ExchangeConverters.h), keeping its elements,
    // path and embedded objects; the modified flag is cleared after a
    // successful import. FALSE, nothing taken over, after a failed read or a
    // cancelled page selection.
    BOOL PdfOpenDocument(const QString& path);

    // ===== Import hand-over and hatch separation (CVrdDocHandOver.cpp) =====
    // The explode: every selected line hatching whose region yields lines is
    // replaced by them (new IDs, not selected) after one undo snapshot; it
    // leaves the store and the selection with its outlines. Nothing without a
    // selected line hatching. The caller redraws.
    void SeparateHatchValue();
    // The line store of an export to a format without line hatchings: the
    // document's lines under their IDs plus the hatch lines of every line
    // hatching, keyed from the next data ID upward (the counter stays). Hatch
    // lines on a layer missing from the layer table are dropped.
    void SeparateHatchValue(ElementMap<CDSline>& lines) const;
    // The scale index from the ratio of the extent rectangle to the paper,
    // rounded to one significant step (1..7, 10..90, 100..900, ...); the
    // index changes only when the rounded value is one of the listed
    // denominators. Returns the rounded value; the denominator stays.
    double SetupDrawScale();
    const CDRect& ExtentRect() const { return m_extentRect; }
    void SetExtentRect(const CDRect& rect) { m_extentRect = rect; }

    // ===== Clipboard content and merging (CVrdDocClipboard.cpp, CVrdDocMerge.cpp) =====
    // The clipboard content: storing writes the selection; loading adds the
    // content to this drawing under new data IDs.
    virtual void SelectedDataSerialize(CArchive& ar);
    // The read half of a paste: clipboard content into `content`; throws
    // CArchiveException on content it cannot read.
    static void ReadClipboardContent(CArchive& ar, DrawingContent& content);
    // Adds the content's elements under new data IDs and re-points compound
    // figure members, hatching frames and islands and arrow codes at them.
    // A reference to an element of the content that was not stored (empty,
    // or on a missing layer) is dropped, and a hatching whose frame was not
    // stored is not stored; a reference to an ID the content does not hold
    // stays. Returns the new ID of every stored element by its content ID.
    DataIdMap MergeContent(DrawingContent& content);

    // ===== Undo and redo (CVrdDocUndo.cpp) =====
    // Snapshot of the element data before a change; drops the oldest one
    // under memory pressure (see MemoryProbe) and empties the redo list.
    virtual void SetUndoList();
    virtual BOOL GetStateUndo() const;
    virtual BOOL GetStateRedo() const;
    // Undo, redo and the two deletes leave nothing selected and rebuild the
    // property pane for it.
    virtual void DataUndo();
    virtual void DataRedo();
    virtual BOOL DeleteSelectedData();
    // Deletes every element, pictures and embedded objects included, undoably.
    virtual void EraseAllData();
    qsizetype UndoCount() const { return static_cast<qsizetype>(m_undoList.size()); }
    qsizetype RedoCount() const { return static_cast<qsizetype>(m_redoList.size()); }

    // ===== Current attributes and code tables (CVrdDocTables.cpp) =====
    // Current attributes, stored as given; the layer also sets the scale.
    UINT GroupCode() const { return m_groupCode; }
    void SetGroupCode(UINT code) { m_groupCode = code; }
    UINT LayerCode() const { return m_layerCode; }
    // The drawing scale follows the layer's scale, rounded half up (1 for a
    // missing layer); every element's draw elements are rebuilt.
    void SetLayerCode(UINT code);
    UINT ColorCode() const { return m_colorCode; }
    void SetColorCode(UINT code) { m_colorCode = code; }
    UINT PnTypCode() const { return m_penTypeCode; }
    void SetPnTypCode(UINT code) { m_penTypeCode = code; }
    UINT PnWdtCode() const { return m_penWidthCode; }
    void SetPnWdtCode(UINT code) { m_penWidthCode = code; }
    UINT FontsCode() const { return m_fontCode; }
    void SetFontsCode(UINT code) { m_fontCode = code; }
    UINT DotMkCode() const { return m_dotMarkerCode; }
    void SetDotMkCode(UINT code) { m_dotMarkerCode = code; }
    UINT SrtArCode() const { return m_startArrowCode; }
    void SetSrtArCode(UINT code) { m_startArrowCode = code; }
    UINT EndArCode() const { return m_endArrowCode; }
    void SetEndArCode(UINT code) { m_endArrowCode = code; }
    double DotMkScale() const { return m_dotMarkerScale; }
    void SetDotMkScale(double scale) { m_dotMarkerScale = scale; }
    double ArrowMagnification() const { return m_arrowMagnification; }
    // The document's code tables.
    void InitializeGroupTable();
    void InitializeLayerTable();
    void InitializeColorTable();
    void InitializePnTypTable();
    void InitializePnWdtTable();
    void InitializeFontsTable();
    void SetGroupTable(const CDrawGroupMap& table);
    void SetLayerTable(const CDrawLayerMap& table);
    BOOL GetGroupTable(CDrawGroupMap& table) const;
    BOOL GetLayerTable(CDrawLayerMap& table) const;
    // The code of an equal stored group, else the new code; 0 when 256 are stored.
    UINT AddGroupData(const CDrawGroup& group);
    // Later groups move down by one; contained-group lists follow the move.
    BOOL RemoveGroupData(UINT code);
    // Replace the record of the code; a record that changes marks the
    // drawing modified. FALSE when the code is missing or nothing changes.
    BOOL ChangeGroupData(UINT code, const CDrawGroup& group);
    BOOL ChangeLayerData(UINT code, const CDrawLayer& layer);
    // Only the codes 17 to 30; also changes the process-wide table.
    BOOL ChangePnTypData(UINT code, const CDrawPenType& penType);
    BOOL SearchGroupData(UINT code, CDrawGroup& group) const;
    BOOL SearchLayerData(UINT code, CDrawLayer& layer) const;
    UINT SearchGroupCode(const QString& name) const;
    UINT SearchLayerCode(const QString& name) const;
    // Layers are neither added nor removed through the document; colours and
    // pen widths are only copied from the process-wide tables.
    BOOL AddLayerData(const CDrawLayer& layer);
    BOOL RemoveLayerData(UINT code);
    BOOL ChangeColorData(UINT code, const CDrawColor& color);
    BOOL ChangePnWdtData(UINT code, const CDrawPenWidth& penWidth);
    BOOL UpdateColorData();
    BOOL UpdatePnWdtData();
    // Document tables into the process-wide ones (after every native load and save).
    BOOL UpdateLayerData();
    BOOL UpdatePnTypData();
    BOOL UpdateFontsTableDocToGlobal();
    // Process-wide tables back into the document.
    BOOL UpdatePnTypData2();
    BOOL UpdateFontsTableGlobalToDoc();
    const CDrawLayerMap& LayerTable() const { return m_layers; }
    const CDrawGroupMap& GroupTable() const { return m_groups; }
    const CDrawPenTypeMap& PenTypeTable() const { return m_penTypes; }
    const CDrawFontMap& FontTable() const { return m_fonts; }
    const CDrawColorMap& ColorTable() const { return m_colors; }
    const CDrawPenWidthMap& PenWidthTable() const { return m_penWidths; }

    // ===== Data IDs and element stores (CVrdDocStores.cpp) =====
    UINT GetDrawDataID() const { return m_nextDataId; }
    void SetDrawDataID(UINT nextId) { m_nextDataId = nextId; }
    // Raises the counter above every data ID in use (stores, OLE elements,
    // arrow codes), so that a file or converter whose counter lags cannot
    // make new elements overwrite old ones. FALSE when no ID is left above.
    BOOL RaiseDrawDataIDPastUsedIDs();
    BOOL IsDataIDInUse(UINT id) const;
    // The ID given; the unchanged counter for an empty element (not stored,
    // modified flag set); 0 when the element's layer is missing.
    template <StoredElementKind T>
    UINT AddDrawData(const T& element);
    // TRUE when AddDrawData would store the element: it is not empty and,
    // for a kind that builds display data, its layer is in the table. A
    // tool asks first, so that nothing to store takes no undo step.
    template <StoredElementKind T>
    BOOL IsStorableDrawData(const T& element) const;
    // FALSE when the kind's store lacks the ID or the new layer is missing.
    template <StoredElementKind T>
    BOOL ChangeDrawData(UINT id, const T& element);
    // Replaces the element in whichever store holds the ID; TRUE and the
    // modified flag also when none does. FALSE, with nothing changed, when
    // the element is not of the stored element's class.
    BOOL ChangeDrawData(UINT id, const CFigureData* element);
    template <StoredElementKind T>
    BOOL GetDrawData(UINT id, T& element) const;
    // The stored element or null; valid until its store changes.
    const CFigureData* GetDrawData(UINT id) const;
    // Also drops the ID from the selection; hatchings take their outlines along.
    BOOL DelDrawData(UINT id);
    // Removes every element on the layer (rounded polylines stay).
    BOOL RemoveDrawDataInLayer(UINT layer);
    // Replaces a whole store (no draw elements built) and raises the counter
    // past the IDs it brings.
    template <ElementKindClass T>
    void SetDrawDataMap(const ElementMap<T>& map);
    template <ElementKindClass T>
    const ElementMap<T>& DrawDataMap() const { return m_stores.Map<T>(); }
    const ElementStores& Stores() const { return m_stores; }
    // No element in any store and no OLE element.
    virtual BOOL IsDocDataEmpty() const;
    // Rebuilds the draw elements of every element that has them.
    void InitDrawDataElements();

    // ===== Arrow codes of line ends (CVrdDocArrows.cpp) =====
    DWORD AddArrowCodeOfDrawData(UINT id, UINT code, int end);
    BOOL ChangeDrawData(DWORD key, UINT code);
    BOOL ChangeDrawData(UINT id, UINT code, int end);
    UINT GetArrowCodeOfDrawData(UINT id, int end) const;
    // The arrow-code map as the native file carries it, and back.
    ArrowCodeMap::FileMap ArrowCodesForFile() const;
    void SetArrowCodesFromFile(const ArrowCodeMap::FileMap& file);
    const ArrowCodeMap& ArrowCodes() const { return m_arrows; }
    // The start and end arrows of a line, polyline, arc, elliptic arc or spline.
    void RedrawArrowData(CDC* pDC, UINT id);
    // A 7-pixel square at the point: red when `isStart`, else green.
    void RedrawTipPoint(CDC* pDC, const CPoint& point, int isStart);

    // ===== Pictures, held as heap copies the document owns (CVrdDocPictures.cpp) =====
    // The ID given, or the unchanged counter for an empty picture (not
    // stored); the modified flag is set in both cases.
    UINT AddDrawData(const CVrdPicture& picture);
    // The stored picture takes over the content; FALSE when the ID has none.
    BOOL ChangeDrawData(UINT id, const CVrdPicture& picture);
    BOOL GetDrawData(UINT id, CVrdPicture& picture) const;
    // Deletes the stored pictures, then stores a copy of every given picture
    // that is neither null nor empty.
    void SetDrawDataMap(const CVrdPicturePtrMap& map);
    const CVrdPicturePtrMap& PictureMap() const { return m_pictures.Raw(); }
    const PictureStore& Pictures() const { return m_pictures; }
    PictureStore& Pictures() { return m_pictures; }
    // Deletes every picture and empties the map.
    void EmptyPictureMap();
    // Heap copies of every picture for the caller, who deletes them; the
    // pictures the output pointed to before are deleted first.
    BOOL GetDrawDataMap(CVrdPicturePtrMap& out) const;
    BOOL SelectOneData(UINT& id, CVrdPicture& out) const;
    // The single selected picture as stored (the document keeps it), or null.
    CVrdPicture* SelectOnePicture(UINT& id);
    BOOL IsSelectedPictData() const;
    // The selected picture on a visible, unlocked layer whose device
    // rectangle holds the point (right and bottom edges excluded), or null.
    CVrdPicture* HitTestPicture(CDC* dc, const CPoint& point);

    // ===== Embedded objects (CVrdDocOle.cpp) =====
    // Stores the element (not a copy) when it has a rectangle and an item;
    // the ID given, or the unchanged counter.
    UINT AddDrawData(CJOleData* element);
    const CUIntArray& OleDataIds() const { return m_oleIds; }
    CJOleData* OleData(qsizetype index) const;
    // The data ID of a stored element, 0 when it is not stored.
    UINT GetOleDataID(const CJOleData* element) const;
    // The element (not a copy) takes the place of the one stored under the
    // ID, which is not deleted; FALSE when the ID has none or it is null.
    BOOL ChangeDrawData(UINT id, CJOleData* element);
    // TRUE when an embedded object has the ID; nothing is copied.
    BOOL GetDrawData(UINT id, CJOleData* element) const;
    // Replaces the OLE arrays with the pairs of IDs and elements given (an
    // ID without an element or the reverse is dropped, so the arrays stay in
    // step) and raises the counter past the IDs.
    void SetDrawDataMap(const CUIntArray& ids, const CTypedPtrArray<CObArray, CJOleData*>& elements);

    // ===== Area and point queries (CVrdDocQueries.cpp) =====
    // Copies; FALSE for an empty store, the output untouched.
    // Without an area every element; with one the elements whose rectangle,
    // scaled by drawing scale / layer scale, meets it.
    template <StoredElementKind T>
    BOOL GetDrawDataMap(ElementMap<T>& out, const CDRect* area = nullptr) const;
    // The elements whose rectangle (grown by 5 x the drawing scale for the
    // plain curves) holds the point scaled by layer scale / drawing scale.
    template <StoredElementKind T>
        requires(ElementKindTraits<T>::pointQuery)
    BOOL GetDrawDataMap(const CDPoint& point, ElementMap<T>& out) const;
    // The document's OLE IDs and element pointers (still owned by their
    // items); both outputs are emptied first, also when FALSE (none held).
    BOOL GetDrawDataMap(CUIntArray& ids, CTypedPtrArray<CObArray, CJOleData*>& elements) const;
    // Keeps the IDs whose rectangle meets the area, edges touching included.
    void SelectShapeInRectArea(CArray<DWORD>& ids, const CArray<CDRect>& rects, const CDRect* area) const;
    // Keeps the IDs whose rectangle overlaps the visible rectangle.
    void SelectViewingShape(CUIntArray& ids, const CArray<CDRect>& rects) const;

    // ===== Selection set (CVrdDocSelection.cpp) =====
    BOOL SetSelectDataID(UINT id);
    BOOL DelSelectDataID(UINT id);
    BOOL IsDataSelected(UINT id) const;
    int SelectDataNumber() const;
    // The IDs in set order; FALSE and the array untouched when none.
    BOOL SelectDataIDArray(CUIntArray& ids) const;
    // Empties the set without touching the flags.
    BOOL RefreshDataIDArray();
    // Heap copies of the selected elements (the caller deletes them); the
    // caller's earlier copies are deleted first.
    BOOL SelectedData(CFigureDataPtrMap& out) const;
    // The single selected element when it is of kind T; `id` is written
    // whenever exactly one ID is selected and the kind's store is not empty.
    template <StoredElementKind T>
    BOOL SelectOneData(UINT& id, T& out) const;
    BOOL SelectTwoData(UINT& first, UINT& second) const;
    // The selected OLE elements in set order (not copies); the output is
    // emptied first, also when FALSE.
    BOOL SelectedOelData(CTypedPtrArray<CObArray, CJOleData*>& out) const;
    // The single selected OLE element, or null; `id` is written whenever
    // exactly one ID is selected and the document holds OLE elements.
    CJOleData* SelectOneOleObj(UINT& id) const;

    // ===== Compound figures and hatchings (CVrdDocCompound.cpp) =====
    // The union of the members' rectangles, nested figures followed; every
    // ID counts once, so a figure that contains itself ends.
    CDRect CalcCompFigCircumRect(const CCompFigure& figure) const;
    // Moves the members in place (nested figures through their members,
    // hatchings with their outlines), each once; no undo, no modified flag.
    void MoveCompoundData(const CCompFigure& figure, const CDSize& offset);
    BOOL IsSelectedCompData() const;
    BOOL IsSelectedHatchValue() const;
    // Dissolves the selected compound figures; their members stay as they are.
    virtual void CancelGroupData();
    // Appends "_<data ID>" to every compound figure name that lacks it.
    void RenameCompoundData();

    // ===== View state (CVrdDocViewState.cpp) =====
    void SetDrawCancel(BOOL cancel) { m_drawCancel = cancel; }
    BOOL IsDrawCancel() const { return m_drawCancel; }
    void SetGridShowState(BOOL show) { m_gridShow = show; }
    BOOL IsGridShow() const { return m_gridShow; }
    BOOL IsGridLinked() const { return m_gridLinked; }
    int GridPitchX() const { return m_gridPitchX; }
    int GridPitchY() const { return m_gridPitchY; }
    UINT GridDivNumX() const { return m_gridDivX; }
    UINT GridDivNumY() const { return m_gridDivY; }
    COLORREF BkGndColor() const { return m_colorBackground; }
    COLORREF PaperColor() const { return m_colorPaper; }
    COLORREF ShdowColor() const { return m_colorShadow; }
    COLORREF FrameColor() const { return m_colorFrame; }
    COLORREF GridsColor() const { return m_colorGrid; }
    COLORREF CrosCursorColor() const { return m_colorCrossCursor; }
    COLORREF RubberBandColor() const { return m_colorRubberBand; }
    COLORREF SelectElemColor() const { return m_colorSelection; }
    BOOL IsAlwaysOnePixel() const { return m_alwaysOnePixel; }
    void SetStateCoordX(BOOL state) { m_fixedX = state; }
    void SetStateCoordY(BOOL state) { m_fixedY = state; }
    void SetStateLength(BOOL state) { m_fixedLength = state; }
    void SetStateAngle(BOOL state) { m_fixedAngle = state; }
    void SetStateFirstPoint(BOOL state) { m_fixedFirstPoint = state; }
    BOOL IsChangeCoordX() const { return m_fixedX; }
    BOOL IsChangeCoordY() const { return m_fixedY; }
    BOOL IsChangeLength() const { return m_fixedLength; }
    BOOL IsChangeAngle() const { return m_fixedAngle; }
    BOOL IsFixedFirstPoint() const { return m_fixedFirstPoint; }
    void SetFixCoordX1(double x) { m_fixPoint1.SetX(x); }
    void SetFixCoordY1(double y) { m_fixPoint1.SetY(y); }
    void SetFixCoordX2(double x) { m_fixPoint2.SetX(x); }
    void SetFixCoordY2(double y) { m_fixPoint2.SetY(y); }
    void SetFixLength1(double length) { m_fixLength1 = length; }
    void SetFixLength2(double length) { m_fixLength2 = length; }
    void SetFixAngle1(double angle) { m_fixAngle1 = angle; }
    void SetFixAngle2(double angle) { m_fixAngle2 = angle; }
    double GetFixCoordX() const { return m_fixPoint1.X(); }
    double GetFixCoordY() const { return m_fixPoint1.Y(); }
    double GetFixLength() const { return m_fixLength1; }
    double GetFixAngle() const { return m_fixAngle1; }
    const CDRect& GetViewRect() const { return m_viewRect; }
    CSize DrawingPaperSize() const { return m_paper.PaperSize(); }
    // The visible rectangle from a clip box in logical units over the divisor.
    void SetViewRect(const CRect* clip, int divisor);
    // The names of the current codes; FALSE and an empty name when there is none.
    BOOL GetCurrentLayCode(QString& name) const;
    BOOL GetCurrentColCode(QString& name) const;
    BOOL GetCurrentTypCode(QString& name) const;
    BOOL GetCurrentWdtCode(QString& name) const;
    BOOL GetCurrentFonCode(QString& name) const;
    BOOL GetCurrentSrtArCode(QString& name) const;
    BOOL GetCurrentEndArCode(QString& name) const;

    // ===== Status texts of the frame's panes (CVrdDocStatus.cpp) =====
    // The current layer's name; FALSE for a code outside 1 to 256.
    BOOL GetCurrentLayerName(QString& text) const;
    // Appends "(pitch x/division x, pitch y/division y)"; FALSE, the text
    // untouched, when a pitch is not positive.
    BOOL GetCurrentGridPitch(QString& text) const;
    // The sheet name; FALSE for an empty paper.
    BOOL GetCurrentPaperType(QString& text) const;
    // "S=1/<denominator>"; FALSE, the text untouched, when it is not positive.
    BOOL GetCurrentDrawScale(QString& text) const;

    // ===== Drawing on screen or printer (CVrdDocDraw.cpp) =====
    // Every selected object is put back. Unselected elements by kind in
    // their own colours, then the selection set in the selection colour. On
    // a screen with black paper colour 1 is drawn as colour 8; printing uses
    // the elements' own colours.
    virtual void RedrawDocData(CDC* pDC, int tipMarkers);
    // How many elements a run of the paint's walk in runs draws (0: the
    // program's own number), for tests that cut a small drawing into many
    // runs or none; the process's paints all take it.
    static void SetPaintRunLength(std::size_t elements);
    // Whether the last paint laid out its texts beside the curves, on
    // another thread than theirs, and kept what they drew.
    bool TextsLastPaintedBeside() const { return m_textsLastPaintedBeside; }
    // One element with the cached pen for its codes; measure mode non-zero
    // for dimensions and leaders (no tip marks).
    void RedrawFigureData(CDC* pDC, int tipMarkers, CFigureData* element, int measureMode, int geometric);
    // The members of a compound figure where they are stored, without arrows.
    void RedrawCompoundData(CDC* pDC, int tipMarkers, const CCompFigure& figure);
    // A placed figure (type flag not 3): members moved to the placement point
    // and scaled by the ratios, on the figure's layer.
    void RedrawCompPlotData(CDC* pDC, const CCompFigure& figure);

    // ===== Pens of the drawing (CVrdDocPens.cpp) =====
    // The pen cached under the key of the six values, made on demand; null
    // when a code is missing from the document's tables. Colour mode 0 takes
    // the colour code's colour; any other mode the given colour. The pen
    // belongs to the document.
    CPen* SelectDrawPen(UINT colorCode, UINT colorMode, UINT penType, UINT penWidth, BOOL geometric,
                        COLORREF color);
    // Colour code in bits 0-7, mode in 8-15, pen type in 16-23, pen width in
    // 24-31 (0 while one-pixel pens are on), OR 0xF0000000 when geometric.
    DWORD DrawPenKey(UINT colorCode, UINT colorMode, UINT penType, UINT penWidth, BOOL geometric) const;
    qsizetype DrawPenCount() const { return static_cast<qsizetype>(m_drawPens.size()); }

    // ===== Attribute codes of the selection and the property pane (CVrdDocProperties.cpp) =====
    // No undo, no modified flag, no redraw. The setters change every
    // selected element of a kind that has the code; the getters name the
    // code common to the selection (FALSE and an empty name when there is
    // none, the name untouched when nothing is selected).
    void SetObjLayCode(UINT code);
    void SetObjColCode(UINT code);
    void SetObjTypCode(UINT code);
    void SetObjWdtCode(UINT code);
    void SetObjFonCode(UINT code);
    void SetObjSrtArCode(UINT code);
    void SetObjEndArCode(UINT code);
    BOOL GetObjLayCode(QString& name) const;
    BOOL GetObjColCode(QString& name) const;
    BOOL GetObjTypCode(QString& name) const;
    BOOL GetObjWdtCode(QString& name) const;
    BOOL GetObjFonCode(QString& name) const;
    BOOL GetObjSrtArCode(QString& name) const;
    BOOL GetObjEndArCode(QString& name) const;
    // The pane that shows this document's selection; not owned, may be null.
    void SetPropertyPane(PropertyPane* pane) { m_propertyPane = pane; }
    PropertyPane* GetPropertyPane() const { return m_propertyPane; }
    // Makes this document the pane's document and rebuilds the pane for the
    // current selection; nothing without a pane.
    void UpdateProperty();

    // ===== Measures of the selection (CVrdDocMeasures.cpp) =====
    // Only with exactly one selected element of a fitting kind; otherwise
    // the setters do nothing and the getters give their default. No undo,
    // no modified flag, no redraw.
    void SetObjXCoord1(double x);
    void SetObjYCoord1(double y);
    void SetObjXCoord2(double x);
    void SetObjYCoord2(double y);
    void SetObjRadius1(double radius);
    void SetObjRadius2(double radius);
    void SetObjSrtAng(double angle);
    void SetObjSwpAng(double angle);
    void SetObjEndAng(double angle);
    void SetObjRotAng(double angle);
    void SetObjString(const QString& text);
    void SetObjHeight(double height);
    void SetObjWidth(double width);
    void SetObjSpace(double space);
    void SetObjBasePt(UINT basePoint);
    void SetObjDirect(UINT direction);
    void SetObjWeight(BOOL bold);
    void SetObjItalic(BOOL italic);
    void SetObjUndLn(BOOL underline);
    double GetObjXCoord1() const;
    double GetObjYCoord1() const;
    double GetObjXCoord2() const;
    double GetObjYCoord2() const;
    double GetObjRadius1() const;
    double GetObjRadius2() const;
    double GetObjSrtAng() const;
    double GetObjSwpAng() const;
    double GetObjEndAng() const;
    double GetObjRotAng() const;
    UINT GetObjMkCode() const;
    double GetObjScale() const;
    BOOL GetObjString(QString& text) const;
    double GetObjHeight() const;
    double GetObjWidth() const;
    double GetObjSpace() const;
    UINT GetObjBasePt() const;
    UINT GetObjDirect() const;
    BOOL GetObjWeight() const;
    BOOL GetObjItalic() const;
    BOOL GetObjUndLn() const;

    // ===== Text sizes of a layer (CVrdDocTextSize.cpp) =====
    // Scales the texts, and the value texts of dimensions and leaders, about
    // their own text points: on every layer for layer code 0, else on that
    // layer; only selected elements unless `selectedOnly` is FALSE. A ratio
    // that is not a positive finite number changes nothing. No draw
    // elements are rebuilt and the modified flag stays; the caller does both.
    void ChangeJCharSize(double ratio, UINT layerCode, BOOL selectedOnly);

    // ===== Printer paper (CVrdDocPrinterPaper.cpp) =====
    // Reads the papers of the named printer; FALSE, the list kept, when the
    // printer cannot be opened.
    BOOL SearchPrinterPaper(const QString& printerName, const PrinterInfo& printers);
    // The printer's paper code for a paper type, or -1.
    int SearchPrinterPaperName(const UINT& paperType) const;
    // The printer paper size (tenths of a millimetre) equal to a sheet size
    // in millimetres, or 0 x 0.
    CSize SearchPrinterPaperSize(const CSize& sheetMm) const;
    // Writes the paper's sheet and orientation into the default printer
    // settings; FALSE for an empty paper or an unknown orientation, TRUE
    // without change when there is no printer.
    BOOL SetupPrinterPaperSize(PrinterInfo& printers) const;
    const std::vector<PrinterPaper>& PrinterPapers() const { return m_printerPapers; }

protected:
    // --- Exchange formats, each reporting its own failure (CVrdDocBridges.cpp) ---
    virtual BOOL DxfOpenDocument(const QString& path);
    virtual BOOL SxfOpenDocument(const QString& path);
    virtual BOOL SfcOpenDocument(const QString& path);
    virtual BOOL JwwOpenDocument(const QString& path);
    virtual BOOL DxfSaveDocument(const QString& path);
    virtual BOOL SxfSaveDocument(const QString& path);
    virtual BOOL SfcSaveDocument(const QString& path);
    virtual BOOL JwwSaveDocument(const QString& path);
    // --- Selection flags (CVrdDocSelection.cpp) ---
    // Sets the select flag of the element (and of a hatching's outlines).
    void ChangeSelectDataState(const UINT& id, BOOL state);
    // --- Pens (CVrdDocPens.cpp) ---
    // Makes one pen and stores it under its key; FALSE when a code is missing.
    BOOL AddDrawPen(UINT colorCode, UINT colorMode, UINT penType, UINT penWidth, BOOL geometric, COLORREF color);
    // Deletes every cached pen (widths on the device changed).
    void InitializeDrawPen();
    struct DrawPenSlot {
        DWORD key = 0;
        CPen* pen = nullptr;
    };
    using DrawPenSlots = std::array<DrawPenSlot, 64>;
    // SelectDrawPen with its pens of colour mode 0 found before in `penSlots`.
    CPen* SelectDrawPenIn(DrawPenSlots& penSlots, UINT colorCode, UINT colorMode, UINT penType, UINT penWidth,
                          BOOL geometric, COLORREF color);
    // While one lives, SelectDrawPen on its thread keeps its own slots and
    // takes m_drawPenLock for the document's pens: a run of a walk of the
    // drawing on several threads.
    class DrawPenRunSlots {
    public:
        explicit DrawPenRunSlots(DrawPenSlots& penSlots);
        ~DrawPenRunSlots();
        DrawPenRunSlots(const DrawPenRunSlots&) = delete;
        DrawPenRunSlots& operator=(const DrawPenRunSlots&) = delete;

    private:
        DrawPenSlots* m_previous = nullptr;
    };
    // The slots of the run the thread draws, if any.
    static thread_local DrawPenSlots* t_runPenSlots;

private:
    // --- Life cycle (CVrdDoc.cpp, CVrdDocLifecycle.cpp) ---
    void ReadProfileInfo();
    // Fills the command table (CVrdDocCommandTable.cpp).
    void MapDocumentCommands();
    // The values the options sheet edits: dot marker, window colours, arrow
    // magnification and the one-pixel switch.
    void ReadOptionProfile();
    // --- Scale command (CVrdDocScaleCommand.cpp) ---
    // Gives the layer the scale, in the document's and the process-wide
    // table, and resizes its texts by old / new when asked.
    void ApplyLayerScale(UINT code, double scale, BOOL textProportional);
    // The drawing scale denominator; the pen cache is rebuilt when it changes.
    void ChangeDrawScale(int scale);
    // Lists the papers of the system's default printer, once per process.
    void InitializePrinterPaper();
    // --- Exchange bridges and their hand-over (CVrdDocBridges.cpp, CVrdDocHandOver.cpp) ---
    // The document's scale index and code tables into a content a converter starts from.
    void PrepareContent(DrawingContent& content) const;
    // Reads the file through the format's registered converter and takes the
    // content over; FALSE, the drawing untouched, on any failure (told once).
    BOOL OpenExchangeFile(const QString& path, ExchangeFormat format);
    // Writes through the format's registered exporter into an atomic save.
    BOOL SaveExchangeFile(const QString& path, ExchangeFormat format);
    // Paper, layers, scale and fonts of a converted JWW, SXF or PDF content,
    // then its elements under new data IDs (MergeContent).
    void TakeOverJwwContent(DrawingContent& content);
    void TakeOverSxfContent(DrawingContent& content);
    void TakeOverPdfContent(DrawingContent& content);
    // --- Native file (CVrdDocFile.cpp) ---
    void StoreNativeFile(CArchive& ar);
    void LoadNativeFile(CArchive& ar);
    // The steps after every native read and write.
    void CloseNativeFileAccess();
    // Removes the client items that no OLE element refers to.
    void CheckOleDocItem();
    // --- Undo and redo (CVrdDocUndo.cpp) ---
    // Empties the selection set and clears the flags of its elements.
    void ReleaseSelection();
    std::unique_ptr<CDocMem> CreateMemento() const;
    void SetMemento(const CDocMem& memento);
    // Takes an item out of the item list; it lives on (undo may bring its
    // element back) until the document goes.
    void RetireItem(CDocItem* item);
    void RestoreItem(CDocItem* item);
    // --- Code tables (CVrdDocTables.cpp) ---
    // The layer record of a code, or null.
    const CDrawLayer* FindLayer(UINT code) const { return m_layers.PLookup(code); }
    // The layer record of a code, or a default record (scale 1).
    CDrawLayer LayerOrDefault(UINT code) const;
    // --- Element stores (CVrdDocStores.cpp) ---
    template <class T>
    void BuildDrawElements(T& element, const CDrawLayer& layer) const;
    template <class T>
    BOOL ChangeGenerically(ElementMap<T>& map, UINT id, const CFigureData* element);
    // Gives the next free data ID and advances the counter; 0 when none is left.
    UINT TakeDataID();
    // --- Arrow codes (CVrdDocArrows.cpp) ---
    bool IsArrowOwnerLive(UINT id) const;
    // The element an arrow-code file key belongs to: the lowest ID of an
    // element that carries arrows with these low 16 bits, else the bits.
    ArrowCodeMap::OwnerRule ArrowOwnerRule() const;
    // --- Embedded objects (CVrdDocOle.cpp) ---
    std::vector<CJOleData*> OleElementList() const;
    // The index of the first OLE entry with the ID, or -1 (also when the
    // element array has no entry at that index).
    qsizetype OleIndexOf(UINT id) const;
    // Takes entry `index` out of both OLE arrays and the element's item out
    // of the item list; both live on, since undo may bring them back.
    void RemoveOleDataAt(qsizetype index);
    // FALSE when the OLE arrays are out of step.
    BOOL RemoveOleDataInLayer(UINT layer);
    // --- Painting passes of RedrawDocData (CVrdDocDraw.cpp) ---
    // Pictures and OLE elements on shown layers, before every other kind.
    void RedrawPictureData(CDC* pDC, int tipMarkers);
    void RedrawOleData(CDC* pDC, int tipMarkers);
    // Fills or hatchings of one store, clipped to their outlines.
    template <class Hatch>
    void RedrawHatchingData(CDC* pDC, ElementMap<Hatch>& hatchings);
    // A copy of the marker scaled to the drawing; the stored one is untouched.
    void RedrawDotMarker(CDC* pDC, int tipMarkers, const CDotMarker& marker);
    // One element of a kind that has a pass, as that pass draws it.
    template <class T>
    void RedrawStoredElement(CDC* pDC, int tipMarkers, UINT id, T& element);
    // Draws the elements of the store as RedrawDocData's walk does, the
    // store cut into runs drawn on several threads and handed over to pDC
    // in order; false, having drawn nothing, when the store is too small for
    // that to pay.
    template <class T>
    bool RedrawInRuns(CDC* pDC, int tipMarkers, ElementMap<T>& map);
    struct RunPlace;
    // At least `count` places for the runs of a walk, their pen slots empty.
    static std::vector<std::unique_ptr<RunPlace>>& RunPlaces(std::size_t count);
    // The places the painting thread keeps, and giving back their memory.
    static std::vector<std::unique_ptr<RunPlace>>& KeptRunPlaces();
    static void ReleaseRunPlaces();
    // Draws the kinds before the texts on pDC on another thread (drawKind,
    // as the walk draws a kind) while this thread lays out the texts and
    // places their glyphs, which pDC then takes after the curves; or draws
    // the texts after the curves when what they drew would not be so. False,
    // having drawn nothing, when the texts or the curves are too few for it
    // to pay or pDC cannot take placed glyphs.
    template <class DrawKind>
    bool RedrawTextsBesideCurves(CDC* pDC, int tipMarkers, DrawKind& drawKind);
    struct TextPlace;
    static TextPlace& KeptTextPlace();
    // The area outside which the painting skips elements: the rectangle
    // SetViewRect stored, widened by the widest pen and a few pixels of the
    // context; none while that rectangle is null.
    void PreparePaintWindow(CDC* pDC);
    // False for an element of a kind with a rectangle when the rectangle
    // at the drawing scale lies outside the painting's area.
    template <class T>
    bool MayShow(const T& element) const;
    // The layer factors the painting scales rectangles by, for the index.
    ElementPlaceIndex::LayerFactors PaintLayerFactors() const;
    // The elements of the culled kinds that may reach the painting's area,
    // from the index (rebuilt first when out of date); null when the whole
    // stores are to be walked.
    const ElementPlaceIndex::Candidates* PaintCandidates();
    // Whether the index matches the stores before a change; after it,
    // KeepIndexed tells the index of the change when it did.
    bool IndexCurrent() const { return m_placeIndex.IsCurrentFor(m_stores.Stamp()); }

    // --- Drawing data ---
    UINT m_fileVersion = 2;
    CDrawingPaper m_paper;
    UINT m_scaleIndex = 8;
    int m_drawScale = 100;
    UINT m_nextDataId = 1;
    ElementStores m_stores;
    // Where the curves and texts lie; see ElementPlaceIndex.
    ElementPlaceIndex m_placeIndex;
    ElementPlaceIndex::Candidates m_paintCandidates;
    bool m_textsLastPaintedBeside = false;
    PictureStore m_pictures;
    // OLE elements: IDs and elements index for index; the elements belong to their items.
    CUIntArray m_oleIds;
    CTypedPtrArray<CObArray, CJOleData*> m_oleElements;
    ArrowCodeMap m_arrows;
    // --- Code tables and current attributes ---
    CDrawGroupMap m_groups;
    CDrawLayerMap m_layers;
    CDrawColorMap m_colors;
    CDrawPenTypeMap m_penTypes;
    CDrawPenWidthMap m_penWidths;
    CDrawFontMap m_fonts;
    UINT m_groupCode = 1;
    UINT m_layerCode = 1;
    UINT m_colorCode = 1;
    UINT m_penTypeCode = 1;
    UINT m_penWidthCode = 1;
    UINT m_fontCode = 1;
    UINT m_dotMarkerCode = 1;
    UINT m_startArrowCode = kNoArrow;
    UINT m_endArrowCode = kNoArrow;
    double m_dotMarkerScale = 1.0;
    double m_arrowMagnification = 1.0;
    // --- Selection, undo and retired items ---
    CMap<UINT, UINT, UINT, UINT> m_selection;
    std::deque<std::unique_ptr<CDocMem>> m_undoList;
    std::deque<std::unique_ptr<CDocMem>> m_redoList;
    std::vector<std::unique_ptr<CDocItem>> m_retiredItems;
    // --- View state read from the profile ---
    BOOL m_drawCancel = FALSE;
    CDRect m_extentRect;
    CDRect m_viewRect;
    // Set by each RedrawDocData from m_viewRect (PreparePaintWindow).
    CDRect m_paintWindow;
    bool m_paintCulls = false;
    BOOL m_gridShow = FALSE;
    BOOL m_gridLinked = FALSE;
    int m_gridPitchX = 0;
    int m_gridPitchY = 0;
    UINT m_gridDivX = 0;
    UINT m_gridDivY = 0;
    COLORREF m_colorBackground = 0;
    COLORREF m_colorPaper = 0;
    COLORREF m_colorShadow = 0;
    COLORREF m_colorFrame = 0;
    COLORREF m_colorGrid = 0;
    COLORREF m_colorCrossCursor = 0;
    COLORREF m_colorRubberBand = 0;
    COLORREF m_colorSelection = 0;
    BOOL m_fixedX = FALSE;
    BOOL m_fixedY = FALSE;
    BOOL m_fixedLength = FALSE;
    BOOL m_fixedAngle = FALSE;
    BOOL m_fixedFirstPoint = FALSE;
    CDPoint m_fixPoint1;
    CDPoint m_fixPoint2;
    double m_fixLength1 = 0.0;
    double m_fixLength2 = 0.0;
    double m_fixAngle1 = 0.0;
    double m_fixAngle2 = 0.0;
    BOOL m_openFlag = FALSE;
    BOOL m_allLayersScale = TRUE;
    BOOL m_alwaysOnePixel = FALSE;
    // --- Pens, printer papers and the property pane ---
    // Pens made for drawing, by DrawPenKey.
    std::map<DWORD, std::unique_ptr<CPen>> m_drawPens;
    // Pens of colour mode 0 found before, in slots by their key: painting
    // asks for one per element, and a look-up in the map was a twentieth of
    // a whole-sheet frame. Emptied whenever the pens change.
    DrawPenSlots m_drawPenSlots{};
    // Taken by SelectDrawPen on the threads of a walk in runs
    // (RedrawInRuns), each of which keeps slots of its own
    // (DrawPenRunSlots) while the painting thread only waits for them, and
    // by the threads that draw the curves and the texts beside each other
    // (RedrawTextsBesideCurves), each with slots of its own.
    std::mutex m_drawPenLock;
    // The current printer's papers in its order.
    std::vector<PrinterPaper> m_printerPapers;
    PropertyPane* m_propertyPane = nullptr;
    CommandTarget m_commands;
};

// Defined here because several of the document's source files build draw
// elements for every kind; an optimised build emits no out-of-line copy of a
// template defined in one source file.
template <class T>
void CVrdDoc::BuildDrawElements(T& element, const CDrawLayer& layer) const
{
    element.InitializeDrawElements(kWindowScale, static_cast<UINT>(m_drawScale > 0 ? m_drawScale : 0), layer, nullptr);
}
