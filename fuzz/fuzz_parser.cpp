// libFuzzer target: reading expression text (the rules are in parsercheck.h).
// Run with --write-seeds=DIR to write a few texts to start from.
#include "parsercheck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

using namespace fuzzcheck;

namespace {

// Texts of each syntax the reader knows; the plain-text writer's form of each is written too.
const char* const kSeeds[] = {
    "2x^2+3x-5",
    "-(x+1)*(x - - 1)/3^2^x",
    "sqrt(x)+ln(2x)-root(3, x^2y)",
    "lim(x, 0, sin(x)/x, -1)",
    "lim(as [x] approaches [0] of [1/x] from the right)",
    "compose(f, g, h)+abs(-sin(x)cos(x))",
    "log(2,-1)-arcsec(1.5)+perm(5,3)*comb(n+1,3)",
    "((((x))))",
    "leibniz(2, f, t)+lagrange(1, f)",
    "1, 2^3, sqrt(4), -1/4",
    "x_[n+1]+a_\"max\"-theta2*x12",
    "PI^2+3pi^2-0.5x",
    "tan(x)+cot(x)+sec(x)+csc(x)+arcsin(x)+acos(x)+atan(x)+acsc(x)+arccot(x)",
    "int(x)+floor(2.5)+factorial(5)+norm(x)",
    "eval(x^2, x, 3)",
    "integral(x^2, x, 0, 1)",
    "vector(1, 2)+vector(1, 2, 3)",
    "det([1,2;3,4])",
    "2^-(x)/(x+)",
    "[sum from k = 1 to n of k^2]",
    "[1, 2; 3, 4]",
    "[eval [ x^2 ] at [[ 3 ]]]",
    "[Integral of [ x ] from [[ 0 ]] to [[ 1 ]]]",
    "3 1/2 + 0.25 - 1.5e3 + 0.(3)",
    "-x^-2+(-3)(-y)",
    "f'(x)+f''(2)+d/dx(x^2)",
    "x^(1/2)*y^(-1)/(z^3)^2",
    "a_1+a_n*b_(i+1)",
    "|x - 2| + |-3|",
    "e^x+exp(2)+log(x)+log10(100)",
    "lim(h, 0, (f(x+h)-f(x))/h)",
};

// Both the open and the write sit inside the condition because check is an ordinary function whose
// argument is evaluated on each call; a short write counts as a failure too and ends the run
// through runOrAbort.
void writeSeed(const QString& folder, const QString& name, const QByteArray& text)
{
    QFile file(QDir(folder).filePath(name));
    check(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), "cannot write a seed");
}

// Seeds are numbered by their place in kSeeds, so text-03 and written-03 come from the same entry;
// inserting an entry in the middle renumbers the files after it.
void writeSeeds(const QString& folder)
{
    check(QDir().mkpath(folder), "cannot create the seed folder");
    int n = 0;
    for (const char* seed : kSeeds) {
        ++n;
        writeSeed(folder, QStringLiteral("text-%1").arg(n, 2, 10, QLatin1Char('0')), QByteArray(seed));
        MExpression e(seed);
        const QByteArray written(e.toPlainText().data());
        // The rewritten form gets its own file only when it adds something: it must come from a
        // well-formed tree, be non-empty and differ from the seed text itself.
        if (e.isWellFormed() && !written.isEmpty() && written != seed)
            writeSeed(folder, QStringLiteral("written-%1").arg(n, 2, 10, QLatin1Char('0')), written);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Set before the application object is built, because Qt picks its platform plugin at that
    // moment; offscreen lets the target run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reading the bracketed forms lays out their text: fonts need the application object.
    static int qtArgc = 1;
    // QGuiApplication keeps referring to argc and argv for its whole life, so the count, the name
    // and the array are static like the object itself.
    static char qtName[] = "fuzz_parser";
    static char* qtArgv[] = {qtName, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (std::strncmp(arg, "--write-seeds=", 14) == 0) {
            // The prefix is 14 characters long, so arg + 14 is the folder: "--write-seeds=out"
            // gives "out".
            runOrAbort("fuzz_parser", [arg] { writeSeeds(QString::fromLocal8Bit(arg + 14)); });
            // Leaving here keeps libFuzzer from starting a fuzzing run after the seeds are
            // written.
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return runOrAbort("fuzz_parser", [data, size] { checkParserInput(data, size); });
}
