/*
 * Ends an installation exactly once, whichever of commit, roll-back or destruction comes first.
 * Later calls change nothing, and a late RollBack returns false.
 */
#include "fetchmere/CabinetInstallation.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

CabinetInstallation::CabinetInstallation(std::unique_ptr<QTemporaryDir> staging, std::vector<Placed> placed)
    : m_staging(std::move(staging)), m_placed(std::move(placed))
{
}

CabinetInstallation::~CabinetInstallation()
{
    Commit();
}

void CabinetInstallation::Commit()
{
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_staging.reset();   // removes the kept files with their folder
}

bool CabinetInstallation::RollBack()
{
    if (m_ended) {
        return false;
    }
    m_ended = true;
    bool restored = true;
    // Undoes the moves in reverse order. The file operation stands before "&& restored", so one
    // failure does not keep the remaining files from being handled.
    for (auto it = m_placed.rbegin(); it != m_placed.rend(); ++it) {
        if (it->kept.isEmpty()) {
            restored = QFile::remove(it->path) && restored;
        } else {
            // One rename: the path never lacks a complete file.
            restored = std::rename(QFile::encodeName(it->kept).constData(), QFile::encodeName(it->path).constData()) == 0 &&
                       restored;
        }
    }
    // Comes after the loop because the kept files lie in this folder.
    m_staging.reset();
    return restored;
}

QStringList CabinetInstallation::PlacedPaths() const
{
    QStringList paths;
    for (const Placed& placed : m_placed) {
        paths.append(placed.path);
    }
    return paths;
}
