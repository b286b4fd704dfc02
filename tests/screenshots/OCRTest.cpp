#include "screenshots/OCR.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <omp.h>
#include <thread>

using namespace rv;

namespace {

// Whether the process has mapped a library whose file name holds `name`.
bool mapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return maps.readAll().contains(name);
}

// A picture with two lines of Portuguese in it.
QString sentencePicture(const test::TempFolder &folder)
{
    QImage image(1400, 260, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 1400, 260), Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(44);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(40, 90), QStringLiteral("A reunião de amanhã começa às nove horas."));
    painter.drawText(QPoint(40, 190), QStringLiteral("Não esqueça o relatório."));
    painter.end();
    const QString path = folder.file(QStringLiteral("Screenshot from 2026-01-01.png"));
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Recognising a blank picture fails only when the language data is missing (or the module).
bool languageDataInstalled(OCR &ocr)
{
    QImage blank(64, 32, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return ocr.recognize(blank).has_value();
}

// Waits for the recogniser's answers on the event loop; the timer only ends a test that would
// otherwise hang.
QList<std::optional<QString>> recognizeAll(OCR &ocr, const QStringList &paths)
{
    QObject context;
    QList<std::optional<QString>> answers;
    QEventLoop loop;
    for (const QString &path : paths) {
        ocr.recognizeText(path, &context, [&](std::optional<QString> text) {
            answers.append(std::move(text));
            if (answers.size() == paths.size())
                loop.quit();
        });
    }
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    // Anything answered twice would be delivered by now.
    QCoreApplication::processEvents();
    return answers;
}

// First in this file: a test process runs the tests in order, and the later ones load Tesseract.
TEST(OCRTest, TesseractLoadsWithTheFirstRecognitionNotBefore)
{
    ASSERT_TRUE(QFileInfo::exists(OCR::defaultModulePath()));
    test::TempFolder folder;
    QImage blank(64, 32, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QString picture = folder.file(QStringLiteral("blank.png"));
    ASSERT_TRUE(blank.save(picture, "PNG"));
    // A library stays mapped once loaded, so the check runs in a child started afresh from this test
    // program (not forked from it), whatever the tests before it recognised here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OCR ocr;
            const char *fault = nullptr;
            if (mapped("libtesseract"))
                fault = "Tesseract was loaded before the first recognition";
            else if (recognizeAll(ocr, {picture}).size() != 1)
                fault = "the picture was not recognised";
            else if (!mapped("libtesseract"))
                fault = "Tesseract was not loaded by the first recognition";
            if (fault)
                std::fputs(fault, stderr);
            std::_Exit(fault ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OCRTest, ReadsAPortugueseSentenceFromAPicture)
{
    OCR ocr;
    if (!languageDataInstalled(ocr))
        GTEST_SKIP() << "Tesseract's Portuguese and English data is not installed";
    test::TempFolder folder;
    const QList<std::optional<QString>> answers = recognizeAll(ocr, {sentencePicture(folder)});
    ASSERT_EQ(answers.size(), 1);
    ASSERT_TRUE(answers[0].has_value());
    const QStringList lines = answers[0]->split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << answers[0]->toStdString();
    for (const char *word : {"reunião", "amanhã", "começa", "às", "nove", "horas"})
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(word))) << lines[0].toStdString();
    for (const char *word : {"Não", "esqueça", "relatório"})
        EXPECT_TRUE(lines[1].contains(QString::fromUtf8(word))) << lines[1].toStdString();
}

// Tesseract's parallel regions name their own team sizes (four threads in its line recogniser),
// which a thread count does not override: on a thread that recognises, every region runs on that
// thread alone, so a busy machine never has teams spinning against the work.
TEST(OCRTest, ARecognisingThreadRunsEveryParallelRegionAlone)
{
    OCR ocr;
    if (!languageDataInstalled(ocr))
        GTEST_SKIP() << "Tesseract's Portuguese and English data is not installed";
    bool recognised = false;
    int team = 0;
    std::thread recognising([&] {
        QImage blank(64, 32, QImage::Format_RGB32);
        blank.fill(Qt::white);
        recognised = ocr.recognize(blank).has_value();
#pragma omp parallel num_threads(4)
        {
#pragma omp single
            team = omp_get_num_threads();
        }
    });
    recognising.join();
    EXPECT_TRUE(recognised);
    EXPECT_EQ(team, 1);
}

TEST(OCRTest, AnUnreadablePictureAnswersOnceWithNothing)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("half.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    OCR ocr;
    const QList<std::optional<QString>> answers =
        recognizeAll(ocr, {folder.file(QStringLiteral("half.png")), folder.file(QStringLiteral("missing.png")),
                           folder.file(QStringLiteral("half.png"))});
    EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt, std::nullopt, std::nullopt}));
}

// Without its module, text recognition answers as it does without Tesseract's language data:
// nothing, which the screenshots show as no text.
class OCRWithoutModuleTest : public ::testing::TestWithParam<QByteArray>
{
};

TEST_P(OCRWithoutModuleTest, AnswersNothingForAPictureWithText)
{
    test::TempFolder folder;
    const QString module = folder.file(QStringLiteral("rodudovirer-tesseract.so"));
    if (!GetParam().isNull())
        folder.write(QStringLiteral("rodudovirer-tesseract.so"), GetParam());
    OCR ocr(module);
    EXPECT_EQ(recognizeAll(ocr, {sentencePicture(folder)}), (QList<std::optional<QString>>{std::nullopt}));
}

INSTANTIATE_TEST_SUITE_P(Modules, OCRWithoutModuleTest,
                         ::testing::Values(QByteArray(), QByteArray("\x7f" "ELF but not a library")),
                         [](const auto &info) { return info.param.isNull() ? "Missing" : "NotALibrary"; });

} // namespace
