#pragma once
// The most recently opened or saved drawings, newest first, kept in the
// profile section "Recent File List" as "File1" to "File<n>".

#include <QString>
#include <QStringList>

class RecentFileList {
public:
    static constexpr char kSection[] = "Recent File List";

    explicit RecentFileList(int size);
    // Reads the list from the profile.
    void ReadList();
    // Puts the path first (once) and writes the list.
    void Add(const QString& path);
    // Drops the path (a file that no longer opens) and writes the list.
    void Remove(const QString& path);
    const QStringList& Files() const { return m_files; }

private:
    void WriteList() const;

    int m_size;
    QStringList m_files;
};
