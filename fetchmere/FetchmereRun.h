#pragma once
// The whole work of the downloader, without its window: fetch the facts of
// the update cabinet, download the cabinet into "<local data>/Tavrel/Pondera",
// extract it into the program's own folder and start the installed program.
// Any failure stops the run before anything is extracted or started; the
// user hears of it once (the client's message, or the extraction's box). When
// the new program does not start, the files it replaced are put back and the
// user is told. A cancel stops the run wherever it is, silently, before
// anything is extracted.
//
// The folders are the known folders (FileSystem::RedirectKnownFolder moves
// them in tests); the client and the launcher are the caller's.

#include <QString>

#include <functional>

class CVrdActivation;
class ProgramLauncher;

struct FetchmereRun {
    CVrdActivation* client = nullptr;
    ProgramLauncher* launcher = nullptr;
    // Receives "Extracted <path>\n" for each file placed.
    std::function<void(const QString& line)> report;
    // Asked between the steps; true stops the run. Empty: never.
    std::function<bool()> cancelRequested;

    // Names of the system's own files and of its error box.
    static constexpr char kCabinetName[] = "ZrUpdate.CAB";
    static constexpr char kProgramName[] = "wendmoor";
    static constexpr char kErrorCaption[] = "SetupIterateCabinet() Error :";

    // True when the installed program was started.
    bool Run() const;
    // Writes the line to the standard output at once.
    static void PrintToStandardOutput(const QString& line);
};
