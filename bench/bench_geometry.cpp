// The geometry topics: generating 20 and 1000 questions of each generator at each preset (Easy,
// Medium, Hard) on the calling thread and on the thread pool.
#include "generationloop.h"
#include "manglemeasuregenerator.h"
#include "manglerelationshipsgenerator.h"
#include "mcirclesgenerator.h"
#include "mathfonts.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "mpythagoreangenerator.h"
#include "mquadrilateralsgenerator.h"
#include "msimilarfiguresgenerator.h"
#include "msimpleareasgenerator.h"
#include "msolidsgenerator.h"
#include "mtriangleclassificationsgenerator.h"
#include "questionclasses.h"
#include "randomfunctions.h"
#include "topicclasses.h"
#include "topicbenchmain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace {

enum Preset { Easy, Medium, Hard };

// Multiple choice (every question's choices are measured to fit the page) with a preset applied
// as its button does, then taken by the set.
template <class Set>
void applyGeometryPreset(Set& set, Preset preset)
{
    set.multipleChoice = 1;
    set.settingsToDialog();
    auto* dialog = set.dialog();
    if (preset == Easy)
        dialog->setEasyOptions();
    else if (preset == Medium)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    set.settingsFromDialog();
    set.setStartNumber(1);
}

// counts holds, per preset, the set sizes the preset has room for (a set refuses repeated
// questions, so a preset with few distinct questions is timed at what it can hold).
template <class Set>
void registerGeometryGenerator(const char* name, const std::initializer_list<int> (&counts)[3])
{
    static const char* const presetNames[] = {"Easy", "Medium", "Hard"};
    for (Preset preset : {Easy, Medium, Hard}) {
        for (bool threaded : {false, true}) {
            const std::string label = std::string("BM_") + name + "/" + presetNames[preset]
                                      + (threaded ? "/OnThePool" : "/Synchronously");
            auto* bench = benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
                benchmarkGeneration<Set>(state, threaded, [=](Set& set) { applyGeometryPreset(set, preset); });
            });
            for (int count : counts[preset])
                bench->Arg(count);
            bench->Unit(benchmark::kMillisecond);
            if (threaded)
                bench->UseRealTime()->MeasureProcessCPUTime();
        }
    }
}

// Figure retries per question of a preset: scalene redraws and label-overlap rebuilds of the
// triangles, side redraws of the Pythagorean topic, over 200 questions made on the set itself.
template <class Set, class Retries>
void registerGeometryRetries(const char* name, Retries retries)
{
    static const char* const presetNames[] = {"Easy", "Medium", "Hard"};
    for (Preset preset : {Easy, Medium, Hard}) {
        const std::string label = std::string("BM_") + name + "Retries/" + presetNames[preset];
        benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
            Set set;
            applyGeometryPreset(set, preset);
            threadSrand(1);
            double first = 0;
            double second = 0;
            int made = 0;
            for (auto _ : state) {
                for (int i = 0; i < 200; ++i) {
                    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
                    if (!q) {
                        state.SkipWithError("no question");
                        return;
                    }
                    ++made;
                    const auto [a, b] = retries(set);
                    first += a;
                    second += b;
                }
            }
            state.counters["retries1PerQuestion"] = made ? first / made : 0;
            state.counters["retries2PerQuestion"] = made ? second / made : 0;
        })->Unit(benchmark::kMillisecond);
    }
}

// Solids at one size index (all kinds, naming), 20 and 1000 questions, on the calling thread and on
// the pool.
void registerSolidsSize(int sizeIndex)
{
    for (bool threaded : {false, true}) {
        const std::string label = std::string("BM_Solids/Size") + std::to_string(sizeIndex)
                                  + (threaded ? "/OnThePool" : "/Synchronously");
        auto* bench = benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
            benchmarkGeneration<MSolidsGenerator>(state, threaded, [=](MSolidsGenerator& set) {
                set.multipleChoice = 1;
                set.sizeIndex = sizeIndex;
                set.settingsToDialog();
                set.setStartNumber(1);
            });
        });
        bench->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);
        if (threaded)
            bench->UseRealTime()->MeasureProcessCPUTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    // A question is known by its kind and angle: Easy has 18 angles (multiples of 10 up to 180),
    // Medium 84 (even angles from 14), Hard 166 (whole degrees from 15).
    registerGeometryGenerator<MAngleMeasureGenerator>("AngleMeasure", {{18}, {20, 84}, {20, 166}});
    registerGeometryGenerator<MMeasuringAnglesGenerator>("MeasuringAngles", {{18}, {20, 84}, {20, 166}});
    registerGeometryGenerator<MAngleRelationshipsGenerator>("AngleRelationships", {{20, 1000}, {20, 1000}, {20, 1000}});
    // Pythagorean Easy holds about 45 distinct questions (two legs up to 10, angles of 15 or more).
    registerGeometryGenerator<MTriangleClassificationsGenerator>("TriangleClassifications",
                                                                 {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MTriangleAngleSumGenerator>("TriangleAngleSum", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MPythagoreanGenerator>("Pythagorean", {{20}, {20, 1000}, {20, 1000}});
    // Areas: every class at each preset (the presets set the kinds, so the subclasses differ only in
    // their class).
    registerGeometryGenerator<MSimpleAreasGenerator>("SimpleAreas", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MAreaTrianglesGenerator>("AreaTriangles", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MAreaSquaresGenerator>("AreaSquares", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MAreaRectanglesGenerator>("AreaRectangles", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MAreaParallelogramsGenerator>("AreaParallelograms",
                                                            {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MAreaTrapezoidsGenerator>("AreaTrapezoids", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MQuadrilateralAreaGenerator>("QuadrilateralArea", {{20, 1000}, {20, 1000}, {20, 1000}});
    // A circle question is known by its radius: Easy has 81 radii (2 to 10 in tenths), Medium 121,
    // Hard 13 (whole radii 2 to 14).
    registerGeometryGenerator<MCirclesGenerator>("Circles", {{20, 60}, {20, 100}, {10}});
    // Solids: the base at sizes 0 and 9, then the base and its twelve subclasses at each preset.
    registerSolidsSize(0);
    registerSolidsSize(9);
    registerGeometryGenerator<MSolidsGenerator>("Solids", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MSurfaceAreaConesGenerator>("SurfaceAreaCones", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MSurfaceAreaCylindersGenerator>("SurfaceAreaCylinders",
                                                              {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MSurfaceAreaPrismsGenerator>("SurfaceAreaPrisms", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MSurfaceAreaPyramidsGenerator>("SurfaceAreaPyramids",
                                                             {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MSurfaceAreaSolidsGenerator>("SurfaceAreaSolids", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MSurfaceAreaSphereGenerator>("SurfaceAreaSphere", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MVolumeConesGenerator>("VolumeCones", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MVolumeCylindersGenerator>("VolumeCylinders", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MVolumePrismsGenerator>("VolumePrisms", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MVolumePyramidsGenerator>("VolumePyramids", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MVolumeSolidsGenerator>("VolumeSolids", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MVolumeSphereGenerator>("VolumeSphere", {{20, 1000}, {20, 1000}, {20, 1000}});
    // retries1: figure builds beyond the first (acceptance tests and label overlaps), retries2: of
    // those, the label-overlap rebuilds.
    registerGeometryRetries<MSolidsGenerator>("Solids", [](auto& set) {
        return std::pair<int, int>(set.figureRetries(), set.overlapRebuilds());
    });
    // retries1: scalene redraws, retries2: label-overlap rebuilds.
    registerGeometryRetries<MTriangleClassificationsGenerator>("TriangleClassifications", [](auto& set) {
        return std::pair<int, int>(set.scaleneRedraws(), set.overlapRebuilds());
    });
    // retries1: side redraws.
    registerGeometryRetries<MPythagoreanGenerator>("Pythagorean", [](auto& set) {
        return std::pair<int, int>(set.sideRedraws(), 0);
    });
    // retries1: triangle redraws.
    registerGeometryRetries<MSimpleAreasGenerator>("SimpleAreas", [](auto& set) {
        return std::pair<int, int>(set.triangleRedraws(), 0);
    });
    // Quadrilaterals and similar figures. Similar figures Easy holds 448 distinct questions
    // (rectangles of sides 1 to 8 times a factor of 2 to 8).
    registerGeometryGenerator<MQuadrilateralsGenerator>("Quadrilaterals", {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MQuadrilateralAngleSumGenerator>("QuadrilateralAngleSum",
                                                               {{20, 1000}, {20, 1000}, {20, 1000}});
    registerGeometryGenerator<MSimilarFiguresGenerator>("SimilarFigures", {{20, 400}, {20, 1000}, {20, 1000}});
    // retries1: general quadrilaterals drawn again, retries2: label-overlap rebuilds.
    registerGeometryRetries<MQuadrilateralsGenerator>("Quadrilaterals", [](auto& set) {
        return std::pair<int, int>(set.shapeRedraws(), set.overlapRebuilds());
    });
    // retries1: small figures drawn again.
    registerGeometryRetries<MSimilarFiguresGenerator>("SimilarFigures", [](auto& set) {
        return std::pair<int, int>(set.figureRedraws(), 0);
    });
    return app.run(argc, argv);
}
