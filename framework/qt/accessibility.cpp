#include "accessibility.h"

#include "announcerwidget.h"
#include "comboboxwidget.h"
#include "formwidget.h"
#include "framewidget.h"
#include "pictureboxwidget.h"
#include "picturewatch.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace form {

namespace {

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
            const QString covered = nameWhileCovered(*widget());
            if (!covered.isEmpty())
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
