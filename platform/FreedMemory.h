#pragma once

namespace platform {

// glibc keeps memory freed at the top of each thread's heap for reuse, and
// after decoding large pictures on several threads that is tens of megabytes
// that the program no longer needs. This asks it to hand such memory back
// once more than a little of it is free. Called once, at the start.
void keepLittleFreedMemory();

// Hands the memory still kept free inside the heaps back to the system.
void releaseFreedMemory();

} // namespace platform
