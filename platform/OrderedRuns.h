#pragma once
// Work cut into consecutive runs that threads do a few ahead of the caller,
// which takes each run's result in order as soon as that run is done: a
// paint's walk of a drawing, each run drawing a stretch of elements into a
// context of its own, the painting thread handing those to its surface in
// the walk's order. The results are kept in `places` places, reused: run r
// goes to place r % places, once the caller has taken the run before it
// there. Every run made has ended when the call returns.

#include "platform/WorkerPool.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <vector>

namespace OrderedRuns {

// Calls begin(place, run) on the calling thread as run is queued, then
// make(place, run) for runs 0 to count - 1, each as a job of `pool`, and
// take(place, run) on the calling thread for each in order once it is made;
// at most `places` runs are made and not yet taken. Stops after the
// first take that returns false; the runs made beyond it are never taken.
// Returns how many runs were taken with true. A make that throws is thrown
// again, instead of its take, once every run made has ended; so is a take
// that throws. A run no worker has begun when the caller waits for it is
// made on the caller.
template <class Begin, class Make, class Take>
std::size_t Run(WorkerPool& pool, std::size_t count, std::size_t places, Begin&& begin, Make&& make, Take&& take)
{
    places = std::max<std::size_t>(1, std::min(places, count));
    std::vector<WorkerPool::JobHandle> jobs(places);
    std::vector<std::exception_ptr> failures(places);
    auto submit = [&](std::size_t run) {
        const std::size_t slot = run % places;
        failures[slot] = nullptr;
        begin(slot, run);
        auto work = [&make, &failures, slot, run] {
            try {
                make(slot, run);
            } catch (...) {
                failures[slot] = std::current_exception();
            }
        };
        try {
            jobs[slot] = pool.Submit(work);
        } catch (...) {
            // No room for a job: the run is made here.
            jobs[slot] = nullptr;
            work();
        }
    };
    // Every job joined before anything it uses goes, however this ends.
    struct JoinAll {
        std::vector<WorkerPool::JobHandle>& jobs;
        ~JoinAll()
        {
            for (const WorkerPool::JobHandle& job : jobs) {
                if (job) {
                    job->Join();
                }
            }
        }
    } joinAll{jobs};
    for (std::size_t run = 0; run < places; ++run) {
        submit(run);
    }
    for (std::size_t run = 0; run < count; ++run) {
        const std::size_t slot = run % places;
        if (jobs[slot]) {
            jobs[slot]->Join();
            jobs[slot] = nullptr;
        }
        if (failures[slot]) {
            std::rethrow_exception(failures[slot]);
        }
        if (!take(slot, run)) {
            return run;
        }
        if (run + places < count) {
            submit(run + places);
        }
    }
    return count;
}

}  // namespace OrderedRuns
