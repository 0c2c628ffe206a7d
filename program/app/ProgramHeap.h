#pragma once
// How the program's heap keeps the blocks it frees and how it grows. Called once at the start,
// before the program allocates much.
void ConfigureProgramHeap();
