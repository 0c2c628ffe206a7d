#pragma once
// What the tests and fuzz targets reach inside the driver base: the data lock, and the pending
// command and radio type that a reply parser judges a message against.
#include "program/gnss/framework/G2Base.h"

#include <algorithm>
#include <cstring>
#include <mutex>

class G2BaseTestAccess {
public:
    static std::timed_mutex& DataLock(G2Base& driver) { return driver.dataLock_; }
    // As SendAndWait leaves it while the reply is awaited.
    static void SetPending(G2Base& driver, const void* command, int length) {
        length = std::clamp(length, 0, G2Base::kCommandSize - 1);
        std::memset(driver.pending_, 0, sizeof driver.pending_);
        if (length > 0) std::memcpy(driver.pending_, command, size_t(length));
        driver.pendingLength_ = length;
    }
    static void SetRadioType(G2Base& driver, int type) { driver.currentRadioType_ = type; }
    static void SetModemFlags(G2Base& driver, int sourcetable, int caster) {
        driver.sourcetableFlag_ = sourcetable;
        driver.ntripConnectFlag_ = caster;
    }
};
