// The window lifecycle under Qt's offscreen platform: creation on first use,
// loading and Load, unloading (also from the window's own handler), handler
// bindings checked at load, and errors that escape a handler.

#include "framework/model/control.h"
#include "framework/model/error.h"
#include "framework/model/window.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <type_traits>

using form::ControlKind;
using form::Event;
using form::Form;

namespace {

// A form keeps its description by reference: a temporary one, which would
// dangle, does not compile.
static_assert(std::is_constructible_v<Form, const form::WindowDesc &, std::span<const form::HandlerBinding>>);
static_assert(!std::is_constructible_v<Form, form::WindowDesc, std::span<const form::HandlerBinding>>);

const form::WindowDesc kProbe = {
    .name = "Probe",
    .caption = "Probe",
    .clientWidth = 3000,
    .clientHeight = 3000,
    .startUpPosition = form::StartUpPosition::CentreOwner,
    .controls = {
        {.kind = ControlKind::PictureBox, .name = "Top", .left = 150, .top = 150, .width = 1500, .height = 1500,
         .visible = false, .tabIndex = 3},
        {.kind = ControlKind::PictureBox, .name = "Middle", .left = 300, .top = 300, .width = 1500,
         .height = 1500, .visible = false, .tabIndex = 2},
        {.kind = ControlKind::PictureBox, .name = "Bottom", .left = 150, .top = 150, .width = 1800,
         .height = 1800, .tabIndex = 4},
        {.kind = ControlKind::Frame, .name = "Box", .left = 2100, .top = 150, .width = 750, .height = 1500,
         .tabIndex = 0,
         .children = {
             {.kind = ControlKind::CommandButton, .name = "Leave", .left = 75, .top = 150, .width = 600,
              .height = 375, .tabIndex = 1, .caption = "&Leave"},
         }},
    },
};

int g_loads = 0;
Form *g_probe = nullptr;
bool g_loadTouchedItself = false;

void Probe_Load()
{
    ++g_loads;
    // Uses of the window inside its own Load handler do not load it again.
    g_loadTouchedItself = g_probe->control("Top").isVisible() == false && g_probe->isLoaded();
}

void Leave_Click() { g_probe->unload(); }

constexpr form::HandlerBinding kProbeHandlers[] = {
    {"Form", Event::Load, &Probe_Load},
    {"Leave", Event::Click, &Leave_Click},
};

constexpr form::HandlerBinding kMissingControl[] = {{"Nowhere", Event::Click, &Leave_Click}};
constexpr form::HandlerBinding kMissingEvent[] = {{"Box", Event::Click, &Leave_Click}};

// Shows the probe; its window once it is active, or null.
QWidget *showActive(Form &probe)
{
    g_probe = &probe;
    probe.show();
    return QTest::qWaitForWindowActive(probe.widget()) ? probe.widget() : nullptr;
}

void throwingHandler() { throw form::Error("Overflow in the probe"); }

// Child scenarios run in a process of their own, since they end it.
int runChild(const QByteArray &scenario)
{
    // Report and dismiss whatever modal message appears.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::printf("message: %s | %s | %s\n", qPrintable(box->windowTitle()),
                        qPrintable(box->text().replace('\n', ' ')),
                        box->icon() == QMessageBox::Critical ? "critical" : "other");
            std::fflush(stdout);
            box->accept();
        }
    });
    poll.start(10);
    static Form probe(kProbe, kProbeHandlers);
    g_probe = &probe;
    if (scenario == "error")
        form::dispatch([] {
            g_probe->show();
            throwingHandler();
        });
    else if (scenario == "last-unload")
        form::dispatch([] {
            g_probe->show();
            QTimer::singleShot(0, g_probe->widget(), [] {
                static_cast<QPushButton *>(g_probe->widget()->findChild<QPushButton *>())->click();
            });
        });
    return qApp->exec() + 100;  // only reached when nothing ended the program
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        g_loads = 0;
        g_loadTouchedItself = false;
    }

    void firstUseLoadsOnceAndRaisesLoad()
    {
        Form probe(kProbe, kProbeHandlers);
        g_probe = &probe;
        QVERIFY(!probe.isLoaded());
        QCOMPARE(g_loads, 0);
        QVERIFY(!probe.control("Bottom").window().find("Nowhere"));  // any use loads
        QVERIFY(probe.isLoaded());
        QCOMPARE(g_loads, 1);
        QVERIFY(g_loadTouchedItself);
        probe.show();
        probe.setVisible(true);
        QCOMPARE(g_loads, 1);
        QVERIFY(probe.widget()->isVisible());
        probe.unload();
    }

    void unloadDiscardsRunTimeChanges()
    {
        Form probe(kProbe, kProbeHandlers);
        g_probe = &probe;
        probe.show();
        probe.control("Top").setVisible(true);
        probe.setScaleMode(form::ScaleMode::Pixels);
        QCOMPARE(probe.control("Top").left(), 10.0f);
        probe.unload();
        QVERIFY(!probe.isLoaded());
        probe.unload();  // nothing when not loaded
        QCOMPARE(g_loads, 1);

        QVERIFY(!probe.control("Top").isVisible());
        QCOMPARE(probe.control("Top").left(), 150.0f);
        QCOMPARE(g_loads, 2);
        QVERIFY(!probe.isVisible());  // a fresh load stays hidden
        probe.unload();
    }

    void unloadFromOwnHandlerReturnsCleanly()
    {
        Form probe(kProbe, kProbeHandlers);
        g_probe = &probe;
        probe.show();
        QPointer<QWidget> window = probe.widget();
        auto *button = window->findChild<QPushButton *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!probe.isLoaded());
        QVERIFY(window);  // still there for the event that is being finished
        QVERIFY(!window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void firstShowFocusesFirstTabStopAndCentres()
    {
        Form probe(kProbe, kProbeHandlers);
        QWidget *window = showActive(probe);
        QVERIFY(window);
        // "Box" holds TabIndex 0 but a frame cannot take the focus.
        QCOMPARE(window->focusWidget(), window->findChild<QPushButton *>());
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
        probe.unload();
    }

    // Placing and the first focus belong to the first show after a load: a
    // window hidden and shown again comes back where the user left it, with
    // the focus where it was. After an unload the next show starts afresh.
    void laterShowsKeepPlaceAndFocus()
    {
        Form probe(kProbe, kProbeHandlers);
        QWidget *window = showActive(probe);
        QVERIFY(window);
        const QPoint centred = window->pos();
        const QPoint moved = centred + QPoint(-37, 23);
        window->move(moved);
        QWidget *bottom = window->findChild<QWidget *>("Bottom");
        bottom->setFocus(Qt::TabFocusReason);
        QCOMPARE(window->focusWidget(), bottom);

        probe.setVisible(false);
        probe.show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->pos(), moved);
        QCOMPARE(window->focusWidget(), bottom);
        probe.setVisible(false);
        probe.setVisible(true);
        QCOMPARE(window->pos(), moved);
        QCOMPARE(window->focusWidget(), bottom);

        probe.unload();
        window = showActive(probe);
        QVERIFY(window);
        QCOMPARE(window->pos(), centred);
        QCOMPARE(window->focusWidget(), window->findChild<QPushButton *>());
        probe.unload();
    }

    void firstControlLiesOnTop()
    {
        Form probe(kProbe, kProbeHandlers);
        g_probe = &probe;
        QWidget *window = probe.widget();
        const QPoint overlap(25, 25);  // inside Top, Middle and Bottom
        QCOMPARE(window->childAt(overlap)->objectName(), QStringLiteral("Bottom"));
        probe.control("Middle").setVisible(true);
        QCOMPARE(window->childAt(overlap)->objectName(), QStringLiteral("Middle"));
        probe.control("Top").setVisible(true);
        QCOMPARE(window->childAt(overlap)->objectName(), QStringLiteral("Top"));
        // Hiding and showing again keeps the place in the stack.
        probe.control("Middle").setVisible(false);
        probe.control("Middle").setVisible(true);
        QCOMPARE(window->childAt(overlap)->objectName(), QStringLiteral("Top"));
        probe.control("Top").setVisible(false);
        QCOMPARE(window->childAt(overlap)->objectName(), QStringLiteral("Middle"));
        probe.unload();
    }

    void bindingsAreCheckedAtLoad_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("handler for a control that does not exist") << 0;
        QTest::newRow("handler for an event the kind does not raise") << 1;
    }

    void bindingsAreCheckedAtLoad()
    {
        QFETCH(int, which);
        Form probe(kProbe, which == 0 ? std::span<const form::HandlerBinding>(kMissingControl)
                                      : std::span<const form::HandlerBinding>(kMissingEvent));
        QVERIFY_THROWS_EXCEPTION(form::Error, probe.window());
        QVERIFY(!probe.isLoaded());
    }

    void endingScenarios_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("an escaping error is shown, then the program ends non-zero")
            << QByteArray("error") << 1
            << QByteArray("message: tst_lifecycle | Run-time error:  Overflow in the probe | critical\n");
        QTest::newRow("unloading the last window ends the program") << QByteArray("last-unload") << 0
                                                                     << QByteArray();
    }

    void endingScenarios()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LIFECYCLE_CHILD", QString::fromLatin1(scenario));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
        QCOMPARE(child.readAllStandardOutput(), output);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    form::setUpApplication(app);
    app.setApplicationName(QStringLiteral("tst_lifecycle"));
    if (const QByteArray scenario = qgetenv("LIFECYCLE_CHILD"); !scenario.isEmpty())
        return runChild(scenario);
    // The program ends when no window is loaded; a window that stays loaded
    // throughout keeps the tests that unload their probes running.
    static const form::WindowDesc keeperDesc = {.name = "Keeper"};
    Form keeper(keeperDesc, {});
    keeper.window();
    TestLifecycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lifecycle.moc"
