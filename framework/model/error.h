#pragma once

#include <stdexcept>
#include <string>

namespace form {

// A run-time error of the form runtime. One that escapes an event handler is
// shown to the user and ends the program.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace form
