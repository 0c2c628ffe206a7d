/*
 * Lets a test steer the application object through plain public fields: the getter overrides hand
 * back the current value of a field, so a change takes effect at the next call, and the stake
 * manager hook counts its calls. MapModule serves resource texts from a map that it owns.
 */
#pragma once
// A small application with settable hooks for the tests.
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CResourceModule.h"

#include <map>

class MapModule : public CResourceModule {
public:
    explicit MapModule(std::map<UINT, CString> texts) : texts_(std::move(texts)) {}
    // An id without an entry gives nullopt, not an empty text, so a missing string differs from a
    // blank one.
    std::optional<CString> LoadString(UINT id) const override {
        const auto it = texts_.find(id);
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<UINT, CString> texts_;
};

class TestApp : public CQVBaseApp {
public:
    int instantiateCalls = 0;
    double displayScale = 1.0;
    int english = 0;
    UINT product = 0;
    // Not owned here: the test keeps the module alive for as long as the app can hand it out.
    CResourceModule* image = nullptr;

    double GetDisplayScale() const override { return displayScale; }
    int IsLanguageEnglish() const override { return english; }
    UINT GetProductType() override { return product; }
    CResourceModule* GetResourceHandleImage() override { return image; }

protected:
    void InstantiateStakeManager() override {
        ++instantiateCalls;
        m_pStakeManager = reinterpret_cast<StkManagerBase*>(this);
    }
};
