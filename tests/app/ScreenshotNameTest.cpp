// F12's pictures go into the player's pictures folder, found as the desktop finds it, each under
// a name of its own; the window says what became of each, and a picture that cannot be saved is
// told in one line and leaves no half file behind.
#include "app/ScreenshotName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestFiles.h"
#include "raster/PixelCanvas.h"

namespace {

// The parser gets the file's text and the home folder as arguments, so these cases need neither a
// file nor the environment. An empty result means that the text names no usable folder.
TEST(PicturesFolder, IsTheOneUserDirsNamesAsXdgUserDirReadsIt) {
    struct Case {
        const char* text;
        const char* folder;
    };
    // $HOME at the start is replaced, quotes may be missing, \" inside them stands for a quote,
    // and blanks or a carriage return at the line's end are dropped. When the name is set twice
    // the last one wins. A comment line, a relative path and a longer name that merely begins the
    // same way all count for nothing.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ana/Bilder"},
        {"  XDG_PICTURES_DIR=\"/srv/photos\"  \n", "/srv/photos"},
        {"XDG_PICTURES_DIR=$HOME/Unquoted\r\n", "/home/ana/Unquoted"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ana/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"},
        {"XDG_PICTURES_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/Last\"\n", "/home/ana/Last"},
        {"# XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative/pictures\"\n", ""},
        {"XDG_PICTURES_DIRECTORY=\"/nope\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PicturesDirOfUserDirs(c.text, "/home/ana"), c.folder) << c.text;
}

#ifndef _WIN32
// The environment of each case, then put back as it was.
class Environment {
  public:
    // All three variables are saved and taken out before the given ones are set, so a case sees
    // only what it lists and nothing from the desktop the test runs on. The names in values must
    // be among these three, since no others are put back.
    explicit Environment(std::initializer_list<std::pair<const char*, std::string>> values) {
        for (const char* name : {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may make the pointer from getenv useless.
            // The flag keeps a variable that was empty apart from one that was not set.
            saved_.push_back({name, value != nullptr, value != nullptr ? value : ""});
            unsetenv(name);
        }
        for (const auto& [name, value] : values)
            setenv(name, value.c_str(), 1);
    }
    // Puts back all three, also those the case never set, because the constructor removed them
    // all.
    ~Environment() {
        for (const Saved& s : saved_) {
            if (s.set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        }
    }

  private:
    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved_;
};

// Each source is tried only when the one before it gives nothing: the variable, then
// user-dirs.dirs in the configuration folder, then Pictures under home. Every folder found gets
// Quarkfront added at its end.
TEST(PicturesFolder, IsXdgPicturesDirElseWhatUserDirsNamesElseThePicturesAtHome) {
    const std::filesystem::path home = TempFile("home");
    const std::filesystem::path config = TempFile("config");
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(config);
    // The two files name different folders, Fotos and /srv/shots, so the result tells which of
    // them was read.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/shots\"\n";
    const std::string h = home.string();
    struct Case {
        const char* what;
        // The pairs live as long as the array cases, because it is initialised with them in place.
        // The loop must go over it by reference or while it still exists.
        std::initializer_list<std::pair<const char*, std::string>> environment;
        std::string folder;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR",
         {{"XDG_PICTURES_DIR", "/media/pictures"}, {"HOME", h}},
         "/media/pictures/Quarkfront"},
        {"user-dirs.dirs in ~/.config", {{"HOME", h}}, h + "/Fotos/Quarkfront"},
        {"user-dirs.dirs in XDG_CONFIG_HOME",
         {{"HOME", h}, {"XDG_CONFIG_HOME", config.string()}},
         "/srv/shots/Quarkfront"},
        {"a relative XDG_PICTURES_DIR is none",
         {{"XDG_PICTURES_DIR", "pictures"}, {"HOME", h}},
         h + "/Fotos/Quarkfront"},
        {"no user-dirs.dirs",
         {{"HOME", h}, {"XDG_CONFIG_HOME", home.string() + "/nowhere"}},
         h + "/Pictures/Quarkfront"},
        {"no home", {}, ""},
    };
    for (const Case& c : cases) {
        // Made anew for each case and undone at the end of the pass, before the next case saves
        // and clears the variables again.
        const Environment environment(c.environment);
        std::string error;
        EXPECT_EQ(PicturesFolder(error), c.folder) << c.what;
        // Either a folder or an error, never both and never neither.
        EXPECT_EQ(error.empty(), !c.folder.empty()) << c.what << ": " << error;
    }
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(config);
}

// A picture of many colours, which takes room on the disk.
std::unique_ptr<PixelCanvas> BusyPicture() {
    // Each pixel is the next step of a linear congruential generator, whose unsigned product wraps
    // at 32 bits. The shift drops the lowest 8 bits, which repeat soonest, and leaves a 24-bit
    // colour. Such noise hardly compresses, so the PNG stays large; a plain picture could fit on
    // the small disk of the full-disk test.
    auto picture = std::make_unique<PixelCanvas>();
    uint32_t colour = 12345;
    for (int32_t y = 0; y < PixelCanvas::Height; ++y)
        for (int32_t x = 0; x < PixelCanvas::Width; ++x)
            picture->Pixel(x, y, (colour = colour * 1103515245u + 12345u) >> 8);
    return picture;
}

// The two pictures are saved right after each other, most likely within one second, so a name made
// from the time alone would not keep them apart.
TEST(SavePicture, MakesTheFolderAndKeepsEveryPictureUnderANameOfItsOwn) {
    const std::filesystem::path pictures = TempFile("pictures");
    std::filesystem::remove_all(pictures);
    const Environment environment({{"XDG_PICTURES_DIR", pictures.string()}});
    const std::unique_ptr<PixelCanvas> picture = BusyPicture();
    std::ostringstream err;
    const SavedPicture first = SavePicture(picture->Pixels(), err);
    const SavedPicture second = SavePicture(picture->Pixels(), err);
    EXPECT_EQ(err.str(), "");
    for (const SavedPicture& saved : {first, second}) {
        ASSERT_TRUE(saved.Saved) << saved.Notice;
        const std::string prefix = "Picture saved: ";
        ASSERT_EQ(saved.Notice.rfind(prefix, 0), 0u) << saved.Notice;
        // The notice ends with the file's name, which is joined to the folder here. This checks at
        // once that the window names the right file and that it lies in the Quarkfront folder.
        const std::filesystem::path file =
            pictures / "Quarkfront" / saved.Notice.substr(prefix.size());
        EXPECT_EQ(file.extension(), ".png");
        // A PNG file begins with the byte 0x89 and then the letters PNG, hence the three
        // characters from position 1.
        EXPECT_EQ(ReadFile(file).substr(1, 3), "PNG") << file;
    }
    EXPECT_NE(first.Notice, second.Notice) << "a second picture must not replace the first";
    std::filesystem::remove_all(pictures);
}

TEST(SavePicture, ThatCannotBeSavedIsToldInTheWindowAndInOneLine) {
    // A file where the folder should be, which even an administrator cannot make a folder of.
    const std::filesystem::path blocked = TempFile("blocked-pictures");
    // The pictures folder is itself a plain file, so making Quarkfront below it fails with "Not a
    // directory".
    std::ofstream(blocked) << "in the way\n";
    const Environment environment({{"XDG_PICTURES_DIR", blocked.string()}});
    const PixelCanvas picture;
    std::ostringstream err;
    const SavedPicture saved = SavePicture(picture.Pixels(), err);
    EXPECT_FALSE(saved.Saved);
    // The window gets only the reason, while the error stream gets the whole path as well, in a
    // single line that starts with the program's name.
    EXPECT_EQ(saved.Notice, "Picture not saved: Not a directory");
    EXPECT_EQ(err.str(), "quarkfront: cannot save the picture: cannot make the folder " +
                             blocked.string() + "/Quarkfront: Not a directory\n");
    std::filesystem::remove(blocked);
}

TEST(SavePicture, OnAFullDiskIsToldAndLeavesNoHalfFile) {
    const std::filesystem::path disk = TempFile("full-disk");
    std::filesystem::create_directories(disk);
    // A tmpfs of 64 KB stands in for a full disk. Mounting needs root, so a result other than 0
    // means that the test cannot run here; mount's own complaint is thrown away.
    if (std::system(
            ("mount -t tmpfs -o size=64k tmpfs '" + disk.string() + "' 2>/dev/null").c_str()) !=
        0) {
        // The folder is removed first because GTEST_SKIP returns from the test at once.
        std::filesystem::remove(disk);
        GTEST_SKIP() << "no small disk can be mounted here (it needs root)";
    }
    const Environment environment({{"XDG_PICTURES_DIR", disk.string()}});
    std::ostringstream err;
    // The temporary picture lives until the end of this statement, so its pixels stay valid for
    // the whole call.
    const SavedPicture saved = SavePicture(BusyPicture()->Pixels(), err);
    EXPECT_FALSE(saved.Saved);
    EXPECT_EQ(saved.Notice, "Picture not saved: No space left on device");
    EXPECT_NE(err.str().find(": No space left on device\n"), std::string::npos) << err.str();
    // The Quarkfront folder was made while there was still room, and it stays. Only the file begun
    // in it has to be gone.
    EXPECT_TRUE(std::filesystem::is_empty(disk / "Quarkfront")) << "no half picture is left";
    // Unmounted before the remove_all, since a folder cannot be removed while something is mounted
    // on it.
    EXPECT_EQ(std::system(("umount '" + disk.string() + "'").c_str()), 0);
    std::filesystem::remove_all(disk);
}
#else
TEST(PicturesFolder, IsThePicturesKnownFoldersOwn) {
    std::string error;
    const std::string folder = PicturesFolder(error);
    // "\\Quarkfront" is 11 characters with its backslash. The size is checked first, so that a
    // short or empty folder is compared as it is and the subtraction does not wrap below zero.
    EXPECT_EQ(folder.size() > 11 ? folder.substr(folder.size() - 11) : folder, "\\Quarkfront")
        << error;
}
#endif

}  // namespace
