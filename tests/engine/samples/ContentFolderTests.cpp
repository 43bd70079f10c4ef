/*
 * Tests the content folder inside a per-test sandbox whose root is named by an environment
 * variable. Lookups on a missing root create nothing, files are found by relative or absolute
 * path, and listings give one kind of entry sorted by upper-case path. Writes create missing
 * folders, replace files whole, accept names of up to 255 UTF-8 bytes and refuse anything that
 * could leave the root. SetUp points the variable at a root that does not exist yet, and TearDown
 * unsets it and deletes the sandbox, so each test starts empty and any write outside the root
 * shows up in the sandbox listing.
 */
#include "engine/samples/MVContentFolder.h"
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// The length is counted in UTF-8 bytes, not characters, so multi-byte text is copied whole.
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A sandbox folder with the content root inside it (not created), so that
// anything escaping the root shows up beside it.
class ContentFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Unique per process: ctest runs these tests side by side.
        sandbox = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("rumlo-content-test-" + juce::String (getpid()) + "-" + juce::String::toHexString (juce::Random().nextInt64()));
        ASSERT_TRUE (sandbox.createDirectory());
        // The root sits two levels below the sandbox and is not created here, so tests can check
        // that neither it nor its parent appears.
        root = sandbox.getChildFile ("Morvalden").getChildFile ("Rumlo");
        // The overwrite flag is 1, so a value left by an earlier test in the same process is
        // replaced.
        setenv ("RUMLO_CONTENT_DIR", root.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        unsetenv ("RUMLO_CONTENT_DIR");
        // Deleting recursively removes anything a test wrote, inside the root or beside it.
        sandbox.deleteRecursively();
    }

    juce::StringArray sandboxPaths() const
    {
        juce::StringArray paths;
        for (const auto& file : sandbox.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            paths.add (file.getRelativePathFrom (sandbox));
        // A case-sensitive sort gives a fixed order, so the paths can be compared as one joined
        // string.
        paths.sort (false);
        return paths;
    }

    juce::File sandbox, root;
};

TEST_F (ContentFolderTest, MissingRootCreatesNothingAndFindsNothing)
{
    MVContentFolder folder ("Rumlo", rumloAppGroupId);
    juce::File found;

    EXPECT_EQ (folder.getRootFolder(), root);
    // With no root on disk every lookup fails and nothing is created, not even the root's parent.
    EXPECT_FALSE (folder.findInPrimary ("appdata", found));
    EXPECT_EQ (folder.loadFile ("appdata/sounds/Egg.mva"), nullptr);
    EXPECT_TRUE (folder.listFolder (root, juce::File::findFiles, "*").isEmpty());
    EXPECT_FALSE (root.exists());
    EXPECT_FALSE (root.getParentDirectory().exists());
}

TEST_F (ContentFolderTest, EnvironmentReplacesTheMachineWideRoot)
{
    unsetenv ("RUMLO_CONTENT_DIR");
    // An unset variable and an empty one both give the machine-wide default root.
    EXPECT_EQ (MVContentFolder::locateRoot ("Rumlo").getFullPathName(), "/opt/Morvalden/Rumlo");
    setenv ("RUMLO_CONTENT_DIR", "", 1);
    EXPECT_EQ (MVContentFolder::locateRoot ("Rumlo").getFullPathName(), "/opt/Morvalden/Rumlo");
}

TEST_F (ContentFolderTest, FindsFilesAndFoldersByRelativeAndAbsolutePath)
{
    ASSERT_TRUE (root.getChildFile ("appdata/sounds").createDirectory());
    ASSERT_TRUE (root.getChildFile ("appdata/sounds/Egg.mva").replaceWithText ("egg"));
    MVContentFolder folder ("Rumlo", rumloAppGroupId);
    juce::File found;

    EXPECT_TRUE (folder.findInPrimary ("appdata", found));
    EXPECT_TRUE (found.isDirectory());
    // findInSecondary also finds the file under the root given by the variable.
    EXPECT_TRUE (folder.findInSecondary ("appdata/sounds/Egg.mva", found));
    EXPECT_EQ (found, root.getChildFile ("appdata/sounds/Egg.mva"));

    const auto absolute = root.getChildFile ("appdata/sounds/Egg.mva").getFullPathName();
    // An absolute path inside the root loads just as a relative one does.
    auto loaded = folder.loadFile (absolute);
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->toString(), "egg");
    // A folder path loads nothing.
    EXPECT_EQ (folder.loadFile ("appdata"), nullptr);
}

TEST_F (ContentFolderTest, ListsOneKindSortedByUpperCasePath)
{
    ASSERT_TRUE (root.getChildFile ("Presets/Sub").createDirectory());
    for (auto name : { "b.x", "A.x", "_c.x", "9.x", "other.y" })
        ASSERT_TRUE (root.getChildFile ("Presets").getChildFile (name).replaceWithText (name));
    MVContentFolder folder ("Rumlo", rumloAppGroupId);

    juce::StringArray names;
    for (const auto& file : folder.listFolder (root.getChildFile ("Presets"), juce::File::findFiles, "*.x"))
        names.add (file.getFileName());
    // Upper-cased, the names sort as 9 (57) < A (65) < B (66) < _ (95); a case-sensitive sort
    // would put _c.x before b.x. The pattern drops other.y.
    EXPECT_EQ (names.joinIntoString (" "), "9.x A.x b.x _c.x");

    const auto folders = folder.listFolder (root.getChildFile ("Presets"), juce::File::findDirectories, "*");
    // Asking for directories lists only the subfolder and leaves the files out.
    ASSERT_EQ (folders.size(), 1);
    EXPECT_EQ (folders[0].getFileName(), "Sub");
    // Listing a path that is a file yields nothing.
    EXPECT_TRUE (folder.listFolder (root.getChildFile ("Presets/b.x"), juce::File::findFiles, "*").isEmpty());
}

TEST_F (ContentFolderTest, WriteCreatesMissingFoldersAndReplacesFiles)
{
    MVContentFolder folder ("Rumlo", rumloAppGroupId);
    const auto target = root.getChildFile ("User Presets/Mine.rumlopreset");

    // The missing User Presets folder is created by the first write.
    EXPECT_TRUE (folder.writeFile ("User Presets", "Mine.rumlopreset", bytesOf ("first")));
    EXPECT_EQ (target.loadFileAsString(), "first");
    EXPECT_TRUE (folder.writeFile ("User Presets", "Mine.rumlopreset", bytesOf ("second, longer")));
    EXPECT_EQ (target.loadFileAsString(), "second, longer");
    // An empty block is reported as written, but the old contents stay.
    EXPECT_TRUE (folder.writeFile ("User Presets", "Mine.rumlopreset", juce::MemoryBlock()));
    EXPECT_EQ (target.loadFileAsString(), "second, longer");

    // No temporary file is left behind.
    EXPECT_EQ (sandboxPaths().joinIntoString ("|"), "Morvalden|Morvalden/Rumlo|Morvalden/Rumlo/User Presets|Morvalden/Rumlo/User Presets/Mine.rumlopreset");
}

TEST_F (ContentFolderTest, WritesEveryNameThatFitsTheFileSystemAndRefusesLongerOnes)
{
    MVContentFolder folder ("Rumlo", rumloAppGroupId);
    // Builds a name from a number of copies of one UTF-8 character, so name lengths can be set in
    // bytes.
    const auto repeated = [] (const char* utf8, int times) {
        return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (utf8)), times);
    };

    const struct
    {
        juce::String fileName;
        bool fits;
    } cases[] = {
        { repeated ("a", 255), true },
        { repeated ("\xe2\x82\xac", 85), true }, // 85 three-byte characters: 255 bytes
        { repeated ("a", 243) + ".rumlopreset", true },
        { repeated ("a", 256), false },
        { repeated ("\xe2\x82\xac", 86), false },
        { repeated ("a", 244) + ".rumlopreset", false },
    };
    for (const auto& c : cases)
    {
        // 255 bytes fits and 256 does not, whether the name is plain letters, three-byte
        // characters, or letters plus the 12-byte extension.
        SCOPED_TRACE (juce::String ((int) c.fileName.getNumBytesAsUTF8()) + " bytes");
        // isPlainName and writeFile must agree on every name.
        EXPECT_EQ (MVContentFolder::isPlainName (c.fileName), c.fits);
        EXPECT_EQ (folder.writeFile ("User Presets", c.fileName, bytesOf ("data")), c.fits);
        const auto folderEntries = root.getChildFile ("User Presets").findChildFiles (juce::File::findFilesAndDirectories, false, "*");
        // An accepted write leaves exactly one entry and a refused one leaves none, so a refused
        // name leaves no partial or temporary file.
        ASSERT_EQ (folderEntries.size(), c.fits ? 1 : 0) << "nothing else is left in the folder";
        if (c.fits)
        {
            EXPECT_EQ (folderEntries[0].getFileName(), c.fileName);
            EXPECT_EQ (folderEntries[0].loadFileAsString(), "data");
            // Deleting the written file leaves the folder empty for the next case.
            EXPECT_TRUE (folderEntries[0].deleteFile());
        }
    }
}

TEST_F (ContentFolderTest, WriteRefusesAFileWhereAFolderShouldBe)
{
    ASSERT_TRUE (root.createDirectory());
    // A plain file holds the name that the write needs for a folder.
    ASSERT_TRUE (root.getChildFile ("User Presets").replaceWithText ("not a folder"));
    MVContentFolder folder ("Rumlo", rumloAppGroupId);

    ::testing::internal::CaptureStdout();
    EXPECT_FALSE (folder.writeFile ("User Presets", "Mine.rumlopreset", bytesOf ("data")));
    // The refusal is reported on stdout with exactly this text.
    EXPECT_EQ (::testing::internal::GetCapturedStdout(), "Invalid path (pathname is file)\n");
    // The file in the way is not replaced.
    EXPECT_EQ (root.getChildFile ("User Presets").loadFileAsString(), "not a folder");
}

TEST_F (ContentFolderTest, WriteNeverLeavesTheContentFolder)
{
    // The scratch home folder holds only secret, so any write that reached it would add an entry.
    const ScratchHome home;
    ASSERT_TRUE (home.getFolder().getChildFile ("secret").replaceWithText ("home"));
    ASSERT_TRUE (root.createDirectory());
    // victim sits in the sandbox, two levels above the root, where the "../.." attempts point.
    ASSERT_TRUE (sandbox.getChildFile ("victim").replaceWithText ("keep"));
    MVContentFolder folder ("Rumlo", rumloAppGroupId);

    const struct
    {
        const char* relativeFolder;
        const char* fileName;
    } attempts[] = {
        { "..", "victim" },        { "../..", "victim" },       { "User Presets/../..", "victim" },
        { "", "../../victim" },    { "", "/tmp/rumlo-escape" }, { "/tmp", "rumlo-escape" },
        { "User Presets", "" },    { "User Presets", "." },     { "User Presets", ".." },
        { "a//b", "x" },           { "./a", "x" },              { "User Presets", "sub/x" },
        { "User Presets/", "x" },  { "a\\..\\..", "x" },        { "", "" },
        // JUCE reads a leading "~" as a home folder, also in the middle of a join.
        { "~", "x" },              { "~/x", "y" },              { "~root", "x" },
        { "~abcdefghi", "x" },     { "User Presets/~", "x" },   { "", "~abcdefghi.rumlopreset" },
        { "User Presets", "~" },   { "User Presets", "~/secret" },
        { "tab\there", "x" },      { "User Presets", "new\nline" },
    };

    // The attempts cover parent references, absolute paths, empty and dot names, doubled or
    // trailing separators, backslashes, tildes and control characters, and every one must be
    // refused.
    for (const auto& attempt : attempts)
        EXPECT_FALSE (folder.writeFile (attempt.relativeFolder, attempt.fileName, bytesOf ("evil")))
            << attempt.relativeFolder << " + " << attempt.fileName;

    EXPECT_EQ (sandbox.getChildFile ("victim").loadFileAsString(), "keep");
    EXPECT_FALSE (juce::File ("/tmp/rumlo-escape").exists());
    // Not even the User Presets folder appears, so a refused write creates no folders either.
    EXPECT_EQ (sandboxPaths().joinIntoString ("|"), "Morvalden|Morvalden/Rumlo|victim");
    EXPECT_EQ (home.entries().joinIntoString ("|"), "secret");
    EXPECT_EQ (home.getFolder().getChildFile ("secret").loadFileAsString(), "home");

    // Nor does a relative name find or read anything outside it.
    juce::File found;
    // Lookups reject the same kinds of relative names.
    for (auto name : { "~", "~/secret", "../victim", "a//b", "~root" })
        EXPECT_FALSE (folder.findInPrimary (name, found)) << name;
    EXPECT_EQ (folder.loadFile ("~/secret"), nullptr);
}

TEST_F (ContentFolderTest, FailedWriteKeepsTheOldFile)
{
    MVContentFolder folder ("Rumlo", rumloAppGroupId);
    ASSERT_TRUE (folder.writeFile ("User Presets", "Mine.rumlopreset", bytesOf ("old")));

    // A file-size limit makes the write fail even for root.
    rlimit saved {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 64 bytes is well below the 4096-byte block, so the write must fail part way through.
    small.rlim_cur = 64;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);

    juce::MemoryBlock large (4096, true);
    const auto written = folder.writeFile ("User Presets", "Mine.rumlopreset", large);

    // The limit and the handler are restored before any check, so later writes in this process are
    // not cut short.
    setrlimit (RLIMIT_FSIZE, &saved);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_FALSE (written);
    EXPECT_EQ (root.getChildFile ("User Presets/Mine.rumlopreset").loadFileAsString(), "old");
    // A single entry remains, so the failed write left no temporary file behind.
    EXPECT_EQ (root.getChildFile ("User Presets").getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
} // namespace
