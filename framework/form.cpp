#include "form.h"

#include "error.h"
#include "formwidget.h"
#include "program.h"
#include "window.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace form {

namespace {

std::vector<Form *> &instances()
{
    static std::vector<Form *> all;
    return all;
}

double screenTwipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInch() : 96.0);
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

} // namespace

Form::Form(const WindowDesc &desc, std::span<const HandlerBinding> handlers) : m_desc(desc), m_handlers(handlers)
{
    instances().push_back(this);
}

Form::~Form()
{
    unload();
    std::erase(instances(), this);
}

void Form::load()
{
    auto model = std::make_unique<Window>(m_desc, screenTwipsPerPixel());
    validateHandlers(*model);
    m_loaded = model.get();
    m_widget = new FormWidget(*this, std::move(model));
    m_shownSinceLoad = false;
    // The window counts as loaded from here on, so uses of it inside its own
    // Load handler do not load it again.
    if (Handler onLoad = handlerFor(nullptr, Event::Load))
        onLoad();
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
            throw Error("Handler bound to " + quoted(std::string(binding.control) + "_"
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

Window &Form::window()
{
    if (!m_loaded)
        load();
    return *m_loaded;
}

Control &Form::control(std::string_view name, std::optional<std::int16_t> index)
{
    if (Control *control = window().find(name, index))
        return *control;
    throw Error("Control " + quoted(name) + " not found on " + quoted(m_desc.name));
}

QWidget *Form::widget()
{
    window();
    return m_widget;
}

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
    QWidget *w = widget();
    if (!m_shownSinceLoad) {
        if (m_desc.startUpPosition == 1)
            m_widget->centreOnScreen();
        if (Control *first = m_loaded->firstTabStop())
            m_widget->widgetFor(*first)->setFocus(Qt::TabFocusReason);
        m_shownSinceLoad = true;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void Form::unload()
{
    if (!m_loaded)
        return;
    m_widget->hide();
    m_widget->detach();
    // The widget may be the one whose event is being handled right now:
    // destroy it once that event has been dealt with.
    m_widget->deleteLater();
    m_widget = nullptr;
    m_loaded = nullptr;
}

void Form::setScaleMode(std::int16_t mode) { window().setScaleMode(mode); }

std::int16_t Form::borderStyle() { return window().borderStyle(); }

WindowHandle Form::hWnd() { return static_cast<WindowHandle>(widget()->winId()); }

Form *Form::fromHandle(WindowHandle handle)
{
    for (Form *form : instances())
        if (form->m_widget && static_cast<WindowHandle>(form->m_widget->internalWinId()) == handle)
            return form;
    return nullptr;
}

int Form::loadedCount()
{
    return int(std::ranges::count_if(instances(), [](const Form *f) { return f->isLoaded(); }));
}

void Form::raise(const Control *control, Event event)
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
