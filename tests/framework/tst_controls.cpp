// Which user actions raise which events, under Qt's offscreen platform: the
// combo box's Click and Change, buttons by mouse and keyboard, picture
// clicks and the disabled list.

#include "framework/model/control.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

using form::ControlKind;
using form::Event;
using form::Form;

namespace {

constexpr std::string_view kEntries[] = {"Alpha", "Beta", "Gamma"};

const form::WindowDesc kPanel = {
    .name = "Panel",
    .clientWidth = 4500,
    .clientHeight = 3000,
    .controls = {
        {.kind = ControlKind::ComboBox, .name = "List", .left = 150, .top = 150, .width = 2400, .height = 315,
         .tabIndex = 0, .text = "Pick one", .list = kEntries},
        {.kind = ControlKind::ComboBox, .name = "Off", .left = 150, .top = 600, .width = 2400, .height = 315,
         .enabled = false, .tabIndex = 1, .text = "Disabled"},
        {.kind = ControlKind::CommandButton, .name = "Go", .left = 2700, .top = 150, .width = 1095,
         .height = 375, .tabIndex = 2, .caption = "E&xit"},
        {.kind = ControlKind::PictureBox, .name = "Picture", .left = 150, .top = 1200, .width = 1500,
         .height = 1500, .tabIndex = 3},
    },
};

Form *g_panel = nullptr;
QStringList g_events;

void List_Click() { g_events << "Click:" + g_panel->control("List").text(); }
void List_Change() { g_events << "Change:" + g_panel->control("List").text(); }
void Go_Click() { g_events << "Go"; }
void Picture_Click() { g_events << "Picture"; }

constexpr form::HandlerBinding kHandlers[] = {
    {"List", Event::Click, &List_Click},
    {"List", Event::Change, &List_Change},
    {"Go", Event::Click, &Go_Click},
    {"Picture", Event::Click, &Picture_Click},
};

} // namespace

class TestControls : public QObject {
    Q_OBJECT

    Form m_form{kPanel, kHandlers};
    QComboBox *m_list = nullptr;

    template <typename T>
    T *child(const char *name)
    {
        return m_form.widget()->findChild<T *>(QLatin1String(name));
    }

private Q_SLOTS:
    void init()
    {
        g_panel = &m_form;
        m_form.show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.widget()));
        m_list = child<QComboBox>("List");
        QVERIFY(m_list);
        g_events.clear();
    }

    void cleanup() { m_form.unload(); }

    void startsWithNothingSelected()
    {
        QCOMPARE(m_list->currentIndex(), -1);
        QCOMPARE(m_list->currentText(), QStringLiteral("Pick one"));
        QCOMPARE(m_list->count(), 3);
    }

    void arrowKeysChooseAndRaiseClick()
    {
        m_list->setFocus();
        QTest::keyClick(m_list, Qt::Key_Down);
        QTest::keyClick(m_list, Qt::Key_Down);
        QTest::keyClick(m_list, Qt::Key_Up);
        QCOMPARE(g_events, QStringList({"Click:Alpha", "Click:Beta", "Click:Alpha"}));
    }

    void typingRaisesChangeOnly()
    {
        m_list->setFocus();
        QTest::keyClick(m_list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_list->lineEdit(), "Beta");
        QTest::keyClick(m_list->lineEdit(), Qt::Key_Return);
        QTest::keyClick(m_list->lineEdit(), Qt::Key_Tab);
        QCOMPARE(g_events, QStringList({"Change:B", "Change:Be", "Change:Bet", "Change:Beta"}));
        QCOMPARE(m_list->currentIndex(), -1);
        QCOMPARE(m_list->count(), 3);  // nothing typed is added to the list
    }

    void otherKeysAndTheWheelChooseNothing()
    {
        m_list->setFocus();
        QTest::keyClick(m_list, Qt::Key_PageDown);
        QTest::keyClick(m_list, Qt::Key_End);
        QWheelEvent wheel(QPointF(5, 5), m_list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_list, &wheel);
        QCOMPARE(g_events, QStringList());
    }

    void openListChoosesByClickAndArrows()
    {
        m_list->showPopup();
        QAbstractItemView *view = m_list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(g_events, QStringList({"Click:Alpha", "Click:Beta"}));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m_list->model()->index(2, 0)).center());
        QCOMPARE(g_events.size(), 3);
        QCOMPARE(g_events.last(), QStringLiteral("Click:Gamma"));
        QTRY_VERIFY(!view->window()->isVisible());
    }

    // Alt with the access key goes through the platform's shortcut handling,
    // which the desktop tests drive on a real X server.
    void buttonClicks_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("mouse") << 0;
        QTest::newRow("space") << 1;
        QTest::newRow("return") << 2;
    }

    void buttonClicks()
    {
        QFETCH(int, how);
        auto *button = child<QPushButton>("Go");
        button->setFocus();
        switch (how) {
        case 0: QTest::mouseClick(button, Qt::LeftButton); break;
        case 1: QTest::keyClick(button, Qt::Key_Space); break;
        case 2: QTest::keyClick(button, Qt::Key_Return); break;
        }
        QCOMPARE(g_events, QStringList({"Go"}));
    }

    void pictureClickNeedsPressAndReleaseOnIt()
    {
        auto *picture = child<QWidget>("Picture");
        QTest::mouseClick(picture, Qt::LeftButton);
        QTest::mouseClick(picture, Qt::RightButton);
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(500, 500));
        QCOMPARE(g_events, QStringList({"Picture"}));
    }

    void disabledListIsGreyedAndSkipped()
    {
        auto *off = child<QComboBox>("Off");
        QVERIFY(!off->isEnabled());
        QCOMPARE(off->currentText(), QStringLiteral("Disabled"));
        m_list->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("Go"));
        QTest::mouseClick(off, Qt::LeftButton);
        QVERIFY(!off->view()->isVisible());
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    form::setUpApplication(app);
    TestControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controls.moc"
