/*
 * Lets the user recolour the parts of a drawing view, theme by theme, and paints a sample in the
 * current colours. The constructor loads the theme and its colours, then connects the controls.
 * Part changes merely switch what the colour button shows, while colour picks and theme changes
 * alter m_crColor and go through SetModified, which emits Changed. The preview's painter reads the
 * same m_crColor, so the sample shows picks before Apply writes them to the profile.
 */
#include "core/dialogs/widgets/CWndDesignDlg.h"

#include "core/dialogs/PreviewMapping.h"
#include "core/dialogs/PreviewSurface.h"
#include "core/dialogs/widgets/ColorPickButton.h"
#include "core/dialogs/widgets/DcPreviewFrame.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "platform/CDC.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Logical units per millimetre of the sample: window scale 100 at scale 100.
constexpr double kUnitsPerMm = 100.0;
// The sample sheet, an A0 landscape in millimetres.
constexpr double kSheetWidth = 1189.0;
constexpr double kSheetHeight = 841.0;
// In millimetres; the shadow is moved this far right and down, so it shows along two edges of the
// paper.
constexpr double kShadowOffset = 40.0;
constexpr double kGridPitch = 150.0;

// Rounds to the nearest logical unit, with halves going up; floor keeps this true for negative
// values as well. 1189 mm becomes 118900 and the shadow's -40 mm becomes -4000.
int Units(double mm)
{
    return static_cast<int>(std::floor(mm * kUnitsPerMm + 0.5));
}

CPoint UnitPoint(double x, double y)
{
    return CPoint(Units(x), Units(y));
}

// Draws with a one-pixel solid pen of the colour and, when given, a solid
// brush; both are put back afterwards.
template <class Draw>
void WithPen(CDC& dc, COLORREF penColor, const COLORREF* brushColor, Draw draw)
{
    CPen pen(PS_SOLID, 1, penColor);
    // The brush is made in either case, but without a fill colour it is never selected and its 0
    // has no effect.
    CBrush brush(brushColor != nullptr ? *brushColor : 0);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = nullptr;
    CBrush* oldSolid = nullptr;
    if (brushColor != nullptr) {
        oldSolid = dc.SelectObject(&brush);
    } else {
        // The null brush leaves the inside of closed figures unpainted, so the selection ellipse
        // does not cover the paper and grid beneath it.
        oldBrush = dc.SelectStockObject(NULL_BRUSH);
    }
    draw();
    // At most one of the two old pointers is set, according to the branch taken above. The local
    // pen and brush must be out of the device context before they are destroyed at the end of this
    // function.
    if (oldSolid != nullptr) {
        dc.SelectObject(oldSolid);
    } else if (oldBrush != nullptr) {
        dc.SelectObject(static_cast<CBrush*>(oldBrush));
    }
    dc.SelectObject(oldPen);
}

// Draws the sheet's outline moved by dx and dy millimetres, filled with the brush in force. The
// first corner is repeated as the fifth point to close the figure.
void SheetPolygon(CDC& dc, double dx, double dy)
{
    const CPoint corners[] = {UnitPoint(dx, dy), UnitPoint(kSheetWidth + dx, dy),
                              UnitPoint(kSheetWidth + dx, kSheetHeight + dy), UnitPoint(dx, kSheetHeight + dy),
                              UnitPoint(dx, dy)};
    dc.Polygon(corners, 5);
}

void Line(CDC& dc, double x1, double y1, double x2, double y2)
{
    dc.MoveTo(UnitPoint(x1, y1));
    dc.LineTo(UnitPoint(x2, y2));
}

}  // namespace

CWndDesignDlg::CWndDesignDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(IDD));
    setFixedSize(360, 232);

    m_preview = new DcPreviewFrame(this);
    m_preview->setObjectName(QString::number(kPreviewFrame));
    m_preview->setGeometry(12, 10, 336, 154);
    // The lambda keeps this page's pointer and reads the colours at the time of painting, so a
    // repaint is enough to show a change.
    m_preview->SetPainter([this](CDC& dc, const CRect& client) { DrawDesignPreview(dc, client); });

    DialogControls::Label(this, QStringLiteral("指定する部分"))->setGeometry(12, 170, 116, 18);
    DialogControls::Label(this, QStringLiteral("色"))->setGeometry(136, 170, 100, 18);
    DialogControls::Label(this, QStringLiteral("テーマ"))->setGeometry(244, 170, 104, 18);

    m_partList = new QComboBox(this);
    m_partList->setObjectName(QString::number(kPartList));
    m_partList->setGeometry(12, 189, 116, 28);
    m_colorButton = new ColorPickButton(this);
    m_colorButton->setObjectName(QString::number(kColorButton));
    m_colorButton->move(136, 189);
    m_themeList = new QComboBox(this);
    m_themeList->setObjectName(QString::number(kThemeList));
    m_themeList->setGeometry(244, 189, 104, 28);

    // The theme in force and its colours.
    m_nTheme = WindowColorProfile::ReadThemeNumber();
    m_crColor = WindowColorProfile::ReadColors(m_nTheme);
    for (int part = 0; part < WindowColorProfile::kPartCount; ++part) {
        m_partList->addItem(WindowColorProfile::PartName(part));
    }
    m_nPart = 0;
    m_partList->setCurrentIndex(0);
    ShowPartColor();
    for (int theme = 0; theme < WindowColorProfile::kThemeCount; ++theme) {
        m_themeList->addItem(WindowColorProfile::ThemeName(theme));
    }
    // A theme number outside the list selects none, as the list would.
    m_themeList->setCurrentIndex(m_nTheme >= 0 && m_nTheme < WindowColorProfile::kThemeCount ? m_nTheme : -1);

    // Connected after the lists are filled and set: addItem on an empty combo box and
    // setCurrentIndex both change the index, which would otherwise run these handlers during
    // construction.
    connect(m_partList, &QComboBox::currentIndexChanged, this, &CWndDesignDlg::OnPartChanged);
    connect(m_colorButton, &ColorPickButton::Picked, this, &CWndDesignDlg::OnColorPicked);
    connect(m_themeList, &QComboBox::currentIndexChanged, this, &CWndDesignDlg::OnThemeChanged);
}

QString CWndDesignDlg::Caption()
{
    return QStringLiteral("画面デザイン");
}

void CWndDesignDlg::Apply()
{
    // Writes the theme in force with its colours. Emits no Changed signal, so the caller has to
    // update its own state after applying.
    WindowColorProfile::Write(m_nTheme, m_crColor);
    m_modified = false;
}

void CWndDesignDlg::OnPartChanged(int index)
{
    m_nPart = index;
    ShowPartColor();
    m_colorButton->update();
}

void CWndDesignDlg::ShowPartColor()
{
    // A combo box reports index -1 when nothing is selected. The button then shows a black
    // automatic entry, and m_crColor is not indexed.
    if (m_nPart < 0 || m_nPart >= WindowColorProfile::kPartCount) {
        m_colorButton->SetAutomaticEntry(QStringLiteral("標準"), RGB(0, 0, 0));
        m_colorButton->ShowAutomatic();
        return;
    }
    const COLORREF defaultColor = WindowColorProfile::DefaultColor(m_nPart);
    // The automatic entry is set before it is shown, since the default differs from part to part.
    m_colorButton->SetAutomaticEntry(QStringLiteral("標準"), defaultColor);
    if (m_crColor[m_nPart] == defaultColor) {
        m_colorButton->ShowAutomatic();
    } else {
        m_colorButton->ShowColor(m_crColor[m_nPart]);
    }
}

void CWndDesignDlg::OnColorPicked()
{
    if (m_nPart < 0 || m_nPart >= WindowColorProfile::kPartCount) {
        return;
    }
    // The automatic entry is stored as the part's actual default colour, so m_crColor holds plain
    // colours and needs no marker for "automatic".
    const COLORREF picked =
        m_colorButton->IsAutomatic() ? WindowColorProfile::DefaultColor(m_nPart) : m_colorButton->Color();
    // Picking the colour already in force leaves the page unmodified. The button is still
    // refreshed, so the default colour picked by hand shows as the automatic entry.
    if (picked == m_crColor[m_nPart]) {
        ShowPartColor();
        return;
    }
    m_crColor[m_nPart] = picked;
    ShowPartColor();
    m_colorButton->update();
    update();
    SetModified();
}

void CWndDesignDlg::OnThemeChanged(int index)
{
    // Ignores a cleared selection and a choice of the theme already loaded, which would otherwise
    // reload the profile over unsaved picks.
    if (index == m_nTheme || index < 0) {
        return;
    }
    m_nTheme = index;
    // Replaces the whole set, so picks made in the previous theme and not yet applied are dropped.
    m_crColor = WindowColorProfile::ReadColors(m_nTheme);
    {
        // Keeps OnPartChanged from running for this reset; the part number and the button are
        // brought into line by hand just below.
        const QSignalBlocker quiet(m_partList);
        m_partList->setCurrentIndex(0);
    }
    m_nPart = 0;
    ShowPartColor();
    update();
    SetModified();
}

void CWndDesignDlg::SetModified()
{
    m_modified = true;
    emit Changed();
}

void CWndDesignDlg::DrawDesignPreview(CDC& dc, const CRect& clientRect) const
{
    using WindowColorProfile::Part;
    PreviewSurface surface(dc, clientRect);
    CDC& target = surface.Target();
    const CRect& previewRect = surface.PreviewRect();
    // Painted before SetPreviewMapping, while previewRect is still in the coordinates that the
    // surface gave it.
    target.FillSolidRect(&previewRect, m_crColor[Part::background]);

    CRect sheetRect(Units(0.0), Units(0.0), Units(kSheetWidth), Units(kSheetHeight));
    sheetRect.NormalizeRect();
    CRect clip;
    bool drawn = false;
    if (!sheetRect.IsRectEmpty()) {
        // Sets the mapping under which the drawing below uses hundredths of a millimetre with y
        // pointing up.
        SetPreviewMapping(&target, previewRect, sheetRect);
        // The clip box comes in logical units with y up: normalised first.
        drawn = target.GetClipBox(&clip) != NULLREGION;
        clip.NormalizeRect();
        drawn = drawn && !clip.IsRectEmpty();
    }
    if (drawn) {
        const double left = clip.left / kUnitsPerMm, right = clip.right / kUnitsPerMm;
        // After normalising, top holds the smaller y. With y pointing up that is the lower edge,
        // so the two names swap here.
        const double bottom = clip.top / kUnitsPerMm, top = clip.bottom / kUnitsPerMm;

        // The order matters: the paper covers most of the shadow, leaving a strip at the right and
        // bottom, and the grid then goes over the paper.
        const COLORREF shadow = m_crColor[Part::paperShadow];
        WithPen(target, shadow, &shadow, [&] { SheetPolygon(target, kShadowOffset, -kShadowOffset); });
        const COLORREF paper = m_crColor[Part::paper];
        WithPen(target, m_crColor[Part::paperFrame], &paper, [&] { SheetPolygon(target, 0.0, 0.0); });
        WithPen(target, m_crColor[Part::gridLine], nullptr, [&] {
            // Starts one pitch in and stops short of the far edge, so no line falls on the frame:
            // verticals run at 150 to 1050 mm and horizontals at 150 to 750 mm.
            for (double x = kGridPitch; x < kSheetWidth; x += kGridPitch) {
                Line(target, x, 0.0, x, kSheetHeight);
            }
            for (double y = kGridPitch; y < kSheetHeight; y += kGridPitch) {
                Line(target, 0.0, y, kSheetWidth, y);
            }
        });

        // The rubber band and the cross cursor are drawn as the view draws
        // them, not-XOR over what lies below.
        const int oldRop = target.SetROP2(R2_NOTXORPEN);
        // The cross stands 300 mm left of and 300 mm above the centre of the visible area. For a
        // visible x range of -100 to 1300 the centre is 600, so px is 300.
        const double px = (left + right) / 2.0 - 300.0;
        const double py = (bottom + top) / 2.0 + 300.0;
        // The band ends at the cross's centre. In not-XOR mode a pen keeps its own colour over
        // white and gives the complement of its colour over black.
        WithPen(target, m_crColor[Part::rubberBand], nullptr, [&] { Line(target, 100.0, 100.0, px, py); });
        WithPen(target, m_crColor[Part::crossCursor], nullptr, [&] {
            // The arms use the clip box's edges, so they cross the whole visible area and not just
            // the sheet.
            Line(target, left, py, right, py);
            Line(target, px, bottom, px, top);
        });
        // Put back before the selection sample, which is drawn in the previous mode and not mixed
        // with the colours below.
        target.SetROP2(oldRop);

        WithPen(target, m_crColor[Part::selection], nullptr, [&] {
            target.Ellipse(Units(600.0), Units(100.0), Units(1000.0), Units(500.0));
            const CPoint stroke[] = {UnitPoint(500, 50), UnitPoint(800, 350), UnitPoint(800, 50), UnitPoint(1100, 350)};
            target.Polyline(stroke, 4);
        });
    }
    // Runs on the undrawn path too, when the surface holds just the background fill.
    surface.Forward();
}
