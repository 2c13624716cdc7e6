#pragma once
// A worker that draws figure elements on a thread of its own into an
// off-screen buffer of its own, with pens of its own, and copies the result
// to a target device context while it holds the caller's mutex. Whoever
// else draws on that context must hold the same mutex. The layer table and
// arrow codes are copies, so the worker never reads the document; they must
// not change while the worker runs. The target and the mutex are not owned;
// destroying the object waits for its worker.

#include "core/document/ArrowCodeMap.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <memory>

class CDC;
class CFigureData;
class QMutex;
class QThread;

class CDrawThread : public CObject {
    VRD_DECLARE_DYNCREATE(CDrawThread)
public:
    // The worker's exit code while it has not returned.
    static constexpr DWORD kStillActive = 259;

    // paperColor 0 (black) on a screen target draws colour code 1 as code 8
    // and arrow heads of code 1 in white.
    CDrawThread(QMutex* lock, CDC* target, COLORREF paperColor);
    ~CDrawThread() override;
    CDrawThread(const CDrawThread&) = delete;
    CDrawThread& operator=(const CDrawThread&) = delete;

    // Takes copies of the layers and arrow codes and the drawing values.
    void SetDrawOption(const CDrawLayerMap& layers, const ArrowCodeMap& arrows, int drawScale, int drawMode,
                       double arrowSize, COLORREF selectColor);
    // Starts the worker; FALSE when it cannot be started or one still runs.
    BOOL ThreadRun();
    // TRUE once the worker has finished (QThread::isFinished).
    BOOL IsThreadEnd() const;
    // What MainThreadProcess returned; kStillActive before.
    DWORD ExitCode() const { return m_exitCode.load(); }
    // The worker's entry: MainThreadProcess of a CDrawThread, else 1.
    static UINT ThreadProc(CObject* parameter);

    // The work of the thread; its result is the exit code. The base does nothing.
    virtual UINT MainThreadProcess() { return 0; }

protected:
    CDrawThread();
    // Draws one element on a shown layer of the own table: selected in the
    // selection colour, colour code 1 as code 8 on black screen paper.
    void DrawFigureData(CDC* dc, CFigureData* element, BOOL plain);
    // Whether black paper on screen changes colour code 1.
    bool BlackPaperOnScreen() const;
    // Blocks until the worker has returned. Every subclass calls it first in
    // its destructor: the worker runs the subclass's MainThreadProcess,
    // which must not outlive the subclass's members.
    void WaitForWorker();

    COLORREF m_colorPaper = 0;
    CDC* m_pTargetDC = nullptr;
    QMutex* m_pSection = nullptr;
    int m_nDrawScale = 100;
    int m_nDrawMode = 0;
    double m_dArrowSize = 1.0;
    COLORREF m_colorSelect = RGB(255, 0, 0);
    CDrawLayerMap m_mapLayer;
    ArrowCodeMap m_mapArrow;

private:
    std::unique_ptr<QThread> m_pThread;
    std::atomic<DWORD> m_exitCode{kStillActive};
};
