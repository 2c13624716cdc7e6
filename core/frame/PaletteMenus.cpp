// The menus of the tool bars' drop-down palettes, registered while the
// library loads: each holds one popup whose title the palette button shows.

#include "platform/MenuResources.h"

namespace {

using Item = MenuItem;

// The outer item is the popup and its children are the commands. The letter after "&" is the
// access key and differs from the other keys within one popup.
const MenuResources::Registration pointMenu(
    2021, {Item(u"点", {Item(42041, u"一点(&O)"), Item(42042, u"角度指定点(&A)"), Item(42043, u"分割配置点(&D)")})});

// Entries stand in display order, not in order of their IDs: 42066 comes before 42065, and 42105
// follows both.
const MenuResources::Registration lineMenu(
    2022, {Item(u"線", {Item(42044, u"単線(&S)"), Item(42045, u"連続線(&C)"), Item(42066, u"ダブル線(&D)"),
                        Item(42065, u"平行線(&P)"), Item(42105, u"等間隔線分(&I)"), Item(42106, u"等分割線(&V)")})});

const MenuResources::Registration tangentMenu(
    2054, {Item(u"接線・垂線", {Item(42107, u"単円接線(&S)"), Item(42108, u"２円接線(&T)"), Item(42109, u"角度線(&A)"),
                                Item(42110, u"垂線(&P)")})});

const MenuResources::Registration polygonMenu(
    2023, {Item(u"多角形", {Item(42046, u"対角指定矩形(&R)"), Item(42047, u"寸法指定矩形(&S)"),
                            Item(42048, u"円内接多角形(&I)"), Item(42049, u"一辺固定多角形(&O)")})});

// Each way of drawing a circle has its own command ID, so choosing an entry settles the command
// without a further question.
const MenuResources::Registration circleMenu(
    2024, {Item(u"円", {Item(42050, u"半径固定円(&R)"), Item(42051, u"半径指定円(&C)"), Item(42052, u"直径固定円(&D)"),
                        Item(42053, u"直径指定円(&G)"), Item(42054, u"３点指定円(&T)")})});

const MenuResources::Registration arcMenu(
    2025, {Item(u"円弧", {Item(42055, u"中心指定円弧(&C)"), Item(42056, u"３点指定円弧(&T)"),
                          Item(42057, u"角度固定円弧(&A)"), Item(42058, u"張出指定円弧(&P)"),
                          Item(42059, u"固定長円弧(&F)")})});

const MenuResources::Registration ellipseMenu(
    2026, {Item(u"楕円", {Item(42060, u"長短径指定楕円(&E)"), Item(42061, u"矩形内接楕円(&R)"),
                          Item(42062, u"固定長楕円(&F)")})});

// Even a single command is wrapped in a popup, because the palette button takes its title from
// that level.
const MenuResources::Registration ellipticArcMenu(2027, {Item(u"楕円弧", {Item(42063, u"楕円弧(&E)")})});

// The IDs are not one run: 42064 is followed by 42218 and 42219, so a range test from the first to
// the last would take in other commands.
const MenuResources::Registration curveMenu(
    2028, {Item(u"曲線", {Item(42064, u"スプライン(&S)"), Item(42218, u"B-スプライン(&B)"),
                          Item(42219, u"C-スプライン(&C)")})});

// The brackets here are full-width, but the "&" still marks the access key. The separator sets
// measuring apart from the dimension commands.
const MenuResources::Registration dimensionMenu(
    2029, {Item(u"寸法線", {Item(42068, u"直線寸法（&L）"), Item(42069, u"角度寸法（&A）"), Item(42070, u"２線角度（&T）"),
                            Item(42071, u"半径寸法（&R）"), Item(42072, u"直径寸法（&D）"), Item::Separator(),
                            Item(42192, u"計測(&M)")})});

const MenuResources::Registration leaderMenu(2030, {Item(u"引き出し線", {Item(42073, u"長さ読取（&D）")})});

// Menu 2070 and the string 2070 in FrameStrings.h do not clash, since menus and texts are
// registered separately.
const MenuResources::Registration copyMenu(
    2070, {Item(u"複写", {Item(42033, u"平行複写(&P)"), Item(42034, u"任意複写(&N)"), Item(42035, u"反転複写(&R)")})});

const MenuResources::Registration moveMenu(
    2071, {Item(u"移動", {Item(42036, u"平行移動(&P)"), Item(42037, u"任意移動(&N)"), Item(42038, u"反転移動(&R)")})});

const MenuResources::Registration resizeMenu(
    2072, {Item(u"サイズ変更", {Item(42039, u"参照指定(&R)"), Item(42040, u"倍率指定(&M)")})});

}  // namespace
