// A custom question made on one page and printed on another: its words are wrapped to the width
// they have where it prints, as on a question made there; a question the teacher edited keeps its
// own.

#include "archivehelpers.h"
#include "customquestionset.h"
#include "mcustomquestiongenerator.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "testregistry.h"

#include <QDateTime>
#include <QTest>

#include <memory>

namespace {

// While it lives, the page the questions are laid out for has these widths (twips) and height;
// afterwards what was there before is there again.
class PageWidths
{
public:
    PageWidths()
        : m_width(MExpQuestion::questionWidth()), m_column(MExpQuestion::columnQuestionWidth()),
          m_height(MExpQuestion::printableHeight())
    {
    }
    ~PageWidths()
    {
        MExpQuestion::setQuestionWidths(m_width, m_column);
        MExpQuestion::setPrintableHeight(m_height);
    }
    PageWidths(const PageWidths&) = delete;
    PageWidths& operator=(const PageWidths&) = delete;

    // Letter portrait with the factory margins, or with 2 in margins.
    static void standOnLetter(bool wideMargins)
    {
        const int across = wideMargins ? 12240 - 5760 : 12240 - 1692;
        MExpQuestion::setQuestionWidths(across - MExpQuestion::questionIndent, across / 2 - MExpQuestion::questionIndent);
        MExpQuestion::setPrintableHeight(wideMargins ? 15840 - 5760 : 15840 - 1008);
    }

private:
    int m_width;
    int m_column;
    int m_height;
};

QByteArray questionMathBytes(const MExpQuestion& question)
{
    MMathList math = question.questionMath();
    return objectBytes(&math);
}

} // namespace

class TstCustomPageChange : public QObject
{
    Q_OBJECT

private slots:
    void wordsFollowThePage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("wholePage");
        QTest::addColumn<bool>("toWideMargins");
        for (const char* kind : {"factory", "graph"})
            for (const int wholePage : {0, 1})
                for (const bool wide : {true, false})
                    QTest::addRow("%s, %s, to %s margins", kind, wholePage ? "across the page" : "in a column",
                                  wide ? "2 in" : "the factory")
                        << QString::fromLatin1(kind) << wholePage << wide;
    }
    void wordsFollowThePage()
    {
        QFETCH(QString, kind);
        QFETCH(int, wholePage);
        QFETCH(bool, toWideMargins);
        const PageWidths restore;
        MCustomQuestionGenerator set;
        customsets::writeQuestion(set, kind, 1);
        set.questionText = CString("A train leaves the station at [3] o'clock and travels at [60] miles an hour while "
                                   "a second train leaves an hour later.  Where does the line [y = 2x - 1] cross "
                                   "the y-axis, and when does the second train catch up with the first one?");
        set.wrapToWholePage = wholePage;
        set.settingsToDialog();

        PageWidths::standOnLetter(!toWideMargins);
        const std::unique_ptr<MExpQuestion> made(set.generateQuestion());
        const std::unique_ptr<MExpQuestion> edited(set.generateQuestion());
        QVERIFY(made && edited);
        edited->markModified(QDateTime::currentDateTimeUtc());
        set.questionList().addTail(made.get());
        set.questionList().addTail(edited.get());
        const QByteArray editedBefore = questionMathBytes(*edited);
        const QByteArray madeBefore = questionMathBytes(*made);
        // Laid out first on the page it was made on (as when read from a file): as it was made.
        set.fitToPage();
        QCOMPARE(questionMathBytes(*made), madeBefore);

        PageWidths::standOnLetter(toWideMargins);
        set.fitToPage();
        const std::unique_ptr<MExpQuestion> wanted(set.generateQuestion());
        set.questionList().removeAll();
        QVERIFY(questionMathBytes(*made) != madeBefore);
        QCOMPARE(questionMathBytes(*made), questionMathBytes(*wanted));
        QCOMPARE(questionMathBytes(*edited), editedBefore);
    }
};

VELTO_TEST_CLASS(TstCustomPageChange)
#include "tst_custompagechange.moc"
