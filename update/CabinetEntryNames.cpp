/*
 * Turns a raw file name from a cabinet into a relative path that stays below the extraction
 * folder, or into an empty string. The name is decoded, screened for control characters, brought
 * to one separator and then judged part by part.
 */
#include "update/CabinetEntryNames.h"

#include "platform/Codepage.h"

#include <QStringDecoder>
#include <QStringList>

namespace CabinetEntryNames {

namespace {

// Matches "C:" and also "C:name", which Windows takes relative to that drive's current folder.
bool IsDrive(const QString& part)
{
    return part.size() >= 2 && part[1] == QLatin1Char(':') && part[0].isLetter() && part[0].unicode() < 0x80;
}

}  // namespace

QString ConfinedPath(const QByteArray& rawName, Encoding encoding)
{
    QString name;
    if (encoding == Encoding::utf8) {
        // Stateless decoding counts a sequence cut off at the end as an error instead of waiting
        // for more bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        name = decoder.decode(rawName);
        if (decoder.hasError()) {
            return {};
        }
    } else {
        // Split only after decoding: a second byte of a code page 932
        // character may be 0x5C, which is no separator.
        name = Codepage::FromCp932(rawName);
    }
    if (name.isEmpty() || name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/'))) {
        return {};
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter) {
            return {};
        }
    }
    QString unified = name;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = unified.split(QLatin1Char('/'));
    if (IsDrive(parts.front())) {
        return {};
    }
    // An empty part covers "a//b" and a trailing separator as in "a/".
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.toUtf8().size() > kMaxPartBytes) {
            return {};
        }
    }
    if (unified.toUtf8().size() > kMaxPathBytes) {
        return {};
    }
    return unified;
}

}  // namespace CabinetEntryNames
