#pragma once
#include <QString>
#include <QUrl>

namespace rv::feedbackMail {

// A mail link's subject or body, percent-encoded: letters, digits and - . _ ~ ! $ ' ( ) * , ; : @
// stay, every other character becomes its UTF-8 bytes in upper-case hexadecimal. "&=+?/" are
// encoded, so the text cannot end a field or start another.
QString component(const QString &text);

// The mail's body, in Portuguese whatever the language: room for the feedback, then the version,
// the build ("0" without one) and the system's own name.
QString body(const QString &version, const QString &build, const QString &system);

// "Feedback — Tesmar Pelda <version>", translated.
QString subject(const QString &version);

// "mailto:<address>?subject=…&body=…"; an empty URL when `address` forms no mail link of its own
// (empty, or carrying a query or a fragment).
QUrl link(const QString &address, const QString &version, const QString &build, const QString &system);

} // namespace rv::feedbackMail
