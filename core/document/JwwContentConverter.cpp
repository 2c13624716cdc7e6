#include "core/document/JwwContentConverter.h"

#include "core/document/DrawingContent.h"
#include "figures/codes/CDrawCode.h"
#include "jww/CWallinert.h"
#include "platform/CArchive.h"

#include <QFile>

namespace {

// The drawing's fonts under the process-wide codes: the faces the read adds
// go on from there, so that their codes are those the commit writes into
// the process-wide table.
void AddGlobalFonts(CDrawFontMap& fonts)
{
    CDrawFont font;
    for (UINT code = 1; CDrawCode::c_pCode->SearchFontsData(code, font); ++code) {
        fonts[code] = font;
    }
}

}  // namespace

ReadOutcome JwwContentConverter::ReadContent(QIODevice& stream, DrawingContent& content)
{
    if (stream.size() == 0) {
        return ReadOutcome::read;
    }
    CWallinert converter;
    converter.SetLayerTable(&content.layers);
    AddGlobalFonts(content.fonts);
    converter.SetFontsTable(&content.fonts);
    converter.SetDrawDataID(&content.nextId);
    content.stores.ForEachMap([&converter]<class T>(ElementMap<T>& map) {
        if constexpr (CWallinert::kTakesMap<T>) {
            converter.SetDrawDataMap(&map);
        }
    });
    CArchive ar(&stream, CArchive::load);
    if (const auto* file = qobject_cast<const QFile*>(&stream)) {
        ar.SetFileName(file->fileName());
    }
    converter.ReadJwwFile(ar);
    ar.Close();
    converter.GetDrawingPaper(content.paper);
    return ReadOutcome::read;
}
