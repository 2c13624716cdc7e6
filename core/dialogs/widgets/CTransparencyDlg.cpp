/*
 * Edits one picture's alpha live through a slider. The caller sets the picture and colours first;
 * DoModal then places the slider from the picture's alpha and runs the window. A user's move goes
 * through OnHScroll, which writes the new alpha into the picture and repaints the preview.
 */
#include "core/dialogs/widgets/CTransparencyDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/TransparencyPreview.h"
#include "figures/elements/CVrdPicture.h"
#include "platform/Numbers.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int kSliderTicks = 10;
constexpr int kSliderPage = 5;
constexpr int kSliderLine = 20;

}  // namespace

CTransparencyDlg::CTransparencyDlg(QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("透明度変更"));
    m_preview = new TransparencyPreview(this);
    m_preview->setObjectName(QString::number(kPreview));
    m_preview->setMinimumSize(320, 240);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QString::number(kSlider));
    m_slider->setTickPosition(QSlider::TicksBelow);
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) { OnHScroll(position); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_slider);
    layout->addWidget(DialogControls::OkCancel(this, [this] { accept(); }));
}

void CTransparencyDlg::SetPicture(CVrdPicture* picture)
{
    m_picture = picture;
    m_preview->SetPicture(picture);
}

void CTransparencyDlg::SetPaperColor(COLORREF color)
{
    m_paper = color;
    // The preview takes both colours together, so the stored grid colour goes along and the two
    // setters may be called in either order.
    m_preview->SetColors(m_paper, m_grid);
}

void CTransparencyDlg::SetGridsColor(COLORREF color)
{
    m_grid = color;
    m_preview->SetColors(m_paper, m_grid);
}

int CTransparencyDlg::SliderPosition(BYTE alpha)
{
    // Several alphas share a position, since 256 values map onto 101: alpha 84 gives 32.9, so 33,
    // and alpha 1 gives 0.
    return MulDiv(alpha, 100, 255);
}

BYTE CTransparencyDlg::AlphaOfPosition(int position)
{
    // Position 33 gives 84.15, so alpha 84; the ends 0 and 100 give exactly 0 and 255.
    return static_cast<BYTE>(MulDiv(position, 255, 100));
}

void CTransparencyDlg::OnInitDialog()
{
    // Placing the slider is no move of the user's: the alpha stays.
    const QSignalBlocker quiet(m_slider);
    m_slider->setRange(0, 100);
    m_slider->setTickInterval(kSliderTicks);
    m_slider->setPageStep(kSliderPage);
    m_slider->setSingleStep(kSliderLine);
    m_slider->setValue(m_picture != nullptr ? SliderPosition(m_picture->GetAlpha()) : 0);
}

int CTransparencyDlg::DoModal()
{
    OnInitDialog();
    // An end other than Accepted, such as Escape, counts as kCancel. The alpha already set in the
    // picture is not put back.
    return exec() == QDialog::Accepted ? kOk : kCancel;
}

void CTransparencyDlg::OnHScroll(int position)
{
    if (m_picture != nullptr) {
        m_picture->SetAlpha(AlphaOfPosition(position));
    }
    m_preview->update();
}
