#pragma once
// Whether the system has a printer to print on. Tests answer in advance instead of asking the
// printing system.

#include <optional>

namespace numiva {

// True when at least one printer is installed.
bool anyPrinterInstalled();

// --- for tests ---
// Answers every later question with answer; std::nullopt asks the printing system again.
void setPrinterInstalledForTests(std::optional<bool> answer);

}  // namespace numiva
