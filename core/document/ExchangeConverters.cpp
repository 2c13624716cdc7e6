/*
 * Keeps process-wide maps from exchange format to reader and writer makers, plus one callback for
 * choosing PDF pages. Registering or installing swaps the held value and hands back the previous
 * one, so a caller can put it back later. Making a converter looks up the format and runs the
 * stored maker.
 */
#include "core/document/ExchangeConverters.h"

#include <map>

namespace {

// Built on the first call, so a registration made during static initialisation still finds a
// constructed map.
std::map<ExchangeFormat, ExchangeConverters::ReaderMaker>& Readers()
{
    static std::map<ExchangeFormat, ExchangeConverters::ReaderMaker> readers;
    return readers;
}

std::map<ExchangeFormat, ExchangeConverters::WriterMaker>& Writers()
{
    static std::map<ExchangeFormat, ExchangeConverters::WriterMaker> writers;
    return writers;
}

ExchangeConverters::PdfPageSelector& PageSelector()
{
    static ExchangeConverters::PdfPageSelector selector;
    return selector;
}

// An empty maker only erases the entry and is never stored, so MakeReader and MakeWriter can call
// whatever they find without testing it.
template <class Maker>
Maker Replace(std::map<ExchangeFormat, Maker>& makers, ExchangeFormat format, Maker maker)
{
    Maker previous;
    if (const auto found = makers.find(format); found != makers.end()) {
        previous = std::move(found->second);
        makers.erase(found);
    }
    if (maker) {
        makers[format] = std::move(maker);
    }
    return previous;
}

}  // namespace

namespace ExchangeConverters {

ReaderMaker RegisterReader(ExchangeFormat format, ReaderMaker maker)
{
    return Replace(Readers(), format, std::move(maker));
}

WriterMaker RegisterWriter(ExchangeFormat format, WriterMaker maker)
{
    return Replace(Writers(), format, std::move(maker));
}

std::unique_ptr<ContentConverter> MakeReader(ExchangeFormat format)
{
    const auto found = Readers().find(format);
    return found == Readers().end() ? nullptr : found->second();
}

std::unique_ptr<ContentExporter> MakeWriter(ExchangeFormat format)
{
    const auto found = Writers().find(format);
    return found == Writers().end() ? nullptr : found->second();
}

PdfPageSelector InstallPdfPageSelector(PdfPageSelector selector)
{
    PdfPageSelector previous = std::move(PageSelector());
    PageSelector() = std::move(selector);
    return previous;
}

bool SelectPdfPages(const QString& path, const QStringList& pageSizeNames, std::vector<PdfPageChoice>& pages)
{
    // Drops whatever the caller had in the vector: three names give three chosen entries on layers
    // 1, 2 and 3.
    pages.assign(static_cast<size_t>(pageSizeNames.size()), PdfPageChoice());
    for (size_t page = 0; page < pages.size(); ++page) {
        pages[page].layer = static_cast<int>(page) + 1;
    }
    if (pages.empty()) {
        return false;
    }
    return !PageSelector() || PageSelector()(path, pageSizeNames, pages);
}

}  // namespace ExchangeConverters
