#pragma once
// Starts the installed program after an update: by its absolute path, with
// no arguments and no shell, detached from the downloader.

#include <QString>

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // True when the program was started.
    virtual bool Start(const QString& absolutePath) = 0;
};

class ProcessLauncher : public ProgramLauncher {
public:
    bool Start(const QString& absolutePath) override;
};
