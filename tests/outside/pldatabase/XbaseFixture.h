#pragma once
// A device root in a fresh temporary folder, an engine session and the point-like table the
// tests share.
#include "outside/pldatabase/Codebase.h"
#include "platform/system/DeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class XbaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/xbase-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        DeviceRoot::SetRoot(root_);
        cb.errOpen = 0;
        cb.errFieldName = 0;
    }
    void TearDown() override {
        cb.closeAll();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path host(const std::string& name) const { return root_ / name; }

    // NAME C10, NUM N8.2, NOTE_U W8, FLAG L1, with a unique name tag that hides deleted records.
    Data4 createPoints(const char* path = "\\pts.dbf") {
        static const FIELD4INFO fields[] = {{"NAME", 'C', 10, 0, 0},
                                            {"NUM", 'N', 8, 2, 0},
                                            {"NOTE_U", 'W', 8, 0, 0},
                                            {"FLAG", 'L', 1, 0, 0},
                                            {}};
        static const TAG4INFO tags[] = {{"NAME_TAG", "NAME", ".NOT. DELETED()", r4unique, 0}, {}};
        Data4 d;
        EXPECT_EQ(d.create(cb, path, fields, tags), r4success);
        return d;
    }
    static int add(Data4& d, const char* name, double num) {
        d.appendStart();
        d.blank();
        Field4(d, "NAME").assign(name);
        Field4(d, "NUM").assignDouble(num);
        return d.append();
    }
    static std::string name(Data4& d) {
        std::string s = Field4(d, "NAME").str();
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    Code4 cb;
    std::filesystem::path root_;
};
