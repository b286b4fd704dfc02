# Every library the program builds on, found once for all feature folders.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Qml Quick QuickControls2 Svg DBus Network Concurrent Multimedia Pdf Test QuickTest)
qt_standard_project_setup()

find_package(OpenSSL 3 REQUIRED)
# Only the text-recognition module uses it, to keep Tesseract to one thread per recognition.
find_package(OpenMP REQUIRED COMPONENTS CXX)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract)
pkg_check_modules(ICAL REQUIRED IMPORTED_TARGET libical)
pkg_check_modules(X11LIBS REQUIRED IMPORTED_TARGET x11 xcb xtst xext xfixes xi)
# HEIC and HEIF pictures, which Qt cannot read; only the image-reading module links it.
pkg_check_modules(HEIF REQUIRED IMPORTED_TARGET libheif)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)
# Animated snapshots; only the GIF module links it.
pkg_check_modules(GIF REQUIRED IMPORTED_TARGET libgif)
find_library(PAM_LIBRARY pam REQUIRED)
find_library(OPENCV_CORE_LIBRARY opencv_core REQUIRED)
find_library(OPENCV_IMGPROC_LIBRARY opencv_imgproc REQUIRED)
find_path(OPENCV_INCLUDE_DIR opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
