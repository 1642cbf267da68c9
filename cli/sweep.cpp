#include "cli/sweep.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/ordered_pool.h"
#include "cli/result_columns.h"
#include "staff/table_output.h"

namespace pension::cli {
namespace {

using batch::MaxJobs;
using batch::RunOrdered;

// Combinations one thread computes at a time: some 100 kB of output.
constexpr std::uint64_t BlockRows = 512;

// One combination's inputs.
struct Combination {
    CalcInputs in;
    std::optional<int> inflation;
};

struct Combinations {
    std::vector<SweepRange> axes;  // outermost first, the variant last when swept
    Combination base;
    bool stopFollowsPension = false;
    std::uint64_t count = 1;

    explicit Combinations(const CliOptions& o) : axes(o.sweeps), base{o.inputs, o.inflation} {
        if (o.allVariants) axes.push_back({InputField::Variant, VariantRange.lo, VariantRange.hi});
        stopFollowsPension =
            !o.stopAgeGiven && std::none_of(axes.begin(), axes.end(), [](const SweepRange& a) {
                return a.field == InputField::StopAge;
            });
        // Each axis includes both of its ends, so 30 to 32 counts 3. With no axes the count stays
        // 1, which gives a single row of the base inputs.
        for (const SweepRange& a : axes) count *= std::uint64_t(a.to - a.from + 1);
    }

    // Whether the rows carry the today's columns.
    bool Today() const {
        return base.inflation || std::any_of(axes.begin(), axes.end(),
                                             [](const SweepRange& a) { return a.field == InputField::Inflation; });
    }

    // The inputs of combination `k`, counting with the last axis fastest.
    Combination At(std::uint64_t k) const {
        Combination c = base;
        for (auto a = axes.rbegin(); a != axes.rend(); ++a) {
            const std::uint64_t size = std::uint64_t(a->to - a->from + 1);
            const int value = a->from + int(k % size);
            // A swept rate is always a chosen one.
            if (a->field != InputField::Inflation) SetInput(c.in, Declared(a->field), value);
            else c.inflation = value;
            k /= size;
        }
        if (stopFollowsPension) c.in.StopAge = c.in.PensionAge;
        return c;
    }
};

struct Block {
    std::uint64_t begin = 0, end = 0;
};

struct Rows {
    staff::CellRows cells;
    std::string bytes;
};

}  // namespace

int RunSweep(const CliOptions& o, std::ostream& out, std::ostream& err, unsigned jobs) {
    const Combinations combinations(o);
    const auto table = staff::MakeTableOutput(o.table, out, err);
    if (!table) return 1;
    staff::CellRows header;
    AddOutputHeader(header, combinations.Today());
    if (!table->Add(header)) return 1;

    std::uint64_t next = 0;
    bool failed = false;
    auto produce = [&](Block& block) {
        if (next == combinations.count) return false;
        block.begin = next;
        next = block.end = std::min(combinations.count, next + BlockRows);
        return true;
    };
    // Rows are spelled where they are computed; a workbook takes the cells.
    const staff::TableOutput& format = *table;
    auto compute = [&combinations, &format](const Block& block, Rows& rows) {
        rows.cells.Clear();
        rows.bytes.clear();
        for (std::uint64_t k = block.begin; k < block.end; ++k) {
            const Combination c = combinations.At(k);
            AddCalculationRow(rows.cells, c.in, c.inflation);
        }
        format.Encode(rows.cells, rows.bytes);
    };
    // A block's rows are written as they are: copying them together costs more
    // than the writes.
    auto deliver = [&](const Rows& rows) {
        failed = !table->Add(rows.cells, rows.bytes);
        return !failed;
    };
    jobs = std::clamp(jobs, 1u, MaxJobs);
    RunOrdered<Block, Rows>(jobs, 2 * jobs, produce, compute, deliver);
    return failed || !table->Finish() ? 1 : 0;
}

}  // namespace pension::cli
