#pragma once
// Extracts every file of a cabinet into a folder, all or nothing: every
// entry name is checked first (CabinetEntryNames), the files are extracted
// into a new staging folder inside the target folder, given their mode
// (0755 for the programs that their own program information names, 0644
// for all else), and only then renamed into place, replacing files of the
// same name. When a rename fails, the files already placed are put back.
// The replaced files are kept until the caller ends the installation.

#include <QString>
#include <QStringList>

#include <memory>

class CabinetInstallation;

class CabinetExtractor {
public:
    struct Result {
        bool extracted = false;
        QStringList placedPaths;   // absolute paths of the files placed, in cabinet order
        QString errorText;         // why nothing was placed
        // The placed files with the old ones kept; null when nothing was placed.
        std::shared_ptr<CabinetInstallation> installation;
    };

    static Result Extract(const QString& cabinetPath, const QString& targetFolder);
};
