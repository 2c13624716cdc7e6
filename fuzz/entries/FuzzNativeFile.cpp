#include "fuzz/entries/FuzzNativeFile.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DrawingContent.h"
#include "fuzz/entries/FuzzDiscardDevice.h"
#include "fuzz/entries/FuzzEnvironment.h"
#include "fuzz/entries/FuzzKeptDocument.h"
#include "platform/CArchive.h"

#include <QBuffer>

void FuzzNativeFile(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    // Made once for the run (never freed: the process ends with it).
    static FuzzKeptDocument* const kept = new FuzzKeptDocument(nullptr);
    const FuzzKeptDocument::InputScope putBack(*kept);
    CVrdDoc& doc = kept->Document();
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    // An open in its two halves, as CVrdDoc::Serialize runs them: a file
    // the reader refuses leaves the document untouched.
    DrawingContent content;
    try {
        CArchive ar(&input, CArchive::load);
        ar.SetFileName(QStringLiteral("fuzz.vrd"));
        doc.ReadNativeFileContent(ar, content);
        ar.Close();
    } catch (const CException&) {
        return;   // a clean refusal
    }
    kept->WillChange();
    try {
        doc.CommitDrawingContent(content);
    } catch (const CException&) {
        return;   // refused while taken over: the document is put back
    }
    // What was read must write again: a read that leaves a state the
    // writer trips over is a fault of the reader.
    FuzzDiscardDevice output;
    CArchive ar(&output, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
}
