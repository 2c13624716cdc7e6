/*
 * Construction swaps this object in as the installed presenter, so ShowMessage calls reach Show
 * until destruction puts the earlier one back.
 */
#include "platform/MessageRecorder.h"

MessageRecorder::MessageRecorder() : m_previous(Messages::Install(this)) {}

MessageRecorder::~MessageRecorder()
{
    // Nested recorders must end in reverse order of creation, or this could reinstall one already
    // destroyed.
    Messages::Install(m_previous);
}

Messages::Answer MessageRecorder::Show(const Messages::Request& request)
{
    m_requests.append(request);
    if (!m_script.isEmpty()) {
        return m_script.takeFirst();
    }
    return Messages::DefaultAnswer(request.buttons);
}

QStringList MessageRecorder::Texts() const
{
    QStringList texts;
    texts.reserve(m_requests.size());
    for (const Messages::Request& request : m_requests) {
        texts.append(request.text);
    }
    return texts;
}
