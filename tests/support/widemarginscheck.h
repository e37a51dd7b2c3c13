#pragma once

// The printed-page check at margins wider than the factory ones: the program's document stands on
// the paper with those margins while a row's set is made, so that its figures are sized to that
// page, and the set is laid out and checked on it as printedpage::printedPageReport checks.

#include "printedpagecheck.h"

namespace widemargins {

// Two inches on every side: on Letter 4.5 inches across and 7 down, on A4 about 4.27 across.
inline MIntRect twoInches()
{
    return MIntRect(2880, 2880, 2880, 2880);
}

// The document on the paper, portrait, with the given margins.
inline void setUpPaper(MDocument& document, int paper, const MIntRect& margins)
{
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = paper;
    preferences.defaultPageOrientation = 0;
    preferences.margins = margins;
    document.reset(preferences);
}

// As printedpage::ProgramPage, with the given margins.
class ProgramPage
{
public:
    ProgramPage(int paper, const MIntRect& margins)
        : m_columns(MExpQuestion::documentColumns()), m_questionWidth(MExpQuestion::questionWidth()),
          m_columnWidth(MExpQuestion::columnQuestionWidth()), m_height(MExpQuestion::printableHeight())
    {
        if (MDocument::application())
            return;
        m_document = new MDocument(&m_owner);
        setUpPaper(*m_document, paper, margins);
    }
    ~ProgramPage()
    {
        delete m_document;
        MExpQuestion::setDocumentColumns(m_columns);
        MExpQuestion::setQuestionWidths(m_questionWidth, m_columnWidth);
        MExpQuestion::setPrintableHeight(m_height);
    }
    ProgramPage(const ProgramPage&) = delete;
    ProgramPage& operator=(const ProgramPage&) = delete;

    bool stands() const { return m_document != nullptr; }

private:
    QObject m_owner;
    MDocument* m_document = nullptr;
    int m_columns, m_questionWidth, m_columnWidth, m_height;
};

// The factory margins.
inline MIntRect factoryMargins()
{
    MPreferences preferences;
    preferences.setDefaults();
    return preferences.margins;
}

// A set made as optionTopicSet makes it while the program's document stands on the paper with the
// margins it is made with, answers revealed, checked alone in a document on the paper with the
// margins, the program's document standing there too, from the given number; empty when it passes.
inline QString setProblem(const QByteArray& className, const QString& preset, int format, int option, int count,
                          unsigned seed, int paper, const MIntRect& margins, int firstNumber,
                          const MIntRect& madeWith)
{
    QString problem;
    std::unique_ptr<MGenerator> set;
    {
        const ProgramPage page(paper, madeWith);
        if (!page.stands())
            return QStringLiteral("another program document is open");
        set = optionTopicSet(className, preset, format, option, count, seed, &problem);
    }
    if (!set)
        return QStringLiteral("seed %1: %2").arg(seed).arg(problem);
    const ProgramPage page(paper, margins);
    if (!page.stands())
        return QStringLiteral("another program document is open");
    const int made = set->questionCount();
    set->setAnswersRevealed(1);
    MDocument document;
    setUpPaper(document, paper, margins);
    document.setStartNumber(firstNumber);
    document.sets().addTail(set.release());
    document.renumberQuestionSets();
    const printedpage::Report report = printedpage::printedPageReport(document);
    QStringList faults = report.faults;
    if (report.questions != made)
        faults << QStringLiteral("%1 questions laid out of %2 made").arg(report.questions).arg(made);
    if (faults.isEmpty())
        return QString();
    return QStringLiteral("seed %1, %2 questions on %3 pages:\n  %4")
        .arg(seed)
        .arg(report.questions)
        .arg(report.pages)
        .arg(faults.mid(0, 8).join(QStringLiteral("\n  ")));
}

// printedPageRowProblem's check of the current row (addPrintedPageRows) at the margins.
inline QString rowProblem(int paper, const MIntRect& margins = twoInches())
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, format);
    QFETCH(int, option);
    const CatalogueScale scale =
        catalogueScale(option < 0 ? printedPageQuestionCount : printedPageOptionQuestionCount,
                       1 + unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000));
    return setProblem(className, preset, format, option, scale.count, scale.seed, paper, margins,
                      printedPageFirstNumber, margins);
}

} // namespace widemargins
