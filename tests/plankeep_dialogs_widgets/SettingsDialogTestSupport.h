#pragma once
// What the settings dialog tests share: a new drawing with its code tables
// restored afterwards, the program's document dialogs installed for the
// commands, and grabs of a dialog saved beside the test program (and where
// VRD_GRAB_DIR names) for a person to look at.

#include "core/dialogs/widgets/ProgramDocumentDialogs.h"
#include "core/document/CVrdDoc.h"
#include "core/document/StartupTables.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <QDir>

namespace dialogtest {

// Grabs the window and keeps the picture beside the test program.
inline QImage GrabBesideTest(QWidget* window, const char* name)
{
    const QImage image = Grab(window, name);
    image.save(QDir(QStringLiteral(VRD_TEST_OUTPUT_DIR)).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    return image;
}

// A new drawing (A3 landscape, layer 1 current) with the program's code
// tables, in a profile of its own,
// with the program's document dialogs installed while it lives.
class SettingsDialogFixture {
public:
    SettingsDialogFixture() : m_previous(CVrdDoc::InstallDocumentDialogs(&m_dialogs)) { doc.OnNewDocument(); }
    ~SettingsDialogFixture() { CVrdDoc::InstallDocumentDialogs(m_previous); }
    SettingsDialogFixture(const SettingsDialogFixture&) = delete;
    SettingsDialogFixture& operator=(const SettingsDialogFixture&) = delete;

    ApplicationScope application;
    Profile::MemoryProfile profile;
    CodeTablesGuard tables;
    // The code tables as the program starts with them, before the drawing
    // copies them.
    struct FilledTables {
        FilledTables() { StartupTables::InitializeCodeTables(); }
    } filled;
    MessageRecorder messages;
    CVrdDoc doc;

private:
    ProgramDocumentDialogs m_dialogs;
    DocumentDialogs* m_previous = nullptr;
};

}  // namespace dialogtest
