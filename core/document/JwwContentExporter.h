#pragma once
// Writes a drawing as a version-700 JWW file: the paper's sheet, the layer
// states, scales and names, and the elements as JWW records (line hatchings
// arrive as the plain lines of ExportDrawing::lines; compound figures and
// leaders become block definitions with their inserts).

#include "core/document/ExchangeConverters.h"

class JwwContentExporter : public ContentExporter {
public:
    WriteOutcome WriteContent(const ExportDrawing& drawing, QIODevice& device) override;
};
