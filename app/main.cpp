// The program takes no arguments: the main window is its start-up window.

#include "catalogue/form1.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    form::expectDisplay();
    QApplication app(argc, argv);
    form::setUpApplication(app);
    form::dispatch([] { catalogue::Form1().show(); });
    return app.exec();
}
