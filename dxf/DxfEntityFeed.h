#pragma once
// Hands the records of a DXF file's ENTITIES section from a reading thread
// to the conversion on the calling thread while the section is read: the
// reader puts them a chunk at a time, in file order, and the converter takes
// whatever has come. The converter gives the records it is done with back,
// and the reader deletes them, so that the reader's next records take their
// memory again instead of fresh pages. Thread-safe: one reader, one converter.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class CDxfEntities;

class DxfEntityFeed {
public:
    using Records = std::vector<std::unique_ptr<CDxfEntities>>;

    // --- The reader's side ---
    // Adds records after those put before, and deletes those given back.
    void Put(Records&& chunk);
    // No more records come: the section ended, the read stopped or failed.
    void Close();
    // Whether the converter asked the reader to stop after its record.
    bool StopAsked() const { return m_stopAsked.load(std::memory_order_acquire); }

    // --- The converter's side ---
    // Moves the records put since the last take onto the end of `into`,
    // waiting for some while the feed is open. False when the feed is closed
    // and nothing was left to take.
    bool Take(Records& into);
    // Records the converter is done with (null entries are passed over).
    void GiveBack(Records&& spent);
    // Asks the reader to stop after the record it reads.
    void AskStop() { m_stopAsked.store(true, std::memory_order_release); }

    // --- After the reader ended ---
    // Every record put and not taken, in order.
    Records Rest();

private:
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::vector<Records> m_chunks;
    Records m_spent;
    bool m_closed = false;
    std::atomic<bool> m_stopAsked{false};
};

// What DxfModelReader asks of a conversion that goes on while it reads the
// ENTITIES section.
class DxfEntityStream {
public:
    virtual ~DxfEntityStream() = default;
    // The first ENTITIES section begins, with every section before it read.
    // True when its records are to be read on a thread of their own and
    // converted on this one, through ConvertFed.
    virtual bool BeginEntities() = 0;
    // Converts the fed records on the calling thread until the feed is
    // closed, or up to a record it cannot convert yet, when it asks the
    // reader to stop; returns the records it took and did not convert.
    virtual std::vector<std::unique_ptr<CDxfEntities>> ConvertFed(DxfEntityFeed& feed) = 0;
    // A TABLES, BLOCKS or second ENTITIES section follows the first
    // ENTITIES section: what was converted during the read may be wrong.
    virtual void SectionAfterEntities() = 0;
};
