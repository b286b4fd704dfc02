#pragma once
#include "recap/RecapBuilder.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace rv {

class ClipboardStore;
class FocusModel;
class NotesStore;
class Pasteboard;
class PeldaStore;

// The recap page: a snapshot of the stores taken each time the page is shown (`load`), the four
// figure tiles, their lines, and the summary the copy button puts on the clipboard.
class RecapViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window's model")
    Q_PROPERTY(bool loaded READ loaded NOTIFY statsChanged)
    Q_PROPERTY(bool sparse READ sparse NOTIFY statsChanged)
    // Empty: no line.
    Q_PROPERTY(QString coverage READ coverage NOTIFY statsChanged)
    // {value, label, detail (empty: none), symbol, tint}, in the grid's order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY statsChanged)
    // Empty: no site card.
    Q_PROPERTY(QString siteHost READ siteHost NOTIFY statsChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
public:
    struct Stores
    {
        ClipboardStore &clipboard;
        PeldaStore &pelda;
        NotesStore &notes;
        FocusModel &focus;
    };

    RecapViewModel(Stores stores, Pasteboard &pasteboard, QObject *parent = nullptr);

    // Loads the kept files and notes on first use, clears the copied look and takes the figures
    // of everything stored now.
    Q_INVOKABLE void load();
    // Puts the summary on the clipboard as the program's own write (it is no new clip).
    Q_INVOKABLE void copy();

    bool loaded() const { return m_stats.has_value(); }
    bool sparse() const { return m_stats ? m_stats->sparse : true; }
    QString coverage() const;
    QVariantList tiles() const;
    QString siteHost() const;
    bool copied() const { return m_copied; }
    const std::optional<RecapStats> &stats() const { return m_stats; }

    static QVariantList tilesOf(const RecapStats &stats);
    // The most copied host while the figures are not sparse and it was met twice; else empty.
    static QString shownHost(const RecapStats &stats);
    static QString summary(const RecapStats &stats);
    // "Records since May 1"; none without a first record.
    static std::optional<QString> coverageText(const RecapStats &stats);
    static std::optional<QString> clipSub(const RecapStats &stats);
    static std::optional<QString> peldaSub(const RecapStats &stats);
    static std::optional<QString> focusSub(const RecapStats &stats);

Q_SIGNALS:
    void statsChanged();
    void copiedChanged();

private:
    void setCopied(bool copied);
    void takeFigures();

    Stores m_stores;
    Pasteboard &m_pasteboard;
    std::optional<RecapStats> m_stats;
    bool m_copied = false;
};

} // namespace rv
