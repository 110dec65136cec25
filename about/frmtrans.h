#pragma once

// The about window: borderless, cut to the outline of its picture, its "X"
// button and three discs, and closed by a click on the picture or the "X".

namespace form {
class Form;
struct WindowDesc;
} // namespace form

namespace about {

// The single instance of the about window, created on first use.
form::Form &frmTrans();

// The about window's description, for tests that inspect it.
const form::WindowDesc &frmTransDescription();

} // namespace about
