#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The name field of the Save As box; the box configures it.
class PMTextInput : public juce::TextEditor
{
public:
    using juce::TextEditor::TextEditor;
};
