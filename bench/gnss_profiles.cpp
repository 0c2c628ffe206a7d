// How long writing and reading the GNSS profiles of "Settings.xml" takes with 100 profiles: the
// profile set's save into a document printed to text, and the text parsed and read back into the
// set, against a bare TinyXML-2 parse and print of the same text in the same run. The whole file
// is rewritten after every editor pass, so both should stay well under 100 ms.
#include "Measure.h"
#include "program/gnss/CGPSConfig.h"

#include <benchmark/benchmark.h>

#include <tinyxml2.h>

namespace {

using measure::median;
using measure::seconds;

constexpr int kProfiles = 100;
constexpr double kLimitTimesBare = 2.0;

void fill(CGPSConfig& set) {
    for (int i = 0; i < kProfiles; ++i) {
        structProfileG2& p = set.CurrentProfile();
        p.antenna.height = 1.5 + i * 0.01;
        p.ntripIPAddress.Set(FormatTextA(std::string_view("caster%d.example.org"), i));
        p.ntripCasterMountpoint.Set("MOUNT");
        set.AddProfile(FormatText(L"Rover %d", i),
                       i % 2 ? structProfileG2::kTypeRover : structProfileG2::kTypeReference);
    }
}

std::string print(const tinyxml2::XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

void BM_GnssProfilesSaveAndLoad(benchmark::State& state) {
    CGPSConfig set;
    fill(set);
    std::string text;
    {
        tinyxml2::XMLDocument document;
        set.Save(document.InsertEndChild(document.NewElement("KSettings"))->ToElement());
        text = print(document);
    }
    CGPSConfig loaded;
    std::vector<double> ours, bare;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            tinyxml2::XMLDocument document;
            set.Save(document.InsertEndChild(document.NewElement("KSettings"))->ToElement());
            benchmark::DoNotOptimize(print(document));
        }
        {
            tinyxml2::XMLDocument document(true, tinyxml2::COLLAPSE_WHITESPACE);
            document.Parse(text.c_str(), text.size());
            loaded.Load(document.FirstChildElement(), 2.2, nullptr);
        }
        ours.push_back(seconds(start));
        state.PauseTiming();
        const auto bareStart = std::chrono::steady_clock::now();
        {
            tinyxml2::XMLDocument document(true, tinyxml2::COLLAPSE_WHITESPACE);
            document.Parse(text.c_str(), text.size());
            benchmark::DoNotOptimize(print(document));
        }
        bare.push_back(seconds(bareStart));
        state.ResumeTiming();
    }
    if (loaded.GetProfileCount() != kProfiles) state.SkipWithError("the profiles did not read back");
    state.counters["profiles"] = loaded.GetProfileCount();
    state.counters["file_kB"] = double(text.size()) / 1024.0;
    state.counters["save_load_ms"] = median(ours) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["x_bare"] = median(ours) / median(bare);
    state.counters["ratio_to_limit"] = median(ours) / median(bare) / kLimitTimesBare;
}
BENCHMARK(BM_GnssProfilesSaveAndLoad)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
