// The control model without a display: enumeration order, reads by name,
// scale changes and the facts of the two window descriptions.

#include "about/frmtrans.h"
#include "catalogue/catalogue.h"
#include "catalogue/form1.h"
#include "framework/model/properties.h"
#include "framework/model/window.h"

#include <QTest>

#include <set>
#include <type_traits>

using form::ControlDesc;
using form::ControlKind;
using form::PropertyValue;
using form::Window;

namespace {

constexpr double kTwipsPerPixelAt96 = 15.0;

template <typename W, typename Mode>
concept TakesScaleMode = requires(W &window, Mode mode) { window.setScaleMode(mode); };

// The model keeps references into its description, so a temporary one,
// which would dangle, does not compile.
static_assert(std::is_constructible_v<Window, const form::WindowDesc &, double>);
static_assert(!std::is_constructible_v<Window, form::WindowDesc, double>);

QString label(const form::Control &c)
{
    QString name = QString::fromUtf8(c.name().data(), qsizetype(c.name().size()));
    if (c.index())
        name += QStringLiteral("(%1)").arg(*c.index());
    return name;
}

QStringList enumerate(const Window &window)
{
    QStringList names;
    for (const auto &control : window.controls())
        names << label(*control);
    return names;
}

// A window with one control of every kind, for the read-by-name table.
const form::WindowDesc kEveryKind = {
    .name = "EveryKind",
    .controls = {
        {.kind = ControlKind::PictureBox, .name = "Picture", .left = 150, .top = 300, .width = 450, .height = 600},
        {.kind = ControlKind::Frame, .name = "Frame", .left = 15, .top = 30, .width = 45, .height = 60},
        {.kind = ControlKind::ComboBox, .name = "Combo", .left = 15, .top = 30, .width = 45, .height = 315},
        {.kind = ControlKind::CommandButton, .name = "Button", .left = 15, .top = 30, .width = 45, .height = 60},
        {.kind = ControlKind::Shape, .name = "Plain"},
        {.kind = ControlKind::Shape, .name = "Disc", .left = 30, .top = 45, .width = 60, .height = 75,
         .shape = 3, .backStyle = 1},
        {.kind = ControlKind::Line, .name = "Line", .x1 = 750, .y1 = 150, .x2 = 750, .y2 = 450},
    },
};

// Buttons in frames that are hidden or disabled, directly or further out,
// each with its own TabIndex; "Free" lies in containers that are neither.
ControlDesc button(std::string_view name, std::int16_t tabIndex)
{
    return {.kind = ControlKind::CommandButton, .name = name, .width = 600, .height = 375, .tabIndex = tabIndex};
}

ControlDesc frame(std::string_view name, bool visible, bool enabled, std::int16_t tabIndex,
                  std::vector<ControlDesc> children)
{
    return {.kind = ControlKind::Frame, .name = name, .width = 1500, .height = 1500, .visible = visible,
            .enabled = enabled, .tabIndex = tabIndex, .children = std::move(children)};
}

const form::WindowDesc kContainers = {
    .name = "Containers",
    .controls = {
        frame("HiddenFrame", false, true, 0, {button("InHidden", 1)}),
        frame("DisabledFrame", true, false, 2, {button("InDisabled", 3)}),
        frame("OuterHidden", false, true, 4, {frame("InnerShown", true, true, 5, {button("DeepInHidden", 6)})}),
        frame("OuterDisabled", true, false, 7, {frame("InnerEnabled", true, true, 8, {button("DeepInDisabled", 9)})}),
        frame("Open", true, true, 10, {frame("OpenToo", true, true, 11, {button("Free", 12)})}),
    },
};

} // namespace

class TestControlModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enumerationIsCreationOrder()
    {
        const Window form1(catalogue::form1Description(), kTwipsPerPixelAt96);
        const QStringList expected = {
            "Picture14", "Picture4", "Picture11", "Picture12", "Picture16", "Picture15", "Picture13",
            "Picture10", "Picture9", "Picture8", "Picture7", "Picture6", "Picture5", "Picture3",
            "Picture2", "Picture1", "Picture0", "Frame4", "Combo2", "Frame3", "Command2", "Command1",
            "Frame2", "Combo1", "Frame1", "Picturea"};
        QCOMPARE(enumerate(form1), expected);

        // Array members come one by one, member 1 first as described; never
        // the window itself.
        const Window about(about::frmTransDescription(), kTwipsPerPixelAt96);
        QCOMPARE(enumerate(about), QStringList({"Picture1", "Command2", "Shape3(1)", "Shape3(0)", "Shape2"}));
    }

    void containersComeBeforeTheirChildren()
    {
        const Window form1(catalogue::form1Description(), kTwipsPerPixelAt96);
        std::set<const form::Control *> seen;
        for (const auto &control : form1.controls()) {
            if (control->container())
                QVERIFY2(seen.count(control->container()), qPrintable(label(*control)));
            seen.insert(control.get());
        }
        QCOMPARE(form1.find("Command1")->container(), form1.find("Frame3"));
        QCOMPARE(form1.find("Picturea")->container(), form1.find("Frame1"));
        QCOMPARE(form1.find("Picture0")->container(), nullptr);
    }

    void readByName_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("succeeds");

        const QStringList box = {"Left", "Top", "Width", "Height"};
        const QStringList figure = {"Shape", "BackStyle"};
        const QStringList ends = {"X1", "Y1", "X2", "Y2"};
        auto rows = [&](const QString &control, const QStringList &names, bool succeeds) {
            for (const QString &name : names)
                QTest::addRow("%s.%s %s", qPrintable(control), qPrintable(name), succeeds ? "reads" : "fails")
                    << control << name << succeeds;
        };
        for (const QString control : {"Picture", "Frame", "Combo", "Button"}) {
            rows(control, box, true);
            rows(control, figure, false);
            rows(control, ends, false);
        }
        rows("Disc", box, true);
        rows("Disc", figure, true);
        rows("Disc", ends, false);
        rows("Line", box, false);
        rows("Line", figure, false);
        rows("Line", ends, true);
        QTest::newRow("unknown name fails") << "Disc" << "Radius" << false;
        QTest::newRow("names are case-sensitive") << "Disc" << "left" << false;
    }

    void readByName()
    {
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(bool, succeeds);
        const Window window(kEveryKind, kTwipsPerPixelAt96);
        const form::Control *c = window.find(control.toStdString());
        QVERIFY(c);
        const auto value = form::readProperty(*c, property.toStdString());
        QCOMPARE(value.has_value(), succeeds);
        if (value) {
            const bool isInteger = property == "Shape" || property == "BackStyle";
            QCOMPARE(std::holds_alternative<std::int16_t>(*value), isInteger);
        }
    }

    void readsFollowTheScale()
    {
        Window about(about::frmTransDescription(), kTwipsPerPixelAt96);
        about.setScaleMode(form::ScaleMode::Twips);
        const form::Control &shape = *about.find("Shape3", 1);
        QCOMPARE(form::readProperty(shape, "Left"), std::optional(PropertyValue{1200.0f}));
        about.setScaleMode(form::ScaleMode::Pixels);
        QCOMPARE(form::readProperty(shape, "Left"), std::optional(PropertyValue{80.0f}));
        QCOMPARE(form::readProperty(shape, "Width"), std::optional(PropertyValue{57.0f}));

        Window everyKind(kEveryKind, kTwipsPerPixelAt96);
        everyKind.setScaleMode(form::ScaleMode::Pixels);
        QCOMPARE(form::readProperty(*everyKind.find("Line"), "X1"), std::optional(PropertyValue{50.0f}));
        QCOMPARE(form::readProperty(*everyKind.find("Line"), "Y2"), std::optional(PropertyValue{30.0f}));
    }

    void shapeDefaultsAndAboutShapes()
    {
        const Window about(about::frmTransDescription(), kTwipsPerPixelAt96);
        for (const auto &[name, index] : {std::pair{"Shape3", 1}, {"Shape3", 0}, {"Shape2", -1}}) {
            const auto *shape = about.find(name, index < 0 ? std::nullopt : std::optional<std::int16_t>(index));
            QVERIFY(shape);
            QCOMPARE(form::readProperty(*shape, "Shape"), std::optional(PropertyValue{std::int16_t(3)}));
            QCOMPARE(form::readProperty(*shape, "BackStyle"), std::optional(PropertyValue{std::int16_t(1)}));
        }
        const Window everyKind(kEveryKind, kTwipsPerPixelAt96);
        QCOMPARE(form::readProperty(*everyKind.find("Plain"), "BackStyle"),
                 std::optional(PropertyValue{std::int16_t(0)}));
        QCOMPARE(form::readProperty(*everyKind.find("Plain"), "Shape"),
                 std::optional(PropertyValue{std::int16_t(0)}));
    }

    void settingScaleModeMovesNothing()
    {
        Window about(about::frmTransDescription(), kTwipsPerPixelAt96);
        const form::Control &picture = *about.find("Picture1");
        QCOMPARE(about.scaleMode(), form::ScaleMode::Pixels);
        QCOMPARE(picture.left(), 152.0f);
        about.setScaleMode(form::ScaleMode::Twips);
        QCOMPARE(picture.left(), 2280.0f);
        about.setScaleMode(form::ScaleMode::Pixels);
        QCOMPARE(picture.left(), 152.0f);
        // Only twips and pixels exist: no other number can be set.
        static_assert(TakesScaleMode<Window, form::ScaleMode>);
        static_assert(!TakesScaleMode<Window, int> && !TakesScaleMode<Window, std::int16_t>);
    }

    void mainWindowGeometryIsWholePixels()
    {
        const Window form1(catalogue::form1Description(), kTwipsPerPixelAt96);
        for (const auto &control : form1.controls()) {
            const auto &d = control->description();
            for (int length : {d.left, d.top, d.width, d.height})
                QVERIFY2(length % 15 == 0, qPrintable(label(*control)));
        }
        const auto &d = catalogue::form1Description();
        QCOMPARE(form1.toPixels(d.clientWidth), 663);
        QCOMPARE(form1.toPixels(d.clientHeight), 483);
    }

    void tabOrder()
    {
        const Window form1(catalogue::form1Description(), kTwipsPerPixelAt96);
        const auto order = form1.tabOrder();
        QCOMPARE(order.size(), std::size_t(26));
        for (std::size_t i = 0; i < order.size(); ++i)
            QCOMPARE(*order[i]->tabIndex(), std::int16_t(i));
        // The frames hold TabIndex 0 to 2 but cannot take the focus.
        QCOMPARE(label(*form1.firstTabStop()), QStringLiteral("Command1"));
        QStringList stops;
        for (const form::Control *c : order)
            if (c->isTabStop())
                stops << label(*c);
        QCOMPARE(stops, QStringList({"Command1", "Command2", "Picturea", "Combo1", "Picture0"}));

        const Window about(about::frmTransDescription(), kTwipsPerPixelAt96);
        QCOMPARE(label(*about.firstTabStop()), QStringLiteral("Command2"));
    }

    // A control is a tab stop only when every container it lies in is
    // visible and enabled too, whatever the control itself says.
    void containersHideTabStops_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("stop");
        QTest::newRow("in a hidden frame") << "InHidden" << false;
        QTest::newRow("in a disabled frame") << "InDisabled" << false;
        QTest::newRow("in a shown frame inside a hidden one") << "DeepInHidden" << false;
        QTest::newRow("in an enabled frame inside a disabled one") << "DeepInDisabled" << false;
        QTest::newRow("in shown, enabled frames") << "Free" << true;
    }

    void containersHideTabStops()
    {
        QFETCH(QString, control);
        QFETCH(bool, stop);
        const Window window(kContainers, kTwipsPerPixelAt96);
        const form::Control &c = *window.find(control.toStdString());
        QVERIFY(c.isVisible() && c.isEnabled());
        QCOMPARE(c.isTabStop(), stop);
    }

    void firstTabStopSkipsClosedContainers()
    {
        Window window(kContainers, kTwipsPerPixelAt96);
        QCOMPARE(label(*window.firstTabStop()), QStringLiteral("Free"));
        // Hiding a container at run time takes its controls out as well.
        window.find("Open")->setVisible(false);
        QVERIFY(!window.find("Free")->isTabStop());
        QCOMPARE(window.firstTabStop(), nullptr);
        window.find("HiddenFrame")->setVisible(true);
        QCOMPARE(label(*window.firstTabStop()), QStringLiteral("InHidden"));
    }

    void modelListIsTheCatalogue()
    {
        const Window form1(catalogue::form1Description(), kTwipsPerPixelAt96);
        const auto list = form1.find("Combo1")->description().list;
        QVERIFY(std::ranges::equal(list, catalogue::kEntries));
        QCOMPARE(form1.find("Combo1")->text(), QStringLiteral("Select Phone Model"));
        QCOMPARE(form1.find("Combo2")->text(), QStringLiteral("Select  Brand"));
        QVERIFY(form1.find("Combo2")->description().list.empty());
        QVERIFY(!form1.find("Combo2")->isTabStop());
    }
};

QTEST_APPLESS_MAIN(TestControlModel)
#include "tst_controlmodel.moc"
