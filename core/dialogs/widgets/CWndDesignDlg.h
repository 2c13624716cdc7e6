#pragma once
// The window colour page "画面デザイン" (page 2205 of the options sheet):
// the colours of eight parts of the drawing view in one of three themes,
// with a sample sheet painted in them. It reads the theme in force from the
// profile when it is made; picks change only the page until Apply writes
// "ThemeNumber" and the theme's eight colours. Changed() tells the sheet
// that the page became modified (which enables its apply button).

#include "core/dialogs/WindowColorProfile.h"

#include <QWidget>

class CDC;
class ColorPickButton;
class DcPreviewFrame;
class QComboBox;

class CWndDesignDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr UINT IDD = 2205;
    static constexpr int kThemeList = 5268;
    static constexpr int kColorButton = 5269;
    static constexpr int kPartList = 5270;
    static constexpr int kPreviewFrame = 5271;

    explicit CWndDesignDlg(QWidget* parent = nullptr);

    // --- For the sheet ---
    static QString Caption();   // "画面デザイン"
    bool IsModified() const { return m_modified; }
    // Writes the theme number and the theme's colours; the page is then unmodified.
    void Apply();

    // --- What the page holds ---
    int Theme() const { return m_nTheme; }
    int Part() const { return m_nPart; }
    COLORREF PartColor(int part) const { return m_crColor.at(part); }

signals:
    void Changed();

private:
    void OnPartChanged(int index);
    void OnColorPicked();
    void OnThemeChanged(int index);
    // The button shows the part's colour, or its automatic entry when the
    // colour is the part's default.
    void ShowPartColor();
    void SetModified();
    // The sample sheet in the page's colours.
    void DrawDesignPreview(CDC& dc, const CRect& clientRect) const;

    DcPreviewFrame* m_preview = nullptr;
    QComboBox* m_partList = nullptr;
    ColorPickButton* m_colorButton = nullptr;
    QComboBox* m_themeList = nullptr;
    int m_nTheme = 0;
    int m_nPart = 0;
    WindowColorProfile::Colors m_crColor{};
    bool m_modified = false;
};
