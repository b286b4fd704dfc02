#pragma once
#include <QString>

// Names for stashed text and the size texts of the Pelda views.
namespace rv::PeldaText {

// The first non-empty line, kept to letters, marks, digits, blanks, "-" and "_", spaces
// collapsed, cut to `maxLength` characters, trimmed, "nota" when nothing is left, plus ".txt".
QString fileName(const QString &text, int maxLength);

// "—", "512 B", "1.5 KB", "1.0 MB", "2048.0 GB": one decimal with a point, whatever the locale.
QString humanSize(qint64 bytes);

} // namespace rv::PeldaText
