#include "platform/WorkerPool.h"

#include <QThread>

#include <algorithm>
#include <system_error>

WorkerPool& WorkerPool::Shared()
{
    // The calling thread of a paint takes no band, so one core is its own.
    // Never destroyed: work started while the process's statics are
    // destroyed at exit (a document kept in one released then) still finds
    // it. Its idle workers wait on their condition until the process ends.
    static WorkerPool* const pool = new WorkerPool(std::max(0, QThread::idealThreadCount() - 1));
    return *pool;
}

WorkerPool& WorkerPool::Runs()
{
    // Never destroyed, as the shared pool.
    static WorkerPool* const pool = new WorkerPool(std::max(0, QThread::idealThreadCount() - 1));
    return *pool;
}

WorkerPool& WorkerPool::Beside()
{
    // Never destroyed, as the shared pool.
    static WorkerPool* const pool = new WorkerPool(QThread::idealThreadCount() > 1 ? 1 : 0);
    return *pool;
}

WorkerPool::WorkerPool(int workers)
{
    for (int i = 0; i < workers; ++i) {
        try {
            m_threads.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
            // Fewer workers: the jobs left over run in Join.
            break;
        }
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    // Jobs never taken are run by their Join, which still holds them.
}

WorkerPool::JobHandle WorkerPool::Submit(std::function<void()> work)
{
    auto job = std::make_shared<Job>();
    job->m_work = std::move(work);
    if (!m_threads.empty()) {
        {
            const std::lock_guard lock(m_lock);
            m_queue.push_back(job);
        }
        m_wake.notify_one();
    }
    return job;
}

void WorkerPool::Run()
{
    for (;;) {
        JobHandle job;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) {
                return;
            }
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        job->TryRun();
    }
}

bool WorkerPool::Job::TryRun()
{
    int expected = queued;
    if (!m_state.compare_exchange_strong(expected, running, std::memory_order_acq_rel)) {
        return false;
    }
    m_work();
    m_state.store(done, std::memory_order_release);
    m_state.notify_all();
    return true;
}

void WorkerPool::Job::Join()
{
    if (TryRun()) {
        return;
    }
    for (int state = m_state.load(std::memory_order_acquire); state != done;
         state = m_state.load(std::memory_order_acquire)) {
        m_state.wait(state, std::memory_order_acquire);
    }
}
