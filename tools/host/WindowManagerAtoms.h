#pragma once

// JUCE uses the window manager's atoms (WM_STATE, WM_PROTOCOLS...) on its windows
// without checking that they exist, and a bare X server without a window manager
// (a virtual display in a test) has none: X then rejects the request and ends the
// process. Interning them makes them exist; the connection stays open because the
// server forgets its atoms when its last client leaves. Call it before the first
// window opens; elsewhere than on Linux it does nothing.
void ensureWindowManagerAtoms();
