#pragma once

// A topic generator with a small options dialog of plain widgets, and a script that answers the
// modal dialogs of a topic activation in turn.

#include "mjustaheadingdlg.h"
#include "plainoptionsdialog.h"
#include "testgenerator.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTimer>

#include <functional>

using ActivationOptions = PlainOptionsDialog;

// A test set whose questions start at the dialog's level.
class ActivationGenerator : public TestGenerator
{
public:
    ActivationGenerator()
    {
        m_dialog = new ActivationOptions;
        m_dialog->setGenerator(this);
        m_optionsDialog = m_dialog;
        settingsToDialog();
    }
    ~ActivationGenerator() override { delete m_dialog; }

    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("ActivationTestGenerator", "MGenerator",
                                    []() -> CObject* { return new ActivationGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }

    MExpQuestion* generateQuestion() override
    {
        options.firstValue = m_dialog->level;
        options.multipleChoice = m_dialog->questionType();
        return TestGenerator::generateQuestion();
    }
    void settingsToDialog() override
    {
        m_dialog->level = firstValue;
        m_dialog->setQuestionType(multipleChoice);
    }
    void settingsFromDialog() override
    {
        firstValue = m_dialog->level;
        multipleChoice = m_dialog->questionType();
    }
    void serialize(CArchive& ar) override
    {
        if (ar.isLoading() && readingFails)
            MArchiveBadIndex().throwSelf();
        TestGenerator::serialize(ar);
    }

    // Reading a set back fails while this is set, as it does for a set stored wrongly.
    static inline bool readingFails = false;

private:
    ActivationOptions* m_dialog = nullptr;
};

// What an options dialog showed when it opened.
struct Opened
{
    QString quantity;
    QString level;
};

// Answers the modal dialogs of one activation in turn: each options dialog with the next step,
// the heading notice by closing it. The progress dialog closes itself.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(ActivationOptions*)>;

    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(5);
    }

    QList<Opened> opened;
    int notices = 0;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* notice = qobject_cast<MJustAHeadingDlg*>(modal)) {
            ++notices;
            notice->reject();
            return;
        }
        auto* options = qobject_cast<ActivationOptions*>(modal);
        if (!options || !options->isFitted())
            return;
        opened.append({options->findChild<QLineEdit*>(QStringLiteral("quantity"))->text(),
                       options->findChild<QLineEdit*>(QStringLiteral("level"))->text()});
        if (m_steps.isEmpty())
            options->reject();
        else
            m_steps.takeFirst()(options);
    }

    QList<Step> m_steps;
    QTimer m_timer;
};

// A step that fills in the dialog and presses one of its buttons.
inline ModalScript::Step press(const char* button, int quantity, int level = 0)
{
    return [=](ActivationOptions* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("quantity"))->setText(QString::number(quantity));
        if (level > 0)
            dialog->findChild<QLineEdit*>(QStringLiteral("level"))->setText(QString::number(level));
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    };
}

