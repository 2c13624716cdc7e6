#pragma once
// The sheet a drawing lies on: the drawing's name, a paper type code (A0..A5
// = 0..5, free size = 9, B0..B5 = 10..15), an orientation (0 portrait,
// 1 landscape) and the sheet size in whole millimetres as laid out. Every
// document owns one; converters make their own. A paper is empty when its
// name is empty or a side is 0.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CDrawingPaper : public CObject {
    VRD_DECLARE_SERIAL(CDrawingPaper)
public:
    static constexpr UINT kFreeSize = 9;

    // --- Construction ---
    CDrawingPaper();
    // The standard size of the type in that orientation.
    CDrawingPaper(const QString& name, UINT paperType, UINT orient);
    // An explicit size; the orientation follows from it (landscape when wider).
    CDrawingPaper(const QString& name, const CSize& size, UINT paperType);
    // Copies name, type, orientation and size; the old-version flag starts clear.
    CDrawingPaper(const CDrawingPaper& other);
    // Free-size sources keep their size; other sheets take the standard size.
    // The old-version flag of this paper is left as it is.
    CDrawingPaper& operator=(const CDrawingPaper& other);

    // --- Setters (TRUE when the paper is then not empty) ---
    BOOL SetDrawingPaper(const QString& name, UINT paperType, UINT orient);
    BOOL SetDrawingPaper(const QString& name, const CSize& size, UINT paperType);
    void SetDrawingPaperEmpty();
    // For files of the old layout, whose first string was the drawing name:
    // while the flag is set, loading starts at the paper type.
    void SetOldVersion(const QString& name, int oldVersion);
    BOOL RenameDrawing(const QString& name);
    // Both refuse (FALSE, no change) on an empty paper.
    BOOL ChangePaper(UINT paperType, UINT orient);
    BOOL ChangePaper(const CSize& size, UINT paperType);

    // --- Queries ---
    const QString& DrawingName() const { return m_name; }
    UINT PaperType() const { return m_type; }
    UINT PaperOrient() const { return m_orient; }
    CSize PaperSize() const { return m_size; }
    int IsVersionState() const { return m_oldVersion; }
    BOOL IsDrawingPaperEmpty() const;
    // The sheet name ("Ａ４縦", "ＦＲＥＥ", ...); FALSE and an empty string
    // for a type or orientation without one.
    BOOL PaperName(QString& name) const;

    // --- Comparison (drawing names only) ---
    bool operator==(const CDrawingPaper& other) const { return m_name == other.m_name; }
    bool operator!=(const CDrawingPaper& other) const { return !(*this == other); }

    // Loading stores the values as read, without checking them.
    void Serialize(CArchive& ar) override;

private:
    void EstablishedPaperSize(UINT paperType, UINT orient);

    int m_oldVersion = 0;
    QString m_name;
    UINT m_type = 0;
    UINT m_orient = 0;
    CSize m_size;
};
