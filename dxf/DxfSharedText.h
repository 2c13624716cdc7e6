#pragma once
// A text that many DXF records hold alike (keywords, class markers, layer,
// line-type and style names, owner handles): one pointer to a never changed
// text that equal values share when they are made through the sharing
// makers (8 bytes where a QString takes 24). A made text is counted and
// freed with its last holder; the texts of string literals live as long as
// the program and are shared without counting. Null is the null QString.

#include <QString>

#include <atomic>

class DxfSharedText {
public:
    DxfSharedText() = default;
    // A text of its own (shared by copies of this value only).
    explicit DxfSharedText(const QString& text);
    // Copies, moves and the end are inline: records make and drop several
    // per record read, and as calls into the library they took 0.8 % of the
    // 50 MB stream benchmark's samples.
    DxfSharedText(const DxfSharedText& other) noexcept : m_node(other.m_node) { Hold(m_node); }
    DxfSharedText& operator=(const DxfSharedText& other) noexcept;
    DxfSharedText(DxfSharedText&& other) noexcept : m_node(other.m_node) { other.m_node = nullptr; }
    DxfSharedText& operator=(DxfSharedText&& other) noexcept;
    ~DxfSharedText() { Release(m_node); }

    // --- Sharing makers ---
    // The text of a string literal: one text per content for the whole
    // program, found by the literal's address first.
    static DxfSharedText FromLiteral(const char* latin1);
    // The text, shared with one of the last few equal short texts this
    // thread made here.
    static DxfSharedText Recent(const QString& text);

    // --- Values ---
    const QString& Text() const { return m_node != nullptr ? m_node->text : NullText(); }
    // True when both hold equal texts (the null and the empty text are equal,
    // as for QString).
    bool operator==(const DxfSharedText& other) const;
    bool operator!=(const DxfSharedText& other) const { return !(*this == other); }

private:
    // holders counts the values pointing here; kLasting marks a literal's
    // text, which is never counted or freed.
    struct Node {
        static constexpr int kLasting = -1;
        Node(const QString& value, int count) : holders(count), text(value) {}
        std::atomic<int> holders;
        const QString text;
    };
    static void Hold(Node* node)
    {
        if (node != nullptr && node->holders.load(std::memory_order_relaxed) != Node::kLasting) {
            node->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    static void Release(Node* node)
    {
        if (node != nullptr && node->holders.load(std::memory_order_relaxed) != Node::kLasting &&
            node->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete node;
        }
    }
    static const QString& NullText();

    Node* m_node = nullptr;
};
