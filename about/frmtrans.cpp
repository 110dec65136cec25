#include "frmtrans.h"

#include "transparent.h"

#include "catalogue/form1.h"
#include "framework/qt/form.h"

namespace about {

namespace {

void Form_Load() { Transparent::ShapeWindowToControls(frmTrans()); }

// Close: the main window comes back first, then this window goes.
void close()
{
    catalogue::Form1().setVisible(true);
    frmTrans().unload();
}

void Command2_Click() { close(); }
void Picture1_Click() { close(); }
// A close request from the window manager leaves the window as its "X"
// does, so the main window can never stay hidden with nothing on screen.
void Form_CloseRequest() { close(); }

constexpr form::HandlerBinding kHandlers[] = {
    {"Form", form::Event::Load, &Form_Load},
    {"Command2", form::Event::Click, &Command2_Click},
    {"Picture1", form::Event::Click, &Picture1_Click},
    {"Form", form::Event::CloseRequest, &Form_CloseRequest},
};

} // namespace

form::Form &frmTrans()
{
    // Never emptied while the program runs, so never destroyed.
    static form::Form *const instance = new form::Form(frmTransDescription(), kHandlers);
    return *instance;
}

} // namespace about
