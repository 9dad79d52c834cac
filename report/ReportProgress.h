#pragma once
// How a long piece of report work (a save, a print) tells how far it has come and learns that the
// user stopped it.

#include <functional>

namespace numiva {

// Called with the steps done so far (0 to total) and the number of steps; returns false when the
// user has stopped the work. An empty function never stops it.
using ReportProgress = std::function<bool(int done, int total)>;

// The outcome of a save or print that can be stopped.
enum class ReportResult { Done, Failed, Cancelled };

inline bool continueWork(const ReportProgress& progress, int done, int total)
{
    return !progress || progress(done, total);
}

}  // namespace numiva
