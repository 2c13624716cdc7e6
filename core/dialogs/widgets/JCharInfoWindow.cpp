#include "core/dialogs/widgets/JCharInfoWindow.h"

#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "figures/codes/CDrawCode.h"
#include "figures/widgets/CCharsetCombo.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "figures/widgets/CPreviewStatic.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr LONG kBoldWeight = 700;
constexpr UINT kJapaneseCharset = 128;

}  // namespace

JCharInfoWindow::JCharInfoWindow(CJCharInfoDlg& dialog, const CFontComboBox::FontSource& fonts, QWidget* parent)
    : QDialog(parent), m_dialog(dialog), m_direction(dialog.GetCharDirect())
{
    DialogControls::SetUpWindow(this, QStringLiteral("文字情報設定"));

    auto* sizeGroup = new QGroupBox(QStringLiteral("文字書式"), this);
    auto* sizes = new QGridLayout(sizeGroup);
    const char16_t* sizeTitles[4] = {u"高さ", u"幅", u"文字間", u"行間"};
    const double sizeValues[4] = {dialog.GetCharHeight(), dialog.GetCharWidthW(), dialog.GetCharSpace(),
                                  dialog.GetLineSpace()};
    for (int i = 0; i < 4; ++i) {
        m_sizes[i] = DialogControls::Edit(sizeGroup, 5010 + i);
        FieldExchange::ShowDecimal(m_sizes[i], sizeValues[i]);
        sizes->addWidget(DialogControls::Label(sizeGroup, QString::fromUtf16(sizeTitles[i])), i, 0);
        sizes->addWidget(m_sizes[i], i, 1);
        sizes->addWidget(DialogControls::Label(sizeGroup, QStringLiteral("mm")), i, 2);
    }

    m_italic = DialogControls::Check(this, QStringLiteral("斜体"), 5014);
    m_bold = DialogControls::Check(this, QStringLiteral("太字"), 5015);
    m_underline = DialogControls::Check(this, QStringLiteral("下線"), 5016);
    m_italic->setChecked(dialog.IsStateItalic() != 0);
    m_bold->setChecked(dialog.IsStateWeight() != 0);
    m_underline->setChecked(dialog.IsStateUnderline() != 0);
    for (QCheckBox* check : {m_italic, m_bold, m_underline}) {
        connect(check, &QCheckBox::clicked, this, [this] { OnStyleChanged(); });
    }

    auto* directionGroup = new QGroupBox(QStringLiteral("文字方向"), this);
    m_directions[0] = DialogControls::Radio(directionGroup, QStringLiteral("横書き"), 5017);
    m_directions[1] = DialogControls::Radio(directionGroup, QStringLiteral("縦書き"), 5018);
    auto* directions = new QVBoxLayout(directionGroup);
    for (int i = 0; i < 2; ++i) {
        directions->addWidget(m_directions[i]);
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
        const int radioId = CJCharInfoDlg::kFirstBasePointRadio + static_cast<int>(point) - 1;
        QRadioButton* radio = DialogControls::Radio(baseGroup, QString(), radioId);
        baseButtons->addButton(radio);
        const int row = 3 - static_cast<int>((point - 1) / 3);
        const int column = 1 + static_cast<int>((point - 1) % 3);
        baseGrid->addWidget(radio, row, column, Qt::AlignCenter);
        radio->setChecked(point == dialog.GetBasePoint());
        m_basePoints[point - 1] = radio;
    }

    m_fonts = new CFontComboBox(this);
    m_fonts->setObjectName(QStringLiteral("5028"));
    if (fonts) {
        m_fonts->SetFontSource(fonts);
    }
    m_charsets = new CCharsetCombo(this);
    m_charsets->setObjectName(QStringLiteral("5029"));
    m_preview = new CPreviewStatic(this);
    m_preview->setObjectName(QStringLiteral("5030"));
    m_preview->setMinimumSize(200, 48);
    m_preview->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_color = new CPenAttrCombo(this);
    m_color->setObjectName(QStringLiteral("5031"));

    CDrawFont font;
    const QString faceName = CDrawCode::c_pCode->SearchFontsData(dialog.GetFontsCode(), font) ? font.FontFaceName()
                                                                                                : QString();
    m_fonts->InitFontCombo(faceName, m_direction == 2 ? FontFaceCollector::kVertical : FontFaceCollector::kHorizontal);
    CCharsetMap charsetMap;
    m_fonts->GetCharsetMap(charsetMap);
    m_charsets->InitCharsetCombo(charsetMap, dialog.GetCharset());
    m_dialog.SetCharset(m_charsets->GetCharset());
    m_fonts->GetLogFont(m_dialog.GetCharset(), &m_previewFont);
    if (dialog.IsStateWeight()) {
        m_previewFont.lfWeight = kBoldWeight;
    }
    m_previewFont.lfItalic = dialog.IsStateItalic() ? 1 : 0;
    m_previewFont.lfUnderline = dialog.IsStateUnderline() ? 1 : 0;
    m_color->InitColComboBox(dialog.GetColorCode());
    ShowPreview();
    connect(m_fonts, &QComboBox::activated, this, [this] { OnCbnSelchangeCmbFont(); });
    connect(m_charsets, &QComboBox::activated, this, [this] { OnCbnSelchangeCmbCharset(); });
    connect(m_color, &QComboBox::activated, this, [this] { m_dialog.SetColorCode(m_color->SelectColCode()); });

    auto* styles = new QHBoxLayout;
    styles->addWidget(m_italic);
    styles->addWidget(m_bold);
    styles->addWidget(m_underline);
    auto* fontGrid = new QGridLayout;
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("フォント名")), 0, 0);
    fontGrid->addWidget(m_fonts, 0, 1);
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("文字セット")), 1, 0);
    fontGrid->addWidget(m_charsets, 1, 1);
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("文字色")), 2, 0);
    fontGrid->addWidget(m_color, 2, 1);
    fontGrid->addWidget(DialogControls::Label(this, QStringLiteral("プレビュー")), 3, 0, Qt::AlignTop);
    fontGrid->addWidget(m_preview, 3, 1);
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
    layout->addLayout(top);
    layout->addLayout(fontGrid);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void JCharInfoWindow::ShowPreview()
{
    m_preview->InitPreviewStatic(&m_previewFont);
}

void JCharInfoWindow::OnStyleChanged()
{
    m_previewFont.lfItalic = m_italic->isChecked() ? 1 : 0;
    m_previewFont.lfWeight = m_bold->isChecked() ? kBoldWeight : 0;
    m_previewFont.lfUnderline = m_underline->isChecked() ? 1 : 0;
    ShowPreview();
}

void JCharInfoWindow::OnBnClickedRadioDirect(int index)
{
    const UINT direction = static_cast<UINT>(index + 1);
    if (direction == m_direction) {
        return;
    }
    m_direction = direction;
    const int mode = direction == 2 ? FontFaceCollector::kVertical : FontFaceCollector::kHorizontal;
    if (!m_fonts->InitFontCombo(m_fonts->currentText(), mode)) {
        // The face has no form for this direction.
        m_fonts->InitFontCombo(direction == 2 ? QStringLiteral("@ＭＳ ゴシック") : QStringLiteral("ＭＳ ゴシック"), mode);
    }
    OnCbnSelchangeCmbFont();
}

void JCharInfoWindow::OnCbnSelchangeCmbFont()
{
    CCharsetMap charsetMap;
    m_fonts->GetCharsetMap(charsetMap);
    m_charsets->InitCharsetCombo(charsetMap, kJapaneseCharset);
    OnCbnSelchangeCmbCharset();
}

void JCharInfoWindow::OnCbnSelchangeCmbCharset()
{
    m_dialog.SetCharset(m_charsets->GetCharset());
    m_fonts->GetLogFont(m_dialog.GetCharset(), &m_previewFont);
    // A check that is off leaves the value of the face's description.
    if (m_bold->isChecked()) {
        m_previewFont.lfWeight = kBoldWeight;
    }
    if (m_italic->isChecked()) {
        m_previewFont.lfItalic = 1;
    }
    if (m_underline->isChecked()) {
        m_previewFont.lfUnderline = 1;
    }
    ShowPreview();
}

void JCharInfoWindow::OnOk()
{
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!FieldExchange::TakeDecimal(m_sizes[i], values[i])) {
            return;
        }
    }
    for (UINT point = 1; point <= 9; ++point) {
        if (m_basePoints[point - 1]->isChecked()) {
            m_dialog.SetCharBasePt(point);
            break;
        }
    }
    // The chosen face joins the process-wide font table (once; not past
    // its limit), and the code is that of its name there.
    m_dialog.SetFontsCode(m_fonts->SelectFontCode());
    m_dialog.SetCharHeight(values[0]);
    m_dialog.SetCharWidth(values[1]);
    m_dialog.SetCharSpace(values[2]);
    m_dialog.SetLineSpace(values[3]);
    m_dialog.SetStateItalic(m_italic->isChecked() ? TRUE : FALSE);
    m_dialog.SetStateWeight(m_bold->isChecked() ? TRUE : FALSE);
    m_dialog.SetStateUnderline(m_underline->isChecked() ? TRUE : FALSE);
    m_dialog.SetCharDirect(m_direction);
    accept();
}
