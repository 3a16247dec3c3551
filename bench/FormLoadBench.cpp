// Reading saved forms of 10 000, 100 000 and 1 000 000 elements where the
// scrollbar expects a few: unknown keys, controls of another class, empty
// objects. The reader is linear when the time per element (per_element)
// stays the same from one size to the next.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchBar.h"
#include "forms/FormFile.h"

namespace velmora::bench {

namespace {

const std::string Scrollbar = R"({"class": "Velmora1.ctlScrollbar", "properties": {"Max": 7}})";

std::string Header() { return R"({"format": "velmora-form", "version": 1, )"; }

std::string ManyKeys(int64_t n) {
    std::string keys;
    for (int64_t i = 0; i < n; ++i) keys += "\"K" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    return Header() + R"("controls": [{"class": "Velmora1.ctlScrollbar", "properties": {)" + keys + R"("Max": 7}}]})";
}

std::string ManyControls(int64_t n) {
    std::string controls;
    for (int64_t i = 0; i < n; ++i) controls += R"({"class": "Other", "name": "c)" + std::to_string(i) + "\"}, ";
    return Header() + R"("controls": [)" + controls + Scrollbar + "]}";
}

std::string ManyObjects(int64_t n) {
    std::string objects = "[";
    for (int64_t i = 0; i < n; ++i) objects += i ? ", {}" : "{}";
    return Header() + R"("padding": )" + objects + R"(], "controls": [)" + Scrollbar + "]}";
}

template <std::string (*Make)(int64_t)>
void LoadForm(benchmark::State& state) {
    const int64_t elements = state.range(0);
    const std::string text = Make(elements);
    BenchBar bar(17, 251);
    for (auto _ : state) {
        headless::MemoryPropertyBag bag = headless::ParseForm(text);
        bar.Bar().ReadProperties(bag);
    }
    // Seconds per element, shown with its prefix ("350n" is 350 ns).
    state.counters["per_element"] = benchmark::Counter(
        double(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["file_bytes"] = double(text.size());
}

BENCHMARK(LoadForm<ManyKeys>)->Name("FormFile/load/unknown_keys")->RangeMultiplier(10)->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadForm<ManyControls>)->Name("FormFile/load/controls")->RangeMultiplier(10)->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadForm<ManyObjects>)->Name("FormFile/load/empty_objects")->RangeMultiplier(10)->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace velmora::bench
