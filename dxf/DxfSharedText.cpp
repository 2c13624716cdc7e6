#include "dxf/DxfSharedText.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

DxfSharedText::DxfSharedText(const QString& text) : m_node(new Node(text))
{
}

DxfSharedText DxfSharedText::FromLiteral(const char* latin1)
{
    // Every record constructor asks for its keyword and markers, so the
    // literal's address is looked up first (a search by content in each
    // constructor took 1.5 % of reading 200,000 entities); equal literals at
    // different addresses still share one text through the content map.
    // Both maps are bounded: literals are few, but nothing here should grow
    // without limit.
    constexpr size_t kMaxShared = 256;
    thread_local std::unordered_map<const char*, DxfSharedText> byAddress;
    const auto known = byAddress.find(latin1);
    if (known != byAddress.end()) {
        return known->second;
    }
    thread_local std::map<std::string, DxfSharedText, std::less<>> byContent;
    const std::string_view key(latin1);
    const auto found = byContent.find(key);
    const DxfSharedText value = found != byContent.end() ? found->second : DxfSharedText(QString::fromLatin1(key));
    if (found == byContent.end() && byContent.size() < kMaxShared) {
        byContent.emplace(std::string(key), value);
    }
    if (byAddress.size() < kMaxShared) {
        byAddress.emplace(latin1, value);
    }
    return value;
}

DxfSharedText DxfSharedText::Recent(const QString& text)
{
    // Texts set through the record setters repeat from record to record (the
    // export names the same layers for every element); longer texts rarely
    // repeat and are not compared.
    constexpr qsizetype kMaxLength = 64;
    if (text.size() > kMaxLength) {
        return DxfSharedText(text);
    }
    thread_local std::array<DxfSharedText, 8> recent;
    thread_local size_t next = 0;
    for (const DxfSharedText& entry : recent) {
        if (entry.m_node && entry.m_node->text == text && entry.m_node->text.isNull() == text.isNull()) {
            return entry;
        }
    }
    DxfSharedText made(text);
    recent[next] = made;
    next = (next + 1) % recent.size();
    return made;
}

const QString& DxfSharedText::Text() const
{
    static const QString null;
    return m_node ? m_node->text : null;
}

bool DxfSharedText::operator==(const DxfSharedText& other) const
{
    return m_node == other.m_node || Text() == other.Text();
}
