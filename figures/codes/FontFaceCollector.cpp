/*
 * Merges consecutive entries of one face name into a single record. Add buffers the name and
 * character sets of the current run, and a new name or Finish flushes them through ListPending;
 * without Finish the last face stays unlisted.
 */
#include "figures/codes/FontFaceCollector.h"

namespace {

const QChar kVerticalMark = QLatin1Char('@');
// The character set a listed face record prefers.
constexpr UINT kPreferredCharset = 128;

}  // namespace

FontFaceCollector::FontFaceCollector(int mode) : m_mode(mode == kVertical ? kVertical : kHorizontal) {}

bool FontFaceCollector::IsOfMode(const QString& face) const
{
    const bool vertical = face.contains(kVerticalMark);
    return m_mode == kVertical ? vertical : !vertical;
}

void FontFaceCollector::Add(const EnumeratedFont& entry)
{
    if (entry.raster) {
        return;
    }
    const QString face = entry.font.FaceName();
    // A face of the other mode is skipped without ending the pending run. A name that returns
    // after another face of this mode starts a second record.
    if (IsOfMode(face)) {
        if (m_pending && face == m_pendingName) {
            m_pendingCharsets.Add(entry.font.lfCharSet);
        } else {
            ListPending();
            m_pending = true;
            m_pendingName = face;
            m_pendingCharsets.RemoveAll();
            m_pendingCharsets.Add(entry.font.lfCharSet);
        }
    }
    m_descriptions.push_back(entry.font);
}

void FontFaceCollector::Finish()
{
    ListPending();
}

void FontFaceCollector::Collect(const std::vector<EnumeratedFont>& entries)
{
    for (const EnumeratedFont& entry : entries) {
        Add(entry);
    }
    Finish();
}

void FontFaceCollector::ListPending()
{
    if (!m_pending) {
        return;
    }
    // The record and the shown name are added together, so record n belongs to the name at index n
    // - 1.
    m_faces[m_nextNumber++] = CDrawFont(m_pendingName, m_pendingCharsets, kPreferredCharset);
    m_listed.append(m_mode == kVertical && m_pendingName.startsWith(kVerticalMark) ? m_pendingName.mid(1)
                                                                                   : m_pendingName);
    m_pending = false;
    m_pendingName.clear();
    m_pendingCharsets.RemoveAll();
}

QString FontFaceCollector::FaceOfShownName(const QString& shownName) const
{
    return m_mode == kVertical ? kVerticalMark + shownName : shownName;
}
