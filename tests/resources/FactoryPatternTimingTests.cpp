// The factory patterns as composed in their text sources: every stroke inside its
// pattern, and no two strokes of a pattern so close that they sound as one.
#include "engine/state/FactoryPatternLibrary.h"
#include "engine/state/SlotFile.h"
#include "resources/ResourceTable.h"
#include "tools/content/PatternSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Half the finest editing grid; only a stroke written as a flam may come closer to the next.
constexpr double minimumStrokeGap = 1.0 / 64.0;

std::vector<PatternSource> factoryPatternSources()
{
    auto files = juce::File (RUMLO_PATTERN_SOURCES_DIR).findChildFiles (juce::File::findFiles, false, "*.txt");
    files.sort();
    std::vector<PatternSource> sources;
    for (const auto& file : files)
    {
        juce::String error;
        EXPECT_TRUE (parsePatternSources (file, sources, error)) << error;
    }
    return sources;
}

struct Stroke
{
    double time; // step + offset, as the compiled pattern holds it
    bool flam;
};
} // namespace

TEST (FactoryPatterns, StrokesLieInsideTheirPatternAndApartUnlessWrittenAsFlams)
{
    const auto sources = factoryPatternSources();
    ASSERT_EQ ((int) sources.size(), FactoryPatternLibrary::numPatterns);

    for (const auto& source : sources)
    {
        SCOPED_TRACE (source.where + " " + source.displayName);

        // What is checked here is what ships.
        SEQPatternData pattern;
        source.fillPattern (pattern);
        const auto compiled = SlotFile::fromPattern (source.slotParameters, pattern).write();
        int size = 0;
        const char* embedded = findResource ((source.name + "_rumloslot").toRawUTF8(), size);
        ASSERT_NE (embedded, nullptr);
        EXPECT_TRUE (compiled == juce::MemoryBlock (embedded, (size_t) size)) << "the embedded slot file is not its source";

        std::vector<Stroke> strokes;
        for (const auto& event : source.events)
        {
            const auto step = (int) std::floor (event.at);
            const auto offset = offsetWithinStep (event.at);
            EXPECT_TRUE (step >= 0 && step < source.length) << "stroke at " << event.at;
            EXPECT_TRUE (offset >= 0.0f && offset < 1.0f) << "stroke at " << event.at;
            strokes.push_back ({ step + (double) offset, event.flam });
        }
        std::sort (strokes.begin(), strokes.end(), [] (const Stroke& a, const Stroke& b) { return a.time < b.time; });

        // The pattern loops: the last stroke is followed by the first one of the next pass.
        for (size_t i = 0; i < strokes.size(); ++i)
        {
            const auto& next = strokes[(i + 1) % strokes.size()];
            const double gap = next.time - strokes[i].time + (i + 1 == strokes.size() ? source.length : 0);
            EXPECT_GT (gap, 0.0) << "two strokes at " << strokes[i].time;
            if (! strokes[i].flam)
            {
                EXPECT_GE (gap, minimumStrokeGap) << "strokes at " << strokes[i].time << " and " << next.time;
            }
        }
    }
}
