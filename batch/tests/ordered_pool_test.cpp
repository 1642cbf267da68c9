/*
 * Runs RunOrdered over the squares of 0..count-1 with several thread counts and windows. The three
 * callbacks in Squares share one Sequence, which records what was produced and what was delivered,
 * and each test reads it once the run has returned or thrown. The tests cover the order of
 * results, the bound on items held, an early stop, an exception from compute and an empty input.
 */
#include "batch/ordered_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace pension::batch {
namespace {

// Items whose work takes uneven time, so that later ones often finish first.
void Slow(int n) { std::this_thread::sleep_for(std::chrono::microseconds((n * 7919) % 13 * 5)); }

struct Sequence {
    std::vector<int> delivered;
    std::size_t mostHeld = 0;
    int produced = 0;
    bool complete = false;
};

// Squares 0..count-1; deliver stops after `stopAfter` results, compute throws at `throwAt`.
Sequence& Squares(Sequence& run, unsigned threads, std::size_t window, int count, int stopAfter = -1,
             int throwAt = -1) {
    // An exception skips this assignment, so complete stays false while delivered keeps what
    // arrived before it.
    run.complete = RunOrdered<int, int>(
        threads, window,
        [&](int& item) {
            if (run.produced == count) return false;
            item = run.produced++;
            // Counts the item just taken: 5 produced and 2 delivered make 3 held. Nothing here is
            // locked, so produce and deliver must not run at the same time.
            run.mostHeld = std::max(run.mostHeld, std::size_t(run.produced) - run.delivered.size());
            return true;
        },
        [&](int& item, int& result) {
            Slow(item);
            if (item == throwAt) throw std::runtime_error("item " + std::to_string(item));
            result = item * item;
        },
        [&](int& result) {
            run.delivered.push_back(result);
            // A stopAfter of -1 equals no size, so the run goes on to its end.
            return int(run.delivered.size()) != stopAfter;
        });
    return run;
}

TEST(RunOrdered, DeliversEveryResultInOrderHoldingAtMostTheWindow) {
    for (unsigned threads : {1u, 2u, 4u})
        for (std::size_t window : {1u, 3u, 64u}) {
            Sequence run;
            Squares(run, threads, window, 300);
            EXPECT_TRUE(run.complete);
            ASSERT_EQ(run.delivered.size(), 300u) << threads << " threads, window " << window;
            for (int i = 0; i < 300; ++i) ASSERT_EQ(run.delivered[i], i * i) << i;
            // One thread may hold a single item, even with a window of 64.
            EXPECT_LE(run.mostHeld, threads <= 1 ? 1 : window);
        }
}

TEST(RunOrdered, DeliverStopsTheRunAndLittleMoreIsProduced) {
    for (unsigned threads : {1u, 3u}) {
        Sequence run;
        Squares(run, threads, 8, 1000, 10);
        EXPECT_FALSE(run.complete);
        EXPECT_EQ(run.delivered.size(), 10u);
        // The 10 delivered and at most one full window of 8 beyond them.
        EXPECT_LE(run.produced, 10 + 8);
    }
}

TEST(RunOrdered, AComputeFailureArrivesInItsTurn) {
    for (unsigned threads : {1u, 4u}) {
        Sequence run;
        try {
            Squares(run, threads, 16, 200, -1, 50);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 50");
        }
        EXPECT_EQ(run.delivered.size(), 50u);
    }
}

TEST(RunOrdered, EmptySequenceIsComplete) {
    Sequence run;
    EXPECT_TRUE(Squares(run, 2, 4, 0).complete);
}

}  // namespace
}  // namespace pension::batch
