/*
 * Holds the recent paths in memory and mirrors them to numbered profile entries. Add and Remove
 * write every slot back at once, so ReadList must run before them or the stored list is
 * overwritten.
 */
#include "app/RecentFileList.h"

#include "platform/Profile.h"

namespace {

QString Entry(int index)
{
    // Entries count from 1, so index 0 is "File1".
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

RecentFileList::RecentFileList(int size) : m_size(size) {}

void RecentFileList::ReadList()
{
    m_files.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = Profile::GetProfileString(QString::fromLatin1(kSection), Entry(i));
        // Empty and repeated entries are skipped, and the next write closes the gaps.
        if (!path.isEmpty() && !m_files.contains(path)) {
            m_files.append(path);
        }
    }
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_size) {
        m_files.removeLast();
    }
    WriteList();
}

void RecentFileList::Remove(const QString& path)
{
    if (m_files.removeAll(path) > 0) {
        WriteList();
    }
}

void RecentFileList::WriteList() const
{
    const QString section = QString::fromLatin1(kSection);
    for (int i = 0; i < m_size; ++i) {
        if (i < m_files.size()) {
            Profile::WriteProfileString(section, Entry(i), m_files[i]);
        } else {
            // Slots past the end are overwritten too, so a shortened list leaves no old path
            // behind.
            Profile::WriteProfileString(section, Entry(i), QString());
        }
    }
}
