// The Windows heap gives large freed blocks back by itself; the small ones are compacted here.
#include "system/FreeMemory.h"

#include <malloc.h>

namespace numiva {

void returnFreeMemory()
{
    _heapmin();
}

}  // namespace numiva
