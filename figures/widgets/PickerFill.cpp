/*
 * Cuts one strip into an icon per item, rebuilds the list and then settles the selection, leaving
 * the old list intact when there is nothing to show.
 */
#include "figures/widgets/PickerFill.h"

#include "figures/widgets/PickerImageStrip.h"

void PickerFill::Fill(QComboBox& combo, const std::vector<PickerItems::Item>& items, int stripId, int imageHeight,
                      const QString& selectedText)
{
    if (items.empty()) {
        return;
    }
    const QImage strip = PickerImageStrip::Strip(stripId);
    combo.clear();
    combo.setIconSize(QSize(PickerImageStrip::kImageWidth, imageHeight));
    for (const PickerItems::Item& item : items) {
        combo.addItem(PickerImageStrip::Icon(strip, item.image), item.text, QVariant(item.image));
    }
    const int position =
        selectedText.isEmpty() ? -1 : combo.findText(selectedText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // This runs for -1 too, because Qt selects the first item added to an empty combo box by
    // itself.
    combo.setCurrentIndex(position);
}
