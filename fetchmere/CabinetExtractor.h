#pragma once
// Extracts every file of a cabinet into a folder, all or nothing: every
// entry name is checked first (CabinetEntryNames), the files are extracted
// into a new staging folder inside the target folder, and only then moved
// into place, replacing files of the same name. When a move fails, the
// files already moved are put back.

#include <QString>
#include <QStringList>

class CabinetExtractor {
public:
    struct Result {
        bool extracted = false;
        QStringList placedPaths;   // absolute paths of the files placed, in cabinet order
        QString errorText;         // why nothing was placed
    };

    static Result Extract(const QString& cabinetPath, const QString& targetFolder);
};
