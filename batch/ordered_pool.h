#pragma once
// Computing a long sequence of items on several threads while keeping its order
// and holding only a few items at a time.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace pension::batch {

// Runs a sequence of items through three steps:
//   bool produce(Item&)           fills the next item; false when none is left;
//   void compute(Item&, Result&)  works on one item;
//   bool deliver(Result&)         takes the results in the order in which the
//                                 items were produced; false stops the run.
// produce and deliver run on the calling thread only, so they may use its
// streams; compute runs on `threads` worker threads at once (on the calling
// thread alone, with no thread started, when threads <= 1) and must not write
// anything that another item's compute reads or writes.
// At most `window` items are held at a time (produced, not yet delivered), in
// slots that are reused: memory stays flat however long the sequence, and
// produce and compute should overwrite their item and result, not append.
// After deliver returns false, nothing more is produced or delivered and the
// items in flight are dropped. An exception from compute reaches the caller
// when its item's turn to be delivered comes; one from produce or deliver at
// once; either way after the workers have stopped.
// Returns true when every item was delivered, false when deliver stopped.
// The calling thread computes an item itself when no worker has taken it by
// its turn, so the run also completes when no thread could be started.
// With items of a few hundred rows each, the locking costs nothing noticeable.
template <class Item, class Result, class Produce, class Compute, class Deliver>
bool RunOrdered(unsigned threads, std::size_t window, Produce&& produce, Compute&& compute,
                Deliver&& deliver) {
    if (threads <= 1) {
        Item item;
        Result result;
        while (produce(item)) {
            compute(item, result);
            if (!deliver(result)) return false;
        }
        return true;
    }

    struct Slot {
        Item item;
        Result result;
        std::exception_ptr error;
        bool done = false;
    };
    window = std::max<std::size_t>(window, 1);
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable queued, finished;
    // Sequence numbers of items; produced and taken are guarded by the mutex.
    std::size_t produced = 0, taken = 0, delivered = 0;
    bool stopping = false;

    auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            queued.wait(lock, [&] { return stopping || taken < produced; });
            if (stopping) return;
            Slot& slot = slots[taken++ % window];
            lock.unlock();
            try {
                compute(slot.item, slot.result);
            } catch (...) {
                slot.error = std::current_exception();
            }
            lock.lock();
            slot.done = true;
            finished.notify_one();
        }
    };

    std::vector<std::thread> workers;
    struct Stop {
        std::mutex& mutex;
        std::condition_variable& queued;
        bool& stopping;
        std::vector<std::thread>& workers;
        ~Stop() {
            {
                std::lock_guard lock(mutex);
                stopping = true;
            }
            queued.notify_all();
            for (std::thread& t : workers) t.join();
        }
    } stop{mutex, queued, stopping, workers};
    workers.reserve(threads);
    try {
        for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked, perhaps none: the calling thread helps below.
    }

    bool more = true;
    for (;;) {
        while (more && produced - delivered < window) {
            // A slot whose result was delivered belongs to this thread alone.
            if (!produce(slots[produced % window].item)) {
                more = false;
                break;
            }
            {
                std::lock_guard lock(mutex);
                ++produced;
            }
            queued.notify_one();
        }
        if (delivered == produced) return true;
        Slot& slot = slots[delivered++ % window];
        std::unique_lock lock(mutex);
        if (taken < delivered) {
            // No worker has taken the item whose turn it is: compute it here.
            ++taken;
            lock.unlock();
            compute(slot.item, slot.result);
        } else {
            finished.wait(lock, [&] { return slot.done; });
            slot.done = false;
            lock.unlock();
        }
        if (slot.error) std::rethrow_exception(std::exchange(slot.error, nullptr));
        if (!deliver(slot.result)) return false;
    }
}

}  // namespace pension::batch
