// Selection benchmark: inside the program, on a real X server, the time from
// a choice in the model list (the list's Click event raised with the entry's
// text in the field) to the chosen diagram panel painted and the window's
// pixels handed to the X server. The first pass shows each of the sixteen
// panels for the first time, so each pays for decoding its picture; later
// passes show them again.
//
// Run on a private X server: tests/desktop/xsession bench_selection [--rounds N]

#include "benchsupport.h"

#include "catalogue/catalogue.h"
#include "catalogue/form1.h"
#include "framework/qt/form.h"
#include "framework/qt/program.h"

#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Catches the paint of the panel being shown and times it. The filter runs
// the panel's own paint itself, so it sees where that paint ends.
class PaintProbe : public QObject
{
public:
    void expect(QObject *panel)
    {
        m_panel = panel;
        m_paintMs = -1;
    }
    bool painted() const { return m_paintMs >= 0; }
    double paintMs() const { return m_paintMs; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_panel || event->type() != QEvent::Paint)
            return false;
        QElapsedTimer timer;
        timer.start();
        watched->event(event);
        m_paintMs = bench::elapsedMs(timer);
        return true;
    }

private:
    QObject *m_panel = nullptr;
    double m_paintMs = -1;
};

// One round trip to the X server on Qt's own connection: every request the
// program has sent, the backing store's image among them, has been carried
// out.
void syncWithServer()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Lets the window come up and the window manager settle around it.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    syncWithServer();
}

struct Timing {
    double handlerMs = 0;    // the Click handler: showing one panel, hiding fifteen
    double panelPaintMs = 0; // the panel's paint, decoding included on a first showing
    double totalMs = 0;      // up to the pixels flushed and the server synchronised
};

struct Samples {
    QList<double> handler, panelPaint, rest, total;
    void add(const Timing &t)
    {
        handler.append(t.handlerMs);
        panelPaint.append(t.panelPaintMs);
        rest.append(t.totalMs - t.handlerMs - t.panelPaintMs);
        total.append(t.totalMs);
    }
};

std::optional<Timing> select(int entry, QComboBox &combo, PaintProbe &probe)
{
    form::Form &form1 = catalogue::Form1();
    const form::Control &list = form1.control("Combo1");
    combo.setEditText(QString::fromUtf8(catalogue::kEntries[std::size_t(entry - 1)]));
    // The field's own repaint is not part of the selection.
    QCoreApplication::processEvents();
    syncWithServer();
    probe.expect(form1.widget()->findChild<QWidget *>(QStringLiteral("Picture%1").arg(entry)));

    Timing t;
    QElapsedTimer timer;
    timer.start();
    form1.raiseEvent(&list, form::Event::Click);
    t.handlerMs = bench::elapsedMs(timer);
    while (!probe.painted() && timer.elapsed() < 2000)
        QCoreApplication::processEvents();
    syncWithServer();
    t.totalMs = bench::elapsedMs(timer);
    t.panelPaintMs = probe.paintMs();
    if (!probe.painted())
        return std::nullopt;
    return t;
}

void report(const QString &title, const Samples &s)
{
    out() << title << "\n";
    out() << "  event to painted and flushed (ms): " << bench::describe(bench::summarize(s.total), 3) << "\n";
    out() << "    the Click handler:               " << bench::describe(bench::summarize(s.handler), 3) << "\n";
    out() << "    the panel's paint:               " << bench::describe(bench::summarize(s.panelPaint), 3) << "\n";
    // Delivering the update, painting what the hidden panel uncovers,
    // flushing the backing store and the round trip.
    out() << "    the rest (update, flush, sync):  " << bench::describe(bench::summarize(s.rest), 3) << "\n";
}

// Decoding alone, for comparison with the panel's paint on a first showing.
void reportDecoding()
{
    QList<double> decode;
    for (int entry = 1; entry <= 16; ++entry) {
        QElapsedTimer timer;
        timer.start();
        QImageReader reader(QStringLiteral(":/assets/diagram%1.jpg").arg(entry, 2, 10, QLatin1Char('0')));
        const QImage image = reader.read();
        decode.append(bench::elapsedMs(timer));
        if (image.isNull())
            out() << "  (diagram " << entry << " did not decode)\n";
    }
    out() << "JPEG decoding alone, QImageReader, 515 x 242 (ms): " << bench::describe(bench::summarize(decode), 3)
          << "\n";
}

void reportAll(const Samples &first, const Samples &again, int rounds)
{
    report(QStringLiteral("First showing of each of the 16 panels (decoding included):"), first);
    out() << "  per entry 1..16 (ms):";
    for (double ms : first.total)
        out() << " " << QString::number(ms, 'f', 2);
    out() << "\n";
    report(QStringLiteral("Showing again, %1 passes over the 16 entries:").arg(rounds), again);
    reportDecoding();
    out() << "(target: median under 2 ms including the first showing's decoding)\n";
    out().flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    form::setUpApplication(app);
    const int rounds = bench::roundsArgument(app.arguments(), 10);
    form::dispatch([] { catalogue::Form1().show(); });
    QWidget *window = catalogue::Form1().widget();
    settle(500);
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    PaintProbe probe;
    for (int entry = 1; entry <= 16; ++entry)
        window->findChild<QWidget *>(QStringLiteral("Picture%1").arg(entry))->installEventFilter(&probe);

    Samples first, again;
    for (int round = 0; round <= rounds; ++round) {
        for (int entry = 1; entry <= 16; ++entry) {
            const std::optional<Timing> t = select(entry, *combo, probe);
            if (!t) {
                std::fprintf(stderr, "bench_selection: Picture%d was never painted\n", entry);
                return 1;
            }
            (round == 0 ? first : again).add(*t);
        }
    }
    out() << "Selection on " << QGuiApplication::platformName() << ", window "
          << (window->windowHandle()->isExposed() ? "exposed" : "NOT exposed") << "\n";
    reportAll(first, again, rounds);
    // Form1 stays loaded to the end; the program ends the way it always does.
    form::end();
}
