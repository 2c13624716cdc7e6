/*
 * Moves the document's selection to and from the system clipboard as a block of bytes. Copying
 * stores the bytes of SelectionBlock under the private type; pasting feeds a block back through
 * the same SelectedDataSerialize, where the archive's mode sets the direction. The paste checks
 * look only at which formats are present, so a true CanPaste does not promise that the block can
 * be read.
 */
#include "core/view/ViewClipboard.h"

#include "core/document/CVrdDoc.h"
#include "platform/CArchive.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>

namespace {

const QMimeData* ClipboardData()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

}  // namespace

QByteArray ViewClipboard::SelectionBlock(CVrdDoc& document)
{
    QByteArray block;
    QBuffer buffer(&block);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    document.SelectedDataSerialize(ar);
    ar.Close();
    return block;
}

void ViewClipboard::CopySelection(CVrdDoc& document)
{
    const QByteArray block = SelectionBlock(document);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Leaving before setMimeData keeps the clipboard's earlier contents when the selection gave no
    // bytes.
    if (block.isEmpty() || clipboard == nullptr) {
        return;
    }
    auto* source = new QMimeData;
    source->setData(kPrivateMimeType, block);
    clipboard->setMimeData(source);  // the clipboard owns it from here
}

void ViewClipboard::PasteBlock(CVrdDoc& document, const QByteArray& block)
{
    // A copy, so that the clipboard's data may change while it is read.
    QByteArray copy = block;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    document.SelectedDataSerialize(ar);
    ar.Close();
}

bool ViewClipboard::OffersPrivateBlock()
{
    const QMimeData* data = ClipboardData();
    return data != nullptr && data->hasFormat(kPrivateMimeType);
}

bool ViewClipboard::OffersImage()
{
    const QMimeData* data = ClipboardData();
    return data != nullptr && data->hasImage();
}

bool ViewClipboard::CanPaste()
{
    return OffersPrivateBlock() || OffersImage();
}
