#pragma once
// A text that many DXF records hold alike (keywords, class markers, layer,
// line-type and style names, owner handles): one pointer to a
// reference-counted, never changed text, which equal values share when they
// are made through the sharing makers. 8 bytes where a QString takes 24;
// the text is freed with its last holder. Null is the null QString.

#include <QSharedData>
#include <QString>

class DxfSharedText {
public:
    DxfSharedText() = default;
    // A text of its own (shared by copies of this value only).
    explicit DxfSharedText(const QString& text);

    // --- Sharing makers ---
    // The text of a string literal: one text per literal and thread, found
    // by the literal's address first.
    static DxfSharedText FromLiteral(const char* latin1);
    // The text, shared with one of the last few equal short texts this
    // thread made here.
    static DxfSharedText Recent(const QString& text);

    // --- Values ---
    const QString& Text() const;
    // True when both hold equal texts (the null and the empty text are equal,
    // as for QString).
    bool operator==(const DxfSharedText& other) const;
    bool operator!=(const DxfSharedText& other) const { return !(*this == other); }

private:
    struct Node : QSharedData {
        explicit Node(const QString& value) : text(value) {}
        const QString text;
    };
    QExplicitlySharedDataPointer<Node> m_node;
};
