/*
 * Keeps the fixed list that ties a command ID to a tool, and gives out either the whole list or
 * the one row for an ID. The list is a compile-time constant private to this source, so callers
 * reach it through Rows and Find; both hand out views into it rather than copies, and neither
 * needs an earlier call. The rows stand in blocks: drawing tools, then editing tools, then insert
 * tools. A type number counts within its family, so it names a tool only together with the family:
 * 12 is both the draw row 42052 and the edit row 42125.
 */
#include "core/view/ToolCommandTable.h"

#include <algorithm>

namespace {

// Drawing tools, editing tools and insert tools, each with its type, the
// prompt before the start ("%1" the tool's name) and how it starts.
constexpr ToolCommand kRows[] = {
    {42041, ToolFamily::draw, 1, 2109, u"点", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42042, ToolFamily::draw, 2, 2109, u"角度指定点", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42043, ToolFamily::draw, 3, 2119, u"分割点", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42044, ToolFamily::draw, 4, 2100, u"直線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42045, ToolFamily::draw, 5, 2100, u"連続線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42046, ToolFamily::draw, 6, 2100, u"矩形：任意", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42047, ToolFamily::draw, 7, 2115, u"矩形：寸法", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42048, ToolFamily::draw, 8, 2121, u"多角形：円", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42049, ToolFamily::draw, 9, 2121, u"多角形：一辺", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42050, ToolFamily::draw, 10, 2116, u"円：半径寸法", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42051, ToolFamily::draw, 11, 2108, u"円：半径任意", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42052, ToolFamily::draw, 12, 2117, u"円：直径寸法", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42053, ToolFamily::draw, 13, 2100, u"円：直径任意", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42054, ToolFamily::draw, 14, 2112, u"円：３点指示", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42055, ToolFamily::draw, 15, 2108, u"円弧：半径任意", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42056, ToolFamily::draw, 16, 2112, u"円弧：３点指示", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42057, ToolFamily::draw, 17, 2118, u"円弧：角度固定", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42058, ToolFamily::draw, 18, 2128, u"円弧：張出", u"張出値", ToolStart::plain, ToolUpdate::checkType},
    {42059, ToolFamily::draw, 19, 2128, u"円弧：固定長", u"円弧", ToolStart::plain, ToolUpdate::checkType},
    {42060, ToolFamily::draw, 20, 2108, u"長短径指定楕円", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42061, ToolFamily::draw, 21, 2100, u"矩形内接楕円", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42062, ToolFamily::draw, 22, 2128, u"固定長楕円", u"楕円", ToolStart::plain, ToolUpdate::checkType},
    {42063, ToolFamily::draw, 23, 2108, u"楕円弧", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42064, ToolFamily::draw, 24, 2129, u"スプライン", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42218, ToolFamily::draw, 25, 2100, u"B-スプライン", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42219, ToolFamily::draw, 26, 2100, u"C-スプライン", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42067, ToolFamily::draw, 27, 2131, u"文字入力", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42065, ToolFamily::draw, 28, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42066, ToolFamily::draw, 29, 2120, u"二重線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42105, ToolFamily::draw, 30, 2128, u"等間隔線", u"等間隔線", ToolStart::plain, ToolUpdate::checkType},
    {42106, ToolFamily::draw, 31, 2133, u"等分割線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42107, ToolFamily::draw, 32, 2135, u"単円接線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42108, ToolFamily::draw, 33, 2135, u"２円接線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42109, ToolFamily::draw, 34, 2132, u"角度線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42110, ToolFamily::draw, 35, 2138, u"垂線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42068, ToolFamily::draw, 36, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42069, ToolFamily::draw, 37, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42070, ToolFamily::draw, 38, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42071, ToolFamily::draw, 39, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42072, ToolFamily::draw, 40, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42073, ToolFamily::draw, 41, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42192, ToolFamily::draw, 43, 2151, u"計測", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42207, ToolFamily::draw, 45, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42206, ToolFamily::draw, 46, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42167, ToolFamily::draw, 51, 2100, u"連続線", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42174, ToolFamily::draw, 52, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42125, ToolFamily::edit, 12, 0, nullptr, nullptr, ToolStart::dialog, ToolUpdate::none},
    {42128, ToolFamily::edit, 13, 0, nullptr, nullptr, ToolStart::dialog, ToolUpdate::checkType},
    {42180, ToolFamily::edit, 14, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42181, ToolFamily::edit, 15, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42033, ToolFamily::edit, 16, 0, u"平行複写", nullptr, ToolStart::selectionDependent, ToolUpdate::checkType},
    {42034, ToolFamily::edit, 17, 0, u"回転複写", nullptr, ToolStart::selectionDependent, ToolUpdate::checkType},
    {42035, ToolFamily::edit, 18, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42036, ToolFamily::edit, 19, 0, u"平行移動", nullptr, ToolStart::selectionDependent, ToolUpdate::checkType},
    {42037, ToolFamily::edit, 20, 0, u"回転移動", nullptr, ToolStart::selectionDependent, ToolUpdate::checkType},
    {42038, ToolFamily::edit, 21, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42039, ToolFamily::edit, 22, 0, u"参照指定", nullptr, ToolStart::selectionDependent, ToolUpdate::checkType},
    {42040, ToolFamily::edit, 23, 0, u"倍率指定", nullptr, ToolStart::selectionDependent, ToolUpdate::checkType},
    {42085, ToolFamily::edit, 24, 2142, u"角丸め", u"１つ目", ToolStart::plain, ToolUpdate::checkType},
    {42086, ToolFamily::edit, 25, 2142, u"面取り：線分", u"１つ目", ToolStart::plain, ToolUpdate::checkType},
    {42087, ToolFamily::edit, 26, 2142, u"面取り：数値", u"１つ目", ToolStart::plain, ToolUpdate::checkType},
    {42088, ToolFamily::edit, 27, 2145, u"線合わせ", u"１つ目", ToolStart::plain, ToolUpdate::checkType},
    {42089, ToolFamily::edit, 28, 2101, u"伸縮：基準線", u"基準線", ToolStart::crossCursor, ToolUpdate::checkType},
    {42090, ToolFamily::edit, 29, 2138, u"伸縮：任意", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42091, ToolFamily::edit, 30, 2101, u"線切断：任意", u"基準線", ToolStart::crossCursor, ToolUpdate::checkType},
    {42092, ToolFamily::edit, 31, 2126, u"線切断：等分割", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42093, ToolFamily::edit, 32, 2126, u"中抜き：任意", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42094, ToolFamily::edit, 33, 2126, u"中抜き：自動", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42095, ToolFamily::edit, 34, 2100, u"切り抜き：矩形", nullptr, ToolStart::crossCursor, ToolUpdate::checkType},
    {42096, ToolFamily::edit, 35, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42097, ToolFamily::edit, 36, 2108, u"切り抜き：円", nullptr, ToolStart::crossCursor, ToolUpdate::checkType},
    {42098, ToolFamily::edit, 37, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42099, ToolFamily::edit, 38, 0, nullptr, nullptr, ToolStart::dialogThenDefault, ToolUpdate::selection},
    {42195, ToolFamily::edit, 39, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42197, ToolFamily::edit, 40, 2139, u"端点移動", nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42157, ToolFamily::insert, 1, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42162, ToolFamily::insert, 2, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42165, ToolFamily::insert, 3, 0, nullptr, nullptr, ToolStart::crossCursor, ToolUpdate::checkType},
    {42213, ToolFamily::insert, 5, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
    {42214, ToolFamily::insert, 6, 0, nullptr, nullptr, ToolStart::plain, ToolUpdate::checkType},
};

}  // namespace

// The span refers to the constant table itself, which lives as long as the program, so a caller
// may keep it or pointers into it. The order is that of the rows as written, not of the IDs: 42218
// and 42219 follow 42064, and 42067 stands before 42065. Code walking the span must not take the
// type numbers for an unbroken run either, as draw goes from 41 to 43 and insert from 3 to 5.
std::span<const ToolCommand> ToolCommandTable::Rows()
{
    // The span takes its length from the array, and the array takes its own from the initialiser,
    // so adding or removing a row needs no count changed. Whoever walks the rows has to allow for
    // a null name: 42065 has neither name nor prompt, while the selectionDependent rows such as
    // 42033 have a name but prompt 0.
    return kRows;
}

// Null is the one sign that an ID belongs to no tool, so the result must be tested before use; a
// non-null pointer stays valid for the life of the program. The IDs in the table are unique, and a
// row added with an ID already present would stay hidden behind the earlier one. The tool's name
// cannot serve as a key instead, since 42045 and 42167 share theirs.
const ToolCommand* ToolCommandTable::Find(UINT id)
{
    // The scan has to be linear: the rows are not sorted by ID, and a binary search would miss
    // some of them. For 42218 it passes the 24 rows from 42041 to 42064 and stops at the next one,
    // draw type 25.
    const auto found = std::find_if(std::begin(kRows), std::end(kRows), [id](const ToolCommand& row) { return row.id == id; });
    // The end position must not be dereferenced, so it is turned into null first. An ID of 42033
    // gives the edit row of type 16, while 42032 matches nothing, runs to the end and gives null.
    return found == std::end(kRows) ? nullptr : &*found;
}
