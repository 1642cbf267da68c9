#pragma once
// A progress line for long work, redrawn in place on a terminal.

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "batch/batch.h"

namespace pension::cli {

class Progress final : public batch::BatchWatch {
public:
    using Clock = std::chrono::steady_clock;

    // `total`: the rows expected, 0 when unknown. Draws on `out`, which is a
    // terminal; with `escapes` false it takes no escape codes, and a line is
    // wiped by writing spaces over it.
    Progress(std::ostream& out, long total, bool escapes, Clock::time_point start = Clock::now());

    // One more row done; the line is redrawn at most ten times a second.
    void Row(Clock::time_point now = Clock::now());
    // Wipes the line, so that a message can take its place; the next row draws it again.
    void Clear();
    // The rows are done and `what` follows: the line says so until Finish.
    void Stage(const std::string& what, Clock::time_point now = Clock::now());
    // Draws the line once more as it ends and leaves it; after Stage, as the rows ended.
    void Finish(Clock::time_point now = Clock::now());

    // "1234 of 10000 rows, 512 rows/s, 0:17 left"; without a total "1234 rows, 512 rows/s".
    static std::string Line(long done, long total, double seconds);

    // As a batch's watch.
    void Rows(std::size_t rows) override {
        for (std::size_t i = 0; i < rows; ++i) Row();
    }
    void Telling() override { Clear(); }
    void Packing() override { Stage("writing the workbook"); }
    void Finished() override { Finish(); }

private:
    void Draw(const std::string& line);
    std::string Wipe() const;

    std::ostream& out_;
    bool escapes_;
    std::size_t drawnLength_ = 0;
    long total_, done_ = 0;
    Clock::time_point start_, drawn_;
    std::optional<Clock::time_point> rowsEnded_;  // by Stage
    bool shown_ = false;
};

}  // namespace pension::cli
