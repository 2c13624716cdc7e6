/*
 * Turns the kept calls into text; the last line also ends in a line feed.
 */
#include "platform/RecordingBackend.h"

QString RecordingBackend::Dump() const
{
    QString text;
    for (const DcRecord& record : m_records) {
        text += record.ToString();
        text += QLatin1Char('\n');
    }
    return text;
}
