// Writing an output file: complete under a temporary name, then renamed over
// the old one; whatever fails leaves the old file as it was and nothing
// behind.
#include "common/replace_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/x_session.hpp"

namespace replace_file_test {
namespace {

namespace fs = std::filesystem;
using program_e2e::TempFolder;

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

class ReplaceFile : public ::testing::Test {
protected:
    fs::path at(const std::string& name) const { return folder.path() / name; }

    // GoogleTest builds a new fixture for each test, so the entry counts start from a folder of
    // the test's own.
    TempFolder folder;
};

TEST_F(ReplaceFile, NewFileHoldsTheBytesWithThePermissionsOfAPlainCreate) {
    // A plain create asks for 0666, and 0666 without the bits of 027 is 0640, the mode expected
    // below.
    const mode_t previous = umask(027);
    EXPECT_TRUE(replace(at("out.bin")));
    // The umask belongs to the whole process, so it is put back before any check and later tests
    // do not inherit it.
    umask(previous);
    EXPECT_EQ(contents(at("out.bin")), NEW_BYTES);
    EXPECT_EQ(mode_of(at("out.bin")), 0640u);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_F(ReplaceFile, OldFileIsReplacedByANewOneAndKeepsItsPermissions) {
    put(at("out.bin"), "old");
    // Mode 0604 is not what a common umask makes of 0666 (022 gives 0644), so finding it
    // afterwards shows that it was carried over from the old file.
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

TEST_F(ReplaceFile, LinkIsFollowedAndStaysALink) {
    fs::create_directory(at("real"));
    put(at("real/target.bin"), "old");
    // A relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real/target.bin", at("link.bin"));
    EXPECT_TRUE(replace(at("link.bin")));
    EXPECT_TRUE(fs::is_symlink(at("link.bin")));
    EXPECT_EQ(contents(at("real/target.bin")), NEW_BYTES);
    // The target's folder is counted, because a temporary file made beside the target would be
    // left there and not beside the link.
    EXPECT_EQ(entries(at("real")), 1);
}

TEST_F(ReplaceFile, DeviceIsWrittenDirectlyAndAFullOneFails) {
    EXPECT_TRUE(replace("/dev/null"));
    // Linux's /dev/full accepts an open but fails each write for lack of space, so the error has
    // to come back from the write itself.
    EXPECT_FALSE(replace("/dev/full"));
    fs::create_symlink("/dev/full", at("full.png"));
    EXPECT_FALSE(replace(at("full.png")));
    // Even a failed write must not have put a plain file where the link was.
    EXPECT_TRUE(fs::is_symlink(at("full.png")));
}

TEST_F(ReplaceFile, FifoWithoutAReaderIsRefusedAtOnce) {
    // A blocking open of a FIFO for writing waits until a reader comes, so a replace that opened
    // it that way would hang here instead of returning false.
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(replace(at("pipe")));
}

TEST_F(ReplaceFile, FolderInPlaceOfTheFileIsRefused) {
    fs::create_directory(at("out.bin"));
    EXPECT_FALSE(replace(at("out.bin")));
    EXPECT_TRUE(fs::is_directory(at("out.bin")));
}

TEST_F(ReplaceFile, ReadOnlyFileIsLeftAsItIs) {
    put(at("out.bin"), "old");
    fs::permissions(at("out.bin"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // With the folder open to everyone, the other user could create and rename files in it. Only
    // the file's own mode 0444 stands in the way, and a rename does not look at that, so replace
    // has to refuse by itself.
    fs::permissions(folder.path(), fs::perms::all);
    EXPECT_TRUE(as_another_user([&] { return !replace(at("out.bin")); }));
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_EQ(mode_of(at("out.bin")), 0444u);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_F(ReplaceFile, FolderThatCannotBeWrittenFailsWithNothingBehind) {
    // Mode 0555 lets the other user list and enter the folder but create nothing in it, not even
    // the temporary file.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(as_another_user([&] { return !replace(at("out.bin")); }));
    EXPECT_EQ(entries(folder.path()), 0);
}

TEST_F(ReplaceFile, PreparedFileIsInPlaceOnlyOnceCommitted) {
    put(at("out.bin"), "old");
    PendingFile pending;
    ASSERT_TRUE(prepare_file(at("out.bin").string(), NEW_BYTES.data(), NEW_BYTES.size(), pending));
    // The new bytes are already written at this point, but under another name; only the commit
    // moves them here.
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_TRUE(commit_file(pending));
    EXPECT_EQ(contents(at("out.bin")), NEW_BYTES);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_F(ReplaceFile, DiscardedFileLeavesTheOldOneAndNothingElse) {
    put(at("out.bin"), "old");
    PendingFile pending;
    ASSERT_TRUE(prepare_file(at("out.bin").string(), NEW_BYTES.data(), NEW_BYTES.size(), pending));
    discard_file(pending);
    EXPECT_EQ(contents(at("out.bin")), "old");
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_F(ReplaceFile, StreamedFileIsInPlaceOnlyOnceClosed) {
    put(at("trace.txt"), "old");
    StreamedFile streamed;
    ASSERT_TRUE(open_streamed_file(at("trace.txt").string(), streamed));
    std::fputs(NEW_BYTES.c_str(), streamed.file);
    // Without the flush the bytes could still sit in the stdio buffer, and the old contents below
    // would prove nothing about where they go.
    std::fflush(streamed.file);
    EXPECT_EQ(contents(at("trace.txt")), "old");
    EXPECT_TRUE(close_streamed_file(streamed));
    EXPECT_EQ(contents(at("trace.txt")), NEW_BYTES);
    EXPECT_EQ(entries(folder.path()), 1);
}

TEST_F(ReplaceFile, StreamedFileIntoAFullDeviceFailsAtTheClose) {
    StreamedFile streamed;
    ASSERT_TRUE(open_streamed_file("/dev/full", streamed));
    // So short a text can stay in the stdio buffer, so the device's error may first appear when
    // the close flushes it; the close has to report it.
    std::fputs(NEW_BYTES.c_str(), streamed.file);
    EXPECT_FALSE(close_streamed_file(streamed));
}

}  // namespace
}  // namespace replace_file_test
