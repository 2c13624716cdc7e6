#pragma once
// Reads a JWW file into a drawing content: the paper of the file's sheet,
// the file's layer states, scales and names over the drawing's layer table,
// and the records converted into elements under IDs from 1. A file without
// the JWW magic fails with the reader's error; an empty file opens as an
// empty drawing.
//
// The content's font table holds the drawing's fonts under the codes of the
// process-wide table; the conversion adds the faces of texts to it, never to
// the process-wide table, so that a failed read leaves that as it was and a
// saved drawing names every font its texts use.

#include "core/document/ContentConverter.h"

class JwwContentConverter : public ContentConverter {
public:
    ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) override;
};
