/*
 * Runs a non-blocking open or save exchange: launch opens the dialog, fileChosen adds the
 * extension when saving and asks again if that names an existing file, and finish delivers at most
 * one file. A shared counter is bumped on each launch and finish, so a wrapped report that no
 * longer matches it is ignored.
 */
#include "ui/kit/OwnedFileChooser.h"

OwnedFileChooser::NativeDialog::~NativeDialog()
{
    // Delete an open box while the chooser's state is still whole.
    closeConfirmation();
    chooser.reset();
}

void OwnedFileChooser::NativeDialog::closeConfirmation()
{
    // The SafePointer reads null once JUCE has deleted an answered box, and deleting null does
    // nothing, so no box open means no effect.
    delete confirmation.getComponent();
}

void OwnedFileChooser::NativeDialog::chooseFile (const Request& request, std::function<void (const juce::File&)> done)
{
    closeConfirmation();
    // Replacing the unique_ptr drops any earlier chooser. The filter is "*." plus the extension,
    // and the last argument asks for the platform's own dialog.
    chooser = std::make_unique<juce::FileChooser> (request.title, juce::File(), "*." + request.extension, true);

    const int flags = juce::FileBrowserComponent::canSelectFiles
                      | (request.forSaving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                                           : juce::FileBrowserComponent::openMode);
    chooser->launchAsync (flags, [done] (const juce::FileChooser& fc) { done (fc.getResult()); });
}

void OwnedFileChooser::NativeDialog::confirmReplace (const Request& request, const juce::File& existing,
                                                     std::function<void (bool)> done)
{
    closeConfirmation();
    auto* box = new juce::AlertWindow (request.title,
                                       "\"" + existing.getFileName() + "\" already exists. Do you want to replace it?",
                                       juce::MessageBoxIconType::WarningIcon);
    box->addButton ("Replace", 1, juce::KeyPress (juce::KeyPress::returnKey));
    box->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    confirmation = box;
    // An alert window only leaves modal state when answered: it stays on
    // screen unless it is deleted then.
    box->enterModalState (true, juce::ModalCallbackFunction::create ([done] (int result) { done (result == 1); }), true);
}

OwnedFileChooser::OwnedFileChooser (std::unique_ptr<Dialog> dialogToUse)
    : dialog (dialogToUse != nullptr ? std::move (dialogToUse) : std::make_unique<NativeDialog>())
{
}

OwnedFileChooser::~OwnedFileChooser()
{
    // Expire every pending report before the dialog goes: closing it may report.
    generation.reset();
    dialog.reset();
}

template <typename Fn>
auto OwnedFileChooser::guarded (Fn body)
{
    // Captures a weak reference and the counter's current value. Example: launch bumps 0 to 1, so
    // reports expect 1; finish bumps it to 2, so a second report from that dialog is dropped.
    return [weak = std::weak_ptr<int> (generation), expected = *generation, body = std::move (body)] (const auto&... args) {
        const auto current = weak.lock();
        if (current != nullptr && *current == expected)
            body (args...);
    };
}

void OwnedFileChooser::chooseFileToOpen (const juce::String& title, const juce::String& extension, ResultCallback onChosen)
{
    launch ({ title, extension, false }, std::move (onChosen));
}

void OwnedFileChooser::chooseFileToSave (const juce::String& title, const juce::String& extension, ResultCallback onChosen)
{
    launch ({ title, extension, true }, std::move (onChosen));
}

void OwnedFileChooser::launch (const Request& request, ResultCallback onChosen)
{
    ++*generation; // whatever the previous dialog still reports is dropped
    open = true;
    dialog->chooseFile (request, guarded ([this, request, onChosen] (const juce::File& chosen) {
                            fileChosen (request, chosen, onChosen);
                        }));
}

void OwnedFileChooser::fileChosen (const Request& request, const juce::File& chosen, const ResultCallback& onChosen)
{
    // A cancel or an open dialog needs no extension handling; finish drops an empty file without
    // calling back.
    if (chosen == juce::File() || ! request.forSaving)
    {
        finish (chosen, onChosen);
        return;
    }

    const auto target = withExtension (chosen, request.extension);
    // The save dialog already warned about an unchanged name, and a new name replaces nothing, so
    // neither case asks.
    if (target == chosen || ! target.exists())
    {
        finish (target, onChosen);
        return;
    }

    // This wrapper is made while the counter still holds the launch's value, so the answer counts
    // unless another dialog opened meanwhile. Declining finishes with an empty file and no
    // callback.
    dialog->confirmReplace (request, target, guarded ([this, target, onChosen] (bool replace) {
                                finish (replace ? target : juce::File(), onChosen);
                            }));
}

void OwnedFileChooser::finish (const juce::File& chosen, const ResultCallback& onChosen)
{
    open = false;
    ++*generation; // one result per dialog
    if (chosen != juce::File() && onChosen)
        onChosen (chosen);
}

juce::File OwnedFileChooser::withExtension (const juce::File& chosen, const juce::String& extension)
{
    const auto suffix = "." + extension;
    // Matching ignores case: "song.RUMLOPRESET" stays as it is, and "song" becomes
    // "song.rumlopreset" in the same folder.
    if (chosen == juce::File() || extension.isEmpty() || chosen.getFileName().endsWithIgnoreCase (suffix))
        return chosen;
    return chosen.getSiblingFile (chosen.getFileName() + suffix);
}
