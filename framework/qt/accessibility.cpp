#include "accessibility.h"

#include "accessiblenames.h"
#include "announcerwidget.h"
#include "formwidget.h"
#include "pictureboxwidget.h"
#include "picturewatch.h"

#include "framework/model/control.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace form {

namespace {

// A picture box is an image. A hidden one keeps its focus policy for when it
// is shown again, but until then nothing may offer it as a place to go: it
// reports neither showing nor focusable. One that another covers, but that
// Tab still visits, may say so in its name.
//
// Without a description of its own, it is described by the text resource of
// its picture, read when a screen reader first asks. Reading the texts of
// every panel at load touched the compiled-in resources around each of them,
// pictures included: a megabyte and more of resident memory at start-up for
// texts that most runs never use.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureBoxWidget *picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString covered = nameWhileCovered(*widget());
            if (!covered.isEmpty())
                return covered;
        }
        if (t != QAccessible::Description || !widget()->accessibleDescription().isEmpty())
            return QAccessibleWidget::text(t);
        if (!m_pictureDescription)
            m_pictureDescription = pictureDescription(static_cast<PictureBoxWidget *>(widget())->picturePath());
        return *m_pictureDescription;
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

private:
    mutable std::optional<QString> m_pictureDescription;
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

// The kind of control a widget of the program shows; none for any other
// object.
std::optional<ControlKind> kindShownBy(QObject *object)
{
    if (dynamic_cast<FormWidget *>(object))
        return ControlKind::Form;
    if (const auto *view = dynamic_cast<ControlView *>(object))
        return view->control().kind();
    return std::nullopt;
}

// Chooses the interface of the program's own widgets by the role that the
// kind table gives their kind; every other object keeps Qt's. Buttons need
// nothing of their own: Qt's interface names them by their description's
// name, else by their caption.
QAccessibleInterface *createInterface(const QString &, QObject *object)
{
    // The announcer is no control: a notification that a diagram is shown.
    if (auto *announcer = dynamic_cast<AnnouncerWidget *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    const std::optional<ControlKind> kind = kindShownBy(object);
    if (!kind)
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    switch (kindInfo(*kind).role) {
    case AccessibleRole::Window: return new QAccessibleWidget(widget, QAccessible::Window);
    // The role says which interface; the widget must still be the class
    // that interface reads, or Qt's own serves.
    case AccessibleRole::Graphic:
        if (auto *picture = dynamic_cast<PictureBoxWidget *>(widget))
            return new PictureAccessible(picture);
        return nullptr;
    // A frame only groups controls; over AT-SPI a "frame" is a window.
    case AccessibleRole::Grouping: return new QAccessibleWidget(widget, QAccessible::Grouping);
    case AccessibleRole::ComboBox:
        if (auto *box = qobject_cast<QComboBox *>(widget))
            return new ComboBoxAccessible(box);
        return nullptr;
    case AccessibleRole::PushButton:
    case AccessibleRole::None: return nullptr;
    }
    return nullptr;
}

} // namespace

// Qt asks the factory installed last first, so ours must come after the one
// that QApplication installs for its own widgets.
void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace form
