/*
 * Stands in for the user by installing itself as presenter for a list of dialogs and playing
 * queued steps against them, collecting mismatches for Failures to report.
 */
#include "core/dialogs/ScriptedDialogAnswerer.h"

ScriptedDialogAnswerer::ScriptedDialogAnswerer() : ScriptedDialogAnswerer(ModalDialog::ToolDialogIds()) {}

ScriptedDialogAnswerer::ScriptedDialogAnswerer(const QList<UINT>& dialogIds) : m_dialogIds(dialogIds)
{
    for (UINT id : m_dialogIds) {
        // The presenters found here are kept in the same order as the IDs, so the destructor can
        // put them back by index.
        m_previous.append(ModalDialog::InstallPresenter(id, this));
    }
}

ScriptedDialogAnswerer::~ScriptedDialogAnswerer()
{
    for (qsizetype i = 0; i < m_dialogIds.size(); ++i) {
        ModalDialog::InstallPresenter(m_dialogIds.at(i), m_previous.at(i));
    }
}

int ScriptedDialogAnswerer::Present(ModalDialog& dialog)
{
    m_shown.append(dialog.DialogId());
    if (m_steps.empty()) {
        m_failures.append(QStringLiteral("unexpected dialog %1").arg(dialog.DialogId()));
        return IDCANCEL;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // A step is used up even when it fails, and its function isn't run for a dialog with another
    // ID.
    if (step.dialogId != dialog.DialogId() || !step.run(dialog)) {
        m_failures.append(
            QStringLiteral("dialog %1 shown where %2 was expected").arg(dialog.DialogId()).arg(step.dialogId));
        return IDCANCEL;
    }
    return step.answer;
}

QStringList ScriptedDialogAnswerer::Failures() const
{
    QStringList failures = m_failures;
    for (const Step& step : m_steps) {
        failures.append(QStringLiteral("dialog %1 was expected but not shown").arg(step.dialogId));
    }
    return failures;
}
