/*
 * Turns a stored cabinet name into a path and aborts when an accepted one, once cleaned, leaves
 * the folder or still holds a backslash.
 */
#include "fuzz/entries/FuzzCabinetNames.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "update/CabinetEntryNames.h"

#include <QDir>

#include <cstdlib>

void FuzzCabinetNames(const uint8_t* data, size_t size)
{
    // Without a first byte there is no encoding to choose, and size - 1 below would wrap.
    if (size == 0) {
        return;
    }
    FuzzEnvironment::InputScope scope;
    const auto encoding = (data[0] & 1) != 0 ? CabinetEntryNames::Encoding::utf8 : CabinetEntryNames::Encoding::cp932;
    const QByteArray name = FuzzEnvironment::Bytes(data + 1, size - 1);
    const QString path = CabinetEntryNames::ConfinedPath(name, encoding);
    if (path.isEmpty()) {
        return;
    }
    // An accepted name names something strictly below the folder.
    const QString folder = QStringLiteral("/extract/here");
    // Cleaning resolves the dot steps first: a/../../b becomes /extract/b and fails the prefix
    // test.
    const QString placed = QDir::cleanPath(folder + QLatin1Char('/') + path);
    if (!placed.startsWith(folder + QLatin1Char('/')) || path.contains(QLatin1Char('\\'))) {
        std::abort();
    }
}
