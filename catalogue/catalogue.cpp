#include "catalogue.h"

namespace catalogue {

std::optional<int> findEntry(const QString &text)
{
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (text == QLatin1StringView(kEntries[i].data(), qsizetype(kEntries[i].size())))
            return int(i) + 1;
    return std::nullopt;
}

} // namespace catalogue
