// The selection rule on the real main window, under Qt's offscreen
// platform: which diagram panels are shown after a choice.

#include "catalogue/catalogue.h"
#include "catalogue/form1.h"
#include "framework/model/control.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

form::Form &mainWindow() { return catalogue::Form1(); }

// The panels shown now: 0 for the placeholder, k for Picture<k>.
QList<int> shownPanels()
{
    QList<int> shown;
    for (int k = 0; k <= 16; ++k)
        if (mainWindow().control("Picture" + std::to_string(k)).isVisible())
            shown << k;
    return shown;
}

QComboBox *modelList() { return mainWindow().widget()->findChild<QComboBox *>(QStringLiteral("Combo1")); }

// The list's field holds `text` when the user's choice event arrives.
void chooseWithText(const QString &text)
{
    modelList()->setEditText(text);
    mainWindow().raiseEvent(&mainWindow().control("Combo1"), form::Event::Click);
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mainWindow().show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow().widget()));
    }

    void cleanup() { mainWindow().unload(); }

    void startsWithThePlaceholderOnly() { QCOMPARE(shownPanels(), QList<int>({0})); }

    void choiceShowsItsPanel_data()
    {
        QTest::addColumn<QString>("before");  // a text chosen first, or empty
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("shown");

        for (int k = 1; k <= 16; ++k)
            QTest::addRow("entry %d", k) << QString() << QString::fromLatin1(catalogue::kEntries[k - 1])
                                         << QList<int>({0, k});
        QTest::newRow("a later entry replaces an earlier one") << "6230" << "Ngage QD" << QList<int>({0, 16});
        QTest::newRow("choosing the shown entry again") << "6230" << "6230" << QList<int>({0, 7});
        QTest::newRow("lower case keeps the shown panel") << "6230" << "ngage" << QList<int>({0, 7});
        QTest::newRow("trailing blank changes nothing") << QString() << "Ngage " << QList<int>({0});
        QTest::newRow("blank after comma changes nothing") << "N72" << "3650, 3660" << QList<int>({0, 13});
        QTest::newRow("the initial text changes nothing") << QString() << "Select Phone Model" << QList<int>({0});
        QTest::newRow("empty text changes nothing") << "N91" << "" << QList<int>({0, 14});
        QTest::newRow("very long text changes nothing") << "N91" << QString(100000, 'N') << QList<int>({0, 14});
        QTest::newRow("non-ASCII text changes nothing") << QString() << QStringLiteral("6230\u00a0")
                                                        << QList<int>({0});
    }

    void choiceShowsItsPanel()
    {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QList<int>, shown);
        if (!before.isEmpty())
            chooseWithText(before);
        chooseWithText(text);
        QCOMPARE(shownPanels(), shown);
    }

    void arrowKeysWalkTheCatalogue()
    {
        QComboBox *list = modelList();
        list->setFocus();
        for (int k = 1; k <= 16; ++k) {
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(shownPanels(), QList<int>({0, k}));
        }
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(shownPanels(), QList<int>({0, 15}));
    }

    void typingAnEntryShowsNothing()
    {
        QComboBox *list = modelList();
        list->setFocus();
        QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list->lineEdit(), "6230");
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
        QCOMPARE(shownPanels(), QList<int>({0}));
        QCOMPARE(list->currentText(), QStringLiteral("6230"));
    }

    // The field keeps exactly what was typed: no entry completes it, and so
    // no entry's text lands in the field by typing its start.
    void typedTextIsNotCompleted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("start of 6230 and 6260") << "62";
        QTest::newRow("start of Ngage, other case") << "ng";
        QTest::newRow("start of one entry only") << "N9";
        QTest::newRow("start of the first entry") << "1100";
    }

    void typedTextIsNotCompleted()
    {
        QFETCH(QString, typed);
        QComboBox *list = modelList();
        list->setFocus();
        QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list->lineEdit(), typed);
        QCOMPARE(list->lineEdit()->text(), typed);
        QVERIFY(!list->lineEdit()->hasSelectedText());
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(shownPanels(), QList<int>({0}));
    }

    void choiceSurvivesHidingTheWindow()
    {
        chooseWithText("6230");
        mainWindow().setVisible(false);
        mainWindow().setVisible(true);
        QCOMPARE(shownPanels(), QList<int>({0, 7}));
        QCOMPARE(modelList()->currentText(), QStringLiteral("6230"));
    }

    void shownPanelCoversThePlaceholder()
    {
        chooseWithText("3220");
        QWidget *window = mainWindow().widget();
        const QPoint inside(100, 300);  // within Picture0 and Picture3
        QCOMPARE(window->childAt(inside)->objectName(), QStringLiteral("Picture3"));
        // The placeholder's strip below Picture3 stays visible.
        QCOMPARE(window->childAt(QPoint(100, 450))->objectName(), QStringLiteral("Picture0"));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    form::setUpApplication(app);
    // The program ends when no window is loaded; keep one loaded throughout.
    static const form::WindowDesc keeperDesc = {.name = "Keeper"};
    form::Form keeper(keeperDesc, {});
    keeper.window();
    TestSelection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_selectionrule.moc"
