#pragma once
// The process's threads for work split off a painting (bands of lines and
// glyphs) or a load or close (ParallelRuns), and apart from those the
// threads for the runs of a paint's walk (Runs): each one less than the
// cores, started at the first job and kept until the process ends, instead
// of threads made and joined for every batch of every paint. A job is run
// by the first idle worker, in the order submitted; Join waits for it and
// runs it on the caller itself when no worker has taken it yet, so a caller
// never waits for a job that waits for a free worker. Thread-safe.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // One job submitted; the submitter joins it before what it uses goes.
    class Job {
    public:
        // Waits until the job has run; runs it here if no worker took it.
        void Join();

    private:
        friend class WorkerPool;
        enum State : int { queued, running, done };
        // Runs the work once, by whoever takes it from queued.
        bool TryRun();
        std::function<void()> m_work;
        std::atomic<int> m_state{queued};
    };
    using JobHandle = std::shared_ptr<Job>;

    // The pool of the process.
    static WorkerPool& Shared();
    // The process's threads for the runs of a paint's walk of the drawing
    // (OrderedRuns): the bands of that paint hold the shared pool's workers
    // for as long as their batch is filled, by the walk among others, so runs
    // queued there would wait for the end of the batch. As many workers as
    // the shared pool, started at the first run.
    static WorkerPool& Runs();
    // The thread that draws the curves of a paint while its painting thread
    // lays out the texts (one worker; none on a machine of one core).
    static WorkerPool& Beside();
    // Workers it keeps (0 on a machine of one core: every job then runs in
    // Join).
    int Workers() const { return static_cast<int>(m_threads.size()); }
    // Queues the work; the handle must be joined.
    JobHandle Submit(std::function<void()> work);

    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

private:
    void Run();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<JobHandle> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
