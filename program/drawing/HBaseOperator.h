#pragma once
// What the view hands stylus, wheel, key and timer events to while it is installed: camera tools and
// pick tools derive from it. Handlers answer kContinue, kCancelled or kDone.
#include "program/drawing/HMouseListener.h"

class HBaseView;

class HBaseOperator : public HMouseListener {
public:
    static constexpr int kContinue = 0;
    static constexpr int kCancelled = 2;
    static constexpr int kDone = 3;

    HBaseOperator(HBaseView* view, int doRepeat = 0, int doCapture = 1)
        : view_(view), repeat_(doRepeat), capture_(doCapture) {}

    virtual HBaseOperator* Clone() { return new HBaseOperator(view_, repeat_, capture_); }
    virtual const char* GetName() { return "Base Operator"; }
    virtual int OnKeyDown(HEventInfo& event) { return kContinue; }
    virtual int OnKeyUp(HEventInfo& event) { return kContinue; }
    virtual int OnTimer(HEventInfo& event) { return kContinue; }
    // The handler of the event's type.
    int HandleEvent(HEventInfo& event);

    HBaseView* GetView() const { return view_; }
    bool OperatorStarted() const { return started_; }
    void SetOperatorStarted(bool started) { started_ = started; }
    const plg::Point& GetFirstPoint() const { return first_; }
    void SetFirstPoint(const plg::Point& p) { first_ = p; }
    const plg::Point& GetNewPoint() const { return new_; }
    void SetNewPoint(const plg::Point& p) { new_ = p; }
    int GetDoRepeat() const { return repeat_; }
    int GetDoCapture() const { return capture_; }

protected:
    HBaseView* view_;
    bool started_ = false;
    plg::Point first_;
    plg::Point new_;
    int repeat_;
    int capture_;
};
