#pragma once
// One pass-through exchange on the receiver link: saves the link's inactivity watch, framing mode
// and terminator, switches the watch off and sets the parser mode (and the radio type of a radio
// exchange); the destructor puts all of it back on every exit path, the read delay at 0.
#include "program/gnss/framework/G2Base.h"

class G2Base::PassThrough {
public:
    PassThrough(G2Base& driver, int parserMode, int radioType = 1) : driver_(driver) {
        CGPSSerial& link = driver.Link();
        watch_ = link.GetInactivityNotices();
        mode_ = link.GetMode();
        link.GetTerminator(terminator_);
        link.SetInactivityNotices(0);
        driver.currentRadioType_ = radioType;
        driver.SetParserMode(parserMode);
    }
    ~PassThrough() {
        CGPSSerial& link = driver_.Link();
        driver_.currentRadioType_ = 1;
        driver_.SetParserMode(0);
        link.SetTerminator(terminator_);
        link.SetMode(mode_, 0);
        link.SetInactivityNotices(watch_);
    }
    int SavedWatch() const { return watch_; }
    PassThrough(const PassThrough&) = delete;
    PassThrough& operator=(const PassThrough&) = delete;

    // Framing mode with read delay (ms) and, when given, the terminator, for this exchange only.
    void Frame(int mode, int readDelayMs, const char* terminator = nullptr) {
        driver_.Link().SetMode(mode, readDelayMs);
        if (terminator) driver_.Link().SetTerminator(terminator);
    }

private:
    G2Base& driver_;
    int watch_ = 0;
    int mode_ = 0;
    char terminator_[8] = {};
};
