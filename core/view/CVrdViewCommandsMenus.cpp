// The drawing view's menus and its accelerator table, registered while the
// core library loads.

#include "core/document/DocCommandIds.h"
#include "core/view/ViewCommandIds.h"
#include "platform/CommandLayer.h"
#include "platform/MenuResources.h"

namespace {

// The drawing menu: the file commands of the program and the document,
// every command of the drawing view under its menu path, and the document's
// settings.
const MenuResources::Registration drawingMenu{
    ViewCommandIds::kDrawingMenu,
    {
        {u"ファイル(&F)",
         {
          {57600, u"新規作成(&N)\tCtrl+N"},
          {57601, u"開く(&O)...\tCtrl+O"},
          {57602, u"閉じる(&C)"},
          {57603, u"上書き保存(&S)\tCtrl+S"},
          {57604, u"名前を付けて保存(&A)..."},
          MenuItem::Separator(),
          {DocCommandIds::kFileImportPdf, u"インポートPDF(&I)"},
          MenuItem::Separator(),
          {ViewCommandIds::kFilePrint, u"印刷(&P)...\tCtrl+P"},
          {ViewCommandIds::kFilePrintPreview, u"印刷プレビュー(&V)"},
          {DocCommandIds::kFilePrintSetup, u"プリンタの設定(&R)..."},
          MenuItem::Separator(),
          {DocCommandIds::kFileDataInfo, u"データ情報(&J)"},
          {DocCommandIds::kFileSendMail, u"送信(&D)..."},
          MenuItem::Separator(),
          {57665, u"アプリケーションの終了(&X)"},
         }},
        {u"編集(&E)",
         {
          {42029, u"元に戻す(&U)\tCtrl+Z"},
          {42030, u"やり直し(&R)\tCtrl+Y"},
          {42101, u"削除(&D)"},
          {42102, u"全て削除(&E)"},
          {57635, u"切り取り(&T)\tCtrl+X"},
          {57634, u"コピー(&C)\tCtrl+C"},
          {57637, u"貼り付け(&P)\tCtrl+V"},
          {u"要素選択(&I)",
           {
            {42031, u"要素選択(&P)"},
            {42032, u"矩形選択(&R)"},
            {57642, u"全て選択(&A)"},
           }},
          {42155, u"グループ解除(&Q)"},
          {42125, u"属性変更(&A)"},
          {u"文字変更(&B)",
           {
            {42128, u"文字再編集(&R)"},
            {42180, u"文字移動(&M)"},
            {42181, u"文字基準点移動(&B)"},
           }},
          {u"複写(&F)",
           {
            {42033, u"平行複写(&P)"},
            {42034, u"回転複写(&N)"},
            {42035, u"反転複写(&R)"},
           }},
          {u"移動(&M)",
           {
            {42036, u"平行移動(&P)"},
            {42037, u"回転移動(&N)"},
            {42038, u"反転移動(&R)"},
           }},
          {u"サイズ変更(&S)",
           {
            {42039, u"参照指定(&R)"},
            {42040, u"倍率指定(&M)"},
           }},
          {42085, u"角丸め(&X)"},
          {u"面取り(&L)",
           {
            {42086, u"面取り：線分(&L)"},
            {42087, u"面取り：数値(&V)"},
           }},
          {42088, u"線合わせ(&J)"},
          {u"伸縮(&W)",
           {
            {42089, u"伸縮：基準線(&E)"},
            {42090, u"伸縮：任意(&S)"},
           }},
          {u"線切断(&Y)",
           {
            {42091, u"線切断：任意(&S)"},
            {42092, u"線切断：等分割(&D)"},
           }},
          {u"中抜き(&H)",
           {
            {42093, u"中抜き：任意(&S)"},
            {42094, u"中抜き：自動(&A)"},
           }},
          {u"切り抜き(&V)",
           {
            {42095, u"切り抜き：矩形(&R)"},
            {42096, u"切り抜き：多角(&P)"},
            {42097, u"切り抜き：円(&C)"},
           }},
          {42098, u"包絡処理(&Z)"},
          {42099, u"グループ化（&G）"},
          {42195, u"曲線編集"},
          {42197, u"端点移動"},
         }},
        {u"表示(&V)",
         {
          {42025, u"全体表示(&A)"},
          {42026, u"範囲拡大(&W)"},
          {42027, u"画面拡大(&U)"},
          {42028, u"画面縮小(&B)"},
          {42104, u"グリッド(&G)"},
          {42111, u"線端表示(&P)"},
         }},
        {u"描画(&D)",
         {
          {u"ハッチング(&H)",
           {
            {42215, u"ハッチング分解(&B)"},
            {42207, u"ハッチング：塗り潰し(&P)"},
            {42206, u"ハッチング：数値指定(&V)"},
           }},
          {u"イメージ(&I)",
           {
            {42205, u"イメージ透明度変更(&T)"},
            {42157, u"イメージ挿入(&I)"},
            {42162, u"イメージサイズ調整(&A)"},
            {42165, u"イメージ指定移動(&M)"},
           }},
          {u"点(&D)",
           {
            {42041, u"点(&O)"},
            {42042, u"角度指定点(&A)"},
            {42043, u"分割点(&D)"},
           }},
          {u"線(&L)",
           {
            {42044, u"直線(&S)"},
            {42045, u"連続線(&C)"},
            {42065, u"平行線(&P)"},
            {42066, u"二重線(&D)"},
            {42105, u"等間隔線(&I)"},
            {42106, u"等分割線(&V)"},
           }},
          {u"矩形・多角形(&P)",
           {
            {42046, u"矩形：任意(&R)"},
            {42047, u"矩形：寸法(&S)"},
            {42048, u"多角形：円(&I)"},
            {42049, u"多角形：一辺(&O)"},
           }},
          {u"円(&C)",
           {
            {42050, u"円：半径寸法(&R)"},
            {42051, u"円：半径任意(&C)"},
            {42052, u"円：直径寸法(&D)"},
            {42053, u"円：直径任意(&G)"},
            {42054, u"円：３点指示(&T)"},
           }},
          {u"円弧(&A)",
           {
            {42055, u"円弧：半径任意(&C)"},
            {42056, u"円弧：３点指示(&T)"},
            {42057, u"円弧：角度固定(&A)"},
            {42058, u"円弧：張出(&P)"},
            {42059, u"円弧：固定長(&F)"},
           }},
          {u"楕円(&E)",
           {
            {42060, u"長短径指定楕円(&E)"},
            {42061, u"矩形内接楕円(&R)"},
            {42062, u"固定長楕円(&F)"},
           }},
          {u"楕円弧(&F)",
           {
            {42063, u"楕円弧(&E)"},
           }},
          {u"曲線(&B)",
           {
            {42064, u"スプライン(&S)"},
            {42218, u"B-スプライン(&B)"},
            {42219, u"C-スプライン(&C)"},
           }},
          {42067, u"文字入力(&S)"},
          {u"接線・垂線(&T)",
           {
            {42107, u"単円接線(&S)"},
            {42108, u"２円接線(&T)"},
            {42109, u"角度線(&A)"},
            {42110, u"垂線(&P)"},
           }},
          {u"寸法線(&M)",
           {
            {42068, u"直線寸法(&L)"},
            {42069, u"角度寸法(&A)"},
            {42070, u"２線角度(&T)"},
            {42071, u"半径寸法(&R)"},
            {42072, u"直径寸法(&D)"},
            {42192, u"計測(&M)"},
           }},
          {u"引き出し線(&N)",
           {
            {42073, u"引き出し長さ(&L)"},
           }},
          {u"外部部品(&X)",
           {
            {42213, u"部品挿入(&I)"},
            {42214, u"部品登録(&R)"},
           }},
         }},
        {u"設定(&S)",
         {
          {DocCommandIds::kSetupLayer, u"レイヤ(&L)"},
          {DocCommandIds::kSetupGrid, u"グリッド(&G)"},
          {DocCommandIds::kSetupPapersize, u"用紙(&P)"},
          {DocCommandIds::kSetupScale, u"スケール(&S)"},
          {DocCommandIds::kSetupCharacter, u"文字(&C)"},
          {DocCommandIds::kSetupOption, u"オプション(&O)"},
          {DocCommandIds::kSetupMeasure, u"寸法線(&M)"},
          {DocCommandIds::kSetupRectangular, u"直交ON/OFF(&F)"},
         }},
    }};

// The context menu of the drawing view: one sub-menu.
const MenuResources::Registration contextMenu{
    ViewCommandIds::kContextMenu,
    {
        {u"編集",
         {
             {ViewCommandIds::kEditDrawUndo, u"元に戻す(&U)\tCtrl+Z"},
             {ViewCommandIds::kEditDrawRedo, u"やり直し(&R)\tCtrl+Y"},
             MenuItem::Separator(),
             {ViewCommandIds::kEditDelete, u"削除(&D)"},
             {ViewCommandIds::kEditErase, u"全て削除(&E)"},
             MenuItem::Separator(),
             {ViewCommandIds::kEditCut, u"切り取り(&T)\tCtrl+X"},
             {ViewCommandIds::kEditCopy, u"コピー(&C)\tCtrl+C"},
             {ViewCommandIds::kEditPaste, u"貼り付け(&P)\tCtrl+V"},
             MenuItem::Separator(),
             {ViewCommandIds::kEditChngAttr, u"属性変更(&A)"},
             {ViewCommandIds::kEditChngChar, u"文字再編集(&Z)"},
             MenuItem::Separator(),
             {ViewCommandIds::kDeditFormgroup, u"グループ化（&G）"},
             {ViewCommandIds::kDeditCancelgroup, u"グループ解除(&Q)"},
         }},
    }};

// Keys of the drawing window. The menus show Ctrl+Z for undo, so the table
// sends it too.
const CommandLayer::AcceleratorRegistration drawingKeys{
    ViewCommandIds::kDrawingAccelerators,
    {
        {QKeyCombination(Qt::Key_G), ViewCommandIds::kViewGrid},
        {QKeyCombination(Qt::Key_Y), ViewCommandIds::kViewTippoint},
        {QKeyCombination(Qt::Key_H), ViewCommandIds::kViewZoomAll},
        {QKeyCombination(Qt::Key_D), ViewCommandIds::kEditDelete},
        {QKeyCombination(Qt::Key_W), ViewCommandIds::kViewZoomWindow},
        {Qt::CTRL | Qt::Key_A, ViewCommandIds::kEditSelectAll},
        {Qt::CTRL | Qt::Key_Z, ViewCommandIds::kEditDrawUndo},
        {Qt::CTRL | Qt::Key_Y, ViewCommandIds::kEditDrawRedo},
        {Qt::CTRL | Qt::Key_C, ViewCommandIds::kEditCopy},
        {Qt::CTRL | Qt::Key_Insert, ViewCommandIds::kEditCopy},
        {Qt::CTRL | Qt::Key_X, ViewCommandIds::kEditCut},
        {Qt::SHIFT | Qt::Key_Delete, ViewCommandIds::kEditCut},
        {Qt::CTRL | Qt::Key_V, ViewCommandIds::kEditPaste},
        {Qt::SHIFT | Qt::Key_Insert, ViewCommandIds::kEditPaste},
    }};

}  // namespace
