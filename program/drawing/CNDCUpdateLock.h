#pragma once
// Holds back map updates for the life of a block: the application reads as not ready while it lives,
// and the outermost lock redraws the map once at its end. Locks nest.
class CNDCUpdateLock {
public:
    CNDCUpdateLock();
    ~CNDCUpdateLock();
    CNDCUpdateLock(const CNDCUpdateLock&) = delete;
    CNDCUpdateLock& operator=(const CNDCUpdateLock&) = delete;

    // Set right after construction when the block's end must not redraw.
    void SetNoFinalUpdate(int on) { noFinalUpdate_ = on; }

private:
    int savedReady_ = 0;
    int noFinalUpdate_ = 0;
};
