#pragma once
// The DXF file model of one import or export: header, TABLE headers, table
// records, BLOCK/ENDBLK records, the entities of each block (and where they
// start in the file), the entities of the ENTITIES section and, on export,
// the OBJECTS records. Owns every record; filled by DxfModelReader or by the
// export conversion.

#include "dxf/CDxfBlocks.h"
#include "dxf/CDxfEntities.h"
#include "dxf/CDxfHeader.h"
#include "dxf/CDxfObjects.h"
#include "dxf/CDxfTabItem.h"
#include "dxf/CDxfTables.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

struct DxfModel {
    CDxfHeader header;
    std::vector<std::unique_ptr<CDxfTables>> tables;
    std::vector<std::unique_ptr<CDxfTabItem>> tableItems;
    std::vector<std::unique_ptr<CDxfBlocks>> blocks;
    // Block name -> byte position of the code line of the block's first entity.
    QMap<QString, quint64> blockEntityPositions;
    // Block name -> the entities between its BLOCK and ENDBLK records, in file
    // order; a later BLOCK of the same name replaces the list.
    std::map<QString, std::vector<std::unique_ptr<CDxfEntities>>> blockEntities;
    // The ENTITIES section in file order.
    std::vector<std::unique_ptr<CDxfEntities>> entities;
    // The OBJECTS section, written on export only.
    std::vector<std::unique_ptr<CDxfObjects>> objects;
    // What the reader passed over to read the rest (section names, record and
    // entity keywords), for the import report; not an error.
    QMap<QString, int> skipped;
};
