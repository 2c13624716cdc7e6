#pragma once
// The DXF converter of one import or one export: made on the caller's open
// stream, it owns the group-code stream and the file's model (DxfModel). An
// import reads the whole file and converts its layers and entities into the
// element maps and code tables the caller hands over; an export converts the
// borrowed maps and tables into the model and writes it. It borrows those
// maps, the paper, the tables and the data ID counter; they must outlive the
// conversion. It writes no process-wide table: the caller commits what it
// filled.

#include "dxf/DxfModel.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CDrawingPaper.h"
#include "figures/codes/CDrawPenType.h"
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

#include <QHash>
#include <QString>

#include <memory>
#include <tuple>
#include <type_traits>

class CDxfFile;
class CDxfLayer;
class QIODevice;

class CDrexaert : public CObject {
    VRD_DECLARE_DYNAMIC(CDrexaert)
    // The element maps an import fills, by kind.
    using Maps = std::tuple<CMap<UINT, UINT, CDotMarker, const CDotMarker&>*,
                            CMap<UINT, UINT, CDSline, const CDSline&>*, CMap<UINT, UINT, CDCline, const CDCline&>*,
                            CMap<UINT, UINT, CDCircle, const CDCircle&>*, CMap<UINT, UINT, CDArc, const CDArc&>*,
                            CMap<UINT, UINT, CDEllipse, const CDEllipse&>*,
                            CMap<UINT, UINT, CDEllipseArc, const CDEllipseArc&>*,
                            CMap<UINT, UINT, CDSpline, const CDSpline&>*,
                            CMap<UINT, UINT, CJChar, const CJChar&>*,
                            CMap<UINT, UINT, CCompFigure, const CCompFigure&>*,
                            CMap<UINT, UINT, CDrawerLine, const CDrawerLine&>*,
                            CMap<UINT, UINT, CHatchPaint, const CHatchPaint&>*,
                            CMap<UINT, UINT, CCompoundCurve, const CCompoundCurve&>*>;

    // The element maps an export reads, by kind (line hatchings arrive as
    // lines in the line map and are not read themselves).
    template <class T>
    using ConstMap = const CMap<UINT, UINT, T, const T&>*;
    using ExportMaps = std::tuple<ConstMap<CDotMarker>, ConstMap<CDSline>, ConstMap<CDCline>, ConstMap<CDCircle>,
                                  ConstMap<CDArc>, ConstMap<CDEllipse>, ConstMap<CDEllipseArc>, ConstMap<CDSpline>,
                                  ConstMap<CJChar>, ConstMap<CCompFigure>, ConstMap<CLineMeasure>,
                                  ConstMap<CAngleMeasure>, ConstMap<CRadiusMeasure>, ConstMap<CDiametMeasure>,
                                  ConstMap<CDrawerLine>, ConstMap<CHatchPaint>, ConstMap<CHatchValue>,
                                  ConstMap<CCompoundCurve>>;

    template <class T, class Tuple>
    struct HasMap;
    template <class T, class... Pointers>
    struct HasMap<T, std::tuple<Pointers...>>
        : std::disjunction<std::is_same<CMap<UINT, UINT, T, const T&>*, Pointers>...> {};
    template <class T, class Tuple>
    struct HasConstMap;
    template <class T, class... Pointers>
    struct HasConstMap<T, std::tuple<Pointers...>> : std::disjunction<std::is_same<ConstMap<T>, Pointers>...> {};

public:
    // Whether the import fills a map of elements of this kind.
    template <class T>
    static constexpr bool kTakesMap = HasMap<T, Maps>::value;
    // Whether an export reads a map of elements of this kind.
    template <class T>
    static constexpr bool kExportsMap = HasConstMap<T, ExportMaps>::value;

    // Elements one import's block expansions may create before they stop.
    static constexpr qsizetype kMaxExpandedElements = 2000000;
    // INSERTs nested deeper than this are not expanded.
    static constexpr int kMaxInsertDepth = 32;
    // Shown once when an import's expansions reach the element limit.
    static const QString kExpansionLimitText;

    explicit CDrexaert(QIODevice& stream);
    ~CDrexaert() override;
    CDrexaert(const CDrexaert&) = delete;
    CDrexaert& operator=(const CDrexaert&) = delete;

    // --- Reading ---
    // Reads the whole file into the model; TRUE when it was read to 0/"EOF"
    // (or held no group at all). ReadResult tells whether a failure was shown.
    BOOL ReadDxfFile();
    // Reads the file and converts it as ReadDxfFile and then
    // ConvertDxfToVrd(EntityRecords::released) do, with the same elements,
    // IDs and tables, but faster: the ENTITIES section is read on a thread
    // of its own while this thread converts its records, up to the first
    // that needs the whole file (MTEXT, LEADER, INSERT, DIMENSION); the rest
    // is read here and converted after the read, as ConvertDxfToVrd does.
    // A file whose TABLES or BLOCKS follow its entities (or that has a
    // second ENTITIES section) is read again and converted after the read.
    // A failed read leaves the borrowed paper, counter, layers and maps as
    // they were; messages are shown on this thread. Falls back to the two
    // steps on a sequential stream, on a machine of one core and when a
    // borrowed map is not empty.
    BOOL ReadAndConvertDxfFile();
    ReadOutcome ReadResult() const { return m_readOutcome; }
    const DxfModel& Model() const { return m_model; }

    // --- Hand-over (borrowed until the converter is deleted) ---
    void SetDrawingPaper(CDrawingPaper* paper) { m_paper = paper; }
    void SetDrawScale(int scale) { m_drawScale = scale; }
    int GetDrawScale() const { return m_drawScale; }
    // A counter holding 0 is set to 1: data ID 0 names no element.
    void SetDrawDataID(UINT* nextId);
    // The layer table the imported LAYER records go into and entity layers
    // are looked up in.
    void SetLayerTable(CDrawLayerMap* layers) { m_layers = layers; }
    // An import fills the map; an export reads it too.
    template <class T>
        requires kTakesMap<T>
    void SetDrawDataMap(CMap<UINT, UINT, T, const T&>* map)
    {
        std::get<CMap<UINT, UINT, T, const T&>*>(m_maps) = map;
        std::get<ConstMap<T>>(m_exportMaps) = map;
    }
    // The maps an export only reads.
    template <class T>
        requires kExportsMap<T>
    void SetDrawDataMap(const CMap<UINT, UINT, T, const T&>* map)
    {
        std::get<ConstMap<T>>(m_exportMaps) = map;
    }
    // The pen types whose line types an export writes.
    void SetTypeTable(const CDrawPenTypeMap* penTypes) { m_penTypes = penTypes; }
    // Test hook: a lower element limit for the expansions.
    void SetExpansionLimit(qsizetype limit) { m_expansionLimit = limit; }

    // --- Conversion ---
    // What the import leaves of the ENTITIES section's records in the model.
    enum class EntityRecords {
        kept,
        // Each record is deleted once converted, so that the elements reuse
        // its memory, and the section's list is left empty.
        released,
    };
    // Paper "新規図面" A3 landscape, scale 100, the LAYER records into layer
    // codes 1..256 of the borrowed table, then every entity of the ENTITIES
    // section with the blocks its INSERTs and DIMENSIONs name expanded.
    void ConvertDxfToVrd(EntityRecords records = EntityRecords::kept);

    // --- Writing (export) ---
    // Turns the borrowed paper, scale, tables and element maps into the
    // model: header, tables, blocks, entities and objects, with handles from
    // 20 upwards. Reads the borrowed data only; shows no message.
    void ConvertVrdToDxf();
    // Writes the model as an AC1014 file in code page 932 with CR LF lines.
    // TRUE only when every group was written; a value the stream cannot hold
    // (a line break) gives FALSE, a failing device throws CFileException.
    BOOL WriteDxfFile();
    // The handle the next record would take (the header's $HANDSEED).
    int NextHandleNumber() const { return m_nextHandle; }

    // --- Attribute mappings (fixed tables, names looked up in the
    // process-wide code tables) ---
    static void HandleNumberToString(UINT number, QString& text);
    static LONG VrdColorToDxfColor(UINT colorCode);
    static void VrdPenTypeToDxfLtype(UINT penTypeCode, QString& name);
    static UINT DxfColorToVrdColor(LONG colorNumber);
    static UINT DxfLtypeToVrdPenType(const QString& name);
    // Swaps the top and bottom rows of the keypad numbering; its own inverse.
    static UINT DxfAttachPtToVrdBasePos(UINT position);
    static UINT VrdBasePosToDxfAttachPt(UINT position) { return DxfAttachPtToVrdBasePos(position); }
    BOOL SearchDxfLayerName(const CFigureData* figure, QString& name) const;
    static BOOL SearchDxfColorNumber(const CFigureData* figure, LONG& colorNumber);
    static BOOL SearchDxfLtypeName(const CFigureData* figure, QString& name);

private:
    struct Attributes {
        UINT layer = 1;
        UINT color = 1;
        UINT penType = 1;
    };
    class Placement;
    class Import;
    friend class Import;
    class StreamedRead;
    friend class StreamedRead;
    class Export;
    friend class Export;


    void ConvertVrdDrawPaper();
    void ConvertVrdDrawLayer();

    // Whether ReadAndConvertDxfFile may convert while it reads.
    bool CanConvertWhileReading() const;
    // Empties every borrowed element map.
    void ClearMaps();

    QIODevice* m_stream = nullptr;
    std::unique_ptr<CDxfFile> m_file;
    DxfModel m_model;
    ReadOutcome m_readOutcome = ReadOutcome::failedSilently;

    CDrawingPaper* m_paper = nullptr;
    int m_drawScale = 100;
    UINT* m_nextId = nullptr;
    CDrawLayerMap* m_layers = nullptr;
    Maps m_maps{};
    ExportMaps m_exportMaps{};
    const CDrawPenTypeMap* m_penTypes = nullptr;
    int m_nextHandle = 0;
    qsizetype m_expansionLimit = kMaxExpandedElements;
};
