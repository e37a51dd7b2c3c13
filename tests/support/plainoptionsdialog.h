#pragma once

// A topic options dialog of plain widgets for tests that run a set's options dialog: the number of
// questions, a level, the question type and the three buttons. Test programs that use it list
// this header among their sources (it needs the question-set library).

#include "mstandardqueryoptions.h"
#include "ovxexchange.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

class PlainOptionsDialog : public MStandardQueryOptions
{
    Q_OBJECT

public:
    explicit PlainOptionsDialog(QWidget* parent = nullptr) : MStandardQueryOptions(parent)
    {
        auto* column = new QVBoxLayout(this);
        auto add = [column](QWidget* widget, const char* name) {
            widget->setObjectName(QLatin1String(name));
            column->addWidget(widget);
            return widget;
        };
        add(new QLineEdit, "quantity");
        m_level = static_cast<QLineEdit*>(add(new QLineEdit, "level"));
        add(new QRadioButton(QStringLiteral("Free response")), "freeResponse");
        add(new QRadioButton(QStringLiteral("Multiple choice")), "multipleChoice");
        add(new QPushButton, "ok");
        add(new QPushButton, "addContinue");
        add(new QPushButton, "cancel");
        initCommonControls();
    }

    void exchangeData(const ExchangeContext& context) override
    {
        MStandardQueryOptions::exchangeData(context);
        exchangeLineEditInt(context, m_level, level);
    }

    int level = 1;

private:
    QLineEdit* m_level = nullptr;
};
