/*
 * Builds a sorted list of horizontal faces once and shares it behind a mutex. Instance fills it on
 * demand from the installed source, and InstallSource discards it so that the next call builds
 * anew. Names and records are kept in parallel, which lets FindByPrefix use one index for both.
 */
#include "figures/codes/InstalledFaceList.h"

#include "figures/codes/InstalledFonts.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <numeric>

namespace {

struct SharedList {
    std::mutex lock;
    InstalledFaceList::Source source;
    std::unique_ptr<InstalledFaceList> list;
};

SharedList& Shared()
{
    static SharedList shared;
    return shared;
}

}  // namespace

const InstalledFaceList& InstalledFaceList::Instance()
{
    SharedList& shared = Shared();
    // The lock is held while the source runs, so a source must not call Instance or InstallSource
    // itself: the mutex is not recursive.
    const std::lock_guard<std::mutex> guard(shared.lock);
    if (shared.list == nullptr) {
        const std::vector<EnumeratedFont> entries =
            shared.source ? shared.source() : InstalledFonts::Enumerate();
        shared.list = std::make_unique<InstalledFaceList>(entries);
    }
    return *shared.list;
}

InstalledFaceList::Source InstalledFaceList::InstallSource(Source source)
{
    SharedList& shared = Shared();
    const std::lock_guard<std::mutex> guard(shared.lock);
    Source previous = std::move(shared.source);
    shared.source = std::move(source);
    // This destroys the list, so references obtained from Instance earlier must no longer be used.
    shared.list.reset();
    return previous;
}

InstalledFaceList::InstalledFaceList(const std::vector<EnumeratedFont>& entries)
{
    FontFaceCollector collector(FontFaceCollector::kHorizontal);
    collector.Collect(entries);
    const QStringList& listed = collector.ListedNames();
    std::vector<qsizetype> order(static_cast<size_t>(listed.size()));
    std::iota(order.begin(), order.end(), 0);
    // A sorted list box orders without regard to case; equal names keep
    // their enumeration order.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return listed.at(a).compare(listed.at(b), Qt::CaseInsensitive) < 0;
    });
    for (const qsizetype at : order) {
        m_names.append(listed.at(at));
        CDrawFont font;
        // The collector numbers its records from 1 in listing order. For names listed as "b", "A"
        // the sorted order is 1, 0, which looks up records 2 and 1.
        collector.Faces().Lookup(static_cast<UINT>(at + 1), font);
        m_fonts.push_back(font);
    }
}

BOOL InstalledFaceList::FindByPrefix(const QString& prefix, CDrawFont& font) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).startsWith(prefix, Qt::CaseInsensitive)) {
            font = m_fonts[static_cast<size_t>(i)];
            return TRUE;
        }
    }
    return FALSE;
}
