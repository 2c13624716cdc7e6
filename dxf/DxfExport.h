#pragma once
// The export conversion of one CDrexaert: fills the converter's model from
// the borrowed paper, tables and element maps. Handles come from the
// converter's counter (20 upwards); a conversion formats its handle when it
// starts and advances the counter only when it succeeds. Names written into
// the file are valid DXF names, each table and block name written once
// (compared without case, as DXF readers do). Lives for one export.

#include "dxf/CDrexaert.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <set>
#include <vector>

class CDxfEntities;
class CDxfMText;
class CDxfTabItem;

class CDrexaert::Export {
public:
    explicit Export(CDrexaert& converter);

    // Header, tables, blocks, entities, objects: the whole model.
    void Run();

    // A name DXF can hold: line breaks, < > / \ " : ; ? * | = ` and a
    // leading '*' become '_', an empty or blank name the fallback.
    static QString ValidName(const QString& name, const QString& fallback);
    // The text of one MTEXT value: lines joined by "\P", backslashes and
    // braces escaped.
    static QString MTextValue(const QString& text);

private:
    using EntityList = std::vector<std::unique_ptr<CDxfEntities>>;

    template <class T>
    const CMap<UINT, UINT, T, const T&>* MapOf() const
    {
        return std::get<ConstMap<T>>(m_converter.m_exportMaps);
    }
    template <class T>
    const T* Find(UINT id) const
    {
        const CMap<UINT, UINT, T, const T&>* map = MapOf<T>();
        return map == nullptr ? nullptr : map->PLookup(id);
    }
    template <class T, class F>
    void ForEach(F&& f) const
    {
        if (const CMap<UINT, UINT, T, const T&>* map = MapOf<T>()) {
            map->ForEach(f);
        }
    }

    // --- Handles ---
    QString HandleText() const;
    QString TakeHandle();

    // --- Names (CDrexaertExportTables.cpp) ---
    void CollectLayerNames();
    void CollectUsedPenTypes();
    bool LayerName(const CFigureData& figure, QString& name) const;
    QString UniqueBlockName(const QString& wanted);

    // --- Header, tables, blocks, objects (CDrexaertExportTables.cpp) ---
    void ConvertDxfHeader();
    void ConvertDxfTables();
    void AddTable(const char* name, const char* handle, LONG maxItems);
    void AddItem(std::unique_ptr<CDxfTabItem> item);
    void ConvertDxfVport();
    void ConvertDxfLtype();
    void ConvertDxfLayers();
    void ConvertDxfStyle();
    void ConvertDxfAppid();
    void ConvertDxfDimstyle();
    void ConvertDxfBlocks();
    void BeginBlock(const QString& name, const QString& layerName, LONG flags);
    void EndBlock(const QString& layerName);
    void ConvertDxfBlockRecord();
    void ConvertDxfObjects();

    // --- Entities (CDrexaertExport.cpp) ---
    // Where a conversion writes: the ENTITIES section or a block's list.
    enum class Place { topLevel, inBlock };
    void ConvertEntities();
    template <class T>
    void ConvertKind(EntityList& out);
    // Converts one element into out; false when nothing was written.
    bool ConvertElement(const CDotMarker& element, EntityList& out, Place place);
    bool ConvertElement(const CDSline& element, EntityList& out, Place place);
    bool ConvertElement(const CDCline& element, EntityList& out, Place place);
    bool ConvertElement(const CDCircle& element, EntityList& out, Place place);
    bool ConvertElement(const CDArc& element, EntityList& out, Place place);
    bool ConvertElement(const CDEllipse& element, EntityList& out, Place place);
    bool ConvertElement(const CDEllipseArc& element, EntityList& out, Place place);
    bool ConvertElement(const CJChar& element, EntityList& out, Place place);
    bool ConvertElement(const CDrawerLine& element, EntityList& out, Place place);
    bool ConvertElement(const CHatchPaint& element, EntityList& out, Place place);
    // Outlines that frame no solid fill, as their polylines and arcs.
    void ConvertLooseOutlines(EntityList& out);
    bool ConvertInsert(const CCompFigure& figure, UINT id, EntityList& out);
    bool ConvertInsert(const CFigureData& measure, UINT id, EntityList& out);
    bool ConvertEllipse(const CDEllipse& ellipse, double beginParameter, double endParameter, EntityList& out);
    bool ConvertCircle(const CDCircle& circle, EntityList& out);
    // Fills the MTEXT of a multi-line text or of a leader's text.
    bool FillMText(const CJChar& text, const QString& handle, CDxfMText& record) const;
    void SetColorAndType(const CFigureData& figure, CDxfEntities& record, bool withLineType) const;

    // --- Block contents ---
    void ConvertMeasureLine(const CDSline& line, EntityList& out);
    void ConvertMeasureContents(const CLineMeasure& measure, EntityList& out);
    void ConvertMeasureContents(const CAngleMeasure& measure, EntityList& out);
    void ConvertMeasureContents(const CRadiusMeasure& measure, EntityList& out);
    void ConvertMeasureContents(const CDiametMeasure& measure, EntityList& out);
    void ConvertCompoundContents(const CCompFigure& figure, UINT id, EntityList& out);
    template <class T>
    bool ConvertMemberOf(UINT id, EntityList& out);

    CDrexaert& m_converter;
    DxfModel& m_model;
    // Layer code -> the DXF layer name its entities use.
    QHash<UINT, QString> m_layerNames;
    // Pen-type codes that some exported element or layer uses.
    std::set<UINT> m_usedPenTypes;
    // Upper-case names of the blocks made so far.
    QSet<QString> m_blockNames;
    // Data ID of a compound figure or dimension -> the name of its block.
    QHash<UINT, QString> m_blockOfId;
    // Elements written inside a block, which the entity pass leaves out.
    QSet<UINT> m_idsInBlocks;
};
