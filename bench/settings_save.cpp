// How long saving "Settings.xml" takes with 50 instrument profiles and 100 targets, against a bare
// TinyXML-2 save of the same document in the same run.
#include "Measure.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"

#include <benchmark/benchmark.h>

#include <tinyxml2.h>

namespace {

using measure::median;
using measure::seconds;

constexpr int kProfiles = 50;
constexpr int kTargets = 100;
constexpr double kLimitTimesBare = 2.0;

// Installs itself for its own lifetime and keeps only a reference, so the driver must be declared
// before it and outlive it.
class Services : public CT2Services {
public:
    explicit Services(T2& driver) : driver_(driver) { Install(this); }
    ~Services() override { Install(nullptr); }
    int GetInstType() override { return T2::kInstTotalStation; }
    T2* GetDriver() override { return &driver_; }

private:
    T2& driver_;
};

class Owners : public CSettingsOwnerServices {
public:
    explicit Owners(T2& driver) : driver_(driver) { Install(this); }
    ~Owners() override { Install(nullptr); }
    // The caller owns the new collection. Its concrete type matters: the benchmark casts the
    // settings' target collection back to CTargetCollection to fill it.
    std::unique_ptr<CSettingsCollection> CreateTargetCollection(CSettingsXML* owner) override {
        return std::make_unique<CTargetCollection>(owner);
    }
    // The driver adds its own elements under the root, which is how the profiles added to it
    // become part of the saved document.
    void SaveTotalStation(tinyxml2::XMLElement* root) override { driver_.SaveSettingsElements(root); }

private:
    T2& driver_;
};

// Must run before the first save, since the yardstick document is loaded from the file that save
// writes.
void fill(T2& driver, CTargetCollection& targets) {
    for (int i = 0; i < kProfiles; ++i) {
        driver.AddTsProfile(FormatText(L"Robot %d", i));
        // The profile just added is taken to be the last one, hence count - 1.
        driver.GetTsProfileAt(driver.GetTsProfileCount() - 1)->SetModelCode(0x10001);
    }
    targets.AddBuiltInTargets();
    // Starting at the current count makes the built-in targets part of the 100. The index gives
    // each added target its own name and height, for example 1.5 + 10 × 0.01 = 1.6 for "Prism 10".
    for (int i = targets.GetCount(); i < kTargets; ++i) {
        CTarget target(FormatText(L"Prism %d", i), CTarget::kPrism, CTarget::kUserIcon, 9, 17.5, 0, 0);
        target.SetHeight(1.5 + i * 0.01);
        targets.AddOrMerge(&target);
    }
}

void BM_SettingsSave(benchmark::State& state) {
    // Locals are destroyed in reverse order: the settings go first, then the two installed
    // services, then the driver they refer to, and the folder last.
    measure::BenchFolder folder("pl-bench-settings-");
    T2 driver;
    Services services(driver);
    Owners owners(driver);
    CSettingsXML settings;
    auto* targets = dynamic_cast<CTargetCollection*>(settings.GetTargetCollection());
    fill(driver, *targets);
    // This untimed save creates the file that the bare document is read from; 1 means success.
    if (settings.SaveDefault() != 1) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    tinyxml2::XMLDocument bare;
    const std::string written = (folder.path() / "Settings.xml").string();
    const std::string copy = (folder.path() / "Bare.xml").string();
    // Loaded once, outside the loop, so the yardstick times only TinyXML-2 writing a ready
    // document. It writes to a second file and leaves Settings.xml alone.
    bare.LoadFile(written.c_str());
    std::vector<double> saving, bareSaving;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (settings.SaveDefault() != 1) {
            state.SkipWithError("cannot write the settings file");
            break;
        }
        saving.push_back(seconds(start));
        // The bare save is kept out of the library's time but timed by its own clock, right after
        // the save it is compared with.
        state.PauseTiming();
        const auto bareStart = std::chrono::steady_clock::now();
        bare.SaveFile(copy.c_str());
        bareSaving.push_back(seconds(bareStart));
        state.ResumeTiming();
    }
    // Both counts are read back from the objects, so they show what was really saved even if
    // AddOrMerge merged a target.
    state.counters["profiles"] = driver.GetTsProfileCount();
    state.counters["targets"] = targets->GetCount();
    state.counters["save_ms"] = median(saving) * 1e3;
    state.counters["bare_ms"] = median(bareSaving) * 1e3;
    state.counters["x_bare"] = median(saving) / median(bareSaving);
    // For example, 3 ms against a bare 2 ms gives x_bare 1.5 and a ratio of 0.75.
    state.counters["ratio_to_limit"] = median(saving) / median(bareSaving) / kLimitTimesBare;
}
BENCHMARK(BM_SettingsSave)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
