#include "platform/StringTable.h"

#include <map>
#include <vector>

namespace {

// Every registered text by ID, the latest registration last. A function-
// local table is built on first use, whichever library registers first.
std::map<UINT, std::vector<const char16_t*>>& Table()
{
    static std::map<UINT, std::vector<const char16_t*>> table;
    return table;
}

}  // namespace

StringTable::Registration::Registration(std::initializer_list<Entry> entries) : m_entries(entries)
{
    for (const Entry& entry : m_entries) {
        Table()[entry.first].push_back(entry.second);
    }
}

StringTable::Registration::~Registration()
{
    auto& table = Table();
    for (const Entry& entry : m_entries) {
        auto found = table.find(entry.first);
        if (found == table.end()) {
            continue;
        }
        auto& texts = found->second;
        for (auto it = texts.end(); it != texts.begin();) {
            --it;
            if (*it == entry.second) {
                texts.erase(it);
                break;
            }
        }
        if (texts.empty()) {
            table.erase(found);
        }
    }
}

QString StringTable::Text(UINT id)
{
    const auto& table = Table();
    const auto found = table.find(id);
    return found == table.end() || found->second.empty() ? QString() : QString::fromUtf16(found->second.back());
}

QString StringTable::Format(UINT id, const QString& first, const QString& second)
{
    const QString pattern = Text(id);
    QString out;
    out.reserve(pattern.size() + first.size() + second.size());
    // One scan of the pattern, so that a "%2" inside the first argument
    // stays as it is.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
            out += pattern[i + 1] == u'1' ? first : second;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

bool StringTable::Contains(UINT id)
{
    return Table().contains(id);
}
