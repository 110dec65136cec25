// The About cycle under Qt's offscreen platform: About hides the main window
// and shows the about window cut to its controls; the picture, the "X" and a
// close request bring the main window back as it was.

#include "about/frmtrans.h"
#include "catalogue/form1.h"
#include "framework/model/control.h"
#include "framework/model/window.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"
#include "framework/qt/windowshape.h"
#include "framework/regions/winregion.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

form::Form &mainWindow() { return catalogue::Form1(); }
form::Form &aboutWindow() { return about::frmTrans(); }

template <typename T>
T *child(form::Form &window, const char *name)
{
    return window.widget()->findChild<T *>(QLatin1String(name));
}

// The picture, the "X" and the three discs, which do not overlap.
QRegion expectedOutline()
{
    return win32::CreateRectRgn(152, 112, 441, 361) | win32::CreateRectRgn(424, 88, 441, 105)
        | win32::CreateEllipticRgn(84, 120, 134, 170) | win32::CreateEllipticRgn(92, 56, 150, 114)
        | win32::CreateEllipticRgn(112, 172, 146, 206);
}

void openAbout()
{
    QTest::mouseClick(child<QPushButton>(mainWindow(), "Command2"), Qt::LeftButton);
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mainWindow().show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow().widget()));
    }

    void cleanup()
    {
        aboutWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aboutHidesTheMainWindowAndShowsTheShapedWindow()
    {
        QVERIFY(!aboutWindow().isLoaded());
        openAbout();
        QVERIFY(mainWindow().isLoaded());
        QVERIFY(!mainWindow().widget()->isVisible());
        QVERIFY(aboutWindow().isLoaded());
        QWidget *about = aboutWindow().widget();
        QVERIFY(about->isVisible());
        QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about->size(), QSize(598, 400));
        if (const QByteArray scale = qgetenv("EXPECTED_SCALE"); !scale.isEmpty())
            QCOMPARE(about->devicePixelRatioF(), scale.toDouble());
        QCOMPARE(aboutWindow().model().scaleMode(), form::ScaleMode::Pixels);
        QCOMPARE(win32::GetWindowRgn(aboutWindow().hWnd()), std::optional(expectedOutline()));
        QCOMPARE(about->focusWidget(), child<QPushButton>(aboutWindow(), "Command2"));
    }

    void closingBringsTheMainWindowBackAsItWas_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("click on the picture") << 0;
        QTest::newRow("click on the X") << 1;
        QTest::newRow("space on the X") << 2;
        QTest::newRow("return on the X") << 3;
        QTest::newRow("a close request") << 4;
    }

    void closingBringsTheMainWindowBackAsItWas()
    {
        QFETCH(int, how);
        auto *list = child<QComboBox>(mainWindow(), "Combo1");
        list->setEditText(QStringLiteral("6230"));
        mainWindow().raiseEvent(&mainWindow().control("Combo1"), form::Event::Click);
        // Where the user left the window and its focus, not where it was
        // first placed.
        QWidget *main = mainWindow().widget();
        main->move(main->pos() + QPoint(41, -29));
        const QPoint where = main->pos();
        auto *aboutButton = child<QPushButton>(mainWindow(), "Command2");
        aboutButton->setFocus();

        QTest::keyClick(aboutButton, Qt::Key_Space);
        QPointer<QWidget> about = aboutWindow().widget();
        auto *x = child<QPushButton>(aboutWindow(), "Command2");
        switch (how) {
        case 0: QTest::mouseClick(about->findChild<QWidget *>("Picture1"), Qt::LeftButton); break;
        case 1: QTest::mouseClick(x, Qt::LeftButton); break;
        case 2: QTest::keyClick(x, Qt::Key_Space); break;
        case 3: QTest::keyClick(x, Qt::Key_Return); break;
        case 4: about->close(); break;
        }
        QVERIFY(!aboutWindow().isLoaded());
        QVERIFY(mainWindow().widget()->isVisible());
        QCOMPARE(main->pos(), where);
        QCOMPARE(main->focusWidget(), aboutButton);
        QVERIFY(mainWindow().control("Picture7").isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("6230"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about);
    }

    void everyAboutLoadsAfreshWithTheSameOutline()
    {
        openAbout();
        const form::WindowHandle first = aboutWindow().hWnd();
        aboutWindow().model().setScaleMode(form::ScaleMode::Twips);  // a run-time change, lost at unload
        QTest::mouseClick(child<QPushButton>(aboutWindow(), "Command2"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        openAbout();
        // The window of the first cycle is gone, and its region with it.
        // Offscreen, window ids come from a counter and are never reused, so
        // the old handle cannot name the new window instead.
        QVERIFY(!QWidget::find(WId(first)));
        QVERIFY(!win32::GetWindowRgn(first));
        QCOMPARE(aboutWindow().model().scaleMode(), form::ScaleMode::Pixels);
        QCOMPARE(win32::GetWindowRgn(aboutWindow().hWnd()), std::optional(expectedOutline()));
    }

    void aClickOnADiscDoesNothing()
    {
        openAbout();
        QTest::mouseClick(aboutWindow().widget(), Qt::LeftButton, {}, QPoint(121, 85));  // green disc
        QVERIFY(aboutWindow().isLoaded());
        QVERIFY(!mainWindow().widget()->isVisible());
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    form::setUpApplication(app);
    TestAboutWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aboutwindow.moc"
