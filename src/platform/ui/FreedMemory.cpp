#include "platform/ui/FreedMemory.h"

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
