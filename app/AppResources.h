#pragma once

namespace numiva {

// Registers the application's pictures (they live in a static library); safe to call repeatedly.
void initAppResources();

}  // namespace numiva
