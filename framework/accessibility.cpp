#include "accessibility.h"

#include "description.h"
#include "formwidget.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace form {

namespace {

// The name a picture box takes while a shown sibling covers it, kept on its
// widget.
constexpr char kCoveredNameProperty[] = "accessibleNameCovered";

// Whether a shown picture box lies over this one: a later sibling, since
// each control is lowered below the ones created before it, whose rectangle
// meets this one's.
bool isCovered(const QWidget &picture)
{
    const QObjectList &siblings = picture.parent()->children();
    for (qsizetype i = siblings.indexOf(&picture) + 1; i < siblings.size(); ++i) {
        const auto *above = dynamic_cast<const PictureBoxWidget *>(siblings[i]);
        if (above && !above->isHidden() && above->geometry().intersects(picture.geometry()))
            return true;
    }
    return false;
}

// A picture box is an image. A hidden one keeps its focus policy for when it
// is shown again, but until then nothing may offer it as a place to go: it
// reports neither showing nor focusable. One that another covers, but that
// Tab still visits, may say so in its name.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString covered = widget()->property(kCoveredNameProperty).toString();
            if (!covered.isEmpty() && isCovered(*widget()))
                return covered;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!widget()->isVisible()) {
            state.invisible = true;
            state.focusable = false;
        }
        return state;
    }
};

// An editable combo box, named by its description. Qt's own interface names
// a combo box on Linux by the text it holds and expects a label widget to
// say what it is for; our windows have no such label, so the name says it
// and the value is the text. Children and actions are those of Qt's own:
// the list, then the edit field.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            if (!box()->accessibleName().isEmpty())
                return box()->accessibleName();
            return box()->currentText();
        case QAccessible::Value:
            return box()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return box()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QLineEdit *edit = box()->lineEdit();
        if (edit && edit->isVisible() && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

// A window's voice for what changes away from the focus: a widget that
// shows nothing and takes neither focus nor mouse, in the role of a
// notification, which screen readers speak when it shows. Each announcement
// is a notification of its own, shown for a moment: a screen reader reads
// the words when it gets to the event, so the words of one announcement
// must never become another's. It is hidden again at once, so showing its
// window again does not repeat it, and it replaces the one before, so that
// a screen reader that falls behind skips what is no longer true.
class AnnouncerWidget : public QWidget {
public:
    static void announce(QWidget &window, const QString &name, const QString &description)
    {
        AnnouncerWidget *before = nullptr;
        for (QObject *child : window.children())
            if (auto *announcer = dynamic_cast<AnnouncerWidget *>(child))
                before = announcer;
        delete before;
        auto *announcer = new AnnouncerWidget(window);
        announcer->setAccessibleName(name);
        announcer->setAccessibleDescription(description);
        announcer->show();
        announcer->hide();
    }

private:
    explicit AnnouncerWidget(QWidget &window) : QWidget(&window)
    {
        setObjectName(QStringLiteral("announcer"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
};

// Chooses the interface of the program's own widgets; every other object
// keeps Qt's. Buttons need nothing of their own: Qt's interface names them
// by their description's name, else by their caption.
QAccessibleInterface *createInterface(const QString &, QObject *object)
{
    if (auto *window = dynamic_cast<FormWidget *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto *picture = dynamic_cast<PictureBoxWidget *>(object))
        return new PictureAccessible(picture);
    // A frame only groups controls; over AT-SPI a "frame" is a window.
    if (auto *frame = dynamic_cast<FrameWidget *>(object))
        return new QAccessibleWidget(frame, QAccessible::Grouping);
    if (auto *box = dynamic_cast<ComboBoxWidget *>(object))
        return new ComboBoxAccessible(box);
    if (auto *announcer = dynamic_cast<AnnouncerWidget *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

// Qt asks the factory installed last first, so ours must come after the one
// that QApplication installs for its own widgets.
void installInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

// A picture panel that a handler shows in a shown window (the model list
// showing the chosen model's diagram) is announced by its name and
// description, once, wherever the focus is; the focus stays.
void announceShown(QWidget &picture)
{
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(&picture);
    AnnouncerWidget::announce(*picture.window(), shown->text(QAccessible::Name) + QStringLiteral(", shown"),
                              shown->text(QAccessible::Description));
}

// Siblings that the picture covers or uncovers may change their names.
void renameCoveredSiblings(const QWidget &picture)
{
    for (QObject *sibling : picture.parent()->children()) {
        auto *other = dynamic_cast<PictureBoxWidget *>(sibling);
        if (other && other != &picture && other->property(kCoveredNameProperty).isValid()) {
            QAccessibleEvent event(other, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

// Watches the program's picture boxes being shown and hidden by handlers.
class PictureWatcher : public QObject {
public:
    static PictureWatcher &instance()
    {
        static PictureWatcher watcher;
        return watcher;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShowToParent && type != QEvent::HideToParent)
            return false;
        // While a window is built, before it is first shown, there is no one
        // to tell, and no interface needs to be made for it.
        auto &picture = static_cast<QWidget &>(*watched);
        if (picture.window()->isVisible()) {
            renameCoveredSiblings(picture);
            if (type == QEvent::ShowToParent)
                announceShown(picture);
        }
        return false;
    }
};

} // namespace

void describeForAccessibility(QWidget &window, const WindowDesc &desc)
{
    installInterfaces();
    if (!desc.accessibleName.empty())
        window.setAccessibleName(toQString(desc.accessibleName));
}

void describeForAccessibility(QWidget &widget, const ControlDesc &desc)
{
    if (!desc.accessibleName.empty())
        widget.setAccessibleName(toQString(desc.accessibleName));
    QString description = toQString(desc.accessibleDescription);
    if (description.isEmpty() && desc.kind == ControlKind::PictureBox)
        description = pictureDescription(desc.picture);
    if (!description.isEmpty())
        widget.setAccessibleDescription(description);
    if (desc.kind == ControlKind::PictureBox) {
        if (!desc.accessibleNameCovered.empty())
            widget.setProperty(kCoveredNameProperty, toQString(desc.accessibleNameCovered));
        widget.installEventFilter(&PictureWatcher::instance());
    }
}

QString pictureDescription(std::string_view picturePath)
{
    const auto [stem, extension] = splitExtension(toQString(picturePath));
    if (extension.isEmpty())
        return {};
    QFile file(stem + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace form
