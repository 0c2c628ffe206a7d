#pragma once
// How the program's heap keeps the small blocks it frees. Called once at the start, before the
// program allocates much.
void ConfigureProgramHeap();
