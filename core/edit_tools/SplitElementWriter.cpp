/*
 * Reads the split element's two arrow codes in the constructor, so they stay at hand after that
 * element is replaced or deleted, and hands them to added pieces; without arrows both steps are
 * skipped.
 */
#include "core/edit_tools/SplitElementWriter.h"

SplitElementWriter::SplitElementWriter(CVrdDoc& doc, UINT sourceId, bool withArrows)
    : m_doc(doc), m_sourceId(sourceId), m_withArrows(withArrows)
{
    if (m_withArrows) {
        m_startArrow = m_doc.GetArrowCodeOfDrawData(sourceId, CVrdDoc::kStartArrow);
        m_endArrow = m_doc.GetArrowCodeOfDrawData(sourceId, CVrdDoc::kEndArrow);
    }
}

void SplitElementWriter::Delete()
{
    m_doc.DelDrawData(m_sourceId);
}

void SplitElementWriter::GiveArrows(UINT id)
{
    if (!m_withArrows) {
        return;
    }
    m_doc.AddArrowCodeOfDrawData(id, m_startArrow, CVrdDoc::kStartArrow);
    m_doc.AddArrowCodeOfDrawData(id, m_endArrow, CVrdDoc::kEndArrow);
}
