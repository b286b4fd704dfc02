#pragma once
#include <QString>

namespace rv::ScreenshotNames {

// Whether a file name is one that a screen-capture tool gives its pictures: GNOME's
// "Screenshot from …", KDE's "Screenshot_…", and "Screenshot …", "Screen Shot …", "Captura de
// Tela …" and GNOME's European Portuguese "Captura de ecrã …" (any case), as a PNG or JPEG file.
bool isScreenshot(const QString &fileName);

} // namespace rv::ScreenshotNames
