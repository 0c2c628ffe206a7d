#pragma once
// An optional attribute value: "nothing" until a value is given.

class ValueObject {
public:
    virtual ~ValueObject() = default;
    virtual bool isNothing() const { return nothing_; }
    void setToNothing() { nothing_ = true; }

protected:
    void setSomething() { nothing_ = false; }

private:
    bool nothing_ = true;
};
