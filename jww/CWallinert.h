#pragma once
// The JWW converter: reads a JWW file (header settings, record list and
// block-definition list) and writes one as version 700, handing tables and
// element maps over by copy in both directions. One converter serves one
// read or one write and is then deleted.
//
// Ownership: every record the converter reads or makes lives in its record
// store; the record list, the block-definition list and each definition's
// members only point into it, so a record reached twice is freed once.

#include "jww/JwwHeader.h"
#include "jww/records/CData.h"
#include "jww/records/CDataList.h"
#include "jww/records/JwwRecordStore.h"

#include "figures/codes/CDrawFont.h"
#include "figures/codes/CDrawLayer.h"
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
#include "platform/CObArray.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CArchive;
class CDrawingPaper;
class CFigureData;
class CDataTen;
class CDataSen;
class CDataEnko;
class CDataMoji;
class CDataSunpou;
class CDataSolid;
class CDataBlock;
class CDSize;

class CWallinert : public CObject {
    VRD_DECLARE_DYNAMIC(CWallinert)
public:
    template <class T>
    using ElementMap = CMap<UINT, UINT, T, const T&>;
    using RecordList = CTypedPtrArray<CObArray, CData*>;
    using BlockDefinitionList = CTypedPtrArray<CObArray, CDataList*>;
    using Maps = std::tuple<ElementMap<CDotMarker>, ElementMap<CDSline>, ElementMap<CDCline>, ElementMap<CDCircle>,
                            ElementMap<CDArc>, ElementMap<CDEllipse>, ElementMap<CDEllipseArc>, ElementMap<CDSpline>,
                            ElementMap<CJChar>, ElementMap<CCompFigure>, ElementMap<CLineMeasure>,
                            ElementMap<CAngleMeasure>, ElementMap<CRadiusMeasure>, ElementMap<CDiametMeasure>,
                            ElementMap<CDrawerLine>, ElementMap<CHatchPaint>, ElementMap<CHatchValue>,
                            ElementMap<CCompoundCurve>>;

    // The name of a paper made from a JWW sheet.
    static const QString kPaperName;

    CWallinert();
    ~CWallinert() override;
    CWallinert(const CWallinert&) = delete;
    CWallinert& operator=(const CWallinert&) = delete;

    // --- Paper ---
    // Keeps the paper and sets the sheet size code to the smallest JWW
    // sheet that holds it (orientation 1 landscape, anything else portrait).
    void SetDrawingPaper(UINT paperType, UINT orient);
    // An A0 to A4 landscape paper named kPaperName from the sheet size code
    // (A0 for codes above 4); 0 and no change for a negative code.
    BOOL GetDrawingPaper(CDrawingPaper& paper) const;
    // The sheet size code for a paper type and orientation.
    static std::int32_t SheetSizeCode(UINT paperType, UINT orient);

    // --- Tables and element maps, by copy of their non-empty entries ---
    // A setter empties the converter's map first; a getter empties the
    // caller's and returns 0 when the converter's map has no entry.
    void SetLayerTable(const CDrawLayerMap& table);
    void SetFontsTable(const CDrawFontMap& table);
    BOOL GetLayerTable(CDrawLayerMap& table) const;
    BOOL GetFontsTable(CDrawFontMap& table) const;
    void SetDrawDataID(UINT nextId) { m_nextId = nextId; }
    UINT GetDrawDataID() const { return m_nextId; }

    void SetDrawDataTable(const ElementMap<CDotMarker>& map);
    void SetDrawDataTable(const ElementMap<CDSline>& map);
    void SetDrawDataTable(const ElementMap<CDCline>& map);
    void SetDrawDataTable(const ElementMap<CDCircle>& map);
    void SetDrawDataTable(const ElementMap<CDArc>& map);
    void SetDrawDataTable(const ElementMap<CDEllipse>& map);
    void SetDrawDataTable(const ElementMap<CDEllipseArc>& map);
    void SetDrawDataTable(const ElementMap<CDSpline>& map);
    void SetDrawDataTable(const ElementMap<CJChar>& map);
    void SetDrawDataTable(const ElementMap<CCompFigure>& map);
    void SetDrawDataTable(const ElementMap<CLineMeasure>& map);
    void SetDrawDataTable(const ElementMap<CAngleMeasure>& map);
    void SetDrawDataTable(const ElementMap<CRadiusMeasure>& map);
    void SetDrawDataTable(const ElementMap<CDiametMeasure>& map);
    void SetDrawDataTable(const ElementMap<CDrawerLine>& map);
    void SetDrawDataTable(const ElementMap<CHatchPaint>& map);
    void SetDrawDataTable(const ElementMap<CHatchValue>& map);
    void SetDrawDataTable(const ElementMap<CCompoundCurve>& map);

    BOOL GetDrawDataTable(ElementMap<CDotMarker>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDSline>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDCline>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDCircle>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDArc>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDEllipse>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDEllipseArc>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDSpline>& map) const;
    BOOL GetDrawDataTable(ElementMap<CJChar>& map) const;
    BOOL GetDrawDataTable(ElementMap<CCompFigure>& map) const;
    BOOL GetDrawDataTable(ElementMap<CLineMeasure>& map) const;
    BOOL GetDrawDataTable(ElementMap<CAngleMeasure>& map) const;
    BOOL GetDrawDataTable(ElementMap<CRadiusMeasure>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDiametMeasure>& map) const;
    BOOL GetDrawDataTable(ElementMap<CDrawerLine>& map) const;
    BOOL GetDrawDataTable(ElementMap<CHatchPaint>& map) const;
    BOOL GetDrawDataTable(ElementMap<CHatchValue>& map) const;
    BOOL GetDrawDataTable(ElementMap<CCompoundCurve>& map) const;

    // --- Read targets ---
    // A read converts into the tables and maps pointed to here; until they
    // are set it converts into the converter's own, which the getters above
    // hand out. The layer table is changed in place (scales, states and
    // names of the codes it holds); the ID counter runs on from the
    // pointed-to value, set to 1 before the first record.
    template <class T, class Tuple>
    struct HasMap;
    template <class T, class... Maps>
    struct HasMap<T, std::tuple<Maps...>> : std::disjunction<std::is_same<ElementMap<T>, Maps>...> {};
    template <class T>
    static constexpr bool kTakesMap = HasMap<T, Maps>::value;

    template <class T>
        requires kTakesMap<T>
    void SetDrawDataMap(ElementMap<T>* map)
    {
        std::get<ElementMap<T>*>(m_targets) = map != nullptr ? map : &MapOf<T>();
    }
    void SetLayerTable(CDrawLayerMap* table) { m_layerTarget = table != nullptr ? table : &m_layers; }
    // The font table the faces of texts are looked up in and added to.
    void SetFontsTable(CDrawFontMap* table) { m_fontTarget = table != nullptr ? table : &m_fonts; }
    void SetDrawDataID(UINT* nextId) { m_idTarget = nextId != nullptr ? nextId : &m_nextId; }

    // --- Files ---
    // Reads a whole JWW file and converts it. A file that does not start
    // with the magic "JwwData." raises CArchiveException (genericException);
    // a short or damaged file, or one whose block inserts expand past the
    // file's limit, raises the archive's error. Records read
    // before an error stay in the converter and go with it.
    void ReadJwwFile(CArchive& ar);
    // How far the block inserts of one file may expand: elements made, and
    // member records looked at over the whole file, nested inserts included
    // (that bounds the walk where wide nesting yields few elements). A
    // caller reading untrusted bytes in bulk may lower them, so that what a
    // read holds stays in proportion to its input.
    struct BlockLimits {
        UINT elements = 1000000;
        std::uint64_t memberRecords = 10000000;
    };
    void SetBlockLimits(const BlockLimits& limits) { m_blockLimits = limits; }
    // Applies the header defaults, converts the element maps and writes the
    // file as version 700.
    void WriteJwwFile(CArchive& ar);

    // --- Records ---
    const JwwHeader& GetJwwHeader() const { return m_header; }
    // The settings the mappings read (sheet size, group scales, pen table).
    void SetJwwHeader(const JwwHeader& header) { m_header = header; }
    const RecordList& GetRecordList() const { return m_records; }
    const BlockDefinitionList& GetBlockDefinitionList() const { return m_blockLists; }
    // Takes a record over and appends it to the record list.
    CData* AppendRecord(std::unique_ptr<CData> record);
    // Takes a definition over and appends it to the block-definition list.
    CDataList* AppendBlockDefinition(std::unique_ptr<CDataList> definition);
    // Takes over a record that only definitions list.
    CData* AdoptMember(std::unique_ptr<CData> record);

    // --- Mapping, reading side (JWW record -> figure element) ---
    // The JWW point of a layer group to drawing millimetres, in place: the
    // half sheet of the file's sheet size added, times the group's scale.
    void ConvertVrdCoordinate(int group, double& x, double& y) const;
    void ConvertVrdLength(int group, double& length) const;
    // The scale of a layer group as the conversion uses it: a scale of 0,
    // below 0 or not finite, or a group outside 0 to 15, counts as 1.
    double GroupScale(int group) const;
    // The drawing point of the JWW point (0, 0) in that group.
    CDPoint GroupOrigin(int group) const;
    static UINT ConvertVrdLayer(const CData* data);
    UINT ConvertVrdColor(const CData* data) const;
    // 0: the record is not imported (JWW line type 9).
    static UINT ConvertVrdType(const CData* data);
    UINT ConvertVrdWidth(const CData* data) const;
    // The code of the face in the read's font table (SetFontsTable), "@"
    // put in front for vertical text; an installed face the table lacks is
    // added to it under the first free code from its count + 1. 0 when the
    // face is not installed or the table is full. The process-wide table is
    // never written: the fonts travel with what was read.
    UINT ConvertVrdFont(const QString& faceName, int vertical) const;
    // The nearest of the 16 SXF colours to a Windows RGB value (red in the
    // low byte).
    static UINT NearestSxfColor(std::uint32_t rgb);

    // --- Mapping, writing side (figure element -> JWW record) ---
    void ConvertJwwCoordinate(const CFigureData* figure, double& x, double& y) const;
    void ConvertJwwLength(const CFigureData* figure, double& length) const;
    static int ConvertJwwLayer(const CFigureData* figure);
    static int ConvertJwwGLayer(const CFigureData* figure);
    static int ConvertJwwColor(const CFigureData* figure);
    static int ConvertJwwType(const CFigureData* figure);
    static int ConvertJwwPenWidth(UINT widthCode);
    // The face of the element's font code in the converter's font table,
    // without its first "@"; 0 and an empty face when the table lacks it.
    BOOL ConvertJwwFont(const CFigureData* figure, QString& face) const;

    // --- Records to elements ---
    // Stores what the record converts to under the next IDs and returns
    // the last ID stored, 0 for nothing. With an offset, each element is
    // first resized about its group's origin by the ratios and moved.
    UINT ConvertVrdData(const CData* data, const CDSize* offset, double ratioX, double ratioY);
    BOOL ConvertVrdData(const CDataTen* data, CDotMarker& figure) const;
    BOOL ConvertVrdData(const CDataSen* data, CDSline& figure) const;
    BOOL ConvertVrdData(const CDataEnko* data, CDCircle& figure) const;
    BOOL ConvertVrdData(const CDataEnko* data, CDArc& figure) const;
    BOOL ConvertVrdData(const CDataEnko* data, CDEllipse& figure) const;
    BOOL ConvertVrdData(const CDataEnko* data, CDEllipseArc& figure) const;
    BOOL ConvertVrdData(const CDataMoji* data, CJChar& figure) const;
    BOOL ConvertVrdData(const CDataSunpou* data, CLineMeasure& figure) const;
    BOOL ConvertVrdData(const CDataSunpou* data, CAngleMeasure& figure) const;
    BOOL ConvertVrdData(const CDataSunpou* data, CRadiusMeasure& figure) const;
    BOOL ConvertVrdData(const CDataSunpou* data, CDiametMeasure& figure) const;
    BOOL ConvertVrdData(const CDataSolid* data, CHatchPaint& fill, CCompoundCurve& outline) const;
    // A block insert, its nested inserts included, to a compound figure over
    // members stored under fresh IDs; 0 (and no member) when nothing was made.
    BOOL ConvertVrdData(const CDataBlock* data, CCompFigure& figure);

    // --- Elements to records ---
    // Each resets the record first; 0 when the element is empty or cannot
    // be written (the record then holds nothing).
    BOOL ConvertJwwData(const CDotMarker& figure, CDataTen* data) const;
    BOOL ConvertJwwData(const CDSline& figure, CDataSen* data) const;
    BOOL ConvertJwwData(const CDCircle& figure, CDataEnko* data) const;
    BOOL ConvertJwwData(const CDArc& figure, CDataEnko* data) const;
    BOOL ConvertJwwData(const CDEllipse& figure, CDataEnko* data) const;
    BOOL ConvertJwwData(const CDEllipseArc& figure, CDataEnko* data) const;
    BOOL ConvertJwwData(const CJChar& figure, CDataMoji* data) const;
    BOOL ConvertJwwData(const CLineMeasure& figure, CDataSunpou* data) const;
    BOOL ConvertJwwData(const CAngleMeasure& figure, CDataSunpou* data) const;
    BOOL ConvertJwwData(const CRadiusMeasure& figure, CDataSunpou* data) const;
    BOOL ConvertJwwData(const CDiametMeasure& figure, CDataSunpou* data) const;
    // Appends the solid records of one fill (adopted by the store); 0 when
    // nothing was made.
    BOOL ConvertJwwData(const CHatchPaint& figure, CDataList::MemberArray& out);
    // A compound figure or a leader as a block definition (appended to the
    // block-definition list) and its insert.
    BOOL ConvertJwwData(UINT id, const CCompFigure& figure, CDataBlock* data);
    BOOL ConvertJwwData(const CDrawerLine& figure, CDataBlock* data);
    // One text element per line; 0 with the array empty for an empty text
    // or a text of one line.
    BOOL SeparateMultiText(const CJChar& figure, CArray<CJChar, const CJChar&>& lines) const;

    // The scale a layer group is written with: that of the group's lowest
    // layer code in the layer table, 100 when the table holds none of it.
    double WriteGroupScale(int group) const;

protected:
    void InitVrdDataTable();
    void InitializeJwwDefault();
    // A 32-character dash pattern to a mask: bit 31 - i is set where
    // character i is '-' or '\''. Any other length gives -1.
    static LONG TranslatePenPattern(const QString& pattern);
    // Records to figure elements, and back.
    void ConvertJwwToVrd();
    void ConvertVrdToJww();

private:
    template <class T>
    UINT StoreElement(T& figure, const CData* data, const CDSize* offset, double ratioX, double ratioY);
    template <class T, class Convert>
    UINT ConvertInto(const CData* data, const CDSize* offset, double ratioX, double ratioY, Convert&& convert);
    void ApplyLayerStates();
    void WriteLayerStates();
    // Writes the element with the ID, wherever it is, as member records and
    // takes it out of its map.
    void WriteMember(UINT id, CDataList::MemberArray& members);
    // Appends the records of one element (not a compound figure).
    template <class T>
    BOOL AppendRecordsOf(UINT id, const T& figure, CDataList::MemberArray& out);
    // Appends the parts of every outline that frames no solid fill.
    void WriteLooseOutlines(CDataList::MemberArray& out);
    std::unique_ptr<CDataList> NewDefinition(const CFigureData& figure, const QString& name) const;
    void FillIdentityInsert(const CDataList& definition, CDataBlock* data) const;
    // Block flattening (reading): where a definition's members go.
    struct BlockPlacement {
        CDPoint origin;   // the insertion point, drawing millimetres
        double ratioX;
        double ratioY;
        double degrees;   // counter-clockwise about the origin
    };
    struct BlockWalk;
    struct BlockCount;
    // Raises the archive's format error when the block inserts of the
    // record list, nested ones included, would make more elements than one
    // file may expand to.
    void CheckBlockExpansion(const CArchive& ar) const;
    void CountDefinition(const CDataList* definition, BlockCount& count, int depth) const;
    void FlattenDefinition(const CDataList* definition, const BlockPlacement& place, BlockWalk& walk, int depth);
    const CDataList* FindDefinition(std::int32_t number, bool lastNonEmpty) const;
    void RotateStored(UINT id, const CDPoint& centre, double degrees);
    CDPoint GroupPoint(int group, double x, double y) const;

    void InitializeJwwColor();
    void InitializeJwwColorEx();
    void InitializeJwwType();
    void InitializeJwwTypeEx();
    void InitializeJwwMojiShu();
    void ReadRecordList(CArchive& ar);
    void ReadBlockDefinitionList(CArchive& ar);

    template <class T>
    ElementMap<T>& MapOf()
    {
        return std::get<ElementMap<T>>(m_maps);
    }
    template <class T>
    const ElementMap<T>& MapOf() const
    {
        return std::get<ElementMap<T>>(m_maps);
    }

    JwwHeader m_header;
    JwwRecordStore m_store;
    RecordList m_records;
    BlockDefinitionList m_blockLists;
    // FindDefinition's index of m_blockLists by number, each number's
    // definitions in list order, and how many of the list it holds.
    mutable std::unordered_map<std::int32_t, std::vector<const CDataList*>> m_definitionsByNumber;
    mutable qsizetype m_definitionsIndexed = 0;
    BlockLimits m_blockLimits;
    UINT m_paperType = 3;    // A3
    UINT m_paperOrient = 1;  // landscape
    CDrawLayerMap m_layers;
    CDrawFontMap m_fonts;
    UINT m_nextId = 0;
    Maps m_maps;
    // Where a read stores (see SetDrawDataMap): the own maps unless set.
    template <class Tuple>
    struct PointersOf;
    template <class... Ts>
    struct PointersOf<std::tuple<Ts...>> {
        using type = std::tuple<Ts*...>;
    };
    typename PointersOf<Maps>::type m_targets;
    CDrawLayerMap* m_layerTarget = &m_layers;
    CDrawFontMap* m_fontTarget = &m_fonts;
    UINT* m_idTarget = &m_nextId;
};
