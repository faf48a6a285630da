#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestFiles.h"
#include "app/ScreenshotName.h"
#include "raster/PixelCanvas.h"

// F12 never stops the game, but a picture it cannot write must not pass unseen.
TEST(Screenshot, IsSavedOrToldInOneLine) {
    const PixelCanvas picture;
    const std::filesystem::path folder = TempFile("screenshots");
    std::filesystem::create_directories(folder);

    std::ostringstream err;
    const std::filesystem::path shot = folder / "shot.png";
    EXPECT_TRUE(SaveScreenshot(picture, shot.string(), err));
    EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
    EXPECT_EQ(err.str(), "");

    // A folder where the file should go cannot be written over, even by an administrator.
    EXPECT_FALSE(SaveScreenshot(picture, folder.string(), err));
    EXPECT_EQ(err.str(), "quarkfront: cannot write the screenshot " + folder.string() + "\n");

    std::filesystem::remove_all(folder);
}
