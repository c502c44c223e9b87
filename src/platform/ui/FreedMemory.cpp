#include "platform/ui/FreedMemory.h"

// A C library header first: it tells whether the library is glibc.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace rd {

void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace rd
