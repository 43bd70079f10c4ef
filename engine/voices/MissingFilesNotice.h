#pragma once

#include <functional>

// The one message the user sees: sample content could not be found or read.
// Shown through a replaceable presenter so tests can count it.
class MissingFilesNotice
{
public:
    static constexpr const char* title = "Rumlo: Missing files";
    static constexpr const char* text =
        "Rumlo couldn't locate necessary external files. Please reinstall Rumlo and restart the software.";

    using Presenter = std::function<void (const char* title, const char* text)>;

    // Tells the user through the current presenter.
    static void show();

    // Replaces the presenter for its lifetime (tests).
    class ScopedPresenter
    {
    public:
        explicit ScopedPresenter (Presenter replacement);
        ~ScopedPresenter();

    private:
        Presenter previous;
    };

private:
    // A message box where a display exists, one line on standard error without one.
    static void presentToUser (const char* title, const char* text);
    static Presenter& presenter();
};
