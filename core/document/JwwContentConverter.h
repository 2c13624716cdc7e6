#pragma once
// Reads a JWW file into a drawing content: the paper of the file's sheet,
// the file's layer states, scales and names over the drawing's layer table,
// and the records converted into elements under IDs from 1. A file without
// the JWW magic fails with the reader's error; an empty file opens as an
// empty drawing.
//
// Text faces that the conversion adds to the process-wide font table are
// copied into the content's font table, so that a saved drawing names
// every font its texts use; an empty content table stays empty, as the
// document keeps none then.

#include "core/document/ContentConverter.h"

class JwwContentConverter : public ContentConverter {
public:
    ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) override;
};
