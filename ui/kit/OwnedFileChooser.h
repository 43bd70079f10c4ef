#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Asks the user for a file without blocking (the plug-in runs without modal
// loops) and owns the dialog it opens: destroying the chooser closes an open
// dialog, and no result arrives after that.
//
// When saving, a name typed without the expected extension gets it. The
// dialog warned only about the name as typed, so when the extended file
// exists the user is asked once more before it is replaced.
class OwnedFileChooser
{
public:
    // Called with the file chosen; a cancelled dialog calls nothing.
    using ResultCallback = std::function<void (const juce::File& chosen)>;

    struct Request
    {
        juce::String title;
        juce::String extension; // without the dot, e.g. "rumlopreset"
        bool forSaving = false;
    };

    // What talks to the user. The default shows JUCE's native file chooser and
    // an alert window; tests put a scripted one in.
    class Dialog
    {
    public:
        virtual ~Dialog() = default;

        // Reports the file picked, or juce::File() when cancelled.
        virtual void chooseFile (const Request& request, std::function<void (const juce::File&)> done) = 0;

        // Reports whether `existing` may be replaced.
        virtual void confirmReplace (const Request& request, const juce::File& existing,
                                     std::function<void (bool replace)> done) = 0;
    };

    // JUCE's own dialogs: the platform's file chooser, then an alert window when
    // an extended name would replace a file. Both go with this object.
    class NativeDialog : public Dialog
    {
    public:
        ~NativeDialog() override;
        void chooseFile (const Request& request, std::function<void (const juce::File&)> done) override;
        void confirmReplace (const Request& request, const juce::File& existing,
                             std::function<void (bool replace)> done) override;

    private:
        void closeConfirmation();

        std::unique_ptr<juce::FileChooser> chooser;
        // Deleted by JUCE once answered; a box still open is deleted here.
        juce::Component::SafePointer<juce::AlertWindow> confirmation;
    };

    // A null dialog shows JUCE's own.
    explicit OwnedFileChooser (std::unique_ptr<Dialog> dialogToUse = nullptr);
    ~OwnedFileChooser();

    // Each opens a dialog; one still open is dropped first, without a result.
    void chooseFileToOpen (const juce::String& title, const juce::String& extension, ResultCallback onChosen);
    void chooseFileToSave (const juce::String& title, const juce::String& extension, ResultCallback onChosen);

    // True from opening a dialog until its result is delivered or dropped.
    bool isOpen() const noexcept { return open; }

    // `chosen` with ".extension" added, unless it already ends in it.
    static juce::File withExtension (const juce::File& chosen, const juce::String& extension);

private:
    void launch (const Request& request, ResultCallback onChosen);
    void fileChosen (const Request& request, const juce::File& chosen, const ResultCallback& onChosen);
    void finish (const juce::File& chosen, const ResultCallback& onChosen);

    // Wraps a dialog's report so it is dropped once this chooser is gone or
    // has opened another dialog since.
    template <typename Fn>
    auto guarded (Fn body);

    std::unique_ptr<Dialog> dialog;
    std::shared_ptr<int> generation = std::make_shared<int> (0);
    bool open = false;

    JUCE_DECLARE_NON_COPYABLE (OwnedFileChooser)
};
