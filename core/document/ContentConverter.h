#pragma once
// What a format's converter offers the document's bridges: it fills a
// DrawingContent from a stream the bridge opened, and touches nothing else:
// no document, no process-wide code table, no file of its own. The bridge
// (CVrdDoc::OpenWithConverter) commits the content only after a complete
// read, and shows the one message of a failure that the converter did not
// show itself.

#include "platform/ReadOutcome.h"

class QIODevice;
struct DrawingContent;

class ContentConverter {
public:
    virtual ~ContentConverter() = default;
    // `content` arrives holding the document's code tables, which the
    // converter may read and replace. It may throw a CException for damage
    // (caught and reported by the bridge). After a failure the content is
    // dropped, whatever it holds.
    virtual ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) = 0;
};
