#include "fuzz/entries/FuzzClipboard.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DrawingContent.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/CJChar.h"
#include "fuzz/entries/FuzzDiscardDevice.h"
#include "fuzz/entries/FuzzEnvironment.h"
#include "fuzz/entries/FuzzKeptDocument.h"
#include "platform/CArchive.h"

#include <QBuffer>

namespace {

// Two lines, a compound figure of the first, a triangle outline with a
// line hatching, and a text: the IDs pasted content may name (1 to 6).
void AddFewElements(CVrdDoc& doc)
{
    const UINT first = doc.AddDrawData(CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    doc.AddDrawData(CDSline(0, 5, 10, 5, 1, 1, 1, 1, 0));
    CUIntArray members;
    members.Add(first);
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("f"), members, 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    doc.AddDrawData(figure);

    CDPointArray corners;
    corners.Add(CDPoint(0, 0));
    corners.Add(CDPoint(10, 0));
    corners.Add(CDPoint(10, 10));
    corners.Add(CDPoint(0, 0));
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(corners), 1);
    const UINT frame = doc.AddDrawData(outline);
    CDSlineArray baseLines;
    baseLines.Add(CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    CHatchSpaceArray spaces;
    spaces.Add(2.0);
    CHatchSpaceArray angles;
    angles.Add(45.0);
    doc.AddDrawData(CHatchValue(frame, 0, CUIntArray(), 1, 1, baseLines, spaces, angles, 0));

    doc.AddDrawData(CJChar(QStringLiteral("文字"), CDPoint(0, 20), 4.0, 4.0, 1.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE,
                           FALSE, 1, 1, 1, 0, 128, FALSE));
}

}  // namespace

void FuzzClipboard(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    // Made once for the run (never freed: the process ends with it).
    static FuzzKeptDocument* const kept = new FuzzKeptDocument(AddFewElements);
    const FuzzKeptDocument::InputScope putBack(*kept);
    CVrdDoc& doc = kept->Document();
    QByteArray bytes = FuzzEnvironment::Bytes(data, size);
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    // A paste in its two halves, as CVrdDoc::SelectedDataSerialize runs
    // them: content the reader refuses leaves the document untouched.
    DrawingContent content;
    try {
        CArchive ar(&input, CArchive::load);
        CVrdDoc::ReadClipboardContent(ar, content);
        ar.Close();
    } catch (const CException&) {
        return;   // a clean refusal
    }
    kept->WillChange();
    try {
        doc.MergeContent(content);
    } catch (const CException&) {
        return;   // refused while taken over: the document is put back
    }
    // The pasted drawing must write as a whole.
    FuzzDiscardDevice output;
    CArchive ar(&output, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
}
