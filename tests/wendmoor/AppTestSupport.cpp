#include "AppTestSupport.h"

#include "platform/Messages.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

ScopedSettingsFolder::ScopedSettingsFolder()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    Profile::Install(nullptr);
}

ScopedSettingsFolder::~ScopedSettingsFolder()
{
    // Later writes go below the build folder, never into the user's own
    // configuration or a folder that is gone.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStringLiteral(VRD_TEST_OUTPUT_DIR "/settings"));
}

QByteArray ScopedSettingsFolder::IniText(const QString& name) const
{
    QFile ini(m_folder.path() + QStringLiteral("/Tavrel Inc./") + name + QStringLiteral(".ini"));
    return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
}

BOOL ScriptedUpdateClient::CheckInternetData(const QString& fileName)
{
    if (!m_script.checked) {
        Messages::ShowMessage(m_script.clientMessage, Messages::Icon::Warning, Messages::Buttons::Ok);
        return FALSE;
    }
    return fileName == QStringLiteral("appZrInfo2.dat") ? TRUE : FALSE;
}

BOOL ScriptedUpdateClient::GetAppInfoData(CVrdAppInfo& appInfo) const
{
    if (m_script.version == 0) {
        return FALSE;
    }
    appInfo.SetVrdAppInformation(QStringLiteral("Tavrel"), m_script.product, QStringLiteral("wendmoor"),
                                 m_script.version, m_script.version);
    return TRUE;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}
