#pragma once
// The header of a font collection ("ttcf"): its version and the offsets of
// its fonts' offset tables, from the start of the file.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <vector>

class CFontTTCHeader : public CObject {
    VRD_DECLARE_DYNCREATE(CFontTTCHeader)
public:
    // More fonts than any collection holds; a larger count is damage, and
    // each font of it would be parsed again.
    static constexpr DWORD kMaxFonts = 256;

    // Reads the header at the start of the image; false when it is no
    // collection, claims more than kMaxFonts fonts or runs past the end.
    bool Read(const uchar* data, qint64 size);

    char m_tag[5] = {};
    float m_version = 0.0f;
    DWORD m_numFonts = 0;
    std::vector<DWORD> m_offsets;   // one offset table per font
};
