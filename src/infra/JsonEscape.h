#pragma once
#include <QByteArray>
#include <QStringView>

// Writing a long text into a JSON document without building a QJsonValue of it: Qt's JSON objects
// keep their own copy of every string, and a document of tens of megabytes made through them
// costs seconds of copies and conversions.
namespace rv::JsonEscape {

// Appends `text` to `json` as the inside of a JSON string (without its quotes), byte for byte as
// QJsonDocument writes it: UTF-8; `"`, `\` and the control characters escaped (the short forms
// \b \f \n \r \t where JSON has them, else \u00xx); a surrogate that is not half of a pair kept as
// a \uxxxx escape, so the text reads back exactly as it was.
void append(QByteArray &json, QStringView text);

} // namespace rv::JsonEscape
