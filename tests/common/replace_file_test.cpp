// Writing an output file: complete before it has its name, then linked or
// renamed over the old one, as an unnamed file or, where the file system
// refuses those, under a temporary name; whatever fails leaves the old file
// as it was and nothing behind, and so does a process killed while writing.
#include "common/replace_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/case_names.hpp"
#include "support/x_session.hpp"

namespace replace_file_test {
namespace {

using namespace torvex;

namespace fs = std::filesystem;
using program_e2e::TempFolder;
using test_support::PrintTo;

const std::string NEW_BYTES = "new bytes";

// A file that cannot be opened reads as an empty string, so a missing output fails its comparison
// instead of throwing.
std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line of a test looks at it.
void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool replace(const fs::path& path) { return replace_file(path.string(), NEW_BYTES.data(), NEW_BYTES.size()); }

// Counts the entries directly in the folder, so a temporary file left behind shows as one more
// than expected.
int entries(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// stat follows links, so this is the mode of the target; the mask drops the file type and keeps
// the permission, setuid, setgid and sticky bits.
mode_t mode_of(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Runs FN in a child as a user other than root, where root may write any
// file; the child's status is FN's result.
bool as_another_user(const std::function<bool()>& fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        // A failed change of user ends with status 2, which the parent reads as false, so the
        // check fails rather than run with root's rights.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
        // _exit skips destructors and exit handlers, so the fixture and its folder are torn down
        // in the parent alone.
        _exit(fn() ? 0 : 1);
    }
    int status = 0;
    // The exit status has meaning only after a normal exit; a child killed by a signal counts as
    // false.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class WritingTest : public ::testing::Test {
protected:
    void TearDown() override { allow_unnamed_files(true); }

    fs::path at(const std::string& name) const { return folder.path() / name; }

    // GoogleTest builds a new fixture for each test, so the entry counts start from a folder of
    // the test's own.
    TempFolder folder;
};

// Where the new file is while it is written.
struct FileSystemCase {
    const char* name;
    bool unnamed;  // false: as on a file system that refuses unnamed files
};

class ReplaceFile : public WritingTest, public ::testing::WithParamInterface<FileSystemCase> {
protected:
    void SetUp() override { allow_unnamed_files(GetParam().unnamed); }
};

TEST_P(ReplaceFile, NewFileHoldsTheBytesWithThePermissionsOfAPlainCreate) {
    const mode_t previous = umask(027);
    EXPECT_TRUE(replace(at("out.bin")));
    umask(previous);
    EXPECT_EQ(contents(at("out.bin")), NEW_BYTES);
    EXPECT_EQ(mode_of(at("out.bin")), 0640u);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_P(ReplaceFile, OldFileIsReplacedByANewOneAndKeepsItsPermissions) {
    put(at("out.bin"), "old");
    fs::permissions(at("out.bin"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    struct stat before {};
    stat(at("out.bin").c_str(), &before);
    EXPECT_TRUE(replace(at("out.bin")));
    struct stat after {};
    stat(at("out.bin").c_str(), &after);
    EXPECT_EQ(contents(at("out.bin")), NEW_BYTES);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not renamed over";
    EXPECT_EQ(mode_of(at("out.bin")), 0604u);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_P(ReplaceFile, LinkIsFollowedAndStaysALinkWhetherItsTargetIsRelativeOrAbsolute) {
    fs::create_directory(at("real"));
    for (const fs::path& target : {fs::path("real/target.bin"), at("real/target.bin")}) {
        put(at("real/target.bin"), "old");
        fs::remove(at("link.bin"));
        fs::create_symlink(target, at("link.bin"));
        EXPECT_TRUE(replace(at("link.bin"))) << target;
        EXPECT_TRUE(fs::is_symlink(at("link.bin"))) << target;
        EXPECT_EQ(contents(at("real/target.bin")), NEW_BYTES) << target;
        EXPECT_EQ(entries(at("real")), 1) << target;
        EXPECT_EQ(entries(folder.path()), 2) << target;
    }
}

// The new file is a file of its own: the old one's other names keep it.
TEST_P(ReplaceFile, HardLinkedFileIsReplacedAloneAndItsOtherNameKeepsTheOldBytes) {
    put(at("h1.state"), "old");
    fs::create_hard_link(at("h1.state"), at("h2.state"));
    EXPECT_TRUE(replace(at("h1.state")));
    EXPECT_EQ(contents(at("h1.state")), NEW_BYTES);
    EXPECT_EQ(contents(at("h2.state")), "old");
    EXPECT_EQ(fs::hard_link_count(at("h2.state")), 1u);
}

// The longest name the file system takes, new and then replaced: nothing
// is ever added to the name itself.
TEST_P(ReplaceFile, NameOfTheLongestLengthIsWrittenAndReplaced) {
    const fs::path longest = at(std::string(NAME_MAX, 's'));
    for (const char* attempt : {"new", "replacing"}) {
        EXPECT_TRUE(replace(longest)) << attempt;
        EXPECT_EQ(contents(longest), NEW_BYTES) << attempt;
        EXPECT_EQ(entries(folder.path()), 1) << attempt;
    }
}

// A set-ID bit would hand the old file's owner or group to whatever bytes
// replace it; the sticky bit goes too.
TEST_P(ReplaceFile, ReplacedFileKeepsItsPermissionsButNotItsSetIdOrStickyBits) {
    for (const mode_t old_mode : {04755, 02755, 06755, 01755}) {
        put(at("out.bin"), "old");
        ASSERT_EQ(chmod(at("out.bin").c_str(), old_mode), 0);
        ASSERT_EQ(mode_of(at("out.bin")), old_mode);
        EXPECT_TRUE(replace(at("out.bin")));
        EXPECT_EQ(mode_of(at("out.bin")), 0755u) << std::oct << old_mode;
    }
}

TEST_P(ReplaceFile, DeviceIsWrittenDirectlyAndAFullOneFails) {
    EXPECT_TRUE(replace("/dev/null"));
    EXPECT_FALSE(replace("/dev/full"));
    fs::create_symlink("/dev/full", at("full.png"));
    EXPECT_FALSE(replace(at("full.png")));
    EXPECT_TRUE(fs::is_symlink(at("full.png")));
}

TEST_P(ReplaceFile, FifoWithoutAReaderIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(replace(at("pipe")));
}

TEST_P(ReplaceFile, FolderInPlaceOfTheFileIsRefused) {
    fs::create_directory(at("out.bin"));
    EXPECT_FALSE(replace(at("out.bin")));
    EXPECT_TRUE(fs::is_directory(at("out.bin")));
}

TEST_P(ReplaceFile, ReadOnlyFileIsLeftAsItIs) {
    put(at("out.bin"), "old");
    fs::permissions(at("out.bin"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder.path(), fs::perms::all);
    EXPECT_TRUE(as_another_user([&] { return !replace(at("out.bin")); }));
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_EQ(mode_of(at("out.bin")), 0444u);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_P(ReplaceFile, FolderThatCannotBeWrittenFailsWithNothingBehind) {
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(as_another_user([&] { return !replace(at("out.bin")); }));
    EXPECT_EQ(entries(folder.path()), 0);
}

TEST_P(ReplaceFile, PreparedFileIsInPlaceOnlyOnceCommitted) {
    put(at("out.bin"), "old");
    PendingFile pending;
    ASSERT_TRUE(prepare_file(at("out.bin").string(), NEW_BYTES.data(), NEW_BYTES.size(), pending));
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_TRUE(commit_file(pending));
    EXPECT_EQ(contents(at("out.bin")), NEW_BYTES);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_P(ReplaceFile, DiscardedFileLeavesTheOldOneAndNothingElse) {
    put(at("out.bin"), "old");
    PendingFile pending;
    ASSERT_TRUE(prepare_file(at("out.bin").string(), NEW_BYTES.data(), NEW_BYTES.size(), pending));
    discard_file(pending);
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_P(ReplaceFile, StreamedFileIsInPlaceOnlyOnceClosed) {
    put(at("trace.txt"), "old");
    StreamedFile streamed;
    ASSERT_TRUE(open_streamed_file(at("trace.txt").string(), streamed));
    std::fputs(NEW_BYTES.c_str(), streamed.file);
    std::fflush(streamed.file);
    EXPECT_EQ(contents(at("trace.txt")), "old");
    EXPECT_TRUE(close_streamed_file(streamed));
    EXPECT_EQ(contents(at("trace.txt")), NEW_BYTES);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_P(ReplaceFile, StreamedFileIntoAFullDeviceFailsAtTheClose) {
    StreamedFile streamed;
    ASSERT_TRUE(open_streamed_file("/dev/full", streamed));
    std::fputs(NEW_BYTES.c_str(), streamed.file);
    EXPECT_FALSE(close_streamed_file(streamed));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ReplaceFile,
                         ::testing::Values(FileSystemCase{"UnnamedFiles", true},
                                           FileSystemCase{"TemporaryNames", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file begun and not finished, by one of the two ways of writing one.
struct Unfinished {
    PendingFile pending;
    StreamedFile streamed;
};

struct WriterCase {
    const char* name;
    bool (*begin)(const fs::path& path, Unfinished& unfinished);
};

const WriterCase WRITERS[] = {
    {"PreparedFile",
     [](const fs::path& path, Unfinished& unfinished) {
         return prepare_file(path.string(), NEW_BYTES.data(), NEW_BYTES.size(), unfinished.pending);
     }},
    {"StreamedFile",
     [](const fs::path& path, Unfinished& unfinished) {
         return open_streamed_file(path.string(), unfinished.streamed) &&
                std::fputs(NEW_BYTES.c_str(), unfinished.streamed.file) >= 0 &&
                std::fflush(unfinished.streamed.file) == 0;
     }},
};

class UnfinishedFile : public WritingTest, public ::testing::WithParamInterface<WriterCase> {
protected:
    void TearDown() override {
        discard_file(unfinished.pending);
        discard_streamed_file(unfinished.streamed);
        WritingTest::TearDown();
    }

    Unfinished unfinished;
};

// Whether the folder's file system makes unnamed files (an overlay before
// Linux 6.6 does not).
bool takes_unnamed_files(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (descriptor >= 0) close(descriptor);
    return descriptor >= 0;
}

// Killed, the writer runs nothing more; an unnamed file ends with it.
TEST_P(UnfinishedFile, OfAProcessKilledWhileWritingLeavesTheOldFileAndNothingElse) {
    if (!takes_unnamed_files(folder.path())) GTEST_SKIP() << "the temporary folder's file system refuses unnamed files";
    put(at("out.bin"), "old");
    const pid_t pid = fork();
    if (pid == 0) {
        if (GetParam().begin(at("out.bin"), unfinished)) raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the file could not be begun";
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_EQ(entries(folder.path()), 1);
}

// As a lost display does before it ends the process at once.
TEST_P(UnfinishedFile, UnderATemporaryNameIsRemovedWithTheTemporaries) {
    allow_unnamed_files(false);
    put(at("out.bin"), "old");
    ASSERT_TRUE(GetParam().begin(at("out.bin"), unfinished));
    EXPECT_EQ(entries(folder.path()), 2);
    remove_temporaries();
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_EQ(entries(folder.path()), 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, UnfinishedFile, ::testing::ValuesIn(WRITERS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace replace_file_test
