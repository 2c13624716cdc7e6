#pragma once
// The records of a synthetic floor plan for the JWW benchmarks: lines in a
// grid over the 16 layers of two groups, in pen styles 1 to 8 (all of them
// imported), and texts with Japanese strings; optionally block definitions
// of four lines each, every one placed once (a plan of furniture symbols).

#include "jww/CWallinert.h"
#include "jww/records/CDataBlock.h"
#include "jww/records/CDataList.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSen.h"

#include <QString>

#include <memory>

inline void AppendFloorPlanRecords(CWallinert& converter, int lines, int texts)
{
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_unique<CDataSen>();
        line->m_penStyle = 1 + i % 8;
        line->m_penColor = 1 + i % 9;
        line->m_layer = i % 16;
        line->m_layerGroup = i % 2;
        line->m_startX = (i % 1000) * 1.25;
        line->m_startY = (i / 1000) * 0.75;
        line->m_endX = line->m_startX + 10.5;
        line->m_endY = line->m_startY - 0.5;
        converter.AppendRecord(std::move(line));
    }
    for (int i = 0; i < texts; ++i) {
        auto text = std::make_unique<CDataMoji>();
        text->m_penColor = 2;
        text->m_layer = i % 16;
        text->m_ownWidth = 1;
        text->m_startX = (i % 100) * 12.0;
        text->m_startY = (i / 100) * 6.0;
        text->m_endX = text->m_startX + 10.0;
        text->m_endY = text->m_startY;
        text->m_kind = 1 + i % 10;
        text->m_sizeX = text->m_sizeY = 3.0;
        text->m_fontName = QStringLiteral("ＭＳ ゴシック");
        text->m_text = QStringLiteral("洋室 %1 号").arg(i);
        converter.AppendRecord(std::move(text));
    }
}

// `blocks` definitions of a square of four lines, each placed once.
inline void AppendBlockRecords(CWallinert& converter, int blocks)
{
    for (int i = 0; i < blocks; ++i) {
        auto definition = std::make_unique<CDataList>();
        definition->m_number = i;
        definition->m_name = QStringLiteral("sym%1").arg(i);
        const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            auto line = std::make_unique<CDataSen>();
            line->m_penStyle = 1;
            line->m_penColor = 1;
            line->m_startX = corners[k][0];
            line->m_startY = corners[k][1];
            line->m_endX = corners[k + 1][0];
            line->m_endY = corners[k + 1][1];
            definition->m_members.Add(converter.AdoptMember(std::move(line)));
        }
        converter.AppendBlockDefinition(std::move(definition));
        auto insert = std::make_unique<CDataBlock>();
        insert->m_x = (i % 100) * 3.0;
        insert->m_y = (i / 100) * 3.0;
        insert->m_scaleX = 1.0;
        insert->m_scaleY = 1.0;
        insert->GetDataList()->m_number = i;
        converter.AppendRecord(std::move(insert));
    }
}
