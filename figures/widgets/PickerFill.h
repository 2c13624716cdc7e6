#pragma once
// Fills a picker from its items and image strip and preselects the item
// whose text equals a given name exactly; shared by the attribute pickers.

#include "figures/codes/PickerItems.h"

#include <QComboBox>

namespace PickerFill {

// Nothing happens for no items. An empty `selectedText` leaves no selection.
void Fill(QComboBox& combo, const std::vector<PickerItems::Item>& items, int stripId, int imageHeight,
          const QString& selectedText);

}  // namespace PickerFill
