#include "figures/codes/InstalledFaces.h"

#include "figures/codes/InstalledFonts.h"
#include "platform/FontMapper.h"

#include <QGuiApplication>

#include <memory>

namespace {

const QChar kVerticalMark = QLatin1Char('@');
// The character set of a face that stands in for a Japanese one.
constexpr UINT kJapaneseCharset = 128;

// The font database needs a GUI application object; a process without one
// (a command-line tool, a fuzz run) sees no installed font.
std::vector<EnumeratedFont> EnumerateInstalled()
{
    if (QGuiApplication::instance() == nullptr) {
        return {};
    }
    return InstalledFonts::Enumerate();
}

struct FaceLists {
    InstalledFaces::Source source = nullptr;
    std::unique_ptr<FontFaceCollector> horizontal;
    std::unique_ptr<FontFaceCollector> vertical;
};

FaceLists& Lists()
{
    static FaceLists lists;
    return lists;
}

const FontFaceCollector& Collected(bool vertical)
{
    FaceLists& lists = Lists();
    if (!lists.horizontal) {
        const std::vector<EnumeratedFont> entries = lists.source ? lists.source() : EnumerateInstalled();
        lists.horizontal = std::make_unique<FontFaceCollector>(FontFaceCollector::kHorizontal);
        lists.vertical = std::make_unique<FontFaceCollector>(FontFaceCollector::kVertical);
        lists.horizontal->Collect(entries);
        lists.vertical->Collect(entries);
    }
    return vertical ? *lists.vertical : *lists.horizontal;
}

}  // namespace

BOOL InstalledFaces::FindFace(const QString& faceName, CDrawFont& record)
{
    if (faceName.isEmpty() || faceName == kVerticalMark) {
        return FALSE;
    }
    if (FontMapper::MapFace(faceName, 0).japanese) {
        CUIntArray charsets;
        charsets.Add(kJapaneseCharset);
        record = CDrawFont(faceName, charsets, kJapaneseCharset);
        return TRUE;
    }
    const bool vertical = faceName.startsWith(kVerticalMark);
    BOOL found = FALSE;
    Collected(vertical).Faces().ForEach([&](UINT, const CDrawFont& face) {
        if (!found && face.FontFaceName() == faceName) {
            record = face;
            found = TRUE;
        }
    });
    return found;
}

void InstalledFaces::SetSource(Source source)
{
    FaceLists& lists = Lists();
    lists.source = source;
    lists.horizontal.reset();
    lists.vertical.reset();
}
