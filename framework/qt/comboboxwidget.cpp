#include "comboboxwidget.h"

#include "text.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace form {

ComboBoxWidget::ComboBoxWidget(WindowEvents &window, Control &control, QWidget &parent)
    : ControlWidget(window, control, parent)
{
    const ControlDesc &d = control.description();
    setEditable(true);
    // The list is a fixed set of entries: nothing typed is ever added to it,
    // and typing never picks an entry on its own.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    for (std::string_view entry : d.list)
        addItem(toQString(entry));
    setCurrentIndex(-1);
    setEditText(toQString(d.text));
    // The field's own reactions to Return and to losing the focus would pick
    // the entry whose text was typed; only the list and the arrow keys pick.
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);

    connect(this, &QComboBox::activated, this, [this] { raiseEvent(Event::Click); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { raiseEvent(Event::Change); });
}

bool ComboBoxWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    // Only the open list's view is watched (from its first showing on).
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == view() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        chooseInOpenList(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

// The arrow keys in the open list choose the entry next to the chosen one at
// once, as they do in the closed field; hovering with the mouse only
// highlights.
void ComboBoxWidget::chooseInOpenList(int step)
{
    const int from = currentIndex();
    const int to = std::clamp(from + step, 0, count() - 1);
    if (from == to)
        return;
    view()->setCurrentIndex(model()->index(to, modelColumn()));
    setCurrentIndex(to);
    raiseEvent(Event::Click);
}

void ComboBoxWidget::showPopup()
{
    // The list's view is made on first use; building it with the window
    // would only slow the start.
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

void ComboBoxWidget::wheelEvent(QWheelEvent *event)
{
    // Only a click in the list and the arrow keys choose an entry.
    event->ignore();
}

void ComboBoxWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace form
