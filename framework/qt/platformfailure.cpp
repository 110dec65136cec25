#include "platformfailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QRegularExpression>

#include <algorithm>

namespace form {

namespace {

const QLatin1StringView kCouldNotConnect("could not connect to display");
const QLatin1StringView kNoWaylandDisplay("Failed to create wl_display");
const QLatin1StringView kNotFound("Could not find the Qt platform plugin");
const QLatin1StringView kFoundNotLoaded("even though it was found");
const QLatin1StringView kAvailable("Available platform plugins are:");
const QLatin1StringView kThreadFailure("QThread::start: Thread creation error");
// Qt's closing words when no platform started; they say nothing of why.
const QLatin1StringView kGenericFatal("no Qt platform plugin could be initialized");

// Qt's words on one line.
QString oneLine(const QString &text) { return text.simplified(); }

QString joined(const QStringList &words) { return words.join(QStringLiteral("; ")); }

QString withQtWords(const QString &cause, const QString &words)
{
    return words.isEmpty() ? cause : cause + QStringLiteral(" (Qt: ") + words + QLatin1Char(')');
}

const QtMessage *find(std::span<const QtMessage> said, auto predicate)
{
    const auto it = std::ranges::find_if(said, predicate);
    return it == said.end() ? nullptr : &*it;
}

bool fromLoader(const QtMessage &m) { return m.category == kPluginLoaderCategory && m.type != QtDebugMsg; }

// The loader's words on the wanted platform's plugin ("libqxcb.so") when
// there are some, else its first: a limit such as too many open files
// stops every plugin alike.
QString loaderWords(std::span<const QtMessage> said, const QString &platform)
{
    const QString file = QStringLiteral("libq%1.so").arg(platform);
    if (const QtMessage *m = find(said, [&](const QtMessage &m) { return fromLoader(m) && m.text.contains(file); }))
        return oneLine(m->text);
    const QtMessage *first = find(said, fromLoader);
    return first ? oneLine(first->text) : QString();
}

// "Available platform plugins are: xcb, wayland." from Qt's fatal message;
// empty when it found none at all.
QString availableList(const QString &fatal)
{
    const qsizetype at = fatal.indexOf(kAvailable);
    if (at < 0)
        return {};
    const QString list = oneLine(fatal.mid(at));
    return list == kAvailable || list == QString(kAvailable) + QLatin1Char('.') ? QString() : list;
}

// What Qt said at warning level or above, the generic closing words left out.
QStringList warnings(std::span<const QtMessage> said)
{
    QStringList words;
    for (const QtMessage &m : said)
        if (m.type != QtDebugMsg && m.type != QtInfoMsg && !m.text.contains(kGenericFatal))
            words.append(oneLine(m.text));
    return words;
}

QString platformFolders(const QStringList &pluginFolders)
{
    QStringList folders;
    for (const QString &folder : pluginFolders)
        folders.append(QDir::cleanPath(folder + QStringLiteral("/platforms")));
    return folders.isEmpty() ? QStringLiteral("the plugin folders") : folders.join(QStringLiteral(", "));
}

QString connectionReason(const QtMessage &m, const DisplaySetting &setting)
{
    if (m.text.startsWith(kNoWaylandDisplay)) {
        const QString name = setting.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : setting.waylandDisplay;
        return withQtWords(QStringLiteral("cannot connect to the Wayland display ") + name, oneLine(m.text));
    }
    if (setting.x11Display.isEmpty() && setting.waylandDisplay.isEmpty())
        return withQtWords(QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set"), oneLine(m.text));
    return withQtWords(QStringLiteral("cannot open the X display ") + setting.x11Display, oneLine(m.text));
}

} // namespace

DisplaySetting DisplaySetting::fromEnvironment()
{
    DisplaySetting setting{qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                           qEnvironmentVariable("WAYLAND_DISPLAY"), {}};
    // Qt looks only in the folders that exist; the one that qt.conf or the
    // build names comes first even when it does not, as it is the one to fix.
    if (QCoreApplication::instance()) {
        setting.pluginFolders = QStringList{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
        for (const QString &folder : QCoreApplication::libraryPaths())
            if (!setting.pluginFolders.contains(folder))
                setting.pluginFolders.append(folder);
    }
    return setting;
}

QString wantedPlatform(std::span<const QtMessage> said, const DisplaySetting &setting)
{
    static const QRegularExpression named(QStringLiteral("Qt platform plugin \"([^\"]+)\""));
    for (const QtMessage &m : said)
        if (const QRegularExpressionMatch match = named.match(m.text); match.hasMatch())
            return match.captured(1);
    const QString first = setting.platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    return first.isEmpty() ? QStringLiteral("xcb") : first;
}

bool foundButNotLoaded(std::span<const QtMessage> said)
{
    return find(said, [](const QtMessage &m) { return m.text.contains(kFoundNotLoaded); }) != nullptr;
}

QString noPlatformReason(std::span<const QtMessage> said, const DisplaySetting &setting)
{
    const QString platform = wantedPlatform(said, setting);
    const QString fatal = said.empty() ? QString() : said.back().text;
    // The most telling words first: a display that did not answer, a plugin
    // that would not load, a plugin that is not there.
    const QtMessage *connection = find(said, [](const QtMessage &m) {
        return (m.category == "qt.qpa.xcb" && m.text.startsWith(kCouldNotConnect)) || m.text.startsWith(kNoWaylandDisplay);
    });
    if (connection)
        return connectionReason(*connection, setting);
    if (const QString words = loaderWords(said, platform); !words.isEmpty())
        return withQtWords(QStringLiteral("cannot load the display platform plugin '%1'").arg(platform), words);
    if (const QtMessage *missing = find(said, [](const QtMessage &m) { return m.text.startsWith(kNotFound); })) {
        const QString available = availableList(fatal);
        if (available.isEmpty())
            return withQtWords(QStringLiteral("no display platform plugins in ") + platformFolders(setting.pluginFolders),
                               oneLine(missing->text));
        return withQtWords(QStringLiteral("no display platform '%1'").arg(platform),
                           joined({oneLine(missing->text), available}));
    }
    return withQtWords(QStringLiteral("cannot start the display platform '%1'").arg(platform), joined(warnings(said)));
}

QString noScreenReason(std::span<const QtMessage> said, const QString &platformName)
{
    return withQtWords(QStringLiteral("the display platform '%1' has no screen").arg(platformName),
                       joined(warnings(said)));
}

QString fatalReason(const QString &fatal)
{
    return withQtWords(QStringLiteral("the display platform failed"), oneLine(fatal));
}

bool isThreadFailure(const QtMessage &message) { return message.text.startsWith(kThreadFailure); }

QString threadFailureReason(const QtMessage &message)
{
    return withQtWords(QStringLiteral("cannot start a thread, out of memory or threads"), oneLine(message.text));
}

QString pluginLoadError(const QString &platform, const QStringList &pluginFolders)
{
    for (const QString &folder : pluginFolders) {
        const QDir platforms(folder + QStringLiteral("/platforms"));
        for (const QString &file : platforms.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            QPluginLoader loader(platforms.filePath(file));
            const QJsonArray keys = loader.metaData().value(QStringLiteral("MetaData")).toObject()
                                        .value(QStringLiteral("Keys")).toArray();
            if (!keys.contains(platform))
                continue;
            // The loader keeps its first failure without words; a library
            // of the same file says why.
            QLibrary library(platforms.filePath(file));
            if (library.load())
                return {};
            return library.errorString();
        }
    }
    return {};
}

} // namespace form
