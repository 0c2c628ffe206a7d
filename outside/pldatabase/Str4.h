#pragma once
// The engine's 8-bit strings: a fixed-size text that is assigned, padded with blanks or cut.
// Field4 is one; Str4large holds up to 255 characters of its own.
#include "outside/pldatabase/Codes4.h"

class Str4 {
public:
    virtual ~Str4() = default;
    virtual char* ptr() = 0;
    virtual const char* ptr() const = 0;
    virtual unsigned long len() const = 0;
    // Changes the length where the string allows it; 0 or an error.
    virtual int setLen(unsigned long) { return e4parm; }
    // Called after the bytes were changed.
    virtual void changed() {}

    // The text, blank-padded or cut to the length; r4truncated when something was cut.
    int assign(const char* text);
    virtual int assign(const char* text, unsigned long length);
    int assign(const Str4& other) { return assign(other.ptr(), other.len()); }
    // Right-aligned numbers; width -1 is the whole length; '*' fill when they do not fit.
    int assignLong(long value, int width = -1);
    int assignDouble(double value, int width = -1, int decimals = 0);
    void set(int ch);

protected:
    int put(const char* bytes, unsigned long length, char pad);
};

class Str4large : public Str4 {
public:
    static constexpr unsigned long kMaximum = 255;
    Str4large() { buf_[0] = '\0'; }
    explicit Str4large(const char* text);

    char* ptr() override { return buf_; }
    const char* ptr() const override { return buf_; }
    unsigned long len() const override { return len_; }
    int setLen(unsigned long n) override;
    const char* str() const { return buf_; }

private:
    char buf_[kMaximum + 1];
    unsigned long len_ = 0;
};
