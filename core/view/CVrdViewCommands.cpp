// The drawing view's command map, tool activation and the tool commands.

#include "core/view/CVrdView.h"

#include "core/document/CVrdDoc.h"
#include "core/document/PropertyPane.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/edit_tools/CDataEdit.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdTabView.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolCommandTable.h"
#include "core/view/ViewClipboard.h"
#include "core/view/ViewCommandIds.h"
#include "platform/StringTable.h"

namespace {

// An editing type that starts without the repaint of the other tools.
constexpr int kEditTypeWithoutRepaint = 3;

// Commands() compares the result with a row's type to set the check mark. With c_drType at 5, the
// draw row of type 5 is checked; once InitializeMenuType() has put 0 there, it is not.
int CurrentType(ToolFamily family)
{
    switch (family) {
    case ToolFamily::draw:
        return CDataDraw::c_drType;
    case ToolFamily::edit:
        return CDataEdit::c_edType;
    case ToolFamily::insert:
        return CDataInsert::c_inType;
    }
    // Reached only by a family value outside the cases above. 0 is also what InitializeMenuType()
    // stores when no tool runs.
    return 0;
}

}  // namespace

// ----- Tool activation ----------------------------------------------------

void CVrdView::InitializeMenuType()
{
    // The dialog has to be closed while the pointer is still set, as it is cleared further down.
    // The tool itself is not deleted: the pointer only refers to what the Start...Command()
    // lookups returned.
    if (m_pCadFunc) {
        m_pCadFunc->CloseDialog(this);
    }
    // The zoom step and band mode stay as they are.
    m_bZoomMode = FALSE;
    m_nZoomType = kZoomNone;
    // All three types are reset whichever family was active, so no menu entry of the earlier tool
    // stays checked when a tool of another family starts.
    CDataEdit::c_edType = 0;
    CDataDraw::c_drType = 0;
    CDataInsert::c_inType = 0;
    if (m_pSelectData) {
        // This also clears the check marks of point and rectangle selection. The selection
        // commands therefore set their own mode after calling this method, not before.
        m_pSelectData->SetSelectDataType(SELECT_NONE);
    }
    m_pCadFunc = nullptr;
    if (m_pTabView) {
        m_pTabView->InitializeCoordinate();
    }
}

// Returns the view to point selection. OnEditSelectPoint() runs InitializeMenuType() itself, so no
// tool is current afterwards and a caller must not expect the tool it started to be active still.
void CVrdView::DefaultCommand()
{
    if (m_document) {
        m_document->UpdateProperty();
    }
    OnEditSelectPoint();
}

namespace {

// Steps 2 to 6 of a start: the found prototype becomes current and is
// prepared; without one the view only repaints.
template <class Tool>
void StartTool(CVrdView& view, CCadFunc*& current, Tool* tool, ToolFamily family, int type, double angle1,
               double angle2)
{
    // The reference is the view's m_pCadFunc, so a failed lookup replaces the earlier tool with
    // null. Code that runs after a start has to test the pointer.
    current = tool;
    if (tool) {
        if (family == ToolFamily::edit) {
            // Edit tools begin with the cross cursor and the grid flag off. RunToolCommand()
            // switches them on afterwards for the rows that need them.
            CCadFunc::CrossCursorOff();
            CCadFunc::c_bOnGrid = FALSE;
        } else {
            CCadFunc::CrossCursorOn();
            CCadFunc::c_bOnGrid = view.IsViewOnGrid();
        }
        if (CVrdDoc* document = view.GetDocument()) {
            // Pitch, divisions and angles are handed over before InitializeFunc(), so the tool has
            // them when it is prepared. Without a document only the angles are set.
            tool->SetGridState(document->GridPitchX(), document->GridPitchY(), document->GridDivNumX(),
                               document->GridDivNumY());
        }
        tool->SetGridAngle(angle1, angle2);
        tool->InitializeFunc(&view);
        // An edit tool gets no dialog at this point; RunToolCommand() opens one when the row's
        // start kind asks for it.
        if (family != ToolFamily::edit) {
            tool->StartDialog(&view);
        }
    }
    // The number counts only within the edit family: edit type 3 skips the repaint, while draw
    // type 3 still repaints. A failed lookup repaints under the same condition.
    if (family != ToolFamily::edit || type != kEditTypeWithoutRepaint) {
        view.Invalidate();
    }
}

}  // namespace

// The type is stored before the lookup and stays stored even if no tool is found. The previous
// tool's dialog is not closed here, so callers run InitializeMenuType() first.
void CVrdView::StartDrawCommand(int type)
{
    CDataDraw::c_drType = type;
    StartTool(*this, m_pCadFunc, CDataDraw::SelectDrawType(type), ToolFamily::draw, type, m_dGridAngle[0],
              m_dGridAngle[1]);
}

void CVrdView::StartEditCommand(int type)
{
    CDataEdit::c_edType = type;
    StartTool(*this, m_pCadFunc, CDataEdit::SelectEditType(type), ToolFamily::edit, type, m_dGridAngle[0],
              m_dGridAngle[1]);
}

// Besides the command table, OnEditPaste() uses this to start the tool for a pasted picture.
void CVrdView::StartInsertCommand(int type)
{
    CDataInsert::c_inType = type;
    StartTool(*this, m_pCadFunc, CDataInsert::SelectInsertType(type), ToolFamily::insert, type, m_dGridAngle[0],
              m_dGridAngle[1]);
}

// ----- Tool commands ------------------------------------------------------

namespace {

// Carries out one table row: leave the old tool, show the prompt, start the new tool through its
// family, then adjust the result by the row's start kind. InitializeMenuType() must come first,
// because after the start it would reset the new type and drop the new tool.
void RunToolCommand(CVrdView& view, const ToolCommand& row)
{
    view.InitializeMenuType();
    const QString name = row.name ? QString::fromUtf16(row.name) : QString();
    // A prompt id of 0 leaves the status bar text as it is.
    if (row.promptId != 0) {
        view.SetTxtStatusBar(StringTable::Format(row.promptId, name,
                                                 row.second ? QString::fromUtf16(row.second) : QString()));
    }
    switch (row.family) {
    case ToolFamily::draw:
        view.StartDrawCommand(row.type);
        break;
    case ToolFamily::edit:
        view.StartEditCommand(row.type);
        break;
    case ToolFamily::insert:
        view.StartInsertCommand(row.type);
        break;
    }
    // Fetched only now, since the start has just replaced the pointer. It is null when the lookup
    // found no tool.
    CCadFunc* tool = view.CurrentTool();
    switch (row.start) {
    case ToolStart::plain:
        break;
    case ToolStart::crossCursor:
        if (tool) {
            tool->CrossCursorOn();
        }
        // StartTool() cleared the grid flag for an edit tool and skipped the repaint for edit type
        // 3, so both are made up for here. The other families already have them.
        if (row.family == ToolFamily::edit) {
            CCadFunc::c_bOnGrid = view.IsViewOnGrid();
            view.Invalidate();
        }
        break;
    case ToolStart::dialog:
        if (tool) {
            tool->StartDialog(&view);
        }
        break;
    case ToolStart::dialogThenDefault:
        if (tool) {
            tool->StartDialog(&view);
        }
        // This closes the tool's dialog through InitializeMenuType() and clears the current tool,
        // so nothing may rely on the tool after this call.
        view.DefaultCommand();
        break;
    case ToolStart::selectionDependent: {
        const CVrdDoc* document = view.GetDocument();
        // With elements already selected, the tool can go straight to the base point. Otherwise
        // the user is asked to select first, and the cursor and grid flag stay as StartTool() left
        // them. Either prompt replaces the one shown from the row.
        if (document && document->SelectDataNumber() > 0) {
            if (tool) {
                tool->CrossCursorOn();
            }
            CCadFunc::c_bOnGrid = view.IsViewOnGrid();
            view.SetTxtStatusBar(StringTable::Format(CoreStrings::kPromptBasePoint, name));
            view.Invalidate();
        } else {
            view.SetTxtStatusBar(StringTable::Format(CoreStrings::kPromptSelectElementsRightClick, name));
        }
        break;
    }
    }
}

}  // namespace

// ----- Command map --------------------------------------------------------

CommandTarget& CVrdView::Commands()
{
    // The map is filled on the first call and reused later. Its handlers capture this view, so the
    // map must not be used beyond the view's lifetime.
    if (m_commandsMapped) {
        return m_commands;
    }
    m_commandsMapped = true;
    namespace Id = ViewCommandIds;
    const auto hasSelection = [this](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable(m_document && m_document->SelectDataNumber() > 0 ? TRUE : FALSE);
    };
    for (const ToolCommand& row : ToolCommandTable::Rows()) {
        // The row is captured by reference, not copied. The table rows must therefore stay in
        // place for as long as the map can call its handlers.
        const auto run = [this, &row](UINT) { RunToolCommand(*this, row); };
        switch (row.update) {
        case ToolUpdate::checkType:
            m_commands.MapCommand(row.id, run, [&row](UINT, CCmdUI& cmdUI) {
                cmdUI.SetCheck(CurrentType(row.family) == row.type ? 1 : 0);
            });
            break;
        case ToolUpdate::none:
            m_commands.MapCommand(row.id, run);
            break;
        case ToolUpdate::selection:
            m_commands.MapCommand(row.id, run, hasSelection);
            break;
        }
    }

    // Differs from hasSelection in that m_pSelection alone is enough to enable the command, even
    // when the document has no selected elements.
    const auto cutOrCopy = [this](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable((m_document && m_document->SelectDataNumber() > 0) || m_pSelection ? TRUE : FALSE);
    };
    const auto check = [](bool on, CCmdUI& cmdUI) { cmdUI.SetCheck(on ? 1 : 0); };
    m_commands.MapCommand(Id::kEditDrawUndo, [this](UINT) { OnEditDrawUndo(); }, [this](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable(m_document && m_document->GetStateUndo() ? TRUE : FALSE);
    });
    m_commands.MapCommand(Id::kEditDrawRedo, [this](UINT) { OnEditDrawRedo(); }, [this](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable(m_document && m_document->GetStateRedo() ? TRUE : FALSE);
    });
    m_commands.MapCommand(Id::kEditDelete, [this](UINT) { OnEditDelete(); }, hasSelection);
    m_commands.MapCommand(Id::kEditErase, [this](UINT) { OnEditErase(); }, [this](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable(m_document && !m_document->IsDocDataEmpty() ? TRUE : FALSE);
    });
    m_commands.MapCommand(Id::kEditCut, [this](UINT) { OnEditCut(); }, cutOrCopy);
    m_commands.MapCommand(Id::kEditCopy, [this](UINT) { OnEditCopy(); }, cutOrCopy);
    m_commands.MapCommand(Id::kEditPaste, [this](UINT) { OnEditPaste(); }, [this](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable(m_document && ViewClipboard::CanPaste() ? TRUE : FALSE);
    });
    m_commands.MapCommand(Id::kEditSelectPoint, [this](UINT) { OnEditSelectPoint(); },
                          [this, check](UINT, CCmdUI& cmdUI) {
                              check(m_pSelectData && m_pSelectData->GetSelectDataType() == SELECT_POINT, cmdUI);
                          });
    m_commands.MapCommand(Id::kEditSelectRect, [this](UINT) { OnEditSelectRect(); },
                          [this, check](UINT, CCmdUI& cmdUI) {
                              check(m_pSelectData && m_pSelectData->GetSelectDataType() == SELECT_WINDOW, cmdUI);
                          });
    m_commands.MapCommand(Id::kEditSelectAll, [this](UINT) { OnEditSelectAll(); });
    m_commands.MapCommand(Id::kViewZoomAll, [this](UINT) { OnViewZoomAll(); });
    const struct {
        UINT id;
        int zoomType;
    } zooms[] = {{Id::kViewZoomWindow, kZoomWindow}, {Id::kViewZoomUp, kZoomUp}, {Id::kViewZoomBack, kZoomBack}};
    for (const auto& zoom : zooms) {
        // The zoom type is copied into both handlers, because the local array is gone once this
        // method returns.
        m_commands.MapCommand(zoom.id, [this, type = zoom.zoomType](UINT) { StartZoomMode(type); },
                              [this, check, type = zoom.zoomType](UINT, CCmdUI& cmdUI) {
                                  // InitializeMenuType() sets the type to kZoomNone, so starting a
                                  // tool also removes this check mark.
                                  check(m_nZoomType == type, cmdUI);
                              });
    }
    m_commands.MapCommand(Id::kViewGrid, [this](UINT) { OnViewGrid(); }, [this, check](UINT, CCmdUI& cmdUI) {
        check(m_document && m_document->IsGridShow(), cmdUI);
    });
    m_commands.MapCommand(Id::kViewTippoint, [this](UINT) { OnViewTippoint(); },
                          [this, check](UINT, CCmdUI& cmdUI) { check(m_bTipPoint, cmdUI); });
    m_commands.MapCommand(Id::kDeditCancelgroup, [this](UINT) { OnDeditCancelgroup(); },
                          [this](UINT, CCmdUI& cmdUI) {
                              cmdUI.Enable(m_document && m_document->IsSelectedCompData() ? TRUE : FALSE);
                          });
    m_commands.MapCommand(Id::kDrawHatchBreak, [this](UINT) { OnDrawHatchBreak(); }, [this](UINT, CCmdUI& cmdUI) {
        cmdUI.Enable(m_document && m_document->IsSelectedHatchValue() ? TRUE : FALSE);
    });
    // Always enabled.
    m_commands.MapCommand(Id::kInsertTransparency, [this](UINT) { OnInsertTransparency(); },
                          [](UINT, CCmdUI& cmdUI) { cmdUI.Enable(TRUE); });
    return m_commands;
}
