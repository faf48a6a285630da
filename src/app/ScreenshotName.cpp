#include "app/ScreenshotName.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "raster/PixelCanvas.h"

std::string ScreenshotFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    char name[64];
    std::snprintf(name, sizeof name, "quarkfront-%s.png", stamp);
    std::error_code error;
    for (int n = 2; std::filesystem::exists(name, error) && n < 100; ++n)
        std::snprintf(name, sizeof name, "quarkfront-%s-%d.png", stamp, n);
    return name;
}

bool SaveScreenshot(const PixelCanvas& canvas, const std::string& fileName, std::ostream& err) {
    if (canvas.WritePng(fileName))
        return true;
    err << "quarkfront: cannot write the screenshot " << fileName << "\n";
    return false;
}
