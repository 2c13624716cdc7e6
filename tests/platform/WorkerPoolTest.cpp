#include "platform/ParallelRuns.h"
#include "platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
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

// The runs of a split cover every index once, also when the split is made
// from within jobs that hold every worker; the first run's failure is the
// one rethrown, after all runs ended.
TEST(ParallelRuns, EveryIndexOnceFromAnyThreadAndTheFirstFailureRethrown)
{
    const auto countAll = [](size_t count) {
        std::vector<std::atomic<int>> seen(count);
        ParallelRuns::Split(count, [&seen](size_t, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                seen[i].fetch_add(1);
            }
        });
        for (const std::atomic<int>& times : seen) {
            if (times.load() != 1) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(countAll(1));
    EXPECT_TRUE(countAll(1000));

    // Every worker of the pool splits again while the others do the same.
    WorkerPool& pool = WorkerPool::Shared();
    std::vector<WorkerPool::JobHandle> jobs;
    std::atomic<int> good{0};
    for (int i = 0; i < pool.Workers() + 2; ++i) {
        jobs.push_back(pool.Submit([&] { good.fetch_add(countAll(5000) ? 1 : 0); }));
    }
    for (const WorkerPool::JobHandle& job : jobs) {
        job->Join();
    }
    EXPECT_EQ(good.load(), pool.Workers() + 2);

    std::atomic<int> ended{0};
    try {
        ParallelRuns::Split(
            400,
            [&ended](size_t run, size_t, size_t) {
                ended.fetch_add(1);
                if (run == 1 || run == 3) {
                    throw std::runtime_error(run == 1 ? "first" : "third");
                }
            },
            1, 4);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "first");
    }
    EXPECT_EQ(ended.load(), 4);
}
