/*
 * Builds the shared text-style controls from a set of values and reports the user's changes
 * through signals. The owner reads the current state back through the getters and TakeSizes.
 * Choices cascade: a new direction refills the font list and then runs the font step, which runs
 * the character-set step, so the preview and the listeners follow in that order. The control
 * arrays are addressed by position, so their order ties together the titles, the values, the
 * control ids and the indexes sent with the signals.
 */
#include "core/dialogs/widgets/TextStylePanel.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "figures/codes/CDrawCode.h"
#include "figures/widgets/CCharsetCombo.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "figures/widgets/CPreviewStatic.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Base point 1 has this id and the others follow in order, so point 9 is 5027.
constexpr int kFirstBasePointRadio = 5019;

}  // namespace

TextStylePanel::TextStylePanel(const TextStyleValues& values, const CFontComboBox::FontSource& fonts,
                               QWidget* parent)
    : QWidget(parent), m_direction(static_cast<UINT>(values.direction))
{
    auto* sizeGroup = new QGroupBox(QStringLiteral("文字書式"), this);
    auto* sizes = new QGridLayout(sizeGroup);
    const char16_t* sizeTitles[4] = {u"高さ", u"幅", u"文字間", u"行間"};
    // Same order as the titles. It also fixes the index sent with sizeEdited and the order of the
    // array TakeSizes fills: height, width, character spacing, line spacing.
    const double sizeValues[4] = {values.height, values.width, values.spacing, values.lineSpacing};
    for (int i = 0; i < 4; ++i) {
        m_sizes[i] = DialogControls::Edit(sizeGroup, 5010 + i);
        FieldExchange::ShowDecimal(m_sizes[i], sizeValues[i]);
        sizes->addWidget(DialogControls::Label(sizeGroup, QString::fromUtf16(sizeTitles[i])), i, 0);
        sizes->addWidget(m_sizes[i], i, 1);
        sizes->addWidget(DialogControls::Label(sizeGroup, QStringLiteral("mm")), i, 2);
        // textEdited is sent for the user's typing but not for text set by the program, so filling
        // the fields does not count as an edit.
        connect(m_sizes[i], &QLineEdit::textEdited, this, [this, i] { emit sizeEdited(i); });
    }

    const char16_t* styleTitles[3] = {u"斜体", u"太字", u"下線"};
    // The order must match the Style enumeration, whose values index m_styles in IsStyleOn and in
    // the preview setup below.
    const BOOL styleValues[3] = {values.italic, values.bold, values.underline};
    for (int i = 0; i < 3; ++i) {
        m_styles[i] = DialogControls::Check(this, QString::fromUtf16(styleTitles[i]), 5014 + i);
        m_styles[i]->setChecked(styleValues[i] != 0);
        connect(m_styles[i], &QCheckBox::clicked, this, [this, i] {
            // The preview takes the new styles before the signal goes out, so listeners find it up
            // to date.
            OnStyleChanged();
            emit styleClicked(i);
        });
    }

    auto* directionGroup = new QGroupBox(QStringLiteral("文字方向"), this);
    m_directions[0] = DialogControls::Radio(directionGroup, QStringLiteral("横書き"), 5017);
    m_directions[1] = DialogControls::Radio(directionGroup, QStringLiteral("縦書き"), 5018);
    auto* directions = new QVBoxLayout(directionGroup);
    for (int i = 0; i < 2; ++i) {
        directions->addWidget(m_directions[i]);
        // Direction 1 is horizontal and 2 vertical; with another value neither radio is checked.
        m_directions[i]->setChecked(m_direction == static_cast<UINT>(i + 1));
        connect(m_directions[i], &QRadioButton::clicked, this, [this, i] { OnBnClickedRadioDirect(i); });
    }

    // The base points in a grid: columns 左 中 右, rows 上 中 下.
    auto* baseGroup = new QGroupBox(QStringLiteral("配置位置"), this);
    auto* baseGrid = new QGridLayout(baseGroup);
    auto* baseButtons = new QButtonGroup(baseGroup);
    const char16_t* columns[3] = {u"左", u"中", u"右"};
    const char16_t* rows[3] = {u"上", u"中", u"下"};
    for (int i = 0; i < 3; ++i) {
        baseGrid->addWidget(DialogControls::Label(baseGroup, QString::fromUtf16(columns[i])), 0, i + 1,
                            Qt::AlignCenter);
        baseGrid->addWidget(DialogControls::Label(baseGroup, QString::fromUtf16(rows[i])), i + 1, 0);
    }
    for (UINT point = 1; point <= 9; ++point) {
        const int radioId = kFirstBasePointRadio + static_cast<int>(point) - 1;
        QRadioButton* radio = DialogControls::Radio(baseGroup, QString(), radioId);
        baseButtons->addButton(radio);
        // Points count from the bottom left, rightwards and then up. Point 1 is in row 3, column 1
        // (左下), point 5 in row 2, column 2, and point 9 in row 1, column 3 (右上). Row 0 and column
        // 0 hold the labels.
        const int row = 3 - static_cast<int>((point - 1) / 3);
        const int column = 1 + static_cast<int>((point - 1) % 3);
        baseGrid->addWidget(radio, row, column, Qt::AlignCenter);
        // A stored base point outside 1 to 9 checks no radio, and BasePoint then answers 0 until
        // the user picks one.
        radio->setChecked(static_cast<int>(point) == values.basePoint);
        connect(radio, &QRadioButton::clicked, this, [this] { emit basePointClicked(); });
        m_basePoints[point - 1] = radio;
    }

    // The preview is handed the style check boxes, so they must have been made before this call.
    m_fontPreview.Create(this, fonts, 5028, {m_styles[italic], m_styles[bold], m_styles[underline]});
    m_color = new CPenAttrCombo(this);
    m_color->setObjectName(QStringLiteral("5031"));

    CDrawFont font;
    // A font code that is not found gives an empty face name instead of stopping the setup.
    const QString faceName = CDrawCode::c_pCode->SearchFontsData(values.fontCode, font) ? font.FontFaceName()
                                                                                         : QString();
    m_fontPreview.Init(faceName, m_direction == 2 ? FontFaceCollector::kVertical : FontFaceCollector::kHorizontal,
                       static_cast<UINT>(values.charset));
    m_color->InitColComboBox(values.colorCode);
    // activated is sent when the user picks an entry, not when the program changes the selection,
    // so refilling a list does not start the cascade by itself.
    connect(m_fontPreview.Fonts(), &QComboBox::activated, this, [this] { OnCbnSelchangeCmbFont(); });
    connect(m_fontPreview.Charsets(), &QComboBox::activated, this, [this] { OnCbnSelchangeCmbCharset(); });
    connect(m_color, &QComboBox::activated, this, [this] { emit colorChosen(); });

    auto* styles = new QHBoxLayout;
    for (QCheckBox* check : m_styles) {
        styles->addWidget(check);
    }
    auto* fontGrid = new QGridLayout;
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("フォント名")), 0, 0);
    fontGrid->addWidget(m_fontPreview.Fonts(), 0, 1);
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("文字セット")), 1, 0);
    fontGrid->addWidget(m_fontPreview.Charsets(), 1, 1);
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("文字色")), 2, 0);
    fontGrid->addWidget(m_color, 2, 1);
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("プレビュー")), 3, 0, Qt::AlignTop);
    fontGrid->addWidget(m_fontPreview.Preview(), 3, 1);
    fontGrid->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(sizeGroup);
    left->addLayout(styles);
    auto* right = new QVBoxLayout;
    right->addWidget(directionGroup);
    right->addWidget(baseGroup);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(fontGrid);
}

bool TextStylePanel::TakeSizes(double sizes[4]) const
{
    for (int i = 0; i < 4; ++i) {
        // Stops at the first refused field. If the character spacing is refused, sizes[0] and
        // sizes[1] have already been overwritten, so the caller may use the array only after true.
        if (!FieldExchange::TakeDecimal(m_sizes[i], sizes[i])) {
            return false;
        }
    }
    return true;
}

UINT TextStylePanel::BasePoint() const
{
    // Reads the radios in the same numbering the constructor gave them, with 0 for none checked.
    for (UINT point = 1; point <= 9; ++point) {
        if (m_basePoints[point - 1]->isChecked()) {
            return point;
        }
    }
    return 0;
}

BOOL TextStylePanel::IsStyleOn(Style style) const
{
    return m_styles[style]->isChecked() ? TRUE : FALSE;
}

BYTE TextStylePanel::Charset() const
{
    return m_fontPreview.Charsets()->GetCharset();
}

UINT TextStylePanel::ColorCode() const
{
    return m_color->SelectColCode();
}

UINT TextStylePanel::SelectFontCode() const
{
    return m_fontPreview.Fonts()->SelectFontCode();
}

void TextStylePanel::OnStyleChanged()
{
    m_fontPreview.TakeStyles();
}

void TextStylePanel::OnBnClickedRadioDirect(int index)
{
    const UINT direction = static_cast<UINT>(index + 1);
    // clicked is also sent for a radio that is already on; returning here avoids refilling the
    // list and reporting a change that did not happen.
    if (direction == m_direction) {
        return;
    }
    m_direction = direction;
    const int mode = direction == 2 ? FontFaceCollector::kVertical : FontFaceCollector::kHorizontal;
    CFontComboBox* fonts = m_fontPreview.Fonts();
    // Refills the list for the new direction and tries to keep the current face. If that fails, a
    // default face is chosen, with the "@" name that Windows uses for vertical forms when the
    // direction is 2.
    if (!fonts->InitFontCombo(fonts->currentText(), mode)) {
        // The face has no form for this direction.
        fonts->InitFontCombo(direction == 2 ? QStringLiteral("@ＭＳ ゴシック") : QStringLiteral("ＭＳ ゴシック"), mode);
    }
    // Listeners already see the refilled font list here, but the preview takes the face just
    // afterwards. One change of direction thus sends directionChanged, fontChosen and
    // charsetChosen, in that order.
    emit directionChanged();
    OnCbnSelchangeCmbFont();
}

void TextStylePanel::OnCbnSelchangeCmbFont()
{
    m_fontPreview.TakeFace();
    emit fontChosen();
    // A new face also runs the character-set step, so the preview takes the set now selected and
    // listeners hear of it even though the user did not touch that list.
    OnCbnSelchangeCmbCharset();
}

void TextStylePanel::OnCbnSelchangeCmbCharset()
{
    m_fontPreview.TakeCharset();
    emit charsetChosen();
}
