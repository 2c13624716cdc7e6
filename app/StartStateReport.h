#pragma once
// What the program shows a few seconds after its start, written to a file
// for the start check of the built program: the main window shown or not,
// the title of every drawing window and the text of every message box and
// other dialog on screen. Armed only when the environment variable
// WENDMOOR_STATE_REPORT names the file; the timer fires inside a modal
// box's own event loop too, so a box that holds up the start is reported.

#include <QString>
#include <QStringList>

class StartStateReport {
public:
    static constexpr const char* kVariable = "WENDMOOR_STATE_REPORT";
    static constexpr int kDelayMs = 3000;

    // Starts the timer that writes the report, when the variable is set.
    // Call after the application object exists and before the start opens
    // any file.
    static void Arm();
    // The report's lines for what is on screen now: "main-window: shown" or
    // "main-window: hidden", then "drawing: TITLE", "message-box: TEXT" and
    // "dialog: TITLE", one line each.
    static QStringList Lines();
    // Writes the lines to the file, one per line, UTF-8, replacing it only
    // once complete; false when it cannot be written.
    static bool Write(const QString& path);
};
