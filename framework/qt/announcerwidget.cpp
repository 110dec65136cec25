#include "announcerwidget.h"

namespace form {

AnnouncerWidget::AnnouncerWidget(QWidget &window) : QWidget(&window)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

void AnnouncerWidget::announce(QWidget &window, const QString &name, const QString &description)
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

} // namespace form
