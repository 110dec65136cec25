#include "form.h"

#include "accessibility.h"
#include "controlwidget.h"
#include "formwidget.h"
#include "program.h"

#include "framework/model/error.h"
#include "framework/model/window.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace form {

namespace {

double screenTwipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInch() : 96.0);
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

} // namespace

// A loaded window: the model and the widget that shows it, made together and
// destroyed together, the widget first. A QObject only so that unload can
// leave its destruction to the event loop.
class Form::Loaded : public QObject {
public:
    Loaded(Form &form, const WindowDesc &desc) : model(desc, screenTwipsPerPixel()), widget(form, model) {}

    Window model;
    FormWidget widget;
    bool shownSinceLoad = false;
};

Form::Form(const WindowDesc &desc, std::span<const HandlerBinding> handlers) : m_desc(desc), m_handlers(handlers) {}

Form::~Form() { unload(); }

Form::Loaded &Form::loaded()
{
    if (m_loaded)
        return *m_loaded;
    installAccessibleInterfaces();
    auto loaded = std::make_unique<Loaded>(*this, m_desc);
    validateHandlers(m_handlers, loaded->model);
    m_loaded = loaded.release();
    windowLoaded();
    // The window counts as loaded from here on, so uses of it inside its own
    // Load handler do not load it again.
    if (Handler onLoad = handlerFor(nullptr, Event::Load))
        onLoad();
    return *m_loaded;
}

Handler Form::handlerFor(const Control *control, Event event) const
{
    return form::handlerFor(m_handlers, control, event);
}

Window &Form::window() { return loaded().model; }

Control &Form::control(std::string_view name, std::optional<std::int16_t> index)
{
    if (Control *control = window().find(name, index))
        return *control;
    throw Error("Control " + quoted(name) + " not found on " + quoted(m_desc.name));
}

QWidget *Form::widget() { return &loaded().widget; }

bool Form::isVisible() { return widget()->isVisible(); }

void Form::setVisible(bool visible)
{
    if (visible)
        show();
    else
        widget()->hide();
}

void Form::show()
{
    Loaded &loaded = this->loaded();
    FormWidget &widget = loaded.widget;
    // A window shown again stays where it was, with the focus where it was.
    if (!loaded.shownSinceLoad) {
        if (m_desc.startUpPosition == StartUpPosition::CentreOwner)
            widget.centreOnScreen();
        if (Control *first = loaded.model.firstTabStop())
            widgetOf(*first)->setFocus(Qt::TabFocusReason);
        loaded.shownSinceLoad = true;
    }
    widget.show();
    widget.raise();
    widget.activateWindow();
}

void Form::unload()
{
    if (!m_loaded)
        return;
    m_loaded->widget.hide();
    m_loaded->widget.detach();
    // The widget may be the one whose event is being handled right now:
    // destroy the window once that event has been dealt with.
    m_loaded->deleteLater();
    m_loaded = nullptr;
    windowUnloaded();
}

void Form::setScaleMode(ScaleMode mode) { window().setScaleMode(mode); }

BorderStyle Form::borderStyle() { return window().borderStyle(); }

WindowHandle Form::hWnd() { return static_cast<WindowHandle>(widget()->winId()); }

void Form::raiseEvent(const Control *control, Event event)
{
    if (Handler handler = handlerFor(control, event))
        dispatch(handler);
}

void Form::closeRequested()
{
    dispatch([this] {
        if (Handler onClose = handlerFor(nullptr, Event::CloseRequest))
            onClose();
        else
            unload();
    });
}

} // namespace form
