/*
 * Passes both calls and their results unchanged to the one CVrdActivation member.
 */
#include "app/UpdateClient.h"

BOOL ActivationUpdateClient::CheckInternetData(const QString& fileName)
{
    return m_activation.CheckInternetData(fileName);
}

BOOL ActivationUpdateClient::GetAppInfoData(CVrdAppInfo& appInfo) const
{
    return m_activation.GetAppInfoData(appInfo);
}
