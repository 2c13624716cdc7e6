#pragma once
// The keyword factories of the DXF model: a keyword (compared exactly, case
// counts) gives a new empty record of the matching class, anything else null.

#include <QString>

#include <memory>

class CDxfTabItem;
class CDxfBlocks;
class CDxfEntities;

namespace DxfRecordFactory {

// APPID, BLOCK_RECORD, DIMSTYLE, LTYPE, LAYER, STYLE, UCS, VIEW, VPORT.
std::unique_ptr<CDxfTabItem> CreateTablesItemInstance(const QString& keyword);
// BLOCK, ENDBLK.
std::unique_ptr<CDxfBlocks> CreateBlocksInstance(const QString& keyword);
// The 23 entity keywords: LINE, RAY, XLINE, POLYLINE, VERTEX, SEQEND,
// LWPOLYLINE, CIRCLE, ARC, ELLIPSE, SPLINE, TEXT, MTEXT, TOLERANCE, ATTDEF,
// ATTRIB, POINT, INSERT, DIMENSION, LEADER, HATCH, TRACE, SOLID.
std::unique_ptr<CDxfEntities> CreateEntitiesInstance(const QString& keyword);

}  // namespace DxfRecordFactory
