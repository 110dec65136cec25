#include "picturewatch.h"

#include "announcerwidget.h"
#include "pictureboxwidget.h"

#include <QAccessible>
#include <QEvent>
#include <QVariant>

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

void watchPicture(QWidget &picture, const QString &coveredName)
{
    if (!coveredName.isEmpty())
        picture.setProperty(kCoveredNameProperty, coveredName);
    picture.installEventFilter(&PictureWatcher::instance());
}

QString nameWhileCovered(const QWidget &picture)
{
    const QString covered = picture.property(kCoveredNameProperty).toString();
    return !covered.isEmpty() && isCovered(picture) ? covered : QString();
}

} // namespace form
