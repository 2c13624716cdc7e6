#include "figures/widgets/CPreviewStatic.h"

#include "platform/FontMapper.h"

#include <QFont>

namespace {

constexpr int kPreviewPoints = 14;

}  // namespace

CPreviewStatic::CPreviewStatic(QWidget* parent) : QLabel(parent) {}

QString CPreviewStatic::SampleText(BYTE charset)
{
    switch (charset) {
    case 2: return QStringLiteral("Symbol1");
    case 128: return QStringLiteral("Aaあぁアァ亜宇");
    case 134:
    case 136: return QStringLiteral("中文字型範例");
    case 161: return QStringLiteral("AaBbΑαΒβ");
    case 204: return QStringLiteral("AaBbБбФф");
    case 77:
    case 163: return QString();
    default: return QStringLiteral("AaBbYyZz");
    }
}

BOOL CPreviewStatic::InitPreviewStatic(const LOGFONT* font)
{
    if (font == nullptr) {
        return FALSE;
    }
    // The face is looked up as the device context maps it, so Windows
    // Japanese faces show in an installed Japanese font.
    const FontMapper::Face face = FontMapper::MapFace(font->FaceName(), font->lfCharSet);
    QFont preview;
    preview.setFamilies(face.families);
    preview.setPointSize(kPreviewPoints);
    setFont(preview);
    setText(SampleText(font->lfCharSet));
    return TRUE;
}
