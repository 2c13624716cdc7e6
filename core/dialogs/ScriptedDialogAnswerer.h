#pragma once
// A presenter for tests: installed for the tool dialogs while it lives, it
// answers each dialog a tool runs from a script, in order. A step sees the
// dialog the tool set up (to check what the tool put in and to fill the
// values a user would type) and gives OK or Cancel. A dialog that no step
// expects, or of another kind than the next step's, is cancelled and
// reported as a failure; so is a step still waiting when the test asks.

#include "core/dialogs/DialogPresenter.h"
#include "core/dialogs/ModalDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>

class ScriptedDialogAnswerer : public DialogPresenter {
public:
    // For every dialog a tool may run (ModalDialog::ToolDialogIds).
    ScriptedDialogAnswerer();
    explicit ScriptedDialogAnswerer(const QList<UINT>& dialogIds);
    ~ScriptedDialogAnswerer() override;
    ScriptedDialogAnswerer(const ScriptedDialogAnswerer&) = delete;
    ScriptedDialogAnswerer& operator=(const ScriptedDialogAnswerer&) = delete;

    // The next dialog must be a Dialog; the step (if any) runs on it before
    // the answer, IDOK or IDCANCEL, is given.
    template <class Dialog>
    void Answer(int answer, std::function<void(Dialog&)> step = {})
    {
        m_steps.push_back({Dialog::IDD, answer, [step](ModalDialog& dialog) {
                               auto* typed = dynamic_cast<Dialog*>(&dialog);
                               if (typed != nullptr && step) {
                                   step(*typed);
                               }
                               return typed != nullptr;
                           }});
    }

    int Present(ModalDialog& dialog) override;

    // The IDs of the dialogs shown, in order.
    const QList<UINT>& Shown() const { return m_shown; }
    // Unexpected dialogs so far and the steps still waiting.
    QStringList Failures() const;

private:
    struct Step {
        UINT dialogId;
        int answer;
        std::function<bool(ModalDialog&)> run;
    };

    QList<UINT> m_dialogIds;
    QList<DialogPresenter*> m_previous;
    std::deque<Step> m_steps;
    QList<UINT> m_shown;
    QStringList m_failures;
};
