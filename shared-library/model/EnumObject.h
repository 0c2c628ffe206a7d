#pragma once
// An enumeration attribute value; code 0 ("null") is nothing.

class EnumObject {
public:
    EnumObject() = default;
    EnumObject(int code) : code_(code) {}

    int value() const { return code_; }
    void setValue(int code) { code_ = code; }
    bool isNothing() const { return code_ == 0; }
    void setToNothing() { code_ = 0; }

private:
    int code_ = 0;
};
