#pragma once

// A main window over an assignment of small test sets named by letters, for driving the window's
// commands and checking their effect on the document and on the undo history.

#include "documentclasses.h"
#include "mainwindow.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mglobalobject.h"
#include "mpreferences.h"
#include "prompts.h"
#include "testgenerator.h"

#include <QListWidget>
#include <QSettings>

#include <memory>

class CommandFixture
{
public:
    static void initOnce()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        MProgramInfo& info = MGlobalObject::application().programInfo();
        if (info.fullNameTranslated.isEmpty())
            info.loadEdition(MProgramInfo::buildEditionId);
        MPreferences::global().multiThreaded = 0;
        QSettings().clear();
    }

    static MDocument& document() { return MGlobalObject::application().document(); }

    // A fresh unmodified assignment in a new main window.
    static std::unique_ptr<MainWindow> newWindow()
    {
        document().reset();
        document().setModified(false);
        auto made = std::make_unique<MainWindow>();
        MGlobalObject::application().setMainWindow(made.get());
        return made;
    }

    void start() { window = newWindow(); }

    void stop()
    {
        setMessagePrompt({});
        MDocument::setLengthPrompt({});
        window.reset();
        document().reset();
    }

    // A set of count questions described as "Set <name>", appended to the document; sets made with
    // the same name and first value have the same settings.
    TestGenerator* addSet(int count, char name, bool multipleChoice = true, int firstValue = 0)
    {
        auto* set = new TestGenerator;
        set->multipleChoice = multipleChoice ? 1 : 0;
        set->firstValue = firstValue > 0 ? firstValue : 1 + 100 * int(document().sets().count());
        set->settingsToDialog();
        set->fill(count);
        // Title-cased as generation leaves a set's description ("Set a", "Set B").
        set->setDescriptionText(titleCase(CString(QStringLiteral("set %1").arg(QLatin1Char(name)))));
        document().sets().addTail(set);
        return set;
    }

    // The assignment as it would be after opening: numbered, unmodified, no history, window in step.
    void settle()
    {
        document().renumberQuestionSets();
        document().setModified(false);
        window->resetUndoHistory();
        window->onDocumentChanged(false);
    }

    QListWidget* setList() const { return window->ui()->currentGenerators; }

    // The sets' letters in document order.
    static QString order()
    {
        QString letters;
        for (CPosition pos = document().sets().headPosition(); pos;) {
            auto* set = static_cast<MGenerator*>(document().sets().next(pos));
            letters += QString::fromUtf8(set->description().data()).right(1).toUpper();
        }
        return letters;
    }

    static MGenerator* setAt(int index)
    {
        CPosition pos = document().sets().findIndex(index);
        return pos ? static_cast<MGenerator*>(document().sets().at(pos)) : nullptr;
    }

    // The numbers of the questions, set after set.
    static QList<int> numbers()
    {
        QList<int> result;
        for (CPosition pos = document().sets().headPosition(); pos;) {
            auto* set = static_cast<MGenerator*>(document().sets().next(pos));
            for (int i = 0; i < set->questionCount(); ++i)
                result << set->questionAt(i)->number();
        }
        return result;
    }

    std::unique_ptr<MainWindow> window;
};
