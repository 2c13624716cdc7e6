/*
 * Publishes the version and store of the current read through a thread-local pointer, so loading
 * code can ask for them without having them passed along. Scopes form a chain through m_outer and
 * must end in reverse order of their creation, or the pointer would name a scope that is gone.
 */
#include "jww/records/JwwReadScope.h"

#include "platform/CException.h"

#include <QString>

#include <algorithm>

namespace {
thread_local JwwReadScope* t_current = nullptr;
}

JwwReadScope::JwwReadScope(int version, JwwRecordStore* store)
    : m_version(std::min(version, kCurrentVersion)), m_store(store), m_outer(t_current)
{
    t_current = this;
}

JwwReadScope::~JwwReadScope()
{
    t_current = m_outer;
}

int JwwReadScope::Version()
{
    return t_current ? t_current->m_version : kCurrentVersion;
}

JwwRecordStore* JwwReadScope::Store()
{
    return t_current ? t_current->m_store : nullptr;
}

JwwReadScope::DefinitionLevel::DefinitionLevel()
{
    if (!t_current) {
        return;
    }
    if (t_current->m_definitionDepth >= kMaxDefinitionDepth) {
        // Levels 1 to 16 pass and the 17th throws. The throw comes before the increment because a
        // constructor that throws gets no matching destructor call.
        throw CArchiveException(CArchiveException::genericException, QString(),
                                QStringLiteral("block definitions nested deeper than %1").arg(kMaxDefinitionDepth));
    }
    ++t_current->m_definitionDepth;
}

JwwReadScope::DefinitionLevel::~DefinitionLevel()
{
    if (t_current) {
        --t_current->m_definitionDepth;
    }
}
