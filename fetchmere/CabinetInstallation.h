#pragma once
// The files of one extracted cabinet, in place in the program's folder, with
// the files they replaced still kept (hard links, or copies, in a staging
// folder beside them) until the caller knows the new program starts:
// Commit() drops the kept files, RollBack() puts every old file back and
// removes the new ones. Made by CabinetExtractor; an installation neither
// committed nor rolled back is committed when it ends.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;

class CabinetInstallation {
public:
    struct Placed {
        QString path;   // the new file, in place
        QString kept;   // the file it replaced, empty when there was none
    };

    CabinetInstallation(std::unique_ptr<QTemporaryDir> staging, std::vector<Placed> placed);
    ~CabinetInstallation();
    CabinetInstallation(const CabinetInstallation&) = delete;
    CabinetInstallation& operator=(const CabinetInstallation&) = delete;

    // --- Ending ---
    void Commit();
    // True when every old file is back and every new one without an old
    // one is gone.
    bool RollBack();

    QStringList PlacedPaths() const;

private:
    std::unique_ptr<QTemporaryDir> m_staging;
    std::vector<Placed> m_placed;
    bool m_ended = false;
};
