/** @file Building the XML tree of a large scenario file against a bare parse of the same bytes. */
#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/game/xml_dom.h"

namespace {

// A political-units file of a large country: regions, districts with attributes, indented
// texts, numbers, an entity now and then and some accented names. About 4 MB.
std::string MakeScenarioText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<political_units>\n";
    int unit = 0;
    for (int region = 0; region < 40; ++region) {
        const std::string r = std::to_string(region);
        text += "  <unit name=\"Region " + r + "\" abbreviation=\"R" + r + "\">\n";
        text += "    <name>Region " + r + " &amp; Islands</name>\n";
        text += "    <political_units>\n";
        for (int district = 0; district < 250; ++district, ++unit) {
            const std::string d = std::to_string(unit);
            text += "      <unit name=\"District " + d + "\" abbreviation=\"D" + d + "\" population=\"" +
                    std::to_string(50000 + unit * 7 % 40000) + "\" eligible_voters=\"" +
                    std::to_string(38000 + unit * 5 % 30000) + "\">\n";
            text += "        <name>Saint-\xC3\x89tienne North " + d + "</name>\n";
            text += "        <seats>1</seats>\n";
            text += "        <issues>\n";
            for (int issue = 0; issue < 3; ++issue) {
                text += "          <issue id=\"issue_" + std::to_string(issue) + "\" position=\"CENTER-LEFT\"" +
                        " weight=\"Inherit\"/>\n";
            }
            text += "        </issues>\n";
            text += "        <races><race type=\"GENERAL\" method=\"FPP\"><date>09/07/2031</date>"
                    "<share>0.45</share></race></races>\n";
            text += "      </unit>\n";
        }
        text += "    </political_units>\n  </unit>\n";
    }
    text += "</political_units>\n";
    return text;
}

const std::string& ScenarioText()
{
    static const std::string text = MakeScenarioText();
    return text;
}

void BareParse(const std::string& text)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    const XML_Status status = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
    XML_ParserFree(parser);
    if (status != XML_STATUS_OK) throw std::runtime_error("the benchmark's text is not well-formed");
}

void BuildTree(const std::string& text)
{
    TXmlDom dom;
    dom.ParseText(text);
    benchmark::DoNotOptimize(dom.Root());
}

void BM_BareExpatParse(benchmark::State& state)
{
    const std::string& text = ScenarioText();
    for (auto _ : state) BareParse(text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BareExpatParse)->Unit(benchmark::kMillisecond);

void BM_XmlDomBuild(benchmark::State& state)
{
    const std::string& text = ScenarioText();
    for (auto _ : state) BuildTree(text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_XmlDomBuild)->Unit(benchmark::kMillisecond);

// Both on the same bytes, each timed on its own (the tree's destruction after its timer), best
// of three per iteration so that neither pays for the other's cache misses. "ratio" is tree
// time over bare time and should stay below 2; "free_ms" is what deleting the tree costs.
void BM_TreeOverBareRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const std::string& text = ScenarioText();
    double bare = 0.0;
    double tree = 0.0;
    double freeing = 0.0;
    for (auto _ : state) {
        double bestBare = 1e9;
        for (int k = 0; k < 3; ++k) {
            const auto t0 = Clock::now();
            BareParse(text);
            bestBare = std::min(bestBare, seconds(t0, Clock::now()));
        }
        double bestTree = 1e9;
        double bestFree = 1e9;
        for (int k = 0; k < 3; ++k) {
            auto dom = std::make_unique<TXmlDom>();
            const auto t0 = Clock::now();
            dom->ParseText(text);
            const auto t1 = Clock::now();
            dom.reset();
            bestTree = std::min(bestTree, seconds(t0, t1));
            bestFree = std::min(bestFree, seconds(t1, Clock::now()));
        }
        bare += bestBare;
        tree += bestTree;
        freeing += bestFree;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1000.0;
    state.counters["tree_ms"] = tree / n * 1000.0;
    state.counters["free_ms"] = freeing / n * 1000.0;
    state.counters["ratio"] = bare > 0.0 ? tree / bare : 0.0;
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_TreeOverBareRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
