#pragma once
// The handheld screens the program is laid out for, for tests that look at a screen at each.
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct Screen {
    int width;
    int height;
    int dpi;
    const char* name;
};

inline constexpr Screen kQuarterVga{240, 320, 96, "240x320"};
inline constexpr Screen kVga{480, 640, 192, "480x640"};
inline constexpr Screen kScreens[] = {kQuarterVga, kVga};

inline void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.name;
}

// Where the screenshot of what at this screen goes: "what-240x320.png".
inline std::filesystem::path ShotPath(const char* what, const Screen& screen) {
    return TestOutputPath((std::string(what) + "-" + screen.name + ".png").c_str());
}

// A fixture of class Base made at each handheld screen (Base takes the Screen in its constructor),
// for screenshots: using MyShot = Shots<MyTest>; TEST_P(MyShot, ...).
template <class Base> class Shots : public Base, public ::testing::WithParamInterface<Screen> {
protected:
    Shots() : Base(GetParam()) {}
};
