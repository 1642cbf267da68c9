/*
 * Builds the batch header and then one CSV line per row, with random values drawn from a single
 * generator.
 */
#include "staff_rows.h"

#include <random>

#include "batch/batch.h"

std::string StaffRowsCsv(int rows) {
    // The fixed seed repeats the same draws on each run; adding or moving a draw changes the rows
    // after it.
    std::mt19937 random(42);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::string csv = std::string(pension::batch::BatchHeader) + "\n";
    for (int i = 0; i < rows; ++i) {
        bool female = pick(0, 1);
        int pensionAge = female ? 55 : 60;
        // Staying below pensionAge keeps the range for stop valid: at 54 it is 55 to 55.
        int age = pick(20, pensionAge - 1);
        // Most staff pay until retirement; some stop a few years early.
        std::string stop = pick(0, 4) ? "" : std::to_string(pick(age + 1, pensionAge));
        std::string rate = pick(0, 1) ? "guaranteed" : std::to_string(pick(3, 12));
        csv += std::to_string(age) + (female ? ",female," : ",male,") + std::to_string(pick(0, 3)) +
               "," + std::to_string(pensionAge) + "," + stop + "," + std::to_string(pick(10, 100)) +
               "," + std::to_string(pick(0, 3) ? 0 : pick(1, 7)) + "," + rate + "\n";
    }
    return csv;
}
