#pragma once
// The picture insert tool. Type 1 runs the image editor "lumivex" from the
// program's folder, waits for it behind a box that keeps the windows
// painted, and loads the bitmap the editor wrote into its exchange folder;
// type 4 takes the image a paste hands it. Either way the picture's outline
// follows the cursor (the insert base's preview protocol) and a left click
// places it on the current layer as one undo step. Pictures keep their
// position in paper millimetres: drawing millimetres over the document's
// scale denominator, the scale they are drawn at.

#include "core/edit_tools/CDataInsert.h"
#include "core/view/ViewToolServices.h"
#include "figures/elements/CVrdPicture.h"

#include <QString>

#include <memory>

class CVrdPictInsert : public CDataInsert, public PictureInsertTool {
    VRD_DECLARE_DYNCREATE(CVrdPictInsert)
public:
    // The insert types: the editor's picture and the pasted one.
    static constexpr INSTTYPE kEditorPicture = 1;
    static constexpr INSTTYPE kPastedPicture = 4;

    CVrdPictInsert();
    explicit CVrdPictInsert(INSTTYPE type);
    ~CVrdPictInsert() override;

    // The editor's program and the bitmap it leaves.
    static QString EditorProgramPath();
    static QString ExchangeBitmapPath();

    // --- Loading the working picture ---
    // Copies the image into the working picture and starts placing it;
    // FALSE for a null image or one beyond the picture limits.
    BOOL CreateVrdPicture(const QImage& image) override;
    const CVrdPicture& WorkingPicture() const { return *m_pPicture; }

    // --- Events ---
    void InitializeFunc(ToolView* view) override;
    // Type 1: runs the editor and loads its bitmap, or ends the tool.
    void StartDialog(ToolView* view) override;
    void RedrawTmpData(ToolView* view, CDC* pDC) override;
    void OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseMove(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point) override;
    void OnRButtonDown(ToolView* view, UINT flags, const CDPoint& point) override;
    void OnRButtonUp(ToolView* view, UINT flags, const CDPoint& point) override;

protected:
    // The outline at the cursor, in the rubber-band colour, not-XOR.
    void DrawPreviewAt(ToolView* view, CDC* pDC, const CDPoint& origin) override;

private:
    // What the editor's run gave.
    enum class EditorRun { bitmapWritten, nothingWritten, ended, failed, cancelled };
    EditorRun RunEditor();

    std::unique_ptr<CVrdPicture> m_pPicture;
    // The outline at the document's scale with its corner at (0, 0); empty
    // until the preview first needs it.
    CDRect m_outline;
};
