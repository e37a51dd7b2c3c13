// libFuzzer target: graph command lines as teachers type them and documents store them. Each input
// (up to the first NUL, at most 4096 bytes) is run by runGraphCommand on a fresh -10..10 plane with
// axes and grid. A line must return either a shape the plane holds or null; a shape comes back only
// with an empty error text; the plane stays usable (it is measured and described afterwards).
// Run with --write-seeds=DIR to write the example lines to start from.
#include "fuzzcheck.h"
#include "mathclasses.h"
#include "mgeometrygraph.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace fuzzcheck;

namespace {

constexpr size_t MaxCommandLength = 4096;

const char* const kSeeds[] = {
    "xx - 2",
    "x = (y+2)(y-1)(y-3)/2",
    "y < -x/2 + 1",
    "circle(2, 1, 3)",
    "triangle(4, 4, 5, -5, -3, 3)",
    "(1, 1)",
    "line(-5, -4, 7, 3)",
    "rectangle(-1, -1, 3, 5)",
    "ellipse(2, 2, 4, 2)",
    "system(y < x+1, y >= -2x)",
    "arc(2, 2, 5, 180, 270)",
    "shadebetween(e^-xx, 0, -3, 0)",
    "circle(11/4, -5/4, 10^(3/2)/8)",
    "line(0, 0, 4sqrt(2), 4sqrt(2))",
    "function(x^2, x > 0)",
    "piecewise [x^2] if [x<0], [x] if [x>=0]",
    "piecewise [(x^2-1)/(x-1)] if [x=1], [1] if [-3 < x <= 2 or x > 5]",
    "shadebetween(x, x^2)",
};

bool holdsChild(const MShape& plane, const MShape* shape)
{
    for (MGeometryElement* child : plane.children()) {
        if (child == shape)
            return true;
    }
    return false;
}

void checkGraphCommand(const uint8_t* data, size_t size)
{
    size_t length = 0;
    while (length < size && length < MaxCommandLength && data[length] != 0)
        ++length;
    const CString line(reinterpret_cast<const char*>(data), int(length));

    MGeometryGraph plane(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString("Fuzz"), 1, 1, 1);
    CString error("unchanged");
    MShape* shape = plane.runGraphCommand(line, 0x0000C8, 1.5, CString("element"), error);
    check(plane.hasContent() != 0, "the content flag is set by every command");
    if (shape) {
        check(error.isEmpty(), "a shape came back with an error text");
        check(holdsChild(plane, shape), "the returned shape is not on the plane");
    }
    check(error != CString("unchanged"), "the error text was not cleared");
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    plane.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0);
    plane.accessibleText(1);
}

void writeSeeds(const QString& folder)
{
    check(QDir().mkpath(folder), "cannot create the seed folder");
    int n = 0;
    for (const char* seed : kSeeds) {
        QFile file(QDir(folder).filePath(QStringLiteral("line-%1").arg(++n, 2, 10, QLatin1Char('0'))));
        const QByteArray text(seed);
        check(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), "cannot write a seed");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tick labels and plotted text are measured: fonts need the application object.
    static int qtArgc = 1;
    static char qtName[] = "fuzz_graphcommand";
    static char* qtArgv[] = {qtName, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    registerMathClasses();
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strncmp(arg, "--write-seeds=", 14) == 0) {
            runOrAbort("fuzz_graphcommand", [arg] { writeSeeds(QString::fromLocal8Bit(arg + 14)); });
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return runOrAbort("fuzz_graphcommand", [data, size] { checkGraphCommand(data, size); });
}
