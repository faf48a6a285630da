#include "app/ScreenshotName.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/FileNames.h"
#include "raster/PixelCanvas.h"

std::string ScreenshotFileName() {
    const std::string stamp = FileTimeStamp(std::time(nullptr));
    char name[64];
    std::snprintf(name, sizeof name, "quarkfront-%s.png", stamp.c_str());
    std::error_code error;
    for (int n = 2; std::filesystem::exists(name, error) && n < 100; ++n)
        std::snprintf(name, sizeof name, "quarkfront-%s-%d.png", stamp.c_str(), n);
    return name;
}

bool SaveScreenshot(const PixelCanvas& canvas, const std::string& fileName, std::ostream& err) {
    if (canvas.WritePng(fileName))
        return true;
    err << "quarkfront: cannot write the screenshot " << fileName << "\n";
    return false;
}
