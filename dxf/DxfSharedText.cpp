#include "dxf/DxfSharedText.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

DxfSharedText::DxfSharedText(const QString& text) : m_node(new Node(text, 1))
{
}

DxfSharedText& DxfSharedText::operator=(const DxfSharedText& other) noexcept
{
    if (m_node != other.m_node) {
        Hold(other.m_node);
        Release(std::exchange(m_node, other.m_node));
    }
    return *this;
}

DxfSharedText& DxfSharedText::operator=(DxfSharedText&& other) noexcept
{
    if (this != &other) {
        Release(std::exchange(m_node, std::exchange(other.m_node, nullptr)));
    }
    return *this;
}

DxfSharedText DxfSharedText::FromLiteral(const char* latin1)
{
    // Every record constructor asks for its keyword and markers, two to five
    // per record. A slot per hashed address answers without a lock, a
    // thread-local lookup or a count (with counted, thread-local texts this
    // took 1 % of a 50 MB read with its stream passes); a miss finds the text
    // by content under a lock, so equal literals at different addresses
    // share one. Both are bounded: literals are few, but nothing here should
    // grow without limit, and past the bound a literal gets a counted text.
    struct Known {
        const char* address;
        Node* node;
    };
    constexpr unsigned kSlotBits = 7;
    constexpr size_t kMaxKnown = 256;
    static std::array<std::atomic<const Known*>, size_t{1} << kSlotBits> bySlot{};
    const auto hashed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(latin1)) * 0x9E3779B97F4A7C15u;
    std::atomic<const Known*>& slot = bySlot[static_cast<size_t>(hashed >> (64 - kSlotBits))];
    DxfSharedText value;
    const Known* known = slot.load(std::memory_order_acquire);
    if (known != nullptr && known->address == latin1) {
        value.m_node = known->node;
        return value;
    }
    // The lasting texts and address records are kept for the whole program
    // on purpose: records anywhere may point at them until it ends.
    static std::mutex lock;
    static auto* byContent = new std::map<std::string, Node*, std::less<>>;
    static auto* addresses = new std::deque<Known>;
    const std::lock_guard<std::mutex> guard(lock);
    const std::string_view key(latin1);
    auto found = byContent->find(key);
    if (found == byContent->end()) {
        if (byContent->size() >= kMaxKnown) {
            return DxfSharedText(QString::fromLatin1(key));
        }
        found = byContent->emplace(std::string(key), new Node(QString::fromLatin1(key), Node::kLasting)).first;
    }
    if (addresses->size() < kMaxKnown) {
        addresses->push_back({latin1, found->second});
        slot.store(&addresses->back(), std::memory_order_release);
    }
    value.m_node = found->second;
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
        if (entry.m_node != nullptr && entry.m_node->text == text && entry.m_node->text.isNull() == text.isNull()) {
            return entry;
        }
    }
    DxfSharedText made(text);
    recent[next] = made;
    next = (next + 1) % recent.size();
    return made;
}

const QString& DxfSharedText::NullText()
{
    static const QString null;
    return null;
}

bool DxfSharedText::operator==(const DxfSharedText& other) const
{
    return m_node == other.m_node || Text() == other.Text();
}
