#pragma once

namespace rd {

// Gives the pages of memory freed in large blocks (rows let go, a printout
// closed, the database's sorts) back to the system.
void ReturnFreedMemory();

}  // namespace rd
