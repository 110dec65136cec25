#pragma once

#include <QString>

#include <string_view>

namespace form {

// Texts of the descriptions are UTF-8.
QString toQString(std::string_view text);

} // namespace form
