/*
 * Wires the update client, the launcher and the dialog together on the stack and keeps them alive
 * for one modal run. The dialog runs the work, while the work asks the dialog about a cancel, and
 * the pointer declared before both closes that circle.
 */
#include "fetchmere/CFetchmereApp.h"

#include "fetchmere/CFetchmereDlg.h"
#include "fetchmere/FetchmereRun.h"
#include "fetchmere/ProgramLauncher.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/widgets/QtMessagePresenter.h"
#include "update/CVrdActivation.h"
#include "update/UpdateSignature.h"

#include <memory>

CFetchmereApp::CFetchmereApp(Setup setup) : m_setup(std::move(setup)) {}

int CFetchmereApp::Run()
{
    // Before anything reads the profile: the update settings are the main program's.
    Profile::SetApplicationName(QLatin1String(CVrdActivation::kProfileApplicationName));
    UpdateSignature::InstallPublicKey(m_setup.publicKeyHex);
    std::unique_ptr<QtMessagePresenter> ownPresenter;
    if (m_setup.presenter == nullptr) {
        ownPresenter = std::make_unique<QtMessagePresenter>();
    }
    Messages::Presenter* previous = Messages::Install(m_setup.presenter ? m_setup.presenter : ownPresenter.get());

    // The lambda below captures this variable by reference, so it answers false until the dialog
    // exists and asks the dialog from then on.
    const CFetchmereDlg* shown = nullptr;
    HttpsGetOptions options = CVrdActivation::ProfileOptions();
    options.trustedAuthorities = m_setup.trustedAuthorities;
    options.cancelRequested = [&shown] { return shown != nullptr && shown->CancelRequested(); };
    CVrdActivation client;
    client.SetConnectionOptions(options);
    ProcessLauncher launcher;
    const FetchmereRun run{&client, &launcher, &FetchmereRun::PrintToStandardOutput, options.cancelRequested};
    CFetchmereDlg dialog([&run] { return run.Run(); });
    shown = &dialog;
    const int result = dialog.exec();
    // Must come before the return, which destroys ownPresenter while it would still be installed.
    Messages::Install(previous);
    return result == QDialog::Accepted ? 0 : 1;
}
