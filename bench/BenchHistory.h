#pragma once
#include "clipboard/ClipboardStore.h"
#include "images/PngBytes.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace rv::bench {

// A screen-sized picture as a user copies one, in the PNG another program offers: a smooth
// gradient from `hue` to cyan.
inline QByteArray copiedPicture(int hue)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, QColor::fromHsv(hue, 160, 230));
    gradient.setColorAt(1, QColor(0x22, 0xD3, 0xEE));
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    return pngBytes::encode(picture);
}

// The history a user fills over weeks: 180 texts and links of mixed sizes, the longest 88 KB, and
// 20 screen-sized pictures, as the watcher records them.
inline void recordUsersHistory(ClipboardStore &store)
{
    const QString sentence = QStringLiteral("Reunião às 15h: revisar o orçamento, confirmar o fornecedor e mandar o resumo. ");
    for (int i = 0; i < ClipboardStore::cap; ++i) {
        if (i % 10 == 4) {
            store.recordPng(copiedPicture(i % 360));
        } else if (i % 10 == 7) {
            store.record(QStringLiteral("https://example.org/articles/%1?ref=clipboard").arg(i));
        } else {
            // From one sentence up to 88 KB, a few of each size.
            const int sentences = i % 20 == 0 ? 1100 : 1 + (i * 37) % 60;
            store.record(sentence.repeated(sentences) + QString::number(i));
        }
    }
}

// A screenshot as a user's folder holds it: a full-screen picture with text-like detail.
inline QImage screenshotPicture(int index)
{
    QImage shot(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&shot);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, QColor::fromHsv(index * 17 % 360, 120, 240));
    gradient.setColorAt(1, QColor(0x22, 0x22, 0x2e));
    painter.fillRect(shot.rect(), gradient);
    painter.setPen(Qt::white);
    for (int line = 0; line < 40; ++line)
        painter.drawText(40, 30 + line * 26, QStringLiteral("Linha %1 da captura %2: relatório, orçamento e pauta").arg(line).arg(index));
    painter.end();
    return shot;
}

} // namespace rv::bench
