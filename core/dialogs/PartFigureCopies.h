#pragma once
// Copies of a part's figures that the holder owns: taken from the part on
// construction, deleted with the holder. Figures a caller takes out with
// Take are the caller's.

#include "figures/elements/CExternalParts.h"

class PartFigureCopies {
public:
    explicit PartFigureCopies(const CExternalParts& parts) { parts.GetCopyParts(m_figures); }
    ~PartFigureCopies()
    {
        for (qsizetype i = 0; i < m_figures.GetSize(); ++i) {
            delete m_figures[i];
        }
    }
    PartFigureCopies(const PartFigureCopies&) = delete;
    PartFigureCopies& operator=(const PartFigureCopies&) = delete;

    qsizetype Count() const { return m_figures.GetSize(); }
    // The figure at a 0-based index; null once taken.
    CFigureData* At(qsizetype index) const { return m_figures[index]; }
    // The figure at a 1-based position, or null (outside the array or taken).
    CFigureData* AtPosition(UINT position) const
    {
        return position == 0 || position > static_cast<UINT>(m_figures.GetSize()) ? nullptr : m_figures[position - 1];
    }

private:
    CFigureDataArray m_figures;
};
