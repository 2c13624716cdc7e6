#pragma once
// Shared pieces of the program's tests: a profile folder of its own, frame
// parts that count tool-bar resets, a scripted update client, a launcher
// that records what it was asked to start, and the program started with
// its message boxes recorded.

#include "app/CSelbrookApp.h"
#include "app/DownloaderLauncher.h"
#include "app/StandInFrameParts.h"
#include "app/UpdateClient.h"
#include "platform/MessageRecorder.h"
#include "update/CVrdAppInfo.h"

#include <QStringList>
#include <QTemporaryDir>

// Points the profile's INI files into a temporary folder for its lifetime.
class ScopedSettingsFolder {
public:
    ScopedSettingsFolder();
    ~ScopedSettingsFolder();
    QString Path() const { return m_folder.path(); }
    // The text of "Tavrel Inc./<name>.ini"; empty when it does not exist.
    QByteArray IniText(const QString& name) const;

private:
    QTemporaryDir m_folder;
};

class CountingFrameParts : public StandInFrameParts {
public:
    explicit CountingFrameParts(int* resets) : m_resets(resets) {}
    void ResetAllToolbars() override { ++*m_resets; }

private:
    int* m_resets;
};

class ScriptedUpdateClient : public UpdateClient {
public:
    struct Script {
        bool checked = true;        // CheckInternetData's result
        QString product = QStringLiteral("Wendmoor");
        DWORD version = 0;          // 0: incomplete information
        QString clientMessage;      // shown by the client when the check fails
    };
    explicit ScriptedUpdateClient(Script script) : m_script(std::move(script)) {}
    BOOL CheckInternetData(const QString& fileName) override;
    BOOL GetAppInfoData(CVrdAppInfo& appInfo) const override;

private:
    Script m_script;
};

class RecordingLauncher : public DownloaderLauncher {
public:
    explicit RecordingLauncher(bool starts) : m_starts(starts) {}
    bool Start(const QString& absolutePath) override
    {
        m_started.append(absolutePath);
        return m_starts;
    }
    const QStringList& Started() const { return m_started; }

private:
    bool m_starts;
    QStringList m_started;
};

// Packs a version as the update library does: major in the low word,
// minor * 10 + build in the high word.
constexpr DWORD PackedVersion(int major, int second)
{
    return (static_cast<DWORD>(second) << 16) | static_cast<DWORD>(major);
}

// Settings in a folder of their own, the program's message boxes recorded,
// and the application object started on the given files.
class StartedApp {
public:
    explicit StartedApp(QStringList files, int* resets = nullptr)
        : m_app(std::move(files), Services(resets))
    {
    }
    CSelbrookApp& App() { return m_app; }
    CMainFrame& Frame() { return *m_app.MainFrame(); }
    MessageRecorder& Recorder() { return m_recorder; }
    const ScopedSettingsFolder& Settings() const { return m_settings; }

private:
    static CSelbrookApp::Services Services(int* resets)
    {
        CSelbrookApp::Services services;
        if (resets != nullptr) {
            services.makeFrameParts = [resets] { return std::make_unique<CountingFrameParts>(resets); };
        }
        return services;
    }

    ScopedSettingsFolder m_settings;
    MessageRecorder m_recorder;
    CSelbrookApp m_app;
};

// Lets deferred closes and repaints run.
void Settle();
