/*
 * Turns the keyword of a code-0 group into an empty record, which the reader then fills through
 * the record's ReadDxfData. Table and entity keywords are looked up in constant arrays that pair
 * each with a maker function, while the two block keywords are compared directly. The functions
 * keep no changing state, and the caller owns the result. Null is an ordinary answer: the reader
 * passes the record over, or in the BLOCKS section goes on to test for the section's end or an
 * entity.
 */
#include "dxf/DxfRecordFactory.h"

#include "dxf/CDxfAppid.h"
#include "dxf/CDxfArc.h"
#include "dxf/CDxfAttDef.h"
#include "dxf/CDxfAttrib.h"
#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfBlockRecord.h"
#include "dxf/CDxfCircle.h"
#include "dxf/CDxfDimension.h"
#include "dxf/CDxfDimstyle.h"
#include "dxf/CDxfEllipse.h"
#include "dxf/CDxfEndBlk.h"
#include "dxf/CDxfHatch.h"
#include "dxf/CDxfInsert.h"
#include "dxf/CDxfLayer.h"
#include "dxf/CDxfLeader.h"
#include "dxf/CDxfLine.h"
#include "dxf/CDxfLtype.h"
#include "dxf/CDxfLwPolyline.h"
#include "dxf/CDxfMText.h"
#include "dxf/CDxfPoint.h"
#include "dxf/CDxfPolyline.h"
#include "dxf/CDxfRay.h"
#include "dxf/CDxfSeqend.h"
#include "dxf/CDxfSolid.h"
#include "dxf/CDxfSpline.h"
#include "dxf/CDxfStyle.h"
#include "dxf/CDxfText.h"
#include "dxf/CDxfTolerance.h"
#include "dxf/CDxfTrace.h"
#include "dxf/CDxfUcs.h"
#include "dxf/CDxfVertex.h"
#include "dxf/CDxfView.h"
#include "dxf/CDxfVport.h"
#include "dxf/CDxfXLine.h"

namespace DxfRecordFactory {

namespace {

// Gives each record class a maker of the same signature, so that plain function pointers to them
// fit one table. A class that does not derive from Base fails to compile here.
template <class Base, class Record>
std::unique_ptr<Base> Make()
{
    return std::make_unique<Record>();
}

}  // namespace

std::unique_ptr<CDxfTabItem> CreateTablesItemInstance(std::string_view keyword)
{
    using Maker = std::unique_ptr<CDxfTabItem> (*)();
    struct Entry {
        std::string_view keyword;
        Maker make;
    };
    // The keywords are views of string literals, which last as long as the program, so the static
    // table can hold them without copies.
    static const Entry kEntries[] = {
        {"APPID", &Make<CDxfTabItem, CDxfAppid>},   {"BLOCK_RECORD", &Make<CDxfTabItem, CDxfBlockRecord>},
        {"DIMSTYLE", &Make<CDxfTabItem, CDxfDimstyle>}, {"LTYPE", &Make<CDxfTabItem, CDxfLtype>},
        {"LAYER", &Make<CDxfTabItem, CDxfLayer>},   {"STYLE", &Make<CDxfTabItem, CDxfStyle>},
        {"UCS", &Make<CDxfTabItem, CDxfUcs>},       {"VIEW", &Make<CDxfTabItem, CDxfView>},
        {"VPORT", &Make<CDxfTabItem, CDxfVport>},
    };
    for (const Entry& entry : kEntries) {
        if (keyword == entry.keyword) {
            return entry.make();
        }
    }
    return nullptr;
}

// The reader asks this before CreateEntitiesInstance in the BLOCKS section, so a keyword accepted
// here never reaches the entity table there.
std::unique_ptr<CDxfBlocks> CreateBlocksInstance(std::string_view keyword)
{
    if (keyword == "BLOCK") {
        return std::make_unique<CDxfBgnBlk>();
    }
    if (keyword == "ENDBLK") {
        return std::make_unique<CDxfEndBlk>();
    }
    return nullptr;
}

std::unique_ptr<CDxfEntities> CreateEntitiesInstance(std::string_view keyword)
{
    using Maker = std::unique_ptr<CDxfEntities> (*)();
    struct Entry {
        std::string_view keyword;
        Maker make;
    };
    // VERTEX and SEQEND have entries of their own, so a group that starts with either gives a
    // separate record instead of being counted as skipped.
    static const Entry kEntries[] = {
        {"LINE", &Make<CDxfEntities, CDxfLine>},
        {"RAY", &Make<CDxfEntities, CDxfRay>},
        {"XLINE", &Make<CDxfEntities, CDxfXLine>},
        {"POLYLINE", &Make<CDxfEntities, CDxfPolyline>},
        {"VERTEX", &Make<CDxfEntities, CDxfVertex>},
        {"SEQEND", &Make<CDxfEntities, CDxfSeqend>},
        {"LWPOLYLINE", &Make<CDxfEntities, CDxfLwPolyline>},
        {"CIRCLE", &Make<CDxfEntities, CDxfCircle>},
        {"ARC", &Make<CDxfEntities, CDxfArc>},
        {"ELLIPSE", &Make<CDxfEntities, CDxfEllipse>},
        {"SPLINE", &Make<CDxfEntities, CDxfSpline>},
        {"TEXT", &Make<CDxfEntities, CDxfText>},
        {"MTEXT", &Make<CDxfEntities, CDxfMText>},
        {"TOLERANCE", &Make<CDxfEntities, CDxfTolerance>},
        {"ATTDEF", &Make<CDxfEntities, CDxfAttDef>},
        {"ATTRIB", &Make<CDxfEntities, CDxfAttrib>},
        {"POINT", &Make<CDxfEntities, CDxfPoint>},
        {"INSERT", &Make<CDxfEntities, CDxfInsert>},
        {"DIMENSION", &Make<CDxfEntities, CDxfDimension>},
        {"LEADER", &Make<CDxfEntities, CDxfLeader>},
        {"HATCH", &Make<CDxfEntities, CDxfHatch>},
        {"TRACE", &Make<CDxfEntities, CDxfTrace>},
        {"SOLID", &Make<CDxfEntities, CDxfSolid>},
    };
    for (const Entry& entry : kEntries) {
        // The whole keyword must match, so the order of entries does not matter: "LWPOLYLINE"
        // passes the "POLYLINE" entry and finds its own.
        if (keyword == entry.keyword) {
            return entry.make();
        }
    }
    return nullptr;
}

}  // namespace DxfRecordFactory
