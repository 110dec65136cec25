#pragma once

// Why the program cannot run, in one line, from what Qt itself said.
//
// Qt ends a start without a usable display platform with one generic fatal
// message ("no Qt platform plugin could be initialized"); the real reason
// is in the warnings it logged just before, or in none of them when a
// plugin was found but could not be loaded. The line names the cause in the
// program's words and then quotes Qt's: "cannot load the display platform
// plugin 'xcb' (Qt: ...: failed to map segment from shared object)".

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

namespace form {

// One message that Qt logged.
struct QtMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// How the user set up the display: QT_QPA_PLATFORM, DISPLAY,
// WAYLAND_DISPLAY, and the folders where Qt looks for plugins.
struct DisplaySetting {
    QString platform;
    QString x11Display;
    QString waylandDisplay;
    QStringList pluginFolders;

    // Read from the environment; the plugin folders only once the
    // application object exists (before it, they are left empty).
    static DisplaySetting fromEnvironment();
};

// The cause of a start that ended in Qt's fatal message, the last of said.
QString noPlatformReason(std::span<const QtMessage> said, const DisplaySetting &setting);

// The cause when the platform started without a screen to show windows on.
QString noScreenReason(std::span<const QtMessage> said, const QString &platformName);

// The cause of a fatal message of Qt once the program runs.
QString fatalReason(const QString &fatal);

// Whether a message says that a thread could not start. Qt goes on as if it
// had: a caller that then waits for that thread (the D-Bus connection, and
// with it the accessibility bridge) waits for ever.
bool isThreadFailure(const QtMessage &message);
QString threadFailureReason(const QtMessage &message);

// The platform that Qt says it was trying, or the user's setting, or the
// default.
QString wantedPlatform(std::span<const QtMessage> said, const DisplaySetting &setting);

// Loads the plugin of a platform that Qt found but could not load, to learn
// why: the loader's own words, or empty when it loads (the platform then
// failed after loading) or is not there.
QString pluginLoadError(const QString &platform, const QStringList &pluginFolders);

// Whether said holds a plugin that Qt found and then could not start.
bool foundButNotLoaded(std::span<const QtMessage> said);

// The loader's category, under which pluginLoadError's words are held.
inline constexpr char kPluginLoaderCategory[] = "qt.core.plugin.loader";

} // namespace form
