// What the program's windows tell a screen reader, read in process through
// Qt's accessibility interfaces under the offscreen platform: roles, names,
// descriptions and which panels can be reached. The desktop test
// (tst_atspi.py) reads the same over AT-SPI from another process.

#include "about/frmtrans.h"
#include "catalogue/catalogue.h"
#include "catalogue/form1.h"
#include "framework/model/control.h"
#include "framework/model/description.h"
#include "framework/qt/accessiblenames.h"
#include "framework/qt/form.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The text of list entry k with a blank after every comma, so that no
// speech reads "3650,3660" as one number.
QString spokenEntry(int k)
{
    return qs(catalogue::kEntries[k - 1]).replace(QRegularExpression(QStringLiteral(",(?=\\S)")), QStringLiteral(", "));
}

QWidget *widgetOf(form::Form &window, const QString &name)
{
    return window.widget()->findChild<QWidget *>(name);
}

QAccessibleInterface *accessibleOf(form::Form &window, const QString &name)
{
    QWidget *widget = name.isEmpty() ? window.widget() : widgetOf(window, name);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The description of a control of a window, found by name.
const form::ControlDesc *descriptionOf(const std::vector<form::ControlDesc> &controls, std::string_view name)
{
    for (const form::ControlDesc &control : controls) {
        if (control.name == name)
            return &control;
        if (const form::ControlDesc *child = descriptionOf(control.children, name))
            return child;
    }
    return nullptr;
}

// Chooses the entry with that text in the model list, as the list's choice
// event does.
void choose(const QString &text)
{
    form::Form &window = catalogue::Form1();
    static_cast<QComboBox *>(widgetOf(window, QStringLiteral("Combo1")))->setEditText(text);
    window.raiseEvent(&window.control("Combo1"), form::Event::Click);
}

enum class Window { Main, About };

form::Form &formOf(Window window) { return window == Window::Main ? catalogue::Form1() : about::frmTrans(); }

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        about::frmTrans().unload();
        catalogue::Form1().unload();
    }

    void controls_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("control");  // empty: the window itself
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");

        QTest::newRow("main window") << Window::Main << QString() << QAccessible::Window << "Antenna Bridge";
        QTest::newRow("banner") << Window::Main << "Picturea" << QAccessible::Graphic << "Banner";
        QTest::newRow("placeholder") << Window::Main << "Picture0" << QAccessible::Graphic
                                     << "Placeholder: select a phone model";
        for (int k = 1; k <= 16; ++k)
            QTest::addRow("diagram %d", k) << Window::Main << QStringLiteral("Picture%1").arg(k)
                                           << QAccessible::Graphic
                                           << "Diagram: NOKIA " + spokenEntry(k);
        QTest::newRow("model list, not its text") << Window::Main << "Combo1" << QAccessible::ComboBox
                                                  << "Phone model";
        QTest::newRow("brand list, not its text") << Window::Main << "Combo2" << QAccessible::ComboBox << "Brand";
        QTest::newRow("Exit without its ampersand") << Window::Main << "Command1" << QAccessible::Button << "Exit";
        QTest::newRow("About without its ampersand") << Window::Main << "Command2" << QAccessible::Button
                                                     << "About";
        for (const char *frame : {"Frame1", "Frame2", "Frame3", "Frame4"})
            QTest::newRow(frame) << Window::Main << frame << QAccessible::Grouping << QString();

        QTest::newRow("about window, not its caption") << Window::About << QString() << QAccessible::Window
                                                       << "About Antenna Bridge";
        QTest::newRow("about picture") << Window::About << "Picture1" << QAccessible::Graphic
                                       << "Title, version 1.00 and credits";
        QTest::newRow("X button") << Window::About << "Command2" << QAccessible::Button << "Close";
    }

    void controls()
    {
        QFETCH(Window, window);
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);

        formOf(window).show();
        QAccessibleInterface *iface = accessibleOf(formOf(window), control);
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // The names are for screen readers only: what the windows show stays.
    void visibleTextsStay()
    {
        catalogue::Form1().show();
        QCOMPARE(catalogue::Form1().widget()->windowTitle(), qs(catalogue::form1Description().caption));
        QCOMPARE(static_cast<QComboBox *>(widgetOf(catalogue::Form1(), QStringLiteral("Combo1")))->currentText(),
                 QStringLiteral("Select Phone Model"));
        QCOMPARE(static_cast<QPushButton *>(widgetOf(catalogue::Form1(), QStringLiteral("Command1")))->text(),
                 QStringLiteral("E&xit"));
        about::frmTrans().show();
        QCOMPARE(about::frmTrans().widget()->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(static_cast<QPushButton *>(widgetOf(about::frmTrans(), QStringLiteral("Command2")))->text(),
                 QStringLiteral("X"));
    }

    // Only shown panels can be reached: a hidden one is neither visible nor
    // focusable, and choosing its entry makes it both.
    void onlyTheShownPanelIsReachable_data()
    {
        QTest::addColumn<QString>("chosen");  // empty: nothing chosen yet
        QTest::addColumn<int>("shown");       // 0: only the placeholder

        QTest::newRow("nothing chosen") << QString() << 0;
        QTest::newRow("6230") << "6230" << 7;
        QTest::newRow("last entry") << "Ngage QD" << 16;
    }

    void onlyTheShownPanelIsReachable()
    {
        QFETCH(QString, chosen);
        QFETCH(int, shown);

        catalogue::Form1().show();
        if (!chosen.isEmpty())
            choose(chosen);
        for (int k = 0; k <= 16; ++k) {
            const QAccessible::State state = accessibleOf(catalogue::Form1(), QStringLiteral("Picture%1").arg(k))->state();
            const bool reachable = k == 0 || k == shown;
            QVERIFY2(state.focusable == reachable && state.invisible == !reachable,
                     qPrintable(QStringLiteral("Picture%1").arg(k)));
        }
    }

    void modelListValueFollowsItsText()
    {
        catalogue::Form1().show();
        QAccessibleInterface *list = accessibleOf(catalogue::Form1(), QStringLiteral("Combo1"));
        QCOMPARE(list->text(QAccessible::Value), QStringLiteral("Select Phone Model"));
        choose(QStringLiteral("6230"));
        QCOMPARE(list->text(QAccessible::Value), QStringLiteral("6230"));
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Phone model"));
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("Choosing a model shows its diagram."));

        // Its parts stay those of any combo box: the list of entries, then
        // the edit field.
        QCOMPARE(list->childCount(), 2);
        QAccessibleInterface *entries = list->child(0);
        QAccessibleInterface *field = list->child(1);
        QVERIFY(entries && field);
        QCOMPARE(entries->role(), QAccessible::List);
        QCOMPARE(entries->childCount(), int(catalogue::kEntries.size()));
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(list->indexOfChild(entries), 0);
        QCOMPARE(list->indexOfChild(field), 1);
        QCOMPARE(field->parent(), list);
        QVERIFY(list->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }

    // Tab still visits the placeholder under a shown diagram; its name then
    // no longer asks for a choice.
    void placeholderSaysWhenCovered_data()
    {
        QTest::addColumn<QString>("chosen");  // empty: nothing chosen yet
        QTest::addColumn<QString>("name");

        QTest::newRow("nothing chosen") << QString() << "Placeholder: select a phone model";
        QTest::newRow("6230") << "6230" << "Placeholder, covered by the diagram shown";
        QTest::newRow("first entry") << "1100, 2300, 2600" << "Placeholder, covered by the diagram shown";
        QTest::newRow("last entry") << "Ngage QD" << "Placeholder, covered by the diagram shown";
    }

    void placeholderSaysWhenCovered()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);

        catalogue::Form1().show();
        if (!chosen.isEmpty())
            choose(chosen);
        QAccessibleInterface *placeholder = accessibleOf(catalogue::Form1(), QStringLiteral("Picture0"));
        QCOMPARE(placeholder->text(QAccessible::Name), name);
        QVERIFY(placeholder->state().focusable);
    }

    // Choosing a model from the list announces the diagram that comes up,
    // its name and what it shows, in a notification of the window, which a
    // screen reader speaks when it shows (tst_atspi.py listens for it). The
    // focus stays on the list. Each announcement is a notification of its
    // own, replacing the one before; choosing the entry already shown
    // changes nothing, so nothing is announced twice, nor again when the
    // window is shown again.
    void shownDiagramIsAnnounced_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("one choice") << QStringList{QStringLiteral("6230")};
        QTest::newRow("two choices") << QStringList{QStringLiteral("3310"), QStringLiteral("N91")};
        QTest::newRow("the same twice") << QStringList{QStringLiteral("6101"), QStringLiteral("6101")};
    }

    void shownDiagramIsAnnounced()
    {
        QFETCH(QStringList, choices);

        form::Form &window = catalogue::Form1();
        window.show();
        QWidget *list = widgetOf(window, QStringLiteral("Combo1"));
        window.widget()->activateWindow();
        list->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return list->hasFocus(); }));
        QPointer<QWidget> before;
        QString previous;
        for (const QString &choice : choices) {
            choose(choice);
            QVERIFY(list->hasFocus());
            const QList<QWidget *> now = window.widget()->findChildren<QWidget *>(QStringLiteral("announcer"));
            QCOMPARE(now.size(), 1);
            QWidget *announcer = now.first();
            QVERIFY(announcer->isHidden());
            // A new announcement replaces the one before; none leaves it be.
            if (choice == previous)
                QCOMPARE(announcer, before.data());
            else
                QVERIFY(before.isNull());
            before = announcer;
            previous = choice;
            QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(announcer);
            QCOMPARE(notification->role(), QAccessible::Notification);
            QVERIFY(!notification->state().focusable);
            const int k = catalogue::findEntry(choice).value();
            QAccessibleInterface *diagram = accessibleOf(window, QStringLiteral("Picture%1").arg(k));
            QCOMPARE(notification->text(QAccessible::Name), diagram->text(QAccessible::Name) + QStringLiteral(", shown"));
            QCOMPARE(notification->text(QAccessible::Description), diagram->text(QAccessible::Description));
        }
        window.setVisible(false);
        window.setVisible(true);
        QVERIFY(before && before->isHidden());
    }

    // Each diagram says in text what its picture shows: the text resource
    // next to the picture, a title naming the model group, then the pads to
    // bridge.
    void diagramsAreDescribed_data()
    {
        QTest::addColumn<int>("k");
        for (int k = 1; k <= 16; ++k)
            QTest::addRow("%s", catalogue::kEntries[k - 1].data()) << k;
    }

    void diagramsAreDescribed()
    {
        QFETCH(int, k);
        const std::string name = "Picture" + std::to_string(k);
        const form::ControlDesc *desc = descriptionOf(catalogue::form1Description().controls, name);
        QVERIFY(desc);

        catalogue::Form1().show();
        QAccessibleInterface *diagram = accessibleOf(catalogue::Form1(), qs(name));
        const QString description = diagram->text(QAccessible::Description);
        QCOMPARE(description, form::pictureDescription(desc->picture));
        // The name and the text call the group alike.
        const QStringList lines = description.split(u'\n');
        QCOMPARE(lines.first(), "NOKIA " + spokenEntry(k));
        QCOMPARE(diagram->text(QAccessible::Name), "Diagram: " + lines.first());
        QVERIFY2(lines.filter(QStringLiteral("bridge pad")).size() >= 1, qPrintable(description));
    }

    // The about picture says in text what its lettering says: the title,
    // the version its name promises, the credits and the caveat, read in
    // that order.
    void aboutPictureIsDescribed()
    {
        about::frmTrans().show();
        QAccessibleInterface *picture = accessibleOf(about::frmTrans(), QStringLiteral("Picture1"));
        QVERIFY(picture);
        const QString description = picture->text(QAccessible::Description);
        QCOMPARE(description, form::pictureDescription(":/assets/about.jpg"));
        const QStringList lines = description.split(u'\n');
        QCOMPARE(lines.size(), 6);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Antenna Switch Bridging Guide")), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Version 1.00."));
        QVERIFY(picture->text(QAccessible::Name).contains(QStringLiteral("version 1.00")));
        QVERIFY2(lines[2].startsWith(QStringLiteral("Diagrams: ")) && lines[3].startsWith(QStringLiteral("Program: "))
                     && lines[4].startsWith(QStringLiteral("\u00a9 ")),
                 qPrintable(description));
        QCOMPARE(lines[5], QStringLiteral("Illustrative layouts: check the service manual."));
    }

    void pictureDescription_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text next to the picture, trimmed, UTF-8")
            << ":/accessibility/sample.jpg" << QStringLiteral("SAMPLE \u2014 title\nBand: pad 1 to pad 2");
        QTest::newRow("no text for the picture") << ":/accessibility/missing.jpg" << QString();
        QTest::newRow("a dot only in a folder name") << ":/accessibility/sample.d/sample" << QString();
        QTest::newRow("no picture") << "" << QString();
    }

    void pictureDescription()
    {
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        const QByteArray path = picture.toUtf8();
        QCOMPARE(form::pictureDescription(std::string_view(path.constData(), path.size())), expected);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
