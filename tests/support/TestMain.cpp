/*
 * Runs the registered Google Tests with one global environment that, unless RUMLO_CORE_TESTS_ONLY
 * is set, creates JUCE's GUI initialiser before the first test and destroys it after the last, so
 * every test shares one message manager.
 */
#include <gtest/gtest.h>

#if RUMLO_CORE_TESTS_ONLY
#include <juce_core/juce_core.h>
#else
#include <juce_events/juce_events.h>
#endif

namespace
{
// JUCE's message manager and singletons live for the whole test run.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
#if ! RUMLO_CORE_TESTS_ONLY
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
#endif
    }

    void TearDown() override
    {
#if ! RUMLO_CORE_TESTS_ONLY
        initialiser.reset();
#endif
    }

private:
#if ! RUMLO_CORE_TESTS_ONLY
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
#endif
};
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
