/*
 * Interns a fixed list of window manager atoms on Linux through a display connection that stays
 * open for the process's life; on other platforms the body is empty.
 */
#include "tools/host/WindowManagerAtoms.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

#include <iterator>

void ensureWindowManagerAtoms()
{
#if JUCE_LINUX
    // Static, so the connection opens once and is never closed; without a display the function
    // does nothing.
    static Display* const display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;

    char* names[] = { (char*) "WM_PROTOCOLS", (char*) "WM_TAKE_FOCUS", (char*) "WM_DELETE_WINDOW",
                      (char*) "_NET_WM_PING", (char*) "WM_CHANGE_STATE", (char*) "WM_STATE",
                      (char*) "_NET_WM_WINDOW_TYPE", (char*) "_NET_WM_STATE", (char*) "_NET_WM_STATE_HIDDEN" };
    Atom atoms[std::size (names)];
    XInternAtoms (display, names, (int) std::size (names), False, atoms);
    // Waits until the server has handled the interning, so the atoms exist before JUCE opens a
    // window.
    XSync (display, False);
#endif
}
