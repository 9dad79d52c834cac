#pragma once

namespace numiva {

// The forms name Windows fonts (Tahoma, MS Sans Serif, Arial Cyr). Where they are missing, the
// narrow DejaVu Sans Condensed keeps the designed widths best; plain DejaVu Sans is the fallback.
void installFontSubstitutes();

}  // namespace numiva
