#include "form.h"

#include "error.h"
#include "formwidget.h"
#include "program.h"
#include "window.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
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
    auto loaded = std::make_unique<Loaded>(*this, m_desc);
    validateHandlers(loaded->model);
    m_loaded = loaded.release();
    ++s_loadedCount;
    // The window counts as loaded from here on, so uses of it inside its own
    // Load handler do not load it again.
    if (Handler onLoad = handlerFor(nullptr, Event::Load))
        onLoad();
    return *m_loaded;
}

void Form::validateHandlers(const Window &window) const
{
    for (const HandlerBinding &binding : m_handlers) {
        ControlKind kind = ControlKind::Form;
        if (binding.control != "Form") {
            const auto controls = window.controls();
            auto it = std::ranges::find(controls, binding.control, [](const auto &c) { return c->name(); });
            if (it == controls.end())
                throw Error("Handler bound to " + quoted(binding.control) + ", which " + quoted(m_desc.name)
                            + " does not have");
            kind = (*it)->kind();
        }
        if (!raises(kind, binding.event))
            throw Error("Handler bound to " + form::quoted(std::string(binding.control) + "_"
                                                    + std::string(eventName(binding.event)))
                        + ": a " + std::string(kindInfo(kind).name) + " has no such event");
    }
}

Handler Form::handlerFor(const Control *control, Event event) const
{
    const std::string_view name = control ? control->name() : "Form";
    for (const HandlerBinding &binding : m_handlers)
        if (binding.control == name && binding.event == event)
            return binding.handler;
    return nullptr;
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
            first->view()->widget().setFocus(Qt::TabFocusReason);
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
    --s_loadedCount;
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
