#pragma once
// The wait cursor: a count of nested waits; the display shows the wait cursor while it is above 0.
class WaitCursor {
public:
    static void Begin();
    static void End();
    static int Depth();
};

// Shows the wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor() { WaitCursor::Begin(); }
    ~CWaitCursor() { WaitCursor::End(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() {}
};
