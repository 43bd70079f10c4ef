#pragma once

// A file dialog for OwnedFileChooser that shows nothing: the test answers it.
// The script outlives the chooser, so a test can answer after the chooser is gone.

#include "ui/kit/OwnedFileChooser.h"

#include <memory>
#include <vector>

struct DialogScript
{
    std::vector<OwnedFileChooser::Request> requests;
    std::function<void (const juce::File&)> pendingChoice;
    std::function<void (bool)> pendingConfirmation;
    juce::File replaceAsked;

    // The user picks a file (juce::File() cancels).
    void choose (const juce::File& file)
    {
        auto done = std::exchange (pendingChoice, nullptr);
        if (done)
            done (file);
    }

    void answerReplace (bool replace)
    {
        auto done = std::exchange (pendingConfirmation, nullptr);
        if (done)
            done (replace);
    }
};

class ScriptedFileDialog : public OwnedFileChooser::Dialog
{
public:
    explicit ScriptedFileDialog (std::shared_ptr<DialogScript> scriptToUse) : script (std::move (scriptToUse)) {}

    void chooseFile (const OwnedFileChooser::Request& request, std::function<void (const juce::File&)> done) override
    {
        script->requests.push_back (request);
        script->pendingChoice = std::move (done);
    }

    void confirmReplace (const OwnedFileChooser::Request&, const juce::File& existing,
                         std::function<void (bool)> done) override
    {
        script->replaceAsked = existing;
        script->pendingConfirmation = std::move (done);
    }

private:
    std::shared_ptr<DialogScript> script;
};
