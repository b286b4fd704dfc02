// An image file offered to the image actions, read as HEIC (libheif, from its module) and as a
// PNG, TIFF or anything else Qt's readers take; and a kept file's thumbnail, drawn as a PDF's first
// page (Qt PDF, from its module).
#include "images/FileThumbnail.h"
#include "images/ImageReader.h"
#include "infra/FeatureModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_image_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const bool folderSet = [] {
        rv::FeatureModule::setFolder(QStringLiteral(RV_MODULE_FOLDER));
        return true;
    }();
    static QTemporaryDir folder;
    Q_UNUSED(folderSet);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &fileName : {QStringLiteral("x.heic"), QStringLiteral("x.tiff"), QStringLiteral("x.pdf")}) {
        const QString path = folder.filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
        file.close();
        if (fileName.endsWith(QLatin1String(".pdf")))
            rv::FileThumbnail::decode(path);
        else
            rv::imageReader::read(path);
    }
    return 0;
}
