/*
 * Tests the text encodings, property lists, settings and file replacement, mostly on real files in
 * temporary folders. Damaged input must come back as no value or as the default, and a failed
 * write must be reported and leave the old content in place. Several Settings objects on one path
 * stand for several programs sharing it. The death test writes in child processes, so that their
 * limits and signals do not touch the test program.
 */
#include "engine/io/Files.h"

#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "engine/core/Utf8.h"
#include "engine/io/Base64.h"
#include "engine/io/Settings.h"
#include "tests/support/TempFolder.h"

namespace test {
namespace {

using namespace engine;

TEST(Base64, MatchesTheStandard) {
    // The last case needs its length spelled out, because it ends in a zero byte. Its bits split
    // into 62, 63, 60 and 0, which covers both the plus and the slash.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFB\xFF\0", 3), "+/8A"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
    // Missing padding is accepted, but a foreign character such as a space spoils the whole text.
    EXPECT_EQ(base64::decode("Zm8"), "fo");
    EXPECT_EQ(base64::decode("Z m8"), std::nullopt);
}

TEST(Utf8, ReplacesEveryInvalidByte) {
    // There is one mark for each bad byte, not for each broken sequence: a surrogate's three bytes
    // give three marks.
    const std::pair<std::string, std::string> cases[] = {
        {"aé한😀", "aé한😀"},
        {"\x80z", "\uFFFDz"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},                     // too long a form
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond Unicode
        {"z\xED\x95", "z\uFFFD\uFFFD"},                   // cut short
    };
    for (const auto& [text, repaired] : cases) EXPECT_EQ(utf8::repaired(text), repaired);
}

TEST(PropertyLists, KeepAnyTextAndRefuseDamagedFiles) {
    const TempFolder folder;
    const auto file = folder.path() / "list.plist";
    // Markup in a key and in a value, a lone space and an empty string are what an XML reader or
    // writer could easily garble or drop.
    const PropertyList list{{"<key> & co", "</string>\n한"}, {"blank", " "}, {"empty", ""}};
    ASSERT_TRUE(writePropertyList(file, list));
    EXPECT_EQ(readPropertyList(file), list);

    const std::string whole = files::read(file).value();
    // A file cut in half, an empty one, and sound markup that is no property list.
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string(), std::string("<html/>")}) {
        ASSERT_TRUE(files::replace(file, damaged));
        EXPECT_EQ(readPropertyList(file), std::nullopt);
    }
    EXPECT_EQ(readPropertyList(folder.path()), std::nullopt);
}

TEST(Settings, OutliveTheProgramAndReadAsDefaultsWhenDamaged) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.plist";
    // Each of these objects is gone at the end of its statement, so the next one can know the
    // value only from the file.
    EXPECT_TRUE(Settings(file).setInteger("style", 2));
    EXPECT_TRUE(Settings(file).setString("language", "3rd"));
    EXPECT_EQ(Settings(file).getInteger("style", 1), 2);
    // "3rd" is not read as 3: a text that is not wholly a number gives the default.
    EXPECT_EQ(Settings(file).getInteger("language", 1), 1);

    ASSERT_TRUE(files::replace(file, "<plist><dict><key>style"));
    EXPECT_EQ(Settings(file).getInteger("style", 1), 1);
    // The folder does not exist and is not created, so the change cannot be stored.
    EXPECT_FALSE(Settings(folder.path() / "missing/settings.plist").setInteger("style", 2));
}

// Two windows may share a profile, and each keeps the settings in memory.
TEST(Settings, KeepWhatAnotherProgramOnTheFileHasStoredSince) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.plist";
    // Both are made before anything is stored, so neither has loaded what the other is about to
    // write.
    Settings first(file);
    Settings second(file);
    ASSERT_TRUE(first.setString("language", "ko"));
    ASSERT_TRUE(second.setString("style", "paper"));
    // Must not write back the first object's old view of the file, which would lose the style.
    ASSERT_TRUE(first.setString("email", "ann@example.org"));
    ASSERT_TRUE(second.setString("language", "en"));
    // The first object itself stored "ko" last, yet the file now says "en", so an unchanged value
    // must still be written.
    ASSERT_TRUE(first.setString("language", "ko"));

    const Settings later(file);
    EXPECT_EQ(later.getString("language"), "ko");
    EXPECT_EQ(later.getString("style"), "paper");
    EXPECT_EQ(later.getString("email"), "ann@example.org");
}

// What could not be stored, here while the profile's folder was missing, goes into the file with the next change,
// beside what another program stored in the meantime.
TEST(Settings, StoreWhatCouldNotBeStoredWithTheNextChange) {
    const TempFolder folder;
    const auto file = folder.path() / "profile/settings.plist";
    Settings first(file);
    EXPECT_FALSE(first.setString("language", "ko"));
    EXPECT_EQ(first.getString("language"), "ko") << "for this run";

    std::filesystem::create_directory(file.parent_path());
    ASSERT_TRUE(Settings(file).setString("style", "paper"));
    ASSERT_TRUE(first.setString("email", "ann@example.org"));
    const Settings later(file);
    EXPECT_EQ(later.getString("language"), "ko");
    EXPECT_EQ(later.getString("style"), "paper");
    EXPECT_EQ(later.getString("email"), "ann@example.org");
}

/// Writes in a process whose files cannot grow beyond 100 bytes. Exits with 0 when the failure is reported.
void writeTooMuch(const files::Path& file, sighandler_t atTheLimit) {
    // Without this, the death by signal below could leave a core dump behind.
    const rlimit noCore{0, 0};
    const rlimit smallFiles{100, 100};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &smallFiles);
    // Growing past the limit raises SIGXFSZ. If it is ignored, the write fails with an error, as
    // on a full disk; by default it kills the process in the middle of the write.
    std::signal(SIGXFSZ, atTheLimit);
    // Leaves at once, without running the exit handlers that the child shares with the test
    // program.
    std::_Exit(files::replace(file, std::string(1000, 'n')) ? 1 : 0);
}

TEST(FilesDeathTest, KeepTheOldContentOnAFullDiskAndAfterAKill) {
    const TempFolder folder;
    const auto file = folder.path() / "game";
    ASSERT_TRUE(files::replace(file, "old"));

    EXPECT_EXIT(writeTooMuch(file, SIG_IGN), testing::ExitedWithCode(0), "");
    // After a reported failure no partly written file may remain beside the old one. A killed
    // process cannot tidy up, so after the kill just the content is checked.
    EXPECT_THAT(files::list(folder.path()), testing::ElementsAre(file));
    EXPECT_EXIT(writeTooMuch(file, SIG_DFL), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(files::read(file), "old");
}

} // namespace
} // namespace test
