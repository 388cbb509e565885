// Handing memory that the program has freed back to the system.
#pragma once

// Returns the free pages of every allocation arena to the system. A worker
// thread gets an arena of its own, and the pages a decoded picture used
// there stay with the process otherwise, for as long as it runs.
void ReturnFreedMemory();
