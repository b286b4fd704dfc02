#pragma once
#include <QFuture>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace rv {

// The desktop clipboard as the clipboard features see it: a change counter that moves on every
// change of the contents, the formats present, text, image, and writes. The program's own writes
// raise the counter before they return, so a writer can record the count of its own change.
class Pasteboard
{
public:
    // Markers by which password managers ask that a copy is not kept in any history.
    static constexpr auto concealedType = "org.nspasteboard.ConcealedType";
    static constexpr auto transientType = "org.nspasteboard.TransientType";
    // KDE's form of the concealed marker: this format holding "secret".
    static constexpr auto passwordManagerHintType = "x-kde-passwordManagerHint";

    virtual ~Pasteboard() = default;

    virtual int changeCount() const = 0;
    // The current contents, or null when the clipboard is empty.
    virtual const QMimeData *contents() const = 0;
    // Replaces the contents, taking ownership of `data`; raises the count.
    virtual void write(QMimeData *data) = 0;
    // Empties the clipboard; raises the count.
    virtual void clear() = 0;

    // The bytes of `format` in the present contents. Another program's are read off the interface
    // thread (a large picture takes a while to arrive); the program's own, and any where the
    // desktop offers no other way, are read at once. Empty when the format is not there or the
    // transfer failed.
    virtual QFuture<QByteArray> fetch(const QString &format) const;

    // The MIME formats present; empty when the clipboard is empty.
    QStringList types() const;
    // The plain text, when the contents have one.
    std::optional<QString> text() const;
    // The picture the contents hold in this process (Qt's own image format, no encoded bytes);
    // null when there is none.
    QImage image() const;
    bool isConcealed() const;
    bool isTransient() const;

    void writeText(const QString &text);
    // A picture as PNG bytes, offered as they are ("image/png"): nothing is encoded when another
    // program asks for it.
    void writePng(const QByteArray &png);
    // Files as a file manager copies them: "text/uri-list", and GNOME's "x-special/gnome-copied-files"
    // that file managers paste from.
    void writeFiles(const QList<QUrl> &files);

    // Every format of the contents that gives data, copied so that it can be written back later;
    // null when the clipboard is empty or no format gives data.
    std::unique_ptr<QMimeData> copyContents() const;

    // A part of the program that takes the clipboard over for a moment (the selected-text capture
    // copies into it, then puts the earlier contents back) borrows it first: a second borrower is
    // refused, and the clipboard watcher records nothing until it is given back.
    bool tryBorrow();
    void giveBack();
    bool isBorrowed() const { return m_borrowed; }

    // Called at once when another program changes the contents, where the desktop says so (the X
    // server announces a new owner of the clipboard); one listener, none by default.
    void setOnOutsideChange(std::function<void()> changed) { m_onOutsideChange = std::move(changed); }

    // The desktop's clipboard (needs the QGuiApplication; lives as long as it).
    static Pasteboard &system();

protected:
    void announceOutsideChange()
    {
        if (m_onOutsideChange)
            m_onOutsideChange();
    }

private:
    bool m_borrowed = false;
    std::function<void()> m_onOutsideChange;
};

} // namespace rv
