#pragma once
// The off-screen buffer of a view or preview: a memory device context with
// a bitmap covering one rectangle of the target context, drawn into with the
// target's mapping and copied to the target in one block transfer. Per
// paint: SetOffScreenBuffer; when it succeeds draw into GetMemoryDC() and
// ForwardToDC, else draw straight into the target; DetachBuffer in every case.
// The bitmap outlives DetachBuffer and serves the next preparation of the
// same size (its pixels are then those of the last paint).

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <memory>

class CBitmap;
class CDC;

class COffScrBuf : public CObject {
    VRD_DECLARE_DYNCREATE(COffScrBuf)
public:
    COffScrBuf();
    ~COffScrBuf() override;
    COffScrBuf(const COffScrBuf&) = delete;
    COffScrBuf& operator=(const COffScrBuf&) = delete;

    // Prepares the buffer for a rectangle of the target in device units
    // (normalised first). FALSE for an empty rectangle or one wider or
    // higher than an int (nothing changed) and when the memory context or
    // the bitmap cannot be made.
    BOOL SetOffScreenBuffer(CDC* target, const CRect& rect);
    CDC* GetMemoryDC() const { return m_memory.get(); }
    // The normalised rectangle of the last preparation.
    const CRect& BufferRect() const { return m_rect; }
    // Copies the buffer to the rectangle of the target. Leaves both contexts
    // in text mapping with zero origins, and the bitmap released from the
    // memory context; the transfer's result.
    BOOL ForwardToDC(CDC* target);
    // Frees the memory context and keeps the bitmap; safe when nothing is held.
    void DetachBuffer();

private:
    std::unique_ptr<CDC> m_memory;
    std::unique_ptr<CBitmap> m_bitmap;
    CBitmap* m_previousBitmap = nullptr;
    CRect m_rect;
};
