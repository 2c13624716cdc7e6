#pragma once
// Command ids of the drawing document's commands: the File entries, the
// Settings menu and the snap-mode tool bar.

#include "platform/WinTypes.h"

namespace DocCommandIds {

// File
inline constexpr UINT kFileImportPdf = 42201;
inline constexpr UINT kFilePrintSetup = 57606;
inline constexpr UINT kFileDataInfo = 42217;
inline constexpr UINT kFileSendMail = 57612;
// Settings
inline constexpr UINT kSetupLayer = 42074;
inline constexpr UINT kSetupGrid = 42078;
inline constexpr UINT kSetupPapersize = 42075;
inline constexpr UINT kSetupScale = 42113;
inline constexpr UINT kSetupCharacter = 42076;
inline constexpr UINT kSetupOption = 42077;
inline constexpr UINT kSetupMeasure = 42135;
inline constexpr UINT kSetupRectangular = 42169;
// Snap modes: 42220 (point) to 42228 (perpendicular foot), in the order of
// the snap types 0 to 8.
inline constexpr UINT kSnapFirst = 42220;
inline constexpr UINT kSnapLast = 42228;

}  // namespace DocCommandIds
