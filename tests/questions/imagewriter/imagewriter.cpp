// Writes the service image of every SVG fixture printable to standard output: a line with this
// process's hash seed, then per fixture its svg, compressed bytes and name, one hex line each.
// The image test runs it in separate processes and compares what they write.

#include "mathclasses.h"
#include "mathfonts.h"
#include "mlumoimage.h"
#include "svgprintables.h"

#include <QApplication>
#include <QHashSeed>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The test's settings, where its digest key and trailer are.
    QCoreApplication::setOrganizationName(QStringLiteral("Velto Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("Velto Tests"));
    pinFontSubstitutions();
    registerMathClasses();

    QTextStream out(stdout);
    out << QString::number(quint64(QHashSeed::globalSeed())) << '\n';
    for (int fixture = 0; fixture < int(std::size(svgFixtureNames)); ++fixture) {
        const std::unique_ptr<MMathList> printable = svgFixturePrintable(fixture);
        const MLumoImage image(printable.get());
        out << image.svg().toHex() << '\n' << image.compressed().toHex() << '\n' << image.name().toHex() << '\n';
    }
    out.flush();
    return 0;
}
