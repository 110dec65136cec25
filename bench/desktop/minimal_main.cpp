// The yardstick for the start-up benchmark: the least a Qt Widgets program
// does to map a window of the main window's size (663 x 483) showing one
// diagram-sized JPEG (515 x 242) compiled into it. Built a second time with
// WITH_TEXT, it also shows one line of text, which is what starts the font
// system: every window with text pays that, so the second yardstick tells
// the program's own cost from the cost of showing text at all. Built a
// third time with WITH_WIDGETS, it shows the main window's text widgets
// instead: its four group frames, its two editable lists (one disabled, one
// with the sixteen entries) and its two buttons, so that the program is
// measured against the least Qt needs for the same widgets.

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#ifdef WITH_WIDGETS
namespace {

// The widgets of the main window that hold text, at their places.
void addTextWidgets(QWidget &window)
{
    const QRect frames[] = {{8, 0, 641, 153}, {208, 152, 193, 49}, {544, 200, 105, 265}, {8, 152, 193, 49}};
    for (const QRect &geometry : frames) {
        auto *frame = new QFrame(&window);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setGeometry(geometry);
    }
    auto *models = new QComboBox(&window);
    models->setEditable(true);
    for (int entry = 1; entry <= 16; ++entry)
        models->addItem(QStringLiteral("Model group %1").arg(entry));
    models->setEditText(QStringLiteral("Select Phone Model"));
    models->setGeometry(216, 168, 169, 21);
    auto *brands = new QComboBox(&window);
    brands->setEditable(true);
    brands->setEditText(QStringLiteral("Select  Brand"));
    brands->setEnabled(false);
    brands->setGeometry(16, 168, 161, 21);
    auto *exit = new QPushButton(QStringLiteral("E&xit"), &window);
    exit->setGeometry(560, 392, 73, 25);
    auto *about = new QPushButton(QStringLiteral("&About"), &window);
    about->setGeometry(560, 432, 73, 25);
    exit->setFocus();
}

} // namespace
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal_main"));
    window.resize(663, 483);
    QLabel picture(&window);
    picture.setPixmap(QPixmap(QStringLiteral(":/bench/placeholder.jpg")));
    picture.setGeometry(18, 218, 515, 242);
#ifdef WITH_TEXT
    QLabel text(QStringLiteral("Select Phone Model"), &window);
    text.setGeometry(216, 168, 169, 21);
#endif
#ifdef WITH_WIDGETS
    addTextWidgets(window);
#endif
    window.show();
    return app.exec();
}
