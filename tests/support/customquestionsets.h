#pragma once

// Custom question sets as a teacher writes them, for whole-document round trips.

#include "customquestionset.h"
#include "documentroundtrip.h"
#include "mcustomquestionoptions.h"

#include <QTest>

#include <memory>

// A custom question set holding its one question, written as customsets::writeQuestion describes;
// format 8 multiple choice, 9 free response.
inline std::unique_ptr<MGenerator> customQuestionSet(const QString& kind, int format)
{
    auto set = std::make_unique<MCustomQuestionGenerator>();
    customsets::writeQuestion(*set, kind, format == QuestionMultipleChoice ? 1 : 0);
    fillSet(*set, 1, 1);
    return set;
}

// The rows kind/format of customQuestionSet, named MCustomQuestionGenerator/kind/format.
inline void addCustomRoundTripRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("format");
    for (const char* kind : {"factory", "graph", "work"}) {
        const QString name = QString::fromLatin1(kind);
        QTest::addRow("MCustomQuestionGenerator/%s/free", kind) << name << int(QuestionFreeResponse);
        QTest::addRow("MCustomQuestionGenerator/%s/mc", kind) << name << int(QuestionMultipleChoice);
    }
}
