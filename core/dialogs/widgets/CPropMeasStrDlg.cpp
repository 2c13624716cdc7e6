/*
 * Edits the size, style and font of dimension characters beside a preview that is told of each
 * style or font choice. Sizes pass from the keys through m_sizes to the edits and return by way of
 * OnKillActive. The style checks and the face are read from their controls in OnApply. The font
 * and character-set combos belong to m_fontPreview, which is created and initialised before its
 * controls are connected or laid out. m_charset mirrors the character-set combo and is what gets
 * saved.
 */
#include "core/dialogs/widgets/CPropMeasStrDlg.h"

#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/FieldExchange.h"
#include "core/document/MeasureStyleKeys.h"
#include "figures/widgets/CCharsetCombo.h"
#include "figures/widgets/CPreviewStatic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The order must match the titles in OnInitDialog. The edits are numbered in steps of two, so
// height, width and spacing get 5245, 5247 and 5249.
const ProfileDecimal* const kSizeKeys[3] = {&MeasureStyleKeys::kHeight, &MeasureStyleKeys::kWidth,
                                            &MeasureStyleKeys::kSpace};

}  // namespace

// The font source is only stored here, because the font controls that need it are not created
// until OnInitDialog.
CPropMeasStrDlg::CPropMeasStrDlg(CFontComboBox::FontSource fonts)
    : PropertyPage(QStringLiteral("寸法文字")), m_fontSource(std::move(fonts))
{
    for (int i = 0; i < 3; ++i) {
        m_sizes[i] = kSizeKeys[i]->Read();
    }
}

void CPropMeasStrDlg::OnInitDialog(QWidget* page)
{
    using namespace MeasureStyleKeys;
    auto* sizeGroup = new QGroupBox(QStringLiteral("文字書式"), page);
    auto* sizeGrid = new QGridLayout(sizeGroup);
    const char16_t* titles[3] = {u"高さ", u"幅", u"文字間"};
    for (int i = 0; i < 3; ++i) {
        m_sizeEdits[i] = DialogControls::Edit(sizeGroup, 5245 + 2 * i);
        FieldExchange::ShowDecimal(m_sizeEdits[i], m_sizes[i]);
        sizeGrid->addWidget(DialogControls::Label(sizeGroup, QString::fromUtf16(titles[i])), i, 0);
        sizeGrid->addWidget(m_sizeEdits[i], i, 1);
        sizeGrid->addWidget(DialogControls::Label(sizeGroup, QStringLiteral("mm")), i, 2);
        QObject::connect(m_sizeEdits[i], &QLineEdit::textEdited, page, [this] { SetModified(); });
    }
    m_italic = DialogControls::Check(page, QStringLiteral("斜体"), 5250);
    m_bold = DialogControls::Check(page, QStringLiteral("太字"), 5251);
    m_italic->setChecked(kItalic.Read());
    m_bold->setChecked(kWeight.Read());

    auto* fontGroup = new QGroupBox(QStringLiteral("文字フォント"), page);
    // The italic and bold checks are passed in, so they have to be created before this call. They
    // also already show their stored states when Init runs.
    m_fontPreview.Create(fontGroup, m_fontSource, 5252, {m_italic, m_bold, nullptr});
    m_fontPreview.Init(kFontFaceName.Read(), FontFaceCollector::kHorizontal, static_cast<UINT>(kFontCharset.Read()));
    // Read back from the combo and not from the key, so that m_charset agrees with what the combo
    // reports after Init, even where that differs from the stored number.
    m_charset = m_fontPreview.Charsets()->GetCharset();

    QObject::connect(m_italic, &QCheckBox::clicked, page, [this] {
        m_fontPreview.TakeStyles();
        SetModified();
    });
    QObject::connect(m_bold, &QCheckBox::clicked, page, [this] {
        m_fontPreview.TakeStyles();
        SetModified();
    });
    // The face is taken first. The character-set step then runs as well, so m_charset is read
    // again after TakeFace and cannot keep a value from before the new face.
    QObject::connect(m_fontPreview.Fonts(), &QComboBox::activated, page, [this] {
        m_fontPreview.TakeFace();
        OnCharsetChanged();
    });
    QObject::connect(m_fontPreview.Charsets(), &QComboBox::activated, page, [this] { OnCharsetChanged(); });

    auto* fontGrid = new QGridLayout(fontGroup);
    fontGrid->addWidget(m_fontPreview.Fonts(), 0, 0, 1, 2);
    fontGrid->addWidget(DialogControls::Label(fontGroup, QStringLiteral("文字セット")), 1, 0);
    fontGrid->addWidget(m_fontPreview.Charsets(), 1, 1);
    fontGrid->addWidget(DialogControls::Label(fontGroup, QStringLiteral("プレビュー")), 2, 0, Qt::AlignTop);
    fontGrid->addWidget(m_fontPreview.Preview(), 2, 1);
    fontGrid->setColumnStretch(1, 1);
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_italic);
    styles->addWidget(m_bold);
    styles->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sizeGroup);
    layout->addLayout(styles);
    layout->addWidget(fontGroup);
    layout->addStretch(1);
}

// Shared by both font combos: it has the preview take the current character set, copies that set
// for OnApply and marks the page modified.
void CPropMeasStrDlg::OnCharsetChanged()
{
    m_fontPreview.TakeCharset();
    m_charset = m_fontPreview.Charsets()->GetCharset();
    SetModified();
}

bool CPropMeasStrDlg::OnKillActive()
{
    // Sizes ahead of a refused field are already stored in m_sizes when this returns false; the
    // ones after it keep their former values.
    for (int i = 0; i < 3; ++i) {
        if (!FieldExchange::TakeDecimal(m_sizeEdits[i], m_sizes[i])) {
            return false;
        }
    }
    return true;
}

void CPropMeasStrDlg::OnApply()
{
    using namespace MeasureStyleKeys;
    for (int i = 0; i < 3; ++i) {
        kSizeKeys[i]->Write(m_sizes[i]);
    }
    kItalic.Write(m_italic->isChecked());
    // The weight key serves as an on/off flag for bold: it receives the state of the check, not a
    // numeric font weight.
    kWeight.Write(m_bold->isChecked());
    kFontFaceName.Write(m_fontPreview.Fonts()->currentText());
    kFontCharset.Write(m_charset);
}
