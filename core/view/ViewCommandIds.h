#pragma once
// Command IDs of the drawing view's menu, accelerator and tool-bar commands
// (platform/CommandLayer.h), and the IDs of its menus and accelerator table.
// The tool commands are listed with their tool types in
// CVrdViewCommandTable.cpp.

#include "platform/WinTypes.h"

namespace ViewCommandIds {

// The drawing menu and the drawing window's accelerator table.
inline constexpr UINT kDrawingMenu = 2016;
inline constexpr UINT kDrawingAccelerators = 2016;
// The context menu of the drawing view (its one sub-menu, index 0).
inline constexpr UINT kContextMenu = 2020;

inline constexpr UINT kViewZoomAll = 42025;
inline constexpr UINT kViewZoomWindow = 42026;
inline constexpr UINT kViewZoomUp = 42027;
inline constexpr UINT kViewZoomBack = 42028;
inline constexpr UINT kEditDrawUndo = 42029;
inline constexpr UINT kEditDrawRedo = 42030;
inline constexpr UINT kEditSelectPoint = 42031;
inline constexpr UINT kEditSelectRect = 42032;
inline constexpr UINT kEditDelete = 42101;
inline constexpr UINT kEditErase = 42102;
inline constexpr UINT kViewGrid = 42104;
inline constexpr UINT kViewTippoint = 42111;
inline constexpr UINT kDeditCancelgroup = 42155;
inline constexpr UINT kInsertTransparency = 42205;
inline constexpr UINT kDrawHatchBreak = 42215;
inline constexpr UINT kFilePrint = 57607;
inline constexpr UINT kFilePrintPreview = 57609;
inline constexpr UINT kEditCopy = 57634;
inline constexpr UINT kEditCut = 57635;
inline constexpr UINT kEditPaste = 57637;
inline constexpr UINT kEditSelectAll = 57642;

// Tool commands with a rule of their own.
inline constexpr UINT kEditChngAttr = 42125;
inline constexpr UINT kEditChngChar = 42128;
inline constexpr UINT kDeditFormgroup = 42099;
inline constexpr UINT kDrawSite = 42167;

}  // namespace ViewCommandIds
