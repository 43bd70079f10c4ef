#include "engine/patterns/SEQPatternData.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/pattern/SEQPlayhead.h"

#include <gtest/gtest.h>

TEST (Playhead, ShowsTheHeardPosition)
{
    // At 120 bpm what is heard lies 0.3674 beats behind the read position.
    const double lookAhead = 120.0 / 60.0 * 0.1837;

    struct Case { int length; double position; double lookAheadBeats; double fraction; };
    const Case cases[] = {
        { 4, 0.3674, lookAhead, 0.0 },
        { 4, 2.3674, lookAhead, 0.5 },
        { 4, 0.0, lookAhead, (4.0 - 0.3674) / 4.0 },
        { 1, 0.25, 0.0, 0.25 },
        // A short pattern at a high tempo looks further ahead than its length.
        { 1, 0.1, 300.0 / 60.0 * 0.1837, 0.1815 },
        { 1, 0.0, 2.5, 0.5 },
        // Stored nonsense stays inside the pattern.
        { 0, 0.5, 0.0, 0.5 },
        { 4, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.length << " steps at " << c.position << " ahead " << c.lookAheadBeats);
        const double f = SEQPlayhead::heardFraction (c.length, c.position, c.lookAheadBeats);
        EXPECT_NEAR (f, c.fraction, 1.0e-4);
        EXPECT_GE (f, 0.0);
        EXPECT_LT (f, 1.0);
    }
}

TEST (Playhead, BarOnlyWhilePlayingAndRepaintsOnlyWhenItMoves)
{
    SEQPatternData pattern;
    pattern.tempo = 120.0f;
    pattern.position = 2.3674;

    SEQPlayhead playhead (pattern);
    playhead.setBounds (0, 305, 1024, 2);

    playhead.update();
    EXPECT_FALSE (playhead.playing);
    EXPECT_EQ (kittest::opaqueBounds (kittest::paintToImage (playhead)), juce::Rectangle<int>());

    pattern.playing = true;
    EXPECT_TRUE (playhead.update());
    EXPECT_NEAR (playhead.fraction, 0.5f, 1.0e-4f);
    EXPECT_EQ (kittest::opaqueBounds (kittest::paintToImage (playhead)), juce::Rectangle<int> (15, 0, 497, 2));

    // Polled again without a change: no repaint.
    EXPECT_FALSE (playhead.update());
    pattern.position = 2.3675; // less than a pixel further
    EXPECT_FALSE (playhead.update());

    pattern.playing = false; // the note was released: the bar goes
    EXPECT_TRUE (playhead.update());
    EXPECT_EQ (kittest::opaqueBounds (kittest::paintToImage (playhead)), juce::Rectangle<int>());
}
