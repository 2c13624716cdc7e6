#pragma once
// The keyword factories of the DXF model: a keyword (compared exactly, case
// counts) gives a new empty record of the matching class, anything else null.

#include <QString>

#include <memory>

class CDxfTabItem;
class CDxfBlocks;

namespace DxfRecordFactory {

// APPID, BLOCK_RECORD, DIMSTYLE, LTYPE, LAYER, STYLE, UCS, VIEW, VPORT.
std::unique_ptr<CDxfTabItem> CreateTablesItemInstance(const QString& keyword);
// BLOCK, ENDBLK.
std::unique_ptr<CDxfBlocks> CreateBlocksInstance(const QString& keyword);

}  // namespace DxfRecordFactory
