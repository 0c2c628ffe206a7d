#pragma once
// The driver's services as a test sets them: the instrument type, and the configuration pages and
// the target manager answered and recorded.
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/T2.h"

#include <functional>
#include <string>
#include <vector>

class FakeT2Services : public CT2Services {
public:
    FakeT2Services() { Install(this); }
    ~FakeT2Services() override { Install(nullptr); }
    int GetInstType() override { return instType; }
    int RunMakeModelPage(CWnd*) override { return page("make", makeModel); }
    int RunEdmPage(CWnd*) override { return page("edm", nullptr); }
    int RunTolerancePage(CWnd*) override { return page("tolerance", nullptr); }
    int RunSearchPage(CWnd*) override { return page("search", nullptr); }
    int RunTargetManager(CWnd*) override { return page("targets", nullptr) ? targetsAnswer : 0; }
    void ApplyCurrentTarget() override { pages.push_back("apply target"); }

    int instType = T2::kInstTotalStation;
    int targetsAnswer = 0;
    // Runs inside the make and model page.
    std::function<void()> makeModel;
    std::vector<std::string> pages;

private:
    int page(const char* name, const std::function<void()>& run) {
        pages.push_back(name);
        if (run) run();
        return 1;
    }
};

// A driver whose link answers as the test says.
class LinkedT2 : public T2 {
public:
    int IsLinkAlive() override { return linkAlive; }
    int linkAlive = 0;
};
