#pragma once
// Reads an SXF file of the P21 or the SFC form (chosen at construction) into
// a DrawingContent through CStelmert: the sheet as the paper, the file's
// layer names over the drawing's layer table, and the converted figures
// under the content's data IDs. A file without a usable sheet fails with the
// converter's message. Reading does not rescale, so every layer scale and
// the scale denominator are 1.

#include "core/document/ContentConverter.h"
#include "sxf/io/SxfSession.h"

class SxfContentConverter : public ContentConverter {
public:
    explicit SxfContentConverter(SxfForm form) : m_form(form) {}

    // The library reads the file by its path: the stream must be a file.
    ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) override;

private:
    SxfForm m_form;
};
