/*
 * Tests SeqRep, the 152 by 32 thumbnail of a pad's pattern. setData turns step positions into
 * shares of the pattern length and velocities into alphas, setPosition moves a play line, and a
 * press with a release on or inside the bounds reports a click to the delegate. Painting goes to
 * an image whose pixels are read back, to check the column and height at which marks and the line
 * land.
 */
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/slots/SeqRep.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct ClickCounter : SeqRep::Delegate
{
    void seqRepClicked() override { ++clicks; }
    int clicks = 0;
};

// A pad's thumbnail: 152 x 32.
struct ThumbnailFixture : ::testing::Test
{
    ThumbnailFixture()
    {
        thumbnail.setSize (152, 32);
        thumbnail.delegate = &counter;
    }

    // Alpha of the thumbnail's pixel in column x at mid height.
    static float alphaAt (const juce::Image& image, int x) { return image.getPixelAt (x, 16).getFloatAlpha(); }

    ClickCounter counter;
    SeqRep thumbnail;
};
} // namespace

TEST_F (ThumbnailFixture, EventsLieAtTheirShareOfThePatternAsOpaqueAsTheyAreLoud)
{
    // Step 2 offset 0.5 of four steps: 0.625 of the inner width.
    const float positions[] = { 2.5f, 0.0f, 3.75f };
    const float velocities[] = { 127.0f, 64.0f, 1.0f };
    thumbnail.setData (positions, velocities, 3, 4);

    EXPECT_FLOAT_EQ (thumbnail.positions[0], 0.625f);
    EXPECT_FLOAT_EQ (thumbnail.alphas[0], 1.0f);
    EXPECT_NEAR (thumbnail.alphas[1], 0.486f, 0.001f);
    EXPECT_NEAR (thumbnail.alphas[2], 0.2006f, 0.0001f);

    const auto image = kittest::paintToImage (thumbnail);
    // Column 3 plus 0.625 of the inner width of 146 is 3 + 91 = column 94.
    const int x = 3 + (int) (146.0f * 0.625f);
    EXPECT_NEAR (alphaAt (image, x), 1.0f, 0.01f);
    EXPECT_NEAR (alphaAt (image, x + 1), 0.5f, 0.01f);
    EXPECT_NEAR (alphaAt (image, 3), 0.486f, 0.01f);
    EXPECT_EQ (image.getPixelAt (x, 5).getAlpha(), 0); // marks span only the middle 30 %
}

TEST_F (ThumbnailFixture, KeepsAtMostItsCapacity)
{
    std::vector<float> positions (3000, 1.0f), velocities (3000, 100.0f);
    thumbnail.setData (positions.data(), velocities.data(), (int) positions.size(), 16);
    // 3000 events are cut down to the capacity.
    EXPECT_EQ (thumbnail.eventCount, SeqRep::capacity);

    thumbnail.setData (positions.data(), velocities.data(), -5, 0); // nothing, and no division by a zero length
    EXPECT_EQ (thumbnail.eventCount, 0);
}

TEST_F (ThumbnailFixture, PlayLineGlidesBetweenUpdatesAndShowsOnlyWhilePlaying)
{
    struct Tick
    {
        bool playing;
        float x;
        float drawnAt;
    };
    // The third tick repeats 0.2, so the line moves on by the last step, 0.2 − 0.1 = 0.1, to 0.3.
    const Tick ticks[] = {
        { true, 0.1f, 0.1f },
        { true, 0.2f, 0.2f },
        { true, 0.2f, 0.3f },   // no new position: moved on by the last step
        { true, 0.35f, 0.35f },
        { true, 0.05f, 0.05f }, // wrapped: the step backwards is stored as 0
        { true, 0.05f, 0.05f },
        { false, 0.5f, 0.5f },
    };
    for (const auto& t : ticks)
    {
        thumbnail.setPosition (t.playing, t.x);
        EXPECT_FLOAT_EQ (thumbnail.playPosition, t.drawnAt) << t.x;
    }

    auto lineColumns = [this]
    {
        const auto image = kittest::paintToImage (thumbnail);
        std::vector<int> columns;
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, 4).getAlpha() > 0)
                columns.push_back (x);
        return columns;
    };
    EXPECT_TRUE (lineColumns().empty()) << "stopped: no play line, and an empty pattern draws no marks";

    thumbnail.setPosition (true, 0.25f);
    // 0.25 of the full 152-pixel width is column 38; the play line, unlike the marks, is not
    // placed in the inner 146 pixels from column 3.
    EXPECT_EQ (lineColumns(), std::vector<int> { 38 });
}

TEST_F (ThumbnailFixture, ReleaseInsideOrOnTheEdgesClicks)
{
    // Releases on the edges, at (152, 32) and (0, 0), count; one pixel past the width or above the
    // top does not; the count keeps rising across the cases.
    const struct { float x, y; int clicks; } releases[] = {
        { 10, 10, 1 }, { 152, 32, 2 }, { 0, 0, 3 }, { 153, 10, 3 }, { 10, -1, 3 },
    };
    for (const auto& r : releases)
    {
        thumbnail.mouseDown (kittest::mouseAt (thumbnail, 10, 10));
        thumbnail.mouseUp (kittest::mouseAt (thumbnail, r.x, r.y));
        EXPECT_EQ (counter.clicks, r.clicks) << r.x << "," << r.y;
    }
}
