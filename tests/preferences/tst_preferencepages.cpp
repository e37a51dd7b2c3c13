// What every preference page shares: opening a page leaves the edited copy as it was, Restore
// Defaults touches only the page's own preferences, and pictures of each page for a person.

#include "mpreferencepagechoices.h"
#include "mpreferencepagefunctions.h"
#include "mpreferencepagegeneral.h"
#include "mpreferencepageheading.h"
#include "mpreferencepagelayout.h"
#include "mpreferencepagelumo.h"
#include "mpreferencepagemargins.h"
#include "mpreferencepageproblems.h"
#include "preferencepagekit.h"

#include <functional>

namespace {

// Builds a page on the copy, runs the action on it and destroys it.
using PageRun = std::function<void(MPreferences*, const std::function<void(MPreferencePage*)>&)>;

// Wraps the page type in a plain function type, so that rows for different page classes fit in one
// data column. The page lives on the stack of the lambda: the pointer given to the action must not
// be kept, and once the call returns the destructor has run, so the copy also holds whatever it
// wrote.
template <typename Page>
PageRun pageRun()
{
    return [](MPreferences* edited, const std::function<void(MPreferencePage*)>& action) {
        Page page(edited, nullptr);
        action(&page);
    };
}

// What a page's Restore Defaults writes: its own preferences from the defaults.
using OwnPreferences = std::function<void(MPreferences& to, const MPreferences& defaults)>;

} // namespace

// Needed so that QTest can hold these function types in its data columns. The macro specializes a
// Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PageRun)
Q_DECLARE_METATYPE(OwnPreferences)

class TstPreferencePages : public QObject
{
    Q_OBJECT

    // Every page, each with the preferences its Restore Defaults writes, unbound and bound.
    static void addPageRows()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<PageRun>("run");
        // The assignments in each row must match what the page's restoreDefaults() writes. A
        // preference that a page starts to restore has to be added to its row, or
        // restoreTouchesOnlyThePage() finds a difference. A listed one that the page does not
        // restore fails as well, provided changedPreferences() gives it a value other than the
        // default.
        QTest::addColumn<OwnPreferences>("own");
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            // The lambda is wrapped in OwnPreferences explicitly, because QTest checks that a
            // streamed value has exactly the type of its column and a bare lambda has a type of
            // its own.
            QTest::addRow("%s: general", m) << bound << pageRun<MPreferencePageGeneral>()
                                            << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                   p.colorScheme = d.colorScheme;
                                                   p.pageNum = d.pageNum;
                                                   p.autoCheckForUpdates = d.autoCheckForUpdates;
                                                   p.showNotifications = d.showNotifications;
                                                   p.lineThickness = d.lineThickness;
                                                   p.mergeMethod = d.mergeMethod;
                                               });
            // Whether a line is shown and what its label says are separate fields, so both are
            // listed for each of the four lines.
            QTest::addRow("%s: heading", m) << bound << pageRun<MPreferencePageHeading>()
                                            << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                   p.nameLine = d.nameLine;
                                                   p.dateLine = d.dateLine;
                                                   p.periodLine = d.periodLine;
                                                   p.additionalLine = d.additionalLine;
                                                   p.versionLine = d.versionLine;
                                                   p.subtitle = d.subtitle;
                                                   p.title = d.title;
                                                   p.nameLineLabel = d.nameLineLabel;
                                                   p.dateLineLabel = d.dateLineLabel;
                                                   p.periodLineLabel = d.periodLineLabel;
                                                   p.additionalLineLabel = d.additionalLineLabel;
                                               });
            QTest::addRow("%s: multiple choice", m) << bound << pageRun<MPreferencePageChoices>()
                                                    << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                           p.numChoices = d.numChoices;
                                                           p.letters = d.letters;
                                                           p.scramble = d.scramble;
                                                           p.noneOfThese = d.noneOfThese;
                                                       });
            // The margin unit is missing from this list because it is kept in QSettings and is no
            // part of MPreferences.
            QTest::addRow("%s: page settings", m) << bound << pageRun<MPreferencePageMargins>()
                                                  << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                         p.margins = d.margins;
                                                         p.defaultPageSize = d.defaultPageSize;
                                                         p.defaultPageOrientation = d.defaultPageOrientation;
                                                     });
            QTest::addRow("%s: layout", m) << bound << pageRun<MPreferencePageLayout>()
                                           << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                  p.tightLayout = d.tightLayout;
                                              });
            QTest::addRow("%s: notation", m) << bound << pageRun<MPreferencePageFunctions>()
                                             << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                    p.greatIntStyle = d.greatIntStyle;
                                                    p.combinatoricsStyle = d.combinatoricsStyle;
                                                    p.vectorStyle = d.vectorStyle;
                                                });
            QTest::addRow("%s: units and variables", m) << bound << pageRun<MPreferencePageProblems>()
                                                        << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                               p.units = d.units;
                                                               p.variablePreference = d.variablePreference;
                                                           });
            QTest::addRow("%s: online service", m) << bound << pageRun<MPreferencePageLumo>()
                                                   << OwnPreferences([](MPreferences& p, const MPreferences& d) {
                                                          p.lumoRememberEmail = d.lumoRememberEmail;
                                                          p.lumoAutoSignOut = d.lumoAutoSignOut;
                                                      });
        }
    }

private slots:
    // Runs before every row. These two settings live outside MPreferences, so a value left by an
    // earlier page could otherwise change how the next one opens.
    void init()
    {
        QSettings().remove(QStringLiteral("Defaults/CustomLetters"));
        QSettings().remove(QStringLiteral("Defaults/MarginUnits"));
    }

    void openingChangesNothing_data() { addPageRows(); }
    void openingChangesNothing()
    {
        QFETCH(bool, bound);
        QFETCH(PageRun, run);
        // Has to exist before run() builds the page, and stays in force until the row ends.
        ScopedFormBinding binding(bound);
        MPreferences defaults;
        defaults.setDefaults();
        // Two starting points are needed: from the defaults alone, a page that overwrites the copy
        // with default values on opening would go unnoticed.
        for (const MPreferences& start : {defaults, changedPreferences()}) {
            MPreferences edited = start;
            bool general = false;
            run(&edited, [&general](MPreferencePage* page) {
                // The runner hands over only the base class, so the cast is how the test learns
                // that it has the general page, the one with an exception below.
                general = dynamic_cast<MPreferencePageGeneral*>(page) != nullptr;
                // A failure here returns from the lambda only, and the comparison below still
                // runs. Calling okToAccept() also brings its own effect on the copy, if it has
                // one, into that comparison.
                QVERIFY(page->okToAccept());
            });
            MPreferences expected = start;
            // The one write on opening: the colour scheme shows (and is stored as) light under any
            // style but the Windows 11 one.
            if (general && !isWindows11Style())
                expected.colorScheme = 1;
            // Read after run() has destroyed the page, so a write on closing would fail the test
            // just as one on opening would.
            QCOMPARE(preferenceFields(edited), preferenceFields(expected));
        }
    }

    void restoreTouchesOnlyThePage_data() { addPageRows(); }
    void restoreTouchesOnlyThePage()
    {
        QFETCH(bool, bound);
        QFETCH(PageRun, run);
        QFETCH(OwnPreferences, own);
        ScopedFormBinding binding(bound);
        MPreferences defaults;
        defaults.setDefaults();
        MPreferences expected = changedPreferences();
        // Lays the page's defaults over the changed preferences. In the layout row only
        // tightLayout goes back to its default, and the other fields keep their changed values.
        own(expected, defaults);
        // If the changed preferences already held the defaults for this page, a restoreDefaults()
        // that does nothing would pass; this check rules that out.
        QVERIFY(preferenceFields(expected) != preferenceFields(changedPreferences()));

        MPreferences edited = changedPreferences();
        run(&edited, [](MPreferencePage* page) { page->restoreDefaults(); });
        QCOMPARE(preferenceFields(edited), preferenceFields(expected));
    }

    void pictures()
    {
        // Lists the same eight pages as addPageRows(), so a new page has to be added in both
        // places.
        savePagePictures<MPreferencePageHeading>("preferences-heading");
        savePagePictures<MPreferencePageChoices>("preferences-choices");
        savePagePictures<MPreferencePageMargins>("preferences-pagesettings");
        savePagePictures<MPreferencePageLayout>("preferences-layout");
        savePagePictures<MPreferencePageFunctions>("preferences-notation");
        savePagePictures<MPreferencePageProblems>("preferences-units");
        savePagePictures<MPreferencePageGeneral>("preferences-general");
        savePagePictures<MPreferencePageLumo>("preferences-onlineservice");
    }
};

VELTO_TEST_CLASS(TstPreferencePages)
#include "tst_preferencepages.moc"
