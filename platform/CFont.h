#pragma once
// A font described in logical-font terms (LOGFONT). The description is kept
// as given; the device context maps it to an installed font when text is
// drawn or measured, so one font serves screens and printers alike.

#include "platform/CGdiObject.h"

class CFont : public CGdiObject {
public:
    // Creation; FALSE when the font already exists or the description is null.
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight,
                    BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                    BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const QString& faceName);
    BOOL CreateStockObject(int index);

    BOOL GetLogFont(LOGFONT* logFont) const;
    const LOGFONT& GetSpec() const { return m_spec; }

private:
    void ReleaseContents() override { m_spec = LOGFONT(); }
    LOGFONT m_spec;
};
