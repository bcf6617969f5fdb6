/*
 * Returns free heap pages through glibc's malloc_trim.
 */
#include "platform/FreedMemory.h"

#include <malloc.h>

namespace platform {

void returnFreedMemory()
{
    // Zero keeps no extra padding at the heap's top.
    malloc_trim(0);
}

} // namespace platform
