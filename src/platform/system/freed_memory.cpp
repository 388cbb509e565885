/*
 * A thin wrapper over glibc's malloc_trim, keeping no padding back.
 */
#include "platform/system/freed_memory.h"

#include <malloc.h>

void ReturnFreedMemory()
{
    malloc_trim(0);
}
