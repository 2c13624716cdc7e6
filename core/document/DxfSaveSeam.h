#pragma once
// Test seam of the DXF save: a device that the save writes through in place
// of the target file's own (a device that fails half way, for instance).
// Production code never sets it.

#include <QIODevice>

#include <functional>
#include <memory>

namespace DxfSaveSeam {

// Makes the device to write through from the target file's device.
using DeviceWrapper = std::function<std::unique_ptr<QIODevice>(QIODevice& target)>;
// Sets the wrapper; an empty function restores plain writing.
void SetDeviceWrapper(DeviceWrapper wrapper);

}  // namespace DxfSaveSeam
