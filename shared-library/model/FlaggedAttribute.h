#pragma once
// An attribute held as a value with a presence flag: the setter sets the flag, the reset clears it
// and keeps the value.
template <class T> struct FlaggedAttribute {
    T value{};
    bool has = false;
};

// The accessor quadruple of a flagged attribute member, as virtual operations.
#define PL_FLAGGED_ATTRIBUTE(Name, Type, ArgType, member)                                                    \
    virtual Type get##Name() const {                                                                         \
        return member.value;                                                                                 \
    }                                                                                                        \
    virtual void set##Name(ArgType v) {                                                                      \
        member = {v, true};                                                                                  \
    }                                                                                                        \
    virtual bool hasValue_##Name() const {                                                                   \
        return member.has;                                                                                   \
    }                                                                                                        \
    virtual void resetValue_##Name() {                                                                       \
        member.has = false;                                                                                  \
    }
