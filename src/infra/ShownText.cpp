#include "infra/ShownText.h"

namespace rv::shownText {

QStringView prefix(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    qsizetype cut = qMax<qsizetype>(length, 0);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace rv::shownText
