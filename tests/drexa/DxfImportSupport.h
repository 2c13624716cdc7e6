/*
 * Input is composed from the inside out: the builders return flat lists of code and value pairs,
 * File frames them into sections and ends them with 0/EOF, and Imported turns them into bytes and
 * runs a CDrexaert over them in memory. The converter lives only inside the constructor; what it
 * produced stays in the public members for the test to examine. Imported takes its layer table
 * from the global CDrawCode, so the fixture's SetUp must have filled the tables before an Imported
 * is built.
 */
#pragma once
// What the import tests share: the maps, tables, paper and counter of one
// import of inline DXF groups, builders of sections, blocks and entities,
// and the fixture that sets the code tables up as start-up does.

#include "DxfTestSupport.h"
#include "dxf/CDrexaert.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace DxfTest {

// The maps, layer table, paper and counter of one import, as a document hands them over.
struct Imported {
    CMap<UINT, UINT, CDotMarker, const CDotMarker&> dots;
    CMap<UINT, UINT, CDSline, const CDSline&> lines;
    CMap<UINT, UINT, CDCline, const CDCline&> polylines;
    CMap<UINT, UINT, CDCircle, const CDCircle&> circles;
    CMap<UINT, UINT, CDArc, const CDArc&> arcs;
    CMap<UINT, UINT, CDEllipse, const CDEllipse&> ellipses;
    CMap<UINT, UINT, CDEllipseArc, const CDEllipseArc&> ellipseArcs;
    CMap<UINT, UINT, CDSpline, const CDSpline&> splines;
    CMap<UINT, UINT, CJChar, const CJChar&> texts;
    CMap<UINT, UINT, CCompFigure, const CCompFigure&> figures;
    CMap<UINT, UINT, CDrawerLine, const CDrawerLine&> leaders;
    CMap<UINT, UINT, CHatchPaint, const CHatchPaint&> fills;
    CMap<UINT, UINT, CCompoundCurve, const CCompoundCurve&> outlines;
    CDrawLayerMap layers;
    CDrawingPaper paper;
    UINT nextId = 1;
    // Stays false when reading fails. With Way::afterRead the conversion is then not started, so
    // the maps remain empty.
    bool read = false;
    // Entity records still in the model once conversion is over. It also stays 0 when ReadDxfFile
    // fails, so check read first.
    size_t entitiesLeft = 0;

    // Delegates without naming a way, so groups are read first and converted afterwards;
    // Way::whileReading is reachable only through the constructor that takes bytes.
    explicit Imported(const Groups& groups, qsizetype expansionLimit = CDrexaert::kMaxExpandedElements,
                      CDrexaert::EntityRecords records = CDrexaert::EntityRecords::kept)
        : Imported(DxfTest::MakeBytes(groups), expansionLimit, records)
    {
    }

    // How the file is read and converted: ReadDxfFile and then
    // ConvertDxfToVrd, or ReadAndConvertDxfFile (records released).
    enum class Way { afterRead, whileReading };

    // The bytes are taken by value because QBuffer works directly on the array it is pointed at,
    // which has to outlive the buffer.
    explicit Imported(QByteArray bytes, qsizetype expansionLimit = CDrexaert::kMaxExpandedElements,
                      CDrexaert::EntityRecords records = CDrexaert::EntityRecords::kept, Way way = Way::afterRead)
    {
        CDrawCode::c_pCode->LayerTable(layers);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CDrexaert converter(buffer);
        if (way == Way::afterRead) {
            read = converter.ReadDxfFile() != FALSE;
            if (!read) {
                return;
            }
        }
        // All targets are set before the branch below because ReadAndConvertDxfFile already
        // converts while it reads. The overload of SetDrawDataMap follows from the map's element
        // type, so a further kind of element needs both a map and a call here.
        converter.SetDrawingPaper(&paper);
        converter.SetDrawDataID(&nextId);
        converter.SetLayerTable(&layers);
        converter.SetDrawDataMap(&dots);
        converter.SetDrawDataMap(&lines);
        converter.SetDrawDataMap(&polylines);
        converter.SetDrawDataMap(&circles);
        converter.SetDrawDataMap(&arcs);
        converter.SetDrawDataMap(&ellipses);
        converter.SetDrawDataMap(&ellipseArcs);
        converter.SetDrawDataMap(&splines);
        converter.SetDrawDataMap(&texts);
        converter.SetDrawDataMap(&figures);
        converter.SetDrawDataMap(&leaders);
        converter.SetDrawDataMap(&fills);
        converter.SetDrawDataMap(&outlines);
        converter.SetExpansionLimit(expansionLimit);
        if (way == Way::whileReading) {
            read = converter.ReadAndConvertDxfFile() != FALSE;
        } else {
            // The records argument has an effect only on this path.
            converter.ConvertDxfToVrd(records);
        }
        entitiesLeft = converter.Model().entities.size();
    }

    // A count other than 1 is reported without ending the test, so a valid reference must still be
    // returned: the first element visited, or a default-constructed static when the map is empty.
    // The reference is to the element ForEach passed, so keep the Imported alive while using it.
    template <class T>
    static const T& Only(const CMap<UINT, UINT, T, const T&>& map)
    {
        EXPECT_EQ(map.GetCount(), 1);
        static T none;
        const T* found = nullptr;
        map.ForEach([&found](UINT, const T& element) { found = found == nullptr ? &element : found; });
        return found != nullptr ? *found : none;
    }
};

inline Groups Section(const char* name, const Groups& body)
{
    Groups groups = {{0, "SECTION"}, {2, name}};
    groups.insert(groups.end(), body.begin(), body.end());
    groups.push_back({0, "ENDSEC"});
    return groups;
}

// TABLES and BLOCKS appear only when given content, while ENTITIES is written even when empty.
inline Groups File(const Groups& tables, const Groups& blocks, const Groups& entities)
{
    Groups groups;
    for (const Groups& part : {tables.empty() ? Groups() : Section("TABLES", tables),
                               blocks.empty() ? Groups() : Section("BLOCKS", blocks), Section("ENTITIES", entities)}) {
        groups.insert(groups.end(), part.begin(), part.end());
    }
    groups.push_back({0, "EOF"});
    return groups;
}

inline Groups Layers(const Groups& records)
{
    Groups groups = {{0, "TABLE"}, {2, "LAYER"}, {70, "1"}};
    groups.insert(groups.end(), records.begin(), records.end());
    groups.push_back({0, "ENDTAB"});
    return groups;
}

// QString::number keeps six significant digits by default, here and in the builders below:
// 1234.5678 is written as 1234.57. Choose coordinates that survive this when a test compares them
// closely.
inline Groups Block(const QString& name, double baseX, double baseY, const Groups& entities)
{
    Groups groups = {{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, QString::number(baseX)},
                     {20, QString::number(baseY)}, {30, "0"}};
    groups.insert(groups.end(), entities.begin(), entities.end());
    groups.push_back({0, "ENDBLK"});
    return groups;
}

// The name must equal that of a Block in the same file. Only the X scale is written, as group 41;
// no group for the Y or Z scale is given.
inline Groups Insert(const QString& name, double x, double y, double scaleX = 1.0, double rotation = 0.0)
{
    return {{0, "INSERT"}, {8, "0"}, {2, name}, {10, QString::number(x)}, {20, QString::number(y)}, {30, "0"},
            {41, QString::number(scaleX)}, {50, QString::number(rotation)}};
}

inline Groups LineGroups(double x1, double y1, double x2, double y2)
{
    return {{0, "LINE"},       {8, "0"}, {10, QString::number(x1)}, {20, QString::number(y1)}, {30, "0"},
            {11, QString::number(x2)}, {21, QString::number(y2)}, {31, "0"}};
}

inline Groups Join(std::initializer_list<Groups> parts)
{
    Groups groups;
    for (const Groups& part : parts) {
        groups.insert(groups.end(), part.begin(), part.end());
    }
    return groups;
}

class DrexaertTest : public ::testing::Test {
protected:
    // The tables as start-up builds them.
    void SetUp() override
    {
        CDrawCode::c_pCode->InitializeGroupTable();
        CDrawCode::c_pCode->InitializeLayerTable();
        CDrawCode::c_pCode->InitializeColorTable();
        CDrawCode::c_pCode->InitializePnTypTable();
        CDrawCode::c_pCode->InitializePnWdtTable();
    }
    // Members are constructed before SetUp runs, so the guard exists before the tables are
    // initialised, and it is destroyed after the test body has finished.
    CodeTablesGuard m_tables;
    MessageRecorder m_messages;
};

}  // namespace DxfTest
