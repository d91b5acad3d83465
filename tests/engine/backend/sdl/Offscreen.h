/*
 * Runs the engine without a window and hands tests the pixels of one chosen frame. The constructor
 * of OffscreenRender picks the SDL drivers, asks the backend for a screenshot at the given frame
 * and starts the runtime. The test then builds its scene, and Shoot runs that many frames and
 * decodes the PNG into an Image. Mask, Count and Differences compare boxes of such images.
 */
#pragma once
// Offscreen rendering for the window backend's tests: a runtime on the SDL
// backend with SDL's offscreen video driver, and the PNG it wrote, read back.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Register.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace Engine::Testing {

struct Rgb {
    int r, g, b;
};

// A PNG read back, addressed like the screen: origin at the bottom left.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Rgb At(int x, int y) const {
        // PNG rows start at the top, so y is flipped: in a 720 x 1280 image At(0, 0) reads row
        // 1279, from byte 1279 * 720 * 4 = 3683520. x and y must lie inside the image.
        const std::size_t i = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    bool Bright(int x, int y) const {
        const Rgb p = At(x, y);
        return p.r > 200 && p.g > 200 && p.b > 200;
    }
    // Ink (bright pixels) of a box as a bit mask, and its bounding box.
    std::vector<bool> Mask(int x0, int y0, int w, int h) const {
        std::vector<bool> m(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) m[std::size_t(y * w + x)] = Bright(x0 + x, y0 + y);
        return m;
    }
};

inline int Count(const std::vector<bool>& m) { return int(std::count(m.begin(), m.end(), true)); }
inline int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    // Walks the length of a, so b must be at least as long.
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

inline const std::filesystem::path kContent = STACKSLICE_SDL_TEST_CONTENT;

class OffscreenRender {
public:
    explicit OffscreenRender(long long frames = 2, const std::function<void(SdlBackendOptions&)>& tweak = {})
        : _frames(frames) {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        RegisterEngine(_registry);
        // The process id and the counter keep apart the files of parallel processes and of several
        // renders in one process.
        _shot = std::filesystem::temp_directory_path() /
                ("stackslice-shot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".png");
        SdlBackendOptions o;
        o.contentDir = kContent;
        o.screenshotPath = _shot;
        o.screenshotFrame = frames;
        o.fixedStep = 1.0 / 30.0;
        // Runs after the defaults to override them, but Shoot still relies on the path and frame
        // set above.
        if (tweak) tweak(o);
        auto backend = std::make_unique<SdlBackend>(o);
        // Taken before the move below: the runtime owns the backend, so this pointer lasts only as
        // long as the runtime.
        _backend = backend.get();
        RuntimeOptions ro;
        ro.contentDir = kContent;
        ro.persistentDataPath = std::filesystem::temp_directory_path();
        _runtime = std::make_unique<Runtime>(_registry, std::move(backend), ro);
        _runtime->Start();
    }
    ~OffscreenRender() {
        _runtime.reset();
        // With an error code, a file that was never written does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove(_shot, ec);
    }
    Runtime& GetRuntime() { return *_runtime; }
    SdlBackend& Backend() { return *_backend; }

    Image Shoot() {
        _runtime->Run(_frames);
        EXPECT_TRUE(_backend->screenshotWritten) << _backend->screenshotError;
        Image img;
        int n = 0;
        // The 4 forces RGBA whatever the file holds, which At relies on.
        unsigned char* data = stbi_load(_shot.string().c_str(), &img.width, &img.height, &n, 4);
        if (!data) {
            ADD_FAILURE() << "cannot read " << _shot;
            return img;
        }
        img.rgba.assign(data, data + std::size_t(img.width) * std::size_t(img.height) * 4);
        stbi_image_free(data);
        return img;
    }

private:
    static inline int counter = 0;
    Registry _registry;
    std::unique_ptr<Runtime> _runtime;
    SdlBackend* _backend = nullptr;
    std::filesystem::path _shot;
    long long _frames;
};

}  // namespace Engine::Testing
