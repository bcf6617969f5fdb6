#pragma once

namespace platform {

// Gives what the heap holds free back to the system, so that a program that
// rests for hours keeps only what it uses: freed blocks between live ones
// otherwise stay resident.
void returnFreedMemory();

} // namespace platform
