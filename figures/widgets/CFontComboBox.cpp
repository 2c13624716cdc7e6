/*
 * Lists the faces gathered by a FontFaceCollector and answers questions about the selected one.
 * Filling replaces the collector and the list together, and each query maps the shown text back to
 * the enumerated face name before searching the collector. Selecting a font code also writes to
 * the process-wide table.
 */
#include "figures/widgets/CFontComboBox.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/InstalledFonts.h"

namespace {

const QChar kVerticalMark = QLatin1Char('@');

}  // namespace

// The collector is created here so that Mode and the queries have one to ask before the first
// fill.
CFontComboBox::CFontComboBox(QWidget* parent)
    : QComboBox(parent), m_source(&InstalledFonts::Enumerate),
      m_collector(std::make_unique<FontFaceCollector>(FontFaceCollector::kHorizontal))
{
}

CFontComboBox::~CFontComboBox() = default;

void CFontComboBox::SetFontSource(FontSource source)
{
    m_source = std::move(source);
}

int CFontComboBox::Mode() const
{
    return m_collector->Mode();
}

BOOL CFontComboBox::InitFontCombo(const QString& faceName, int mode)
{
    clear();
    // A new collector drops the faces of the previous fill; a stale one could answer for names no
    // longer listed.
    m_collector = std::make_unique<FontFaceCollector>(mode);
    if (m_source) {
        m_collector->Collect(m_source());
    }
    addItems(m_collector->ListedNames());
    QString wanted = faceName;
    // The names are listed without the mark in this mode, so "@Face" must be searched as "Face".
    if (m_collector->Mode() == FontFaceCollector::kVertical && wanted.startsWith(kVerticalMark)) {
        wanted.remove(0, 1);
    }
    const int position = findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(position >= 0 ? position : (count() > 0 ? 0 : -1));
    return position >= 0 ? TRUE : FALSE;
}

BOOL CFontComboBox::InitFontCombo(UINT fontCode)
{
    CDrawFont font;
    if (CDrawCode::c_pCode == nullptr || !CDrawCode::c_pCode->SearchFontsData(fontCode, font)) {
        return FALSE;
    }
    // The mode is derived from the name, so a face stored with the mark is looked for among the
    // vertical faces.
    const int mode = font.FontFaceName().contains(kVerticalMark) ? FontFaceCollector::kVertical
                                                                 : FontFaceCollector::kHorizontal;
    return InitFontCombo(font.FontFaceName(), mode);
}

QString CFontComboBox::SelectedFace() const
{
    return currentIndex() < 0 ? QString() : m_collector->FaceOfShownName(currentText());
}

BOOL CFontComboBox::GetLogFont(UINT charset, LOGFONT* font) const
{
    const QString face = SelectedFace();
    if (font == nullptr || face.isEmpty()) {
        return FALSE;
    }
    for (const LOGFONT& description : m_collector->Descriptions()) {
        // Both must match, since one face has a separate description for each character set.
        if (description.FaceName() == face && description.lfCharSet == charset) {
            *font = description;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CFontComboBox::GetCharsetMap(CCharsetMap& charsets) const
{
    QString face;
    CDrawFont font;
    return GetFontData(face, font) && font.FontCharsetMap(charsets) ? TRUE : FALSE;
}

BOOL CFontComboBox::GetFontData(QString& faceName, CDrawFont& font) const
{
    const QString face = SelectedFace();
    if (face.isEmpty()) {
        return FALSE;
    }
    for (const auto* entry = m_collector->Faces().PGetFirstAssoc(); entry != nullptr;
         entry = m_collector->Faces().PGetNextAssoc(entry)) {
        if (entry->value.FontFaceName() == face) {
            faceName = face;
            font = entry->value;
            return TRUE;
        }
    }
    return FALSE;
}

UINT CFontComboBox::SelectFontCode() const
{
    QString face;
    CDrawFont font;
    if (CDrawCode::c_pCode == nullptr || !GetFontData(face, font)) {
        return 0;
    }
    // The face is added first so that the search by name can find it; reversed, a new face would
    // give no code.
    CDrawCode::c_pCode->AddFontsData(font);
    return CDrawCode::c_pCode->SearchFontsCode(face);
}
