/*
 * Turns a style id into a palette and installs it application-wide over the Fusion style. Palette
 * either returns Fusion's standard colours or looks the id up in kTints and lets Tinted recolour a
 * fresh Fusion palette, so no tint carries over from an earlier choice. Apply sets the style first
 * and the palette after it.
 */
#include "app/VisualStyles.h"

#include "app/AppCommandIds.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <iterator>
#include <memory>

namespace VisualStyles {

namespace {

// One row of kTints: the id is the lookup key, and dark asks for light text as well.
struct Tint {
    UINT id;
    QRgb window;
    QRgb base;
    QRgb highlight;
    bool dark;
};

// Window, base and highlight colours of the tinted looks.
const Tint kTints[] = {
    {42001, 0xFFF0F0EC, 0xFFFFFFFF, 0xFF316AC5, false},   // Office XP
    {42003, 0xFFD6E5F7, 0xFFFFFFFF, 0xFF3D6FB9, false},   // Office 2003
    {42004, 0xFFEEEDE5, 0xFFFFFFFF, 0xFF316AC5, false},   // Visual Studio 2005
    {42005, 0xFFD4DAE6, 0xFFFFFFFF, 0xFF3399FF, false},   // Visual Studio 2008
    {42006, 0xFFC5D8F0, 0xFFFFFFFF, 0xFF3E7CC4, false},   // blue
    {42007, 0xFF3A3A3E, 0xFF2A2A2D, 0xFF5A8FD0, true},    // black
    {42008, 0xFFDDE1E6, 0xFFFFFFFF, 0xFF6A86A8, false},   // silver
    {42009, 0xFFCDE6EC, 0xFFFFFFFF, 0xFF2E8DA8, false},   // aqua
};

QPalette FusionPalette()
{
    // This style instance is only asked for its palette and is then destroyed; it is not the
    // installed one. The palette is returned by value and so outlives it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion != nullptr ? fusion->standardPalette() : QPalette();
}

QPalette Tinted(const Tint& tint)
{
    QPalette palette = FusionPalette();
    palette.setColor(QPalette::Window, QColor::fromRgba(tint.window));
    palette.setColor(QPalette::Button, QColor::fromRgba(tint.window));
    palette.setColor(QPalette::Base, QColor::fromRgba(tint.base));
    // 105 means five percent brighter: the black look's window value of 62 becomes about 65,
    // setting alternate rows apart from the base.
    palette.setColor(QPalette::AlternateBase, QColor::fromRgba(tint.window).lighter(105));
    palette.setColor(QPalette::Highlight, QColor::fromRgba(tint.highlight));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    if (tint.dark) {
        // Fusion's own text colours may be too dark for a dark window, so they are replaced.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, QColor(0xE8, 0xE8, 0xE8));
        }
        // setColor without a group writes all groups, so the disabled greys must follow the loop
        // or it would overwrite them.
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    }
    return palette;
}

}  // namespace

QString MenuText(UINT id)
{
    switch (id) {
    case AppCommand::kLookBlue:
        return QStringLiteral("ブルー スタイル(&B)");
    case AppCommand::kLookBlack:
        return QStringLiteral("ブラック スタイル(&L)");
    case AppCommand::kLookSilver:
        return QStringLiteral("シルバー スタイル(&S)");
    case AppCommand::kLookAqua:
        return QStringLiteral("アクア スタイル(&A)");
    default:
        return {};
    }
}

QPalette Palette(UINT id)
{
    // Without this branch 42000 and 42002, which have no row in kTints, would fall through to the
    // last row's tint.
    if (id == 42000 || id == 42002 || id == AppCommand::kLookLast) {
        return FusionPalette();
    }
    for (const Tint& tint : kTints) {
        if (tint.id == id) {
            return Tinted(tint);
        }
    }
    // The fallback is taken by position, so a row appended to kTints would become the new
    // fallback.
    return Tinted(kTints[std::size(kTints) - 1]);
}

void Apply(UINT id)
{
    // Skips building a new style when Fusion is already active, so a change between looks only
    // swaps the palette. setStyle takes ownership of the created style.
    if (QApplication::style() == nullptr || QApplication::style()->name() != QStringLiteral("fusion")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QApplication::setPalette(Palette(id));
}

}  // namespace VisualStyles
