#pragma once

// Drives a preference page the way a teacher does: through its real Qt widgets when the page is
// bound to its Qt form, or through its control tree and the form-event handler when it runs alone.

#include "formbinding.h"
#include "mpreferences.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "testpalettes.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <memory>

// The edited copy with every field as text, to check what a page leaves alone.
inline QStringList preferenceFields(const MPreferences& p)
{
    QStringList f;
    for (int value : {p.colorScheme, p.greatIntStyle, p.combinatoricsStyle, p.vectorStyle, p.units,
                      p.variablePreference, p.tightLayout, p.scramble, p.showReadOnlyNotice, p.mergeMethod,
                      p.autoCheckForUpdates, p.showNotifications, p.showTips, p.multiThreaded, p.warnOnHeadingClick,
                      p.sortBy, p.useHttps, p.largeToolbarIcons, p.defaultPageSize, p.defaultPageOrientation,
                      p.margins.left, p.margins.top, p.margins.right, p.margins.bottom, p.nameLine, p.dateLine,
                      p.periodLine, p.versionLine, p.additionalLine, p.numChoices, p.noneOfThese, p.showPunchHoles,
                      p.pageNum, p.lumoRememberEmail, p.lumoAutoSignOut})
        f << QString::number(value);
    f << QString::number(double(p.lineThickness));
    for (const CString* text : {&p.letters, &p.subtitle, &p.title, &p.nameLineLabel, &p.dateLineLabel,
                                &p.periodLineLabel, &p.additionalLineLabel, &p.lastRunVersion})
        f << text->toQString();
    return f;
}

// Every preference set away from its default, so that a restore shows what it touches.
inline MPreferences changedPreferences()
{
    MPreferences p;
    p.setDefaults();
    p.colorScheme = 2;
    p.greatIntStyle = 1;
    p.combinatoricsStyle = 1;
    p.vectorStyle = 1;
    p.units = 2;
    p.variablePreference = 1;
    p.tightLayout = 1;
    p.scramble = 0;
    p.mergeMethod = 0;
    p.defaultPageSize = 7;
    p.defaultPageOrientation = 1;
    p.margins.set(1440, 720, 1000, 2000);
    p.subtitle = "Algebra 2";
    p.title = "Quiz";
    p.nameLineLabel = "Student";
    p.dateLineLabel = "Day";
    p.periodLineLabel = "Class";
    p.additionalLineLabel = "Seat";
    p.nameLine = 0;
    p.dateLine = 0;
    p.periodLine = 0;
    p.versionLine = 0;
    p.additionalLine = 1;
    p.numChoices = 5;
    p.noneOfThese = 2;
    p.letters = "FGHIJ - ABCDE";
    p.lineThickness = 2.0;
    p.pageNum = 0;
    p.autoCheckForUpdates = 0;
    p.showNotifications = 0;
    p.lumoRememberEmail = 0;
    p.lumoAutoSignOut = 1;
    return p;
}

// A page under test with its edited copy.
template <typename Page>
class PageUnderTest
{
public:
    PageUnderTest(bool bound, const MPreferences& preferences) : edited(preferences)
    {
        ScopedFormBinding binding(bound);
        page = std::make_unique<Page>(&edited, nullptr);
        if (bound != (page->formRecord()->qtForm() != nullptr))
            qFatal("the page was built %s its Qt form", bound ? "without" : "with");
    }

    OvxWidget* node(const char* name) const
    {
        OvxWidget* n = page->formRecord()->node(QLatin1String(name));
        if (!n)
            qFatal("no control %s", name);
        return n;
    }
    bool bound() const { return page->formRecord()->qtForm() != nullptr; }
    template <typename W>
    W* widget(const char* name) const
    {
        auto* w = qobject_cast<W*>(node(name)->boundWidget());
        if (!w)
            qFatal("control %s is not bound to its widget", name);
        return w;
    }

    // A click on a check box or radio button.
    void click(const char* name)
    {
        if (bound()) {
            widget<QAbstractButton>(name)->click();
            return;
        }
        OvxWidget* n = node(name);
        n->setChecked(n->kind() == OvxWidget::RadioButton ? true : !n->isChecked());
        page->onFormEvent(n, 0);
    }
    // A pick from a combo box.
    void choose(const char* name, int index)
    {
        if (bound()) {
            widget<QComboBox>(name)->setCurrentIndex(index);
            return;
        }
        node(name)->setCurrentIndex(index);
        page->onFormEvent(node(name), 0);
    }
    // The whole text of a line edit replaced by typing (an empty text by deleting).
    void type(const char* name, const QString& text)
    {
        if (bound()) {
            QLineEdit* edit = widget<QLineEdit>(name);
            edit->selectAll();
            if (text.isEmpty())
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, text);
            return;
        }
        node(name)->setText(text);
        page->onFormEvent(node(name), 0);
    }
    // A value entered into a spin box.
    void enter(const char* name, double value)
    {
        if (bound()) {
            widget<QDoubleSpinBox>(name)->setValue(value);
            return;
        }
        node(name)->setValue(value);
        page->onFormEvent(node(name), 0);
    }

    MPreferences edited;
    std::unique_ptr<Page> page;
};

// The row-name prefix of the two ways of running a page.
inline const char* pageModeName(bool bound)
{
    return bound ? "bound" : "unbound";
}

// The rows of a test that runs once unbound and once bound.
inline void addPageModeRows()
{
    QTest::addColumn<bool>("bound");
    for (bool bound : {false, true})
        QTest::addRow("%s", pageModeName(bound)) << bound;
}

// Pictures of a page in the light and in a dark palette, for a person to look at.
template <typename Page>
void savePagePictures(const char* fileName)
{
    const QPalette saved = QApplication::palette();
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
        MPreferences p;
        p.setDefaults();
        ScopedFormBinding binding(true);
        Page page(&p, nullptr);
        page.resize(page.sizeHint().expandedTo(page.size()));
        const QString path = veltoTestOutputDir() + QStringLiteral("/%1-%2.png")
                                                          .arg(QLatin1String(fileName),
                                                               dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QVERIFY2(page.grab().save(path), qPrintable(path));
    }
    QApplication::setPalette(saved);
}
