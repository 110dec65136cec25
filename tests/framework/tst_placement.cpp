// Widgets lie where the outline builder cuts: every windowed control of
// both windows, on screens of 15, 12 and 10 twips to the pixel (96, 120 and
// 144 dots per inch), has the widget rectangle that the builder computes
// for it alone. Placing widgets by another rounding than the builder's would
// leave a cut window showing a pixel of nothing beside a control, or cutting
// one off, at every density but one.

#include "about/frmtrans.h"
#include "about/outline.h"
#include "catalogue/form1.h"
#include "framework/model/control.h"
#include "framework/model/window.h"
#include "framework/qt/controlwidget.h"
#include "framework/qt/formwidget.h"

#include <QApplication>
#include <QTest>

namespace {

// The widgets' events go nowhere: nothing is clicked here.
class NoEvents : public form::WindowEvents {
public:
    void raiseEvent(const form::Control *, form::Event) override {}
    void closeRequested() override {}
};

const form::WindowDesc &description(const QString &window)
{
    return window == QLatin1String("Form1") ? catalogue::form1Description() : about::frmTransDescription();
}

// The rectangle that the outline builder cuts for a control standing alone
// on a window, in pixels.
QRect outlineRectangle(const form::ControlDesc &control, double twipsPerPixel)
{
    form::ControlDesc alone = control;
    alone.children = {};
    const form::WindowDesc desc = {.name = "Alone", .borderStyle = form::BorderStyle::None, .controls = {alone}};
    form::Window model(desc, twipsPerPixel);
    model.setScaleMode(form::ScaleMode::Pixels);
    return Transparent::controlOutline(model).boundingRect();
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void widgetLiesOnItsOutline_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("twipsPerPixel");
        for (const double twipsPerPixel : {15.0, 12.0, 10.0}) {
            for (const QString &window : {QStringLiteral("Form1"), QStringLiteral("frmTrans")}) {
                const form::Window model(description(window), twipsPerPixel);
                for (const auto &control : model.controls()) {
                    if (!form::kindInfo(control->kind()).windowed)
                        continue;
                    const QString name = QString::fromUtf8(control->name().data(), qsizetype(control->name().size()));
                    QTest::addRow("%s %s at %g", qPrintable(window), qPrintable(name), twipsPerPixel)
                        << window << name << twipsPerPixel;
                }
            }
        }
    }

    void widgetLiesOnItsOutline()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(double, twipsPerPixel);
        const form::Window model(description(window), twipsPerPixel);
        NoEvents events;
        const form::FormWidget widget(events, model);
        const form::Control *shown = model.find(control.toStdString());
        QVERIFY(shown);
        const QRect placed = form::widgetOf(*shown)->geometry();
        QCOMPARE(placed, outlineRectangle(shown->description(), twipsPerPixel));
        if (twipsPerPixel == 15) {
            // Every length of both windows is whole pixels at 96 dots per
            // inch, so there the rounding places each widget exactly where
            // the truncating conversion of earlier versions did.
            const form::ControlDesc &d = shown->description();
            QCOMPARE(placed, QRect(d.left / 15, d.top / 15, d.width / 15, d.height / 15));
        }
    }

    // The windows' client areas follow the same rule.
    void clientSizeRounds_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<int>("pixels");
        QTest::newRow("about picture at 10: 433.5 goes to the even 434") << 4335 << 10.0 << 434;
        QTest::newRow("432.5 goes to the even 432") << 4325 << 10.0 << 432;
        QTest::newRow("main window width at 15") << 9945 << 15.0 << 663;
        QTest::newRow("main window width at 12: 828.75") << 9945 << 12.0 << 829;
    }

    void clientSizeRounds()
    {
        QFETCH(int, twips);
        QFETCH(double, twipsPerPixel);
        QFETCH(int, pixels);
        const form::WindowDesc desc = {.name = "Sized"};
        QCOMPARE(form::Window(desc, twipsPerPixel).toPixels(twips), pixels);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
