// A host restoring states on its own thread while the canvas paints,
// hit-tests and edits: the canvas must never walk an event the restore has freed.
// Runs under AddressSanitizer and ThreadSanitizer too.
#include "engine/patterns/PatternBlob.h"
#include "engine/patterns/SEQPatternData.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/pattern/SEQPattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
juce::MemoryBlock blobWithEvents (int eventsPerStep, float velocity)
{
    SEQPatternData source;
    source.length = 4;
    SEQEventValues values;
    values.velocity = velocity;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < eventsPerStep; ++i)
            source.steps[(size_t) s].insertEvent (values, (float) i / (float) eventsPerStep, source.lock);
    return serializePattern (source);
}
} // namespace

TEST (PatternCanvasThreads, StatesRestoredWhileThePatternIsPaintedAndEdited)
{
    const juce::MemoryBlock blobs[] = { blobWithEvents (12, 103.0f), blobWithEvents (3, 39.0f), blobWithEvents (0, 1.0f) };

    SEQPatternData pattern;
    ASSERT_TRUE (deserializePattern (pattern, blobs[0]));
    SEQPattern canvas (pattern);
    canvas.setBounds (0, 48, 990, 273);
    canvas.moveMode = true; // drags move and re-value
    juce::Image image (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);

    std::atomic<bool> stop { false };
    std::atomic<int> restores { 0 };
    std::thread host ([&] {
        for (int i = 0; ! stop.load(); ++i)
        {
            deserializePattern (pattern, blobs[i % 3]);
            restores.fetch_add (1);
        }
    });

    int hits = 0;
    for (int round = 0; round < 100 || restores.load() < 20; ++round)
    {
        const float x = 15.0f + (float) (round % 97) * 10.0f;
        canvas.mouseMove (kittest::mouseAt (canvas, x, 100.0f));
        {
            juce::Graphics g (image);
            canvas.paint (g);
        }
        if (canvas.findEventAt (x, canvas.hitRadius()).found())
            ++hits;
        canvas.mouseWheelMove (kittest::mouseAt (canvas, x, 100.0f), kittest::wheelBy (round % 2 == 0 ? 1.0f : -1.0f));

        // Edits too: a click creates or selects, a drag moves and re-values,
        // a right-click deletes.
        canvas.mouseDown (kittest::mouseAt (canvas, x, 120.0f));
        canvas.mouseDrag (kittest::mouseAt (canvas, x + 40.0f, 90.0f));
        canvas.mouseUp (kittest::mouseAt (canvas, x + 40.0f, 90.0f));
        canvas.mouseDown (kittest::mouseAt (canvas, x + 40.0f, 120.0f, juce::ModifierKeys::rightButtonModifier));
        canvas.mouseUp (kittest::mouseAt (canvas, x + 40.0f, 120.0f, juce::ModifierKeys::rightButtonModifier));
        if (round > 100000)
            break;
    }

    stop = true;
    host.join();
    EXPECT_GT (hits, 0);
    EXPECT_GE (restores.load(), 20);
}
