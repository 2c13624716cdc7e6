/*
 * Chooses an encoding name in order of authority: the version first, then the code page name,
 * reduced to its number and checked against the encodings the platform knows. Whatever fails on
 * the way ends at the default.
 */
#include "dxf/DxfTextEncoding.h"

#include "platform/Codepage.h"

namespace DxfTextEncoding {

namespace {

const QByteArray kDefault = QByteArrayLiteral("CP932");

bool IsUnicodeVersion(const QString& acadVersion)
{
    if (!acadVersion.startsWith(QLatin1String("AC"), Qt::CaseInsensitive)) {
        return false;
    }
    bool ok = false;
    // "AC1021" gives 1021 and counts as Unicode, "AC1015" does not; a tail that is no number
    // leaves the choice to the code page.
    const int number = acadVersion.mid(2).toInt(&ok);
    return ok && number >= 1021;
}

}  // namespace

QByteArray ForDrawing(const QString& acadVersion, const QString& dwgCodePage)
{
    if (IsUnicodeVersion(acadVersion)) {
        return QByteArrayLiteral("UTF-8");
    }
    const QString name = dwgCodePage.trimmed().toUpper();
    QString number;
    if (name.startsWith(QLatin1String("ANSI_"))) {
        number = name.mid(5);
    } else if (name.startsWith(QLatin1String("DOS"))) {
        number = name.mid(3);
    } else if (name == QLatin1String("UTF8") || name == QLatin1String("UTF-8")) {
        return QByteArrayLiteral("UTF-8");
    }
    // An unrecognised prefix leaves the number empty, which fails here as well. "ansi_1252"
    // arrives as "1252" and becomes "CP1252".
    bool ok = false;
    number.toInt(&ok);
    if (!ok || number == QLatin1String("932")) {
        return kDefault;
    }
    const QByteArray iconvName = "CP" + number.toLatin1();
    return Codepage::IsKnownEncoding(iconvName.constData()) ? iconvName : kDefault;
}

}  // namespace DxfTextEncoding
