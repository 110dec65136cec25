// The yardstick for the about benchmark: a main window of Form1's size whose
// "&About" button, where Form1 has its own, hides it and opens a plain
// borderless 598 x 400 window with one 283 x 242 picture. A click on the
// picture closes that window and brings the main window back.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {

// A picture that reports a left click, as the about window's picture does.
class ClickablePicture : public QLabel
{
public:
    ClickablePicture(QWidget *parent, std::function<void()> onClick) : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

void openAbout(QWidget &mainWindow)
{
    mainWindow.hide();
    auto *about = new QWidget(nullptr, Qt::FramelessWindowHint);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowTitle(QStringLiteral("minimal_about"));
    about->resize(598, 400);
    auto *picture = new ClickablePicture(about, [&mainWindow, about] {
        mainWindow.show();
        about->close();
    });
    picture->setPixmap(QPixmap(QStringLiteral(":/bench/about.jpg")));
    picture->setGeometry(154, 114, 283, 242);
    about->move(about->screen()->geometry().center() - about->rect().center());
    about->show();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal_about"));
    window.resize(663, 483);
    QPushButton about(QStringLiteral("&About"), &window);
    about.setGeometry(560, 432, 73, 25);
    QObject::connect(&about, &QPushButton::clicked, &window, [&window] { openAbout(window); });
    window.show();
    return app.exec();
}
