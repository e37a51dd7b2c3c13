#pragma once

#include "mgeneratorthread.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>

class MLumoQuestionSet;
class QLabel;
class QProgressBar;

// Makes the extra questions a posting needs with each set's own generator: every new question
// becomes an export record in its set's additional questions unless a question of the assignment,
// or an earlier extra one, has its settings and identity. The generated question is thrown away.
class MLumoGenerateAdditionalQuestionsThreadController : public MGeneratorThreadController
{
    Q_OBJECT

public:
    MLumoGenerateAdditionalQuestionsThreadController(QHash<QByteArray, QList<int>>* identityTable,
                                                     bool differentQuestions, bool askAdditionalQuestions,
                                                     QObject* parent = nullptr);
    ~MLumoGenerateAdditionalQuestionsThreadController() override;

    // Queues max(5, ceil(questions x multiplier)) questions for the record's set.
    void addSet(MLumoQuestionSet* set);
    // "<description> -- Missing <n> of <wanted>" for every set that made fewer than it wanted.
    QStringList shortfallList() const;
    double multiplier() const { return m_multiplier; }

protected:
    // The assignment's own questions of the set: extra ones may repeat them.
    int questionsHeldBefore(const MGenerationWorkItem& item) const override;
    bool acceptQuestion(MGenerator* generator, MExpQuestion* question) override;

private:
    QHash<QByteArray, QList<int>>* m_identityTable = nullptr;
    QHash<MGenerator*, MLumoQuestionSet*> m_setRecords;
    bool m_differentQuestions = false;
    bool m_askAdditionalQuestions = false;
    int m_nextPosition = 1001;
    double m_multiplier = 1.0;
};

// "Additional Questions": runs the controller when shown and follows it; on a shortfall it asks
// whether to post anyway, retry or cancel. Escape does not close it.
class MLumoGenerateAdditionalQuestionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MLumoGenerateAdditionalQuestionsDialog(QWidget* parent = nullptr);

    void attachController(MLumoGenerateAdditionalQuestionsThreadController* controller);
    QLabel* statusLabel() const { return m_status; }
    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    void reject() override;
    void onProgress(int done, int total);
    void onFinished(int done, int total);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_status = nullptr;
    QProgressBar* m_progressBar = nullptr;
    MLumoGenerateAdditionalQuestionsThreadController* m_controller = nullptr;
    bool m_started = false;
};
