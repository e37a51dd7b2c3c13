#pragma once

// Posting an assignment in tests: documents of the deterministic test sets, message boxes answered
// by script, and modal dialogs handled by name while a flow runs them.

#include "mdocument.h"
#include "mexpquestion.h"
#include "mlinesegment.h"
#include "mpreferences.h"
#include "mshape.h"
#include "prompts.h"
#include "testgenerator.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace lumopost {

// Keeps the global preferences as a test found them.
struct PreferencesScope
{
    PreferencesScope() : saved(MPreferences::global()) {}
    ~PreferencesScope() { MPreferences::global() = saved; }
    MPreferences saved;
};

// A set that reports itself as the teacher's own custom questions.
class CustomLikeGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("MCustomQuestionGenerator", "MGenerator",
                                    []() -> CObject* { return new CustomLikeGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
};

// A filled test set whose questions ask for first, first + 1, ...
template<class Generator = TestGenerator>
Generator* filledSet(int questions, int first)
{
    auto* set = new Generator;
    set->firstValue = first;
    set->options.firstValue = first;
    set->fill(questions);
    return set;
}

// A work figure: one segment of the given length, shown in both formats.
inline void addWorkFigure(MExpQuestion* question, int length)
{
    auto* shape = new MShape(CString("work"));
    shape->addChild(new MLineSegment(0, 0, length, length / 2, CString("w")));
    question->setWorkShape(shape);
    question->setWorkShapePlacement(1);
}

// A document holding the sets, with a heading.
inline std::unique_ptr<MDocument> documentOf(const QList<MGenerator*>& sets)
{
    auto document = std::make_unique<MDocument>();
    document->heading().title = CString("Unit 3 Review");
    document->heading().subtitle = CString("Sums");
    for (MGenerator* set : sets)
        document->sets().addTail(set);
    return document;
}

struct ShownMessage
{
    QString title;
    QString text;
    QString informativeText;
    QString detailedText;
};

// Answers every message box with the given buttons and records what it said.
struct MessageScript
{
    MessageScript()
    {
        setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons) {
            shown.append({title, text, QString(), QString()});
            return answer;
        });
        setDetailedMessagePrompt([this](QWidget*, const MDetailedMessage& message) {
            shown.append({message.title, message.text, message.informativeText, message.detailedText});
            return detailedAnswers.isEmpty() ? QMessageBox::Ok : detailedAnswers.takeFirst();
        });
    }
    ~MessageScript()
    {
        setMessagePrompt({});
        setDetailedMessagePrompt({});
    }
    QList<ShownMessage> shown;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QList<QMessageBox::StandardButton> detailedAnswers;
};

// Watches for modal dialogs while a flow runs: each one is recorded by object name (or class name)
// and handed once to the handler of that name; dialogs without a handler are rejected.
class ModalScript : public QObject
{
public:
    using Handler = std::function<void(QWidget*)>;

    ModalScript()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::look);
        m_timer.start(10);
    }

    void on(const QString& name, Handler handler) { m_handlers.insert(name, std::move(handler)); }
    // Dialogs that close by themselves.
    void leave(const QString& name) { m_handlers.insert(name, [](QWidget*) {}); }

    QStringList seen;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_handled.contains(modal))
            return;
        m_handled.append(modal);
        QString name = modal->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(modal->metaObject()->className());
        seen.append(name);
        const auto found = m_handlers.constFind(name);
        if (found != m_handlers.constEnd()) {
            found.value()(modal);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    }

    QTimer m_timer;
    QHash<QString, Handler> m_handlers;
    QList<QPointer<QWidget>> m_handled;
};

} // namespace lumopost
