#include "dxf/DxfRecordFactory.h"

#include "dxf/CDxfAppid.h"
#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfBlockRecord.h"
#include "dxf/CDxfDimstyle.h"
#include "dxf/CDxfEndBlk.h"
#include "dxf/CDxfLayer.h"
#include "dxf/CDxfLtype.h"
#include "dxf/CDxfStyle.h"
#include "dxf/CDxfUcs.h"
#include "dxf/CDxfView.h"
#include "dxf/CDxfVport.h"

namespace DxfRecordFactory {

namespace {

template <class Base, class Record>
std::unique_ptr<Base> Make()
{
    return std::make_unique<Record>();
}

}  // namespace

std::unique_ptr<CDxfTabItem> CreateTablesItemInstance(const QString& keyword)
{
    using Maker = std::unique_ptr<CDxfTabItem> (*)();
    struct Entry {
        const char* keyword;
        Maker make;
    };
    static const Entry kEntries[] = {
        {"APPID", &Make<CDxfTabItem, CDxfAppid>},   {"BLOCK_RECORD", &Make<CDxfTabItem, CDxfBlockRecord>},
        {"DIMSTYLE", &Make<CDxfTabItem, CDxfDimstyle>}, {"LTYPE", &Make<CDxfTabItem, CDxfLtype>},
        {"LAYER", &Make<CDxfTabItem, CDxfLayer>},   {"STYLE", &Make<CDxfTabItem, CDxfStyle>},
        {"UCS", &Make<CDxfTabItem, CDxfUcs>},       {"VIEW", &Make<CDxfTabItem, CDxfView>},
        {"VPORT", &Make<CDxfTabItem, CDxfVport>},
    };
    for (const Entry& entry : kEntries) {
        if (keyword == QLatin1String(entry.keyword)) {
            return entry.make();
        }
    }
    return nullptr;
}

std::unique_ptr<CDxfBlocks> CreateBlocksInstance(const QString& keyword)
{
    if (keyword == QLatin1String("BLOCK")) {
        return std::make_unique<CDxfBgnBlk>();
    }
    if (keyword == QLatin1String("ENDBLK")) {
        return std::make_unique<CDxfEndBlk>();
    }
    return nullptr;
}

}  // namespace DxfRecordFactory
