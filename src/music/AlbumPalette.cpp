#include "music/AlbumPalette.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace rv::AlbumPalette {

namespace {

constexpr double alphaCut = 0.5;
constexpr double candidateSaturation = 0.22;
constexpr double minCandidateBrightness = 0.16;
constexpr double maxCandidateBrightness = 0.98;
constexpr int smallSampleLimit = 60;
constexpr int smallSampleCandidates = 3;
constexpr int candidateShareDivisor = 20;
constexpr double weightBias = 0.001;
constexpr double distinctHue = 0.08;
constexpr double finalSaturationFloor = 0.55;
constexpr double finalBrightnessFloor = 0.62;

HSB fromRgb(double red, double green, double blue)
{
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double delta = max - min;
    double hue = 0;
    if (delta > 0) {
        if (max == red)
            hue = std::fmod((green - blue) / delta, 6.0);
        else if (max == green)
            hue = (blue - red) / delta + 2;
        else
            hue = (red - green) / delta + 4;
        hue /= 6;
        if (hue < 0)
            hue += 1;
    }
    return {hue, max != 0 ? delta / max : 0, max};
}

HSB finished(const HSB &colour)
{
    return {colour.h, std::clamp(colour.s, finalSaturationFloor, 1.0),
            std::clamp(colour.b, finalBrightnessFloor, 1.0)};
}

} // namespace

std::optional<Pair> hsbPair(const QImage &image, int grid)
{
    if (image.isNull() || grid <= 0)
        return std::nullopt;
    QImage bitmap(grid, grid, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull())
        return std::nullopt;
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, grid, grid), image);
    }

    QList<HSB> samples;
    samples.reserve(grid * grid);
    for (int y = 0; y < grid; ++y) {
        const uchar *pixel = bitmap.constScanLine(y);
        for (int x = 0; x < grid; ++x, pixel += 4) {
            if (pixel[3] / 255.0 < alphaCut)
                continue;
            samples.append(fromRgb(pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0));
        }
    }
    return pick(samples, 12);
}

std::optional<Pair> pick(const QList<HSB> &samples, int bins)
{
    if (bins <= 0)
        return std::nullopt;
    QList<HSB> candidates;
    for (const HSB &sample : samples) {
        if (sample.s >= candidateSaturation && sample.b >= minCandidateBrightness
            && sample.b <= maxCandidateBrightness)
            candidates.append(sample);
    }
    const qsizetype total = samples.size();
    const qsizetype needed = total < smallSampleLimit ? smallSampleCandidates : total / candidateShareDivisor;
    if (candidates.size() < needed)
        return std::nullopt;

    std::vector<double> weight(bins, 0), hueSum(bins, 0), saturationSum(bins, 0), brightnessSum(bins, 0);
    for (const HSB &candidate : candidates) {
        const int bin = std::min(int(candidate.h * bins), bins - 1);
        const double w = candidate.s * candidate.b + weightBias;
        weight[bin] += w;
        hueSum[bin] += candidate.h * w;
        saturationSum[bin] += candidate.s * w;
        brightnessSum[bin] += candidate.b * w;
    }

    std::vector<int> order;
    for (int bin = 0; bin < bins; ++bin) {
        if (weight[bin] > 0)
            order.push_back(bin);
    }
    if (order.empty())
        return std::nullopt;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weight[a] > weight[b]; });

    const auto meanOf = [&](int bin) {
        return HSB{hueSum[bin] / weight[bin], saturationSum[bin] / weight[bin], brightnessSum[bin] / weight[bin]};
    };
    const HSB first = meanOf(order.front());
    std::optional<HSB> second;
    for (std::size_t i = 1; i < order.size() && !second; ++i) {
        const HSB candidate = meanOf(order[i]);
        double distance = std::fabs(candidate.h - first.h);
        distance -= std::floor(distance);
        if (std::min(distance, 1 - distance) > distinctHue)
            second = candidate;
    }
    if (!second)
        second = HSB{first.h, first.s, std::min(1.3 * first.b + 0.12, 1.0)};
    return Pair{finished(first), finished(*second)};
}

} // namespace rv::AlbumPalette
