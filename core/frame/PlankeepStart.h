#pragma once
// The start of the core library for a program that uses it: the drawing
// window's document template and the process-wide code tables
// (InitPlankeepDLL), and the font code table filled from the faces the font
// picker lists (InitFontCodeTable). The library's texts, menus, tool-bar
// button lists and images register themselves while it loads.

#include "core/frame/DrawingTemplate.h"
#include "figures/widgets/CFontComboBox.h"

#include <vector>

// Adds the drawing template (document string 2016, container resource 2146,
// CVrdDoc in a CVrdFrame with the tab view) to the application's templates,
// then initialises groups, layers, colours, pen types, pen widths, fonts,
// dot shapes and arrows of CDrawCode::c_pCode in that order. Raises
// CInvalidArgException without an application object or template list.
void InitPlankeepDLL(std::vector<DrawingTemplate>* applicationTemplates);

// Adds to the global font table, each when the picker lists it for the
// source's faces: "ＭＳ ゴシック" and the first face beginning with "ＭＳ 明朝"
// among horizontal faces, the same among vertical ones ("@" names), then the
// profile's default text face (section "String Style": "Direct" 1 as it is,
// 2 with "@" in front; "FontFaceName", default "ＭＳ ゴシック"). The table
// refuses a face already listed. Raises CInvalidArgException without an
// application object, since the picker is a widget.
void InitFontCodeTable(const CFontComboBox::FontSource& source);
