#pragma once
// Starts the update downloader after the user agreed to an update: by its
// absolute path, with no arguments, without a shell, detached from this
// program (which closes next). Tests replace it.

#include <QString>

class DownloaderLauncher {
public:
    virtual ~DownloaderLauncher() = default;
    // True when the program was started; false when it is missing, not an
    // executable file or could not be started.
    virtual bool Start(const QString& absolutePath) = 0;
};

class DetachedDownloaderLauncher : public DownloaderLauncher {
public:
    bool Start(const QString& absolutePath) override;
};
