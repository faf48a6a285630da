// Files by names that no one code page holds: Windows takes them only as UTF-16, which the
// program's UTF-8 names become where files are opened.
#include "app/FileNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "TestFiles.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "raster/PixelCanvas.h"
#include "shell/Game.h"

namespace {

// A file in a folder of the test's own, named in UTF-8.
std::string NameInFolder(const std::filesystem::path& folder, const char* name) {
    return (folder / std::filesystem::u8path(name)).u8string();
}

TEST(FileNames, RecordsScriptsAndPicturesTakeAnyName) {
    const std::filesystem::path folder = TempFile("names");
    std::filesystem::create_directories(folder);
    const std::string record = NameInFolder(folder, "partie-\xC3\xA9t\xC3\xA9-\xCE\xA9.txt");
    const std::string picture = NameInFolder(folder, "vue-\xE6\x88\xA6\xE5\xA0\xB4.png");
    const std::string missing = NameInFolder(folder, "absent-\xCE\xA9.txt");

    auto g = std::make_unique<Game>();
    std::unique_ptr<InputRecorder> recorder = CreateRecord(record, g->Tick, std::cerr);
    ASSERT_TRUE(recorder);
    g->Tick = 5;  // five ticks of a game nobody touched
    ASSERT_TRUE(CloseRecord(*recorder, *g, std::cerr));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(record)));
    EXPECT_TRUE(std::filesystem::exists(FilePath(record)));
    InputScript script;
    std::string error;
    EXPECT_TRUE(LoadInputScript(record, script, error)) << error;

    EXPECT_TRUE(std::make_unique<PixelCanvas>()->WritePng(FilePath(picture)));
    EXPECT_EQ(ReadFile(std::filesystem::u8path(picture)).rfind("\x89PNG", 0), 0u);

    // A refusal names the file as it was given.
    EXPECT_FALSE(LoadInputScript(missing, script, error));
    EXPECT_EQ(error, missing + ": cannot open the input script");
    std::filesystem::remove_all(folder);
}

}  // namespace
