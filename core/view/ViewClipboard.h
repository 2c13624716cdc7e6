#pragma once
// The drawing view's clipboard: the selected elements travel as one block
// under a MIME type of the program's own, the archive that the document's
// SelectedDataSerialize writes (no header); pictures from other programs
// arrive as images. Used on the user-interface thread only.

#include <QByteArray>
#include <QMimeData>
#include <QString>

class CVrdDoc;

// A clipboard data source of the core library; it adds nothing to QMimeData.
class CVrdDataSource : public QMimeData {
    Q_OBJECT
public:
    CVrdDataSource() = default;
    ~CVrdDataSource() override = default;
};

namespace ViewClipboard {

inline const QString kPrivateMimeType = QStringLiteral("application/x-pondera-data");

// The document's selection as the private block.
QByteArray SelectionBlock(CVrdDoc& document);
// Puts the selection on the system clipboard; nothing when the archive gave
// no bytes.
void CopySelection(CVrdDoc& document);
// Adds the elements of a private block to the document under new IDs. The
// document reads the whole block before it adds anything, so a short or
// damaged block raises CArchiveException and leaves the document as it was.
void PasteBlock(CVrdDoc& document, const QByteArray& block);
// What the clipboard offers that a paste takes: the private block, or else
// an image.
bool OffersPrivateBlock();
bool OffersImage();
bool CanPaste();

}  // namespace ViewClipboard
