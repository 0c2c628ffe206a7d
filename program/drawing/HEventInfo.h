#pragma once
// One stylus, wheel, key or timer event as the view's listeners and operators see it: the point in
// the window's pixels, in window coordinates (-1 to 1, y up) and in the scene's world, with the flags.
#include "outside/plgraphics/Graphics.h"

class HBaseView;

enum class HEventType {
    None,
    LButtonDown,
    LButtonDownAndMove,
    LButtonUp,
    LButtonDblClk,
    MButtonDown,
    MButtonDownAndMove,
    MButtonUp,
    RButtonDown,
    RButtonUp,
    MouseMove,
    MouseWheel,
    KeyDown,
    KeyUp,
    Timer,
};

class HEventInfo {
public:
    static constexpr unsigned kLeftButton = 0x10;
    static constexpr unsigned kMiddleButton = 0x20;
    static constexpr unsigned kRightButton = 0x40;
    static constexpr unsigned kShift = 4;
    static constexpr unsigned kControl = 2;

    explicit HEventInfo(HBaseView* view) : view_(view) {}

    // A stylus event at a pixel of the view's window.
    void SetPoint(HEventType type, int x, int y, unsigned flags);
    void SetMouseWheel(int x, int y, unsigned flags, int delta);
    void SetKey(HEventType type, unsigned key, unsigned flags);
    void SetTimer(float time);

    HEventType GetType() const { return type_; }
    HBaseView* GetView() const { return view_; }
    const plg::Point& GetMouseWindowPos() const { return window_; }
    const plg::Point& GetMouseWorldPos() const { return world_; }
    const plg::Point& GetMousePixelPos() const { return pixel_; }
    unsigned GetFlags() const { return flags_; }
    int GetMouseWheelDelta() const { return wheelDelta_; }
    unsigned GetKey() const { return key_; }
    float GetTime() const { return time_; }

private:
    HBaseView* view_;
    HEventType type_ = HEventType::None;
    plg::Point window_;
    plg::Point world_;
    plg::Point pixel_;
    unsigned flags_ = 0;
    int wheelDelta_ = 0;
    unsigned key_ = 0;
    float time_ = 0;
};
