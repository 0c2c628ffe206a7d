#pragma once
// The GNSS profile tests: an application with the program's texts and a debug-view setting the
// test switches, and a profile set made after it.
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/CGPSConfig.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <gtest/gtest.h>

#include <memory>

class GnssTestApp : public CQVBaseApp {
public:
    int GetViewDebug() override { return viewDebug; }
    int viewDebug = 0;
};

class GnssConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        config = std::make_unique<CGPSConfig>();
    }
    GnssTestApp app;
    std::unique_ptr<CGPSConfig> config;
};

inline CString Text(UINT id) {
    return CString(CLoadStr(id));
}
