// Preset files through the library: a file in "User Presets" is listed exactly
// when it reads as preset data, loads as that data's state, and a state saved
// under a name comes back unchanged.
#include "tests/fuzz/FuzzSupport.h"
#include "presets/PresetLibrary.h"

#include <memory>

namespace
{
struct Rig
{
    Rig() : content ("rumlo-fuzz-presets")
    {
        setenv ("RUMLO_CONTENT_DIR", content.get().getFullPathName().toRawUTF8(), 1);
        userFolder = content.get().getChildFile (PresetLibrary::userFolderName);
        userFolder.createDirectory();
        library = std::make_unique<PresetLibrary>();
        user = library->getUserCategoryIndex();
    }

    fuzzing::ScratchFolder content;
    juce::File userFolder;
    std::unique_ptr<PresetLibrary> library;
    int user = -1;
};

Rig* rig = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static Rig instance;
    rig = &instance;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& library = *rig->library;
    const auto file = rig->userFolder.getChildFile ("Fuzzed.rumlopreset");
    FUZZ_CHECK (file.replaceWithData (data, size));

    const auto expected = PresetFile::extractState (data, size);
    FUZZ_CHECK (library.rescanCategory (rig->user));
    const auto listed = library.getCategories()[rig->user].presets;
    FUZZ_CHECK (listed.size() == (expected ? 1 : 0));
    if (expected)
    {
        const auto loaded = library.loadPresetData (rig->user, 0);
        FUZZ_CHECK (loaded != nullptr && fuzzing::sameBytes (*loaded, *expected));
    }

    // The data as a state, saved and loaded through the library.
    if (size > 0)
    {
        juce::MemoryBlock state (data, size);
        const bool saved = library.savePreset (state, "Saved", rig->user);
        FUZZ_CHECK (saved == ((int64_t) size + (int64_t) PresetFile::headerSize <= PresetFile::maximumSize));
        if (saved)
        {
            const auto current = library.getCurrentPreset();
            FUZZ_CHECK (current.valid && current.name == "Saved");
            const auto loaded = library.loadPresetData (rig->user, current.presetIndex);
            FUZZ_CHECK (loaded != nullptr && fuzzing::sameBytes (*loaded, data, size));
            FUZZ_CHECK (library.deletePreset (rig->user, current.presetIndex));
        }
    }

    file.deleteFile();
    return 0;
}
