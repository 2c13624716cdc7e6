#pragma once
// An index range cut into consecutive runs, one per thread, the calling
// thread taking the first: for work whose items are independent of one
// another, such as the records of a file read or written in bulk, where the
// result must not depend on how it was cut. The threads are started for the
// call and joined before it returns.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace ParallelRuns {

// Threads used when the caller does not say: one per core, at most eight.
inline int DefaultThreads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Calls work(run, begin, end) for `threads` runs covering [0, count) in
// order (0: DefaultThreads()), each on a thread of its own; a range shorter
// than `minimum` is one run on the calling thread. When runs throw, the
// exception of the first of them is rethrown once all have ended.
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
    std::vector<std::thread> workers;
    workers.reserve(runs - 1);
    try {
        for (size_t run = 1; run < runs; ++run) {
            workers.emplace_back(runOne, run);
        }
    } catch (...) {
        // No thread could be started: the runs left are done here.
        for (size_t run = workers.size() + 1; run < runs; ++run) {
            runOne(run);
        }
    }
    runOne(0);
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace ParallelRuns
