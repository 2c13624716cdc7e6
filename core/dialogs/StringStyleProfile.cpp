/*
 * Moves a text style between TextStyleValues and the "String Style" section of the profile. Fonts
 * and colours are stored there by name and not by code, so both Read and Write go through the
 * tables of CDrawCode::c_pCode, which must be set up before either is called. Every entry read has
 * a default, so a missing one still yields a value.
 */
#include "core/dialogs/StringStyleProfile.h"

#include "figures/codes/CDrawCode.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"

namespace {

const QString kStyleSection = QStringLiteral("String Style");

QString StyleSwitchText(BOOL on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// A decimal of the profile; one that does not parse gives 0.
double ReadStyleDecimal(const QString& entry, const char* defaultText)
{
    // A missing entry goes through the same parser as a stored one, which is why the defaults are
    // passed as text.
    return Numbers::ParseDouble(Profile::GetProfileString(kStyleSection, entry, QString::fromLatin1(defaultText)));
}

void WriteStyleDecimal(const QString& entry, double value)
{
    // Six decimals are kept, so 2.12345678 is stored as 2.123457.
    Profile::WriteProfileString(kStyleSection, entry, Numbers::FormatDouble(value, "%.6f"));
}

BOOL ReadStyleSwitch(const QString& entry)
{
    // The match is exact: "on" or "1" reads as FALSE, as does a missing entry.
    return Profile::GetProfileString(kStyleSection, entry, QStringLiteral("OFF")) == QLatin1String("ON") ? TRUE : FALSE;
}

}  // namespace

TextStyleValues StringStyleProfile::Read(VerticalFace verticalFace)
{
    TextStyleValues values;
    values.height = ReadStyleDecimal(QStringLiteral("Height"), "5.000000");
    values.width = ReadStyleDecimal(QStringLiteral("Width"), "3.000000");
    values.spacing = ReadStyleDecimal(QStringLiteral("Space"), "0.000000");
    values.lineSpacing = ReadStyleDecimal(QStringLiteral("LineSpace"), "0.000000");
    values.italic = ReadStyleSwitch(QStringLiteral("Italic"));
    values.bold = ReadStyleSwitch(QStringLiteral("Weight"));
    values.underline = ReadStyleSwitch(QStringLiteral("Underline"));
    values.direction = Profile::GetProfileInt(kStyleSection, QStringLiteral("Direct"), 1);
    values.basePoint = Profile::GetProfileInt(kStyleSection, QStringLiteral("BasePoint"), 1);
    QString faceName =
        Profile::GetProfileString(kStyleSection, QStringLiteral("FontFaceName"), QStringLiteral("ＭＳ ゴシック"));
    // Vertical faces carry "@" in the font table.
    if (verticalFace == VerticalFace::withAtSign && values.direction == 2 && !faceName.startsWith(u'@')) {
        // With direction 2, a stored "ＭＳ ゴシック" is looked up as "@ＭＳ ゴシック". A name that already
        // starts with the sign is left alone, so this step doesn't double it.
        faceName.prepend(u'@');
    }
    values.fontCode = CDrawCode::c_pCode->SearchFontsCode(faceName);
    values.charset = Profile::GetProfileInt(kStyleSection, QStringLiteral("FontCharset"), 128);
    const QString colorName =
        Profile::GetProfileString(kStyleSection, QStringLiteral("ColorName"), QStringLiteral("黒"));
    values.colorCode = CDrawCode::c_pCode->SearchColorCode(colorName);
    return values;
}

void StringStyleProfile::Write(const TextStyleValues& values)
{
    WriteStyleDecimal(QStringLiteral("Height"), values.height);
    WriteStyleDecimal(QStringLiteral("Width"), values.width);
    WriteStyleDecimal(QStringLiteral("Space"), values.spacing);
    WriteStyleDecimal(QStringLiteral("LineSpace"), values.lineSpacing);
    Profile::WriteProfileString(kStyleSection, QStringLiteral("Italic"), StyleSwitchText(values.italic));
    Profile::WriteProfileString(kStyleSection, QStringLiteral("Weight"), StyleSwitchText(values.bold));
    Profile::WriteProfileString(kStyleSection, QStringLiteral("Underline"), StyleSwitchText(values.underline));
    Profile::WriteProfileInt(kStyleSection, QStringLiteral("Direct"), values.direction);
    Profile::WriteProfileInt(kStyleSection, QStringLiteral("BasePoint"), values.basePoint);
    CDrawFont font;
    // The name is written rather than the code, because Read searches the font table by name.
    CDrawCode::c_pCode->SearchFontsData(values.fontCode, font);
    Profile::WriteProfileString(kStyleSection, QStringLiteral("FontFaceName"), font.FontFaceName());
    // Only the low byte is kept: 128 stays 128, and 384 is also written as 128.
    Profile::WriteProfileInt(kStyleSection, QStringLiteral("FontCharset"), values.charset & 0xFF);
    CDrawColor color;
    CDrawCode::c_pCode->SearchColorData(values.colorCode, color);
    Profile::WriteProfileString(kStyleSection, QStringLiteral("ColorName"), color.ColorShowName());
}

QString StringStyleProfile::FirstString()
{
    // Write has no entry for this text, so saving a style leaves it as it was.
    return Profile::GetProfileString(kStyleSection, QStringLiteral("FirstString"), QStringLiteral("ここに文字を入力してください。"));
}
