/*
 * Splits the document string anew on each call; an enumerator's value is its field's position.
 */
#include "core/frame/DrawingTemplate.h"

#include <QStringList>

QString DrawingTemplate::GetDocString(DocStringIndex index) const
{
    const QStringList fields = documentString.split(QLatin1Char('\n'));
    return index < fields.size() ? fields.at(index) : QString();
}
