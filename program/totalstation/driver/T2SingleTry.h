#pragma once
// One try only for an exchange whose command the exchange repeats by itself; the record's tries
// come back afterwards.
#include "program/totalstation/driver/T2ModelRecord.h"

class T2SingleTry {
public:
    T2SingleTry(T2ModelRecord& record, bool on) : record_(record), saved_(record.sendTries) {
        if (on) record_.sendTries = 1;
    }
    ~T2SingleTry() { record_.sendTries = saved_; }
    T2SingleTry(const T2SingleTry&) = delete;
    T2SingleTry& operator=(const T2SingleTry&) = delete;

private:
    T2ModelRecord& record_;
    int saved_;
};
