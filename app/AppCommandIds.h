#pragma once
// Command ids of the main program's menus, tool bar and status panes. The
// framework's standard commands keep their usual numbers, so accelerators
// and tool-bar layouts written for them stay valid.

#include "platform/WinTypes.h"

namespace AppCommand {

// File
inline constexpr UINT kFileNew = 57600;
inline constexpr UINT kFileOpen = 57601;
inline constexpr UINT kFileClose = 57602;
inline constexpr UINT kFileSave = 57603;
inline constexpr UINT kFileSaveAs = 57604;
inline constexpr UINT kFilePrintSetup = 57606;
inline constexpr UINT kFilePrint = 57607;
inline constexpr UINT kFileMruFirst = 57616;   // four recent files: 57616 to 57619
inline constexpr UINT kAppExit = 57665;
inline constexpr UINT kAppAbout = 57664;
// Edit (the standard tool bar's buttons; handled by the drawing view)
inline constexpr UINT kEditCut = 57635;
inline constexpr UINT kEditCopy = 57634;
inline constexpr UINT kEditPaste = 57637;
inline constexpr UINT kEditUndo = 57643;
// Window
inline constexpr UINT kWindowCascade = 57650;
inline constexpr UINT kWindowTile = 57651;
inline constexpr UINT kWindowManager = 40004;
// View
inline constexpr UINT kViewToolBar = 59392;
inline constexpr UINT kViewStatusBar = 59393;
inline constexpr UINT kViewCustomize = 40003;
// Visual styles 42000 to 42010; 42010 is the default.
inline constexpr UINT kLookFirst = 42000;
inline constexpr UINT kLookBlue = 42006;
inline constexpr UINT kLookBlack = 42007;
inline constexpr UINT kLookSilver = 42008;
inline constexpr UINT kLookAqua = 42009;
inline constexpr UINT kLookLast = 42010;
inline constexpr UINT kLookDefault = 42010;
// Status-bar information panes (pane indexes 1 to 5; 0 is the message pane).
inline constexpr UINT kStatusState = 42148;
inline constexpr UINT kStatusGrid = 42149;
inline constexpr UINT kStatusPaper = 42150;
inline constexpr UINT kStatusScale = 42151;
inline constexpr UINT kStatusLayer = 42152;
// Help
inline constexpr UINT kCheckUpdate = 42189;
// Menus: without a drawing (the program's), with a drawing (the core library's).
inline constexpr UINT kFrameMenu = 102;
inline constexpr UINT kDrawingMenu = 2016;
// Window ids of the bars and panes.
inline constexpr UINT kMenuBarId = 59398;
inline constexpr UINT kPropertyPaneId = 42024;
inline constexpr UINT kGroupPaneId = 42182;

}  // namespace AppCommand
