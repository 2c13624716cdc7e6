#pragma once
// Writes a drawing as an SXF file of the P21 or the SFC form (chosen at
// construction) through CStelmert. The SXF library writes to a path, so the
// file is written into a temporary folder first and copied into the device
// only when it is complete: a failed write leaves the device's target as it
// was.

#include "core/document/ExchangeConverters.h"
#include "sxf/io/SxfSession.h"

class SxfContentExporter : public ContentExporter {
public:
    explicit SxfContentExporter(SxfForm form) : m_form(form) {}

    WriteOutcome WriteContent(const ExportDrawing& drawing, QIODevice& device) override;

private:
    SxfForm m_form;
};
