#pragma once
// Dialog 2009 "寸法指定矩形": the width and height of a rectangle and its
// base position, 1 to 9 in numeric-keypad order (1 bottom left, 5 centre,
// 9 top right), chosen with nine radio buttons over a drawn rectangle.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class CSizeRectDL : public ModalDialog {
public:
    static constexpr UINT IDD = 2009;
    // The radio buttons, top row left to right first.
    static constexpr int kFirstRadio = 5136;
    static constexpr int kLastRadio = 5144;

    CSizeRectDL() : ModalDialog(IDD) {}

    // TRUE for a non-empty title.
    BOOL SetRectDlgTitle(const QString& title);
    const QString& Title() const { return m_title; }

    // Millimetres.
    void SetRectSizeX(double width) { m_sizeX = width; }
    void SetRectSizeY(double height) { m_sizeY = height; }
    double RectSizeX() const { return m_sizeX; }
    double RectSizeY() const { return m_sizeY; }

    // 0 and values above 9 are stored as 1.
    void SetBasePosition(unsigned code);
    unsigned BasePosition() const { return m_basePosition; }

    // The radio button of a base position (1 to 9), and the base position
    // of a radio button (0 for another control).
    static int BasePositionRadio(unsigned code);
    static unsigned RadioBasePosition(int radioId);
    // OK: the base position becomes that of the checked radio button (0
    // for none checked keeps it).
    void OnBnClickedOk(int checkedRadioId);

private:
    QString m_title;
    unsigned m_basePosition = 1;
    double m_sizeX = 0.0;
    double m_sizeY = 0.0;
};
