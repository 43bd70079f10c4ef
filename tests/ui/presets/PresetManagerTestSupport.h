#pragma once

// A preset manager on a temporary content folder: two factory categories, one
// user preset, a provider that records what it applies and a scripted file dialog.

#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/TemporaryContentFolder.h"
#include "ui/presets/PresetManagerController.h"

#include <gtest/gtest.h>

namespace presettest
{
inline juce::MemoryBlock bytes (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// What a preset file holds for a state.
inline juce::MemoryBlock presetImage (const juce::String& state)
{
    auto block = bytes (state);
    PresetFile::addHeader (block);
    return block;
}

inline PMStyle plainStyle()
{
    return { juce::Font(), 16.0f, {}, juce::Colours::white, juce::Colour (0xffd3d3d3), {}, {}, {}, {}, {}, {}, 32.0f,
             32.0f };
}

// The processor's side: its state is a text; a state starting with "BAD" is
// not one it can apply.
class FakeProvider : public PresetManagerController::PresetDataProvider
{
public:
    std::unique_ptr<juce::MemoryBlock> getPresetState() override
    {
        return std::make_unique<juce::MemoryBlock> (bytes (state));
    }

    bool setPresetState (const void* data, int size) override
    {
        if (! canApplyPresetState (data, size))
            return false;
        state = textOf (data, size);
        ++applyCount;
        return true;
    }

    bool canApplyPresetState (const void* data, int size) override { return ! textOf (data, size).startsWith ("BAD"); }

    static juce::String textOf (const void* data, int size)
    {
        return juce::String (juce::CharPointer_UTF8 (static_cast<const char*> (data)), (size_t) size);
    }

    juce::Component* getEditorComponent() override { return nullptr; }
    juce::Component* getDialogParentComponent() override { return nullptr; }

    juce::String state { "CURRENT" };
    int applyCount = 0;
};

class PresetManagerFixture : public ::testing::Test
{
protected:
    PresetManagerFixture()
    {
        content.write ("Factory Presets/01_Basics/01_Default.rumlopreset", presetImage ("DEFAULT"));
        content.write ("Factory Presets/01_Basics/02_Bright.rumlopreset", presetImage ("BRIGHT"));
        content.write ("Factory Presets/02_Latin/01_Salsa.rumlopreset", presetImage ("SALSA"));
        content.write ("User Presets/Mine.rumlopreset", presetImage ("MINE"));
        library = std::make_unique<PresetLibrary>();
        library->selectByName ("Basics", "Default");
        build();
    }

    void build()
    {
        controller = std::make_unique<PresetManagerController> (library.get(), &editor, &provider, plainStyle(),
                                                                 std::make_unique<ScriptedFileDialog> (script));
        editor.setSize (1024, 488);
        view().setBounds (655, 40, 370, 335);
        view().revealButton.setBounds (0, 0, 226, 31);
        controller->refresh();
    }

    PresetManagerView& view() { return controller->getView(); }
    juce::File userFile (const juce::String& name) const { return content.getRoot().getChildFile ("User Presets/" + name + ".rumlopreset"); }

    // Clicks the row showing `name` in a list; false when no row shows it.
    static bool clickRow (PMList& list, const juce::String& name)
    {
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItem (i)->getText() == name)
            {
                kittest::click (*list.getItem (i), 10, 10);
                return true;
            }
        return false;
    }

    static juce::StringArray rowNames (PMList& list)
    {
        juce::StringArray names;
        for (int i = 0; i < list.getNumItems(); ++i)
            names.add (list.getItem (i)->getText());
        return names;
    }

    // The text of the highlighted row, empty when none is.
    static juce::String selectedRow (PMList& list)
    {
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItem (i)->isSelected())
                return list.getItem (i)->getText();
        return {};
    }

    TemporaryContentFolder content;
    std::unique_ptr<PresetLibrary> library;
    FakeProvider provider;
    std::shared_ptr<DialogScript> script = std::make_shared<DialogScript>();
    juce::Component editor;
    std::unique_ptr<PresetManagerController> controller;
};
} // namespace presettest
