#pragma once

// The printed-page check at 2 in margins: the program's document stands on the paper with those
// margins while a set is made (or with the factory ones, as when a worksheet made earlier is
// printed after the margins changed), so that its figures are sized to that page, and the set is
// checked on the page with 2 in margins as printedPageSetProblem checks it.

#include "printedpagecheck.h"

namespace widemargins {

inline printedpage::Setup twoInches(int paper, bool landscape = false)
{
    return printedpage::Setup{paper, landscape, true};
}

// A set made as optionTopicSet makes it while the program's document stands on the paper, with
// 2 in margins or, with madeAtFactoryMargins, the factory ones; empty when it passes.
inline QString setProblem(const QByteArray& className, const QString& preset, int format, int option, int count,
                          unsigned seed, int paper, bool madeAtFactoryMargins, bool landscape = false)
{
    QString problem;
    std::unique_ptr<MGenerator> set;
    {
        const printedpage::ProgramPage page(madeAtFactoryMargins ? printedpage::Setup{paper, landscape}
                                                                 : twoInches(paper, landscape));
        if (!page.stands())
            return QStringLiteral("another program document is open");
        set = optionTopicSet(className, preset, format, option, count, seed, &problem);
    }
    if (!set)
        return QStringLiteral("seed %1: %2").arg(seed).arg(problem);
    const printedpage::ProgramPage page(twoInches(paper, landscape));
    if (!page.stands())
        return QStringLiteral("another program document is open");
    return printedPageSetProblem(std::move(set), twoInches(paper, landscape), seed);
}

// printedPageRowProblem's check of the current row (addPrintedPageRows) with 2 in margins.
inline QString rowProblem(int paper)
{
    return printedPageRowProblem(twoInches(paper));
}

} // namespace widemargins
