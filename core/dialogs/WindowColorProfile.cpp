/*
 * Maps part and theme numbers to profile keys, list texts and default colours, and loads or stores
 * one theme's colours at a time. The key, name and default lookups for a part go through one
 * constant table, and a part number outside it falls back to the first row. Reading and writing
 * build their keys with the same functions, so a colour written for a theme is found again under
 * that theme.
 */
#include "core/dialogs/WindowColorProfile.h"

#include "platform/Profile.h"

namespace {

// The part number is the row index, so the rows must stay in the order of the Part enum.
struct PartRow {
    const char* keyWord;
    const char* name;
    COLORREF defaultColor;
};

// COLORREF is 0x00BBGGRR.
constexpr PartRow kParts[WindowColorProfile::kPartCount] = {
    {"Background", "画面背景", 0xBFBFBF},
    {"Paper", "用紙", 0xFFFFFF},
    {"PaperShdow", "用紙影", 0x7F7F7F},
    {"PaperFrame", "用紙枠", 0xFF0000},
    {"GridLine", "グリッド線", 0xBFBFBF},
    {"CrossCursor", "クロスカーソル", 0xFF0000},
    {"RubberBand", "ラバーバンド", 0xFF00FF},
    {"Selection", "要素選択", 0x0000FF},
};

constexpr const char* kThemes[WindowColorProfile::kThemeCount] = {"標準", "クラシック", "ユーザー"};

const PartRow& Row(int part)
{
    return kParts[part >= 0 && part < WindowColorProfile::kPartCount ? part : 0];
}

}  // namespace

QString WindowColorProfile::Section()
{
    return QStringLiteral("WindowColor");
}

QString WindowColorProfile::ThemeNumberKey()
{
    return QStringLiteral("ThemeNumber");
}

QString WindowColorProfile::KeyWord(int part)
{
    return QString::fromLatin1(Row(part).keyWord);
}

// Part 2 in theme 1 gives "PaperShdow1".
QString WindowColorProfile::Key(int part, int theme)
{
    return KeyWord(part) + QString::number(theme);
}

COLORREF WindowColorProfile::DefaultColor(int part)
{
    return Row(part).defaultColor;
}

QString WindowColorProfile::PartName(int part)
{
    return QString::fromUtf8(Row(part).name);
}

QString WindowColorProfile::ThemeName(int theme)
{
    return QString::fromUtf8(kThemes[theme >= 0 && theme < kThemeCount ? theme : 0]);
}

int WindowColorProfile::ReadThemeNumber()
{
    return Profile::GetProfileInt(Section(), ThemeNumberKey(), 0);
}

WindowColorProfile::Colors WindowColorProfile::ReadColors(int theme)
{
    Colors colors{};
    for (int part = 0; part < kPartCount; ++part) {
        // The profile holds signed integers; the defaults reach at most 0xFFFFFF, so they pass
        // through int unchanged.
        colors[part] = static_cast<COLORREF>(
            Profile::GetProfileInt(Section(), Key(part, theme), static_cast<int>(DefaultColor(part))));
    }
    return colors;
}

void WindowColorProfile::Write(int theme, const Colors& colors)
{
    // Storing a theme's colours also puts that theme in force; the colours kept for the other
    // themes stay as they are.
    Profile::WriteProfileInt(Section(), ThemeNumberKey(), theme);
    for (int part = 0; part < kPartCount; ++part) {
        Profile::WriteProfileInt(Section(), Key(part, theme), static_cast<int>(colors[part]));
    }
}
