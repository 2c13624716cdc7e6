#pragma once
// The keyword factories of the DXF model: a keyword (its file bytes, compared
// exactly, case counts) gives a new empty record of the matching class,
// anything else null. Bytes rather than text: the reader asks once per
// record, and making text of every keyword only to compare it cost an
// allocation per record.

#include <memory>
#include <string_view>

class CDxfTabItem;
class CDxfBlocks;
class CDxfEntities;

namespace DxfRecordFactory {

// APPID, BLOCK_RECORD, DIMSTYLE, LTYPE, LAYER, STYLE, UCS, VIEW, VPORT.
std::unique_ptr<CDxfTabItem> CreateTablesItemInstance(std::string_view keyword);
// BLOCK, ENDBLK.
std::unique_ptr<CDxfBlocks> CreateBlocksInstance(std::string_view keyword);
// The 23 entity keywords: LINE, RAY, XLINE, POLYLINE, VERTEX, SEQEND,
// LWPOLYLINE, CIRCLE, ARC, ELLIPSE, SPLINE, TEXT, MTEXT, TOLERANCE, ATTDEF,
// ATTRIB, POINT, INSERT, DIMENSION, LEADER, HATCH, TRACE, SOLID.
std::unique_ptr<CDxfEntities> CreateEntitiesInstance(std::string_view keyword);

}  // namespace DxfRecordFactory
