#pragma once
#include <QImage>
#include <QList>
#include <optional>
#include <utility>

// Two vivid colours that stand for a piece of album artwork: the heaviest hue of a
// colourfulness-weighted hue histogram and the next clearly different one, both lifted so that
// they glow on the black island.
namespace rv::AlbumPalette {

struct HSB
{
    double h = 0; // 0 <= h < 1, a full turn
    double s = 0;
    double b = 0;
    bool operator==(const HSB &) const = default;
};

using Pair = std::pair<HSB, HSB>;

// Samples the image on a grid x grid bitmap and picks from the opaque pixels with 12 hue bins.
// None for an image that cannot be drawn or has too few colourful pixels.
std::optional<Pair> hsbPair(const QImage &image, int grid);

// The dominant colour and its companion among the samples; none when too few are colourful.
std::optional<Pair> pick(const QList<HSB> &samples, int bins);

} // namespace rv::AlbumPalette
