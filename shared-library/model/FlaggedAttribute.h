/*
 * Pairs a value with a flag telling whether it was set, and generates virtual get, set, has and
 * reset methods over such a pair. One macro works on a single member holding both parts; the other
 * works on a plain member and a separate flag, which the using class must declare and initialise
 * itself, for example hasWidth_ for the name Width. The getters never look at the flag: after
 * setting 5 and resetting, the getter still returns 5 while hasValue reports false. Callers that
 * care about presence must therefore ask hasValue first.
 */
#pragma once
// An attribute held as a value with a presence flag: the setter sets the flag, the reset clears it
// and keeps the value.
template <class T> struct FlaggedAttribute {
    // Value-initialised, so a number starts at 0 and a pointer at null; a getter called before any
    // set returns that. Setting exactly this value still marks the attribute present.
    T value{};
    // Must stay the second member: the generated setter assigns {v, true} by position, so
    // reordering the two would break it.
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

// The same quadruple over a plain member and its flag, which is named has<Name>_.
#define PL_FLAGGED_MEMBER(Name, Type, member)                                                                \
    virtual Type get##Name() const {                                                                         \
        return member;                                                                                       \
    }                                                                                                        \
    virtual void set##Name(Type value) {                                                                     \
        member = value;                                                                                      \
        has##Name##_ = true;                                                                                 \
    }                                                                                                        \
    virtual bool hasValue_##Name() const {                                                                   \
        return has##Name##_;                                                                                 \
    }                                                                                                        \
    virtual void resetValue_##Name() {                                                                       \
        has##Name##_ = false;                                                                                \
    }
