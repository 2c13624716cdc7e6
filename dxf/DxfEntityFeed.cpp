/*
 * Passes chunks of records between two threads under one mutex, with a condition variable that
 * wakes the converter when a chunk arrives or the feed closes. Spent records travel back through
 * m_spent and are freed by the reader's next Put.
 */
#include "dxf/DxfEntityFeed.h"

#include "dxf/CDxfEntities.h"

#include <iterator>
#include <utility>

void DxfEntityFeed::Put(Records&& chunk)
{
    Records spent;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!chunk.empty()) {
            m_chunks.push_back(std::move(chunk));
        }
        spent.swap(m_spent);
    }
    m_ready.notify_one();
    // Deleted here, outside the lock, on the reading thread.
    spent.clear();
}

void DxfEntityFeed::Close()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_closed = true;
    }
    m_ready.notify_one();
}

bool DxfEntityFeed::Take(Records& into)
{
    std::vector<Records> taken;
    {
        std::unique_lock<std::mutex> hold(m_lock);
        // The condition is tested before waiting too, so a Put or Close that came earlier is not
        // missed.
        m_ready.wait(hold, [this] { return m_closed || !m_chunks.empty(); });
        // Chunks left at closing are still handed out; false comes once they are gone.
        if (m_chunks.empty()) {
            return false;
        }
        taken.swap(m_chunks);
    }
    // The records are moved after the lock is released, so the reader can go on putting meanwhile.
    for (Records& chunk : taken) {
        into.insert(into.end(), std::make_move_iterator(chunk.begin()), std::make_move_iterator(chunk.end()));
    }
    return true;
}

void DxfEntityFeed::GiveBack(Records&& spent)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (std::unique_ptr<CDxfEntities>& record : spent) {
        if (record) {
            m_spent.push_back(std::move(record));
        }
    }
}

DxfEntityFeed::Records DxfEntityFeed::Rest()
{
    std::lock_guard<std::mutex> hold(m_lock);
    Records rest;
    for (Records& chunk : m_chunks) {
        rest.insert(rest.end(), std::make_move_iterator(chunk.begin()), std::make_move_iterator(chunk.end()));
    }
    m_chunks.clear();
    m_spent.clear();
    return rest;
}
