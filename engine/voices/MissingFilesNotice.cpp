/*
 * Shows the missing-files message through a presenter kept in a function-local static that starts
 * as presentToUser. ScopedPresenter swaps a replacement in and restores the previous presenter on
 * destruction, so nested replacements must end in reverse order.
 */
#include "engine/voices/MissingFilesNotice.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>

void MissingFilesNotice::show()
{
    // An empty presenter shows nothing.
    if (auto& current = presenter())
        current (title, text);
}

MissingFilesNotice::Presenter& MissingFilesNotice::presenter()
{
    static Presenter current = presentToUser;
    return current;
}

MissingFilesNotice::ScopedPresenter::ScopedPresenter (Presenter replacement)
    : previous (std::exchange (presenter(), std::move (replacement)))
{
}

MissingFilesNotice::ScopedPresenter::~ScopedPresenter()
{
    presenter() = std::move (previous);
}

void MissingFilesNotice::presentToUser (const char* boxTitle, const char* boxText)
{
    const auto* display = std::getenv ("DISPLAY");
    // With no display variable set or no message manager running, the text goes to standard error
    // instead.
    if (display == nullptr || *display == 0 || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
    {
        std::cerr << boxTitle << ": " << boxText << std::endl;
        return;
    }

    // Modal loops are compiled out, so the box is modal to the user but does not block the caller.
    const juce::String titleText (boxTitle), bodyText (boxText);
    // The strings are copied into the lambda because the box appears later, on the message thread.
    juce::MessageManager::callAsync ([titleText, bodyText] {
        juce::NativeMessageBox::showAsync (juce::MessageBoxOptions()
                                               .withIconType (juce::MessageBoxIconType::NoIcon)
                                               .withTitle (titleText)
                                               .withMessage (bodyText)
                                               .withButton ("OK"),
                                           nullptr);
    });
}
