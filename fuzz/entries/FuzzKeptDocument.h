#pragma once
// A document kept for the whole run of a fuzz target that reads into a
// document, so that an input pays for its own reading and commit only, not
// for a new document and new code tables. Made once: the code tables
// filled as start-up fills them, a new document, the elements the entry
// adds, and that document written as a native file and read back. An input reads into a
// content first, which changes nothing; only one that is committed marks
// the document changed, and the next Document() then puts the tables back
// to that start and commits a copy of what the file gave when it was read
// once, through the same open as any input: every table and store whole,
// so what an input added goes too. So every input meets the same document
// whatever the one before it did, and the many inputs a reader refuses
// cost no restore.
// An entry puts the document back at the end of its input (InputScope), so
// that an input frees what it made: libFuzzer runs an input that ends with
// more blocks than it began with a second time and then looks for leaks.
// Embedded objects a commit replaces stay with the document until it
// closes, so every few thousand restores the document is made anew.

#include "core/document/CVrdDoc.h"

#include <memory>

struct DrawingContent;

class FuzzKeptDocument {
public:
    // `populate` adds the entry's elements to the new document; may be null.
    explicit FuzzKeptDocument(void (*populate)(CVrdDoc&));
    ~FuzzKeptDocument();
    FuzzKeptDocument(const FuzzKeptDocument&) = delete;
    FuzzKeptDocument& operator=(const FuzzKeptDocument&) = delete;

    // The document as it was made, for the next input.
    CVrdDoc& Document();
    // Says that the input is about to commit into the document.
    void WillChange() { m_changed = true; }
    // Puts the document back as it was made when an input changed it.
    void PutBack();

    // Lives for one input: its end puts the document back.
    class InputScope {
    public:
        explicit InputScope(FuzzKeptDocument& kept) : m_kept(kept) {}
        ~InputScope() { m_kept.PutBack(); }
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;

    private:
        FuzzKeptDocument& m_kept;
    };

private:
    static constexpr int kRestoresPerDocument = 4096;
    void MakeDocument();

    void (*m_populate)(CVrdDoc&);
    int m_restores = 0;
    bool m_changed = false;
    std::unique_ptr<CVrdDoc> m_doc;
    // What the new document's native file gave when read back once.
    std::unique_ptr<DrawingContent> m_snapshot;
};
