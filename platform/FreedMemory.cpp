#include "platform/FreedMemory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepLittleFreedMemory()
{
#if defined(__GLIBC__)
    // glibc's own default, held there: left to itself it raises it to twice
    // the largest mapped block freed so far, up to 64 MiB, and keeps that much
    // at the top of every heap. Setting it also holds blocks of more than
    // 128 KiB to mappings of their own, given back as they are freed.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
