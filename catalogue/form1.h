#pragma once

// The main window: the banner, the model list with the diagram panels it
// selects, the disabled brand list, Exit and About.

namespace form {
class Form;
struct WindowDesc;
} // namespace form

namespace catalogue {

// The single instance of the main window, created on first use.
form::Form &Form1();

// The main window's description, for tests that inspect it.
const form::WindowDesc &form1Description();

} // namespace catalogue
