#pragma once
// The lock images of the layer-group tree (bitmap 2086 of the core
// library): two images 16 pixels wide and 15 high, index 0 for an unlocked
// item and 1 for a locked one, transparent around the padlock. Drawn here
// once per call; the tree keeps its own copies.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace LayerTreeImages {

constexpr int kUnlocked = 0;
constexpr int kLocked = 1;
constexpr QSize kImageSize{16, 15};

// The image of the index; an index other than kLocked gives the unlocked one.
QPixmap Image(int index);
QIcon Icon(int index);

}  // namespace LayerTreeImages
