#pragma once
// A colour button of the dialogs, 100 x 28 pixels: it shows a colour, or
// its automatic entry, and its menu offers the automatic entry (a text and
// the colour it stands for), a palette of common colours and
// "その他の色...", which opens the colour dialog. Picked() tells of every
// choice the user makes, including the one already shown.

#include "platform/WinTypes.h"

#include <QPushButton>

class QMenu;

class ColorPickButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorPickButton(QWidget* parent = nullptr);

    // --- What the button shows ---
    void SetAutomaticEntry(const QString& text, COLORREF color);
    COLORREF AutomaticColor() const { return m_automaticColor; }
    void ShowColor(COLORREF color);
    void ShowAutomatic();
    bool IsAutomatic() const { return m_automatic; }
    // The colour shown: the automatic colour while the automatic entry is.
    COLORREF Color() const { return m_automatic ? m_automaticColor : m_color; }

    // --- The user's choices (the menu's entries call them) ---
    void PickColor(COLORREF color);
    void PickAutomatic();
    void PickOtherColor();

signals:
    void Picked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildMenu();

    QMenu* m_menu = nullptr;
    QString m_automaticText;
    COLORREF m_automaticColor = 0;
    COLORREF m_color = 0;
    bool m_automatic = true;
};
