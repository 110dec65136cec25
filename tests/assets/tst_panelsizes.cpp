// SPDX-License-Identifier: MIT
// The picture generator draws every diagram inside the inner area of the
// panel that shows it, reading the panel sizes from assets/panels.txt. This
// test keeps that table and the main window's description in step, and
// checks that the compiled pictures keep everything inside their panel.

#include "catalogue/form1.h"
#include "framework/model/description.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <map>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kBorder = 2;              // the sunken border of a picture panel
constexpr QSize kPicture(515, 242);     // every diagram and the placeholder
constexpr QRgb kPaper = qRgb(244, 245, 240);
constexpr int kJpegTolerance = 16;      // per channel, for plain paper after JPEG
constexpr int kClearance = 3;           // pixels left free inside the panel's edge

struct Panel {
    QString picture;
    int width = 0, height = 0;          // twips, border included
};

// panel name -> row of assets/panels.txt
std::map<QString, Panel> readTable()
{
    std::map<QString, Panel> table;
    QFile file(QStringLiteral(PANELS_TABLE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(blanks);
        if (f.size() == 4)
            table[f[0]] = {f[1], f[2].toInt(), f[3].toInt()};
    }
    return table;
}

// The picture panels Picture0 to Picture16 of the main window's description.
std::map<QString, const form::ControlDesc *> describedPanels()
{
    static const QRegularExpression name(QStringLiteral("^Picture\\d+$"));
    std::map<QString, const form::ControlDesc *> panels;
    for (const form::ControlDesc &c : catalogue::form1Description().controls)
        if (c.kind == form::ControlKind::PictureBox && name.match(QLatin1String(c.name)).hasMatch())
            panels[QString::fromLatin1(c.name)] = &c;
    return panels;
}

// The first pixel at or beyond `from` (in picture pixels) that is not plain
// paper, as a message; empty when there is none.
QString inkOutside(const QImage &image, const QSize &from)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = y >= from.height() ? 0 : from.width(); x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - qRed(kPaper)) > kJpegTolerance || qAbs(qGreen(p) - qGreen(kPaper)) > kJpegTolerance
                || qAbs(qBlue(p) - qBlue(kPaper)) > kJpegTolerance)
                return QStringLiteral("ink at (%1, %2) in a %3 x %4 picture, visible area %5 x %6")
                    .arg(x).arg(y).arg(image.width()).arg(image.height()).arg(from.width()).arg(from.height());
        }
    return {};
}

} // namespace

class PanelSizes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableNamesEveryPanel();
    void tableMatchesWindow_data();
    void tableMatchesWindow();
};

// The table and the window list the same seventeen panels.
void PanelSizes::tableNamesEveryPanel()
{
    const auto table = readTable();
    QVERIFY2(!table.empty(), "cannot read " PANELS_TABLE);
    QStringList described, listed;
    for (const auto &[name, _] : describedPanels())
        described << name;
    for (const auto &[name, _] : table)
        listed << name;
    QCOMPARE(listed, described);
}

void PanelSizes::tableMatchesWindow_data()
{
    QTest::addColumn<QString>("panel");
    for (const auto &[name, _] : readTable())
        QTest::newRow(qPrintable(name)) << name;
}

// Each panel's size and picture agree with the window description, the
// picture has its fixed size (and twice that at @2x), and where the panel
// cuts the picture off, nothing but plain paper lies near or beyond the
// panel's inner edge.
void PanelSizes::tableMatchesWindow()
{
    QFETCH(QString, panel);
    const Panel row = readTable().at(panel);
    const auto panels = describedPanels();
    const auto it = panels.find(panel);
    QVERIFY2(it != panels.end(), qPrintable(panel + QStringLiteral(" is not in the main window")));
    const form::ControlDesc &c = *it->second;
    QCOMPARE(row.width, c.width);
    QCOMPARE(row.height, c.height);
    QCOMPARE(QString::fromLatin1(c.picture), QStringLiteral(":/assets/") + row.picture);

    const QSize inner(c.width / kTwipsPerPixel - 2 * kBorder, c.height / kTwipsPerPixel - 2 * kBorder);
    const QSize clear = inner - QSize(kClearance, kClearance);
    QString hidpi = QStringLiteral(":/assets/") + row.picture;
    hidpi.insert(hidpi.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    for (const auto &[path, scale] : {std::pair{QString::fromLatin1(c.picture), 1}, std::pair{hidpi, 2}}) {
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("cannot read ") + path));
        QCOMPARE(image.size(), kPicture * scale);
        if (QRect(QPoint(), inner).contains(QRect(QPoint(), kPicture)))
            continue;  // the whole picture shows, as with the placeholder
        const QString ink = inkOutside(image.convertToFormat(QImage::Format_RGB32), clear * scale);
        QVERIFY2(ink.isEmpty(), qPrintable(path + QStringLiteral(": ") + ink));
    }
}

QTEST_GUILESS_MAIN(PanelSizes)
#include "tst_panelsizes.moc"
