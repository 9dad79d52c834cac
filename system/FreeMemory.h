#pragma once
// Giving memory back to the system after large work (saving or printing a long report, clearing a
// long list). The C library keeps freed memory for later use; without this the process would go
// on holding what its largest report once took.

namespace numiva {

// Returns the memory the C library holds unused to the system, as far as it can.
void returnFreeMemory();

}  // namespace numiva
