#pragma once
// An index range cut into consecutive runs, the calling thread taking the
// first and the process's worker pool the others: for work whose items are
// independent of one another, such as the records of a file read or
// written in bulk, where the result must not depend on how it was cut.
// Every run has ended when the call returns.

#include "platform/WorkerPool.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace ParallelRuns {

// Runs used when the caller does not say: one per core, at most eight.
inline int DefaultThreads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Calls work(run, begin, end) for `threads` runs covering [0, count) in
// order (0: DefaultThreads()), each as a job of the pool; a range shorter
// than `minimum` is one run on the calling thread. A run no worker has
// taken by the time the caller waits for it runs on the caller, so a call
// from within a pool job never waits for a free worker. When runs throw,
// the exception of the first of them is rethrown once all have ended.
template <class Work>
void Split(size_t count, Work&& work, size_t minimum = 1, int threads = 0)
{
    const size_t wanted = static_cast<size_t>(threads > 0 ? threads : DefaultThreads());
    const size_t runs = count < std::max<size_t>(minimum, 2) ? 1 : std::min(wanted, count);
    if (runs <= 1) {
        work(size_t{0}, size_t{0}, count);
        return;
    }
    std::vector<std::exception_ptr> failures(runs);
    auto runOne = [&](size_t run) {
        const size_t begin = count * run / runs;
        const size_t end = count * (run + 1) / runs;
        try {
            work(run, begin, end);
        } catch (...) {
            failures[run] = std::current_exception();
        }
    };
    std::vector<WorkerPool::JobHandle> jobs;
    size_t submitted = 1;
    try {
        jobs.reserve(runs - 1);
        WorkerPool& pool = WorkerPool::Shared();
        for (; submitted < runs; ++submitted) {
            jobs.push_back(pool.Submit([&runOne, submitted] { runOne(submitted); }));
        }
    } catch (...) {
        // No room for a job: the runs left are done here.
    }
    runOne(0);
    for (size_t run = submitted; run < runs; ++run) {
        runOne(run);
    }
    for (const WorkerPool::JobHandle& job : jobs) {
        job->Join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace ParallelRuns
