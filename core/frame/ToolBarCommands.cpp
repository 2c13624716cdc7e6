#include "core/frame/ToolBarCommands.h"

#include "platform/CommandImages.h"
#include "platform/CommandLayer.h"

#include <QAction>

#include <map>

namespace {

// The names of the tool bars' own buttons, shown as their tool tips.
const std::map<UINT, const char16_t*>& Names()
{
    static const std::map<UINT, const char16_t*> names{
        {42025, u"全体表示"},     {42026, u"範囲拡大"},        {42027, u"画面拡大"},
        {42028, u"画面縮小"},     {42104, u"グリッド"},        {42111, u"線端表示"},
        {42029, u"元に戻す"},     {42030, u"やり直し"},        {42101, u"削除"},
        {42102, u"全て削除"},     {57635, u"切り取り"},        {57634, u"コピー"},
        {57637, u"貼り付け"},     {42031, u"要素選択"},        {42032, u"矩形選択"},
        {57642, u"全て選択"},     {42067, u"文字入力"},        {42085, u"角丸め"},
        {42086, u"面取り：線分"}, {42087, u"面取り：数値"},    {42088, u"線合わせ"},
        {42089, u"伸縮：基準線"}, {42090, u"伸縮：任意"},      {42091, u"線切断：任意"},
        {42092, u"線切断：等分割"}, {42093, u"中抜き：任意"},  {42094, u"中抜き：自動"},
        {42095, u"切り抜き：矩形"}, {42096, u"切り抜き：多角"}, {42097, u"切り抜き：円"},
        {42098, u"包絡処理"},     {42197, u"端点移動"},        {42195, u"曲線編集"},
        {42128, u"文字再編集"},   {42180, u"文字移動"},        {42181, u"文字基準点移動"},
        {42220, u"点"},           {42221, u"端点"},            {42222, u"中点"},
        {42223, u"中心点"},       {42224, u"４半円点"},        {42225, u"交点"},
        {42226, u"接点"},         {42227, u"線上点"},          {42228, u"垂線の足"},
    };
    return names;
}

}  // namespace

namespace ToolBarCommands {

QAction* Action(CommandLayer* commands, UINT commandId)
{
    if (commands == nullptr) {
        return nullptr;
    }
    QAction* action = commands->Action(commandId);
    if (action != nullptr && action->icon().isNull()) {
        action->setIcon(CommandImages::Icon(commandId));
    }
    if (action != nullptr && action->statusTip().isEmpty()) {
        action->setStatusTip(Prompt(commandId));
    }
    // A button takes its action's tool tip again whenever the action
    // changes (a check mark set in the idle pass): the action carries it.
    if (action != nullptr && !ToolTip(commandId).isEmpty()) {
        action->setToolTip(ToolTip(commandId));
    }
    return action;
}

QString Prompt(UINT commandId)
{
    // The snap buttons' prompt; their names are the snap kinds.
    constexpr UINT kFirstSnap = 42220;
    constexpr UINT kLastSnap = 42228;
    if (commandId >= kFirstSnap && commandId <= kLastSnap) {
        return QStringLiteral("スナップモード");
    }
    return QString();
}

QString ToolTip(UINT commandId)
{
    const auto found = Names().find(commandId);
    return found == Names().end() ? QString() : QString::fromUtf16(found->second);
}

}  // namespace ToolBarCommands
