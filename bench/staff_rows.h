#pragma once
// A reproducible staff list as batch CSV, for measuring the batch runner.

#include <string>

std::string StaffRowsCsv(int rows);
