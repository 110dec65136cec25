#pragma once

#include <cstdint>

namespace form {

// The 32-bit platform handle of a loaded window.
using WindowHandle = std::uint32_t;

} // namespace form
