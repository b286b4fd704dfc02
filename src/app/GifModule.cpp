#include "app/GifModule.h"

#include <gif_lib.h>
#include <vector>

namespace {

struct Gif
{
    GifFileType *file;
    int width;
    int height;
};

// The application extension that makes players repeat the frames; a count of 0 means forever.
bool putEndlessLoop(GifFileType *file)
{
    static const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof(name), name) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof(loop), loop) == GIF_OK && EGifPutExtensionTrailer(file) == GIF_OK;
}

} // namespace

void *rv_gif_create(const char *path, int width, int height)
{
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return nullptr;
    int error = 0;
    GifFileType *file = EGifOpenFileName(path, false, &error);
    if (!file)
        return nullptr;
    // The version with extensions; giflib would only choose it by itself once one is written.
    EGifSetGifVersion(file, true);
    if (EGifPutScreenDesc(file, width, height, 8, 0, nullptr) != GIF_OK || !putEndlessLoop(file)) {
        EGifCloseFile(file, &error);
        return nullptr;
    }
    return new Gif{file, width, height};
}

bool rv_gif_add_frame(void *handle, const QImage &frame, int delayHundredths)
{
    auto *gif = static_cast<Gif *>(handle);
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB888).scaled(gif->width, gif->height);
    const size_t pixels = size_t(gif->width) * size_t(gif->height);
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    for (int y = 0; y < gif->height; ++y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < gif->width; ++x) {
            const size_t at = size_t(y) * size_t(gif->width) + size_t(x);
            red[at] = line[3 * x];
            green[at] = line[3 * x + 1];
            blue[at] = line[3 * x + 2];
        }
    }
    int colours = 256;
    std::vector<GifColorType> palette(256);
    if (GifQuantizeBuffer(gif->width, gif->height, &colours, red.data(), green.data(), blue.data(), indices.data(),
                          palette.data())
        != GIF_OK)
        return false;
    ColorMapObject *map = GifMakeMapObject(256, palette.data());
    if (!map)
        return false;

    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, delayHundredths, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const size_t extensionLength = EGifGCBToExtension(&control, extension);
    bool written = EGifPutExtension(gif->file, GRAPHICS_EXT_FUNC_CODE, int(extensionLength), extension) == GIF_OK
                && EGifPutImageDesc(gif->file, 0, 0, gif->width, gif->height, false, map) == GIF_OK;
    for (int y = 0; written && y < gif->height; ++y)
        written = EGifPutLine(gif->file, indices.data() + size_t(y) * size_t(gif->width), gif->width) == GIF_OK;
    GifFreeMapObject(map);
    return written;
}

bool rv_gif_close(void *handle)
{
    auto *gif = static_cast<Gif *>(handle);
    int error = 0;
    const bool closed = EGifCloseFile(gif->file, &error) == GIF_OK;
    delete gif;
    return closed;
}
