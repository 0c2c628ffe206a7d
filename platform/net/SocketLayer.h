#pragma once
// The socket layer's start and end (the handheld needed both); here they only count users.
class CSocketLayer {
public:
    // Starts the layer for one more user; 1 on success.
    static int Startup();
    // One user less; 1, or 0 when there was no user.
    static int Cleanup();
    static int Users();
};
