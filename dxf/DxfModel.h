#pragma once
// The DXF file model of one import: header, TABLE headers, table records,
// BLOCK/ENDBLK records, where each block's entities start in the file, and
// the top-level entities. Owns every record; filled by DxfModelReader.

#include "dxf/CDxfBlocks.h"
#include "dxf/CDxfHeader.h"
#include "dxf/CDxfTabItem.h"
#include "dxf/CDxfTables.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct DxfModel {
    CDxfHeader header;
    std::vector<std::unique_ptr<CDxfTables>> tables;
    std::vector<std::unique_ptr<CDxfTabItem>> tableItems;
    std::vector<std::unique_ptr<CDxfBlocks>> blocks;
    // Block name -> byte position of the code line of the block's first entity.
    QMap<QString, quint64> blockEntityPositions;
    // What the reader passed over to read the rest (section names, record and
    // entity keywords), for the import report; not an error.
    QMap<QString, int> skipped;
};
