#include "platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Every job submitted runs exactly once; a job no worker has taken runs on
// the thread that joins it, so joining never waits for a free worker.

TEST(WorkerPool, EveryJobRunsOnceWhenJoined)
{
    for (const int workers : {0, 1, 3}) {
        SCOPED_TRACE(workers);
        WorkerPool pool(workers);
        EXPECT_EQ(pool.Workers(), workers);
        std::atomic<int> runs{0};
        std::vector<WorkerPool::JobHandle> jobs;
        for (int i = 0; i < 200; ++i) {
            jobs.push_back(pool.Submit([&runs] { runs.fetch_add(1); }));
        }
        for (const WorkerPool::JobHandle& job : jobs) {
            job->Join();
        }
        EXPECT_EQ(runs.load(), 200);
        // Joined twice: nothing runs again.
        jobs.front()->Join();
        EXPECT_EQ(runs.load(), 200);
    }
}

TEST(WorkerPool, JobWaitingForAWorkerRunsOnTheJoiningThread)
{
    WorkerPool pool(1);
    std::atomic<bool> release{false};
    std::atomic<bool> blocking{false};
    // The one worker waits until the caller lets it go...
    const WorkerPool::JobHandle blocker = pool.Submit([&] {
        blocking.store(true);
        while (!release.load()) {
            std::this_thread::yield();
        }
    });
    while (!blocking.load()) {
        std::this_thread::yield();
    }
    // ...so the next job is still queued when joined, and runs here.
    std::thread::id ranOn;
    const WorkerPool::JobHandle queued = pool.Submit([&ranOn] { ranOn = std::this_thread::get_id(); });
    queued->Join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    release.store(true);
    blocker->Join();
}
