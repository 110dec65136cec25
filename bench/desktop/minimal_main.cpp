// The yardstick for the start-up benchmark: the least a Qt Widgets program
// does to map a window of the main window's size (663 x 483) showing one
// diagram-sized JPEG (515 x 242) compiled into it. Built a second time with
// WITH_TEXT, it also shows one line of text, which is what starts the font
// system: every window with text pays that, so the second yardstick tells
// the program's own cost from the cost of showing text at all.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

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
    window.show();
    return app.exec();
}
