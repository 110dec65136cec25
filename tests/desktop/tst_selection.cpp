// Desktop tests of the selection rule as the user meets it: choosing an
// entry of the model list, by keyboard or by mouse, shows that entry's
// diagram above the placeholder, with strips of the placeholder beside it;
// typing or pasting into the list's field shows nothing new.

#include "desktopfixture.h"
#include "xharness.h"

#include <QTest>

using namespace xharness;

namespace {

// Widths in pixels of the placeholder strips that stay visible along each
// edge of the chosen panel; 0 where there is none.
struct Strips {
    int top = 0;
    int left = 0;
    int right = 0;
    int bottom = 0;
};

// The strips as bands of Picture0, each across Picture0's whole extent
// along its edge so that corners between two strips belong to them too.
QRegion stripBands(const QRect &panel, const Strips &strips)
{
    const QRect p0 = form1::kPlaceholder;
    QRegion bands;
    bands += QRect(p0.left(), panel.top() - strips.top, p0.width(), strips.top);
    bands += QRect(panel.left() - strips.left, p0.top(), strips.left, p0.height());
    bands += QRect(panel.right() + 1, p0.top(), strips.right, p0.height());
    bands += QRect(p0.left(), panel.bottom() + 1, p0.width(), strips.bottom);
    return bands & p0;
}

// How the typing leaves the list's field.
enum class Leave { Tab, ClickBanner };

} // namespace

Q_DECLARE_METATYPE(Strips)
Q_DECLARE_METATYPE(Leave)

class TestSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keyboardChoice_data();
    void keyboardChoice();
    void mouseChoice_data();
    void mouseChoice();
    void typedTextShowsNothing_data();
    void typedTextShowsNothing();
    void pastedMegabyteShowsNothing();

private:
    XConnection m_x;
};

void TestSelection::initTestCase()
{
    QVERIFY2(m_x.isValid(), qPrintable(m_x.error()));
}

void TestSelection::keyboardChoice_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Strips>("strips");
    // The strip table: 8 pixels unless noted.
    const Strips kStrips[form1::kEntryCount] = {
        {.bottom = 8},                             // 1
        {.bottom = 8},                             // 2
        {.bottom = 16},                            // 3
        {.left = 8, .bottom = 8},                  // 4
        {.right = 16, .bottom = 8},                // 5
        {.left = 8, .bottom = 8},                  // 6
        {.right = 8},                              // 7
        {.left = 8, .right = 8, .bottom = 8},      // 8
        {.right = 8, .bottom = 8},                 // 9
        {.left = 8},                               // 10
        {.top = 8, .left = 8},                     // 11
        {.top = 8, .left = 8},                     // 12
        {.left = 16, .bottom = 8},                 // 13
        {.top = 8},                                // 14
        {.left = 8, .right = 16, .bottom = 8},     // 15
        {.top = 8, .left = 8},                     // 16
    };
    for (int entry = 1; entry <= form1::kEntryCount; ++entry)
        QTest::addRow("entry %d \"%s\"", entry, qPrintable(form1::entryText(entry)))
            << entry << kStrips[entry - 1];
}

// With nothing chosen yet, Down pressed k times in the list chooses entry k:
// its diagram shows in its panel, Picture0 around it where the panels
// differ, and the strips of Picture0 lie where the strip table says.
void TestSelection::keyboardChoice()
{
    QFETCH(int, entry);
    QFETCH(Strips, strips);
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    run.click(form1::fieldOf(form1::kModelList));
    for (int i = 0; i < entry; ++i)
        m_x.key(Key::Down);
    const QString shown = run.waitForPanel(entry);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));

    const QRect panel = form1::panel(entry);
    const QRegion bands = stripBands(panel, strips);
    const QString strip = comparePictureBox(run.grabClient(), toDevice(bands & form1::inside(form1::kPlaceholder)),
                                            form1::placeholder(), toDevice(form1::inside(form1::kPlaceholder)).topLeft(),
                                            run.background());
    QVERIFY2(strip.isEmpty(), qPrintable(QStringLiteral("strips of Picture0: ") + strip));
}

void TestSelection::mouseChoice_data()
{
    QTest::addColumn<int>("entry");
    // The list shows ten rows; the last entries need it scrolled to its end.
    for (int entry : {1, 2, 7, 10, 11, 16})
        QTest::addRow("entry %d \"%s\"", entry, qPrintable(form1::entryText(entry))) << entry;
}

// A click on a row of the opened list chooses that entry.
void TestSelection::mouseChoice()
{
    QFETCH(int, entry);
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    const Window popup = run.openModelList();
    QVERIFY2(popup, "the model list did not open");
    int row = entry - 1;
    if (row >= form1::kVisibleListRows) {
        // End moves the highlight to the last entry and scrolls the list,
        // which redraws it at once.
        const QImage top = m_x.grab(m_x.geometry(popup));
        m_x.key(Key::End);
        QVERIFY2(waitUntil([&] { return m_x.grab(m_x.geometry(popup)) != top; }), "the list did not scroll");
        row -= form1::kEntryCount - form1::kVisibleListRows;
    }
    m_x.click(run.rowCentre(popup, row));
    QVERIFY2(waitUntil([&] { return m_x.popupWindows(run.program().pid()).isEmpty(); }), "the list stayed open");
    const QString shown = run.waitForPanel(entry);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

void TestSelection::typedTextShowsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Leave>("leave");
    QTest::newRow("\"6230\", Return, Tab") << QStringLiteral("6230") << Leave::Tab;
    QTest::newRow("\"6230\", Return, click on the banner") << QStringLiteral("6230") << Leave::ClickBanner;
    QTest::newRow("\"ngage\" in lower case, Return, Tab") << QStringLiteral("ngage") << Leave::Tab;
    QTest::newRow("\"Ngage \" with a trailing blank, Return, Tab") << QStringLiteral("Ngage ") << Leave::Tab;
}

// Typing into the list's field, pressing Return and leaving the field
// chooses nothing, even for an entry's exact text: only a choice from the
// list does. Picture0 stays alone.
void TestSelection::typedTextShowsNothing()
{
    QFETCH(QString, text);
    QFETCH(Leave, leave);
    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    // Tab to the list selects its whole text, so the typing replaces it.
    for (int i = 0; i < 3; ++i)
        m_x.key(Key::Tab);
    m_x.typeText(text);
    m_x.key(Key::Return);
    if (leave == Leave::Tab)
        m_x.key(Key::Tab);
    else
        run.click(form1::kBanner.center());
    QVERIFY2(run.waitForInputHandled(), "the model list did not open and close");
    QCOMPARE(run.waitForSomePanel(), 0);
}

// A paste of a megabyte into the list's field leaves the program
// responsive and the picture unchanged; the list still chooses afterwards.
void TestSelection::pastedMegabyteShowsNothing()
{
    QProcess owner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    owner.setProcessEnvironment(environment);
    owner.start(QStringLiteral(CLIPBOARD_OWNER_PATH), {QString::number(1 << 20)});
    QVERIFY2(owner.waitForReadyRead(kDefaultTimeoutMs) && owner.readAll().startsWith("ready"),
             qPrintable(QStringLiteral("the clipboard helper did not start: ") + owner.readAllStandardError()));

    Form1Run run(m_x);
    QVERIFY2(run.start(), qPrintable(run.why()));
    // Tab selects the field's whole text; the paste replaces it. The left
    // end of the field, where the text cursor never stands, shows which.
    const QRect fieldStart(form1::kModelList.left() + 4, form1::kModelList.top() + 3, 30,
                           form1::kModelList.height() - 6);
    const QImage unfocused = run.grab(fieldStart);
    for (int i = 0; i < 3; ++i)
        m_x.key(Key::Tab);
    QImage selected;
    QVERIFY2(waitUntil([&] { return (selected = run.grab(fieldStart)) != unfocused; }),
             "the field's text was never selected");
    m_x.key('v', Qt::ControlModifier);
    QVERIFY2(waitUntil([&] { return run.grab(fieldStart) != selected; }), "the paste never showed in the field");
    QVERIFY2(m_x.ping(run.window()), "the program stopped answering after the paste");
    QCOMPARE(run.waitForSomePanel(), 0);

    m_x.key(Key::Down);
    const QString chosen = run.waitForPanel(1);
    QVERIFY2(chosen.isEmpty(), qPrintable(QStringLiteral("Down after the paste: ") + chosen));
    owner.kill();
    owner.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSelection)
#include "tst_selection.moc"
