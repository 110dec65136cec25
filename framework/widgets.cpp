#include "widgets.h"

#include "accessibility.h"
#include "formwidget.h"
#include "shapepaint.h"
#include "window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <qdrawutil.h>

namespace form {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

namespace {

QFont toQFont(const Font &font)
{
    QFont f(toQString(font.face));
    f.setPointSizeF(font.points);
    f.setWeight(QFont::Weight(font.weight));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    return f;
}

// A control whose description keeps the default font uses the
// application's, which already stands for it: setting it again would only
// cost font-change events.
void setDescribedFont(QWidget &widget, const Font &font)
{
    if (font != Font{})
        widget.setFont(toQFont(font));
}

// Places a control's widget in its container at the description's position.
void place(QWidget &widget, const Control &control)
{
    const ControlDesc &d = control.description();
    const Window &window = control.window();
    widget.setGeometry(window.toPixels(d.left), window.toPixels(d.top), window.toPixels(d.width),
                       window.toPixels(d.height));
    widget.setVisible(control.isVisible());
    widget.setEnabled(control.isEnabled());
}

} // namespace

void setBackground(QWidget &widget, const QColor &colour)
{
    static QHash<QRgb, QPalette> palettes;
    auto it = palettes.find(colour.rgba());
    if (it == palettes.end()) {
        QPalette palette = QApplication::palette();
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = QPalette::ColorGroup(group);
                const auto r = QPalette::ColorRole(role);
                palette.setBrush(g, r, palette.brush(g, r));
            }
        palette.setColor(QPalette::Window, colour);
        it = palettes.insert(colour.rgba(), palette);
    }
    widget.setPalette(*it);
}

std::pair<QString, QString> splitExtension(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype at = dot > slash ? dot : path.size();
    return {path.left(at), path.mid(at)};
}

QString highDpiPicturePath(const QString &path)
{
    const auto [stem, extension] = splitExtension(path);
    return stem + QStringLiteral("@2x") + extension;
}

const QImage &picture(std::string_view resourcePath, double devicePixelRatio)
{
    static QHash<QString, QImage> cache;
    QString path = toQString(resourcePath);
    const bool twice = devicePixelRatio > 1 && QFile::exists(highDpiPicturePath(path));
    if (twice)
        path = highDpiPicturePath(path);
    auto it = cache.find(path);
    if (it == cache.end()) {
        QImageReader reader(path);
        QImage image = reader.read();
        // Drawn at half its pixel size, it keeps the size of its 1x sibling.
        image.setDevicePixelRatio(twice ? 2.0 : 1.0);
        it = cache.insert(path, image);
    }
    return *it;
}

ControlView *createControlWidget(FormWidget &form, Control &control, QWidget &parent)
{
    ControlView *view = nullptr;
    switch (control.kind()) {
    case ControlKind::PictureBox: view = new PictureBoxWidget(form, control, parent); break;
    case ControlKind::Frame: view = new FrameWidget(form, control, parent); break;
    case ControlKind::ComboBox: view = new ComboBoxWidget(form, control, parent); break;
    case ControlKind::CommandButton: view = new CommandButtonWidget(form, control, parent); break;
    case ControlKind::Form:
    case ControlKind::Shape:
    case ControlKind::Line:
        return nullptr;
    }
    // Described once the widget is whole: naming it may already create its
    // accessible interface, which is chosen by the widget's own class.
    describeForAccessibility(view->widget(), control.description());
    place(view->widget(), control);
    return view;
}

template <typename QtWidget>
ControlWidget<QtWidget>::ControlWidget(FormWidget &form, Control &control, QWidget &parent)
    : QtWidget(&parent), m_form(form), m_control(control)
{
    this->setObjectName(toQString(control.name()));
    setBackground(*this, parent.palette().color(QPalette::Window));
    setDescribedFont(*this, control.description().font);
    control.attachView(this);
}

template <typename QtWidget>
void ControlWidget<QtWidget>::raiseEvent(Event event) const
{
    m_form.raiseEvent(&m_control, event);
}

template class ControlWidget<QFrame>;
template class ControlWidget<QComboBox>;
template class ControlWidget<QPushButton>;

void paintWindowlessChildren(QPainter &painter, const Window &window, const Control *container)
{
    for (const auto &control : window.controls())
        if (control->container() == container && !kindInfo(control->kind()).windowed && control->isVisible())
            paintWindowless(painter, *control);
}

PictureBoxWidget::PictureBoxWidget(FormWidget &form, Control &control, QWidget &parent)
    : ControlWidget(form, control, parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    const Colour back = control.description().backColor.value_or(SystemColour::ButtonFace);
    setBackground(*this, toQColor(back, QApplication::palette()));
}

std::string_view PictureBoxWidget::picturePath() const { return m_control.description().picture; }

void PictureBoxWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // The decoded picture is shared with the cache, not copied. A screen of
    // another pixel ratio (the window moved) may want the other picture.
    const std::string_view path = m_control.description().picture;
    const double ratio = devicePixelRatioF();
    if ((m_picture.isNull() || ratio != m_pictureRatio) && !path.empty()) {
        m_picture = picture(path, ratio);
        m_pictureRatio = ratio;
    }
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.drawImage(client.topLeft(), m_picture);
    if (hasFocus()) {
        // Keyboard users see where the focus is: a dotted rectangle of
        // alternating dark and light pixels, which shows on any picture.
        const QRect ring = client.adjusted(1, 1, -2, -2);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(ring);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(ring);
    }
}

void PictureBoxWidget::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void PictureBoxWidget::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void PictureBoxWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        raiseEvent(Event::Click);
}

FrameWidget::FrameWidget(FormWidget &form, Control &control, QWidget &parent) : ControlWidget(form, control, parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void FrameWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString caption = toQString(m_control.description().caption);
    // An etched rectangle; a caption sits on its upper edge, interrupting it.
    const int captionHeight = caption.isEmpty() ? 0 : fontMetrics().height();
    const QRect box = rect().adjusted(0, captionHeight / 2, 0, 0);
    qDrawShadeRect(&painter, box, palette(), true, 1, 0);
    if (!caption.isEmpty()) {
        const QRect label(8, 0, fontMetrics().horizontalAdvance(caption) + 4, captionHeight);
        painter.fillRect(label, palette().window());
        painter.drawText(label, Qt::AlignCenter, caption);
    }
    paintWindowlessChildren(painter, m_control.window(), &m_control);
}

ComboBoxWidget::ComboBoxWidget(FormWidget &form, Control &control, QWidget &parent)
    : ControlWidget(form, control, parent)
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

CommandButtonWidget::CommandButtonWidget(FormWidget &form, Control &control, QWidget &parent)
    : ControlWidget(form, control, parent)
{
    setText(toQString(control.description().caption));
    // Return clicks the focused button, as Space does.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { raiseEvent(Event::Click); });
}

} // namespace form
