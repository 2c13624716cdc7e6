#include "figures/codes/InstalledFaces.h"

#include "figures/codes/InstalledFonts.h"
#include "platform/FontMapper.h"

#include <QGuiApplication>

#include <algorithm>
#include <memory>
#include <mutex>
#include <numeric>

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

struct Collection {
    FontFaceCollector horizontal{FontFaceCollector::kHorizontal};
    FontFaceCollector vertical{FontFaceCollector::kVertical};
    // Codes of the horizontal faces in the picker's order: names sorted with
    // case ignored, equal names in enumeration order.
    std::vector<UINT> sortedCodes;
};

struct FaceLists {
    std::mutex lock;
    InstalledFaces::Source source;
    std::unique_ptr<Collection> collection;
};

FaceLists& Lists()
{
    static FaceLists lists;
    return lists;
}

// The collection, built at the first question after start or a new source.
// Once built it is only read.
const Collection& Collected()
{
    FaceLists& lists = Lists();
    const std::lock_guard<std::mutex> guard(lists.lock);
    if (!lists.collection) {
        const std::vector<EnumeratedFont> entries = lists.source ? lists.source() : EnumerateInstalled();
        auto collection = std::make_unique<Collection>();
        collection->horizontal.Collect(entries);
        collection->vertical.Collect(entries);
        const QStringList& names = collection->horizontal.ListedNames();
        std::vector<qsizetype> order(static_cast<size_t>(names.size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&names](qsizetype a, qsizetype b) {
            return names.at(a).compare(names.at(b), Qt::CaseInsensitive) < 0;
        });
        for (const qsizetype at : order) {
            collection->sortedCodes.push_back(static_cast<UINT>(at + 1));
        }
        lists.collection = std::move(collection);
    }
    return *lists.collection;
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
    const Collection& collection = Collected();
    BOOL found = FALSE;
    (vertical ? collection.vertical : collection.horizontal).Faces().ForEach([&](UINT, const CDrawFont& face) {
        if (!found && face.FontFaceName() == faceName) {
            record = face;
            found = TRUE;
        }
    });
    return found;
}

BOOL InstalledFaces::FindByPrefix(const QString& prefix, CDrawFont& record)
{
    const Collection& collection = Collected();
    const QStringList& names = collection.horizontal.ListedNames();
    for (const UINT code : collection.sortedCodes) {
        if (names.at(code - 1).startsWith(prefix, Qt::CaseInsensitive)) {
            return collection.horizontal.Faces().Lookup(code, record);
        }
    }
    return FALSE;
}

InstalledFaces::Source InstalledFaces::SetSource(Source source)
{
    FaceLists& lists = Lists();
    const std::lock_guard<std::mutex> guard(lists.lock);
    Source previous = std::move(lists.source);
    lists.source = std::move(source);
    lists.collection.reset();
    return previous;
}
