// glibc keeps freed memory in its arenas (one per thread that allocated); malloc_trim gives the
// unused pages of all of them back.
#include "system/FreeMemory.h"

#include <malloc.h>

namespace numiva {

void returnFreeMemory()
{
    ::malloc_trim(0);
}

}  // namespace numiva
