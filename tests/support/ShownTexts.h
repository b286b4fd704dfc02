#pragma once
#include <QQuickItem>
#include <QStringList>

namespace rv::test {

// The texts shown under `item`, visible ones only, in the order of the item tree.
inline QStringList shownTexts(QQuickItem &item)
{
    QStringList texts;
    for (QQuickItem *child : item.childItems()) {
        if (!child->isVisible())
            continue;
        if (const QVariant text = child->property("text"); text.metaType() == QMetaType::fromType<QString>())
            texts.append(text.toString());
        texts += shownTexts(*child);
    }
    return texts;
}

} // namespace rv::test
