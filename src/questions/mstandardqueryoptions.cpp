/*
 * Moves the question count and question type between an options dialog and its fields, through
 * live widgets or, failing those, form nodes.
 */
#include "mstandardqueryoptions.h"

#include "ovxexchange.h"
#include "ovxformhost.h"

#include <QLineEdit>
#include <QRadioButton>

MStandardQueryOptions::MStandardQueryOptions(QWidget* parent) : MQueryOptions(parent)
{
}

QRadioButton* MStandardQueryOptions::freeResponseButton()
{
    // The QPointer turns null when the button is destroyed, so a later call searches again.
    if (!m_freeResponse)
        m_freeResponse = findChild<QRadioButton*>(QStringLiteral("freeResponse"));
    return m_freeResponse;
}

void MStandardQueryOptions::exchangeData(const ExchangeContext& context)
{
    if (!isUnbound() && !formWidgetsSuppressed()) {
        exchangeLineEditInt(context, findChild<QLineEdit*>(QStringLiteral("quantity")), m_numQuestions);
        exchangeRadioButtonIndex(context, freeResponseButton(), m_questionType);
        return;
    }
    // Serves an unbound dialog or one with suppressed widgets, using the same two names.
    exchangeTextAsInt(context, findFormNode(QStringLiteral("quantity")), m_numQuestions);
    exchangeRadioIndex(context, findFormNode(QStringLiteral("freeResponse")), m_questionType);
}
