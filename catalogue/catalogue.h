#pragma once

// The model catalogue: the sixteen handset model groups in list order, and
// the rule that finds the group a list text names.

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace catalogue {

// Entry k (1 to 16) is shown by the panel Picture<k>. The texts are exact:
// "3100, 6100" has a blank after its comma, "3650,3660" has none.
inline constexpr std::array<std::string_view, 16> kEntries = {
    "1100, 2300, 2600", "3100, 6100", "3220", "3310", "3650,3660", "6101", "6230", "6260",
    "6600", "6610,7210", "6630", "7610,6670", "N72", "N91", "Ngage", "Ngage QD",
};

// The number (1 to 16) of the first entry whose text equals `text` exactly:
// same length, same character codes, nothing trimmed or folded. Empty when
// no entry is equal.
std::optional<int> findEntry(const QString &text);

} // namespace catalogue
