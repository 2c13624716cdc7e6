#pragma once
// A message presenter for tests: records every request and answers from a
// script (then the default button). Installs itself for its lifetime.

#include "platform/Messages.h"

#include <QList>
#include <QStringList>

class MessageRecorder : public Messages::Presenter {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    Messages::Answer Show(const Messages::Request& request) override;

    // Answers given to the next requests, in order.
    void Script(QList<Messages::Answer> answers) { m_script = std::move(answers); }
    const QList<Messages::Request>& Requests() const { return m_requests; }
    QStringList Texts() const;
    void Clear() { m_requests.clear(); }

private:
    Messages::Presenter* m_previous = nullptr;
    QList<Messages::Request> m_requests;
    QList<Messages::Answer> m_script;
};
