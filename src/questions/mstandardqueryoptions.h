#pragma once

#include "mqueryoptions.h"

class QRadioButton;

// An options dialog with a question type: 0 free response, 1 multiple choice (the index of the
// checked button in the group of "freeResponse"). Its exchangeData moves the number of questions
// and the question type; a subclass calls it before exchanging its own fields.
class MStandardQueryOptions : public MQueryOptions
{
    Q_OBJECT

public:
    explicit MStandardQueryOptions(QWidget* parent = nullptr);

    void exchangeData(const ExchangeContext& context) override;

    int questionType() const { return m_questionType; }
    void setQuestionType(int type) { m_questionType = type; }

protected:
    int m_questionType = 0;

private:
    // Found among the dialog's descendants on first use.
    QRadioButton* freeResponseButton();

    QPointer<QRadioButton> m_freeResponse;
};
